#pragma once
// The game's music and its interface and character sound effects, on four channels.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class AudioSource;

class SoundManger : public Component {
public:
    std::shared_ptr<AudioClip> S_mainMenu;
    std::shared_ptr<AudioClip> S_Gameplay;
    std::vector<std::shared_ptr<AudioClip>> S_InCar;
    std::shared_ptr<AudioClip> S_OnBike;
    std::shared_ptr<AudioClip> S_peopleCryOnShoot;
    std::shared_ptr<AudioClip> S_playerHitSound;
    std::shared_ptr<AudioClip> S_btnclick;
    std::shared_ptr<AudioClip> S_breathSound;
    std::shared_ptr<AudioClip> s_HandsUpSound;
    std::shared_ptr<AudioClip> s_WomenHitedSound;
    std::shared_ptr<AudioClip> S_GameOver;
    Ref<AudioSource> tempSoundPlay;
    Ref<AudioSource> sourcePlaying;
    Ref<AudioSource> BreathingSource;
    Ref<AudioSource> handsUpsoundSource;
    int soundCount = 0;

    void Awake() override;
    void Update() override;

    void GamePlay();
    void GameOverSoundPlay();
    void MainMenuSound();
    void OnBikeSound();
    // Next in-car track, wrapping to the first; never back to the play music.
    void InCarSound();
    // Play music, in-car track 0, 1, ..., last, play music again.
    void MusicChange();
    void InCarSoundChange(int soundCount);
    void BtnClickSound();
    void OnFireSoundPeople();
    // A cry still sounding is never cut or doubled.
    void PlayerHitedSound();
    void WomanHitedSoundPlay();
    void HandsUpSoundPlay();
    // The attacker backed off: the call stops at once.
    void HandsUpSoundStop();
    void BreathingSoundPlay();
    void BreathingSoundStop();

private:
    void SetMusic(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace hc
