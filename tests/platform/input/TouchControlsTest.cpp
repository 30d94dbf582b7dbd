/*
 * Checks how on-screen zones turn fingers into named buttons and axes. Touch events enter through
 * the InputService, a frame runs, and the static TouchControls queries then answer by name for the
 * component created in the fixture. A finger is assigned to a zone when it lands and stays with it
 * until it lifts or the zone is switched off. Scripts can hold the same names through the service
 * without any finger.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchControls.h"

namespace hc {
namespace {

struct TouchControlsTest : testing::Test {
    // The order of these members matters: the service and the component are both created from the
    // engine, so it has to be initialised first.
    Engine engine;
    InputService& input = engine.AddService<InputService>();
    TouchControls& controls = engine.CreateGameObject("TouchControls").AddComponent<TouchControls>();

    void Frame() { engine.RunFrame(1.0f / 60); }
};

TEST_F(TouchControlsTest, AFingerBelongsToTheFirstEnabledZoneItLandsIn) {
    controls.AddButton("Fire1", {0, 0, 200, 200});
    controls.AddButton("Jump", {100, 100, 200, 200});  // overlaps Fire1
    controls.SetZoneHidden(0, true);                   // hidden only: still works

    // The point (150, 150) lies in both rectangles, Fire1 covering 0 to 200 and Jump 100 to 300.
    // The zone added first takes the finger.
    input.TouchBegin(1, {150, 150});
    Frame();
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire1") && TouchControls::GetButton("Fire1"));
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
    input.TouchMove(1, {500, 500});  // sliding off keeps the zone
    Frame();
    EXPECT_TRUE(TouchControls::GetButton("Fire1") && !TouchControls::GetButtonDown("Fire1"));
    input.TouchEnd(1, {500, 500});
    Frame();
    EXPECT_TRUE(TouchControls::GetButtonUp("Fire1") && !TouchControls::GetButton("Fire1"));

    // Switched off, the first zone lets the finger through to the next one.
    ASSERT_TRUE(controls.SetZoneEnabled("Fire1", false));
    input.TouchBegin(2, {150, 150});
    Frame();
    EXPECT_FALSE(TouchControls::GetButton("Fire1"));
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
    EXPECT_FALSE(controls.SetZoneEnabled("NoSuchZone", false));
    EXPECT_FALSE(controls.SetZoneHidden(99, true));
}

TEST_F(TouchControlsTest, SwitchingAHeldZoneOffReleasesIt) {
    controls.AddButton("Run", {0, 0, 100, 100});
    input.TouchBegin(1, {50, 50});
    Frame();
    ASSERT_TRUE(TouchControls::GetButton("Run"));
    // The held state drops before another frame runs, but the release edge still appears in the
    // next frame, so code waiting for GetButtonUp is not left hanging.
    controls.SetZoneEnabled(0, false);
    EXPECT_FALSE(TouchControls::GetButton("Run"));  // at once
    Frame();
    EXPECT_TRUE(TouchControls::GetButtonUp("Run"));
    controls.SetZoneEnabled(0, true);
    Frame();
    EXPECT_FALSE(TouchControls::GetButton("Run"));  // the old finger does not take it again
}

TEST_F(TouchControlsTest, JoystickTiltFromWhereTheFingerLanded) {
    TouchZone& stick = controls.AddJoystick("Stick", {0, 0, 400, 400});
    // Finger travel for full tilt. From the landing point (100, 100) to (150, 70) is 50 and -30,
    // which gives 0.5 and -0.3.
    stick.radius = 100;
    input.TouchBegin(4, {100, 100});
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    input.TouchMove(4, {150, 70});
    Frame();
    // The stick drives the shared Horizontal axis and can also be read by its zone name with a
    // component letter.
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(TouchControls::GetAxis("Stick", "y"), -0.3f, 1e-5f);
    input.TouchMove(4, {600, 100});  // past full tilt
    Frame();
    EXPECT_NEAR(TouchControls::GetAxis("Stick", "x"), 1.0f, 1e-5f);
    input.TouchEnd(4, {600, 100});
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, ZonesStretchWithTheScreen) {
    controls.AddButton("Jump", {1180, 0, 100, 100});  // bottom-right corner of the design
    // The button ends at x = 1180 + 100 = 1280, the design width. A screen of 2560 doubles that,
    // so it covers x from 2360 to 2560 and the finger at 2500 hits it.
    input.SetScreenSize(2560, 1440);
    input.TouchBegin(1, {2500, 50});
    Frame();
    EXPECT_TRUE(TouchControls::GetButton("Jump"));
}

TEST_F(TouchControlsTest, ScriptsHoldZonesByName) {
    controls.AddButton("Fire1", {0, 0, 10, 10});
    controls.AddJoystick("Stick", {0, 0, 10, 10});
    input.SetTouchButton("Fire1", true);
    input.SetTouchAxis("Vertical", 1);
    Frame();
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire1"));
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 1.0f);
    Frame();
    EXPECT_TRUE(TouchControls::GetButton("Fire1") && !TouchControls::GetButtonDown("Fire1"));
    // Switching the zone off also silences the script's hold on that name, not only a finger's.
    controls.SetZoneEnabled("Fire1", false);
    EXPECT_FALSE(TouchControls::GetButton("Fire1"));
    input.SetTouchButton("Fire1", false);
    input.SetTouchAxis("Vertical", 0);
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);

    // Without a controller in the scene the script's names still answer.
    controls.gameObject().SetActive(false);
    input.SetTouchButton("SwichControlShoot", true);
    Frame();
    EXPECT_EQ(TouchControls::Active(), nullptr);
    EXPECT_TRUE(TouchControls::GetButtonDown("SwichControlShoot"));
}

}  // namespace
}  // namespace hc
