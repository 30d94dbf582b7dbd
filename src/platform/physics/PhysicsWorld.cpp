/*
 * Steps the simulation, answers queries and registers physics components, with the working state
 * held in Impl. Simulate pushes transforms in, steps Bullet, writes poses back and gathers
 * contacts, which DeliverContacts later hands to game code. Ray queries run against the same
 * Bullet world, after letting waiting components join. The slot_ of a 3D component is negative
 * while it is outside the world, and Add passes over one that already has a slot.
 */
#include "platform/physics/PhysicsWorld.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldImpl.h"

namespace hc {

namespace {
PhysicsWorld* gCurrent = nullptr;
}  // namespace

// ---- PhysicsWorld ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    gCurrent = this;
    // Components enabled before the world existed join it now.
    if (Engine* engine = Engine::CurrentOrNull()) {
        for (Rigidbody* rb : engine->FindObjectsOfType<Rigidbody>()) {
            if (rb->IsActiveAndEnabled() && rb->IsAwake()) Add(*rb);
        }
        for (Collider* c : engine->FindObjectsOfType<Collider>()) {
            if (c->IsActiveAndEnabled() && c->IsAwake()) Add(*c);
        }
        for (WheelCollider* w : engine->FindObjectsOfType<WheelCollider>()) {
            if (w->IsActiveAndEnabled() && w->IsAwake()) Add(*w);
        }
        for (CharacterJoint* j : engine->FindObjectsOfType<CharacterJoint>()) {
            if (j->IsActiveAndEnabled() && j->IsAwake()) Add(*j);
        }
        for (Collider2D* c : engine->FindObjectsOfType<Collider2D>()) {
            if (c->IsActiveAndEnabled() && c->IsAwake()) Add(*c);
        }
        for (Rigidbody2D* b : engine->FindObjectsOfType<Rigidbody2D>()) {
            if (b->IsActiveAndEnabled() && b->IsAwake()) Add(*b);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Impl is torn down while Current() still returns this world. The test then leaves the pointer
    // alone if a newer world has taken it over.
    impl_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

void PhysicsWorld::PhysicsStep(float dt) {
    Simulate(dt);
    DeliverContacts();
}

void PhysicsWorld::Simulate(float dt) {
    Impl& m = *impl_;
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    m.lastDt = dt;
    ++m.stepCount;
    m.Sync(Impl::Mode::Step, dt);
    m.SortBodies();
    m.UpdateWheels(dt);
    // With zero substeps allowed Bullet advances by exactly dt in one go, instead of saving up
    // time for fixed steps of its own.
    m.world->stepSimulation(dt, 0, dt);
    m.WriteBack();
    m.GatherContacts();
    m.Step2D(dt);
    m.contactsDue = true;
}

void PhysicsWorld::DeliverContacts() {
    Impl& m = *impl_;
    // The flag is cleared before the callbacks run, so a callback that calls DeliverContacts again
    // gets nothing, and neither does a second call without a new step.
    if (!std::exchange(m.contactsDue, false)) return;
    m.DeliverContacts();
}

void PhysicsWorld::ShowSimulatedPoses() {
    impl_->ShowSimulatedPoses();
}

void PhysicsWorld::Interpolate() {
    impl_->Interpolate();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit, const RaySkip* skip) {
    Impl& m = *impl_;
    // A collider enabled since the last step can be hit because waiting components are taken in
    // first. With none waiting there is no sync, and transforms moved since then stay unseen.
    if (!m.pendingColliders.empty() || !m.pendingBodies.empty()) m.Sync(Impl::Mode::Structure, m.lastDt);
    float length = m.RayLimit(origin, maxDistance);
    if (!(length > 0)) return false;
    Impl::RayQuery ray(&m, origin, direction, length, layerMask, m.HitsTriggers(triggers), nullptr, nullptr);
    ray.skip = skip;
    // Bullet takes the ray as two end points, so length must be finite: infinity times a zero
    // direction component is NaN.
    m.world->rayTest(ray.from, ToBt(origin + direction * length), ray);
    // A negative slot means no collider was accepted; hit then keeps its old contents.
    if (ray.best.slot < 0) return false;
    if (hit) m.MakeHit(*hit, ray.best.slot, ray.best.t, origin, direction, ray.best.normal);
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    Impl& m = *impl_;
    if (!m.pendingColliders.empty() || !m.pendingBodies.empty()) m.Sync(Impl::Mode::Structure, m.lastDt);
    float length = m.RayLimit(origin, maxDistance);
    if (!(length > 0)) return;
    // This buffer is reused between calls and has to be emptied, whereas out is only appended to
    // and keeps what the caller had in it.
    m.allHits.clear();
    Impl::RayQuery ray(&m, origin, direction, length, layerMask, m.HitsTriggers(triggers), nullptr,
                       &m.allHits);
    m.world->rayTest(ray.from, ToBt(origin + direction * length), ray);
    // Bullet does not report hits by distance. The stable sort keeps its order among hits equally
    // far away.
    std::stable_sort(m.allHits.begin(), m.allHits.end(),
                     [](const Impl::RayQuery::Hit& a, const Impl::RayQuery::Hit& b) { return a.t < b.t; });
    for (const auto& h : m.allHits) {
        RaycastHit hit;
        m.MakeHit(hit, h.slot, h.t, origin, direction, h.normal);
        out.push_back(hit);
    }
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    impl_->OverlapSphere(center, radius, layerMask, triggers, out);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(Impl::Mode::Transforms, impl_->lastDt);
}

int PhysicsWorld::ColliderCount() const {
    int n = 0;
    for (const ColliderRec& r : impl_->colliders) n += r.live ? 1 : 0;
    return n;
}

int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (const BodyRec& b : impl_->bodies) n += b.live ? 1 : 0;
    return n;
}

int PhysicsWorld::SimulatedBodyCount() const {
    return impl_->world->getNonStaticRigidBodies().size();
}

int PhysicsWorld::ConstraintCount() const {
    return impl_->world->getNumConstraints();
}

int PhysicsWorld::ContactPairCount() const {
    return impl_->contacts.PairCount();
}

void PhysicsWorld::Add(Collider& c) {
    if (c.slot_ < 0) impl_->AddCollider(c);
}
void PhysicsWorld::Remove(Collider& c) {
    impl_->RemoveCollider(c);
}
void PhysicsWorld::Add(Rigidbody& b) {
    if (b.slot_ < 0) impl_->AddBody(b);
}
void PhysicsWorld::Remove(Rigidbody& b) {
    impl_->RemoveBody(b);
}

void PhysicsWorld::Add(WheelCollider& w) {
    if (w.slot_ >= 0) return;
    auto& list = impl_->wheels;
    // A free record is reused before the list grows: with wheels in slots 0, 1 and 2, removing
    // slot 1 gives the next wheel slot 1 and the one after it slot 3.
    auto it = std::find_if(list.begin(), list.end(), [](const WheelRec& r) { return !r.live; });
    if (it == list.end()) it = list.insert(list.end(), WheelRec{});
    *it = WheelRec{&w, true};
    w.slot_ = static_cast<int>(it - list.begin());
}

void PhysicsWorld::Remove(WheelCollider& w) {
    if (w.slot_ < 0) return;
    // Blanked and not erased, since erasing would shift later records and leave their wheels with
    // wrong slot_ values.
    impl_->wheels[static_cast<size_t>(w.slot_)] = WheelRec{};
    w.slot_ = -1;
}

void PhysicsWorld::Requested(Rigidbody& b) {
    if (b.slot_ >= 0) impl_->Wake(impl_->bodies[static_cast<size_t>(b.slot_)]);
}

void PhysicsWorld::KinematicChanged(Rigidbody& b) {
    if (b.slot_ >= 0) impl_->KinematicChanged(b.slot_);
}

void PhysicsWorld::Add(CharacterJoint& j) {
    if (j.slot_ < 0) impl_->AddJoint(j);
}

void PhysicsWorld::Remove(CharacterJoint& j) {
    impl_->RemoveJoint(j);
}

}  // namespace hc
