// A bike's wider stand-in is what makes a driver cast its extra centre ray: it must count exactly
// while the bike is there.
#include <gtest/gtest.h>

#include "VehicleControlFixture.h"
#include "traffic/VehicleSensingTarget.h"

namespace hc::testing {

class VehicleSensingTargetTest : public VehicleControlFixture {};

TEST_F(VehicleSensingTargetTest, ABikesStandInCountsOnlyWhileTheBikeIsActiveAndUntilItIsDestroyed) {
    GameObject& bike = engine.Instantiate(*VehicleTemplates::Bike(0, false), {0, 0.3f, 50}, kIdentity);
    Step();
    const Vector3 near{0, 0.6f, 45}, far{0, 0.6f, 30};
    EXPECT_TRUE(VehicleSensingTarget::AnyWithin(near, 3));
    EXPECT_FALSE(VehicleSensingTarget::AnyWithin(far, 3));
    EXPECT_TRUE(VehicleSensingTarget::AnyWithin(far, 20));

    bike.SetActive(false);
    EXPECT_FALSE(VehicleSensingTarget::AnyWithin(near, 3));
    bike.SetActive(true);
    EXPECT_TRUE(VehicleSensingTarget::AnyWithin(near, 3));

    engine.Destroy(bike);
    Step();
    EXPECT_FALSE(VehicleSensingTarget::AnyWithin(near, 3));
}

}  // namespace hc::testing
