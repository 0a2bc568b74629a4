#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/kit/ui_kit.h"
#include "engine/math/mathf.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/button_animation.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/glow_animations.h"
#include "game/foundation/ui/preview_turntables.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/ui/ui_animations.h"
#include "game/frontend/main_menu_manager.h"

namespace ui_animations_test {

using namespace engine;
using namespace foundation;

namespace {

// One frame lasts 0.05 s, so a second is 20 frames; the frame counts in the loops below rest on
// this.
constexpr float kDt = 1.f / 20;

class AnimationTest : public enginetest::DeviceTest {
protected:
    AnimationTest() {
        auto& r = device_.Assets();
        for (int sheet = 0; sheet < 2; ++sheet) {
            const char* path = sheet == 0 ? FlashAnimation::kFirstAtlasPath : FlashAnimation::kSecondAtlasPath;
            // The sheet number is captured by value because the factory can run after the loop
            // variable is gone.
            r.RegisterTemplate(path, [sheet] {
                auto root = SceneObject::CreateTemplate("flash");
                auto& atlas = root->AddComponent<Atlas>();
                auto texture = std::make_shared<Texture>(8, 8);
                // The twelve frames are split evenly: sheet 0 holds f0 to f5 and sheet 1 holds f6
                // to f11, so a frame's name tells both its sheet and its place in the flash.
                for (int f = sheet * 6; f < sheet * 6 + 6; ++f) {
                    auto s = std::make_shared<Sprite>();
                    s->texture = texture;
                    s->name = "f" + std::to_string(f);
                    atlas.m_spritesList.push_back({s->name, s});
                }
                return root;
            });
        }
        r.Register("UI/Glow", [] { return std::make_shared<Sprite>(); });
        SceneObject& managers = SceneObject::Create("Managers");
        atlases = &managers.AddComponent<AtlasManager>();
        managers.AddComponent<SpriteManager>();
        ui = kit::Screen("Popup");
    }

    Image& MakeImage(const std::string& name) {
        return kit::AddImage(kit::Node(*ui.root, name).Object(), nullptr, Color::White());
    }
    /// A flash on an inactive popup, with its reward rectangle.
    FlashAnimation& MakeFlash(const std::string& name) {
        auto& popup = kit::Node(*ui.root, name).Object();
        // Inactive while the fields are filled in, so that activating the popup in a test starts a
        // flash that already has its image and reward.
        popup.SetActive(false);
        auto& flash = popup.AddComponent<FlashAnimation>();
        flash.flashImage = &kit::AddImage(kit::Node(*popup.GetComponent<RectTransform>(), "Sparkle").Object(), nullptr,
                                          Color::White());
        flash.obj = &kit::Node(*popup.GetComponent<RectTransform>(), "Reward");
        return flash;
    }
    // Advance is given a rate, not a step: 1 / kDt is 20 frames a second, the same pace as
    // Frame(kDt).
    void Run(float seconds) { device_.Advance(seconds, 1 / kDt); }

    AtlasManager* atlases = nullptr;
    kit::UiScreen ui;
};

}  // namespace

TEST_F(AnimationTest, TwoFlashesHoldAReferenceEachAndHidingOneLeavesTheOthersFrames) {
    FlashAnimation& cash = MakeFlash("Cash");
    FlashAnimation& gold = MakeFlash("Gold");
    int finished = 0;
    gold.afterAnimation = [&] { ++finished; };
    cash.Object().SetActive(true);
    gold.Object().SetActive(true);
    EXPECT_EQ(atlases->ReferenceCount(FlashAnimation::kFirstAtlasPath), 2);
    EXPECT_EQ(atlases->ReferenceCount(FlashAnimation::kSecondAtlasPath), 2);
    ASSERT_EQ(gold.flashSprite.size(), 12u);
    // Index 11 holding f11 shows that the second sheet's frames follow the first's in one list.
    EXPECT_EQ(gold.flashSprite[11]->name, "f11");
    EXPECT_EQ(gold.obj->GetTransform().LocalScale(), Vector3::Zero()) << "the reward waits for the pop";

    // Hides one flash while both are under way. The count must drop from 2 to 1, not to 0, or the
    // remaining flash would lose its frames.
    Run(0.6f);
    cash.Object().SetActive(false);
    EXPECT_EQ(atlases->ReferenceCount(FlashAnimation::kFirstAtlasPath), 1);
    std::vector<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        Frame(kDt);
        // The image can be without a sprite, so only real frames are noted and the last entry is
        // the last frame that was shown.
        if (gold.flashImage->sprite) shown.push_back(gold.flashImage->sprite->name);
    }
    EXPECT_EQ(shown.back(), "f11") << "the other flash plays to its last frame";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(gold.flashImage->Object().ActiveSelf());
    // The flash is over by now; this extra half second lets the reward's pop settle and would
    // expose a second callback.
    Run(0.5f);
    EXPECT_EQ(gold.obj->GetTransform().LocalScale(), Vector3::One()) << "popped to 1.2 and back";
    EXPECT_EQ(finished, 1) << "the callback runs once";
}

