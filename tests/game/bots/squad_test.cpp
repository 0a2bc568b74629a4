// Squads: the command centre, the captain's orders, flanking along a route and suppressing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "game/bots/squads.h"
#include "game/player/player_manager.h"

namespace squad_test {

using namespace behaviourtest;
using engine::Vector3;

namespace {
// Gives squad orders at three levels, to a follower, through a captain and through a command
// centre, and checks what the bots' brains receive. A centre offers its routes and suppress
// positions to captains in range, the captain that accepts deals them out, and each follower turns
// its share into a flank or suppress behaviour that becomes its brain's current one. Removal of a
// behaviour shows after a frame, so tests run one before they read the orders again. Where a
// behaviour may end by itself, the test holds an engine::Ref, which turns empty when the behaviour
// is destroyed.
class SquadTest : public BehaviourTest {
protected:
    struct Member {
        Bot bot;
        bots::FormationFollower* follower = nullptr;
    };

    Member MakeMember(Vector3 at, bool canFlank = true, bool canSuppress = true) {
        Member m{MakeBot(at)};
        m.follower = &m.bot.object->AddComponent<bots::FormationFollower>();
        m.follower->canFlank = canFlank;
        m.follower->canSuppress = canSuppress;
        return m;
    }

    // The route refers to separate point objects in the order given, and that is the order in
    // which a flanker walks them.
    bots::FlankingRoute& Route(std::vector<Vector3> nodes) {
        auto& route = engine::SceneObject::Create("Route").AddComponent<bots::FlankingRoute>();
        for (Vector3 n : nodes) route.route.emplace_back(&Point(n, "RouteNode"));
        return route;
    }

    /// What each member was told: 'F' flank, 'S' suppress, '-' nothing.
    static std::string Orders(const std::vector<Member>& squad) {
        std::string s;
        // Flank is tested first, so a member holding both orders would show as 'F'.
        for (const Member& m : squad) s += m.follower->flankBehave ? 'F' : m.follower->suppressBehave ? 'S' : '-';
        return s;
    }
};
}  // namespace

TEST_F(SquadTest, CaptainAlternatesFlankersAndSuppressorsWhilePositionsLast) {
    struct Case {
        const char* name;
        int members, routes, positions;
        bool canSuppress;
        const char* orders;
    };
    // Orders alternate from the first member on, starting with a flanker. With one position the
    // second member uses it up, and the rest flank: FSFF. Routes are not used up, as three
    // flankers share the single route in FSFSF. Without a route nobody gets an order, not even to
    // suppress.
    const Case cases[] = {
        {"two routes and one position", 4, 2, 1, true, "FSFF"},
        {"one route and two positions", 5, 1, 2, true, "FSFSF"},
        {"members that cannot suppress", 3, 1, 2, false, "FFF"},
        {"positions but no route", 3, 0, 2, true, "---"},
    };
    Arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Member> squad;
        for (int i = 0; i < c.members; ++i) squad.push_back(MakeMember({i * 2.f, 0, 0}, true, c.canSuppress));
        Bot lead = MakeBot({0, 0, -5});
        auto& captain = lead.object->AddComponent<bots::CaptainScript>();
        for (Member& m : squad) captain.squadMembers.emplace_back(m.follower);
        // An empty entry goes in after the first member. It must not use up a turn, or the second
        // member would flank instead of suppressing.
        captain.squadMembers.insert(captain.squadMembers.begin() + 1, engine::Ref<bots::FormationFollower>());
        std::vector<engine::Ref<bots::FlankingRoute>> routes;
        for (int r = 0; r < c.routes; ++r) routes.emplace_back(&Route({{10.f * r, 0, 10}}));
        std::vector<engine::Ref<engine::Transform>> positions;
        for (int p = 0; p < c.positions; ++p) positions.emplace_back(&Point({-10, 0, 5.f * p}, "Suppress"));

        captain.DistributeOrders(routes, positions);
        EXPECT_EQ(Orders(squad), c.orders) << "a missing member is skipped";
        int suppressor = 0;
        for (Member& m : squad) {
            if (bots::FlankBehaviour* flank = m.follower->flankBehave.Get()) {
                ASSERT_EQ(flank->flankPositions.size(), 1u);
                bool onARoute = false;
                // Any of the routes is accepted, since this test does not fix which flanker gets
                // which one.
                for (auto& r : routes) onARoute |= flank->flankPositions[0].Get() == r->route[0].Get();
                EXPECT_TRUE(onARoute);
                EXPECT_EQ(flank->baseScript.Get(), m.bot.brain) << "initiated when added";
                EXPECT_EQ(m.bot.brain->tacticalBehaviour.Get(), flank) << "handed to the brain as its order";
                EXPECT_EQ(m.bot.brain->currentBehaviour.Get(), flank);
                EXPECT_TRUE(m.bot.brain->IsEnaging());
            }
            if (bots::SuppressBehaviour* hold = m.follower->suppressBehave.Get()) {
                // Suppressors are counted in squad order, so the second one found must hold the
                // second position.
                EXPECT_EQ(hold->suppressPos.Get(), positions[suppressor].Get()) << "positions handed out in order";
                EXPECT_EQ(hold->targetVector, positions[suppressor]->Position());
                EXPECT_EQ(m.bot.brain->tacticalBehaviour.Get(), hold) << "handed to the brain as its order";
                EXPECT_EQ(m.bot.brain->currentBehaviour.Get(), hold);
                EXPECT_TRUE(m.bot.brain->IsEnaging());
                ++suppressor;
            }
        }
        captain.EndOrders();
        // The frame lets the removed behaviours go before the orders are read.
        Frame();
        EXPECT_EQ(Orders(squad), std::string(c.members, '-')) << "ending removes the order behaviours";
        // The bots go at once, so the next case starts without them.
        for (Member& m : squad) engine::DestroyImmediate(*m.bot.object);
        engine::DestroyImmediate(*lead.object);
    }
}

