/*
 * Toggles the display mode in the frame F5 goes down, taking the full-screen size from the display
 * at that moment.
 */
#include "screens/FullScreenOption.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace hc {

void FullScreenOption::Update() {
    if (!Input::GetKeyDown(KeyCode::F5)) return;
    if (Screen::fullScreen()) {
        Screen::SetResolution(1280, 720, false);
    } else {
        const Resolution display = Screen::currentResolution();
        Screen::SetResolution(display.width, display.height, true);
    }
}

}  // namespace hc
