// The decision cycle: its pace, steering the agent, sprint, melee and aim, performance mode,
// the dodge countdown, and a pass that finds no behaviour.

#include "game/bots/brain_fixture.h"

namespace brain_cycle_test {

using namespace braintest;

namespace {

class BrainCycleTest : public BrainTest {
protected:
    // The result is dereferenced unchecked, so the bot must have been made with countingWalker
    // set.
    CountingWalker& Walker(const Bot& b) { return *b.root->GetComponent<CountingWalker>(); }
};

TEST_F(BrainCycleTest, TheAgentIsSteeredOnlyWhenTheTargetPointMoves) {
    ProbedBot b = MakeProbedBot({.countingWalker = true});
    CountingWalker& walker = Walker(b);
    b.idle->targetVector = {10, 0, 0};
    b.brain->StartAiBehavior();
    EXPECT_EQ(b.idle->cycles, 1) << "the first pass runs at once";
    ASSERT_EQ(walker.destinations.size(), 1u);
    EXPECT_EQ(b.agent->destination(), engine::Vector3(10, 0, 0));

    // Passes fall at 0, 0.2, 0.4, 0.6 and 0.8 s, which makes five. Stopping at 0.9 s, midway
    // between two passes, means that each later run of 0.2 s holds exactly one.
    Run(0.9f);
    EXPECT_EQ(b.idle->cycles, 5) << "a pass every 0.2 s";
    EXPECT_EQ(walker.destinations.size(), 1u);

    // The walker records each order it gets, so its list shows whether the point was sent again,
    // which the agent's destination alone could not tell.
    b.idle->targetVector = {10.0001f, 0, 0};  // moved by less than the threshold
    Run(0.2f);
    EXPECT_EQ(walker.destinations.size(), 1u);

    b.idle->targetVector = {12, 0, 5};
    Run(0.2f);
    ASSERT_EQ(walker.destinations.size(), 2u);
    EXPECT_EQ(walker.destinations.back(), engine::Vector3(12, 0, 5));
    EXPECT_EQ(b.agent->destination(), engine::Vector3(12, 0, 5));
    EXPECT_EQ(b.brain->vectorLast, engine::Vector3(12, 0, 5));
}

TEST_F(BrainCycleTest, FarFromItsPointAnEngagedBotSprintsNearItAimsAndInReachItMelees) {
    ProbedBot b = MakeProbedBot();
    b.brain->canSprint = true;
    b.brain->canMelee = true;
    // Dodging is off here so that a side-step cannot take over from the combat behaviour whose
    // points drive the test.
    b.brain->shouldTryAndDodge = false;
    engine::Transform& enemy = Enemy({20, 1, 0});
    b.brain->SetMyTarget(&enemy, nullptr);
    b.brain->StartEngage();
    // The enemy stands 20 m off, which is inside the sprint distance, so it is the distance to the
    // target point that sets off the sprint.
    b.combat->targetVector = {30, 0, 0};  // beyond the 25 m sprint distance
    b.brain->StartAiBehavior();
    EXPECT_TRUE(b.brain->isSprinting);
    EXPECT_TRUE(b.animation->sprinting);
    EXPECT_FLOAT_EQ(b.agent->speed, 10);
    EXPECT_FALSE(b.aim->isEnabled);

    b.combat->targetVector = {10, 0, 0};
    Run(0.2f);
    EXPECT_FALSE(b.animation->sprinting);
    EXPECT_FLOAT_EQ(b.agent->speed, 8);
    EXPECT_TRUE(b.aim->isEnabled);

    enemy.SetPosition({1.5f, 0, 0});  // inside the 2 m melee reach
    Run(0.2f);
    EXPECT_TRUE(b.brain->isMeleeing);
    EXPECT_FALSE(b.brain->isSprinting);
    EXPECT_FALSE(b.aim->isEnabled);
    // Ending the melee gives back speed and aim within the call itself; no pass runs before the
    // checks.
    b.brain->StopMelee();
    EXPECT_FALSE(b.brain->isMeleeing);
    EXPECT_FLOAT_EQ(b.agent->speed, 8);
    EXPECT_TRUE(b.aim->isEnabled);
}

// Both triggers are met, with the enemy 1 m away and the point 30 m away. The sprint and melee
// switches stay as the fixture sets them, so they alone keep the bot at its run speed of 8.
TEST_F(BrainCycleTest, AGameBotNeverSprintsNorMelees) {
    ProbedBot b = MakeProbedBot();
    b.brain->shouldTryAndDodge = false;
    b.brain->SetMyTarget(&Enemy({1, 0, 0}), nullptr);
    b.brain->StartEngage();
    b.combat->targetVector = {30, 0, 0};
    b.brain->StartAiBehavior();
    Run(1);
    EXPECT_FALSE(b.brain->isSprinting);
    EXPECT_FALSE(b.brain->isMeleeing);
    EXPECT_FLOAT_EQ(b.agent->speed, 8);
}

TEST_F(BrainCycleTest, AnEngagedBotDodgesWhenItsCountdownRunsOutOnlyWithTheEnemyInSightAndAway) {
    struct Row {
        const char* what;
        engine::Vector3 enemy;
        bool wall;
        bool dodges;
    };
    // The wall fills x 4 to 5 and cuts the view to the same enemy as in the first row, so these
    // two rows differ in sight alone. The third differs in distance alone.
    const Row rows[] = {
        {"in plain sight", {10, 1, 0}, false, true},
        {"behind a wall", {10, 1, 0}, true, false},
        {"too close", {4, 1, 0}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ProbedBot b = MakeProbedBot();
        engine::SceneObject* wall = row.wall ? &Wall(4, 5, -3, 3).Object() : nullptr;
        b.brain->SetMyTarget(&Enemy(row.enemy), nullptr);
        b.brain->StartEngage();
        // A negative value stands for a countdown that has run out, so one frame is enough. The
        // decision cycle is not started here, which shows that the countdown runs with the frames
        // and not with the passes.
        b.brain->timeUntilNextDodge = -1;
        Frame(kStep);
        EXPECT_EQ(b.root->GetComponent<bots::Dodge>() != nullptr, row.dodges);
        EXPECT_EQ(b.brain->hasOverrideBehaviour(), row.dodges);
        EXPECT_EQ(b.brain->shouldTryAndDodge, !row.dodges) << "a pause follows a dodge";
        EXPECT_GE(b.brain->timeUntilNextDodge, 0) << "a new countdown";
        engine::Destroy(*b.root);
        if (wall) engine::Destroy(*wall);
        // Destroy takes effect at the end of a frame, so one is run to clear the bot and wall
        // before the next row.
        Frame(kStep);
    }
}

// The gun asks for a grenade toss between the dodge's install and the pass that starts it: the
// bot side-steps, then fights on where its combat behaviour sends it.
TEST_F(BrainCycleTest, AGrenadeTossAskedForBeforeADodgeIsUnderWayLeavesTheBotWalking) {
    ProbedBot b = MakeProbedBot();
    b.brain->SetMyTarget(&Enemy({10, 1, 0}), nullptr);
    b.brain->StartEngage();
    b.combat->targetVector = {0, 0, 38};  // beyond the bot's stopping distance
    b.brain->StartAiBehavior();
    // Called directly, the check installs the dodge at once as an override, but isDodging stays
    // false until a pass runs it. The toss is asked for in exactly that gap.
    b.brain->CheckToSeeIfWeShouldDodge();
    engine::Ref<bots::Dodge> dodge(b.root->GetComponent<bots::Dodge>());
    ASSERT_TRUE(dodge);
    ASSERT_FALSE(b.brain->isDodging) << "it starts at the next pass";

    b.brain->ThrowGrenade(nullptr, {9, 0, 0}, &Enemy({0, 1, 0}));
    // The toss is turned down while the dodge is installed: no component was added and the agent
    // was not switched off. Had it been, the dodge's single order to the agent would have been
    // lost.
    EXPECT_TRUE(b.agent->Enabled());
    EXPECT_EQ(b.root->GetComponent<bots::ThrowGrenade>(), nullptr);

    Run(1.5f);
    EXPECT_FALSE(dodge) << "the dodge is over";
    EXPECT_FALSE(b.brain->isDodging);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), b.combat);
    EXPECT_EQ(b.agent->destination(), engine::Vector3(0, 0, 38));
    EXPECT_GT(b.root->GetTransform().Position().z, 3) << "walking there";
}

TEST_F(BrainCycleTest, PerformanceModeDecidesEveryTwoSecondsAndNeverCountsDownToADodge) {
    // The mode is static and so shared by all bots; it is set before the bot is made.
    bots::ControllerScript::pMode = true;
    ProbedBot b = MakeProbedBot();
    b.brain->SetMyTarget(&Enemy({10, 1, 0}), nullptr);
    b.brain->StartEngage();
    b.aim->Deactivate();
    b.brain->timeUntilNextDodge = -1;
    b.brain->StartAiBehavior();
    EXPECT_EQ(b.combat->cycles, 1);
    EXPECT_TRUE(b.aim->isEnabled) << "a target and engaged";
    // Passes come at 0 s and 2 s, and the next is due at 4 s, so three seconds give a count of 2.
    Run(3);
    EXPECT_EQ(b.combat->cycles, 2);
    EXPECT_EQ(b.brain->timeUntilNextDodge, -1);
    EXPECT_EQ(b.root->GetComponent<bots::Dodge>(), nullptr);

    b.brain->RemoveMyTarget();
    // This carries the time from 3 s to 4.2 s and so takes in the pass at 4 s, which finds no
    // target and switches the aim off.
    Run(1.2f);
    EXPECT_FALSE(b.aim->isEnabled);
}

TEST_F(BrainCycleTest, APassBetweenAnOverridesRemovalAndTheNextLateStepMeasuresNothing) {
    ProbedBot b = MakeProbedBot({.countingWalker = true});
    b.brain->canSprint = true;
    b.brain->shouldTryAndDodge = false;
    b.brain->cycleTime = 0;  // a pass every frame, ahead of the late step
    b.brain->SetMyTarget(&Enemy({20, 1, 0}), nullptr);
    b.brain->StartEngage();
    b.combat->targetVector = {35, 0, 0};
    // A plain probe stands in for the dodge, so its cycles can be counted and its removal timed by
    // the test.
    Probe& dodge = b.root->AddComponent<Probe>();
    dodge.targetVector = {0, 0, 3};
    b.brain->SetOverrideBehaviour(&dodge, true);
    b.brain->StartAiBehavior();
    Frame(kStep);
    ASSERT_EQ(dodge.cycles, 2) << "a pass at once and one in the frame";
    ASSERT_EQ(Walker(b).destinations.size(), 1u);
    ASSERT_FALSE(b.brain->isSprinting);

    // Removed at once rather than at the end of a frame, so the brain's current behaviour is
    // already gone when the next pass runs.
    engine::DestroyImmediate(dodge);
    Frame(kStep);  // this frame's pass finds no behaviour; its late step brings combat back
    EXPECT_EQ(b.combat->cycles, 0) << "the pass ran before combat came back";
    EXPECT_EQ(b.brain->currentBehaviour.Get(), b.combat);
    EXPECT_EQ(Walker(b).destinations.size(), 1u);
    // vectorLast still holds the override's point. The combat point lies 35 m away, beyond the
    // sprint distance, so a pass that had measured it would have started a sprint in this frame.
    EXPECT_EQ(b.brain->vectorLast, engine::Vector3(0, 0, 3));
    EXPECT_FALSE(b.brain->isSprinting);

    Frame(kStep);
    EXPECT_EQ(b.combat->cycles, 1) << "one pass a frame";
    EXPECT_EQ(Walker(b).destinations.back(), engine::Vector3(35, 0, 0));
    EXPECT_TRUE(b.brain->isSprinting);
}

}  // namespace

}  // namespace brain_cycle_test
