// The revolver: the cylinder opens, takes one round at a time in its loading order and closes;
// the reload bar counts the rounds; a refill during a round's wait ends the loading; the
// third-person copy kicks the look on every shot and swaps the character's controller.

#include <memory>

#include "game/player/player_rotation.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/revolver.h"

namespace scripttest::script_revolver_test {
namespace {

using weapons::revolver;
using weapons::revolverThirdPerson;

// The loading has three stages: "open" for 0.5 s, then one 0.4 s clip for each round, then "close"
// for 0.3 s. The first-person copy plays B1 to B6 for its rounds, one clip for each chamber.
const std::vector<Clip> kRevolverClips = {{"fire", 0.1f},  {"ready", 0.1f}, {"open", 0.5f}, {"once", 0.4f},
                                          {"close", 0.3f}, {"B1", 0.4f},    {"B2", 0.4f},   {"B3", 0.4f},
                                          {"B4", 0.4f},    {"B5", 0.4f},    {"B6", 0.4f}};

// Make() returns a revolver that is already out, with a clip size of 6 and the given counts. It
// serves both views because the third-person script is a revolver too.
class RevolverTest : public ScriptTest {
protected:
    template <class Script>
    Gun<Script> Make(int clip, int reserve) {
        // A temporary script is built only to ask its view. Six extra references are requested for
        // first person, one for each round visible in the cylinder.
        auto gun = MakeGun<Script>(kRevolverClips, Script().View() == CharacterType::FPS ? 6 : 0);
        revolver& r = *gun.script;
        r.toreloadAnim = "open";
        r.reloadonceAnim = "once";
        r.reloadlastAnim = "close";
        r.reloadB1Anim = "B1";
        r.reloadB2Anim = "B2";
        r.reloadB3Anim = "B3";
        r.reloadB4Anim = "B4";
        r.reloadB5Anim = "B5";
        r.reloadB6Anim = "B6";
        r.toreloadSound = "open";
        r.reloadonceSound = "once";
        r.reloadlastSound = "close";
        Run(0.2f);
        Counts(gun, clip, reserve, 6);
        return gun;
    }
    /// The rounds the first-person cylinder shows, as chamber numbers.
    static std::string Shown(const Gun<revolver>& gun) {
        // The chamber objects follow three other references, so chamber 1 is references[3] and
        // chamber 6 is references[8]. With chambers 5 and 6 active the result is "56".
        std::string rounds;
        for (int chamber = 1; chamber <= 6; ++chamber)
            if (gun.references[static_cast<std::size_t>(2 + chamber)]->Object().ActiveSelf())
                rounds += std::to_string(chamber);
        return rounds;
    }
};

TEST_F(RevolverTest, TheFirstPersonCylinderLoadsItsChambersInOrderAndShowsThem) {
    auto gun = Make<revolver>(2, 10);
    gun.script->reload();
    ASSERT_TRUE(gun.script->isreloading);
    std::vector<std::string> chambers;
    std::string shownWhenOpen;
    for (int frame = 0; frame < 180; ++frame) {
        // Read before the frame runs, so the cylinder is looked at one frame after bulletactivator
        // reached 2, when the display has caught up. Only the first such look is kept.
        const bool opened = gun.script->bulletactivator == 2;
        Frame();
        if (opened && shownWhenOpen.empty()) shownWhenOpen = Shown(gun);
        // A clip plays over many frames, so its name is added only when it differs from the last
        // one.
        for (const char* clip : {"B1", "B2", "B3", "B4", "B5", "B6"})
            if (gun.clips->IsPlaying(clip) && (chambers.empty() || chambers.back() != clip)) chambers.push_back(clip);
    }
    // The two rounds already loaded sit in chambers 5 and 6. The four missing ones go into 3, 4, 2
    // and 1, which takes the reserve from 10 to 6.
    EXPECT_EQ(shownWhenOpen, "56");
    EXPECT_EQ(chambers, (std::vector<std::string>{"B3", "B4", "B2", "B1"}));
    EXPECT_EQ(Shown(gun), "123456");
    EXPECT_EQ(gun.script->currentammo, 6);
    EXPECT_EQ(gun.script->ammo, 6);
    EXPECT_FALSE(gun.script->isreloading);
}

TEST_F(RevolverTest, ALastRoundInTheReserveGoesInAndTheCylinderCloses) {
    // Three chambers are empty but the reserve holds one round: the loop must stop at 4 and still
    // close the cylinder, or isreloading would stay true.
    auto gun = Make<revolverThirdPerson>(3, 1);
    gun.script->reload();
    Run(3);
    EXPECT_EQ(gun.script->currentammo, 4);
    EXPECT_EQ(gun.script->ammo, 0);
    EXPECT_FALSE(gun.script->isreloading);
}

TEST_F(RevolverTest, TheReloadBarCountsTheMissingRoundsInEachView) {
    auto third = Make<revolverThirdPerson>(2, 30);
    third.script->reload();
    // Read straight after reload(), so this is the total announced in advance. Both guns lack four
    // rounds, yet each view has its own figure.
    EXPECT_FLOAT_EQ(third.hub->reloadTime, 4.5f);
    auto first = Make<revolver>(2, 30);
    first.script->reload();
    EXPECT_FLOAT_EQ(first.hub->reloadTime, 3.3f);
}

TEST_F(RevolverTest, ARefillDuringARoundsWaitEndsTheLoadingAtOrAboveAFullClip) {
    // 6 is exactly full and 7 is above the clip size. A loop that stopped only on equality would
    // pass the first and run on with the second.
    for (int refill : {6, 7}) {
        for (bool firstPerson : {false, true}) {
            SCOPED_TRACE(firstPerson ? "first person" : "third person");
            Gun<revolver> gun;
            if (firstPerson) {
                gun = Make<revolver>(4, 10);
            } else {
                auto third = Make<revolverThirdPerson>(4, 10);
                // Only the object and the script are carried over, so the shared part below must
                // not use the other fields of gun in the third-person case.
                gun.object = third.object;
                gun.script = third.script;
            }
            gun.script->reload();
            // "open" ends at 0.5 s and the round's wait lasts 0.4 s, so the refill lands in the
            // middle of it. The waiting round must then be dropped without being taken from the
            // reserve.
            Run(0.6f);  // the cylinder is open, a round is on its way
            gun.script->UpdateAmmoCount(refill, 10);
            Run(2);
            EXPECT_EQ(gun.script->currentammo, refill) << "nothing goes into a full clip";
            EXPECT_EQ(gun.script->ammo, 10) << "the loop ends instead of emptying the reserve";
            EXPECT_FALSE(gun.script->isreloading);
            gun.object->SetActive(false);
            slots->Weapons.clear();
            slots->thirdPersonWeapons.clear();
        }
    }
}

TEST_F(RevolverTest, EveryThirdPersonShotKicksTheLookUp) {
    SceneObject& rig = SceneObject::Create("Rig");
    auto& look = rig.AddComponent<player::camerarotate>();
    // Built with MakeGun() directly, so the gun keeps the fixture's default counts: one shot
    // leaves 19. The shot comes as a received one and kicks the look within the call, with no
    // frame in between.
    auto gun = MakeGun<revolverThirdPerson>(kRevolverClips);
    gun.script->cameracontroller = &look;
    Frame();
    const float before = look.rotationY;
    gun.hub->FireReceived();
    EXPECT_GT(look.rotationY, before);
    EXPECT_EQ(gun.script->currentammo, 19);
}

TEST_F(RevolverTest, TheThirdPersonCopyPutsItsControllerOnTheCharacterWhileItIsOut) {
    auto own = std::make_shared<AnimatorController>();
    own->AddLayer("Base").AddState("idle");
    own->AddLayer("ChestLayer").AddState("trooperAim");
    auto gun = Make<revolverThirdPerson>(6, 10);
    const auto standard = animator->RuntimeController();
    // Given only after the gun has come out, so the first time it is put away there is no swap to
    // undo. The swap happens when it comes out again, and putting it away then restores the
    // standard controller.
    gun.script->revolverRuntimeAnimatorController = own;
    gun.object->SetActive(false);
    EXPECT_EQ(animator->RuntimeController(), standard) << "nothing went on yet, so nothing is put back";
    gun.object->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(animator->RuntimeController(), own);
    gun.object->SetActive(false);
    EXPECT_EQ(animator->RuntimeController(), standard);
}

}  // namespace
}  // namespace scripttest::script_revolver_test
