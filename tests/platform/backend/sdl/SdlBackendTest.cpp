// The backend's own duties: window events into the game, quitting, the screen size the game reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffscreenFixture.h"
#include "platform/input/InputService.h"

// Mesa leaves a few allocations behind in the driver it unloads at exit; they are not ours.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace hc::test {
namespace {

class FocusProbe : public Component {
  public:
    std::vector<bool> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

using SdlBackendTest = OffscreenFixture;

TEST_F(SdlBackendTest, WindowEventsReachTheGameAndQuitEndsTheLoop) {
    FocusProbe& probe = engine->CreateGameObject("probe").AddComponent<FocusProbe>();
    InputService* input = engine->GetService<InputService>();
    ASSERT_NE(input, nullptr);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_x;
    EXPECT_TRUE(backend->HandleEvent(*engine, key));
    engine->RunFrame(1.0f / 60);
    EXPECT_TRUE(input->Key(KeyCode::X));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend->HandleEvent(*engine, lost);
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(probe.seen, std::vector<bool>{false});
    EXPECT_FALSE(input->HasFocus());
    EXPECT_FALSE(input->Key(KeyCode::X));  // nothing stays held
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(backend->PollEvents(*engine));
}

TEST_F(SdlBackendTest, TheGameSeesTheFrameSizeAndAFixedFrameTime) {
    backend->PollEvents(*engine);
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    EXPECT_EQ(engine->GetService<InputService>()->ScreenWidth(), kWidth);
    EXPECT_FLOAT_EQ(backend->FrameTime(), 1.0f / 60);
    EXPECT_TRUE(backend->offscreen());
    // Cursor and sleep settings are accepted without a window to apply them to.
    Cursor::visible = false;
    Cursor::lockState = CursorLockMode::Locked;
    Screen::sleepTimeout = Screen::kNeverSleep;
    Screen::SetFullScreen(true);
    EXPECT_TRUE(backend->PollEvents(*engine));
    Frames();
    EXPECT_EQ(width, kWidth);
}

}  // namespace
}  // namespace hc::test
