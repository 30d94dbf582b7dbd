/*
 * Turns a character root into the playable player and fits out the camera rig of a gameplay scene.
 * EquipPlayer first finds or adds the base components, then adds the controllers that point at
 * them, then strike volumes and weapons below the root, and finally sets the layer of the whole
 * tree. AddPlayerSceneParts needs no player: it sets up the camera, the touch zones and the
 * gamepad buttons and hands back pointers to the first two. Both install the game layers and the
 * projectile hit rules, so neither relies on the other having run first.
 */
#include "content/player/PlayerSetup.h"

#include <array>
#include <string>
#include <string_view>

#include "content/ContentSettings.h"
#include "content/GameLayers.h"
#include "content/animation/CharacterControllers.h"
#include "content/characters/CharacterBody.h"
#include "content/characters/WeaponLoadout.h"
#include "content/effects/EffectTemplates.h"
#include "content/sounds/GameSounds.h"
#include "content/driving/VehicleEntry.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/packages/CameraShake.h"
#include "platform/packages/HeadLookController.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "player/FightController.h"
#include "player/FireButtonHandler.h"
#include "player/GameGunUnit.h"
#include "player/GameWeaponLauncher.h"
#include "player/HealthController.h"
#include "player/PlayerCamera.h"
#include "player/PlayerControls.h"
#include "player/ProjectileHitHandler.h"
#include "player/ShootingController.h"
#include "player/SwimmingController.h"
#include "player/ThirdPersonUserControl.h"

namespace hc {

namespace {

// Returns the component already on the object with its settings untouched, or adds a new one with
// defaults.
template <class T>
T& Ensure(GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// Depth-first search by exact name. The root itself is not tested, and a match deep under an
// earlier child wins over a direct child that comes later.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}

// The order of names is a priority: the whole tree is searched for the first name before the
// second is tried, wherever the two sit.
Transform* FindFirst(Transform& root, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (Transform* t = FindBelow(root, name)) return t;
    }
    return nullptr;
}

// ---- weapons ----------------------------------------------------------------------------------

void CopyGun(const GunUnit& from, GunUnit& to) {
    // Copies field by field, since source and target are separate components on the same object. A
    // setting added to GunUnit has to be added here too, or it falls back to its default when a
    // gun is converted.
    to.ammo = from.ammo;
    to.ammoMax = from.ammoMax;
    to.infinityAmmo = from.infinityAmmo;
    to.fireRate = from.fireRate;
    to.reloadTime = from.reloadTime;
    to.lastShotTime = from.lastShotTime;
    to.reloadStartTime = from.reloadStartTime;
    to.reloading = from.reloading;
    to.active = from.active;
    to.isAIGun = from.isAIGun;
    to.isPistol = from.isPistol;
    to.shakeForce = from.shakeForce;
    to.bullet = from.bullet;
    to.bulletsPerShot = from.bulletsPerShot;
    to.spread = from.spread;
    to.bulletSpeed = from.bulletSpeed;
    to.bulletLifetime = from.bulletLifetime;
    to.muzzleFlash = from.muzzleFlash;
    to.muzzleLifetime = from.muzzleLifetime;
    to.shell = from.shell;
    to.shellSpeed = from.shellSpeed;
    to.shellLifetime = from.shellLifetime;
    to.muzzlePoint = from.muzzlePoint;
    to.shellPoint = from.shellPoint;
    to.model = from.model;
    // Owner and audio source are copied only when set, so an empty one does not overwrite what the
    // new unit already has.
    if (from.owner) to.owner = from.owner;
    to.soundGun = from.soundGun;
    to.soundReloading = from.soundReloading;
    to.soundReloaded = from.soundReloaded;
    if (from.audioSource) to.audioSource = from.audioSource;
}

// A body without a right hand holds its guns at the chest, pointing ahead.
BodyParts HandsOf(Engine& engine, GameObject& root) {
    // Fills in the right hand and leaves the other parts at their defaults. The forearm bone is
    // preferred to the hand bone.
    BodyParts parts;
    parts.handR = FindFirst(root.transform(), {"lowerArm.R", "Hand_R"});
    if (!parts.handR) {
        GameObject& holder = engine.CreateGameObject("GunHand", &root.transform());
        holder.transform().SetLocalPosition({0.22f, 1.3f, 0.3f});
        // The loadout turns guns to run down a forearm; undo that for a plain holder.
        holder.transform().SetLocalRotation(Rot::Euler(-90, 0, 0));
        parts.handR = &holder.transform();
    }
    return parts;
}

// ---- striking volumes -------------------------------------------------------------------------

bool HasStrikeVolumes(GameObject& root) {
    // Inactive objects are searched as well. Both conditions must hold: a solid collider with the
    // tag, or a trigger without it, does not count.
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->isTrigger && c->gameObject().CompareTag("fightingOrgan")) return true;
    }
    return false;
}

