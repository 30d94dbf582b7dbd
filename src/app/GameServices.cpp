/*
 * Turns run options into the save store, the engine services and the SDL backends.
 * InstallGameServices goes through Ensure, which keeps a service the engine already has, so a
 * backend that brings its own must be attached first. The two backend makers differ only in the
 * settings they pass to CreateSdlBackend.
 */
#include "app/GameServices.h"

#include "platform/ads/AdService.h"
#include "platform/anim/AnimationService.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/nav/NavigationService.h"
#include "platform/net/NetworkService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderWorld.h"
#include "platform/store/OpenStore.h"
#include "platform/store/StoreCommitService.h"
#include "platform/ui/UIService.h"

namespace hc {

namespace {
// A backend may already have added a device-backed version of a service.
template <class T, class... Args>
T& Ensure(Engine& engine, Args&&... args) {
    // The arguments are dropped when the service exists: the silent audio device is built in
    // either case but used only if no audio service was there.
    if (T* existing = engine.GetService<T>()) return *existing;
    return engine.AddService<T>(std::forward<Args>(args)...);
}
}  // namespace

std::unique_ptr<KeyValueStore> OpenSave(const RunOptions& options, std::string& refusal) {
    // A flag given with an empty path is refused here, while an absent flag falls through to the
    // default path. Treating them alike would write to the player's real save by surprise.
    if (options.prefs && options.prefs->empty()) {
        refusal = "--prefs names no file; give a path, or :memory: to keep nothing";
        return nullptr;
    }
    return OpenStore(options.prefs ? *options.prefs : DefaultStorePath(), refusal);
}

void InstallGameServices(Engine& engine, const RunOptions& options, KeyValueStore* save) {
    auto& input = Ensure<InputService>(engine);
    input.SetTouchEmulation(options.controlMode == "touch");
    Ensure<UIService>(engine);
    Ensure<PhysicsWorld>(engine);
    Ensure<NavigationService>(engine);
    Ensure<AnimationService>(engine);
    Ensure<RenderWorld>(engine);
    Ensure<AudioService>(engine, std::make_unique<SilentAudioDevice>());
    Ensure<NetworkService>(engine);
    Ensure<AdService>(engine);
    // Without a save there is nothing to commit, so the service is left out.
    if (save != nullptr) Ensure<StoreCommitService>(engine, *save);
}

std::unique_ptr<Backend> CreateDesktopBackend(const RunOptions& options, std::string* error) {
    BackendOptions window;
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync;
    return CreateSdlBackend(window, error);
}

std::unique_ptr<Backend> CreateOffscreenBackend(const RunOptions& options, std::string* error) {
    SdlBackendConfig config;
    config.offscreen = true;
    // The offscreen run advances by the chosen dt, as the plain headless backend is given it too,
    // and so does not follow the clock.
    config.fixedFrameTime = options.dt;
    config.audio = false;
    return CreateSdlBackend(BackendOptions{}, error, config);
}

}  // namespace hc
