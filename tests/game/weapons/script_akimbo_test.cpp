// The akimbo pistols: strict right-left alternation that survives reloads and switches, the
// third-person gates on both fire states and the right pistol's clip, the reload waits of each
// view, the left pistol hidden during a throw, the two-pistol controller, and the left laser that
// follows the right one.

#include <memory>

#include "engine/anim/aim_ik.h"
#include "engine/render/line_renderer.h"
#include "game/weapons/aim_ik_target.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/akimbo_shooter.h"

namespace scripttest::script_akimbo_test {
namespace {

using weapons::akimboShooter;
using weapons::AkimboShooterExtension;
using weapons::akimboShooterThirdPerson;

// Drives the two-pistol scripts in both views, with these clips giving the lengths the timing
// checks rely on, such as the 2 s reload. FirstPerson and ThirdPerson each build a ready gun; the
// third-person one also gets a left pistol model with its own clip player and a character
// controller with one fire state per hand. Shots come through fire() for a gun acting here, or
// through the hub's received events for a remote copy. Flashed tells from the muzzles which pistol
// a shot used, while ammo counts, chest states and clips show whether a shot or reload was
// accepted.
const std::vector<Clip> kPistolClips = {
    {"fire1", 0.1f}, {"fire2", 0.1f}, {"reload", 2.f}, {"ready", 0.1f}, {"hide", 0.1f}};

class AkimboTest : public ScriptTest {
protected:
    /// The character's controller while the pistols are out: one fire state per hand.
    static std::shared_ptr<AnimatorController> DualController() {
        auto c = std::make_shared<AnimatorController>();
        using PT = engine::AnimatorControllerParameterType;
        for (const char* trigger : {"hit1", "hit2", "Reload", "GT"}) c->AddParameter(trigger, PT::Trigger);
        for (const char* speed : {"fireAnimationSpeed", "reloadAnimationSpeed"})
            c->AddParameter(speed, PT::Float).defaultFloat = 1;
        c->AddLayer("Base").AddState("idle");
        auto& chest = c->AddLayer("ChestLayer");
        auto& aim = chest.AddState("trooperAim");
        auto state = [&](const char* name, float length) -> engine::AnimatorState& {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            clip->SetLength(length);
            auto& s = chest.AddState(name, clip);
            // An exit time of 1 leads back to the aim state once the clip has played through, so a
            // fire state blocks the next shot for its 0.2 s.
            s.AddTransition(aim).SetExitTime(1);
            return s;
        };
        // The right pistol's shot sets hit1 and enters trooperFire; the left one's sets hit2 and
        // enters trooperFire2. The gates on the next shot look at both states.
        aim.AddTransition(state("trooperFire", 0.2f)).AddCondition(engine::AnimatorConditionMode::If, 0, "hit1");
        aim.AddTransition(state("trooperFire2", 0.2f)).AddCondition(engine::AnimatorConditionMode::If, 0, "hit2");
        aim.AddTransition(state("trooperReload", 1.f)).AddCondition(engine::AnimatorConditionMode::If, 0, "Reload");
        return c;
    }

    Gun<akimboShooter> FirstPerson() {
        auto gun = MakeGun<akimboShooter>(kPistolClips, 2);
        gun.script->fireAnim1 = "fire1";
        gun.script->fireAnim2 = "fire2";
        // Longer than the 0.1 s ready clip, so the gun is ready when a test first fires.
        Run(0.2f);
        return gun;
    }

