// The standing behaviours: charge, skirmish, search, patrol, wander, go to a key point.

#include <gtest/gtest.h>

#include "behaviour_fixture.h"
#include "game/bots/movement_behaviours.h"

namespace behaviour_movement_test {

using namespace behaviourtest;
using engine::Vector3;

namespace {
class BehaviourMovementTest : public BehaviourTest {};
}  // namespace

// Holding ground shows as the charge aiming at the bot's own position, and charging as aiming at
// the enemy's. Each row builds its own bot, enemy and optional wall, so the rows do not depend on
// one another.
TEST_F(BehaviourMovementTest, ChargeHoldsGroundOnlyWhenCloseInPlainSight) {
    struct Case {
        const char* name;
        Vector3 offset;  ///< of the enemy from the bot
        bool wall;
        bool holds;
    };
    // The limit is compared as a square, 25. The offset {4, 1, 0} gives 16 + 1 = 17 and lies
    // inside, {3, 4, 0} gives 9 + 16 = 25 and sits right on the limit, which still counts as
    // close, and {6, 1, 0} gives 36 + 1 = 37 and lies outside.
    const Case cases[] = {
        {"4 units away in plain sight", {4, 1, 0}, false, true},
        {"4 units away behind a wall", {4, 1, 0}, true, false},
        {"exactly 5 units away", {3, 4, 0}, false, true},
        {"6 units away in plain sight", {6, 1, 0}, false, false},
    };
    Arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wall fills x from 1.8 to 2.2, between the bot at x 0 and the enemy at x 4, and is
        // wide enough in z to cut the line of sight.
        auto* wall = c.wall ? &Wall(1.8f, 2.2f, -3, 3) : nullptr;
        Bot bot = MakeBot({0, 0, 0});
        auto& enemy = Point(bot.Position() + c.offset, "Enemy");
        bot.brain->targetTransform = &enemy;
        auto& charge = Add<bots::ChargeTarget>(bot);
        EXPECT_FLOAT_EQ(charge.minDistToTargetIfNotInCover, 25) << "the brain's 5, squared";
        Cycle(bot, charge);
        EXPECT_EQ(charge.targetVector, c.holds ? bot.Position() : enemy.Position());
        // Everything a row placed goes at once, not at the end of a frame, because the next row
        // starts without running one and a leftover wall would block its view.
        engine::DestroyImmediate(*bot.object);
        engine::DestroyImmediate(enemy.Object());
        if (wall) engine::DestroyImmediate(wall->Object());
    }
}

// The three stages build on one bot: nothing to charge at, then an enemy, then a key point as
// well. The enemy is 20 units off along x, far outside the 5 units at which the charge would hold
// its ground.
TEST_F(BehaviourMovementTest, ChargeRunsAtTheEnemyAndAKeyPointWinsOverIt) {
    Arena();
    Bot bot = MakeBot({-10, 0, 0});
    auto& enemy = Point({10, 1, 0}, "Enemy");
    auto& charge = Add<bots::ChargeTarget>(bot);
    Cycle(bot, charge);
    EXPECT_EQ(charge.targetVector, Vector3::Zero()) << "neither a key point nor an enemy: unchanged";

    bot.brain->targetTransform = &enemy;
    Cycle(bot, charge);
    EXPECT_EQ(charge.targetVector, enemy.Position());
    Run(1);
    EXPECT_GT(bot.Position().x, -8) << "the agent walks to the enemy";

    auto& key = Point({-10, 0, 10}, "Key");
    // The enemy stays set on the brain, so the switch to the key point shows precedence and not
    // just a fallback when there is no enemy.
    bot.brain->keyTransform = &key;
    Cycle(bot, charge);
    EXPECT_EQ(charge.targetVector, key.Position());
    EXPECT_EQ(bot.agent->destination().z, 10);
}

