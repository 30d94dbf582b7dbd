#pragma once
// The user settings of this run: read once at start, changed by the settings pages, saved after
// every change, and applied to the engine (bindings, frame-rate cap, full screen, the play camera's
// view and shake, muting while the window is in the background).
#include <string>

#include "content/settings/UserSettings.h"

namespace hc {

class Engine;

class PlayerSettings {
  public:
    // Reads the file (defaults and a one-line `message` when it cannot be used).
    static void Load(const std::string& path, std::string& message);
    static UserSettings& Current();
    static const std::string& Path() { return path_; }
    static bool Save(std::string& error);

    // Adds the object that mutes the game in the background (kept across scenes), then Apply.
    static void Install(Engine& engine);
    // Everything that takes effect while playing; vsync waits for the next start. The window's
    // mode is left alone when `window` is false (at start the command line may have chosen it).
    static void Apply(Engine& engine, bool window = true);

  private:
    static std::string path_;
};

}  // namespace hc
