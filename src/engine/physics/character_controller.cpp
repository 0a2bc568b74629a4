// Moving the character capsule: lift for steps, slide sideways, settle down, all by sweeps against
// static and kinematic geometry.

#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/physics/world_impl.h"

namespace engine {

namespace {

// Each pass sweeps the sideways motion still left and takes out the part that goes into the
// surface met. Whatever remains after the last pass is dropped.
constexpr int kSlideIterations = 4;
// Leaving one object can push the capsule into another, so the overlap is measured again after
// each push, up to this many times.
constexpr int kDepenetrationIterations = 3;
constexpr float kTiny = 1e-5f;

/// Whether the mover stops at this object at all.
bool Blocks(const PhysicsWorld::Impl& w, const CharacterController& self, const Proxy& p, int part) {
    if (p.kind == Proxy::Kind::Trigger) return false;
    // Dynamic bodies never stop the mover; kinematic ones go on to the checks below.
    if (p.kind == Proxy::Kind::Body && p.body && !p.body->IsKinematic()) return false;
    if (p.kind == Proxy::Kind::Body && p.body && !p.body->DetectCollisions()) return false;
    auto check = [&](const Collider* c) {
        if (!c || c == &self || c->IsTrigger()) return false;
        // The figure's own hit colliders and extra shapes move with it and never hold it back.
        if (c->GetTransform().IsChildOf(self.GetTransform())) return false;
        // This looks at the other controller's setting only. A mover with its own detection off
        // still stops at the others.
        if (c->Shape() == ColliderShape::Controller && !static_cast<const CharacterController*>(c)->DetectCollisions())
            return false;
        return w.PartsMayTouch(self, *c);
    };
    // A part number from 0 up judges that one collider. With -1 the answer is yes when at least
    // one part blocks, which is enough for the early filter, where the part is not known yet.
    if (part >= 0) return check(p.PartAt(part));
    for (auto& pt : p.parts) {
        if (check(pt.collider.Get())) return true;
    }
    return false;
}

struct SweepHit {
    bool hit = false;
    float distance = 0;
    Vector3 normal;
};

// Borrows the world and the controller and lends one capsule shape to every query of a single
// Move. `own` is null when the controller has no proxy.
struct Mover {
    PhysicsWorld::Impl& w;
    CharacterController& self;
    const btCollisionObject* own;
    btCapsuleShape shape;

    // Casts the upright capsule along `motion` and reports the nearest blocking hit. The distance
    // is the hit fraction times the length: a motion of 2 units stopped at fraction 0.25 gives
    // 0.5.
    SweepHit Sweep(Vector3 from, Vector3 motion) {
        SweepHit out;
        float len = motion.Magnitude();
        if (len < kTiny) return out;
        struct Callback : btCollisionWorld::ConvexResultCallback {
            Mover* m;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                Proxy* p = ProxyOf(o);
                return o != m->own && p && Blocks(m->w, m->self, *p, -1);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
                Proxy* p = ProxyOf(r.m_hitCollisionObject);
                int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
                // A compound that passed the filter may still be hit on a part that does not
                // block, such as a trigger. Returning the unchanged fraction leaves the sweep open
                // to hits farther along.
                if (!p || !Blocks(m->w, m->self, *p, index)) return m_closestHitFraction;
                if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
                m_closestHitFraction = r.m_hitFraction;
                // Bullet may give the normal in the hit object's own space; callers compare its y
                // with the slope limit, so it must be in world space.
                normal = normalInWorldSpace
                             ? r.m_hitNormalLocal
                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                return r.m_hitFraction;
            }
            btVector3 normal{0, 1, 0};
        } cb;
        cb.m = this;
        btTransform a = ToBt(from, Quaternion::Identity()), b = ToBt(from + motion, Quaternion::Identity());
        w.world->convexSweepTest(&shape, a, b, cb);
        if (!cb.hasHit()) return out;
        out.hit = true;
        out.distance = static_cast<float>(cb.m_closestHitFraction) * len;
        out.normal = FromBt(cb.normal).Normalized();
        return out;
    }

