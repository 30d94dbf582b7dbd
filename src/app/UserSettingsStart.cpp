/*
 * Copies the player's stored window mode and vsync into the run options, and installs the player
 * settings on an engine in a separate, later step.
 */
#include "app/UserSettingsStart.h"

#include <iostream>

#include "content/settings/PlayerSettings.h"
#include "content/settings/UserSettingsFile.h"

namespace hc {

void ReadUserSettings(RunOptions& options) {
    std::string message;
    PlayerSettings::Load(DefaultUserSettingsPath(), message);
    if (!message.empty()) std::cerr << "harborcity: " << message << '\n';
    const UserSettings& settings = PlayerSettings::Current();
    // An explicit windowed request keeps fullscreen false even when the stored setting is true.
    if (!options.fullscreen && !options.windowed) options.fullscreen = settings.fullscreen;
    options.vsync = settings.vsync;
}

void InstallUserSettings(Engine& engine) {
    PlayerSettings::Install(engine);
}

}  // namespace hc
