/*
 * Checks how hits and pickups change the player's health, coins and flags, first through the
 * controller's trigger callbacks and then through projectile hits. The tests call the callbacks
 * directly with colliders parked far away, so physics delivers nothing by itself. Results are read
 * from static GlobalConstant fields, the effect pool's live count, the hit sound's source and the
 * log. Damage shows at once, while death is handled in a later frame, so tests of dying run Frames
 * after the last hit.
 */
#include "PlayerFixture.h"
#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "core/StatusInGame.h"
#include "hud/SoundManger.h"
#include "platform/audio/AudioSource.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/HeadLookController.h"
#include "platform/packages/Projectile.h"
#include "platform/packages/ProjectileHit.h"
#include "platform/physics/SphereCollider.h"
#include "player/HealthController.h"
#include "player/ThirdPersonUserControl.h"

namespace hc::testing {
namespace {

// The built object carries only a name, which is enough for the pool to count it and for
// engine.Find to locate it. The lambda keeps the pointer, not the text, so pass a literal or
// another string that outlives the template.
TemplateRef Marker(const char* name) {
    return MakeTemplate(name, [name](Engine& e) -> GameObject& { return e.CreateGameObject(name); });
}

class HealthControllerTest : public PlayerFixture {
  protected:
    HealthControllerTest() {
        AddGameControl(ControlMode::simple);
        GameObject& sounds = engine.CreateGameObject("SoundManager");
        hitSource = &engine.CreateGameObject("effects", &sounds.transform()).AddComponent<AudioSource>();
        // With playOnAwake on, the source could be playing before any hit, and the check that a
        // harmless fist stays silent would mean nothing.
        hitSource->playOnAwake = false;
        auto& manager = sounds.AddComponent<SoundManger>();
        // 4000 mono samples at 8000 Hz last half a second, so the source is still playing when a
        // test looks right after the hit.
        manager.S_playerHitSound = AudioClip::Create("hit", std::vector<float>(4000, 0.2f), 1, 8000);
        manager.tempSoundPlay = *hitSource;
        pool = &engine.CreateGameObject("EffectPool").AddComponent<EffectPool>();

        player = &AddBody();
        player->AddComponent<HeadLookController>();
        control = &player->AddComponent<ThirdPersonUserControl>();
        health = &player->AddComponent<HealthController>();
        health->bloodparticle = Marker("Blood");
        health->particlePos = &engine.CreateGameObject("Chest", &player->transform()).transform();
        // These differ from 100 and false on purpose, so the start test can tell that the frame
        // below overwrote them.
        GlobalConstant::playerHealth = 40;
        GlobalConstant::isFastRunnig = true;
        Frames(1);
    }

    // Returns the collider because the trigger callbacks take one; the tag alone makes it a fist,
    // a bag or a shop.
    Collider& Thing(const char* tag) {
        GameObject& thing = engine.CreateGameObject(tag);
        thing.tag = tag;
        thing.transform().SetPosition({200, 0, 200});  // away from the player: only the calls here count
        auto& sphere = thing.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        return sphere;
    }

    AudioSource* hitSource = nullptr;
    EffectPool* pool = nullptr;
    GameObject* player = nullptr;
    ThirdPersonUserControl* control = nullptr;
    HealthController* health = nullptr;
};

TEST_F(HealthControllerTest, StartSetsFullHealthAndNoSprint) {
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100);
    EXPECT_FALSE(GlobalConstant::isFastRunnig);
    EXPECT_FLOAT_EQ(health->HP, 100);
}

TEST_F(HealthControllerTest, EnemyFistCostsOneHealthOnlyWhileTheEnemyFights) {
    Collider& fist = Thing("EnemyfightingOrgan");
    health->OnTriggerEnter(fist);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100);
    EXPECT_FALSE(hitSource->isPlaying());
    EXPECT_EQ(pool->LiveCount(), 0);

    GlobalConstant::isEnemyFight = true;
    health->OnTriggerEnter(fist);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 99);
    EXPECT_TRUE(hitSource->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "istriggerCall"));
    EXPECT_EQ(pool->LiveCount(), 1);
}

TEST_F(HealthControllerTest, HundredFistsKillOnceAndDeathIsHandledOnce) {
    GlobalConstant::isEnemyFight = true;
    Collider& fist = Thing("EnemyfightingOrgan");
    // Ninety-nine hits at 1 each leave health at 1, so the frame after them must not end the game;
    // the hundredth reaches 0.
    for (int i = 0; i < 99; ++i) health->OnTriggerEnter(fist);
    Frames(1);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    EXPECT_FALSE(health->isDead);
    health->OnTriggerEnter(fist);
    Frames(1);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 0);
    EXPECT_TRUE(GlobalConstant::isGameOver);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(player->GetComponent<Animator>()->GetBool("isDead"));
    EXPECT_FALSE(control->IsEnabled());
    EXPECT_FALSE(player->GetComponent<HeadLookController>()->IsEnabled());

    // Later frames change nothing, even with the flags put back by hand.
    GlobalConstant::isGameOver = false;
    control->SetEnabled(true);
    Frames(3);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    EXPECT_TRUE(control->IsEnabled());

    // Recovery does not undo a death: both the field and the animator parameter stay set.
    health->RecoverPlayer();
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(player->GetComponent<Animator>()->GetBool("isDead"));
}

TEST_F(HealthControllerTest, HealthBagRefillsOnlyBelowFull) {
    struct Case {
        float health;
        bool consumed;
    };
    // The bag refills to exactly 100 rather than adding a fixed amount, and even 99.5 is low
    // enough to consume it. At 100 it stays in the world.
    for (const Case c : {Case{100, false}, Case{99.5f, true}, Case{1, true}}) {
        SCOPED_TRACE(c.health);
        Collider& bag = Thing("healthBag");
        GlobalConstant::playerHealth = c.health;
        health->OnTriggerEnter(bag);
        EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100);
        EXPECT_EQ(bag.gameObject().IsDestroying(), c.consumed);
    }
}