TEST_F(BehaviourMovementTest, WanderDrawsPointsInTheSquareAndTheNextOneNearTheEnd) {
    Arena(40);
    Bot bot = MakeBot({3, 0, -2});
    auto& wander = Add<bots::Wander>(bot);
    Vector3 first;
    for (int draw = 0; draw < 40; ++draw) {
        // Clearing the flag is what makes the next cycle draw again; with it set the behaviour
        // keeps its point. Forty draws give a point outside the square a fair chance to show up.
        wander.haveCurrentWanderPoint = false;
        Cycle(bot, wander);
        const Vector3 p = wander.targetVector;
        EXPECT_LE(std::fabs(p.x - 3), 25);
        // The square is centred on the bot at z -2, so the distance is p.z - (-2), and p.z may run
        // from -27 to 23.
        EXPECT_LE(std::fabs(p.z + 2), 25);
        EXPECT_EQ(p.y, bot.Position().y) << "at the centre's height";
        if (draw == 0) first = p;
    }
    EXPECT_TRUE(wander.haveCurrentWanderPoint);

    // Walk to a point 15 units off: the point is kept while the path is long, redrawn under 4.
    wander.targetVector = {18, 0, -2};
    // The flag is still set from the last draw, so this cycle keeps the point written by hand
    // instead of drawing over it.
    Cycle(bot, wander);
    Run(0.2f);
    Cycle(bot, wander);
    EXPECT_TRUE(wander.haveCurrentWanderPoint) << "still far";
    bool redrawn = false;
    // Sixty rounds of 0.2 s allow 12 s for the walk, and the loop leaves as soon as the point is
    // dropped.
    for (int i = 0; i < 60 && !redrawn; ++i) {
        Run(0.2f);
        // The distance is read before the cycle, because that cycle is the one that judges it and
        // may drop the point. The check below allows 4.5 where the rule is 4, which leaves some
        // slack.
        const float left = bot.walker->GetRemainingDistance();
        Cycle(bot, wander);
        if (!wander.haveCurrentWanderPoint) {
            redrawn = true;
            EXPECT_LT(left, 4.5f);
        }
    }
    EXPECT_TRUE(redrawn);
    // Dropping a point and drawing the next take two cycles: the one near the path's end merely
    // clears the flag, and this one fills it again.
    Cycle(bot, wander);
    EXPECT_TRUE(wander.haveCurrentWanderPoint) << "the next cycle draws the next point";

    auto& key = Point({-20, 0, 20}, "Key");
    bot.brain->keyTransform = &key;
    // The flag has to be cleared again, or the point just drawn around the bot would be kept. The
    // new square is centred on the key point, so x may run from -45 to 5 and z from -5 to 45.
    wander.haveCurrentWanderPoint = false;
    Cycle(bot, wander);
    EXPECT_LE(std::fabs(wander.targetVector.x + 20), 25);
    EXPECT_LE(std::fabs(wander.targetVector.z - 20), 25);
}

// The test watches haveAPatrolTarget change across each cycle. False to true means a node was
// picked and true to false means it was reached, so the two are recorded separately.
TEST_F(BehaviourMovementTest, PatrolWalksItsNodesInOrderAndWrapsAround) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    const Vector3 nodes[] = {{10, 0, 0}, {10, 0, 10}, {-10, 0, 10}};
    for (Vector3 n : nodes) bot.brain->patrolNodes.emplace_back(&Point(n, "Node"));
    auto& patrol = Add<bots::Patrol>(bot);
    std::vector<int> visited;
    // The loop stops at the fifth pick, two past the three nodes, which is enough to see the wrap.
    // The 300 rounds of 0.2 s cap it at a minute if the bot gets stuck.
    for (int i = 0; i < 300 && visited.size() < 5; ++i) {
        const bool before = patrol.haveAPatrolTarget;
        Cycle(bot, patrol);
        if (!before && patrol.haveAPatrolTarget) {
            for (int n = 0; n < 3; ++n)
                if (patrol.targetVector == nodes[n]) visited.push_back(n);
        }
        if (before && !patrol.haveAPatrolTarget) {
            // The cycle that notices the arrival leaves targetVector on the node just reached, so
            // the distance can still be measured. The bot walks 0.2 s between cycles and may
            // already be well under 5 units when noticed, hence the lower bound of 3.
            EXPECT_LT(Flat(bot.Position(), patrol.targetVector), 5.01f) << "reached within 5 units";
            EXPECT_GT(Flat(bot.Position(), patrol.targetVector), 3.f) << "and not walked to the very node";
        }
        Run(0.2f);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_FLOAT_EQ(patrol.patrolNodeDistSquared, 25);
}

