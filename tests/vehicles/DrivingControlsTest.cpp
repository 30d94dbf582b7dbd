// The driving controls outside the keyboard: the pad's triggers as throttle and brake while seated,
// and the touch layout's get-in button, pedals and wheel.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "vehicles/DrivingControls.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/DrivingTouchControls.h"

namespace hc::testing {

class DrivingControlsTest : public DrivingFixture {};

TEST_F(DrivingControlsTest, PadTriggersDriveTheVerticalAxisOnlyWhileSeated) {
    input->GamepadConnected(true);
    input->GamepadAxisEvent(GamepadAxis::RightTrigger, 0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);  // on foot the trigger aims and fires
    DrivingControls::SetDriving(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
    input->GamepadAxisEvent(GamepadAxis::LeftTrigger, 1);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.2f, 1e-5f);
    DrivingControls::SetDriving(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(DrivingControlsTest, TouchPedalsAndWheelReachTheDrivingManagerOnlyWhileSeated) {
    AddManagers(ControlMode::touch);
    GameObject& pad = engine.CreateGameObject("Touch");
    auto& touch = pad.AddComponent<TouchControls>();
    touch.AddButton("Jump", {930, 40, 120, 120});
    DrivingTouchControls::AddZones(touch);
    auto& driving = pad.AddComponent<DrivingTouchControls>();
    driving.touch = touch;
    driving.control = *control;
    Frames(1);
    EXPECT_TRUE(touch.Zone(DrivingTouchControls::kGetIn)->hidden);

    // At a door handle the get-in button shows, and pressing it asks to get in.
    control->getInVehicle->SetActive(true);
    Frames(1);
    EXPECT_FALSE(touch.Zone(DrivingTouchControls::kGetIn)->hidden);
    input->SetTouchButton(DrivingTouchControls::kGetIn, true);
    Frames(1);
    input->SetTouchButton(DrivingTouchControls::kGetIn, false);
    EXPECT_TRUE(GameControl::driving);

    // Pedals do nothing on foot; seated, the on-foot zones step aside and the pedals drive.
    input->SetTouchButton(DrivingTouchControls::kAccel, true);
    Frames(1);
    EXPECT_EQ(GameControl::accelFwd, 0);
    GlobalConstant::isOnVehicle = true;
    Frames(2);
    EXPECT_TRUE(touch.Zone("Jump")->hidden);
    EXPECT_FALSE(touch.Zone(DrivingTouchControls::kAccel)->hidden);
    EXPECT_EQ(GameControl::accelFwd, 1);
    input->SetTouchButton(DrivingTouchControls::kHandBrake, true);
    Frames(1);
    EXPECT_TRUE(GameControl::brake);

    // Getting out puts the on-foot layout back and lets go of the pedals.
    GlobalConstant::isOnVehicle = false;
    Frames(1);
    EXPECT_FALSE(touch.Zone("Jump")->hidden);
    EXPECT_TRUE(touch.Zone(DrivingTouchControls::kAccel)->hidden);
    EXPECT_EQ(GameControl::accelFwd, 0);
    EXPECT_FALSE(GameControl::brake);
}

}  // namespace hc::testing
