// Which behaviour runs: the standing ones, the kinds the brain makes, the overrides and their lock.

#include <functional>
#include <typeindex>

#include "game/bots/brain_fixture.h"

namespace brain_switching_test {

using namespace braintest;
using bots::BaseScript;
using bots::CustomAIBehaviour;

namespace {

// Checks which behaviour is current after each call that may change it. Standing behaviours are
// kept in their own slots on the brain and an override only takes the current place, so tests
// compare the slots and the current one separately. Counting the behaviour components on the bot
// shows whether a refused trigger still made something.
class BrainSwitchingTest : public BrainTest {
protected:
    // Gives the dynamic type, so a Wander held as a CustomAIBehaviour compares equal to Wander. A
    // null pointer gives the type of void, which equals no behaviour's type, so a missing
    // behaviour fails the comparison instead of being dereferenced.
    static std::type_index TypeOf(const CustomAIBehaviour* b) { return b ? typeid(*b) : typeid(void); }
};

TEST_F(BrainSwitchingTest, AGameBotFightsFromCoverAndWandersWhenIdle) {
    // With customKinds off the brain keeps its own default kinds and makes both standing
    // behaviours in its start, which runs in the next frame.
    Bot b = MakeBot({.customKinds = false});
    Frame(kStep);
    BaseScript& brain = *b.brain;
    EXPECT_EQ(TypeOf(brain.idleBehaviour.Get()), typeid(bots::Wander));
    EXPECT_EQ(TypeOf(brain.combatBehaviour.Get()), typeid(bots::Cover));
    EXPECT_EQ(brain.currentBehaviour.Get(), brain.idleBehaviour.Get());
    EXPECT_FALSE(brain.canMelee || brain.canSprint || brain.canParkour);
    // A squared range can be compared with a squared distance without a root: 4 stands for 2 units
    // and 625 for 25.
    EXPECT_FLOAT_EQ(brain.meleeRange, 4) << "kept squared";
    EXPECT_FLOAT_EQ(brain.distFromTargetToSprint, 625) << "kept squared";
    ASSERT_TRUE(brain.navI);
    EXPECT_EQ(brain.navI->agent.Get(), b.agent);
    EXPECT_FLOAT_EQ(b.agent->speed, 5) << "idle speed";
    EXPECT_FALSE(b.aim->isEnabled) << "the aim starts off";

    // Engaging switches three things together: the current behaviour, the agent's speed and the
    // aim. Ending the engagement must put all three back.
    brain.StartEngage();
    EXPECT_EQ(brain.currentBehaviour.Get(), brain.combatBehaviour.Get());
    EXPECT_FLOAT_EQ(b.agent->speed, 8);
    EXPECT_TRUE(b.aim->isEnabled);
    EXPECT_TRUE(b.animation->setHashes);

    brain.EndEngage();
    EXPECT_EQ(brain.currentBehaviour.Get(), brain.idleBehaviour.Get());
    EXPECT_FLOAT_EQ(b.agent->speed, 5);
    EXPECT_FALSE(b.aim->isEnabled);
}

TEST_F(BrainSwitchingTest, EachKindMakesItsOwnBehaviourInitiatedOnTheBot) {
    Bot b = MakeBot();
    Frame(kStep);
    // Set ahead of the loop because the table includes the run from a grenade, which needs
    // something to run from.
    b.brain->transformToRunFrom = &Enemy({3, 0, 0});
    using K = BaseScript::AIBehaviour;
    const std::pair<K, std::type_index> table[] = {
        {K::GoToMoveTarget, typeid(bots::ChargeTarget)},
        {K::Cover, typeid(bots::Cover)},
        {K::Search, typeid(bots::Search)},
        {K::Dodging, typeid(bots::Dodge)},
        {K::Patrolling, typeid(bots::Patrol)},
        {K::Wander, typeid(bots::Wander)},
        {K::UseDynamicObject, typeid(bots::DynamicObject)},
        {K::InvestigateSound, typeid(bots::InvestigateSound)},
        {K::MoveToTransform, typeid(bots::MoveToTransform)},
        {K::RunFromGrenade, typeid(bots::RunAwayFromGrenade)},
        {K::Skirmish, typeid(bots::Skirmish)},
        {K::Parkour, typeid(bots::Parkour)},
        {K::Stagger, typeid(bots::Stagger)},
        {K::ThrowGrenade, typeid(bots::ThrowGrenade)},
    };
    // GetNewBehaviour adds the component to the bot and initiates it but does not install it, so
    // the whole table can run on one bot and the made behaviours pile up there.
    for (const auto& [kind, type] : table) {
        SCOPED_TRACE(static_cast<int>(kind));
        CustomAIBehaviour* made = b.brain->GetNewBehaviour(kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(TypeOf(made), type);
        EXPECT_EQ(&made->Object(), b.root);
        EXPECT_EQ(made->baseScript.Get(), b.brain) << "initiated";
        EXPECT_EQ(made->navI.Get(), b.brain->navI.Get());
        EXPECT_EQ(made->layerMask, registry->layerMask);
    }
    // Counted after the loop, so it includes the 14 behaviours just made. A custom kind has no
    // class for the brain to make, so null comes back and the count stays put.
    const int before = Behaviours(b);
    EXPECT_EQ(b.brain->GetNewBehaviour(K::Custom), nullptr);
    EXPECT_EQ(Behaviours(b), before);
}

// Each row fires one trigger on a fresh bot, because an override left by one row would affect the
// next. All of them mark an override as in use, but only the locking ones make
// hasOverrideBehaviour true.
TEST_F(BrainSwitchingTest, EachTriggerInstallsItsOverrideLockingOrNot) {
    struct Row {
        const char* trigger;
        std::function<void(ProbedBot&)> fire;
        std::type_index type;
        bool locking;
    };
    const Row rows[] = {
        {"dodge",
         [this](ProbedBot& b) {
             // The dodge check is given a target first, since it is a reaction to an enemy.
             b.brain->SetMyTarget(&Enemy({10, 1, 0}), nullptr);
             b.brain->CheckToSeeIfWeShouldDodge();
         },
         typeid(bots::Dodge), true},
        {"grenade warning",
         [this](ProbedBot& b) {
             b.brain->WarnOfGrenade(&Enemy({2, 0, 0}), 6);
         },
         typeid(bots::RunAwayFromGrenade), true},
        {"dynamic object",
         [this](ProbedBot& b) {
             EXPECT_TRUE(b.brain->SetDynamicObject(&Enemy({4, 0, 0}), "Open", "Push", false));
         },
         typeid(bots::DynamicObject), true},
        {"parkour", [](ProbedBot& b) { b.brain->StartParkour(); }, typeid(bots::Parkour), true},
        {"sound",
         [this](ProbedBot& b) {
             // HearSound is a sequence, so it has to be started as a coroutine and given some
             // frames before its noise position and behaviour can be read.
             b.brain->StartCoroutine("HearSound", b.brain->HearSound({6, 0, 6}));
             Run(0.15f);
             EXPECT_EQ(b.brain->lastHeardNoisePos, engine::Vector3(6, 0, 6));
         },
         typeid(bots::InvestigateSound), false},
        {"stagger", [](ProbedBot& b) { b.brain->StaggerAgent(); }, typeid(bots::Stagger), false},
        {"grenade throw",
         [this](ProbedBot& b) {
             b.brain->ThrowGrenade(nullptr, {9, 0, 0}, &Enemy({0, 1, 0}));
             EXPECT_EQ(b.brain->targetPos, engine::Vector3(9, 0, 0));
         },
         typeid(bots::ThrowGrenade), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trigger);
        ProbedBot b = MakeProbedBot();
        row.fire(b);
        EXPECT_EQ(TypeOf(b.brain->currentBehaviour.Get()), row.type);
        EXPECT_EQ(b.brain->hasOverrideBehaviour(), row.locking);
        EXPECT_TRUE(b.brain->usingOverrideBehaviour);
        // At least one and not an exact number, because a switch ends the outgoing behaviour twice
        // and a row may switch more than once.
        EXPECT_GE(b.idle->ends, 1) << "the standing behaviour was ended";
        EXPECT_EQ(b.brain->idleBehaviour.Get(), b.idle) << "and kept";
        engine::Destroy(*b.root);
        Frame(kStep);
    }
}

/// A walker that can be told it stands on an off-mesh link.
class LinkWalker : public bots::NavmeshInterface {
public:
    bool onLink = false;
    bool OnNavmeshLink() override { return onLink; }
};

// Crosses nine bot states with two triggers, a new bot for each pair. Advanced cover blocks only
// when both flags are set: hiding in plain cover, or using advanced cover while out of it, leaves
// the bot free.
TEST_F(BrainSwitchingTest, AStaggerAndAGrenadeThrowWaitWhileTheBotIsBusyOrHidingInAdvancedCover) {
    struct Row {
        const char* state;
        std::function<void(ProbedBot&)> set;
        bool free;
    };
    const Row rows[] = {
        {"free", [](ProbedBot&) {}, true},
        {"staggered", [](ProbedBot& b) { b.brain->isStaggered = true; }, false},
        {"dodging", [](ProbedBot& b) { b.brain->isDodging = true; }, false},
        {"meleeing", [](ProbedBot& b) { b.brain->isMeleeing = true; }, false},
        {"in parkour", [](ProbedBot& b) { b.brain->inParkour = true; }, false},
        {"on an off-mesh link",
         [](ProbedBot& b) {
             // Stands in for a real link, so the arena needs no gap in its mesh. The brain took
             // its walker at its start, so this one is initialized by hand and put in its place.
             auto& walker = b.root->AddComponent<LinkWalker>();
             walker.Initialize(*b.root);
             walker.onLink = true;
             b.brain->navI = &walker;
         },
         false},
        {"in advanced cover", [](ProbedBot& b) { b.brain->useAdvancedCover = b.brain->inCover = true; }, false},
        {"in plain cover", [](ProbedBot& b) { b.brain->inCover = true; }, true},
        {"out of advanced cover", [](ProbedBot& b) { b.brain->useAdvancedCover = true; }, true},
    };
    using Trigger = std::pair<const char*, std::function<void(ProbedBot&)>>;
    const Trigger triggers[] = {
        {"stagger", [](ProbedBot& b) { b.brain->StaggerAgent(); }},
        {"grenade throw",
         [this](ProbedBot& b) {
             b.brain->ThrowGrenade(nullptr, {9, 0, 0}, &Enemy({0, 1, 0}));
         }},
    };
    for (const Row& row : rows) {
        for (const auto& [what, fire] : triggers) {
            SCOPED_TRACE(::testing::Message() << what << " " << row.state);
            ProbedBot b = MakeProbedBot();
            row.set(b);
            // Taken after the state is set, so that the difference below comes from the trigger
            // alone: one more behaviour for a free bot, none for a busy one.
            const int before = Behaviours(b);
            fire(b);
            EXPECT_EQ(b.brain->currentBehaviour.Get() != b.idle, row.free);
            EXPECT_EQ(Behaviours(b), before + (row.free ? 1 : 0)) << "nothing made while busy";
            engine::Destroy(*b.root);
            Frame(kStep);
        }
    }
}

TEST_F(BrainSwitchingTest, ALockingOverrideRefusesTheLockingTriggersBeforeMakingAnything) {
    ProbedBot b = MakeProbedBot();
    // Gives the dodge check a target, so that its refusal below comes from the lock and not from
    // having nobody to dodge.
    b.brain->SetMyTarget(&Enemy({10, 1, 0}), nullptr);
    Probe& lock = b.root->AddComponent<Probe>();
    b.brain->SetOverrideBehaviour(&lock, true);
    // Counted with the lock already on the bot, so any growth comes from a trigger.
    const int before = Behaviours(b);

    b.brain->CheckToSeeIfWeShouldDodge();
    b.brain->WarnOfGrenade(&Enemy({2, 0, 0}), 6);
    EXPECT_FALSE(b.brain->SetDynamicObject(&Enemy({4, 0, 0}), "Open", "Push", false));
    // A stagger and a toss would stand the bot still under the lock, its agent off.
    b.brain->StaggerAgent();
    b.brain->ThrowGrenade(nullptr, {9, 0, 0}, &Enemy({0, 1, 0}));
    EXPECT_EQ(Behaviours(b), before) << "nothing made";
    EXPECT_FALSE(b.brain->isStaggered);
    EXPECT_TRUE(b.agent->Enabled());
    // The lock also turns away a behaviour that is already made and is handed over directly.
    b.brain->SetOverrideBehaviour(b.combat, false);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &lock);

    // Parkour makes its behaviour first; it stays on the bot, never current.
    b.brain->StartParkour();
    EXPECT_EQ(Behaviours(b), before + 1);
    EXPECT_EQ(b.root->GetComponents<bots::Parkour>().size(), 1u);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &lock);
}

// Follows a locking override from its start to its release. The engagement ends while the lock
// holds, which leaves the current behaviour alone but decides that idle, not combat, comes next.
TEST_F(BrainSwitchingTest, AnOverrideKeepsTheBotUntilItEndsAndTheIdleOneReturnsTheFrameAfter) {
    ProbedBot b = MakeProbedBot();
    b.brain->StartEngage();
    ASSERT_EQ(b.brain->currentBehaviour.Get(), b.combat);
    Probe& lock = b.root->AddComponent<Probe>();
    b.brain->SetOverrideBehaviour(&lock, true);

    b.brain->EndEngage();  // the target is lost
    b.brain->SetIdleBehaviour(b.idle);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &lock);
    Run(0.5f);
    EXPECT_GT(lock.frames, 0);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &lock);

    // The end callback runs at once, but the component is destroyed at the end of the frame. The
    // first frame therefore leaves no current behaviour with the lock still set, and the second
    // lets the brain notice the gap, install idle and unlock.
    lock.KillBehaviour();
    EXPECT_EQ(lock.ends, 1);
    Frame(kStep);  // it goes at the end of this frame
    EXPECT_EQ(b.brain->currentBehaviour.Get(), nullptr);
    EXPECT_FALSE(b.brain->canOverrideBehaviour);
    Frame(kStep);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), b.idle);
    EXPECT_TRUE(b.brain->canOverrideBehaviour);
}

