#include "content/gameplay/GameplayScene.h"

#include "content/ContentSettings.h"
#include "content/characters/PlayerTemplates.h"
#include "core/AIContoller.h"
#include "core/GameControl.h"
#include "core/GameController.h"
#include "core/GameOvertTextType.h"
#include "hud/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "player/PlayerCamera.h"
#include "vehicles/VehicleCamera.h"

namespace hc {

namespace {

struct Layout {
    Vector3 spawn;
    float heading;
};

Layout LayoutOf(GameplayLayout layout) {
    return layout == GameplayLayout::City ? Layout{{0, 0.05f, 0}, 0} : Layout{{-40, 0.05f, 120}, 180};
}

// Plain ground for now; the harbour city replaces it.
TemplateRef EnvironmentTemplate() {
    return MakeTemplate("Environment", [](Engine& engine) -> GameObject& {
        GameObject& env = engine.CreateGameObject("Env");
        GameObject& ground = engine.CreateGameObject("Ground", &env.transform());
        ground.tag = "street";
        auto& collider = ground.AddComponent<BoxCollider>();
        collider.size = {600, 1, 600};
        collider.center = {0, -0.5f, 0};
        return env;
    });
}

GameObject& BuildHud(Engine& engine) {
    GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.SetActive(false);  // switched on when play starts
    canvas.AddComponent<Canvas>();
    auto& hud = canvas.AddComponent<GameUI>();

    GameObject& gameOver = engine.CreateGameObject("gameOver", &canvas.transform());
    gameOver.SetActive(false);
    hud.panels.gameOver = gameOver;
    GameObject& message = engine.CreateGameObject("GameOverText", &gameOver.transform());
    auto& text = message.AddComponent<UIText>();
    text.text = "GAME OVER";
    message.AddComponent<GameOvertTextType>().txt = text;
    return canvas;
}

}  // namespace

void BuildGameplayScene(Engine& engine, GameplayLayout layout) {
    const Layout where = LayoutOf(layout);

    GameObject& canvas = BuildHud(engine);

    GameObject& rig = engine.CreateGameObject("Main Camera");
    rig.tag = "MainCamera";
    rig.SetActive(false);  // switched on once the player exists
    auto& playerCamera = rig.AddComponent<PlayerCamera>();
    auto& vehicleCamera = rig.AddComponent<VehicleCamera>();
    vehicleCamera.SetEnabled(false);

    GameObject& ai = engine.CreateGameObject("AIControl");
    ai.SetActive(false);
    auto& population = ai.AddComponent<AIContoller>();
    population.playerCamera = playerCamera;
    population.vehicleCamera = vehicleCamera;
    ai.AddComponent<GameControl>().controlMode = ContentSettings::controlMode;

    GameObject& spawn = engine.CreateGameObject("PlayerSpawn");
    spawn.transform().SetPosition(where.spawn);
    GameObject& envPos = engine.CreateGameObject("EnvPos");

    auto& controller = engine.CreateGameObject("GameController").AddComponent<GameController>();
    controller.player = PlayerTemplates();
    controller.position = &spawn.transform();
    controller.player_y = where.heading;
    controller.Canvas = canvas;
    controller.AIControl = ai;
    controller.Enviornment = EnvironmentTemplate();
    controller.envPos = envPos;
    controller.camera = rig;
}

}  // namespace hc
