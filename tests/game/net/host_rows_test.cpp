// A found host's row in the join screen: its watchdog drops it when the host falls silent, and
// its join button joins only a host with a free place.

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "game/lobby/ui_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/network_discovery.h"

namespace host_rows_test {

namespace {

using engine::SceneObject;

// Sets up a join panel and a lobby manager, the two places a host's row works with: it reads the
// free places from the panel and writes the chosen address to the manager.
class HostRowsTest : public ::testing::Test {
protected:
    HostRowsTest() {
        SceneObject& ui = SceneObject::Create("UIManager");
        auto& manager = ui.AddComponent<lobby::UIManager>();
        join = &SceneObject::Create("Join").AddComponent<lobby::LANJoinGamePanel>();
        // The panel is linked before the first step, so everything has its connections when the
        // components start.
        manager.lan_JoinGamePanel = join;
        lobbyManager = &SceneObject::Create("LobbyManager").AddComponent<net::LobbyManager>();
        device_.Step(1.f / 60);
    }
    // Runs after each test while the device is still alive, as members are destroyed only after
    // this body; a fault raised inside a component therefore fails the test even if its
    // expectations passed.
    ~HostRowsTest() override { EXPECT_TRUE(device_.Faults().empty()); }
    // The row belongs to the scene and may destroy itself, so a test that outlasts it has to hold
    // it through a Ref.
    net::HostData& Row(const std::string& address) {
        auto& row = SceneObject::Create("Host").AddComponent<net::HostData>();
        row.ipAddress = address;
        return row;
    }

    engine::Device device_;
    engine::DeviceScope scope_{device_};
    lobby::LANJoinGamePanel* join = nullptr;
    net::LobbyManager* lobbyManager = nullptr;
};

TEST_F(HostRowsTest, ARowLastsWhileItsHostKeepsBroadcasting) {
    lobby::UIManager::Instance.Get()->lan_JoinGamePanel = nullptr;  // the row goes by itself
    engine::Ref<net::HostData> kept(Row("10.0.0.5"));
    engine::Ref<net::HostData> silent(Row("10.0.0.6"));
    for (int second = 0; second < 10; ++second) {
        // The flag is set again in every round, since one signal is not meant to keep a row for
        // good. The other row never gets it and must be gone within these ten seconds.
        kept->isSignalGetting = true;  // one broadcast a second
        device_.Advance(1);
    }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(silent) << "gone at the first check after a silent period";
}

TEST_F(HostRowsTest, JoiningNeedsAFreePlace) {
    net::HostData& full = Row("10.0.0.5");
    // Indexing creates the panel's entry for this address. The row finds its host by the same
    // text, so the key has to match the row's ipAddress exactly.
    join->broadcastResults["10.0.0.5"].availablePlayerCount = 0;
    full.OnJoinButtonClicked();
    // A refused click must leave the manager's address alone, so the full host's address may not
    // appear there.
    EXPECT_NE(lobbyManager->networkAddress, "10.0.0.5");

    net::HostData& open = Row("10.0.0.6");
    join->broadcastResults["10.0.0.6"].availablePlayerCount = 2;
    open.OnJoinButtonClicked();
    // With two places free, the click passes the row's address on to the lobby manager as the one
    // to connect to.
    EXPECT_EQ(lobbyManager->networkAddress, "10.0.0.6");
}

TEST_F(HostRowsTest, ASecondLobbyManagerDestroysItsOwnObjectAndLeavesTheFirstInPlace) {
    SceneObject& second = SceneObject::Create("LobbyManager");
    engine::Ref<SceneObject> secondRef(second);
    second.AddComponent<net::LobbyManager>();
    // The newcomer's object is gone once this step has run, and the singleton must still name the
    // fixture's manager, which was there first.
    device_.Step(1.f / 60);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(net::LobbyManager::s_Singleton.Get().Get(), lobbyManager);
}

}  // namespace

}  // namespace host_rows_test
