/*
 * Assembles a person from joint objects that carry no scale, with the visible shapes, colliders
 * and strike triggers hung on them. Build works from the hips outward, because a child joint needs
 * its parent's transform and a child bone needs its parent's rigid body. Lengths along the body
 * scale with height, widths mostly with build, and a few details such as hands and eyes keep a
 * fixed size. The effect point is created ahead of the hips, which makes it the root's first
 * child.
 */
#include "content/characters/CharacterBody.h"

#include <memory>

#include "content/effects/MaterialCache.h"
#include "platform/anim/HumanoidJoint.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

namespace {
namespace J = HumanoidJoint;

// Holds the scales and shared steps of one build. It keeps a reference to the look, so the look
// must outlive it; in Build it is a local, which ensures that.
class BodyBuild {
  public:
    // A height of 1.8 gives s_ = 1; 1.65 gives about 0.917, which lowers the hip joint from 0.95
    // to about 0.87.
    BodyBuild(Engine& engine, const CharacterLook& look)
        : e_(engine), look_(look), s_(look.height / 1.8f), b_(look.build) {}

    float S() const { return s_; }
    float B() const { return b_; }

    GameObject& Joint(const char* name, Transform& parent, Vector3 at) {
        GameObject& o = e_.CreateGameObject(name, &parent);
        o.transform().SetLocalPosition(at);
        return o;
    }

    // The shape gets a child object of its own so that its stretching scale stays off the joint.
    // On the joint itself, the scale would also stretch and shift the bones below it.
    void Mesh(Transform& parent, const char* name, std::shared_ptr<const hc::Mesh> mesh, Color color,
              Vector3 at, Vector3 size, Vector3 euler = {0, 0, 0}) {
        GameObject& o = e_.CreateGameObject(name, &parent);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalRotation(Rot::Euler(euler));
        o.transform().SetLocalScale(size);
        o.AddComponent<MeshRenderer>(std::move(mesh), MaterialCache::Flat(color));
    }

    // A bone of the ragdoll: kinematic, its collider off, jointed to its parent bone.
    Rigidbody& Bone(GameObject& joint, float mass, Rigidbody* parentBone, Collider& collider,
                    Vector3 twistAxis, float lowTwist, float highTwist, float swing) {
        collider.SetEnabled(false);
        auto& body = joint.AddComponent<Rigidbody>();
        body.mass = mass;
        body.isKinematic = true;
        body.drag = 0.1f;
        body.angularDrag = 0.5f;
        // The hips pass null and stay unjointed, so the axis and limits given for them go unused.
        // For the other bones the parent's body must already exist, which is why this method
        // returns the body it makes.
        if (parentBone) {
            auto& j = joint.AddComponent<CharacterJoint>();
            j.connectedBody = parentBone;
            j.axis = twistAxis;
            j.lowTwistLimit = lowTwist;
            j.highTwistLimit = highTwist;
            j.swing1Limit = swing;
            j.swing2Limit = swing;
        }
        return body;
    }

    CapsuleCollider& LimbCollider(GameObject& joint, float length, float radius) {
        auto& c = joint.AddComponent<CapsuleCollider>();
        // Limbs hang from their joint along -y. An upper arm of 0.3 is centred at -0.15 and ends
        // at -0.3, where the elbow joint is placed.
        c.center = {0, -length / 2, 0};
        c.height = length;
        c.radius = radius;
        return c;
    }

    void Organ(GameObject& parent, const char* name, Vector3 at, float radius, const std::string& tag) {
        // Without a tag no trigger is made. Unlike the bone colliders, these spheres are not
        // disabled here.
        if (tag.empty()) return;
        GameObject& o = e_.CreateGameObject(name, &parent.transform());
        o.tag = tag;
        o.transform().SetLocalPosition(at);
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = true;
    }

