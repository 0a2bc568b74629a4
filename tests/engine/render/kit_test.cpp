/*
 * Checks generated meshes and pictures by measuring the results. Closed shapes are judged by
 * signed volume, which tests size and winding in one number, and a merged mesh by its counts, tint
 * and bounds. Pictures are probed at single pixels, then a gradient goes out to a temporary PNG
 * and must come back byte for byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/kit/mesh_kit.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/screenshot.h"

namespace kit_test {

using namespace engine;

TEST(MeshKit, ClosedShapesFaceOutwards) {
    // For a closed shape the signed volume is positive only when every face winds outwards.
    auto volume = [](const Mesh& m) {
        double v = 0;
        auto idx = m.AllTriangles();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vector3 a = m.vertices[idx[i]], b = m.vertices[idx[i + 1]], c = m.vertices[idx[i + 2]];
            // Each triangle adds the signed volume of the tetrahedron it forms with the origin.
            // Over a closed surface the parts outside the shape cancel, so the origin may lie
            // anywhere.
            v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
        }
        return v;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        double expected;
    };
    const double pi = 3.14159265358979;
    // The bevel's prisms have a section of 0.2 * 0.2 / 2 = 0.02 and a length of 2 - 2 * 0.2 = 1.6,
    // which leaves 7.616. The 4% allowance is then about 0.305, so a plain box of 8 would fail.
    for (auto& [name, mesh, expected] :
         {Case{"box", kit::Box({1, 2, 3}), 6.0},
          Case{"bevelled", kit::BevelledBox({2, 2, 2}, 0.2f), 8.0 - 12 * 0.02 * 1.6},
          Case{"cylinder", kit::Cylinder(1, 2, 64), 2 * pi}, Case{"cone", kit::Cone(1, 3, 64), pi},
          Case{"sphere", kit::Sphere(1, 64, 32), 4.0 / 3 * pi},
          Case{"extruded L", kit::Extrude({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 1), 3.0}}) {
        // The bevel cuts 12 prisms off the edges; the round shapes are a little short.
        EXPECT_NEAR(volume(*mesh), expected, expected * 0.04) << name;
        EXPECT_GT(volume(*mesh), 0) << name;
    }
    auto merged = kit::Merge({{kit::Box({1, 1, 1}), Matrix4x4::TRS({5, 0, 0}, {}, Vector3::One()), Color::Red()},
                              {kit::Box({1, 1, 1}), Matrix4x4::Identity(), Color::White(), 1}});
    EXPECT_EQ(merged->submeshes.size(), 2u);
    EXPECT_EQ(merged->TriangleCount(), 24);
    EXPECT_EQ(merged->colors[0], Color::Red());
    // The boxes span x from 4.5 to 5.5 and from -0.5 to 0.5, so the joint middle is 2.5.
    EXPECT_NEAR(merged->bounds.center.x, 2.5f, 1e-5f);
}

TEST(TextureKit, PicturesAreDrawnAndSurviveAPngRoundTrip) {
    auto g = kit::Gradient(4, 16, Color::Red(), Color::Black());
    // Top of the gradient (last row) is the first colour.
    EXPECT_GT(g->GetPixel(1, 15).r, 0.9f);
    EXPECT_LT(g->GetPixel(1, 0).r, 0.1f);
    auto panel = kit::RoundedRect(32, 32, 10, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(panel->GetPixel(0, 0).a, 0) << "the corner is cut";
    EXPECT_NEAR(panel->GetPixel(16, 16).a, 0.5f, 0.01f);
    EXPECT_NEAR(panel->GetPixel(16, 16).b, 1, 0.02f) << "straight alpha";
    auto n1 = kit::Noise(16, 16, Color::Black(), Color::White(), 4, 7),
         n2 = kit::Noise(16, 16, Color::Black(), Color::White(), 4, 7);
    EXPECT_EQ(n1->Pixels(), n2->Pixels());

    auto file = std::filesystem::temp_directory_path() / "qm_kit_roundtrip.png";
    ASSERT_TRUE(Screenshot::WritePng(*g, file));
    auto back = kit::LoadPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels(), g->Pixels());
    EXPECT_EQ(kit::LoadPng("/nonexistent/none.png"), nullptr);
}

}  // namespace kit_test
