/*
 * Passes the component's cell and tile sizes to the navigation service before baking, then records
 * success, time and polygon count; with no service it returns early and leaves those fields
 * unchanged.
 */
#include "content/city/CityNavigation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationService.h"

namespace hc {

void CityNavigation::Start() {
    NavigationService* nav = Engine::Current().GetService<NavigationService>();
    if (!nav) return;
    nav->bakeSettings.cellSize = cellSize;
    nav->bakeSettings.cellHeight = cellHeight;
    nav->bakeSettings.tileSize = tileSize;
    baked = nav->Bake();
    bakeMilliseconds = nav->LastBakeMilliseconds();
    polygons = nav->PolygonCount();
    if (!baked) Log::Warning("The city's navigation mesh could not be baked");
}

}  // namespace hc
