#pragma once
// Audio as an engine service. At frame step 2 every source's sounds advance by the frame's
// unscaled time, so what plays is known with no device at all. At the end of the frame (after
// the GUI pass) the service works out each sound's gains and pitch from the listener (3D
// attenuation, pan, doppler from the objects' motion, mute, the listener volume and pause) and
// hands them to the mixer, which the device pulls. Game code touches only the main-thread side.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioVoiceInfo.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerVoice.h"
#include "platform/core/EngineService.h"
#include "platform/core/RegistrationList.h"
#include "platform/math/Types.h"

namespace hc {

class AudioService : public EngineService {
  public:
    // Without a device (or when it cannot open) a silent device is used.
    explicit AudioService(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioService() override;
    static AudioService* Current();

    // After drawing: the mixer gets this frame's voices, then the sources' clocks advance by the
    // frame time that was submitted.
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::AudioSubmit, phase_order::kAudioMix, [this](const TimeState&) { Submit(); });
        phases.Add(FramePhase::AudioSubmit, phase_order::kAudioClock,
                   [this](const TimeState&) { AdvanceSources(); });
    }
    void Submit();
    void AdvanceSources();

    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }

    // Everything sounding now, sources in registration order.
    std::vector<AudioVoiceInfo> PlayingVoices() const;
    bool IsClipPlaying(std::string_view clipName) const;

    // The voices the mixer gets for the current state (also what Submit sends).
    std::vector<MixerVoice> BuildMixerVoices() const;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    // A registered source got a voice.
    void Sounds(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    AudioListener* ActiveListener() const;

  private:
    struct Motion {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
    };
    void Gains(const AudioSource& source, float volumeScale, float& left, float& right, float& pitch) const;
    void TrackMotion(float dt);
    void StopSounding(AudioSource& source);
    static bool RegisteredEarlier(const AudioSource* a, const AudioSource* b);

    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    RegistrationList<AudioSource> sources_{&AudioSource::audioSlot_, true};
    // The sources that got a voice since the motion pass last found them silent, in registration
    // order: the frame's passes visit these, not the city's many silent sources. One found silent
    // starts its doppler afresh when it plays again, whatever its spatial blend was meanwhile.
    std::vector<AudioSource*> sounding_;
    std::uint64_t nextOrder_ = 0;
    RegistrationList<AudioListener> listeners_{&AudioListener::audioSlot_, true};
    Motion listenerMotion_;
    bool listenerSeen_ = false;
};

}  // namespace hc
