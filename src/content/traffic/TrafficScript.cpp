/*
 * Gives scripted runs their traffic objects by name and reports the state of traffic objects as
 * named numbers. Named turns a string into a template, parsing options for the cars and returning
 * null for anything it does not recognise. Describe checks an object for a vehicle, a junction and
 * a population creator in turn, and appends the values of each one it finds to the same report.
 * Flags are written as 1 or 0, so a script can compare them like the other values.
 */
#include "content/traffic/TrafficScript.h"

#include <cstdlib>
#include <string>

#include "ai/CreateAI.h"
#include "content/effects/MaterialCache.h"
#include "content/traffic/TrafficLaneSpawn.h"
#include "content/vehicles/VehicleTemplates.h"
#include "core/StatusInGame.h"
#include "platform/automation/TraceWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/AIVehicle.h"
#include "traffic/WaysControl.h"

namespace hc {

namespace {
constexpr Vector3 kBarrierSize{10, 1.6f, 0.6f};
constexpr std::string_view kCarName = "TrafficCar";

// "TrafficCar[ Parked][ hp=N]": the first car model with its driver (or parked, engine off), with N
// hit points when given.
TemplateRef TrafficCar(std::string_view options) {
    // Options are read in a fixed order, " Parked" before " hp=". " Parked hp=40" gives a parked
    // car with 40 points, while " hp=40 Parked" is refused because text follows the number.
    const bool parked = options.substr(0, 7) == " Parked";
    if (parked) options.remove_prefix(7);
    // A negative value means no hit points were given, and the model then keeps its own. Zero is a
    // real setting and is applied.
    float hp = -1;
    if (options.substr(0, 4) == " hp=") {
        // strtof needs a terminated string, which a string_view does not promise, hence the copy.
        const std::string number(options.substr(4));
        char* end = nullptr;
        hp = std::strtof(number.c_str(), &end);
        // Refuses both a missing number (" hp=") and trailing text (" hp=40x"), so a mistyped name
        // gives null instead of a car with the wrong strength.
        if (end == number.c_str() || *end != 0) return nullptr;
    } else if (!options.empty()) {
        return nullptr;
    }
    const TemplateRef model = VehicleTemplates::Car(0, !parked);
    // The model reference and the hit points are captured by value, since the template is built
    // after this function has returned.
    return MakeTemplate("TrafficCar", [model, hp](Engine& e) -> GameObject& {
        GameObject& car = model->Build(e);
        if (auto* status = car.GetComponent<StatusInGame>(); status && hp >= 0) status->hp = hp;
        return car;
    });
}

void TrafficDescribeDriver(const AIVehicle& car, ProbeReport& report) {
    auto& v = report.values;
    v.emplace_back("RearGear", car.RearGear ? 1 : 0);
    v.emplace_back("waitingTime", car.waitingTime);
    v.emplace_back("stopTimer", car.stopTimer);
    v.emplace_back("hittingTimer", car.hittingTimer);
    v.emplace_back("AIAccel", car.AIAccel);
    v.emplace_back("AISteer", car.AISteer);
    v.emplace_back("AIBrake", car.AIBrake ? 1 : 0);
    v.emplace_back("trafficStop", car.trafficStop ? 1 : 0);
    v.emplace_back("horns", car.HornCount());
    v.emplace_back("vehicleSpeed", car.vehicleSpeed);
    v.emplace_back("far", car.IsFar() ? 1 : 0);
    v.emplace_back("isExplosion", car.isExplosion ? 1 : 0);
    // Reports 1 only when the object exists and it and its parents are active; a vehicle without
    // that part reads 0.
    v.emplace_back("fire", car.fire && car.fire->ActiveInHierarchy() ? 1 : 0);
    v.emplace_back("smoke", car.Smoke && car.Smoke->ActiveInHierarchy() ? 1 : 0);
}

void TrafficDescribeJunction(const WaysControl& junction, ProbeReport& report) {
    auto& v = report.values;
    for (size_t k = 0; k < junction.waysConnected.size(); ++k) {
        // Ways are numbered from 1 to match way1 to way4. An unconnected slot is still reported,
        // as 0, so the names do not shift.
        const Node* node = junction.waysConnected[k].Get();
        v.emplace_back("way" + std::to_string(k + 1), node ? static_cast<int>(node->trafficMode) : 0);
    }
    for (size_t i = 0; i < junction.trafficNumbers.size(); ++i)
        v.emplace_back("phase" + std::to_string(i + 1), junction.trafficNumbers[i]);
    v.emplace_back("TrafficNumber", junction.TrafficNumber);
    v.emplace_back("TrafficTime", junction.TrafficTime);
}

// Whether the camera sees any part of the object's colliders.
bool TrafficSeen(const Camera& camera, const GameObject& object) {
    // The const_cast is there for the component search; the object is only read.
    for (const Collider* c : const_cast<GameObject&>(object).GetComponentsInChildren<Collider>()) {
        // Triggers reach beyond the visible body, as the one beside a vehicle's door does, and
        // would count a car as seen too early. The test uses bounding boxes against the view
        // volume, so a car hidden behind a building still counts as seen.
        if (!c->isTrigger && !camera.IsOutsideFrustum(c->WorldBounds())) return true;
    }
    return false;
}
}  // namespace

TemplateRef TrafficScript::Named(std::string_view name) {
    // The prefix test takes every name beginning with "TrafficCar", including misspelt ones, which
    // the parser then refuses. "TrafficLaneCar" does not begin that way and reaches its own test
    // below.
    if (name.substr(0, kCarName.size()) == kCarName) return TrafficCar(name.substr(kCarName.size()));
    if (name == "TrafficLaneCar") {
        static const TemplateRef lane = MakeTemplate("TrafficLaneCar", [](Engine& e) -> GameObject& {
            GameObject& marker = e.CreateGameObject("TrafficLaneCar");
            // The marker is only a request: on start it has a car made at the nearest node and
            // then destroys itself.
            marker.AddComponent<TrafficLaneSpawn>();
            return marker;
        });
        return lane;
    }
    if (name != "TrafficBarrier") return nullptr;
    static const TemplateRef barrier = MakeTemplate("TrafficBarrier", [](Engine& e) -> GameObject& {
        GameObject& block = e.CreateGameObject("TrafficBarrier");
        block.AddComponent<BoxCollider>().size = kBarrierSize;
        GameObject& look = e.CreateGameObject("Look", &block.transform());
        // The scale sits on the child that is drawn, not on the block, because scaling the block
        // would also scale the collider, whose size is already final.
        look.transform().SetLocalScale(kBarrierSize);
        look.AddComponent<MeshRenderer>(MeshPrimitives::Box(),
                                        MaterialCache::Flat(Color{0.75f, 0.74f, 0.7f, 1}));
        return block;
    });
    return barrier;
}

void TrafficScript::Describe(GameObject& object, ProbeReport& report) {
    if (const auto* car = object.GetComponent<AIVehicle>()) TrafficDescribeDriver(*car, report);
    if (const auto* junction = object.GetComponent<WaysControl>()) TrafficDescribeJunction(*junction, report);
    if (const auto* creator = object.GetComponent<CreateAI>()) {
        // The reference is null before the first car is made, and -1 stands for that, as 0 could
        // be a real creation index.
        const GameObject* last = creator->AiVehicleCreated.Get();
        report.values.emplace_back("lastCar", last ? static_cast<double>(last->CreationIndex()) : -1.0);
        // Every driven car by its creation index: 1 when the camera sees it.
        const Camera* camera = Camera::main();
        int driven = 0;
        for (const AIVehicle* car : Engine::Current().FindObjectsOfType<AIVehicle>()) {
            // Parked vehicles are left out of both the per-car values and the count.
            if (car->vehicleStatus != VehicleStatus::AI) continue;
            ++driven;
            // Without a main camera the cars are still listed, each as not seen.
            const bool seen = camera && TrafficSeen(*camera, car->gameObject());
            report.values.emplace_back("car" + std::to_string(car->gameObject().CreationIndex()),
                                       seen ? 1 : 0);
        }
        report.values.emplace_back("trafficCars", driven);
    }
}

}  // namespace hc
