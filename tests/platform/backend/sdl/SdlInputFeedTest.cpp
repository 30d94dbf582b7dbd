// SDL events as the desktop backend receives them, fed through its event path into the input
// service. No window is needed: the events are made by hand.
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlInputFeed.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchControls.h"

namespace hc::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds the event as SDL would deliver it. The system's auto-repeat is another key-down with the
// repeat flag set, not a type of its own.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y pointing down.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Send() passes an event through the feed into the input service, and Frame() makes it visible to
// the Input queries, so each check follows a Frame(). The engine must stay declared before the
// input reference, whose initialiser adds the service to it.
class SdlInputFeedTest : public testing::Test {
  protected:
    SdlInputFeedTest() {
        // Window size in points, then in pixels. They are equal here, so positions need no scaling
        // unless a test sets other metrics.
        feed.SetMetrics(1280, 720, 1280, 720);
        input.SetScreenSize(1280, 720);
    }
    void Send(const SDL_Event& e) { feed.Handle(e, input); }
    void Frame() { engine.RunFrame(kFrame); }

    Engine engine;
    InputService& input = engine.AddService<InputService>();
    SdlInputFeed feed;
};

TEST_F(SdlInputFeedTest, AHeldKeyIsPressedOnceThenHeldThenReleased) {
    Send(Key(SDLK_f, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
    EXPECT_TRUE(Input::GetKey(KeyCode::F));
    // Key repeat from the system is not a new press.
    Send(Key(SDLK_f, true, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F));
    EXPECT_TRUE(Input::GetKey(KeyCode::F));
    Send(Key(SDLK_f, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F));
    EXPECT_FALSE(Input::GetKey(KeyCode::F));
}

TEST_F(SdlInputFeedTest, ATapBetweenTwoFramesIsStillSeenForOneFrame) {
    Send(Key(SDLK_e, true));
    Send(Key(SDLK_e, false));
    // Both events arrive before this frame. The press is shown now and the release is held back
    // one frame; applied together they would cancel out and the game would miss the tap.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    Frame();
    // The held-back release appears here although no further event was sent.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(SdlInputFeedTest, TwoKeysMakeAnAxis) {
    Send(Key(SDLK_d, true));
    // Half a second of frames: the raw axis jumps to its target at once, while the smoothed one
    // needs time to climb to 1.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    Send(Key(SDLK_d, false));
    // D and the left arrow drive the same axis, so letting go of one and pressing the other
    // reverses it.
    Send(Key(SDLK_LEFT, true));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // One frame after standing at 1 the smoothed value is already negative, so a reversal does not
    // glide back down through the positive range.
    EXPECT_LT(Input::GetAxis("Horizontal"), 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    Send(Key(SDLK_w, true));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
}

TEST_F(SdlInputFeedTest, KeysMapByTheirMeaning) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},
                          {SDLK_9, KeyCode::Alpha9},
                          {SDLK_F5, KeyCode::F5},
                          {SDLK_SPACE, KeyCode::Space},
                          {SDLK_TAB, KeyCode::Tab},
                          {SDLK_LSHIFT, KeyCode::LeftShift},
                          {SDLK_RSHIFT, KeyCode::RightShift},
                          {SDLK_PAGEUP, KeyCode::PageUp},
                          {SDLK_PAGEDOWN, KeyCode::PageDown},
                          {SDLK_UP, KeyCode::UpArrow},
                          {SDLK_KP_ENTER, KeyCode::Return},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_CAPSLOCK, KeyCode::None}};
    // MapKey needs no feed or engine state. Keypad Enter shares a code with Return, and a key
    // without a counterpart, such as Caps Lock, gives None.
    for (const Case& c : cases) EXPECT_EQ(SdlInputFeed::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST_F(SdlInputFeedTest, MouseIsReportedInPixelsFromTheBottomLeft) {
    // A high-DPI window: 640 x 360 points over 1280 x 720 pixels.
    feed.SetMetrics(640, 360, 1280, 720);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 60;
    move.motion.xrel = 5;
    // SDL counts y downwards, so a negative step means the mouse moved up.
    move.motion.yrel = -2;
    Send(move);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 60;
    Send(press);
    Frame();
    // Two pixels to a point: (100, 60) becomes (200, 120) from the top, and 720 - 120 = 600 from
    // the bottom.
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 600}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_GT(Input::GetAxis("Mouse X"), 0);
    EXPECT_GT(Input::GetAxis("Mouse Y"), 0);  // moved up the screen
    // Mouse events SDL makes up from touches are not a second pointer.
    move.motion.which = SDL_TOUCH_MOUSEID;
    move.motion.x = 600;
    // The false return says that the event was not taken; otherwise one finger would act as both a
    // touch and a mouse.
    EXPECT_FALSE(feed.Handle(move, input));
}

