/*
 * Looks the navigation world up anew on each call, giving null when no engine is current or it
 * lacks the service.
 */
#include "platform/nav/NavServiceLookup.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationService.h"

namespace hc {

NavWorld* NavServiceLookup::CurrentWorld() {
    Engine* engine = Engine::CurrentOrNull();
    NavigationService* service = engine ? engine->GetService<NavigationService>() : nullptr;
    return service ? &service->World() : nullptr;
}

}  // namespace hc
