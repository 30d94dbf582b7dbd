// Contacts: gathering touching pairs from Bullet's manifolds and delivering enter, stay and exit.
#include "platform/core/Engine.h"
#include "platform/physics/WorldImpl.h"

namespace hc {

// Asks the collider's own object first, then its body's object when that is a different one. Each
// answer is kept in its record and stands until stepCount changes, so a collider or body in many
// pairs is asked once a step.
bool PhysicsWorld::Impl::Listens(int slot) {
    ColliderRec& r = colliders[static_cast<size_t>(slot)];
    if (r.listensStep != stepCount) {
        r.listensStep = stepCount;
        r.listens = r.listeners.Listens(r.collider->gameObject());
    }
    if (r.listens) return true;
    if (r.body < 0) return false;
    BodyRec& b = bodies[static_cast<size_t>(r.body)];
    if (&b.rb->gameObject() == &r.collider->gameObject()) return false;  // asked above
    if (b.listensStep != stepCount) {
        b.listensStep = stepCount;
        b.listens = b.listeners.Listens(b.rb->gameObject());
    }
    return b.listens;
}

// Runs between BeginStep and EndStep of the tracker. A manifold only means that two objects came
// near each other, so a pair is reported through Touch only once one of its points passes the
// distance test.
void PhysicsWorld::Impl::GatherContacts() {
    contacts.BeginStep();
    int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        bool trigger = ((o0->getUserIndex2() | o1->getUserIndex2()) & kTrigger) != 0;
        // Bullet's distance is negative when shapes overlap. A trigger therefore needs real
        // touching: a gap of 0.001 does not count for it, while a solid pair counts up to
        // kContactOffset apart.
        float threshold = trigger ? 0.0f : kContactOffset;
        // Bodies at rest on each other (or on static ground) keep touching without stays;
        // triggers report theirs regardless.
        if (!trigger && !o0->isActive() && !o1->isActive()) continue;  // kept by EndStep
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        // A compound body puts several colliders behind one collision object, so the points of one
        // manifold can belong to different pairs and each point is looked up by its child index.
        // Otherwise the first usable point settles the pair for the whole manifold.
        bool perPoint = false;
        if (o0->getUserIndex2() & kBodyObject)
            perPoint |= bodies[static_cast<size_t>(o0->getUserIndex())].useCompound;
        if (o1->getUserIndex2() & kBodyObject)
            perPoint |= bodies[static_cast<size_t>(o1->getUserIndex())].useCompound;
        int event = -1, ca = -1, cb = -1;
        bool withPoints = false;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > threshold) continue;
            if (event < 0 || perPoint) {
                ca = ColliderOf(o0, pt.m_index0);
                cb = ColliderOf(o1, pt.m_index1);
                if (ca < 0 || cb < 0 || ca == cb) {
                    // A negative event makes the next point look its pair up again, so a failed
                    // lookup never lends its pair or its withPoints to a later point.
                    event = -1;
                    continue;
                }
                const ColliderRec& ra = colliders[static_cast<size_t>(ca)];
                const ColliderRec& rb = colliders[static_cast<size_t>(cb)];
                if (!ra.live || !rb.live) {
                    event = -1;
                    continue;
                }
                event = contacts.Touch(ca, ra.gen, cb, rb.gen, trigger);
                // Points are stored only for solid pairs with a listener on either side; the pair
                // itself is tracked regardless.
                withPoints = !trigger && (Listens(ca) || Listens(cb));
            }
            if (withPoints) {
                Vector3 normalOnB = ToHc(pt.m_normalWorldOnB);
                // The position is midway between the two surfaces: heights 0.00 and 0.02 give
                // 0.01. The impulse holds the part along the normal only, without friction. The
                // normal points towards ca, which is passed along to say whose side it is seen
                // from.
                contacts.AddPoint(event, ca,
                                  (ToHc(pt.getPositionWorldOnA()) + ToHc(pt.getPositionWorldOnB())) * 0.5f,
                                  normalOnB, normalOnB * pt.getAppliedImpulse(), pt.getDistance());
            }
        }
    }
    contacts.EndStep([this](int slot, std::uint32_t gen) { return ValidCollider(slot, gen); },
                     [this](int slot, std::uint32_t gen) {
                         // A collider switched off since has a new generation by the next step.
                         if (colliderResting[static_cast<size_t>(slot)] == gen) return true;
                         const ColliderRec& r = colliders[static_cast<size_t>(slot)];
                         if (!r.live || r.gen != gen) return false;
                         // A collider without a body counts as resting, so a sleeping box on
                         // static ground passes on both sides.
                         if (r.body < 0) return true;
                         const BodyRec& b = bodies[static_cast<size_t>(r.body)];
                         return b.body && !b.body->isActive();
                     });
}

// Runs the call on each component that wants this callback and can run. The call is used by name
// and not forwarded, because it runs once per component and NotifySide uses it for two objects.
template <class F>
void PhysicsWorld::Impl::Notify(GameObject& object, std::uint32_t callback, F&& call) {
    Engine* engine = Engine::CurrentOrNull();
    const auto& components = object.Components();
    // The size is read again on each pass, since a callback may change the component list.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!(c->CallbackMask() & callback) || !c->CanRun()) continue;
        if (engine) {
            engine->Guard([&] { call(*c); });
        } else {
            call(*c);
        }
    }
}

