/*
 * Takes over the samples and works out the number of whole frames once, at construction.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace hc {

// frames_ is computed from samples_ and channels_, so it must stay declared after both. Seven
// stereo samples make 3 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(std::max(1, channels)),
      frequency_(std::max(1, frequency)),
      frames_(static_cast<int>(samples_.size() / static_cast<size_t>(channels_))) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

}  // namespace hc
