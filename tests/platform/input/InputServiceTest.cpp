/*
 * Feeds simulated keyboard, mouse, gamepad and touch events into an InputService and checks what
 * the static Input queries answer. The fixture registers the service on its own Engine, and a test
 * alternates between sending events and calling RunFrame. An event sent before RunFrame is visible
 * to the queries during and after that frame, so the order of events and frames is what the tests
 * are really about. Press and release edges last one frame, held state lasts until a release, and
 * out-of-range values are limited on the way in. The last test runs with no engine at all.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"

namespace hc {
namespace {

// Records what each callback kind saw of one key.
class KeyWatcher : public Component {
  public:
    // One sample of the three key states, taken within a single callback so that a combination
    // such as held and pressed can be checked together.
    struct Seen {
        bool held, pressed, released;
    };
    // The two lists grow at different rates. With two fixed steps per 0.04 s frame, frame n (from
    // zero) owns fixed[2n], fixed[2n + 1] and update[n].
    std::vector<Seen> fixed, update;
    void FixedUpdate() override { fixed.push_back(Read()); }
    void Update() override { update.push_back(Read()); }

  private:
    static Seen Read() {
        return {Input::GetKey(KeyCode::T), Input::GetKeyDown(KeyCode::T), Input::GetKeyUp(KeyCode::T)};
    }
};

// GoogleTest builds a new fixture object for each test, so keys, axes and touches do not carry
// over through the engine. The engine must stay declared before input, because members are
// initialised in declaration order and the reference comes from AddService.
struct InputTest : testing::Test {
    Engine engine;
    InputService& input = engine.AddService<InputService>();
};

TEST_F(InputTest, PressAndReleaseAreFactsOfTheWholeFrameIncludingPhysicsSteps) {
    auto& watcher = engine.CreateGameObject("watcher").AddComponent<KeyWatcher>();
    input.KeyEvent(KeyCode::T, true);
    engine.RunFrame(0.04f);  // two fixed steps
    // An assertion that stops the test, because the fixed indexes used further down only line up
    // with frames if each frame makes two steps.
    ASSERT_EQ(watcher.fixed.size(), 2u);
    for (const auto& seen : watcher.fixed) {
        EXPECT_TRUE(seen.held && seen.pressed && !seen.released);
    }
    EXPECT_TRUE(watcher.update[0].pressed);

    engine.RunFrame(0.04f);
    // Index 3 is the second physics step of the second frame. No event was sent in between, so the
    // key is still held but its press edge has gone.
    EXPECT_TRUE(watcher.fixed[3].held);
    EXPECT_FALSE(watcher.fixed[3].pressed);

    input.KeyEvent("T", false);
    engine.RunFrame(0.04f);
    // Indexes 4 and 5 are both steps of the third frame. The release must show in each of them, so
    // the first step may not use the edge up.
    EXPECT_TRUE(!watcher.fixed[4].held && watcher.fixed[4].released && watcher.fixed[5].released);
    EXPECT_TRUE(watcher.update[2].released);
}

TEST_F(InputTest, ATapIsHeldForExactlyOneFrame) {
    // One call stands for press and release. The press shows in the first frame, the release edge
    // in the second, and by the third the key is fully idle.
    ASSERT_TRUE(input.TapKey("F"));
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetKey(KeyCode::F) && Input::GetKeyDown(KeyCode::F) && !Input::GetKeyUp(KeyCode::F));
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(!Input::GetKey(KeyCode::F) && !Input::GetKeyDown(KeyCode::F) && Input::GetKeyUp(KeyCode::F));
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(Input::GetKey(KeyCode::F) || Input::GetKeyUp(KeyCode::F));
}

TEST_F(InputTest, KeyNames) {
    // Several spellings lead to one key: case is ignored for "x", "left shift" matches
    // "LeftShift", and "up" is a short form of "UpArrow".
    const std::pair<const char*, KeyCode> cases[] = {
        {"X", KeyCode::X},
        {"x", KeyCode::X},
        {"Space", KeyCode::Space},
        {"LeftShift", KeyCode::LeftShift},
        {"left shift", KeyCode::LeftShift},
        {"Escape", KeyCode::Escape},
        {"UpArrow", KeyCode::UpArrow},
        {"up", KeyCode::UpArrow},
        {"Mouse0", KeyCode::Mouse0},
        {"F5", KeyCode::F5},
        {"PageDown", KeyCode::PageDown},
        {"1", KeyCode::Alpha1},
        {"Tab", KeyCode::Tab},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
        // The round trip compares keys rather than text, since two spellings share a key and
        // KeyCodeName can return only one of them.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << name;
    }
    EXPECT_FALSE(KeyCodeFromName("NoSuchKey"));
    EXPECT_FALSE(KeyCodeFromName(""));
    // The overloads taking a name report an unknown key through their return value, so a caller
    // can tell a typing error from an accepted event.
    EXPECT_FALSE(input.KeyEvent("NoSuchKey", true));
    EXPECT_FALSE(input.TapKey("NoSuchKey"));
}

TEST_F(InputTest, HorizontalAxisRisesFallsAndSnapsOnReversal) {
    const float dt = 0.05f;  // 0.15 of travel per frame at sensitivity and gravity 3
    // One frame of the script: the events to send before it, with None meaning no event, and the
    // smoothed and raw axis values expected after it.
    struct Step {
        KeyCode down, up;
        float axis, raw;
    };
    // Holding D climbs 0.15, 0.30, 0.45, and letting go falls back by 0.15 to 0.30. Pressing
    // LeftArrow then drops the leftover 0.30 to zero before moving, which gives -0.15; without the
    // snap it would read 0.15. The last row checks that the fall stops at zero instead of swinging
    // past it.
    const Step steps[] = {
        {KeyCode::D, KeyCode::None, 0.15f, 1},           {KeyCode::None, KeyCode::None, 0.30f, 1},
        {KeyCode::None, KeyCode::None, 0.45f, 1},        {KeyCode::None, KeyCode::D, 0.30f, 0},  // gravity
        {KeyCode::LeftArrow, KeyCode::None, -0.15f, -1},  // snap, then travel
        {KeyCode::None, KeyCode::LeftArrow, 0.0f, 0},    {KeyCode::None, KeyCode::None, 0.0f, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].down != KeyCode::None) input.KeyEvent(steps[i].down, true);
        if (steps[i].up != KeyCode::None) input.KeyEvent(steps[i].up, false);
        engine.RunFrame(dt);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].axis, 1e-5f) << "frame " << i;
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), steps[i].raw) << "frame " << i;
    }
    // Full travel is capped at 1.
    input.KeyEvent(KeyCode::W, true);
    // Ten frames of 0.15 would add up to 1.5, so an exact 1 shows that the cap is at work.
    for (int i = 0; i < 10; ++i) engine.RunFrame(dt);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, GamepadFeedsTheSameNamesWithADeadZone) {
    input.GamepadConnected(true);
    // The stick offset of 0.1 lies below the 0.19 dead zone, so Horizontal must read exactly zero.
    input.GamepadAxisEvent(GamepadAxis::LeftX, 0.1f);
    input.GamepadAxisEvent(GamepadAxis::LeftY, -0.595f);
    input.GamepadButtonEvent(GamepadButton::A, true);
    input.GamepadAxisEvent(GamepadAxis::RightTrigger, 0.8f);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-5f);  // (0.595 - 0.19) / 0.81, no smoothing
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), -0.5f, 1e-5f);
    EXPECT_TRUE(Input::GetButtonDown("Jump") && Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetButton("Fire1") && !Input::GetButtonDown("Fire1"));
    // No button-up event is sent. Disconnecting alone has to release the held buttons, with a
    // release edge for Jump, and bring the stick back to zero.
    input.GamepadConnected(false);
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetButtonUp("Jump") && !Input::GetButton("Fire1"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, AxisOverrideWinsUntilCleared) {
    input.KeyEvent(KeyCode::D, true);
    ASSERT_TRUE(input.SetAxisOverride("Horizontal", -1));
    // The held D key pulls the other way, yet the override wins. It also skips smoothing: at a
    // rate of 3 per second one frame would travel only 0.05, not the full -1.
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // Zero removes the override instead of pinning the axis at zero, so the D key, still held,
    // drives the axis positive again.
    input.SetAxisOverride("Horizontal", 0);
    engine.RunFrame(1.0f / 60);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.SetAxisOverride("Sideways", 1));
}

TEST_F(InputTest, OutsideAxisValuesAreHeldToTheAxisRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* axis;
        float value, reads;
    };
    // Mouse axes are limited to kMouseAxisLimit in both directions and the other axes to the range
    // -1 to 1. A value inside the limit, such as 12.5, passes unchanged, and not-a-number reads as
    // zero.
    const Case cases[] = {
        {"Mouse X", 1e36f, InputService::kMouseAxisLimit},
        {"Mouse Y", -inf, -InputService::kMouseAxisLimit},
        {"Mouse X", 12.5f, 12.5f},
        {"Horizontal", 7, 1},
        {"Vertical", -1e30f, -1},
        {"Horizontal", nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.value);
        ASSERT_TRUE(input.SetAxisOverride(c.axis, c.value));
        engine.RunFrame(1.0f / 60);
        EXPECT_EQ(Input::GetAxis(c.axis), c.reads);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.reads);
        // Clears the override so that the next case starts without it; some axes appear in the
        // table twice.
        input.SetAxisOverride(c.axis, 0);
    }
    input.SetTouchAxis("Horizontal", nan);
    // A not-a-number value leaves no script value at all, while the oversized one below is stored,
    // limited to -1.
    EXPECT_FALSE(input.ScriptTouchAxis("Horizontal").has_value());
    input.SetTouchAxis("Horizontal", -1e36f);
    EXPECT_EQ(input.ScriptTouchAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, WildDeviceValuesNeverReachTheAxes) {
    engine.RunFrame(1.0f / 60);
    // Gives the pointer a known position first, so that the jump in the next frame is measured
    // from the origin.
    input.MouseMove({0, 0});
    engine.RunFrame(1.0f / 60);
    input.MouseMove({3e38f, -3e38f});  // a jump of 3e38 pixels
    input.MouseMove({std::numeric_limits<float>::quiet_NaN(), 0});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetAxis("Mouse X"), InputService::kMouseAxisLimit);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), -InputService::kMouseAxisLimit);
    EXPECT_EQ(Input::mousePosition(), Vector2(3e38f, -3e38f));  // the not-a-number move was dropped
    input.GamepadConnected(true);
    // Not-a-number fails every ordered comparison and can slip through a plain range check, so it
    // needs a case of its own. The stick must then read zero both as a device value and through
    // the axis.
    input.GamepadAxisEvent(GamepadAxis::LeftX, std::numeric_limits<float>::quiet_NaN());
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(input.GamepadAxisValue(GamepadAxis::LeftX), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, MouseAxesArePointerMotionOfTheFrame) {
    input.MouseMove({100, 100});
    engine.RunFrame(1.0f / 60);
    // Moves within a frame add up. From (100, 100) to (130, 90) is 30 and -10 pixels, and at 0.1
    // per pixel the axes read 3 and -1.
    input.MouseMove({120, 95});
    input.MouseMove({130, 90});
    input.MouseButton(1, true);
    engine.RunFrame(1.0f / 60);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 90));
    EXPECT_TRUE(Input::GetMouseButtonDown(1) && Input::GetKey(KeyCode::Mouse1));
    engine.RunFrame(1.0f / 60);
    // Mouse motion belongs to one frame and is not smoothed out over the next, unlike a key axis.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    input.TouchBegin(7, {10, 20});
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    input.TouchMove(7, {15, 20});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position in the previous frame: 15 - 10 = 5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.TouchEnd(7, {15, 20});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is listed for one frame so that it can be noticed, and leaves the list in
    // the following one.
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);

    // A finger that lands and lifts between two frames is still seen landing.
    input.TouchBegin(3, {1, 1});
    // Both events arrive before the frame runs. The end is held back for one frame, otherwise
    // Began would be lost.
    input.TouchEnd(3, {1, 1});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TouchEmulationMakesTheMouseTheFirstTouch) {
    EXPECT_FALSE(Input::touchSupported());
    Input::setTouchEmulation(true);
    EXPECT_TRUE(Input::touchSupported());
    input.MouseMove({50, 60});
    input.MouseButton(0, true);
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
    input.MouseMove({58, 60});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 0));
    input.MouseButton(0, false);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);

    Input::setTouchEmulation(false);
    // The same press that produced a touch above now produces none, because emulation is off.
    input.MouseButton(0, true);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheFirstTouchMovesTheMouse) {
    input.TouchBegin(0, {200, 300});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Input::mousePosition(), Vector2(200, 300));
    // The touch also acts as mouse button 0, with the same press and release edges as a real
    // button.
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0));
    input.TouchMove(0, {220, 300});
    engine.RunFrame(1.0f / 60);
    // The finger moved 20 pixels, which at 0.1 per pixel gives 2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5f);
    input.TouchEnd(0, {220, 300});
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0));
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
    input.KeyEvent(KeyCode::LeftShift, true);
    engine.RunFrame(1.0f / 60);
    // No key-up event is sent here. A window without focus may never hear of the release, so
    // losing focus has to release the key itself or it would stay held.
    input.SetFocus(false);
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(!Input::GetKey(KeyCode::LeftShift) && Input::GetKeyUp(KeyCode::LeftShift));
}

// Plain TEST without the fixture: no Engine or service is created here, and the static queries
// must still answer with false or zero.
TEST(InputWithoutService, AnswersNeutrally) {
    EXPECT_FALSE(Input::GetKey(KeyCode::X));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace hc
