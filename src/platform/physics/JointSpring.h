#pragma once
// Spring settings of a wheel's suspension.
namespace hc {

struct JointSpring {
    float spring = 0;          // N/m
    float damper = 0;          // N s/m
    float targetPosition = 0;  // rest point along the travel: 0 fully extended, 1 fully compressed
};

}  // namespace hc
