/*
 * Mirrors the scene's colliders, rigidbodies and character joints in a Bullet world, steps it and
 * writes the resulting poses back to the transforms. Each fixed step runs Sync, then Step, then
 * Deliver. Sync rebuilds proxies and constraints in SyncStructure when dirty_ is set, then carries
 * moved transforms over in SyncPoses, which may set dirty_ again for a changed scale. Solid
 * colliders of a participating rigidbody share one proxy in bodyProxies; statics, triggers and
 * controllers get one each in singles. The followers index leads from a transform's id to its
 * proxies, and each proxy's pose holds the last matrix exchanged, so that the world's own writes
 * are not taken for teleports.
 */
#include "engine/physics/world.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/layer_table.h"
#include "engine/physics/world_impl.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

namespace engine {

Dispatcher::Dispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& w)
    : btCollisionDispatcher(config), world(w) {
    setNearCallback(&Near);
}

// Runs for each overlapping pair before narrowphase. Because the rules are asked afresh here, a
// change to layers, ignored pairs or collision detection takes effect without adding the objects
// again.
void Dispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(d);
    Proxy* a = ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    Proxy* b = ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (!a || !b || !self.world.MayTouch(*a, *b)) {
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            // A refused pair may still hold contact points from when it was allowed; left in
            // place, they would go on reaching the solver.
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

namespace {

/// Pairs worth keeping: something dynamic or a trigger on either side, and never two static ones.
/// Most candidates are turned away by the broadphase groups alone (Proxy::PairSide).
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const int ga = p0->m_collisionFilterGroup, gb = p1->m_collisionFilterGroup;
        // The group bits settle a pair only when both sides carry the world-object bit. Any other
        // object, such as a query's, goes on to the proxy checks below.
        if (ga & gb & Proxy::kWorldObject) {
            if (ga & gb & Proxy::kNeverMoves) return false;
            if (!((ga | gb) & (Proxy::kDynamicSide | Proxy::kTriggerSide))) return false;
        }
        Proxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Proxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;  // a query's own object
        if (a->IsStaticSide() && b->IsStaticSide()) return false;
        // A trigger that rides on a body stores that body too, so it pairs neither with the body's
        // own proxy nor with the body's other triggers.
        if (a->body && a->body == b->body) return false;
        return IsDynamic(*a) || IsDynamic(*b) || a->kind == Proxy::Kind::Trigger || b->kind == Proxy::Kind::Trigger;
    }
};

// Compares bytes, so the slightest change counts as a move. 0 and -0 differ as well, which costs
// only a needless update.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
bool SameScale(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }

Vector3 ScaleOf(const Collider& c) { return c.GetTransform().LossyScale(); }

/// Whether the collider's scale differs from the one its shape was built for; read only when its
/// transform changed since.
bool ScaleMoved(Part& part, const Collider& c) {
    const Transform& t = c.GetTransform();
    if (part.transformVersion == t.Version()) return false;
    // The version is left old when the scale differs, so the answer stays true until a rebuild
    // replaces the part.
    if (!SameScale(part.scale, ScaleOf(c))) return true;
    part.transformVersion = t.Version();
    return false;
}