TEST_F(AnimationTest, AFlashHiddenMidwayEndsWithItsCallbackAndRestsItsReward) {
    FlashAnimation& flash = MakeFlash("Diamonds");
    bool finished = false;
    flash.afterAnimation = [&] { finished = true; };
    flash.Object().SetActive(true);
    Run(0.7f);
    // Set only once the flash is running, so it is the hide that reads it: the reward rests at
    // zero scale.
    flash.afterAnimationScaleZero = true;
    flash.Object().SetActive(false);
    EXPECT_TRUE(flash.flashSprite.empty());
    EXPECT_EQ(atlases->ReferenceCount(FlashAnimation::kFirstAtlasPath), 0);
    EXPECT_EQ(flash.obj->GetTransform().LocalScale(), Vector3::Zero());
    // Hiding has already emptied the frame list and given the atlas back; these further frames let
    // the flash itself notice that and finish.
    Run(0.2f);
    EXPECT_TRUE(finished) << "the flash finds no frames left and ends";
    EXPECT_FALSE(flash.flashImage->Object().ActiveSelf());
    EXPECT_EQ(flash.flashImage->sprite, nullptr);
}

TEST_F(AnimationTest, APulseWithACountPausesAtTheLowAlphaAndWithoutOneNeverPauses) {
    // Plays one pulse setup for 100 frames, which is 5 s, and returns the longest unbroken stretch
    // of low frames together with the number of separate dips.
    auto longestLow = [&](int glowCount) {
        Image& glow = MakeImage("Glow" + std::to_string(glowCount));
        glow.Object().SetActive(false);
        auto& pulse = glow.Object().AddComponent<UIAnimations>();
        pulse.Glowing = true;
        pulse.glowingSpeed = 0.2f;
        pulse.glowingDelay = 1;
        pulse.glowCount = glowCount;
        glow.Object().SetActive(true);
        int run = 0, longest = 0, lows = 0;
        bool wasLow = false;
        for (int i = 0; i < 100; ++i) {
            Frame(kDt);
            // Low is a small band, not exact zero, because a sampled frame may fall just beside
            // the lowest point of the fade.
            bool low = glow.color.a < 0.01f;
            run = low ? run + 1 : 0;
            // Counts only the step from not low to low, so a long pause is one dip however many
            // frames it lasts.
            if (low && !wasLow) ++lows;
            wasLow = low;
            longest = std::max(longest, run);
        }
        glow.Object().SetActive(false);
        EXPECT_FLOAT_EQ(glow.color.a, 0) << "hidden at the low alpha";
        return std::pair{longest, lows};
    };
    auto [pausing, pulses] = longestLow(3);
    // The 1 s delay is 20 frames; asking for 18 leaves room for where the frames fall around the
    // pause.
    EXPECT_GE(pausing, 18) << "a pause of about a second after three pulses";
    EXPECT_GE(pulses, 4);
    auto [steady, steadyPulses] = longestLow(0);
    // With a count of 0 the delay never shows: the alpha only touches its low point between
    // pulses, and more dips fit into the same 5 s.
    EXPECT_LE(steady, 3);
    EXPECT_GE(steadyPulses, 10);
}

TEST_F(AnimationTest, ASweepCrossesFadesReturnsAndAOneOffSweepHidesItsObject) {
    Image& glow = MakeImage("Sweep");
    glow.Object().SetActive(false);
    auto& sweep = glow.Object().AddComponent<UIAnimations>();
    sweep.GlowMoving = true;
    sweep.glowMovementDelay = 0.5f;
    sweep.looping = false;
    glow.Object().SetActive(true);
    // By 1.1 s the glow has crossed to the far end and faded out there, and has not yet gone back.
    Run(1.1f);
    EXPECT_FLOAT_EQ(glow.Rect().LocalPosition().x, 195);
    EXPECT_FLOAT_EQ(glow.color.a, 0);
    // At 1.9 s in total it is at the near end again with full alpha, so it would look right if it
    // were shown once more.
    Run(0.8f);
    EXPECT_FALSE(glow.Object().ActiveSelf()) << "not looping: one sweep, back, then hidden";
    EXPECT_FLOAT_EQ(glow.Rect().LocalPosition().x, -195);
    EXPECT_FLOAT_EQ(glow.color.a, 1);
}

