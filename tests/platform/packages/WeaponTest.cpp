// The weapon package: a launcher firing projectiles that report their hits, the reload cycle,
// switching guns and the effect pool.
#include <string>
#include <vector>

#include "PackageFixture.h"
#include "platform/packages/EffectPool.h"
#include "platform/packages/GunUnit.h"
#include "platform/packages/Projectile.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace hc::test {
namespace {

TemplateRef Bullet() {
    return MakeTemplate("Bullet", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateGameObject("Bullet");
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.radius = 0.05f;
        sphere.isTrigger = true;
        auto& body = o.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.mass = 0.05f;
        o.AddComponent<Projectile>();
        return o;
    });
}

TemplateRef Spark() {
    return MakeTemplate("Spark", [](Engine& e) -> GameObject& { return e.CreateGameObject("Spark"); });
}

class Weapons : public PackageFixture {
  protected:
    ~Weapons() override { Projectile::hitHandler = nullptr; }

    // A gunman at the origin facing +z, with `guns` gun units under its launcher.
    WeaponLauncher& Gunman(int guns = 1) {
        GameObject& man = engine.CreateGameObject("Gunman");
        auto& capsule = man.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        man.AddComponent<Rigidbody>().isKinematic = true;
        GameObject& hand = engine.CreateGameObject("Launcher", &man.transform());
        hand.transform().SetLocalPosition({0, 1.4f, 0.1f});
        auto& launcher = hand.AddComponent<WeaponLauncher>();
        for (int i = 0; i < guns; ++i) {
            GameObject& g = engine.CreateGameObject("Gun" + std::to_string(i), &hand.transform());
            g.AddComponent<MeshRenderer>(MeshPrimitives::Box(), nullptr);
            GunUnit& gun = g.AddComponent<GunUnit>();
            gun.bullet = bullet;
            gun.spread = 0;
        }
        Step();  // built outside a template: the launcher gathers its guns at its start
        return launcher;
    }

    TemplateRef bullet = Bullet();
};

TEST_F(Weapons, ProjectileReportsWhatItHitButNeverItsShooter) {
    Solid("Wall", {0, 1.5f, 30}, {10, 4, 0.2f});  // thin: a fast shot must not pass through
    WeaponLauncher& launcher = Gunman();
    std::vector<std::string> hits;
    Projectile::hitHandler = [&](Projectile&, const ProjectileHit& hit) {
        hits.push_back(hit.gameObject->name);
    };
    Step();
    launcher.FireCurrent();
    EXPECT_EQ(launcher.CurrentGun()->ShotsLaunched(), 1);
    EXPECT_EQ(launcher.CurrentGun()->ammo, 29);
    Step(40);
    EXPECT_EQ(hits, std::vector<std::string>{"Wall"});
    EXPECT_EQ(engine.Find("Bullet"), nullptr);  // gone after its hit
}

TEST_F(Weapons, TheLayerMatrixDecidesWhatARoundStrikes) {
    constexpr int kRoundLayer = 9, kDebrisLayer = 10;
    Physics::IgnoreLayerCollision(kRoundLayer, kDebrisLayer);
    Solid("Debris", {0, 1.5f, 10}, {10, 4, 0.2f}).layer = kDebrisLayer;
    Solid("Wall", {0, 1.5f, 30}, {10, 4, 0.2f});
    WeaponLauncher& launcher = Gunman();
    launcher.CurrentGun()->bullet = MakeTemplate("Bullet", [inner = bullet](Engine& e) -> GameObject& {
        GameObject& o = inner->Build(e);
        o.layer = kRoundLayer;
        return o;
    });
    std::vector<std::string> hits;
    Projectile::hitHandler = [&](Projectile&, const ProjectileHit& hit) {
        hits.push_back(hit.gameObject->name);
    };
    Step();
    launcher.FireCurrent();
    Step(40);
    EXPECT_EQ(hits, std::vector<std::string>{"Wall"});
}

