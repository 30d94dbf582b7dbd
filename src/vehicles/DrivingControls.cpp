/*
 * Maps the two driving actions that keyboard and pad share to input queries, and switches the
 * pad's triggers between driving and on-foot use.
 */
#include "vehicles/DrivingControls.h"

#include "platform/input/Input.h"
#include "platform/input/InputService.h"

namespace hc {

namespace {
constexpr const char* kGetIn = "GetInVehicle";
constexpr const char* kCameraView = "CameraView";
}  // namespace

bool DrivingControls::GetInHeld() {
    // True for as long as it is held, so a caller that wants one action per press must wait for
    // the release itself.
    return Input::GetKey(KeyCode::F) || Input::GetButton(kGetIn);
}

bool DrivingControls::CameraViewPressed() {
    return Input::GetKeyDown(KeyCode::Tab) || Input::GetButtonDown(kCameraView);
}

void DrivingControls::DefineGamepadButtons(InputService& input) {
    input.DefineButton(kGetIn, {KeyCode::F}, {GamepadButton::DPadLeft});
    input.DefineButton(kCameraView, {KeyCode::Tab}, {GamepadButton::Back});
}

void DrivingControls::SetDriving(bool driving) {
    // Without a current input service the request is dropped, not kept for later.
    if (InputService* input = InputService::Current()) input->triggersOnVertical = driving;
}

}  // namespace hc
