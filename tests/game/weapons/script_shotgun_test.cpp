// The pump shotgun and the slugger: the shotgun pumps after every shot that leaves a shell, loads
// shell by shell until the tube is full or the reserve is empty (a refill during the loading ends
// it), estimates its reload bar, fires from the chest's aim state only and swaps the character's
// controller; the slugger casts a dozen pellets with an impact sound, reloads whole at the
// half-way point and hears only the fire event that carries a muzzle pose.

#include <memory>

#include "engine/audio/audio_player.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/shotgun.h"
#include "game/weapons/scripts/slugger.h"

namespace scripttest::script_shotgun_test {
namespace {

using weapons::shotgun;
using weapons::shotgunThirdPerson;
using weapons::slugger;
using weapons::sluggerThirdPerson;

// Registers a 0.2 s tone under `id`, so that Latest(id) has a voice to find. The shortness counts:
// a voice that has ended reads as 0, which lets a test tell a new sound from an earlier one.
void AddSound(const char* id) {
    engine::AudioItem item;
    item.id = id;
    item.clips = {enginetest::Tone(0.2f, 300)};
    engine::AudioPlayer::Current().Library().Add(item);
}

class ShotgunTest : public ScriptTest {
protected:
    // Only the pump sound gets a clip here; Make also sets the ids "once" and "close", which this
    // fixture does not add to the library.
    ShotgunTest() { AddSound("pump"); }
    template <class Script>
    Gun<Script> Make(int tube, int reserve, int tubeSize = 8) {
        auto gun = MakeGun<Script>(
            {{"fire", 0.2f}, {"pump", 0.45f}, {"open", 0.5f}, {"once", 0.5f}, {"close", 0.45f}, {"ready", 0.1f}},
            Script().View() == CharacterType::FPS ? 1 : 0);
        // The third-person script derives from shotgun, so one set of assignments through the base
        // serves both views.
        shotgun& s = *gun.script;
        s.pumpAnim = "pump";
        s.toreloadAnim = "open";
        s.reloadonceAnim = "once";
        s.reloadlastAnim = "close";
        s.pumpSound = "pump";
        s.reloadonceSound = "once";
        s.reloadlastSound = "close";
        // Outlasts the 0.1 s ready clip. The counts are set afterwards, when the gun is already
        // out.
        Run(0.2f);
        Counts(gun, tube, reserve, tubeSize);
        return gun;
    }
};

// Two shells cover both cases. The first shot leaves one, so the pump clip follows the 0.2 s fire
// clip; 0.7 s after the shot that 0.45 s clip is over too. The second shot empties the tube and
// goes to the reload instead.
TEST_F(ShotgunTest, AShotIsPumpedWhileAShellIsLeftAndTheLastOneReloadsInstead) {
    auto gun = Make<shotgun>(2, 10);
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 1);
    Run(0.25f);
    EXPECT_TRUE(gun.clips->IsPlaying("pump"));
    EXPECT_NE(Latest("pump"), 0u);
    Run(0.45f);
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 0);
    Run(0.25f);
    EXPECT_FALSE(gun.clips->IsPlaying("pump"));
    // The first pump's tone ended long before this point, so 0 means that no second one was
    // started.
    EXPECT_EQ(Latest("pump"), 0u) << "the last shell is not pumped";
    EXPECT_TRUE(gun.script->isreloading) << "the empty tube reloads once the fire clip is over";
}

// No frame runs between the shot and the check, so the pump clip must start within fire() itself.
// The sound waits for the clip's end at 0.45 s: silent after 0.4 s, heard after 0.5 s.
TEST_F(ShotgunTest, TheThirdPersonPumpClipTakesOverAtOnceAndItsSoundComesAtItsEnd) {
    auto gun = Make<shotgunThirdPerson>(2, 10);
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 1);
    EXPECT_TRUE(gun.clips->IsPlaying("pump"));
    EXPECT_EQ(animator->GetFloat("fireAnimationSpeed"), 1 - 0.1f);
    Run(0.4f);
    EXPECT_EQ(Latest("pump"), 0u);
    Run(0.1f);
    EXPECT_NE(Latest("pump"), 0u);
}

