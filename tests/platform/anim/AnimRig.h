#pragma once
// An engine with the animation service, a jointed test character and clips whose poses are easy to
// predict: each bends one joint about x by an angle that is a function of the phase.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanoidJoint.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace hc::test {

// A power of two, so normalised times add up exactly.
constexpr float kDt = 0.125f;

// Bends `joint` about x by angle(phase) degrees.
inline PoseClip Bend(std::string joint, std::function<float(float)> angle) {
    return PoseClip([joint = std::move(joint), angle = std::move(angle)](float phase, Pose& out) {
        out.SetEuler(joint, Vector3{angle(phase), 0, 0});
    });
}
inline PoseClip Hold(std::string joint, float degrees) {
    return Bend(std::move(joint), [degrees](float) { return degrees; });
}

// Bend about x of a rotation that is one (angles of quaternions about x only).
inline float BendOf(const Quaternion& q) {
    return 2.0f * std::atan2(q.x, q.w) * Mathf::kRad2Deg;
}

inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
    const float angle = Rot::Angle(actual, expected);
    if (angle < 0.01f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

class AnimFixture : public testing::Test {
  protected:
    CaptureSink log;
    Engine engine;
    AnimationService& service = engine.AddService<AnimationService>();

    // "hero" with hips > spine > head and hips > upperLeg.L > lowerLeg.L, plus the arms under spine.
    GameObject& MakeBody(const std::string& name = "hero") {
        GameObject& root = engine.CreateGameObject(name);
        auto joint = [&](const char* jointName, GameObject& parent, Vector3 at) -> GameObject& {
            GameObject& j = engine.CreateGameObject(jointName, &parent.transform());
            j.transform().SetLocalPosition(at);
            return j;
        };
        GameObject& hips = joint(HumanoidJoint::kHips, root, {0, 1, 0});
        GameObject& spine = joint(HumanoidJoint::kSpine, hips, {0, 0.2f, 0});
        joint(HumanoidJoint::kHead, spine, {0, 0.6f, 0});
        joint(HumanoidJoint::kUpperArmL, spine, {-0.3f, 0.5f, 0});
        joint(HumanoidJoint::kUpperArmR, spine, {0.3f, 0.5f, 0});
        GameObject& leg = joint(HumanoidJoint::kUpperLegL, hips, {-0.15f, 0, 0});
        joint(HumanoidJoint::kLowerLegL, leg, {0, -0.45f, 0});
        return root;
    }
    Animator& MakeAnimator(std::shared_ptr<const AnimatorController> controller,
                           const std::string& name = "hero") {
        Animator& animator = MakeBody(name).AddComponent<Animator>();
        animator.controller = std::move(controller);
        return animator;
    }
    Transform& JointOf(Component& c, std::string_view jointName) {
        return *FindBelow(c.transform(), jointName);
    }
    static Transform* FindBelow(Transform& root, std::string_view name) {
        for (Transform* child : root.Children()) {
            if (child->gameObject().name == name) return child;
            if (Transform* t = FindBelow(*child, name)) return t;
        }
        return nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kDt);
    }
    int Warnings() const {
        int n = 0;
        for (const LogEntry& e : log.Entries()) n += e.level == LogLevel::Warning ? 1 : 0;
        return n;
    }
};

}  // namespace hc::test
