/*
 * Checks audio sources, listeners and the service that joins them, on an engine whose audio goes
 * to a silent device. Sources are driven through their public calls, frames move the sound clock,
 * and the outcome is read from the service as playing voices, from the mixer voices built for the
 * device, or from the device's last peak. Listener volume and pause are static and so shared by
 * the whole process, which is why the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"

namespace hc {
namespace {

// Makes a mono clip at 1000 samples per second, so 0.05 s is 50 samples. All samples have the same
// level, which makes the device's peak equal to level times gain.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds, float level = 0.5f) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), level), 1, 1000);
}

// The engine has to be declared first: the service and the source are created from it in the
// member initializers, which run in order of declaration.
struct AudioTest : testing::Test {
    Engine engine;
    AudioService& audio = engine.AddService<AudioService>();
    AudioSource& source = engine.CreateGameObject("tempSoundPlay").AddComponent<AudioSource>();

    // A test that stops early at a failed ASSERT still passes through here, so its volume or pause
    // can't leak into the next one.
    void TearDown() override {
        AudioListener::volume = 1;
        AudioListener::pause = false;
    }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
};

TEST_F(AudioTest, AOneShotEndsAfterItsLengthOverPitch) {
    source.pitch = 2;
    source.PlayOneShot(Clip("hit", 0.5f));
    EXPECT_TRUE(source.isPlaying());
    // At pitch 2 the half second clip lasts 0.25 s, so it is still heard after four frames and
    // ends with the fifth.
    Frames(4);  // 0.2 s of 0.25 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(audio.IsClipPlaying("hit"));
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.PlayingVoices().empty());
}

TEST_F(AudioTest, OneShotsLayerAndPlayRestarts) {
    source.clip = Clip("music", 1);
    source.volume = 0.6f;
    source.Play();
    source.PlayOneShot(Clip("click", 0.1f), 0.5f);
    Frames(1);
    auto voices = audio.PlayingVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip, "music");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.6f);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_EQ(voices[1].clip, "click");
    // The scale given to PlayOneShot multiplies the source's volume: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.3f);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_NEAR(source.time(), 0.05f, 1e-6f);
    // Play on a source that is already playing starts its clip again from 0 instead of adding a
    // second voice.
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(audio.PlayingVoices().size(), 2u);  // restarting the clip leaves the one-shot
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, LoopingGoesOnAndWraps) {
    source.clip = Clip("engine", 0.1f);
    source.loop = true;
    source.Play();
    Frames(5);  // 0.25 s
    EXPECT_TRUE(source.isPlaying());
    // 0.25 s in a clip of 0.1 s is two whole loops and 0.05 s.
    EXPECT_NEAR(source.time(), 0.05f, 1e-5f);
    EXPECT_TRUE(audio.PlayingVoices()[0].loop);
    source.loop = false;  // read live: this pass is the last
    // The position goes from 0.05 to 0.07 s, still inside the clip; the next 0.04 s carry it past
    // 0.1 s, where it now ends.
    Frames(1, 0.02f);
    EXPECT_TRUE(source.isPlaying());
    Frames(1, 0.04f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, SoundGoesOnAtTimeScaleZeroAndHoldsWhilePaused) {
    source.clip = Clip("music", 1);
    source.Play();
    // Sound runs on unscaled time, so two frames still move it by 0.1 s while game time stands
    // still.
    Time::setTimeScale(0);
    Frames(2);
    EXPECT_NEAR(source.time(), 0.1f, 1e-6f);
    source.Pause();
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-6f);
    source.UnPause();
    // The two pauses differ in what they report: a source paused by itself is not playing, while
    // one held by the listener's pause still counts as playing though its time stands still.
    AudioListener::pause = true;
    Frames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-6f);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlay) {
    // Has to exist before the refused Play call, as it can only catch what is logged while it
    // lives.
    CaptureSink log;
    source.clip = Clip("horn", 1);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
    // Enabling starts the clip anew from 0; the position from before the object was switched off
    // is not resumed.
    source.gameObject().SetActive(true);  // playOnAwake
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

// Sources are heard in the order they joined; one that leaves and comes back joins at the end, one
// destroyed is gone, and the first listener to join is the one heard from.
TEST_F(AudioTest, SourcesAndListenersKeepTheOrderTheyJoinedIn) {
    std::vector<AudioSource*> sources{&source};
    for (const char* name : {"b", "c", "d"})
        sources.push_back(&engine.CreateGameObject(name).AddComponent<AudioSource>());
    for (AudioSource* s : sources) {
        // Looping keeps the one second clips from ending during the test. Each clip is named after
        // its object, so a list of clip names shows the order of the sources.
        s->loop = true;
        s->clip = Clip(s->gameObject().name.c_str(), 1);
        s->Play();
    }
    // Asks the service anew on each call, so the same lambda serves before and after each change.
    auto order = [&] {
        std::vector<std::string> out;
        for (const AudioVoiceInfo& v : audio.PlayingVoices()) out.push_back(v.clip);
        return out;
    };
    ASSERT_EQ(order(), (std::vector<std::string>{"tempSoundPlay", "b", "c", "d"}));
    sources[1]->SetEnabled(false);
    engine.Destroy(*sources[2]);
    Frames(1);
    EXPECT_EQ(order(), (std::vector<std::string>{"tempSoundPlay", "d"}));
    // Leaving took away b's old place in front of d, so it now comes after d.
    sources[1]->SetEnabled(true);
    sources[1]->Play();
    EXPECT_EQ(order(), (std::vector<std::string>{"tempSoundPlay", "d", "b"}));
    // Silent for a while and playing again, a source keeps its place, in the mix as well.
    source.Stop();
    Frames(2);
    source.Play();
    std::vector<std::string> mixed;
    for (const MixerVoice& v : audio.BuildMixerVoices()) mixed.push_back(v.clip->name());
    EXPECT_EQ(order(), (std::vector<std::string>{"tempSoundPlay", "d", "b"}));
    EXPECT_EQ(mixed, order());

    AudioListener& first = engine.CreateGameObject("ears").AddComponent<AudioListener>();
    AudioListener& second = engine.CreateGameObject("spare").AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Active(), &first);
    // Disabling the active listener hands over to the next one at once. When the first comes back
    // it joins behind the second, so the second stays active.
    first.SetEnabled(false);
    EXPECT_EQ(AudioListener::Active(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(AudioListener::Active(), &second);
}

TEST_F(AudioTest, PitchIsCappedAtTen) {
    source.pitch = 25;
    source.PlayOneShot(Clip("skid", 1));
    Frames(2);  // 0.1 s at pitch 10 is the whole second
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ListenerVolumeScalesEverythingAndZeroSilences) {
    // The cast is valid only while the service uses the silent device by default; LastPeak exists
    // on that type alone.
    auto& device = static_cast<SilentAudioDevice&>(audio.device());
    source.clip = Clip("music", 5, 0.5f);
    source.loop = true;
    source.Play();
    Frames(2);
    // The clip's level of 0.5 at full gain. The source is not spatial, so no listener is needed
    // for it to be heard.
    EXPECT_NEAR(device.LastPeak(), 0.5f, 1e-5f);
    EXPECT_NEAR(audio.PlayingVoices()[0].gainLeft, 1.0f, 1e-6f);

    AudioListener::volume = 0.5f;
    Frames(1);
    EXPECT_NEAR(audio.PlayingVoices()[0].gainLeft, 0.5f, 1e-6f);
    AudioListener::volume = 0;
    Frames(2);  // the gain ramps down across one block, then stays silent
    EXPECT_EQ(device.LastPeak(), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // silenced, not stopped
    // Mute is set before the volume comes back, so the silence below can only be due to the mute.
    source.mute = true;
    AudioListener::volume = 1;
    Frames(2);
    EXPECT_EQ(device.LastPeak(), 0.0f);
}

TEST_F(AudioTest, ThreeDimensionalSourcesFadeWithDistanceFromTheListener) {
    GameObject& camera = engine.CreateGameObject("Main Camera");
    camera.AddComponent<AudioListener>();
    camera.transform().SetPosition({0, 0, 0});
    source.spatialBlend = 1;
    source.rolloffMode = AudioRolloffMode::Linear;
    source.minDistance = 1;
    source.maxDistance = 11;
    source.transform().SetPosition({0, 0, 6});  // straight ahead: no pan
    source.clip = Clip("wheel", 5);
    source.Play();
    Frames(1);
    auto v = audio.PlayingVoices()[0];
    // Linear rolloff from 1 to 11 gives (11 - 6) / 10 = 0.5 at distance 6, the same on both sides
    // as the source is dead ahead.
    EXPECT_NEAR(v.gainLeft, 0.5f, 1e-5f);
    EXPECT_NEAR(v.gainRight, 0.5f, 1e-5f);
    source.transform().SetPosition({6, 0, 0});  // to the right, same distance
    // No frame runs after the move: gains are worked out from the current positions when the
    // voices are asked for. Fully to the right, the left side falls to 0 and the right keeps the
    // 0.5.
    v = audio.PlayingVoices()[0];
    EXPECT_NEAR(v.gainLeft, 0.0f, 1e-5f);
    EXPECT_NEAR(v.gainRight, 0.5f, 1e-5f);
}

TEST_F(AudioTest, DopplerFollowsASoundingSourceButNotAMoveMadeWhileItWasSilent) {
    engine.CreateGameObject("Main Camera").AddComponent<AudioListener>();
    source.spatialBlend = 1;
    source.loop = true;
    source.clip = Clip("engine", 5);
    source.transform().SetPosition({0, 0, 200});
    Frames(1);
    // Taken as motion, 180 units in one frame of 0.05 s would be 3600 units/s and bend the pitch
    // badly. The speed must therefore be measured only from where the source began to sound.
    source.transform().SetPosition({0, 0, 20});  // put somewhere else while silent
    source.Play();
    Frames(1);
    EXPECT_NEAR(audio.BuildMixerVoices()[0].pitch, 1.0f, 1e-4f);
    source.transform().SetPosition({0, 0, 20 - 3.43f});  // coming closer at 68.6 units/s
    Frames(1);
    // 3.43 units in 0.05 s is 68.6 units/s, a fifth of the speed of sound, so the pitch is 343 /
    // 274.4 = 1.25.
    EXPECT_NEAR(audio.BuildMixerVoices()[0].pitch, 343.0f / (343 - 68.6f), 1e-3f);
}

}  // namespace
}  // namespace hc
