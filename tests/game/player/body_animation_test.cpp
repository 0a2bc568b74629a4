// Animation of an avatar: the head animator's one-shot states and relayed triggers, the
// third-person body's blend values and flags, the landing hook, named textures and clip overrides.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/anim_helpers.h"
#include "game/player/body_fixture.h"
#include "engine/render/mesh.h"
#include "game/player/animation_clips_overrider.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/third_person_animation_controller.h"

namespace body_animation_test {

using namespace engine;
using namespace player;
using PT = AnimatorControllerParameterType;

namespace {

// A small controller shared by the head and the body tests. Layer 0 is the legs, which switch
// between Idle and Locomotion on the triggers of the same names; layer 1 is the upper body, whose
// weight the tests read as GetLayerWeight(1). The order of the AddLayer calls fixes those indices.
std::shared_ptr<AnimatorController> Body() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* name : {"hor", "ver"}) c->AddParameter(name, PT::Float);
    for (const char* name : {"crouch", "jump", "climbladder"}) c->AddParameter(name, PT::Bool);
    for (const char* name : {"Idle", "Locomotion", "Dead", "Shoot"}) c->AddParameter(name, PT::Trigger);
    auto& legs = c->AddLayer("LegsLayer");
    auto& idle = legs.AddState("Idle", animtest::Turn("idle", 1, 0, WrapMode::Loop));
    auto& run = legs.AddState("Locomotion", animtest::Turn("run", 1, 10, WrapMode::Loop));
    idle.AddTransition(run).AddCondition(AnimatorConditionMode::If, 0, "Locomotion");
    run.AddTransition(idle).AddCondition(AnimatorConditionMode::If, 0, "Idle");
    c->AddLayer("Upper").AddState("Hold", animtest::Turn("hold", 1, 0, WrapMode::Loop));
    return c;
}

// The network side of the animation controller, reduced to a log. Outgoing calls are written to
// `sent`; the receiving methods are empty, because the tests hand received values straight to the
// controller.
class AnimationTwin : public Behaviour, public IPlayerAnimationControllerParticipant {
public:
    // The answer to IsLocalPlayer, which separates an owner's copy from a remote one. Avatar sets
    // it before the soldier is activated.
    bool ownedHere = true;
    std::vector<std::string> sent;

    const std::shared_ptr<PlayerAnimationControllerMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<PlayerAnimationControllerMediator> m) override { mediator_ = std::move(m); }
    // The values are not kept, only the fact of sending. A test that compares the whole of `sent`
    // therefore also proves that no parameters went out in between.
    void SendAnimationParametersClientMethod(float h, float v) override { sent.push_back("parameters"); }
    void ChangeAnimationClientMethod(const std::string& trigger) override { sent.push_back(trigger); }
    void SetReceivedAnimationParameterValues(float, float) override {}
    void ChangeAnimation(const std::string&) override {}
    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }

private:
    std::shared_ptr<PlayerAnimationControllerMediator> mediator_;
};

// Offline has no twin, Owner and Remote have one that differs in IsLocalPlayer, and Bot has no
// twin but is marked as AI.
enum class Copy { Offline, Owner, Remote, Bot };

class HeadAnimationTest : public bodytest::BodyTest {
protected:
    // Builds a soldier of the wanted kind and points the fixture's members at it. A second call in
    // one test makes a further soldier beside the first, and hub and controller then mean the new
    // one; an Offline or Bot copy leaves `twin` as it was.
    PlayerAnimationController& Avatar(Copy copy) {
        SceneObject& root = SceneObject::Create("Soldier");
        // The root stays inactive while components are added and wired, so that none of them comes
        // alive with its references still empty. It is activated once the head animator is in
        // place.
        root.SetActive(false);
        hub = &root.AddComponent<PlayerManager>();
        controller = &root.AddComponent<PlayerAnimationController>();
        if (copy == Copy::Owner || copy == Copy::Remote) {
            twin = &root.AddComponent<AnimationTwin>();
            twin->ownedHere = copy == Copy::Owner;
        }
        controller->SetIsAI(copy == Copy::Bot);
        controller->playerManager = hub;
        SceneObject& fps = SceneObject::Create("FPS", &root.GetTransform());
        hub->fpsController = &fps.AddComponent<playercontroller>();
        SceneObject& head = animtest::MakeArm("Head");
        head.GetTransform().SetParent(&fps.GetTransform());
        auto& headAnimator = head.AddComponent<Animator>();
        headAnimator.SetRuntimeController(Body());
        // The controller gets its animator along this chain: hub, then fpsController, then
        // headAnimator. Cutting it at fpsController is how the death test takes the animator away.
        hub->fpsController->headAnimator = &headAnimator;
        root.SetActive(true);
        Frame();
        return *controller;
    }
    // Dereferences without a check, so call it only while the avatar has an animator.
    Animator& Head() const { return *controller->CurrentAnimator(); }

