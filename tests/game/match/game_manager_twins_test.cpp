// The match controller's twins: the round's control messages between the authority and every
// device, in a relay room and in a LAN game, and what a member without authority cannot do.

#include <gtest/gtest.h>

#include "../net/net_fixture.h"
#include "../net/twin_logic.h"
#include "game/match/game_manager_twins.h"
#include "game/match/game_start_data.h"
#include "game/player/player_id.h"

namespace game_manager_twins_test {

namespace {

using engine::relay::RpcTarget;
using nettest::RecordingController;

// Runs one controller object with its twin on several devices at once. `copies[i]` is the copy on
// device i, and device 0 is the relay master or the LAN host. Each recording controller lists the
// calls that reached it, so a test acts on one device inside an `On(i)` scope, lets the network
// run, and compares the lists of all.
class ControllerTwins : public nettest::NetDevices {
protected:
    template <class Twin>
    static void Build(engine::SceneObject& o, int) {
        // The twin goes on first, so it is already on the object when the controller is created.
        o.AddComponent<Twin>();
        o.AddComponent<RecordingController>();
    }
    static RecordingController& Controller(engine::SceneObject* o) { return *o->GetComponent<RecordingController>(); }

    /// Every device's controller got exactly `expected`.
    bool AllGot(const std::vector<engine::SceneObject*>& copies, const std::vector<std::string>& expected) {
        // The whole list is compared, so a call that arrives twice, in the wrong order or in
        // excess fails just like a missing one.
        for (auto* c : copies)
            if (Controller(c).got != expected) return false;
        return true;
    }
};

TEST_F(ControllerTwins, OnTheRelayTheMastersStartTimeAndCardsReachEveryDeviceTheMasterIncluded) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject("GameManager", Build<match::GameManagerPhoton>);
    {
        auto on = On(0);
        Controller(copies[0]).RpcStartGame();
        // Checked before the network runs, so the entry can't have come back over the relay. The
        // exact list awaited later also shows that the master does not get its own start a second
        // time.
        EXPECT_EQ(Controller(copies[0]).got, std::vector<std::string>{"start"})
            << "the master runs its own call at once";
        // A time report leaves no entry in `got`; it shows only in secondsRemainingInRound. It is
        // sent before the cards, so once the cards have arrived everywhere the time can be checked
        // without another wait.
        Controller(copies[0]).SendRemainingTime(42);
        Controller(copies[0]).SendTeamCards(2, 5);
    }
    ASSERT_TRUE(RunUntil([&] { return AllGot(copies, {"start", "cards 2 5"}); }));
    for (auto* c : copies) EXPECT_EQ(Controller(c).secondsRemainingInRound, 42);
}

TEST_F(ControllerTwins, OnTheRelayOnlyTheMastersStartTimeAndCardsAreTakenWhileAnyMemberMayRestart) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject("GameManager", Build<match::GameManagerPhoton>);
    // The starting values are kept, because a refused time report must leave each device's own
    // value as it was.
    std::vector<int> before;
    for (auto* c : copies) before.push_back(Controller(c).secondsRemainingInRound);
    {
        auto on = On(1);
        // Through the twin a member that is not the master sends nothing...
        Controller(copies[1]).RpcStartGame();
        Controller(copies[1]).SendRemainingTime(7);
        Controller(copies[1]).SendTeamCards(1, 3);
        // ...and the same calls put on the wire by hand are ignored where they arrive.
        engine::relay::RelayView* view = copies[1]->GetComponent<engine::relay::RelayView>();
        // Calling the view directly skips the twin's check on the sending side, so these three
        // test the check each receiver makes on who sent the call.
        view->Rpc("RpcStartGameMethod", RpcTarget::All);
        view->Rpc("SendRemainingTimeMethod", RpcTarget::All, 7);
        view->Rpc("TeamCardsReceived", RpcTarget::All, 1, 3);
        // Restart, restart after the round and spawn positions are open to every member.
        Controller(copies[1]).RpcRestartGame();
        Controller(copies[1]).RpcGameRestartAfterRoundComplete();
    }
    // The permitted calls are sent last by the same member. After they arrive, Settle gives any
    // late call time to appear before the lists are compared again.
    ASSERT_TRUE(RunUntil([&] { return AllGot(copies, {"restart", "restart after round"}); }));
    Settle();
    EXPECT_TRUE(AllGot(copies, {"restart", "restart after round"}));
    for (int i = 0; i < Count(); ++i) EXPECT_EQ(Controller(copies[i]).secondsRemainingInRound, before[i]);
}