template <class F>
void PhysicsWorld::Impl::NotifySide(int self, std::uint32_t callback, F&& call) {
    const ColliderRec& r = colliders[static_cast<size_t>(self)];
    // Everything needed later is read out before the first callback: r points into colliders, and
    // a callback that makes the vector grow would leave it dangling.
    const std::uint32_t gen = r.gen;
    GameObject& object = r.collider->gameObject();
    Rigidbody* rb = BodyOf(r);
    GameObject* owner = rb ? &rb->gameObject() : nullptr;
    Notify(object, callback, call);
    // The record may have moved or gone during the calls.
    if (owner && owner != &object && ValidCollider(self, gen)) Notify(*owner, callback, call);
}

// Describes the contact as self sees it, in the one shared scratchCollision, so the result lasts
// only until the next fill. Both slots must be valid, as their colliders are dereferenced.
void PhysicsWorld::Impl::FillCollision(int self, int other, const ContactTracker::Event& e) {
    Collision& c = scratchCollision;
    const ColliderRec& ro = colliders[static_cast<size_t>(other)];
    const ColliderRec& rs = colliders[static_cast<size_t>(self)];
    c.collider = ro.collider;
    c.rigidbody = BodyOf(ro);
    c.gameObject = &ro.collider->gameObject();
    c.transform = &ro.collider->transform();
    // The other's velocity minus self's, from the stored preVel. Self falling at (0, -5, 0) onto
    // ground without a body gets (0, 5, 0).
    c.relativeVelocity = PreVelocity(ro) - PreVelocity(rs);
    c.contacts.clear();
    c.impulse = Vector3{0, 0, 0};
    // Points are stored as seen from e.a, so the other side gets them reversed: a normal of (0, 1,
    // 0) becomes (0, -1, 0), and the impulse flips with it.
    float sign = self == e.a ? 1.0f : -1.0f;
    const auto& points = contacts.Points();
    // An event's points form a chain of indices ended by a negative one. An event without points
    // leaves the list empty and the impulse zero.
    for (int p = e.firstPoint; p >= 0; p = points[static_cast<size_t>(p)].next) {
        const ContactTracker::Point& pt = points[static_cast<size_t>(p)];
        c.contacts.push_back(
            ContactPoint{pt.point, pt.normal * sign, pt.separation, rs.collider, ro.collider});
        c.impulse += pt.impulse * sign;
    }
}

void PhysicsWorld::Impl::DeliverEvent(const ContactTracker::Event& e) {
    // An event whose slot was freed or reused since it was gathered is dropped, exits included.
    // This must come before Listens, which dereferences the collider.
    if (!ValidCollider(e.a, e.genA) || !ValidCollider(e.b, e.genB)) return;
    if (!Listens(e.a) && !Listens(e.b)) return;
    for (int side = 0; side < 2; ++side) {
        int self = side == 0 ? e.a : e.b;
        int other = side == 0 ? e.b : e.a;
        // Checked again for the second side, because the first side's callbacks may have removed
        // either collider.
        if (!ValidCollider(e.a, e.genA) || !ValidCollider(e.b, e.genB)) return;
        Collider& otherCollider = *colliders[static_cast<size_t>(other)].collider;
        if (e.trigger) {
            switch (e.phase) {
                case ContactTracker::Phase::Enter:
                    NotifySide(self, kCbTriggerEnter, [&](Component& c) { c.OnTriggerEnter(otherCollider); });
                    break;
                case ContactTracker::Phase::Stay:
                    NotifySide(self, kCbTriggerStay, [&](Component& c) { c.OnTriggerStay(otherCollider); });
                    break;
                case ContactTracker::Phase::Exit:
                    NotifySide(self, kCbTriggerExit, [&](Component& c) { c.OnTriggerExit(otherCollider); });
                    break;
            }
        } else {
            // Only trigger pairs report an exit; a solid pair that parts makes no call.
            if (e.phase == ContactTracker::Phase::Exit) continue;
            FillCollision(self, other, e);
            const Collision& collision = scratchCollision;
            if (e.phase == ContactTracker::Phase::Enter) {
                NotifySide(self, kCbCollisionEnter, [&](Component& c) { c.OnCollisionEnter(collision); });
            } else {
                NotifySide(self, kCbCollisionStay, [&](Component& c) { c.OnCollisionStay(collision); });
            }
        }
    }
}

// Makes one pass per phase, so every enter is delivered before any stay and every stay before any
// exit, across all pairs. Events stored as exit, enter, stay go out as enter, stay, exit.
void PhysicsWorld::Impl::DeliverContacts() {
    const auto& events = contacts.Events();
    // Indices, since callbacks never add events but may invalidate references through removals.
    for (auto phase :
         {ContactTracker::Phase::Enter, ContactTracker::Phase::Stay, ContactTracker::Phase::Exit}) {
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].phase == phase) DeliverEvent(events[i]);
        }
    }
}

}  // namespace hc
