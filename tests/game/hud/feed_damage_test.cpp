// Damage arrows around the screen centre, and the blood splat of low health.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "game/hud/damage_hud.h"

namespace feed_damage_test {

using namespace engine;
using hud::DamageHUD;

namespace {

/// The arrows' turn, 0..360.
float Turn(const Transform& t) { return std::fmod(t.LocalEulerAngles().z + 720, 360.f); }

/// A player at the origin facing +z with the damage arrows in its per-player UI.
class DamageArrowTest : public enginetest::DeviceTest {
protected:
    // Two holders are enough for most cases here and few enough that a third attacker finds none
    // free, which the overflow test relies on.
    static constexpr int kHolders = 2;

    // The HUD's fields are filled by hand after the component is added, and the canvas starts
    // disabled so that a test can see a hit switch it on. Each holder starts inactive and goes
    // into the free list, from which a hit takes it.
    DamageArrowTest() {
        player = &SceneObject::Create("Player");
        auto& ui = SceneObject::Create("PlayerUi", &player->GetTransform());
        auto& canvasObject = SceneObject::Create("DamageHud", &ui.GetTransform());
        canvas = &canvasObject.AddComponent<Canvas>();
        canvas->SetEnabled(false);
        hud = &canvasObject.AddComponent<DamageHUD>();
        hud->canvas = canvas;
        hud->damageArrow = std::make_shared<Sprite>();
        for (int i = 0; i < kHolders; ++i) {
            RectTransform& holder = kit::Node(RectOf(canvasObject), "Holder");
            kit::AddImage(kit::Node(holder, "Arrow").Object(), nullptr, Color::White());
            holder.Object().SetActive(false);
            hud->inActiveDirections.emplace_back(&holder.GetTransform());
        }
        // One frame passes without a hit, so each test starts from a HUD that has already run.
        Frame();
    }

    // A bare object is enough for an attacker, since the hit carries just its transform.
    SceneObject& Attacker(Vector3 at) {
        auto& o = SceneObject::Create("Attacker");
        o.GetTransform().SetPosition(at);
        return o;
    }
    // The source transform is what tells attackers apart: a second hit from the same object renews
    // its arrow, and one from another object asks for a new holder.
    void HitFrom(SceneObject& from) {
        weapons::DamageParameters hit;
        hit.damage = 10;
        hit.originalSource = &from.GetTransform();
        hud->DamageTaken(hit);
    }
    // The index is bounds-checked, so a missing arrow fails the test instead of reading past the
    // list.
    Transform& Holder(int i) const { return *hud->activeDirections.at(i); }
    float Alpha(int i) const { return hud->attackers.at(i).image->color.a; }

