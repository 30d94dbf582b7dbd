/*
 * Builds samplers that turn a phase into a pose, either blended between keys sorted by time or one
 * fixed pose, and runs them on a cleared output.
 */
#include "platform/anim/PoseClip.h"

#include <algorithm>
#include <memory>

namespace hc {

PoseClip PoseClip::FromKeys(std::vector<PoseKey> keys) {
    // Stable, so keys that share a time stay in the order they were given.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
    auto shared = std::make_shared<const std::vector<PoseKey>>(std::move(keys));
    return PoseClip([shared](float phase, Pose& out) {
        const std::vector<PoseKey>& k = *shared;
        if (k.empty()) return;
        if (phase <= k.front().time || k.size() == 1) {
            out = k.front().pose;
            return;
        }
        if (phase >= k.back().time) {
            out = k.back().pose;
            return;
        }
        // The checks above leave the phase strictly between the first and last key, so both
        // neighbours exist. With keys at 0, 0.5 and 1, phase 0.6 blends the last two at t = 0.1 /
        // 0.5 = 0.2.
        auto next = std::upper_bound(k.begin(), k.end(), phase,
                                     [](float p, const PoseKey& key) { return p < key.time; });
        auto prev = next - 1;
        const float span = next->time - prev->time;
        const float t = span > 0 ? (phase - prev->time) / span : 1.0f;
        Pose::Blend(prev->pose, next->pose, t, out);
    });
}

PoseClip PoseClip::Constant(Pose pose) {
    return PoseClip([pose = std::move(pose)](float, Pose& out) { out = pose; });
}

void PoseClip::Sample(float phase, Pose& out) const {
    out.Clear();
    if (sampler_) sampler_(phase, out);
}

}  // namespace hc