    // Sizes and offsets are multiples of the head radius, measured from the head's centre, where
    // Build puts the HeadWear object. With r = 0.12 a cap is 2.1 * r = 0.252 wide against a face
    // of 1.9 * r = 0.228, so it covers the skull instead of sinking into it. Bald adds no shape.
    void Hair(Transform& head, float r) {
        const auto sphere = MeshPrimitives::Sphere(10);
        const auto box = MeshPrimitives::Box();
        const auto tube = MeshPrimitives::Cylinder(10);
        switch (look_.headWear) {
            case HeadWear::ShortHair:
                Mesh(head, "Hair", sphere, look_.hair, {0, r * 0.35f, -r * 0.08f},
                     {r * 2.1f, r * 1.4f, r * 2.15f});
                break;
            case HeadWear::LongHair:
                Mesh(head, "Hair", sphere, look_.hair, {0, r * 0.3f, -r * 0.1f},
                     {r * 2.15f, r * 1.6f, r * 2.2f});
                Mesh(head, "HairBack", box, look_.hair, {0, -r * 0.5f, -r * 0.75f},
                     {r * 1.9f, r * 2.2f, r * 0.5f});
                break;
            case HeadWear::Bald:
                break;
            case HeadWear::Cap:
                Mesh(head, "Cap", sphere, look_.accent, {0, r * 0.45f, 0}, {r * 2.1f, r * 1.2f, r * 2.1f});
                Mesh(head, "Brim", box, look_.accent, {0, r * 0.45f, r * 1.05f},
                     {r * 1.7f, r * 0.12f, r * 0.9f});
                break;
            case HeadWear::PoliceCap:
                Mesh(head, "Cap", tube, look_.accent, {0, r * 0.85f, 0}, {r * 2.2f, r * 0.3f, r * 2.2f});
                Mesh(head, "Brim", box, Color{0.05f, 0.05f, 0.05f, 1}, {0, r * 0.6f, r * 0.95f},
                     {r * 1.8f, r * 0.1f, r * 0.8f});
                Mesh(head, "Badge", box, Color{0.95f, 0.8f, 0.2f, 1}, {0, r * 0.9f, r * 1.1f},
                     {r * 0.35f, r * 0.3f, r * 0.05f});
                break;
            case HeadWear::Beanie:
                Mesh(head, "Beanie", sphere, look_.accent, {0, r * 0.5f, -r * 0.05f},
                     {r * 2.15f, r * 1.5f, r * 2.15f});
                break;
        }
    }

  private:
    Engine& e_;
    const CharacterLook& look_;
    float s_, b_;
};
}  // namespace

