/*
 * Turns a camera's settings and its object's transform into pixel rectangles, matrices, point
 * conversions and rays, and finds cameras in drawing order. Screen points pass through pixelRect
 * to become viewport points, which then pass through the projection, or its inverse written out by
 * hand, and the camera's pose. Nothing is cached here, so each call follows the current fields and
 * surface size. Enabling and disabling a camera updates the render world's list; the static
 * lookups use it and search the engine only when no render world is current.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"

namespace hc {

namespace {

// Two cameras on one object with the same depth compare equal, so the caller needs a stable sort
// to keep their listed order.
bool DrawsBefore(const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->gameObject().CreationIndex() < b->gameObject().CreationIndex();
}

}  // namespace

Camera* Camera::main() {
    if (RenderWorld* world = RenderWorld::Current()) return world->MainCamera();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // One object can carry several cameras, and a disabled one does not end the search.
    for (GameObject* object : engine->FindGameObjectsWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->IsEnabled()) return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (RenderWorld* world = RenderWorld::Current()) {
        // Taken without an enabled test, because registration follows enabling; the engine search
        // below has to test for itself.
        out = world->Cameras();
    } else if (Engine* engine = Engine::CurrentOrNull()) {
        for (Camera* camera : engine->FindObjectsOfType<Camera>()) {
            if (camera->IsEnabled()) out.push_back(camera);
        }
    }
    std::stable_sort(out.begin(), out.end(), DrawsBefore);
    return out;
}

// Clips the edges rather than the size, so a viewport hanging off the surface is cut, not shifted.
// With x -0.25 and width 0.5 on an 800 pixel wide surface, the edges become 0 and 0.25, giving 200
// pixels from the left.
Rect Camera::pixelRect() const {
    const float w =
        targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    const float h =
        targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
                y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    // A negative width or height puts the second edge before the first; it becomes an empty
    // rectangle.
    return Rect{x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

// An empty height gives 1 instead of a division by zero, but an empty width still gives 0.
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Both projections divide by the aspect, so the point, ray and culling code uses this to keep 0
// out of them.
float Camera::SafeAspect() const {
    const float a = aspect();
    return a > 0 ? a : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so scaling it or a parent does not stretch the view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio, float maxFar) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, since the matrix divides by their distance: near
    // 0.3 with maxFar 0.1 gives a far plane of 0.301.
    const float farPlane = std::max(std::min(farClipPlane, maxFar), nearPlane + 1e-3f);
    if (orthographic) {
        // A negative size swaps both edges: the same view turned by half a turn.
        const float s = orthographicSize;
        return glm::orthoLH_NO(-s * aspectRatio, s * aspectRatio, -s, s, nearPlane, farPlane);
    }
    // At 0 or 180 degrees the tangent of the half angle would be zero or unbounded.
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspectRatio, nearPlane, farPlane);
}

// Returns the camera-space distance as z, not the clip depth, so the result can go straight back
// into ViewportToWorldPoint. In perspective a point behind the camera has a negative w, which
// mirrors x and y; callers must check the sign of z.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 cameraSpace = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix(SafeAspect()) * cameraSpace;
    // In perspective w equals the distance ahead, so it is 0 for a point level with the camera.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return Vector3{(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, cameraSpace.z};
}

// Undoes the projection by scaling the -1 to 1 position by half the view's size at that distance.
// With a 90 degree view, aspect 1 and viewport (1, 0.5, 10), the local point is (10, 0, 10).
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        local = Vector3{ndcX * orthographicSize * SafeAspect(), ndcY * orthographicSize, viewport.z};
    } else {
        // Must use the same clamp as ProjectionMatrix, or points would not survive the trip there
        // and back.
        const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
        local = Vector3{ndcX * tanHalf * SafeAspect() * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
    }
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return Vector3{r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An empty viewport has no position to measure, so the middle is used.
    const float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint(Vector3{vx, vy, screen.z});
}

// Two points one unit of depth apart give the direction for both projections: spreading rays in
// perspective, parallel ones in orthographic. Away from the centre of a perspective view they lie
// more than one unit apart, hence the normalize.
Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3{viewport, nearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint(Vector3{viewport, nearClipPlane + 1.0f});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Rect r = pixelRect();
    const float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportPointToRay(Vector2{vx, vy});
}

// Tests the box against one plane at a time. False does not prove that the box is visible: one
// near a corner of the view can miss it without being wholly behind a single plane.
bool Camera::IsOutsideFrustum(const Bounds& box) const {
    const glm::mat4 m = ProjectionMatrix(SafeAspect()) * worldToCameraMatrix();
    // Planes a x + b y + c z + d >= 0 inside, from the rows of the view-projection matrix.
    auto row = [&m](int i) { return Vector4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    // A clip point is inside when x, y and z each lie between -w and w, which gives two planes per
    // axis. They stay unnormalized because only the sign of the distance is used.
    const std::array<Vector4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                           row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (const Vector4& p : planes) {
        const Vector3 n{p.x, p.y, p.z};
        // The box corner farthest along the plane's normal.
        const Vector3 far = box.center + Vector3{n.x >= 0 ? box.extents.x : -box.extents.x,
                                                 n.y >= 0 ? box.extents.y : -box.extents.y,
                                                 n.z >= 0 ? box.extents.z : -box.extents.z};
        // If even the farthest corner is behind the plane, the whole box is.
        if (glm::dot(n, far) + p.w < 0) return true;
    }
    return false;
}

void Camera::EngineEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Register(*this);
}

void Camera::EngineDisable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Unregister(*this);
}

}  // namespace hc
