/*
 * Ties renderers to their device's registry, gives them private copies of materials on demand, and
 * supplies the boxes and draw items for mesh renderers. Materials start out shared, and a flag per
 * slot records which ones this renderer has already copied. A mesh renderer finds its mesh through
 * the object's MeshFilter, and reuses its world box until an input to it changes.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/render_service.h"

namespace engine {

Renderer::Renderer() {
    TakeRole(kDrawingRole);
    registry_ = RenderRegistry::Join(*this);
}

Renderer::Renderer(const Renderer& o) : Component(o), sharedMaterials(o.sharedMaterials), enabled_(o.enabled_) {
    // A copy shares what the original draws with; it makes its own copies when written through.
    registry_ = RenderRegistry::Join(*this);
    if (o.advances_) AdvancesEachFrame();
}

// Needs registry_ to be set already, so constructors call it after joining; with no registry only
// the flag is kept.
void Renderer::AdvancesEachFrame() {
    advances_ = true;
    if (auto r = registry_.lock()) r->AddAdvancing(*this);
}

Renderer::~Renderer() { RenderRegistry::Leave(registry_, *this); }

bool Renderer::IsDrawable() const {
    SceneObject* o = ObjectOrNull();
    return enabled_ && o && !o->IsTemplate() && o->ActiveInHierarchy() && !o->IsDestroying();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(m);
    // The slot now holds a shared material again. With the flag left true, material() would skip
    // the copy and its writes would reach everyone using `m`.
    if (!own_.empty()) own_[0] = false;
}

Material& Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    // Flags already set survive the resize and added slots start as not owned, so a material is
    // copied once however often this is called.
    own_.resize(sharedMaterials.size(), false);
    if (!own_[0]) {
        sharedMaterials[0] =
            sharedMaterials[0] ? std::make_shared<Material>(*sharedMaterials[0]) : std::make_shared<Material>();
        own_[0] = true;
    }
    return *sharedMaterials[0];
}

std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    own_.resize(sharedMaterials.size(), false);
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (own_[i]) continue;
        sharedMaterials[i] =
            sharedMaterials[i] ? std::make_shared<Material>(*sharedMaterials[i]) : std::make_shared<Material>();
        own_[i] = true;
    }
    return sharedMaterials;
}

Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // Centre moves with the matrix; extents grow by the absolute values of its rotation-scale part.
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    // For example, a quarter turn about Y takes extents (1, 2, 3) to (3, 2, 1). Without the
    // absolute values, negative matrix entries could shrink the box or turn it inside out.
    for (int r = 0; r < 3; ++r) {
        out.extents[r] = std::fabs(m(r, 0)) * local.extents.x + std::fabs(m(r, 1)) * local.extents.y +
                         std::fabs(m(r, 2)) * local.extents.z;
    }
    return out;
}

MeshFilter* MeshRenderer::Filter() const {
    if (!cache_.filter || !cache_.filter->Alive()) cache_.filter = GetComponent<MeshFilter>();
    return cache_.filter.Get();
}

Bounds MeshRenderer::GetBounds() const {
    MeshFilter* f = Filter();
    // Without a mesh the box is a point at the object's position.
    if (!f || !f->sharedMesh) return {GetTransform().Position(), {}};
    const Mesh& mesh = *f->sharedMesh;
    const Transform& t = GetTransform();
    const Matrix4x4& m = t.LocalToWorld();  // cleans the pose, so that its version holds
    auto same = [](const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; };
    BoundsCache& c = cache_;
    // An expired mesh pointer locks to null and so never matches the mesh in use. Comparing the
    // local box as well catches a mesh whose bounds were changed in place.
    if (!c.valid || c.transformVersion != t.Version() || c.mesh.lock() != f->sharedMesh ||
        !same(c.local, mesh.bounds)) {
        c.world = TransformBounds(mesh.bounds, m);
        c.local = mesh.bounds;
        c.mesh = f->sharedMesh;
        c.transformVersion = t.Version();
        c.valid = true;
    }
    return c.world;
}

void MeshRenderer::Collect(const Camera& camera, std::vector<DrawItem>& out) {
    auto* f = Filter();
    if (!f || !f->sharedMesh || sharedMaterials.empty()) return;
    const Matrix4x4& m = GetTransform().LocalToWorld();
    int subs = static_cast<int>(f->sharedMesh->submeshes.size());
    for (int i = 0; i < subs; ++i) {
        // With three sub-meshes and two materials the indices run 0, 1, 1. The early return on an
        // empty list keeps size() - 1 from wrapping round.
        Material* mat = sharedMaterials[std::min<std::size_t>(i, sharedMaterials.size() - 1)].get();
        if (!mat) continue;
        out.push_back({f->sharedMesh, i, mat, m, nullptr, false});
    }
}

}  // namespace engine
