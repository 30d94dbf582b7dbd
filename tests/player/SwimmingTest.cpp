/*
 * Checks what water does to play. A player entering a pool volume or a vehicle entering a Pool
 * brings the fog and ends play two seconds later, while hitting a solid water surface sinks the
 * player, shows the panel and then asks for the play scene again. The fixture holds one rig with
 * both cameras, the game-over panel and the game controller; each test adds its own volumes and
 * bodies and times the outcome from the first visible sign. The last test steps the swimming
 * motion by itself.
 */
#include "PlayerFixture.h"
#include "core/GameController.h"
#include "core/GlobalConstant.h"
#include "hud/GameUI.h"
#include "platform/render/Material.h"
#include "player/Pool.h"
#include "player/SwimmingController.h"
#include "vehicles/VehicleCamera.h"

namespace hc::testing {
namespace {

class SwimmingTest : public PlayerFixture {
  protected:
    SwimmingTest() {
        AddGameControl(ControlMode::simple);
        AddFloor();
        rig = &AddCamera();
        playerCamera = &rig->AddComponent<PlayerCamera>();
        vehicleCamera = &rig->AddComponent<VehicleCamera>();
        // Both cameras share the rig and the vehicle one starts off, which is the on-foot view.
        // The driving case swaps them.
        vehicleCamera->SetEnabled(false);
        GameObject& hud = engine.CreateGameObject("Canvas");
        panel = &engine.CreateGameObject("gameOver", &hud.transform());
        // Hidden at first, so the moment it becomes active can be timed.
        panel->SetActive(false);
        hud.AddComponent<GameUI>().panels.gameOver = *panel;
        engine.CreateGameObject("GameController").AddComponent<GameController>();
    }
    void AddSwimmer(Vector3 at) {
        player = &AddBody(at);
        swim = &player->AddComponent<SwimmingController>();
        swim->animator = player->GetComponent<Animator>();
        // Kept as a shared pointer, so a test can check that this very material became the skybox.
        swim->noSkybox = std::make_shared<Material>(Color{0, 0.1f, 0.2f, 1}, "underwater");
    }
    // Makes a box whose name and tag are the same string. As a trigger it is passed through and
    // reports contact; otherwise it is solid.
    GameObject& Volume(const char* tag, Vector3 center, Vector3 size, bool trigger) {
        GameObject& v = engine.CreateGameObject(tag);
        v.tag = tag;
        v.transform().SetPosition(center);
        auto& box = v.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return v;
    }
    // Steps until `ready`, then returns the game time from then until `flag` is set.
    double TimeUntil(const std::function<bool()>& ready, const bool& flag, double limit = 10) {
        for (int i = 0; i < 600 && !ready(); ++i) Frames(1);
        EXPECT_TRUE(ready());
        const double start = Now();
        while (!flag && Now() - start < limit) Frames(1);
        return Now() - start;
    }