TEST_F(BrainSwitchingTest, ASquadOrderComesFirstThenCombatWhileEngagedThenIdle) {
    ProbedBot b = MakeProbedBot();
    ASSERT_EQ(b.brain->currentBehaviour.Get(), b.idle);
    // Installing the Probes may already have ended the idle one, so the switch is measured as a
    // difference.
    const int idleEnds = b.idle->ends;
    b.brain->StartEngage();
    EXPECT_EQ(b.brain->currentBehaviour.Get(), b.combat);
    EXPECT_EQ(b.idle->ends - idleEnds, 2) << "the outgoing behaviour is ended twice on a switch";

    Probe& order = b.root->AddComponent<Probe>();
    // Ended first, so that being engaged afterwards can only come from the order.
    b.brain->EndEngage();
    b.brain->SetTacticalBehaviour(&order);
    EXPECT_TRUE(b.brain->IsEnaging()) << "an order engages the bot";
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &order);
    b.brain->SetCombatBehaviour(b.combat);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &order);

    // Taking the order away does not end the engagement it began, so combat comes next, and idle
    // returns only after EndEngage.
    b.brain->SetTacticalBehaviour(nullptr);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), b.combat);
    b.brain->EndEngage();
    EXPECT_EQ(b.brain->currentBehaviour.Get(), b.idle);
}

TEST_F(BrainSwitchingTest, ABehaviourPlacedOnTheBotInstallsItselfByItsLevel) {
    Bot b = MakeBot();
    // Lets the brain's start finish before the behaviours arrive; theirs run in the following
    // frame and install them.
    Frame(kStep);
    Probe& idle = b.root->AddComponent<Probe>();
    idle.behaveLevel = bots::BehaviourLevel::Idle;
    Probe& combat = b.root->AddComponent<Probe>();
    combat.behaveLevel = bots::BehaviourLevel::Combat;
    // Keeps its default level, so its start must neither initiate nor install it.
    Probe& plain = b.root->AddComponent<Probe>();
    Frame(kStep);
    EXPECT_EQ(idle.initiated, 1);
    EXPECT_EQ(combat.initiated, 1);
    EXPECT_EQ(plain.initiated, 0) << "a level of None does nothing";
    EXPECT_EQ(b.brain->idleBehaviour.Get(), &idle);
    EXPECT_EQ(b.brain->combatBehaviour.Get(), &combat);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &idle);
    b.brain->StartEngage();
    EXPECT_EQ(b.brain->currentBehaviour.Get(), &combat);
}

}  // namespace

}  // namespace brain_switching_test
