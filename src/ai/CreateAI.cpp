#include "ai/CreateAI.h"

#include "ai/FarObjectRemover.h"
#include "core/AIContoller.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Camera.h"

namespace hc {

namespace {
constexpr float kSpawnRadius = 200;
constexpr int kPointTries = 3;
// The box a newcomer fills, from its feet.
constexpr Vector3 kPersonCentre{0, 1, 0};
constexpr Vector3 kPersonExtents{0.5f, 1, 0.5f};

bool InView(Vector3 feet) {
    const Camera* camera = Camera::main();
    return camera && !camera->IsOutsideFrustum(Bounds{feet + kPersonCentre, kPersonExtents});
}
}  // namespace

void CreateAI::Start() {
    AICScript = AIContoller::manager;
}

void CreateAI::Update() {
    if (!AICScript) AICScript = AIContoller::manager;
    if (!createHumans || !AICScript || AICScript->humanTemplates.empty()) return;
    if (humanTimer == 0) {
        const auto& templates = AICScript->humanTemplates;
        CeateAIHuman(templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))]);
        humanTimer = InstantiateTime;
    } else {
        humanTimer = Mathf::MoveTowards(humanTimer, 0, Time::deltaTime());
    }
}

bool CreateAI::FindHumanPoint(Vector3& point) const {
    const Transform* player = AICScript->player.Get();
    for (int i = 0; i < kPointTries; ++i) {
        NavMeshHit hit;
        const Vector3 around = Random::InsideUnitSphere() * kSpawnRadius + transform().Position();
        if (!NavMesh::SamplePosition(around, hit, kSpawnRadius, NavMesh::AllAreas)) continue;
        if (player &&
            Vec::Distance(hit.position, player->Position()) > FarObjectRemover::kDefaultClearDistance)
            continue;
        if (InView(hit.position)) continue;
        point = hit.position;
        return true;
    }
    return false;
}

void CreateAI::CeateAIHuman(const TemplateRef& AIHuman) {
    if (!AICScript || !AIHuman || AICScript->currentHumans >= AICScript->maxHumans) return;
    Vector3 point;
    if (!FindHumanPoint(point)) return;
    AICScript->currentHumans += 1;
    GameObject& human = Engine::Current().Instantiate(*AIHuman, point, Quaternion{1, 0, 0, 0});
    auto& remover = human.AddComponent<FarObjectRemover>();
    remover.myRoot = human;
    remover.human = true;
}

}  // namespace hc