// One striking volume: the bone names to try in order, the name of the object to create, and its
// size.
struct Limb {
    std::array<const char*, 2> parts;
    const char* volume;
    // Measured from the root. Left and right mirror each other in x, fists at 1.1 and feet at 0.3
    // height, all 0.35 ahead of the body.
    Vector3 fallback;  // on a body without the part
    float radius;
};
const std::array<Limb, 4> kLimbs{{
    {{"Fist.R", "Hand_R"}, "FistStrike.R", {0.25f, 1.1f, 0.35f}, 0.12f},
    {{"Fist.L", "Hand_L"}, "FistStrike.L", {-0.25f, 1.1f, 0.35f}, 0.12f},
    {{"Foot.R", "Foot_R"}, "FootStrike.R", {0.12f, 0.3f, 0.35f}, 0.14f},
    {{"Foot.L", "Foot_L"}, "FootStrike.L", {-0.12f, 0.3f, 0.35f}, 0.14f},
}};

void AddStrikeVolumes(Engine& engine, GameObject& root) {
    // One existing volume is enough to skip all four, so a body that brings its own must bring the
    // full set.
    if (HasStrikeVolumes(root)) return;
    for (const Limb& limb : kLimbs) {
        Transform* part = FindFirst(root.transform(), {limb.parts[0], limb.parts[1]});
        // Hung on the bone, the volume follows the animated limb. Without the bone it hangs on the
        // root and stays at the fallback spot while the limb moves.
        GameObject& volume = engine.CreateGameObject(limb.volume, part ? part : &root.transform());
        volume.tag = "fightingOrgan";
        volume.layer = root.layer;
        if (!part) volume.transform().SetLocalPosition(limb.fallback);
        auto& sphere = volume.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = limb.radius;
    }
}

// ---- the key-F shooter's ball -----------------------------------------------------------------

TemplateRef BallTemplate() {
    // Static, so the template is made on the first call and later players share it.
    static const TemplateRef ball = MakeTemplate("ThrownBall", [](Engine& engine) -> GameObject& {
        GameObject& o = engine.CreateGameObject("ThrownBall");
        o.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        o.AddComponent<SphereCollider>();
        o.AddComponent<Rigidbody>().mass = 0.3f;
        // Also static: every run of the builder reuses this one material instead of making another
        // per ball.
        static const auto look = std::make_shared<Material>(Color{0.9f, 0.3f, 0.2f, 1}, "ball");
        o.AddComponent<MeshRenderer>(MeshPrimitives::Sphere(), look);
        return o;
    });
    return ball;
}

// ---- the scene --------------------------------------------------------------------------------

UITexture Crosshair(const std::string& name, Color color) {
    // A texture already registered under this name wins, and the colour argument is then ignored.
    // The drawn cross is registered below, so a second call ends here.
    if (auto known = TextureLibrary::Find(name)) return known->AsUITexture();
    constexpr int kSize = 32;
    auto texture = Texture::Create(kSize, kSize, Color{0, 0, 0, 0});
    texture->name = name;
    for (int i = 0; i < kSize; ++i) {
        // Skips 13 to 18, which leaves four arms of 13 pixels (0 to 12 and 19 to 31), each two
        // pixels wide on rows or columns 15 and 16.
        if (i > 12 && i < 19) continue;  // an open centre keeps the target in sight
        for (int w = 15; w <= 16; ++w) {
            texture->SetPixel(i, w, color);
            texture->SetPixel(w, i, color);
        }
    }
    // Two diagonal pixels mark the exact middle of the gap.
    texture->SetPixel(15, 15, color);
    texture->SetPixel(16, 16, color);
    TextureLibrary::Register(name, texture);
    return texture->AsUITexture();
}

// A zone's index is its place in this sequence, and other code addresses zones by index, so new
// ones belong at the end. Three pairs share a rectangle: Fire1 with punch, switchGun with kick,
// and the two SwichControl buttons. Only one of a pair should be switched on at a time.
TouchControls& AddTouchControls(Engine& engine) {
    GameObject& object = engine.CreateGameObject("TouchControls");
    auto& touch = object.AddComponent<TouchControls>();
    touch.AddButton("Fire1", {1090, 140, 160, 160});
    touch.AddButton("switchGun", {1130, 330, 120, 80});
    touch.AddButton("SwichControlShoot", {1140, 610, 120, 80});
    touch.AddJoystick("Move", {30, 30, 380, 380});
    touch.AddButton("Jump", {930, 40, 120, 120});
    touch.AddButton("punch", {1090, 140, 160, 160});
    touch.AddButton("kick", {1130, 330, 120, 80});
    touch.AddButton("Run", {930, 180, 120, 90});
    touch.AddButton("SwichControlFight", {1140, 610, 120, 80});
    touch.AddJoystick("Look", {560, 120, 500, 480}, "Mouse X", "Mouse Y").radius = 120;
    // The fight layout; the shoot button waits for the first gun.
    for (int zone : {0, 1, 8, 2}) {
        touch.SetZoneHidden(zone, true);
        touch.SetZoneEnabled(zone, false);
    }
    return touch;
}

}  // namespace