    GameObject* rig = nullptr;
    PlayerCamera* playerCamera = nullptr;
    VehicleCamera* vehicleCamera = nullptr;
    GameObject* panel = nullptr;
    GameObject* player = nullptr;
    SwimmingController* swim = nullptr;
};

TEST_F(SwimmingTest, PoolVolumeTurnsOnTheUnderwaterLookAtOnceAndEndsPlayTwoSecondsLater) {
    // Dropped from y = 6, well above the volume, whose top is at y = 2.
    AddSwimmer({0, 6, 10});
    Volume("pool", {0, 1, 10}, {6, 2, 6}, true);
    bool fogSeenWithoutGravity = false;
    const double wait = TimeUntil(
        [&] {
            // Recorded at the moment the fog is first seen, which proves that gravity went off no
            // later than the fog came on.
            fogSeenWithoutGravity = RenderSettings::fog && !player->GetComponent<Rigidbody>()->useGravity;
            return RenderSettings::fog;
        },
        GlobalConstant::isGameOver);
    EXPECT_TRUE(fogSeenWithoutGravity);
    EXPECT_EQ(RenderSettings::skybox, swim->noSkybox);
    EXPECT_TRUE(player->GetComponent<Animator>()->GetBool("isSwimming"));
    EXPECT_NEAR(wait, 2, dt + 1e-4);
    // The delay may run up to a frame over two seconds but must not fall short of them.
    EXPECT_GE(wait, 2 - 1e-4);
}

TEST_F(SwimmingTest, VehicleDrivingIntoAPoolEndsPlayTwoSecondsLater) {
    GameObject& pool = Volume("Harbour", {0, -1, 20}, {10, 4, 10}, true);
    auto& water = pool.AddComponent<Pool>();
    EXPECT_FALSE(water.defaultFog);
    GameObject& car = Volume("Vehicle", {0, 1, 5}, {2, 1.2f, 4}, false);
    auto& body = car.AddComponent<Rigidbody>();
    body.useGravity = false;
    // The car's nose is at z = 7 and the pool begins at z = 15, so at 10 units a second it arrives
    // after about 0.8 s.
    body.velocity = {0, 0, 10};
    const double wait = TimeUntil([] { return RenderSettings::fog; }, GlobalConstant::isGameOver);
    EXPECT_NEAR(wait, 2, dt + 1e-4);
}

TEST_F(SwimmingTest, PoolIgnoresEverythingButVehicles) {
    GameObject& pool = Volume("Harbour", {0, 1, 0}, {10, 4, 10}, true);
    pool.AddComponent<Pool>();
    // The body stands inside the volume from the start and has no swimming component, so a
    // reaction could only come from Pool. Three seconds is longer than the two-second delay.
    AddBody({0, 0.02f, 0});
    RunSeconds(3);
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FALSE(GlobalConstant::isGameOver);
}

struct WaterCase {
    bool driving;  // the vehicle camera is the one following
};

class WaterSurfaceTest : public SwimmingTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterSurfaceTest, HittingWaterSinksThePlayerFreezesTheViewAndReloadsPlay) {
    if (GetParam().driving) {
        // Exactly one camera is enabled before the fall, so finding both off afterwards shows that
        // the active one was frozen in either case.
        playerCamera->SetEnabled(false);
        vehicleCamera->SetEnabled(true);
    }
    AddSwimmer({0, 3, 40});
    GameObject& water = Volume("Water", {0, -0.5f, 40}, {10, 1, 10}, false);
    auto* surface = water.GetComponent<BoxCollider>();
    // The surface switches its own collider off when it is hit, which marks the moment of contact
    // and lets the player sink through.
    for (int i = 0; i < 120 && surface->IsEnabled(); ++i) Frames(1);
    ASSERT_FALSE(surface->IsEnabled());
    const double hit = Now();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Water Collided"));
    EXPECT_FALSE(playerCamera->IsEnabled());
    EXPECT_FALSE(vehicleCamera->IsEnabled());
    engine.RegisterScene("GamePlay", [](Engine&) {});
    // Throws away requests made so far, so that only a load asked for after the hit is counted.
    engine.TakeLoadRequests();
    double panelAt = -1;
    double loadAt = -1;
    // The limit of 7 s lies just beyond the expected 6; a load that does not come leaves loadAt at
    // -1 and fails below.
    while (loadAt < 0 && Now() - hit < 7) {
        Frames(1);
        if (panelAt < 0 && panel->ActiveSelf()) panelAt = Now() - hit;
        if (const auto loads = engine.TakeLoadRequests(); !loads.empty()) {
            loadAt = Now() - hit;
            EXPECT_EQ(loads, std::vector<std::string>{"GamePlay"});
            // The slab reaches from y = -1 to 0, so anything under -1 has passed right through it.
            EXPECT_LT(player->transform().Position().y, -1);  // sank through
        }
    }
    EXPECT_NEAR(panelAt, 3, dt + 1e-4);
    EXPECT_NEAR(loadAt, 6, dt + 1e-4);
    // Unlike the pool volumes, this route reloads play without raising the game-over flag.
    EXPECT_FALSE(GlobalConstant::isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Views, WaterSurfaceTest, ::testing::Values(WaterCase{false}, WaterCase{true}));

TEST_F(SwimmingTest, SwimmingMotionMovesAheadAndRisesTowardItsHeight) {
    GameObject& swimmer = engine.CreateGameObject("Swimmer");
    auto& motion = swimmer.AddComponent<SwimmingController>();
    Frames(1);
    motion.isSwimming = true;
    input->SetAxisOverride("Vertical", 1);
    // One frame runs before the first position is taken, so the axis and the flag are already in
    // effect for the measured steps.
    Frames(1);
    float y = swimmer.transform().Position().y;
    float z = swimmer.transform().Position().z;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 p = swimmer.transform().Position();
        // Forward motion is a fixed 0.5 per frame and does not depend on the frame time.
        EXPECT_NEAR(p.z - z, 0.5f, 1e-4);
        // Each frame closes a share of dt * 10 of the gap to height 18. With dt = 0.02 that is a
        // fifth: from y = 0 the first rise is 3.6 and the next 2.88, so the climb slows as it
        // nears 18.
        EXPECT_NEAR(p.y, y + (18 - y) * dt * 10, 1e-4);
        y = p.y;
        z = p.z;
    }
}

}  // namespace
}  // namespace hc::testing
