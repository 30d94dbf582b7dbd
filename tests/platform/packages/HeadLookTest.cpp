// The head-look component bends spine and head toward its target, within the neck's limits, and
// lets go when disabled.
#include <cmath>

#include "PackageFixture.h"
#include "platform/math/Mathf.h"
#include "platform/packages/HeadLookController.h"

namespace hc::test {
namespace {

class HeadLook : public PackageFixture {
  protected:
    HeadLook() {
        GameObject& spine = engine.CreateGameObject("spine", &body.transform());
        spine.transform().SetLocalPosition({0, 1, 0});
        GameObject& h = engine.CreateGameObject("head", &spine.transform());
        h.transform().SetLocalPosition({0, 0.6f, 0});
        head = &h.transform();
        look = &body.AddComponent<HeadLookController>();
    }

    // Heading of the head's forward in degrees (+ to the right) and its elevation (+ up).
    float Yaw() const { return std::atan2(head->Forward().x, head->Forward().z) * Mathf::kRad2Deg; }
    float Elevation() const { return std::asin(head->Forward().y) * Mathf::kRad2Deg; }

    GameObject& body = engine.CreateGameObject("Man");
    Transform* head = nullptr;
    HeadLookController* look = nullptr;
};

TEST_F(HeadLook, TurnsTowardTheTargetWithinItsLimits) {
    struct Case {
        Vector3 target;
        float yaw, elevation;
    };
    const Case cases[] = {
        {{3, 1.6f, 3}, 45, 0},     // ahead and to the right
        {{10, 1.6f, 0}, 70, 0},    // square to the right: held at the limit
        {{0, 18.92f, 30}, 0, 30},  // up
        {{0, -30, 20}, 0, -40},    // far down: held at the limit
        {{-2, 1.6f, 2}, -45, 0},   // to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        look->SetTarget(c.target);
        Step(150);
        EXPECT_NEAR(Yaw(), c.yaw, 2.5f);
        EXPECT_NEAR(Elevation(), c.elevation, 2.5f);
        Step(100);  // with nothing re-posing the joints, the bend must not pile up
        EXPECT_NEAR(Yaw(), c.yaw, 2.5f);
    }
}

TEST_F(HeadLook, DisablingLetsTheHeadGoBack) {
    look->SetTarget({5, 1.6f, 5});
    Step(100);
    ASSERT_GT(Yaw(), 30);
    look->SetEnabled(false);
    Step();
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
    EXPECT_TRUE(Rot::ApproxEqual(head->LocalRotation(), kIdentity));
}

}  // namespace
}  // namespace hc::test