TEST_F(SquadTest, CaptainBusyWithItsOwnMovesRefusesCommand) {
    Arena();
    Member member = MakeMember({2, 0, 0});
    Bot lead = MakeBot({0, 0, 0});
    auto& captain = lead.object->AddComponent<bots::CaptainScript>();
    captain.squadMembers.emplace_back(member.follower);
    // The captain looks up its brain on start, so a frame has to pass before it can tell whether
    // it is busy.
    Frame();
    ASSERT_EQ(captain.baseScript.Get(), lead.brain) << "found at start";
    std::vector<engine::Ref<bots::FlankingRoute>> routes{&Route({{10, 0, 10}})};
    // Each flag is raised alone and lowered again, which shows that any one of the four is enough
    // to refuse.
    for (bool* busy :
         {&lead.brain->isDodging, &lead.brain->isStaggered, &lead.brain->inParkour, &lead.brain->usingDynamicObject}) {
        *busy = true;
        EXPECT_FALSE(captain.AskForCaptain(nullptr, routes, {}));
        *busy = false;
    }
    EXPECT_EQ(Orders({member}), "-");
    // With the flags down the same call succeeds and hands out the order before it returns, with
    // no frame in between.
    EXPECT_TRUE(captain.AskForCaptain(nullptr, routes, {}));
    EXPECT_EQ(Orders({member}), "F");
}

TEST_F(SquadTest, FlankerWalksTheRouteOnceNodeByNodeAndThenEnds) {
    Arena();
    Member member = MakeMember({0, 0, 0});
    member.bot.walker->SetSpeed(8);
    const std::vector<Vector3> nodes{{0, 0, 12}, {12, 0, 12}, {12, 0, 0}};
    // The order goes straight to the follower, with no captain involved.
    member.follower->Flank(Route(nodes).GetRoute());
    bots::FlankBehaviour& flank = *member.follower->flankBehave;
    engine::Ref<bots::CustomAIBehaviour> alive(&flank);
    std::vector<Vector3> headedFor;
    float minNodeDistSquared = 0;  // read while the behaviour lives: it is destroyed when it ends
    // The nodes span 36 units, about 4.5 s at speed 8. The bound of 200 rounds, at 0.2 s each,
    // only stops a flanker that never ends.
    for (int i = 0; i < 200 && alive; ++i) {
        minNodeDistSquared = flank.minNodeDistSquared;
        const bool before = flank.haveANodeTarget;
        Cycle(member.bot, flank);
        // A node target that appears during a cycle is the next node being taken up, and one that
        // disappears is a node reached. Noting each appearance gives the walk in order, and a
        // repeated or skipped node would show in the comparison below.
        if (!before && flank.haveANodeTarget) headedFor.push_back(flank.targetVector);
        if (before && !flank.haveANodeTarget) {
            // The hundredth above 5 allows for rounding. The behaviour itself compares squares, 5
            // * 5 = 25.
            EXPECT_LT(Flat(member.bot.Position(), flank.targetVector), 5.01f) << "reached within 5 units";
        }
        Run(0.2f);
    }
    EXPECT_EQ(headedFor, nodes);
    EXPECT_FLOAT_EQ(minNodeDistSquared, 25);
    EXPECT_FALSE(alive) << "ends at the last node";
}

