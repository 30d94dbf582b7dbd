/*
 * Sets the texture offset from the absolute clock, so nothing accumulates: at 2 s with both speeds
 * 0.9 it is (1.8, -1.8).
 */
#include "hud/scrolling_panel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace hc {

void scrolling_panel::FixedUpdate() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) return;
    const float t = Time::time();
    renderer->material().mainTextureOffset = {t * scrollSpeed2, -(t * scrollSpeed)};
}

}  // namespace hc
