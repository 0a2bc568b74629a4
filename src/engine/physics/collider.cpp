/*
 * Gives each collider shape its world-space form: a bounding box, triangles for navigation and a
 * point test. All of these are computed from the object's current transform on each call, so
 * moving an object needs no notice here. Colliders register with the device's PhysicsWorld when
 * made or copied. Later changes to their settings touch that world, and changes of geometry also
 * raise a version number first. The controller's shape is here as well and, unlike the others,
 * ignores the object's rotation.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/device.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {
// Does nothing without a current device or a physics world, so the setters can be called before
// either exists.
void TouchWorld() {
    if (Device* d = Device::CurrentOrNull()) {
        if (auto* w = d->Find<PhysicsWorld>()) w->Touch();
    }
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

/// Box of the given world points.
Bounds BoundsOf(const Vector3* p, int n) {
    // Needs at least one point. Starting from the first one, not from zero, keeps the origin from
    // being drawn into the box.
    Vector3 lo = p[0], hi = p[0];
    for (int i = 1; i < n; ++i) {
        lo = Vector3::Min(lo, p[i]);
        hi = Vector3::Max(hi, p[i]);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

/// The eight corners of a local box, in world space.
void Corners(const Transform& t, Vector3 center, Vector3 half, Vector3 out[8]) {
    // The bits of the index choose the sides: 5 is binary 101, so +x, -y, +z. AppendBox relies on
    // this order.
    for (int i = 0; i < 8; ++i) {
        Vector3 c{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        out[i] = t.TransformPoint(center + c);
    }
}

/// Appends a box given by its eight corners (index bits x, y, z), each face wound so that its
/// normal by the cross product points out of the box.
void AppendBox(const Vector3 c[8], std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) {
    // The arrays may already hold other shapes, so the new indices start after the existing
    // vertices.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), c, c + 8);
    // Corners 0 and 7 are opposite each other, so their midpoint is the centre.
    Vector3 mid = (c[0] + c[7]) * 0.5f;
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (auto& f : faces) {
        int q[4] = {f[0], f[1], f[2], f[3]};
        Vector3 n = Vector3::Cross(c[q[1]] - c[q[0]], c[q[2]] - c[q[0]]);
        // A mirroring scale turns faces inside out, so the winding is tested for every face.
        // Swapping the second and fourth corners reverses it: 0, 2, 6, 4 becomes 0, 4, 6, 2.
        if (Vector3::Dot(n, c[q[0]] - mid) < 0) std::swap(q[1], q[3]);
        for (int k : {q[0], q[1], q[2], q[0], q[2], q[3]}) indices.push_back(base + static_cast<std::uint32_t>(k));
    }
}

float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // Clamping keeps the nearest point between the ends. For a segment from y 0 to y 2 and a point
    // at (1, 3, 0), t is 1.5, clamped to 1, and the distance is about 1.41. A segment of no length
    // is treated as the point `a`.
    float t = len2 > 1e-12f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return Vector3::Distance(p, a + ab * t);
}

Vector3 Axis(int i) { return i == 0 ? Vector3::Right() : i == 1 ? Vector3::Up() : Vector3::Forward(); }
}  // namespace

// ---- Collider ----

Collider::Collider() {
    TakeRole(kPhysicsRole);
    if (Device* d = Device::CurrentOrNull()) PhysicsWorld::Of(*d).Track(*this);
}

// The copy registers itself with the world as a collider of its own. The source's shapeVersion_ is
// not carried over.
Collider::Collider(const Collider& o)
    : Component(o), enabled_(o.enabled_), isTrigger_(o.isTrigger_), center_(o.center_) {
    if (Device* d = Device::CurrentOrNull()) PhysicsWorld::Of(*d).Track(*this);
}

Collider::~Collider() = default;

void Collider::SetEnabled(bool on) {
    // Setting the same value again leaves the world untouched, so this can be called every frame.
    if (enabled_ == on) return;
    enabled_ = on;
    TouchWorld();
}

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    TouchWorld();
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

// The geometry setters end here without comparing old and new values, so even setting the same
// size again counts as a change.
void Collider::ShapeChanged() {
    ++shapeVersion_;
    TouchWorld();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A controller is moved by its own Move, so it belongs to no rigidbody, even with one on its
    // object or a parent.
    if (Shape() == ColliderShape::Controller) return nullptr;
    SceneObject* o = ObjectOrNull();
    return o ? o->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Participates() const {
    SceneObject* o = ObjectOrNull();
    return enabled_ && Alive() && o && o->ActiveInHierarchy() && !o->IsTemplate();
}

// ---- BoxCollider ----

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

Bounds BoxCollider::WorldBounds() const {
    Vector3 c[8];
    Corners(GetTransform(), center_, size_ * 0.5f, c);
    return BoundsOf(c, 8);
}

void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const {
    Vector3 c[8];
    Corners(GetTransform(), center_, size_ * 0.5f, c);
    AppendBox(c, vertices, indices);
}

bool BoxCollider::ContainsPoint(Vector3 worldPoint) const {
    // In the object's own space the box lies along the axes, so rotation and scale need no further
    // care. The tolerance is therefore in local units.
    Vector3 p = GetTransform().InverseTransformPoint(worldPoint) - center_;
    Vector3 h = size_ * 0.5f;
    constexpr float e = 1e-5f;
    return std::fabs(p.x) <= std::fabs(h.x) + e && std::fabs(p.y) <= std::fabs(h.y) + e &&
           std::fabs(p.z) <= std::fabs(h.z) + e;
}

// ---- SphereCollider ----

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(0.f, r);
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    Vector3 s = GetTransform().LossyScale();
    // The ball stays round under uneven scale by taking the largest axis: radius 0.5 under scale
    // (1, 2, 3) gives 1.5.
    return radius_ * std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
}

Bounds SphereCollider::WorldBounds() const {
    float r = WorldRadius();
    return {GetTransform().TransformPoint(center_), {r, r, r}};
}

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const {
    // Navigation only needs the ball's footprint; its bounding box serves.
    Bounds b = WorldBounds();
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        c[i] = b.center + Vector3{i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                  i & 4 ? b.extents.z : -b.extents.z};
    }
    AppendBox(c, vertices, indices);
}

bool SphereCollider::ContainsPoint(Vector3 worldPoint) const {
    float r = WorldRadius();
    return (worldPoint - GetTransform().TransformPoint(center_)).SqrMagnitude() <= r * r + 1e-6f;
}

// ---- CapsuleCollider ----

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(0.f, r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(0.f, h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Throws before anything is stored, so a bad axis leaves the collider as it was.
    if (axis < 0 || axis > 2) throw std::out_of_range("capsule direction must be 0, 1 or 2");
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::WorldSize(float& radius, float& height) const {
    Vector3 s = GetTransform().LossyScale();
    // The two axes across the capsule, counted round: direction 1 gives 2 and 0. With radius 0.5,
    // height 2 and scale (2, 3, 1) the world radius is 1 and the height 6.
    int a = (direction_ + 1) % 3, b = (direction_ + 2) % 3;
    radius = radius_ * MaxAbs(s[a], s[b]);
    // Never shorter than its two caps, so the segment between the cap centres cannot turn
    // negative.
    height = std::max(height_ * std::fabs(s[direction_]), radius * 2);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b) const {
    float r, h;
    WorldSize(r, h);
    const Transform& t = GetTransform();
    Vector3 c = t.TransformPoint(center_);
    Vector3 axis = t.Rotation() * Axis(direction_);
    // The ends are the cap centres, one radius inside each tip: height 6 and radius 1 put them 2
    // units from the centre. The scale is already in `h`, so the axis is only rotated.
    a = c - axis * (h * 0.5f - r);
    b = c + axis * (h * 0.5f - r);
}

Bounds CapsuleCollider::WorldBounds() const {
    Vector3 a, b;
    WorldSegment(a, b);
    float r, h;
    WorldSize(r, h);
    // A capsule is a ball swept along its segment, so growing the segment's box by the radius fits
    // it tightly at every angle.
    Vector3 lo = Vector3::Min(a, b) - Vector3{r, r, r}, hi = Vector3::Max(a, b) + Vector3{r, r, r};
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const {
    // The box the capsule stands in, turned with it: enough for carving a navigation mesh.
    float r, h;
    WorldSize(r, h);
    Vector3 s = GetTransform().LossyScale();
    Vector3 half{r, r, r};
    half[direction_] = h * 0.5f;
    // Corners applies the object's scale again, so the world half sizes are divided by it first.
    // The lower bound avoids dividing by zero on a flattened axis.
    Vector3 local{half.x / std::max(std::fabs(s.x), 1e-6f), half.y / std::max(std::fabs(s.y), 1e-6f),
                  half.z / std::max(std::fabs(s.z), 1e-6f)};
    Vector3 c[8];
    Corners(GetTransform(), center_, local, c);
    AppendBox(c, vertices, indices);
}

bool CapsuleCollider::ContainsPoint(Vector3 worldPoint) const {
    Vector3 a, b;
    WorldSegment(a, b);
    float r, h;
    WorldSize(r, h);
    return SegmentDistance(worldPoint, a, b) <= r + 1e-5f;
}

// ---- MeshCollider ----

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
    convex_ = on;
    ShapeChanged();
}

Bounds MeshCollider::WorldBounds() const {
    const Transform& t = GetTransform();
    // Without vertices the result is a box of no size at the object's position.
    if (!mesh_ || mesh_->vertices.empty()) return {t.Position(), {}};
    // Every vertex is transformed, which keeps the box tight under rotation but makes the cost
    // grow with the mesh.
    Vector3 lo = t.TransformPoint(mesh_->vertices[0]), hi = lo;
    for (auto& v : mesh_->vertices) {
        Vector3 w = t.TransformPoint(v);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const {
    if (!mesh_) return;
    const Transform& t = GetTransform();
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (auto& v : mesh_->vertices) vertices.push_back(t.TransformPoint(v));
    for (std::uint32_t i : mesh_->AllTriangles()) indices.push_back(base + i);
}

bool MeshCollider::ContainsPoint(Vector3 worldPoint) const {
    // The test below holds only for convex shapes, so other meshes never contain a point.
    if (!convex_ || !mesh_) return false;
    Vector3 p = GetTransform().InverseTransformPoint(worldPoint);
    auto tris = mesh_->AllTriangles();
    if (tris.empty()) return false;
    auto& v = mesh_->vertices;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector3 a = v.at(tris[i]), b = v.at(tris[i + 1]), c = v.at(tris[i + 2]);
        Vector3 n = Vector3::Cross(b - a, c - a);
        // One triangle with the point in front of it is enough to rule the point out. This relies
        // on triangles wound to face outwards. The normal is not unit length, so the tolerance
        // varies with triangle size.
        if (Vector3::Dot(n, p - a) > 1e-5f) return false;
    }
    return true;
}

// ---- CharacterController (shape side; moving is in character_controller.cpp) ----

void CharacterController::SetHeight(float h) {
    height_ = std::max(0.f, h);
    ShapeChanged();
}

void CharacterController::SetRadius(float r) {
    radius_ = std::max(0.f, r);
    ShapeChanged();
}

void CharacterController::WorldSize(float& radius, float& height) const {
    Vector3 s = GetTransform().LossyScale();
    // Width follows x and z and height follows y, as the capsule always stands upright.
    radius = radius_ * MaxAbs(s.x, s.z);
    height = std::max(height_ * std::fabs(s.y), radius * 2);
}

Vector3 CharacterController::WorldCenter() const {
    const Transform& t = GetTransform();
    // The offset is scaled but not rotated, so turning the avatar does not swing its capsule
    // around.
    return t.Position() + Vector3::Scale(center_, t.LossyScale());
}

Bounds CharacterController::WorldBounds() const {
    float r, h;
    WorldSize(r, h);
    return {WorldCenter(), {r, h * 0.5f, r}};
}

void CharacterController::AppendWorldTriangles(std::vector<Vector3>&, std::vector<std::uint32_t>&) const {
    // A mover is not part of the walkable world.
}

bool CharacterController::ContainsPoint(Vector3 worldPoint) const {
    float r, h;
    WorldSize(r, h);
    Vector3 c = WorldCenter();
    // Half the straight part between the cap centres; it is zero when the height is just two
    // radii, and the test becomes that of a ball.
    Vector3 off{0, h * 0.5f - r, 0};
    return SegmentDistance(worldPoint, c - off, c + off) <= r + 1e-5f;
}

}  // namespace engine
