#pragma once
// The chase camera while driving. For now the fields the driving controls and vehicle entry
// set; the framing comes with the camera itself.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hc {

class VehicleCamera : public Component {
public:
    Ref<Transform> target;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<Ref<Transform>> cameraSwitchView;
    int Switch = 0;
};

}  // namespace hc
