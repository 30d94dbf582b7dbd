#pragma once
// A sound emitter on a scene object. Play starts its clip from the beginning (restarting it);
// PlayOneShot layers a clip on top (any number at once). The source counts as playing while any
// sound it started is audible, one-shots included; muted sounds still count, paused ones do not.
// Sounds advance by unscaled time (they go on at time scale 0) and end after length / pitch.
// Disabling the component or its object stops everything; enabling it plays the clip again when
// playOnAwake is set. Playing a disabled source logs a warning and does nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloffMode.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class AudioSource : public Component {
  public:
    static constexpr float kMaxPitch = 10;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0 to 1
    float pitch = 1;   // 0 to 10; 0 holds the sound where it is
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float panStereo = 0;     // -1 left to 1 right, for the 2D part
    float spatialBlend = 0;  // 0 2D, 1 fully 3D
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    std::vector<Vector2> customRolloffCurve;  // (distance / maxDistance, gain) keys
    float dopplerLevel = 1;
    int priority = 128;  // 0 most important, 256 least
    bool ignoreListenerPause = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1);
    bool isPlaying() const;
    // Position of the clip started by Play, in seconds (0 when stopped); setting it seeks.
    float time() const;
    void SetTime(float seconds);

    // ---- engine side (the audio service) -------------------------------------------------------
    struct Voice {
        std::uint64_t id = 0;
        std::uint32_t generation = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        bool oneShot = false;
    };
    const std::vector<Voice>& Voices() const { return voices_; }
    bool IsPaused() const { return paused_; }
    float EffectivePitch() const;
    // Moves every sound on by `seconds` of playback time and drops those that ended.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Registration with the audio service, which a subclass cannot skip.
    void EngineEnable() final;
    void EngineDisable() final;

  private:
    friend class AudioService;
    Voice* MainVoice();
    const Voice* MainVoice() const;
    bool CanPlay() const;

    std::vector<Voice> voices_;
    bool paused_ = false;
    // Kept by the audio service: the slot in its list, and where the source was last frame (for
    // doppler), unknown until its first frame in the list.
    int audioSlot_ = -1;
    std::uint64_t audioOrder_ = 0;  // when it registered: the order of the service's lists
    bool sounding_ = false;         // in the service's list of sources that may have voices
    bool motionSeen_ = false;
    Vector3 lastPosition_{0, 0, 0};
    Vector3 motionVelocity_{0, 0, 0};
};

}  // namespace hc
