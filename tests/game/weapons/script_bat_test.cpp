// The baseball bat: swings refused while a throw has it retracted or while the third-person chest
// layer is in a swing state; the bat's own animator controller and the sideways-only aim solver
// while the third-person bat is out.

#include "engine/anim/aim_ik.h"
#include "game/weapons/script_melee_fixture.h"
#include "game/weapons/scripts/baseball_bat.h"

namespace scripttest::script_bat_test {
namespace {

using weapons::baseballbat;
using weapons::baseballbatThirdPerson;

// Checks when the baseball bat may swing and what the character wears while it is out. Make builds
// a bat in either view with two swing clips and matching triggers, readies it and waits until it
// can be used. Fire and throw requests go through the hub; accepted swings are counted from the
// "fire" messages sent to the other devices. The controller test switches the bat off and on,
// because the character changes its controller at those moments.
const std::vector<Clip> kBatClips = {{"ready", 0.3f}, {"hide", 0.2f}, {"swing1", 0.3f}, {"swing2", 0.3f}};

class BatTest : public MeleeTest {
protected:
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>(kBatClips);
        gun.script->fireAnimsA = {"swing1", "swing2"};
        gun.script->hitTriggers = {"swing1", "swing2"};
        gun.script->doNormal();
        // Longer than the 0.3 s ready clip that doNormal starts.
        Run(0.5f);
        return gun;
    }
};

TEST_F(BatTest, DuringAGrenadeThrowTheFirstPersonBatDoesNotSwing) {
    auto gun = Make<baseballbat>();
    Run(1);  // past the interval since the level loaded
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    ASSERT_TRUE(gun.script->retract);
    // Fire is requested on every frame of the throw, so a single swing let through would be
    // counted.
    Run(0.45f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    EXPECT_EQ(Count("fire"), 0);
    Run(0.1f);
    ASSERT_FALSE(gun.script->retract);
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(Count("fire"), 1);
    // Either swing may be chosen, so both are accepted.
    EXPECT_TRUE(gun.clips->IsPlaying("swing1") || gun.clips->IsPlaying("swing2"));
}

TEST_F(BatTest, TheThirdPersonBatWithAuthorityWaitsUntilTheChestLayerLeavesBothSwings) {
    struct Case {
        const char* chest;
        bool swings;
    };
    // The first two states must refuse the swing. The aim state shows that the same request is
    // otherwise accepted.
    for (Case c : {Case{"trooperFire", false}, Case{"trooperFire2", false}, Case{"trooperAim", true}}) {
        SCOPED_TRACE(c.chest);
        auto gun = Make<baseballbatThirdPerson>();
        ChestAt(c.chest);
        // Drops what making the gun has sent, so that the count covers this request only.
        weaponTwin->sent.clear();
        gun.hub->OnFireInputTriggered();
        Frame();
        EXPECT_EQ(Count("fire"), c.swings ? 1 : 0);
        EXPECT_EQ(animator->GetBool("swing1") || animator->GetBool("swing2"), c.swings);
        gun.object->SetActive(false);
        // Empties the slots, so that the next case starts with its own bat alone.
        slots->thirdPersonWeapons.clear();
    }
}

TEST_F(BatTest, WhileTheBatIsOutTheCharacterWearsItsControllerWithSidewaysAim) {
    auto gun = Make<baseballbatThirdPerson>();
    player::ThirdPersonAnimationController& character = Character();
    auto& ik = SceneObject::Create("AimIK").AddComponent<engine::AimIK>();
    character.aimIk = &ik;
    auto own = std::make_shared<AnimatorController>();
    own->AddLayer("Base").AddState("idle");
    own->AddLayer("ChestLayer").AddState("trooperAim");
    gun.script->baseballRuntimeAnimatorController = own;
    const auto standard = animator->RuntimeController();

    // The bat got its controller after it was made, so it has to be enabled anew to put it on.
    gun.object->SetActive(false);
    gun.object->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(animator->RuntimeController(), own);
    EXPECT_FALSE(ik.Enabled());
    EXPECT_TRUE(character.isAimIkToggleEnabled);

    Run(1);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    gun.object->SetActive(false);  // the thrower hides the bat
    EXPECT_EQ(animator->RuntimeController(), own) << "the bat's controller stays on for the throw";
    gun.object->SetActive(true);
    // The throw is over after this, so the next hide is an ordinary one and gives back the
    // standard controller and the solver.
    Run(0.6f);
    gun.object->SetActive(false);
    EXPECT_EQ(animator->RuntimeController(), standard);
    EXPECT_TRUE(ik.Enabled());
    EXPECT_FALSE(character.isAimIkToggleEnabled);
}

}  // namespace
}  // namespace scripttest::script_bat_test
