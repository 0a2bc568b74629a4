// The short behaviours that end themselves: dodge, sound investigation, grenade flight, stagger and
// grenade toss.

#include <gtest/gtest.h>

#include <cstdint>

#include "behaviour_fixture.h"
#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/nav/off_mesh_link.h"
#include "game/bots/reaction_behaviours.h"
#include "game/player/player_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace behaviour_reaction_test {

using namespace behaviourtest;
using engine::Vector3;

namespace {
class BehaviourReactionTest : public BehaviourTest {
protected:
    /// Frames until the behaviour has gone (its component removed), at most `seconds`.
    float SecondsUntilGone(const engine::Ref<bots::CustomAIBehaviour>& b, float seconds) {
        float t = 0;
        // The reference turns false once the component is destroyed. If that does not happen the
        // result comes out at about the limit, so a caller tells a timeout from an end by the
        // value or by the reference.
        while (b && t < seconds) {
            Frame();
            t += 1.f / 60;
        }
        return t;
    }
};
}  // namespace

// One cycle starts the side-step, and from then on the behaviour ends by itself in the frame
// updates. The test checks the borrowed state while it runs, then that each value came back.
TEST_F(BehaviourReactionTest, DodgeSideStepsThreeUnitsWithItsFlagsAndGivesEverythingBack) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    // Two units differ from the 0 that applies during the dodge, so the restored value cannot be
    // mistaken for one that was simply left at 0.
    bot.agent->stoppingDistance = 2;
    const Vector3 start = bot.Position();
    auto& dodge = Add<bots::Dodge>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&dodge);
    Cycle(bot, dodge);
    const Vector3 right = bot.object->GetTransform().Right();
    const Vector3 expected = start + (dodge.dodgeRight ? right : -right) * 3;
    EXPECT_NEAR(dodge.targetVector.x, expected.x, 1e-4f);
    EXPECT_NEAR(dodge.targetVector.z, expected.z, 1e-4f);
    EXPECT_EQ(dodge.targetVector.y, start.y);

    EXPECT_TRUE(bot.brain->isDodging);
    EXPECT_FALSE(bot.aim->isEnabled);
    EXPECT_FALSE(bot.animation->currentlyRotating);
    EXPECT_EQ(bot.agent->speed, 6);
    EXPECT_EQ(bot.agent->acceleration, 10000);
    EXPECT_EQ(bot.agent->stoppingDistance, 0);
    // A further cycle in the middle of the dodge must leave it alone; a restart would measure
    // another three units from wherever the bot is by then.
    dodge.AICycle();
    EXPECT_TRUE(alive) << "no second dodge while one runs";

    const float took = SecondsUntilGone(alive, 2);
    EXPECT_NEAR(took, 0.5f + 1.f / 60, 0.04f) << "a frame for the path, then the dodging time";
    EXPECT_FALSE(bot.brain->isDodging);
    EXPECT_TRUE(bot.aim->isEnabled);
    EXPECT_EQ(bot.agent->speed, 8) << "the brain's run speed";
    EXPECT_EQ(bot.agent->acceleration, 30);
    EXPECT_EQ(bot.agent->stoppingDistance, 2);
    EXPECT_LT(Flat(bot.Position(), expected), 0.5f);
    EXPECT_GT(Flat(bot.Position(), start), 2.5f);

    // The turning resumes half a second after the end, whatever switched it off meanwhile.
    bot.animation->StopRot();
    // The two runs bracket the half second: after 0.4 s the turning is still off, and after 0.55 s
    // in all it is on again.
    Run(0.4f);
    EXPECT_FALSE(bot.animation->currentlyRotating);
    Run(0.15f);
    EXPECT_TRUE(bot.animation->currentlyRotating);
}

