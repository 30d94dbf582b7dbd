/*
 * Wraps comparisons in GoogleTest AssertionResult values, so that a failing EXPECT_TRUE prints the
 * actual and expected values instead of just "false". The functions are inline because several
 * test sources may include the header.
 */
#pragma once
// Readable vector and rotation comparisons for the math tests.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/math/Mathf.h"

namespace hc::test {

inline std::string Show(const Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Show(const Quaternion& q) {
    std::ostringstream out;
    out << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
    return out.str();
}

inline testing::AssertionResult VecNear(const Vector3& actual, const Vector3& expected,
                                        float tolerance = 1e-5f) {
    // The tolerance bounds the distance between the points, not each component. A not-a-number
    // distance fails the comparison and so counts as a mismatch.
    if (Vec::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Show(actual) << " is not near " << Show(expected);
}

inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
    if (Rot::ApproxEqual(actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Show(actual) << " is not the rotation " << Show(expected);
}

// Angles compare modulo 360.
inline testing::AssertionResult AngleNear(float actual, float expected, float tolerance = 1e-3f) {
    // DeltaAngle gives the signed shorter turn, so 359.9995 and 0 are 0.0005 apart and match.
    if (std::abs(Mathf::DeltaAngle(expected, actual)) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not the angle " << expected;
}

}  // namespace hc::test
