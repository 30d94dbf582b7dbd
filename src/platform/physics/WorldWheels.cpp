// Wheels: suspension and tyre forces from one ray per wheel.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "platform/physics/TyreModel.h"
#include "platform/physics/WorldImpl.h"

namespace hc {

// Turns one ray per wheel into suspension and tyre forces. UpdateWheels first settles which body
// each wheel drives and counts the wheels per body, then updates the wheels in list order. The
// first wheel of a run on one body has GatherWheelGround collect the objects near the whole run,
// and CastWheelRay tests each wheel's ray against that shared list. UpdateWheel applies the
// resulting force to the vehicle and its opposite to dynamic ground, then writes the contact to
// the component. The gathered rays are valid only within one pass.
BodyRec* PhysicsWorld::Impl::WheelBody(WheelRec& w) {
    const Transform& t = w.wheel->transform();
    // A slot can be taken over by another body, so the slot alone proves nothing; the generation
    // tells whether it is still the body that was found.
    if (w.bodyStale || !w.chain.Holds(t) ||
        (w.body >= 0 && (bodies[static_cast<size_t>(w.body)].gen != w.bodyGen ||
                         bodies[static_cast<size_t>(w.body)].rb->IsDestroying()))) {
        w.bodyStale = false;
        Rigidbody* rb = w.wheel->AttachedRigidbody();
        w.chain.Take(t, rb ? &TransformOf(*rb) : nullptr);
        w.body = rb && rb->slot_ >= 0 ? rb->slot_ : -1;
        if (w.body >= 0) w.bodyGen = bodies[static_cast<size_t>(w.body)].gen;
    }
    return w.body >= 0 ? &bodies[static_cast<size_t>(w.body)] : nullptr;
}

void PhysicsWorld::Impl::UpdateWheels(float dt) {
    // Enabled wheels per body, for the sprung mass. Nothing runs between here and the wheels' update,
    // so what is found holds for the whole pass.
    for (WheelRec& w : wheels) {
        w.active = w.live && w.wheel->IsActiveAndEnabled() && !w.wheel->IsDestroying();
        if (!w.active) continue;
        BodyRec* b = WheelBody(w);
        if (!b) continue;
        // The first wheel to meet a body in this step resets its count, which spares a loop over
        // all bodies.
        if (b->wheelStep != stepCount) {
            b->wheelStep = stepCount;
            b->wheels = 0;
        }
        ++b->wheels;
    }
    // Forces the first ray of this pass to gather afresh; otherwise the rays of the last step
    // would be reused.
    wheelGroundEnd = 0;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelRec& w = wheels[i];
        if (!w.active) continue;
        WheelCollider& wheel = *w.wheel;
        BodyRec* b = w.body >= 0 ? &bodies[static_cast<size_t>(w.body)] : nullptr;
        if (!b || !b->body || !b->inWorld || b->kinematic) {
            wheel.hasHit_ = false;
            wheel.isGrounded = false;
            continue;
        }
        UpdateWheel(i, *b, dt);
    }
}

// Only the vertical scale counts, and its absolute value lets mirrored wheels work: radius 0.4 at
// scale -0.5 gives 0.2. `top` is the wheel's centre with the suspension fully compressed.
PhysicsWorld::Impl::WheelRay PhysicsWorld::Impl::WheelRayOf(const WheelCollider& w) {
    const Transform& t = w.transform();
    const float scale = std::abs(t.LossyScale().y);
    WheelRay ray;
    ray.radius = std::max(w.radius * scale, 1e-3f);
    ray.travel = std::max(w.suspensionDistance * scale, 0.0f);
    ray.up = Rot::Rotate(t.Rotation(), Vec::kUp);
    ray.top = t.TransformPoint(w.center);
    return ray;
}

