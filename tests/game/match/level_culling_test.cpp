// Area culling: rooms switch off while the camera stands where it cannot see them.

#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/match/level/culling_auto.h"
#include "game/match/level/culling_manual.h"

namespace level_culling_test {

using namespace engine;
using namespace match;

namespace {

// Runs the action and returns what it wrote to stderr. GoogleTest allows one stderr capture at a
// time, so calls must not be nested.
std::string Captured(const std::function<void()>& run) {
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

/// Three rooms side by side along X, 20 apart, each a box renderer under "CullingObjects", and a
/// long corridor renderer that runs through rooms A and B.
class AutoCullingTest : public enginetest::DeviceTest {
protected:
    AutoCullingTest() {
        auto& level = SceneObject::Create(kCullingObjectsName);
        for (int i = 0; i < 3; ++i) rooms_[i] = &Box(level, {static_cast<float>(i) * 20, 1, 0}, {6, 2, 6});
        // Centred at 10 and 24 long, it runs from x = -2 to 22. It reaches the areas of A (-5 to
        // 5) and B (15 to 25) but not that of C, which starts at 35.
        corridor_ = &Box(level, {10, 0.1f, 0}, {24, 0.2f, 2});
        auto& holder = SceneObject::Create("CullingAreas");
        for (int i = 0; i < 3; ++i) {
            auto& o = SceneObject::Create(std::string(1, static_cast<char>('A' + i)), &holder.GetTransform());
            o.GetTransform().SetPosition({static_cast<float>(i) * 20, 3, 0});
            // The scale is the size of the area's box: 10 wide around 0, 20 and 40. That leaves
            // gaps of 10 between neighbours where the camera is in no area.
            o.GetTransform().SetLocalScale({10, 6, 10});
            areas_[i] = &o.AddComponent<CullingArea_Auto>();
        }
        // Each room shows itself.
        for (auto* a : areas_) a->areaList.push_back({a, CullingOptions_Auto::Show});
    }

    MeshRenderer& Box(SceneObject& parent, Vector3 at, Vector3 size) {
        auto& o = SceneObject::Create("Box", &parent.GetTransform());
        o.GetTransform().SetPosition(at);
        // The size goes into the mesh and not into the scale, so room A, 6 wide at x = 0, spans -3
        // to 3, well inside its area.
        o.AddComponent<MeshFilter>().sharedMesh = kit::Box(size, Color::White());
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
        return r;
    }

    CullingCamera_Auto& MakeCamera(Vector3 at,
                                   CullingCameraOption_OutsideAllAreas_Auto outside =
                                       CullingCameraOption_OutsideAllAreas_Auto::PrintErrorHideAllGroups,
                                   bool disabled = false) {
        auto& eye = SceneObject::Create("Eye");
        // Inactive until the options are set, because the camera acts on them as it starts: the
        // notice about disabled culling is already logged on activation.
        eye.SetActive(false);
        eye.GetTransform().SetPosition(at);
        auto& cam = eye.AddComponent<CullingCamera_Auto>();
        cam.outsideAllAreas = outside;
        cam.disableCullingForTest = disabled;
        eye.SetActive(true);
        return cam;
    }

    // Runs two frames after the move, so that the new position is tested and the renderers are
    // switched before the caller looks at them.
    void MoveTo(CullingCamera_Auto& cam, Vector3 at) {
        cam.GetTransform().SetPosition(at);
        Frame();
        Frame();
    }

    // Covers the three rooms only. The corridor belongs to two areas and is checked on its own.
    std::array<bool, 3> Shown() const { return {rooms_[0]->Enabled(), rooms_[1]->Enabled(), rooms_[2]->Enabled()}; }

    MeshRenderer* rooms_[3] = {};
    MeshRenderer* corridor_ = nullptr;
    CullingArea_Auto* areas_[3] = {};
};

using Shown3 = std::array<bool, 3>;

}  // namespace

TEST_F(AutoCullingTest, AreasGatherTheLevelRenderersTheirBoxesTouchOneFrameAfterCreation) {
    // -1 means not gathered yet, which is different from an area that looked and found nothing.
    EXPECT_EQ(areas_[0]->GetObjectCount(), -1);
    Frame();
    Frame();
    EXPECT_EQ(areas_[0]->GetObjectCount(), 2) << "room A and the corridor";
    EXPECT_EQ(areas_[1]->GetObjectCount(), 2);
    // Room C alone: the corridor ends at x = 22, short of this area's edge at 35.
    EXPECT_EQ(areas_[2]->GetObjectCount(), 1);
    // The number of renderers looked at, not of those kept: three rooms and the corridor.
    EXPECT_EQ(areas_[0]->lastTotalRenderers, 4);

    // Touching counts as overlap; a gap does not.
    Bounds a{{0, 0, 0}, {1, 1, 1}};
    // The second triple is half the size. The boxes reach from -1 to 1 and from 1 to 3, so they
    // share the plane x = 1; moving the second by 0.01 opens a gap.
    EXPECT_TRUE(CullingArea_Auto::BoundsHitSomeWhere(a, {{2, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(CullingArea_Auto::BoundsHitSomeWhere(a, {{2.01f, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(CullingArea_Auto::BoundsHitSomeWhere(a, {{0, 0, -2.5f}, {1, 1, 1}}));
}

TEST_F(AutoCullingTest, TheCameraShowsOnlyWhatItsAreaShowsAndASharedRendererStaysVisible) {
    Frame();
    auto& cam = MakeCamera({0, 2, 0});
    // Half a unit is well over the distance at which the camera tests again, so this move is sure
    // to be evaluated.
    MoveTo(cam, {0.5f, 2, 0});
    EXPECT_EQ(Shown(), (Shown3{true, false, false}));
    EXPECT_TRUE(corridor_->Enabled()) << "gathered by a shown and a hidden area";

    MoveTo(cam, {40, 2, 0});
    EXPECT_EQ(Shown(), (Shown3{false, false, true}));
    // Neither A nor B is shown from room C, so nothing keeps the corridor on.
    EXPECT_FALSE(corridor_->Enabled());

    // B shows A too.
    areas_[1]->areaList.push_back({areas_[0], CullingOptions_Auto::Show});
    // The camera stands in B only, yet A appears through B's list. The list was changed while
    // running, and the next tested move picks it up.
    MoveTo(cam, {20, 2, 0});
    EXPECT_EQ(Shown(), (Shown3{true, true, false}));
}

TEST_F(AutoCullingTest, AlwaysHideBeatsAShowFromAnotherContainingArea) {
    // A fourth area overlapping A hides A's room while the camera stands in both.
    auto& o = SceneObject::Create("Overlap");
    // Spans x = 2 to 6, while A's area ends at 5, so the camera at x = 4 is inside both.
    o.GetTransform().SetPosition({4, 3, 0});
    o.GetTransform().SetLocalScale({4, 6, 4});
    auto& overlap = o.AddComponent<CullingArea_Auto>();
    overlap.areaList.push_back({areas_[0], CullingOptions_Auto::AlwaysHide});
    overlap.areaList.push_back({areas_[1], CullingOptions_Auto::Show});
    Frame();
    auto& cam = MakeCamera({0, 2, 0});
    MoveTo(cam, {4, 2, 0});
    // A's own list shows A, but the overlap's AlwaysHide wins. B is shown through the overlap's
    // list although the camera is nowhere near it.
    EXPECT_EQ(Shown(), (Shown3{false, true, false}));
}

TEST_F(AutoCullingTest, SmallMovesAreTestedOnceTheyAddUpToTheThreshold) {
    Frame();
    auto& cam = MakeCamera({0, 2, 0});
    // Leaves room A shown, a state that can be told apart from the result of a later test.
    MoveTo(cam, {0.5f, 2, 0});
    // Creep from A's box into B's (its edge at x = 15) in steps of 0.02.
    cam.lastPos = {14.99f, 2, 0};
    Vector3 p{14.99f, 2, 0};
    for (int i = 0; i < 2; ++i) {
        p.x += 0.02f;
        MoveTo(cam, p);
    }
    // lastPos moves only when a test is made, so small steps add up against it. The camera is at
    // 15.03 by now, already inside B, but the old picture stands.
    EXPECT_EQ(cam.lastPos.x, 14.99f) << "0.04 from the last test: not tested";
    EXPECT_EQ(Shown(), (Shown3{true, false, false}));
    p.x += 0.02f;
    MoveTo(cam, p);
    // The third step makes 0.06 in all, which is enough: the test runs, lastPos catches up at
    // 14.99 + 0.06 = 15.05, and B takes over.
    EXPECT_NEAR(cam.lastPos.x, 15.05f, 1e-4f);
    EXPECT_EQ(Shown(), (Shown3{false, true, false}));
}

TEST_F(AutoCullingTest, OutsideAllAreasFollowsTheOptionAndLogsOnlyWhenAsked) {
    struct Case {
        CullingCameraOption_OutsideAllAreas_Auto option;
        bool shown;
        bool logs;
    };
    using O = CullingCameraOption_OutsideAllAreas_Auto;
    Frame();
    for (const Case& c :
         {Case{O::HideAllGroups, false, false}, Case{O::ShowAllGroups, true, false},
          Case{O::PrintErrorHideAllGroups, false, true}, Case{O::PrintErrorShowAllGroups, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.option));
        auto& cam = MakeCamera({0, 2, 0}, c.option);
        // Starts inside A, with one room on and two off, so that both hiding all and showing all
        // have something to change.
        MoveTo(cam, {0.5f, 2, 0});
        // The areas reach from y = 0 to 6, so a height of 50 is outside each of them.
        std::string log = Captured([&] { MoveTo(cam, {0, 50, 0}); });
        EXPECT_EQ(Shown(), (Shown3{c.shown, c.shown, c.shown}));
        // The text is matched exactly, including the two spaces before CullingAreas. Comparing
        // with logs also proves that the quiet options print nothing of the kind.
        EXPECT_EQ(log.find("CullingError: OUTSIDE of all  CullingAreas at ") != std::string::npos, c.logs) << log;
        // Each case has its own camera, and the old one must be gone before the next starts, or
        // both would switch the same renderers.
        Destroy(cam.Object());
        Frame();
    }
}

TEST_F(AutoCullingTest, ADisabledCameraHidesNothing) {
    Frame();
    std::string log;
    CullingCamera_Auto* cam = nullptr;
    // The camera is made inside the capture because the notice is logged while it starts.
    log = Captured([&] {
        cam = &MakeCamera({0, 2, 0}, CullingCameraOption_OutsideAllAreas_Auto::HideAllGroups, true);
    });
    EXPECT_NE(log.find("Culling has been disabled!"), std::string::npos);
    // Visits A, C and a point outside all areas; with culling on, the option would hide every room
    // at the last one.
    for (Vector3 p : {Vector3{0.5f, 2, 0}, Vector3{40, 2, 0}, Vector3{0, 60, 0}}) MoveTo(*cam, p);
    EXPECT_EQ(Shown(), (Shown3{true, true, true}));
    // The disabled camera does not even collect the areas, so it has nothing to switch.
    EXPECT_TRUE(cam->cullingAreas.empty());
}

TEST_F(AutoCullingTest, WithoutALevelObjectAnAreaLogsAndTakesNoPart) {
    // The rooms and the corridor are its children and go with it, so the fixture's pointers to
    // them must not be used from here on.
    Destroy(*FindObject(kCullingObjectsName));
    Frame();
    auto& o = SceneObject::Create("Lonely");
    auto& area = o.AddComponent<CullingArea_Auto>();
    std::string log = Captured([&] {
        Frame();
        Frame();
    });
    EXPECT_NE(log.find("CullingObjects"), std::string::npos) << log;
    // Still -1: an area that finds no level object never counts as gathered, not even with 0
    // objects.
    EXPECT_EQ(area.GetObjectCount(), -1);
}

namespace {

// Two groups of two renderers, each with an area that names its group in a list. Here the contents
// are assigned by hand, while the automatic areas find theirs by overlap.
class ManualCullingTest : public enginetest::DeviceTest {
protected:
    ManualCullingTest() {
        for (int i = 0; i < 2; ++i) {
            auto& g = SceneObject::Create("Group" + std::to_string(i));
            for (int k = 0; k < 2; ++k) {
                auto& part = SceneObject::Create("Part", &g.GetTransform());
                renderers_[i].push_back(&part.AddComponent<MeshRenderer>());
            }
            // Added once the parts are in place, so the group has its renderers below it from the
            // start.
            groups_[i] = &g.AddComponent<CullingGroup_Manual>();
            auto& a = SceneObject::Create("Area" + std::to_string(i));
            a.GetTransform().SetPosition({static_cast<float>(i) * 20, 0, 0});
            // The areas span x = -5 to 5 and 15 to 25, so they do not overlap until a test moves
            // one.
            a.GetTransform().SetLocalScale({10, 10, 10});
            areas_[i] = &a.AddComponent<CullingArea_Manual>();
            areas_[i]->groupsList.push_back({groups_[i], CullingOptions::Show, false});
        }
        Frame();
        Frame();
    }
    // Not the opposite of GroupHidden: with one part on and the other off both are false, so a
    // group switched halfway fails either check.
    bool GroupShown(int i) const { return renderers_[i][0]->Enabled() && renderers_[i][1]->Enabled(); }
    bool GroupHidden(int i) const { return !renderers_[i][0]->Enabled() && !renderers_[i][1]->Enabled(); }

    CullingCamera_Manual& MakeCamera(Vector3 at, CullingCameraOption_OutsideAllAreas outside) {
        auto& eye = SceneObject::Create("Eye");
        eye.SetActive(false);
        eye.GetTransform().SetPosition(at);
        auto& cam = eye.AddComponent<CullingCamera_Manual>();
        // Set before the activation below, so that the camera starts with its option in place.
        cam.outsideAllAreas = outside;
        eye.SetActive(true);
        return cam;
    }

    std::vector<MeshRenderer*> renderers_[2];
    CullingGroup_Manual* groups_[2] = {};
    CullingArea_Manual* areas_[2] = {};
};

}  // namespace

TEST_F(ManualCullingTest, TheCameraShowsTheGroupsOfItsAreaEveryFrame) {
    auto& cam = MakeCamera({0, 0, 0}, CullingCameraOption_OutsideAllAreas::ShowAllGroups);
    // The camera has found both groups by the time it is activated, before any frame has run.
    ASSERT_EQ(cam.allCullingGroups.size(), 2u);
    Frame();
    EXPECT_TRUE(GroupShown(0));
    EXPECT_TRUE(GroupHidden(1));
    cam.GetTransform().SetPosition({20, 0, 0});
    // A single frame is enough, since this camera tests on each one and does not wait for a
    // minimum distance.
    Frame();
    EXPECT_TRUE(GroupHidden(0));
    EXPECT_TRUE(GroupShown(1));

    // A group touches its renderers only when its state changes.
    renderers_[1][0]->SetEnabled(false);
    Frame();
    // Group 1 was shown and still is, so it does not switch its parts again and the one turned off
    // by hand stays off.
    EXPECT_FALSE(renderers_[1][0]->Enabled());

    // Area 1 also hides group 0 for good, overlapping area 0 where the camera now stands in both.
    areas_[1]->GetTransform().SetPosition({4, 0, 0});
    areas_[1]->groupsList.push_back({groups_[0], CullingOptions::AlwaysHide, false});
    // Area 1 now spans x = -1 to 9 and area 0 still -5 to 5, so x = 1 lies in both. Area 0 says
    // Show for group 0, and AlwaysHide must win.
    cam.GetTransform().SetPosition({1, 0, 0});
    Frame();
    EXPECT_TRUE(GroupHidden(0));

    cam.GetTransform().SetPosition({0, 80, 0});
    std::string log = Captured([&] { Frame(); });
    // AlwaysHide holds only while the camera is inside the area that lists it; outside all areas
    // the camera's option decides, and group 0 comes back.
    EXPECT_TRUE(GroupShown(0));
    EXPECT_EQ(log, "") << "ShowAllGroups is quiet";
}

TEST_F(ManualCullingTest, OutsideWithAnErrorOptionLogsEveryFrame) {
    auto& cam = MakeCamera({0, 80, 0}, CullingCameraOption_OutsideAllAreas::PrintErrorHideAllGroups);
    std::string log = Captured([&] {
        Frame();
        Frame();
    });
    EXPECT_TRUE(GroupHidden(0));
    EXPECT_TRUE(GroupHidden(1));
    std::size_t first = log.find("CullingError: OUTSIDE of all  CullingAreas at ");
    ASSERT_NE(first, std::string::npos) << log;
    // The search starts one character after the first match, so it can only succeed on a second
    // message, the one from the second frame. The camera did not move in between.
    EXPECT_NE(log.find("CullingError", first + 1), std::string::npos) << "once a frame";
    (void)cam;
}

}  // namespace level_culling_test
