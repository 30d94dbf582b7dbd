/*
 * Draws random points over the city square from the waterfront line up, snaps them to the
 * navigation mesh and spawns a pedestrian at each hit, until the asked number stand.
 */
#include "bench/support/CityPeople.h"

#include "content/characters/PedestrianTemplates.h"
#include "content/city/CityLayout.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"

namespace hc::bench {

std::vector<GameObject*> PlacePeople(Engine& engine, const CityLayout& city, int count) {
    const std::vector<TemplateRef> people = PedestrianTemplates::Spawnable();
    std::vector<GameObject*> placed;
    while (static_cast<int>(placed.size()) < count) {
        const Vector3 p{Random::Range(-city.half, city.half), 0, Random::Range(city.waterfrontZ, city.half)};
        NavMeshHit hit;
        // A miss draws a new point and only a hit brings the loop nearer to count, so the mesh
        // must already be baked.
        if (!NavMesh::SamplePosition(p, hit, 3, NavMesh::AllAreas)) continue;
        const TemplateRef& look = people[placed.size() % people.size()];
        placed.push_back(
            &engine.Instantiate(*look, hit.position, Rot::Euler(0, Random::Range(0.0f, 360.0f), 0)));
    }
    return placed;
}

}  // namespace hc::bench
