#pragma once
// The population manager record: caps and live counts of AI vehicles and pedestrians,
// their templates, the two cameras, and a small status overlay. The creator (CreateAI) and the
// removers (FarObjectRemover) keep the counts, and a pedestrian's death lowers the humans'; each
// change of a count is logged once, at the end of the frame's game work, with the overlay's text.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace hc {

class PlayerCamera;
class VehicleCamera;

class AIContoller : public Component {
  public:
    static inline Ref<AIContoller> manager;

    bool showStatus = true;
    int maxVehicles = 8;
    int maxHumans = 8;
    Ref<VehicleCamera> vehicleCamera;
    Ref<PlayerCamera> playerCamera;
    std::vector<TemplateRef> vehicleTemplates;
    std::vector<TemplateRef> humanTemplates;
    int currentVehicles = 0;
    int currentHumans = 0;
    // Every distance to the player is measured to this transform (the player camera's).
    Ref<Transform> player;
    int frameCount = 0;
    float dt = 0;
    float fps = 0;
    float updateRate = 10;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;

    std::string VehiclesLabel() const;
    std::string HumansLabel() const;

  private:
    int loggedVehicles_ = 0;
    int loggedHumans_ = 0;
};

}  // namespace hc
