/*
 * Builds a grid of walls under one root, has the batcher combine them, then checks the merged
 * meshes by count and the result by what a camera sees. Culling is read only after Frame() has
 * run, since the camera is created after the merge.
 */
#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batcher.h"

namespace static_batcher_test {

using namespace engine;
using enginetest::DeviceTest;

TEST_F(DeviceTest, StaticBatcherMergesByMaterialAndAreaAndCullsChunks) {
    auto stone = std::make_shared<Material>(), wood = std::make_shared<Material>();
    auto& level = SceneObject::Create("level");
    auto cube = kit::Box({1, 1, 1});
    // A 4 x 4 grid of walls two chunks wide each way, alternating materials: 2 x 2 areas x 2 materials.
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z) {
            auto& wall = SceneObject::Create("wall", &level.GetTransform());
            wall.GetTransform().SetPosition({x * 10.f + 5, 0, z * 10.f + 5});
            wall.AddComponent<MeshFilter>().sharedMesh = cube;
            // The checkerboard puts two walls of each material in every 2 x 2 block, so each chunk
            // merges exactly two cubes.
            wall.AddComponent<MeshRenderer>().SetSharedMaterial((x + z) % 2 ? stone : wood);
        }
    StaticBatcher batcher;
    // Wall centres lie at 5, 15, 25 and 35 on both axes, so a size of 20 puts 5 and 15 in one area
    // and 25 and 35 in the next.
    batcher.chunkSize = 20;
    auto chunks = batcher.Combine(level);
    ASSERT_EQ(chunks.size(), 8u);
    int triangles = 0;
    for (MeshRenderer* c : chunks) {
        triangles += c->GetComponent<MeshFilter>()->sharedMesh->TriangleCount();
        EXPECT_EQ(c->GetComponent<MeshFilter>()->sharedMesh->TriangleCount(), 2 * 12);
    }
    EXPECT_EQ(triangles, 16 * 12) << "nothing lost, nothing doubled";
    int drawn = 0;
    // The search covers the whole level, so the 8 enabled renderers it finds include the chunks,
    // which sit under the same root as the walls.
    for (auto* r : level.GetComponentsInChildren<MeshRenderer>()) drawn += r->Enabled() ? 1 : 0;
    EXPECT_EQ(drawn, 8) << "the originals are switched off";

    // A camera in one corner looking away from the rest sees only its own area's chunks.
    auto& cam = SceneObject::Create("camera");
    cam.GetTransform().SetPosition({10, 0, -30});
    cam.AddComponent<Camera>().fieldOfView = 10;
    // From z = -30 the view ends at z = 15: the first row of walls is 35 away, but the far areas
    // start with centres at z = 25, 55 away. The narrow field of view keeps out the neighbouring
    // area along x.
    cam.GetComponent<Camera>()->farClipPlane = 45;
    Frame();
    int visible = 0;
    for (MeshRenderer* c : chunks) visible += c->isVisible() ? 1 : 0;
    // One area holds one chunk per material, hence two.
    EXPECT_EQ(visible, 2);
}

}  // namespace static_batcher_test
