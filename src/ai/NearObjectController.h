#pragma once
// The alarm scan on the player. Every frame it collects the pedestrians and police within `radius`
// of `areaCenterPoint`; while an alarm is up it tells each enabled one RunOnFire(), so civilians
// flee and police and armed civilians hunt:
//   - the player fired (`runOnFire`, cleared here once the crowd heard it) or is taking a vehicle
//     (`isHumanFireOnCar`, up for 3 s and cleared by the vehicle entry): IsFire();
//   - a pedestrian was run over (`policeManActive`, cleared here): PoliceManFire(), over those
//     IsFire() did not already tell.
// A character with several colliders in range is listed once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hc {

class AICharacterControl;

class NearObjectController : public Component {
  public:
    std::vector<Ref<AICharacterControl>> nearObjects;
    float radius = 30;
    Ref<Transform> areaCenterPoint;

    void Update() override;
    void IsFire();
    void PoliceManFire();

  private:
    // Tells every enabled character of the list RunOnFire() and takes it off the list.
    void AlarmEnabled();

    // The colliders of this frame's scan, and the characters they belong to (kept for their capacity).
    std::vector<Collider*> objects;
    std::vector<AICharacterControl*> found_;
};

}  // namespace hc