TEST_F(BehaviourMovementTest, PatrolWithoutNodesAndKeyWalkWithoutKeyLeaveThePointAlone) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    auto& patrol = Add<bots::Patrol>(bot);
    auto& toKey = Add<bots::MoveToTransform>(bot);
    // {1, 2, 3} is a marker that neither behaviour would come up with, so finding it unchanged
    // shows that nothing was written.
    patrol.targetVector = toKey.targetVector = {1, 2, 3};
    patrol.AICycle();
    toKey.AICycle();
    EXPECT_EQ(patrol.targetVector, (Vector3{1, 2, 3}));
    EXPECT_EQ(toKey.targetVector, (Vector3{1, 2, 3}));
    EXPECT_FALSE(patrol.haveAPatrolTarget);

    auto& key = Point({5, 0, 5}, "Key");
    bot.brain->keyTransform = &key;
    toKey.AICycle();
    EXPECT_EQ(toKey.targetVector, key.Position());
}

TEST_F(BehaviourMovementTest, SearchStandsStillWithoutEnemyAndHeadsForItNearThePathsEnd) {
    Arena();
    Bot bot = MakeBot({-10, 0, 0});
    auto& search = Add<bots::Search>(bot);
    EXPECT_EQ(search.radiusToCallOffSearch, 5);
    search.targetVector = {3, 0, 3};
    Cycle(bot, search);
    EXPECT_EQ(search.targetVector, bot.Position()) << "no enemy: stop where it is";

    auto& enemy = Point({10, 0, 0}, "Enemy");
    bot.brain->targetTransform = &enemy;
    bot.walker->SetSpeed(8);
    bot.walker->SetDestination({10, 0, 10});
    // The point equals the walker's destination, about 22 units away (the root of 20² + 10²), far
    // above the 5 at which the search turns to the enemy. Five seconds at speed 8 are ample to
    // finish that path.
    search.targetVector = {10, 0, 10};
    Cycle(bot, search);
    EXPECT_EQ(search.targetVector, (Vector3{10, 0, 10})) << "a long way left: keeps going";
    Run(5);
    Cycle(bot, search);
    EXPECT_EQ(search.targetVector, enemy.Position());
}

TEST_F(BehaviourMovementTest, SkirmishPointsStayOnTheBotsSideWhenItMayNotCrossBehind) {
    Arena(40);
    Bot bot = MakeBot({-10, 0, 0});
    auto& enemy = Point({0, 0, 0}, "Enemy");
    bot.brain->targetTransform = &enemy;
    bot.brain->canCrossBehindTarget = false;
    auto& skirmish = Add<bots::Skirmish>(bot);
    EXPECT_FALSE(skirmish.canCrossBehindTarget);
    for (int i = 0; i < 50; ++i) {
        // Both values have to be reset for a new point: no current destination, and no pause left
        // to wait out.
        skirmish.haveADestTarget = false;
        skirmish.timeLeftAtThisPoint = 0;
        skirmish.AICycle();
        ASSERT_TRUE(skirmish.haveADestTarget);
        const float range = Flat(skirmish.targetVector, enemy.Position());
        EXPECT_GE(range, 7 - 1e-3f);
        EXPECT_LE(range, 20 + 1e-3f);
        // The bot looks from x -10 at an enemy at x 0, so its own side is the half with x at or
        // below 0. The small tolerance admits points right on the dividing line.
        EXPECT_LE(skirmish.targetVector.x, 1e-3f) << "never beyond the enemy as seen from the bot";
    }
}

TEST_F(BehaviourMovementTest, SkirmishPointBehindAWallIsPulledInToTheWall) {
    // A ring of walls 5 units round the enemy: every point at 7..20 units lies behind one.
    Wall(-5.5f, 5.5f, 5, 6);
    // Each wall runs from -5.5 to 5.5 while the faces stand at 5, so the walls overlap at the
    // corners and leave no gap for a line of sight.
    Wall(-5.5f, 5.5f, -6, -5);
    Wall(5, 6, -5.5f, 5.5f);
    Wall(-6, -5, -5.5f, 5.5f);
    Arena(40);
    Bot bot = MakeBot({0, 0, 2});
    auto& enemy = Point({0, 0, 0}, "Enemy");
    bot.brain->targetTransform = &enemy;
    auto& skirmish = Add<bots::Skirmish>(bot);
    for (int i = 0; i < 20; ++i) {
        skirmish.haveADestTarget = false;
        skirmish.timeLeftAtThisPoint = 0;
        skirmish.AICycle();
        ASSERT_TRUE(skirmish.haveADestTarget);
        const Vector3 p = skirmish.targetVector;
        // On a square ring the larger of |x| and |z| is 5 whichever face was hit: (5, 0, 2.5) and
        // (-1, 0, -5) both pass.
        EXPECT_NEAR(std::max(std::fabs(p.x), std::fabs(p.z)), 5, 1e-3f) << "on the ring's inner face";
    }
}

