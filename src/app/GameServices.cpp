#include "app/GameServices.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UIService.h"

namespace hc {

void InstallGameServices(Engine& engine, const RunOptions& options) {
    auto& input = engine.AddService<InputService>();
    input.SetTouchEmulation(options.controlMode == "touch");
    engine.AddService<PhysicsWorld>();
    engine.AddService<UIService>();
}

std::unique_ptr<Backend> CreateDesktopBackend(const RunOptions& /*options*/, std::string* error) {
    *error = "this build has no desktop front end";
    return nullptr;
}

}  // namespace hc
