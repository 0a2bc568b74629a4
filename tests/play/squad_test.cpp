// Three devices of the real game in one match over real sockets, on the LAN (the host found by
// broadcast) and through quick play on a relay, each also over a link that delays every datagram
// by 100 ms and loses 5 % of them: a round is played with hits, kills and a respawn, every device
// agrees on health, kills, deaths, teams and the winner, and the next round starts everywhere.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/net/conditioner.h"
#include "server/relay/region_host.h"
#include "match_fixture.h"
#include "squad_fixture.h"

namespace play::squad_test {
namespace {

const engine::net::LinkConditions kBadLink{.delayMs = 100, .lossPercent = 5, .seed = 11};

/// One round: b hits and kills c, c comes back and kills main; the clock runs out; b alone wins
/// and the next round begins with everyone alive and whole.
void PlayARound(Squad& squad) {
    int a = 0, b = 0, c = 0;
    const auto ownIds = [&] {
        a = squad.LocalId("main"), b = squad.LocalId("b"), c = squad.LocalId("c");
        return a && b && c && a != b && b != c && a != c;
    };
    ASSERT_TRUE(squad.Until(ownIds, 10)) << "each device plays a player of its own";
    ASSERT_TRUE(squad.Until([&] { return squad.Agree(); }, 10)) << "the devices agree on the players";
    for (int id : {a, b, c}) {
        EXPECT_TRUE(squad.AllSay(id, "alive", true)) << id;
        EXPECT_TRUE(squad.AllSay(id, "health", 100.0)) << id;
    }

    // Damage is the target's own device's to take (none during the round's first seconds of
    // shelter); it sends the whole percent left, which the other copies keep as it arrives.
    ASSERT_TRUE(squad.Until(
        [&] {
            if (squad.Players("c")[c]["health"].get<float>() < 100) return true;
            squad.Hit("c", "b", 200);
            return false;
        },
        20))
        << "c's device takes the hit";
    const float hurt = std::trunc(squad.Players("c")[c]["health"].get<float>());
    EXPECT_GT(hurt, 0);
    // Over a lossy link on a slow build the health can wait out a resend or two.
    ASSERT_TRUE(
        squad.Until([&] { return squad.StoredHealth("main", c) == hurt && squad.StoredHealth("b", c) == hurt; }, 30))
        << "the other devices hold c's " << hurt << " %: " << squad.StoredHealth("main", c) << ", "
        << squad.StoredHealth("b", c);
    EXPECT_TRUE(squad.AllSay(c, "alive", true));

    // c walks away from where it came in, once its loading screen has gone (keys do not reach the
    // match under it), and the other devices see it there.
    ASSERT_TRUE(squad.Until([&] { return squad.Pressable("c", "Pause"); }, 30)) << "c's match shows";
    const json start = squad.Players("c")[c]["position"];
    squad.On("c", "key W 1");
    const json walked = squad.Players("c")[c]["position"];
    ASSERT_GT(Flat(start, walked), 1) << "c walked";
    ASSERT_TRUE(squad.Until(
        [&] {
            for (const std::string& d : {"main", "b"})
                if (Flat(squad.Players(d)[c]["position"], walked) > 0.5) return false;
            return true;
        },
        10))
        << "c's walk shows everywhere";

    ASSERT_TRUE(squad.Kill("c", "b")) << "every device sees c dead: alive " << json(squad.Everywhere(c, "alive"))
                                      << ", health " << json(squad.Everywhere(c, "health"));
    // Over a lossy link a reliable message can wait out several resends, each later than the last.
    ASSERT_TRUE(squad.Until([&] { return squad.AllSay(b, "kills", 1) && squad.AllSay(c, "deaths", 1); }, 30))
        << "b's kill and c's death counted everywhere: kills " << json(squad.Everywhere(b, "kills")) << ", deaths "
        << json(squad.Everywhere(c, "deaths")) << "; " << squad.Overview();
    // The corpse stays down on every device until its owner respawns it (on its own, once the
    // respawn wait has passed, when the counts above took long).
    for (int i = 0; i < 20 && !squad.Players("c")[c]["alive"].get<bool>(); ++i) {
        ASSERT_TRUE(squad.AllSay(c, "alive", false)) << "c came back early: " << json(squad.Everywhere(c, "alive"));
        squad.Pace(0.1);
    }
    // c's player takes the respawn panel's early way back as soon as it is offered.
    ASSERT_TRUE(squad.Until(
        [&] {
            if (squad.Pressable("c", "RespawnButton")) squad.On("c", "tap RespawnButton");
            return squad.AllSay(c, "alive", true) && squad.AllSay(c, "health", 100.0);
        },
        30))
        << "c respawns everywhere: " << json(squad.Everywhere(c, "alive")).dump() << " "
        << json(squad.Everywhere(c, "health")).dump();

    ASSERT_TRUE(squad.Kill("main", "c")) << "every device sees main dead: alive " << json(squad.Everywhere(a, "alive"))
                                         << ", health " << json(squad.Everywhere(a, "health"));
    ASSERT_TRUE(squad.Until(
        [&] {
            return squad.Agree() && squad.AllSay(c, "kills", 1) && squad.AllSay(a, "deaths", 1) &&
                   squad.AllSay(b, "deaths", 0) && squad.AllSay(a, "kills", 0);
        },
        10))
        << "the counts agree";
    const auto teams = squad.Players("main");
    for (int id : {a, b, c}) EXPECT_TRUE(squad.AllSay(id, "team", teams.at(id)["team"])) << id;

    // The round ends on every device; b, with a kill and no death, is the only winner.
    squad.SkipToRoundEnd(4);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(squad.Until(
        [&] {
            for (const std::string& d : squad.names)
                if (squad.SeenOn(d).roundEnds < 1) return false;
            return true;
        },
        20))
        << "the round ends everywhere";
    EXPECT_EQ(squad.SeenOn("b").wins, std::vector<bool>{true});
    EXPECT_EQ(squad.SeenOn("c").wins, std::vector<bool>{false});
    EXPECT_EQ(squad.SeenOn("main").wins, std::vector<bool>{false});

    // The next round: everyone alive and whole on every device.
    ASSERT_TRUE(squad.Until(
        [&] {
            for (const std::string& d : squad.names)
                if (squad.SeenOn(d).restarts < 1) return false;
            return true;
        },
        40))
        << "the next round starts everywhere: restarts " << squad.SeenOn("main").restarts << ", "
        << squad.SeenOn("b").restarts << ", " << squad.SeenOn("c").restarts << "; " << squad.Overview();
    ASSERT_TRUE(squad.Until(
        [&] {
            for (int id : {a, b, c})
                if (!squad.AllSay(id, "alive", true) || !squad.AllSay(id, "health", 100.0)) return false;
            return squad.Agree();
        },
        20))
        << "everyone back, whole, on every device";
    for (const std::string& d : squad.names) EXPECT_EQ(squad.SeenOn(d).roundEnds, 1) << d;
}

TEST(Squad, ALanGameFoundByBroadcastPlaysARoundThatEveryDeviceAgreesOn) {
    Squad squad;
    squad.ToDashboards();
    if (::testing::Test::HasFatalFailure()) return;
    squad.HostAndJoinOnLan();
    if (::testing::Test::HasFatalFailure()) return;
    PlayARound(squad);
}

TEST(Squad, ALanGameOverADelayingLossyLinkPlaysARoundThatEveryDeviceAgreesOn) {
    Squad squad;
    std::unique_ptr<engine::net::LinkConditioner> lag;
    squad.lanRoute = [&](std::uint16_t hostPort) {
        if (!lag)
            lag = std::make_unique<engine::net::LinkConditioner>(engine::net::Address{"127.0.0.1", hostPort}, kBadLink);
        return lag->Port();
    };
    squad.ToDashboards();
    if (::testing::Test::HasFatalFailure()) return;
    squad.paced = true;
    squad.HostAndJoinOnLan();
    if (::testing::Test::HasFatalFailure()) return;
    PlayARound(squad);
    ASSERT_TRUE(lag);
    EXPECT_GT(lag->Dropped(), 0u) << "the link did lose datagrams";
}

/// A relay region served in the test's process, optionally behind a bad link.
struct Relay {
    server::relay::RegionHost host{server::relay::RegionSettings{.region = 0, .name = "eu"}};
    std::unique_ptr<engine::net::LinkConditioner> lag;
    explicit Relay(bool badLink) {
        EXPECT_TRUE(host.Start("127.0.0.1", 0));
        if (badLink)
            lag = std::make_unique<engine::net::LinkConditioner>(engine::net::Address{"127.0.0.1", host.Port()},
                                                                 kBadLink);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(lag ? lag->Port() : host.Port()); }
};

TEST(Squad, AQuickPlayRoomOnTheRelayPlaysARoundThatEveryDeviceAgreesOn) {
    Relay relay(false);
    Squad squad(drive::Options{.server = relay.Address()});
    squad.ToDashboards();
    if (::testing::Test::HasFatalFailure()) return;
    squad.QuickPlay();
    if (::testing::Test::HasFatalFailure()) return;
    PlayARound(squad);
}

TEST(Squad, AQuickPlayRoomOverADelayingLossyLinkPlaysARoundThatEveryDeviceAgreesOn) {
    Relay relay(true);
    Squad squad(drive::Options{.server = relay.Address()});
    squad.ToDashboards();
    if (::testing::Test::HasFatalFailure()) return;
    squad.paced = true;
    squad.QuickPlay();
    if (::testing::Test::HasFatalFailure()) return;
    PlayARound(squad);
    EXPECT_GT(relay.lag->Dropped(), 0u) << "the link did lose datagrams";
}

}  // namespace
}  // namespace play::squad_test
