/*
 * Builds the splash scene: a camera that clears to the backdrop colour, a canvas with title,
 * tagline and loading bar, and two working objects. SceneSwitch_TQX is given the bar as its
 * FillBar, so the canvas has to be built first. GetSplashLink sits on an object of its own, apart
 * from the scene's other objects.
 */
#include "content/menu/SplashScene.h"

#include "content/menu/MenuLook.h"
#include "core/SceneSwitch_TQX.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIImage.h"
#include "screens/GetSplashLink.h"

namespace hc {

void BuildSplashScene(Engine& engine) {
    GameObject& camera = engine.CreateGameObject("Main Camera");
    camera.tag = "MainCamera";
    auto& view = camera.AddComponent<Camera>();
    view.clearFlags = CameraClearFlags::SolidColor;
    view.backgroundColor = MenuLook::kBackdrop;

    GameObject& canvas = MenuLook::Canvas(engine, "SplashCanvas");
    HudWidgets::Fill(engine, canvas, "Backdrop", MenuLook::kBackdrop);
    MenuLook::Title(engine, canvas, {{0.5f, 0.5f}, {0, 60}, {900, 130}}, 96);
    HudWidgets::Label(engine, canvas, "Tagline", {{0.5f, 0.5f}, {0, -40}, {900, 40}},
                      "The harbour never sleeps.", 26);
    UIImage& bar = MenuLook::LoadingBar(engine, canvas, "FillBar", {{0.5f, 0}, {0, 90}, {640, 26}});
    HudWidgets::Label(engine, canvas, "LoadingText", {{0.5f, 0}, {0, 122}, {640, 30}}, "LOADING", 20);

    engine.CreateGameObject("SceneSwitch").AddComponent<SceneSwitch_TQX>().FillBar = bar;
    // The download may outlast the splash on a slow network; it still lands in the store.
    GameObject& link = engine.CreateGameObject("SplashLink");
    link.AddComponent<GetSplashLink>();
    // Kept on a separate object so that only the download survives the scene change, not the
    // canvas or the camera.
    engine.DontDestroyOnLoad(link);
}

}  // namespace hc