TEST_F(SdlInputFeedTest, FingersBecomeTouchesWithPhases) {
    Send(Finger(SDL_FINGERDOWN, 777, 0.25f, 0.75f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small numbers, as touch screens count
    // 0.25 * 1280 = 320, and y is turned over: (1 - 0.75) * 720 = 180.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{320, 180}));
    Send(Finger(SDL_FINGERMOTION, 777, 0.3f, 0.75f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // No event came for the finger since the last frame, so it is still down but no longer moving.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Send(Finger(SDL_FINGERUP, 777, 0.3f, 0.75f));
    Frame();
    // A lifted finger stays in the list for one frame, so the game can see the Ended phase, and is
    // gone in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputFeedTest, ATouchZoneIsPressedThenHeldByAFinger) {
    TouchControls& controls = engine.CreateGameObject("touch").AddComponent<TouchControls>();
    controls.AddButton("Fire1", Rect{1080, 40, 160, 160});
    controls.AddJoystick("Move", Rect{40, 40, 260, 260});
    // The middle of the button zone, in window fractions (y down).
    Send(Finger(SDL_FINGERDOWN, 5, 1160.0f / 1280, 1 - 120.0f / 720));
    Frame();
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire1"));
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
    Frame();
    EXPECT_FALSE(TouchControls::GetButtonDown("Fire1"));
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
    // A second finger on the stick pushes it right while the first still holds the button.
    Send(Finger(SDL_FINGERDOWN, 6, 170.0f / 1280, 1 - 170.0f / 720));
    Frame();
    Send(Finger(SDL_FINGERMOTION, 6, 270.0f / 1280, 1 - 170.0f / 720));
    Frame();
    EXPECT_GT(TouchControls::GetAxis("Horizontal"), 0.5f);
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
    // Only the first finger lifts, so the button must let go while the second finger is still down
    // on the stick.
    Send(Finger(SDL_FINGERUP, 5, 1160.0f / 1280, 1 - 120.0f / 720));
    Frame();
    EXPECT_TRUE(TouchControls::GetButtonUp("Fire1"));
    EXPECT_FALSE(TouchControls::GetButton("Fire1"));
}

TEST_F(SdlInputFeedTest, TheFirstControllerFeedsSticksUpwardsAndButtons) {
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;  // no such device: still reported as connected
    Send(added);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL reports a stick pushed forward as negative; the service turns the sign over and scales
    // by 32767, giving exactly 1.
    axis.caxis.value = -32767;  // pushed forward
    Send(axis);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(button);
    Frame();
    EXPECT_TRUE(input.GamepadPresent());
    EXPECT_FLOAT_EQ(input.GamepadAxisValue(GamepadAxis::LeftY), 1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

// Two pads plugged in (virtual ones, so no hardware is needed): unplugging the one in use hands
// over to the other without a restart, and unplugging that too leaves none.
TEST_F(SdlInputFeedTest, UnpluggingThePadInUseHandsOverToAnotherStillPluggedIn) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    // Six axes, fifteen buttons and no hat. The call returns a device index, or a negative number
    // on failure.
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    if (first < 0 || second < 0 || !SDL_IsGameController(first)) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GTEST_SKIP() << "no virtual controllers here";
    }
    // An added event names a pad by device index, but a removed event uses its instance id. The
    // ids are fetched now, because an index no longer leads to a pad once it is detached.
    const SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
    const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = first;
    Send(e);
    e.cdevice.which = second;
    Send(e);
    Frame();
    ASSERT_TRUE(input.GamepadPresent());

    // Detached before the event is sent, so the feed finds only the second pad when it looks for a
    // replacement. The removal is sent by hand, as nothing here passes SDL's own queue to the
    // feed.
    SDL_JoystickDetachVirtual(first);
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = firstId;
    Send(e);
    Frame();
    EXPECT_TRUE(input.GamepadPresent());

    // Device indices close up after a removal, so the second pad has moved to index 0.
    SDL_JoystickDetachVirtual(0);  // the second is the only one left
    e.cdevice.which = secondId;
    Send(e);
    Frame();
    EXPECT_FALSE(input.GamepadPresent());
    // SDL counts starts of a subsystem, so this balances the SDL_InitSubSystem call at the top.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace hc::test
