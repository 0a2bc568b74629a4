// The clan room on a real relay region on loopback: the first member makes it and the next join
// it, a seventh finds it full, and a member who comes back to a lobby is taken back into it.
// Outside a lobby a request is dropped and nothing is remembered.

#include "game/clans/clan_room.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "../../engine/fixture.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "server/relay/region_host.h"

namespace clan_room_test {

namespace {

using engine::relay::RelayClient;

// The client here is connected to no region, so it is in no lobby when the room calls are made.
class ClanRoomTest : public enginetest::DeviceTest {};

TEST_F(ClanRoomTest, OutsideALobbyARoomRequestIsDroppedAndNotRemembered) {
    auto& room = engine::SceneObject::Create("ClanRoom").AddComponent<clans::NetworkManager>();
    room.CreateClanRoom("111_222");
    room.RejoinClanRoom();
    Frame();
    EXPECT_TRUE(room.Roomname().empty());
    // Checks that the key was not written at all; a stored name would send the player to that room
    // at a later lobby join.
    EXPECT_FALSE(device_.Prefs().HasKey(clans::NetworkManager::kRoomKey));
}

// Runs one relay host and a set of devices in one process. The devices take their steps on the
// test's thread inside RunUntil, so nothing moves on a client between those calls.
class ClanRoomRelay : public ::testing::Test {
protected:
    // One device more than a room holds: six fill it and the seventh is refused.
    static constexpr int kDevices = clans::NetworkManager::kMaxPlayers + 1;

    ClanRoomRelay() : host_({.region = 0, .name = "eu"}) {
        // Port 0 lets the system pick a free port; the clients below ask the host which one it
        // got.
        EXPECT_TRUE(host_.Start("127.0.0.1", 0));
        for (int i = 0; i < kDevices; ++i) {
            devices_.push_back(
                std::make_unique<engine::Device>(engine::DeviceOptions{.name = "d" + std::to_string(i)}));
            engine::Device& d = *devices_.back();
            // Create takes no device, so the scope decides which device the scene and the room
            // object land on. It ends with each turn of the loop.
            engine::DeviceScope scope(d);
            d.Scenes().Register("Mainmenu", [](engine::Scene&) {});
            d.Scenes().LoadNow("Mainmenu");
            rooms_.push_back(&engine::SceneObject::Create("ClanRoom").AddComponent<clans::NetworkManager>());
            RelayClient::Of(d).SetServer("127.0.0.1", host_.Port());
            RelayClient::Of(d).SetNickName("p" + std::to_string(i));
            // This only starts the connection; a test has to wait for IsConnectedAndReady before
            // it joins a lobby.
            EXPECT_TRUE(RelayClient::Of(d).ConnectToRegion(0, "1.0"));
        }
    }
    ~ClanRoomRelay() override {
        // A fault on any device fails the test here, even when its own checks passed.
        for (auto& d : devices_) EXPECT_TRUE(d->Faults().empty());
    }
    // Steps every device by one 60 Hz frame, then asks done, until the real-time limit runs out.
    // The limit is wall-clock time because the relay answers over real sockets, so a count of
    // frames would say little. False means the time ran out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            for (auto& d : devices_) {
                engine::DeviceScope scope(*d);
                d->Step(1.f / 60);
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    RelayClient& Client(int i) { return RelayClient::Of(*devices_[i]); }
    /// Runs `act` on device `i`, under its scope.
    void On(int i, const std::function<void()>& act) {
        engine::DeviceScope scope(*devices_[i]);
        act();
    }
    std::size_t InRoom() {
        std::size_t n = 0;
        // InRoom is a bool, so each client in a room adds one.
        for (int i = 0; i < kDevices; ++i) n += Client(i).InRoom();
        return n;
    }

    // Members are destroyed in reverse order, so the devices with their clients go before the
    // host. The pointers in rooms_ belong to the devices' scenes and are valid no longer than
    // these.
    server::relay::RegionHost host_;
    std::vector<std::unique_ptr<engine::Device>> devices_;
    std::vector<clans::NetworkManager*> rooms_;
};

TEST_F(ClanRoomRelay, MembersGatherInOneRoomOfSixAndAreTakenBackAfterALobbyJoin) {
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < kDevices; ++i)
            if (!Client(i).IsConnectedAndReady()) return false;
        return true;
    }));
    for (int i = 0; i < kDevices; ++i) On(i, [&] { Client(i).JoinLobby({}); });
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < kDevices; ++i)
            if (!Client(i).InLobby()) return false;
        return true;
    }));
    EXPECT_EQ(InRoom(), 0u) << "nothing remembered: no room to rejoin";

    // The first member goes alone and is waited for, so the room exists before devices 1 to 5 ask
    // for the same name.
    On(0, [&] { rooms_[0]->CreateClanRoom("111_222"); });
    ASSERT_TRUE(RunUntil([&] { return Client(0).InRoom(); })) << "the first member makes the room";
    for (int i = 1; i < kDevices - 1; ++i) On(i, [&] { rooms_[i]->CreateClanRoom("111_222"); });
    ASSERT_TRUE(RunUntil([&] { return InRoom() == 6; })) << "the next five join it";
    On(kDevices - 1, [&] { rooms_[kDevices - 1]->CreateClanRoom("111_222"); });
    // The condition is never true, so this runs a full second and its result is of no use. It
    // gives a wrong join time to show up before the check that there was none.
    RunUntil([] { return false; }, 1);
    EXPECT_FALSE(Client(kDevices - 1).InRoom()) << "a seventh finds the room full";
    On(0, [&] { EXPECT_EQ(devices_[0]->Prefs().GetString(clans::NetworkManager::kRoomKey), "111_222"); });

    // A member who left comes back at the next lobby join, whatever brought the client there.
    On(1, [&] { Client(1).LeaveRoom(); });
    // Both conditions matter: out of the room is not enough, the client must also be ready again
    // before it can ask for the lobby.
    ASSERT_TRUE(RunUntil([&] { return !Client(1).InRoom() && Client(1).IsConnectedAndReady(); }));
    On(1, [&] { Client(1).JoinLobby({}); });
    // Nobody calls CreateClanRoom here; the name stored by the earlier call takes the client back.
    EXPECT_TRUE(RunUntil([&] { return Client(1).InRoom(); })) << "rejoined on the lobby join";
    EXPECT_EQ(Client(1).CurrentRoom()->name, "111_222");
}

}  // namespace

}  // namespace clan_room_test
