#pragma once
// Blends clips by one float parameter: between the two children whose thresholds enclose the
// value, linearly; clamped to the first and last child outside them. Children share one phase.
#include <string>
#include <vector>

#include "platform/anim/BlendChild.h"
#include "platform/anim/Pose.h"

namespace hc {

class BlendTree1D {
  public:
    BlendTree1D() = default;
    explicit BlendTree1D(std::string parameterName) : parameter(std::move(parameterName)) {}

    std::string parameter;

    // Kept sorted by threshold; equal thresholds keep their order.
    BlendTree1D& Add(float threshold, PoseClip clip, float length = 0);
    const std::vector<BlendChild>& Children() const { return children_; }
    bool Empty() const { return children_.empty(); }

    // Weight of each child at `value` (one per child, summing to 1).
    std::vector<float> Weights(float value) const;
    // Seconds per cycle at `value`, children without their own length counting as `fallback`.
    float Length(float value, float fallback) const;
    // `scratchA` and `scratchB` are working space so that sampling does not allocate every frame.
    void Sample(float phase, float value, Pose& out, Pose& scratchA, Pose& scratchB) const;

  private:
    // The two children around `value` and the weight of the second.
    void Span(float value, size_t& first, size_t& second, float& t) const;

    std::vector<BlendChild> children_;
};

}  // namespace hc
