#pragma once
// Inside the physics world; included by the physics sources only, since it brings in Bullet.
//
// Bullet and the engine use the same numbers for positions, rotations and turning rates: both
// apply the same arithmetic for cross products and quaternion products, so converting a value is
// copying its components. Only which way a picture of the axes is drawn differs.

#include <btBulletDynamicsCommon.h>

#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"

namespace engine {

class LayerTable;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q.Normalized()), ToBt(p)); }

/// Farthest a query reaches, units; an endless ray is cut here.
constexpr float kQueryReach = 100000.f;
/// Contact points farther apart than this are not touching, units.
constexpr float kTouchDistance = 0.001f;

/// One collider inside a world object.
struct Part {
    Ref<Collider> collider;
    std::uint64_t order = 0;  ///< enrolment order, for stable overlap results
    std::uint32_t version = 0;
    Vector3 scale;
    std::uint32_t transformVersion = 0;  ///< of the collider's transform when `scale` was read
};

/// A shape with the mesh data it reads.
struct ShapeHolder {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> points;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
};

struct BodyState {
    virtual ~BodyState() = default;
};

/// One object of the Bullet world: a static collider, a trigger, a character capsule or a body.
struct Proxy : BodyState {
    enum class Kind { Static, Trigger, Controller, Body };
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;  ///< a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ShapeHolder> shapes;
    std::vector<Part> parts;
    Ref<Rigidbody> body;           ///< for bodies; for triggers, the body they ride on
    Matrix4x4 pose;                ///< the followed transform's matrix when last read or written
    std::uint64_t followedId = 0;  ///< instance id of the transform it follows (Followed)
    std::uint32_t bodySettings = 0;
    btVector3 velocityBefore{0, 0, 0};
    bool seen = false;

    btRigidBody* Rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    /// The collider a contact or hit names, by compound child index.
    Collider* PartAt(int index) const;
    /// The transform the object follows.
    Transform* Followed() const;
    /// Static for the broadphase: never pairs with another static one.
    bool IsStaticSide() const { return kind == Kind::Static || (kind == Kind::Trigger && !body); }

    /// What the object is to the pair filter, kept in its broadphase group so that the filter
    /// turns most candidates away without following the object. Once static, an object stays
    /// so; whether a body is dynamic is written again whenever that changes (Rigidbody).
    enum PairSideBits : int {
        kWorldObject = 1 << 6,
        kNeverMoves = 1 << 7,
        kDynamicSide = 1 << 8,
        kTriggerSide = 1 << 9
    };
    int PairSide() const;
};

/// A body that moves under forces, not under code.
inline bool IsDynamic(const Proxy& p) { return p.kind == Proxy::Kind::Body && p.body && !p.body->IsKinematic(); }

inline int Proxy::PairSide() const {
    return kWorldObject | (IsStaticSide() ? kNeverMoves : 0) | (IsDynamic(*this) ? kDynamicSide : 0) |
           (kind == Kind::Trigger ? kTriggerSide : 0);
}

struct JointState {
    Ref<CharacterJoint> joint;
    std::unique_ptr<btTypedConstraint> constraint;
    Proxy* a = nullptr;
    Proxy* b = nullptr;
};

/// Lets the world veto a pair each step, so that layer and flag changes act at once.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& w);
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);

    PhysicsWorld::Impl& world;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    struct Enrolled {
        Ref<Collider> collider;
        std::uint64_t order;
    };
    // Deques, because enrolment happens while a copy remaps references: growing a vector would copy
    // the older entries and so point them at the copies.
    std::deque<Enrolled> colliders;
    std::deque<Ref<Rigidbody>> bodies;
    std::deque<Ref<CharacterJoint>> joints;
    std::uint64_t nextOrder = 1;

    /// Single-collider objects by collider id; bodies by rigidbody id.
    std::unordered_map<std::uint64_t, std::unique_ptr<Proxy>> singles;
    std::unordered_map<std::uint64_t, std::unique_ptr<Proxy>> bodyProxies;
    /// The character capsules among `singles`, listed again at each rebuild.
    std::vector<Proxy*> controllers;
    std::unordered_map<std::uint64_t, std::unique_ptr<JointState>> jointStates;
    /// World objects by the instance id of the transform they follow, so that only the transforms
    /// listed as moved are read back.
    std::unordered_multimap<std::uint64_t, Proxy*> followers;
    /// Scratch for SyncStructure: a body's colliders by rigidbody id.
    std::unordered_map<std::uint64_t, std::vector<Collider*>> partsOf;

    /// Ignored collider pairs, by ordered instance ids.
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;

    struct Touching {
        Ref<Collider> a, b;
        bool trigger = false;
        bool seen = false;
    };
    /// Pairs in touch after the last step, by ordered collider ids.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Touching> touching;

    // world.cpp
    void SyncStructure();
    void SyncPoses();
    /// Brings one single-collider object to its transform's pose.
    void SyncSingle(Proxy& p);
    /// Brings one body to its transform's pose, when code moved it.
    void SyncBody(Proxy& p);
    void BuildSingle(Proxy& p, Collider& c, Proxy::Kind kind, Rigidbody* rider);
    void BuildBody(Proxy& p, Rigidbody& rb, std::vector<Collider*>& cs, bool keepObject);
    void ApplyBodySettings(Proxy& p);
    void Remove(Proxy& p);
    void Step(float dt);
    void Deliver();
    /// Whether two world objects may touch under the layer matrix, ignore lists and flags.
    bool MayTouch(const Proxy& a, const Proxy& b) const;
    bool PartsMayTouch(const Collider& a, const Collider& b) const;
    /// The device's layer table, found once: the pair test reads it for every pair each step.
    const LayerTable& Layers() const;
    mutable const LayerTable* layers = nullptr;
    Proxy* ProxyOf(const Collider& c) const;
    Proxy* ProxyOf(const Rigidbody& b) const;
};

/// Reads the proxy behind a Bullet object.
inline Proxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

/// Whether a query takes this collider, by mask, trigger choice and participation.
bool QueryTakes(const Collider& c, int layerMask, QueryTriggerInteraction triggers);

}  // namespace engine
