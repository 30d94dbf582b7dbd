/*
 * Collects device events in a queue and turns them into one steady picture of the input per frame.
 * The feed methods check their values, pass keys and pad buttons through the remap and queue the
 * result; nothing the game reads from keys, pointer or touches changes until BeginFrame runs
 * Sample. Sample replays the queue and then derives touches, the simulated mouse, axes, named
 * buttons and touch controls, each step building on the ones before. The queries only read what
 * the last sample left, apart from axis overrides, which apply as soon as they are set.
 */
#include "platform/input/InputService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"

namespace hc {

namespace {

InputService* g_current = nullptr;

// Rescales what lies beyond the dead zone so the output starts from 0 at its edge instead of
// jumping. Were the zone 0.2, a reading of -0.6 would give -(0.4 / 0.8) = -0.5.
float DeadZone(float v) {
    const float a = std::fabs(v);
    if (a <= InputService::kStickDeadZone) return 0;
    const float scaled =
        std::min(1.0f, (a - InputService::kStickDeadZone) / (1.0f - InputService::kStickDeadZone));
    return v < 0 ? -scaled : scaled;
}

// Outside values enter here: not a number reads 0, the rest is held within +-limit.
float Bounded(float v, float limit) {
    // std::clamp would hand a NaN back, since every comparison with it is false, so it is caught
    // first. Infinities end at the limit.
    return std::isnan(v) ? 0.0f : std::clamp(v, -limit, limit);
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The larger in magnitude wins, so a stick at rest never masks the keys and vice versa.
float Stronger(float a, float b) {
    // A tie keeps a: 1 against -1 gives 1.
    return std::fabs(b) > std::fabs(a) ? b : a;
}

}  // namespace

InputService::InputService() {
    g_current = this;
    DefineButton("Jump", {KeyCode::Space}, {GamepadButton::A});
    DefineButton("Fire1", {KeyCode::LeftControl, KeyCode::Mouse0});
    // Fire1 was just appended, so back() is that entry. It has no pad button of its own; the flag
    // lets the right trigger fire it in UpdateButtons.
    buttons_.back().fire1Trigger = true;
    DefineButton("Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}, {GamepadButton::B});
    DefineButton("Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}, {GamepadButton::X});
    DefineButton("Submit", {KeyCode::Return}, {GamepadButton::A});
    DefineButton("Cancel", {KeyCode::Escape}, {GamepadButton::B});
}

InputService::~InputService() {
    // The newest service is the current one, so destroying an older one must not unhook its
    // successor.
    if (g_current == this) g_current = nullptr;
}

InputService* InputService::Current() {
    return g_current;
}

// ---- feed ---------------------------------------------------------------------------------------

void InputService::KeyEvent(KeyCode key, bool down) {
    // MapKey rewrites key and down by reference, so what is queued, and everything kept after it,
    // is in game keys rather than physical ones.
    if (key == KeyCode::None || key == KeyCode::Count || !remap.MapKey(key, down)) return;
    Push({EventType::Key, static_cast<int>(key), down});
}

// True means the name is known, not that an event was queued: the remap may still swallow it.
bool InputService::KeyEvent(std::string_view keyName, bool down) {
    auto key = KeyCodeFromName(keyName);
    if (!key) return false;
    KeyEvent(*key, down);
    return true;
}

void InputService::TapKey(KeyCode key) {
    // Down and up in one batch: the up is held back one frame by the sampling rule.
    KeyEvent(key, true);
    KeyEvent(key, false);
}

bool InputService::TapKey(std::string_view keyName) {
    auto key = KeyCodeFromName(keyName);
    if (!key) return false;
    TapKey(*key);
    return true;
}

void InputService::MouseMove(Vector2 position) {
    // Measured from the last queued position, not the last sampled one, so several moves in one
    // frame add up: from 10 to 14 to 20 gives 4 + 6 = 10.
    MouseMove(position, position - lastQueuedMouse_);
}

void InputService::MouseMove(Vector2 position, Vector2 delta) {
    // A bad move is dropped before lastQueuedMouse_ changes; otherwise the next difference would
    // not be finite either.
    if (!Finite(position) || !Finite(delta)) return;
    lastQueuedMouse_ = position;
    Event e{EventType::MouseMove};
    e.position = position;
    e.delta = delta;
    Push(e);
}

// Mouse buttons travel as keys, so remapping, toggling and capturing work on them too.
void InputService::MouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    KeyEvent(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
}

void InputService::MouseScroll(Vector2 delta) {
    if (!Finite(delta)) return;
    Event e{EventType::Scroll};
    e.delta = delta;
    Push(e);
}

void InputService::TouchBegin(int fingerId, Vector2 position) {
    if (!Finite(position)) return;
    Event e{EventType::TouchBegin, fingerId};
    e.position = position;
    Push(e);
}

void InputService::TouchMove(int fingerId, Vector2 position) {
    if (!Finite(position)) return;
    Event e{EventType::TouchMove, fingerId};
    e.position = position;
    Push(e);
}

void InputService::TouchEnd(int fingerId, Vector2 position) {
    if (!Finite(position)) return;
    Event e{EventType::TouchEnd, fingerId};
    e.position = position;
    Push(e);
}

// Carries no position: ApplyEvents leaves a canceled finger where it last was.
void InputService::TouchCancel(int fingerId) {
    Push({EventType::TouchCancel, fingerId});
}

void InputService::GamepadConnected(bool connected) {
    // Takes effect at once, so stick and trigger reads stop before the releases below are sampled.
    // The queued zeros clear padAxes_, so a pad connected later does not start with the old stick
    // values.
    padConnected_ = connected;
    if (!connected) {
        // Every game button lets go, toggled ones too, whatever the bindings say.
        remap.ReleaseToggles();
        for (size_t b = 0; b < kPadButtons; ++b) Push({EventType::PadButton, static_cast<int>(b), false});
        for (size_t a = 0; a < kPadAxes; ++a) GamepadAxisEvent(static_cast<GamepadAxis>(a), 0);
    }
}

void InputService::GamepadButtonEvent(GamepadButton button, bool down) {
    if (button == GamepadButton::Count || !remap.MapPad(button, down)) return;
    Push({EventType::PadButton, static_cast<int>(button), down});
}

void InputService::GamepadAxisEvent(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    Event e{EventType::PadAxis, static_cast<int>(axis)};
    e.value = Bounded(value, 1.0f);
    Push(e);
}

void InputService::SetFocus(bool focused) {
    focused_ = focused;
    if (focused) return;
    // The releases below are built from the sampled state, which already holds game codes. They
    // are queued directly because MapKey and MapPad would translate them a second time and swallow
    // the release of a toggled one.
    remap.ReleaseToggles();
    for (size_t k = 0; k < kKeyCount; ++k) {
        if (deviceDown_[k]) Push({EventType::Key, static_cast<int>(k), false});
    }
    for (size_t b = 0; b < kPadButtons; ++b) {
        if (padDown_[b]) Push({EventType::PadButton, static_cast<int>(b), false});
    }
    for (const Finger& f : fingers_) {
        // Canceled rather than ended, so the game can tell an interrupted touch from a lifted
        // finger.
        if (!f.ended) Push({EventType::TouchCancel, f.id});
    }
}

void InputService::SetScreenSize(int width, int height) {
    // A 0 x 0 window is kept as 1 x 1, so dividing by either side stays defined.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Replaces the axis in both Axis and AxisRaw until it is set to 0. Zero removes the override and
// lets the devices through again, so it cannot be used to hold an axis still; NaN counts as 0.
// False means the axis name is unknown.
bool InputService::SetAxisOverride(std::string_view axis, float value) {
    const bool mouse = axis == "Mouse X" || axis == "Mouse Y";
    if (!mouse && axis != "Horizontal" && axis != "Vertical") return false;
    value = Bounded(value, mouse ? kMouseAxisLimit : 1.0f);
    if (value == 0) {
        if (auto it = axisOverrides_.find(axis); it != axisOverrides_.end()) axisOverrides_.erase(it);
    } else {
        axisOverrides_[std::string(axis)] = value;
    }
    return true;
}

void InputService::SetTouchButton(std::string_view name, bool down) {
    auto it = scriptTouchButtons_.find(name);
    if (it == scriptTouchButtons_.end())
        it = scriptTouchButtons_.emplace(std::string(name), ScriptButton{}).first;
    // Only the wish is stored; UpdateTouchControls turns it into pressed and released at the next
    // sample, so the last call before a sample decides.
    it->second.want = down;
}

void InputService::SetTouchAxis(std::string_view axis, float value) {
    value = Bounded(value, 1.0f);
    // Zero erases the entry, so ScriptTouchAxis reports the axis as not set instead of as a value
    // of 0.
    if (value == 0) {
        if (auto it = scriptTouchAxes_.find(axis); it != scriptTouchAxes_.end()) scriptTouchAxes_.erase(it);
    } else {
        scriptTouchAxes_[std::string(axis)] = value;
    }
}

void InputService::DefineButton(std::string name, std::vector<KeyCode> keys,
                                std::vector<GamepadButton> padButtons) {
    // Redefining a button swaps its bindings but keeps its held state and fire1Trigger.
    // UpdateButtons then compares the new bindings with the old state, and a redefined "Fire1"
    // still answers to the right trigger.
    for (ButtonDef& def : buttons_) {
        if (def.name == name) {
            def.keys = std::move(keys);
            def.pads = std::move(padButtons);
            return;
        }
    }
    ButtonDef def;
    def.name = std::move(name);
    def.keys = std::move(keys);
    def.pads = std::move(padButtons);
    buttons_.push_back(std::move(def));
}

// ---- sampling -----------------------------------------------------------------------------------

void InputService::BeginFrame() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // Without an engine there is no frame count to compare, so each call samples. With a time
        // step of 0 the smoothed axes do not advance and the right stick adds no look motion.
        Sample(0);
        return;
    }
    const std::uint64_t frame = engine->time().frameCount;
    // Further calls in the same frame do nothing. A second sample would clear the pressed and
    // released flags and turn a touch that just began into a stationary one before the game had
    // read it.
    if (frame == sampledFrame_) return;
    sampledFrame_ = frame;
    Sample(engine->time().unscaledDeltaTime);
}

void InputService::Sample(float unscaledDeltaTime) {
    // A finger goes only after its end has been reported, so the game sees Ended or Canceled for
    // one whole frame. The order below matters: emulation needs the sampled Mouse0, mouse
    // simulation needs the finished touches, and axes and buttons need the mouse state it writes.
    std::erase_if(fingers_, [](const Finger& f) { return f.reported && f.ended; });
    ApplyEvents();
    if (touchEmulation_) EmulateTouchFromMouse();
    UpdateTouches();
    if (simulateMouseWithTouches) SimulateMouseFromTouches();
    UpdateAxes(unscaledDeltaTime);
    UpdateButtons();
    UpdateTouchControls();
}

// Replays the queue in order, letting each key, pad button and finger go down and up at most as
// fast as the game can see it. A release that would hide its own press is put off, together with
// what follows it for the same code, and becomes part of the next sample's queue. The blocked
// marks last for this call only.
void InputService::ApplyEvents() {
    pressed_.fill(false);
    released_.fill(false);
    std::array<bool, kKeyCount> blockedKey{};
    std::array<bool, kPadButtons> padWentDown{}, blockedPad{};
    std::vector<int> blockedFingers;
    auto fingerBlocked = [&](int id) {
        return std::find(blockedFingers.begin(), blockedFingers.end(), id) != blockedFingers.end();
    };
    auto findFinger = [&](int id) -> Finger* {
        for (Finger& f : fingers_) {
            // Ended fingers are skipped so that a reused id starts a new touch instead of reviving
            // the lifted one. Mouse-made fingers are skipped because their id 0 may match a device
            // finger.
            if (f.id == id && !f.ended && !f.fromMouse) return &f;
        }
        return nullptr;
    };

    mouseFrameDelta_ = {0, 0};
    scrollDelta_ = {0, 0};
    std::vector<Event> deferred;
    for (const Event& e : queue_) {
        switch (e.type) {
            case EventType::Key: {
                const auto k = static_cast<size_t>(e.code);
                // Later events of a held-back key must wait too, or they would overtake it. Down,
                // up, down, up in one batch gives: pressed in the first frame, released and
                // pressed again in the second, released in the third.
                if (blockedKey[k]) {
                    deferred.push_back(e);
                } else if (e.down) {
                    // Repeated downs of a key already held give no second press.
                    if (!deviceDown_[k]) pressed_[k] = true;
                    deviceDown_[k] = true;
                } else if (pressed_[k]) {
                    // Down and up before one sample: held this frame, up in the next.
                    blockedKey[k] = true;
                    deferred.push_back(e);
                } else {
                    if (deviceDown_[k]) released_[k] = true;
                    deviceDown_[k] = false;
                }
                break;
            }
            case EventType::MouseMove:
                mousePosition_ = e.position;
                mouseFrameDelta_ += e.delta;
                break;
            case EventType::Scroll:
                scrollDelta_ += e.delta;
                break;
            case EventType::TouchBegin:
                if (fingerBlocked(e.code)) {
                    deferred.push_back(e);
                } else if (Finger* f = findFinger(e.code)) {
                    f->position = e.position;  // already down: a move
                } else {
                    fingers_.push_back(Finger{e.code, e.position, e.position});
                }
                break;
            case EventType::TouchMove:
                if (fingerBlocked(e.code)) {
                    deferred.push_back(e);
                } else if (Finger* f = findFinger(e.code)) {
                    f->position = e.position;
                }
                break;
            case EventType::TouchEnd:
            case EventType::TouchCancel: {
                if (fingerBlocked(e.code)) {
                    deferred.push_back(e);
                    break;
                }
                Finger* f = findFinger(e.code);
                // An end for a finger that is not down, such as one canceled when focus was lost,
                // is ignored.
                if (!f) break;
                if (!f->reported) {
                    // Began and ended before one sample: report the beginning first.
                    blockedFingers.push_back(e.code);
                    deferred.push_back(e);
                    break;
                }
                if (e.type == EventType::TouchEnd) f->position = e.position;
                f->ended = true;
                f->canceled = e.type == EventType::TouchCancel;
                break;
            }
            case EventType::PadButton: {
                const auto b = static_cast<size_t>(e.code);
                if (blockedPad[b]) {
                    deferred.push_back(e);
                } else if (e.down) {
                    // padWentDown does for pad buttons what pressed_ does for keys. UpdateButtons
                    // sees only padDown_, so a tap that went down and up within one batch would be
                    // lost if its release were not put off.
                    if (!padDown_[b]) padWentDown[b] = true;
                    padDown_[b] = true;
                } else if (padWentDown[b]) {
                    blockedPad[b] = true;
                    deferred.push_back(e);
                } else {
                    padDown_[b] = false;
                }
                break;
            }
            case EventType::PadAxis:
                // Axis values are states, not steps: the last one in the batch wins.
                padAxes_[static_cast<size_t>(e.code)] = e.value;
                break;
        }
    }
    queue_ = std::move(deferred);
    // Copies, so that SimulateMouseFromTouches can change Mouse0 and the motion without touching
    // deviceDown_, which must keep telling what the real device holds.
    held_ = deviceDown_;
    mouseDelta_ = mouseFrameDelta_;
}

// Keeps at most one live mouse-made finger: it starts while Mouse0 is held, follows the pointer
// and ends when Mouse0 is up. A quick click still gives Began and then Ended, because ApplyEvents
// holds the button for one frame.
void InputService::EmulateTouchFromMouse() {
    const auto m0 = Index(KeyCode::Mouse0);
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [](const Finger& f) { return f.fromMouse && !f.ended; });
    if (it == fingers_.end()) {
        if (held_[m0]) {
            Finger f{0, mousePosition_, mousePosition_};
            f.fromMouse = true;
            fingers_.push_back(f);
        }
        return;
    }
    it->position = mousePosition_;
    if (!held_[m0]) it->ended = true;
}

// Rebuilds touches_ with one entry per finger in the same order, so an index into fingers_ fits
// both. A finger's first report is Began with no motion, even if it moved within the batch: down
// at 100 and moved to 104 gives Began at 104, and a later move to 110 gives Moved by 6.
void InputService::UpdateTouches() {
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (!f.reported) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
        } else {
            t.deltaPosition = f.position - f.lastFramePosition;
            if (f.ended) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            } else {
                t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved
                                                                             : TouchPhase::Stationary;
            }
        }
        // From here on ApplyEvents accepts the finger's end, and Sample may remove it once it has
        // ended.
        f.reported = true;
        f.lastFramePosition = f.position;
        touches_.push_back(t);
    }
}

