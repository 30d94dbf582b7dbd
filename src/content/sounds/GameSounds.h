#pragma once
// Every sound of the game, synthesised once at start-up (the game ships no sound files): the music
// loops, the interface and character sounds, the guns and the vehicles. Get() makes them on first
// use and keeps them for the rest of the run; Synthesise() makes a fresh set.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hc {

class GameSounds {
  public:
    using Clip = std::shared_ptr<AudioClip>;

    // Music.
    Clip mainMenuMusic, gameplayMusic, bikeMusic, gameOverMusic;
    std::vector<Clip> inCarMusic;
    // Interface and people.
    Clip click, pickup;
    std::vector<Clip> punch, kick;
    Clip playerHit, womanHit, handsUp, breathing, crowdScream, footstep;
    std::vector<Clip> deathCries;
    // Guns.
    Clip pistolShot, rifleShot, shotgunShot, reloading, reloaded;
    // Vehicles and the street.
    Clip carEngine, bikeEngine, nitro, horn, bikeHorn, crash, skid, doorOpen, doorClose, impact, explosion;

    static const GameSounds& Get();
    static GameSounds Synthesise();

    // Every clip, music first.
    std::vector<Clip> All() const;
    // By clip name; null when none has it.
    Clip Find(std::string_view name) const;
};

}  // namespace hc
