/*
 * Checks which clip each sound channel holds and when it plays, using a silent device so no audio
 * hardware is needed. The fixture wires short generated clips and four sources under an inactive
 * object, then activates it and runs a frame. Tests call the play and stop methods directly and
 * run more frames where a clip has to end or game over has to be noticed.
 */
#include "hud/SoundManger.h"

#include <gtest/gtest.h>

#include "core/GlobalConstantFields.h"
#include "core/GlobalConstant.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"

namespace hc {
namespace {

// Builds one channel at 8000 samples a second, so 0.5 s becomes 4000 samples. The length matters
// because tests wait for clips to run out.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.5f), 1, 8000);
}

class SoundMangerTest : public ::testing::Test {
protected:
    SoundMangerTest() {
        ResetGlobalConstants();
        engine.AddService<AudioService>(std::make_unique<SilentAudioDevice>());
        GameObject& object = engine.CreateGameObject("SoundManager");
        object.SetActive(false);
        auto source = [&](const char* name) {
            auto& s = engine.CreateGameObject(name, &object.transform()).AddComponent<AudioSource>();
            // Without this, activating the parent object could start the sources, and isPlaying
            // would no longer show what the tested call did.
            s.playOnAwake = false;
            return &s;
        };
        sounds = &object.AddComponent<SoundManger>();
        sounds->S_Gameplay = Clip("play", 10);
        sounds->S_GameOver = Clip("over", 10);
        sounds->S_InCar = {Clip("car0", 10), Clip("car1", 10), Clip("car2", 10)};
        sounds->S_playerHitSound = Clip("hit", 0.5f);
        sounds->S_breathSound = Clip("breath", 5);
        sounds->s_HandsUpSound = Clip("handsup", 1);
        sounds->tempSoundPlay = source("effects");
        sounds->sourcePlaying = source("music");
        sounds->BreathingSource = source("breathing");
        sounds->handsUpsoundSource = source("handsup");
        // Raised on purpose before activation, so that finding it false later proves creation
        // cleared it.
        GlobalConstant::isGameOver = true;
        object.SetActive(true);
        engine.RunFrame(1.0f / 60);
    }

    std::string Music() const { return sounds->sourcePlaying->clip ? sounds->sourcePlaying->clip->name() : ""; }

    Engine engine;
    SoundManger* sounds = nullptr;
};

TEST_F(SoundMangerTest, CreationArmsTheHandsUpChannelAndClearsGameOver) {
    EXPECT_EQ(sounds->handsUpsoundSource->clip, sounds->s_HandsUpSound);
    EXPECT_FALSE(GlobalConstant::isGameOver);
}

// A soundCount of -1 stands for the play music and 0 to 2 index S_InCar. Stepping past 2 returns
// to -1, so five changes from there give car0, car1, car2, play, car0.
TEST_F(SoundMangerTest, MusicChangeCyclesPlayMusicAndTheInCarTracks) {
    sounds->soundCount = 2;
    sounds->MusicChange();
    EXPECT_EQ(Music(), "play");
    EXPECT_FLOAT_EQ(sounds->sourcePlaying->volume, 0.6f);
    EXPECT_EQ(sounds->soundCount, -1);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        sounds->MusicChange();
        seen.push_back(Music());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"car0", "car1", "car2", "play", "car0"}));
    EXPECT_TRUE(sounds->sourcePlaying->isPlaying());
}

TEST_F(SoundMangerTest, InCarSoundWrapsAndNeverReturnsToThePlayMusic) {
    sounds->soundCount = -1;
    sounds->InCarSound();
    EXPECT_EQ(Music(), "car0");
    // The last track again, but here the wrap goes from 2 to 0 and skips -1, unlike MusicChange.
    sounds->soundCount = 2;
    sounds->InCarSound();
    EXPECT_EQ(Music(), "car0");
    EXPECT_FLOAT_EQ(sounds->sourcePlaying->volume, 1);
}

TEST_F(SoundMangerTest, ASecondHitWhileTheFirstCrySoundsIsDropped) {
    sounds->PlayerHitedSound();
    sounds->PlayerHitedSound();
    EXPECT_EQ(sounds->tempSoundPlay->Voices().size(), 1u);
    // Forty frames of 1/60 s are about 0.67 s, enough to outlast the clip and free the channel.
    for (int i = 0; i < 40; ++i) engine.RunFrame(1.0f / 60);  // the 0.5 s cry is over
    sounds->PlayerHitedSound();
    EXPECT_TRUE(sounds->tempSoundPlay->isPlaying());
}

// The breath clip lasts 5 s, so silence after a few frames comes from the game-over check and not
// from the clip ending.
TEST_F(SoundMangerTest, BreathingStopsWithinAFrameOfGameOverAndStaysStopped) {
    sounds->BreathingSoundPlay();
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(sounds->BreathingSource->isPlaying());
    GlobalConstant::isGameOver = true;
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(sounds->BreathingSource->isPlaying());
    sounds->BreathingSoundPlay();
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(sounds->BreathingSource->isPlaying());
}

TEST_F(SoundMangerTest, HandsUpCallStartsOnceAndStopsWhenTheAttackerBacksOff) {
    sounds->HandsUpSoundPlay();
    sounds->HandsUpSoundPlay();
    EXPECT_TRUE(sounds->handsUpsoundSource->isPlaying());
    sounds->HandsUpSoundStop();
    EXPECT_FALSE(sounds->handsUpsoundSource->isPlaying());
}

}  // namespace
}  // namespace hc
