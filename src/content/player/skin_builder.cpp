/*
 * Gathers triangles from separately placed shapes into one skinned mesh. Both forms of Add end in
 * the same loop, which writes parallel arrays with three unshared vertices per triangle. BoneIndex
 * lists bones in order of first use, and the vertex weights store positions in that list. Build
 * and BuildInto walk the same list, so bind poses, renderer bones and stored indices agree;
 * reordering one of them alone would tie vertices to the wrong bones.
 */
#include "content/player/skin_builder.h"

#include <algorithm>
#include <stdexcept>

#include "content/player/soldier_rig.h"
#include "engine/anim/skeleton.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::avatar {

using engine::Vector2;
using engine::Vector3;

// The rule keeps only a view of the name, so the characters behind it must outlive the rule.
WeightRule Rigid(std::string_view bone) {
    return [bone](Vector3) { return BoneMix{{{bone, 1}}}; };
}

WeightRule Chain(std::vector<std::string_view> bones, Vector3 axis, float blend) {
    std::vector<float> at;
    for (std::string_view b : bones) at.push_back(Vector3::Dot(RestPosition(b), axis));
    return [bones, at, axis, blend](Vector3 p) {
        float q = Vector3::Dot(p, axis);
        std::size_t span = 0;
        while (span + 1 < at.size() && q >= at[span + 1]) ++span;
        BoneMix mix;
        // Blend with the bone before, near the joint at the start of this span...
        if (span > 0 && q < at[span] + blend) {
            float t = std::clamp((q - (at[span] - blend)) / (2 * blend), 0.f, 1.f);
            t = t * t * (3 - 2 * t);
            mix.shares = {{bones[span - 1], 1 - t}, {bones[span], t}};
            return mix;
        }
        // ...or with the bone after, near the joint at its end.
        if (span + 1 < at.size() && q > at[span + 1] - blend) {
            float t = std::clamp((q - (at[span + 1] - blend)) / (2 * blend), 0.f, 1.f);
            t = t * t * (3 - 2 * t);
            mix.shares = {{bones[span], 1 - t}, {bones[span + 1], t}};
            return mix;
        }
        mix.shares = {{bones[span], 1}};
        return mix;
    };
}

// Entries are never removed or moved, so an index already stored in a vertex stays valid.
std::uint16_t SkinBuilder::BoneIndex(std::string_view bone) {
    auto it = std::find(bones_.begin(), bones_.end(), bone);
    if (it != bones_.end()) return static_cast<std::uint16_t>(it - bones_.begin());
    bones_.emplace_back(bone);
    return static_cast<std::uint16_t>(bones_.size() - 1);
}

void SkinBuilder::Add(const engine::Mesh& shape, const engine::Matrix4x4& place, const WeightRule& weights,
                      Paint paint) {
    for (const auto& sub : shape.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            Vector3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = place.MultiplyPoint3x4(shape.vertices[sub[i + k]]);
            // Taken from the placed corners, so the normal stays right under uneven scaling and
            // follows the winding.
            Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
            // Slivers have no usable normal; skipping them before the first push keeps the arrays
            // equally long.
            if (n.SqrMagnitude() < 1e-14f) continue;
            n = n.Normalized();
            for (int k = 0; k < 3; ++k) {
                vertices_.push_back(p[k]);
                normals_.push_back(n);
                // Depth moves u as well as x: at x 0.2, z 0.1 and no shift, u is 0.5 + 0.25 * 1.1
                // = 0.775.
                if (paint.camo) {
                    // Projected from the front, slanting round the sides, over the figure's height.
                    float u = 0.5f + paint.shift + (p[k].x * 0.9f + p[k].z * 0.7f) * 1.1f;
                    uv_.push_back(CamoUv(u, p[k].y / kModelHeight));
                } else {
                    uv_.push_back(SwatchUv(paint.swatch));
                }
                BoneMix mix = weights(p[k]);
                engine::BoneWeight w;
                w.weight = {0, 0, 0, 0};
                float total = 0;
                // Shares past the fourth are dropped, and the rest are scaled below to sum to 1.
                for (std::size_t s = 0; s < mix.shares.size() && s < 4; ++s) {
                    w.index[s] = BoneIndex(mix.shares[s].bone);
                    w.weight[s] = mix.shares[s].weight;
                    total += mix.shares[s].weight;
                }
                for (float& f : w.weight) f /= total > 0 ? total : 1;
                weights_.push_back(w);
            }
        }
}

void SkinBuilder::Add(const std::shared_ptr<engine::Mesh>& shape, Vector3 at, const WeightRule& weights, Paint paint,
                      engine::Quaternion turn, Vector3 scale) {
    Add(*shape, engine::Matrix4x4::TRS(at, turn, scale), weights, paint);
}

std::shared_ptr<engine::Mesh> SkinBuilder::Build() const {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = vertices_;
    m->normals = normals_;
    m->uv = uv_;
    m->colors.assign(vertices_.size(), engine::Color::White());
    m->boneWeights = weights_;
    // Vertices are unshared, so the indices simply count up.
    std::vector<std::uint32_t> indices(vertices_.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    m->submeshes = {indices};
    // The skeleton's rest pose has no turns, so a bone's bind pose only undoes its place.
    for (const std::string& b : bones_)
        m->bindposes.push_back(
            engine::Matrix4x4::TRS(-RestPosition(b), engine::Quaternion::Identity(), Vector3::One()));
    m->RecalculateTangents();
    m->Changed();
    return m;
}

void SkinBuilder::BuildInto(engine::SkinnedMeshRenderer& renderer, engine::Transform& skeletonRoot) const {
    renderer.sharedMesh = Build();
    renderer.bones.clear();
    for (const std::string& b : bones_) {
        engine::Transform* t = engine::Skeleton::FindBoneByName(skeletonRoot, b);
        if (!t) throw std::logic_error("the skeleton has no bone " + b);
        renderer.bones.emplace_back(t);
    }
    // Looked up separately, since a piece may not use the hips.
    renderer.rootBone = engine::Skeleton::FindBoneByName(skeletonRoot, bone::Hips);
}

}  // namespace content::avatar