void PhysicsWorld::Impl::GatherWheelGround(size_t first) {
    // The run: the wheels after `first` that drive the same body and cast this step.
    const int body = wheels[first].body;
    Vector3 lo{0, 0, 0}, hi{0, 0, 0};
    size_t end = first;
    wheelGroundRays.clear();
    for (; end < wheels.size(); ++end) {
        const WheelRec& w = wheels[end];
        // The run must be unbroken because rays are looked up by offset: for wheels 4 to 7, wheel
        // 6 reads entry 2. Wheels of the same body further down the list form another run.
        if (!w.active || w.body != body) break;
        const WheelRay& ray = wheelGroundRays.emplace_back(WheelRayOf(*w.wheel));
        const Vector3 bottom = ray.top - ray.up * (ray.travel + ray.radius);
        const Vector3 a = glm::min(ray.top, bottom), b = glm::max(ray.top, bottom);
        // The first ray sets the box; merging it with the initial zeros would stretch the box to
        // the world's origin.
        lo = end == first ? a : glm::min(lo, a);
        hi = end == first ? b : glm::max(hi, b);
    }
    wheelGroundFirst = first;
    wheelGroundEnd = end;
    struct Gather : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>* objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } gather;
    wheelGround.clear();
    gather.objects = &wheelGround;
    broadphase.aabbTest(ToBt(lo), ToBt(hi), gather);
}

// Hits of all objects gather in `ray.best`; its slot stays negative when nothing was hit.
void PhysicsWorld::Impl::CastWheelRay(RayQuery& ray, const Vector3& to) {
    // What the broadphase's ray walk would hand over, tested alike; a box overlapping the ray's
    // bounds but not the ray itself finds no hit in the exact tests.
    const btTransform from(btQuaternion::getIdentity(), ray.from);
    const btTransform end(btQuaternion::getIdentity(), ToBt(to));
    for (const btCollisionObject* obj : wheelGround) {
        if (obj == &probe || obj == &probeTarget) continue;
        // needsCollision only reads the proxy.
        if (!ray.needsCollision(const_cast<btBroadphaseProxy*>(obj->getBroadphaseHandle()))) continue;
        const btCollisionObjectWrapper wrap(nullptr, obj->getCollisionShape(), obj, obj->getWorldTransform(),
                                            -1, -1);
        btCollisionWorld::rayTestSingleInternal(from, end, &wrap, ray);
    }
}

