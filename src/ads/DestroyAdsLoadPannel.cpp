/*
 * Schedules its whole object for destruction whenever it is enabled.
 */
#include "ads/DestroyAdsLoadPannel.h"

#include "platform/core/Engine.h"

namespace hc {

void DestroyAdsLoadPannel::OnEnable() {
    Engine::Current().Destroy(gameObject(), kLifeSeconds);
}

}  // namespace hc
