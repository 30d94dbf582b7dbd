/*
 * Holds the single settings object of the run and carries its values to the engine. Load must come
 * before Save, because it also sets the path that Save writes to. Apply pushes bindings, window
 * mode and camera comfort; the components added by Install read the settings themselves as they
 * run.
 */
#include "content/settings/PlayerSettings.h"

#include "content/settings/ComfortView.h"
#include "content/settings/ControlBindings.h"
#include "content/settings/FocusMute.h"
#include "content/settings/FrameRateCap.h"
#include "content/settings/MenuKeyPassage.h"
#include "content/settings/UserSettingsFile.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"

namespace hc {

std::string PlayerSettings::path_;

namespace {
// A function-local static is built on first use, so the defaults are there even before Load.
UserSettings& Settings() {
    static UserSettings settings;
    return settings;
}
}  // namespace

void PlayerSettings::Load(const std::string& path, std::string& message) {
    path_ = path;
    Settings() = LoadUserSettings(path, message);
}

UserSettings& PlayerSettings::Current() {
    return Settings();
}

bool PlayerSettings::Save(std::string& error) {
    return SaveUserSettings(path_, Settings(), error);
}

void PlayerSettings::Install(Engine& engine) {
    GameObject& keeper = engine.CreateGameObject("UserSettings");
    keeper.AddComponent<FocusMute>();
    keeper.AddComponent<FrameRateCap>();
    keeper.AddComponent<MenuKeyPassage>();
    engine.DontDestroyOnLoad(keeper);
    Apply(engine, false);
}

void PlayerSettings::Apply(Engine& engine, bool window) {
    const UserSettings& settings = Settings();
    if (InputService* input = engine.GetService<InputService>()) ApplyBindings(settings, input->remap);
    // The mode is set only when it differs, so changing some other setting doesn't touch the
    // window.
    if (window && Screen::fullScreen() != settings.fullscreen) Screen::SetFullScreen(settings.fullscreen);
    for (ComfortView* view : engine.FindObjectsOfType<ComfortView>()) view->Refresh();
}

}  // namespace hc
