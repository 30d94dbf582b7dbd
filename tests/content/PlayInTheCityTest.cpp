// Playing the real gameplay scenes: a play that ends and starts again, the camera behind the player,
// aimed shots, the pool.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameplaySceneFixture.h"
#include "core/AIContoller.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/SoundManger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "player/PlayerCamera.h"
#include "traffic/AIVehicle.h"

namespace hc {
namespace {

class PlayInTheCity : public testing::GameplaySceneFixture {
  protected:
    void Start(const char* scene = "GamePlay") {
        engine.LoadScene(scene);
        Frames(2);
        input = engine.GetService<InputService>();
        ASSERT_NE(input, nullptr);
    }
    GameObject& Player() {
        GameObject* player = engine.FindWithTag("Player");
        EXPECT_NE(player, nullptr);
        return *player;
    }
    Transform& Eye() { return Camera::main()->transform(); }
    // No car or bike comes by: a run that aims across the plaza sees only its own target.
    void ClearTheStreets() {
        if (AIContoller* population = AIContoller::manager.Get()) population->maxVehicles = 0;
        for (AIVehicle* vehicle : engine.FindObjectsOfType<AIVehicle>()) engine.Destroy(vehicle->gameObject());
    }
    // From the camera to the point it looks at over the player's shoulder.
    float CameraReach() {
        return Vec::Distance(Eye().Position(), Player().transform().Position() + Vector3{0, 1.65f, 0});
    }
    int Lines(std::string_view text) const {
        int n = 0;
        for (const LogEntry& e : log.Entries()) n += e.text == text ? 1 : 0;
        return n;
    }

    CaptureSink log;
    InputService* input = nullptr;
};

class ReloadTest : public PlayInTheCity, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReloadTest, ReloadAfterAGameOverStartsPlayAfreshWithMusicCameraAndGuns) {
    Data::Instance().SetPurchasedItemList({0});
    Start(GetParam());
    // As a play left them when it ended in the pool, paused and in shooting mode.
    GlobalConstant::isGameOver = true;
    GlobalConstant::isPause = true;
    GlobalConstant::playerHealth = 0;
    GlobalConstant::isFastRunnig = true;
    GlobalConstant::isShootControlOn = true;
    GlobalConstant::shootPos = true;
    GlobalConstant::isReloadingTime = true;
    engine.ReloadScene();
    Frames(3);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_EQ(GlobalConstant::playerHealth, 100);
    EXPECT_FALSE(GlobalConstant::isFastRunnig);
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    EXPECT_FALSE(GlobalConstant::shootPos);
    EXPECT_FALSE(GlobalConstant::isReloadingTime);

    auto* sound = engine.FindObjectOfType<SoundManger>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->sourcePlaying);
    EXPECT_TRUE(sound->sourcePlaying->isPlaying());
    EXPECT_EQ(sound->sourcePlaying->clip, sound->S_Gameplay);

    const Vector3 before = Eye().Position();
    input->KeyEvent(KeyCode::W, true);
    Frames(90);
    input->KeyEvent(KeyCode::W, false);
    EXPECT_GT(Vec::Distance(Eye().Position(), before), 1.5f);  // the camera follows the walk

    GlobalConstant::ammoCount = 10;
    input->TapKey(KeyCode::B);
    Frames(3);
    input->KeyEvent(KeyCode::V, true);
    Frames(90);
    EXPECT_LT(GlobalConstant::ammoCount, 10);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReloadTest, ::testing::Values("GamePlay", "GamePlay 2"));

TEST_F(PlayInTheCity, CameraStaysBehindThePlayerFromTheStartAndWhileWalking) {
    Start();
    Frames(300);  // the camera eases in from where the scene put it
    EXPECT_GT(CameraReach(), 2.5f);
    input->KeyEvent(KeyCode::W, true);
    for (int i = 0; i < 12; ++i) {
        Frames(10);
        EXPECT_GT(CameraReach(), 2.5f) << "after " << (i + 1) * 10 << " frames of walking";
    }
}

// Walking back or sideways turns the player first; by half a second it must walk at full speed,
// whatever the frame time.
TEST_F(PlayInTheCity, PlayerWalksAtSpeedHalfASecondAfterTurningBackOrAside) {
    for (float frameTime : {1.0f / 60, 1.0f / 50, 1.0f / 30}) {
        for (KeyCode key : {KeyCode::S, KeyCode::D}) {
            SCOPED_TRACE(::testing::Message() << "frame " << frameTime << " s, key " << static_cast<int>(key));
            Start();
            Frames(60);
            auto* mover = Player().GetComponent<ThirdPersonCharacter>();
            ASSERT_NE(mover, nullptr);
            auto flat = [&] {
                Vector3 p = Player().transform().Position();
                return Vector3{p.x, 0, p.z};
            };
            input->KeyEvent(key, true);
            std::vector<std::pair<double, Vector3>> track{{0.0, flat()}};
            const double t0 = engine.time().time;
            while (engine.time().time - t0 < 0.5 - 1e-6) {
                engine.RunFrame(frameTime);
                track.emplace_back(engine.time().time - t0, flat());
            }
            input->KeyEvent(key, false);
            // Speed over the last 0.1 s before the half second.
            auto from = std::find_if(track.begin(), track.end(), [](auto& s) { return s.first >= 0.4 - 1e-6; });
            const float speed = Vec::Distance(track.back().second, from->second) /
                                static_cast<float>(track.back().first - from->first);
            EXPECT_GE(speed, 0.95f * mover->moveSpeed);
        }
    }
}