float MaxAbs3(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// Builds the shape with the scale baked in; where it sits is left to LocalOffset. The holder owns
// the points and indices that a triangle mesh shape points into, so it must live as long as the
// shape.
ShapeHolder MakeShape(const Collider& c, Vector3 scale, bool mustBeConvex) {
    ShapeHolder h;
    switch (c.Shape()) {
        case ColliderShape::Box: {
            Vector3 s = Vector3::Scale(static_cast<const BoxCollider&>(c).Size(), scale) * 0.5f;
            // A mirrored object has negative scale, but half extents must not be negative.
            btVector3 half(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(
                std::min(btScalar(0.04), half.minAxis() == 0 ? btScalar(0.001) : half[half.minAxis()] * btScalar(0.5)));
            h.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1,
            // 2, 1) becomes 1.
            h.shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(c).Radius() * MaxAbs3(scale));
            break;
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            float r, height;
            cap.WorldSize(r, height);
            // Bullet measures a capsule between the centres of its caps: height 2 with radius 0.5
            // gives 1. A capsule lower than its own width ends up as a sphere.
            float mid = std::max(0.f, height - 2 * r);
            if (cap.Direction() == 0) {
                h.shape = std::make_unique<btCapsuleShapeX>(r, mid);
            } else if (cap.Direction() == 2) {
                h.shape = std::make_unique<btCapsuleShapeZ>(r, mid);
            } else {
                h.shape = std::make_unique<btCapsuleShape>(r, mid);
            }
            break;
        }
        case ColliderShape::Controller: {
            float r, height;
            static_cast<const CharacterController&>(c).WorldSize(r, height);
            h.shape = std::make_unique<btCapsuleShape>(r, std::max(0.f, height - 2 * r));
            break;
        }
        case ColliderShape::Mesh: {
            auto& mc = static_cast<const MeshCollider&>(c);
            const auto& mesh = mc.SharedMesh();
            if (!mesh || mesh->vertices.empty()) {
                // An empty shape instead of none keeps the compound's children matched one to one
                // with the proxy's parts.
                h.shape = std::make_unique<btEmptyShape>();
                break;
            }
            for (auto& v : mesh->vertices) h.points.push_back(ToBt(Vector3::Scale(v, scale)));
            // Bullet's triangle mesh shape is meant for objects that do not move under forces, so
            // a body's mesh becomes its convex hull even when the collider does not ask for one.
            if (mc.Convex() || mustBeConvex) {
                auto hull = std::make_unique<btConvexHullShape>(&h.points[0].x(), static_cast<int>(h.points.size()),
                                                                static_cast<int>(sizeof(btVector3)));
                // The margin lies outside the hull's points, so a small value keeps the gap to the
                // visible mesh small.
                hull->setMargin(0.01f);
                h.shape = std::move(hull);
                break;
            }
            for (auto i : mesh->AllTriangles()) h.indices.push_back(static_cast<int>(i));
            if (h.indices.size() < 3) {
                h.shape = std::make_unique<btEmptyShape>();
                break;
            }
            btIndexedMesh part;
            // Whole triangles only: 7 indices give 2 triangles and the last index is left out.
            part.m_numTriangles = static_cast<int>(h.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(h.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(h.points.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(h.points.data());
            // A btVector3 is stored with a fourth component, so the stride must be its full size,
            // not three scalars.
            part.m_vertexStride = sizeof(btVector3);
            h.triangles = std::make_unique<btTriangleIndexVertexArray>();
            h.triangles->addIndexedMesh(part, PHY_INTEGER);
            h.shape = std::make_unique<btBvhTriangleMeshShape>(h.triangles.get(), true);
            break;
        }
    }
    return h;
}

/// Where a collider's shape sits relative to the frame (pos, rot) of its world object.
btTransform LocalOffset(const Collider& c, Vector3 framePos, Quaternion frameRot) {
    const Transform& t = c.GetTransform();
    Vector3 centre = c.Shape() == ColliderShape::Controller ? static_cast<const CharacterController&>(c).WorldCenter()
                                                            : t.TransformPoint(c.Center());
    Quaternion rot = c.Shape() == ColliderShape::Controller ? Quaternion::Identity() : t.Rotation();
    Quaternion inv = Quaternion::Inverse(frameRot.Normalized());
    return ToBt(inv * (centre - framePos), inv * rot);
}

bool Participating(const Rigidbody& rb) {
    SceneObject* o = rb.ObjectOrNull();
    return rb.Alive() && o && o->ActiveInHierarchy() && !o->IsTemplate();
}

constexpr float kFriction = 0.6f;
}  // namespace

Collider* Proxy::PartAt(int index) const {
    // With a single part the index is ignored, since a shape used bare instead of in a compound
    // has no child index to report.
    if (parts.size() == 1) return parts[0].collider.Get();
    if (index < 0 || index >= static_cast<int>(parts.size())) return nullptr;
    return parts[static_cast<std::size_t>(index)].collider.Get();
}

// A trigger riding on a body follows its own transform, not the body's, since its proxy is placed
// by the collider.
Transform* Proxy::Followed() const {
    if (kind == Kind::Body) return body ? &body->GetTransform() : nullptr;
    Collider* c = parts.empty() ? nullptr : parts[0].collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Device& d) {
    if (auto* w = d.Find<PhysicsWorld>()) return *w;
    // The layer table is asked for ahead of the world, whose Impl::Layers keeps a pointer to it.
    LayerTable::Of(d);
    return d.Add<PhysicsWorld>();
}

// Tracking only enrols the component; its Bullet object is made at the next Sync. The rising order
// number stays with the collider through later rebuilds.
void PhysicsWorld::Track(Collider& c) {
    impl_->colliders.push_back(Impl::Enrolled{Ref<Collider>(c), impl_->nextOrder++});
    dirty_ = true;
}
void PhysicsWorld::Track(Rigidbody& b) {
    impl_->bodies.emplace_back(b);
    dirty_ = true;
}
void PhysicsWorld::Track(CharacterJoint& j) {
    impl_->joints.emplace_back(j);
    dirty_ = true;
}

void PhysicsWorld::Sync() {
    if (dirty_) {
        // Cleared before the work, so that a touch made while poses are synced is seen by the
        // second check.
        dirty_ = false;
        // Noted here so that OnFixedStep does not ask for another rebuild over the same change.
        structureSeen_ = Device::Current().Scenes().StructureVersion(Component::kPhysicsRole);
        impl_->SyncStructure();
    }
    impl_->SyncPoses();
    if (dirty_) {  // a scale changed: rebuild those shapes now
        dirty_ = false;
        impl_->SyncStructure();
    }
}

void PhysicsWorld::OnFixedStep() {
    // Activation, parenting and destruction have no hook of their own here: the scenes count them.
    if (Device::Current().Scenes().StructureVersion(Component::kPhysicsRole) != structureSeen_) dirty_ = true;
    Sync();
    float dt = Device::Current().Time().Delta();
    // A zero delta still syncs the scene but simulates nothing, and queued pushes wait for the
    // next real step.
    if (dt <= 0) return;
    impl_->Step(dt);
    impl_->Deliver();
}

void PhysicsWorld::OnSceneUnloaded() { dirty_ = true; }

// ---- Impl ----

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(config.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<PairFilter>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(owner.gravity));
}

// Constraints leave first because they refer to bodies. Remove then needs the Bullet world and
// hands velocities back to bodies that live on, and the world goes before the parts it points to.
PhysicsWorld::Impl::~Impl() {
    for (auto& [id, j] : jointStates) world->removeConstraint(j->constraint.get());
    jointStates.clear();
    for (auto& [id, p] : singles) Remove(*p);
    for (auto& [id, p] : bodyProxies) Remove(*p);
    singles.clear();
    bodyProxies.clear();
    world.reset();
}

Proxy* PhysicsWorld::Impl::ProxyOf(const Collider& c) const {
    // Singles are searched first, because a trigger or controller can have an attached rigidbody
    // and still own its proxy.
    if (auto it = singles.find(c.GetInstanceID()); it != singles.end()) return it->second.get();
    if (Rigidbody* rb = c.AttachedRigidbody()) return ProxyOf(*rb);
    return nullptr;
}

Proxy* PhysicsWorld::Impl::ProxyOf(const Rigidbody& b) const {
    auto it = bodyProxies.find(b.GetInstanceID());
    return it == bodyProxies.end() ? nullptr : it->second.get();
}

const LayerTable& PhysicsWorld::Impl::Layers() const {
    if (!layers) layers = &LayerTable::Of(Device::Current());
    return *layers;
}

bool PhysicsWorld::Impl::PartsMayTouch(const Collider& a, const Collider& b) const {
    if (!a.Participates() || !b.Participates()) return false;
    if (Layers().Ignored(a.Object().Layer(), b.Object().Layer())) return false;
    if (!ignoredPairs.empty()) {
        auto x = a.GetInstanceID(), y = b.GetInstanceID();
        // Pairs are looked up with the lower id first, so entries must be stored that way: 7 and 3
        // are found as {3, 7}.
        if (ignoredPairs.count({std::min(x, y), std::max(x, y)})) return false;
    }
    return true;
}

// Decides for whole objects. A body or controller that detects no collisions refuses everything,
// and a body speaks for its riding triggers too. Otherwise one permitted pair of parts is enough,
// so an object without live parts touches nothing.
bool PhysicsWorld::Impl::MayTouch(const Proxy& a, const Proxy& b) const {
    for (const Proxy* p : {&a, &b}) {
        if (p->kind == Proxy::Kind::Controller) {
            auto* cc = static_cast<CharacterController*>(p->PartAt(0));
            if (!cc || !cc->DetectCollisions()) return false;
        }
        if (p->body && !p->body->DetectCollisions()) return false;
    }
    for (auto& pa : a.parts) {
        for (auto& pb : b.parts) {
            if (pa.collider && pb.collider && PartsMayTouch(*pa.collider, *pb.collider)) return true;
        }
    }
    return false;
}

// Takes the proxy out of the index and the Bullet world but does not free it; constraints may
// still refer to its body.
void PhysicsWorld::Impl::Remove(Proxy& p) {
    for (auto [it, end] = followers.equal_range(p.followedId); it != end; ++it) {
        // Several proxies can follow one transform, so the entry is matched by address. The loop
        // must stop after erasing, as the iterator is no longer valid.
        if (it->second == &p) {
            followers.erase(it);
            break;
        }
    }
    if (!p.object) return;
    if (auto* r = p.Rigid()) {
        world->removeRigidBody(r);
        if (Rigidbody* rb = p.body.Get(); rb && rb->State() == &p) {
            Vector3 v = FromBt(r->getLinearVelocity()), w = FromBt(r->getAngularVelocity());
            // The record is cleared before the setters run, so they write only the stored
            // velocities. A body built later starts from these, which lets motion survive a
            // deactivation.
            rb->SetState(nullptr);
            rb->SetVelocity(v);
            rb->SetAngularVelocity(w);
        }
    } else {
        world->removeCollisionObject(p.object.get());
    }
}

void PhysicsWorld::Impl::BuildSingle(Proxy& p, Collider& c, Proxy::Kind kind, Rigidbody* rider) {
    Transform& t = c.GetTransform();
    Vector3 scale = ScaleOf(c);
    p.kind = kind;
    p.parts = {Part{Ref<Collider>(c), 0, c.ShapeVersion(), scale, t.Version()}};
    // Only a trigger remembers the body it rides on; PairFilter, MayTouch and the stale test in
    // SyncStructure rely on this.
    p.body = kind == Proxy::Kind::Trigger ? rider : nullptr;
    Quaternion rot = kind == Proxy::Kind::Controller ? Quaternion::Identity() : t.Rotation();
    p.compound = std::make_unique<btCompoundShape>(false);
    p.shapes.clear();
    p.shapes.push_back(MakeShape(c, scale, false));
    p.compound->addChildShape(LocalOffset(c, t.Position(), rot), p.shapes.back().shape.get());
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.compound.get());
    p.object->setUserPointer(&p);
    p.object->setFriction(kFriction);
    int flags = 0;
    switch (kind) {
        case Proxy::Kind::Static:
            flags = btCollisionObject::CF_STATIC_OBJECT;
            break;
        case Proxy::Kind::Trigger:
            // Triggers report overlaps without pushing. One that rides on a body is kinematic
            // because it moves along with it; one without is static.
            flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                    (rider ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
            break;
        default:
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
    }
    p.object->setCollisionFlags(flags);
    // Bullet skips a pair when neither side is active, so these objects are kept from falling
    // asleep.
    p.object->setActivationState(DISABLE_DEACTIVATION);
    p.object->setWorldTransform(ToBt(t.Position(), rot));
    // The mask accepts everything, which leaves the choice of pairs to PairFilter and the group
    // bits.
    world->addCollisionObject(p.object.get(), p.PairSide(), btBroadphaseProxy::AllFilter);
    p.pose = t.LocalToWorld();
    p.followedId = t.GetInstanceID();
    followers.emplace(p.followedId, &p);
    // The transform must report its moves, or SyncPoses would not find this proxy through the
    // moved list.
    t.ReportMoves();
}

// Builds the compound from a body's colliders, which may be none. With keepObject the existing
// btRigidBody gets the new shape, so its velocity and the constraints that refer to it survive;
// otherwise a new one is made. Either way ApplyBodySettings finishes the work and adds it to the
// world.
void PhysicsWorld::Impl::BuildBody(Proxy& p, Rigidbody& rb, std::vector<Collider*>& cs, bool keepObject) {
    Transform& t = rb.GetTransform();
    Vector3 pos = t.Position();
    Quaternion rot = t.Rotation();
    auto compound = std::make_unique<btCompoundShape>(false);
    std::vector<ShapeHolder> shapes;
    std::vector<Part> parts;
    for (Collider* c : cs) {
        Vector3 scale = ScaleOf(*c);
        shapes.push_back(MakeShape(*c, scale, true));
        compound->addChildShape(LocalOffset(*c, pos, rot), shapes.back().shape.get());
        std::uint64_t order = 0;
        for (auto& e : colliders) {
            if (e.collider == c) order = e.order;
        }
        // Parts are pushed in the same order as the compound's children, so PartAt can turn a
        // child index into a collider.
        parts.push_back(Part{Ref<Collider>(c), order, c->ShapeVersion(), scale, c->GetTransform().Version()});
    }
    p.kind = Proxy::Kind::Body;
    p.body = rb;
    // Bullet sweeps only convex bodies against fast motion, so a lone convex part at the body's
    // origin is used bare.
    btCollisionShape* whole = compound.get();
    if (shapes.size() == 1 && shapes[0].shape->isConvex()) {
        const btTransform& off = compound->getChildTransform(0);
        // The shape counts as centred within 1e-5 units and almost no rotation. The compound is
        // kept even then, because ApplyBodySettings asks it whether the body has shapes.
        if (off.getOrigin().length2() < 1e-10f && off.getRotation().getW() > 1 - 1e-6f) whole = shapes[0].shape.get();
    }
    if (!keepObject) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, whole);
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(&p);
        body->setWorldTransform(ToBt(pos, rot));
        // Both poses start out equal, so Bullet sees no jump from the origin to here.
        body->setInterpolationWorldTransform(body->getWorldTransform());
        // Velocities are read while State is still unset and so come from the stored fields; after
        // SetState they would be read from the new body, still at zero.
        body->setLinearVelocity(ToBt(rb.Velocity()));
        body->setAngularVelocity(ToBt(rb.AngularVelocity()));
        body->setFriction(kFriction);
        p.object = std::move(body);
        rb.SetState(&p);
        p.pose = t.LocalToWorld();
        p.followedId = t.GetInstanceID();
        followers.emplace(p.followedId, &p);
        t.ReportMoves();
    } else {
        world->removeRigidBody(p.Rigid());
        // The body must point to the new shape before the old compound and shapes are freed below.
        // It is out of the world meanwhile, so no pairs made for the old shape remain.
        p.Rigid()->setCollisionShape(whole);
    }
    p.compound = std::move(compound);
    p.shapes = std::move(shapes);
    p.parts = std::move(parts);
    p.bodySettings = 0;
    ApplyBodySettings(p);
}

