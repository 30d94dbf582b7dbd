/*
 * Assembles the gameplay scene: sky, effects, HUD, camera rig, traffic, props, population and the
 * game controller. The chosen layout gives a spawn point and heading that the tutorial, camera,
 * props and player start all use. Objects made early are passed to later steps, so the order of
 * calls matters: the canvas and camera rig have to exist before the parts that refer to them. The
 * rig and the population object are built inactive and handed to the controller with the player
 * and city templates.
 */
#include "content/gameplay/GameplayScene.h"

#include <cstdint>

#include "ai/CreateAI.h"
#include "content/ContentSettings.h"
#include "content/cars/SkidmarkLayer.h"
#include "content/ads/AdObjects.h"
#include "content/GameLayers.h"
#include "content/characters/PedestrianTemplates.h"
#include "content/characters/PlayerTemplates.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/effects/EffectTemplates.h"
#include "content/hud/HudBuilder.h"
#include "content/hud/TutorialBuilder.h"
#include "content/player/PlayerSetup.h"
#include "content/props/WorldProps.h"
#include "content/sounds/SceneSounds.h"
#include "content/traffic/CityTraffic.h"
#include "content/driving/VehicleEntry.h"
#include "content/vehicles/VehicleTemplates.h"
#include "core/AIContoller.h"
#include "core/GameControl.h"
#include "core/GameController.h"
#include "core/GameOvertTextType.h"
#include "hud/GameUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/packages/CameraShake.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "player/PlayerCamera.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

namespace {

// Where the player starts and which way they face, the heading being a yaw in degrees.
struct Layout {
    Vector3 spawn;
    float heading;
};

// The city is the same every run: its seed belongs to the game, not to the run.
constexpr std::uint64_t kCitySeed = CityGenerator::kDefaultSeed;

Layout LayoutOf(GameplayLayout layout) {
    const auto& points = CityBuilder::Layout(kCitySeed)->spawnPoints;
    // The City layout starts at the first spawn point and any other layout at the second. The
    // checked access throws if the generated city has too few points.
    const CityLayout::Point& p = points.at(layout == GameplayLayout::City ? 0 : 1);
    return Layout{p.position, p.yaw};
}

// Uses the same seed as the spawn lookup, so the points chosen there fit the streets that get
// built.
TemplateRef EnvironmentTemplate() {
    return CityBuilder::Template(kCitySeed);
}

// Creates the sun and sets the global fog, ambient light and sky. The render settings are static,
// so each build of the scene has to set them all again.
void BuildSky(Engine& engine) {
    GameObject& sun = engine.CreateGameObject("Sun");
    sun.transform().SetRotation(Rot::Euler(48, -35, 0));
    auto& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.95f, 0.86f, 1};
    light.intensity = 1.1f;
    light.shadows = LightShadows::Soft;
    light.shadowStrength = 0.7f;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.72f, 0.8f, 0.88f, 1};
    RenderSettings::fogStartDistance = 180;
    RenderSettings::fogEndDistance = 650;
    RenderSettings::ambientLight = {0.42f, 0.45f, 0.5f, 1};
    RenderSettings::skybox = RenderSettings::MakeSkyMaterial(
        {0.32f, 0.52f, 0.82f, 1}, {0.74f, 0.82f, 0.9f, 1}, {0.4f, 0.42f, 0.44f, 1});
}

}  // namespace

void BuildGameplayScene(Engine& engine, GameplayLayout layout) {
    const Layout where = LayoutOf(layout);

    GameLayers::Install();
    BuildSky(engine);
    // The pool is a live object in the scene, unlike the effects, which stay templates until they
    // are shown.
    engine.Instantiate(*EffectTemplates::Pool());
    AddSkidmarks(engine);
    AddSoundManager(engine);  // before the HUD, which looks it up
    GameObject& canvas = BuildHud(engine);
    AddGameplayAdObjects(engine, canvas);
    BuildTutorial(engine, canvas, where.spawn, where.heading);

    GameObject& rig = engine.CreateGameObject("Main Camera");
    rig.tag = "MainCamera";
    rig.SetActive(false);  // switched on once the player exists
    // The offset is in world axes and ignores the heading: a spawn at (10, 0, 20) puts the camera
    // at (10, 3, 14).
    rig.transform().SetPosition(where.spawn + Vector3{0, 3, -6});
    auto& camera = rig.AddComponent<Camera>();
    camera.nearClipPlane = 0.2f;
    // Fog is complete at 650, so objects have already faded out before the camera cuts them off at
    // 800.
    camera.farClipPlane = 800;
    HideMapMarkers(camera);
    rig.AddComponent<AudioListener>();
    auto& playerCamera = rig.AddComponent<PlayerCamera>();
    auto& vehicleCamera = rig.AddComponent<VehicleCamera>();
    // Both cameras sit on one rig and would compete to place it, so the player's view starts on
    // and the vehicle's off.
    vehicleCamera.SetEnabled(false);
    rig.AddComponent<CameraShake>();  // after the camera components: it jolts where they placed the camera
    rig.AddComponent<CreateAI>();     // people appear around the camera, out of its sight
    AddCityTraffic(engine, rig);      // cars on the city's roads, lights at its junctions
    PlaceWorldProps(engine, rig, where.spawn, where.heading);  // street props, signs, clouds, the sleep bench
    // The result is kept because the touch controls in it are needed for the driving zones further
    // down.
    const PlayerSceneParts playerParts = AddPlayerSceneParts(engine, rig);

    GameObject& ai = engine.CreateGameObject("AIControl");
    // Switched off before its components are added, so they do not begin work while the scene is
    // still being put together.
    ai.SetActive(false);
    auto& population = ai.AddComponent<AIContoller>();
    population.playerCamera = playerCamera;
    population.vehicleCamera = vehicleCamera;
    population.humanTemplates = PedestrianTemplates::Spawnable();
    population.vehicleTemplates = VehicleTemplates::Traffic();
    ai.AddComponent<GameControl>().controlMode = ContentSettings::controlMode;
    // Needs the GameControl added just above, since the reference is taken from the component
    // lookup without a check.
    VehicleEntry::SetUpScene(engine, vehicleCamera, *ai.GetComponent<GameControl>(),
                             playerParts.touchControls, canvas);

    GameObject& spawn = engine.CreateGameObject("PlayerSpawn");
    // Spawn position and heading are set on a marker object, and the heading is also given to the
    // controller as a plain number below.
    spawn.transform().SetPositionAndRotation(where.spawn, Rot::Euler(0, where.heading, 0));
    GameObject& envPos = engine.CreateGameObject("EnvPos");

    auto& controller = engine.CreateGameObject("GameController").AddComponent<GameController>();
    controller.player = PlayerTemplates();
    controller.position = &spawn.transform();
    controller.player_y = where.heading;
    controller.Canvas = canvas;
    controller.AIControl = ai;
    // The city is passed as a template and not placed here; the marker object goes with it to the
    // controller.
    controller.Enviornment = EnvironmentTemplate();
    controller.envPos = envPos;
    // The rig is handed over while still inactive, so the controller has the reference it needs to
    // switch it on.
    controller.camera = rig;
}

}  // namespace hc
