/*
 * Picks the children around a parameter value and mixes their weights, cycle lengths or poses.
 * Weights, Length and Sample all take the pair and the mix factor from Span, so they agree on the
 * blend for a given value. Span relies on the threshold order that Add keeps.
 */
#include "platform/anim/BlendTree1D.h"

#include <algorithm>

namespace hc {

BlendTree1D& BlendTree1D::Add(float threshold, PoseClip clip, float length) {
    // upper_bound finds the first child with a greater threshold, so a child with an equal one
    // lands after those already there.
    auto at = std::upper_bound(children_.begin(), children_.end(), threshold,
                               [](float v, const BlendChild& c) { return v < c.threshold; });
    children_.insert(at, BlendChild{threshold, std::move(clip), length});
    return *this;
}

void BlendTree1D::Span(float value, size_t& first, size_t& second, float& t) const {
    first = second = 0;
    t = 0;
    if (children_.size() < 2 || value <= children_.front().threshold) return;
    if (value >= children_.back().threshold) {
        first = second = children_.size() - 1;
        return;
    }
    for (size_t i = 0; i + 1 < children_.size(); ++i) {
        const float lo = children_[i].threshold;
        const float hi = children_[i + 1].threshold;
        if (value >= lo && value <= hi) {
            first = i;
            second = i + 1;
            // With thresholds 0, 2 and 6, a value of 3 gives children 1 and 2 and t = (3 - 2) / (6
            // - 2) = 0.25.
            t = hi > lo ? (value - lo) / (hi - lo) : 0.0f;
            return;
        }
    }
}

std::vector<float> BlendTree1D::Weights(float value) const {
    std::vector<float> weights(children_.size(), 0.0f);
    if (children_.empty()) return weights;
    size_t a = 0, b = 0;
    float t = 0;
    Span(value, a, b, t);
    // Added rather than assigned because a and b may be the same child: with t = 0 its weight must
    // end as 1, not be overwritten by 0.
    weights[a] += 1.0f - t;
    weights[b] += t;
    return weights;
}

float BlendTree1D::Length(float value, float fallback) const {
    if (children_.empty()) return fallback;
    size_t a = 0, b = 0;
    float t = 0;
    Span(value, a, b, t);
    auto lengthOf = [fallback](const BlendChild& c) { return c.length > 0 ? c.length : fallback; };
    return lengthOf(children_[a]) * (1.0f - t) + lengthOf(children_[b]) * t;
}

void BlendTree1D::Sample(float phase, float value, Pose& out, Pose& scratchA, Pose& scratchB) const {
    out.Clear();
    if (children_.empty()) return;
    size_t a = 0, b = 0;
    float t = 0;
    Span(value, a, b, t);
    if (a == b || t <= 0) {
        children_[a].clip.Sample(phase, out);
        return;
    }
    // A value exactly on an inner threshold matches the earlier pair with t = 1, so the second
    // child alone is sampled and no blend is needed.
    if (t >= 1) {
        children_[b].clip.Sample(phase, out);
        return;
    }
    children_[a].clip.Sample(phase, scratchA);
    children_[b].clip.Sample(phase, scratchB);
    Pose::Blend(scratchA, scratchB, t, out);
}

}  // namespace hc