// Takes the body out, applies the Rigidbody's settings and adds it again, since Bullet sorts a
// body by its flags and group when it is added. The velocity is kept.
void PhysicsWorld::Impl::ApplyBodySettings(Proxy& p) {
    Rigidbody& rb = *p.body;
    btRigidBody* r = p.Rigid();
    if (r->isInWorld()) world->removeRigidBody(r);
    bool kinematic = rb.IsKinematic();
    btScalar mass = kinematic ? 0 : rb.Mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (p.compound->getNumChildShapes() > 0) {
            r->getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            // A body without shapes gets a stand-by inertia, 0.2 on each axis for 2 kg. Bullet
            // takes zero inertia as unturnable, so torques would do nothing.
            inertia = btVector3(mass, mass, mass) * btScalar(0.1);
        }
    }
    r->setMassProps(mass, inertia);
    // Read after setMassProps, which itself sets or clears the static flag according to the mass.
    int flags =
        r->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!rb.DetectCollisions()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r->setCollisionFlags(flags);
    r->setFlags(rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    r->updateInertiaTensor();
    auto c = rb.Constraints();
    using RC = RigidbodyConstraints;
    // Bullet scales motion by these factors: FreezePositionX | FreezePositionZ gives (0, 1, 0),
    // which leaves only y free.
    r->setLinearFactor(
        btVector3(c & RC::FreezePositionX ? 0 : 1, c & RC::FreezePositionY ? 0 : 1, c & RC::FreezePositionZ ? 0 : 1));
    r->setAngularFactor(
        btVector3(c & RC::FreezeRotationX ? 0 : 1, c & RC::FreezeRotationY ? 0 : 1, c & RC::FreezeRotationZ ? 0 : 1));
    // Bullet's damping stays off because Step applies drag by its own formula; both together would
    // slow the body twice.
    r->setDamping(0, 0);
    if (rb.GetCollisionDetectionMode() == CollisionDetectionMode::Continuous && p.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        r->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        btScalar smallest = std::max(btScalar(0.01), size[size.minAxis()]);
        // With a smallest side of 0.2, a body that moves more than 0.1 in one step is swept as a
        // sphere of radius 0.08, small enough to fit inside the shape's box.
        r->setCcdMotionThreshold(smallest * btScalar(0.5));
        r->setCcdSweptSphereRadius(smallest * btScalar(0.4));
    } else {
        // A threshold of 0 turns the sweep off, also for a body that was continuous before.
        r->setCcdMotionThreshold(0);
    }
    world->addRigidBody(r, p.PairSide(), btBroadphaseProxy::AllFilter);
    // Set after adding, because addRigidBody gives the body the Bullet world's gravity, which may
    // lag behind owner.gravity until the next Step.
    r->setGravity(rb.UseGravity() ? ToBt(owner.gravity) : btVector3(0, 0, 0));
    if (kinematic) {
        r->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, which a body that
        // was kinematic until now still carries.
        r->forceActivationState(ACTIVE_TAG);
        r->activate(true);
    }
    p.bodySettings = rb.SettingsVersion();
}

