// The SDL audio device behind the audio service: it tells the mixer its rate, and a machine
// without sound falls back to the silent device.
#include <gtest/gtest.h>

#include <memory>

#include "support/ScopedEnv.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/core/Engine.h"

namespace hc::test {
namespace {

TEST(SdlAudioDeviceTest, OpensOnTheNullDriverAndSetsTheMixerRate) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine engine;
    auto device = std::make_unique<SdlAudioDevice>(44100, 512);
    SdlAudioDevice* sdl = device.get();
    AudioService& audio = engine.AddService<AudioService>(std::move(device));
    ASSERT_EQ(dynamic_cast<SdlAudioDevice*>(&audio.device()), sdl);
    EXPECT_STREQ(sdl->driverName(), "dummy");
    EXPECT_EQ(audio.mixer().SampleRate(), sdl->SampleRate());
    EXPECT_GT(sdl->SampleRate(), 0);
    sdl->Close();
    sdl->Close();  // twice is harmless
}

TEST(SdlAudioDeviceTest, NoSoundDeviceMeansTheSilentOne) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Engine engine;
    AudioService& audio = engine.AddService<AudioService>(std::make_unique<SdlAudioDevice>());
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&audio.device()), nullptr);
}

}  // namespace
}  // namespace hc::test