TEST_F(BehaviourReactionTest, ADrawBelowHalfDodgesToTheBodysRightAndAnyOtherToItsLeft) {
    Arena();
    // A seed whose first draw lies on the wanted side of one half.
    auto seedDrawing = [](bool low) {
        // The search starts at seed 1 and returns the first seed that fits. It needs no upper
        // limit, as both halves turn up within a few seeds.
        for (std::uint64_t seed = 1;; ++seed)
            if ((engine::RandomSource(seed).Value() < 0.5f) == low) return seed;
    };
    for (bool low : {true, false}) {
        SCOPED_TRACE(low ? "below half" : "half or more");
        Bot bot = MakeBot({0, 0, 0});
        bot.object->GetTransform().SetEulerAngles({0, 90, 0});  // its right is world -z
        auto& dodge = Add<bots::Dodge>(bot);
        // The generator is seeded after the behaviour is added and right before the cycle, so the
        // draw that picks the side is the first one. Anything drawing in between would shift the
        // sequence.
        engine::Device::Current().Rng().Seed(seedDrawing(low));
        Cycle(bot, dodge);
        EXPECT_EQ(dodge.dodgeRight, low);
        // With the bot turned by 90 degrees its right points along -z, so a low draw puts the
        // point at z -3 and a high one at z 3, with x staying at 0.
        EXPECT_NEAR(dodge.targetVector.z, low ? -3.f : 3.f, 1e-4f);
        EXPECT_NEAR(dodge.targetVector.x, 0, 1e-4f);
        engine::DestroyImmediate(*bot.object);
    }
}

TEST_F(BehaviourReactionTest, DodgeKeepsTheBotsHeightWhenTheBodyLeans) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    auto& body = Point(bot.Position(), "Body");
    // A body tilted by 30 degrees has a right vector with a vertical part. Three units along it
    // would change the height by 3 * 0.5 = 1.5 and cover 3 * 0.87 = 2.6 on the flat, so the height
    // has to be taken from the bot instead.
    body.SetEulerAngles({0, 0, 30});
    bot.animation->myAIBodyTransform = &body;
    auto& dodge = Add<bots::Dodge>(bot);
    Cycle(bot, dodge);
    EXPECT_EQ(dodge.targetVector.y, bot.Position().y);
    EXPECT_GT(Flat(dodge.targetVector, bot.Position()), 2.5f);
}

TEST_F(BehaviourReactionTest, DodgeIntoAWallEndsAtOnceWithoutMoving) {
    // There is a wall on both sides, since the side is drawn at random and either one must be
    // blocked within the three units.
    Wall(-1.5f, -1, -3, 3);
    Wall(1, 1.5f, -3, 3);
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    auto& dodge = Add<bots::Dodge>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&dodge);
    Cycle(bot, dodge);
    EXPECT_EQ(dodge.targetVector, Vector3::Zero());
    EXPECT_FALSE(bot.brain->isDodging);
    // The component is removed when the frame ends, not inside the cycle, so the reference is
    // checked after one more frame.
    Frame();
    EXPECT_FALSE(alive);
}

TEST_F(BehaviourReactionTest, DodgeAcrossAnOffMeshLinkSkipsTheWait) {
    // A narrow strip between two gaps, each spanned by a link to the floor beyond.
    auto floor = [](float x0, float x1) {
        auto& o = engine::SceneObject::Create("Floor");
        // The box is 1 high and centred at -0.5, which puts its top at height 0. For the floor
        // from 2 to 10 the centre is x 6 and the width 8.
        o.GetTransform().SetPosition({(x0 + x1) / 2, -0.5f, 0});
        o.AddComponent<engine::BoxCollider>().SetSize({x1 - x0, 1, 10});
    };
    floor(-1, 1);
    floor(2, 10);
    floor(-10, -2);
    // Each side gets a link from 0.3 inside the strip to x 3 or -3, which is where a three-unit
    // dodge ends. Both are needed because the side is random.
    for (float side : {1.f, -1.f}) {
        auto& s = engine::SceneObject::Create("LinkStart");
        s.GetTransform().SetPosition({0.3f * side, 0, 0});
        auto& e = engine::SceneObject::Create("LinkEnd");
        e.GetTransform().SetPosition({3 * side, 0, 0});
        auto& link = s.AddComponent<engine::OffMeshLink>();
        link.startTransform = &s.GetTransform();
        link.endTransform = &e.GetTransform();
    }
    // This test does not use Arena(), so it bakes the mesh and registers the controller itself.
    // The floors and links must exist before the bake, and the controller with its wall mask
    // before the bot.
    engine::NavMeshBuilder::BuildActive();
    controller_ = &engine::SceneObject::Create("AI Controller").AddComponent<bots::ControllerScript>();
    controller_->layerMask = kWallMask;
    bots::ControllerScript::currentController.Get() = controller_;

    Bot bot = MakeBot({0, 0, 0});
    auto& dodge = Add<bots::Dodge>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&dodge);
    Cycle(bot, dodge);
    ASSERT_TRUE(bot.brain->isDodging);
    // An ordinary dodge takes about half a second, so going in under 0.1 s shows that the dodging
    // time was not waited out.
    EXPECT_LT(SecondsUntilGone(alive, 2), 0.1f);
    EXPECT_FALSE(bot.brain->isDodging);
}

