#include <gtest/gtest.h>

#include "engine/kit/mesh_kit.h"
#include "engine/render/light_baker.h"
#include "engine/render/mesh.h"

using namespace engine;

TEST(LightBaker, ShadowAndContactDarkeningLandInVertexColours) {
    // A ground plane with a box standing on it; the sun straight overhead.
    auto ground = kit::Plane({20, 20}, 20, 20);
    auto box = kit::Box({2, 2, 2});
    Matrix4x4 boxPose = Matrix4x4::TRS({0, 1, 0}, {}, Vector3::One());
    BakeSettings s;
    s.sunDirection = Vector3::Down();
    s.sun = Color(1, 1, 1);
    s.ambient = Color(0.2f, 0.2f, 0.2f);
    s.occlusionRays = 16;
    BakeLighting({{ground.get(), Matrix4x4::Identity()}}, s, {{box.get(), boxPose}});
    auto colourAt = [&](Vector3 p) {
        for (std::size_t i = 0; i < ground->vertices.size(); ++i)
            if (Vector3::Approximately(ground->vertices[i], p)) return ground->colors[i];
        return Color::Clear();
    };
    Color open = colourAt({8, 0, 8}), under = colourAt({0, 0, 0}), edge = colourAt({2, 0, 0});
    EXPECT_NEAR(open.r, 1.2f, 0.05f) << "sun plus full ambient far from the box";
    EXPECT_LT(under.r, 0.2f) << "in the box's shadow: ambient only, and that partly closed";
    EXPECT_GT(edge.r, 1.0f) << "just outside the box: in the sun";
    EXPECT_LT(edge.r, open.r - 0.005f) << "but darkened by the wall beside it";
}

TEST(LightBaker, TriangleTreeFindsTheNearestHit) {
    std::vector<Vector3> tris;
    for (float z : {5.f, 3.f, 8.f}) tris.insert(tris.end(), {{-1, -1, z}, {-1, 1, z}, {1, 0, z}});
    TriangleTree tree(tris);
    float d = 0;
    ASSERT_TRUE(tree.Raycast({0, 0, 0}, {0, 0, 1}, 100, &d));
    EXPECT_NEAR(d, 3, 1e-5f);
    EXPECT_FALSE(tree.Raycast({0, 0, 0}, {0, 0, 1}, 2.5f));
    EXPECT_FALSE(tree.Raycast({0, 0, 0}, {0, 0, -1}, 100));
}