TEST_F(PlayInTheCity, YawWrapsAndAHugePointerMoveLeavesEveryPoseFinite) {
    Start();
    Frames(30);
    input->SetAxisOverride("Mouse X", 1e36f);
    Frames(1);
    input->SetAxisOverride("Mouse X", 0);
    input->KeyEvent(KeyCode::W, true);
    Frames(60);
    auto* view = Eye().gameObject().GetComponent<PlayerCamera>();
    ASSERT_NE(view, nullptr);
    EXPECT_GE(view->x, 0);
    EXPECT_LT(view->x, 360);
    for (const Vector3& p : {Eye().Position(), Player().transform().Position()}) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    // Ordinary turning keeps the yaw in range as well, ten full turns to the left.
    input->SetAxisOverride("Mouse X", -2);
    Frames(600);
    EXPECT_GE(view->x, 0);
    EXPECT_LT(view->x, 360);
    // The smoothed yaw trails a steady turn by about speed x smoothing time, never a wrap's 360.
    EXPECT_LT(std::abs(Mathf::DeltaAngle(view->xSmooth, view->x)), 90);
}

struct AimCase {
    int gun;
    float pitch;  // degrees up
};

class AimTest : public PlayInTheCity, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTest, AimedShotsHitTheTargetUnderTheCrosshairTwentyUnitsAhead) {
    const AimCase c = GetParam();
    Data::Instance().SetPurchasedItemList({c.gun});
    Start();
    ClearTheStreets();
    GlobalConstant::ammoCount = 50;
    auto* view = Eye().gameObject().GetComponent<PlayerCamera>();
    ASSERT_NE(view, nullptr);
    // Turn away from the fountain, across the open plaza, and look up by the case's pitch.
    view->x += 180;
    view->y = -c.pitch;
    Frames(90);
    input->TapKey(KeyCode::B);
    Frames(3);
    input->KeyEvent(KeyCode::V, true);
    Frames(30);  // the shooting framing settles; the first shot waits 0.8 s
    const Vector3 from = Eye().Position(), ahead = Eye().Forward();
    ASSERT_FALSE(Physics::Raycast(from, ahead, 21)) << "the line of fire is not clear";
    GameObject& target = engine.CreateGameObject("Target");
    target.transform().SetPositionAndRotation(from + ahead * 20.0f, Rot::LookRotation(ahead));
    target.AddComponent<BoxCollider>().size = {3, 3, 0.5f};  // the spread and the recoil at 20 units
    log.Clear();
    Frames(150);
    input->KeyEvent(KeyCode::V, false);
    Frames(30);  // the last rounds arrive
    const int fired = 50 - GlobalConstant::ammoCount;
    ASSERT_GE(fired, 3);
    EXPECT_EQ(Lines("Shell"), 0);
    EXPECT_EQ(Lines("Target"), fired);
}

INSTANTIATE_TEST_SUITE_P(GunsAndPitches, AimTest,
                         ::testing::Values(AimCase{0, 0}, AimCase{1, 0}, AimCase{3, 0}, AimCase{0, 36},
                                           AimCase{1, 36}));

TEST_F(PlayInTheCity, PlayerPutIntoThePoolSwimsInItsWaterThenPlayEnds) {
    Start();
    GameObject* pool = engine.FindWithTag("pool");
    ASSERT_NE(pool, nullptr);
    const Bounds water = pool->GetComponent<BoxCollider>()->WorldBounds();
    Place(Player(), water.center + Vector3{0, water.extents.y + 0.2f, 0});
    Frames(60);
    const Vector3 at = Player().transform().Position();
    EXPECT_TRUE(Player().GetComponent<Animator>()->GetBool("isSwimming"));
    // Down in the basin, whose floor holds: the feet deep under the surface, so the lying swimmer
    // is in the water that is drawn there.
    EXPECT_LT(at.y, water.Max().y - 0.3f);
    EXPECT_GT(at.y, water.Min().y - 0.05f);
    GameObject* drawn = engine.Find("PoolWater");
    ASSERT_NE(drawn, nullptr);
    const Bounds shown = drawn->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_LT(Vec::Distance(shown.center, water.center), 0.01f);
    EXPECT_NEAR(shown.extents.y, water.extents.y, 0.01f);
    EXPECT_LT(std::abs(at.x - water.center.x), water.extents.x);
    EXPECT_LT(std::abs(at.z - water.center.z), water.extents.z);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    Frames(90);  // 2 s after the water was entered
    EXPECT_TRUE(GlobalConstant::isGameOver);
}

}  // namespace
}  // namespace hc