// The bot dies (or is stood still) as its side-step starts: the agent, switched off, drops the
// point, and the brain sends it only once. The dodge gives up instead of holding the bot for good.
TEST_F(BehaviourReactionTest, DodgeWhoseAgentDroppedThePointGivesUpAfterItsDodgingTime) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    bot.agent->stoppingDistance = 2;
    const Vector3 start = bot.Position();
    auto& dodge = Add<bots::Dodge>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&dodge);
    // The agent is off while the cycle sends the point and on again right after, so the dodge is
    // under way but its agent has no path to follow.
    bot.walker->DisableAgent();
    Cycle(bot, dodge);
    ASSERT_TRUE(bot.brain->isDodging);
    bot.walker->EnableAgent();  // back, as at a respawn, with no path

    // The dodging time alone is enough to end it. No path is ever ready, so a dodge that waited
    // for one first would run into the 3 s limit.
    EXPECT_NEAR(SecondsUntilGone(alive, 3), 0.5f, 0.05f);
    EXPECT_FALSE(bot.brain->isDodging);
    EXPECT_TRUE(bot.aim->isEnabled);
    EXPECT_EQ(bot.agent->speed, 8);
    EXPECT_EQ(bot.agent->acceleration, 30);
    EXPECT_EQ(bot.agent->stoppingDistance, 2);
    EXPECT_LT(Flat(bot.Position(), start), 1e-3f) << "no side-step was made";
}

TEST_F(BehaviourReactionTest, InvestigationWalksToTheNoiseAndStopsNearItOrWhenEngaging) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    bot.walker->SetSpeed(8);
    // The agent starts with a long path elsewhere, so the remaining distance is well above 5 and
    // the first cycle cannot take it for an arrival.
    bot.walker->SetDestination({20, 0, 0});
    bot.brain->lastHeardNoisePos = {0, 0, 20};
    auto& listen = Add<bots::InvestigateSound>(bot);
    EXPECT_EQ(listen.radiusToCallOffSearch, 5);
    engine::Ref<bots::CustomAIBehaviour> alive(&listen);
    Cycle(bot, listen);
    EXPECT_EQ(listen.targetVector, (Vector3{0, 0, 20}));
    EXPECT_EQ(bot.agent->destination().z, 20);
    float left = 0;
    for (int i = 0; i < 100 && alive; ++i) {
        Run(0.2f);
        // The distance is read before the cycle that may end the search, so the last value kept is
        // the one it was judged by. The check on the next line keeps a removed behaviour from
        // being cycled.
        left = bot.walker->GetRemainingDistance();
        if (alive) Cycle(bot, listen);
    }
    Frame();
    EXPECT_FALSE(alive);
    EXPECT_LT(left, 5);
    EXPECT_GT(bot.Position().z, 13);

    // A path to x -20 again leaves far more than 5 units to go, so it is the engaging flag that
    // ends this search and not an arrival.
    bot.walker->SetDestination({-20, 0, 0});
    auto& again = Add<bots::InvestigateSound>(bot);
    engine::Ref<bots::CustomAIBehaviour> second(&again);
    bot.brain->engaging = true;
    Cycle(bot, again);
    Frame();
    EXPECT_FALSE(second) << "an engaged bot drops the noise";
}

