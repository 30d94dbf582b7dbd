// The props and ambience placed in the real city scenes, in-process: what a player meets at the
// start, the bench that sleeps to night and back to morning, and the push of a wreck's explosion.
#include <gtest/gtest.h>

#include "content/GameplaySceneFixture.h"
#include "content/props/WorldProps.h"
#include "content/settings/ComfortView.h"
#include "hud/CloudScript.h"
#include "hud/CursorHit.h"
#include "hud/PropsFallControl.h"
#include "hud/SleepZone.h"
#include "hud/change_level_01.h"
#include "hud/change_level_02.h"
#include "platform/input/InputService.h"
#include "platform/packages/HeadLookController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace hc::testing {

class WorldPropsScene : public GameplaySceneFixture {
  protected:
    void Load(const char* scene) {
        engine.LoadScene(scene);
        Frames(90);  // the player is created and the camera rig switched on
    }
    std::string Scene() const { return engine.ActiveScene().name; }
    // Stands the player on the bench's sleep zone and presses E.
    void Sleep() {
        GameObject* player = engine.FindWithTag("Player");
        GameObject* zone = engine.Find("SleepZone");
        ASSERT_TRUE(player && zone);
        Place(*player, zone->transform().Position());
        Frames(3);
        ASSERT_TRUE(zone->GetComponent<SleepZone>()->drawGUI);
        InputService::Current()->TapKey(KeyCode::E);
        Frames(3);
    }
};

TEST_F(WorldPropsScene, TheStartOfPlayHasItsPropsWiredToTheirParts) {
    Load("GamePlay");
    EXPECT_EQ(engine.FindObjectsOfType<CloudScript>().size(), 6u);
    EXPECT_GE(engine.FindObjectsOfType<PropsFallControl>().size(), 4u);
    GameObject* player = engine.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* cursor = engine.FindObjectOfType<CursorHit>();
    ASSERT_NE(cursor, nullptr);
    // The statue's head follows the camera; the player's own look is left to the player.
    GameObject* statue = engine.Find("StatueSite");
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(cursor->headLook.Get(), statue->GetComponent<HeadLookController>());
    EXPECT_FALSE(player->GetComponentInChildren<HeadLookController>()->hasTarget);
    auto* view = engine.FindObjectOfType<ComfortView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject().GetComponent<Camera>()->fieldOfView, 60);
}

TEST_F(WorldPropsScene, TheBenchSleepsToMidnightAndBackToMorning) {
    Load("GamePlay");
    EXPECT_NE(engine.FindObjectOfType<change_level_01>(), nullptr);
    Sleep();
    EXPECT_EQ(Scene(), "mcp_night");
    Frames(90);
    EXPECT_EQ(engine.FindObjectOfType<change_level_01>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<change_level_02>(), nullptr);
    Sleep();
    EXPECT_EQ(Scene(), "mcp_day");
}

TEST_F(WorldPropsScene, AWrecksBlastPushesWhatIsNearItWhereverItGoesOff) {
    auto blast = MakeTemplate("Blast", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("Blast");
        AddExplosionPush(e, o);
        return o;
    });
    auto body = [&](Vector3 at) {
        GameObject& o = engine.CreateGameObject("Crate");
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>();
        auto& rb = o.AddComponent<Rigidbody>();
        rb.useGravity = false;
        return &rb;
    };
    Rigidbody* nearBlast = body({52, 0, 0});
    Rigidbody* atOrigin = body({2, 0, 0});
    engine.Instantiate(*blast, {50, 0, 0}, kIdentity);
    Frames(3);
    EXPECT_GT(nearBlast->velocity.x, 0.0f);
    EXPECT_EQ(atOrigin->velocity, (Vector3{0, 0, 0}));
}

}  // namespace hc::testing
