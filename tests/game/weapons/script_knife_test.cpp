// The knife: a swing is announced at once and hits 0.3 s later; the two grips, their switch clips
// and gates; the weapon-state triggers the switch sends and the third-person copies replay; every
// readying starts in grip A.

#include "game/weapons/script_melee_fixture.h"
#include "game/weapons/scripts/knife.h"

namespace scripttest::script_knife_test {
namespace {

using weapons::knife;
using weapons::knifeThirdPerson;

// Drives both views of the knife through the hub's inputs and checks what they play, send and hit.
// Make builds a gun on these clips, assigns them to the two grips and readies it; a test then
// raises inputs, runs frames and reads the clips, the recorded messages or the animator. The waits
// depend on the lengths given here, because a switch and a swing each hold off the other while
// their clip plays: 0.3 s for a switch, 0.5 s for the swing in grip B.
const std::vector<Clip> kKnifeClips = {{"ready", 0.3f}, {"swingA1", 0.4f}, {"swingA2", 0.4f}, {"swingB1", 0.5f},
                                       {"toA", 0.3f},   {"toB", 0.3f},     {"hideA", 0.2f},   {"hideB", 0.2f}};

class KnifeTest : public MeleeTest {
protected:
    // Serves both views, as Script only has to convert to knife. Grip A gets two swing clips and
    // grip B one, so a check in grip A must accept either of its two.
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>(kKnifeClips);
        knife& k = *gun.script;
        k.fireAnimsA = {"swingA1", "swingA2"};
        k.fireAnimsB = {"swingB1"};
        k.readytoA = "ready";
        k.switchA = "toA";
        k.switchB = "toB";
        k.hideA = "hideA";
        k.hideB = "hideB";
        // Starts the 0.3 s ready clip, which the 0.5 s run below outlasts.
        k.doNormal();
        Run(0.5f);  // readied
        return gun;
    }
    static bool PlaysAny(const Gun<knife>& gun, std::initializer_list<const char*> clips) {
        for (const char* clip : clips)
            if (gun.clips->IsPlaying(clip)) return true;
        return false;
    }
};

TEST_F(KnifeTest, ASwingIsAnnouncedAtOnceAndHitsThreeTenthsOfASecondLater) {
    // Filled before the knife exists, so the -1 checked below must have been written over the 30.
    slots->WeaponsAmmo = {30};
    auto gun = Make<knife>();
    EXPECT_EQ(slots->WeaponsAmmo, (std::vector<int>{-1})) << "the slots are told there is nothing to count";
    // The crate is 1 deep and centred at 2.5, so its near face is at 2. It has no gravity and
    // starts at rest, so a forward velocity can only come from the hit.
    engine::Rigidbody& crate = Crate(2.5f);
    const engine::VoiceId before = Latest("Melee");
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(Count("fire"), 1);
    EXPECT_NE(Latest("Melee"), before);
    EXPECT_TRUE(PlaysAny(gun, {"swingA1", "swingA2"}));
    Run(0.25f);
    EXPECT_EQ(crate.Velocity().z, 0) << "no hit before 0.3 s";
    Run(0.1f);
    EXPECT_GT(crate.Velocity().z, 0) << "the melee hit came";
    EXPECT_EQ(Count("fire"), 1) << "a hit on anything but a player sends nothing more";
}

TEST_F(KnifeTest, TheFirstPersonGripSwitchAndTheSwingWaitForEachOthersClips) {
    auto gun = Make<knife>();
    // Both inputs arrive before the same frame, and the switch wins: its clip starts and the swing
    // is dropped, not queued.
    gun.hub->OnAimInputTriggered();
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_TRUE(gun.clips->IsPlaying("toB"));
    EXPECT_EQ(Count("fire"), 0) << "no swing while the switch clip plays";
    Run(0.4f);

    gun.hub->OnFireInputTriggered();
    Frame();
    ASSERT_TRUE(PlaysAny(gun, {"swingB1"})) << "grip B swings its own set";
    // One frame into the 0.5 s swing the switch is refused, so grip B stays and the list below
    // still holds the single trigger of the first switch.
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_FALSE(gun.script->isA) << "no switch while the swing clip plays";
    EXPECT_EQ(states, (std::vector<std::string>{"state SwitchB"}));
}

TEST_F(KnifeTest, EachSwitchTellsTheOtherCopiesAndReadyingStartsInGripA) {
    auto gun = Make<knife>();
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_FALSE(gun.script->isA);
    Run(0.4f);
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_TRUE(gun.clips->IsPlaying("toA"));
    EXPECT_EQ(states, (std::vector<std::string>{"state SwitchB", "state SwitchA"}));
    Run(0.4f);

    gun.hub->OnAimInputTriggered();
    Frame();
    ASSERT_FALSE(gun.script->isA);
    gun.script->doRetract();
    EXPECT_TRUE(gun.clips->IsPlaying("hideB")) << "put away from the grip it is in";
    // Called with no frame after the retract, so grip A comes from the readying itself and not
    // from the hide clip ending.
    gun.script->doNormal();
    EXPECT_TRUE(gun.script->isA);
    EXPECT_TRUE(gun.clips->IsPlaying("ready"));
}

TEST_F(KnifeTest, TheThirdPersonSwingWaitsForTheChestLayersGripState) {
    // One row per pairing of chest state and grip. Grip A swings in either switch state but not in
    // trooperAim; grip B is refused while the chest is still in KnifeSwitchA.
    struct Case {
        const char* chest;
        bool gripA;
        bool swings;
    };
    for (Case c : {Case{"ChestLayer.KnifeSwitchB", true, true}, Case{"ChestLayer.KnifeSwitchA", false, false},
                   Case{"ChestLayer.KnifeSwitchA", true, true}, Case{"ChestLayer.trooperAim", true, false}}) {
        SCOPED_TRACE(c.chest);
        auto gun = Make<knifeThirdPerson>();
        // "ChestLayer." is 11 characters long, so the cut leaves the bare state name that ChestAt
        // expects.
        ChestAt(std::string(c.chest).substr(11).c_str());
        weaponTwin->sent.clear();
        // Set by hand, because Make leaves every knife in grip A.
        gun.script->isA = c.gripA;
        gun.script->fire();
        EXPECT_EQ(Count("fire"), c.swings ? 1 : 0);
        EXPECT_EQ(animator->GetBool("hit1") || animator->GetBool("hit2"), c.swings);
        gun.object->SetActive(false);
        slots->thirdPersonWeapons.clear();
    }
}

TEST_F(KnifeTest, ACopyOfAnotherDevicesPlayerReplaysTheGripItIsSentAndSendsNothing) {
    auto gun = Make<knifeThirdPerson>();
    ChestAt("trooperAim");
    gun.script->SetHasAuthorityToUse(false);
    engine::VoiceId melee = Latest("Melee");
    gun.hub->StateChangeTriggerReceived("SwitchB");
    EXPECT_FALSE(gun.script->isA);
    EXPECT_FALSE(animator->GetBool("SwitchA"));
    EXPECT_NE(Latest("Melee"), melee);
    gun.hub->StateChangeTriggerReceived("SwitchA");
    EXPECT_TRUE(gun.script->isA);
    EXPECT_TRUE(animator->GetBool("SwitchA"));
    // Read again, since the switch back to grip A may have started a voice of its own.
    melee = Latest("Melee");
    gun.hub->StateChangeTriggerReceived("Fire");
    EXPECT_EQ(Latest("Melee"), melee) << "other texts are ignored";
    EXPECT_TRUE(states.empty());

    gun.hub->FireReceived();  // a swing of the other device, whatever the chest layer says
    EXPECT_TRUE(animator->GetBool("hit1") || animator->GetBool("hit2"));
}

}  // namespace
}  // namespace scripttest::script_knife_test
