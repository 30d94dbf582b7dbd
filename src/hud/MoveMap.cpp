/*
 * Places the big map's camera over the player's icon when enabled and shifts it while the mouse
 * drags. OnMouseDown must come before OnMouseDrag, because each drag position is the recorded
 * offset plus the movement summed since the press.
 */
#include "hud/MoveMap.h"

#include "hud/GameUI.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace hc {

void MoveMap::Awake() {
    if (bigMapView) currentStartPosition = bigMapView->transform().Position();
}

void MoveMap::OnEnable() {
    Camera* view = bigMapView.Get();
    GameObject* icon = GameUI::instPlayerIcon.Get();
    if (!view || !icon) return;
    const Vector3 at = icon->transform().Position();
    view->transform().SetPosition({at.x, currentStartPosition.y, at.z});
}

void MoveMap::OnMouseDown() {
    if (bigMapView) offset = bigMapView->transform().Position();
    curScreenPoint = {0, 0, 0};
}

void MoveMap::OnMouseDrag() {
    Camera* view = bigMapView.Get();
    if (!view) return;
    // A "Mouse X" reading of 0.2 adds -5 to x; y stays 0, so dragging keeps the camera's height.
    curScreenPoint =
        curScreenPoint + Vector3{-Input::GetAxis("Mouse X"), 0, -Input::GetAxis("Mouse Y")} * kDragSpeed;
    view->transform().SetPosition(offset + curScreenPoint);
}

}  // namespace hc
