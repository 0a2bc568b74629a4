// The LAN lobby scene as the game builds it: one kept lobby manager with its hook, registers and
// discovery, the lobby player template, and the LAN player template registered for the match.

#include <gtest/gtest.h>

#include "content/install.h"
#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"
#include "engine/fixture.h"
#include "engine/net/lan.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_player.h"
#include "game/net/network_discovery.h"

namespace lobby_scene_test {

namespace {

// Reaches the lobby by way of the menu scene, with the full content installed instead of hand-made
// managers. Time is advanced after each load, so that the objects have run some frames before a
// test looks at them.
class LobbySceneContent : public enginetest::DeviceTest {
protected:
    LobbySceneContent() {
        engine::Screen::SetSize(1280, 720);
        engine::UiSystem::Ensure();
        content::Install(device_);
        device_.Scenes().LoadNow(content::menu::kMenuScene);
        device_.Advance(1, 60);
        device_.Scenes().LoadNow(content::lobbyscene::kLobbyScene);
        device_.Advance(0.5f, 60);
    }
};

TEST_F(LobbySceneContent, TheLobbyManagerComesWithItsPartsAndTemplates) {
    net::LobbyManager* lobby = net::LobbyManager::s_Singleton.Get().Get();
    // Stops the test here if there is no manager, because every later line reads through this
    // pointer.
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(lobby->lobbyHooks) << "the hook on the manager's own object";
    EXPECT_TRUE(lobby->GetComponent<net::LobbyManagerEventRegister>());
    ASSERT_TRUE(lobby->discovery);
    EXPECT_TRUE(lobby->discovery->GetComponent<net::NetworkDiscoveryEventRegister>());
    EXPECT_EQ(lobby->discovery->broadcastPort, 47777);
    EXPECT_EQ(lobby->minPlayers, 2);
    EXPECT_EQ(lobby->maxPlayers, 5) << "the host and the four places its listing offers";

    // The template is checked by ASSERT before its components are fetched, and its identity again
    // before its field is read.
    ASSERT_TRUE(lobby->lobbyPlayerPrefab);
    auto* seatIdentity = lobby->lobbyPlayerPrefab->GetComponent<engine::lan::NetIdentity>();
    ASSERT_TRUE(seatIdentity);
    EXPECT_TRUE(seatIdentity->localPlayerAuthority);
    EXPECT_TRUE(lobby->lobbyPlayerPrefab->GetComponent<net::LobbyPlayer>());
    EXPECT_TRUE(lobby->lobbyPlayerPrefab->GetComponent<net::LobbyPlayerEventRegister>());
    EXPECT_TRUE(lobby->lobbyPlayerPrefab->GetComponent<net::LobbyPlayer>()->playerNameText);

    ASSERT_TRUE(lobby->gamePlayerPrefab) << "the LAN player template";
    auto* avatarIdentity = lobby->gamePlayerPrefab->GetComponent<engine::lan::NetIdentity>();
    ASSERT_TRUE(avatarIdentity);
    // Compared as exact text, so a change of the id in the content has to be made here as well.
    EXPECT_EQ(avatarIdentity->assetId, "PlayerPrefab");
}

// Loads the lobby scene again while its manager is still alive. The manager must outlive the load,
// and the second build must not leave another one behind.
TEST_F(LobbySceneContent, ASecondVisitFindsTheKeptLobbyManager) {
    net::LobbyManager* first = net::LobbyManager::s_Singleton.Get().Get();
    device_.Scenes().LoadNow(content::lobbyscene::kLobbyScene);
    device_.Advance(0.5f, 60);
    EXPECT_EQ(net::LobbyManager::s_Singleton.Get().Get(), first);
    // The pointer check alone would miss a spare manager that the singleton does not point to.
    // Passing true counts inactive ones too.
    EXPECT_EQ(engine::FindObjectsOfType<net::LobbyManager>(true).size(), 1u);
}

}  // namespace

}  // namespace lobby_scene_test
