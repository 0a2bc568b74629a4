// Fighting from cover: the nodes' own tests, the finder's choice among nodes and along walls, and
// the cover behaviour, from the charge of a bot without a finder (every game bot) to taking,
// holding and leaving a node.

#include <array>

#include "game/bots/cover_fixture.h"

namespace cover_test {

using namespace covertest;

namespace {

// Tolerance for comparing positions and directions, as the length of their difference. Directions
// and firing points come out of floating-point geometry, so exact equality would be too strict for
// them.
constexpr float kNear = 0.02f;

// --- nodes -----------------------------------------------------------------------------------------

TEST_F(CoverTest, ANodeTurnsToItsNearestWallAndSidesItsFiringPoint) {
    struct Case {
        const char* name;
        std::vector<std::array<float, 4>> walls;  // x0, x1, z0, z1 around a node at the origin
        Vector3 sightOffset;
        Vector3 direction;
        // 1 when the firing point lies to the right of the direction the node faces, -1 when it
        // lies to the left, 0 when it is not off to either side.
        int faceDir;
    };
    // The fifth case traced: the wall starts 2 units away at +x, so the node faces +x. The offset
    // {1, 1, 0} puts the firing point 1 unit along world +z, which is on the left of someone
    // facing +x, hence -1.
    const Case cases[] = {
        {"the nearer of two walls", {{3, 4, -1, 1}, {-1, 1, 6, 7}}, {0, 1, 0}, {1, 0, 0}, 0},
        {"no wall keeps world forward", {}, {0, 1, 0}, {0, 0, 1}, 0},
        {"a wall ahead, firing point to the right", {{-1, 1, 2, 3}}, {0, 1, 1}, {0, 0, 1}, 1},
        {"a wall ahead, firing point to the left", {{-1, 1, 2, 3}}, {0, 1, -1}, {0, 0, 1}, -1},
        {"a wall to the right, firing point ahead", {{2, 3, -1, 1}}, {1, 1, 0}, {1, 0, 0}, -1},
        {"equally near walls: right is tried first", {{2, 3, -1, 1}, {-3, -2, -1, 1}}, {0, 1, 0}, {1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The walls stand before the node is made and before the frame runs, so the node can find
        // them when it works out its direction.
        for (const auto& w : c.walls) Wall(w[0], w[1], w[2], w[3]);
        bots::CoverNodeScript& node = Node({0, 1, 0}, c.sightOffset);
        Frame();
        EXPECT_LT((node.advancedCoverDirection - c.direction).Magnitude(), kNear);
        EXPECT_EQ(node.faceDir, c.faceDir);
        // The expected point swaps x and z of the offset and adds them along the world axes,
        // whichever wall the node turned to. For the offset {0, 1, 1} that is (0, 1, 0) + (1, 1,
        // 0) = (1, 2, 0). A node facing +x still has its forward offset measured along +z.
        EXPECT_LT((node.GetSightNodePosition() -
                   (Vector3{0, 1, 0} + Vector3{c.sightOffset.z, c.sightOffset.y, c.sightOffset.x}))
                      .Magnitude(),
                  kNear)
            << "x of the offset runs forward, z to the right";
        // Each case needs its own walls alone: the second has none, and those of the first would
        // turn its node away from world forward.
        Clear();
    }
}

TEST_F(CoverTest, ANodeIsValidWhenItHidesTheBotAndLetsItFireAndSafeWhileTheWallStandsBetween) {
    const Vector3 enemy{0, 1, 10};
    // Bearings are taken around the enemy, with 0 towards +z and 90 towards +x. From an enemy at z
    // = 10, bearing 180 and distance 10 lead to z = 0, while bearing 90 puts the next node at x =
    // 10, z = 10.
    bots::CoverNodeScript& low = NodeBehindLowWall(enemy, 180, 10);        // at z = 0, wall at z = 1
    bots::CoverNodeScript& tall = NodeBehindLowWall(enemy, 90, 10, true);  // its firing point is blocked too
    bots::CoverNodeScript& open = Node({-10, 0.5f, 10});                   // nothing between it and the enemy
    Frame();
    EXPECT_TRUE(low.ValidCoverCheck(enemy));
    EXPECT_FALSE(tall.ValidCoverCheck(enemy)) << "the bot could not fire from it";
    EXPECT_FALSE(open.ValidCoverCheck(enemy)) << "it does not hide the bot";
    // Done only after the node has passed the same check, so being inactive is the one thing that
    // can turn the answer.
    low.DeActivateNode();
    EXPECT_FALSE(low.ValidCoverCheck(enemy)) << "inactive nodes are never cover";

    // The low node's wall lies ahead of it (+z): an enemy on the far side is kept off, one behind the
    // node stands on its open side, within the 50 degrees either side of the direction wall-to-node.
    EXPECT_LT((low.advancedCoverDirection - Vector3{0, 0, 1}).Magnitude(), kNear);
    EXPECT_TRUE(low.CheckForSafety(enemy));
    // This wall cuts the line between the node and an enemy straight behind it. The line test
    // alone would now call the node safe, so the next refusal can only come from the angle to the
    // open side.
    Wall(-1, 1, -3, -2);  // an extra wall behind the node
    EXPECT_FALSE(low.CheckForSafety({0, 1, -10})) << "however the line test turns out";
    EXPECT_FALSE(low.CheckForSafety({5, 1, -8})) << "about 32 degrees off the open side";
    low.isAdvancedCover = false;
    EXPECT_TRUE(low.CheckForSafety({0, 1, -10})) << "a plain node only asks the line test";
    // The line from (-6, -10) to the node crosses z = -2 at x = -1.2, past the wall's end at x =
    // -1. Nothing stands between, so the line test fails, whereas straight behind the node the
    // wall blocks it.
    EXPECT_FALSE(low.CheckForSafety({-6, 1, -10}));
}

TEST_F(CoverTest, ANodeSwitchedOnWithADelayBecomesCoverOnlyThen) {
    const Vector3 enemy{0, 1, 10};
    bots::CoverNodeScript& node = NodeBehindLowWall(enemy, 180, 10);
    // Switched off before its first frame, so the node has not been cover at any time before the
    // delayed switch.
    node.isActive = false;
    Frame();
    node.ActivateNode(1);
    // The two runs bracket the one second delay: 0.9 s is still short of it and 1.1 s is past it.
    Run(0.9f);
    EXPECT_FALSE(node.ValidCoverCheck(enemy));
    Run(0.2f);
    EXPECT_TRUE(node.isActive);
    EXPECT_TRUE(node.ValidCoverCheck(enemy));
}

// --- finder: nodes ---------------------------------------------------------------------------------

class CoverFinderTest : public CoverTest {
protected:
    /// A bot with a finder at `at`, started, with no dynamic search unless asked.
    Bot Finder(Vector3 at, bool dynamic = false) {
        Bot b = MakeBot(at, true);
        // With the dynamic search left on, a finder that wrongly refuses every node could still
        // return a spot by a wall and blur what the node tests show.
        b.finder->shouldUseDynamicCover = dynamic;
        // A finder answers only once it has started, which takes a frame. Nodes and walls are set
        // up before this helper is called.
        Frame();
        return b;
    }
};

TEST_F(CoverFinderTest, ItTakesTheNodeInCombatRangeNearestTheBotAndEarlierOnTies) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> nodes;  // bearing and distance from the enemy, in list order
        Vector3 bot;
        int chosen;
    };
    // The third case traced: the nodes are at z = 8 and z = -30 and the bot at z = 80, so they are
    // 72 and 110 units from it. The first is nearer but only 8 from the enemy, so the second wins.
    // In the last case both are in range, and the bot at (15, 5) is about 29 from the first and 7
    // from the second.
    const Case cases[] = {
        {"two in range at equal distance: the first", {{90, 20}, {-90, 20}}, {0, 0.5f, -20}, 0},
        {"the same, listed the other way", {{-90, 20}, {90, 20}}, {0, 0.5f, -20}, 0},
        {"in range beats a nearer node too close to the enemy, however far", {{0, 8}, {180, 30}}, {0, 0.5f, 80}, 1},
        {"exactly 10 and 50 away are outside the range", {{0, 10}, {90, 50}, {180, 30}}, {0, 0.5f, 12}, 2},
        {"without a node in range the nearest outside it", {{0, 8}, {90, 55}}, {0, 0.5f, 40}, 0},
        {"the nearer of two in range", {{0, 30}, {90, 20}}, {15, 0.5f, 5}, 1},
    };
    const Vector3 enemyAt{0, 0.5f, 0};
    // Made once and used again after every Clear, so whatever Clear removes must not include this
    // object.
    engine::Transform& enemy = Enemy(enemyAt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bots::CoverNodeScript*> nodes;
        // Nodes are created in the order listed, so an index into this vector is also the order
        // that settles a tie.
        for (auto [bearing, dist] : c.nodes) nodes.push_back(&NodeBehindLowWall(enemyAt, bearing, dist));
        Bot b = Finder(c.bot);
        const bots::CoverData found = b.finder->FindCover(&enemy);
        ASSERT_TRUE(found.foundCover);
        EXPECT_FALSE(found.isDynamicCover);
        EXPECT_EQ(found.coverNodeScript.Get(), nodes[c.chosen]);
        EXPECT_EQ(found.hidingPosition, nodes[c.chosen]->GetPosition());
        EXPECT_EQ(found.firingPosition, nodes[c.chosen]->GetSightNodePosition());
        // The finder remembers the spot it hands out. Later searches by the nearest method pass
        // over nodes close to it, so a test that searches twice has to reset it.
        EXPECT_EQ(b.finder->lastCoverPos, nodes[c.chosen]->GetPosition());
        Clear();
    }
}

TEST_F(CoverFinderTest, NodesThatAreTakenOffGroupNearTheLastCoverOrFarFromTheKeyPointArePassedOver) {
    struct Case {
        const char* name;
        // Spoils one thing about the node that would otherwise be chosen. The arguments are that
        // node, the bot and the key point, and each case uses only the one it needs.
        void (*spoil)(bots::CoverNodeScript& nearest, Bot& b, engine::Transform& key);
        bool useKey;
    };
    const Case cases[] = {
        {"occupied", [](bots::CoverNodeScript& n, Bot&, engine::Transform&) { n.setOccupied(true); }, false},
        {"another group", [](bots::CoverNodeScript& n, Bot&, engine::Transform&) { n.coverNodeGroup = 1; }, false},
        {"about 1.4 from the last cover",
         [](bots::CoverNodeScript& n, Bot& b, engine::Transform&) {
             b.finder->lastCoverPos = n.GetPosition() + Vector3{1, 0, 1};
         },
         false},
        {"20 or more from the key point",
         [](bots::CoverNodeScript&, Bot&, engine::Transform& key) {
             // Moves the key point about 32 units from the nearest node, while the other node at
             // (20, 0) is only 5 away and stays allowed.
             key.SetPosition({20, 0.5f, -5});
         },
         true},
        {"inactive", [](bots::CoverNodeScript& n, Bot&, engine::Transform&) { n.DeActivateNode(); }, false},
    };
    const Vector3 enemyAt{0, 0.5f, 0};
    engine::Transform& enemy = Enemy(enemyAt);
    // The bot at z = 25 is 5 units from this node at z = 20 and about 32 from the other one at x =
    // 20, so without a spoiler the choice is clear.
    bots::CoverNodeScript& nearest = NodeBehindLowWall(enemyAt, 0, 20);
    bots::CoverNodeScript& other = NodeBehindLowWall(enemyAt, 90, 20);
    // Within 20 of both nodes.
    engine::Transform& key = Enemy({10, 0.5f, 10});
    Bot b = Finder({0, 0.5f, 25});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case spoiled. The two nodes, the bot and the key point are
        // shared by all cases, so a leftover change would rule the nearest node out for the wrong
        // reason.
        nearest.setOccupied(false);
        nearest.coverNodeGroup = 0;
        nearest.isActive = true;
        b.finder->ResetLastCoverPos();
        key.SetPosition({10, 0.5f, 10});
        // The control search: under the same settings the nearest node is taken before it is
        // spoiled, so the switch to the other node is due to the spoiler.
        ASSERT_EQ(b.finder->FindCover(&enemy, c.useKey ? &key : nullptr).coverNodeScript.Get(), &nearest);
        // The control search has just stored the nearest node as the last cover, which alone would
        // exclude it. The reset must also come before the spoiler, since one case sets the last
        // cover itself.
        b.finder->ResetLastCoverPos();
        c.spoil(nearest, b, key);
        EXPECT_EQ(b.finder->FindCover(&enemy, c.useKey ? &key : nullptr).coverNodeScript.Get(), &other);
    }
}

TEST_F(CoverFinderTest, TheRandomMethodDrawsAmongFreeValidNodesAndIgnoresGroupAndLastCover) {
    const Vector3 enemyAt{0, 0.5f, 0};
    engine::Transform& enemy = Enemy(enemyAt);
    bots::CoverNodeScript& a = NodeBehindLowWall(enemyAt, 0, 20);
    bots::CoverNodeScript& b2 = NodeBehindLowWall(enemyAt, 90, 20);
    bots::CoverNodeScript& taken = NodeBehindLowWall(enemyAt, 180, 20);
    taken.setOccupied(true);
    // Group 0 is the one the finder accepts by the nearest method, so a node in group 3 would be
    // passed over there.
    b2.coverNodeGroup = 3;
    Bot b = Finder({0, 0.5f, 25});
    b.finder->currentCoverSeekMethod = bots::CoverSeekMethods::RandomCover;
    int seenA = 0, seenB = 0;
    for (int i = 0; i < 40; ++i) {
        // Set again before each draw because every search overwrites it. By the nearest method
        // this would keep node a from being chosen.
        b.finder->lastCoverPos = a.GetPosition();
        const bots::CoverNodeScript* chosen = b.finder->FindCover(&enemy).coverNodeScript.Get();
        // The occupied node and an empty result both fail here at once, as neither equals one of
        // the two free nodes.
        ASSERT_TRUE(chosen == &a || chosen == &b2);
        (chosen == &a ? seenA : seenB)++;
    }
    // An even draw gives each node about 20 of the 40, so a bound of more than 5 leaves wide room
    // for chance and still catches a method that favours one node.
    EXPECT_GT(seenA, 5);
    EXPECT_GT(seenB, 5);
}

TEST_F(CoverFinderTest, WithoutAnEnemyOrBeforeItStartsItFindsNothing) {
    engine::Transform& enemy = Enemy({0, 0.5f, 0});
    NodeBehindLowWall({0, 0.5f, 0}, 0, 20);
    // No frame runs between making the bot and the first search, so the finder has not started.
    // The node is there already, and the last search shows that this setup does offer cover.
    Bot b = MakeBot({0, 0.5f, 25}, true);
    EXPECT_FALSE(b.finder->FindCover(&enemy).foundCover) << "not started yet";
    Frame();
    EXPECT_FALSE(b.finder->FindCover(nullptr).foundCover);
    EXPECT_TRUE(b.finder->FindCover(&enemy).foundCover);
}

// --- finder: dynamic spots -------------------------------------------------------------------------

TEST_F(CoverFinderTest, WithoutANodeTheRayFanFindsASpotBehindAWallStartingOnTheLeft) {
    // A low wall across the way to the enemy, reaching well to either side.
    Wall(-10, 10, 5, 5.3f, 1.2f);
    engine::Transform& enemy = Enemy({0, 0, 20});
    Bot b = Finder({0, 0, 0}, true);
    const bots::CoverData found = b.finder->FindCover(&enemy);
    ASSERT_TRUE(found.foundCover);
    EXPECT_TRUE(found.isDynamicCover);
    EXPECT_EQ(found.coverNodeScript.Get(), nullptr);
    EXPECT_LT(found.hidingPosition.x, -1) << "the left side is swept first";
    EXPECT_NEAR(found.hidingPosition.y, b.Position().y + 0.1f, 0.05f) << "the fan runs just above the ground";
    EXPECT_LT(found.hidingPosition.z, 5);
    EXPECT_LT((found.firingPosition - (found.hidingPosition + Vector3{0, 1.5f, 0})).Magnitude(), kNear);
    // Both halves of a usable spot: at about 0.1 above the ground the 1.2 high wall hides the bot,
    // and 1.5 higher, at about 1.6, the line to the enemy passes over it.
    EXPECT_TRUE(engine::Physics::Linecast(found.hidingPosition, enemy.Position(), kWallMask));
    EXPECT_FALSE(engine::Physics::Linecast(found.firingPosition, enemy.Position(), kWallMask));
    EXPECT_EQ(b.finder->lastCoverPos, found.hidingPosition);

    bots::ControllerScript::pMode = true;
    EXPECT_FALSE(b.finder->FindCover(&enemy).foundCover) << "no dynamic search in performance mode";
    // A static switch shared by every bot and test in the process, so it has to be put back, or
    // later dynamic searches would find nothing. It also leaves the finder's own setting as the
    // only thing tested next.
    bots::ControllerScript::pMode = false;
    b.finder->shouldUseDynamicCover = false;
    EXPECT_FALSE(b.finder->FindCover(&enemy).foundCover);
}

TEST_F(CoverFinderTest, TheMeshScanStepsAsideFromAVertexToHideBehindAnObstacleInRange) {
    // A low wall 2 units in front of the good vertex, on the way to the enemy.
    Wall(-3, 3, 10, 10.3f, 1.2f);
    engine::Transform& enemy = Enemy({0, 1, 30});
    Bot b = MakeBot({0, 0, 0}, true);
    b.finder->dynamicCoverSelectionMode = bots::DynamicCoverMethods::NavmeshScan;
    // Each vertex many times: every scan looks at about half of them.
    const Vector3 tooNear{0, 0, 4}, tooFar{0, 0, 16}, good{0, 0, 8}, noWallBehind{8, 0, 8};
    // Sixteen copies of four points make the 64 expected below. If each copy has an even chance of
    // being looked at, a scan misses all sixteen good ones about once in 65,000 times.
    for (int i = 0; i < 16; ++i)
        for (Vector3 v : {tooNear, tooFar, noWallBehind, good}) b.walker->vertices.push_back(v);
    // The vertices must be in the walker before this frame, because the finder copies them when it
    // starts and does not read them again.
    Frame();
    ASSERT_EQ(b.finder->verts.size(), 64u) << "read once when the finder starts";
    const bots::CoverData found = b.finder->FindCover(&enemy);
    ASSERT_TRUE(found.foundCover);
    EXPECT_TRUE(found.isDynamicCover);
    // The vertex's own point is not hidden from both ends of the line: the bot hides 1.5 to the left
    // of it and fires from the vertex's point.
    EXPECT_LT((found.firingPosition - Vector3{0, 0.3f, 8}).Magnitude(), kNear);
    EXPECT_LT((found.hidingPosition - Vector3{-1.5f, 0.3f, 8}).Magnitude(), kNear);
    EXPECT_EQ(b.finder->lastCoverPos, found.hidingPosition);

    b.walker->vertices = {tooNear, tooFar, noWallBehind};
    // Changing the walker's list is not enough once the finder has started, so its own copy is
    // replaced too. Without the good vertex no spot is left.
    b.finder->verts = b.walker->vertices;
    EXPECT_FALSE(b.finder->FindCover(&enemy).foundCover);
}

// --- the cover behaviour ---------------------------------------------------------------------------

TEST_F(CoverTest, WithoutAFinderTheBotChargesOnceItsPatienceIsUpAndHoldsGroundCloseInSight) {
    // As every bot of the game: the Cover behaviour without a cover finder.
    engine::Transform& enemy = Enemy({0, 0, 20});
    Bot b = MakeBot({0, 0, 0}, false);
    b.brain->targetTransform = &enemy;
    // 2.5 s in, nothing happens yet: the charge waits until the bot has gone 3 s without cover.
    for (float t = 0; t < 2.5f; t += kCycle) {
        Run(kCycle);
        Decide(b);
    }
    EXPECT_EQ(b.cover->targetVector, Vector3::Zero());
    // Only the ground distance counts, so a small change in height as the bot settles does not
    // look like walking.
    EXPECT_LT(std::hypot(b.Position().x, b.Position().z), 0.1f) << "and the bot stands";
    // One more second takes the total from 2.5 s to about 3.5 s, past the 3 s of patience.
    for (float t = 0; t < 1; t += kCycle) {
        Run(kCycle);
        Decide(b);
    }
    EXPECT_EQ(b.cover->targetVector, enemy.Position()) << "it charges";
    // Time enough to cover the 15 units from 20 away down to 5, and then to show that the bot does
    // not go on.
    for (float t = 0; t < 12; t += kCycle) {
        Run(kCycle);
        Decide(b);
    }
    const float left = (b.Position() - enemy.Position()).Magnitude();
    EXPECT_LE(left, 5) << "it closed in to the brain's 5 units";
    EXPECT_GT(left, 4) << "and stopped there, in sight";
    EXPECT_LT((b.cover->targetVector - b.Position()).Magnitude(), 0.5f) << "holding its ground";
}

TEST_F(CoverTest, CloseToAnEnemyItCannotSeeItKeepsCharging) {
    // The enemy is only 2 units away, well inside the 5 at which a bot would stop, but this wall
    // between them blocks the view. Distance alone must not end the charge.
    Wall(-2, 2, 1, 1.3f);
    engine::Transform& enemy = Enemy({0, 0.5f, 2});
    Bot b = MakeBot({0, 0, 0}, false);
    b.brain->targetTransform = &enemy;
    // Just past the 3 s of patience, so the single cycle that follows already charges.
    Run(3.1f);
    b.cover->AICycle();
    EXPECT_EQ(b.cover->targetVector, enemy.Position());
}

class CoverBehaviourTest : public CoverTest {
public:
    // The body runs after the member initializers below, so enemyAt already has its value and the
    // nullptr defaults do not overwrite what is assigned here. The members are public because the
    // cases' lambdas reach them through a reference to this class, which protected access would
    // refuse inside a TEST_F body.
    CoverBehaviourTest() {
        enemy = &Enemy(enemyAt);
        node = &NodeBehindLowWall(enemyAt, 180, 20);  // at (0, 0.5, -20), its wall towards +z
    }
    Bot Fighter() {
        // The bot starts 5 units beyond the node as seen from the enemy. The node is 20 from the
        // enemy, inside the combat range, and with the dynamic search off it is the only cover
        // there is. Each call makes a new bot, so tests that loop destroy the old one first.
        Bot b = MakeBot({0, 0.5f, -25}, true);
        b.finder->shouldUseDynamicCover = false;
        b.brain->targetTransform = enemy;
        Frame();
        return b;
    }
    const Vector3 enemyAt{0, 1, 0};
    engine::Transform* enemy = nullptr;
    bots::CoverNodeScript* node = nullptr;
};

TEST_F(CoverBehaviourTest, ABotTakesANodeWalksToItStepsOutToFireAndLeavesAfterFiveToTenSeconds) {
    Bot b = Fighter();
    b.cover->AICycle();
    EXPECT_EQ(b.brain->currentCoverNodeScript.Get(), node);
    EXPECT_TRUE(node->isOccupied());
    EXPECT_EQ(b.brain->currentCoverNodePos, node->GetPosition());
    EXPECT_EQ(b.brain->currentCoverNodeFiringPos, node->GetSightNodePosition());
    EXPECT_FLOAT_EQ(b.walker->stopping, 0);
    EXPECT_EQ(b.cover->targetVector, Vector3::Zero()) << "the spot is the destination from the next cycle";

    b.cover->AICycle();
    EXPECT_EQ(b.cover->targetVector, node->GetPosition());
    b.gun->isFiring = true;
    b.cover->AICycle();
    EXPECT_EQ(b.cover->targetVector, node->GetSightNodePosition()) << "it fires from the firing point";
    // Put back before the arrival, so that the firing point does not mix into the stay measured
    // below.
    b.gun->isFiring = false;
    EXPECT_FALSE(b.brain->inCover) << "not there yet";

    // The test reports the arrival by hand. The bot counts as in cover only after the next cycle
    // has seen it.
    b.walker->reached = true;
    b.cover->AICycle();
    ASSERT_TRUE(b.brain->inCover);
    float stayed = 0;
    // The limit of 12 s ends the loop even if the bot never leaves, and the upper bound below then
    // fails instead of the test hanging.
    while (b.brain->inCover && stayed < 12) {
        Run(0.1f);
        stayed += 0.1f;
    }
    // The stay is drawn between 5 and 10 s but measured in steps of 0.1 s, so the bounds give a
    // little on both sides.
    EXPECT_GE(stayed, 4.9f);
    EXPECT_LE(stayed, 10.2f);
    EXPECT_FALSE(b.brain->inCover);
    EXPECT_FALSE(node->isOccupied());
    EXPECT_EQ(b.brain->currentCoverNodeScript.Get(), nullptr);
    EXPECT_EQ(b.brain->currentCoverNodePos, node->GetPosition()) << "the held positions stay";
    b.cover->AICycle();
    // The finder still has this node as its last cover, and there is neither a second node nor a
    // dynamic search to fall back on.
    EXPECT_EQ(b.brain->currentCoverNodeScript.Get(), nullptr) << "firing from cover, the same node is avoided";
}

TEST_F(CoverBehaviourTest, ItLeavesCoverWhenTheEnemyComesRoundWhenThePathIsPartialAndWhenTheBehaviourEnds) {
    struct Case {
        const char* name;
        void (*upset)(CoverBehaviourTest& t, Bot& b);
        // How long the bot may take to leave. Moving the enemy is noticed only by the periodic
        // safety check, hence a little over a second, while the other two act within the call
        // itself.
        float within;  // seconds
    };
    const Case cases[] = {
        {"the enemy walks round to the open side",
         [](CoverBehaviourTest& t, Bot&) {
             // The node at z = -20 has its wall towards +z, so an enemy at z = -40 stands straight
             // on its open side.
             t.enemy->SetPosition({0, 1, -40});
         },
         1.1f},
        {"the path turns out partial",
         [](CoverBehaviourTest&, Bot& b) {
             b.walker->partial = true;
             b.cover->AICycle();
         },
         0},
        {"the behaviour ends", [](CoverBehaviourTest&, Bot& b) { b.cover->OnEndBehaviour(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the enemy behind the node, where the next bot would not find it
        // safe.
        enemy->SetPosition(enemyAt);
        Bot b = Fighter();
        // Equal bounds take the chance out of the stay. Its 10 s are far longer than a case runs,
        // so the timer cannot be what ends it.
        b.brain->minTimeInCover = b.brain->maxTimeInCover = 10;
        b.cover->Initiate();
        b.cover->AICycle();
        b.walker->reached = true;
        b.cover->AICycle();
        ASSERT_TRUE(b.brain->inCover);
        Run(1.5f);
        ASSERT_TRUE(b.brain->inCover) << "still safe";
        c.upset(*this, b);
        Run(c.within);
        EXPECT_FALSE(b.brain->inCover);
        EXPECT_FALSE(node->isOccupied());
        EXPECT_EQ(b.brain->currentCoverNodeScript.Get(), nullptr);
        // Otherwise this bot would live on into the next case and could compete for the only node.
        engine::DestroyImmediate(*b.root);
    }
}

TEST_F(CoverBehaviourTest, WithoutFiringFromCoverTheSameNodeCanBeTakenAgainAfterLeaving) {
    Bot b = Fighter();
    b.brain->shouldFireFromCover = false;
    b.cover->AICycle();
    ASSERT_EQ(b.brain->currentCoverNodeScript.Get(), node);
    b.cover->LeaveCover();
    // The reset value lies far from every node, so the rule against nodes near the last cover
    // excludes nothing and the next cycle may choose this one again.
    EXPECT_EQ(b.finder->lastCoverPos, (Vector3{100000, 100000, 100000}));
    b.cover->AICycle();
    EXPECT_EQ(b.brain->currentCoverNodeScript.Get(), node);
}

TEST_F(CoverBehaviourTest, OutOfCoverWhileStillHoldingTheNodeTheLeaveTimerRunsFourTimesSlower) {
    Bot b = Fighter();
    b.brain->minTimeInCover = b.brain->maxTimeInCover = 5;
    b.cover->Initiate();
    b.cover->AICycle();
    b.walker->reached = true;
    b.cover->AICycle();
    ASSERT_TRUE(b.brain->inCover);
    // Cleared by hand while the node is still held. Each check now takes 0.25 s off instead of 1
    // s, so the 4 s left last 16 s: after 10 s about 1.5 s remain, and after 17.5 s nothing does.
    b.brain->inCover = false;  // 4 s were left after the first check
    Run(10);
    EXPECT_EQ(b.brain->currentCoverNodeScript.Get(), node) << "16 checks of a quarter second each";
    Run(7.5f);
    EXPECT_EQ(b.brain->currentCoverNodeScript.Get(), nullptr);
}

TEST_F(CoverBehaviourTest, TheLeaveTimerOfASpotGivenUpDoesNotCutTheNextStayShort) {
    Bot b = Fighter();
    b.brain->shouldFireFromCover = false;  // so that the same node may be taken again
    b.brain->minTimeInCover = b.brain->maxTimeInCover = 5;
    b.cover->Initiate();
    b.cover->AICycle();
    b.walker->reached = true;
    b.cover->AICycle();
    ASSERT_TRUE(b.brain->inCover);
    Run(1.5f);
    // Ends the first stay after 1.5 s of its 5. If its timer kept running, it would fire some 3.5
    // s into the second stay.
    b.cover->OnEndBehaviour();
    b.brain->minTimeInCover = b.brain->maxTimeInCover = 10;
    b.cover->Initiate();
    // The walker still reports its destination as reached, so the first cycle takes the node and
    // the second already counts the bot as in cover.
    b.cover->AICycle();
    b.cover->AICycle();
    ASSERT_TRUE(b.brain->inCover) << "back in the same node";
    Run(6);
    EXPECT_TRUE(b.brain->inCover) << "the first stay would have ended by now";
    // Brings the second stay to 10.5 s, just past its own 10, so the new timer does run and has
    // not been lost with the old one.
    Run(4.5f);
    EXPECT_FALSE(b.brain->inCover);
}

TEST_F(CoverBehaviourTest, ADynamicSpotIsReservedWhileHeldAndLeftOnceTheEnemySeesIt) {
    struct Case {
        const char* name;
        Vector3 hide;
        bool staysHidden;
    };
    // Both spots are near the ground, and only the wall decides. From z = -22 the line to the
    // enemy runs straight through it, while from x = 5 it passes to the side.
    const Case cases[] = {
        {"behind the node's wall", {0, 0.1f, -22}, true},
        {"out beside it", {5, 0.1f, -20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bot b = Fighter();
        const Vector3 fire = c.hide + Vector3{0, 1.5f, 0};
        // Hands the spot over directly, without a search, as a dynamic one with no node. The bot
        // then holds cover by its positions alone.
        b.cover->SetCover(c.hide, fire, true, nullptr);
        EXPECT_TRUE(b.cover->foundDynamicCover);
        EXPECT_TRUE(b.brain->HaveCover());
        EXPECT_EQ(registry->currentDynamicCoverSpots.back(), fire) << "the firing point is reserved";
        b.walker->reached = true;
        b.cover->AICycle();
        // Long enough for repeated safety checks, so the hidden spot is shown to last and the open
        // one to be given up.
        Run(2.5f);
        EXPECT_EQ(b.brain->inCover, c.staysHidden);
        EXPECT_EQ(b.cover->foundDynamicCover, c.staysHidden);
        EXPECT_EQ(b.brain->HaveCover(), c.staysHidden);
        engine::DestroyImmediate(*b.root);
    }
}

}  // namespace

}  // namespace cover_test