    /// Pushes the capsule out of what it overlaps at `pos`.
    Vector3 Depenetrate(Vector3 pos) {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            probe.setWorldTransform(ToBt(pos, Quaternion::Identity()));
            struct Callback : btCollisionWorld::ContactResultCallback {
                Mover* m;
                const btCollisionObject* probe;
                btVector3 push{0, 0, 0};
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                    Proxy* p = ProxyOf(o);
                    return o != m->own && p && Blocks(m->w, m->self, *p, -1);
                }
                btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                         const btCollisionObjectWrapper* w1, int, int index1) override {
                    // A negative distance is overlap depth. Mere touching needs no push.
                    if (cp.getDistance() >= -kTiny) return 0;
                    // Bullet may pass the pair in either order, so the probe is looked up to turn
                    // the normal towards it and to pick the other side's part index.
                    bool probeFirst = w0->getCollisionObject() == probe;
                    Proxy* p = ProxyOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
                    if (!p || !Blocks(m->w, m->self, *p, probeFirst ? index1 : index0)) return 0;
                    // The normal points from body 1 to body 0.
                    btVector3 n = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
                    btVector3 want = n * -cp.getDistance();
                    // Contacts pushing the same way are not added up; the deepest counts on each
                    // axis. Depths of 0.1 and 0.15 into one floor lift the capsule 0.15, not 0.25.
                    for (int k = 0; k < 3; ++k) {
                        if (want[k] > 0) push[k] = std::max(push[k], want[k]);
                        if (want[k] < 0) push[k] = std::min(push[k], want[k]);
                    }
                    return 0;
                }
            } cb;
            cb.m = this;
            cb.probe = &probe;
            w.world->contactTest(&probe, cb);
            if (cb.push.length2() < kTiny * kTiny) break;
            pos += FromBt(cb.push);
        }
        return pos;
    }
};

// The outcome of one try, kept apart from the controller so that it can be thrown away for
// another.
struct Attempt {
    Vector3 pos;
    CollisionFlags flags = CollisionFlags::None;
    bool steepLanding = false;
};

}  // namespace

