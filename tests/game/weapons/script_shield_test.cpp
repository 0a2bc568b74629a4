// The shield: aim held raises it once (one animator trigger, one message to the other devices),
// fire is dropped while it is up, and letting go lowers it; a third-person guard waits for the
// shield's controller and drops a change that falls into a reload; a remote copy follows the
// owner's messages; and a weapon switch during a grenade throw leaves the shield put away.

#include <memory>
#include <string>
#include <vector>

#include "game/player/player_animation_controller.h"
#include "game/player/player_manager.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/shield.h"
#include "game/weapons/weapon_manager.h"

namespace scripttest::script_shield_test {
namespace {

using weapons::shield;
using weapons::shieldThirdPerson;

// The lengths matter to the tests: the ready clip ends inside the 0.3 s that Make runs, and the 1
// s reload is what the reload test measures its holds against.
const std::vector<Clip> kShieldClips = {{"fire", 0.2f}, {"reload", 1.f},  {"ready", 0.2f},
                                        {"hide", 0.2f}, {"guard", 0.35f}, {"unguard", 0.35f}};

/// The avatar's animation relay: every trigger sent to the other devices.
class SentTriggers : public engine::Behaviour, public player::IPlayerAnimationControllerParticipant {
public:
    // Triggers in the order they were sent. The tests compare the whole list, so a trigger sent
    // twice fails them just as a missing one does.
    std::vector<std::string> sent;

    const std::shared_ptr<player::PlayerAnimationControllerMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<player::PlayerAnimationControllerMediator> m) override {
        mediator_ = std::move(m);
    }
    void SendAnimationParametersClientMethod(float, float) override {}
    // The one override that records. ChangeAnimation, the local counterpart, does nothing here, so
    // a trigger played only on this device never shows up in `sent`.
    void ChangeAnimationClientMethod(const std::string& trigger) override { sent.push_back(trigger); }
    void SetReceivedAnimationParameterValues(float, float) override {}
    void ChangeAnimation(const std::string&) override {}
    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return true; }

private:
    std::shared_ptr<player::PlayerAnimationControllerMediator> mediator_;
};

class ShieldTest : public ScriptTest {
protected:
    // Builds the chain a state trigger travels: slots, weapon manager, avatar hub, animation
    // controller, and at its end the recorder. Without a link in it, `sent` would stay empty and
    // the tests that expect silence would prove nothing.
    ShieldTest() {
        // The slots send state triggers through the weapon manager's avatar and its relay.
        SceneObject& managerObject = SceneObject::Create("Manager");
        managerObject.SetActive(false);
        auto& manager = managerObject.AddComponent<weapons::WeaponManager>();
        SceneObject& avatar = SceneObject::Create("Avatar");
        avatar.SetActive(false);
        auto& hub = avatar.AddComponent<player::PlayerManager>();
        manager.playerManager = &hub;
        SceneObject& relay = SceneObject::Create("AnimationRelay");
        relay.SetActive(false);
        triggers = &relay.AddComponent<SentTriggers>();
        hub.animationController = &relay.AddComponent<player::PlayerAnimationController>();
        // Switched on only once the recorder and the controller are both on the object, so neither
        // wakes up without the other. The manager and the avatar stay inactive; they only hold
        // references.
        relay.SetActive(true);
        slots->weaponManager = &manager;
        guardController = ShieldController();
    }

