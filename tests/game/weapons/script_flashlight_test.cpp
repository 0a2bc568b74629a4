// The flashlight: held fire swings once per swing clip with one idle frame between swings, each
// hit 0.3 s after its swing; it never reloads or touches the slots' ammunition; grenades wait for
// the idle clip; the third-person gate and the replay of another device's swing.

#include "game/weapons/script_melee_fixture.h"
#include "game/weapons/scripts/flashlight.h"

namespace scripttest::script_flashlight_test {
namespace {

using weapons::flashlight;
using weapons::flashlightThirdPerson;

const std::vector<Clip> kLampClips = {{"ready", 0.2f}, {"hide", 0.2f}, {"idle", 1.f}, {"swing", 0.25f}};

class FlashlightTest : public MeleeTest {
protected:
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>(kLampClips);
        gun.script->fireAnims = {"swing"};
        gun.script->idleAnim = "idle";
        Run(0.4f);  // the ready clip is over and the lamp idles
        return gun;
    }
};

TEST_F(FlashlightTest, HeldFireSwingsOncePerSwingClipWithOneIdleFrameBetween) {
    auto gun = Make<flashlight>();
    ASSERT_TRUE(gun.clips->IsPlaying("idle"));
    std::vector<int> swingFrames, idleFrames;
    for (int frame = 0; frame < 40; ++frame) {
        const int before = Count("fire");
        gun.hub->OnFireInputTriggered();
        Frame();
        if (Count("fire") > before) swingFrames.push_back(frame);
        if (gun.clips->IsPlaying("idle")) idleFrames.push_back(frame);
    }
    // A swing of 0.25 s is 15 frames; the frame after it ends idles, the next swings again.
    ASSERT_EQ(swingFrames, (std::vector<int>{0, 16, 32}));
    EXPECT_EQ(idleFrames, (std::vector<int>{15, 31}));
}

TEST_F(FlashlightTest, TheHitOfASwingComesThreeTenthsOfASecondAfterItsStart) {
    auto gun = Make<flashlight>();
    engine::Rigidbody& crate = Crate(1.5f);
    gun.hub->OnFireInputTriggered();
    Frame();
    Run(0.25f);
    EXPECT_EQ(crate.Velocity().z, 0);
    Run(0.1f);
    EXPECT_GT(crate.Velocity().z, 0);
}

TEST_F(FlashlightTest, AReloadRequestDoesNothingAndTheSlotsCountsStayUntouched) {
    slots->WeaponsAmmo = {77};
    auto gun = Make<flashlight>();
    gun.script->doNormal();
    gun.hub->OnReloadInputTriggered();
    Frame();
    gun.script->reload();
    EXPECT_EQ(slots->WeaponsAmmo, (std::vector<int>{77}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(Latest("switchweapon"), 0u) << "readying plays its switch sound";
}

TEST_F(FlashlightTest, AFirstPersonGrenadeRequestWaitsForTheIdleClip) {
    auto gun = Make<flashlight>();
    Run(1);
    gun.hub->OnFireInputTriggered();
    Frame();
    ASSERT_TRUE(gun.clips->IsPlaying("swing"));
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_FALSE(gun.script->retract) << "dropped during the swing";
    Run(0.3f);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_TRUE(gun.script->retract);
}

TEST_F(FlashlightTest, TheThirdPersonCopyWithAuthorityRefusesDuringItsFireAndReloadStates) {
    struct Case {
        const char* chest;
        bool swings;
    };
    for (Case c : {Case{"trooperFire", false}, Case{"trooperReload", false}, Case{"trooperAim", true}}) {
        SCOPED_TRACE(c.chest);
        auto gun = Make<flashlightThirdPerson>();
        ChestAt(c.chest);
        weaponTwin->sent.clear();
        gun.hub->OnFireInputTriggered();
        Frame();
        EXPECT_EQ(Count("fire"), c.swings ? 1 : 0);
        EXPECT_EQ(animator->GetBool("Fire") || animator->GetBool("Reload"), c.swings);
        gun.object->SetActive(false);
        slots->thirdPersonWeapons.clear();
    }
}

TEST_F(FlashlightTest, AReplayedSwingPlaysButItsHitChangesNothing) {
    auto gun = Make<flashlightThirdPerson>();
    ChestAt("trooperFire");
    gun.script->SetHasAuthorityToUse(false);
    shooter->basicLauncherShooter = nullptr;  // a copy of another device's player does not act
    engine::Rigidbody& crate = Crate(1.5f);
    const engine::VoiceId before = Latest("Melee");
    gun.hub->FireReceived();
    EXPECT_NE(Latest("Melee"), before);
    EXPECT_TRUE(animator->GetBool("Fire") || animator->GetBool("Reload"));
    Run(0.5f);
    EXPECT_EQ(crate.Velocity().z, 0);
}

}  // namespace
}  // namespace scripttest::script_flashlight_test