TEST_F(BehaviourMovementTest, SkirmishPausesARandomShareOfThreeSecondsAtEachPoint) {
    Arena(40);
    Bot bot = MakeBot({0, 0, 0});
    bot.walker->SetSpeed(8);
    auto& enemy = Point({0, 0, 0}, "Enemy");
    bot.brain->targetTransform = &enemy;
    auto& skirmish = Add<bots::Skirmish>(bot);
    for (int hop = 0; hop < 3; ++hop) {
        SCOPED_TRACE(hop);
        Cycle(bot, skirmish);
        ASSERT_TRUE(skirmish.haveADestTarget);
        EXPECT_EQ(skirmish.framesUntilCanReachObject, 4) << "5, less this cycle";
        const Vector3 point = skirmish.targetVector;
        EXPECT_GE(Flat(point, enemy.Position()), 7 - 1e-3f);
        int cycles = 0;
        while (skirmish.haveADestTarget && cycles < 100) {
            Run(0.2f);
            Cycle(bot, skirmish);
            ++cycles;
        }
        ASSERT_FALSE(skirmish.haveADestTarget);
        EXPECT_GE(cycles, 5) << "arrival counts only after five cycles";
        EXPECT_LT(Flat(bot.Position(), point), 0.1f);
        // The arrival cycle has already taken its 0.2 s off, so adding it back recovers the drawn
        // pause. A draw of 1.0 reads 0.8 here, and a draw of 0.1 reads -0.1, which is why the
        // stored time may be negative.
        const float pause = skirmish.timeLeftAtThisPoint + 0.2f;
        EXPECT_GE(pause, 0);
        EXPECT_LE(pause, 3);
        // Waits out the pause on the spot, then hops on.
        int waited = 0;
        // No frames run in this loop, so the pause is counted per cycle, 0.2 s each. With 0.8 s
        // left it takes four cycles; with 0.7 s left it also takes four, so the tolerance below is
        // about one cycle.
        while (skirmish.timeLeftAtThisPoint > 0) {
            Cycle(bot, skirmish);
            EXPECT_EQ(skirmish.targetVector, point);
            ++waited;
        }
        EXPECT_NEAR(waited * 0.2f, pause - 0.2f, 0.21f);
    }
}

TEST_F(BehaviourMovementTest, BehaviourPlacedOnABotInstallsItselfByItsLevel) {
    Arena();
    struct Case {
        bots::BehaviourLevel level;
        bool idle, combat;
    };
    for (const Case& c : {Case{bots::BehaviourLevel::None, false, false}, Case{bots::BehaviourLevel::Idle, true, false},
                          Case{bots::BehaviourLevel::Combat, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.level));
        Bot bot = MakeBot({0, 0, 0});
        auto& placed = bot.object->AddComponent<bots::CustomAIBehaviourTemplate>();
        placed.behaveLevel = c.level;
        // The level has to be set before this frame, in which the component starts and reads it.
        // Until then the brain knows nothing of the behaviour.
        Frame();
        EXPECT_EQ(bot.brain->idleBehaviour.Get() == &placed, c.idle);
        EXPECT_EQ(bot.brain->combatBehaviour.Get() == &placed, c.combat);
        // With level None the behaviour takes neither slot and gets no references; with the other
        // two it is wired to the bot's own brain, walker and animation.
        if (c.level == bots::BehaviourLevel::None) {
            EXPECT_FALSE(placed.baseScript) << "not initiated";
        } else {
            EXPECT_EQ(placed.baseScript.Get(), bot.brain);
            EXPECT_EQ(placed.navI.Get(), bot.walker);
            EXPECT_EQ(placed.animationScript.Get(), bot.animation);
            EXPECT_EQ(placed.layerMask, kWallMask) << "the registry's obstacles";
        }
        engine::DestroyImmediate(*bot.object);
    }
}

}  // namespace behaviour_movement_test
