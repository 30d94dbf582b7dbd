#include "content/traffic/TrafficScript.h"

#include "ai/CreateAI.h"
#include "content/effects/MaterialCache.h"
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
    v.emplace_back("isExplosion", car.isExplosion ? 1 : 0);
    v.emplace_back("fire", car.fire && car.fire->ActiveInHierarchy() ? 1 : 0);
    v.emplace_back("smoke", car.Smoke && car.Smoke->ActiveInHierarchy() ? 1 : 0);
}

void TrafficDescribeJunction(const WaysControl& junction, ProbeReport& report) {
    auto& v = report.values;
    for (size_t k = 0; k < junction.waysConnected.size(); ++k) {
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
    for (const Collider* c : const_cast<GameObject&>(object).GetComponentsInChildren<Collider>()) {
        if (!c->isTrigger && !camera.IsOutsideFrustum(c->WorldBounds())) return true;
    }
    return false;
}
}  // namespace

TemplateRef TrafficScript::Named(std::string_view name) {
    if (name != "TrafficBarrier") return nullptr;
    static const TemplateRef barrier = MakeTemplate("TrafficBarrier", [](Engine& e) -> GameObject& {
        GameObject& block = e.CreateGameObject("TrafficBarrier");
        block.AddComponent<BoxCollider>().size = kBarrierSize;
        GameObject& look = e.CreateGameObject("Look", &block.transform());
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
        const GameObject* last = creator->AiVehicleCreated.Get();
        report.values.emplace_back("lastCar", last ? static_cast<double>(last->CreationIndex()) : -1.0);
        const Camera* camera = Camera::main();
        report.values.emplace_back("lastCarInView", last && camera && TrafficSeen(*camera, *last) ? 1 : 0);
        int driven = 0;
        for (const AIVehicle* car : Engine::Current().FindObjectsOfType<AIVehicle>())
            driven += car->vehicleStatus == VehicleStatus::AI ? 1 : 0;
        report.values.emplace_back("trafficCars", driven);
    }
}

}  // namespace hc
