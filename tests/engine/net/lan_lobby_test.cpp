// A LAN lobby of three devices: everyone's lobby player shows everywhere, and once all are ready
// every device moves into the play scene and gets its game player.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/lan_manager.h"
#include "engine/scene/scene.h"

namespace lan_lobby_test {

namespace {

using namespace engine;
using namespace engine::lan;

// One lobby player as one device sees it. The overrides only record what they are told, without
// calling the base, so an enter call that came twice for the same copy shows up as entered == 2
// and fails the test.
class Seat : public LanLobbyPlayer {
public:
    int entered = 0;
    std::vector<bool> readies;
    void OnClientEnterLobby() override { ++entered; }
    void OnClientReady(bool ready) override { readies.push_back(ready); }
};

class Avatar : public LanBehaviour {};

class Lobby : public LanLobbyManager {
public:
    int allReady = 0;
    // Counts the call, then hands on to the base, so the counter watches the manager's own
    // handling instead of replacing it.
    void OnLobbyServerPlayersReady() override {
        ++allReady;
        LanLobbyManager::OnLobbyServerPlayersReady();
    }
};

class LanLobbyTest : public ::testing::Test {
protected:
    LanLobbyTest() {
        // The order fixes the indices the test uses: 0 is the host, 1 and 2 are the guests.
        for (const char* name : {"host", "guest1", "guest2"})
            devices_.push_back(std::make_unique<Device>(DeviceOptions{.name = name}));
        for (auto& d : devices_) {
            // Calls below such as CreateTemplate, Create and DontDestroyOnLoad take no device
            // argument; the scope is what ties them to this one.
            DeviceScope scope(*d);
            d->Scenes().Register("LobbyScene", [](Scene&) {});
            d->Scenes().Register("ArenaLan", [](Scene&) {});
            d->Scenes().LoadNow("LobbyScene");
            auto seat = SceneObject::CreateTemplate("Seat");
            seat->AddComponent<NetIdentity>().assetId = "LobbyPlayer";
            seat->GetComponent<NetIdentity>()->localPlayerAuthority = true;
            seat->AddComponent<Seat>();
            auto avatar = SceneObject::CreateTemplate("Avatar");
            avatar->AddComponent<NetIdentity>().assetId = "PlayerPrefab";
            avatar->AddComponent<Avatar>();
            SceneObject& o = SceneObject::Create("LobbyManager");
            // The manager has to outlive the move from LobbyScene to ArenaLan: lobbies_ keeps a
            // plain pointer to it, and allReady is read after the load.
            DontDestroyOnLoad(o);
            Lobby& lobby = o.AddComponent<Lobby>();
            // Port 0 lets the system pick a free port. The guests get the host's real port written
            // over this before they start.
            lobby.networkPort = 0;
            lobby.serverBindAddress = "127.0.0.1";
            // Two ready guests already reach this minimum, yet the test expects no start until the
            // third player is ready, so it tells "enough are ready" apart from "all are ready".
            lobby.minPlayers = 2;
            lobby.lobbyScene = "LobbyScene";
            lobby.playScene = "ArenaLan";
            // The manager gets plain pointers. templates_ keeps the owners, and moving a
            // unique_ptr does not move the object it points to, so the addresses stay good.
            lobby.lobbyPlayerPrefab = seat.get();
            lobby.gamePlayerPrefab = avatar.get();
            lobbies_.push_back(&lobby);
            templates_.push_back(std::move(seat));
            templates_.push_back(std::move(avatar));
        }
    }
    // Runs before the members are destroyed, so the devices can still be asked. A fault on one of
    // them fails the test even if its own checks passed.
    ~LanLobbyTest() override {
        for (auto& d : devices_) EXPECT_TRUE(d->Faults().empty());
    }