// Works out the whole path on plain positions and writes the transform once at the end, so a
// second try can start from the same place as the first.
CollisionFlags CharacterController::Move(Vector3 motion) {
    auto& pw = PhysicsWorld::Current();
    pw.Sync();
    auto& w = pw.Inner();
    Transform& t = GetTransform();
    Vector3 startRoot = t.Position();
    flags_ = CollisionFlags::None;
    // A disabled or inactive controller stays where it is, and its grounded state and velocity
    // keep their values from the Move before.
    if (!Participates()) return flags_;

    Proxy* own = w.ProxyOf(*this);
    float r, h;
    WorldSize(r, h);
    // Bullet wants the length between the cap centres, not the whole height: height 2 with radius
    // 0.5 gives 1.
    Mover m{w, *this, own ? own->object.get() : nullptr, btCapsuleShape(r, std::max(0.f, h - 2 * r))};
    float skin = skinWidth_;
    // The y of a unit normal is the cosine of the slope, so a limit of 45 degrees makes surfaces
    // with y of about 0.707 or more walkable.
    float cosLimit = std::cos(slopeLimit_ * 3.14159265f / 180.f);

    Vector3 start = m.Depenetrate(WorldCenter());
    Vector3 side{motion.x, 0, motion.z};
    float rise = std::max(motion.y, 0.f), fall = std::max(-motion.y, 0.f);

    auto attempt = [&](float lift) {
        Attempt a;
        Vector3 pos = start;
        // Up: the jump and the step lift.
        float up = rise + lift;
        if (up > kTiny) {
            SweepHit hit = m.Sweep(pos, {0, up, 0});
            float go = hit.hit ? std::clamp(hit.distance - skin, 0.f, up) : up;
            // A ceiling met by the step lift alone is not reported; only a real upward motion sets
            // Above.
            if (hit.hit && rise > 0 && go < up) a.flags |= CollisionFlags::Above;
            // Keeps only the lift really gained, so that the way down undoes no more than that.
            // With a lift of 0.3, a ceiling 0.28 away and a skin of 0.08, it becomes 0.2.
            lift = std::max(0.f, std::min(lift, go));
            pos.y += go;
        }
        // Sideways, sliding along what it meets; walls and steep slopes are flattened into walls.
        Vector3 rest = side;
        for (int i = 0; i < kSlideIterations && rest.SqrMagnitude() > kTiny * kTiny; ++i) {
            SweepHit hit = m.Sweep(pos, rest);
            if (!hit.hit) {
                pos += rest;
                break;
            }
            float len = rest.Magnitude();
            Vector3 dir = rest / len;
            // Stops one skin short of the surface. The lower bound of 0 keeps a capsule already
            // nearer than that from being moved backwards.
            float go = std::clamp(hit.distance - skin, 0.f, len);
            pos += dir * go;
            Vector3 n = hit.normal;
            bool walkable = n.y >= cosLimit;
            if (!walkable) {
                a.flags |= CollisionFlags::Sides;
                // Without its y the normal is that of an upright wall, so sliding cannot carry the
                // capsule up a steep slope.
                n.y = 0;
                n = n.Normalized();
                // A normal pointing straight down has nothing left once y is gone, so there is no
                // direction to slide in.
                if (n.SqrMagnitude() == 0) break;
            }
            Vector3 left = dir * (len - go);
            // Removes the part going into the surface. With (0.5, 0, 0.5) left and a wall normal
            // of (-1, 0, 0), (0, 0, 0.5) remains. On a walkable slope the result gains some y,
            // which is how the capsule climbs.
            rest = left - n * Vector3::Dot(left, n);
            if (!walkable) rest.y = 0;
        }
        // Down: undo the lift, fall, and find the ground within the skin.
        float down = lift + fall;
        if (down > kTiny) {
            // Reaches two skins beyond the fall, because a standing capsule hovers one skin above
            // the floor. With a fall of 0.01 and the floor 0.08 below, it does not move but still
            // counts as grounded.
            SweepHit hit = m.Sweep(pos, {0, -(down + 2 * skin), 0});
            if (hit.hit) {
                float go = std::clamp(hit.distance - skin, 0.f, down);
                pos.y -= go;
                if (hit.normal.y >= cosLimit) {
                    a.flags |= CollisionFlags::Below;
                } else {
                    a.flags |= CollisionFlags::Sides;
                    a.steepLanding = true;
                }
            } else {
                pos.y -= down;
            }
        }
        a.pos = pos;
        return a;
    };

    bool stepping = stepOffset_ > 0 && side.SqrMagnitude() > kTiny * kTiny && rise == 0;
    Attempt result = attempt(stepping ? stepOffset_ : 0);
    // The lift would have set the capsule on a slope too steep to walk, so the motion is done
    // again without it.
    if (stepping && result.steepLanding) result = attempt(0);

    // WorldCenter still reads the unmoved transform here, so the difference is the full
    // displacement, including the push out of overlaps. It must come before SetPosition.
    Vector3 endRoot = startRoot + (result.pos - WorldCenter());
    t.SetPosition(endRoot);
    if (own) {
        // Moves the collision object along at once, with its broadphase box, so that later queries
        // find the capsule at its new place.
        own->object->setWorldTransform(ToBt(t.Position(), Quaternion::Identity()));
        own->pose = t.LocalToWorld();
        w.world->updateSingleAabb(own->object.get());
    }
    flags_ = result.flags;
    grounded_ = flags_ & CollisionFlags::Below;
    float dt = Device::Current().Time().Delta();
    // Taken from the distance really covered, so a blocked capsule shows little speed. A frame
    // time of zero gives zero instead of a division by zero.
    velocity_ = dt > 0 ? (endRoot - startRoot) / dt : Vector3::Zero();
    return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Device::Current().Time().Delta();
    Vector3 g = PhysicsWorld::Current().gravity;
    // The fall does not build up from frame to frame: gravity of -9.81 and a step of 0.02 give
    // about -0.004 units. The y of `speed` is ignored.
    Move(Vector3{speed.x, 0, speed.z} * dt + g * (dt * dt));
    return grounded_;
}

}  // namespace engine
