#pragma once
// The third-person camera on foot: orbits the player by pointer or touch drag with critically
// damped smoothing, pulls in in front of walls, eases to the shooting framing while aiming, sways
// with the input, casts the aim ray that applies the player's shots, and draws the crosshair.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"
#include "platform/ui/UITexture.h"

namespace hc {

class PlayerCamera : public Component {
  public:
    // A shot on a bike rider marks the rider dead (answered by the bike riders; none: no riders).
    static inline std::function<void(GameObject& rider)> onRiderShot;

    Ref<Transform> target;
    int lineOfSightMask = 0;
    float smoothTime = 0.15f;
    float smoothRotate = 0.1f;
    float xSpeed = 150;
    float ySpeed = 150;
    float yMinLimit = -40;
    float yMaxLimit = 60;
    float cameraDistance = 2.5f;
    Vector3 targetOffset{0, 0, 0};
    bool visibleMouseCursor = true;
    float x = 0;
    float y = 0;
    float xSmooth = 0;
    float ySmooth = 0;
    float xSmooth2 = 0;
    float ySmooth2 = 0;
    float distance = 10;
    float xVelocity = 0;
    float yVelocity = 0;
    float xSmooth2Velocity = 0;
    float ySmooth2Velocity = 0;
    Vector3 posVelocity{0, 0, 0};
    float distanceVelocity = 0;
    Vector3 targetPos{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float temp_CameraDistance = 0;
    Vector3 temp_offset{0, 0, 0};
    UITexture crosshairImage;
    UITexture crosshairImage2;
    bool humanFront = false;
    std::vector<TemplateRef> hiteEffect;
    float ShotingCameraDistanc = 0;
    Vector3 ShootingtargetOffset{0, 0, 0};

    void Awake() override;
    void LateUpdate() override;
    void OnGUI() override;

    void DrawLine();
    // Keeps the yaw in [0, 360) (the pitch is clamped by ClampAngle).
    void WrapYaw();
    static float ClampAngle(float angle, float min, float max);
    float AdjustLineOfSight(const Vector3& from, const Vector3& direction);
    void CameraShootingPos();
    void CameraNormalPos();
};

}  // namespace hc
