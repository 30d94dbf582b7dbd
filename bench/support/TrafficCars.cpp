/*
 * Empties the city of people and traffic, then refills it with a set number of cars through the
 * game's own creator. Clear switches the creator's spawning off, and Fill calls the creator
 * directly, so the number of cars stays under the benchmark's control. Both work on the shared
 * manager's limits and counts.
 */
#include "bench/support/TrafficCars.h"

#include <algorithm>
#include <random>
#include <vector>

#include "ai/AICharacterControl.h"
#include "ai/CreateAI.h"
#include "ai/FarObjectRemover.h"
#include "core/AIContoller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"

namespace hc::bench {

namespace {
constexpr float kBenchFreeRadius = 9;
}  // namespace

void TrafficCars::Clear(Engine& engine) {
    AIContoller* manager = AIContoller::manager.Get();
    if (manager) {
        manager->maxHumans = 0;
        manager->maxVehicles = 0;
    }
    if (auto* creator = engine.FindObjectOfType<CreateAI>()) {
        creator->createHumans = false;
        creator->createVehicles = false;
    }
    for (AICharacterControl* person : engine.FindObjectsOfType<AICharacterControl>())
        engine.Destroy(person->gameObject());
    for (AIVehicle* car : engine.FindObjectsOfType<AIVehicle>()) {
        // Vehicles in any other status stay, and Live leaves them out too.
        if (car->vehicleStatus == VehicleStatus::AI) engine.Destroy(car->gameObject());
    }
    engine.RunFrame(1.0f / 60);
    // Zeroed after the frame, so whatever that frame did to the counts is overwritten.
    if (manager) {
        manager->currentHumans = 0;
        manager->currentVehicles = 0;
    }
}

int TrafficCars::Fill(Engine& engine, int count, std::uint64_t seed) {
    AIContoller* manager = AIContoller::manager.Get();
    auto* creator = engine.FindObjectOfType<CreateAI>();
    if (!manager || !creator) return 0;
    manager->maxVehicles = count;
    const float radius = creator->offsetDistance;
    // Lent to the creator only for this loop; the old distance is put back below.
    creator->offsetDistance = kBenchFreeRadius;
    std::vector<Node*> nodes = engine.FindObjectsOfType<Node>();
    std::mt19937_64 rng(seed);
    // The seed fixes the shuffle, so the same node list is tried in the same order each run.
    std::shuffle(nodes.begin(), nodes.end(), rng);
    for (Node* node : nodes) {
        // The count is a total: with 8 cars already there, a count of 200 adds up to 192. Fewer
        // result if the nodes run out first.
        if (manager->currentVehicles >= count) break;
        // Cleared first so that a car from an earlier node is not taken for one made here.
        creator->AiVehicleCreated = nullptr;
        creator->InstantiateVehicle(*node);
        if (GameObject* car = creator->AiVehicleCreated.Get()) {
            // Kept wherever it drives: the run watches the whole city, not the player's street.
            if (auto* remover = car->GetComponent<FarObjectRemover>()) remover->isStaticMan = true;
        }
    }
    creator->offsetDistance = radius;
    return Live(engine);
}

int TrafficCars::Live(Engine& engine) {
    int n = 0;
    for (const AIVehicle* car : engine.FindObjectsOfType<AIVehicle>())
        n += car->vehicleStatus == VehicleStatus::AI ? 1 : 0;
    return n;
}

}  // namespace hc::bench
