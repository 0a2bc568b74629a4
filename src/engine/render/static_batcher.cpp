/*
 * Bakes many static meshes into a few, in two passes. The first sorts each enabled renderer's
 * sub-meshes into groups by ground cell and material, recording only where they come from and
 * their transform into root's space. The second copies each group's vertices into one new mesh and
 * gives it a chunk object under a common holder. The originals are disabled last, once their
 * replacements exist.
 */
#include "engine/render/static_batcher.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

std::vector<MeshRenderer*> StaticBatcher::Combine(SceneObject& root) const {
    struct Source {
        const Mesh* mesh;
        int submesh;
        Matrix4x4 toRoot;
    };
    using Key = std::tuple<long, long, Material*>;
    // The key orders by the bare material pointer, while the shared pointer in the value is what
    // the chunk's renderer is given.
    std::map<Key, std::pair<std::shared_ptr<Material>, std::vector<Source>>> groups;
    Matrix4x4 rootInverse = root.GetTransform().WorldToLocal();
    std::vector<MeshRenderer*> sources;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        auto* f = r->GetComponent<MeshFilter>();
        if (!r->Enabled() || !f || !f->sharedMesh || r->sharedMaterials.empty()) continue;
        Bounds b = r->GetBounds();
        // A chunkSize of zero or less gives cells so large that position splits the meshes only by
        // the sign of their centre's x and z.
        float size = chunkSize > 0 ? chunkSize : 1e9f;
        // A mesh goes whole into the cell of its centre, so a chunk may reach past its square.
        // Flooring keeps cells even across zero: with size 32, x = 40 gives 1, x = 5 gives 0 and x
        // = -5 gives -1.
        long cx = std::lround(std::floor(b.center.x / size)), cz = std::lround(std::floor(b.center.z / size));
        Matrix4x4 toRoot = rootInverse * r->GetTransform().LocalToWorld();
        for (int s = 0; s < static_cast<int>(f->sharedMesh->submeshes.size()); ++s) {
            auto& mat = r->sharedMaterials[std::min<std::size_t>(s, r->sharedMaterials.size() - 1)];
            if (!mat) continue;
            auto& g = groups[{cx, cz, mat.get()}];
            g.first = mat;
            g.second.push_back({f->sharedMesh.get(), s, toRoot});
        }
        sources.push_back(r);
    }
    std::vector<MeshRenderer*> chunks;
    if (groups.empty()) return chunks;
    auto& holder = SceneObject::Create("StaticBatch", &root.GetTransform());
    // The holder must have no transform of its own, because the merged vertices are in root's
    // space.
    holder.GetTransform().SetLocalPosition({});
    holder.GetTransform().SetLocalRotation({});
    holder.GetTransform().SetLocalScale(Vector3::One());
    holder.SetLayer(root.Layer());
    for (auto& [key, group] : groups) {
        auto merged = std::make_shared<Mesh>();
        auto& idx = merged->submeshes[0];
        for (const Source& s : group.second) {
            const Mesh& m = *s.mesh;
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scale.
            Matrix4x4 normals = s.toRoot.Inverse().Transpose();
            // Only the vertices this sub-mesh uses, renumbered.
            std::map<std::uint32_t, std::uint32_t> remap;
            for (std::uint32_t i : m.submeshes[s.submesh]) {
                // Numbering continues from the vertices already merged: with 10 there, indices 7,
                // 9, 7 become 10, 11, 10.
                auto [it, fresh] = remap.try_emplace(i, static_cast<std::uint32_t>(merged->vertices.size()));
                if (fresh) {
                    merged->vertices.push_back(s.toRoot.MultiplyPoint3x4(m.vertices[i]));
                    Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::Up();
                    merged->normals.push_back(normals.MultiplyVector(n).Normalized());
                    // Absent attributes get defaults, so that these arrays stay as long as the
                    // vertex array.
                    merged->uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2{});
                    merged->uv2.push_back(i < m.uv2.size() ? m.uv2[i] : Vector2{});
                    merged->colors.push_back(i < m.colors.size() ? m.colors[i] : Color::White());
                }
                idx.push_back(it->second);
            }
        }
        merged->Changed();
        auto& chunk = SceneObject::Create("chunk", &holder.GetTransform());
        chunk.SetLayer(root.Layer());
        chunk.AddComponent<MeshFilter>().sharedMesh = merged;
        auto& r = chunk.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(group.first);
        chunks.push_back(&r);
    }
    for (MeshRenderer* r : sources) r->SetEnabled(false);
    return chunks;
}

}  // namespace engine
