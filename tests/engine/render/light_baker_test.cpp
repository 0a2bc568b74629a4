/*
 * Bakes sun and ambient light into small scenes and reads the result back at chosen points, once
 * from vertex colours and once from a light map. The expected values follow from the geometry: the
 * sun's angle, the box's shadow and the ambient light the box shuts out. The triangle tree is
 * tested on its own, first on three known triangles and then against a plain search over a random
 * heap. The light map is read through a helper that turns a floor position into a texel by way of
 * the mesh's second uv set.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/kit/mesh_kit.h"
#include "engine/render/light_baker.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace light_baker_test {

using namespace engine;

TEST(LightBaker, ShadowAndContactDarkeningLandInVertexColours) {
    // A ground plane with a box standing on it; the sun straight overhead.
    auto ground = kit::Plane({20, 20}, 20, 20);
    auto box = kit::Box({2, 2, 2});
    // The box is centred on its origin and 2 high, so raising it by 1 stands it on the plane,
    // covering -1 to 1 in x and z.
    Matrix4x4 boxPose = Matrix4x4::TRS({0, 1, 0}, {}, Vector3::One());
    BakeSettings s;
    s.sunDirection = Vector3::Down();
    s.sun = Color(1, 1, 1);
    s.ambient = Color(0.2f, 0.2f, 0.2f);
    s.occlusionRays = 16;
    BakeLighting({{ground.get(), Matrix4x4::Identity()}}, s, {{box.get(), boxPose}});
    // The point must coincide with a vertex of the ground, since nothing is interpolated. A miss
    // gives clear, which the checks on the open and edge points would reject.
    auto colourAt = [&](Vector3 p) {
        for (std::size_t i = 0; i < ground->vertices.size(); ++i)
            if (Vector3::Approximately(ground->vertices[i], p)) return ground->colors[i];
        return Color::Clear();
    };
    Color open = colourAt({8, 0, 8}), under = colourAt({0, 0, 0}), edge = colourAt({2, 0, 0});
    // Sun 1 plus ambient 0.2 makes 1.2, so baked vertex colours must be able to go above 1.
    EXPECT_NEAR(open.r, 1.2f, 0.05f) << "sun plus full ambient far from the box";
    EXPECT_LT(under.r, 0.2f) << "in the box's shadow: ambient only, and that partly closed";
    EXPECT_GT(edge.r, 1.0f) << "just outside the box: in the sun";
    EXPECT_LT(edge.r, open.r - 0.005f) << "but darkened by the wall beside it";
}

TEST(LightBaker, TriangleTreeFindsTheNearestHit) {
    std::vector<Vector3> tris;
    // The nearest triangle is neither first nor last in the list, so a search that returned the
    // first or the last hit would be caught.
    for (float z : {5.f, 3.f, 8.f}) tris.insert(tris.end(), {{-1, -1, z}, {-1, 1, z}, {1, 0, z}});
    TriangleTree tree(tris);
    float d = 0;
    ASSERT_TRUE(tree.Raycast({0, 0, 0}, {0, 0, 1}, 100, &d));
    EXPECT_NEAR(d, 3, 1e-5f);
    EXPECT_FALSE(tree.Raycast({0, 0, 0}, {0, 0, 1}, 2.5f));
    EXPECT_FALSE(tree.Raycast({0, 0, 0}, {0, 0, -1}, 100));
}

TEST(LightBaker, TriangleTreeAgreesWithTestingEveryTriangle) {
    // A heap of small triangles deep enough for many levels of the tree, and rays through it from
    // all sides: the nearest hit and the shadow ray's yes or no match a plain search.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-10, 10), step(-1, 1);
    std::vector<Vector3> tris;
    for (int i = 0; i < 600; ++i) {
        Vector3 a{at(random), at(random), at(random)};
        tris.insert(tris.end(), {a, a + Vector3{step(random), step(random), step(random)},
                                 a + Vector3{step(random), step(random), step(random)}});
    }
    TriangleTree tree(tris);
    int hits = 0;
    for (int r = 0; r < 400; ++r) {
        Vector3 o{at(random), at(random), at(random)};
        Vector3 d = Vector3{step(random), step(random), step(random)}.Normalized();
        // The reach runs through 4, 8, 12, 16 and 20, so rays that stop short of the heap's far
        // side are covered too.
        float reach = 4 + static_cast<float>(r % 5) * 4;
        bool expected = false;
        float nearest = reach;
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            float one = 0;
            // The best distance so far is the reach for the next triangle, so a later hit counts
            // only if it is no farther. With a reach of 12, a hit at 9 limits the rest to 9, and a
            // hit at 7 then replaces it.
            if (TriangleTree({tris[t], tris[t + 1], tris[t + 2]}).Raycast(o, d, nearest, &one)) {
                expected = true;
                nearest = one;
            }
        }
        float found = -1;
        ASSERT_EQ(tree.Raycast(o, d, reach, &found), expected) << "ray " << r;
        ASSERT_EQ(tree.Raycast(o, d, reach), expected) << "shadow ray " << r;
        if (expected) {
            EXPECT_FLOAT_EQ(found, nearest) << "ray " << r;
            ++hits;
        }
    }
    EXPECT_GT(hits, 20) << "the rays must meet the heap often enough to mean something";
}

namespace {

/// The light the map holds at a point of a mesh that lies in y = 0, found through its uv2.
float MapLightAt(const Mesh& m, const Texture& map, float x, float z) {
    for (std::size_t t = 0; t + 2 < m.submeshes[0].size(); t += 3) {
        const std::uint32_t* i = &m.submeshes[0][t];
        Vector3 a = m.vertices[i[0]], b = m.vertices[i[1]], c = m.vertices[i[2]];
        // This is twice the signed area of the triangle in the xz plane. Dividing by it makes the
        // weights independent of winding: inside the triangle all three are positive either way,
        // and they sum to 1.
        float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        Vector2 uv = m.uv2[i[0]] * wa + m.uv2[i[1]] * wb + m.uv2[i[2]] * wc;
        // The map holds half the light, so the value is doubled here: light of 0.907 is stored as
        // about 0.45.
        return map.GetPixel(static_cast<int>(uv.x * map.Width()), static_cast<int>(uv.y * map.Height())).r * 2;
    }
    // The failure is recorded here; the -1 only lets the calling test run on.
    ADD_FAILURE() << "no triangle under " << x << ", " << z;
    return -1;
}

}  // namespace

TEST(LightBaker, LightMapHoldsSoftShadowsOnOneBigFloor) {
    // One two-triangle floor and a box; the sun falls at 45 degrees towards +x, so the box's
    // shadow lies on the floor from x = 1 to x = 3.
    auto ground = kit::Plane({20, 20}, 1, 1);
    auto box = kit::Box({2, 2, 2});
    // A roof ridge: two slopes sharing the ridge's two vertices.
    auto ridge = std::make_shared<Mesh>();
    ridge->vertices = {{-1, 0, -1}, {0, 1, -1}, {0, 1, 1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}};
    // Vertices 1 and 2 are the ridge, used by both slopes. The bake must give each slope its own
    // pair, which turns 6 vertices into 8.
    ridge->submeshes = {{0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2}};
    ridge->RecalculateNormals();
    BakeSettings s;
    s.sunDirection = Vector3{1, -1, 0}.Normalized();
    s.sun = Color(1, 1, 1);
    s.ambient = Color(0.2f, 0.2f, 0.2f);
    s.occlusionRays = 16;
    LightmapSettings map;
    map.texelsPerUnit = 4;
    // The bake changes the meshes in place: it fills uv2 and may split vertices, so the checks
    // below read the meshes again after it. One texture serves all three.
    auto texture = BakeLightmap({{ground.get(), Matrix4x4::Identity()},
                                 {box.get(), Matrix4x4::TRS({0, 1, 0}, {}, Vector3::One())},
                                 {ridge.get(), Matrix4x4::TRS({-6, 0, 6}, {}, Vector3::One())}},
                                s, map);
    ASSERT_TRUE(texture);
    EXPECT_LE(texture->Width(), 2048);
    EXPECT_EQ(ground->vertices.size(), 4u) << "a flat floor stays one patch";
    EXPECT_EQ(ridge->vertices.size(), 8u) << "each slope gets ridge vertices of its own";
    for (auto* m : {ground.get(), box.get(), ridge.get()}) {
        ASSERT_EQ(m->uv2.size(), m->vertices.size());
        for (Vector2 uv : m->uv2) {
            EXPECT_GE(uv.x, 0.f);
            EXPECT_LE(uv.x, 1.f);
            EXPECT_GE(uv.y, 0.f);
            EXPECT_LE(uv.y, 1.f);
        }
    }
    // The helper works in the mesh's own coordinates, which are also world coordinates here
    // because the ground is baked with the identity matrix.
    float open = MapLightAt(*ground, *texture, -5, -5);
    float shade = MapLightAt(*ground, *texture, 2, 0);
    float beyond = MapLightAt(*ground, *texture, 4, 0);
    EXPECT_NEAR(open, 0.2f + 0.707f, 0.05f) << "sun at 45 degrees plus full ambient";
    EXPECT_LT(shade, 0.25f) << "in the box's shadow";
    EXPECT_GT(beyond, 0.8f) << "past the shadow's end";
}

}  // namespace light_baker_test
