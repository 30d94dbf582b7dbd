#pragma once
// How the vehicle camera frames one car or bike; copied into the camera while the player sits in it.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hc {

struct CameraViewSetting {
    std::vector<Ref<Transform>> cameraViews;
    float distance = 5;
    float height = 1;
    float Angle = 20;
};

}  // namespace hc
