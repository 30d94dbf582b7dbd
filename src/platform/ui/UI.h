#pragma once
// Class-wide access to the retained UI for scripts, the renderer and tools.
#include <functional>
#include <string_view>

#include "platform/ui/UIDrawItem.h"

namespace hc {

class UIButton;

class UI {
  public:
    // Clicks the first active, interactable button whose object has that name: press, release,
    // click, as a pointer would. False (nothing fired) when there is none.
    static bool PressButton(std::string_view objectName);
    // Holds or lets go of such a button (press or release handlers only; a hold-and-let-go that
    // ends over the button is no click). False when there is none.
    static bool SetButtonHeld(std::string_view objectName, bool held);
    static UIButton* FindButton(std::string_view objectName);
    // Every item the retained UI draws this frame, in drawing order.
    static void Visit(const std::function<void(const UIDrawItem&)>& visitor);
};

}  // namespace hc
