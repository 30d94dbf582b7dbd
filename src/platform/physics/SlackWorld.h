#pragma once
// The Bullet world with broadphase boxes that keep some slack around moving objects.
//
// Bullet re-inserts a moving object in its broadphase tree, and searches that tree for new pairs,
// each time the object leaves a box only 0.05 larger than its bounds: a walking person every other
// step. Here an object leaving its box gets a new one with `slack` on every side, so something
// that creeps a little every step is re-inserted only now and then. A larger box only lets more
// pairs through to the narrow phase, which still needs the shapes to touch.
#include <btBulletDynamicsCommon.h>

namespace hc {

class SlackWorld : public btDiscreteDynamicsWorld {
  public:
    // Slack around bodies the simulation moves.
    static constexpr btScalar kBodySlack = 0.15f;

    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bullet's pass over the awake objects before each step's pair search.
    void updateAabbs() override;

    // Brings one object's broadphase box up to date: kept while it holds the object's bounds,
    // else made again with `slack` around them.
    void UpdateAabb(btCollisionObject& obj, btScalar slack);
};

}  // namespace hc
