/*
 * Keeps a walker moving by checking its agent every frame, until a hit from the player turns it
 * hostile. Start() collects the components and begins the first walk; Update() then animates the
 * walker and renews its destination. OnTriggerEnter() sets `isAttack`, after which Update() picks
 * no more destinations, and nothing here clears it.
 */
#include "ai/NavmeshController.h"

#include "core/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/physics/Collider.h"

namespace hc {

namespace {
constexpr float kFirstWalkRadius = 10;
constexpr float kStillSpeed = 0.1f;
}  // namespace

Vector3 NavmeshController::RandomNavmeshLocation(float radius) const {
    const Vector3 around = Random::InsideUnitSphere() * radius + transform().Position();
    NavMeshHit hit;
    if (NavMesh::SamplePosition(around, hit, radius, NavMesh::AreaMask(1))) return hit.position;
    return {0, 0, 0};
}

void NavmeshController::AttackAnimControl(bool attack) {
    if (!h_animator) return;
    h_animator->SetBool("isAttack", attack);
    h_animator->SetBool("isRun", !attack);
}

void NavmeshController::Start() {
    GameObject& self = gameObject();
    h_animator = self.GetComponent<Animator>();
    agent = self.GetComponent<NavMeshAgent>();
    mover = self.GetComponent<ThirdPersonCharacter>();
    GameObject* found = Engine::Current().FindWithTag("Player");
    player = found ? &found->transform() : nullptr;
    // An agent already on its way keeps its route.
    if (agent && Vec::Magnitude(agent->DesiredVelocity()) < kStillSpeed) {
        agent->SetDestination(RandomNavmeshLocation(kFirstWalkRadius));
    }
}

void NavmeshController::Update() {
    if (!agent || !agent->IsActiveAndEnabled()) return;
    // The mover gets half the agent's velocity, so 4 units/s arrives as 2; the agent itself still
    // travels at full speed.
    if (mover) mover->Move(agent->DesiredVelocity() / 2.0f, false, false);
    // An angry walker stands where it ran to; a calm one walks on.
    if (isAttack || agent->PathPending()) return;
    // Reached only once the path is computed: before that the remaining distance is not meaningful
    // and could pass for an arrival.
    if (agent->RemainingDistance() <= agent->stoppingDistance) {
        agent->SetDestination(RandomNavmeshLocation(wanderRadius));
    }
}

void NavmeshController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("fightingOrgan") || !GlobalConstant::isAttack) return;
    Log::Info("KickHit");
    if (agent && player) agent->SetDestination(player->Position());
    isAttack = true;
    AttackAnimControl(true);
}

}  // namespace hc
