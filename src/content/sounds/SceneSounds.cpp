/*
 * Builds the sound manager's object for a scene: it adds four audio sources, then the manager,
 * hands it the clips and sources, and switches the object on last. The first call may take long,
 * as GameSounds::Get() synthesises the whole set then.
 */
#include "content/sounds/SceneSounds.h"

#include "content/sounds/GameSounds.h"
#include "hud/SoundManger.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace hc {

namespace {
AudioSource& Channel(GameObject& object, bool loop) {
    auto& source = object.AddComponent<AudioSource>();
    // Both flags are set while the object is still inactive, so they already hold when it wakes.
    source.playOnAwake = false;
    source.loop = loop;
    return source;
}
}  // namespace

SoundManger& AddSoundManager(Engine& engine) {
    const GameSounds& sounds = GameSounds::Get();
    GameObject& object = engine.CreateGameObject("SoundManager");
    object.SetActive(false);  // everything is created once its fields are set
    AudioSource& effects = Channel(object, false);
    AudioSource& music = Channel(object, true);
    AudioSource& breathing = Channel(object, true);
    AudioSource& handsUp = Channel(object, false);
    auto& manager = object.AddComponent<SoundManger>();
    manager.S_mainMenu = sounds.mainMenuMusic;
    manager.S_Gameplay = sounds.gameplayMusic;
    manager.S_InCar = sounds.inCarMusic;
    manager.S_OnBike = sounds.bikeMusic;
    manager.S_peopleCryOnShoot = sounds.crowdScream;
    manager.S_playerHitSound = sounds.playerHit;
    manager.S_btnclick = sounds.click;
    manager.S_breathSound = sounds.breathing;
    manager.s_HandsUpSound = sounds.handsUp;
    manager.s_WomenHitedSound = sounds.womanHit;
    manager.S_GameOver = sounds.gameOverMusic;
    // All four sources have the same type, so these assignments alone tell them apart; music and
    // breathing must get the looping ones.
    manager.tempSoundPlay = effects;
    manager.sourcePlaying = music;
    manager.BreathingSource = breathing;
    manager.handsUpsoundSource = handsUp;
    object.SetActive(true);
    return manager;
}

}  // namespace hc
