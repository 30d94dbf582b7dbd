#pragma once
// A view of the scene. Perspective or orthographic; a negative orthographic size is valid and
// shows the picture turned by half a turn (the big map). Cameras draw in depth order (then
// creation order) into their viewport rectangle of the screen, or into a render texture (the
// minimap). Screen points are pixels with the origin at the bottom-left, as the input uses.
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Rect.h"
#include "platform/math/Types.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/render/RenderTexture.h"

namespace hc {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Viewport on the screen, 0 to 1, origin bottom-left.
    Rect rect{0, 0, 1, 1};
    // Draws into this texture instead of the screen (rect then applies to the texture).
    std::shared_ptr<RenderTexture> targetTexture;
    // Layers drawn (bit per layer).
    unsigned cullingMask = ~0u;

    // The first active, enabled camera whose object is tagged "MainCamera" (creation order), or null.
    static Camera* main();
    // Active, enabled cameras in drawing order: depth, then creation order.
    static std::vector<Camera*> allCameras();

    // The pixel rectangle it draws into (of the screen or of its target texture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to camera space: camera at the origin looking along +Z, +Y up (left-handed).
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to clip space for a width / height ratio (OpenGL clip depth, -1 to 1), with
    // the far plane brought in to maxFar when that is nearer.
    glm::mat4 ProjectionMatrix(float aspectRatio, float maxFar = 1e30f) const;
    glm::mat4 projectionMatrix() const { return ProjectionMatrix(aspect()); }

    // x, y in pixels of pixelRect's surface (origin bottom-left); z the distance in front of
    // the camera along its forward axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The same with x, y from 0 to 1 across the viewport.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // True when the box lies entirely outside the view volume (near and far planes included).
    bool IsOutsideFrustum(const Bounds& box) const;

  protected:
    // Registration with the render world, which a subclass cannot skip.
    void EngineEnable() final;
    void EngineDisable() final;

  private:
    friend class RenderWorld;
    int renderSlot_ = -1;
    float SafeAspect() const;
};

}  // namespace hc
