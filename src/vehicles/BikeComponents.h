#pragma once
// The fixed points of a bike the vehicle entry uses (handle, seat, camera framing), and its own
// rider: held on the seat while it rides; thrown off as a ragdoll when the player takes the bike
// (with a cry, unless the bike stood empty) or when the bike's hit points run out (its rider was
// shot: the bike is left running and empty); removed 10 s later. When play ends with the player
// on the bike, the player's body goes limp.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "vehicles/CameraViewSetting.h"

namespace hc {

class AIVehicle;
class AudioClip;
class StatusInGame;

class BikeComponents : public Component {
  public:
    Ref<Transform> handleTrigger;
    Ref<Transform> sitPoint;
    Ref<Transform> driver;
    std::vector<std::shared_ptr<AudioClip>> deathSoundClips;
    Ref<StatusInGame> status;
    bool driving = true;
    CameraViewSetting cameraViewSetting;
    Ref<AIVehicle> aiVechicle;
    bool isRiderKill = false;

    void Awake() override;
    void Update() override;
    void deadRider();

  private:
    void PlayerGoesLimp();
};

}  // namespace hc
