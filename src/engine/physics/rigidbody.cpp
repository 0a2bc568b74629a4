/*
 * Holds a body's settings, velocities and queued pushes, and a joint's settings, on the scene side
 * of the physics world. Constructors enrol the component with the current device's world, if there
 * is a device; the Bullet body appears later, when the world builds it. Apart from drag, a changed
 * setting raises the settings version and touches the world, which then brings the Bullet body in
 * line. Pushes and moves only gather in pending_, which the world's Step applies and empties,
 * while velocities go straight to the Bullet body once there is one.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/world_impl.h"

namespace engine {

namespace {
// Null until the world has built a body for this component, so callers fall back on their stored
// fields or do nothing.
btRigidBody* BodyOf(BodyState* s) { return s ? static_cast<Proxy*>(s)->Rigid() : nullptr; }

// Uses Find rather than Of, so changing a setting never creates a world.
void TouchWorld() {
    if (Device* d = Device::CurrentOrNull()) {
        if (auto* w = d->Find<PhysicsWorld>()) w->Touch();
    }
}

/// Nearest point of the body's colliders (their boxes) to `p`; the body's position when it has none.
Vector3 NearestPoint(const Rigidbody& rb, Vector3 p) {
    bool any = false;
    Vector3 best;
    float bestDist = 0;
    for (Collider* c : rb.Object().GetComponentsInChildren<Collider>()) {
        if (!c->Participates() || c->AttachedRigidbody() != &rb) continue;
        Bounds b = c->WorldBounds();
        // Clamping p to the box gives the nearest point in it; a p inside the box gives p itself,
        // at distance 0.
        Vector3 q = Vector3::Max(b.Min(), Vector3::Min(b.Max(), p));
        float d = (q - p).SqrMagnitude();
        if (!any || d < bestDist) {
            any = true;
            best = q;
            bestDist = d;
        }
    }
    return any ? best : rb.Position();
}
}  // namespace

Rigidbody::Rigidbody() {
    TakeRole(kPhysicsRole);
    if (Device* d = Device::CurrentOrNull()) PhysicsWorld::Of(*d).Track(*this);
}

// Velocities are read through the accessors, so a copy of a simulated body starts with its current
// motion. Queued pushes and the world's record stay with the source.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      detectCollisions_(o.detectCollisions_),
      detection_(o.detection_),
      constraints_(o.constraints_),
      velocity_(o.Velocity()),
      angularVelocity_(o.AngularVelocity()) {
    if (Device* d = Device::CurrentOrNull()) PhysicsWorld::Of(*d).Track(*this);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float kg) {
    // The floor keeps the mass above zero, which Bullet would take as an immovable body.
    mass_ = std::max(kg, 1e-4f);
    Changed();
    TouchWorld();
}
// No version change is needed for either drag: Step reads both afresh each time and applies them
// itself.
void Rigidbody::SetDrag(float d) { drag_ = std::max(0.f, d); }
void Rigidbody::SetAngularDrag(float d) { angularDrag_ = std::max(0.f, d); }
void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    Changed();
    TouchWorld();
}
void Rigidbody::SetIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // The pair filter reads this from the broadphase group at once, before the body is rebuilt.
    if (auto* p = static_cast<Proxy*>(State()); p && p->object && p->object->getBroadphaseHandle())
        p->object->getBroadphaseHandle()->m_collisionFilterGroup = p->PairSide();
    Changed();
    TouchWorld();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
    detection_ = m;
    Changed();
    TouchWorld();
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    Changed();
    TouchWorld();
}
void Rigidbody::SetDetectCollisions(bool on) {
    detectCollisions_ = on;
    Changed();
    TouchWorld();
}

Vector3 Rigidbody::Velocity() const {
    if (auto* r = BodyOf(state_)) return FromBt(r->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (auto* r = BodyOf(state_)) {
        // The linear factor is 0 on frozen axes, so a velocity set along them is dropped.
        r->setLinearVelocity(ToBt(v) * r->getLinearFactor());
        // A sleeping body would not move with its new velocity, so it is woken; setting zero
        // leaves it asleep.
        if (v.SqrMagnitude() > 0) r->activate(true);
    }
    velocity_ = v;
}

Vector3 Rigidbody::AngularVelocity() const {
    if (auto* r = BodyOf(state_)) return FromBt(r->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (auto* r = BodyOf(state_)) {
        r->setAngularVelocity(ToBt(w) * r->getAngularFactor());
        if (w.SqrMagnitude() > 0) r->activate(true);
    }
    angularVelocity_ = w;
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending_.force += f;
            break;
        case ForceMode::Acceleration:
            // Step's force is divided by the mass again, so the mass cancels out: f = 5 on 2 kg
            // queues 10 N and gives 5 units/s².
            pending_.force += f * mass_;
            break;
        case ForceMode::Impulse:
            pending_.impulse += f;
            break;
        case ForceMode::VelocityChange:
            pending_.velocityChange += f;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(Rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += t;
            break;
        case ForceMode::Acceleration:
            // There is no queue for angular acceleration, so one step's worth is added as a
            // velocity change: 10 rad/s² over a 0.02 s step adds 0.2 rad/s.
            pending_.angularVelocityChange += t * Device::Current().Time().FixedDelta();
            break;
        case ForceMode::Impulse:
            pending_.angularImpulse += t;
            break;
        case ForceMode::VelocityChange:
            pending_.angularVelocityChange += t;
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(Rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 position, ForceMode mode) {
    // The mass-free modes become their massed forms, so that the turn follows from the same lever.
    bool once = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    ForceMode massed = once ? ForceMode::Impulse : ForceMode::Force;
    AddForce(f, massed);
    // The lever runs from the body's origin, which is also its centre of mass in Bullet. A force
    // (0, 0, 10) applied one unit along x gives the torque (0, -10, 0).
    AddTorque(Vector3::Cross(position - Position(), f), massed);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    Vector3 at = NearestPoint(*this, position);
    float distance = Vector3::Distance(at, position);
    if (radius > 0 && distance > radius) return;
    // With a radius of 10 and the nearest point 4 away, 0.6 of the force is left.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vector3 from = position - Vector3::Up() * upwardsModifier;
    Vector3 dir = (at - from).Normalized();
    // The direction is zero when the blast centre coincides with the nearest point, as when it
    // lies inside a collider's box and is not lowered.
    if (dir.SqrMagnitude() == 0) dir = Vector3::Up();
    AddForceAtPosition(dir * (force * falloff), at, mode);
}

// Only the last position given before a step counts; Step applies it ahead of the queued pushes.
void Rigidbody::MovePosition(Vector3 position) {
    pending_.movePosition = true;
    pending_.position = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    pending_.moveRotation = true;
    pending_.rotation = rotation;
}

void Rigidbody::Sleep() {
    if (auto* r = BodyOf(state_)) {
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet ignores this for a body marked DISABLE_DEACTIVATION, as ApplyBodySettings marks
        // kinematic ones.
        r->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (auto* r = BodyOf(state_)) r->activate(true);
}

bool Rigidbody::IsSleeping() const {
    auto* r = BodyOf(state_);
    return r && r->getActivationState() == ISLAND_SLEEPING;
}

// ---- CharacterJoint ----

CharacterJoint::CharacterJoint() {
    TakeRole(kPhysicsRole);
    if (Device* d = Device::CurrentOrNull()) PhysicsWorld::Of(*d).Track(*this);
}

// The copy refers to the same connected body as its source and has no constraint of its own until
// the world's next structure pass.
CharacterJoint::CharacterJoint(const CharacterJoint& o)
    : Component(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      axis(o.axis),
      swingAxis(o.swingAxis),
      lowTwistLimit(o.lowTwistLimit),
      highTwistLimit(o.highTwistLimit),
      swing1Limit(o.swing1Limit),
      swing2Limit(o.swing2Limit),
      enableCollision(o.enableCollision) {
    if (Device* d = Device::CurrentOrNull()) PhysicsWorld::Of(*d).Track(*this);
}

CharacterJoint::~CharacterJoint() = default;

}  // namespace engine
