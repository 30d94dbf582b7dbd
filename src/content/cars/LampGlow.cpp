/*
 * Switches the lens to match its lamp after the frame's updates; a missing lamp counts as off.
 */
#include "content/cars/LampGlow.h"

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

void LampGlow::LateUpdate() {
    if (!lens) return;
    const bool lit = lamp && lamp->IsEnabled() && lamp->intensity > 0;
    if (lens->IsEnabled() != lit) lens->SetEnabled(lit);
}

}  // namespace hc
