// Rays, sweeps and overlaps, and the Physics settings.

#include <algorithm>
#include <cmath>

#include "engine/physics/layer_table.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

PhysicsWorld& World() {
    auto& w = PhysicsWorld::Current();
    w.Sync();
    return w;
}

bool HitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Current().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

struct Found {
    Collider* collider;
    float fraction;
    Vector3 normal;
    std::uint64_t order;
    bool inside = false;  ///< the collider holds the ray's origin (rays only)
};

/// Takes a candidate object if any collider in it could pass the query's filter.
bool ObjectWanted(const btCollisionObject* o, int mask, QueryTriggerInteraction triggers) {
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
    return 0;
}

/// Collects the ray's hits, one per collider. A ray that wants only the nearest hit is cut short
/// just past each hit it keeps, so that nothing farther is tested; a hit at the same distance still
/// comes in, to be settled by enrolment order. Colliders the ray starts in never cut it.
struct AllRayHits : btCollisionWorld::RayResultCallback {
    int mask;
    QueryTriggerInteraction triggers;
    bool nearestOnly;
    Vector3 origin;
    std::vector<Found> found;

    AllRayHits(int m, QueryTriggerInteraction t, bool nearest, Vector3 from)
        : mask(m), triggers(t), nearestOnly(nearest), origin(from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectWanted(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Proxy* p = ProxyOf(r.m_collisionObject);
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = p ? p->PartAt(index) : nullptr;
        if (!c || !QueryTakes(*c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto it = std::find_if(found.begin(), found.end(), [&](auto& f) { return f.collider == c; });
        if (it == found.end()) {
            found.push_back({c, static_cast<float>(r.m_hitFraction), FromBt(n).Normalized(), OrderOf(*p, *c),
                             c->ContainsPoint(origin)});
            it = found.end() - 1;
        } else if (r.m_hitFraction < it->fraction) {
            it->fraction = static_cast<float>(r.m_hitFraction);
            it->normal = FromBt(n).Normalized();
        }
        if (nearestOnly && !it->inside)
            m_closestHitFraction = std::min(m_closestHitFraction, std::nextafter(btScalar(it->fraction), btScalar(2)));
        return m_closestHitFraction;
    }
};

std::vector<RaycastHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                QueryTriggerInteraction triggers, bool nearestOnly) {
    std::vector<RaycastHit> out;
    float len = direction.Magnitude();
    if (len < 1e-6f || !(maxDistance > 0)) return out;
    Vector3 dir = direction / len;
    float reach = std::min(maxDistance, kQueryReach);
    auto& w = World().Inner();
    Vector3 end = origin + dir * reach;
    AllRayHits cb(mask, triggers, nearestOnly, origin);
    w.world->rayTest(ToBt(origin), ToBt(end), cb);
    std::erase_if(cb.found, [](const Found& f) { return f.inside; });
    std::sort(cb.found.begin(), cb.found.end(),
              [](auto& a, auto& b) { return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order; });
    if (nearestOnly && cb.found.size() > 1) cb.found.resize(1);
    for (auto& f : cb.found) {
        RaycastHit h;
        h.collider = f.collider;
        h.distance = f.fraction * reach;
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
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, rot));

    struct Contacts : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::pair<std::uint64_t, Collider*>> found;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectWanted(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > kTouchDistance) return 0;
            bool first = w0->getCollisionObject() != probe;
            const btCollisionObject* other = first ? w0->getCollisionObject() : w1->getCollisionObject();
            Proxy* p = ProxyOf(other);
            Collider* c = p ? p->PartAt(first ? index0 : index1) : nullptr;
            if (!c || !QueryTakes(*c, mask, triggers)) return 0;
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
    std::sort(cb.found.begin(), cb.found.end());
    std::vector<Collider*> out;
    for (auto& f : cb.found) out.push_back(f.second);
    return out;
}

}  // namespace

bool QueryTakes(const Collider& c, int layerMask, QueryTriggerInteraction triggers) {
    if (!c.Participates()) return false;
    if (c.IsTrigger() && !HitsTriggers(triggers)) return false;
    return (static_cast<unsigned>(layerMask) >> c.Object().Layer()) & 1u;
}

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
        t.ignored[a] |= 1u << b;
        t.ignored[b] |= 1u << a;
    } else {
        t.ignored[a] &= ~(1u << b);
        t.ignored[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return LayerTable::Of(Device::Current()).Ignored(a, b);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    auto& pairs = PhysicsWorld::Current().Inner().ignoredPairs;
    auto x = a.GetInstanceID(), y = b.GetInstanceID();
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
    return Raycast(start, d, hit, d.Magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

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
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            Proxy* p = ProxyOf(r.m_hitCollisionObject);
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* c = p ? p->PartAt(index) : nullptr;
            if (!c || !QueryTakes(*c, mask, triggers)) return m_closestHitFraction;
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
    hit.distance = best->fraction * reach;
    hit.normal = best->normal;
    hit.point = origin + dir * hit.distance - best->normal * radius;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    btSphereShape ball(std::max(radius, 1e-4f));
    return Overlap(ball, center, Quaternion::Identity(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    btBoxShape box(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    box.setMargin(0);
    return Overlap(box, center, orientation, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
