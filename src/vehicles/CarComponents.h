#pragma once
// The fixed points of a car the vehicle entry uses (handle, door, seat, camera framing) and its
// computer driver, thrown out as a ragdoll (crying out when it has cries) once the player starts
// climbing in, and removed 10 s later. The camera backs off a little during a power shift and
// returns to its set distance at 5 units/s. A car that touched water can no longer be entered.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "vehicles/CameraViewSetting.h"

namespace hc {

class AudioClip;

class CarComponents : public Component {
  public:
    Ref<Transform> handleTrigger;
    Ref<Transform> door;
    Ref<Transform> sitPoint;
    Ref<Transform> driver;
    std::vector<std::shared_ptr<AudioClip>> deathSoundClips;
    CameraViewSetting cameraViewSetting;
    Ref<GameObject> freeText;
    bool driving = true;
    float temDistnce = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hc
