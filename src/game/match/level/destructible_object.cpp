/*
 * Replaces one mesh with separate wedge objects, then counts down to their removal. Explode copies
 * the mesh, builds a piece from each triangle under the mesh holder and empties the copy. Update
 * idles until `destroyed` is set, then lowers the pieces' alpha near the end and destroys the
 * whole prop.
 */
#include "game/match/level/destructible_object.h"

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/foundation/debug_helper.h"

namespace match {

namespace {

/// A closed wedge over the six corners: the outer face, the inner face and three sides.
constexpr std::uint32_t kWedge[24] = {0, 2, 3, 2, 5, 3, 0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5, 2, 0, 1, 5, 4, 3};

template <class T>
T ValueAt(const std::vector<T>& list, std::uint32_t i) {
    // A mesh may lack uv or normals; a missing entry reads as zero, and a zero normal leaves the
    // inner corner on the outer one.
    return i < list.size() ? list[i] : T{};
}

}  // namespace

void DestructibleObject::Explode() {
    if (destroyed) return;
    destroyed = true;
    // With the defaults this is 10 + 0.5 = 10.5 seconds. It is set before the early returns below,
    // so a prop without a mesh or template is still removed on time.
    lifetime = lifespan + fadeTime;

    auto* holder = GetComponentInChildren<engine::MeshFilter>();
    if (!holder || !holder->sharedMesh) return;
    if (!shrapnelPrefab) {
        foundation::DebugHelper::LogError("DestructibleObject: no shrapnel template", &Object());
        return;
    }
    // The prop's own copy, so that props sharing the mesh stay whole.
    auto mesh = std::make_shared<engine::Mesh>(*holder->sharedMesh);
    holder->sharedMesh = mesh;
    std::vector<std::uint32_t> triangles = mesh->AllTriangles();
    pieces.assign(triangles.size() / 3, {});

    engine::Transform& self = GetTransform();
    engine::Vector3 scale = self.LocalScale();
    self.SetLocalScale(engine::Vector3::One());
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        engine::SceneObject& piece = engine::Instantiate(*shrapnelPrefab);
        auto shape = std::make_shared<engine::Mesh>();
        for (int k = 0; k < 3; ++k) {
            std::uint32_t i = triangles[t * 3 + k];
            shape->vertices.push_back(ValueAt(mesh->vertices, i));
            shape->uv.push_back(ValueAt(mesh->uv, i));
        }
        for (int k = 0; k < 3; ++k) {
            std::uint32_t i = triangles[t * 3 + k];
            // Corners 3 to 5 repeat corners 0 to 2, pushed in against the normal; kWedge relies on
            // this order.
            shape->vertices.push_back(ValueAt(mesh->vertices, i) - ValueAt(mesh->normals, i) * kPieceDepth);
            shape->uv.push_back(ValueAt(mesh->uv, i));
        }
        shape->submeshes = {std::vector<std::uint32_t>(std::begin(kWedge), std::end(kWedge))};
        shape->RecalculateNormals();
        shape->Changed();
        if (auto* filter = piece.GetComponentInChildren<engine::MeshFilter>(true)) filter->sharedMesh = shape;
        if (auto* collider = piece.GetComponentInChildren<engine::MeshCollider>(true)) collider->SetSharedMesh(shape);
        piece.GetTransform().SetParent(&holder->GetTransform(), false);
        piece.GetTransform().SetLocalPosition({});
        piece.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        piece.SetActive(true);
        pieces[t] = &piece;
    }
    // Only the geometry goes, because the holder is now the parent of the pieces. The clearing
    // must follow the loop, which still reads these lists.
    mesh->submeshes = {{}};
    mesh->vertices.clear();
    mesh->uv.clear();
    mesh->normals.clear();
    mesh->uv2.clear();
    mesh->colors.clear();
    mesh->tangents.clear();
    mesh->Changed();
    self.SetLocalScale(scale);
    if (auto* collider = GetComponent<engine::Collider>()) {
        // Out of the world at once; the component itself goes at the frame's end.
        collider->SetEnabled(false);
        engine::Destroy(*collider);
    }
}

void DestructibleObject::Update() {
    if (!destroyed) return;
    lifetime -= engine::Time::Delta();
    if (lifetime <= 0) {
        engine::Destroy(Object());
        return;
    }
    if (lifetime > fadeTime) return;
    // With fadeTime 0.5 and 0.25 seconds left, alpha is 1 - 0.25 / 0.5 = 0.5. A fadeTime of 0
    // never reaches this division, since a positive lifetime has already returned above.
    float alpha = 1 - (fadeTime - lifetime) / fadeTime;
    for (auto& piece : pieces) {
        if (!piece) continue;
        if (auto* r = piece->GetComponentInChildren<engine::Renderer>()) r->material().color.a = alpha;
    }
}

}  // namespace match