    SceneObject* player = nullptr;
    Canvas* canvas = nullptr;
    DamageHUD* hud = nullptr;
};

TEST_F(DamageArrowTest, TheArrowTurnsTowardsTheAttacker) {
    struct Case {
        Vector3 at;
        float turn;  // the holder's z turn with the art pointing down-left and the -135 offset
    };
    // A z turn grows counter-clockwise. Ahead is 0 - 135 = -135, read as 225; right is -90 - 135 =
    // -225, read as 135; left is 90 - 135 = -45, read as 315; behind is 180 - 135 = 45.
    const Case cases[] = {{{0, 0, 10}, 225}, {{10, 0, 0}, 135}, {{-10, 0, 0}, 315}, {{0, 0, -10}, 45}};
    for (const Case& c : cases) {
        SceneObject& attacker = Attacker(c.at);
        HitFrom(attacker);
        Frame();
        ASSERT_EQ(hud->attackers.size(), 1u);
        EXPECT_NEAR(Turn(Holder(0)), c.turn, 0.5f) << c.at.x << "," << c.at.z;
        // The arrow has to be gone before the next direction is tried, or the count of one and
        // Holder(0) would still include the previous attacker.
        Destroy(attacker);
        Frame();
        Frame();
        ASSERT_TRUE(hud->attackers.empty()) << "a destroyed attacker's arrow goes";
    }
}

TEST_F(DamageArrowTest, AHurtOfOnesOwnTurnsAQuarterMore) {
    // The source is the player's own transform, so there is no distance to take a direction from.
    // The expected sum is 90 - 225 + 360 = 225, the same turn as for an attacker straight ahead.
    HitFrom(*player);
    Frame();
    ASSERT_EQ(hud->attackers.size(), 1u);
    EXPECT_TRUE(hud->attackers[0].self);
    // The player's own spot reads as 90 degrees off its heading; the self turn adds 90 more.
    EXPECT_NEAR(Turn(Holder(0)), std::fmod(90 + (-135 - 90) + 360, 360.f), 0.5f);
}

TEST_F(DamageArrowTest, TheArrowFadesOverASecondAndAFreshHitRestoresIt) {
    SceneObject& attacker = Attacker({10, 0, 0});
    HitFrom(attacker);
    // No frame has run since the hit, so the canvas has to come on inside DamageTaken itself.
    EXPECT_TRUE(canvas->Enabled());
    Transform& arrow = hud->attackers[0].image->GetTransform();
    EXPECT_NEAR(arrow.LocalScale().x, 1.2f, 0.01f) << "it pops larger on the hit";
    device_.Advance(0.5f, 60);
    EXPECT_NEAR(Alpha(0), 0.5f, 0.05f);
    EXPECT_LT(arrow.LocalScale().x, 1.2f);
    HitFrom(attacker);
    EXPECT_EQ(hud->attackers.size(), 1u) << "one arrow per attacker";
    EXPECT_FLOAT_EQ(Alpha(0), 1);
    // The second hit came 0.5 s in. After 0.7 s more the first hit is 1.2 s old, so the arrow can
    // only still be there because its second started again; a further 0.4 s puts the second hit at
    // 1.1 s and ends it.
    device_.Advance(0.7f, 60);
    EXPECT_EQ(hud->attackers.size(), 1u) << "the fade restarted with the hit";
    device_.Advance(0.4f, 60);
    EXPECT_TRUE(hud->attackers.empty());
    EXPECT_EQ(hud->inActiveDirections.size(), static_cast<std::size_t>(kHolders));
    // The list empties first, and the canvas is checked one frame later.
    Frame();
    EXPECT_FALSE(canvas->Enabled()) << "the canvas is off while no arrow shows";
}

TEST_F(DamageArrowTest, MoreAttackersThanHoldersLeaveTheExtraWithoutArrow) {
    SceneObject& a = Attacker({10, 0, 0});
    SceneObject& b = Attacker({-10, 0, 0});
    SceneObject& c = Attacker({0, 0, 10});
    HitFrom(a);
    device_.Advance(0.3f, 60);
    HitFrom(b);
    // Both holders are taken by a and b, so c gets none. The hit isn't kept for later either: when
    // a's arrow goes the count falls to 1, and c needs a new hit to appear.
    HitFrom(c);
    EXPECT_EQ(hud->attackers.size(), 2u);
    // By now a's hit is 1.05 s old and b's 0.75 s, so one arrow has ended and the other hasn't.
    device_.Advance(0.75f, 60);
    EXPECT_EQ(hud->attackers.size(), 1u) << "the first arrow went when its own share ran out";
    HitFrom(c);
    EXPECT_EQ(hud->attackers.size(), 2u) << "a freed holder takes the next attacker";
}

// --- the blood splat --------------------------------------------------------------------------

class BloodSplatTest : public enginetest::DeviceTest {
protected:
    // The effect sits on the same object as its image. The tests read the image's enabled flag,
    // not the object's active state, to tell whether the splat shows.
    BloodSplatTest() {
        kit::UiScreen screen = kit::Screen("Hud");
        image = &kit::AddImage(kit::Node(*screen.root, "Splat").Object(), nullptr, Color::White());
        splat = &image->Object().AddComponent<hud::BloodSplatEffectOnScreen>();
        splat->splatImage = image;
        image->sprite = std::make_shared<Sprite>();
    }
    Image* image = nullptr;
    hud::BloodSplatEffectOnScreen* splat = nullptr;
};

TEST_F(BloodSplatTest, LowHealthStaysOnScreenAndAHitAtHighHealthOnlyFlashes) {
    Frame();
    EXPECT_FALSE(image->Enabled()) << "nothing at full health";
    splat->SetBloodSplatImage(90);
    Frame();
    EXPECT_TRUE(image->Enabled());
    EXPECT_GT(image->color.a, 0.2f);
    device_.Advance(1, 60);
    EXPECT_FALSE(image->Enabled()) << "the flash of a light hit fades";

    // At 15 the splat has to outlast the flash: the light hit above was gone after one second, and
    // here two pass.
    splat->SetBloodSplatImage(15);
    device_.Advance(2, 60);
    EXPECT_TRUE(image->Enabled()) << "low health stays";
    EXPECT_GT(image->color.a, 0.5f);
}

// AlphaFor is asked directly, without frames. With 10 as the second argument only health counts:
// nothing at 100 or 60, then rising from 40 through 20 to 1. With 0 there the flash of a hit shows
// even at full health.
TEST_F(BloodSplatTest, TheSplatGrowsAsHealthFalls) {
    const float t = 10;
    EXPECT_EQ(splat->AlphaFor(100, 10, t), 0);
    EXPECT_EQ(splat->AlphaFor(60, 10, t), 0);
    EXPECT_LT(splat->AlphaFor(40, 10, t), splat->AlphaFor(20, 10, t));
    EXPECT_LT(splat->AlphaFor(20, 10, t), splat->AlphaFor(1, 10, t));
    EXPECT_GT(splat->AlphaFor(100, 0, t), 0) << "a hit flashes at any health";
}

TEST_F(BloodSplatTest, UnloadedItShowsNothing) {
    // Health 10 is low enough to stay on screen, so the image going off comes from the unload and
    // not from a flash that faded.
    splat->SetBloodSplatImage(10);
    Frame();
    splat->UnloadTextures();
    Frame();
    EXPECT_FALSE(image->Enabled());
}

}  // namespace

}  // namespace feed_damage_test
