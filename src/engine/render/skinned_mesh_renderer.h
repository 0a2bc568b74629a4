#pragma once
// A mesh bent by bones: soldiers and anything else that animates. Skinning runs on the GPU (bone
// matrices as uniforms, up to 64 bones); BakeMesh gives the same deformation on the CPU for code
// that needs the vertices. Its bounds follow the bones, so visibility holds while animating.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr int MaxBones = 64;

    /// One per bind pose of the mesh; a null bone keeps its bind pose.
    std::vector<Ref<Transform>> bones;
    /// The bone the figure hangs from; bounds fall back to it when there are no bones.
    Ref<Transform> rootBone;
    /// Vertices, bind poses and bone weights.
    std::shared_ptr<Mesh> sharedMesh;

    /// Writes the deformed vertices and normals, in this renderer's local space, into `out`.
    void BakeMesh(Mesh& out) const;
    /// World from bind-pose mesh space, one per bone.
    const std::vector<Matrix4x4>& SkinMatrices() const;

    Bounds GetBounds() const override;
    void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    mutable std::vector<Matrix4x4> skin_;
    mutable std::uint64_t paddingVersion_ = 0;
    mutable float padding_ = 0;  ///< furthest a vertex lies from its strongest bone, world units
};

}  // namespace engine
