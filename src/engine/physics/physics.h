#pragma once
// Queries and settings of the current device's physics world: rays, sweeps and overlaps, gravity
// and which layers and colliders touch. Queries see the scene as it is at the call: colliders
// moved, enabled or re-layered since the last step count at once.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

class Rigidbody;
class Transform;
class SceneObject;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// What a ray or sweep struck. Copyable; the references read null once their targets are gone.
struct RaycastHit {
    Ref<engine::Collider> collider;
    Vector3 point;       ///< world point of the hit
    Vector3 normal;      ///< surface normal there, facing the ray
    float distance = 0;  ///< from the origin along the normalised direction

    Collider* GetCollider() const { return collider.Get(); }
    /// The body the struck collider moves with, or null.
    Rigidbody* GetRigidbody() const;
    /// The struck collider's transform (null once it is gone).
    engine::Transform* GetTransform() const;
};

/// One point of a contact, seen from the collider that receives the Collision.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;        ///< points away from the other collider, into this one
    float separation = 0;  ///< negative while the two overlap
    Ref<engine::Collider> thisCollider, otherCollider;
};

/// A contact as OnCollisionEnter reports it: everything is of the other side.
struct Collision {
    std::vector<ContactPoint> contacts;
    /// This side's velocity minus the other's, as they met, units/s.
    Vector3 relativeVelocity;
    Ref<engine::Collider> collider;
    Ref<engine::Rigidbody> rigidbody;
    Ref<SceneObject> gameObject;

    engine::Transform* GetTransform() const;
    ContactPoint GetContact(int index) const { return At(contacts, static_cast<std::size_t>(index)); }
};

class Physics {
public:
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = -1;

    static Vector3 Gravity();
    static void SetGravity(Vector3 g);
    /// Whether queries asked with UseGlobal report triggers; true by default.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    /// Nearest hit along the ray (the direction need not be normalised). A collider that contains
    /// the origin is not hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first, one per collider.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The ray from start to end; a collider containing `start` is not hit.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a ball of `radius` along the ray; colliders the ball overlaps at the start are not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = INFINITY, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching the ball, in the order they were made (stable from call to call).
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching the box of half size `halfExtents`, turned by `orientation`.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::Identity(), int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
