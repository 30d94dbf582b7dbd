#pragma once
// The frame's input state and the device-facing feed.
//
// Backends (desktop, headless script runner, tests) push device events at any time through the
// feed below; BeginFrame (frame step 2) promotes everything queued into this frame's state. Held,
// pressed-this-frame and released-this-frame are then facts of the whole frame, physics-step
// callbacks included. A key that goes down and up before one BeginFrame is held for that one frame
// and released in the next, so no tap is lost.
//
// Coordinates: screen pixels with the origin at the bottom-left and y up, for the mouse, touches
// and retained-UI hit tests. (Immediate-mode GUI rectangles are top-left based; see GUI.h.) A
// backend whose device reports y down converts with `y = screenHeight - deviceY`.
//
// Game code reads the static facade Input (Input.h), not this class.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/input/ButtonState.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputRemap.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace hc {

class TouchControls;

class InputService : public EngineService {
  public:
    // Named axes move toward their keys' target at `sensitivity` per second, fall back to 0 at
    // `gravity` per second and jump to 0 first when the keys reverse ("snap").
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    // Stick values inside the dead zone read 0; the rest is rescaled to reach 1 at full tilt.
    static constexpr float kStickDeadZone = 0.19f;
    // "Mouse X" / "Mouse Y" per pixel of pointer motion in a frame.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    // "Mouse X" / "Mouse Y" per second from the right stick at full tilt (looking with a pad).
    static constexpr float kStickLookPerSecond = 15.0f;
    // A trigger beyond this counts as a pressed button ("Fire1" on the right trigger).
    static constexpr float kTriggerThreshold = 0.5f;
    // A frame's "Mouse X" / "Mouse Y" stays within this (5000 pixels of motion), whatever a device
    // or a script reports, so a wild value cannot blow up the camera. Stick axes stay within 1.
    static constexpr float kMouseAxisLimit = 500.0f;

    InputService();
    ~InputService() override;

    // The service of the running engine, or null.
    static InputService* Current();

    // ---- device feed (any time; takes effect at the next BeginFrame) ---------------------------
    // The player's bindings, applied to every key and pad event fed from here on.
    InputRemap remap;

    void KeyEvent(KeyCode key, bool down);
    // By name (see KeyCodeFromName); false, and nothing queued, for an unknown name.
    bool KeyEvent(std::string_view keyName, bool down);
    // Down now, up at the following frame: the key is held for exactly one frame.
    void TapKey(KeyCode key);
    bool TapKey(std::string_view keyName);

    // Absolute pointer position; the frame's motion ("Mouse X"/"Mouse Y") is the sum of the
    // position changes. Use the second form when the device reports relative motion too (a
    // locked cursor keeps its position but still moves).
    void MouseMove(Vector2 position);
    void MouseMove(Vector2 position, Vector2 delta);
    void MouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    void MouseScroll(Vector2 delta);