    /// The third-person pair: the left pistol model (with its own clip player) is the last
    /// reference and is mounted in the left hand.
    Gun<akimboShooterThirdPerson> ThirdPerson() {
        // A hook that MakeGun runs on the reference list. It swaps the last reference for the left
        // model's clip player, which the tests also keep in leftClips.
        adjustReferences = [this](std::vector<Ref<Component>>& references) {
            SceneObject& model = SceneObject::Create("LeftPistol");
            leftClips = &model.AddComponent<Animation>();
            // The left pistol's clips then run only when the script plays them, so IsPlaying on
            // them says something about the script.
            leftClips->playAutomatically = false;
            for (const Clip& c : kPistolClips) {
                auto clip = std::make_shared<engine::AnimationClip>(c.name);
                clip->SetLength(c.length);
                leftClips->AddClip(clip, c.name);
            }
            references.back() = leftClips;
        };
        auto gun = MakeGun<akimboShooterThirdPerson>(kPistolClips);
        // Cleared so that another gun made later in the same test, as in the reload test, does not
        // get a left pistol model too.
        adjustReferences = nullptr;
        akimboShooter& s = *gun.script;
        s.fireAnim1 = "fire1";
        s.fireAnim2 = "fire2";
        // The hand exists before the references are handed over and before the gun is enabled
        // again, so there is a place to mount the model by then.
        s.leftHandPistol = &SceneObject::Create("LeftHand").GetTransform();
        s.SetReferences(gun.references);
        s.muzzle1 = &SceneObject::Create("muzzle1", &gun.object->GetTransform()).GetTransform();
        s.muzzle2 = &SceneObject::Create("muzzle2", &gun.object->GetTransform()).GetTransform();
        dual = DualController();
        s.dualPistolRuntimeAnimatorController = dual;
        // The two-pistol controller was assigned after the gun was made. The character puts it on
        // when the gun is enabled, so the gun is switched off and on once.
        gun.object->SetActive(false);
        gun.object->SetActive(true);
        Run(0.3f);
        return gun;
    }

    /// Which pistol flashed for one shot: 'R' or 'L'.
    template <class Script>
    static char Flashed(Gun<Script>& gun, const std::function<void()>& shoot) {
        // Both muzzles are switched off before the shot, and the one that is on afterwards belongs
        // to the pistol that fired. The result is '?' when both or neither came on, which matches
        // no expected turn. The flash must come within the call, as no frame runs in between.
        SceneObject& right = gun.script->muzzle1->Object();
        SceneObject& left = gun.script->muzzle2->Object();
        right.SetActive(false);
        left.SetActive(false);
        shoot();
        return right.ActiveSelf() == left.ActiveSelf() ? '?' : right.ActiveSelf() ? 'R' : 'L';
    }

    // Set only by ThirdPerson; it stays null in a test that uses just the first-person gun.
    Animation* leftClips = nullptr;
    std::shared_ptr<AnimatorController> dual;
};

TEST_F(AkimboTest, ThePistolsAlternateRightFirstAndTheTurnSurvivesAReload) {
    auto gun = ThirdPerson();
    EXPECT_EQ(animator->RuntimeController(), dual);
    gun.script->SetPlayerAuthorityStatus(false);  // a remote copy alternates on the events it gets
    std::string turns;
    // Twenty shots empty the full clip. No frame runs between them, which works because a remote
    // copy does not wait for the fire states.
    for (int shot = 0; shot < 20; ++shot) {
        const char flashed = Flashed(gun, [&] { gun.hub->FireReceived(); });
        turns += flashed;
        EXPECT_TRUE(flashed == 'R' ? gun.clips->IsPlaying("fire1") : leftClips->IsPlaying("fire2"));
    }
    EXPECT_EQ(turns, "RLRLRLRLRLRLRLRLRLRL");
    EXPECT_EQ(gun.script->currentammo, 0);
    gun.hub->ReloadReceived();
    Run(3);
    EXPECT_EQ(gun.script->currentammo, 20);
    // Shot 20 was the left pistol's, so shot 21, the first after the reload, belongs to the right
    // one.
    EXPECT_EQ(Flashed(gun, [&] { gun.hub->FireReceived(); }), 'R');
}

TEST_F(AkimboTest, AnOddShotBeforeASwitchMakesTheLeftPistolFireFirstAfterIt) {
    auto gun = FirstPerson();
    EXPECT_EQ(Flashed(gun, [&] { gun.script->fire(); }), 'R');
    EXPECT_TRUE(gun.clips->IsPlaying("fire1"));
    gun.script->doRetract();
    // The object is really disabled and enabled, as in a weapon switch, so whose turn it is has to
    // outlive both. One shot was fired before, so the left pistol is next.
    gun.object->SetActive(false);
    Run(0.2f);
    gun.object->SetActive(true);
    gun.script->doNormal();
    Run(0.3f);
    EXPECT_EQ(Flashed(gun, [&] { gun.script->fire(); }), 'L');
    EXPECT_TRUE(gun.clips->IsPlaying("fire2"));
    EXPECT_EQ(gun.script->currentammo, 18);
}

TEST_F(AkimboTest, AnActingThirdPersonCopyWaitsForBothFireStatesAndTheRightClip) {
    auto gun = ThirdPerson();
    gun.script->fire();  // right
    // The shot only sets a trigger; the animator needs a frame to enter the fire state that the
    // next call is checked against.
    Frame();
    ASSERT_TRUE(ChestIs("ChestLayer.trooperFire"));
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 19);
    // Outlasts the 0.2 s fire state, so the chest is back in the aim state and the next shot is
    // accepted.
    Run(0.3f);
    gun.script->fire();  // left
    Frame();
    ASSERT_TRUE(ChestIs("ChestLayer.trooperFire2"));
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 18);
    Run(0.3f);
    ASSERT_TRUE(ChestIs("ChestLayer.trooperAim"));
    // The chest is in the aim state here, so playing the clip by hand leaves it as the only thing
    // that can hold the shot back.
    gun.clips->Play("fire1");
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 18) << "the right pistol's clip still plays";

    gun.script->SetPlayerAuthorityStatus(false);
    // Both events arrive with no frame between them and while the right clip plays, yet both
    // count: 18 becomes 16. A remote copy follows the shots it is told of and applies no gates.
    gun.hub->FireReceived();
    gun.hub->FireReceived();
    EXPECT_EQ(gun.script->currentammo, 16);
}

