// Rays, sweeps and overlaps, and the Physics settings.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/layer_table.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

// The casts and overlaps reach the world through here, so that Sync brings the Bullet objects up
// to date before they are tested. The settings read PhysicsWorld::Current() directly, as they need
// no shapes.
PhysicsWorld& World() {
    auto& w = PhysicsWorld::Current();
    w.Sync();
    return w;
}

// UseGlobal is resolved at the time of the query; the other two values override the world's
// setting.
bool HitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Current().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// A hit while a query is being worked out. `order` breaks ties between equal fractions, so that
// results don't hang on the order in which Bullet reports them.
struct Found {
    Collider* collider;
    float fraction;  ///< of a sweep; for a ray, the distance along it
    Vector3 normal;
    std::uint64_t order;
};

/// Takes a candidate object if any collider in it could pass the query's filter.
bool ObjectWanted(const btCollisionObject* o, int mask, QueryTriggerInteraction triggers) {
    // This is only a coarse test: one world object may carry colliders on different layers, so
    // callers test the struck collider again with QueryTakes.
    Proxy* p = ProxyOf(o);
    if (!p) return false;
    for (auto& part : p->parts) {
        if (part.collider && QueryTakes(*part.collider, mask, triggers)) return true;
    }
    return false;
}

std::uint64_t OrderOf(const Proxy& p, const Collider& c) {
    for (auto& part : p.parts) {
        if (part.collider == &c) return part.order;
    }
    // A collider that isn't among the parts gets 0, the front of any sort.
    return 0;
}

/// The world objects whose bounds the ray crosses, in no particular order.
struct RayCandidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> objects;

    RayCandidates(const btVector3& from, const btVector3& to) {
        // The two ends must differ, or there is no direction to normalise; CastRay refuses zero
        // directions and distances beforehand.
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray doesn't move along gets a huge inverse instead of a division by
            // zero. For a ray from the origin to (0,0,-10) the z inverse is -1, its sign is 1 and
            // m_lambda_max is 10.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

/// A ray in a shape's own frame: `from` plus `dir` (of unit length) times the distance.
struct LocalRay {
    btVector3 from, dir;
};

/// Where a ray first enters a shape, as a distance along it and the outward normal there, in the
/// shape's frame. Nothing for a ray that starts inside.
struct Entry {
    btScalar distance;
    btVector3 normal;
};

// Cuts the ray against the three pairs of faces and keeps the latest entry and the earliest exit.
// From (-5,0,0) along +x at a box of half size 1, x gives 4 and 6, so the ray enters at 4 with
// normal (-1,0,0).
std::optional<Entry> EnterBox(const LocalRay& r, const btVector3& half) {
    btScalar near = -BT_LARGE_FLOAT, far = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces either misses the box or isn't limited by the pair;
        // dividing by a component near zero would give useless distances.
        if (std::fabs(r.dir[a]) < btScalar(1e-12)) {
            if (std::fabs(r.from[a]) > half[a]) return std::nullopt;
            continue;
        }
        btScalar t0 = (-half[a] - r.from[a]) / r.dir[a], t1 = (half[a] - r.from[a]) / r.dir[a];
        btScalar s = -1;
        // A ray running down the axis meets the positive face first, so the distances swap and the
        // normal turns to +1.
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > near) {
            near = t0;
            axis = a;
            side = s;
        }
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    // A negative `near` means that the box lies behind the start or around it.
    if (axis < 0 || near < 0) return std::nullopt;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    return Entry{near, n};
}

// Solves t² + 2bt + c = 0 for the ray against the ball. From (-3,0,0) along +x at a unit ball
// about the origin, b = -3 and c = 8, so disc = 1 and t = 3 - 1 = 2, with normal (-1,0,0).
std::optional<Entry> EnterBall(const LocalRay& r, const btVector3& centre, btScalar radius) {
    btVector3 f = r.from - centre;
    btScalar b = f.dot(r.dir), c = f.length2() - radius * radius;
    btScalar disc = b * b - c;
    // In turn: the start is inside, the ray heads away from the centre, the line passes the ball
    // by. What remains has b <= 0 and c >= 0, so t can't be negative.
    if (c < 0 || b > 0 || disc < 0) return std::nullopt;
    btScalar t = -b - std::sqrt(disc);
    return Entry{t, (f + r.dir * t) / radius};
}