    PlayerManager* hub = nullptr;
    PlayerAnimationController* controller = nullptr;
    AnimationTwin* twin = nullptr;
};

// Four calls give two messages. The first movement sends Locomotion, the second is still movement
// and sends nothing, the first (0, 0) sends Idle and the repeated one nothing. The blend values
// are written to the head at once, before a frame passes.
TEST_F(HeadAnimationTest, TheOwnerSwitchesLocomotionOnceAndSendsTheTrigger) {
    Avatar(Copy::Owner).SetAnimation(0.4f, 1);
    EXPECT_FLOAT_EQ(Head().GetFloat("hor"), 0.4f);
    EXPECT_FLOAT_EQ(Head().GetFloat("ver"), 1);
    controller->SetAnimation(0.2f, 0.8f);
    Frame();
    controller->SetAnimation(0, 0);
    controller->SetAnimation(0, 0);
    EXPECT_EQ(twin->sent, (std::vector<std::string>{"Locomotion", "Idle"}));
}

// Received values are meant for copies owned elsewhere. On the owner they would fight with the
// local input, so there "hor" must stay at 0.
TEST_F(HeadAnimationTest, RemoteCopiesTakeReceivedValuesAndTheOwnerIgnoresThem) {
    Avatar(Copy::Remote).SetReceivedAnimationParameterValues(-0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Head().GetFloat("hor"), -0.5f);
    EXPECT_FLOAT_EQ(Head().GetFloat("ver"), 0.75f);
    controller->SetAnimation(1, 1);
    EXPECT_TRUE(twin->sent.empty()) << "only the local player's copy runs the locomotion step";

    Avatar(Copy::Owner).SetReceivedAnimationParameterValues(-0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Head().GetFloat("hor"), 0);
}

// These calls go out through the twin as trigger names: the weapon's own word unchanged, Reload
// for a reload and Win for the celebration. The offline soldier has no twin, so the same calls
// must also work with nobody to send to.
TEST_F(HeadAnimationTest, WeaponTriggersAndReloadsAreOnlySent) {
    Avatar(Copy::Owner).TriggerAnimation("SwitchA");
    controller->StartReloadingAnimation();
    controller->StartWinningCelebration();
    EXPECT_EQ(twin->sent, (std::vector<std::string>{"SwitchA", "Reload", "Win"}));

    Avatar(Copy::Offline).TriggerAnimation("SwitchA");
    controller->StartReloadingAnimation();
    EXPECT_FALSE(Head().GetBool("Reload"));
}

// Layer 1 is the upper body. Death takes its weight to 0 and ResetAnimations brings it back to 1.
TEST_F(HeadAnimationTest, DeathDropsTheWeaponLayerOnlyWhileTheModelIsActive) {
    Avatar(Copy::Offline).StartDeadAnimation();
    EXPECT_FLOAT_EQ(Head().GetLayerWeight(1), 0);
    controller->ResetAnimations();
    EXPECT_FLOAT_EQ(Head().GetLayerWeight(1), 1);

    // With the head inactive the weight keeps the 1 it had, yet the Dead trigger is still set, so
    // the two effects of a death have separate conditions.
    Head().Object().SetActive(false);
    controller->StartDeadAnimation();
    EXPECT_FLOAT_EQ(Head().GetLayerWeight(1), 1);
    EXPECT_TRUE(Head().GetBool("Dead"));

    // Nothing is expected after this point except that both calls return without an animator to
    // work on.
    hub->fpsController = nullptr;
    controller->ResetAnimations();  // no animator: nothing
    controller->StartDeadAnimation();
}

