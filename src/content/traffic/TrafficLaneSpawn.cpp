#include "content/traffic/TrafficLaneSpawn.h"

#include "ai/CreateAI.h"
#include "content/traffic/CityTraffic.h"
#include "core/AIContoller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "traffic/Node.h"

namespace hc {

void TrafficLaneSpawn::Start() {
    Engine& engine = Engine::Current();
    auto* creator = engine.FindObjectOfType<CreateAI>();
    AIContoller* manager = AIContoller::manager.Get();
    Node* nearest = nullptr;
    float best = searchRadius;
    const Vector3 at = transform().Position();
    for (Collider* c : Physics::OverlapSphere(at, searchRadius, CityTraffic::kNodeMask)) {
        Node* node = c->gameObject().GetComponent<Node>();
        const float d = node ? Vec::Distance(node->transform().Position(), at) : best;
        if (node && d < best) {
            best = d;
            nearest = node;
        }
    }
    if (creator && manager && nearest) {
        // Cars queued on purpose stand closer than the creator's free radius, and come on top of the cap.
        const float radius = creator->offsetDistance;
        creator->offsetDistance = 3;
        manager->maxVehicles += 1;
        creator->AiVehicleCreated = nullptr;
        creator->InstantiateVehicle(*nearest);
        creator->offsetDistance = radius;
        // The car takes the marker's name, so the script can follow it.
        if (creator->AiVehicleCreated) creator->AiVehicleCreated->name = gameObject().name.str();
    }
    engine.Destroy(gameObject());
}

}  // namespace hc