// The first device finger drives the pointer and Mouse0. Mouse-made fingers are passed over, or
// the mouse would be driven by its own emulated touch.
void InputService::SimulateMouseFromTouches() {
    const Finger* first = nullptr;
    size_t index = 0;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].fromMouse) {
            first = &fingers_[i];
            index = i;
            break;
        }
    }
    if (!first) return;
    // Valid only because UpdateTouches has just rebuilt touches_ in finger order.
    const Touch& t = touches_[index];
    mousePosition_ = t.position;
    mouseDelta_ = t.deltaPosition;
    const auto m0 = Index(KeyCode::Mouse0);
    const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (t.phase == TouchPhase::Began) pressed_[m0] = true;
    if (lifted) {
        released_[m0] = true;
        // A real mouse button that is still down keeps Mouse0 held after the finger lifts.
        held_[m0] = deviceDown_[m0];
    } else {
        held_[m0] = true;
    }
}

// Opposite directions cancel out: A with D gives 1 - 1 = 0. Two inputs for the same side still
// count once, so the result is -1, 0 or 1.
float InputService::KeyAxisTarget(KeyCode negA, KeyCode posA, KeyCode negB, KeyCode posB, bool padNeg,
                                  bool padPos) const {
    const bool neg = held_[Index(negA)] || held_[Index(negB)] || padNeg;
    const bool pos = held_[Index(posA)] || held_[Index(posB)] || padPos;
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

float InputService::PadStick(GamepadAxis axis) const {
    return padConnected_ ? DeadZone(padAxes_[static_cast<size_t>(axis)]) : 0.0f;
}

namespace {
// Moves at kAxisSensitivity per second towards a pressed direction and at kAxisGravity back to
// rest, without overshooting. On a reversal from -0.8 to a target of 1 the value restarts at 0 and
// takes its first step up in the same frame.
void Smooth(float& value, float target, float dt) {
    if (target != 0) {
        if (value != 0 && (value > 0) != (target > 0)) value = 0;  // snap on reversal
        value = Mathf::MoveTowards(value, target, InputService::kAxisSensitivity * dt);
    } else {
        value = Mathf::MoveTowards(value, 0, InputService::kAxisGravity * dt);
    }
}
}  // namespace

void InputService::UpdateAxes(float dt) {
    // The d-pad counts as keys and is smoothed with them. The left stick is left out here and
    // joins unsmoothed in Axis and AxisRaw.
    const auto pad = [&](GamepadButton b) { return padConnected_ && padDown_[static_cast<size_t>(b)]; };
    horizontalRaw_ = KeyAxisTarget(KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow,
                                   pad(GamepadButton::DPadLeft), pad(GamepadButton::DPadRight));
    verticalRaw_ = KeyAxisTarget(KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow,
                                 pad(GamepadButton::DPadDown), pad(GamepadButton::DPadUp));
    Smooth(horizontal_, horizontalRaw_, dt);
    Smooth(vertical_, verticalRaw_, dt);
    // Mouse motion is already a distance for this frame, while the stick is a speed, so only the
    // stick is multiplied by dt. At 0.1 per pixel, 20 pixels give 2 at any frame rate.
    const float lookX = mouseDelta_.x * kMouseAxisPerPixel + PadStick(GamepadAxis::RightX) * kStickLookPerSecond * dt;
    const float lookY = mouseDelta_.y * kMouseAxisPerPixel + PadStick(GamepadAxis::RightY) * kStickLookPerSecond * dt;
    // Bounded after scaling, so a high sensitivity cannot push the axis past the limit.
    mouseX_ = Bounded(lookX * remap.lookScaleX, kMouseAxisLimit);
    mouseY_ = Bounded(lookY * remap.lookScaleY, kMouseAxisLimit);
}

// A named button is held while any of its inputs is, and its edges compare that with the previous
// sample. Pressing pad A while Space already holds "Jump" therefore gives no second press, and
// letting go of one of them gives no release.
void InputService::UpdateButtons() {
    const bool trigger =
        padConnected_ && padAxes_[static_cast<size_t>(GamepadAxis::RightTrigger)] > kTriggerThreshold;
    for (ButtonDef& def : buttons_) {
        bool held = def.fire1Trigger && trigger;
        for (KeyCode k : def.keys) held = held || held_[Index(k)];
        for (GamepadButton b : def.pads) held = held || (padConnected_ && padDown_[static_cast<size_t>(b)]);
        // Both edges need the old def.held, so it is overwritten last.
        def.pressed = held && !def.held;
        def.released = !held && def.held;
        def.held = held;
    }
}

void InputService::UpdateTouchControls() {
    for (auto& [name, button] : scriptTouchButtons_) {
        button.state.pressed = button.want && !button.state.held;
        button.state.released = !button.want && button.state.held;
        button.state.held = button.want;
    }
    // References whose target is gone are dropped before the loop dereferences them.
    std::erase_if(touchControls_, [](const Ref<TouchControls>& c) { return !c; });
    for (const Ref<TouchControls>& c : touchControls_) {
        // Runs last so the controls get this frame's finished touches. Feed must not register or
        // unregister controls, as that would change the list under this loop.
        if (c->IsActiveAndEnabled()) c->Feed(touches_, *this);
    }
}

// ---- queries ------------------------------------------------------------------------------------

bool InputService::AnyKey() const {
    // Mouse buttons count as keys here, and so does a Mouse0 held by a simulated touch. Pad
    // buttons live in padDown_ and do not count.
    return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; });
}