/// A capsule is the cylinder round its axis with a ball at each end; the ray enters it where it
/// first enters one of the three.
std::optional<Entry> EnterCapsule(const LocalRay& r, int up, btScalar radius, btScalar halfHeight) {
    btVector3 end(0, 0, 0);
    end[up] = halfHeight;
    // The point of the inner segment nearest to the start decides whether the start is inside the
    // whole capsule. Without this test a ray from the middle part would report the near side of a
    // cap ball, which lies inside the capsule.
    btScalar along = std::clamp(r.from[up], -halfHeight, halfHeight);
    btVector3 nearest(0, 0, 0);
    nearest[up] = along;
    if ((r.from - nearest).length2() < radius * radius) return std::nullopt;
    std::optional<Entry> best;
    btVector3 f = r.from, d = r.dir;
    // Dropping the part along the axis makes the cylinder a circle. `d` is then shorter than one
    // for a slanted ray, which is why the quadratic keeps its factor `a`.
    f[up] = 0;
    d[up] = 0;
    btScalar a = d.length2(), b = f.dot(d), c = f.length2() - radius * radius;
    // A ray along the axis can't cross the side, so only the balls are tried.
    if (a > btScalar(1e-12) && b * b - a * c >= 0) {
        btScalar t = (-b - std::sqrt(b * b - a * c)) / a;
        // The side counts only between the two ball centres. With radius 0.5 and half height 0.5
        // along y, a ray from (-3,0.2,0) along +x has b = -3 and c = 8.75, so t = 2.5 at height
        // 0.2, within the side.
        if (t >= 0 && std::fabs(r.from[up] + r.dir[up] * t) <= halfHeight) best = Entry{t, (f + d * t) / radius};
    }
    for (const btVector3& centre : {end, -end}) {
        std::optional<Entry> cap = EnterBall(r, centre, radius);
        if (cap && (!best || cap->distance < best->distance)) best = cap;
    }
    return best;
}

/// The nearest hit of any shape Bullet tests by itself (meshes, hulls), as a fraction of the ray.
struct NearestOfShape : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
};

/// Where the ray first enters one shape of a world object, placed at `pose`.
std::optional<Entry> EnterShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                                const btVector3& from, const btVector3& dir, btScalar reach) {
    // The pose only turns and moves, so the transpose undoes its rotation and distances in the
    // shape's frame equal those in the world.
    LocalRay local{pose.invXform(from), pose.getBasis().transpose() * dir};
    std::optional<Entry> entry;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet keeps a box's half extents less its margin; this call adds it back to give
            // the full box.
            entry = EnterBox(local, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            entry = EnterBall(local, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& capsule = static_cast<const btCapsuleShape&>(shape);
            entry = EnterCapsule(local, capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight());
            break;
        }
        default: {
            // Bullet answers with a fraction of this segment, so the distance is the fraction
            // times `reach`: 0.25 of 40 is 10.
            btVector3 to = from + dir * reach;
            NearestOfShape nearest(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(&object), &shape, pose, nearest);
            if (!nearest.hasHit()) return std::nullopt;
            // Bullet's normal is in the world already; it goes back to the frame like the others.
            return Entry{nearest.m_closestHitFraction * reach,
                         pose.getBasis().transpose() * nearest.m_hitNormalWorld.normalized()};
        }
    }
    // The exact tests treat the ray as endless, so entries past its reach are dropped here.
    if (!entry || entry->distance > reach) return std::nullopt;
    return entry;
}

/// Collects the ray's hits, one per collider: its nearest, in enrolment order at equal distance.
/// Colliders the ray starts in are not hit. Boxes, balls and capsules, of which the levels and the
/// avatars are made, are met by exact arithmetic: Bullet's own ray test approaches convex shapes
/// in steps and misses a long, thin wall met at a slant, by more or less as the ray is longer.
std::vector<Found> RayHits(Vector3 origin, Vector3 dir, float reach, int mask, QueryTriggerInteraction triggers) {
    auto& w = World().Inner();
    btVector3 from = ToBt(origin), direction = ToBt(dir), to = ToBt(origin + dir * reach);
    RayCandidates candidates(from, to);
    // The broadphase compares bounds only, so a candidate may still be missed by the ray itself.
    w.world->getBroadphase()->rayTest(from, to, candidates);
    std::vector<Found> found;
    for (const btCollisionObject* o : candidates.objects) {
        if (!ObjectWanted(o, mask, triggers)) continue;
        Proxy* p = ProxyOf(o);
        const btCollisionShape* shape = o->getCollisionShape();
        const auto* compound = shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
        // Child i of a compound belongs to the collider at part i; a shape on its own is part 0.
        const int count = compound ? compound->getNumChildShapes() : 1;
        for (int i = 0; i < count; ++i) {
            Collider* c = p->PartAt(i);
            // A concave mesh contains no point, so it can be hit even by a ray that starts within
            // it.
            if (!c || !QueryTakes(*c, mask, triggers) || c->ContainsPoint(origin)) continue;
            btTransform pose = o->getWorldTransform();
            if (compound) pose = pose * compound->getChildTransform(i);
            std::optional<Entry> entry =
                EnterShape(*o, compound ? *compound->getChildShape(i) : *shape, pose, from, direction, btScalar(reach));
            if (!entry) continue;
            const float distance = static_cast<float>(entry->distance);
            const Vector3 normal = FromBt(pose.getBasis() * entry->normal).Normalized();
            // When several child shapes answer for one collider, only the nearest entry stays: 7
            // followed by 4 leaves 4.
            auto same = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.collider == c; });
            if (same == found.end()) {
                found.push_back({c, distance, normal, OrderOf(*p, *c)});
            } else if (distance < same->fraction) {
                same->fraction = distance;
                same->normal = normal;
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](auto& a, auto& b) { return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order; });
    return found;
}

