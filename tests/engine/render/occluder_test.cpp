/*
 * Checks that occluders leave out hidden things without changing what is seen. The first tests ask
 * the geometric question directly, with a table of walls, eyes and bounds, and then at the near
 * plane's limit. The last test draws a scene of walls and scattered boxes from 40 random views,
 * twice per view, with the occluders switched on and then off. The two pictures must be identical,
 * while the triangle counts show whether anything was left out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/occluder.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace occluder_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {

/// A wall 10 long (x), 6 high (y) and 1 thick (z), standing on the ground at the origin.
const OccluderBox kWall{{0, 3, 0}, Quaternion::Identity(), {5, 3, 0.5f}};

// One row of the table: the wall, eye and bounds go to HidesFrom, and hidden is the answer it must
// give. The text in what names the row when it fails.
struct Case {
    const char* what;
    OccluderBox wall;
    Vector3 eye;
    Bounds bounds;
    bool hidden;
};

}  // namespace

TEST(Occluder, AWallHidesOnlyWhatStandsWhollyBehindIt) {
    // A wall turned about the vertical, and places set out along its own axes.
    const OccluderBox turned{{0, 3, 0}, Quaternion::Euler(0, 35, 0), {5, 3, 0.5f}};
    // These are the turned wall's own axes, so its rows can be laid out as if it were straight:
    // the eye 8 before it, the thing 6 behind. From there the sight line past the wall's end, 5
    // along, has moved about 9.3 along at the thing's depth, so a thing 14 along stands clear.
    const Vector3 along = turned.rotation * Vector3{1, 0, 0}, across = turned.rotation * Vector3{0, 0, 1};
    const Vector3 eyeLevel{0, 1.8f, 0};
    // The row for the soldier half past the end depends on perspective. From z = -10 the sight
    // line past the wall's near corner, at x = 5 and z = -0.5, reaches x = 5 / 9.5 * 15, about
    // 7.9, at z = 5. Bounds centred on x = 8 therefore stick out, although part of them is
    // covered.
    const Case cases[] = {
        {"a soldier behind the middle of the wall", kWall, {0, 1.8f, -10}, {{0, 1.8f, 5}, {0.5f, 1.8f, 0.5f}}, true},
        {"the same soldier seen from the other side", kWall, {0, 1.8f, 10}, {{0, 1.8f, 5}, {0.5f, 1.8f, 0.5f}}, false},
        {"a soldier past the wall's end", kWall, {0, 1.8f, -10}, {{9, 1.8f, 5}, {0.5f, 1.8f, 0.5f}}, false},
        {"a soldier half past the wall's end", kWall, {0, 1.8f, -10}, {{8, 1.8f, 5}, {0.5f, 1.8f, 0.5f}}, false},
        {"a head over the wall's top", kWall, {0, 5, -10}, {{0, 6.8f, 5}, {0.5f, 0.5f, 0.5f}}, false},
        {"a low thing behind a wall seen from high above",
         kWall,
         {0, 30, -3},
         {{0, 0.3f, 4}, {0.3f, 0.3f, 0.3f}},
         false},
        {"a thing before the wall", kWall, {0, 1.8f, -10}, {{0, 1.8f, -4}, {0.5f, 0.5f, 0.5f}}, false},
        {"a thing reaching into the wall", kWall, {0, 1.8f, -10}, {{0, 1.8f, 0.6f}, {0.5f, 0.5f, 0.5f}}, false},
        {"an eye inside the wall", kWall, {0, 1.8f, 0}, {{0, 1.8f, 5}, {0.5f, 0.5f, 0.5f}}, false},
        {"a thing wider than the wall behind it", kWall, {0, 1.8f, -10}, {{0, 1.8f, 20}, {20, 0.5f, 0.5f}}, false},
        {"a thing behind a turned wall",
         turned,
         eyeLevel - across * 8,
         {eyeLevel + across * 6, {0.5f, 1.8f, 0.5f}},
         true},
        {"a thing beside a turned wall",
         turned,
         eyeLevel - across * 8,
         {eyeLevel + along * 14 + across * 6, {0.5f, 1.8f, 0.5f}},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(HidesFrom(c.wall, c.eye, c.bounds, 0.3f), c.hidden) << c.what;
}

TEST(Occluder, AWallNearerThanTheNearPlaneHidesNothing) {
    // The near plane cuts away a wall the eye nearly touches, and what is behind it shows.
    const Bounds behind{{0, 1.8f, 5}, {0.3f, 0.3f, 0.3f}};
    // The wall's near face is at z = -0.5. An eye at -0.9 is 0.4 from it, beyond the near distance
    // of 0.3; an eye at -0.7 is only 0.2 away, so the wall no longer counts.
    EXPECT_TRUE(HidesFrom(kWall, {0, 1.8f, -0.9f}, behind, 0.3f));
    EXPECT_FALSE(HidesFrom(kWall, {0, 1.8f, -0.7f}, behind, 0.3f));
}

namespace {

// Draws into an offscreen target and hands back the pixels. Where no context can be started the
// tests are skipped, not failed.
class OccluderPicture : public DeviceTest {
protected:
    void SetUp() override {
        GraphicsResult r = RenderService::Current().StartOffscreen(320, 180);
        if (!r) GTEST_SKIP() << "no OpenGL ES 3 context here: " << r.error;
    }

    static std::vector<std::uint8_t> Picture() {
        // The frame must be drawn before it is read back. The triangle count that the test asks
        // for afterwards belongs to this same frame.
        RenderService::Current().DrawFrame();
        Texture picture;
        EXPECT_TRUE(RenderService::Current().ReadScreen(picture));
        return picture.Pixels();
    }
};

}  // namespace

// Walls drawn as boxes with their hearts as occluders, small coloured things scattered among them:
// from every view, the picture drawn with the occluders is the picture drawn without them, while
// they leave out things that are behind walls.
TEST_F(OccluderPicture, WhatTheWallsLeaveOutIsNothingTheViewShows) {
    RenderSettings::Current().fog = false;
    auto wallLook = std::make_shared<Material>(ShaderKind::LitVertexColor);
    // The occluders sit on an object apart from the drawn walls, so switching this one object off
    // removes them all and leaves the walls in the picture.
    auto& hearts = SceneObject::Create("hearts");
    auto& occluders = hearts.AddComponent<Occluders>();
    struct Wall {
        Vector3 at, size;
        float turn;
    };
    const Wall walls[] = {{{0, 2, 6}, {12, 4, 1}, 0},
                          {{-8, 2, 0}, {1, 4, 14}, 0},
                          {{7, 2, -4}, {8, 4, 1}, 30},
                          {{2, 1, -9}, {6, 2, 1}, 0},
                          {{-3, 2, 14}, {10, 4, 1}, -20}};
    for (const Wall& w : walls) {
        auto& o = SceneObject::Create("wall");
        o.GetTransform().SetPositionAndRotation(w.at, Quaternion::Euler(0, w.turn, 0));
        o.AddComponent<MeshFilter>().sharedMesh = kit::Box(w.size, Color(0.6f, 0.55f, 0.5f));
        o.AddComponent<MeshRenderer>().SetSharedMaterial(wallLook);
        // Each occluder has its wall's pose but is 0.02 smaller on every side: a wall of 12 by 4
        // by 1 gets half sizes 5.98, 1.98 and 0.48. Kept inside the drawn wall, it cannot hide
        // anything that shows just past the wall's edge.
        occluders.boxes.push_back(
            {w.at, Quaternion::Euler(0, w.turn, 0), w.size * 0.5f - Vector3{0.02f, 0.02f, 0.02f}});
    }
    // The fixed seed makes the scene and views repeat from run to run with the same standard
    // library.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-16, 16), up(0.2f, 3.5f), hue(0.2f, 1);
    auto thingLook = std::make_shared<Material>(ShaderKind::LitVertexColor);
    for (int i = 0; i < 60; ++i) {
        auto& o = SceneObject::Create("thing");
        o.GetTransform().SetPosition({across(random), up(random), across(random)});
        o.AddComponent<MeshFilter>().sharedMesh =
            kit::Box({0.6f, 1.2f, 0.6f}, Color(hue(random), hue(random), hue(random)));
        o.AddComponent<MeshRenderer>().SetSharedMaterial(thingLook);
    }
    auto& eye = SceneObject::Create("eye");
    auto& cam = eye.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    std::uniform_real_distribution<float> turn(0, 360), pitch(-20, 30);
    int views = 0, thinned = 0;
    while (views < 40) {
        const Vector3 at{across(random), up(random), across(random)};
        eye.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(pitch(random), turn(random), 0));
        hearts.SetActive(true);
        const std::vector<std::uint8_t> with = Picture();
        // Read this before the second picture is drawn, as the count is that of the last frame.
        const int drawnWith = RenderService::Current().LastTriangles();
        hearts.SetActive(false);
        const std::vector<std::uint8_t> without = Picture();
        const int drawnWithout = RenderService::Current().LastTriangles();
        ASSERT_EQ(with.size(), without.size());
        // The comparison has no tolerance: a thing wrongly left out fails the view even if it
        // shows in a single pixel.
        EXPECT_TRUE(with == without) << "view " << views << " from " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_LE(drawnWith, drawnWithout);
        thinned += drawnWith < drawnWithout;
        ++views;
    }
    // The walls did leave things out, in most views.
    EXPECT_GT(thinned, views / 2);
}

}  // namespace occluder_test