TEST_F(BehaviourReactionTest, InvestigationReplacedByTheBrainRemovesItself) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    auto& listen = Add<bots::InvestigateSound>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&listen);
    // Called the way the brain does when it swaps behaviours. The component then goes by itself at
    // the end of the frame, so no one else has to remove it.
    listen.OnEndBehaviour();
    Frame();
    EXPECT_FALSE(alive);
}

TEST_F(BehaviourReactionTest, GrenadeFlightLeavesTheReachOnTheMeshAndEndsOnArrival) {
    struct Case {
        const char* name;
        float reach;
        float atLeast;  ///< flat distance from the grenade where the flight ends
    };
    // The second reach is larger than the arena allows, so no point on the mesh can satisfy it.
    // The flight must still choose a reachable point, at least 25 units from the grenade.
    const Case cases[] = {
        {"a plain radius", 10, 10},
        {"a squared blast radius plus the buffer, beyond the arena", 52, 25},
    };
    Arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bot bot = MakeBot({0, 0, 0});
        bot.walker->SetSpeed(15);
        auto& grenade = Point({1, 0, 1}, "Grenade");
        // The grenade and the reach are set before the behaviour is added, because it plans at
        // that moment: the checks below find a target and a path without any cycle having run.
        bot.brain->transformToRunFrom = &grenade;
        bot.brain->distToRunFromGrenades = c.reach;
        auto& flight = Add<bots::RunAwayFromGrenade>(bot);
        engine::Ref<bots::CustomAIBehaviour> alive(&flight);
        engine::NavMeshHit onMesh;
        ASSERT_TRUE(engine::NavMesh::Active().SamplePosition(flight.targetVector, onMesh, 0.1f));
        EXPECT_GE(Flat(flight.targetVector, grenade.Position()), c.atLeast - 0.01f);
        // The dot product of the way to the target and the way to the grenade is negative when the
        // two lie more than 90 degrees apart.
        EXPECT_LT(Vector3::Dot(flight.targetVector - bot.Position(), grenade.Position() - bot.Position()), 0)
            << "away from the grenade";
        EXPECT_TRUE(bot.agent->hasPath()) << "planned at once";
        Drive(bot, alive, 10);
        EXPECT_FALSE(alive);
        EXPECT_GE(Flat(bot.Position(), grenade.Position()), c.atLeast - 1.1f);
        engine::DestroyImmediate(*bot.object);
        engine::DestroyImmediate(grenade.Object());
    }
}

TEST_F(BehaviourReactionTest, GrenadeFlightEndsWhenTheGrenadeHasGone) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    auto& grenade = Point({1, 0, 0}, "Grenade");
    bot.brain->transformToRunFrom = &grenade;
    auto& flight = Add<bots::RunAwayFromGrenade>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&flight);
    // Staying alive for the first 0.4 s rules out some other cause, so the end after the next 0.4
    // s comes from the grenade's removal.
    Drive(bot, alive, 0.4f);
    EXPECT_TRUE(alive);
    engine::Destroy(grenade.Object());
    Drive(bot, alive, 0.4f);
    EXPECT_FALSE(alive);
}

TEST_F(BehaviourReactionTest, GrenadeFlightGivesUpAfterThreeSecondsOfFrameTimeAddedUpPerCycle) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    // At 0.01 units a second even all 400 cycles of 0.2 s cover less than one unit, so the flight
    // cannot end by arriving and the timer has to end it.
    bot.walker->SetSpeed(0.01f);
    auto& grenade = Point({1, 0, 0}, "Grenade");
    bot.brain->transformToRunFrom = &grenade;
    auto& flight = Add<bots::RunAwayFromGrenade>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&flight);
    int cycles = 0;
    while (alive && cycles < 400) {
        Cycle(bot, flight);
        ++cycles;
        for (int f = 0; f < 12; ++f) Frame();
    }
    // One frame (1/60 s) counted per cycle of 0.2 s: 3 s are used up after some 180 cycles, not 15.
    EXPECT_NEAR(cycles, 182, 1);
}

