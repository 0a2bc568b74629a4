#pragma once
// MainMenuManager: the menu hub through which screens reach each other. It lives on during
// matches, whose HUD it holds.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/economy/player_customization.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"

namespace engine {
class Image;
}

namespace frontend {

/// The menu's popup queue: names shown one after the other.
class PopupSequencer : public engine::Behaviour {
public:
    std::vector<std::string> popups;
};

class WatchVideoRewardsPopup : public engine::Behaviour {
public:
    // TODO: issue 9 shows the popup; until then the reward is handed over at once.
    /// Shows the diamond reward and runs `reward` when the player takes it.
    void OpenDiamondRewardPopup(const std::function<void()>& reward, int diamonds, bool receivedTitle) {
        if (reward) reward();
    }
};

/// The settings panel.
class SettingScript : public engine::Behaviour {
public:
    /// Raised when the player switches auto fire.
    engine::Event<void(bool)> autoFirePropertyChanged;
    /// Raised when the player switches sound effects.
    engine::Event<void(bool)> sfxSettingsChanged;
    // TODO: issue 9 builds the settings panel.
};

/// The menu's top bar: cash, gold, diamonds, level, experience and name.
class MainmenuHeading : public engine::Behaviour {
public:
    engine::Ref<SettingScript> settingsPanel;

    // TODO: issue 9 builds the heading.
    void Refresh() {}
};

class MainMenuManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MainMenuManager>> Instance;

    engine::Ref<PopupSequencer> popupSequencers;
    engine::Ref<WatchVideoRewardsPopup> watchVideoRewardsPopup;
    engine::Ref<economy::PlayerCustomization> playerCustomization;
    engine::Ref<economy::GunSelectScripts> gunSelectScript;
    engine::Ref<MainmenuHeading> mainMenuHeading;
    engine::Ref<hud::InGamePlayUi> inGamePlayui;  ///< the in-match HUD
    engine::Ref<hud::InGameRespawn> inGameRespawn;
    engine::Ref<hud::ScoreboardPanel> scoreboardPanel;
    /// Frag grenades the local player may still use in the round.
    int fragGrenadeApplicableUsageLimit = 0;
    /// Remote charges allowed per round; the remote configuration replaces it.
    int remoterUsageLimit = 3;
    /// Remote charges the local player may still use in the round.
    int remoterApplicableUsageLimit = 0;
    /// Raised after ammunition was added to the saved progress.
    engine::Event<void(const std::string&, int)> weaponAmmoPurchased;

    // TODO: issue 9 builds the menu hub; its creation also runs RemovedFlameThrowerGun and then a
    // save that is not compulsory.
    void Awake() override { Instance = this; }
    /// Shows the sprite of `path` on the image (the sprite manager's AssignSpriteFromPath).
    void LoadSprite(engine::Image& img, const std::string& path);
    /// Takes the path sprite off the image (the sprite manager's UnloadImageSprite); null does nothing.
    void UnloadResourceImage(engine::Image* img);
    /// The data migration that drops the withdrawn "FlamerThrower" from the owned weapons.
    static void RemovedFlameThrowerGun();
    /// Closes the LAN player list when the match starts.
    void PlayerIsInGamePlayScene();

    // TODO: issue 9 builds the in-match parts of the hub; until then these do nothing.
    /// Loads the in-match sprite atlases.
    void LoadGamePlayAtlases() {}
    /// Shows the team-deathmatch result on the scoreboard.
    void JangNuParinamBatavo(int playedSeconds) {}
    /// Counts one use of "PulsePistol", "FragGrenade" or "RemoteC4" by the local player, then
    /// asks for a save that is not compulsory.
    void OnNonLauncherWeaponFired(const std::string& weaponName) {}
    /// Raise the round's frag grenade / remote charge limit by `count` and refresh the HUD counts.
    void IncreaseFragGrenadeUsageLimitBy(int count) {}
    void IncreaseRemoterUsageLimitBy(int count) {}
    /// Hides the HUD remote-bomb item once the stock or the round's allowance is used up.
    void HideRemoter() {}
    // TODO: issue 8 shows the round's result screens behind a fade (not in team deathmatch).
    /// The match-result handler.
    void IsWonMission(bool isWinner) {}
};

}  // namespace frontend