// Rebuilds what differs between the scene and the Bullet world and leaves the rest alone. It marks
// and sweeps: clear every seen flag, visit the participating components, then remove what was not
// seen. Singles come first, then bodies, which need the collider lists gathered on the way, and
// joints last.
void PhysicsWorld::Impl::SyncStructure() {
    std::erase_if(colliders, [](auto& e) { return !e.collider; });
    std::erase_if(bodies, [](auto& b) { return !b; });
    std::erase_if(joints, [](auto& j) { return !j; });

    // Removed proxies wait here until the joints are done, since taking out a constraint still
    // reaches into both its bodies.
    std::vector<std::unique_ptr<Proxy>> graveyard;
    for (auto& [id, p] : singles) p->seen = false;
    for (auto& [id, p] : bodyProxies) p->seen = false;

    partsOf.clear();
    for (auto& e : colliders) {
        Collider* c = e.collider.Get();
        if (!c->Participates()) continue;
        Rigidbody* rb = c->AttachedRigidbody();
        // Colliders under a body that sits out count as having none, so they become static and a
        // trigger loses its rider.
        if (rb && !Participating(*rb)) rb = nullptr;
        // The order of the tests matters: a controller stays one even if marked as trigger or
        // placed on a body, and a trigger never joins a body's compound.
        Proxy::Kind kind = c->Shape() == ColliderShape::Controller ? Proxy::Kind::Controller
                           : c->IsTrigger()                        ? Proxy::Kind::Trigger
                           : rb                                    ? Proxy::Kind::Body
                                                                   : Proxy::Kind::Static;
        if (kind == Proxy::Kind::Body) {
            partsOf[rb->GetInstanceID()].push_back(c);
            continue;
        }
        auto& slot = singles[c->GetInstanceID()];
        // The empty slot is tested first, as the later tests read its part. A trigger is also
        // rebuilt when its rider changes, because its flags depend on it.
        bool stale = !slot || slot->kind != kind || slot->parts[0].collider != c ||
                     slot->parts[0].version != c->ShapeVersion() || ScaleMoved(slot->parts[0], *c) ||
                     (kind == Proxy::Kind::Trigger && !(slot->body == Ref<Rigidbody>(rb)));
        if (stale) {
            if (slot) {
                Remove(*slot);
                graveyard.push_back(std::move(slot));
            }
            slot = std::make_unique<Proxy>();
            BuildSingle(*slot, *c, kind, rb);
        }
        slot->parts[0].order = e.order;
        slot->seen = true;
    }
    // Drops proxies of colliders that were destroyed, no longer participate or have become part of
    // a body.
    for (auto it = singles.begin(); it != singles.end();) {
        if (it->second && it->second->seen) {
            ++it;
            continue;
        }
        if (it->second) {
            Remove(*it->second);
            graveyard.push_back(std::move(it->second));
        }
        it = singles.erase(it);
    }
    // Collected anew each time, since rebuilt or removed proxies would leave dangling pointers in
    // the list.
    controllers.clear();
    for (auto& [id, p] : singles)
        if (p->kind == Proxy::Kind::Controller) controllers.push_back(p.get());

    for (auto& ref : bodies) {
        Rigidbody* rb = ref.Get();
        if (!Participating(*rb)) continue;
        // Creates an empty list for a body without colliders, which is simulated all the same.
        auto& parts = partsOf[rb->GetInstanceID()];
        auto& slot = bodyProxies[rb->GetInstanceID()];
        if (!slot) {
            slot = std::make_unique<Proxy>();
            BuildBody(*slot, *rb, parts, false);
        } else {
            bool same = slot->parts.size() == parts.size();
            // Compared place by place. Both lists follow the enrolment order, so an unchanged set
            // of colliders matches.
            for (std::size_t i = 0; same && i < parts.size(); ++i) {
                auto& have = slot->parts[i];
                same = have.collider == parts[i] && have.version == parts[i]->ShapeVersion() &&
                       !ScaleMoved(have, *parts[i]);
            }
            if (!same) BuildBody(*slot, *rb, parts, true);
            // BuildBody has already recorded the current version, so this runs only when settings
            // changed and the shapes did not.
            if (slot->bodySettings != rb->SettingsVersion()) ApplyBodySettings(*slot);
        }
        slot->seen = true;
    }
    for (auto it = bodyProxies.begin(); it != bodyProxies.end();) {
        if (it->second->seen && it->second->body) {
            ++it;
            continue;
        }
        Remove(*it->second);
        graveyard.push_back(std::move(it->second));
        it = bodyProxies.erase(it);
    }

    // Joints last: they hold the bodies, so the dead bodies wait in the graveyard until then.
    for (auto& ref : joints) {
        CharacterJoint& j = *ref;
        Rigidbody* own = j.GetComponent<Rigidbody>();
        Proxy* a = own ? ProxyOf(*own) : nullptr;
        Proxy* b = j.connectedBody ? ProxyOf(*j.connectedBody) : nullptr;
        // A joint with no connected body is fastened to the world. One whose connected body has no
        // proxy yet has to wait.
        bool want = j.Object().ActiveInHierarchy() && !j.Object().IsTemplate() && a && (!j.connectedBody || b);
        auto& st = jointStates[j.GetInstanceID()];
        // Comparing addresses is enough: a replaced proxy is still alive in the graveyard, so a
        // new one cannot have taken its address.
        if (st && (!want || st->a != a || st->b != b)) {
            world->removeConstraint(st->constraint.get());
            st.reset();
            j.SetState(nullptr);
        }
        // A constraint that still fits is kept as it is; anchor, axes and limits are read only
        // when one is built.
        if (!want || st) continue;
        st = std::make_unique<JointState>();
        st->joint = j;
        st->a = a;
        st->b = b;
        Transform& t = j.GetTransform();
        btVector3 x = ToBt(t.TransformDirection(j.axis).Normalized());
        btVector3 y = ToBt(t.TransformDirection(j.swingAxis));
        // swingAxis need not be square to the twist axis, so its share along x is taken out: with
        // x = (1, 0, 0), (1, 1, 0) becomes (0, 1, 0).
        y = (y - x * x.dot(y));
        if (y.length2() < 1e-8f) y = x.dot(btVector3(0, 1, 0)) > 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
        y = (y - x * x.dot(y)).normalized();
        btVector3 z = x.cross(y);
        // The matrix is filled row by row, which makes x, y and z its columns. The frame's x is
        // the axis Bullet twists about.
        btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        btTransform frame(basis, ToBt(t.TransformPoint(j.anchor)));
        btRigidBody* ra = a->Rigid();
        // Each body receives the same world frame in its own space, so the pose at this moment
        // becomes the joint's rest pose.
        btTransform frameA = ra->getWorldTransform().inverse() * frame;
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) {
            btRigidBody* rb2 = b->Rigid();
            c = std::make_unique<btConeTwistConstraint>(*ra, *rb2, frameA, rb2->getWorldTransform().inverse() * frame);
        } else {
            c = std::make_unique<btConeTwistConstraint>(*ra, frameA);
        }
        // The sign is dropped and the angle kept at 0.01 rad or more: 90 degrees gives about 1.57,
        // 0 gives 0.01.
        auto rad = [](float deg) { return std::max(0.01f, std::fabs(deg) * SIMD_RADS_PER_DEG); };
        // Bullet's cone is symmetric about the twist: the wider of the two twist limits is kept.
        c->setLimit(3, rad(std::max(std::fabs(j.lowTwistLimit), std::fabs(j.highTwistLimit))));
        // Index 3 above is the twist span; 4 and 5 are the two swing spans.
        c->setLimit(4, rad(j.swing1Limit));
        c->setLimit(5, rad(j.swing2Limit));
        // The second argument turns collisions between the linked bodies off, hence the negation.
        world->addConstraint(c.get(), !j.enableCollision);
        st->constraint = std::move(c);
        j.SetState(st.get());
    }
    // Removes the constraints of destroyed joints, and the empty entries that the lookup above
    // leaves for unwanted ones. The destructor relies on there being no empty entry.
    for (auto it = jointStates.begin(); it != jointStates.end();) {
        if (it->second && it->second->joint) {
            ++it;
            continue;
        }
        if (it->second) world->removeConstraint(it->second->constraint.get());
        if (CharacterJoint* j = it->second ? it->second->joint.Get() : nullptr) j->SetState(nullptr);
        it = jointStates.erase(it);
    }
    graveyard.clear();
}

