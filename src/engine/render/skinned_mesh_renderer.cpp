/*
 * Computes one matrix per bind pose of a skinned mesh and uses them in two ways: Collect puts a
 * pointer to them in the draw items, and BakeMesh applies them on the CPU. Both get them from
 * SkinMatrices, which refills the cached skin_ on each call. GetBounds works from bone positions
 * instead, widened by a padding that is recomputed only when the mesh's version has changed.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/render/mesh.h"

namespace engine {

// The result refers to skin_ itself, so the next call rewrites the matrices that earlier callers
// and draw items still point to.
const std::vector<Matrix4x4>& SkinnedMeshRenderer::SkinMatrices() const {
    std::size_t n = sharedMesh ? sharedMesh->bindposes.size() : 0;
    skin_.resize(n);
    // A missing bone stays where the mesh was bound, relative to this renderer.
    const Matrix4x4& self = GetTransform().LocalToWorld();
    for (std::size_t i = 0; i < n; ++i) {
        const Transform* b = i < bones.size() ? bones[i].Get() : nullptr;
        // The bind pose takes a mesh vertex into the bone's space and the bone's matrix takes it
        // on to the world.
        skin_[i] = b ? b->LocalToWorld() * sharedMesh->bindposes[i] : self;
    }
    return skin_;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!sharedMesh) return;
    const Mesh& m = *sharedMesh;
    const auto& skin = SkinMatrices();
    // Skinning yields world positions; this brings them back into the renderer's space before they
    // are stored.
    Matrix4x4 toLocal = GetTransform().WorldToLocal();
    out.vertices.resize(m.vertices.size());
    out.normals.resize(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        Vector3 p, n;
        Vector3 src = m.vertices[i], srcN = i < m.normals.size() ? m.normals[i] : Vector3::Up();
        if (i < m.boneWeights.size() && !skin.empty()) {
            const BoneWeight& w = m.boneWeights[i];
            for (int k = 0; k < 4; ++k) {
                if (w.weight[k] == 0) continue;
                // A bone index past the end uses the last matrix: with 20 matrices, index 25 reads
                // number 19.
                const Matrix4x4& s = skin[std::min<std::size_t>(w.index[k], skin.size() - 1)];
                p += s.MultiplyPoint3x4(src) * w.weight[k];
                n += s.MultiplyVector(srcN) * w.weight[k];
            }
        } else {
            p = GetTransform().TransformPoint(src);
            n = GetTransform().TransformDirection(srcN);
        }
        out.vertices[i] = toLocal.MultiplyPoint3x4(p);
        out.normals[i] = toLocal.MultiplyVector(n).Normalized();
    }
    out.uv = m.uv;
    out.colors = m.colors;
    out.submeshes = m.submeshes;
    out.Changed();
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    if (!sharedMesh) return {GetTransform().Position(), {}};
    const Mesh& m = *sharedMesh;
    if (paddingVersion_ != m.Version()) {
        // How far a vertex lies from its strongest bone in the bind pose bounds how far it can be
        // from that bone in any pose.
        padding_ = 0;
        for (std::size_t i = 0; i < m.vertices.size() && i < m.boneWeights.size(); ++i) {
            const BoneWeight& w = m.boneWeights[i];
            int best = static_cast<int>(std::max_element(w.weight.begin(), w.weight.end()) - w.weight.begin());
            std::size_t bone = w.index[best];
            if (bone >= m.bindposes.size()) continue;
            Vector3 inBone = m.bindposes[bone].MultiplyPoint3x4(m.vertices[i]);
            padding_ = std::max(padding_, inBone.Magnitude());
        }
        paddingVersion_ = m.Version();
    }
    bool any = false;
    Bounds b;
    for (auto& bone : bones) {
        if (!bone) continue;
        Vector3 p = bone->Position();
        // The first bone starts the box, so that the centre of a default Bounds is not taken in as
        // if it were a bone.
        if (!any) {
            b = {p, {}};
            any = true;
        } else {
            b.Encapsulate(p);
        }
    }
    if (!any) {
        const Transform& root = rootBone ? *rootBone : GetTransform();
        return TransformBounds(m.bounds, root.LocalToWorld());
    }
    // The floor of 0.01 keeps some volume when a single bone has no padding.
    float pad = std::max(padding_, 0.01f);
    b.extents += Vector3{pad, pad, pad};
    return b;
}

void SkinnedMeshRenderer::Collect(const Camera& camera, std::vector<DrawItem>& out) {
    if (!sharedMesh || sharedMaterials.empty()) return;
    const auto& skin = SkinMatrices();
    int subs = static_cast<int>(sharedMesh->submeshes.size());
    for (int i = 0; i < subs; ++i) {
        // When materials run short the last one repeats: 2 materials over 4 sub-meshes are used as
        // 0, 1, 1, 1.
        Material* mat = sharedMaterials[std::min<std::size_t>(i, sharedMaterials.size() - 1)].get();
        if (!mat) continue;
        DrawItem item{sharedMesh, i, mat, GetTransform().LocalToWorld(), skin.empty() ? nullptr : &skin, false};
        out.push_back(item);
    }
}

}  // namespace engine
