#pragma once
// A procedural clip: a function from the clip's phase (0 at its start, 1 at its end) to a pose.
// Content builds its walk cycles, blows and aims from these; keyed clips interpolate key poses.
#include <functional>
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/anim/PoseKey.h"

namespace hc {

class PoseClip {
  public:
    // Writes the pose at `phase` into `out`, which arrives cleared.
    using Sampler = std::function<void(float phase, Pose& out)>;

    PoseClip() = default;
    explicit PoseClip(Sampler sampler) : sampler_(std::move(sampler)) {}
    // Linear between neighbouring keys (rotations along the shorter arc); held before the first
    // key and after the last. Keys need not be given in order.
    static PoseClip FromKeys(std::vector<PoseKey> keys);
    // One pose at every phase.
    static PoseClip Constant(Pose pose);

    bool Valid() const { return static_cast<bool>(sampler_); }
    // Clears `out`, then samples; an empty clip gives the rest pose.
    void Sample(float phase, Pose& out) const;

  private:
    Sampler sampler_;
};

}  // namespace hc