TEST_F(SquadTest, FlankWithoutNodesLogsAndSetsNoDestination) {
    Arena();
    Member member = MakeMember({0, 0, 0});
    // An empty route still creates the behaviour. The lack of nodes shows only when it runs its
    // cycle, which is called directly here to capture the log.
    member.follower->Flank({});
    bots::FlankBehaviour& flank = *member.follower->flankBehave;
    testing::internal::CaptureStderr();
    flank.AICycle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No Flank nodes set!  Please set the array in the inspector"), std::string::npos) << log;
    EXPECT_EQ(flank.targetVector, Vector3::Zero());
}

TEST_F(SquadTest, CaptainSetToCancelEndsTheOrdersWhenItsAvatarDies) {
    Arena();
    for (bool cancels : {false, true}) {
        SCOPED_TRACE(cancels);
        Member member = MakeMember({2, 0, 0});
        Bot lead = MakeBot({0, 0, 0});
        auto& hub = engine::SceneObject::Create("Hub").AddComponent<player::PlayerManager>();
        // The hub is assigned before the first frame, in time for the captain's start, so that the
        // death raised below can reach the captain.
        lead.brain->playerManager = &hub;
        auto& captain = lead.object->AddComponent<bots::CaptainScript>();
        captain.shouldCancelOrdersOnDeath = cancels;
        captain.squadMembers.emplace_back(member.follower);
        Frame();
        // The captain did not give this order itself. Cancelling still reaches it, because the
        // captain ends the orders of its squad members whoever gave them.
        member.follower->Suppress(&Point({5, 0, 5}, "Suppress"));
        hub.playerDied();
        Frame();
        EXPECT_EQ(Orders({member}), cancels ? "-" : "S");
    }
}

TEST_F(SquadTest, CommandCentreStartsWithTheFirstWillingCaptainAndEndsWhenTheAreaClears) {
    Arena(60);
    Bot enemy = MakeBot({20, 0, 0});
    const int enemyId = controller_->AddTarget(2, &enemy.object->GetTransform(), enemy.senses);
    ASSERT_TRUE(controller_->TargetOnTeamsInRadius({2}, 25, {0, 0, 0})) << "the registry answers radius queries";
    (void)enemyId;

    Bot busy = MakeBot({-30, 0, 0});
    Bot willing = MakeBot({-32, 0, 0});
    Member member = MakeMember({-34, 0, 0});
    controller_->AddTarget(1, &busy.object->GetTransform(), busy.senses);
    controller_->AddTarget(1, &willing.object->GetTransform(), willing.senses);
    for (Bot* b : {&busy, &willing}) {
        // Both captains lead the same member, so its order cannot tell who took command. That is
        // why the centre's current captain is checked as well.
        auto& c = b->object->AddComponent<bots::CaptainScript>();
        c.squadMembers.emplace_back(member.follower);
    }
    // The staggered captain stands exactly at the attack point and registered first, so a centre
    // that stopped at the first refusal would never start.
    busy.brain->isStaggered = true;

    auto& centre = engine::SceneObject::Create("CommandCenter").AddComponent<bots::CommandCenter>();
    // The defended point is set at the enemy's height, which makes the distance exactly 20 with no
    // vertical part. The comparison is strict, so 20 is outside and 19, used below, is inside.
    centre.defendingStartingPos = &Point({0, enemy.Position().y, 0}, "Defended");
    centre.attackingStartingPos = &Point({-30, 0, 0}, "AttackFrom");
    centre.targetTeams = {2};
    centre.commandTeams = {1};
    centre.flankingRoutes.emplace_back(&Route({{-20, 0, 20}, {0, 0, 20}}));
    // This is long enough for more than one check, so the centre has looked and declined, not
    // merely waited.
    Run(2.5f);
    EXPECT_FALSE(centre.currentlyCommanding) << "an enemy exactly at the area's edge is not inside";

    enemy.object->GetTransform().SetPosition({19, 0, 0});
    Run(1.1f);
    ASSERT_TRUE(centre.currentlyCommanding);
    EXPECT_EQ(centre.currentCaptain.Get(), willing.object->GetComponent<bots::CaptainScript>())
        << "the staggered bot refused; the next in range took it in the same check";
    EXPECT_EQ(Orders({member}), "F");

    enemy.object->GetTransform().SetPosition({40, 0, 0});
    // One more check finds no enemy in the area. The centre stops commanding and the member loses
    // its flank order with it.
    Run(1.1f);
    EXPECT_FALSE(centre.currentlyCommanding);
    EXPECT_EQ(Orders({member}), "-");
}

}  // namespace squad_test