TEST_F(Weapons, WithoutAHandlerTheFirstHitEffectShowsThroughThePool) {
    Solid("Wall", {0, 1.5f, 10}, {10, 4, 1});
    auto& pool = engine.CreateGameObject("Pool").AddComponent<EffectPool>();
    WeaponLauncher& launcher = Gunman();
    Step();
    launcher.CurrentGun()->bullet = MakeTemplate("Bullet", [inner = bullet](Engine& e) -> GameObject& {
        GameObject& o = inner->Build(e);
        o.GetComponent<Projectile>()->hitEffects = {Spark()};
        return o;
    });
    launcher.FireCurrent();
    Step(20);
    ASSERT_EQ(pool.LiveCount(), 1);
    GameObject* spark = engine.Find("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(spark->transform().Position().z, 9.5f, 0.3f);  // at the wall's face
}

TEST_F(Weapons, MagazineEmptiesThenReloadsAfterTheReloadTime) {
    WeaponLauncher& launcher = Gunman();
    GunUnit& gun = *launcher.CurrentGun();
    gun.bullet = nullptr;
    gun.ammo = gun.ammoMax = 3;
    gun.fireRate = 0.1f;
    gun.reloadTime = 1;
    Step();
    int frame = 0, emptiedAt = -1, reloadedAt = -1;
    for (; frame < 150 && reloadedAt < 0; ++frame) {
        launcher.FireCurrent();
        Step();
        if (gun.reloading && emptiedAt < 0) emptiedAt = frame;
        if (emptiedAt >= 0 && !gun.reloading) reloadedAt = frame;
    }
    // Three shots at one every 0.1 s (5 frames), then a second of reloading.
    EXPECT_EQ(gun.ShotsLaunched(), 3);
    EXPECT_NEAR(emptiedAt, 12, 2);
    EXPECT_NEAR(reloadedAt - emptiedAt, 50, 1);
    EXPECT_EQ(gun.ammo, 3);
}

TEST_F(Weapons, UnlimitedMagazineNeverReloads) {
    WeaponLauncher& launcher = Gunman();
    GunUnit& gun = *launcher.CurrentGun();
    gun.bullet = nullptr;
    gun.ammo = gun.ammoMax = 2;
    gun.infinityAmmo = true;
    gun.fireRate = 0;
    Step();
    for (int i = 0; i < 20; ++i) {
        launcher.FireCurrent();
        Step();
        ASSERT_FALSE(gun.reloading);
    }
    EXPECT_EQ(gun.ShotsLaunched(), 20);
}

TEST_F(Weapons, SwitchingCyclesTheOwnedGunsAndShowsOnlyTheOneInHand) {
    WeaponLauncher& launcher = Gunman(5);
    launcher.ownedGuns = {2, 0, 4};
    launcher.SetCurrentWeapon(2);
    Step();
    for (int expected : {0, 4, 2, 0}) {
        launcher.SwitchWeapon();
        EXPECT_EQ(launcher.currentWeapon, expected);
        for (int i = 0; i < 5; ++i) {
            GunUnit* gun = launcher.Gun(i);
            EXPECT_EQ(gun->active, i == expected);
            EXPECT_EQ(gun->gameObject().GetComponent<MeshRenderer>()->IsEnabled(), i == expected);
        }
    }
    launcher.LaunchWeapon(7);  // outside the list: becomes current, fires nothing
    EXPECT_EQ(launcher.CurrentGun(), nullptr);
}

TEST_F(Weapons, PoolTakesEffectsBackAfterTheirLifetimeAndReusesThem) {
    auto& pool = engine.CreateGameObject("Pool").AddComponent<EffectPool>();
    Step();
    ASSERT_EQ(EffectPool::Instance.Get(), &pool);
    TemplateRef spark = Spark();
    GameObject* first = pool.Spawn(spark, {1, 2, 3}, kIdentity, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().Position(), (Vector3{1, 2, 3}));
    Step(49);
    EXPECT_TRUE(first->ActiveInHierarchy());
    Step(2);
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_EQ(pool.IdleCount(), 1);
    GameObject* second = pool.Spawn(spark, {4, 5, 6}, kIdentity, 1);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->transform().Position(), (Vector3{4, 5, 6}));
    EXPECT_EQ(pool.CreatedCount(), 1);
    // A copy parented to something that goes away goes with it; the pool forgets it.
    GameObject& victim = engine.CreateGameObject("Victim");
    second->transform().SetParent(&victim.transform());
    engine.Destroy(victim);
    Step(60);
    EXPECT_EQ(pool.LiveCount(), 0);
    EXPECT_EQ(pool.IdleCount(), 0);
    engine.Destroy(pool.gameObject());
    Step();
    EXPECT_FALSE(EffectPool::Instance);
}

}  // namespace
}  // namespace hc::test
