/*
 * Registers the joint with the current physics world while it is enabled; with no current world
 * the callbacks do nothing.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsWorld.h"

namespace hc {

void CharacterJoint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void CharacterJoint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void CharacterJoint::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace hc
