#pragma once
// Sound data: interleaved float samples in [-1, 1]. Immutable once made, so the mixer's thread
// can read it while the game holds it.
#include <memory>
#include <string>
#include <vector>

namespace hc {

class AudioClip {
  public:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels = 1,
                                             int frequency = 44100);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // sample frames per second
    int samplesPerChannel() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

  private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace hc
