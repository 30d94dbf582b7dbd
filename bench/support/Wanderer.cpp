/*
 * Checks the agent each frame and, once it is near its goal or has no path, counts the arrival and
 * picks a new random goal. Nothing happens while the agent is missing, disabled, off the mesh or
 * still waiting for a path.
 */
#include "bench/support/Wanderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace hc::bench {

namespace {
constexpr float kArrivalSlack = 0.5f;  // beyond the agent's stopping distance
constexpr float kSampleDistance = 4;
constexpr int kTriesPerFrame = 4;
}  // namespace

void Wanderer::Start() {
    agent_ = gameObject().GetComponent<NavMeshAgent>();
}

void Wanderer::Update() {
    NavMeshAgent* agent = agent_.Get();
    if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh() || agent->PathPending()) return;
    if (agent->HasPath() && agent->RemainingDistance() > agent->stoppingDistance + kArrivalSlack) return;
    // walking_ tells whether the last pick succeeded, so the first pick and retries after a failed
    // one add no arrival.
    if (walking_) ++arrivals;
    walking_ = PickDestination();
}

bool Wanderer::PickDestination() {
    const Vector3 here = transform().Position();
    for (int i = 0; i < kTriesPerFrame; ++i) {
        const Vector2 offset = Random::InsideUnitCircle() * range;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(here + Vector3{offset.x, 0, offset.y}, hit, kSampleDistance, areaMask))
            continue;
        if (agent_->SetDestination(hit.position)) return true;
    }
    // After four failed tries the agent waits, and the next Update tries again.
    return false;
}

}  // namespace hc::bench