    // Fingers by id. A finger that begins and ends before one BeginFrame is reported as began
    // in that frame and ended in the next.
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);

    void GamepadConnected(bool connected);
    void GamepadButtonEvent(GamepadButton button, bool down);
    void GamepadAxisEvent(GamepadAxis axis, float value);

    // Losing focus releases every key, button and finger (no key stays stuck). The backend also
    // calls Engine::SetFocus to deliver the game's focus callbacks.
    void SetFocus(bool focused);
    bool HasFocus() const { return focused_; }

    // Window size in pixels; touch-control zones and the UI canvas scale to it.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Script control of a named axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y"): the axis
    // reads `value` (raw and smoothed) from the next frame on, whatever the devices say; 0 removes
    // the override. The value is held to the axis' range (1 for the stick axes, kMouseAxisLimit
    // for the mouse axes); not a number counts as 0. False for an unknown axis name.
    bool SetAxisOverride(std::string_view axis, float value);

    // Script control of the touch-control package: hold a zone button by name, or set a touch
    // axis by its axis name ("Horizontal", "Vertical", held to [-1, 1]); 0 removes the axis
    // override. Takes effect at the next frame; a name no zone has is still answered by
    // TouchControls' queries.
    void SetTouchButton(std::string_view name, bool down);
    void SetTouchAxis(std::string_view axis, float value);

    // Touch emulation: the mouse acts as the first touch (finger 0) while the left button is held.
    void SetTouchEmulation(bool on) { touchEmulation_ = on; }
    // While driving the pad's triggers are analogue throttle (right) and brake (left): "Vertical"
    // then also reads right minus left, whichever of that and the stick is stronger.
    bool triggersOnVertical = false;
    bool TouchEmulation() const { return touchEmulation_; }
    // Real touches move the mouse: the first touch is the mouse position and left button
    // (on by default).
    bool simulateMouseWithTouches = true;
    // Whether the device has a touch screen (emulation also reports touch support).
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

    // Named buttons beyond the defaults ("Jump" Space / pad A, "Fire1" Left Ctrl / Mouse0 / right
    // trigger, "Fire2" Left Alt / Mouse1 / pad B, "Fire3" Left Shift / Mouse2 / pad X,
    // "Submit" Return / pad A, "Cancel" Escape / pad B).
    void DefineButton(std::string name, std::vector<KeyCode> keys,
                      std::vector<GamepadButton> padButtons = {});

    // ---- frame --------------------------------------------------------------------------------
    // Input phase (phase_order::kInputSample): samples once per engine frame; later calls in the
    // same frame do nothing.
    void RegisterPhases(FramePhases& phases) override {
        phases.Add(FramePhase::Input, phase_order::kInputSample, [this](const TimeState&) { BeginFrame(); });
    }
    void BeginFrame();
    // Samples unconditionally (tests driving the service without frames).
    void Sample(float unscaledDeltaTime);

    // ---- this frame's state (read through Input) -----------------------------------------------
    bool Key(KeyCode key) const { return held_[Index(key)]; }
    bool KeyDown(KeyCode key) const { return pressed_[Index(key)]; }
    bool KeyUp(KeyCode key) const { return released_[Index(key)]; }
    bool AnyKey() const;
    bool AnyKeyDown() const;
    // Unknown names read 0 / false.
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseScrollDelta() const { return scrollDelta_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    bool TouchSupported() const { return touchSupported_ || touchEmulation_; }
    bool GamepadPresent() const { return padConnected_; }
    float GamepadAxisValue(GamepadAxis axis) const { return padAxes_[static_cast<size_t>(axis)]; }

    // Touch-control zones fed from this frame's touches (TouchControls registers itself).
    void Register(TouchControls& controls);
    void Unregister(TouchControls& controls);
    // The first registered, active controller, or null.
    TouchControls* ActiveTouchControls() const;
    // Script-held touch buttons (as of this frame) and touch axes (read by TouchControls).
    ButtonState ScriptTouchButton(std::string_view name) const;
    std::optional<float> ScriptTouchAxis(std::string_view axis) const;

  private:
    enum class EventType {
        Key,
        MouseMove,
        Scroll,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        PadButton,
        PadAxis
    };
    struct Event {
        EventType type;
        int code = 0;  // key, finger, pad button or pad axis
        bool down = false;
        Vector2 position{0, 0};
        Vector2 delta{0, 0};
        float value = 0;
    };
    struct ButtonDef {
        std::string name;
        std::vector<KeyCode> keys;
        std::vector<GamepadButton> pads;
        bool fire1Trigger = false;  // the right trigger also holds it
        bool held = false, pressed = false, released = false;
    };
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastFramePosition;
        bool reported = false;  // its began phase was reported
        bool ended = false;     // lifted (or cancelled): reported once more, then dropped
        bool canceled = false;
        bool fromMouse = false;  // touch emulation
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void Push(Event e) { queue_.push_back(e); }
    void ApplyEvents();
    void EmulateTouchFromMouse();
    void UpdateTouches();
    void SimulateMouseFromTouches();
    void UpdateAxes(float dt);
    void UpdateButtons();
    void UpdateTouchControls();
    float PadStick(GamepadAxis axis) const;
    float PadVertical() const;
    float KeyAxisTarget(KeyCode negA, KeyCode posA, KeyCode negB, KeyCode posB, bool padNeg,
                        bool padPos) const;
    const ButtonDef* FindButton(std::string_view name) const;

    static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
    static constexpr size_t kPadButtons = static_cast<size_t>(GamepadButton::Count);
    static constexpr size_t kPadAxes = static_cast<size_t>(GamepadAxis::Count);

    std::vector<Event> queue_;
    std::array<bool, kKeyCount> deviceDown_{};  // after the applied events
    std::array<bool, kKeyCount> held_{}, pressed_{}, released_{};
    std::array<bool, kPadButtons> padDown_{};
    std::array<float, kPadAxes> padAxes_{};
    bool padConnected_ = false;

    Vector2 mousePosition_{0, 0};
    Vector2 lastQueuedMouse_{0, 0};
    Vector2 mouseFrameDelta_{0, 0};  // accumulated while events apply
    Vector2 mouseDelta_{0, 0};       // of this frame
    Vector2 scrollDelta_{0, 0};

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool touchEmulation_ = false;
    bool touchSupported_ = false;

    float horizontal_ = 0, vertical_ = 0;
    float horizontalRaw_ = 0, verticalRaw_ = 0;
    float mouseX_ = 0, mouseY_ = 0;
    std::map<std::string, float, std::less<>> axisOverrides_;
    std::vector<ButtonDef> buttons_;

    struct ScriptButton {
        bool want = false;
        ButtonState state;
    };
    std::map<std::string, ScriptButton, std::less<>> scriptTouchButtons_;
    std::map<std::string, float, std::less<>> scriptTouchAxes_;
    std::vector<Ref<TouchControls>> touchControls_;

    int screenWidth_ = 1280, screenHeight_ = 720;
    bool focused_ = true;
    std::uint64_t sampledFrame_ = ~std::uint64_t{0};
};

}  // namespace hc