    // Each round steps every device by 1/60 s of game time, whatever the wall clock did, and then
    // asks done. That runs outside this loop's scopes, so conditions use helpers that open their
    // own.
    bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            for (auto& d : devices_) {
                DeviceScope scope(*d);
                d->Step(1.f / 60);
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    template <class T>
    std::vector<T*> All(int device) {
        DeviceScope scope(*devices_[device]);
        return FindObjectsOfType<T>(true);
    }
    // Null until the device has its own player, which is why the test asserts on it before using
    // it.
    Seat* Own(int device) {
        for (Seat* s : All<Seat>(device))
            if (s->isLocalPlayer()) return s;
        return nullptr;
    }
    std::string SceneOf(int device) {
        DeviceScope scope(*devices_[device]);
        return devices_[device]->Scenes().ActiveName();
    }

    // Members are destroyed in reverse order, so the templates go while their devices still exist.
    std::vector<std::unique_ptr<Device>> devices_;
    std::vector<Lobby*> lobbies_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
};

TEST_F(LanLobbyTest, EveryoneSeesEveryoneAndAllReadyMovesAllIntoThePlayScene) {
    {
        DeviceScope scope(*devices_[0]);
        ASSERT_TRUE(lobbies_[0]->StartHost());
    }
    // The configured port was 0, so the real one has to be asked from the listening server, after
    // StartHost.
    const std::uint16_t port = [&] {
        DeviceScope scope(*devices_[0]);
        return LanServer::Of(*devices_[0]).Port();
    }();
    for (int g : {1, 2}) {
        DeviceScope scope(*devices_[g]);
        lobbies_[g]->networkPort = port;
        lobbies_[g]->StartClient();
    }
    ASSERT_TRUE(RunUntil([&] {
        for (int d = 0; d < 3; ++d)
            if (All<Seat>(d).size() != 3) return false;
        return true;
    })) << "three lobby players on every device";
    for (int d = 0; d < 3; ++d) {
        ASSERT_TRUE(Own(d)) << d;
        for (Seat* s : All<Seat>(d)) EXPECT_EQ(s->entered, 1);
    }

    // Two of three ready: nothing happens.
    for (int d : {1, 2}) {
        DeviceScope scope(*devices_[d]);
        Own(d)->SendReadyToBeginMessage();
    }
    ASSERT_TRUE(RunUntil([&] {
        int ready = 0;
        for (Seat* s : All<Seat>(0)) ready += s->readyToBegin;
        return ready == 2;
    }));
    // The condition never holds, so this just steps the devices for 0.2 s and gives a start that
    // should not happen the time to show itself.
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(lobbies_[0]->allReady, 0);
    for (Seat* s : All<Seat>(1)) {
        // Each device has its own copies, so pointers cannot be compared across them; the slot
        // number says which player a copy stands for. The host's is skipped because it is not
        // ready yet.
        if (s->slot != Own(0)->slot) {
            EXPECT_TRUE(s->readyToBegin) << "a guest sees who is ready";
        }
    }

    // The host makes itself ready: every device loads the play scene and gets its avatar.
    {
        DeviceScope scope(*devices_[0]);
        Own(0)->SendReadyToBeginMessage();
    }
    // The active scene and the avatars are both awaited, since the scene name alone would not show
    // that the players have been spawned.
    ASSERT_TRUE(RunUntil([&] {
        for (int d = 0; d < 3; ++d)
            if (SceneOf(d) != "ArenaLan" || All<Avatar>(d).size() != 3) return false;
        return true;
    })) << "everyone in the play scene with three avatars";
    EXPECT_EQ(lobbies_[0]->allReady, 1);
    for (int d = 0; d < 3; ++d) {
        int own = 0;
        for (Avatar* a : All<Avatar>(d)) own += a->isLocalPlayer();
        EXPECT_EQ(own, 1) << "device " << d << " plays one avatar";
        EXPECT_EQ(All<Seat>(d).size(), 3u) << "lobby players survive the load";
    }
}

}  // namespace

}  // namespace lan_lobby_test
