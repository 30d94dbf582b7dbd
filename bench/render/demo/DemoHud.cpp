/*
 * Draws two control hints, a prompt and an optional crosshair anew on each GUI pass.
 * GUI::contentColor is shared state, so it goes black for the labels and back to white before the
 * box and the crosshair.
 */
#include "bench/render/demo/DemoHud.h"

#include <cstdio>

#include "platform/render/Screen.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/GUI.h"

namespace hc {

void DemoHud::OnGUI() {
    GUI::contentColor = Color{0, 0, 0, 1};
    GUI::Label(Rect{10, 30, 200, 20}, "Steer: A / D");
    GUI::Label(Rect{10, 60, 200, 20}, "Throttle: W / S");
    GUI::contentColor = Color{1, 1, 1, 1};
    const float w = static_cast<float>(Screen::width());
    GUI::Box(Rect{w * 0.48f - 51, 200, 202, 22}, "Press E to sleep until midnight");
    if (showCrosshair) {
        const UITexture cross = TextureLibrary::Sprite("crosshair");
        // Whole-pixel halves keep the picture on the pixel grid: width 1280 and a 33-wide sprite
        // give 640 - 16 = 624.
        const int cw = cross.width, ch = cross.height;
        GUI::DrawTexture(Rect{static_cast<float>(Screen::width() / 2 - cw / 2),
                              static_cast<float>(Screen::height() / 2 - ch / 2), static_cast<float>(cw),
                              static_cast<float>(ch)},
                         cross);
    }
}

}  // namespace hc
