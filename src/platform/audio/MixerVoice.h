#pragma once
// What the main thread asks the mixer to sound, once a frame, per voice.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace hc {

struct MixerVoice {
    std::uint64_t id = 0;          // one per sound started
    std::uint32_t generation = 0;  // a change moves the mixer's cursor to startTime (a seek)
    std::shared_ptr<const AudioClip> clip;
    double startTime = 0;  // seconds into the clip where the mixer starts a new (or seeked) voice
    float gainLeft = 1, gainRight = 1;  // everything applied: volume, 3D, pan, mute, listener volume
    float pitch = 1;                    // playback speed, doppler included
    bool loop = false;
    bool paused = false;
    int priority = 128;  // 0 most important
};

}  // namespace hc
