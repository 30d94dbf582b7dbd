#pragma once
// Writes poses onto the joint objects under a root: each joint is the first object of that name
// found depth first below the root ("" names the root itself). Lookups are cached together with
// the joint's rest pose, taken when it is found; destroyed or missing joints are looked up again.
// A pose turns a joint from its rest rotation and moves it from its rest position; joints a pose
// leaves out go back to rest. A joint already at the value it would get is not written (its
// transform does not report a move).
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hc {

class PoseBinding {
  public:
    void Apply(Transform& root, const Pose& pose);
    // Forgets every lookup: the next pose looks all joints up again and takes their rest anew.
    void Reset() { joints_.clear(); }

  private:
    struct Joint {
        std::string name;
        Ref<Transform> target;
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restPosition{0, 0, 0};
        bool movesPosition = false;
    };

    Joint& Cached(std::string_view name, size_t hint);
    void Resolve(Transform& root, Joint& joint);

    std::vector<Joint> joints_;
};

}  // namespace hc
