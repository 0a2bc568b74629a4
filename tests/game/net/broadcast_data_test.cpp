// The LAN advertisement: its one-line text both ways, and the host address taken from a sender.

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "game/match/game_start_data.h"
#include "game/net/broadcast_data.h"
#include "game/net/network_discovery.h"

namespace broadcast_data_test {

namespace {

// Runs without a window or scene of its own: a plain device, made current by the scope, is enough
// for the records and the discovery component.
class BroadcastDataTest : public ::testing::Test {
protected:
    // The reader accepts only maze names found in this list, so the names used in the tests have
    // to be put there first. The body runs after device_ and scope_ have been built.
    BroadcastDataTest() { *match::GameStartData::knownMazeNames = {"WarehouseMaze", "SnowMaze"}; }
    engine::Device device_;
    // Declared after device_ because it refers to it; members are destroyed in reverse order, so
    // the scope ends before its device.
    engine::DeviceScope scope_{device_};
};

TEST_F(BroadcastDataTest, ARecordIsWrittenAsSixFieldsAndReadBackTheSame) {
    net::BroadcastData record;
    record.gameName = "RANGER's Host";
    record.maxPlayers = 4;
    record.gameMode = "TeamdeathMatch";
    record.mazeName = "WarehouseMaze";
    record.availablePlayerCount = 3;
    record.joinedPlayerCount = 1;
    const std::string text = record.SerializeBroadcastData();
    EXPECT_EQ(text, "RANGER's Host,4,TeamdeathMatch,WarehouseMaze,3,1");

    // The second text has five zero bytes behind it, so its last field arrives as a 1 followed by
    // zeros and must still read as 1. The size is printed on failure because the two texts differ
    // only in length.
    for (const std::string& heard : {text, text + std::string(5, '\0')}) {
        const auto read = net::BroadcastData::DeserializeBroadcastData(heard);
        ASSERT_TRUE(read) << heard.size();
        EXPECT_EQ(read->gameName, "RANGER's Host");
        EXPECT_EQ(read->maxPlayers, 4);
        EXPECT_EQ(read->gameMode, "TeamdeathMatch");
        EXPECT_EQ(read->mazeName, "WarehouseMaze");
        EXPECT_EQ(read->AvailablePlayerCount(), 3);
        EXPECT_EQ(read->JoinedPlayerCount(), 1);
    }
}

TEST_F(BroadcastDataTest, ACommaInThePlayersNameDoesNotShiftTheFields) {
    net::BroadcastData record;
    record.gameName = "AL,EX's Host";
    record.mazeName = "SnowMaze";
    record.availablePlayerCount = 2;
    record.joinedPlayerCount = 3;
    const std::string text = record.SerializeBroadcastData();
    // The comma in the name becomes a space. Left in, it would split the name and put "EX's Host"
    // where the player limit is expected. The 2 and DeathMatch were not set above, so they are the
    // record's defaults.
    EXPECT_EQ(text, "AL EX's Host,2,DeathMatch,SnowMaze,2,3");
    const auto read = net::BroadcastData::DeserializeBroadcastData(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->mazeName, "SnowMaze");
    EXPECT_EQ(read->AvailablePlayerCount(), 2);
    EXPECT_EQ(read->JoinedPlayerCount(), 3);
}

TEST_F(BroadcastDataTest, TextsThatDoNotReadGiveNoRecord) {
    // Each text must be refused as a whole: one number that does not read to its end, or one
    // unknown maze name, gives no record at all rather than a partly filled one.
    for (const char* text : {
             "",
             "Host,4,DeathMatch,WarehouseMaze,3",       // five fields
             "Host,four,DeathMatch,WarehouseMaze,3,1",  // players not a number
             "Host,4,DeathMatch,WarehouseMaze,3x,1",    // available not a number
             "Host,4,DeathMatch,WarehouseMaze,3, 1",    // joined with a space
             "Host,4,DeathMatch,../../Secret,3,1",      // not a maze of the game
         })
        EXPECT_FALSE(net::BroadcastData::DeserializeBroadcastData(text)) << text;
    // Negative counts and extra fields read.
    const auto read = net::BroadcastData::DeserializeBroadcastData("Host,4,DeathMatch,WarehouseMaze,-1,5,extra");
    // Only the first six fields count, so the seventh is ignored. The joined count of 5 exceeds
    // the limit of 4 and is still accepted, so whoever uses a record must not rely on the counts
    // fitting together.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->AvailablePlayerCount(), -1);
}

TEST_F(BroadcastDataTest, CountWritesRaiseTheirCallbacksEvenWhenUnchanged) {
    net::BroadcastData record;
    std::vector<int> joined, available;
    record.joinedValueChanged.Add([&](int n) { joined.push_back(n); });
    record.availbleValueChanged.Add([&](int n) { available.push_back(n); });
    // The same value is written twice and both writes are reported, giving {2, 2}. Listeners must
    // therefore not take a call as proof that the number changed.
    record.SetJoinedPlayerCount(2);
    record.SetJoinedPlayerCount(2);
    record.SetAvailablePlayerCount(1);
    EXPECT_EQ(joined, (std::vector<int>{2, 2}));
    EXPECT_EQ(available, (std::vector<int>{1}));
}

TEST_F(BroadcastDataTest, TheHostAddressIsTheFourthFieldOfTheSender) {
    engine::SceneObject& o = engine::SceneObject::Create("Discovery");
    auto& discovery = o.AddComponent<net::MyNetworkDiscovery>();
    std::vector<std::pair<std::string, std::string>> heard;
    discovery.onServerDetected.Add([&](const std::string& a, const std::string& t) { heard.emplace_back(a, t); });
    discovery.OnReceivedBroadcast("::ffff:192.168.43.1", "text");
    discovery.OnReceivedBroadcast("192.168.43.1", "ignored");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "192.168.43.1");
    EXPECT_EQ(heard[0].second, "text");
}

TEST_F(BroadcastDataTest, ListeningOnAnAdvertisingDeviceEndsTheAdvertFirstAndListensAboutASecondLater) {
    auto& discovery = engine::SceneObject::Create("Discovery").AddComponent<net::MyNetworkDiscovery>();
    // A loopback broadcast address keeps the test's traffic on this machine.
    discovery.broadcastAddress = discovery.listenAddress = "127.255.255.255";
    // The process id spreads test runs over ports 24000 to 31999, which makes a clash between
    // parallel runs unlikely; process 12345, for example, gets 24000 + 4345 = 28345.
    discovery.broadcastPort = static_cast<std::uint16_t>(24000 + ::getpid() % 8000);
    discovery.broadcastData = "H,2,DeathMatch,SnowMaze,1,1";
    discovery.StartBroadcasting();
    device_.Advance(1.2f);
    ASSERT_TRUE(discovery.isAsServer);
    EXPECT_TRUE(discovery.isServer());

    discovery.StartReceivingBroadcast();
    EXPECT_FALSE(discovery.running()) << "the advertisement ends at once";
    EXPECT_FALSE(discovery.isAsServer);
    // Checked at 0.9 seconds and again at 1.2, so listening has to begin between the two. Neither
    // role is active in the meantime, and callers cannot expect to hear hosts straight after the
    // call.
    device_.Advance(0.9f);
    EXPECT_FALSE(discovery.isAsClient);
    device_.Advance(0.3f);
    EXPECT_TRUE(discovery.isAsClient);
    EXPECT_TRUE(discovery.isClient());
    discovery.StopBroadcastOrReceiving();
    EXPECT_FALSE(discovery.running());
}

}  // namespace

}  // namespace broadcast_data_test
