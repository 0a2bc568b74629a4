#pragma once
// The multiplayer content: the LAN lobby scene "LobbyScene" with its lobby manager, discovery and
// player templates, the kept relay room manager, and the online and LAN lobby screens, which join
// the menu UI and its panel registry. Each family builds its own part in a file of its own (named
// beside each builder below).

#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace engine {
class Device;
class Scene;
class Sprite;
}  // namespace engine

namespace content::menu {
struct MenuUi;
}

namespace net {
class HostData;
class LobbyManager;
}  // namespace net

namespace content::lobbyscene {

/// The LAN lobby scene.
inline constexpr const char* kLobbyScene = "LobbyScene";

/// The objects of the lobby scene that its builders hand to each other.
struct LobbySceneObjects {
    net::LobbyManager* lobbyManager = nullptr;
    engine::SceneObject* lobbyPlayerTemplate = nullptr;
    net::HostData* hostRowTemplate = nullptr;
};

/// Registers "LobbyScene" on the device (lobby_scene.cpp).
void InstallLobbyScene(engine::Device& device);

/// The friend invitation's chime (the "InviteButton" sound), once a device.
void RegisterInvitationSound();

/// The lobby scene: its manager object and the templates below (lobby_scene.cpp).
void BuildLobbyScene(engine::Scene& scene);

// --- the lobby scene, called in this order --------------------------------------------------------
/// The lobby manager with its lobby hook and event register, and the discovery with its register
/// (lan_lobby_content.cpp).
void BuildLanLobby(engine::Scene& scene, LobbySceneObjects& objects);
/// The lobby player template, also the player list's row: network identity, lobby player and its
/// event register (lobby_player_content.cpp).
void BuildLobbyPlayerTemplate(LobbySceneObjects& objects);

// --- kept across scenes --------------------------------------------------------------------------
/// The relay room manager, the launcher and their event register, made once (network_root_content.cpp).
void EnsureNetworkRoot();

// --- the lobby screens of the menu UI, called after the lobby registry is made -------------------
/// The online dashboard: create, join, quick play (online_dashboard_content.cpp).
void BuildOnlineDashboard(menu::MenuUi& ui);
/// The online mode choice and the map and round-time screen (online_mode_content.cpp).
void BuildOnlineModeAndMap(menu::MenuUi& ui);
/// The online waiting room and its player row template (online_waiting_room_content.cpp).
void BuildOnlineWaitingRoom(menu::MenuUi& ui);
/// The friends' games, the invite screen of the waiting room and the popup of the invitations
/// received, with their row templates (online_friends_content.cpp).
void BuildOnlineFriends(menu::MenuUi& ui);
/// The online team choice and its row template (online_team_content.cpp).
void BuildOnlineTeamSelection(menu::MenuUi& ui);
/// The LAN dashboard: host or join (lan_dashboard_content.cpp).
void BuildLanDashboard(menu::MenuUi& ui);
/// The LAN mode choice and the host's settings screen (lan_settings_content.cpp).
void BuildLanModeAndSettings(menu::MenuUi& ui);
/// The LAN waiting room with the lobby player list, the LAN team list and the join popup
/// (lan_waiting_room_content.cpp).
void BuildLanWaitingRoom(menu::MenuUi& ui);
/// The LAN host list with its slots and host row template (lan_host_list_content.cpp).
void BuildLanHostList(menu::MenuUi& ui);

// --- the pictures the lobby screens load by path (lobby_pictures.cpp) ----------------------------
/// Registers, once per device, the dashboards' background "UI/BG1", the maze pictures
/// "MapImage/<map text>" and "MapImage/<maze name>", and the atlases "GUI/MultiPlayer/CommonUI"
/// (a picture per mode) and "GUI/MultiPlayer/PlayerList" (the lamps "red" to "white" and a picture
/// per map text).
void RegisterLobbyPictures();
/// A maze seen from above (ground, walls and spawn points on its sky); null for an unknown maze.
std::shared_ptr<engine::Sprite> MazePicture(const std::string& mazeName);

}  // namespace content::lobbyscene
