/*
 * Answers game code's input questions by passing each one to the input service that is current at
 * that moment. Nothing is stored here: the service is looked up on every call, so one that appears
 * or goes away between calls is noticed. Key names and mouse button numbers are first turned into
 * a KeyCode and then take the same path as a plain key query. Without a service the queries give
 * false, zero or a default value, and the setters do nothing.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/InputService.h"

namespace hc {

namespace {
InputService* Service() {
    return InputService::Current();
}
// An unknown name becomes KeyCode::None, which InputService::KeyEvent refuses to queue, so it
// never goes down.
KeyCode Named(std::string_view name) {
    return KeyCodeFromName(name).value_or(KeyCode::None);
}
// Relies on Mouse0 to Mouse2 being consecutive codes: button 2 gives Mouse0 + 2. Numbers outside 0
// to 2 become None.
KeyCode MouseKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    return Service() && Service()->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Service() && Service()->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Service() && Service()->KeyUp(key);
}
bool Input::GetKey(std::string_view keyName) {
    return GetKey(Named(keyName));
}
bool Input::GetKeyDown(std::string_view keyName) {
    return GetKeyDown(Named(keyName));
}
bool Input::GetKeyUp(std::string_view keyName) {
    return GetKeyUp(Named(keyName));
}
bool Input::anyKey() {
    return Service() && Service()->AnyKey();
}
bool Input::anyKeyDown() {
    return Service() && Service()->AnyKeyDown();
}

float Input::GetAxis(std::string_view axisName) {
    return Service() ? Service()->Axis(axisName) : 0.0f;
}
float Input::GetAxisRaw(std::string_view axisName) {
    return Service() ? Service()->AxisRaw(axisName) : 0.0f;
}
bool Input::GetButton(std::string_view buttonName) {
    return Service() && Service()->Button(buttonName);
}
bool Input::GetButtonDown(std::string_view buttonName) {
    return Service() && Service()->ButtonDown(buttonName);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    return Service() && Service()->ButtonUp(buttonName);
}

Vector2 Input::mousePosition() {
    return Service() ? Service()->MousePosition() : Vector2{0, 0};
}
Vector2 Input::mouseScrollDelta() {
    return Service() ? Service()->MouseScrollDelta() : Vector2{0, 0};
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}

int Input::touchCount() {
    return Service() ? static_cast<int>(Service()->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    // The count is 0 without a service, so this check also guards the Service() dereference below.
    if (index < 0 || index >= touchCount()) {
        Log::Error("Index out of bounds: touch ", index, " of ", touchCount());
        return Touch{};
    }
    return Service()->Touches()[static_cast<size_t>(index)];
}

bool Input::touchSupported() {
    return Service() && Service()->TouchSupported();
}
bool Input::simulateMouseWithTouches() {
    return Service() && Service()->simulateMouseWithTouches;
}
// Read by the next Sample, so touches already reported this frame do not move the mouse until
// then.
void Input::setSimulateMouseWithTouches(bool on) {
    if (Service()) Service()->simulateMouseWithTouches = on;
}
bool Input::touchEmulation() {
    return Service() && Service()->TouchEmulation();
}
void Input::setTouchEmulation(bool on) {
    if (Service()) Service()->SetTouchEmulation(on);
}

}  // namespace hc
