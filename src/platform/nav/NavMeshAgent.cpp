/*
 * Passes each request of an agent on to the navigation world it belongs to, held in world_.
 * OnEnable offers the agent to the current world and OnDisable takes it out again. An agent can be
 * enabled without belonging to a world, so every other method tests the pointer and falls back to
 * a neutral answer.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Transform.h"
#include "platform/nav/NavServiceLookup.h"
#include "platform/nav/NavWorld.h"

namespace hc {

void NavMeshAgent::OnEnable() {
    if (NavWorld* world = NavServiceLookup::CurrentWorld()) world->AddAgent(*this);
}

// Leaves through world_ and not the current world, which may be a different one by now.
void NavMeshAgent::OnDisable() {
    if (world_) world_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    return world_ && world_->SetDestination(*this, target);
}

bool NavMeshAgent::HasPath() const {
    return world_ && world_->HasPath(*this);
}

bool NavMeshAgent::PathPending() const {
    return world_ && world_->PathPending(*this);
}

bool NavMeshAgent::IsPathPartial() const {
    return world_ && world_->IsPathPartial(*this);
}

// Infinity keeps an agent without a world from passing an arrival test such as distance < 0.5, as
// zero would.
float NavMeshAgent::RemainingDistance() const {
    return world_ ? world_->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

Vector3 NavMeshAgent::PathEndPosition() const {
    return world_ ? world_->PathEnd(*this) : transform().Position();
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
    return world_ ? world_->PathCorners(*this) : std::vector<Vector3>{};
}

void NavMeshAgent::ResetPath() {
    if (world_) world_->ResetPath(*this);
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    return world_ ? world_->DesiredVelocity(*this) : Vector3{0, 0, 0};
}

Vector3 NavMeshAgent::Velocity() const {
    return world_ ? world_->Velocity(*this) : Vector3{0, 0, 0};
}

Vector3 NavMeshAgent::NextPosition() const {
    return world_ ? world_->NextPosition(*this) : transform().Position();
}

bool NavMeshAgent::Warp(Vector3 position) {
    return world_ && world_->Warp(*this, position);
}

}  // namespace hc