void PhysicsWorld::Impl::SyncSingle(Proxy& p) {
    // Colliders that sit out are brought along too: the move is taken now, and they may come back
    // before the next rebuild.
    Collider* c = p.PartAt(0);
    if (!c || !c->ObjectOrNull()) return;
    Transform& t = c->GetTransform();
    const Matrix4x4& m = t.LocalToWorld();
    if (SameMatrix(m, p.pose)) return;
    p.pose = m;
    // Only asks for a rebuild; Sync runs it once all poses are through. Rebuilding here would
    // change followers while SyncPoses walks it.
    if (!SameScale(p.parts[0].scale, ScaleOf(*c))) owner.Touch();
    Quaternion rot = p.kind == Proxy::Kind::Controller ? Quaternion::Identity() : t.Rotation();
    p.object->setWorldTransform(ToBt(t.Position(), rot));
    // Refreshes the broadphase box at once, so the new place counts before the next step.
    world->updateSingleAabb(p.object.get());
}

void PhysicsWorld::Impl::SyncBody(Proxy& p) {
    if (!p.body) return;
    Transform& t = p.body->GetTransform();
    const Matrix4x4& m = t.LocalToWorld();
    if (SameMatrix(m, p.pose)) return;
    // Stored before anything else, so the same move is not taken again at the next sync.
    p.pose = m;
    for (auto& part : p.parts) {
        if (part.collider && !SameScale(part.scale, ScaleOf(*part.collider))) owner.Touch();
    }
    btRigidBody* r = p.Rigid();
    // A teleport changes only the pose; the body keeps its velocity.
    r->setWorldTransform(ToBt(t.Position(), t.Rotation()));
    // A kinematic body keeps its old interpolation pose, from which Bullet reads its velocity.
    if (!p.body->IsKinematic()) {
        r->setInterpolationWorldTransform(r->getWorldTransform());
        r->activate(true);
    }
    world->updateSingleAabb(r);
}

