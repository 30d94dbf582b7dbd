#pragma once
// What happens to the computer driver or rider a vehicle loses: its ragdoll goes limp, it may cry
// out, it leaves the vehicle and is removed 10 s later.
#include <memory>
#include <vector>

namespace hc {

class AudioClip;
class GameObject;
class Transform;

class VehicleOccupant {
  public:
    static constexpr float kRemoveAfter = 10;

    // Every rigid body on `root` and below it dynamic, every collider there on.
    static void GoLimp(GameObject& root);
    // A uniformly chosen clip on the occupant's own audio source; nothing with no clips or source.
    static void Cry(GameObject& occupant, const std::vector<std::shared_ptr<AudioClip>>& clips);
    // Detached from the vehicle (its seated hit box, on its own object, off) and destroyed 10 s later.
    static void Discard(GameObject& occupant);
};

}  // namespace hc
