/*
 * Renders the mixer's output into memory, as many whole frames as the pumped time covers, after
 * Open has given the mixer this device's rate.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <cmath>

#include "platform/audio/Mixer.h"

namespace hc {

bool SilentAudioDevice::Open(Mixer& mixer) {
    mixer.SetSampleRate(sampleRate_);
    mixer_ = &mixer;
    return true;
}

void SilentAudioDevice::Pump(float seconds) {
    if (!mixer_ || seconds <= 0) return;
    const double wanted = seconds * static_cast<double>(sampleRate_) + carry_;
    const int frames = static_cast<int>(std::floor(wanted));
    // The fraction waits for the next Pump: 484.8 wanted frames render 484 and carry 0.8.
    carry_ = wanted - frames;
    block_.resize(static_cast<size_t>(frames) * 2);
    if (frames > 0) mixer_->Render(block_.data(), frames);
    peak_ = 0;
    for (float s : block_) peak_ = std::max(peak_, std::fabs(s));
    framesRendered_ += static_cast<std::uint64_t>(frames);
}

}  // namespace hc