// Converts the gun units first and the launcher second, so that GatherGunUnits runs when the
// game's own units are in place. Without a launcher it returns null and leaves any gun units as
// they are.
GameWeaponLauncher* UseGameWeapons(Engine& engine, GameObject& character) {
    WeaponLauncher* found = character.GetComponentInChildren<WeaponLauncher>(true);
    if (!found) return nullptr;
    // The search starts at the launcher's object, so guns elsewhere on the character are not
    // converted.
    for (GunUnit* gun : found->gameObject().GetComponentsInChildren<GunUnit>(true)) {
        // Already converted units are passed over, which lets the function run again on the same
        // character.
        if (dynamic_cast<GameGunUnit*>(gun)) continue;
        CopyGun(*gun, gun->gameObject().AddComponent<GameGunUnit>());
        engine.Destroy(*gun);
    }
    // The launcher is already the game's type: its settings stay, and only its list of guns is
    // refreshed.
    if (auto* game = dynamic_cast<GameWeaponLauncher*>(found)) {
        game->GatherGunUnits();
        return game;
    }
    auto& launcher = found->gameObject().AddComponent<GameWeaponLauncher>();
    // The old launcher's settings are read before it is destroyed, and the owned guns move over
    // with it. A new launcher setting needs a line here as well.
    launcher.currentWeapon = found->currentWeapon;
    launcher.isPlayer = found->isPlayer;
    launcher.hideUnheldGuns = found->hideUnheldGuns;
    launcher.ownedGuns = found->ownedGuns;
    launcher.ownedPosition = found->ownedPosition;
    launcher.GatherGunUnits();
    engine.Destroy(*found);
    return &launcher;
}

// Run it once per root. The base components are reused if present, but the controllers further
// down are added without a check, so a second run would double them.
void EquipPlayer(Engine& engine, GameObject& root) {
    // New components on a live object are created at once; switched off, they wait until their
    // fields are set.
    const bool live = root.ActiveInHierarchy();
    // Skipped for a root that is already off, itself or through a parent; such a root is also not
    // switched on at the end.
    if (live) root.SetActive(false);
    const GameSounds& sounds = GameSounds::Get();

    // The effect point comes first among the children; make one before anything else is added.
    Transform* hitPoint = FindBelow(root.transform(), "HitPoint");
    if (!hitPoint) {
        GameObject& mark = engine.CreateGameObject("HitPoint", &root.transform());
        mark.transform().SetLocalPosition({0, 1.3f, 0.1f});
        hitPoint = &mark.transform();
    }

    // An existing body keeps its own mass and constraints. A new one has its rotation frozen, or
    // collisions would tip the upright capsule over.
    if (!root.GetComponent<Rigidbody>()) {
        auto& body = root.AddComponent<Rigidbody>();
        body.mass = 70;
        body.constraints = RigidbodyConstraints::FreezeRotation;
    }
    CapsuleCollider* capsule = root.GetComponent<CapsuleCollider>();
    if (!capsule) {
        capsule = &root.AddComponent<CapsuleCollider>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        capsule->center = {0, 0.9f, 0};
    }
    auto& animator = Ensure<Animator>(root);
    // A controller set by the template is kept; the player's fills an empty slot.
    if (!animator.controller) animator.controller = CharacterControllers::Player();
    AudioSource* voice = root.GetComponent<AudioSource>();
    if (!voice) {
        voice = &root.AddComponent<AudioSource>();
        voice->playOnAwake = false;
    }
    auto& mover = Ensure<ThirdPersonCharacter>(root);
    // The player turns twice as fast as a pedestrian, so a reversal walks off within half a second.
    mover.stationaryTurnSpeed = 360;
    mover.movingTurnSpeed = 720;
    Ensure<HeadLookController>(root);
    // Comes after the capsule, whose measurements it copies, so that navigation avoids the same
    // shape physics uses.
    if (!root.GetComponent<NavMeshObstacle>()) {
        auto& obstacle = root.AddComponent<NavMeshObstacle>();
        obstacle.radius = capsule->radius;
        obstacle.height = capsule->height;
        obstacle.center = capsule->center;
    }

    auto& control = root.AddComponent<ThirdPersonUserControl>();
    control.m_Character = mover;
    control.animator = animator;

    auto& fight = root.AddComponent<FightController>();
    fight.animator = animator;
    fight.source = *voice;
    fight.punchSound = sounds.punch;
    fight.kickSound = sounds.kick;

    auto& health = root.AddComponent<HealthController>();
    health.animator = animator;
    health.controler = control;
    health.bloodparticle = EffectTemplates::Blood();
    health.particlePos = hitPoint;

    auto& swim = root.AddComponent<SwimmingController>();
    swim.animator = animator;
    swim.noSkybox = RenderSettings::MakeSkyMaterial(
        Color{0.02f, 0.12f, 0.2f, 1}, Color{0.04f, 0.2f, 0.28f, 1}, Color{0.01f, 0.06f, 0.1f, 1});

    AddStrikeVolumes(engine, root);

    // Guns are handed out only when no launcher exists below the root, active or not. HandsOf is
    // called just in that case, so an armed body gets no spare GunHand object.
    if (!root.GetComponentInChildren<WeaponLauncher>(true))
        WeaponLoadout::ArmPlayer(engine, HandsOf(engine, root));
    GameWeaponLauncher* launcher = UseGameWeapons(engine, root);
    if (launcher) {
        launcher->isPlayer = true;
        // The input controller shows the gun in hand; a switch in fist-fight mode must not draw one.
        launcher->hideUnheldGuns = false;
        // One slot per gun unit, with null where a gun has no model, so an index means the same
        // gun in both lists. If the second of three guns lacks a model, the list is model, null,
        // model.
        control.GunsObjects.clear();
        for (const Ref<GunUnit>& gun : launcher->gunUnits) {
            control.GunsObjects.emplace_back(gun && gun->model ? gun->model.Get() : nullptr);
            if (gun && gun->model) gun->model->SetActive(false);
        }
    }
    // The launcher may be null here if arming left none below the root.
    root.AddComponent<FireButtonHandler>().launcher = launcher;
    root.AddComponent<ShootingController>().bulletTemplate = BallTemplate();
    VehicleEntry::AddPlayerEntry(root);

    ProjectileHitHandler::Install();
    // The whole body on the player's layer, so the camera's line of sight passes through it.
    GameLayers::Install();
    // Runs after the strike volumes, guns and effect point exist, because it reaches only the
    // children present at the time.
    GameLayers::SetLayerRecursively(root, GameLayers::kPlayer);
    if (live) root.SetActive(true);
}

