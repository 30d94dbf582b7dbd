#pragma once
// The controls of getting in and of the seat that the keyboard and a game controller share:
// get in / out (F, pad d-pad left) and the camera view (Tab, pad Back). While the player drives,
// the pad's triggers become the analogue throttle and brake of the "Vertical" axis; the left stick
// steers through "Horizontal", the pad's A ("Jump") is the hand brake.
namespace hc {

class InputService;

class DrivingControls {
  public:
    static bool GetInHeld();
    static bool CameraViewPressed();
    static void DefineGamepadButtons(InputService& input);
    // Seated: triggers drive; on foot they aim and fire again.
    static void SetDriving(bool driving);
};

}  // namespace hc
