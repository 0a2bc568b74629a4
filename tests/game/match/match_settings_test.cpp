// The match settings: their text, the round-time callback and what a received record changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fixture.h"
#include "game/match/data_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/lobby_manager.h"

namespace match_settings_test {

using namespace engine;
using enginetest::DeviceTest;
using match::DataManager;
using match::GameStartData;

namespace {

// Sets the list of known mazes for each test and creates the settings holder only when a test
// first asks for it. Tests of the bare record thus run without a holder in the scene.
class SettingsTest : public DeviceTest {
protected:
    // A received maze name is taken only if it is in this list, so it must be filled before any
    // record arrives.
    SettingsTest() { *GameStartData::knownMazeNames = {"WarehouseMaze", "SnowMaze", "BunkerMaze"}; }
    DataManager& Holder() {
        if (!holder_) holder_ = &SceneObject::Create("Settings").AddComponent<DataManager>();
        return *holder_;
    }
    DataManager* holder_ = nullptr;
};

}  // namespace

TEST_F(SettingsTest, TheTextHoldsTheEightKeysInOrder) {
    GameStartData data;
    EXPECT_EQ(data.SerializeGameStartData(),
              R"({"mazeName":"WarehouseMaze","buyTime":10,"freezeTime":5,"roundLimit":1,"noOfPlayers":5,)"
              R"("noOfBots":0,"roundTime":5,"autoFire":true})");
    data.mazeName = "SnowMaze";
    data.roundTime = 3;
    data.autoFire = false;
    // The static form takes a record and the member form writes its own; both are used here and
    // must agree.
    GameStartData back = GameStartData::DeserializeGameStartData(GameStartData::SerializeGameStartData(data));
    // Comparing the texts covers all eight keys at once.
    EXPECT_EQ(back.SerializeGameStartData(), data.SerializeGameStartData());
}

TEST_F(SettingsTest, ARecordWithoutTheUnusedCountsReadsLikeOneWithThem) {
    GameStartData data = GameStartData::DeserializeGameStartData(
        R"({"mazeName":"SnowMaze","buyTime":10,"freezeTime":4,"noOfPlayers":6,"roundTime":2,"autoFire":false})");
    EXPECT_EQ(data.freezeTime, 4);
    EXPECT_EQ(data.roundTime, 2);
    // A key that is absent keeps the default of a new record, here 1 for the round limit and 0 for
    // the bots.
    EXPECT_EQ(data.roundLimit, 1);
    EXPECT_EQ(data.noOfBots, 0);
}

TEST_F(SettingsTest, WritingTheRoundTimeRaisesTheCallbackEveryTime) {
    GameStartData data;
    std::vector<int> raised;
    data.roundTimeChangedAction.Add([&](int minutes) { raised.push_back(minutes); });
    data.SetRoundTime(5);
    data.SetRoundTime(5);
    data.SetRoundTime(7);
    // The callback fires even when the value does not change: the first 5 equals the default and
    // the second repeats it.
    EXPECT_EQ(raised, (std::vector<int>{5, 5, 7}));
}

TEST_F(SettingsTest, AReceivedRecordReplacesEveryValueOfTheCurrentOne) {
    // The reference is taken before the record arrives and must stay valid, because the values are
    // written into the existing record and its listeners stay attached.
    GameStartData& current = Holder().gameStartData;
    current.autoFire = true;  // the client's own toggle
    std::vector<int> raised;
    current.roundTimeChangedAction.Add([&](int minutes) { raised.push_back(minutes); });
    Holder().OnGameStartDataReceived(
        R"({"mazeName":"BunkerMaze","buyTime":8,"freezeTime":3,"roundLimit":2,"noOfPlayers":4,)"
        R"("noOfBots":1,"roundTime":9,"autoFire":false})");
    EXPECT_EQ(&current, &DataManager::Instance.Get()->gameStartData) << "the same record, new values";
    EXPECT_EQ(current.mazeName, "BunkerMaze");
    EXPECT_EQ(current.buyTime, 8);
    EXPECT_EQ(current.freezeTime, 3);
    EXPECT_EQ(current.roundLimit, 2);
    EXPECT_EQ(current.noOfPlayers, 4);
    EXPECT_EQ(current.noOfBots, 1);
    EXPECT_EQ(current.roundTime, 9);
    EXPECT_FALSE(current.autoFire);
    // One received record raises the callback once, with the new time.
    EXPECT_EQ(raised, std::vector<int>{9});
}

TEST_F(SettingsTest, TheMazeNamePointsTheLanLobbyAtItsScene) {
    // The lobby has to exist before the record arrives, since receiving it is what sets the scene:
    // "SnowMaze" becomes "SnowMazeLan".
    auto& lobby = SceneObject::Create("Lobby").AddComponent<::net::LobbyManager>();
    Holder().OnGameStartDataReceived(R"({"mazeName":"SnowMaze"})");
    EXPECT_EQ(lobby.playScene, "SnowMazeLan");
}

TEST_F(SettingsTest, TextThatIsNoSettingsRecordLeavesTheCurrentOne) {
    GameStartData& current = Holder().gameStartData;
    // This is a copy of the text, so later changes to the record can't alter what it is compared
    // with.
    const std::string before = current.SerializeGameStartData();
    // The texts fail in different ways: no JSON at all, an array in place of an object, a value of
    // the wrong type, a fraction for a whole number, a number used as a boolean, and 1e12, which
    // does not fit a 32-bit int.
    for (const char* text : {"", "not json", "[1,2]", R"({"roundTime":"five"})", R"({"roundTime":2.5})",
                             R"({"mazeName":7})", R"({"autoFire":1})", R"({"freezeTime":1e12})"}) {
        Holder().OnGameStartDataReceived(text);
        EXPECT_EQ(current.SerializeGameStartData(), before) << text;
    }
}

TEST_F(SettingsTest, AMazeNameThatIsNoKnownMazeIsNotTaken) {
    GameStartData& current = Holder().gameStartData;
    // The match is exact: a different case, extra path parts, a scene that is not in the list and
    // an empty name are all refused.
    for (const char* maze : {"../../Startup", "Mainmenu", "snowmaze", "SnowMaze/../x", ""}) {
        std::string text = std::string(R"({"mazeName":")") + maze + R"(","roundTime":4})";
        Holder().OnGameStartDataReceived(text);
        // A refused name leaves the old one in place but does not reject the whole record, unlike
        // a value of the wrong type.
        EXPECT_EQ(current.mazeName, "WarehouseMaze") << maze;
        EXPECT_EQ(current.roundTime, 4) << "the other values are taken";
    }
}

TEST_F(SettingsTest, ALaterHolderKeepsItsOwnRecordButTheFirstIsRead) {
    DataManager& first = Holder();
    // The second holder must not take over Instance, which stays with the one created first.
    DataManager& second = SceneObject::Create("Settings2").AddComponent<DataManager>();
    second.gameStartData.roundTime = 9;
    EXPECT_EQ(DataManager::Instance.Get().Get(), &first);
    // The answer is the first holder's default of 5, not the 9 written to the second.
    EXPECT_EQ(DataManager::Instance.Get()->gameStartData.roundTime, 5);
}

}  // namespace match_settings_test