// The stagger starts when it is added, without a cycle, so the checks follow directly. It ends
// between 1.4 s and 1.55 s, and the bot gets its agent, aim, turning and run speed back.
TEST_F(BehaviourReactionTest, StaggerHoldsTheBotStillForItsTimeWhenThereIsRoomBehind) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    bot.brain->isStaggered = true;
    // The aim is switched on first so that finding it off afterwards is the stagger's doing.
    bot.aim->Activate();
    auto& stagger = Add<bots::Stagger>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&stagger);
    EXPECT_EQ(stagger.targetVector, bot.Position());
    EXPECT_FALSE(bot.agent->Enabled());
    EXPECT_FALSE(bot.aim->isEnabled);
    EXPECT_FALSE(bot.animation->currentlyRotating);
    Run(1.4f);
    EXPECT_FALSE(bot.agent->Enabled());
    EXPECT_TRUE(bot.brain->isStaggered);
    Run(0.15f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(bot.agent->Enabled());
    EXPECT_TRUE(bot.aim->isEnabled);
    EXPECT_TRUE(bot.animation->currentlyRotating);
    EXPECT_EQ(bot.agent->speed, 8);
    EXPECT_FALSE(bot.brain->isStaggered);
}

TEST_F(BehaviourReactionTest, StaggerWithAWallCloseBehindEndsAtOnce) {
    // The unturned bot faces +z, so a wall from z -1.5 to -1 stands one unit behind its back. The
    // flag has to be cleared on this path too, or the brain would go on taking the bot for
    // staggered.
    Wall(-3, 3, -1.5f, -1);
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    bot.brain->isStaggered = true;
    auto& stagger = Add<bots::Stagger>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&stagger);
    EXPECT_TRUE(bot.agent->Enabled());
    EXPECT_FALSE(bot.brain->isStaggered);
    Frame();
    EXPECT_FALSE(alive);
}

TEST_F(BehaviourReactionTest, GrenadeTossPressesTheThrowAtOnceAndStandsStillHalfASecond) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    auto& hub = engine::SceneObject::Create("Hub").AddComponent<player::PlayerManager>();
    auto& input = hub.Object().AddComponent<weapons::WeaponsInputTrigger>();
    hub.inputTrigger = &input;
    // The hub, the input and the brain must be linked before the behaviour is added, because the
    // throw is pressed during that call and the count is checked straight after it.
    input.playerManager = &hub;
    bot.brain->playerManager = &hub;
    int throws = 0;
    input.throwGrenadeEvent.Add(&input, [&throws] { ++throws; });
    bot.brain->isStaggered = true;
    auto& toss = Add<bots::ThrowGrenade>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&toss);
    EXPECT_EQ(throws, 1);
    EXPECT_FALSE(bot.agent->Enabled());
    EXPECT_FALSE(bot.aim->isEnabled);
    EXPECT_FALSE(bot.animation->currentlyRotating);
    Run(0.45f);
    EXPECT_TRUE(alive);
    EXPECT_FALSE(bot.agent->Enabled());
    // The two runs add up to 0.55 s and so bracket the half second: still held at 0.45 s, free
    // again here. The count stays at 1, so ending the toss does not press a second time.
    Run(0.1f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(bot.agent->Enabled());
    EXPECT_FALSE(bot.brain->isStaggered);
    EXPECT_EQ(throws, 1);
}

TEST_F(BehaviourReactionTest, GrenadeTossRemovedEarlyStillFreesTheBrain) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    bot.brain->isStaggered = true;
    auto& toss = Add<bots::ThrowGrenade>(bot);
    // The toss is removed before its half second is up, so its normal end is not reached. Clearing
    // the flag must therefore also happen on removal.
    engine::Destroy(toss);
    Frame();
    EXPECT_FALSE(bot.brain->isStaggered);
}

}  // namespace behaviour_reaction_test