BodyParts CharacterBody::Build(Engine& engine, GameObject& root, const CharacterLook& look,
                               const std::string& organTag) {
    BodyBuild k(engine, look);
    const float s = k.S(), b = k.B();
    const auto box = MeshPrimitives::Box();
    const auto sphere = MeshPrimitives::Sphere(10);
    const auto limb = MeshPrimitives::Capsule(8);
    BodyParts parts;

    GameObject& hitPoint = engine.CreateGameObject("HitPoint", &root.transform());
    hitPoint.transform().SetLocalPosition({0, 1.3f * s, 0.12f * b});
    parts.hitPoint = &hitPoint.transform();

    // Hips: the ragdoll's root and the pelvis.
    GameObject& hips = k.Joint(J::kHips, root.transform(), {0, 0.95f * s, 0});
    parts.hips = &hips.transform();
    k.Mesh(hips.transform(), "Pelvis", box, look.bottom, {0, -0.02f * s, 0},
           {0.34f * b, 0.2f * s, 0.21f * b});
    auto& hipsBox = hips.AddComponent<BoxCollider>();
    hipsBox.size = {0.34f * b, 0.22f * s, 0.22f * b};
    Rigidbody& hipsBody = k.Bone(hips, 12, nullptr, hipsBox, {1, 0, 0}, 0, 0, 0);

    // Spine and torso.
    GameObject& spine = k.Joint(J::kSpine, hips.transform(), {0, 0.08f * s, 0});
    parts.spine = &spine.transform();
    k.Mesh(spine.transform(), "Torso", box, look.top, {0, 0.26f * s, 0}, {0.38f * b, 0.5f * s, 0.22f * b});
    if (look.vest) {
        // At build 1 the vest is 0.245 deep over a torso of 0.22, so it stands out 0.0125 in front
        // and behind and the surfaces do not coincide.
        k.Mesh(spine.transform(), "Vest", box, look.accent, {0, 0.24f * s, 0},
               {0.4f * b, 0.36f * s, 0.245f * b});
    }
    if (look.backpack) {
        // The pack is 0.14 deep whatever the build. At build 0.9 its near face lies at -0.153 +
        // 0.07 = -0.083, inside the torso's back at -0.099, so no gap shows.
        k.Mesh(spine.transform(), "Backpack", box, look.accent, {0, 0.28f * s, -0.17f * b},
               {0.3f * b, 0.36f * s, 0.14f});
    }
    if (look.longCoat) {
        // Hung on the spine, so it turns with the torso and not with the legs. At height 1.8 it
        // ends 0.30 below the spine joint, past the pelvis, which ends 0.20 below.
        k.Mesh(spine.transform(), "CoatTail", box, look.top, {0, -0.14f * s, -0.01f},
               {0.4f * b, 0.32f * s, 0.24f * b});
    }
    auto& spineBox = spine.AddComponent<BoxCollider>();
    // Same centre and size as the Torso shape, so the ragdoll collides where the body is drawn;
    // change the two together.
    spineBox.center = {0, 0.26f * s, 0};
    spineBox.size = {0.38f * b, 0.5f * s, 0.22f * b};
    Rigidbody& spineBody = k.Bone(spine, 15, &hipsBody, spineBox, {1, 0, 0}, -20, 30, 20);

    // Head.
    const float r = 0.12f * s;
    // The radius follows height alone, so a heavy build does not swell the head. At height 1.8
    // this joint sits at 0.95 + 0.08 + 0.54 = 1.57, and the head ball, centred 0.14 higher, tops
    // out at 1.83.
    GameObject& head = k.Joint(J::kHead, spine.transform(), {0, 0.54f * s, 0});
    parts.head = &head.transform();
    k.Mesh(head.transform(), "Neck", limb, look.skin, {0, 0.02f * s, 0}, {0.09f * b, 0.04f * s, 0.09f * b});
    k.Mesh(head.transform(), "Face", sphere, look.skin, {0, r + 0.02f * s, 0},
           {2 * r * 0.95f, 2 * r * 1.1f, 2 * r});
    const Color eyes{0.08f, 0.06f, 0.05f, 1};
    k.Mesh(head.transform(), "EyeL", box, eyes, {-0.04f * s, r * 1.25f, r * 0.92f}, {0.025f, 0.02f, 0.02f});
    k.Mesh(head.transform(), "EyeR", box, eyes, {0.04f * s, r * 1.25f, r * 0.92f}, {0.025f, 0.02f, 0.02f});
    if (look.glasses) {
        // Slightly further forward than the eyes (0.97 * r against 0.92 * r) and taller, so the
        // bar hides them.
        k.Mesh(head.transform(), "Glasses", box, Color{0.05f, 0.05f, 0.08f, 1}, {0, r * 1.25f, r * 0.97f},
               {0.17f * s, 0.035f, 0.02f});
    }
    if (look.beard) {
        k.Mesh(head.transform(), "Beard", box, look.hair, {0, r * 0.55f, r * 0.72f},
               {0.15f * s, 0.09f * s, 0.08f});
    }
    GameObject& hairRoot = engine.CreateGameObject("HeadWear", &head.transform());
    hairRoot.transform().SetLocalPosition({0, r + 0.02f * s, 0});
    k.Hair(hairRoot.transform(), r);
    auto& headBall = head.AddComponent<SphereCollider>();
    headBall.center = {0, r + 0.02f * s, 0};
    headBall.radius = r;
    k.Bone(head, 5, &spineBody, headBall, {0, 1, 0}, -40, 40, 30);

    // Arms.
    const float upperArm = 0.3f * s, lowerArm = 0.27f * s;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // At build 1 the shoulder is 0.24 out and the arm's radius of 0.055 reaches in to 0.185,
        // just inside the torso's side at 0.19, so arm and body meet without a gap.
        const float x = (left ? -1.0f : 1.0f) * (0.22f * b + 0.02f);
        GameObject& upper =
            k.Joint(left ? J::kUpperArmL : J::kUpperArmR, spine.transform(), {x, 0.47f * s, 0});
        k.Mesh(upper.transform(), "Sleeve", limb, look.top, {0, -upperArm / 2, 0},
               {0.11f * b, upperArm / 2 + 0.03f, 0.11f * b});
        Rigidbody& upperBody = k.Bone(upper, 2.5f, &spineBody, k.LimbCollider(upper, upperArm, 0.055f * b),
                                      {0, 1, 0}, -60, 60, 80);
        GameObject& lower =
            k.Joint(left ? J::kLowerArmL : J::kLowerArmR, upper.transform(), {0, -upperArm, 0});
        k.Mesh(lower.transform(), "Forearm", limb, look.longCoat ? look.top : look.skin,
               {0, -lowerArm / 2, 0}, {0.09f * b, lowerArm / 2 + 0.02f, 0.09f * b});
        k.Mesh(lower.transform(), "Hand", sphere, look.skin, {0, -lowerArm - 0.03f, 0},
               {0.085f, 0.1f, 0.085f});
        // Elbow and knee turn about the same sideways axis with opposite ranges, -120 to 0 here
        // and 0 to 120 for the shin, so a limp body folds them in opposite directions.
        k.Bone(lower, 2, &upperBody, k.LimbCollider(lower, lowerArm, 0.045f * b), {1, 0, 0}, -120, 0, 20);
        k.Organ(lower, left ? kFistL : kFistR, {0, -lowerArm - 0.03f, 0}, 0.09f, organTag);
        // An unscaled joint at the centre of the drawn hand: something attached here is not
        // distorted by the Hand shape's own scale.
        GameObject& hand = k.Joint(left ? "Hand.L" : "Hand.R", lower.transform(), {0, -lowerArm - 0.03f, 0});
        (left ? parts.handL : parts.handR) = &hand.transform();
    }

    // Legs.
    const float upperLeg = 0.43f * s, lowerLeg = 0.44f * s;
    // At height 1.8 the hip joint is at 0.95 - 0.06 = 0.89, the knee at 0.46 and the shin's end at
    // 0.02, which puts the sole of the shoe at about y = 0. A change to a leg length therefore
    // needs a matching change to the height of the hips.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const float x = (left ? -1.0f : 1.0f) * 0.095f * b;
        GameObject& upper =
            k.Joint(left ? J::kUpperLegL : J::kUpperLegR, hips.transform(), {x, -0.06f * s, 0});
        k.Mesh(upper.transform(), "Thigh", limb, look.bottom, {0, -upperLeg / 2, 0},
               {0.15f * b, upperLeg / 2 + 0.03f, 0.15f * b});
        Rigidbody& thigh =
            k.Bone(upper, 7, &hipsBody, k.LimbCollider(upper, upperLeg, 0.075f * b), {1, 0, 0}, -90, 30, 30);
        GameObject& lower =
            k.Joint(left ? J::kLowerLegL : J::kLowerLegR, upper.transform(), {0, -upperLeg, 0});
        k.Mesh(lower.transform(), "Shin", limb, look.bottom, {0, -lowerLeg / 2, 0},
               {0.12f * b, lowerLeg / 2 + 0.02f, 0.12f * b});
        k.Mesh(lower.transform(), "Shoe", box, look.shoes, {0, -lowerLeg + 0.01f, 0.04f},
               {0.11f * b, 0.07f, 0.25f});
        k.Bone(lower, 4, &thigh, k.LimbCollider(lower, lowerLeg, 0.06f * b), {1, 0, 0}, 0, 120, 10);
        k.Organ(lower, left ? kFootL : kFootR, {0, -lowerLeg + 0.02f, 0.05f}, 0.1f, organTag);
    }
    return parts;
}

}  // namespace hc
