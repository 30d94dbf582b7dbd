/*
 * Holds the one shared cursor state, which starts as Reset leaves it.
 */
#include "platform/render/Cursor.h"

namespace hc {

bool Cursor::visible = true;
CursorLockMode Cursor::lockState = CursorLockMode::None;

}  // namespace hc
