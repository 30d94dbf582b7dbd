/*
 * Sets both lock and visibility from the Tab key every frame, so a change made elsewhere lasts
 * only until the next Update.
 */
#include "hud/DisableCursor.h"

#include "platform/input/Input.h"
#include "platform/render/Cursor.h"

namespace hc {

void DisableCursor::Start() {
    Cursor::visible = false;
}

void DisableCursor::Update() {
    const bool free = Input::GetKey(KeyCode::Tab);
    Cursor::lockState = free ? CursorLockMode::None : CursorLockMode::Locked;
    Cursor::visible = free;
}

}  // namespace hc
