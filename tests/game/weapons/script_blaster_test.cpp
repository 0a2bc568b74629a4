// The blaster and the Thumper: the blaster pumps after every shot and the next shot waits for the
// pump; the Thumper fires its two barrels left then right, loads half a clip at a time and tells
// the reload bar how long that takes.

#include "engine/audio/audio_player.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/blaster.h"
#include "game/weapons/scripts/thumper.h"

namespace scripttest::script_blaster_test {
namespace {

using weapons::blaster;
using weapons::blasterThirdPerson;
using weapons::Thumper;
using weapons::ThumperThirdPerson;

// Tests two guns whose timing differs from a plain one: the blaster, whose pump delays the next
// shot, and the Thumper, which fires two barrels in turn and loads round by round. Each fixture's
// Make builds a gun with known clip lengths, and the checks sit just before and just after the
// moments worked out from them. Latest gives the newest voice of a sound, or 0 if it has not
// played, and so shows whether a pump or reload was heard.
class BlasterTest : public ScriptTest {
protected:
    BlasterTest() {
        // The pump sound must be in the audio library before a gun plays it, or Latest("pump")
        // would have no voice to find.
        engine::AudioItem pump;
        pump.id = "pump";
        pump.clips = {enginetest::Tone(0.2f, 300)};
        engine::AudioPlayer::Current().Library().Add(pump);
    }
    template <class Script>
    Gun<Script> Make(float fireLength = 0.2f) {
        auto gun = MakeGun<Script>({{"fire", fireLength}, {"pump", 0.3f}, {"reload", 1.f}, {"ready", 0.1f}});
        gun.script->pumpAnim = "pump";
        gun.script->pumpSound = "pump";
        Run(0.2f);
        return gun;
    }
};

TEST_F(BlasterTest, HeldFireShootsThenPumpsAndOnlyThenShootsAgain) {
    auto gun = Make<blaster>();
    auto hold = [&] { gun.hub->OnFireInputTriggered(); };
    Run(1.f / 60, 1.f / 60, hold);
    EXPECT_EQ(gun.script->currentammo, 19);
    EXPECT_EQ(Latest("pump"), 0u);
    Run(0.25f, 1.f / 60, hold);  // the 0.2 s fire clip is over: the pump runs
    EXPECT_TRUE(gun.clips->IsPlaying("pump"));
    EXPECT_NE(Latest("pump"), 0u);
    EXPECT_EQ(gun.script->currentammo, 19) << "no shot between the fire clip and the pump";
    // About 0.47 s after the shot, still inside the 0.5 s that the fire clip and the pump take
    // together.
    Run(0.2f, 1.f / 60, hold);
    EXPECT_EQ(gun.script->currentammo, 19);
    Run(0.1f, 1.f / 60, hold);  // 0.2 + 0.3 s after the first shot
    EXPECT_EQ(gun.script->currentammo, 18);
}

TEST_F(BlasterTest, TheThirdPersonPumpSoundsAThirdOfTheFireMotionAfterTheShot) {
    // A fire clip of 1 s makes the pump's delay 0.33 s, which falls between the checks at 0.3 s
    // and 0.35 s.
    auto gun = Make<blasterThirdPerson>(1);
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 19);
    Run(0.3f);
    EXPECT_EQ(Latest("pump"), 0u);
    Run(0.05f);  // 0.3 x 1 s x 1 x 1.1
    EXPECT_NE(Latest("pump"), 0u);
}

TEST_F(BlasterTest, AThirdPersonReloadIsNotStartedTwice) {
    auto gun = Make<blasterThirdPerson>();
    Counts(gun, 5, 100);
    gun.script->reload();
    ASSERT_TRUE(gun.script->isreloading);
    const engine::VoiceId first = Latest("reload");
    Run(0.1f);
    gun.script->SetPlayerAuthorityStatus(false);  // refused with or without authority
    gun.script->reload();
    // A second start would have played the sound again and given a newer voice.
    EXPECT_EQ(Latest("reload"), first);
    Run(0.45f);  // half of the 1 s clip, with no speed factor
    // The clip had 5 of 20 rounds, so 15 are loaded and the reserve falls from 100 to 85.
    EXPECT_EQ(gun.script->currentammo, 20);
    EXPECT_EQ(gun.script->ammo, 85);
    Run(0.5f);
    EXPECT_FALSE(gun.script->isreloading);
}

class ThumperTest : public ScriptTest {
protected:
    template <class Script>
    Gun<Script> Make(int clip, int reserve) {
        // A temporary script is made only to ask which view it belongs to.
        const bool firstPerson = Script().View() == CharacterType::FPS;
        auto gun =
            MakeGun<Script>({{"fire", 0.1f}, {"reload", 2.f}, {"reload2", 1.f}, {"ready", 0.1f}}, firstPerson ? 3 : 0);
        gun.script->reload2Anim = "reload2";
        gun.script->reload2Sound = "reload2";
        // The first-person gun takes its muzzles from its references; the third-person one gets
        // them here by hand.
        if (!firstPerson) {
            gun.script->muzzleLeft = &SceneObject::Create("left", &gun.object->GetTransform()).GetTransform();
            gun.script->muzzleRight = &SceneObject::Create("right", &gun.object->GetTransform()).GetTransform();
        }
        Run(0.2f);
        Counts(gun, clip, reserve, 2);
        return gun;
    }
    /// Steps frames until the gun reloads.
    template <class Script>
    void UntilReloading(Gun<Script>& gun) {
        // The reload starts by itself some frames after the last shot. The limit of 60 frames
        // keeps a gun that never reloads from hanging the test.
        for (int i = 0; i < 60 && !gun.script->isreloading; ++i) Frame();
        ASSERT_TRUE(gun.script->isreloading);
    }
};

TEST_F(ThumperTest, TheBarrelsFireLeftThenRightAndTheEmptyGunLoadsTwice) {
    auto gun = Make<Thumper>(2, 10);
    SceneObject& left = gun.script->muzzleLeft->Object();
    SceneObject& right = gun.script->muzzleRight->Object();
    ASSERT_EQ(&left, &gun.references[2]->Object());
    ASSERT_EQ(&right, &gun.references[3]->Object());
    left.SetActive(false);
    right.SetActive(false);
    gun.script->fire();
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_FALSE(right.ActiveSelf());
    // The left muzzle is switched off again, so that the second shot shows whether it flashes only
    // the right one.
    left.SetActive(false);
    Run(0.15f);
    gun.script->fire();
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_TRUE(right.ActiveSelf());
    EXPECT_EQ(gun.script->currentammo, 0);

    UntilReloading(gun);
    EXPECT_TRUE(gun.clips->IsPlaying("reload"));
    EXPECT_FLOAT_EQ(gun.hub->reloadTime, 0.4f);  // 2 rounds x 1 s / 5
    Run(0.17f);                                  // the 2 s clip at speed 5: a 0.4 s wait
    EXPECT_EQ(gun.script->currentammo, 0);
    // The first round arrives halfway through the 0.4 s wait: none at 0.17 s, one at 0.23 s. The
    // second is in by 0.31 s, and the reload ends between there and 0.43 s.
    Run(0.06f);
    EXPECT_EQ(gun.script->currentammo, 1);
    Run(0.08f);
    EXPECT_EQ(gun.script->currentammo, 2);
    EXPECT_EQ(gun.script->ammo, 8);
    EXPECT_TRUE(gun.script->isreloading);
    Run(0.12f);
    EXPECT_FALSE(gun.script->isreloading);
}

TEST_F(ThumperTest, OneRoundLeftTakesTheShortReloadAndTheThirdPersonBarCountsItsExtraTime) {
    auto gun = Make<ThumperThirdPerson>(1, 10);
    // With one of two rounds left only one is missing, so the short reload2 clip and its sound are
    // used.
    gun.script->reload();
    ASSERT_TRUE(gun.script->isreloading);
    EXPECT_NE(Latest("reload2"), 0u);
    EXPECT_EQ(Latest("reload"), 0u);
    EXPECT_FLOAT_EQ(gun.hub->reloadTime, 3.25f);  // 1 x 1 / 1 + 2.25
    EXPECT_EQ(animator->GetFloat("reloadAnimationSpeed"), 1 * 1 - 0.1f);
    Run(0.45f);  // the 1 s clip x (2 - 1) / 1
    EXPECT_EQ(gun.script->currentammo, 1);
    // The round arrives at half of the 1 s clip, between 0.45 s and 0.55 s, and takes one from the
    // reserve of 10.
    Run(0.1f);
    EXPECT_EQ(gun.script->currentammo, 2);
    EXPECT_EQ(gun.script->ammo, 9);
    Run(0.5f);
    EXPECT_FALSE(gun.script->isreloading);
    EXPECT_EQ(gun.script->currentammo, 2);
}

TEST_F(ThumperTest, TheLoadStepsStopAtTheReserveAndAtAFullClip) {
    struct Case {
        int clip, reserve;
        int refillTo;  ///< a refill of the clip during the wait; -1: none
        int endClip, endReserve;
        float bar;
    };
    // In the first case the reserve has one round for two places, so loading stops at 1 and 0. In
    // the second the clip is filled to 2 during the wait, so the load step takes nothing and the
    // reserve stays at 10. Either way the bar counts one round: 1 x 1 s / 5 = 0.2 s.
    for (Case c : {Case{0, 1, -1, 1, 0, 0.2f}, Case{1, 10, 2, 2, 10, 0.2f}}) {
        auto gun = Make<Thumper>(c.clip, c.reserve);
        gun.script->reload();
        ASSERT_TRUE(gun.script->isreloading);
        EXPECT_FLOAT_EQ(gun.hub->reloadTime, c.bar) << c.clip << " and " << c.reserve;
        // Comes after the reload has started but before its round arrives, so the load step has to
        // look at the clip again.
        if (c.refillTo >= 0) gun.script->UpdateAmmoCount(c.refillTo, c.reserve);
        Run(1);
        EXPECT_EQ(gun.script->currentammo, c.endClip) << c.clip << " and " << c.reserve;
        EXPECT_EQ(gun.script->ammo, c.endReserve) << c.clip << " and " << c.reserve;
        EXPECT_FALSE(gun.script->isreloading);
        gun.object->SetActive(false);
        // Takes this gun out of the slots before the next case makes its own.
        slots->Weapons.clear();
    }
}

TEST_F(ThumperTest, AReloadRequestWithAFullClipDoesNothing) {
    // The clip holds two rounds, so it is already full.
    auto gun = Make<Thumper>(2, 10);
    gun.hub->OnReloadInputTriggered();
    Frame();
    EXPECT_FALSE(gun.script->isreloading);
    EXPECT_EQ(gun.script->ammo, 10);
}

}  // namespace
}  // namespace scripttest::script_blaster_test