    /// The shield's character controller: the chest rests, fires, reloads and guards.
    static std::shared_ptr<AnimatorController> ShieldController() {
        auto controller = std::make_shared<AnimatorController>();
        using PT = engine::AnimatorControllerParameterType;
        // Lowering is listed in two spellings. The tests see "UnShield" go out, and the loop below
        // gives each spelling its own way back to aim.
        for (const char* trigger : {"Fire", "Reload", "GT", "Shield", "Unshield", "UnShield"})
            controller->AddParameter(trigger, PT::Trigger);
        controller->AddLayer("Base").AddState("idle", Clip("idle", 1, true));
        auto& chest = controller->AddLayer("ChestLayer");
        auto& aim = chest.AddState("trooperAim", Clip("aim", 1, true));
        auto& fire = chest.AddState("trooperFire", Clip("trooperFire", kChestFireLength, false));
        auto& reload = chest.AddState("trooperReload", Clip("trooperReload", kChestReloadLength, false));
        auto& guard = chest.AddState("shieldGuard", Clip("guard", 1, true));
        // Fire, Reload and Shield leave from the aim state only. A chest that is firing or
        // reloading has to come back to aim before it can guard, which is what the refused guard
        // test relies on.
        aim.AddTransition(fire).AddCondition(engine::AnimatorConditionMode::If, 0, "Fire");
        aim.AddTransition(reload).AddCondition(engine::AnimatorConditionMode::If, 0, "Reload");
        aim.AddTransition(guard).AddCondition(engine::AnimatorConditionMode::If, 0, "Shield");
        for (const char* down : {"Unshield", "UnShield"})
            guard.AddTransition(aim).AddCondition(engine::AnimatorConditionMode::If, 0, down);
        // These two have no condition: exit time 1 means the clip plays through once and the chest
        // then returns to aim by itself. The guard has no such exit and holds until a lowering
        // trigger.
        fire.AddTransition(aim).SetExitTime(1);
        reload.AddTransition(aim).SetExitTime(1);
        return controller;
    }

    // Returns a gun that is drawn and ready. The third-person branch is chosen at compile time
    // because its fields are assigned only for that type; the references are set again once the
    // left-hand mount exists, and the gun is then hidden and shown so that it starts with all of
    // it in place.
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>(kShieldClips);
        gun.script->guardAnim = "guard";
        gun.script->unguardAnim = "unguard";
        if constexpr (std::is_same_v<Script, shieldThirdPerson>) {
            gun.script->shieldAnimatorController = guardController;
            gun.script->shieldInLeftHand = &SceneObject::Create("LeftHand").GetTransform();
            gun.script->SetReferences(gun.references);
            gun.object->SetActive(false);  // shown again, as a model arrives before its gun shows
            gun.object->SetActive(true);
        }
        Run(0.3f);  // the ready clip is over, the shield's controller is on
        // Drops whatever was sent while the gun was drawn, so a test's list starts with its own
        // first trigger. It also lets a second Make in one test start from an empty list.
        triggers->sent.clear();
        return gun;
    }
    /// Holds aim (and, when asked, fire) for `seconds`.
    template <class Script>
    void HoldAim(Gun<Script>& gun, float seconds, bool firing = false) {
        // Aim has no release event: it counts as held only while it is triggered on every frame,
        // and the first frame without it is the letting go. That is why the tests follow a hold
        // with a bare Frame() or Run(). A hold of 0.5 s is about 30 triggers.
        Run(seconds, 1.f / 60, [&] {
            gun.hub->OnAimInputTriggered();
            // Fire is asked after aim within the same step, so even on the first one the guard has
            // been requested before the shot. The tests that fire along expect all 20 rounds to
            // remain.
            if (firing) gun.hub->OnFireInputTriggered();
        });
    }

    // Borrowed from the relay object, which carries the component; set once in the constructor.
    SentTriggers* triggers = nullptr;
    std::shared_ptr<AnimatorController> guardController;

private:
    // Inside this class the name Clip means this function and hides the fixture's Clip type, which
    // kShieldClips uses at namespace scope.
    static std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, bool loops) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetLength(length);
        if (loops) clip->SetWrapMode(engine::WrapMode::Loop);
        return clip;
    }
};

