#pragma once
// The pointer cursor: shown or hidden, free or locked to the window. The desktop backend applies
// the state every frame; headless runs only keep it.
namespace hc {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
  public:
    static bool visible;
    static CursorLockMode lockState;
    static void Reset() {
        visible = true;
        lockState = CursorLockMode::None;
    }
};

}  // namespace hc