TEST_F(ShotgunTest, ShellsGoInOneByOneAndTheHudCountRisesWithEach) {
    auto gun = Make<shotgunThirdPerson>(3, 40);
    gun.script->reload();
    ASSERT_TRUE(gun.script->isreloading);
    // Five shells are missing from 8, at 0.875 s each plus 1.2 s: 5.575 s.
    EXPECT_FLOAT_EQ(gun.hub->reloadTime, 5 * 0.875f + 1.2f);
    // Starts with the count before loading and adds an entry only when the HUD's number changes.
    // After that first entry is erased, the list must be 4 to 8 in single steps; two shells going
    // in within one frame would leave a gap.
    std::vector<int> counts{slots->CurrentAmmo()};
    for (int frame = 0; frame < 150; ++frame) {
        Frame();
        if (counts.back() != slots->CurrentAmmo()) counts.push_back(slots->CurrentAmmo());
    }
    counts.erase(counts.begin());
    EXPECT_EQ(counts, (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(gun.script->ammo, 35);
    EXPECT_FALSE(gun.script->isreloading);

    auto first = Make<shotgun>(3, 40);
    first.script->reload();
    // In first person the time per shell is a third: 4.375 / 3 + 1.2 is about 2.658 s. The
    // division rounds, hence the tolerance.
    EXPECT_NEAR(first.hub->reloadTime, 5 * 0.875f / 3 + 1.2f, 1e-5f);
}

TEST_F(ShotgunTest, TheEstimateCountsTheWholeReserveWhenItIsBelowTheTube) {
    struct Case {
        int tube, reserve;
        float bar;
        int endTube, endReserve;
    };
    // With 3 in the tube and 2 in reserve, both go in: 2.95 s, ending at 5 and 0. With 6 and 5
    // there is room for only 2, but the estimate counts all 5: 5.575 s, ending at 8 and 3.
    for (Case c : {Case{3, 2, 2 * 0.875f + 1.2f, 5, 0}, Case{6, 5, 5 * 0.875f + 1.2f, 8, 3}}) {
        auto gun = Make<shotgunThirdPerson>(c.tube, c.reserve);
        gun.script->reload();
        EXPECT_FLOAT_EQ(gun.hub->reloadTime, c.bar) << c.tube << " and " << c.reserve;
        Run(2.5f);
        EXPECT_EQ(gun.script->currentammo, c.endTube) << c.tube << " and " << c.reserve;
        EXPECT_EQ(gun.script->ammo, c.endReserve) << c.tube << " and " << c.reserve;
        EXPECT_FALSE(gun.script->isreloading);
        // Puts the gun away and empties the slots, so the next case's gun is the only one there.
        gun.object->SetActive(false);
        slots->thirdPersonWeapons.clear();
    }
}

TEST_F(ShotgunTest, ARefillDuringTheLoadingEndsItAtOrAboveAFullTube) {
    // 8 fills the tube exactly and 9 overfills it. A loading loop that stopped only at exactly 8
    // would miss 9 and carry on until the reserve was gone.
    for (int refill : {8, 9}) {
        for (bool firstPerson : {false, true}) {
            SCOPED_TRACE(firstPerson ? "first person" : "third person");
            // One variable serves both views. The third-person gun has a different type, so only
            // its object and script are copied over, the script as a pointer to its base; the rest
            // of this test uses nothing else.
            Gun<shotgun> gun;
            if (firstPerson)
                gun = Make<shotgun>(3, 40);
            else {
                auto third = Make<shotgunThirdPerson>(3, 40);
                gun.object = third.object;
                gun.script = third.script;
            }
            gun.script->reload();
            Run(0.6f);  // open, and the first shells on their way
            gun.script->UpdateAmmoCount(refill, 40);
            Run(3);
            EXPECT_EQ(gun.script->currentammo, refill) << "nothing goes into a full tube";
            EXPECT_EQ(gun.script->ammo, 40) << "the loading does not run through the reserve";
            EXPECT_FALSE(gun.script->isreloading);
            gun.object->SetActive(false);
            slots->Weapons.clear();
            slots->thirdPersonWeapons.clear();
        }
    }
}

// One frame after the shot the chest is in its fire state, where both a second shot and a reload
// are refused and the count stays at 4. With authority taken away the same call goes through from
// the same state and leaves 3.
TEST_F(ShotgunTest, TheThirdPersonCopyFiresAndReloadsOnlyFromTheAimState) {
    auto gun = Make<shotgunThirdPerson>(5, 10);
    gun.script->fire();
    Frame();
    ASSERT_TRUE(ChestIs("ChestLayer.trooperFire"));
    gun.script->fire();
    gun.script->reload();
    EXPECT_EQ(gun.script->currentammo, 4);
    EXPECT_FALSE(gun.script->isreloading);

    gun.script->SetPlayerAuthorityStatus(false);  // a replay is not gated
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 3);
}

TEST_F(ShotgunTest, TheShotgunsControllerIsOnTheCharacterWhileItIsOutUnlessAThrowRuns) {
    auto own = std::make_shared<AnimatorController>();
    own->AddLayer("Base").AddState("idle");
    own->AddLayer("ChestLayer").AddState("trooperAim");
    auto gun = Make<shotgunThirdPerson>(8, 10);
    // Read before the shotgun is given a controller, so it is the one the character must get back.
    // The new controller only goes on when the gun is enabled again, hence the hide and show.
    const auto standard = animator->RuntimeController();
    gun.script->shotgunRuntimeAnimatorController = own;
    gun.object->SetActive(false);
    gun.object->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(animator->RuntimeController(), own);
    gun.object->SetActive(false);
    EXPECT_EQ(animator->RuntimeController(), standard);

    gun.object->SetActive(true);
    Run(0.1f);
    gun.script->ThrowGrenade();
    gun.object->SetActive(false);
    EXPECT_EQ(animator->RuntimeController(), own) << "a running throw keeps the controller";
}

class SluggerTest : public ScriptTest {
protected:
    SluggerTest() { AddSound("slugImpact"); }
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>({{"fire", 0.1f}, {"reload", 1.f}, {"ready", 0.1f}},
                                   Script().View() == CharacterType::FPS ? 1 : 0);
        Run(0.2f);
        return gun;
    }
};

