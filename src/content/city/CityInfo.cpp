/*
 * Searches the current engine for the city component, giving null without an engine.
 */
#include "content/city/CityInfo.h"

#include "platform/core/Engine.h"

namespace hc {

CityInfo* CityInfo::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<CityInfo>() : nullptr;
}

}  // namespace hc
