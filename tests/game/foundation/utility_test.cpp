/*
 * Checks the general helpers in foundation::Utility, from singletons, scene loads and text joining
 * to layer masks, angles, bone turning, clip overrides and debug markers. Pure calculations run as
 * plain tests, while those that need scene objects, physics or assets run on DeviceTest. There,
 * destruction and delayed loads are given a Frame() or more before the result is read. Expected
 * values are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/foundation/utility.h"

namespace utility_test {

using namespace engine;
using enginetest::DeviceTest;
using namespace foundation;

namespace {

// Awake reads keep, so keep must be set before the object first becomes active. Instance is shared
// by the managers, and the helper uses it to decide whether this one takes the place or goes.
class Manager : public Behaviour {
public:
    static Static<Ref<Manager>> Instance;
    bool keep = false;
    void Awake() override { Utility::InitializeSingleton(Instance, *this, keep); }
};
Static<Ref<Manager>> Manager::Instance;

// Switching the object off first holds Awake back until keep is set; on an active object it could
// run with keep still false.
Manager& NewManager(bool keep) {
    auto& o = SceneObject::Create("manager");
    o.SetActive(false);
    o.AddComponent<Manager>().keep = keep;
    o.SetActive(true);
    return *o.GetComponent<Manager>();
}

enum class Region { eu, us, asia };

}  // namespace
}  // namespace utility_test

// A specialisation has to stand in a namespace that encloses the template's own, so utility_test
// is closed before it and opened again after. It must also come before the first use of
// ToEnum<Region>.
template <>
struct foundation::EnumNames<utility_test::Region> {
    using Region = utility_test::Region;
    static constexpr std::array<std::pair<std::string_view, Region>, 3> values{
        {{"eu", Region::eu}, {"us", Region::us}, {"asia", Region::asia}}};
};

namespace utility_test {

TEST_F(DeviceTest, TheFirstLiveManagerStaysAndLaterCopiesDestroyThemselves) {
    Manager& first = NewManager(true);
    // The Ref turns empty once its object is destroyed, so the copy can still be checked after the
    // frame; a plain reference would dangle.
    Ref<SceneObject> second(NewManager(true).Object());
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance.Get().Get(), &first);

    // The kept one outlives a scene load; after it is destroyed the next one takes over.
    device_.Scenes().LoadNow(Register("Next"));
    EXPECT_EQ(Manager::Instance.Get().Get(), &first);
    Destroy(first.Object());
    Frame();
    Manager& third = NewManager(false);
    EXPECT_EQ(Manager::Instance.Get().Get(), &third);

    // Set up again (enabled once more, say), a manager keeps its place.
    Utility::InitializeSingleton(Manager::Instance, third, false);
    Frame();
    EXPECT_TRUE(third.Alive());
    EXPECT_EQ(Manager::Instance.Get().Get(), &third);
    // third was set up with keep false, so the scene load takes it away and the instance reads
    // empty, unlike first above.
    device_.Scenes().LoadNow("Arena");
    EXPECT_FALSE(Manager::Instance.Get());
}

TEST_F(DeviceTest, ScenesLoadByNameAndByIndexOnTheNextFrame) {
    std::string next = Register("Next");
    Utility::LoadScene(next, false);
    // LoadScene only asks for the change: the old scene is still active here and is replaced on
    // the next frame. Index 0, used below, is Arena.
    EXPECT_EQ(Scenes::ActiveName(), "Arena");
    Frame();
    EXPECT_EQ(Scenes::ActiveName(), "Next");
    Utility::LoadScene(0, true);
    Frame();
    Frame();
    EXPECT_EQ(Scenes::ActiveName(), "Arena");
}

TEST(Utility, JoinersWriteTheElementsBetweenSeparators) {
    EXPECT_EQ(Utility::ToCommaSeparateList(std::vector<int>{3, 7, 12}), "3,7,12");
    EXPECT_EQ(Utility::ToCommaSeparateList(std::vector<int>{}), "");
    EXPECT_EQ(Utility::ToSeparatedList(std::vector<std::string>{"a"}, "; "), "a");
    // Bytes are written as numbers; streamed as characters, 30 and 1 would come out as control
    // codes.
    EXPECT_EQ(Utility::ToDashSeparateList(std::vector<std::uint8_t>{30, 1, 255}), "30-1-255");
    EXPECT_EQ(Utility::ToColonSeparateList(std::vector<std::string>{"P26", "HK45"}), "P26:HK45");
    EXPECT_EQ(Utility::ToCommaSeparateList(std::vector<float>{1.5f, 2}), "1.5,2");
    EXPECT_EQ(Utility::GetListOfArray(std::array<int, 3>{1, 2, 3}), (std::vector<int>{1, 2, 3}));
}

TEST(Utility, NumbersRoundHalvesAwayFromZeroAndRangesHonourInclusion) {
    struct Case {
        float value;
        int rounded;
    };
    // A half goes away from zero on both sides, 2.5 to 3 and -2.5 to -3, where rounding to even
    // would give 2 and -2.
    for (Case c : {Case{0.5f, 1}, {-0.5f, -1}, {1.49f, 1}, {2.5f, 3}, {-2.5f, -3}, {-1.2f, -1}, {0, 0}})
        EXPECT_EQ(Utility::RoundToNearestInt(c.value), c.rounded) << c.value;
    EXPECT_FALSE(Utility::IsInBetween(5, 5, 10, false));
    EXPECT_TRUE(Utility::IsInBetween(5, 5, 10, true));
    EXPECT_TRUE(Utility::IsInBetween(7.5f, 5.f, 10.f, false));
    EXPECT_FALSE(Utility::IsInBetween(10.f, 5.f, 10.f, false));
}

TEST(Utility, EnumerationsParseByNameIgnoringCase) {
    EXPECT_EQ(Utility::ToEnum<Region>("ASIA"), Region::asia);
    EXPECT_EQ(Utility::ToEnum<Region>("Us"), Region::us);
    EXPECT_EQ(Utility::ToEnum<Region>("mars"), std::nullopt);
    // A number must belong to an enumerator: 1 is us, while 7 belongs to none and gives an empty
    // result instead of a cast to a value without a name.
    EXPECT_EQ(Utility::ToEnum<Region>(1), Region::us);
    EXPECT_EQ(Utility::ToEnum<Region>(7), std::nullopt);
}

TEST_F(DeviceTest, LayerMasksChangeTheNamedLayersBit) {
    LayerMask::SetLayerName(9, "Body");
    // Layer 9 is bit 9, so the mask becomes 512. Toggling clears the bit because it was set, and
    // removing it from -1, where every bit is set, leaves the other 31.
    int mask = Utility::AddLayerToMask(0, "Body");
    EXPECT_EQ(mask, 1 << 9);
    EXPECT_TRUE(Utility::IsInLayerMask(9, mask));
    EXPECT_FALSE(Utility::IsInLayerMask(8, mask));
    EXPECT_EQ(Utility::ToggleLayerFromMask(mask, "Body"), 0);
    EXPECT_EQ(Utility::RemoveLayerFromMask(-1, "Body"), ~(1 << 9));
    // A name that no layer has changes nothing.
    EXPECT_EQ(Utility::AddLayerToMask(mask, "Nowhere"), mask);
    EXPECT_EQ(Utility::ToggleLayerFromMask(mask, "Nowhere"), mask);
    // A 32-bit mask has no bit 40, and shifting an int that far is undefined in C++, so the range
    // has to be checked before the shift.
    EXPECT_FALSE(Utility::IsInLayerMask(40, -1));
}

TEST_F(DeviceTest, TheChildOfANameIsTheLastOneWithIt) {
    auto& parent = SceneObject::Create("parent");
    SceneObject::Create("Avatar", &parent.GetTransform());
    SceneObject::Create("Other", &parent.GetTransform());
    auto& later = SceneObject::Create("Avatar", &parent.GetTransform());
    EXPECT_EQ(Utility::GetChildOfName(&parent.GetTransform(), "Avatar"), &later.GetTransform());
    EXPECT_EQ(Utility::GetChildOfName(&parent.GetTransform(), "Missing"), nullptr);
    EXPECT_EQ(Utility::GetChildOfName(nullptr, "Avatar"), nullptr);
    // Adds each child's position to its name, giving Avatar0, Other1 and Avatar2, so the two
    // namesakes can now be told apart.
    Utility::AppendSiblingIndexToName(parent.GetTransform());
    EXPECT_EQ(later.Name(), "Avatar2");
    EXPECT_EQ(parent.GetTransform().GetChild(1).Name(), "Other1");
}

TEST_F(DeviceTest, OnScreenNeedsADrawnRendererAndAPointInFront) {
    auto& cam = SceneObject::Create("camera").AddComponent<Camera>();
    auto& renderer = SceneObject::Create("body").AddComponent<MeshRenderer>();
    Vector3 screen{1, 1, 1};
    // The point is in front of the camera, but the renderer has not been drawn, so the answer is
    // no and the output is reset to zero. SetVisibleFlag below puts the renderer in the drawn
    // state without rendering a picture.
    EXPECT_FALSE(Utility::OnScreen(&cam, &renderer, {0, 0, 5}, screen));
    EXPECT_EQ(screen, Vector3::Zero());
    EXPECT_FALSE(Utility::OnScreen(nullptr, &renderer, {0, 0, 5}, screen));
    renderer.SetVisibleFlag(true);
    EXPECT_TRUE(Utility::OnScreen(&cam, &renderer, {0, 0, 5}, screen));
    EXPECT_NEAR(screen.z, 5, 1e-4f);
    EXPECT_FALSE(Utility::OnScreen(&cam, &renderer, {0, 0, -5}, screen));
    EXPECT_NEAR(screen.z, -5, 1e-4f);  // written all the same
}

TEST_F(DeviceTest, LineOfSightIsBlockedOnlyByWhatIsNotTheTarget) {
    auto& target = SceneObject::Create("target");
    target.GetTransform().SetPosition({0, 0, 10});
    auto& part = SceneObject::Create("limb", &target.GetTransform());
    part.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    // The ray meets the limb's box, as target has no collider itself; a child of the target counts
    // as the target.
    EXPECT_TRUE(Utility::InLineOfSight({0, 0, 0}, target.GetTransform(), {}, -1));

    auto& wall = SceneObject::Create("wall");
    wall.GetTransform().SetPosition({0, 0, 5});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 1});
    wall.SetLayer(3);
    // The wall spans z 4.5 to 5.5 and cuts the line to z 10. Taking its layer, bit 3, out of the
    // mask opens the line again.
    EXPECT_FALSE(Utility::InLineOfSight({0, 0, 0}, target.GetTransform(), {}, -1));
    EXPECT_TRUE(Utility::InLineOfSight({0, 0, 0}, target.GetTransform(), {}, ~(1 << 3)));
}

TEST(Utility, AnglesAreSignedByTheTurn) {
    EXPECT_NEAR(Utility::LookAtAngle({0, 0, 0}, {0, 0, 1}, {1, 0, 1}), 45, 1e-3f);
    EXPECT_NEAR(Utility::LookAtAngle({0, 0, 0}, {0, 0, 1}, {-1, 0, 1}), -45, 1e-3f);
    // Heights are dropped first: going from (0, 5, 0) to (1, -3, 1) leaves (1, 0, 1), which is 45
    // degrees to the right of +z.
    EXPECT_NEAR(Utility::LookAtAngleHorizontal({0, 5, 0}, {0, 0, 1}, {1, -3, 1}), 45, 1e-3f);
    EXPECT_NEAR(Utility::AngleAroundAxis({0, 0, 1}, {1, 7, 0}, {0, 1, 0}), 90, 1e-3f);
    EXPECT_NEAR(Utility::AngleAroundAxis({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-3f);
    float d = 0;
    // The 3-4-5 triangle puts the point exactly at the range of 5, which still counts, and d
    // receives the distance.
    EXPECT_TRUE(Utility::WithinRange({0, 0, 0}, {3, 4, 0}, 5, d));
    EXPECT_FLOAT_EQ(d, 5);
    EXPECT_NEAR(Utility::DistanceToRay({{0, 0, 0}, {0, 0, 1}}, {2, 0, 7}), 2, 1e-5f);
    EXPECT_EQ(Utility::HorizontalVector({1, 2, 3}), (Vector3{1, 0, 3}));
}

TEST_F(DeviceTest, RandomDirectionsHaveUnitLength) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(Utility::RandomHorizontalDirection().Magnitude(), 1, 1e-4f);
        Vector3 d = Utility::GetRandomDirection();
        EXPECT_NEAR(d.Magnitude(), 1, 1e-4f);
        // With no negative component, these directions stay within one eighth of the sphere; do
        // not rely on them to point every way.
        EXPECT_GE(std::min({d.x, d.y, d.z}), 0);
    }
}

TEST(Utility, ABoneTurnsTowardsTheLookDirectionByTheAmount) {
    Quaternion none = Quaternion::Identity();
    // Looking to the right from a bone that rests looking forward.
    Quaternion full = Utility::GetBoneLookRotationInWorldSpace(none, none, {1, 0, 0}, 1, {0, 0, 1}, {0, 1, 0}, none);
    Vector3 forward = full * Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    EXPECT_NEAR(forward.z, 0, 1e-4f);
    Quaternion half = Utility::GetBoneLookRotationInWorldSpace(none, none, {1, 0, 0}, 0.5f, {0, 0, 1}, {0, 1, 0}, none);
    EXPECT_NEAR(Quaternion::Angle(none, half), 45, 0.1f);
    // Looking up, under a parent turned to the right: the bone tilts about the parent's own axis.
    Quaternion parent = Quaternion::Euler(0, 90, 0);
    Quaternion up = Utility::GetBoneLookRotationInWorldSpace(none, parent, {1, 1, 0}, 1, {0, 0, 1}, {0, 1, 0}, none);
    // The result is a turn in world space, applied on top of the parent's. The parent faces +x and
    // the look direction is 45 degrees above that, so x and y both become sin 45 = 0.7071.
    Vector3 look = up * (parent * Vector3{0, 0, 1});
    EXPECT_NEAR(look.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(look.y, 0.7071f, 1e-3f);
}

TEST_F(DeviceTest, AnimationClipsSwapThroughTheOverrideController) {
    auto& animator = SceneObject::Create("body").AddComponent<Animator>();
    auto overrides = std::make_shared<AnimatorOverrideController>(std::make_shared<AnimatorController>());
    auto clip = std::make_shared<AnimationClip>();
    Utility::ChangeAnimationClip(clip, animator, "Idle");  // no override controller: nothing
    animator.SetRuntimeController(overrides);
    Utility::ChangeAnimationClip(clip, animator, "Idle");
    EXPECT_EQ(overrides->GetOverride("Idle"), clip);

    auto loaded = std::make_shared<AnimationClip>();
    device_.Assets().Register("Clips/Run", [loaded] { return loaded; });
    Utility::ChangeAnimationClip("Run", "Clips", animator, "Idle");
    // Folder and name join to "Clips/Run". The load takes frames to finish, so right after the
    // call the old clip is still in place; the new one replaces it when the load is done.
    EXPECT_EQ(overrides->GetOverride("Idle"), clip);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(overrides->GetOverride("Idle"), loaded);
}

TEST_F(DeviceTest, DebugMarkersAreSeeThroughAndNamedAfterTheirShape) {
    auto& holder = SceneObject::Create("holder");
    holder.GetTransform().SetPosition({5, 0, 0});
    SceneObject& ball = Utility::DebugBall(&holder.GetTransform());
    EXPECT_EQ(ball.Name(), "DebugSphere");
    EXPECT_EQ(ball.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(ball.GetTransform().Position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(ball.GetTransform().LocalScale(), (Vector3{0.25f, 0.25f, 0.25f}));
    Material* m = ball.GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsTransparent());
    EXPECT_EQ(m->renderQueue, 3000);
    EXPECT_EQ(m->color, (Color{1, 0, 0, 0.5f}));
    // Without a collider, a marker cannot block rays or push bodies in the scene it is drawn in.
    EXPECT_EQ(ball.GetComponent<Collider>(), nullptr);

    // The pointer is a ball with a thin rod as its child, 0.01 across and 3 long on z, moved 1
    // forward. A null parent is allowed.
    SceneObject& pointer = Utility::DebugPointer(nullptr);
    EXPECT_EQ(pointer.Name(), "DebugSphere");
    ASSERT_EQ(pointer.GetTransform().ChildCount(), 1);
    Transform& rod = pointer.GetTransform().GetChild(0);
    EXPECT_EQ(rod.Name(), "Sphere");
    EXPECT_EQ(rod.LocalPosition(), (Vector3{0, 0, 1}));
    EXPECT_EQ(rod.LocalScale(), (Vector3{0.01f, 0.01f, 3}));
}

}  // namespace utility_test
