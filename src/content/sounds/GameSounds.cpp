/*
 * Makes the game's music and sound effects in code. Each sound has a small recipe that mixes
 * tones, noise, voices or metallic clangs into a buffer of silence, and Make levels the buffer and
 * wraps it as a named clip; music goes from a MusicStyle through MusicComposer to the same Make.
 * Synthesise runs the recipes with their numbers, and Get keeps the one resulting set. Clip names
 * are what Find searches by, so they have to stay unique.
 */
#include "content/sounds/GameSounds.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/sounds/MusicComposer.h"
#include "content/sounds/Synth.h"

namespace hc {

namespace {
using Clip = GameSounds::Clip;

// The common end of each recipe. The levels inside a recipe therefore matter only against each
// other, while peak sets how loud the clip is next to the rest, such as 0.5 for a footstep and
// 0.95 for a gunshot. The rate must be the one the samples were made at.
Clip Make(std::string name, std::vector<float> samples, float peak = 0.8f, int rate = Synth::kRate) {
    Synth::Normalize(samples, peak);
    return AudioClip::Create(std::move(name), std::move(samples), 1, rate);
}

// ---- music -----------------------------------------------------------------------------------

Clip Music(MusicStyle style) {
    // The name is copied and not moved out of style, because Compose reads the whole style in the
    // same call and the order of evaluating arguments is not fixed. Music peaks at 0.55, below
    // most effects, so that they are heard over it.
    std::string name = style.name;
    return Make(std::move(name), MusicComposer::Compose(style), 0.55f, Synth::kMusicRate);
}

// Fields not set in a style keep the defaults of MusicStyle, so a change to those defaults changes
// the tracks here as well.
MusicStyle MenuStyle() {
    MusicStyle s;
    s.name = "music_menu";
    s.bpm = 100;
    s.rootNote = 50;  // D
    s.minor = false;
    s.chords = {0, 4, 5, 3, 0, 4, 3, 4};
    s.drums = 0.35f;
    s.arpeggio = 1;
    s.lead = 0.6f;
    s.leadWave = Wave::Triangle;
    s.seed = 11;
    return s;
}

MusicStyle GameplayStyle() {
    MusicStyle s;
    s.name = "music_gameplay";
    s.bpm = 118;
    s.rootNote = 52;  // E minor
    s.chords = {0, 5, 3, 6, 0, 5, 3, 4};
    s.drums = 1;
    s.seed = 23;
    return s;
}

// The tracks are returned in the order a, b, c, which is also the order of the numbers in their
// names.
std::vector<Clip> InCarMusic() {
    std::vector<Clip> tracks;
    MusicStyle a;
    a.name = "music_car_1";
    a.bpm = 126;
    a.rootNote = 57;
    a.chords = {0, 0, 5, 6, 0, 0, 3, 4};
    a.arpeggio = 0.6f;
    a.seed = 31;
    MusicStyle b;
    b.name = "music_car_2";
    b.bpm = 104;
    b.rootNote = 55;
    b.minor = false;
    b.chords = {0, 3, 4, 3, 0, 5, 3, 4};
    b.leadWave = Wave::Saw;
    b.lead = 0.7f;
    b.seed = 37;
    MusicStyle c;
    c.name = "music_car_3";
    c.bpm = 136;
    c.rootNote = 53;
    c.chords = {0, 6, 5, 6, 0, 6, 5, 4};
    c.arpeggio = 1;
    c.lead = 0.5f;
    c.seed = 41;
    for (const MusicStyle& s : {a, b, c}) tracks.push_back(Music(s));
    return tracks;
}

MusicStyle BikeStyle() {
    MusicStyle s;
    s.name = "music_bike";
    s.bpm = 130;
    s.rootNote = 50;
    s.chords = {0, 0, 3, 4};
    s.arpeggio = 0.8f;
    s.seed = 43;
    return s;
}

// The slowest of the styles at 66 beats a minute, without drums, and the one that turns looping
// off, so it plays through once and ends.
MusicStyle GameOverStyle() {
    MusicStyle s;
    s.name = "music_game_over";
    s.bpm = 66;
    s.rootNote = 45;
    s.chords = {0, 5, 3, 4};
    s.drums = 0;
    s.bass = 0.6f;
    s.lead = 0.8f;
    s.leadWave = Wave::Triangle;
    s.loop = false;
    s.seed = 47;
    return s;
}

// ---- interface and people --------------------------------------------------------------------

Clip ClickSound() {
    // The buffer is a little longer than the 0.05 s tone in it, which leaves a short silent end
    // after the sound.
    auto out = Synth::Silence(0.06f);
    Synth s(3);
    s.Tone(out, 0, 0.05f, 1900, 1500, Wave::Sine, 1, Envelope{0.001f, 0.012f, 0, 0.01f});
    s.Noise(out, 0, 0.01f, 0.3f, Envelope{0.0005f, 0.003f, 0, 0.002f}, 0, 3000);
    return Make("click", out, 0.6f);
}

// Two steady notes, the second seven note numbers higher. It starts at 0.09 s, just before the
// first ends at 0.1 s, so there is no gap between them.
Clip PickupSound() {
    auto out = Synth::Silence(0.3f);
    Synth s(4);
    s.Tone(out, 0, 0.1f, Synth::NoteHz(76), Synth::NoteHz(76), Wave::Square, 0.5f,
           Envelope{0.002f, 0.06f, 0.2f, 0.02f});
    s.Tone(out, 0.09f, 0.2f, Synth::NoteHz(83), Synth::NoteHz(83), Wave::Square, 0.5f,
           Envelope{0.002f, 0.1f, 0.2f, 0.05f});
    return Make("pickup", out, 0.5f);
}

// Shared by punches and kicks. The thump slides down an octave to thumpHz, so 95 starts at 190,
// and its fade scales with length: 0.18 s gives 0.063. The two noises add the body of the hit and
// a short slap. A lower thumpHz with a longer length makes the heavier kick.
Clip Blow(const char* name, std::uint32_t seed, float thumpHz, float length) {
    auto out = Synth::Silence(length);
    Synth s(seed);
    s.Tone(out, 0, length, thumpHz * 2, thumpHz, Wave::Sine, 1, Envelope{0.001f, length * 0.35f, 0, 0.02f});
    s.Noise(out, 0, length * 0.6f, 0.7f, Envelope{0.001f, 0.03f, 0, 0.02f}, 2500, 200);
    s.Noise(out, 0.005f, 0.02f, 0.4f, Envelope{0.0005f, 0.006f, 0, 0.005f}, 0, 2000);  // the slap
    return Make(name, out, 0.9f);
}

// A voice gliding from fromHz to toHz, with faint noise under its first half. The callers here all
// pass a falling pitch. The buffer is 0.05 s longer than the voice, so a cry of 0.32 s fills a
// clip of 0.37 s.
Clip Cry(const char* name, std::uint32_t seed, float fromHz, float toHz, float f1, float f2, float length) {
    auto out = Synth::Silence(length + 0.05f);
    Synth s(seed);
    s.Voice(out, 0, length, fromHz, toHz, f1, f2, 1, Envelope{0.02f, length * 0.6f, 0.4f, length * 0.3f});
    s.Noise(out, 0, length * 0.5f, 0.05f, Envelope{0.01f, 0.1f, 0, 0.05f}, 4000,
            1500);  // breath in the voice
    return Make(name, out, 0.85f);
}

Clip HandsUpCall() {
    // "Hands up!": two quick syllables, the second higher.
    auto out = Synth::Silence(0.7f);
    Synth s(5);
    s.Voice(out, 0.0f, 0.22f, 170, 190, 650, 1100, 1, Envelope{0.01f, 0.15f, 0.5f, 0.05f});
    s.Voice(out, 0.28f, 0.35f, 210, 160, 700, 1200, 1, Envelope{0.01f, 0.2f, 0.5f, 0.1f});
    return Make("hands_up", out, 0.85f);
}

Clip Breathing() {
    // Two heavy breaths, in and out; loops.
    const float length = 1.6f;
    auto out = Synth::Silence(length);
    Synth s(6, true);
    for (int k = 0; k < 2; ++k) {
        // Each breath takes 0.8 s, half the clip. The second breath out starts at 0.8 + 0.35 =
        // 1.15 s and ends at 1.55 s, inside the 1.6 s. A change to these times must keep that end
        // below length.
        const float t = 0.8f * static_cast<float>(k);
        s.Noise(out, t, 0.3f, 0.8f, Envelope{0.12f, 0.3f, 0.4f, 0.12f}, 1800, 300);
        s.Noise(out, t + 0.35f, 0.4f, 1.0f, Envelope{0.05f, 0.3f, 0.4f, 0.2f}, 1200, 200);
    }
    return Make("breathing", out, 0.5f);
}

Clip CrowdScream() {
    auto out = Synth::Silence(1.3f);
    Synth s(7);
    // One pair of start and end pitches for each of four people; some rise and some fall, so that
    // the voices do not blend into one.
    const float pitches[][2] = {{420, 520}, {300, 380}, {520, 460}, {250, 330}};
    for (int k = 0; k < 4; ++k) {
        // The voices come in 0.12 s apart. The last starts at 0.36 s and lasts 0.9 s, ending at
        // 1.26 s, just inside the 1.3 s buffer.
        const float t = 0.12f * static_cast<float>(k);
        s.Voice(out, t, 0.9f, pitches[k][0], pitches[k][1], 800 + 60.0f * static_cast<float>(k), 1500, 0.6f,
                Envelope{0.05f, 0.5f, 0.5f, 0.3f});
    }
    return Make("crowd_scream", out, 0.8f);
}

Clip Footstep() {
    auto out = Synth::Silence(0.12f);
    Synth s(8);
    s.Noise(out, 0, 0.1f, 1, Envelope{0.001f, 0.02f, 0, 0.02f}, 1400, 120);
    s.Tone(out, 0, 0.06f, 120, 70, Wave::Sine, 0.6f, Envelope{0.001f, 0.02f, 0, 0.01f});
    return Make("footstep", out, 0.5f);
}

// ---- guns --------------------------------------------------------------------------------------

Clip Gunshot(const char* name, std::uint32_t seed, float length, float crack, float body, float boomHz) {
    auto out = Synth::Silence(length);
    Synth s(seed);
    s.Noise(out, 0, 0.03f, crack, Envelope{0.0005f, 0.008f, 0, 0.01f}, 0, 1500);  // the crack
    s.Noise(out, 0, length, body, Envelope{0.001f, length * 0.22f, 0, length * 0.3f}, 3000, 80);
    s.Tone(out, 0, length * 0.6f, boomHz * 2.5f, boomHz, Wave::Sine, body * 0.9f,
           Envelope{0.001f, length * 0.15f, 0, 0.03f});
    return Make(name, out, 0.95f);
}

// Three events in time: a clang at 0, the slide from 0.05 to 0.25 s, and a second, lower clang at
// 0.38 s.
Clip Reloading() {
    auto out = Synth::Silence(0.7f);
    Synth s(9);
    s.Clang(out, 0.0f, 1900, 0.6f, 0.03f);
    s.Noise(out, 0.05f, 0.2f, 0.25f, Envelope{0.01f, 0.08f, 0, 0.05f}, 5000, 1500);  // the slide
    s.Clang(out, 0.38f, 1500, 0.8f, 0.04f);
    return Make("reloading", out, 0.7f);
}

Clip Reloaded() {
    auto out = Synth::Silence(0.25f);
    Synth s(10);
    s.Clang(out, 0.0f, 1200, 1, 0.05f);
    s.Noise(out, 0, 0.04f, 0.5f, Envelope{0.001f, 0.01f, 0, 0.01f}, 0, 2500);
    return Make("reloaded", out, 0.7f);
}

// ---- vehicles and the street -------------------------------------------------------------------

// A loop of a whole number of engine cycles, so the pitch can be raised by the source without a seam.
Clip EngineNoise(const char* name, std::uint32_t seed, float firingHz, float rough) {
    const float length = 1.0f;
    auto out = Synth::Silence(length);
    Synth s(seed, true);
    // The three tones sit at one, two and half times the firing rate; for the car at 38 that is
    // 38, 76 and 19. They start and end at the same pitch, because the clip is held and its pitch
    // is changed by the source. rough sets the noise on top, which is stronger for the bike.
    s.Tone(out, 0, length, firingHz, firingHz, Wave::Saw, 0.5f, Envelope{0.0f, 100, 1, 0}, 0, 0);
    s.Tone(out, 0, length, firingHz * 2, firingHz * 2, Wave::Square, 0.15f, Envelope{0.0f, 100, 1, 0});
    s.Tone(out, 0, length, firingHz * 0.5f, firingHz * 0.5f, Wave::Sine, 0.4f, Envelope{0.0f, 100, 1, 0});
    s.Noise(out, 0, length, rough, Envelope{0.0f, 100, 1, 0}, 900, 60);
    Synth::LowPassLoop(out, 1600);
    return Make(name, out, 0.6f);
}

Clip Nitro() {
    auto out = Synth::Silence(1.2f);
    Synth s(12);
    s.Noise(out, 0, 1.2f, 1, Envelope{0.08f, 1.5f, 0.7f, 0.3f}, 5000, 400);
    // The tone climbs from 180 to 420 under the rushing noise, where the blows and the explosion
    // fall in pitch.
    s.Tone(out, 0, 1.2f, 180, 420, Wave::Saw, 0.15f, Envelope{0.1f, 1.0f, 0.6f, 0.3f});
    return Make("nitro", out, 0.7f);
}

// Two square waves sounded together at fixed pitches. The filter comes after both are mixed in, so
// it softens the whole chord.
Clip Horn(const char* name, float low, float high, float length) {
    auto out = Synth::Silence(length);
    Synth s(13);
    s.Tone(out, 0, length, low, low, Wave::Square, 0.5f, Envelope{0.01f, 1, 0.9f, 0.05f});
    s.Tone(out, 0, length, high, high, Wave::Square, 0.4f, Envelope{0.01f, 1, 0.9f, 0.05f});
    Synth::LowPass(out, 2500);
    return Make(name, out, 0.7f);
}

Clip Crash() {
    auto out = Synth::Silence(1.0f);
    Synth s(14);
    s.Noise(out, 0, 1.0f, 1, Envelope{0.001f, 0.18f, 0, 0.2f}, 4000, 60);
    s.Tone(out, 0, 0.4f, 90, 40, Wave::Sine, 0.9f, Envelope{0.001f, 0.12f, 0, 0.05f});
    s.Clang(out, 0.02f, 430, 0.4f, 0.12f);
    s.Clang(out, 0.09f, 610, 0.3f, 0.1f);
    // Six small clangs from 0.25 s to 0.70 s, each 230 higher than the one before, from 1400 up to
    // 2550. They are quiet, at 0.12, so that they trail behind the main hit.
    for (int k = 0; k < 6; ++k) {  // bits falling after
        s.Clang(out, 0.25f + 0.09f * static_cast<float>(k), 1400 + 230.0f * static_cast<float>(k), 0.12f,
                0.02f);
    }
    return Make("crash", out, 0.9f);
}

Clip Skid() {
    const float length = 0.8f;
    auto out = Synth::Silence(length);
    Synth s(15, true);
    s.Noise(out, 0, length, 1, Envelope{0.0f, 100, 1, 0}, 2600, 900);
    s.Tone(out, 0, length, 1250, 1250, Wave::Triangle, 0.08f, Envelope{0.0f, 100, 1, 0}, 7, 0.02f);
    return Make("skid", out, 0.5f);
}

// Opening and closing use the same thud and differ in the order of events. Opening has the latch
// at 0 and the thud at 0.05 s; closing has the thud at once and a lower clang 0.01 s later.
Clip Door(const char* name, std::uint32_t seed, bool closing) {
    auto out = Synth::Silence(0.4f);
    Synth s(seed);
    if (!closing) s.Clang(out, 0, 900, 0.4f, 0.02f);  // the latch
    s.Tone(out, closing ? 0.0f : 0.05f, 0.25f, 110, 70, Wave::Sine, 1, Envelope{0.001f, 0.06f, 0, 0.03f});
    s.Noise(out, closing ? 0.0f : 0.05f, 0.15f, 0.6f, Envelope{0.001f, 0.03f, 0, 0.03f}, 1800, 100);
    if (closing) s.Clang(out, 0.01f, 700, 0.3f, 0.03f);
    return Make(name, out, 0.8f);
}

Clip Impact() {
    auto out = Synth::Silence(0.35f);
    Synth s(16);
    s.Tone(out, 0, 0.3f, 160, 50, Wave::Sine, 1, Envelope{0.001f, 0.08f, 0, 0.03f});
    s.Noise(out, 0, 0.2f, 0.5f, Envelope{0.001f, 0.04f, 0, 0.03f}, 1500, 80);
    return Make("impact", out, 0.85f);
}

// Three layers: long rumbling noise over the full 2 s, a deep tone falling from 70 to 28, and a
// burst of 0.08 s that marks the start.
Clip Explosion() {
    auto out = Synth::Silence(2.0f);
    Synth s(17);
    s.Noise(out, 0, 2.0f, 1, Envelope{0.002f, 0.5f, 0, 0.5f}, 900, 30);
    s.Tone(out, 0, 1.2f, 70, 28, Wave::Sine, 1, Envelope{0.002f, 0.4f, 0, 0.2f});
    s.Noise(out, 0, 0.08f, 0.6f, Envelope{0.0005f, 0.02f, 0, 0.02f}, 0, 1500);
    return Make("explosion", out, 0.95f);
}
}  // namespace

// The set is built on the first call and shared from then on; C++ makes this safe when several
// threads call at once. That first call does all the composing and mixing, so it takes far longer
// than the later ones.
const GameSounds& GameSounds::Get() {
    static const GameSounds sounds = Synthesise();
    return sounds;
}

// Each effect is given its own fixed seed, either here or inside its recipe. Variants of one
// sound, such as the two punches, differ in seed, pitch and length, so repeats do not sound the
// same.
GameSounds GameSounds::Synthesise() {
    GameSounds g;
    g.mainMenuMusic = Music(MenuStyle());
    g.gameplayMusic = Music(GameplayStyle());
    g.inCarMusic = InCarMusic();
    g.bikeMusic = Music(BikeStyle());
    g.gameOverMusic = Music(GameOverStyle());

    g.click = ClickSound();
    g.pickup = PickupSound();
    g.punch = {Blow("punch_1", 21, 95, 0.18f), Blow("punch_2", 22, 110, 0.16f)};
    g.kick = {Blow("kick_1", 23, 62, 0.24f), Blow("kick_2", 24, 70, 0.22f)};
    g.playerHit = Cry("player_hit", 25, 200, 140, 650, 1100, 0.32f);
    g.womanHit = Cry("woman_hit", 26, 360, 290, 850, 1500, 0.34f);
    g.handsUp = HandsUpCall();
    g.breathing = Breathing();
    g.crowdScream = CrowdScream();
    g.footstep = Footstep();
    g.deathCries = {Cry("death_1", 27, 190, 110, 600, 1000, 0.7f),
                    Cry("death_2", 28, 230, 120, 700, 1150, 0.8f),
                    Cry("death_3", 29, 330, 200, 820, 1450, 0.75f)};

    g.pistolShot = Gunshot("pistol_shot", 31, 0.35f, 1.0f, 0.8f, 90);
    g.rifleShot = Gunshot("rifle_shot", 32, 0.5f, 1.0f, 1.0f, 70);
    g.shotgunShot = Gunshot("shotgun_shot", 33, 0.7f, 0.8f, 1.2f, 55);
    g.reloading = Reloading();
    g.reloaded = Reloaded();

    g.carEngine = EngineNoise("car_engine", 41, 38, 0.25f);
    g.bikeEngine = EngineNoise("bike_engine", 42, 55, 0.35f);
    g.nitro = Nitro();
    g.horn = Horn("horn", 392, 494, 0.6f);
    g.bikeHorn = Horn("bike_horn", 587, 698, 0.35f);
    g.crash = Crash();
    g.skid = Skid();
    g.doorOpen = Door("door_open", 43, false);
    g.doorClose = Door("door_close", 44, true);
    g.impact = Impact();
    g.explosion = Explosion();
    return g;
}

// Builds a new list on each call. The members are named one by one, so a new clip must be added
// here too, or Find will not see it.
std::vector<GameSounds::Clip> GameSounds::All() const {
    std::vector<Clip> all{mainMenuMusic, gameplayMusic, bikeMusic, gameOverMusic};
    all.insert(all.end(), inCarMusic.begin(), inCarMusic.end());
    for (const Clip& c : {click, pickup, playerHit, womanHit, handsUp, breathing, crowdScream, footstep})
        all.push_back(c);
    for (const auto* list : {&punch, &kick, &deathCries}) all.insert(all.end(), list->begin(), list->end());
    for (const Clip& c : {pistolShot, rifleShot, shotgunShot, reloading, reloaded, carEngine, bikeEngine,
                          nitro, horn, bikeHorn, crash, skid, doorOpen, doorClose, impact, explosion}) {
        all.push_back(c);
    }
    return all;
}

// Searches the list from All in order and returns the first match, or null when no clip has the
// name. The whole list is rebuilt for each search, so code that plays a sound often should keep
// the result.
GameSounds::Clip GameSounds::Find(std::string_view name) const {
    for (const Clip& c : All()) {
        if (c && c->name() == name) return c;
    }
    return nullptr;
}

}  // namespace hc