// Turns the request into a unit direction and a finite reach, then the hits into RaycastHits. A
// direction of (0,0,5) becomes (0,0,1), so distances come out in world units.
std::vector<RaycastHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                QueryTriggerInteraction triggers, bool nearestOnly) {
    std::vector<RaycastHit> out;
    float len = direction.Magnitude();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (len < 1e-6f || !(maxDistance > 0)) return out;
    Vector3 dir = direction / len;
    // The default distance is infinite, and the ray's end point must be finite to compute, so
    // nothing past kQueryReach is found.
    std::vector<Found> found = RayHits(origin, dir, std::min(maxDistance, kQueryReach), mask, triggers);
    // RayHits returns its hits sorted, so the first is the nearest.
    if (nearestOnly && found.size() > 1) found.resize(1);
    for (auto& f : found) {
        RaycastHit h;
        h.collider = f.collider;
        h.distance = f.fraction;
        h.point = origin + dir * h.distance;
        h.normal = f.normal;
        out.push_back(std::move(h));
    }
    return out;
}

/// Colliders that a shape placed at a pose touches, in enrolment order.
std::vector<Collider*> Overlap(btCollisionShape& shape, Vector3 center, Quaternion rot, int mask,
                               QueryTriggerInteraction triggers) {
    auto& w = World().Inner();
    // The probe is handed to contactTest alone and isn't added to the world, so it may live on the
    // stack with the caller's shape.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, rot));

    struct Contacts : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::pair<std::uint64_t, Collider*>> found;

        // Replaces Bullet's own group and mask test with the query's filter.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectWanted(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > kTouchDistance) return 0;
            // Bullet may list the probe on either side; the part index has to come from the same
            // side as the other object.
            bool first = w0->getCollisionObject() != probe;
            const btCollisionObject* other = first ? w0->getCollisionObject() : w1->getCollisionObject();
            Proxy* p = ProxyOf(other);
            Collider* c = p ? p->PartAt(first ? index0 : index1) : nullptr;
            if (!c || !QueryTakes(*c, mask, triggers)) return 0;
            // One collider can touch the probe at several points but is listed once.
            for (auto& f : found) {
                if (f.second == c) return 0;
            }
            found.emplace_back(OrderOf(*p, *c), c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = triggers;
    w.world->contactTest(&probe, cb);
    // Pairs compare by enrolment order first, which gives the stable order promised to callers.
    std::sort(cb.found.begin(), cb.found.end());
    std::vector<Collider*> out;
    for (auto& f : cb.found) out.push_back(f.second);
    return out;
}

}  // namespace

// Participates comes first because it vouches for the object that Layer() is read from. The mask
// is shifted as unsigned: with DefaultRaycastLayers, layer 2 gives 0 and is refused while layer 0
// gives 1.
bool QueryTakes(const Collider& c, int layerMask, QueryTriggerInteraction triggers) {
    if (!c.Participates()) return false;
    if (c.IsTrigger() && !HitsTriggers(triggers)) return false;
    return (static_cast<unsigned>(layerMask) >> c.Object().Layer()) & 1u;
}

// These read null once the target is gone, so a kept hit can still be asked.
Rigidbody* RaycastHit::GetRigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
Transform* RaycastHit::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }
Transform* Collision::GetTransform() const { return gameObject ? &gameObject->GetTransform() : nullptr; }

