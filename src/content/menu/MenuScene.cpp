/*
 * Assembles the menu scene in order of dependency: sounds, showroom, camera, then the canvas with
 * its panels. MainMenu and ApplicationManager sit on the canvas before the panels are built, since
 * the buttons bind to them, and the finished panels are then stored back in MainMenu. The
 * showroom's lists feed both the camera's start and the character selection.
 */
#include "content/menu/MenuScene.h"

#include "content/ads/AdObjects.h"
#include "content/menu/MenuLook.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuShowroom.h"
#include "content/menu/MoreGamesPanels.h"
#include "content/menu/SelectionPanel.h"
#include "content/menu/SettingsPanel.h"
#include "content/sounds/SceneSounds.h"
#include "core/ApplicationManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "screens/FullScreenOption.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuCamera.h"
#include "screens/ObjectSelection.h"

namespace hc {

void BuildMenuScene(Engine& engine) {
    AddSoundManager(engine);  // before the menu, which looks it up when created
    const Showroom showroom = BuildShowroom(engine);

    GameObject& rig = engine.CreateGameObject("Main Camera");
    rig.tag = "MainCamera";
    // Starts the camera at the first character's viewpoint; with no characters it keeps its
    // default place.
    if (!showroom.viewpoints.empty()) {
        const Transform& first = *showroom.viewpoints.front();
        rig.transform().SetPositionAndRotation(first.Position(), first.Rotation());
    }
    auto& camera = rig.AddComponent<Camera>();
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 200;
    camera.fieldOfView = 50;
    rig.AddComponent<AudioListener>();
    auto& glide = rig.AddComponent<MainMenuCamera>();
    glide.speed = 2.5f;
    rig.AddComponent<FullScreenOption>();

    GameObject& canvas = MenuLook::Canvas(engine, "MenuCanvas");
    auto& menu = canvas.AddComponent<MainMenu>();
    auto& app = canvas.AddComponent<ApplicationManager>();
    menu.mainMenu = BuildMainMenuPanel(engine, canvas, menu, app);
    menu.settingPannel = BuildSettingsPanel(engine, canvas, menu);
    GameObject& selection = BuildSelectionPanel(engine, canvas, menu, showroom, glide);
    menu.selectionPannel = selection;
    // BuildSelectionPanel puts ObjectSelection on the panel it returns, so the lookup finds it
    // there.
    menu.selection = selection.GetComponent<ObjectSelection>();
    menu.lostDataPannel = BuildLostDataPanel(engine, canvas, menu);
    AddMoreGamesForMenu(engine, canvas);
    // Dereferences menu.mainMenu, so it has to come after the panels are assigned.
    AddMenuAdObjects(engine, *menu.mainMenu, selection);
}

}  // namespace hc
