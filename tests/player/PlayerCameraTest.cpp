/*
 * Checks the follow camera's framing, rotation, smoothing, wall avoidance, aiming ray and
 * crosshair. Build creates the scene with the rig switched off, fills in the settings and then
 * switches it on. Tests then drive the camera through input axes, its public x and y angles or the
 * static GlobalConstant flags, and let frames run until the smoothing has settled. The aiming
 * tests put humans on the line through the screen's middle and fire by setting a flag, which the
 * camera clears once the ray meets something.
 */
#include <cmath>

#include "PlayerFixture.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "platform/packages/EffectPool.h"
#include "platform/ui/GUI.h"
#include "player/PlayerCamera.h"

namespace hc::testing {
namespace {

class PlayerCameraTest : public PlayerFixture {
  protected:
    void Build(ControlMode mode = ControlMode::simple) {
        AddGameControl(mode);
        AddFloor();
        // The camera takes its target while it is being switched on, so the player is created
        // first.
        player = &AddBody();
        rig = &AddCamera({0, 2, -4}, 0);
        rig->SetActive(false);  // as the scene has it: the framing is copied when the rig comes on
        view = &rig->AddComponent<PlayerCamera>();
        view->cameraDistance = 3;
        view->targetOffset = {1.2f, 1.5f, 0};  // the centre line passes beside the player
        view->lineOfSightMask = 1 << Physics::kDefaultLayer;
        view->crosshairImage = UITexture{"cross", 0, 32, 24};
        view->crosshairImage2 = UITexture{"cross_red", 0, 32, 24};
        rig->SetActive(true);
        Frames(1);
    }
    void Settle(double seconds = 4) { RunSeconds(seconds); }
    Vector3 LookPoint() const { return player->transform().Position() + Vector3{0, view->targetOffset.y, 0}; }