bool InputService::AnyKeyDown() const {
    return std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

float InputService::PadVertical() const {
    const float stick = PadStick(GamepadAxis::LeftY);
    if (!triggersOnVertical || !padConnected_) return stick;
    const auto value = [this](GamepadAxis a) { return padAxes_[static_cast<size_t>(a)]; };
    // The triggers work against each other: right 0.8 and left 0.3 give 0.5, which beats a stick
    // at 0.2. They get no dead zone.
    return Stronger(stick, value(GamepadAxis::RightTrigger) - value(GamepadAxis::LeftTrigger));
}

float InputService::Axis(std::string_view name) const {
    // An override hides keys, sticks and mouse alike, even where they are stronger.
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second;
    if (name == "Horizontal") return Stronger(horizontal_, PadStick(GamepadAxis::LeftX));
    if (name == "Vertical") return Stronger(vertical_, PadVertical());
    if (name == "Mouse X") return mouseX_;
    if (name == "Mouse Y") return mouseY_;
    return 0;
}

// Differs from Axis only in the key part, which is not smoothed. Sticks keep their in-between
// values and dead zone, and the mouse axes are the same.
float InputService::AxisRaw(std::string_view name) const {
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second;
    if (name == "Horizontal") return Stronger(horizontalRaw_, PadStick(GamepadAxis::LeftX));
    if (name == "Vertical") return Stronger(verticalRaw_, PadVertical());
    if (name == "Mouse X") return mouseX_;
    if (name == "Mouse Y") return mouseY_;
    return 0;
}

// The pointer leads into buttons_, so use it at once: a DefineButton that appends may move the
// entries.
const InputService::ButtonDef* InputService::FindButton(std::string_view name) const {
    for (const ButtonDef& def : buttons_) {
        if (def.name == name) return &def;
    }
    return nullptr;
}

bool InputService::Button(std::string_view name) const {
    const ButtonDef* def = FindButton(name);
    return def && def->held;
}

bool InputService::ButtonDown(std::string_view name) const {
    const ButtonDef* def = FindButton(name);
    return def && def->pressed;
}

bool InputService::ButtonUp(std::string_view name) const {
    const ButtonDef* def = FindButton(name);
    return def && def->released;
}

// ---- touch controls -----------------------------------------------------------------------------

void InputService::Register(TouchControls& controls) {
    for (const Ref<TouchControls>& c : touchControls_) {
        // A control listed twice would be fed twice per frame.
        if (c.Get() == &controls) return;
    }
    touchControls_.emplace_back(&controls);
}

void InputService::Unregister(TouchControls& controls) {
    std::erase_if(touchControls_, [&](const Ref<TouchControls>& c) { return !c || c.Get() == &controls; });
}

// With several usable controls the one registered first wins; null when there is none.
TouchControls* InputService::ActiveTouchControls() const {
    for (const Ref<TouchControls>& c : touchControls_) {
        if (c && c->IsActiveAndEnabled() && !c->IsDestroying()) return c.Get();
    }
    return nullptr;
}

// Gives the state of the last sample, not the latest SetTouchButton call; a name never set reads
// as all false.
ButtonState InputService::ScriptTouchButton(std::string_view name) const {
    auto it = scriptTouchButtons_.find(name);
    return it == scriptTouchButtons_.end() ? ButtonState{} : it->second.state;
}

std::optional<float> InputService::ScriptTouchAxis(std::string_view axis) const {
    auto it = scriptTouchAxes_.find(axis);
    if (it == scriptTouchAxes_.end()) return std::nullopt;
    return it->second;
}

}  // namespace hc
