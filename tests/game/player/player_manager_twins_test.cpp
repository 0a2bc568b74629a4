// The player hub's twins: counts, moves and notices from the avatar's own copy to its other
// copies, in a relay room and in a LAN game; nobody else may speak for the avatar.

#include <gtest/gtest.h>

#include "../net/net_fixture.h"
#include "../net/twin_logic.h"
#include "game/match/game_manager_twins.h"
#include "game/player/player_manager_twins.h"

namespace player_manager_twins_test {

namespace {

using engine::relay::RpcTarget;
using nettest::RecordingController;
using nettest::RecordingHub;
using Got = std::vector<std::string>;

// Puts an object on several devices, a hub's twin beside a hub that records its calls as short
// texts, and compares those texts with what was sent. A test sends inside an On(i) scope, leaves
// it, and lets the devices run with RunUntil until the expected texts arrive. Where something must
// not arrive, a later marker call or Settle gives it time to show up before the check. The relay
// cases come first and the LAN ones after them; the last two feed bytes to a twin by hand and send
// where no game was started.
class HubTwins : public nettest::NetDevices {
protected:
    // The device number goes unused, but it gives Build the shape of the callback that
    // MakeRelayObject and SpawnLan take, so it can be passed as it is.
    template <class Twin>
    static void Build(engine::SceneObject& o, int) {
        o.AddComponent<Twin>();
        o.AddComponent<RecordingHub>();
    }
    // Dereferences without a check, so it is meant for objects that went through Build; the LAN
    // tests assert that their copies are not null first.
    static RecordingHub& Hub(engine::SceneObject* o) { return *o->GetComponent<RecordingHub>(); }

    /// What device `i`'s copy got.
    Got GotOn(const std::vector<engine::SceneObject*>& copies, int i) { return Hub(copies[i]).got; }
};

TEST_F(HubTwins, OnTheRelayTheOwnersSendsReachTheOtherCopiesAndNotItsOwn) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject("Avatar", Build<player::PlayerManagerPhoton>, 1);
    {
        // The guard needs a name: it has to live until the closing brace so that the sends between
        // run as device 1.
        auto on = On(1);
        ASSERT_TRUE(copies[1]->GetComponent<player::PlayerManagerPhoton>()->IsLocalPlayer());
        RecordingHub& hub = Hub(copies[1]);
        hub.Mediator()->SendKillCount(3);
        hub.Mediator()->SendDeathCount(1);
        hub.Mediator()->SendHeadShotCount(2);
        hub.Mediator()->Crouching(true);
        hub.Mediator()->Jump();
        hub.Mediator()->Climbing(false);
        hub.Mediator()->SendAvailabilityMessage();
    }
    // The whole list is compared, so a missing, doubled or reordered notice keeps the wait below
    // from succeeding.
    const Got expected{"kills 3", "deaths 1", "headshots 2", "crouch on", "jump", "climb off", "available"};
    ASSERT_TRUE(RunUntil([&] { return GotOn(copies, 0) == expected && GotOn(copies, 2) == expected; }));
    EXPECT_TRUE(GotOn(copies, 1).empty()) << "the owner's copy ignores the echo of its own call";
}

TEST_F(HubTwins, OnTheRelayCountsForAnotherMembersAvatarAreIgnored) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject("Avatar", Build<player::PlayerManagerPhoton>, 1);
    {
        auto on = On(2);
        // A copy that is not the player's own sends nothing through its twin...
        Hub(copies[2]).Mediator()->SendKillCount(99);
        // ...and the calls put on the wire by hand change nothing where they arrive.
        engine::relay::RelayView* view = copies[2]->GetComponent<engine::relay::RelayView>();
        // Target All names the sender too, so device 2's own hub must also stay silent; the final
        // check covers it along with device 0's.
        view->Rpc("ReceiveKillCount", RpcTarget::All, 99);
        view->Rpc("ReceiveDeathCount", RpcTarget::All, 99);
        view->Rpc("CrouchingReceived", RpcTarget::All, true);
        view->Rpc("ReceivedAvailabilityMessage", RpcTarget::All);
    }
    {
        auto on = On(1);
        Hub(copies[1]).Mediator()->SendKillCount(1);  // a marker that the calls before it have landed
    }
    // Had one of the calls with 99 been taken, its text would stand before "kills 1" and the lists
    // could not become equal, so the wait would fail.
    ASSERT_TRUE(RunUntil([&] { return GotOn(copies, 0) == Got{"kills 1"} && GotOn(copies, 2) == Got{"kills 1"}; }));
    EXPECT_TRUE(GotOn(copies, 1).empty());
}

