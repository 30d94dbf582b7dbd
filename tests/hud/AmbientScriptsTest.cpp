/*
 * Runs the small world scripts in a bare engine: sleep zones, collision sounds, a scrolling
 * texture, waving grass and cursor locking. Input, UI and physics are added as services, and each
 * test creates its own objects and advances time in frames of 0.02 s. Most results are read from
 * what a script leaves behind, such as GUI commands, material values, cursor state or the active
 * scene. The sound test instead calls the collision handlers directly, with a made-up contact.
 */
#include <gtest/gtest.h>

#include "hud/AmbientRandom.h"
#include "hud/DisableCursor.h"
#include "hud/WavingAnimationScript.h"
#include "hud/change_level_01.h"
#include "hud/change_level_02.h"
#include "hud/physics_sound.h"
#include "hud/scrolling_panel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Cursor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIService.h"

namespace hc {

class AmbientScriptsTest : public ::testing::Test {
  protected:
    // The services are member initialisers, so they exist before this body runs its first frame.
    // The scenes are empty and serve as names to load.
    AmbientScriptsTest() {
        engine.RegisterScene("City", [](Engine&) {});
        engine.RegisterScene("mcp_night", [](Engine&) {});
        engine.RegisterScene("mcp_day", [](Engine&) {});
        engine.LoadScene("City");
        Frame();
    }
    // The cursor state is static and outlives the engine, so it is put back for the next test.
    ~AmbientScriptsTest() override { Cursor::Reset(); }

    void Frame() { engine.RunFrame(0.02f); }
    std::string Scene() const { return engine.ActiveScene().name; }

