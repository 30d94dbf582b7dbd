#include "platform/physics/SlackWorld.h"

namespace hc {

void SlackWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* obj = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || obj->isActive()) UpdateAabb(*obj, kBodySlack);
    }
}

void SlackWorld::UpdateAabb(btCollisionObject& obj, btScalar slack) {
    btBroadphaseProxy* proxy = obj.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= pad;
    hi += pad;
    // A body flung out of all bounds is Bullet's to take out of the simulation.
    if (!obj.isStaticObject() && (hi - lo).length2() >= btScalar(1e12)) {
        updateSingleAabb(&obj);
        return;
    }
    // The box last given (the tree's node holds it and a little more).
    const btVector3& min = proxy->m_aabbMin;
    const btVector3& max = proxy->m_aabbMax;
    if (min.x() <= lo.x() && min.y() <= lo.y() && min.z() <= lo.z() && hi.x() <= max.x() &&
        hi.y() <= max.y() && hi.z() <= max.z())
        return;
    const btVector3 s(slack, slack, slack);
    getBroadphase()->setAabb(proxy, lo - s, hi + s, getDispatcher());
}

}  // namespace hc
