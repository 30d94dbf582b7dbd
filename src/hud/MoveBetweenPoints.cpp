/*
 * Moves its object a fixed step each frame, then corrects that step according to the resulting
 * world x.
 */
#include "hud/MoveBetweenPoints.h"

#include "platform/core/Transform.h"

namespace hc {

void MoveBetweenPoints::Update() {
    Transform& t = transform();
    const Vector3 step = t.Right() * kStep;
    t.TranslateWorld(step);
    if (t.Position().x <= 4.0f) t.TranslateWorld(-step);
    if (t.Position().x == -4.0f) t.TranslateWorld(step);
}

}  // namespace hc