TEST_F(AnimationTest, TheJoinGlowNeedsTheMenuHubAndSlidesMirroredBetweenItsEnds) {
    Image& glow = MakeImage("Join");
    glow.Object().SetActive(false);
    auto& join = glow.Object().AddComponent<JoinAnimation>();
    join.glowMovementTime = 1;
    glow.Object().SetActive(true);
    EXPECT_FALSE(join.glowMovementStart) << "no menu hub: nothing starts";
    // The hub is looked for on activation, so the object has to be hidden and shown again after
    // the hub exists.
    glow.Object().SetActive(false);

    SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    glow.Object().SetActive(true);
    EXPECT_NE(glow.sprite, nullptr);
    Run(1.0f);
    // A travel time of 1 s brings the glow to its right end, where its x scale turns to -1 for the
    // way back; at the end of the return it is 1 again.
    EXPECT_FLOAT_EQ(glow.Rect().LocalPosition().x, 195);
    EXPECT_FLOAT_EQ(glow.GetTransform().LocalScale().x, -1);
    Run(1.1f);
    EXPECT_FLOAT_EQ(glow.GetTransform().LocalScale().x, 1);
    glow.Object().SetActive(false);
    // Hiding parks the glow at the right end, although the second run had just brought it back to
    // the left.
    EXPECT_EQ(glow.Rect().LocalPosition(), (Vector2{195, -28.5f}));
    EXPECT_EQ(glow.sprite, nullptr);
    // The sprite manager answers -1 once a path has been released, not 0.
    EXPECT_EQ(SpriteManager::Instance->ReferenceCount("UI/Glow"), -1);
}

TEST_F(AnimationTest, AScalePulseLoopsAndRestsWhenHidden) {
    auto& badge = kit::Node(*ui.root, "Badge").Object();
    badge.SetActive(false);
    auto& pulse = badge.AddComponent<ScaliingAnimation>();
    pulse.minScaleValue = 1;
    pulse.maxScalValue = 1.5f;
    pulse.scallingTime = 0.5f;
    pulse.delayScalling = 0.2f;
    badge.SetActive(true);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1);
    Run(0.55f);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1.5f);
    // This makes 1.3 s in total: 0.5 up, 0.2 held and 0.5 down end at 1.2, so the badge is back at
    // its minimum.
    Run(0.75f);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1) << "down again after the pause";
    Run(0.3f);
    badge.SetActive(false);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1);
    // Longer than a rise and its pause together, so a loop that outlived the hide would have moved
    // the scale by now.
    Run(1);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1) << "the loop is over";
}

TEST_F(AnimationTest, AShakeSwingsInBurstsAndRestsAtItsStartWhenHidden) {
    auto& bell = kit::Node(*ui.root, "Bell").Object();
    bell.SetActive(false);
    auto& shake = bell.AddComponent<ShakingAnimation>();
    shake.shakeObject = &bell.GetTransform();
    shake.destinationValue = {0, 0, 20};
    shake.startValue = {0, 0, -5};
    shake.shakingDelay = 1;
    shake.shakCount = 1;
    bell.SetActive(true);
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        Frame(kDt);
        // Euler angles can read 355 for a swing of -5; DeltaAngle gives the signed turn, so such a
        // reading counts as 5 and not as 355.
        widest = std::max(widest, std::abs(Mathf::DeltaAngle(0, bell.GetTransform().LocalEulerAngles().z)));
    }
    // More than the 5 degrees of the start value, so merely standing at the start angle would not
    // pass.
    EXPECT_GT(widest, 5) << "it swung";
    EXPECT_NEAR(bell.GetTransform().LocalEulerAngles().z, 0, 1e-3f) << "at rest between bursts";
    bell.SetActive(false);
    // Hidden, the bell goes to startValue, which differs from the angle of 0 it has between
    // bursts.
    EXPECT_NEAR(Mathf::DeltaAngle(0, bell.GetTransform().LocalEulerAngles().z), -5, 1e-3f);
}

