#pragma once
// The front end's scenes: the start-up scene and the menu scene "Mainmenu", whose UI lives under
// the kept loading-screen root beside the match panels. Each family builds its own part of the
// tree in a file of its own (named beside each builder below).

#include "engine/kit/ui_kit.h"
#include "engine/scene/object.h"

namespace engine {
class Device;
class Scene;
}  // namespace engine

namespace economy {
class GunSelectScripts;
class MissionPanelUI;
class MissionsManager;
}  // namespace economy

namespace lobby {
class GameManager;
class UIManager;
}  // namespace lobby

namespace frontend {
class MainMenuManager;
class MainmenuHeading;
class ScreenshotShare;
class StartGameUI;
class StartScreenUIManager;
class UiCameraController;
}  // namespace frontend

namespace content::menu {

/// The menu scene.
inline constexpr const char* kMenuScene = "Mainmenu";
/// The axis the customisation screen's pad turns the preview character by (its turntable reads it).
inline constexpr const char* kPreviewTurnAxis = "PreviewTurn";

/// The kept menu UI: the loading-screen root with the hub, the top bar, the popups and the
/// screens under it, on one screen canvas.
struct MenuUi {
    engine::kit::UiScreen screen;
    frontend::StartScreenUIManager* root = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    frontend::MainmenuHeading* topBar = nullptr;
    frontend::StartGameUI* startChain = nullptr;
    economy::MissionsManager* missions = nullptr;
    lobby::UIManager* registry = nullptr;
    lobby::GameManager* store = nullptr;
    engine::RectTransform* screensRoot = nullptr;  ///< the screens, below the popups
    engine::RectTransform* popupsRoot = nullptr;   ///< the popups, drawn above the screens
    frontend::ScreenshotShare* share = nullptr;    ///< the dashboard's share button runs it
    /// The menu camera of the "Mainmenu" scene now loaded (made again with each load).
    frontend::UiCameraController* menuCamera = nullptr;
    /// Where the weapon screen shows its model in that scene (made again with each load).
    engine::Transform* gunStand = nullptr;
    /// The clan window's list of clan invitations and its row template, for the invitation reader.
    engine::Transform* clanInvitations = nullptr;
    engine::SceneObject* clanInvitationTemplate = nullptr;
};

/// Registers the start-up scene and the menu scene on the device (menu_scene.cpp).
void InstallMenuScenes(engine::Device& device);

/// The kept menu UI: made once (kept across scene loads) and found again after (menu_scene.cpp).
MenuUi& EnsureMenuUi();

// --- the start-up scene -----------------------------------------------------------------------
/// Logo, step sequence, language box, loading panel, clock, progress owner and fader
/// (startup_content.cpp).
void BuildStartUpScene(engine::Scene& scene);

// --- the menu scene, called in this order on objects that are still inactive ------------------
/// The loading panel, its event register and the start chain (loading_content.cpp).
void BuildLoadingScreen(MenuUi& ui);
/// The 3D backdrop: menu camera and orbit, character with its guns, maze model and background
/// camera, screen fitting (backdrop_content.cpp).
void BuildMenuBackdrop(engine::Scene& scene, MenuUi& ui);
/// The hub, the dashboard panels and buttons, the atlas loaders and flashes (dashboard_content.cpp).
void BuildDashboard(MenuUi& ui);
/// The top bar and its counters and buttons (top_bar_content.cpp).
void BuildTopBar(MenuUi& ui);
/// The friends leaderboard window, opened by the top bar's ranking button.
void BuildFriendsLeaderboard(MenuUi& ui);
/// The popup queue, error, connect and log-out, no-connection and update popups
/// (message_popups_content.cpp).
void BuildMessagePopups(MenuUi& ui);
/// The sign-in dialog of the social login and the kept login hub (sign_in_content.cpp).
void BuildSignInDialog(MenuUi& ui);
/// The reward, server reward, video reward, no-video and diamond offer popups
/// (reward_popups_content.cpp).
void BuildRewardPopups(MenuUi& ui);
/// The crate panel with its three crates and their countdowns (crate_panel_content.cpp).
void BuildCratePanel(MenuUi& ui);
/// The crate popup; the crate panel holds it (crate_popup_content.cpp).
void BuildCratePopup(MenuUi& ui);
/// The level-up popup and the global-rank panel (level_up_content.cpp).
void BuildLevelUpPopups(MenuUi& ui);
/// The name, rating and exit popups (small_popups_content.cpp).
void BuildNameRateExitPopups(MenuUi& ui);
/// The news feed with its slides, rows and links (news_feed_content.cpp).
void BuildNewsFeed(MenuUi& ui);
/// The profile panel and its statistics block (profile_content.cpp).
void BuildProfile(MenuUi& ui);
/// The settings panel and its links (settings_content.cpp).
void BuildSettingsPanel(MenuUi& ui);
/// The share card and the phone-settings bridge (share_content.cpp).
void BuildShareCard(MenuUi& ui);
/// The mission screen, its mission buttons and row templates, the missions manager
/// (mission_screen_content.cpp).
void BuildMissionScreen(MenuUi& ui);
/// The mission-complete popup, on the popup layer; after the mission screen, whose atlas it shows.
void BuildMissionPopup(MenuUi& ui);
/// The lobby registry and the match settings store (lobby_registry_content.cpp).
void BuildLobbyRegistry(MenuUi& ui);
/// The app-request readers, the picture loader and the request dialog's friend picker
/// (friend_requests_content.cpp).
void BuildFriendRequests(MenuUi& ui);
/// The daily-bonus panel with its day strip, the day's reward popup and the first-day popup, after
/// the lobby registry, which learns of the panel (daily_bonus_content.cpp).
void BuildDailyBonus(MenuUi& ui);
/// The weapon screen and its purchase panel (weapon_shop_content.cpp).
void BuildWeaponShop(MenuUi& ui);
/// The customisation screen, whose preview is the backdrop's soldier.
void BuildCustomizationScreen(MenuUi& ui);
/// The stand of the weapon screen's model, in the scene being built, turned by `yaw` degrees; it
/// sizes every model put on it alike and shows the models of `screen`'s equipment, which the shop
/// has none of (weapon_shop_content.cpp).
engine::Transform& BuildGunStand(engine::Vector3 at, float yaw, economy::GunSelectScripts* screen);
/// The store and the three currency shortage popups (store_content.cpp).
void BuildStore(MenuUi& ui);
/// The friend-invite screen, opened from the dashboard (friend_invite_content.cpp).
void BuildFriendInvite(MenuUi& ui);
/// The clan window with its tabs, screens, row templates and logos, and the kept registry of the
/// clan screens (clan_window_content.cpp).
void BuildClanWindow(MenuUi& ui);
/// The first-run tour's overlay templates, pointing at controls of the screens built before
/// (tutorial_overlays_content.cpp).
void BuildTutorialOverlays(MenuUi& ui);

}  // namespace content::menu