Vector3 Physics::Gravity() { return PhysicsWorld::Current().gravity; }
void Physics::SetGravity(Vector3 g) { PhysicsWorld::Current().gravity = g; }
bool Physics::QueriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { PhysicsWorld::Current().queriesHitTriggers = on; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("layer must be 0..31");
    auto& t = LayerTable::Of(Device::Current());
    if (ignore) {
        // Both rows are written, because Ignored(a, b) reads only row a. For layers 3 and 8, bit 8
        // is set in row 3 and bit 3 in row 8.
        t.ignored[a] |= 1u << b;
        t.ignored[b] |= 1u << a;
    } else {
        t.ignored[a] &= ~(1u << b);
        t.ignored[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Without this test the masking in Ignored would answer for layer 0 when asked about 32.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return LayerTable::Of(Device::Current()).Ignored(a, b);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    auto& pairs = PhysicsWorld::Current().Inner().ignoredPairs;
    auto x = a.GetInstanceID(), y = b.GetInstanceID();
    // The smaller id goes first, so either order of arguments names the same pair: ids 12 and 5
    // give {5, 12}. GetIgnoreCollision must build its key the same way.
    std::pair key{std::min(x, y), std::max(x, y)};
    if (ignore) {
        pairs.insert(key);
    } else {
        pairs.erase(key);
    }
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    auto& pairs = PhysicsWorld::Current().Inner().ignoredPairs;
    auto x = a.GetInstanceID(), y = b.GetInstanceID();
    return pairs.count({std::min(x, y), std::max(x, y)}) > 0;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    auto hits = CastRay(origin, direction, maxDistance, layerMask, triggers, true);
    // On a miss `hit` keeps what the caller had in it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return !CastRay(origin, direction, maxDistance, layerMask, triggers, true).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, false);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    // The length of the segment is the ray's limit. Equal ends give a zero direction, which
    // CastRay answers with no hit.
    return Raycast(start, d, hit, d.Magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// Collects every collider the ball meets on its way, removes those it overlaps at the start, and
// picks the earliest of the rest. As with rays, `hit` is written only on success.
bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    float len = direction.Magnitude();
    if (len < 1e-6f || !(maxDistance > 0) || radius <= 0) return false;
    Vector3 dir = direction / len;
    float reach = std::min(maxDistance, kQueryReach);
    auto& w = World().Inner();
    btSphereShape ball(radius);

    struct Sweep : btCollisionWorld::ConvexResultCallback {
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<Found> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectWanted(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        // Returning the unchanged fraction keeps Bullet sweeping the full length. Shortening it at
        // a hit could hide the wanted collider behind one that is dropped afterwards for
        // overlapping the start.
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            Proxy* p = ProxyOf(r.m_hitCollisionObject);
            // The part index comes with the local shape info, which is absent for a shape with no
            // parts; that is part 0.
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* c = p ? p->PartAt(index) : nullptr;
            if (!c || !QueryTakes(*c, mask, triggers)) return m_closestHitFraction;
            // A normal given in the struck object's frame is turned into the world before it is
            // stored.
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            found.push_back({c, static_cast<float>(r.m_hitFraction), FromBt(n).Normalized(), OrderOf(*p, *c)});
            return m_closestHitFraction;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = triggers;
    btTransform from = ToBt(origin, Quaternion::Identity()), to = ToBt(origin + dir * reach, Quaternion::Identity());
    w.world->convexSweepTest(&ball, from, to, cb);
    // Colliders the ball starts in are not hit.
    auto inside = Overlap(ball, origin, Quaternion::Identity(), layerMask, triggers);
    std::erase_if(cb.found,
                  [&](const Found& f) { return std::find(inside.begin(), inside.end(), f.collider) != inside.end(); });
    if (cb.found.empty()) return false;
    auto best = std::min_element(cb.found.begin(), cb.found.end(), [](auto& a, auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order;
    });
    hit = RaycastHit{};
    hit.collider = best->collider;
    // The fraction is of the capped reach, not of the distance asked for.
    hit.distance = best->fraction * reach;
    hit.normal = best->normal;
    // The ball's centre has stopped one radius short of the surface, and the normal leads back to
    // it. With radius 0.5 and a wall at x = 5 facing -x, the centre stops at 4.5 and the point is
    // 4.5 + 0.5 = 5.
    hit.point = origin + dir * hit.distance - best->normal * radius;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // A zero or negative radius becomes a tiny ball, so the call then tests a point.
    btSphereShape ball(std::max(radius, 1e-4f));
    return Overlap(ball, center, Quaternion::Identity(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // Negative half sizes count as their absolute values.
    btBoxShape box(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    box.setMargin(0);
    return Overlap(box, center, orientation, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
