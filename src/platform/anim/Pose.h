#pragma once
// A set of joint rotations and offsets by joint name, relative to each joint's rest pose.
// A joint a pose leaves out stands at rest (identity rotation, no offset), which is what
// blending treats it as.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/anim/JointPose.h"

namespace hc {

// Joint names are compared a great many times a frame; most pairs already differ in their length
// or in their first or last letter, which is checked before the full comparison.
inline bool SameJoint(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return a.front() == b.front() && a.back() == b.back() && a == b;
}

class Pose {
  public:
    void Clear() { joints_.clear(); }
    bool Empty() const { return joints_.empty(); }
    // Setting a joint twice keeps the last value.
    void Set(std::string_view joint, const Quaternion& rotation);
    void Set(std::string_view joint, const Quaternion& rotation, const Vector3& offset);
    // Euler angles in degrees, the engine's order.
    void SetEuler(std::string_view joint, const Vector3& euler);
    void SetEuler(std::string_view joint, const Vector3& euler, const Vector3& offset);

    const JointPose* Find(std::string_view joint) const;
    const std::vector<JointPose>& Joints() const { return joints_; }

    // out = a blended toward b by t in [0, 1]; out must be neither a nor b.
    static void Blend(const Pose& a, const Pose& b, float t, Pose& out);
    // Blends the joints of `over` into this pose by `weight`; joints `over` leaves out keep their value.
    // With a non-empty mask only the joints it names are touched.
    void Overlay(const Pose& over, float weight, const std::vector<std::string>& mask);

  private:
    JointPose& Slot(std::string_view joint);
    // Find, trying the joint at `hint` first.
    const JointPose* FindNear(std::string_view joint, size_t hint) const;

    std::vector<JointPose> joints_;
};

}  // namespace hc