TEST_F(AnimationTest, TypedTextAppearsACharacterAtATimeAndAnEmptyTextOnce) {
    Text& text = kit::Label(kit::Node(*ui.root, "Tip"), "old", 20, Color::White());
    SceneObject& node = text.Object();
    node.SetActive(false);
    auto& typing = node.AddComponent<TypeWritterEffect>();
    // In UTF-8 the "ö" takes two bytes, so typing byte by byte would show a broken character
    // between "G" and "Gö".
    typing.fullText = "Gö!";
    typing.delay = kDt;
    node.SetActive(true);
    EXPECT_EQ(text.text, "");
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i) {
        Frame(kDt);
        // Repeats are folded, which makes the list the order of distinct texts and independent of
        // how many frames each one stays.
        if (shown.empty() || shown.back() != text.text) shown.push_back(text.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "G", "Gö", "Gö!"})) << "never half a character";
    node.SetActive(false);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(typing.currentText, "");
    typing.fullText.clear();
    node.SetActive(true);
    Run(0.5f);
    EXPECT_EQ(text.text, "");
}

TEST_F(AnimationTest, IntroMovesWaitTheirDelayAndAHideBeforeThenLeavesTheElementAtRest) {
    auto& screen = kit::Node(*ui.root, "Intro").Object();
    screen.SetActive(false);
    auto& title = kit::Node(*screen.GetComponent<RectTransform>(), "Title");
    auto& badge = kit::Node(*screen.GetComponent<RectTransform>(), "Badge");
    auto& intro = screen.AddComponent<UIAnimation>();
    // The title waits 0.1 s and moves for 0.2 s, so it has arrived by 0.5 s, while the badge is
    // still inside its 1.0 s delay.
    intro.positionParameters = {
        {&title.Object(), EaseType::Linear, {0, -300, 0}, {0, 100, 0}, 0.2f, 0.1f},
        {&badge.Object(), EaseType::OutQuad, {400, 0, 0}, {200, 0, 0}, 0.2f, 1.0f},
    };
    // At 0.5 s the badge stands at this entry's first angle, 90, and hiding puts it at the second,
    // 0; the position entries rest at their first vector instead.
    intro.rotationParameters = {{&badge.Object(), EaseType::Linear, {0, 0, 90}, {0, 0, 0}, 0.2f, 0.2f}};
    badge.Object().SetActive(false);
    screen.SetActive(true);
    Run(0.5f);
    EXPECT_EQ(title.LocalPosition(), (Vector2{0, 100}));
    EXPECT_NEAR(badge.GetTransform().LocalEulerAngles().z, 90, 1e-2f);
    screen.SetActive(false);
    EXPECT_EQ(title.LocalPosition(), (Vector2{0, -300}));
    EXPECT_NEAR(badge.GetTransform().LocalEulerAngles().z, 0, 1e-2f);
    screen.SetActive(true);
    Run(0.5f);
    screen.SetActive(false);
    // Runs to 1.5 s after the second showing, past the badge's 1.0 s delay, so a move left waiting
    // by the hide would have shown the badge.
    Run(1.0f);
    EXPECT_FALSE(badge.Object().ActiveSelf()) << "its delay never passed: it stays hidden";
    EXPECT_EQ(badge.LocalPosition(), (Vector2{400, 0}));
}

TEST_F(AnimationTest, TheGunTurntableNeverStopsAndTheCharacterOneOnlyTurnsWithTheStick) {
    auto& gun = SceneObject::Create("Gun").AddComponent<RotationGun>();
    auto& figure = SceneObject::Create("Figure").AddComponent<RotationPlayer>();
    Run(1);
    // The gun turns in the negative direction. One frame is 1.5 degrees, so a tolerance of 1 would
    // catch a missed or extra frame.
    EXPECT_NEAR(Mathf::DeltaAngle(0, gun.GetTransform().EulerAngles().y), -30, 1) << "30 degrees a second";
    // No stick input is given in this test, so the figure must not have turned.
    EXPECT_NEAR(figure.GetTransform().EulerAngles().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(gun.Ratio, 1280.f / 720.f);
}

TEST_F(AnimationTest, OneWayButtonAnimationsLeaveTheOtherWayAlone) {
    SceneObject& button = kit::Node(*ui.root, "Button").Object();
    ButtonDownAnimation down;
    ButtonUpAnimation up;
    // Each class is first asked for the direction it ignores; the scale staying at one shows that
    // neither call started anything.
    down.ScaleDown(button, EaseType::OutSine, 0.1f);
    up.ScaleUp(button, EaseType::OutSine, 0.1f);
    Run(0.2f);
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3::One());
    down.ScaleUp(button, EaseType::InElastic, 0.1f);
    Run(0.2f);
    // The one-way class grows the button to 1.2, while the two-way class below stops at 1.1.
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.2f);
    up.ScaleDown(button, EaseType::InElastic, 0.1f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1);
    ButtonUpDownAnimation both;
    both.ScaleUp(button, EaseType::OutSine, 0.1f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().y, 1.1f);
}

}  // namespace ui_animations_test
