#pragma once
// A wider stand-in for a narrow vehicle (a trigger on the sensing layer) that the traffic drivers'
// centre ray also meets. The live ones are listed, so a driver casts that extra ray only when one is
// within its reach: most of the time no bike is near.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace hc {

class VehicleSensingTarget : public Component {
  public:
    // Around the object's position, enough to cover its collider.
    float radius = 0;

    ~VehicleSensingTarget() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether a live target may reach within `distance` of `from`.
    static bool AnyWithin(Vector3 from, float distance);

  private:
    void Unlist();

    bool listed_ = false;
    static std::vector<VehicleSensingTarget*>& Live();
};

}  // namespace hc
