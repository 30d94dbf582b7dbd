#pragma once
// A sound that is playing, as tests and traces see it.
#include <string>

namespace hc {

class AudioSource;

struct AudioVoiceInfo {
    std::string clip;
    const AudioSource* source = nullptr;
    float volume = 0;  // the source's volume x the one-shot's scale
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool mute = false;
    float time = 0;  // seconds into the clip
    // What reaches the speakers: everything applied (3D, pan, mute, listener volume).
    float gainLeft = 0, gainRight = 0;
};

}  // namespace hc
