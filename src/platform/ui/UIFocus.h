#pragma once
// Keyboard and gamepad focus over the buttons of the top UIFocusScope (see UIFocusScope.h for
// the keys). The UI service steps it after the pointers each frame and outlines the focused button
// when it draws.
//
// Moving by direction picks, among the scope's buttons whose centre lies that way, the one with
// the smallest distance along the direction plus twice the distance across it; Tab and the
// shoulder buttons walk the buttons in hierarchy order and wrap.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace hc {

class InputService;
class UIButton;
class UIFocusScope;

class UIFocus {
  public:
    // The focused button while it is shown, else null.
    static UIButton* Focused();
    // Gives a button the focus (shown at once); null clears it.
    static void SetFocus(UIButton* button);

    // The outline drawn around the focused button.
    inline static Color outlineColor{1.0f, 0.85f, 0.2f, 1};
    static constexpr float kOutlineWidth = 4;  // screen pixels

    // The panel shown most recently among the active ones: the one that takes the keys.
    static UIFocusScope* TopScope();

    // Frame step: reads this frame's input and acts on the top scope.
    void Step(InputService& input);
    UIButton* Shown() const;
    void Set(UIButton* button);

    // The pure choice of the next button by direction, over button centres (screen, y up):
    // the index into `centres`, or -1 when none lies that way.
    static int Nearest(Vector2 from, Vector2 direction, const std::vector<Vector2>& centres, int self);

  private:
    void DefineButtons(InputService& input);

    Ref<UIFocusScope> scope_;
    Ref<UIButton> focused_;
    bool shown_ = false;
    Vector2 stick_{0, 0};
    const InputService* definedFor_ = nullptr;
};

}  // namespace hc
