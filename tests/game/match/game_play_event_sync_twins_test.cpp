// The award counters' twins: an award's new total goes from the avatar's own copy to its other
// copies, in a relay room and in a LAN game, and nobody else may set another's totals.

#include <gtest/gtest.h>

#include "../net/net_fixture.h"
#include "game/match/game_play_event_sync_twins.h"

namespace game_play_event_sync_twins_test {

namespace {

using engine::relay::RpcTarget;
using match::GamePlayEventSync;

class AwardTwins : public nettest::NetDevices {
protected:
    template <class Twin>
    static void Build(engine::SceneObject& o, int) {
        o.AddComponent<Twin>();
        o.AddComponent<GamePlayEventSync>();
    }
    static GamePlayEventSync& Awards(engine::SceneObject* o) { return *o->GetComponent<GamePlayEventSync>(); }
};

TEST_F(AwardTwins, OnTheRelayTheOwnersTotalReachesTheOtherCopiesAndAnotherMembersIsIgnored) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject("Avatar", Build<match::GamePlayEventSyncPhoton>, 1);
    {
        auto on = On(2);
        Awards(copies[2]).SetNoOfLongShot(9);  // not this device's avatar: nothing leaves
        copies[2]->GetComponent<engine::relay::RelayView>()->Rpc("ReceiveGameEventCount", RpcTarget::All,
                                                                 std::string("revenge"), 9);
    }
    {
        auto on = On(1);
        Awards(copies[1]).SetNoOfDoubleKill(2);
    }
    ASSERT_TRUE(
        RunUntil([&] { return Awards(copies[0]).NoOfDoubleKill() == 2 && Awards(copies[2]).NoOfDoubleKill() == 2; }));
    for (int i = 0; i < Count(); ++i) {
        EXPECT_EQ(Awards(copies[i]).NoOfRevenge(), 0) << "device " << i;
        EXPECT_EQ(Awards(copies[i]).NoOfLongShot(), i == 2 ? 9 : 0) << "device " << i;
    }
}

TEST_F(AwardTwins, OnTheLanEachTotalTravelsAsAnEventAndABotsCopiesTakeIt) {
    ASSERT_TRUE(StartLan());
    // A bot that the host drives: its copy on the host is the bot.
    const auto copies = SpawnLan("Bot", [](engine::SceneObject& o, int device) {
        Build<match::GamePlayEventSyncLokar>(o, device);
        o.GetComponent<match::GamePlayEventSyncLokar>()->SetIsAI(device == 0);
    });
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    int events = 0;
    {
        auto on = On(2);
        copies[2]->GetComponent<match::GamePlayEventSyncLokar>()->EventSendGamePlayEventData.Add(
            [&events](const std::string&, int) { ++events; });
    }
    {
        auto on = On(0);
        Awards(copies[0]).SetNoOfMeleeKill(1);
        Awards(copies[0]).SetNoOfMeleeKill(1);  // the same total again is a second event
        Awards(copies[0]).SetNoOfMeleeKill(2);
    }
    ASSERT_TRUE(RunUntil([&] {
        return events == 3 && Awards(copies[1]).NoOfMeleeKill() == 2 && Awards(copies[2]).NoOfMeleeKill() == 2;
    }));
    {
        auto on = On(2);  // a copy that is neither the player's nor the bot's sends nothing
        Awards(copies[2]).SetNoOfRampage(5);
    }
    Settle();
    EXPECT_EQ(Awards(copies[1]).NoOfRampage(), 0);
    EXPECT_EQ(Awards(copies[0]).NoOfRampage(), 0);
}

TEST_F(AwardTwins, OnTheLanAnEventThatDoesNotReadCleanlyIsDropped) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan("Avatar", Build<match::GamePlayEventSyncLokar>, 2);
    ASSERT_NE(copies[1], nullptr);
    auto on = On(1);
    const std::uint32_t netId = copies[1]->GetComponent<engine::lan::NetIdentity>()->netId;
    const auto feed = [&](const engine::net::Writer& args) {
        engine::net::Writer body;
        body.Packed(match::GamePlayEventSyncLokar::eventSendGamePlayEventData.Id());
        body.Packed(netId);
        body.Raw(args.Bytes());
        engine::lan::LanClient::Of(Dev(1)).ReceiveForTest(
            engine::lan::Frame(engine::lan::MsgType::SyncEvent, body.Bytes()), 0);
    };
    engine::net::Writer noCount;
    noCount.Text("revenge");
    feed(noCount);
    EXPECT_EQ(Awards(copies[1]).NoOfRevenge(), 0);
    engine::net::Writer good = noCount;
    good.Int(3);
    feed(good);
    EXPECT_EQ(Awards(copies[1]).NoOfRevenge(), 3);
}

}  // namespace

}  // namespace game_play_event_sync_twins_test
