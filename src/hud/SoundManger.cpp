/*
 * Plays music through one source and effects through others. Music changes go through SetMusic,
 * which swaps the clip and starts it, after which some callers set the volume. InCarSound and
 * MusicChange share soundCount as their place in the in-car list, so each continues from where the
 * other left it. Missing sources are skipped quietly.
 */
#include "hud/SoundManger.h"

#include "core/GlobalConstant.h"
#include "hud/GameUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace hc {

void SoundManger::Awake() {
    if (handsUpsoundSource) handsUpsoundSource->clip = s_HandsUpSound;
    // The flag does not belong to this object, so a value left over from an earlier play would
    // make Update stop the breathing sound every frame.
    GlobalConstant::isGameOver = false;
}

void SoundManger::Update() {
    if (GlobalConstant::isGameOver) BreathingSoundStop();
}

void SoundManger::SetMusic(const std::shared_ptr<AudioClip>& clip) {
    if (!sourcePlaying) return;
    sourcePlaying->clip = clip;
    sourcePlaying->Play();
}

void SoundManger::GamePlay() {
    SetMusic(S_Gameplay);
    if (sourcePlaying) sourcePlaying->volume = 0.6f;
}

void SoundManger::GameOverSoundPlay() {
    SetMusic(S_GameOver);
    if (sourcePlaying) sourcePlaying->volume = 1;
}

void SoundManger::MainMenuSound() { SetMusic(S_mainMenu); }

void SoundManger::OnBikeSound() {
    if (sourcePlaying) sourcePlaying->clip = S_OnBike;
}

void SoundManger::InCarSound() {
    soundCount += 1;
    // With three tracks, 2 becomes 3 and wraps to 0. An empty list also gives 0, and then no track
    // is started.
    if (soundCount >= static_cast<int>(S_InCar.size())) soundCount = 0;
    if (!S_InCar.empty()) InCarSoundChange(soundCount);
    if (GameUI* hud = Engine::Current().FindObjectOfType<GameUI>()) {
        if (hud->vehicleUI.musicOnbtn) hud->vehicleUI.musicOnbtn->SetActive(true);
        if (hud->vehicleUI.musicOffbtn) hud->vehicleUI.musicOffbtn->SetActive(false);
    }
}

void SoundManger::MusicChange() {
    soundCount += 1;
    if (soundCount >= 0 && soundCount < static_cast<int>(S_InCar.size())) {
        InCarSoundChange(soundCount);
    } else {
        GamePlay();
        // Leaving -1 makes the next call's increment land on track 0; with two tracks the calls
        // from here give 0, 1, then the play music again.
        soundCount = -1;
    }
}

void SoundManger::InCarSoundChange(int index) {
    if (index < 0 || index >= static_cast<int>(S_InCar.size())) return;
    SetMusic(S_InCar[static_cast<size_t>(index)]);
    if (sourcePlaying) sourcePlaying->volume = 1;
}

void SoundManger::BtnClickSound() {
    if (tempSoundPlay && S_btnclick) tempSoundPlay->PlayOneShot(S_btnclick);
}

void SoundManger::OnFireSoundPeople() {
    if (!tempSoundPlay) return;
    // There is no isPlaying check here, so each call starts this cry anew.
    tempSoundPlay->clip = S_peopleCryOnShoot;
    tempSoundPlay->Play();
}

void SoundManger::PlayerHitedSound() {
    // The isPlaying check covers the whole source, so a hit during the cry started by
    // OnFireSoundPeople stays silent.
    if (tempSoundPlay && !tempSoundPlay->isPlaying() && S_playerHitSound) tempSoundPlay->PlayOneShot(S_playerHitSound, 1);
}

void SoundManger::WomanHitedSoundPlay() {
    if (tempSoundPlay && !tempSoundPlay->isPlaying() && s_WomenHitedSound) {
        tempSoundPlay->PlayOneShot(s_WomenHitedSound, 1);
    }
}

void SoundManger::HandsUpSoundPlay() {
    // The clip was set in Awake, so calls repeated while it sounds change nothing.
    if (handsUpsoundSource && !handsUpsoundSource->isPlaying()) handsUpsoundSource->Play();
}

void SoundManger::HandsUpSoundStop() {
    if (handsUpsoundSource) handsUpsoundSource->Stop();
}

void SoundManger::BreathingSoundPlay() {
    if (!BreathingSource) return;
    BreathingSource->clip = S_breathSound;
    BreathingSource->volume = 1;
    BreathingSource->Play();
}

void SoundManger::BreathingSoundStop() {
    if (BreathingSource) BreathingSource->Stop();
}

}  // namespace hc
