// The award counters of a player: streaks, the names on the wire and the scoreboard's list.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/fixture.h"
#include "game/match/game_play_event_sync.h"

namespace game_play_event_sync_test {

using namespace engine;
using enginetest::DeviceTest;
using match::GamePlayEventSync;
using match::GamePlayEventSyncMediator;
using match::IGamePlayEventSyncParticipant;

namespace {

/// A transport twin that records every count it is asked to send.
class CountTwin : public Behaviour, public IGamePlayEventSyncParticipant {
public:
    // Kept in sending order and never merged, so a test can compare the whole traffic, repeats
    // included.
    std::vector<std::pair<std::string, int>> sent;
    // The answers are fixed: not a bot and the local player, whatever SetIsAI is given.
    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return true; }
    const std::shared_ptr<GamePlayEventSyncMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<GamePlayEventSyncMediator> m) override { mediator_ = std::move(m); }
    void SendGameEventCount(const std::string& name, int count) override { sent.emplace_back(name, count); }
    // Plays the arrival of a count from another device. The mediator is used unchecked, so the
    // counters must have set it first.
    void ReceiveGameEventCount(const std::string& name, int count) override {
        mediator_->ReceiveGameEventCount(name, count);
    }

private:
    std::shared_ptr<GamePlayEventSyncMediator> mediator_;
};

class AwardsTest : public DeviceTest {
protected:
    /// The twin goes on the object first, so that the counters' mediator finds it when made.
    GamePlayEventSync& Counters(bool withTwin) {
        SceneObject& avatar = SceneObject::Create("Alpha1");
        // Inactive while the parts go on, so that nothing starts before the avatar is complete.
        avatar.SetActive(false);
        if (withTwin) twin = &avatar.AddComponent<CountTwin>();
        auto& counters = avatar.AddComponent<GamePlayEventSync>();
        avatar.SetActive(true);
        return counters;
    }
    // Stays null unless Counters was called with true; the tests without a twin must not use it.
    CountTwin* twin = nullptr;
};

}  // namespace

TEST_F(AwardsTest, AStreakCountsItsAwardOnceAndNothingPastGodLike) {
    GamePlayEventSync& counters = Counters(true);
    // A streak of 1 earns nothing, each length from 2 to 11 earns one award, and 12 and 13 earn no
    // more. That makes 10 messages from 13 calls.
    for (int streak = 1; streak <= 13; ++streak) counters.EventKillSet(streak);
    EXPECT_EQ(counters.NoOfDoubleKill(), 1);
    EXPECT_EQ(counters.NoOfKillingSpree(), 1);
    EXPECT_EQ(counters.NoOfGodLike(), 1);
    ASSERT_EQ(twin->sent.size(), 10u) << "lengths 2 to 11";
    EXPECT_EQ(twin->sent.front(), (std::pair<std::string, int>{"doubleKill", 1}));
    EXPECT_EQ(twin->sent.back(), (std::pair<std::string, int>{"godLike", 1}));
    // A new streak adds to the total instead of starting over, so double kills go from 1 to 2.
    counters.EventKillSet(2);
    EXPECT_EQ(counters.NoOfDoubleKill(), 2);
}

TEST_F(AwardsTest, EveryCounterGoesOnTheWireUnderItsName) {
    GamePlayEventSync& counters = Counters(true);
    // Each counter gets a different number, so two swapped names or values would show in the
    // comparison below, which also fixes the order of sending.
    counters.SetNoOfGrenadeKill(1);
    counters.SetNoOfRemoterKill(2);
    counters.SetNoOfLongShot(3);
    counters.SetNoOfRevenge(4);
    counters.SetNoOfSurvivor(5);
    counters.SetNoOfMeleeKill(6);
    std::vector<std::pair<std::string, int>> expected{{"grenadeKill", 1}, {"remoterKill", 2}, {"longShot", 3},
                                                      {"revenge", 4},     {"survivor", 5},    {"meleeKill", 6}};
    EXPECT_EQ(twin->sent, expected);
}

TEST_F(AwardsTest, ReceivedCountsAreStoredWithoutSendingAndUnknownNamesIgnored) {
    GamePlayEventSync& counters = Counters(true);
    // Feeds the same total through every name in the table, so that a name the receiver does not
    // know would leave its counter at 0.
    for (std::string_view name : GamePlayEventSync::kWireNames) twin->ReceiveGameEventCount(std::string(name), 3);
    for (int a = 0; a < GamePlayEventSync::AwardCount; ++a)
        EXPECT_EQ(counters.Count(static_cast<GamePlayEventSync::Award>(a)), 3) << GamePlayEventSync::kWireNames[a];
    // Head shots are counted but have no name on the wire, so this one is ignored like any unknown
    // name and the counter stays 0.
    twin->ReceiveGameEventCount("headShot", 9);
    twin->ReceiveGameEventCount("", 9);
    // The wire name is godLike, and names are compared with their case: the total stays 3 and does
    // not become 9.
    twin->ReceiveGameEventCount("GodLike", 9);
    EXPECT_EQ(counters.noOfHeadShots, 0);
    EXPECT_EQ(counters.NoOfGodLike(), 3);
    // Storing a received total must not send it on, or the copies would keep echoing each other.
    EXPECT_TRUE(twin->sent.empty());
}

TEST_F(AwardsTest, OfflineCountsChangeOnlyHere) {
    GamePlayEventSync& counters = Counters(false);
    counters.EventKillSet(3);
    // The award is counted without a twin to send it.
    EXPECT_EQ(counters.NoOfTripleKill(), 1);
    EXPECT_TRUE(counters.IsLocalPlayer());
    counters.SetIsAI(true);
    EXPECT_FALSE(counters.IsLocalPlayer()) << "a bot is not the local player";
}

TEST_F(AwardsTest, TheEarnedAwardsAreListedInTheScoreboardsOrder) {
    GamePlayEventSync& counters = Counters(false);
    EXPECT_TRUE(counters.PameliSiddhio().empty());
    // Set in a different order from the one expected below: Unstoppable comes first here and last
    // in the list. So the list follows a fixed order, not the order of earning.
    counters.SetNoOfUnstoppable(1);
    // A total of 2 still gives a single entry, because the list names awards and not their counts.
    counters.SetNoOfGrenadeKill(2);
    counters.noOfHeadShots = 1;
    counters.SetNoOfDoubleKill(1);
    EXPECT_EQ(counters.PameliSiddhio(),
              (std::vector<std::string>{"Grenade Kill", "Double Kill", "Head Shot", "Unstoppable"}));
    // The reset must clear the plain head shot field as well as the counters behind setters, or
    // Head Shot would remain in the list.
    counters.ResetEventData();
    EXPECT_TRUE(counters.PameliSiddhio().empty());
}

}  // namespace game_play_event_sync_test