// --- third-person body ----------------------------------------------------------------------

class BodyAnimationTest : public bodytest::BodyTest {
protected:
    // Builds the third-person model under the hub. The model is inactive until its controller,
    // step limits and hand parents are set, and Initialize follows the activation, since it links
    // the body to the hub whose events the tests raise.
    BodyAnimationTest() {
        SceneObject& root = SceneObject::Create("Soldier");
        hub = &root.AddComponent<PlayerManager>();
        SceneObject& model = animtest::MakeArm("Model");
        model.GetTransform().SetParent(&root.GetTransform());
        model.SetActive(false);
        animator = &model.AddComponent<Animator>();
        ik = &model.AddComponent<AimIK>();
        body = &model.AddComponent<ThirdPersonAnimationController>();
        body->overrideController = std::make_shared<AnimatorOverrideController>(Body());
        // The most a blend value may change in one frame. At 0.25 a value needs at least four
        // frames to go from 0 to 1.
        body->maxXIncrement = body->maxYIncrement = 0.25f;
        body->rightHandWeapons = &SceneObject::Create("Right", &model.GetTransform()).GetTransform();
        body->leftHandWeapons = &SceneObject::Create("Left", &model.GetTransform()).GetTransform();
        model.SetActive(true);
        body->Initialize(*hub);
        // This move comes before the first frame, which merely records the position, so the offset
        // is not mistaken for motion.
        root.GetTransform().SetPosition({0, 0, 1});
    }
    /// Moves the avatar along its forward axis at `speed` for `seconds`, at 30 frames a second.
    void Walk(float speed, float seconds) {
        const float dt = 1.f / 30;
        // The count is cut to a whole number of frames, 90 for 3 seconds. Position changes before
        // each Frame with the same dt, so at a speed of 0.75 the body sees 0.025 units per 1/30
        // second and measures the speed that was asked for.
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            Transform& t = hub->GetTransform();
            t.SetPosition(t.Position() + t.Forward() * (speed * dt));
            Frame(dt);
        }
    }

    PlayerManager* hub = nullptr;
    Animator* animator = nullptr;
    AimIK* ik = nullptr;
    ThirdPersonAnimationController* body = nullptr;
};

// Forward, 0.75 gives 0.5, so full value lies at a speed of 1.5. Backward, the same speed already
// gives -1. The three-second walks leave the value time to settle, because it moves by limited
// steps.
TEST_F(BodyAnimationTest, BlendValuesFollowTheRealMotion) {
    Frame(1.f / 30);
    EXPECT_FLOAT_EQ(animator->GetFloat("ver"), 0) << "the first frame only records the position";
    Walk(0.75f, 3);
    EXPECT_NEAR(animator->GetFloat("ver"), 0.5f, 0.02f);
    Walk(-0.75f, 3);
    EXPECT_NEAR(animator->GetFloat("ver"), -1, 0.02f) << "backwards reaches full value at half the speed";

    body->Crouching(true);
    Walk(0.3f, 3);
    // Crouching quadruples the value: 0.3 / 1.5 is 0.2, and four times that is 0.8.
    EXPECT_NEAR(animator->GetFloat("ver"), 4 * 0.2f, 0.05f);
    EXPECT_TRUE(animator->GetBool("crouch"));
}

// Sixty units in one frame is a speed of 1800, as after a teleport or a respawn. The value must
// still rise by no more than maxYIncrement, here from 0 to 0.25.
TEST_F(BodyAnimationTest, AJumpAcrossTheMapMovesTheValuesOneStepAtATime) {
    Walk(0, 1);
    Transform& t = hub->GetTransform();
    t.SetPosition(t.Position() + Vector3{0, 0, 60});
    Frame(1.f / 30);
    EXPECT_FLOAT_EQ(animator->GetFloat("ver"), 0.25f);
    for (int i = 0; i < 30; ++i) {
        Frame(1.f / 30);
        // The bound is full value plus one step, 1 + 0.25, so overshooting by a single increment
        // while settling is accepted.
        EXPECT_LE(std::fabs(animator->GetFloat("ver")), 1.25f);
    }
}