TEST_F(HubTwins, OnTheRelayABotCopySendsAndNeverTakesCounts) {
    ASSERT_TRUE(StartRelay());
    // A bot that device 0 drives: its view is device 0's and its copies are bots there only.
    const auto copies = MakeRelayObject(
        "Bot",
        [](engine::SceneObject& o, int device) {
            Build<player::PlayerManagerPhoton>(o, device);
            // The flag differs per device: true on device 0's copy and false on the copies of
            // devices 1 and 2.
            o.GetComponent<player::PlayerManagerPhoton>()->SetIsAI(device == 0);
        },
        0);
    {
        auto on = On(0);
        // Sent on the twin directly instead of through the hub's mediator, because the twin is the
        // component this test marked as a bot.
        copies[0]->GetComponent<player::PlayerManagerPhoton>()->SendKillCount(4);
    }
    ASSERT_TRUE(RunUntil([&] { return GotOn(copies, 1) == Got{"kills 4"} && GotOn(copies, 2) == Got{"kills 4"}; }));
    EXPECT_TRUE(GotOn(copies, 0).empty());
}

TEST_F(HubTwins, OnTheRelayTheRestartRequestReachesTheMastersControllerOnly) {
    ASSERT_TRUE(StartRelay());
    std::vector<RecordingController*> controllers;
    // One controller is created under each device's scope in turn, so the index in the list is the
    // device number.
    for (int i = 0; i < Count(); ++i) {
        auto on = On(i);
        controllers.push_back(&engine::SceneObject::Create("GameManager").AddComponent<RecordingController>());
    }
    const auto copies = MakeRelayObject("Avatar", Build<player::PlayerManagerPhoton>, 2);
    {
        auto on = On(1);
        // Device 1 calls by name on the view of device 2's avatar, and does so before the owner's
        // request, so an accepted call would leave a second "restart" with the master.
        copies[1]->GetComponent<engine::relay::RelayView>()->Rpc("RestartGameRpc", RpcTarget::MasterClient);
    }
    {
        auto on = On(2);
        Hub(copies[2]).Mediator()->RestartGame();
    }
    // Offline the controller restarts on its own device: the master's alone here.
    ASSERT_TRUE(RunUntil([&] { return controllers[0]->got == Got{"restart"}; }));
    // The wait above ends at the first "restart"; the extra time lets a second one, or one on
    // another device, arrive before the exact checks.
    Settle();
    EXPECT_EQ(controllers[0]->got, Got{"restart"}) << "the request of a member who does not own the avatar is ignored";
    EXPECT_TRUE(controllers[1]->got.empty());
    EXPECT_TRUE(controllers[2]->got.empty());
}

TEST_F(HubTwins, OnTheLanCountsTravelAsVariablesAndMovesAsEvents) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan("Avatar", Build<player::PlayerManagerLokar>, 1);
    // Spawned copies are reached through pointers, so a copy that did not appear ends the test
    // here and not in a null dereference.
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    {
        auto on = On(1);
        ASSERT_TRUE(copies[1]->GetComponent<player::PlayerManagerLokar>()->IsLocalPlayer());
        RecordingHub& hub = Hub(copies[1]);
        hub.Mediator()->SendKillCount(3);
        hub.Mediator()->Crouching(true);
        hub.Mediator()->Jump();
        hub.Mediator()->Climbing(true);
        hub.Mediator()->SendAvailabilityMessage();
    }
    // Counts how often a text occurs and leaves the order free, since variables and events are
    // separate messages.
    const auto has = [&](int i, const std::string& what) {
        const Got got = GotOn(copies, i);
        return std::count(got.begin(), got.end(), what);
    };
    ASSERT_TRUE(RunUntil([&] {
        // Device 1 is the sender and is left out. Exactly one of each text is required, so a
        // notice delivered twice fails as well as a lost one.
        for (int i : {0, 2})
            for (const char* what : {"kills 3", "crouch on", "jump", "climb on", "available"})
                if (has(i, what) != 1) return false;
        return true;
    }));
    EXPECT_TRUE(GotOn(copies, 1).empty()) << "the owner's copy acts on nothing it sent";
    {
        // Device 0 hosts the LAN game, so its copy is the server's and shows the stored value.
        auto on = On(0);
        EXPECT_EQ(copies[0]->GetComponent<player::PlayerManagerLokar>()->KillCount(), 3)
            << "the server holds the count";
    }

    // The same total again: the host's hook runs again, the client gets no second state message.
    {
        auto on = On(1);
        Hub(copies[1]).Mediator()->SendKillCount(3);
    }
    // The host's tally of "kills 3" going from 1 to 2 proves the repeated send has been handled
    // there.
    ASSERT_TRUE(RunUntil([&] { return has(0, "kills 3") == 2; }));
    // Without this pause the client's tally could still be 1 just because a message was on its
    // way.
    Settle();
    EXPECT_EQ(has(2, "kills 3"), 1);
}

