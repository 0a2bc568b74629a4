#pragma once
// Builds one skinned outfit piece from low-poly shapes laid out on the soldier's rest pose.
// Every shape is placed in model space, painted from the look's texture layout and bound to the
// bones by a weight rule; the result is flat-shaded, with normals, tangents and UVs, and names
// only the bones it uses.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/player/soldier_looks.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace content::avatar {

/// Up to four bones and their shares at one point of the rest pose.
struct BoneMix {
    struct Share {
        std::string_view bone;
        float weight;
    };
    std::vector<Share> shares;
};

/// Which bones move a point of the rest pose.
using WeightRule = std::function<BoneMix(engine::Vector3)>;

/// Everything moves with one bone.
WeightRule Rigid(std::string_view bone);
/// Along a chain of bones whose rest positions follow `axis` (up the spine, down a limb): each
/// point belongs to the bone whose span holds it, blended with the next bone within `blend`
/// model units of the joint between them.
WeightRule Chain(std::vector<std::string_view> bones, engine::Vector3 axis, float blend);

/// How a shape takes its colour: a plain swatch, or camouflage projected from the front.
struct Paint {
    bool camo = false;
    Swatch swatch = Swatch::Plate;
    float shift = 0;  ///< moves the camouflage across, so that pieces do not line up
    static Paint Of(Swatch s) { return {false, s, 0}; }
    static Paint Camo(float shift = 0) { return {true, Swatch::CamoDark, shift}; }
};

class SkinBuilder {
public:
    /// Adds `shape` placed by `place` (shape to model space).
    void Add(const engine::Mesh& shape, const engine::Matrix4x4& place, const WeightRule& weights, Paint paint);
    void Add(const std::shared_ptr<engine::Mesh>& shape, engine::Vector3 at, const WeightRule& weights, Paint paint,
             engine::Quaternion turn = engine::Quaternion::Identity(), engine::Vector3 scale = engine::Vector3::One());

    int TriangleCount() const { return static_cast<int>(vertices_.size() / 3); }
    /// The bones the piece uses, in the order of its bind poses.
    const std::vector<std::string>& Bones() const { return bones_; }
    /// The mesh, with one bind pose per bone of `Bones()`.
    std::shared_ptr<engine::Mesh> Build() const;
    /// Builds the mesh into `renderer`, binding the bones found under `skeletonRoot`.
    void BuildInto(engine::SkinnedMeshRenderer& renderer, engine::Transform& skeletonRoot) const;

private:
    std::uint16_t BoneIndex(std::string_view bone);

    std::vector<engine::Vector3> vertices_, normals_;
    std::vector<engine::Vector2> uv_;
    std::vector<engine::BoneWeight> weights_;
    std::vector<std::string> bones_;
};

}  // namespace content::avatar
