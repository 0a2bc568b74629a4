#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace skinned_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
/// A two-bone arm along +Y: the lower vertex follows bone 0, the tip bone 1, the middle both.
std::shared_ptr<Mesh> Arm() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    m->normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    m->submeshes = {{0, 1, 2}};
    BoneWeight lower, middle, tip;
    middle.index = {0, 1, 0, 0};
    middle.weight = {0.5f, 0.5f, 0, 0};
    tip.index = {1, 0, 0, 0};
    m->boneWeights = {lower, middle, tip};
    // Bone 0 sits at the origin, bone 1 at the elbow (y = 1).
    m->bindposes = {Matrix4x4::Identity(), Matrix4x4::TRS({0, 1, 0}, {}, Vector3::One()).Inverse()};
    m->Changed();
    return m;
}
}  // namespace

TEST_F(DeviceTest, BakeMeshBendsATwoBoneArm) {
    auto& root = SceneObject::Create("figure");
    auto& shoulder = SceneObject::Create("shoulder", &root.GetTransform());
    auto& elbow = SceneObject::Create("elbow", &shoulder.GetTransform());
    elbow.GetTransform().SetLocalPosition({0, 1, 0});
    auto& skin = root.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = Arm();
    skin.bones = {Ref<Transform>(&shoulder.GetTransform()), Ref<Transform>(&elbow.GetTransform())};

    Mesh baked;
    skin.BakeMesh(baked);
    ASSERT_EQ(baked.vertices.size(), 3u);
    EXPECT_TRUE(Vector3::Approximately(baked.vertices[2], {0, 2, 0})) << "bind pose gives the mesh back";

    // Bend the elbow 90 degrees about +Z: the tip swings from +Y to -X.
    elbow.GetTransform().SetLocalEulerAngles({0, 0, 90});
    skin.BakeMesh(baked);
    EXPECT_LT((baked.vertices[0] - Vector3{0, 0, 0}).Magnitude(), 1e-4f);
    EXPECT_LT((baked.vertices[2] - Vector3{-1, 1, 0}).Magnitude(), 1e-4f);
    // The elbow vertex is on both bones, which agree on it.
    EXPECT_LT((baked.vertices[1] - Vector3{0, 1, 0}).Magnitude(), 1e-4f);
    EXPECT_LT((baked.normals[2] - Vector3{0, 1, 0}).Magnitude(), 1e-4f);

    // The result is in the renderer's own space.
    root.GetTransform().SetPosition({5, 0, 0});
    skin.BakeMesh(baked);
    EXPECT_LT((baked.vertices[2] - Vector3{-1, 1, 0}).Magnitude(), 1e-4f);

    // Bounds follow the bones, for visibility while animating.
    Bounds b = skin.GetBounds();
    EXPECT_TRUE(b.Contains(root.GetTransform().TransformPoint({-1, 1, 0})));
    // Materials swap at run time.
    skin.SetSharedMaterial(std::make_shared<Material>(ShaderKind::LitTextured));
    EXPECT_EQ(skin.sharedMaterial()->shader, ShaderKind::LitTextured);
}

}  // namespace skinned_test
