/*
 * Moves and turns the camera a fraction of the way to its target on each update; without a target
 * it stays where it is.
 */
#include "screens/MainMenuCamera.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace hc {

void MainMenuCamera::Update() {
    if (!target) return;
    const float fraction = Engine::Current().time().deltaTime * speed;
    Transform& self = transform();
    self.SetPositionAndRotation(Vec::Lerp(self.Position(), target->Position(), fraction),
                                Rot::Lerp(self.Rotation(), target->Rotation(), fraction));
}

}  // namespace hc
