// The bow: the first-person copy shoots only once drawn and until two lowering clips have passed,
// each shot sends an arrow with the gun's id and damage besides the ray, the nocked arrow comes
// back 60 % into the reload, the third-person copy shoots undrawn at the chest's pace, hides for a
// grenade throw and comes back only while still in hand, and the bow leaves a single ray on the
// shooter it shares.

#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/weapons/rockets.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/bow.h"
#include "game/weapons/scripts/throwgrenade.h"

namespace scripttest::script_bow_test {
namespace {

using weapons::bow;
using weapons::bowThirdPerson;

// fire 0.2 s, reload 1 s, draw 0.3 s, lower 0.2 s.
const std::vector<Clip> kBowClips = {{"fire", 0.2f}, {"reload", 1.f}, {"ready", 0.1f},
                                     {"hide", 0.1f}, {"aim", 0.3f},   {"unaim", 0.2f}};

// Fixture for both bow views. The scene parts are made before a gun is, and Make wires them to the
// script, so a test starts with a ready, undrawn bow holding 20 rounds.
class BowTest : public ScriptTest {
protected:
    // The arrow is built as a template rather than a live object, with its own rigidbody, so each
    // shot can put a separate copy into the scene.
    BowTest() {
        auto& pools = SceneObject::Create("Bullet");
        pools.AddComponent<engine::Pool>().poolName = "Bullet";
        arrowTemplate = SceneObject::CreateTemplate("Arrow");
        arrowTemplate->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        arrowTemplate->AddComponent<weapons::arrow>();
    }

    // The order matters: the clip names, arrow, id and damage are set before the 0.2 s run, which
    // outlasts the 0.1 s ready clip, so the bow accepts input on return.
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>(kBowClips);
        Script& s = *gun.script;
        s.aimAnim = "aim";
        s.unaimAnim = "unaim";
        s.projectile = arrowTemplate.get();
        // Gives the third-person copy a start point for its arrows; the first-person copy is left
        // without one.
        if (!s.IsFirstPerson()) s.projectilePos = &SceneObject::Create("ArrowStart").GetTransform();
        // The id 81 and the damage 33 are arbitrary values that a fired arrow must carry, so a
        // default left in the arrow would show up.
        gun.hub->weaponId = 81;
        gun.hub->SetDamage(33);
        Run(0.2f);  // the ready clip
        return gun;
    }

    // The template does not count here: the tests expect 0 before the first shot.
    static int Arrows() { return static_cast<int>(engine::FindObjectsOfType<weapons::arrow>().size()); }

    /// Holds aim (and fire, when asked) for `seconds`.
    template <class Script>
    void Hold(Gun<Script>& gun, float seconds, bool aim, bool fire) {
        // Input is given anew on each frame, so the buttons count as released as soon as Hold
        // returns; a following Run is what lowers the bow.
        Run(seconds, 1.f / 60, [&] {
            if (aim) gun.hub->OnAimInputTriggered();
            if (fire) gun.hub->OnFireInputTriggered();
        });
    }

