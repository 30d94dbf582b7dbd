/*
 * Hands out vehicle templates by style number, making each one on first request and keeping it for
 * the rest of the run. Car and Bike wrap the number into their style list, look in their own cache
 * and, on a miss, store a template whose function builds the vehicle later, when it is given an
 * engine. Traffic collects the versions with drivers through the same caches.
 */
#include "content/vehicles/VehicleTemplates.h"

#include <map>
#include <utility>

#include "content/traffic/TrafficVehicles.h"
#include "content/vehicles/BikeBuilder.h"
#include "content/vehicles/CarBuilder.h"
#include "content/driving/VehicleEntry.h"
#include "platform/core/Engine.h"

namespace hc {

namespace {
VehicleStyle Style(const char* name, CarShape shape, Color paint, Color trim = {0.08f, 0.08f, 0.09f, 1}) {
    return VehicleStyle{name, shape, paint, trim};
}

// Wraps any index into 0..n-1, negatives included: with 7 styles, 8 gives 1 and -1 gives 6. n must
// not be 0.
int Wrap(int i, size_t n) {
    return static_cast<int>(((i % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n));
}
}  // namespace

const std::vector<VehicleStyle>& VehicleTemplates::CarStyles() {
    static const std::vector<VehicleStyle> styles{
        Style("Sedan Red", CarShape::Sedan, {0.7f, 0.08f, 0.07f, 1}),
        Style("Sedan Silver", CarShape::Sedan, {0.7f, 0.72f, 0.75f, 1}),
        Style("Hatchback Blue", CarShape::Hatchback, {0.12f, 0.3f, 0.7f, 1}),
        Style("Hatchback Green", CarShape::Hatchback, {0.2f, 0.55f, 0.25f, 1}),
        Style("Van White", CarShape::Van, {0.92f, 0.92f, 0.9f, 1}, {0.3f, 0.3f, 0.32f, 1}),
        Style("Sports Orange", CarShape::Sports, {0.95f, 0.45f, 0.05f, 1}),
        Style("Taxi", CarShape::Taxi, {0.95f, 0.78f, 0.1f, 1}),
    };
    return styles;
}

const std::vector<VehicleStyle>& VehicleTemplates::BikeStyles() {
    static const std::vector<VehicleStyle> styles{
        Style("Bike Red", CarShape::Sedan, {0.75f, 0.1f, 0.08f, 1}),
        Style("Bike Black", CarShape::Sedan, {0.1f, 0.1f, 0.12f, 1}, {0.6f, 0.6f, 0.6f, 1}),
        Style("Bike Blue", CarShape::Sedan, {0.1f, 0.35f, 0.8f, 1}),
    };
    return styles;
}

TemplateRef VehicleTemplates::Car(int style, bool withDriver) {
    static std::map<std::pair<int, bool>, TemplateRef> cache;
    const int s = Wrap(style, CarStyles().size());
    // Indexing inserts an empty entry for a new key, and the reference lets the code below fill it
    // in place. The key uses the wrapped number, so styles 0 and 7 share one template.
    TemplateRef& t = cache[{s, withDriver}];
    if (!t) {
        const VehicleStyle look = CarStyles()[static_cast<size_t>(s)];
        // The captures are copies because the function runs after this call has returned;
        // references to these locals would dangle.
        t = MakeTemplate(look.name, [look, withDriver, s](Engine& e) -> GameObject& {
            // Runs from the inside out: the car is built, then given its entry parts, then
            // equipped for traffic. Bikes go straight from building to equipping.
            return TrafficVehicles::Equip(VehicleEntry::AddCarEntry(CarBuilder::Build(e, look, withDriver, s)),
                                          withDriver, false);
        });
    }
    return t;
}

TemplateRef VehicleTemplates::Bike(int style, bool withRider) {
    static std::map<std::pair<int, bool>, TemplateRef> cache;
    const int s = Wrap(style, BikeStyles().size());
    TemplateRef& t = cache[{s, withRider}];
    if (!t) {
        const VehicleStyle look = BikeStyles()[static_cast<size_t>(s)];
        t = MakeTemplate(look.name, [look, withRider, s](Engine& e) -> GameObject& {
            return TrafficVehicles::Equip(BikeBuilder::Build(e, look, withRider, s), withRider, true);
        });
    }
    return t;
}

std::vector<TemplateRef> VehicleTemplates::Traffic() {
    std::vector<TemplateRef> all;
    for (size_t i = 0; i < CarStyles().size(); ++i) all.push_back(Car(static_cast<int>(i), true));
    for (size_t i = 0; i < BikeStyles().size(); ++i) all.push_back(Bike(static_cast<int>(i), true));
    return all;
}

}  // namespace hc
