// The minigun: it fires only while aim spins it, eases its spin and servo, and its third-person
// copy hides during a throw and comes back only while it is still the gun in hand.

#include "engine/audio/audio_player.h"
#include "game/weapons/scripts/minigun.h"
#include "game/weapons/script_fixture.h"

namespace scripttest::script_minigun_test {
namespace {

using weapons::minigun;
using weapons::minigunThirdPerson;

// Drives both views of the minigun and checks how aim, fire and a grenade throw change its
// ammunition, spin, servo sound and visibility. Inputs count for one frame, so a held button is a
// callback that raises the input again in every frame of a run, and a release is simply no longer
// raising it.
const std::vector<Clip> kMinigunClips = {{"fire", 0.05f}, {"reload", 1.f}, {"ready", 0.1f}, {"hide", 0.1f}};

class MinigunTest : public ScriptTest {
protected:
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>(kMinigunClips, 1);
        gun.script->servosound = "servo";
        gun.script->barrelrotatedirection = {0, 0, 1};
        // Outlasts the 0.1 s ready clip before a test raises its first input.
        Run(0.2f);
        return gun;
    }
};

TEST_F(MinigunTest, WithoutAimFireDoesNothingAndTheBarrelsSlowDown) {
    auto gun = Make<minigun>();
    // Given by hand so that there is a spin to lose: within 0.5 s without aim it must fall below
    // 150, while the 20 rounds stay untouched.
    gun.script->wantedspeed = 300;
    Run(0.5f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    EXPECT_EQ(gun.script->currentammo, 20);
    EXPECT_FALSE(gun.script->canfire);
    EXPECT_LT(gun.script->wantedspeed, 300 * 0.5f);
}

TEST_F(MinigunTest, AimAndFireInOneFrameShootAtOnceBeforeTheBarrelsSpin) {
    auto gun = Make<minigun>();
    gun.hub->OnAimInputTriggered();
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(gun.script->currentammo, 19);
    // The shot doesn't wait for the spin: one round is gone (20 to 19) and barrelsrotatespeed is
    // already 600, while the eased wantedspeed has hardly left zero.
    EXPECT_LT(gun.script->wantedspeed, 1.f);
    EXPECT_EQ(gun.script->barrelsrotatespeed, 600);
}

TEST_F(MinigunTest, ReleasingAimSpinsTheThirdPersonCopyDownAndSilencesTheServoBelowTen) {
    auto gun = Make<minigunThirdPerson>();
    auto& player = engine::AudioPlayer::Current();
    Run(2, 1.f / 60, [&] { gun.hub->OnAimInputTriggered(); });
    ASSERT_GT(gun.script->wantedspeed, 100);
    EXPECT_TRUE(player.IsPlaying("servo"));
    const engine::Vector3 turned = gun.references[2]->GetTransform().LocalEulerAngles();
    EXPECT_NE(turned, engine::Vector3::Zero()) << "the barrels turned";
    // Aim is no longer raised, so the speed eases down and ends the loop. At 10 or more the servo
    // must still sound; the extra frame after the loop gives the script a turn to stop it.
    while (gun.script->wantedspeed >= 10) {
        EXPECT_TRUE(player.IsPlaying("servo"));
        Frame();
    }
    Frame();
    EXPECT_FALSE(player.IsPlaying("servo"));
}

TEST_F(MinigunTest, AnEmptyThirdPersonMinigunClicksAgainEveryFrame) {
    auto gun = Make<minigunThirdPerson>();
    Counts(gun, 0, 0);
    // Each pass must find a newer voice than the one before, so a click that merely goes on
    // sounding would fail.
    engine::VoiceId last = 0;
    for (int i = 0; i < 3; ++i) {
        gun.hub->OnFireInputTriggered();
        Frame();
        EXPECT_NE(Latest("dryfire"), last);
        last = Latest("dryfire");
    }
}

TEST_F(MinigunTest, AThrowBringsTheThirdPersonMinigunBackOnlyWhileItIsStillInHand) {
    auto gun = Make<minigunThirdPerson>();
    SceneObject& other = SceneObject::Create("Other");
    // Gives index 1 a weapon, so the slots can point at another gun in the second half.
    slots->thirdPersonWeapons.push_back(&other);
    Run(1);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_FALSE(gun.object->ActiveSelf()) << "hidden for the throw";
    Run(0.6f);
    EXPECT_TRUE(gun.object->ActiveSelf());

    Run(1);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    ASSERT_FALSE(gun.object->ActiveSelf());
    // Changed after the gun was hidden and before it is due back, so the script has to look at the
    // current weapon when the wait ends, not when the throw begins.
    slots->currentWeapon = 1;  // another gun was taken meanwhile
    Run(0.6f);
    EXPECT_FALSE(gun.object->ActiveSelf()) << "two guns in hand would both act on input";
}

}  // namespace
}  // namespace scripttest::script_minigun_test