void PhysicsWorld::Impl::SyncPoses() {
    // What did not move stays where it is in the broadphase, untouched.
    SceneManager& scenes = Device::Current().Scenes();
    // After an overflow the moved list cannot be relied on, so every proxy is checked against its
    // last pose.
    if (scenes.MovedOverflow()) {
        for (auto& [id, p] : singles) SyncSingle(*p);
        for (auto& [id, p] : bodyProxies) SyncBody(*p);
    } else {
        // An id without proxies gives an empty range, and a repeated id costs only a matrix
        // comparison.
        for (std::uint64_t moved : scenes.Moved()) {
            for (auto [it, end] = followers.equal_range(moved); it != end; ++it) {
                Proxy& p = *it->second;
                if (p.kind == Proxy::Kind::Body) {
                    SyncBody(p);
                } else {
                    SyncSingle(p);
                }
            }
        }
    }
    scenes.ClearMoved();
}

// Applies queued moves and pushes, simulates one step and writes the poses back. Sync must have
// run before it, so that every proxy matches the scene.
void PhysicsWorld::Impl::Step(float dt) {
    btVector3 g = ToBt(owner.gravity);
    if (!(world->getGravity() == g)) {
        world->setGravity(g);
        // Bullet passes a new gravity on to active bodies only, so sleeping ones are given it
        // here.
        for (auto& [id, p] : bodyProxies) {
            if (p->body && p->body->UseGravity()) p->Rigid()->setGravity(g);
        }
    }
    for (auto& [id, p] : bodyProxies) {
        Rigidbody* rb = p->body.Get();
        if (!rb) continue;
        btRigidBody* r = p->Rigid();
        auto& q = rb->Queued();
        if (q.movePosition || q.moveRotation) {
            btTransform tr = r->getWorldTransform();
            if (q.movePosition) tr.setOrigin(ToBt(q.position));
            if (q.moveRotation) tr.setRotation(ToBt(q.rotation.Normalized()));
            r->setWorldTransform(tr);
            // A kinematic body keeps its old interpolation pose, so the move reads as speed: 0.1
            // units in a 0.02 s step push others at 5 units/s.
            if (!rb->IsKinematic()) r->setInterpolationWorldTransform(tr);
            world->updateSingleAabb(r);
        }
        if (!rb->IsKinematic()) {
            bool pushed = q.force.SqrMagnitude() > 0 || q.impulse.SqrMagnitude() > 0 ||
                          q.velocityChange.SqrMagnitude() > 0 || q.torque.SqrMagnitude() > 0 ||
                          q.angularImpulse.SqrMagnitude() > 0 || q.angularVelocityChange.SqrMagnitude() > 0;
            // Bullet does not move sleeping bodies, so a push has to wake them first.
            if (pushed) r->activate(true);
            // The force is integrated over the step, while the impulse acts at once: on 2 kg, 10 N
            // over 0.02 s adds 0.1 units/s, and 10 N·s adds 5.
            r->applyCentralForce(ToBt(q.force));
            r->applyCentralImpulse(ToBt(q.impulse));
            r->applyTorque(ToBt(q.torque));
            r->applyTorqueImpulse(ToBt(q.angularImpulse));
            r->setLinearVelocity(r->getLinearVelocity() + ToBt(q.velocityChange) * r->getLinearFactor());
            r->setAngularVelocity(r->getAngularVelocity() + ToBt(q.angularVelocityChange) * r->getAngularFactor());
            // Dividing instead of subtracting keeps even a huge drag from reversing the motion: 10
            // units/s with drag 1 and a 0.02 s step becomes about 9.8.
            if (rb->Drag() > 0) r->setLinearVelocity(r->getLinearVelocity() / (1 + dt * rb->Drag()));
            if (rb->AngularDrag() > 0) r->setAngularVelocity(r->getAngularVelocity() / (1 + dt * rb->AngularDrag()));
        }
        bool moved = q.movePosition || q.moveRotation;
        // Emptied for kinematic bodies too, so pushes given to them are dropped rather than saved
        // up for later.
        q = Rigidbody::Pending{};
        q.movePosition = moved;  // remembered until the pose is written back below
        // Taken after the pushes and before the solver runs, so it holds the speed with which the
        // body enters this step's contacts.
        p->velocityBefore = r->getLinearVelocity();
    }
    // Of the single-collider objects only the capsules move by themselves; the rest keep a zero.
    for (Proxy* p : controllers) {
        auto* cc = static_cast<CharacterController*>(p->PartAt(0));
        p->velocityBefore = cc ? ToBt(cc->Velocity()) : btVector3(0, 0, 0);
    }

    // Zero substeps make Bullet advance exactly once by dt, without saving up time or
    // interpolating poses.
    world->stepSimulation(dt, 0, dt);

    // Bodies can hang under other bodies (a ragdoll's limbs), so poses are written parents first:
    // a parent written after its child would carry the child off its body.
    struct Written {
        int depth;
        Proxy* proxy;
    };
    std::vector<Written> written;
    for (auto& [id, p] : bodyProxies) {
        Rigidbody* rb = p->body.Get();
        if (!rb) continue;
        bool moved = rb->Queued().movePosition;
        rb->Queued().movePosition = false;
        // A kinematic body follows its transform, so it is written back only after MovePosition or
        // MoveRotation.
        if (rb->IsKinematic() && !moved) continue;
        // A sleeping body has not moved and needs no write, unless it was placed by a queued move.
        if (!rb->IsKinematic() && !p->Rigid()->isActive() && !moved) continue;
        int depth = 0;
        // Depth counts ancestors: 0 for a root, 1 for its child. Bodies of equal depth cannot lie
        // above one another, so their order does not matter.
        for (Transform* up = rb->GetTransform().Parent(); up; up = up->Parent()) ++depth;
        written.push_back({depth, p.get()});
    }
    std::sort(written.begin(), written.end(), [](const Written& a, const Written& b) { return a.depth < b.depth; });
    for (const Written& w : written) {
        const btTransform& tr = w.proxy->Rigid()->getWorldTransform();
        w.proxy->body->GetTransform().SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
    }
    // Read back after all writes, since writing a parent moves its children too. With the final
    // matrix stored, the next SyncBody finds no difference and does not treat the step's own
    // result as a teleport.
    for (const Written& w : written) w.proxy->pose = w.proxy->body->GetTransform().LocalToWorld();
}

}  // namespace engine