void PhysicsWorld::Impl::UpdateWheel(size_t index, BodyRec& b, float dt) {
    WheelCollider& w = *wheels[index].wheel;
    btRigidBody& body = *b.body;
    // Has to come before the activity test below, or a sleeping car given throttle would return
    // early and never start.
    if (std::abs(w.motorTorque) > 0) body.activate();
    const float g = Vec::Magnitude(gravitySeen);
    // A body of 1200 with four wheels gives 300 to each. The lower limits keep later divisions by
    // this share finite.
    const float sprung = std::max(b.rb->mass, 1e-4f) / static_cast<float>(std::max(b.wheels, 1));
    w.sprungMass = sprung;
    if (!body.isActive()) {
        // A parked vehicle keeps its last contact.
        w.rpm = w.spin_ * 60.0f / (2.0f * Mathf::kPi);
        return;
    }
    // Nothing moves the wheels between the gathering and here: their rays stand.
    if (index >= wheelGroundEnd) GatherWheelGround(index);
    const WheelRay geometry = wheelGroundRays[index - wheelGroundFirst];
    const float radius = geometry.radius;
    const float travel = geometry.travel;
    // Wheels heavier than a quarter of their share of the vehicle would only drag it along.
    const float inertia =
        std::max(std::min(0.5f * std::max(w.mass, 1e-3f), 0.25f * sprung) * radius * radius, 1e-3f);
    const Quaternion rot = w.transform().Rotation();
    const Vector3 up = geometry.up;
    const Vector3 top = geometry.top;

    auto spinFree = [&] {
        w.spin_ += dt * w.motorTorque / inertia;
        float slow = dt * std::max(w.brakeTorque, 0.0f) / inertia;
        w.spin_ = Mathf::MoveTowards(w.spin_, 0.0f, slow);
        // Dividing rather than subtracting keeps damping from reversing the spin, however long the
        // step: a spin of 10 with a term of 0.25 becomes 8.
        w.spin_ /= 1.0f + dt * std::max(w.wheelDampingRate, 0.0f) / inertia;
    };

    const float rayLength = travel + radius;
    RayQuery ray(this, top, -up, rayLength, Physics::GetLayerCollisionMask(w.gameObject().layer), false,
                 &body, nullptr);
    CastWheelRay(ray, top - up * rayLength);
    if (ray.best.slot < 0) {
        spinFree();
        w.hasHit_ = false;
        w.isGrounded = false;
        w.hit_ = WheelHit{};
        w.extension_ = travel;
        w.rollAngle_ = std::fmod(w.rollAngle_ + w.spin_ * dt, 2.0f * Mathf::kPi);
        w.rpm = w.spin_ * 60.0f / (2.0f * Mathf::kPi);
        return;
    }
    float hitDistance = ray.best.t;
    Vector3 point = top - up * hitDistance;
    Vector3 n = Vec::Normalize(ToHc(ray.best.normal));
    if (n == Vec::kZero) n = up;
    // With radius 0.4 and travel 0.3, a hit at 0.6 gives an extension of 0.2 and a compression of
    // 0.1. A hit nearer than the radius counts as fully compressed.
    float x = std::clamp(hitDistance - radius, 0.0f, travel);
    float compression = travel - x;

    // Relative velocity at the contact.
    Vector3 com = ToHc(body.getCenterOfMassPosition());
    Vector3 v = ToHc(body.getVelocityInLocalPoint(ToBt(point - com)));
    const ColliderRec& groundRec = colliders[static_cast<size_t>(ray.best.slot)];
    btRigidBody* ground =
        groundRec.body >= 0 ? bodies[static_cast<size_t>(groundRec.body)].body.get() : nullptr;
    // Slip and damping are measured against the ground's own motion, so a car standing on a moving
    // body is not seen as sliding.
    if (ground) v -= ToHc(ground->getVelocityInLocalPoint(ToBt(point) - ground->getCenterOfMassPosition()));

    // Suspension.
    const JointSpring& spring = w.suspensionSpring;
    float compressionRate = -Vec::Dot(v, up);
    // The static weight is the base and the spring acts only on the distance from its target. With
    // travel 0.3 and target 0.5, a resting wheel compressed by 0.15 carries exactly `sprung * g`.
    float load = sprung * g + spring.spring * (compression - spring.targetPosition * travel) +
                 spring.damper * compressionRate;
    // Past the end of the travel a spring ten times as stiff takes over: 0.01 too deep with a
    // spring of 20000 adds 2000.
    if (hitDistance < radius) load += 10.0f * spring.spring * (radius - hitDistance);
    // The ground can push but not pull, so a fast rebound must not drag the body down.
    load = std::max(load, 0.0f);

    // Tyre frame on the ground.
    Quaternion steer = rot * Rot::AngleAxis(w.steerAngle, Vec::kUp);
    Vector3 f0 = Rot::Rotate(steer, Vec::kForward);
    // Forward is flattened onto the ground plane. If it points straight along the normal nothing
    // is left, and the test below skips the friction.
    Vector3 f = Vec::Normalize(f0 - n * Vec::Dot(f0, n));
    Vector3 s = Vec::Normalize(glm::cross(n, f));
    float fx = 0, fy = 0, forwardSlip = 0, sidewaysSlip = 0;
    w.spin_ += dt * w.motorTorque / inertia;
    if (f != Vec::kZero && s != Vec::kZero) {
        float vx = Vec::Dot(v, f), vy = Vec::Dot(v, s);
        float surface = w.spin_ * radius;
        forwardSlip = TyreModel::ForwardSlip(surface, vx);
        sidewaysSlip = TyreModel::SidewaysSlip(vy, vx);
        const float staticLoad = sprung * g;
        WheelFrictionCurve fc = TyreModel::InCoefficients(w.forwardFriction, staticLoad);
        WheelFrictionCurve sc = TyreModel::InCoefficients(w.sidewaysFriction, staticLoad);
        float kx = std::max(fc.stiffness, 0.0f), ky = std::max(sc.stiffness, 0.0f);
        fx = Mathf::Sign(forwardSlip) * TyreModel::Evaluate(fc, forwardSlip) * kx * load;
        if (forwardSlip == 0) fx = 0;
        fy = -Mathf::Sign(sidewaysSlip) * TyreModel::Evaluate(sc, sidewaysSlip) * ky * load;
        if (sidewaysSlip == 0) fy = 0;
        // Never more than what ends the slip in this step.
        float fxStop = (surface - vx) / (dt * (radius * radius / inertia + 1.0f / sprung));
        if (std::abs(fx) > std::abs(fxStop)) fx = fxStop;
        // Sideways near a standstill, only half of it: the force also rolls the body, and a full
        // stop would overshoot the contact and flip its slide every step (a parked car shivering).
        const float stopShare = std::abs(vx) < 1.0f ? 0.5f : 1.0f;
        // A slide of 0.5 with sprung mass 300 and dt 0.02 needs 7500 to stop, so near a standstill
        // at most 3750 is applied.
        float fyStop = -stopShare * vy * sprung / dt;
        if (std::abs(fy) > std::abs(fyStop)) fy = fyStop;
        float maxX = TyreModel::Peak(fc) * kx * load, maxY = TyreModel::Peak(sc) * ky * load;
        if (maxX > 0 && maxY > 0) {
            // Both directions share one grip budget, an ellipse. At 0.8 of each peak e is 1.28,
            // and scaling brings both to about 0.71.
            float e = (fx / maxX) * (fx / maxX) + (fy / maxY) * (fy / maxY);
            if (e > 1) {
                float k = 1.0f / std::sqrt(e);
                fx *= k;
                fy *= k;
            }
        } else {
            if (maxX <= 0) fx = 0;
            if (maxY <= 0) fy = 0;
        }
        // The ground's reaction on the wheel uses `fx` after all its limits, so wheel and body
        // feel the same force.
        w.spin_ -= dt * fx * radius / inertia;
    }
    float slow = dt * std::max(w.brakeTorque, 0.0f) / inertia;
    w.spin_ = Mathf::MoveTowards(w.spin_, 0.0f, slow);
    w.spin_ /= 1.0f + dt * std::max(w.wheelDampingRate, 0.0f) / inertia;

    Vector3 force = up * load + f * fx + s * fy;
    // Raising the point of attack towards the centre of mass shortens the lever with which tyre
    // forces tip the body.
    Vector3 at = point + up * w.forceAppPointDistance;
    body.applyForce(ToBt(force), ToBt(at - com));
    if (ground && !ground->isStaticOrKinematicObject()) {
        // Bullet doesn't wake a body when a force is applied, so sleeping ground would ignore the
        // push.
        ground->activate();
        ground->applyForce(ToBt(-force), ToBt(at) - ground->getCenterOfMassPosition());
    }

    w.hasHit_ = true;
    w.isGrounded = true;
    w.extension_ = x;
    w.hit_.collider = groundRec.collider;
    w.ground_ = groundRec.collider;
    w.hit_.point = point;
    w.hit_.normal = n;
    w.hit_.forwardDir = f;
    w.hit_.sidewaysDir = s;
    w.hit_.force = load;
    w.hit_.forwardSlip = forwardSlip;
    w.hit_.sidewaysSlip = sidewaysSlip;
    // Wrapped to one turn, so the angle doesn't lose precision as it grows.
    w.rollAngle_ = std::fmod(w.rollAngle_ + w.spin_ * dt, 2.0f * Mathf::kPi);
    w.rpm = w.spin_ * 60.0f / (2.0f * Mathf::kPi);
}

}  // namespace hc