TEST_F(HealthControllerTest, MoneyAddsOneOfTheListedAmountsAndDisappears) {
    std::set<int> seen;
    // Forty bags give each of the three amounts room to turn up, which the set comparison at the
    // end demands.
    for (int i = 0; i < 40; ++i) {
        const int before = Data::Instance().GetCoins();
        // No frame runs between the two calls, so the bag is marked for destruction but its
        // reference can still be used.
        Collider& money = Thing("money");
        health->OnTriggerEnter(money);
        // A second report of the same bag (a fist on the same body) pays nothing more.
        health->OnTriggerEnter(money);
        const int gained = Data::Instance().GetCoins() - before;
        EXPECT_TRUE(gained == 100 || gained == 250 || gained == 50) << gained;
        EXPECT_TRUE(money.gameObject().IsDestroying());
        seen.insert(gained);
    }
    EXPECT_EQ(seen, (std::set<int>{50, 100, 250}));
}

// Stay sets the flag for the shop and ignores the other collider, but exit clears it whichever
// collider is left; the next stay on the shop restores it.
TEST_F(HealthControllerTest, GunShopFlagFollowsStayAndAnyExit) {
    Collider& shop = Thing("GunShopingPoint");
    Collider& other = Thing("street");
    health->OnTriggerStay(shop);
    EXPECT_TRUE(GlobalConstant::isOnGunShopingPoint);
    health->OnTriggerExit(other);
    EXPECT_FALSE(GlobalConstant::isOnGunShopingPoint);
    health->OnTriggerStay(shop);
    EXPECT_TRUE(GlobalConstant::isOnGunShopingPoint);
    health->OnTriggerStay(other);
    EXPECT_TRUE(GlobalConstant::isOnGunShopingPoint);
}

// ---- projectile hits --------------------------------------------------------------------------

class ProjectileHitTest : public HealthControllerTest {
  protected:
    ProjectileHitTest() {
        ProjectileHitHandler::Install();
        GameObject& shot = engine.CreateGameObject("Bullet");
        // The vehicles are never given a position, so this one lets a test tell an effect placed
        // at the projectile from one placed at the struck object.
        shot.transform().SetPosition({3, 1, 4});
        projectile = &shot.AddComponent<Projectile>();
        projectile->hitEffects = {Marker("OnCharacter"), Marker("OnVehicle")};
    }
    void HitObject(GameObject& struck) {
        ProjectileHitHandler::OnHit(*projectile, ProjectileHit{&struck, nullptr});
    }
    GameObject& Vehicle(const char* name, float hp) {
        GameObject& v = engine.CreateGameObject(name);
        v.tag = "Vehicle";
        v.AddComponent<StatusInGame>().hp = hp;
        return v;
    }
    Projectile* projectile = nullptr;
};

TEST_F(ProjectileHitTest, PlayerLosesTwoAndBleedsWhileAlive) {
    struct Case {
        float before, after;
        int effects;
    };
    // An effect appears only if health is still above 0 after losing 2: 100 gives 98 and one
    // effect, 2 gives 0 and none. Health is not clamped, so 1.5 becomes -0.5.
    for (const Case c : {Case{100, 98, 1}, Case{2, 0, 0}, Case{1.5f, -0.5f, 0}}) {
        SCOPED_TRACE(c.before);
        GlobalConstant::playerHealth = c.before;
        const int live = pool->LiveCount();
        HitObject(*player);
        EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, c.after);
        EXPECT_EQ(pool->LiveCount() - live, c.effects);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Player"));
    // At health 2 the hit leaves 0 and play ends on the next frame.
    GlobalConstant::playerHealth = 2;
    HitObject(*player);
    Frames(1);
    EXPECT_TRUE(GlobalConstant::isGameOver);
}

TEST_F(ProjectileHitTest, BikeCostsTheRiderFiveAndCarsLoseTheirHealth) {
    GameObject& bike = Vehicle("Bike", 100);
    GameObject& car = Vehicle("Car", 100);
    // The lambda refers to a local object; the fixture's constructor clears the hook before the
    // next test.
    ProjectileHitHandler::isBike = [&](GameObject& v) { return &v == &bike; };

    HitObject(bike);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 95);
    EXPECT_FLOAT_EQ(bike.GetComponent<StatusInGame>()->hp, 100);
    EXPECT_EQ(pool->LiveCount(), 0);

    HitObject(car);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 95);
    EXPECT_FLOAT_EQ(car.GetComponent<StatusInGame>()->hp, 0);
    ASSERT_EQ(pool->LiveCount(), 1);
    EXPECT_NE(engine.Find("OnVehicle"), nullptr);
    EXPECT_TRUE(Vec::ApproxEqual(engine.Find("OnVehicle")->transform().Position(), {3, 1, 4}));
}

TEST_F(ProjectileHitTest, OtherObjectsAndMissingPoolChangeNothingBut) {
    GameObject& wall = AddWall({0, 0, 5}, {1, 1, 1});
    HitObject(wall);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100);
    engine.Destroy(pool->gameObject());
    // The frame completes the destruction, so the next hit finds no pool. The fixture's pool
    // pointer must not be used after this.
    Frames(1);
    GameObject& car = Vehicle("Car", 100);
    HitObject(car);
    EXPECT_FLOAT_EQ(car.GetComponent<StatusInGame>()->hp, 0);  // damage without effects
}

}  // namespace
}  // namespace hc::testing
