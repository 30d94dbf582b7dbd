// The tyre curve, the reading of its values and the slip measures.
#include <gtest/gtest.h>

#include "platform/physics/TyreModel.h"

namespace hc {
namespace {

TEST(TyreModel, CurveRisesToTheExtremumThenBlendsToTheAsymptote) {
    const WheelFrictionCurve forward;  // 0.4 -> 1, 0.8 -> 0.5
    struct Case {
        float slip, value;
    };
    const Case cases[] = {
        {0, 0},        {0.2f, 0.75f}, {-0.2f, 0.75f}, {0.4f, 1},  // t (2 - t) below the extremum
        {0.6f, 0.75f},                                            // smoothstep midpoint
        {0.8f, 0.5f},  {5, 0.5f},                                 // flat past the asymptote
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        EXPECT_NEAR(TyreModel::Evaluate(forward, c.slip), c.value, 1e-5f);
    }
    EXPECT_FLOAT_EQ(TyreModel::Peak(forward), 1);
}

TEST(TyreModel, LargeValuesAreNewtonsAtTheStaticLoad) {
    const float load = 3750;
    EXPECT_FLOAT_EQ(TyreModel::Coefficient(0.75f, load), 0.75f);
    EXPECT_FLOAT_EQ(TyreModel::Coefficient(10, load), 10);
    EXPECT_FLOAT_EQ(TyreModel::Coefficient(7500, load), 2);
    WheelFrictionCurve car{2, 1, 20, 5000, 2};
    WheelFrictionCurve c = TyreModel::InCoefficients(car, load);
    EXPECT_FLOAT_EQ(c.extremumValue, 1);
    EXPECT_FLOAT_EQ(c.asymptoteValue, 5000 / load);
    EXPECT_FLOAT_EQ(c.stiffness, 2);
    // Coefficients from both kinds of tuning stay within a factor of a few of each other.
    EXPECT_LT(TyreModel::Peak(c), 2 * TyreModel::Peak(WheelFrictionCurve{}));
}

TEST(TyreModel, SlipsAreRatiosAgainstTheRollingSpeed) {
    EXPECT_FLOAT_EQ(TyreModel::ForwardSlip(10, 10), 0);      // rolling freely
    EXPECT_FLOAT_EQ(TyreModel::ForwardSlip(0, 10), -1);      // locked
    EXPECT_FLOAT_EQ(TyreModel::ForwardSlip(20, 10), 1);      // spinning
    EXPECT_FLOAT_EQ(TyreModel::ForwardSlip(0.5f, 0), 0.5f);  // at a standstill, against 1 m/s
    EXPECT_FLOAT_EQ(TyreModel::SidewaysSlip(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(TyreModel::SidewaysSlip(-5, -10), -0.5f);
}

}  // namespace
}  // namespace hc
