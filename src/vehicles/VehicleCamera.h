#pragma once
// The chase camera while driving, run in the late per-frame step.
//
// Framing, each frame with dt the frame time:
//   yaw     <- LerpAngle(yaw, target yaw, rotationDamping * dt)     (shorter way, factor clamped 0..1)
//   height  <- Lerp(height, target y + height, heightDamping * dt)
//   back     = yaw turned (0, 0, -1)
//   look     = target position + (0, height, 0)
//   position = look + back * d, then its y replaced by the damped height,
// where d is `distance`, or the distance to the first hit of `lineOfSightMask` behind the look point
// when that is nearer. The camera then looks at the target's position. With damping 2 at 0.02 s a
// frame, the yaw closes 4 % of what is left per frame. After play ends the camera stays put.
//
// `Switch` picks the view: 0 is the chase framing above; k (1 .. views) puts the camera at view
// point k - 1 of `cameraSwitchView` (points that ride with the vehicle), looking at the look point.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

namespace hc {

class VehicleCamera : public Component {
  public:
    Ref<Transform> target;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    int lineOfSightMask = 0;
    std::vector<Ref<Transform>> cameraSwitchView;
    int Switch = 0;
    float yVelocity = 0;
    float xVelocity = 0;
    float rotationDamping = 0;
    float heightDamping = 0;

    void LateUpdate() override;
    float AdjustLineOfSight(const Vector3& from, const Vector3& direction);

    // One frame of the damped yaw and height.
    static float EaseYaw(float currentYaw, float wantedYaw, float damping, float dt);
    static float EaseHeight(float currentHeight, float wantedHeight, float damping, float dt);

  private:
    void Chase(const Transform& followed);
    void FromViewPoint(const Transform& followed, const Transform& view);
};

}  // namespace hc
