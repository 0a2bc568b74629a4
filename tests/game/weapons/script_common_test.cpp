// The common shape of the weapon scripts, shown on the machine gun in both views: reload rules and
// their split, the empty clip, grenades, the belt, the third-person gate, replays without
// authority, and a rate of fire that follows the clip player and the animator.

#include "game/weapons/scripts/machinegun.h"
#include "game/weapons/script_fixture.h"

namespace scripttest::script_common_test {
namespace {

using weapons::machinegun;
using weapons::machinegunThirdPerson;

// Here reload2 lasts 2 s and reload 1 s. Rounds move at 35 % of the clip, so at 0.7 s and 0.35 s,
// and the waits in the tests are chosen around those two moments.
const std::vector<Clip> kGunClips = {
    {"fire", 0.1f}, {"reload", 1.f}, {"reload2", 2.f}, {"ready", 0.2f}, {"hide", 0.2f}};

// Fixture that makes the machine gun in either view with the same clips. Both get eight extra
// references, the belt's rounds, which follow the first three.
class CommonShapeTest : public ScriptTest {
protected:
    Gun<machinegun> FirstPerson() {
        auto gun = MakeGun<machinegun>(kGunClips, 8);
        gun.script->reload2Anim = "reload2";
        gun.script->reload2Sound = "reload2";
        Run(0.5f);  // the ready clip is over
        return gun;
    }
    // Unlike FirstPerson, does not run past the ready clip: the tests use the third-person copy
    // straight away.
    Gun<machinegunThirdPerson> ThirdPerson() {
        auto gun = MakeGun<machinegunThirdPerson>(kGunClips, 8);
        gun.script->reload2Anim = "reload2";
        gun.script->reload2Sound = "reload2";
        return gun;
    }
    // The request is taken up by the script's update, so one frame has to pass before isreloading
    // can be checked.
    void RequestReload(weapons::WeaponCommonProperties& hub) {
        hub.OnReloadInputTriggered();
        Frame();
    }
};

TEST_F(CommonShapeTest, AReloadRequestNeedsRoomInTheClipAndAReserve) {
    struct Case {
        int clip, reserve;
        bool reloads;
    };
    // A full clip (20 of 20) and an empty reserve each refuse the reload; 12 of 20 with 100 left
    // has both room and rounds.
    for (Case c : {Case{20, 100, false}, Case{12, 0, false}, Case{12, 100, true}}) {
        auto gun = FirstPerson();
        Counts(gun, c.clip, c.reserve);
        RequestReload(*gun.hub);
        EXPECT_EQ(gun.script->isreloading, c.reloads) << c.clip << " of 20, reserve " << c.reserve;
        // Three seconds outlast even the 2 s reload. The gun is then switched off and its slot
        // cleared, so the next case starts without it.
        Run(3);
        gun.object->SetActive(false);
        slots->Weapons.clear();
    }
}

// Checked at 0.6 s, 0.8 s and 2.1 s of a 2 s reload: before the rounds move at 0.7 s, after it,
// and past the end. Switching and climbing stay blocked for the whole clip, not just until the
// rounds are in.
TEST_F(CommonShapeTest, TheMachineGunMovesItsRoundsAfterAThirdOfTheWaitAndBlocksSwitchingUntilTheEnd) {
    auto gun = FirstPerson();
    Counts(gun, 0, 3);
    Frame();  // the empty clip reloads by itself
    ASSERT_TRUE(gun.script->isreloading);
    EXPECT_FALSE(slots->CanSwitch());
    EXPECT_FALSE(movement->canclimb);
    EXPECT_TRUE(gun.clips->IsPlaying("reload2")) << "a reserve below six takes the short reload";
    Run(0.6f);  // 35 % of the 2 s clip is 0.7 s
    EXPECT_EQ(gun.script->currentammo, 0);
    Run(0.2f);
    EXPECT_EQ(gun.script->currentammo, 3);
    EXPECT_EQ(gun.script->ammo, 0);
    EXPECT_TRUE(gun.script->isreloading);
    Run(1.3f);
    EXPECT_FALSE(gun.script->isreloading);
    EXPECT_TRUE(slots->CanSwitch());
    EXPECT_TRUE(movement->canclimb);
}

TEST_F(CommonShapeTest, TheMachineGunTakesTheShortReloadWithFewRoundsLeftAndTheFullOneWhenEmpty) {
    auto gun = FirstPerson();
    Counts(gun, 5, 100);
    RequestReload(*gun.hub);
    EXPECT_TRUE(gun.clips->IsPlaying("reload2"));
    Run(1);
    EXPECT_EQ(gun.script->currentammo, 20);
    // The clip lacks 15 rounds, so the reserve goes from 100 to 85.
    EXPECT_EQ(gun.script->ammo, 85);
    Run(2);

    Counts(gun, 0, 100);
    Frame();
    EXPECT_TRUE(gun.clips->IsPlaying("reload"));
}

// The rounds to move are worked out when they move, not when the reload starts. With 18 in the
// clip by then, 2 are taken and 98 stay; the 15 missing at the start would have made 33.
TEST_F(CommonShapeTest, ARefillDuringTheWaitNeverTakesTheClipPastItsSize) {
    auto gun = FirstPerson();
    Counts(gun, 5, 100);
    RequestReload(*gun.hub);
    Run(0.2f);
    gun.script->UpdateAmmoCount(18, 100);  // a purchase lands while the reload runs
    Run(0.6f);
    EXPECT_EQ(gun.script->currentammo, 20);
    EXPECT_EQ(gun.script->ammo, 98);
}

TEST_F(CommonShapeTest, AnEmptyGunClicksOnceWhileFireIsHeldAndNeitherShootsNorReloads) {
    auto gun = FirstPerson();
    Counts(gun, 0, 0);
    gun.hub->OnFireInputTriggered();
    Frame();
    const engine::VoiceId click = Latest("dryfire");
    ASSERT_NE(click, 0u);
    // Half a second of held fire must leave the same voice as the latest one; a new id would mean
    // a second click.
    Run(0.5f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    EXPECT_EQ(Latest("dryfire"), click) << "the click is not restarted while it plays";
    EXPECT_EQ(gun.script->currentammo, 0);
    EXPECT_FALSE(gun.script->isreloading);
    EXPECT_FALSE(gun.script->canreload);
}

TEST_F(CommonShapeTest, ARefilledGunReloadsOnRequestWithoutRunningDryFirst) {
    auto gun = FirstPerson();
    Counts(gun, 0, 0);
    // The frame lets the script see that it is empty, which turns canreload off. The refill has to
    // turn it on again, or the later request would be ignored.
    Frame();
    ASSERT_FALSE(gun.script->canreload);
    gun.script->UpdateAmmoCount(20, 40);  // respawned
    Run(0.3f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    ASSERT_LT(gun.script->currentammo, 20);
    // Lets the last fire clip end, so the request does not fall into a shot.
    Run(0.3f);
    RequestReload(*gun.hub);
    EXPECT_TRUE(gun.script->isreloading);
}

TEST_F(CommonShapeTest, GrenadesNeedOneLeftAndComeAtMostOnceASecond) {
    auto gun = FirstPerson();
    Run(1.2f);  // past the first second of the level
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_TRUE(gun.script->retract);
    const float first = slots->lastGrenade;
    EXPECT_GT(first, 0);
    // With the frame above this makes 0.8 s since the throw: past its 0.5 s, still inside the
    // one-second limit, so the second request is refused.
    Run(0.8f - 1.f / 60);
    EXPECT_FALSE(gun.script->retract) << "the throw lasts 0.5 s";
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_EQ(slots->lastGrenade, first);
    EXPECT_FALSE(gun.script->retract);

    slots->grenade = 0;
    // Waits out the one-second limit, so that the empty grenade count is the one reason left for
    // refusing.
    Run(1.5f);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_EQ(slots->lastGrenade, first);
}

TEST_F(CommonShapeTest, TheBeltShowsTheRoundsLeftAndOnlyRefillsFromEightUp) {
    auto gun = FirstPerson();
    // Spells the eight belt references, 3 to 10, as one character each, 1 for shown.
    auto shown = [&] {
        std::string belt;
        for (std::size_t i = 3; i < 11; ++i) belt += gun.references[i]->Object().ActiveSelf() ? '1' : '0';
        return belt;
    };
    struct Case {
        int clip;
        const char* belt;
    };
    // The cases build on each other. Below eight rounds the belt can just shrink, showing one more
    // than the count (6 shows 7, 3 shows 4) and nothing at 0. So 7 shows all after 20, but stays
    // at four after 3; 8 fills it again.
    for (Case c : {Case{20, "11111111"}, Case{7, "11111111"}, Case{6, "11111110"}, Case{3, "11110000"},
                   Case{7, "11110000"}, Case{1, "11000000"}, Case{0, "00000000"}, Case{8, "11111111"}}) {
        // A reserve of 0 keeps a reload from changing the count under test.
        gun.script->UpdateAmmoCount(c.clip, 0);
        Frame();
        EXPECT_EQ(shown(), c.belt) << c.clip << " rounds";
    }
}

TEST_F(CommonShapeTest, AThirdPersonCopyWithAuthorityWaitsForTheChestToLeaveItsFireState) {
    auto gun = ThirdPerson();
    Counts(gun, 20, 100);
    gun.hub->OnFireInputTriggered();
    Frame();
    ASSERT_TRUE(ChestIs("ChestLayer.trooperFire"));
    EXPECT_EQ(gun.script->currentammo, 19);
    // One frame later the chest is still in its 0.3 s fire state, so this request must not cost a
    // round.
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(gun.script->currentammo, 19);
    EXPECT_EQ(animator->GetFloat("fireAnimationSpeed"), 1.1f * 1 - 0.1f);
}

TEST_F(CommonShapeTest, ACopyWithoutAuthorityReplaysEveryEventEvenWithAnEmptyClip) {
    auto gun = ThirdPerson();
    gun.script->SetPlayerAuthorityStatus(false);
    Counts(gun, 0, 0);
    gun.hub->OnFireInputTriggered();  // its own requests are ignored
    Frame();
    EXPECT_EQ(gun.script->currentammo, 0);
    // A received shot acts within the call, without a frame, and is not checked against the clip:
    // the count goes from 0 to -1. The reload below likewise starts with nothing in reserve.
    gun.hub->FireReceived();
    EXPECT_EQ(gun.script->currentammo, -1);
    gun.hub->FireReceived();  // not gated by the chest either
    EXPECT_EQ(gun.script->currentammo, -2);
    gun.hub->ReloadReceived();
    EXPECT_TRUE(gun.script->isreloading);
}

TEST_F(CommonShapeTest, AThirdPersonReloadSwapsTheMagazinesAndADisabledGunStillGetsItsRounds) {
    auto gun = ThirdPerson();
    gun.script->gunClipPositionSetTimeAfterReload = 0.2f;
    gun.script->gunClipPositionResetTimeAfterReload = 1.f;
    gun.script->reloadLocalPositionOfGunClip = {0, -1, 0};
    Counts(gun, 0, 100);
    Frame();
    ASSERT_TRUE(gun.script->isreloading);
    // Past the 0.2 s at which the magazines swap, but before the rounds move at 0.35 s, so the gun
    // is switched off with its reload half done.
    Run(0.3f);
    EXPECT_FALSE(gun.seated->Object().ActiveSelf());
    EXPECT_TRUE(gun.loose->Object().ActiveSelf());
    EXPECT_EQ(gun.loose->LocalPosition(), engine::Vector3(0, -1, 0));
    // Sets a speed other than 1, so the check after switching off proves that the gun resets it.
    animator->SetFloat("reloadAnimationSpeed", 0.5f);
    gun.object->SetActive(false);  // switched away
    EXPECT_EQ(animator->GetFloat("reloadAnimationSpeed"), 1.f);
    EXPECT_EQ(animator->GetFloat("fireAnimationSpeed"), 1.f);
    Run(0.2f);  // the 1 s clip at state speed 1: rounds move at 0.35 s
    EXPECT_EQ(gun.script->currentammo, 20);
    EXPECT_EQ(gun.script->ammo, 80);
}

// The rate of fire comes from the fire clip (first person) and the chest's fire state (third
// person): it is the same at 30 and 144 frames a second, give or take a frame per shot.
class RateOfFireTest : public CommonShapeTest, public ::testing::WithParamInterface<float> {};

TEST_P(RateOfFireTest, ShotsFollowTheClipAndTheFireStateAtAnyFrameRate) {
    const float dt = 1.f / GetParam();
    const float seconds = 3;
    auto fps = FirstPerson();
    auto tps = ThirdPerson();
    // The first-person clip at fireAnimSpeed and the chest state at its speed both last 0.3 s.
    fps.clips->GetState("fire")->clip->SetLength(kChestFireLength * fps.script->fireAnimSpeed);
    // A clip of 500 with no reserve: no reload can interrupt the three seconds of fire.
    Counts(fps, 500, 0, 500);
    Counts(tps, 500, 0, 500);
    Run(seconds, dt, [&] {
        fps.hub->OnFireInputTriggered();
        tps.hub->OnFireInputTriggered();
    });
    // A shot takes 0.3 s, plus up to a frame before the next is noticed. Three seconds give 10
    // shots at best; at worst 9 at 30 frames a second and about 9.8 at 144. One shot of slack is
    // allowed on each side.
    const float fastest = seconds / kChestFireLength;
    const float slowest = seconds / (kChestFireLength + dt);
    for (int shots : {500 - fps.script->currentammo, 500 - tps.script->currentammo}) {
        EXPECT_LE(shots, fastest + 1) << GetParam() << " frames a second";
        EXPECT_GE(shots, slowest - 1) << GetParam() << " frames a second";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RateOfFireTest, ::testing::Values(30.f, 144.f));

}  // namespace
}  // namespace scripttest::script_common_test