    GameObject* player = nullptr;
    GameObject* rig = nullptr;
    PlayerCamera* view = nullptr;
};

TEST(PlayerCameraClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // At most one turn is added or taken off before clamping: -400 becomes -40, 420 becomes 60,
    // and -730 becomes -370, which stays because its limits are -400 and 400.
    for (const Case c : {Case{-400, -40, 60, -40}, Case{-400, -100, 100, -40}, Case{420, -40, 60, 60},
                         Case{420, -100, 100, 60}, Case{-730, -400, 400, -370}, Case{50, -40, 60, 50},
                         Case{70, -40, 60, 60}, Case{-50, -40, 60, -40}}) {
        EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST_F(PlayerCameraTest, CreationTakesTheFramingPlayerAndStartAngles) {
    // Set beforehand so that the check after activation shows the camera clearing it. No frame
    // runs in this test, so what it checks has to happen within SetActive.
    GlobalConstant::isPause = true;
    AddGameControl(ControlMode::simple);
    player = &AddBody();
    rig = &AddCamera({0, 2, -4}, 35);
    rig->SetActive(false);
    view = &rig->AddComponent<PlayerCamera>();
    view->cameraDistance = 4;
    view->targetOffset = {0.5f, 1.7f, 0};
    rig->SetActive(true);
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_FLOAT_EQ(view->temp_CameraDistance, 4);
    EXPECT_TRUE(Vec::ApproxEqual(view->temp_offset, {0.5f, 1.7f, 0}));
    EXPECT_EQ(view->target.Get(), &player->transform());
    EXPECT_NEAR(view->x, 35, 1e-3);
    EXPECT_NEAR(view->y, 0, 1e-3);
}

TEST_F(PlayerCameraTest, LookingUpBringsTheCameraInAndLookingDownDoesNot) {
    Build();
    struct Case {
        float pitch, distance;
    };
    // Negative pitch looks up and takes 1 unit off the distance per 30 degrees: at -15 it is 3 -
    // 0.5 = 2.5. Level or downward pitch leaves it at 3.
    for (const Case c :
         {Case{-40, 3 - 40.0f / 30}, Case{-30, 2}, Case{-15, 2.5f}, Case{0, 3}, Case{30, 3}, Case{60, 3}}) {
        SCOPED_TRACE(c.pitch);
        view->y = c.pitch;
        Settle();
        EXPECT_NEAR(view->distance, c.distance, 1e-3);
        EXPECT_NEAR(view->ySmooth, c.pitch, 1e-3);
    }
}

TEST_F(PlayerCameraTest, PitchInputStopsAtTheLimits) {
    Build();
    input->SetAxisOverride("Mouse Y", -1);  // pointer down: pitch grows by 3 degrees a frame
    // 60 frames could turn 180 degrees, far past the limit of 60, and are also enough for the 100
    // degrees back down to -40.
    Frames(60);
    EXPECT_FLOAT_EQ(view->y, 60);
    input->SetAxisOverride("Mouse Y", 1);
    Frames(60);
    EXPECT_FLOAT_EQ(view->y, -40);
    input->SetAxisOverride("Mouse Y", 0);
    input->SetAxisOverride("Mouse X", 1);
    Frames(10);
    EXPECT_NEAR(view->x, 30, 1e-3);
    EXPECT_GT(view->xSmooth2, 0);  // the sway follows the pointer in keyboard mode
}

TEST_F(PlayerCameraTest, TouchModeTurnsByTheTouchLookAxisWithoutSway) {
    Build(ControlMode::touch);
    input->SetAxisOverride("Mouse X", 1);  // the pointer does nothing in touch mode
    input->SetTouchAxis("Mouse X", 0.5f);
    Frames(10);
    // Each frame turns 0.5 * 150 * 0.02 = 1.5 degrees, 15 in all. The 0.02 is a fixed step:
    // scaling by the 1/60 second frame would give 12.5.
    EXPECT_NEAR(view->x, 10 * 0.5f * 150 * 0.02f, 1e-3);
    EXPECT_FLOAT_EQ(view->xSmooth2, 0);
}

struct SmoothCase {
    float smoothTime;
    float multiple;  // of the smoothing time
    float fraction;  // of the step covered by then
};

class SmoothingTest : public PlayerCameraTest, public ::testing::WithParamInterface<SmoothCase> {};

TEST_P(SmoothingTest, YawFollowsAStepLikeACriticallyDampedSpring) {
    const SmoothCase c = GetParam();
    Build();
    view->smoothTime = c.smoothTime;
    // Brings the smoothing to rest first, since leftover speed would add to the step measured
    // below.
    Settle(1);
    const float start = view->xSmooth;
    view->x = start + 40;
    RunSeconds(c.smoothTime * c.multiple);
    // Dividing by the 40-degree step gives the share covered, which is 1 - 3e^-2 = 0.594 after one
    // smoothing time, whatever that time is.
    EXPECT_NEAR((view->xSmooth - start) / 40, c.fraction, 0.03);
}

// 1 - (1 + 2t/T) e^(-2t/T) of the step after t.
INSTANTIATE_TEST_SUITE_P(Times, SmoothingTest,
                         ::testing::Values(SmoothCase{0.15f, 1, 0.594f}, SmoothCase{0.15f, 2, 0.908f},
                                           SmoothCase{0.15f, 4, 0.997f}, SmoothCase{0.3f, 1, 0.594f},
                                           SmoothCase{0.3f, 2, 0.908f}));

// The sway offset and the camera position share one smoothing state, so a large jump of the
// camera settles in seconds rather than in one smoothing time: settle for long here.
TEST_F(PlayerCameraTest, WallBehindTheLookPointPullsTheCameraIn) {
    Build();
    // The temp copy holds the normal framing that the camera returns to, so a change to
    // cameraDistance alone could be undone.
    view->cameraDistance = 10;
    view->temp_CameraDistance = 10;
    Settle(40);
    EXPECT_NEAR(rig->transform().Position().z, 0.1f - 10, 1e-2);
    // Centre -1.25 plus half the thickness of 0.5 puts the face at z = -1, so the camera must
    // settle at -0.9 instead of -9.9.
    AddWall({0, 1.5f, -1.25f}, {6, 3, 0.5f}, "Untagged");  // its face 1 unit behind the look point
    Settle(40);
    EXPECT_NEAR(rig->transform().Position().z, 0.1f - 1, 1e-2);
    EXPECT_NEAR(rig->transform().Position().x, 1.2f, 1e-2);
    EXPECT_NEAR(rig->transform().Position().y, LookPoint().y, 1e-2);
}

TEST_F(PlayerCameraTest, ShootingFramingEasesInAndNormalCallsLastOneFrame) {
    Build();
    view->ShotingCameraDistanc = 1.5f;
    view->ShootingtargetOffset = {0.7f, 1.6f, 0};
    Settle(40);
    const Vector3 normal = rig->transform().Position();
    EXPECT_NEAR(normal.z, 0.1f - 3, 1e-2);
    GlobalConstant::shootPos = true;
    Frames(1);
    EXPECT_FLOAT_EQ(view->cameraDistance, 1.5f);
    // CameraNormalPos writes the copied 3 back but leaves shootPos set, which is why its effect
    // does not last.
    view->CameraNormalPos();
    EXPECT_FLOAT_EQ(view->cameraDistance, 3);
    Frames(1);
    EXPECT_FLOAT_EQ(view->cameraDistance, 1.5f);  // the next frame takes the shooting framing again
    RunSeconds(4 * view->smoothTime);
    // Most of the way in, closing.
    const Vector3 early = rig->transform().Position();
    // The way from -2.9 to -1.4 is 1.5 units, so less than 0.525 may be left by now.
    EXPECT_LT(std::abs(early.z - (0.1f - 1.5f)), 0.35f * std::abs(normal.z - (0.1f - 1.5f)));
    Settle(40);
    const Vector3 settled = rig->transform().Position();
    EXPECT_NEAR(settled.z, 0.1f - 1.5f, 1e-2);
    EXPECT_NEAR(settled.x, 0.7f, 1e-2);
    EXPECT_NEAR(settled.y, 1.6f, 1e-2);
    GlobalConstant::shootPos = false;
    Settle(40);
    EXPECT_NEAR(rig->transform().Position().z, 0.1f - 3, 1e-2);
}

TEST_F(PlayerCameraTest, NothingMovesDuringPauseOrAfterPlayOrWithoutAPlayer) {
    Build();
    Settle(1);
    // The 90 degrees are added while the flag is set and taken off before a frame runs without it,
    // so the camera has nothing to catch up on when play resumes.
    for (bool* flag : {&GlobalConstant::isPause, &GlobalConstant::isGameOver}) {
        *flag = true;
        const Vector3 before = rig->transform().Position();
        view->x += 90;
        Frames(10);
        EXPECT_TRUE(Vec::ApproxEqual(rig->transform().Position(), before));
        *flag = false;
        view->x -= 90;
    }
    engine.Destroy(*player);
    Frames(1);
    const Vector3 before = rig->transform().Position();
    view->x += 90;
    Frames(10);
    EXPECT_TRUE(Vec::ApproxEqual(rig->transform().Position(), before));
}

class AimRayTest : public PlayerCameraTest {
  protected:
    AimRayTest() {
        Build();
        engine.CreateGameObject("EffectPool").AddComponent<EffectPool>();
        view->hiteEffect = {
            MakeTemplate("Kill", [](Engine& e) -> GameObject& { return e.CreateGameObject("Kill"); })};
        Settle(2);
    }
    GameObject& Human(float z) {
        // x = 1.2 and y = 1.5 equal the camera's target offset, which puts the body on the line
        // through the screen's middle.
        GameObject& human = AddWall({1.2f, 1.5f, z}, {1, 3, 1}, "Human");
        human.AddComponent<StatusInGame>().hp = 100;
        // The kill effect must appear at this child, 0.3 above the body's middle, and not at the
        // body's own position.
        engine.CreateGameObject("HitPoint", &human.transform()).transform().SetLocalPosition({0, 0.3f, 0});
        return human;
    }
};

TEST_F(AimRayTest, ShotKillsTheHumanOnTheCentreLineWhateverTheDistance) {
    GameObject& human = Human(250);
    // Aiming without the fire flag marks the human but does no damage.
    Frames(2);
    EXPECT_TRUE(view->humanFront);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Human on front"));
    EXPECT_FLOAT_EQ(human.GetComponent<StatusInGame>()->hp, 100);
    GlobalConstant::isFireing = true;
    Frames(1);
    EXPECT_FALSE(GlobalConstant::isFireing);
    EXPECT_FLOAT_EQ(human.GetComponent<StatusInGame>()->hp, 0);
    GameObject* effect = engine.Find("Kill");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().Parent(), &human.transform());
    EXPECT_TRUE(
        Vec::ApproxEqual(effect->transform().Position(), human.transform().Position() + Vector3{0, 0.3f, 0}));
}

TEST_F(AimRayTest, RiderHookHearsTheShot) {
    GameObject& human = Human(20);
    GameObject* shot = nullptr;
    // The hook receives the struck human itself. It captures a local, and the fixture's
    // constructor clears it before the next test.
    PlayerCamera::onRiderShot = [&](GameObject& rider) { shot = &rider; };
    GlobalConstant::isFireing = true;
    Frames(1);
    EXPECT_EQ(shot, &human);
}

TEST_F(AimRayTest, WallInFrontDiscardsTheShotAndEmptySkyKeepsIt) {
    GameObject& human = Human(30);
    AddWall({1.2f, 1.5f, 10}, {2, 3, 0.5f}, "building");
    Frames(1);
    GlobalConstant::isFireing = true;
    Frames(1);
    // The wall uses up the shot, so it cannot hit the human in a later frame.
    EXPECT_FALSE(GlobalConstant::isFireing);
    EXPECT_FALSE(view->humanFront);
    EXPECT_FLOAT_EQ(human.GetComponent<StatusInGame>()->hp, 100);

    engine.Destroy(human);
    engine.Destroy(*engine.Find("Wall"));
    Frames(1);
    view->y = -30;  // looking up at the sky
    Settle(1);
    // With nothing along the ray the fire flag stays set, even over three frames, instead of being
    // used up.
    GlobalConstant::isFireing = true;
    Frames(3);
    EXPECT_TRUE(GlobalConstant::isFireing);
}

TEST_F(PlayerCameraTest, CrosshairSitsInTheMiddleAndHidesBehindPanels) {
    Build();
    // Finds the first texture command, or null when no crosshair is drawn. It is called again
    // after each frame rather than keeping a pointer into the list.
    auto crosshair = []() -> const GUICommand* {
        for (const GUICommand& c : GUI::Commands()) {
            if (c.kind == GUICommandKind::Texture) return &c;
        }
        return nullptr;
    };
    Frames(1);
    const GUICommand* shown = crosshair();
    ASSERT_NE(shown, nullptr);
    // Half the image's size is taken off the screen's middle: 640 - 16 = 624 and 360 - 12 = 348.
    EXPECT_EQ(shown->rect, (Rect{1280 / 2 - 16, 720 / 2 - 12, 32, 24}));
    EXPECT_EQ(shown->texture.name, "cross");
    view->humanFront = true;
    view->crosshairImage2.width = 64;  // the second image is drawn at the first one's size
    Frames(1);
    ASSERT_NE(crosshair(), nullptr);
    EXPECT_EQ(crosshair()->texture.name, "cross_red");
    EXPECT_EQ(crosshair()->rect.width, 32);
    // Each flag is put back before the next is tried, so each has to hide the crosshair on its
    // own.
    for (bool* flag : {&GlobalConstant::isGameOver, &GlobalConstant::isOnGunShopingPoint,
                       &GlobalConstant::isPause, &GlobalConstant::isguide}) {
        *flag = true;
        Frames(1);
        EXPECT_EQ(crosshair(), nullptr);
        *flag = false;
    }
}

}  // namespace
}  // namespace hc::testing