    Engine engine;
    InputService& input = engine.AddService<InputService>();
    UIService& ui = engine.AddService<UIService>();
    PhysicsWorld& world = engine.AddService<PhysicsWorld>();
};

TEST_F(AmbientScriptsTest, TheSleepPromptShowsOnlyWhileThePlayerStandsInTheZone) {
    struct Case {
        const char* scene;
        const char* prompt;
    };
    // Both zones share one behaviour through `SleepZone` and differ in prompt and target scene, so
    // one walk through the steps covers both.
    for (const Case c : {Case{"mcp_night", "Press E to sleep until midnight"},
                         Case{"mcp_day", "Press E to sleep until morning"}}) {
        // The previous case ends in its sleep scene, so each case has to return to the city first.
        engine.LoadScene("City");
        Frame();
        GameObject& zone = engine.CreateGameObject("Bed");
        zone.AddComponent<BoxCollider>().isTrigger = true;
        // The two branches have different pointer types; casting one to the shared base lets the
        // conditional settle on `SleepZone*`.
        SleepZone* sleep = std::string(c.scene) == "mcp_night"
                               ? static_cast<SleepZone*>(&zone.AddComponent<change_level_01>())
                               : &zone.AddComponent<change_level_02>();
        GameObject& walker = engine.CreateGameObject("Walker");
        // Stands at the origin, inside the zone, from the start. With a tag other than "Player" it
        // must not bring up the prompt.
        walker.tag = "Human";
        walker.AddComponent<BoxCollider>();
        // Kinematic bodies are not moved by gravity or contacts, so both figures stay where the
        // test puts them.
        walker.AddComponent<Rigidbody>().isKinematic = true;
        GameObject& player = engine.CreateGameObject("Player");
        player.tag = "Player";
        player.transform().SetPosition({10, 0, 0});
        player.AddComponent<BoxCollider>();
        player.AddComponent<Rigidbody>().isKinematic = true;

        // Someone else in the zone, and E pressed outside it: nothing.
        Frame();
        EXPECT_FALSE(sleep->drawGUI);
        input.TapKey(KeyCode::E);
        // Two frames, because a scene load requested in one frame takes effect in the next; with a
        // single frame the check could pass too early.
        Frame();
        Frame();
        EXPECT_EQ(Scene(), "City");

        player.transform().SetPosition({0, 0, 0});
        Frame();
        ASSERT_TRUE(sleep->drawGUI) << c.scene;
        ASSERT_EQ(GUI::Commands().size(), 1u);
        const GUICommand& box = GUI::Commands()[0];
        EXPECT_EQ(box.kind, GUICommandKind::Box);
        EXPECT_EQ(box.text, c.prompt);
        // With a width of 1280 the left edge is 1280 * 0.48 - 51 = 563.4.
        EXPECT_EQ(box.rect, (Rect{1280 * 0.48f - 51, 200, 202, 22}));

        walker.transform().SetPosition({-20, 0, 0});  // another leaving does not hide it
        Frame();
        EXPECT_TRUE(sleep->drawGUI);

        player.transform().SetPosition({10, 0, 0});
        Frame();
        EXPECT_FALSE(sleep->drawGUI);
        EXPECT_TRUE(GUI::Commands().empty());
        // Having been in the zone once must not leave the key armed after the player has walked
        // out.
        input.TapKey(KeyCode::E);
        Frame();
        Frame();
        EXPECT_EQ(Scene(), "City");

        player.transform().SetPosition({0, 0, 0});
        Frame();
        input.TapKey(KeyCode::E);
        Frame();
        Frame();
        EXPECT_EQ(Scene(), c.scene);
    }
}

// First contact needs a speed of 1 and lasting contact needs 3.5, both inclusive. The speed 3.4 is
// tried both ways: it sounds on impact and stays silent while sliding.
TEST_F(AmbientScriptsTest, AKnockSoundsFromOneMetrePerSecondAndAGrindFromThreeAndAHalf) {
    // Lets sources play without any sound hardware.
    engine.AddService<AudioService>(std::make_unique<SilentAudioDevice>());
    struct Case {
        bool stay;
        float speed;
        bool plays;
    };
    for (const Case c : {Case{false, 1.0f, true}, Case{false, 0.99f, false}, Case{true, 3.4f, false},
                         Case{true, 3.5f, true}, Case{false, 3.4f, true}}) {
        GameObject& crate = engine.CreateGameObject("Crate");
        auto& source = crate.AddComponent<AudioSource>();
        auto& sound = crate.AddComponent<physics_sound>();
        // 800 samples at 8000 per second last 0.1 s, so the source is still playing when it is
        // checked right after the contact.
        sound.impact = AudioClip::Create("knock", std::vector<float>(800, 0.5f), 1, 8000);
        Collision contact;
        // The velocity points downwards, so its length has to be compared with the threshold; a
        // signed component would never reach it.
        contact.relativeVelocity = {0, -c.speed, 0};
        if (c.stay) {
            sound.OnCollisionStay(contact);
            sound.OnCollisionStay(contact);  // plays may overlap
        } else {
            sound.OnCollisionEnter(contact);
        }
        EXPECT_EQ(source.isPlaying(), c.plays) << c.stay << " " << c.speed;
        engine.Destroy(crate);
        Frame();
    }
}

// The offset is proportional to the elapsed time: after about one second, x is near 0.5 and y near
// -0.9. The tolerance of 0.02 leaves room for one frame of lag, which is 0.02 * 0.9 = 0.018 at the
// faster rate.
TEST_F(AmbientScriptsTest, TheScrollingTextureFollowsTheClock) {
    GameObject& board = engine.CreateGameObject("Board");
    auto& renderer = board.AddComponent<MeshRenderer>();
    auto& scroll = board.AddComponent<scrolling_panel>();
    scroll.scrollSpeed2 = 0.5f;
    for (int i = 0; i < 50; ++i) Frame();
    const float t = Time::time();
    const Vector2 offset = renderer.material().mainTextureOffset;
    EXPECT_NEAR(offset.x, t * 0.5f, 0.02f);
    EXPECT_NEAR(offset.y, -t * 0.9f, 0.02f);
    // Without this, a clock stuck at zero would satisfy both comparisons above.
    EXPECT_GT(t, 0.9f);
}

TEST_F(AmbientScriptsTest, GrassWavesByARandomShareOfItsStrength) {
    // A fixed seed makes the random shares the same on each run.
    AmbientRandom::Seed(3);
    GameObject& grass = engine.CreateGameObject("Grass");
    auto& renderer = grass.AddComponent<MeshRenderer>();
    renderer.material().SetVector(WavingAnimationScript::kProperty, {0, 0, 7, 2});
    grass.AddComponent<WavingAnimationScript>();
    Vector4 last = renderer.material().GetVector(WavingAnimationScript::kProperty);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        Frame();
        const Vector4 now = renderer.material().GetVector(WavingAnimationScript::kProperty);
        // The largest step is strength 2 times the frame time 0.02 times 0.1, which is 0.004, plus
        // a little for float rounding. x may only grow by that much and y only shrink; z and w
        // stay put.
        const float most = 2 * 0.02f * 0.1f + 1e-6f;
        EXPECT_GE(now.x, last.x);
        EXPECT_LE(now.x - last.x, most);
        EXPECT_LE(now.y, last.y);
        EXPECT_LE(last.y - now.y, most);
        EXPECT_EQ(now.z, 7);
        EXPECT_EQ(now.w, 2);
        // The bounds also hold for grass that stands still, so at least one real step has to be
        // seen.
        moved = moved || now.x > last.x;
        last = now;
    }
    EXPECT_TRUE(moved);

    renderer.material().SetVector(WavingAnimationScript::kProperty, {1, 1, 0, 0});  // no strength, no wave
    Frame();
    EXPECT_EQ(renderer.material().GetVector(WavingAnimationScript::kProperty), (Vector4{1, 1, 0, 0}));
}

// The state follows the key while it is held, not the moment of the press: three frames in a row
// must keep the cursor free, and the first frame after release locks it again.
TEST_F(AmbientScriptsTest, HoldingTabFreesTheCursorUntilItIsReleased) {
    engine.CreateGameObject("Cursor").AddComponent<DisableCursor>();
    Frame();
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    input.KeyEvent(KeyCode::Tab, true);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(Cursor::visible);
        EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
    }
    input.KeyEvent(KeyCode::Tab, false);
    Frame();
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
}

}  // namespace hc
