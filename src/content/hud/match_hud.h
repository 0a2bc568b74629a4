#pragma once
// The match's persistent panels and the avatar's own HUD pieces. The menu hub holds the panels,
// so they are built once and live on across match scenes; each family builds its own part of the
// tree in a file of its own (named beside each builder below).

#include "engine/kit/ui_kit.h"
#include "engine/scene/pool.h"
#include "engine/scene/object.h"

namespace hud {
class ChatPanel;
class InGamePlayUi;
class InGameRespawn;
class MiniMap;
class MiniMapItem;
class OptionMenuPanel;
class PlayerUiManager;
class RespawningUIPanel;
class ScoreboardPanel;
}  // namespace hud

namespace frontend {
class MainMenuManager;
}

namespace content::matchhud {

/// The persistent panels, siblings on one screen canvas. All but the chat start inactive: showing
/// or hiding the scoreboard credits rewards and saves a claim.
struct MatchHud {
    engine::kit::UiScreen screen;
    engine::kit::UiScreen scoreboardScreen;  ///< the end-of-round board's, over the avatar's screens
    frontend::MainMenuManager* menu = nullptr;
    ::hud::InGamePlayUi* play = nullptr;
    ::hud::RespawningUIPanel* respawn = nullptr;
    ::hud::InGameRespawn* deathScreen = nullptr;  ///< on the same object as `respawn`
    ::hud::ScoreboardPanel* scoreboard = nullptr;
    ::hud::OptionMenuPanel* options = nullptr;
    ::hud::ChatPanel* chat = nullptr;
    // The panels' rectangles, each filling the screen.
    engine::RectTransform* playRoot = nullptr;
    engine::RectTransform* respawnRoot = nullptr;
    engine::RectTransform* scoreboardRoot = nullptr;
    engine::RectTransform* optionsRoot = nullptr;
    engine::RectTransform* chatRoot = nullptr;
};

/// The scoreboard's and respawn panel's sounds ("Gold & Cash", "Round Complete"), once a device.
void RegisterScoreboardSounds();

/// The sprite and atlas managers and the pool "inGame" the panels' lists and pictures use, each
/// made once and kept across scenes.
engine::Pool& EnsureUiServices();

/// The menu hub and its match panels: made once (kept across scene loads) and found again after.
frontend::MainMenuManager& EnsureMatchHud();

// --- the families' builders, called in this order on objects that are still inactive ----------
/// Clock, bars, kill count, notices, team strip, waiting banner, mission panel (in_game_play_ui_content.cpp).
void BuildInGamePlayUi(MatchHud& hud);
/// Stick, look pad, buttons, consumable slider, layout editor pieces, gun status (hud_controls_content.cpp).
void BuildHudControls(MatchHud& hud);
/// The respawn countdown, its button and the spectator group (respawn_content.cpp).
void BuildRespawnPanel(MatchHud& hud);
/// The death screen on the respawn object, the dead-information panel, kill feed, kill banners and
/// the small match panels (death_screen_content.cpp).
void BuildDeathScreen(MatchHud& hud);
/// The end-of-round scoreboard, its rewards and the double-reward claims panel (scoreboard_content.cpp).
void BuildScoreboard(MatchHud& hud);
/// The pause sign of the pause buttons.
inline constexpr char32_t kPauseIcon = 0xF3E4;
/// The side of the death screen's and the scoreboard's pause buttons (canvas units).
inline constexpr float kPauseButtonSize = 48;
/// The pause menu (respawn_content.cpp).
void BuildOptionMenu(MatchHud& hud);
/// A pause button of a full-screen panel that hides the HUD (the death screen, the scoreboard):
/// it opens the pause menu, and Escape presses it while it shows (respawn_content.cpp). Its
/// rectangle is the caller's to place.
engine::RectTransform& PauseButton(MatchHud& hud, engine::RectTransform& parent, const std::string& name);
/// The chat line and its panel (in_game_play_ui_content.cpp).
void BuildChatPanel(MatchHud& hud);

/// Makes a HUD control movable and scalable in the layout editor under `elementName`, keeping the
/// player's stored layout (hud_layout_content.cpp).
void MakeMovable(engine::RectTransform& control, const std::string& elementName);

/// The card that offers a dropped gun, below the crosshair: the gun's picture, its owner's name and
/// the take button, which answers to the pick-up key (hud_controls_content.cpp). Built inactive;
/// the caller binds the button.
struct PickupCard {
    engine::SceneObject* root = nullptr;
    engine::Image* gunPicture = nullptr;
    engine::Text* ownerName = nullptr;
    engine::RectTransform* takeRect = nullptr;
    engine::Button* take = nullptr;
};
PickupCard BuildPickupCard(engine::RectTransform& parent);
/// The card's take button: its centre from the screen's centre, and its size (canvas units).
inline constexpr engine::Vector2 kPickupTakeCentre{54, -97};
inline constexpr engine::Vector2 kPickupTakeSize{136, 34};
/// The match scene's minimap rig for the maze in play (minimap_content.cpp).
::hud::MiniMap& BuildMinimap(const std::string& mazeName);

// --- on the avatar template -------------------------------------------------------------------
/// The avatar's own HUD: `ui` on its child object and the avatar root `avatar` (player_ui_content.cpp).
void BuildPlayerUi(::hud::PlayerUiManager& ui, engine::SceneObject& avatar);
/// Crosshair, gun clip and reload indicators (hud_controls_content.cpp).
void BuildPlayerIndicators(::hud::PlayerUiManager& ui, engine::SceneObject& avatar);
/// Damage arrows and kill rewards (death_screen_content.cpp).
void BuildDamageHud(::hud::PlayerUiManager& ui, engine::SceneObject& avatar);
/// The avatar's minimap icon (minimap_content.cpp).
void BuildMinimapIcon(::hud::MiniMapItem& icon);
/// A placed remote charge's minimap icon (minimap_content.cpp).
void BuildMinimapChargeIcon(::hud::MiniMapItem& icon);

}  // namespace content::matchhud
