// The 2D operations: body velocity and the topmost collider at a point.
#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace hc::test {
namespace {

using TwoD = PhysicsFixture;

// Step runs 0.02 s, so 50 steps make one second and a velocity of 2 carries the cloud from x = 0
// to x = 2. Its y stays at 0.2.
TEST_F(TwoD, BodyMovesWithItsVelocityAndTouchesNothing3D) {
    Ground();
    GameObject& cloud = Object("Cloud", {0, 0.2f, 0});
    auto& rb = cloud.AddComponent<Rigidbody2D>();
    rb.isKinematic = true;
    cloud.AddComponent<BoxCollider2D>();
    for (int i = 0; i < 50; ++i) {
        rb.velocity = {2, 0};
        Step();
    }
    EXPECT_NEAR(cloud.transform().Position().x, 2, 1e-4f);
    EXPECT_NEAR(cloud.transform().Position().y, 0.2f, 1e-6f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.ColliderCount(), 1);  // only the ground in 3D
}

// Low is the newest of the three but keeps the default sorting order, so its losing to the other
// two shows that order outranks age.
TEST_F(TwoD, TopmostColliderWinsBySortingOrderThenNewest) {
    GameObject& back = Object("Back", {0, 0, 0});
    auto& backBox = back.AddComponent<BoxCollider2D>();
    backBox.size = {4, 4};
    backBox.sortingOrder = 5;
    GameObject& front = Object("Front", {0, 0, 0});
    auto& frontCircle = front.AddComponent<CircleCollider2D>();
    frontCircle.radius = 1;
    frontCircle.sortingOrder = 5;
    GameObject& low = Object("Low", {0, 0, 0});
    low.AddComponent<BoxCollider2D>().size = {10, 10};
    low.layer = 8;

    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), &frontCircle);  // same order: the newer
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), &backBox);      // outside the circle
    // Back reaches only 2 from the centre, while Low, 10 wide, reaches 5.
    EXPECT_EQ(Physics2D::OverlapPoint({4, 4})->gameObject().name, "Low");
    // All three cover the origin; the mask admits layer 8 alone, so Low wins despite its order.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 8)->gameObject().name, "Low");
    EXPECT_EQ(Physics2D::OverlapPoint({20, 20}), nullptr);
    // A disabled collider drops out of the query, which uncovers Back.
    frontCircle.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), &backBox);
    // Now Back sorts beneath Low's default order, without either being created anew.
    backBox.sortingOrder = -1;
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->gameObject().name, "Low");
}

}  // namespace
}  // namespace hc::test
