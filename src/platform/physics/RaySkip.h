#pragma once
// Colliders a ray query passes over as if they were not there, such as a character's own capsule
// and limbs when it looks for the ground under its feet.
namespace hc {

class Collider;

class RaySkip {
  public:
    // Asked only of colliders the ray hits.
    virtual bool Skips(const Collider& collider) const = 0;

  protected:
    ~RaySkip() = default;
};

}  // namespace hc