TEST_F(ControllerTwins, OnTheRelayTheMastersRedirectResetsTheRoundTimeBeforeEveryDeviceRestarts) {
    // The room starts with 17 seconds on its clock property, a value that shows clearly whether
    // the redirect has reset it.
    ASSERT_TRUE(StartRelay("room", {{"RT", std::int32_t{17}}}));
    const auto copies = MakeRelayObject("GameManager", Build<match::GameManagerPhoton>);
    // Reads the property as this device sees it, or -1 when the device is in no room. A missing
    // key or another type would throw, so the property must stay a 32-bit integer under this name.
    const auto roundTime = [&](int i) {
        const engine::relay::Room* room = engine::relay::RelayClient::Of(Dev(i)).CurrentRoom();
        return room ? std::get<std::int32_t>(room->customProperties.at("RT")) : -1;
    };
    {
        auto on = On(1);  // not the master: neither the clock nor the round moves
        Controller(copies[1]).Mediator()->RpcRedirectToGameRestart();
    }
    // Nothing is expected to happen, so there is no condition to wait for; the traffic is simply
    // given time to run out.
    Settle();
    for (int i = 0; i < Count(); ++i) {
        EXPECT_EQ(roundTime(i), 17) << "device " << i;
        EXPECT_TRUE(Controller(copies[i]).got.empty()) << "device " << i;
    }
    {
        auto on = On(0);
        Controller(copies[0]).Mediator()->RpcRedirectToGameRestart();
    }
    // The setting is in minutes and the room property in seconds.
    const int fullRound = match::GameStartData{}.roundTime * 60;
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < Count(); ++i)
            if (roundTime(i) != fullRound) return false;
        return AllGot(copies, {"restart"});
    }));
}

TEST_F(ControllerTwins, OnTheRelayASpawnIndexOutsideTheSpawnPointsIsIgnored) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject("GameManager", Build<match::GameManagerPhoton>);
    // Gives the avatar the fixed number 7 that the spawn messages name. Start is overridden to do
    // nothing, so the base class's start-up does not run.
    class FixedId : public player::PlayerId {
    public:
        void Start() override {}
        int Id() const override { return 7; }
    };
    std::vector<player::PlayerManager*> hubs;
    for (int i = 0; i < Count(); ++i) {
        // Objects are created on the current device, so the scope must be open before the spawn
        // points and the avatar are made.
        auto on = On(i);
        RecordingController& controller = Controller(copies[i]);
        for (int k = 1; k <= 3; ++k) {
            engine::SceneObject& point = engine::SceneObject::Create("Spawn" + std::to_string(k));
            point.GetTransform().SetPosition({10.f * static_cast<float>(k), 0, 0});
            // The map's keys count from 1 while the messages' indexes count from 0. Key k stands
            // at x = 10 * k.
            controller.spawnPoints[k] = &point.GetTransform();
        }
        engine::SceneObject& avatar = engine::SceneObject::Create("Avatar");
        auto& id = avatar.AddComponent<FixedId>();
        auto& hub = avatar.AddComponent<nettest::RecordingHub>();
        hub.playerId = &id;
        // Entered by hand under the number 7, because this test does not go through the
        // registration of players.
        controller.playerListWithId[7] = &hub;
        hubs.push_back(&hub);
    }
    const auto at = [&](int i) {
        auto on = On(i);
        return hubs[static_cast<std::size_t>(i)]->GetTransform().Position().x;
    };
    {
        auto on = On(2);
        // Index 1 means key 2, so x becomes 20 on every device. The sender is not the master,
        // which is allowed for spawn positions.
        Controller(copies[2]).RpcSetPlayersPosition(7, 1);  // indexes count from 0
    }
    ASSERT_TRUE(RunUntil([&] { return at(0) == 20 && at(1) == 20 && at(2) == 20; }));
    // Index 3 would need key 4 and -1 would need key 0, neither of which exists; 1 << 30 lies far
    // outside. The avatars must stay at 20, and a lookup must not add an empty entry.
    for (int bad : {3, -1, 1 << 30}) {
        auto on = On(1);
        copies[1]->GetComponent<engine::relay::RelayView>()->Rpc("RpcSetPlayersPositionMethod", RpcTarget::All, 7, bad);
    }
    Settle();
    for (int i = 0; i < Count(); ++i) EXPECT_EQ(at(i), 20) << "device " << i;
}

