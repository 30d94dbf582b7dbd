#pragma once
// The retained UI and the GUI pass as an engine service.
//
// Frame step 2 (after the input service sampled the frame): pointers are hit-tested against the
// active canvases. The pointers are this frame's touches, or the mouse's left button when no
// finger touches. The element hit is the topmost (last drawn) active graphic with raycastTarget,
// or control with a UIRect, under the pointer; its press goes to the nearest UIButton, UISlider or
// UIDragEvents on that object or above it (a non-interactable one swallows it). Hidden objects
// take no input.
//
// Frame step 7: the renderer draws the retained UI through DrawList / UI::Visit, then the GUI
// pass records its calls (BeginGui clears the list) and the renderer draws GUICommands.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/input/Rect.h"
#include "platform/ui/GUICommand.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UIFocus.h"

namespace hc {

class Canvas;
class GameObject;
class UIButton;
class UISlider;
class UIDragEvents;

class UIService : public EngineService {
  public:
    UIService();
    ~UIService() override;
    static UIService* Current();

    // Pointers after input is sampled, slider visuals before drawing, the GUI calls cleared
    // before the components record theirs.
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Input, phase_order::kUiPointers, [this](const TimeState&) { BeginFrame(); });
        phases.Add(FramePhase::Draw, phase_order::kUiVisuals, [this](const TimeState&) { Draw(); });
        phases.Add(FramePhase::Gui, phase_order::kGuiBegin, [this](const TimeState&) { BeginGui(); });
    }
    void BeginFrame();
    void Draw();
    void BeginGui();

    // Keyboard and gamepad focus, stepped after the pointers.
    UIFocus& Focus() { return focus_; }

    // Screen size, taken from the input service each frame (1280 x 720 without one).
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Active canvases in drawing order, then their elements in hierarchy order.
    std::vector<UIDrawItem> DrawList() const;
    void Visit(const std::function<void(const UIDrawItem&)>& visitor) const;
    // The object whose element takes a pointer at this screen point (origin bottom-left), or null.
    GameObject* HitTest(Vector2 screenPoint) const;

    // The first active, enabled button whose object has that name (creation order), or null.
    UIButton* FindButton(std::string_view objectName) const;

    // GUI pass recording (GUI.h calls these).
    void Record(GUICommand command) { guiCommands_.push_back(std::move(command)); }
    const std::vector<GUICommand>& GuiCommands() const { return guiCommands_; }
    // Whether a pointer went down and lifted inside this GUI rectangle (origin top-left) this frame.
    bool GuiClicked(const Rect& guiRect) const;
    // Next free line of GUILayout.
    float& LayoutCursor() { return layoutCursor_; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    std::vector<Canvas*> CanvasesInDrawOrder() const;

  private:
    struct Pointer {
        int id = 0;  // finger id, or -1 for the mouse
        bool seen = false;
        bool finished = false;
        Vector2 pressPosition{0, 0};
        Vector2 lastPosition{0, 0};
        Ref<UIButton> button;
        Ref<UISlider> slider;
        Ref<UIDragEvents> drag;
        bool dragging = false;
    };
    struct GuiClick {
        Vector2 press, release;  // GUI space
    };

    void HandlePointer(int id, Vector2 position, bool down, bool held, bool up);
    void PointerPressed(Pointer& p, Vector2 position);
    void PointerMoved(Pointer& p, Vector2 position);
    void PointerReleased(Pointer& p, Vector2 position);
    Vector2 ToGui(Vector2 screen) const { return {screen.x, static_cast<float>(screenHeight_) - screen.y}; }

    void VisitFocusOutline(const std::function<void(const UIDrawItem&)>& visitor) const;

    UIFocus focus_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Pointer> pointers_;
    std::vector<GuiClick> guiClicks_;
    std::vector<GUICommand> guiCommands_;
    float layoutCursor_ = 0;
    int screenWidth_ = 1280, screenHeight_ = 720;
};

}  // namespace hc
