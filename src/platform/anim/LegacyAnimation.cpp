/*
 * Advances one clip's time, samples it into a pose and writes that pose to the joints in a
 * separate step. AnimationUpdate fills pose_ and raises posed_; ApplyPose writes it once and
 * lowers the flag, so joints are left alone when nothing new was sampled.
 */
#include "platform/anim/LegacyAnimation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hc {

void LegacyAnimation::AddClip(std::string name, PoseClip pose, float length, bool loop) {
    clips_.push_back(LegacyClip{std::move(name), std::move(pose), length, loop});
}

int LegacyAnimation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool LegacyAnimation::Play() {
    if (clips_.empty()) return false;
    return Play(clip.empty() ? std::string_view(clips_.front().name) : std::string_view(clip));
}

bool LegacyAnimation::Play(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("Legacy animation on '", gameObject().name, "' has no clip '", name, "'");
        return false;
    }
    // Restarting only on a change lets callers ask for the same clip every frame. After Stop the
    // index is -1, so the same clip starts from 0 again.
    if (index != playing_) {
        playing_ = index;
        time_ = 0;
    }
    return true;
}

void LegacyAnimation::Stop() {
    playing_ = -1;
    time_ = 0;
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

float LegacyAnimation::NormalizedTime() const {
    if (playing_ < 0) return 0;
    const float length = clips_[static_cast<size_t>(playing_)].length;
    return length > 0 ? time_ / length : 1.0f;
}

void LegacyAnimation::Start() {
    if (playAutomatically && !IsPlaying()) Play();
}

void LegacyAnimation::AnimationUpdate(float deltaTime) {
    if (playing_ < 0) return;
    const LegacyClip& c = clips_[static_cast<size_t>(playing_)];
    time_ += deltaTime * speed;
    // Phase 1 is the default, so a clip that ends, or has no positive length, is sampled at its
    // last pose.
    float phase = 1;
    bool finished = false;
    if (c.length > 0) {
        if (c.loop) {
            const float t = time_ / c.length;
            // Taking off the whole loops keeps the phase below 1: 5 seconds into a 2 second clip
            // is t = 2.5, phase 0.5. Negative time wraps too, -0.25 giving 0.75.
            phase = t - std::floor(t);
        } else if (time_ >= c.length) {
            finished = true;
        } else {
            phase = time_ / c.length;
        }
    } else {
        finished = !c.loop;
    }
    c.pose.Sample(phase, pose_);
    posed_ = true;
    // Stops only after sampling; posed_ stays set, so the final pose is still written.
    if (finished) Stop();
}

void LegacyAnimation::ApplyPose() {
    if (!posed_) return;
    posed_ = false;
    binding_.Apply(transform(), pose_);
}

}  // namespace hc