    // Owns the template for the whole test, since scripts get it as a raw pointer from get().
    std::unique_ptr<SceneObject> arrowTemplate;
};

TEST_F(BowTest, TheFirstPersonBowShootsOnlyOnceDrawnAndSendsAnArrowWithTheGunsIdAndDamage) {
    auto gun = Make<bow>();
    EXPECT_TRUE(gun.references[2]->Object().ActiveSelf()) << "nocked when it comes out";
    Hold(gun, 0.5f, false, true);
    EXPECT_EQ(gun.script->currentammo, 20) << "undrawn";
    EXPECT_EQ(Arrows(), 0);

    Hold(gun, 0.25f, true, true);
    EXPECT_EQ(gun.script->currentammo, 20) << "still drawing";
    Hold(gun, 0.15f, true, true);
    EXPECT_EQ(gun.script->currentammo, 19);
    ASSERT_EQ(Arrows(), 1);
    auto& flying = *engine::FindObjectsOfType<weapons::arrow>().front();
    EXPECT_EQ(flying.sourceWeaponId, 81);
    EXPECT_EQ(flying.damage, 33);
    // The owner is the root of the gun's hierarchy, not the gun object itself.
    EXPECT_EQ(flying.owner.Get(), &gun.object->GetTransform().Root().Object());
    EXPECT_FALSE(gun.references[2]->Object().ActiveSelf()) << "the nocked arrow left";
    EXPECT_FALSE(shooter->showDamage) << "the ray draws no impacts while the bow is out";

    Hold(gun, 0.15f, true, true);
    EXPECT_EQ(gun.script->currentammo, 18) << "still drawn: the next shot waits only for the fire clip";
}

TEST_F(BowTest, ALoweredBowStillShootsUntilTwoLoweringClipsHavePassed) {
    auto gun = Make<bow>();
    // Aiming for 0.4 s without fire completes the 0.3 s draw and keeps all 20 rounds, so the later
    // count of 19 proves one shot.
    Hold(gun, 0.4f, true, false);
    ASSERT_TRUE(gun.script->canfire);
    Run(0.25f);  // lowering: the clip plays 0.2 s, the bow stays allowed for 0.4 s
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(gun.script->currentammo, 19);
    // Brings the time since release to about 0.65 s, past the 0.4 s allowance, so the fire held
    // next must leave the count at 19.
    Run(0.4f);
    EXPECT_FALSE(gun.script->canfire);
    Hold(gun, 0.3f, false, true);
    EXPECT_EQ(gun.script->currentammo, 19);
}

TEST_F(BowTest, AReloadBringsTheArrowBackAt60PercentAndAimingThroughItDrawsAgain) {
    auto gun = Make<bow>();
    // One round in a clip of one, five in reserve: the first shot empties the clip and starts the
    // reload without a request.
    Counts(gun, 1, 5, 1);
    SceneObject& nocked = gun.references[2]->Object();
    Hold(gun, 0.4f, true, true);  // drawn and shot
    ASSERT_EQ(gun.script->currentammo, 0);
    EXPECT_FALSE(nocked.ActiveSelf());
    // The shot falls at about 0.3 s and its clip ends at about 0.5 s, so at 0.7 s the reload is
    // 0.2 s in. The next holds take it to 0.5 s and 0.7 s, either side of the 0.6 s mark.
    Hold(gun, 0.3f, true, true);  // the fire clip ended and the reload started
    ASSERT_TRUE(gun.script->isreloading);
    Hold(gun, 0.3f, true, true);
    EXPECT_EQ(gun.script->currentammo, 0) << "before 60 % of the second";
    Hold(gun, 0.2f, true, true);
    EXPECT_EQ(gun.script->currentammo, 1);
    EXPECT_EQ(gun.script->ammo, 4);
    EXPECT_TRUE(nocked.ActiveSelf());
    // Ends about 1.05 s after the reload began, just past its 1 s. The new draw has barely started
    // and needs 0.3 s, which the last hold of 0.4 s covers.
    Hold(gun, 0.35f, true, true);
    EXPECT_FALSE(gun.script->isreloading);
    EXPECT_EQ(gun.script->currentammo, 1) << "drawn again before it shoots";
    EXPECT_TRUE(gun.clips->IsPlaying("aim"));
    Hold(gun, 0.4f, true, true);
    EXPECT_EQ(gun.script->currentammo, 0);
}

TEST_F(BowTest, TheBowLeavesASingleRayOnTheSharedShooter) {
    shooter->projectilecount = 8;  // a shotgun was held before
    auto gun = Make<bow>();
    EXPECT_EQ(shooter->projectilecount, 1);
    // Spoils the count again while the bow is out, to show that doNormal sets it back and not just
    // the taking out of the gun.
    shooter->projectilecount = 8;
    gun.script->doNormal();
    EXPECT_EQ(shooter->projectilecount, 1);
}

TEST_F(BowTest, TheThirdPersonBowShootsUndrawnAtTheChestsPaceAndClicksWhenEmpty) {
    auto gun = Make<bowThirdPerson>();
    // One second over a 0.3 s fire state gives 3.3 periods: four shots if the first comes at once,
    // three if blending costs time.
    Hold(gun, 1.f, false, true);
    EXPECT_GE(20 - gun.script->currentammo, 3);
    EXPECT_LE(20 - gun.script->currentammo, 4) << "once per chest fire state of 0.3 s";
    EXPECT_EQ(Arrows(), 20 - gun.script->currentammo);

    Run(0.5f);
    // An empty reserve as well as an empty clip, so that no reload can start and hide the dry
    // click.
    Counts(gun, 0, 0);
    const int before = Arrows();
    Hold(gun, 0.5f, false, true);
    EXPECT_NE(Latest("dryfire"), 0u);
    EXPECT_EQ(Arrows(), before);
}

TEST_F(BowTest, AReplayedShotStartsItsArrowAtTheToldPoseAndThePlainFireEventIsNotHeard) {
    auto gun = Make<bowThirdPerson>();
    gun.script->SetHasAuthorityToUse(false);
    gun.hub->OnFire();
    EXPECT_EQ(Arrows(), 0);
    // The arrow exists as soon as the call returns. No frame runs before the check, so its
    // position is still the told one within 0.1.
    gun.hub->OnFireWithParams({4, 5, 6}, engine::Quaternion::Identity());
    ASSERT_EQ(Arrows(), 1);
    EXPECT_LT(
        (engine::FindObjectsOfType<weapons::arrow>().front()->GetTransform().Position() - engine::Vector3{4, 5, 6})
            .Magnitude(),
        0.1f);
    // A replayed shot takes a round from the copy's own count too, so 20 becomes 19.
    EXPECT_EQ(gun.script->currentammo, 19);
}

TEST_F(BowTest, AThirdPersonThrowHidesTheBowAndBringsItBackOnlyWhileItIsStillInHand) {
    auto gun = Make<bowThirdPerson>();
    SceneObject& throwerObject = SceneObject::Create("FragGrenade");
    auto& thrower = throwerObject.AddComponent<weapons::throwgrenade>();
    throwerObject.SetActive(false);
    gun.script->grenadethrower = &thrower;
    // Adds a second gun to the list, so that setting currentWeapon to 1 further down takes the bow
    // out of hand.
    slots->thirdPersonWeapons.push_back(&SceneObject::Create("Other"));
    Run(1);  // one throw a second, from the level's start

    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_FALSE(gun.object->ActiveSelf());
    EXPECT_TRUE(animator->GetBool("GT"));
    EXPECT_EQ(thrower.RunningThrows(), 1) << "the thrower was asked to throw";
    EXPECT_TRUE(shooter->showDamage) << "the hidden bow hands the impacts back";
    Run(0.6f);
    EXPECT_TRUE(gun.object->ActiveSelf());
    EXPECT_FALSE(shooter->showDamage);
    EXPECT_FALSE(throwerObject.ActiveSelf());

    // Lets the one-second limit between throws run out, so the second request is accepted and
    // hides the bow again.
    Run(1);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    ASSERT_FALSE(gun.object->ActiveSelf());
    slots->currentWeapon = 1;  // another gun was taken meanwhile
    Run(0.6f);
    EXPECT_FALSE(gun.object->ActiveSelf()) << "two guns in hand would both act on input";
}

TEST_F(BowTest, AFirstPersonThrowReachesTheThrowerByMessage) {
    auto gun = Make<bow>();
    SceneObject& throwerObject = SceneObject::Create("FragGrenade");
    auto& thrower = throwerObject.AddComponent<weapons::throwgrenade>();
    throwerObject.SetActive(false);
    gun.script->grenadethrower = &thrower;
    Run(1);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_EQ(thrower.RunningThrows(), 1);
    EXPECT_TRUE(gun.object->ActiveSelf()) << "the first-person bow only retracts";
    EXPECT_TRUE(gun.script->retract);
    // The throw must be over after 0.6 s; retract going back to false is the sign of it in this
    // view.
    Run(0.6f);
    EXPECT_FALSE(gun.script->retract);
}

}  // namespace
}  // namespace scripttest::script_bow_test
