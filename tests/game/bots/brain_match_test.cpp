// The brain and the match: when it starts, and how death, respawn, round end and restart stop and
// resume it.

#include "game/bots/brain_fixture.h"

namespace brain_match_test {

using namespace braintest;

namespace {

// Drives a whole bot through match events raised by hand and reads the Probes' counters to see
// what the brain still does. The cycles counter follows the decision passes, which come 0.2 s
// apart, and the frames counter follows the per-frame step, so a bot that idles without deciding
// differs from one that is switched off. The offline flag has to be settled before the bot is
// made, because it decides whether the brain's start also starts the cycle.
class BrainMatchTest : public BrainTest {};

TEST_F(BrainMatchTest, OfflineTheBotOnlyIdlesInPlaceUntilTheGameStarts) {
    ProbedBot b = MakeProbedBot();
    b.idle->targetVector = {10, 0, 0};
    Run(1);
    EXPECT_EQ(b.idle->cycles, 0);
    EXPECT_GT(b.idle->frames, 0) << "the per-frame step runs";
    EXPECT_FALSE(b.agent->hasPath());

    hubtest::CountingGameManager& controller = MakeController();  // comes after the bot
    Run(0.5f);
    // The event makes the first pass at once and the next two follow 0.2 s and 0.4 s later, so the
    // count is 3 after 0.45 s.
    controller.gameStart();
    EXPECT_EQ(b.idle->cycles, 1);
    EXPECT_TRUE(b.agent->hasPath());
    Run(0.45f);
    EXPECT_EQ(b.idle->cycles, 3);
}

TEST_F(BrainMatchTest, InARoomTheBotDecidesFromItsStart) {
    modes->isOfflineCampaignMode = false;
    MakeController();
    ProbedBot b = MakeProbedBot();
    EXPECT_TRUE(b.brain->aiRoutine.Running());
    // The pass made at the bot's start comes before MakeProbedBot adds the Probes, so they count
    // the ones at about 0.2 s and 0.4 s.
    Run(0.45f);
    EXPECT_EQ(b.idle->cycles, 2);
    controller->gameStart();
    Run(0.4f);
    EXPECT_EQ(b.idle->cycles, 4) << "the game start adds no second cycle";
}

TEST_F(BrainMatchTest, DeathStopsTheBotAndItsRespawnResumesTheSameCycleAndBehaviours) {
    modes->isOfflineCampaignMode = false;
    ProbedBot b = MakeProbedBot();
    Run(0.5f);
    b.avatar.hub->MakePlayerDead(false);
    EXPECT_FALSE(b.brain->Enabled());
    EXPECT_FALSE(b.gun->Enabled());
    EXPECT_FALSE(b.aim->Enabled());
    EXPECT_FALSE(b.agent->Enabled());
    const int cycles = b.idle->cycles, frames = b.idle->frames;
    // Stays just under the shortest respawn time; with the 3.2 s below it makes 7.1 s, which is
    // past the longest.
    Run(3.9f);
    EXPECT_EQ(b.idle->cycles, cycles) << "passes only wait";
    EXPECT_EQ(b.idle->frames, frames);
    // The cycle's sequence outlives the switched-off brain, so the respawn can pick it up without
    // starting another.
    EXPECT_TRUE(b.brain->aiRoutine.Running());

    Run(3.2f);  // bots come back 4 to 7 s after their death
    ASSERT_TRUE(b.avatar.hub->IsAlive());
    EXPECT_TRUE(b.brain->Enabled());
    EXPECT_TRUE(b.gun->Enabled());
    EXPECT_TRUE(b.animation->Enabled());
    EXPECT_TRUE(b.aim->Enabled());
    EXPECT_TRUE(b.agent->Enabled());
    EXPECT_FALSE(b.agent->isStopped);
    Run(0.5f);
    EXPECT_GT(b.idle->cycles, cycles);
    EXPECT_EQ(b.brain->idleBehaviour.Get(), b.idle) << "the start was not run again";
    EXPECT_EQ(b.brain->combatBehaviour.Get(), b.combat);
    EXPECT_EQ(b.brain->currentBehaviour.Get(), b.idle);
}

TEST_F(BrainMatchTest, TheRoundEndStopsTheBotAndTheNextRoundResumesIt) {
    modes->isOfflineCampaignMode = false;
    MakeController();
    ProbedBot b = MakeProbedBot();
    Run(0.5f);
    controller->roundLimitReached();
    EXPECT_FALSE(b.brain->Enabled());
    EXPECT_FALSE(b.agent->Enabled());
    const int cycles = b.idle->cycles;
    Run(1);
    EXPECT_EQ(b.idle->cycles, cycles);

    match::GameManager::gameRestart->Invoke();
    EXPECT_TRUE(b.brain->Enabled());
    EXPECT_TRUE(b.agent->Enabled());
    Run(0.5f);
    EXPECT_GT(b.idle->cycles, cycles);
}

TEST_F(BrainMatchTest, ARemovedBrainEndsItsCycleAndLeavesTheMatchAndTheAvatar) {
    modes->isOfflineCampaignMode = false;
    MakeController();
    ProbedBot b = MakeProbedBot();
    Run(2.5f);  // the avatar's own subscriptions are made by then
    const auto starts = controller->gameStart.Count(), ends = controller->roundLimitReached.Count();
    const auto restarts = match::GameManager::gameRestart->Count();
    const auto deaths = b.avatar.hub->playerDied.Count(), respawns = b.avatar.hub->playerRespawned.Count();
    // The handle is copied out because the brain that holds it is gone after the next frame.
    engine::SequenceHandle cycle = b.brain->aiRoutine;
    engine::Destroy(*b.brain);
    Frame(kStep);
    EXPECT_FALSE(cycle.Running());
    EXPECT_EQ(controller->gameStart.Count(), starts - 1);
    EXPECT_EQ(controller->roundLimitReached.Count(), ends - 1);
    EXPECT_EQ(match::GameManager::gameRestart->Count(), restarts - 1);
    EXPECT_EQ(b.avatar.hub->playerDied.Count(), deaths - 1);
    EXPECT_EQ(b.avatar.hub->playerRespawned.Count(), respawns - 1);
    // Nothing is checked after this: the gun, aim, animation and voice just have to keep running
    // without their brain.
    Run(0.5f);
}

TEST_F(BrainMatchTest, WithoutARegistryTheBrainSwitchesItselfOff) {
    modes->isOfflineCampaignMode = false;
    // Cleared before the bot is made, since the fixture's constructor has already set it.
    bots::ControllerScript::currentController = nullptr;
    ProbedBot b = MakeProbedBot();
    EXPECT_FALSE(b.brain->Enabled());
    Run(1);
    EXPECT_EQ(b.idle->cycles, 0);
}

}  // namespace

}  // namespace brain_match_test