TEST_F(AkimboTest, TheThirdPersonReloadWaitsTheClipPlusOneLessTheStateSpeed) {
    auto third = ThirdPerson();
    third.script->reloadAnimationStateSpeed = 1.5f;
    Counts(third, 5, 100);
    third.script->reload();
    ASSERT_TRUE(third.script->isreloading);
    EXPECT_TRUE(third.clips->IsPlaying("reload"));
    EXPECT_TRUE(leftClips->IsPlaying("reload"));
    // The whole wait is 1.5 s and the rounds arrive at 0.75 s, so nothing is loaded yet at 0.7 s.
    Run(0.7f);
    EXPECT_EQ(third.script->currentammo, 5);
    Run(0.1f);  // 2 s + (1 - 1.5) = 1.5 s, rounds at half of it
    EXPECT_EQ(third.script->currentammo, 20);
    // Now at 1.45 s, just before the end of the 1.5 s wait; the next step reaches 1.55 s.
    Run(0.65f);
    EXPECT_TRUE(third.script->isreloading);
    Run(0.1f);
    EXPECT_FALSE(third.script->isreloading);

    auto first = FirstPerson();
    Counts(first, 5, 100);
    first.script->reload();
    // In first person the wait is the plain 2 s clip, with no state speed in it. The rounds arrive
    // at 1 s, between the checks at 0.95 s and 1.05 s.
    Run(0.95f);
    EXPECT_EQ(first.script->currentammo, 5);
    Run(0.1f);
    EXPECT_EQ(first.script->currentammo, 20);
}