PlayerSceneParts AddPlayerSceneParts(Engine& engine, GameObject& rig, ControlMode mode) {
    PlayerSceneParts parts;
    // A rig that already has a camera keeps its own clip planes.
    if (!rig.GetComponent<Camera>()) {
        auto& camera = rig.AddComponent<Camera>();
        camera.nearClipPlane = 0.2f;
        camera.farClipPlane = 800;
    }
    auto& view = Ensure<PlayerCamera>(rig);
    // Over the right shoulder in both framings: the camera's centre line, which applies the shots,
    // passes beside the player even while the camera is still easing between them.
    view.cameraDistance = 3.2f;
    view.targetOffset = {0.45f, 1.65f, 0};
    // Copied from the walking framing just set, so these lines must stay below it. The shooting
    // framing has separate fields and is closer, 1.8 against 3.2.
    view.temp_CameraDistance = view.cameraDistance;
    view.temp_offset = view.targetOffset;
    view.distance = view.cameraDistance;
    view.ShotingCameraDistanc = 1.8f;
    view.ShootingtargetOffset = {0.75f, 1.6f, 0};
    GameLayers::Install();
    view.lineOfSightMask = GameLayers::LineOfSightMask();
    view.visibleMouseCursor = true;  // the HUD's buttons need the pointer in both modes
    view.crosshairImage = Crosshair("crosshair", Color{1, 1, 1, 0.9f});
    view.crosshairImage2 = Crosshair("crosshair_target", Color{1, 0.2f, 0.15f, 1});
    // An effect list the rig already carries is left alone.
    if (view.hiteEffect.empty()) view.hiteEffect = {EffectTemplates::Blood()};
    parts.camera = &view;
    // After the camera components: it jolts where they placed the camera.
    Ensure<CameraShake>(rig);

    TouchControls& touch = AddTouchControls(engine);
    // The controls are created in both modes and merely switched off outside touch mode, so the
    // returned pointer is set either way.
    if (mode != ControlMode::touch) touch.gameObject().SetActive(false);
    parts.touchControls = &touch;

    // Without an input service the gamepad buttons are skipped and the rest still works.
    if (InputService* input = InputService::Current()) PlayerControls::DefineGamepadButtons(*input);
    ProjectileHitHandler::Install();
    return parts;
}

PlayerSceneParts AddPlayerSceneParts(Engine& engine, GameObject& rig) {
    return AddPlayerSceneParts(engine, rig, ContentSettings::controlMode);
}

}  // namespace hc
