#pragma once
// The city benchmark's cars: a rigid box that looks ahead with a fan of rays every physics step,
// turns away from what they hit and is pushed forward by a small force.
//
// The fan holds kRays rays spread evenly from -40 to +40 degrees about the car's forward axis, cast
// from just ahead of its front bumper; the middle rays reach 10 units, the outer ones 6. A ray that
// hits at distance d of its length L asks to turn away from its side by (1 - d / L); the sum sets the
// car's yaw rate. Counters of rays cast and time spent casting feed the benchmark's rays-per-ms figure.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {
class Rigidbody;
}

namespace hc::bench {

class RayCar : public Component {
  public:
    static constexpr int kRays = 6;
    float pushForce = 400;  // newtons
    float turnRate = 1.5f;  // rad/s at a full turn request
    float halfLength = 2;

    static inline long long raysCast = 0;
    static inline double castMilliseconds = 0;

    void Start() override;
    void FixedUpdate() override;

  private:
    Ref<Rigidbody> body_;
};

}  // namespace hc::bench
