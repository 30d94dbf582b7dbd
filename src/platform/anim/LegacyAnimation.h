#pragma once
// A small clip player without a state machine: plays one named clip at a time on the joints under
// its object (or on the object itself through the joint name ""). A clip that does not loop holds
// its last pose when it ends and stops playing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/LegacyClip.h"
#include "platform/anim/Pose.h"
#include "platform/anim/PoseBinding.h"

namespace hc {

class LegacyAnimation : public AnimatedComponent {
  public:
    std::string clip;               // the default clip; empty means the first one added
    bool playAutomatically = true;  // plays the default clip when the component starts
    float speed = 1;

    void AddClip(std::string name, PoseClip pose, float length, bool loop = false);
    int ClipCount() const { return static_cast<int>(clips_.size()); }

    // Plays the default clip. False when there is none.
    bool Play();
    // A clip that is already playing goes on; another starts from its beginning. False when unknown.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    float NormalizedTime() const;  // of the clip playing, else 0

    void Start() override;

  protected:
    void AnimationUpdate(float deltaTime) override;
    void ApplyPose() override;

  private:
    int IndexOf(std::string_view name) const;

    std::vector<LegacyClip> clips_;
    int playing_ = -1;
    float time_ = 0;      // seconds into the playing clip
    bool posed_ = false;  // a new pose waits to be written
    Pose pose_;
    PoseBinding binding_;
};

}  // namespace hc
