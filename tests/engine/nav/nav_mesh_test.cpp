/*
 * Builds nav meshes from floors and boxes and queries them directly, with no agent walking: paths,
 * nearest points, rays, triangles and which colliders count. The geometry has to be in place
 * before the build. Expected positions lie 0.5 m off walls and edges, because the mesh keeps an
 * agent's radius away from them.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/fixture.h"
#include "engine/nav/nav_world.h"

namespace nav_mesh_test {

using namespace engine;
using enginetest::DeviceTest;
using navtest::Box;
using navtest::Floor;

namespace {
/// A 20 x 20 floor with a wall 12 long across the middle, between (-5,0,0) and (5,0,0).
void FloorWithWall() {
    Floor(-10, 10, -10, 10);
    Box(-0.5f, 0.5f, -6, 6, 0, 3);
}
}  // namespace

TEST_F(DeviceTest, PathGoesRoundTheWallInBothBuilds) {
    FloorWithWall();
    // The same checks run for both tile sizes, since seams between tiles must not break the path
    // or bend it into the wall.
    for (float tileSize : {0.f, 6.f}) {
        NavMeshBuildSettings s;
        s.tileSize = tileSize;
        NavMesh& mesh = NavMeshBuilder::BuildActive(s);
        ASSERT_FALSE(mesh.Empty()) << "tile size " << tileSize;
        NavMeshPath path;
        ASSERT_TRUE(mesh.CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        // The two ends and at least one turn make three corners; a straight path would have two.
        ASSERT_GE(path.corners.size(), 3u);
        EXPECT_GT(path.Length(), 10.f + 2.f) << "round a wall that reaches 6 m either side";
        EXPECT_NEAR(path.corners.front().x, -5, 0.1f);
        EXPECT_NEAR(path.corners.back().x, 5, 0.1f);
        // The first and last corners are the ends themselves at z = 0, so only the turns between
        // them are held to the wall's span.
        for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
            EXPECT_NEAR(path.corners[i].y, 0, 0.3f);
            EXPECT_GT(std::fabs(path.corners[i].z), 6.f) << "a turn inside the wall's span";
        }
    }
}

TEST_F(DeviceTest, SampleRaycastAndTriangulationReadTheSurface) {
    FloorWithWall();
    NavMesh& mesh = NavMeshBuilder::BuildActive();
    NavMeshHit hit;
    ASSERT_TRUE(mesh.SamplePosition({3, 1.5f, 3}, hit, 2));
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_NEAR(hit.position.x, 3, 0.05f);
    EXPECT_FALSE(mesh.SamplePosition({3, 5, 3}, hit, 2)) << "nothing within the radius";
    // The mesh begins at |x| = 1, the wall's half width of 0.5 plus the radius of 0.5, which a
    // search of 0.2 cannot reach.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 0.2f)) << "inside the wall, the mesh is farther";

    // True means that the ray was blocked. The normal then points back towards the start, along
    // negative x.
    EXPECT_TRUE(mesh.Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -1.0f, 0.3f) << "stops a radius short of the wall";
    EXPECT_LT(hit.normal.x, -0.9f);
    EXPECT_FALSE(mesh.Raycast({-5, 0, 8}, {5, 0, 8}, hit)) << "beyond the wall's end the way is clear";

    NavMeshTriangulation tri = mesh.CalculateTriangulation();
    ASSERT_FALSE(tri.indices.empty());
    EXPECT_EQ(tri.indices.size() % 3, 0u);
    // A negative index turns into a huge unsigned value in the cast, so this catches it too.
    for (int i : tri.indices) ASSERT_LT(static_cast<std::size_t>(i), tri.vertices.size());
    for (auto& v : tri.vertices) {
        EXPECT_LE(std::fabs(v.x), 10.f);
        EXPECT_NEAR(v.y, 0, 0.3f);
    }
}

TEST_F(DeviceTest, EndOffTheMeshGivesAPartialPathToItsEdge) {
    Floor(-10, 10, -10, 10);
    NavMesh& mesh = NavMeshBuilder::BuildActive();
    NavMeshPath path;
    // A partial path still returns true, so a caller has to read the status to learn whether the
    // end was reached.
    ASSERT_TRUE(mesh.CalculatePath({0, 0, 0}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.3f);
    EXPECT_FALSE(mesh.CalculatePath({0, 40, 0}, {5, 0, 0}, path)) << "a start far from the mesh";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(DeviceTest, TriggersDisabledCollidersAndMaskedLayersAreNotWalked) {
    Floor(-10, 10, -10, 10);
    // This box and the next two have their tops at y = 0, level with the floor, so each would be
    // walkable but for the one property that rules it out.
    auto& trigger = Box(20, 30, -5, 5, -1, 0);
    trigger.SetTrigger(true);
    auto& off = Box(40, 50, -5, 5, -1, 0);
    off.SetEnabled(false);
    auto& masked = Box(60, 70, -5, 5, -1, 0);
    masked.Object().SetLayer(5);
    // The mask has bit 5 cleared and all others set, which leaves out just the layer given to the
    // last box.
    NavMesh& mesh = NavMeshBuilder::BuildActive({}, ~(1u << 5));
    NavMeshHit hit;
    // Shows that the mesh is not empty, without which the misses below would prove nothing.
    EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, hit, 1));
    for (float x : {25.f, 45.f, 65.f}) EXPECT_FALSE(mesh.SamplePosition({x, 0, 0}, hit, 1)) << x;
}

TEST_F(DeviceTest, MazeBuildsOnceAtLoad) {
    // A 60 x 60 court with a grid of pillars: the size of a maze, as a sanity bound on build time.
    Floor(-30, 30, -30, 30);
    // Makes 11 x 11 = 121 pillars, each 1.4 wide at steps of 5. The lanes are 3.6 wide, or 2.6
    // once a radius is taken off both sides.
    for (int i = -5; i <= 5; ++i)
        for (int j = -5; j <= 5; ++j) Box(i * 5.f - 0.7f, i * 5.f + 0.7f, j * 5.f - 0.7f, j * 5.f + 0.7f, 0, 3);
    // The clock starts after the pillars are placed, so that only the build is timed.
    auto t0 = std::chrono::steady_clock::now();
    NavMeshBuildSettings s;
    s.tileSize = 16;
    NavMesh& mesh = NavMeshBuilder::BuildActive(s);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 20.0);
    NavMeshPath path;
    // The outermost pillars end at 25.7, so 27 lies in the free strip along the edge, and the path
    // runs from corner to corner.
    ASSERT_TRUE(mesh.CalculatePath({-27, 0, -27}, {27, 0, 27}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

}  // namespace nav_mesh_test