TEST_F(AkimboTest, DuringAThrowTheLeftPistolIsAwayAndTheTwoPistolControllerStays) {
    auto gun = ThirdPerson();
    SceneObject& left = leftClips->Object();
    EXPECT_EQ(left.GetTransform().Parent(), gun.script->leftHandPistol.Get());
    gun.script->ThrowGrenade();
    EXPECT_FALSE(left.ActiveSelf());
    // The left pistol is still away at 0.45 s and back by 0.55 s, so the throw lasts about half a
    // second.
    Run(0.45f);
    EXPECT_FALSE(left.ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_TRUE(gun.script->canaim);
    gun.object->SetActive(false);
    EXPECT_FALSE(gun.script->leftHandPistol->Object().ActiveSelf());
    EXPECT_EQ(animator->RuntimeController(), dual) << "a throw leaves the controller until the next enable";

    // This round has no throw in it, so disabling the gun takes the two-pistol controller off the
    // character again.
    gun.object->SetActive(true);
    Run(0.1f);
    gun.object->SetActive(false);
    EXPECT_NE(animator->RuntimeController(), dual);
}

TEST_F(AkimboTest, WhileAimingIsOffTheSolverAimsTheSpineAndHalfASecondAfterItIsBackTheHand) {
    auto gun = ThirdPerson();
    SceneObject& body = SceneObject::Create("Solver");
    auto& solver = body.AddComponent<engine::AimIK>();
    auto& setter = body.AddComponent<weapons::IKTargetSetter>();
    setter.aimIk = &solver;
    Transform& hand = SceneObject::Create("Hand", &body.GetTransform()).GetTransform();
    Transform& spine = SceneObject::Create("Spine", &body.GetTransform()).GetTransform();
    // The hand is the usual aim transform; the spine takes over only while aiming is off.
    setter.aimTransform = &hand;
    setter.SetAimIKParameters();
    gun.script->ikTargetSetter = &setter;
    gun.script->spineAimTransform = &spine;
    Run(0.5f);  // the ready gun's own reset is over
    Counts(gun, 5, 100);
    gun.script->reload();
    EXPECT_EQ(setter.GetCurrentAimTransform(), &spine);
    // Aiming is back here, but the solver still uses the spine. The hand returns half a second
    // after the reload, at about 2.5 s, and the next check comes at 2.6 s.
    Run(2.1f);  // the 2 s reload is over
    ASSERT_FALSE(gun.script->isreloading);
    EXPECT_TRUE(gun.script->Canaim());
    EXPECT_EQ(setter.GetCurrentAimTransform(), &spine);
    Run(0.5f);
    EXPECT_EQ(setter.GetCurrentAimTransform(), &hand);
}

TEST_F(AkimboTest, TheLeftLaserRunsToTheRightOnesEndAndIsOnOnlyWithIt) {
    auto gun = FirstPerson();
    SceneObject& rightNode = SceneObject::Create("RightLaser");
    auto& right = rightNode.AddComponent<engine::LineRenderer>();
    right.positions = {{0, 0, 0}, {0, 0, 10}};
    right.startWidth = right.endWidth = 0.02f;
    gun.hub->laserDrawer = &rightNode;
    auto& pairing = gun.object->AddComponent<AkimboShooterExtension>();
    SceneObject& mount = SceneObject::Create("LeftMount");
    mount.GetTransform().SetPosition({-1, 0, 0});
    auto& left = SceneObject::Create("LeftLaser", &mount.GetTransform()).AddComponent<engine::LineRenderer>();
    // Starts switched off, so that the pairing itself has to turn it on.
    left.SetEnabled(false);
    pairing.SetLeftPistolLaserDrawer(&left);
    // A null drawer is ignored and the one set before stays.
    pairing.SetLeftPistolLaserDrawer(nullptr);
    ASSERT_EQ(pairing.leftPistolLaserDrawer.Get(), &left);

    Frame();
    EXPECT_TRUE(left.Enabled());
    ASSERT_EQ(left.positionCount(), 2);
    EXPECT_EQ(left.positions[0], engine::Vector3(-1, 0, 0));
    EXPECT_EQ(left.positions[1], engine::Vector3(0, 0, 10));
    const engine::Vector3 facing = mount.GetTransform().Forward();
    // From the mount at (-1, 0, 0) to the right laser's end at (0, 0, 10) is (1, 0, 10), the
    // direction the mount has to face.
    const engine::Vector3 wanted = engine::Vector3(1, 0, 10).Normalized();
    EXPECT_NEAR((facing - wanted).Magnitude(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(left.startWidth, 0.02f);

    right.SetEnabled(false);
    Frame();
    EXPECT_FALSE(left.Enabled());
    right.SetEnabled(true);
    // The right laser is on again, so only the lost authority can keep the left one off.
    gun.script->SetPlayerAuthorityStatus(false);
    Frame();
    EXPECT_FALSE(left.Enabled());
}

}  // namespace
}  // namespace scripttest::script_akimbo_test
