#pragma once
// Drags the big map: opening it centres the map camera over the player's icon (at the camera's
// own height); a drag moves the camera against the pointer by 25 world units per unit of the
// "Mouse X" / "Mouse Y" axes, from where it was when the drag began.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class Camera;

class MoveMap : public Component {
  public:
    static constexpr float kDragSpeed = 25;

    Ref<Camera> bigMapView;
    Vector3 offset{0, 0, 0};
    Vector3 currentStartPosition{0, 0, 0};
    Vector3 curScreenPoint{0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    // Bound to the map's press and drag events.
    void OnMouseDown();
    void OnMouseDrag();
};

}  // namespace hc