TEST_F(HubTwins, OnTheLanTheRestartRequestRunsOnTheHostAndRestartsEveryDevice) {
    ASSERT_TRUE(StartLan());
    const auto controllers = SpawnLan("GameManager", [](engine::SceneObject& o, int) {
        // Unlike the bare controllers of the relay test, these have their LAN twin beside them, so
        // a restart on the host can spread to the clients.
        o.AddComponent<match::GameManagerLokar>();
        o.AddComponent<RecordingController>();
    });
    const auto copies = SpawnLan("Avatar", Build<player::PlayerManagerLokar>, 1);
    for (auto* c : controllers) ASSERT_NE(c, nullptr);
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    const auto restarts = [&](int i) { return controllers[i]->GetComponent<RecordingController>()->got; };
    {
        auto on = On(2);  // another device's avatar: the LAN layer refuses the command
        Hub(copies[2]).Mediator()->RestartGame();
    }
    Settle();
    // This has to be checked before the owner asks, because afterwards a restart from the refused
    // request would look like a proper one.
    for (int i = 0; i < Count(); ++i) EXPECT_TRUE(restarts(i).empty()) << "device " << i;
    {
        auto on = On(1);
        Hub(copies[1]).Mediator()->RestartGame();
    }
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < Count(); ++i)
            if (restarts(i) != Got{"restart"}) return false;
        return true;
    }));
}

TEST_F(HubTwins, OnTheLanACountThatDoesNotReadCleanlyIsDroppedAndAClientHookStoresNothing) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan("Avatar", Build<player::PlayerManagerLokar>, 1);
    ASSERT_NE(copies[2], nullptr);
    auto on = On(2);
    auto& twin = *copies[2]->GetComponent<player::PlayerManagerLokar>();
    // Hands the bytes straight to the twin, with no socket or frames between. The false marks an
    // update, which opens with a mask of the changed counts; the first state, read with true
    // below, has no mask.
    const auto feed = [&](const engine::net::Writer& w) {
        engine::net::Reader r(w.Bytes());
        twin.OnDeserialize(r, false);
    };
    engine::net::Writer missing;  // the kill bit with no count behind it
    missing.Packed(player::PlayerManagerLokar::kKillCountBit);
    feed(missing);
    engine::net::Writer extra;  // a count too many
    extra.Packed(player::PlayerManagerLokar::kKillCountBit);
    extra.Int(5);
    extra.Int(6);
    feed(extra);
    // The 5 in the second message could be read by itself, yet the hub must not hear of it: a
    // message counts as a whole or not at all.
    EXPECT_TRUE(Hub(copies[2]).got.empty());
    engine::net::Writer good;
    // Two bits are set, so two values follow, kills before headshots: 5 and 2 become "kills 5" and
    // "headshots 2", and deaths are not mentioned.
    good.Packed(player::PlayerManagerLokar::kKillCountBit | player::PlayerManagerLokar::kHeadshotCountBit);
    good.Int(5);
    good.Int(2);
    feed(good);
    EXPECT_EQ(Hub(copies[2]).got, (Got{"kills 5", "headshots 2"}));
    EXPECT_EQ(twin.KillCount(), 0) << "on a client the hook hands the count on without storing it";

    // A copy seen for the first time takes the three counts as they stand, and the hub hears nothing.
    engine::net::Writer initial;
    // The order is kills, deaths, headshots, so 4, 1 and 2 land in those three getters.
    initial.Int(4);
    initial.Int(1);
    initial.Int(2);
    engine::net::Reader r(initial.Bytes());
    twin.OnDeserialize(r, true);
    EXPECT_EQ(twin.KillCount(), 4);
    EXPECT_EQ(twin.DeathCount(), 1);
    EXPECT_EQ(twin.HeadshotCount(), 2);
    // Still the two texts of the good update, so the first state added none.
    EXPECT_EQ(Hub(copies[2]).got.size(), 2u);
}

TEST_F(HubTwins, OnTheLanAClientOnlySendOnADeviceWithoutAClientWarnsAndSendsNothing) {
    auto on = On(0);
    engine::SceneObject& avatar = engine::SceneObject::Create("Avatar");
    Build<player::PlayerManagerLokar>(avatar, 0);
    // Capturing has to begin before the send, since the warning is written during that call.
    testing::internal::CaptureStderr();
    avatar.GetComponent<player::PlayerManagerLokar>()->SendKillCount(1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[Client] function 'void Drovenk.QuellaMorne.Gameplaycode.PlayerManagerLokar::SendKillCount(int)' "
                  "called on server"),
              std::string::npos);
}

}  // namespace

}  // namespace player_manager_twins_test
