// The small 2D world: bodies moved by gravity and velocity, point queries.
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldImpl.h"

namespace hc {

// Velocity changes before position, so this step's gravity already moves the body: from rest, a
// gravity y of -10 over 0.02 s gives -0.2 m/s and a move of -0.004. Kinematic bodies skip gravity
// but still move.
void PhysicsWorld::Impl::Step2D(float dt) {
    for (Rec2D& r : bodies2D) {
        if (!r.live) continue;
        auto& body = *static_cast<Rigidbody2D*>(r.component);
        if (!body.IsActiveAndEnabled() || body.IsDestroying()) continue;
        if (!body.isKinematic) body.velocity += Physics2D::gravity * body.gravityScale * dt;
        Transform& t = body.transform();
        Vector3 p = t.Position();
        t.SetPosition(Vector3{p.x + body.velocity.x * dt, p.y + body.velocity.y * dt, p.z});
        if (body.angularVelocity != 0) {
            // Multiplied on the left, so the turn is about world z whatever the body's current
            // rotation.
            t.SetRotation(Rot::AngleAxis(body.angularVelocity * dt, Vec::kForward) * t.Rotation());
        }
    }
}

// The highest sortingOrder wins; ties go to the object created later, then to the collider
// registered later. Returns null when nothing is hit.
Collider2D* PhysicsWorld::OverlapPoint2D(Vector2 point, int layerMask) {
    Collider2D* best = nullptr;
    std::uint64_t bestOrder = 0;
    for (const Rec2D& r : impl_->colliders2D) {
        if (!r.live) continue;
        auto* c = static_cast<Collider2D*>(r.component);
        if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        int layer = c->gameObject().layer;
        // The range test comes first because shifting a 32-bit value by a negative count, or by 32
        // or more, is undefined.
        if (layer < 0 || layer >= 32 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
        if (!c->OverlapPoint(point)) continue;
        std::uint64_t created = c->gameObject().CreationIndex();
        if (!best || c->sortingOrder > best->sortingOrder ||
            (c->sortingOrder == best->sortingOrder &&
             (created > best->gameObject().CreationIndex() ||
              (created == best->gameObject().CreationIndex() && r.order > bestOrder)))) {
            best = c;
            bestOrder = r.order;
        }
    }
    return best;
}

// Reuses the first dead slot but takes a fresh order number, so a collider added again counts as
// newest in OverlapPoint2D's last tie-break.
void PhysicsWorld::Add(Collider2D& c) {
    if (c.slot_ >= 0) return;
    auto& list = impl_->colliders2D;
    auto it = std::find_if(list.begin(), list.end(), [](const Rec2D& r) { return !r.live; });
    if (it == list.end()) it = list.insert(list.end(), Rec2D{});
    *it = Rec2D{&c, true, impl_->nextOrder++};
    c.slot_ = static_cast<int>(it - list.begin());
}

void PhysicsWorld::Remove(Collider2D& c) {
    if (c.slot_ < 0) return;
    // Blanked in place rather than erased, since the other colliders' slot_ values index this
    // list.
    impl_->colliders2D[static_cast<size_t>(c.slot_)] = Rec2D{};
    c.slot_ = -1;
}

void PhysicsWorld::Add(Rigidbody2D& b) {
    if (b.slot_ >= 0) return;
    auto& list = impl_->bodies2D;
    auto it = std::find_if(list.begin(), list.end(), [](const Rec2D& r) { return !r.live; });
    // Inserting may reallocate the list, so the returned iterator replaces the old one.
    if (it == list.end()) it = list.insert(list.end(), Rec2D{});
    *it = Rec2D{&b, true, impl_->nextOrder++};
    b.slot_ = static_cast<int>(it - list.begin());
}

void PhysicsWorld::Remove(Rigidbody2D& b) {
    if (b.slot_ < 0) return;
    impl_->bodies2D[static_cast<size_t>(b.slot_)] = Rec2D{};
    b.slot_ = -1;
}

}  // namespace hc
