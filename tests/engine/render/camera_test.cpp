/*
 * Checks how a camera maps world points to the screen and viewport and back, how its viewport rect
 * is clipped, and which camera counts as the main one. One helper puts each camera on a new scene
 * object, and the expected values are worked out by plain geometry. The screen size is set first
 * where results are in pixels.
 */
#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace camera_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
// The reference is to a component on the new object, so it must not be used once that object is
// destroyed.
Camera& MakeCamera(Vector3 position, Vector3 euler, bool ortho = false) {
    auto& o = SceneObject::Create("camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    auto& c = o.AddComponent<Camera>();
    c.orthographic = ortho;
    return c;
}
}  // namespace

TEST_F(DeviceTest, WorldToScreenAndBackThroughARay) {
    Screen::SetSize(800, 600);
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera({1, 2, -5}, {10, 20, 0}, ortho);
        // On 800 by 600 this covers x 200 to 600 and y 60 to 540, so an offset or scale missing
        // from one direction of the mapping shows up.
        cam.SetRect({0.25f, 0.1f, 0.5f, 0.8f});
        for (Vector3 p : {Vector3{1, 2, 5}, Vector3{-1.5f, 0, 3}, Vector3{3, 4, 10}}) {
            Vector3 s = cam.WorldToScreenPoint(p);
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(s.z, Vector3::Dot(p - cam.GetTransform().Position(), cam.GetTransform().Forward()), 1e-3f);
            Ray r = cam.ScreenPointToRay(s);
            EXPECT_NEAR(r.direction.Magnitude(), 1, 1e-4f);
            // The ray passes through the point.
            Vector3 toP = p - r.origin;
            // As the direction has unit length, this is the distance along the ray to its point
            // nearest p.
            float along = Vector3::Dot(toP, r.direction);
            EXPECT_GT(along, 0);
            EXPECT_LT((r.GetPoint(along) - p).Magnitude(), 1e-3f) << ortho;
            EXPECT_LT((cam.ScreenToWorldPoint(s) - p).Magnitude(), 1e-3f);
        }
        Destroy(cam.Object());
        Frame();
    }
}

TEST_F(DeviceTest, ViewportCentreAndCornersFollowTheRect) {
    Screen::SetSize(1000, 500);
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Vector3 v = cam.WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 10, 1e-4f);
    // Up and right land up and right, origin bottom left.
    EXPECT_GT(cam.WorldToViewportPoint({1, 1, 10}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({1, 1, 10}).y, 0.5f);
    // The right half starts at pixel 500 and is 500 wide, so its centre is 500 + 250 = 750.
    cam.SetRect({0.5f, 0, 0.5f, 1});
    Vector3 s = cam.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 750, 1e-2f);
    EXPECT_NEAR(s.y, 250, 1e-2f);
}

TEST_F(DeviceTest, ViewportRectIsClampedToTheTarget) {
    Camera& cam = MakeCamera({}, {});
    struct Case {
        Rect in, out;
    };
    // The rect is cut at the edges, not shifted: x from -0.5 to 0.5 becomes 0 to 0.5, halving the
    // width. One wholly outside collapses to zero size at the nearest corner, here (1, 0).
    for (auto [in, out] :
         {Case{{-0.5f, 0.2f, 1, 0.5f}, {0, 0.2f, 0.5f, 0.5f}}, Case{{0.8f, 0.8f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.2f, 0.2f}},
          Case{{2, -1, 1, 1}, {1, 0, 0, 0}}, Case{{0.1f, 0.1f, 0.2f, 0.3f}, {0.1f, 0.1f, 0.2f, 0.3f}}}) {
        cam.SetRect(in);
        EXPECT_NEAR(cam.Rect().x, out.x, 1e-6f);
        EXPECT_NEAR(cam.Rect().y, out.y, 1e-6f);
        EXPECT_NEAR(cam.Rect().width, out.width, 1e-6f);
        EXPECT_NEAR(cam.Rect().height, out.height, 1e-6f);
    }
}

TEST_F(DeviceTest, MainIsTheEnabledTaggedCamera) {
    Camera& a = MakeCamera({}, {});
    Camera& b = MakeCamera({}, {});
    EXPECT_EQ(Camera::Main(), nullptr);
    b.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The camera a was made first, so b can lead the list only by its lower depth.
    a.depth = 5;
    b.SetEnabled(true);
    auto all = Camera::AllCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &b) << "drawing order follows depth";
}

}  // namespace camera_test