TEST_F(ControllerTwins, OnTheLanTheHostsCallsReachEveryClientAndAClientsAreRefused) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan("GameManager", Build<match::GameManagerLokar>);
    ASSERT_EQ(copies.size(), 3u);
    // A null copy means the object did not spawn on that device; the test must stop before it is
    // dereferenced.
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    {
        auto on = On(0);
        Controller(copies[0]).RpcStartGame();
        Controller(copies[0]).SendRemainingTime(42);
        Controller(copies[0]).SendTeamCards(2, 5);
        Controller(copies[0]).RpcRestartGame();
        Controller(copies[0]).RpcGameRestartAfterRoundComplete();
        // The LAN has no shared clock property to reset, so the redirect ends up as a second
        // "restart" in the list.
        Controller(copies[0]).Mediator()->RpcRedirectToGameRestart();  // no round clock on the LAN: a plain restart
    }
    const std::vector<std::string> fromHost{"start", "cards 2 5", "restart", "restart after round", "restart"};
    ASSERT_TRUE(RunUntil([&] { return AllGot(copies, fromHost); }));
    for (auto* c : copies) EXPECT_EQ(Controller(c).secondsRemainingInRound, 42);

    // From here to GetCapturedStderr the error output is collected, so that the refusals can be
    // read as text.
    testing::internal::CaptureStderr();
    {
        auto on = On(2);
        Controller(copies[2]).RpcStartGame();
        Controller(copies[2]).SendRemainingTime(7);
        Controller(copies[2]).SendTeamCards(1, 3);
        Controller(copies[2]).RpcGameRestartAfterRoundComplete();
        Controller(copies[2]).Mediator()->RpcRedirectToGameRestart();
        Controller(copies[2]).RpcRestartGame();
        Controller(copies[2]).RpcSetPlayersPosition(7, 1);
    }
    // Calls that wrongly got out need time to arrive, otherwise the comparison of the lists below
    // would prove nothing.
    Settle();
    const std::string log = testing::internal::GetCapturedStderr();
    // A client is refused in two ways: a restart or spawn position is reported in the log, while
    // sends meant for the authority alone are dropped without a word.
    EXPECT_NE(log.find("RPC Function RpcRestartGameMethod called on client."), std::string::npos) << log;
    EXPECT_NE(log.find("RPC Function RpcSetPlayersPositionMethod called on client."), std::string::npos) << log;
    EXPECT_EQ(log.find("RpcStartGameMethod"), std::string::npos) << "authority-only sends say nothing";
    EXPECT_TRUE(AllGot(copies, fromHost));
    for (auto* c : copies) EXPECT_EQ(Controller(c).secondsRemainingInRound, 42);
}

TEST_F(ControllerTwins, OnTheLanAClientCallThatDoesNotReadCleanlyIsDropped) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan("GameManager", Build<match::GameManagerLokar>);
    ASSERT_NE(copies[1], nullptr);
    auto on = On(1);
    const std::uint32_t netId = copies[1]->GetComponent<engine::lan::NetIdentity>()->netId;
    // Builds a client call as it comes off the wire: the packed call id, the packed object id,
    // then the raw arguments. It goes straight to the client's receiver, so arguments can be sent
    // that the host's own code would not write.
    const auto feed = [&](const engine::net::Writer& args) {
        engine::net::Writer body;
        body.Packed(match::GameManagerLokar::rpcSendTeamCards.Id());
        body.Packed(netId);
        body.Raw(args.Bytes());
        engine::lan::LanClient::Of(Dev(1)).ReceiveForTest(
            engine::lan::Frame(engine::lan::MsgType::ClientCall, body.Bytes()), 0);
    };
    // The call takes two integers. One too few must not be filled up with a default, and one too
    // many must not be cut off; both calls are dropped whole.
    engine::net::Writer shortOne;
    shortOne.Int(2);
    feed(shortOne);
    engine::net::Writer longOne;
    longOne.Int(2);
    longOne.Int(5);
    longOne.Int(9);
    feed(longOne);
    EXPECT_TRUE(Controller(copies[1]).got.empty());
    // The same frame with exactly two integers is taken, which shows that the earlier ones were
    // dropped for their arguments and not for the ids or the frame.
    engine::net::Writer good;
    good.Int(2);
    good.Int(5);
    feed(good);
    EXPECT_EQ(Controller(copies[1]).got, std::vector<std::string>{"cards 2 5"});
}

}  // namespace

}  // namespace game_manager_twins_test