TEST_F(SluggerTest, AShotCastsADozenPelletsWithAnImpactSoundAndAimingNarrowsTheSpread) {
    auto gun = Make<slugger>();
    EXPECT_EQ(shooter->projectilecount, 12);
    EXPECT_FLOAT_EQ(shooter->Inaccuracy(), 0.03f);
    // The spread is read after two aimed frames, when it has gone from 0.03 to 0.02.
    for (int i = 0; i < 2; ++i) {
        gun.hub->OnAimInputTriggered();
        Frame();
    }
    EXPECT_FLOAT_EQ(shooter->Inaccuracy(), 0.02f);
    // Each shot must start a new voice, so its id is compared with that of the shot before; 0
    // stands for none at the first.
    engine::VoiceId fire = 0, impact = 0;
    for (int shot = 0; shot < 2; ++shot) {
        gun.script->fire();
        EXPECT_NE(Latest("fire"), fire);
        EXPECT_NE(Latest("slugImpact"), impact);
        fire = Latest("fire");
        impact = Latest("slugImpact");
        Run(0.2f);
    }
    // A shot costs one round however many pellets it casts: 20 - 2 = 18.
    EXPECT_EQ(gun.script->currentammo, 18);
}

// The clip lasts 1 s, so the rounds move at 0.5 s, between the checks at 0.45 s and 0.55 s. All 16
// missing rounds go at once: 4 + 16 = 20 and 100 - 16 = 84.
TEST_F(SluggerTest, AReloadMovesTheMissingRoundsAtTheHalfWayPoint) {
    auto gun = Make<slugger>();
    Counts(gun, 4, 100);
    gun.script->reload();
    Run(0.45f);
    EXPECT_EQ(gun.script->currentammo, 4);
    Run(0.1f);
    EXPECT_EQ(gun.script->currentammo, 20);
    EXPECT_EQ(gun.script->ammo, 84);
}

// The bare fire event costs no round. The one with a pose first moves the muzzle point there,
// takes one round and sounds the impact. A reload event is still followed.
TEST_F(SluggerTest, TheThirdPersonCopyHearsOnlyTheFireEventWithAMuzzlePose) {
    auto gun = Make<sluggerThirdPerson>();
    auto& point = SceneObject::Create("ProjectilePos").GetTransform();
    gun.script->projectilePos = &point;
    gun.script->SetPlayerAuthorityStatus(false);
    gun.hub->FireReceived();
    EXPECT_EQ(gun.script->currentammo, 20);
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    gun.hub->FireReceived({1, 2, 3}, turn);
    EXPECT_EQ(gun.script->currentammo, 19);
    EXPECT_EQ(point.Position(), engine::Vector3(1, 2, 3));
    EXPECT_NE(Latest("slugImpact"), 0u);
    gun.hub->ReloadReceived();
    EXPECT_TRUE(gun.script->isreloading);
}

}  // namespace
}  // namespace scripttest::script_shotgun_test
