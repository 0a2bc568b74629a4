/*
 * Checks the command driver that the play tests are scripted with: how a line is split into words,
 * how commands move the virtual clock and switch devices, and how a failure comes back. Most tests
 * build a driver of their own, feed it text through Run and read the reply's ok flag or its parsed
 * JSON. Commands act on the current device while time passes for the ones in the background too,
 * so a test picks its device before it reads a state.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/driver.h"
#include "engine/core/device.h"
#include "engine/net/lan_manager.h"
#include "engine/net/relay.h"
#include "engine/net/relay_server_process.h"
#include "server/relay/region_host.h"
#include "engine/scene/object.h"
#include "game/foundation/data_manager.h"

namespace driver_test {

namespace {
// A reply that is not valid JSON makes parse throw, which fails the test that asked.
nlohmann::json Json(const drive::Reply& r) { return nlohmann::json::parse(r.json); }
}  // namespace

TEST(Driver, QuotedTextIsOneWord) {
    // The quotes go and the space inside them stays, while the two spaces before the last word
    // part it without adding an empty word.
    EXPECT_EQ(drive::Driver::Words(R"(tap "Play Now"  now)"), (std::vector<std::string>{"tap", "Play Now", "now"}));
    EXPECT_EQ(drive::Driver::Words(R"(type "")"), (std::vector<std::string>{"type", ""}));
}

TEST(Driver, WaitAdvancesTheVirtualClockAndStateReportsIt) {
    drive::Driver d({});
    ASSERT_TRUE(d.Run("wait 2").ok);
    auto state = Json(d.Run("state"));
    EXPECT_NEAR(state["clock"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(state["scene"], "Startup");
}

TEST(Driver, BadCommandsFail) {
    drive::Driver d({});
    // These fail for different reasons: "until Nowhere 0.5" is well formed and fails only because
    // its half second runs out, while "wait -1" has a number out of range.
    for (const char* line : {"fly", "wait", "wait -1", "until Nowhere 0.5", "skip x", "device"}) {
        EXPECT_FALSE(d.Run(line).ok) << line;
    }
}

TEST(Driver, DevicesAdvanceTogether) {
    drive::Driver d({});
    ASSERT_TRUE(d.Run("device phone2").ok);
    ASSERT_TRUE(d.Run("wait 1").ok);
    ASSERT_TRUE(d.Run("device main").ok);
    // The second was waited on phone2, so a clock of 1 here shows that main moved along in the
    // background.
    EXPECT_NEAR(Json(d.Run("state"))["clock"].get<double>(), 1.0, 1e-3);
}

TEST(Driver, AFaultOnADeviceInTheBackgroundFailsTheCommand) {
    drive::Driver d({});
    d.Current().Post([] { throw std::runtime_error("main broke"); });
    ASSERT_TRUE(d.Run("device phone2").ok);
    auto r = d.Run("wait 0.1");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.json.find("main broke"), std::string::npos) << r.json;
    EXPECT_TRUE(d.Run("device main").ok) << "a fault is told once";
}

TEST(Driver, EndlessWaitsAreRefused) {
    drive::Driver d({});
    // A plain check for negative numbers lets both inf and nan through, as nan compares false with
    // everything.
    for (const char* line : {"wait inf", "wait nan", "skip inf", "until Nowhere inf"}) {
        EXPECT_FALSE(d.Run(line).ok) << line;
    }
}

TEST(Driver, EveryDeviceOfARunKeepsItsLanGamesOnLoopback) {
    // The first device, one added by the script and one started again: none broadcasts to the
    // network, and each speaks under the run's own key.
    drive::Driver d({});
    auto kept = [&](const char* which) {
        SCOPED_TRACE(which);
        engine::lan::LanReach& reach = engine::lan::LanReach::Of(d.Current());
        EXPECT_TRUE(reach.loopbackOnly);
        EXPECT_NE(reach.broadcastKey, 0);
    };
    kept("the first device");
    ASSERT_TRUE(d.Run("device second").ok);
    kept("a device the script adds");
    // The script's device is current, so it is the one started again, and kept asks for Current()
    // anew each time.
    ASSERT_TRUE(d.Run("restart").ok);
    kept("a device started again");
}

TEST(Driver, ARunMeetsNoRelayOfTheMachineUnlessTold) {
    // A relay on the machine's own port, as a game of this machine's starts; should the port be
    // taken already, whatever holds it stands in.
    server::relay::RegionHost machines{server::relay::RegionSettings{.region = 0, .name = "eu"}};
    machines.Start("127.0.0.1", engine::relay::kDefaultRelayPort);
    drive::Driver d({});
    engine::Device& device = d.Current();
    {
        engine::DeviceScope scope(device);
        // True means only that the attempt began; whether it reached a relay is read after the
        // loop.
        ASSERT_TRUE(engine::relay::RelayClient::Of(device).ConnectToRegion(0, "1.0"));
    }
    // This gives 3 s of virtual time but also 0.3 s of real time, so that a relay answering
    // outside the virtual clock would have its chance to connect.
    for (int i = 0; i < 30; ++i) {
        d.Advance(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    engine::DeviceScope scope(device);
    EXPECT_FALSE(engine::relay::RelayClient::Of(device).IsConnected()) << "the run found a relay it was not given";
}

// The script waits for the callout before it starts the match; otherwise its absence at the end
// would prove nothing.
TEST(Driver, TheMatchShortCutLeavesNoneOfTheTourOverTheMatch) {
    drive::Driver d({});
    // A fresh profile's dashboard, where the tour's first callout is placed.
    for (const char* line : {"until English 60", "tap English", "tap OK", "until TutorialBattle 120",
                             "match CanyonMaze DeathMatch", "until Pause 60", "wait 2"})
        ASSERT_TRUE(d.Run(line).ok) << line;
    for (const auto& widget : Json(d.Run("ui"))["widgets"])
        EXPECT_NE(widget["name"], "TutorialBattle") << "the callout stays over the match";
}

TEST(Driver, StateReportsTheProgressOfTheSceneOwner) {
    drive::Driver d({});
    // The start-up scene holds a progress owner of its own.
    auto progress = Json(d.Run("state"))["progress"];
    EXPECT_EQ(progress["level"], 1) << progress.dump();
    EXPECT_EQ(progress["xp"], 0);
    EXPECT_EQ(progress["cash"], 0);
    EXPECT_EQ(progress["diamonds"], 0);
}

}  // namespace driver_test
