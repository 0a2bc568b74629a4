#pragma once
// The colliders. A collider gives its object a shape in the physics world. On an object with a
// Rigidbody (or under one, with no nearer body) it moves with that body; otherwise it is static
// and follows its transform, which code may move at any time. Shapes follow the transform's scale.
// Enabling, disabling, layer changes and trigger switches act at once for queries and contacts.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Rigidbody;
class Mesh;

/// Shape kinds, so that the physics world can build a shape without a cast per kind.
enum class ColliderShape { Box, Sphere, Capsule, Mesh, Controller };

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& o);
    ~Collider() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);

    /// The body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// World-space box around the collider.
    virtual Bounds WorldBounds() const = 0;
    /// Appends the collider's surface as world-space triangles (clockwise seen from outside), for
    /// building navigation meshes.
    virtual void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const = 0;

    virtual ColliderShape Shape() const = 0;
    /// Centre of the shape in the object's local space.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c);
    /// True when the world point lies inside the shape (on its surface counts as inside).
    virtual bool ContainsPoint(Vector3 worldPoint) const = 0;
    /// Takes part in the world: enabled, attached to a live object that is active in the hierarchy.
    bool Participates() const;
    /// Moves on whenever a shape parameter changes, so that the world can rebuild the shape.
    std::uint32_t ShapeVersion() const { return shapeVersion_; }

protected:
    void ShapeChanged();

    bool enabled_ = true;
    bool isTrigger_ = false;
    Vector3 center_;
    std::uint32_t shapeVersion_ = 1;
};

/// A box of `size` (local units, before scale) about `center`.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 Size() const { return size_; }
    void SetSize(Vector3 s);

    ColliderShape Shape() const override { return ColliderShape::Box; }
    Bounds WorldBounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const override;
    bool ContainsPoint(Vector3 worldPoint) const override;

private:
    Vector3 size_ = Vector3::One();
};

/// A ball; scaled by the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float Radius() const { return radius_; }
    void SetRadius(float r);
    /// Radius in world units.
    float WorldRadius() const;

    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    Bounds WorldBounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const override;
    bool ContainsPoint(Vector3 worldPoint) const override;

private:
    float radius_ = 0.5f;
};

/// A capsule along a local axis (0 = X, 1 = Y, 2 = Z); `height` counts both caps.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    float Radius() const { return radius_; }
    void SetRadius(float r);
    float Height() const { return height_; }
    void SetHeight(float h);
    int Direction() const { return direction_; }
    /// Throws outside 0..2.
    void SetDirection(int axis);
    /// Radius and whole height in world units.
    void WorldSize(float& radius, float& height) const;
    /// End points of the capsule's inner segment in world space.
    void WorldSegment(Vector3& a, Vector3& b) const;

    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    Bounds WorldBounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const override;
    bool ContainsPoint(Vector3 worldPoint) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

/// A triangle mesh, shared with its renderer. Convex meshes may move with a dynamic body; concave
/// ones are for static and kinematic geometry.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool on);

    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    Bounds WorldBounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const override;
    /// Convex meshes only; a concave mesh contains no point.
    bool ContainsPoint(Vector3 worldPoint) const override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