// About 30 frames ask for both aim and fire, yet one Shield is sent and no round is spent.
TEST_F(ShieldTest, HeldAimRaisesTheThirdPersonShieldOnceAndFireWaitsUntilItIsDown) {
    auto gun = Make<shieldThirdPerson>();
    ASSERT_EQ(animator->RuntimeController(), guardController);
    HoldAim(gun, 0.5f, true);
    EXPECT_EQ(triggers->sent, std::vector<std::string>{"Shield"});
    EXPECT_TRUE(ChestIs("ChestLayer.shieldGuard"));
    EXPECT_TRUE(gun.script->isguarding);
    EXPECT_EQ(gun.script->currentammo, 20) << "no shot while guarding";

    Frame();  // aim let go
    // UnShield goes out on the very frame that aim is missing, but the chest needs one more to be
    // back in aim. The second Frame() is therefore needed before the state is checked and the shot
    // is asked, which then takes the count from 20 to 19.
    EXPECT_EQ(triggers->sent, (std::vector<std::string>{"Shield", "UnShield"}));
    Frame();
    EXPECT_TRUE(ChestIs("ChestLayer.trooperAim"));
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(gun.script->currentammo, 19);
}

// The first person has no chest state to wait for: the same half second of aim and fire gives one
// Shield, and the first frame without aim both sends UnShield and starts the unguard clip.
TEST_F(ShieldTest, TheFirstPersonShieldSendsEachChangeAtOnceAndPlaysItsClip) {
    auto gun = Make<shield>();
    HoldAim(gun, 0.5f, true);
    EXPECT_EQ(triggers->sent, std::vector<std::string>{"Shield"});
    EXPECT_EQ(gun.script->currentammo, 20);
    EXPECT_FLOAT_EQ(gun.script->inaccuracy, gun.script->spreadNormal) << "aiming keeps the normal spread";
    Frame();
    EXPECT_EQ(triggers->sent, (std::vector<std::string>{"Shield", "UnShield"}));
    EXPECT_TRUE(gun.clips->IsPlaying("unguard"));
}

// Hiding and showing the gun takes the shield's controller off again and restarts the wait for it,
// so the aim begins too early on purpose.
TEST_F(ShieldTest, AGuardBeforeTheShieldsControllerIsOnIsAskedAgainUntilItIs) {
    auto gun = Make<shieldThirdPerson>();
    gun.object->SetActive(false);
    gun.object->SetActive(true);
    EXPECT_NE(animator->RuntimeController(), guardController);
    // 0.03 s is still short of the 0.05 s wait, so nothing may be sent. The next hold follows
    // without a gap and passes that point; the request must still be pending then and go out
    // exactly once.
    HoldAim(gun, 0.03f);
    EXPECT_TRUE(triggers->sent.empty());
    HoldAim(gun, 0.1f);  // the controller goes on 0.05 s after enabling
    EXPECT_EQ(triggers->sent, std::vector<std::string>{"Shield"});

    gun.object->SetActive(false);
    // Read while the gun is hidden, so it is the controller the character goes back to. The gun is
    // then shown and hidden with no frame between, and 0.1 s outlasts the wait: a delayed change
    // that was not cancelled would show here.
    const auto standard = animator->RuntimeController();
    gun.object->SetActive(true);
    gun.object->SetActive(false);  // put away again at once
    Run(0.1f);
    EXPECT_EQ(animator->RuntimeController(), standard) << "the next gun keeps its controller";
}

// A refused guard is used up: although aim stays held until the chest is back in aim, no Shield
// follows. Since none was sent, the release must not send an UnShield either.
TEST_F(ShieldTest, AGuardRefusedByTheChestIsNotRetriedAndLettingGoSendsNothing) {
    auto gun = Make<shieldThirdPerson>();
    gun.hub->OnFireInputTriggered();
    Frame();
    ASSERT_TRUE(ChestIs("ChestLayer.trooperFire"));
    HoldAim(gun, 0.5f);  // the guard comes while the chest fires, and stays asked past it
    EXPECT_TRUE(triggers->sent.empty());
    EXPECT_TRUE(ChestIs("ChestLayer.trooperAim"));
    Run(0.1f);
    EXPECT_TRUE(triggers->sent.empty()) << "the chest never guarded: no UnShield";
}