// Climbing switches three things together: the hand parents, the upper layer's weight and the aim
// IK. A repeated Climbing(true) must not disturb what was remembered in aimIkState, because
// Climbing(false) restores the IK from it.
TEST_F(BodyAnimationTest, ClimbingHidesTheWeaponsAndKeepsTheFirstAimState) {
    body->Climbing(true);
    body->EnableAimIk(true);  // a weapon script switches it on meanwhile
    body->Climbing(true);
    EXPECT_FALSE(body->rightHandWeapons->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    EXPECT_TRUE(animator->GetBool("climbladder"));
    EXPECT_TRUE(body->aimIkState) << "the state before the first climb";
    body->Climbing(false);
    EXPECT_TRUE(body->leftHandWeapons->Object().ActiveSelf());
    EXPECT_TRUE(ik->Enabled());
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
}

// A jump clears both the crouch parameter and the body's own flag; if they parted, a later crouch
// would start from the wrong state. Leaving the land state is what ends the jump, so the test
// calls that hook directly with an empty state info.
TEST_F(BodyAnimationTest, JumpEndsCrouchingAndLandingEndsTheJump) {
    body->Crouching(true);
    body->Jump();
    EXPECT_TRUE(animator->GetBool("jump"));
    EXPECT_FALSE(animator->GetBool("crouch"));
    EXPECT_FALSE(body->crouching);
    LandStateBehaviour land;
    land.OnStateExit(*animator, {}, 0);
    EXPECT_FALSE(animator->GetBool("jump"));
}

// The hub's events are raised here, not methods of the body, so this also covers the link made by
// Initialize. Respawning switches the IK on again even though the climb was never ended with
// Climbing(false).
TEST_F(BodyAnimationTest, DeathAndRespawnResetTheFlags) {
    body->Crouching(true);
    body->Climbing(true);
    hub->playerDied();
    EXPECT_FALSE(body->crouching);
    EXPECT_FALSE(body->climbing);
    EXPECT_FALSE(ik->Enabled());
    hub->playerRespawned();
    EXPECT_TRUE(ik->Enabled());
}

// A value set while the model is inactive is lost, not queued: the crouch flag is still false
// after reactivation and has to be set again.
TEST_F(BodyAnimationTest, GuardedSettersAreDroppedWhileTheModelIsInactive) {
    body->Object().SetActive(false);
    body->SetBool("crouch", true);
    body->SetFloat("hor", 1);
    body->Object().SetActive(true);
    EXPECT_FALSE(animator->GetBool("crouch"));
    body->SetBool("crouch", true);
    EXPECT_TRUE(animator->GetBool("crouch"));
}

// Without the toggle, movement leaves the IK alone. With it, input (0, 1) switches the IK off and
// (-1, 0) switches it on.
TEST_F(BodyAnimationTest, SidewaysInputSwitchesAimOnlyWithTheToggle) {
    body->OnMovementDetected(0, 1);
    EXPECT_TRUE(ik->Enabled());
    body->isAimIkToggleEnabled = true;
    body->OnMovementDetected(0, 1);
    EXPECT_FALSE(ik->Enabled());
    body->OnMovementDetected(-1, 0);
    EXPECT_TRUE(ik->Enabled());
}

// The comparisons are between shared pointers, so they ask for the same controller object and not
// an equal one. Going back to the default must therefore reuse the stored override controller,
// together with the overrides it holds.
TEST_F(BodyAnimationTest, TheAvatarPlaysItsOwnCopyOfTheController) {
    auto own = animator->RuntimeController();
    EXPECT_EQ(own, body->overrideController);
    body->SetRuntimeAnimatorController(Body());
    body->SetDefaultRuntimeAnimatorController();
    EXPECT_EQ(animator->RuntimeController(), own);
}

class BodyAssetTest : public bodytest::BodyTest {};

// A name missing from the list is not ignored by SetTexture: GetTexture finds null for "Snow", and
// the renderer loses the skin it had.
TEST_F(BodyAssetTest, NamedTexturesGoOnRenderersAndComeOffAgain) {
    SceneObject& atlas = SceneObject::Create("PlayerTextureReferences");
    // Kept inactive until the list is filled, so the component comes alive with its textures
    // known.
    atlas.SetActive(false);
    auto& references = atlas.AddComponent<TextureReferencesByName>();
    auto skin = std::make_shared<Texture>(2, 2);
    references.m_texturesList = {{"Desert", skin}};
    atlas.SetActive(true);
    auto& renderer = SceneObject::Create("Body").AddComponent<MeshRenderer>();

    references.SetTexture(renderer, "Desert");
    EXPECT_EQ(renderer.material().mainTexture, skin);
    EXPECT_EQ(references.GetTexture("Snow"), nullptr);
    references.SetTexture(renderer, "Snow");
    EXPECT_EQ(renderer.material().mainTexture, nullptr);
    EXPECT_EQ(references.References().size(), 1u);
    references.SetTexture(renderer, "Desert");
    // CleanUp works in both directions: it takes the texture off the renderer that wears it and
    // forgets the names, so "Desert" is no longer found afterwards.
    references.CleanUp();
    EXPECT_EQ(renderer.material().mainTexture, nullptr);
    EXPECT_EQ(references.GetTexture("Desert"), nullptr);
}

// Overrides are applied when the overrider becomes active in the hierarchy, and the last
// skipLastElements pairs are left out. With two pairs and the default setting only the fire clip
// is replaced.
TEST_F(BodyAssetTest, ClipOverridesLeaveOutTheLastPairsAndNeedAnActiveObject) {
    auto fire = animtest::Turn("troopersmg3fire", 1, 0);
    auto aim = animtest::Turn("troopersmg3aim", 1, 0);
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("fire", fire);
    c->layers[0].AddState("aim", aim);
    auto overrides = std::make_shared<AnimatorOverrideController>(c);

    SceneObject& parent = SceneObject::Create("Weapon");
    SceneObject& model = SceneObject::Create("Model", &parent.GetTransform());
    model.SetActive(false);
    auto& animator = model.AddComponent<Animator>();
    animator.SetRuntimeController(overrides);
    auto& overrider = model.AddComponent<WeaponAnimationClipsOverrider>();
    // Despite its name this field takes the Animator; the override controller is the one set on
    // that animator just above.
    overrider.animatorOverrideController = &animator;
    auto newFire = animtest::Turn("trooperfire", 1, 0);
    auto newAim = animtest::Turn("trooperaim", 1, 0);
    overrider.animationOverrideClipsName_ClipPairs = {{"troopersmg3fire", newFire}, {"troopersmg3aim", newAim}};

    // The model's own flag is now on while its parent is off, so the model is not active in the
    // hierarchy and no clip may change. Activating the parent is what applies them.
    parent.SetActive(false);
    model.SetActive(true);
    EXPECT_EQ(overrides->GetOverride("troopersmg3fire"), nullptr) << "enabled under an inactive parent";
    parent.SetActive(true);
    EXPECT_EQ(overrides->GetOverride("troopersmg3fire"), newFire);
    EXPECT_EQ(overrides->GetOverride("troopersmg3aim"), nullptr) << "the last pair is left out";

    overrider.skipLastElements = 2;
    // The override from the first part is removed first, otherwise it would still be there and
    // hide whether the next activation applied anything.
    overrides->SetOverride("troopersmg3fire", nullptr);
    // Off and on again makes the component go through its activation once more, this time with two
    // pairs and a skip of two.
    model.SetActive(false);
    model.SetActive(true);
    EXPECT_EQ(overrides->GetOverride("troopersmg3fire"), nullptr) << "a list no longer than the skip applies nothing";
}

}  // namespace

}  // namespace body_animation_test