// The two views differ here. In third person the request made during the reload is lost, so aim
// must be released for a frame and taken again. In first person the same hold raises the shield as
// soon as the reload is over.
TEST_F(ShieldTest, AnAimThatStartsDuringAReloadRaisesTheShieldOnlyAfterItIsTakenAgain) {
    auto third = Make<shieldThirdPerson>();
    Counts(third, 5, 40);
    third.script->reload();
    HoldAim(third, 2.5f);  // past the 1 s reload
    EXPECT_FALSE(third.script->isreloading);
    EXPECT_TRUE(triggers->sent.empty()) << "the change fell into the reload";
    Frame();
    HoldAim(third, 0.1f);
    EXPECT_EQ(triggers->sent, std::vector<std::string>{"Shield"});

    auto first = Make<shield>();
    Counts(first, 5, 40);
    first.script->reload();
    // 0.9 s ends inside the 1 s reload and the further 0.2 s crosses its end, at 1.1 s in all,
    // with no frame without aim between the two holds.
    HoldAim(first, 0.9f);
    EXPECT_TRUE(triggers->sent.empty());
    HoldAim(first, 0.2f);
    EXPECT_EQ(triggers->sent, std::vector<std::string>{"Shield"}) << "up on the first frame after the reload";
}

TEST_F(ShieldTest, ARemoteCopyFollowsTheOwnersMessagesOnceItsCharacterRunsTheShield) {
    auto gun = Make<shieldThirdPerson>();
    gun.script->SetPlayerAuthorityStatus(false);
    // Make has already put the shield's controller on, so another one is put back first. The same
    // Shield message then has no effect before ChangeAnimation() and raises the guard after it.
    animator->SetRuntimeController(Character().overrideController);
    gun.hub->StateChangeTriggerReceived("Shield");
    Frame();
    EXPECT_TRUE(ChestIs("ChestLayer.trooperAim")) << "stays lowered";
    gun.script->ChangeAnimation();
    gun.hub->StateChangeTriggerReceived("Shield");
    Frame();
    EXPECT_TRUE(ChestIs("ChestLayer.shieldGuard"));
    gun.hub->StateChangeTriggerReceived("UnShield");
    Frame();
    EXPECT_TRUE(ChestIs("ChestLayer.trooperAim"));
    EXPECT_TRUE(triggers->sent.empty()) << "a copy without authority sends nothing";
}

// The first throw shows the normal course: the shield is hidden while `retract` is set and is back
// within 0.6 s. The second throw is cut short by the switch.
TEST_F(ShieldTest, AWeaponSwitchDuringAGrenadeThrowLeavesTheShieldPutAway) {
    auto gun = Make<shieldThirdPerson>();
    Transform& mount = *gun.script->shieldInLeftHand;
    Run(1);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    ASSERT_TRUE(gun.script->retract);
    EXPECT_FALSE(mount.Object().ActiveSelf());
    Run(0.6f);
    EXPECT_TRUE(mount.Object().ActiveSelf()) << "back after the throw";

    Run(1);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    SceneObject& pistol = SceneObject::Create("Pistol");
    // The pistol is made current before the shield's gun is hidden, so when the throw ends the
    // shield is no longer the current weapon. The throw still has to finish on the hidden gun and
    // clear `retract`, but without showing the mount again.
    slots->thirdPersonWeapons.push_back(&pistol);
    slots->currentWeapon = 1;
    gun.object->SetActive(false);
    Run(0.6f);
    EXPECT_FALSE(gun.script->retract);
    EXPECT_FALSE(mount.Object().ActiveSelf()) << "no shield beside the other gun";
}

}  // namespace
}  // namespace scripttest::script_shield_test
