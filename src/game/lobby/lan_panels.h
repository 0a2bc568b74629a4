#pragma once
// The LAN lobby screens of the menu: the LAN dashboard (host or join) with its lost-connection
// road, the mode and settings choice of a host, the LAN waiting room, the team list, the join popup
// and the list of hosts found on the network. They talk to the LAN lobby (net::LobbyManager) and
// reach each other through lobby::UIManager.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "game/match/game_mode_manager.h"
#include "game/net/broadcast_data.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine
namespace foundation {
class Atlas;
}
namespace net {
class HostData;
}

namespace lobby {

/// The LAN dashboard: host a game or look for one.
class LANCreateJoinPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bgImage;

    /// Networked play, the background, the analytics screen and the heading.
    void OnEnable() override;
    /// Unloads the background.
    void OnDisable() override;
    /// Sets its back action and shows the screen and the back button.
    void EnableInUi();
    void DisableInUi();
    void DisaleUiAnimation();
    /// The host button: on a local network, goes on to the mode choice.
    void OnPrivateButtonClicked();
    /// The join button: on a local network, opens the host list and starts listening.
    void OnJoinButtonClicked();
    /// The LAN client lost its host or failed: back to the LAN screens with the "SD" message.
    void OnClientDisconnected();
    void EnableLanPanels();
    engine::Sequence SceneChangedOnDisconnection();
    void DisableLoadingScreen();
    void OnSceneChangedOnBackButton();

    /// True when this device can host or join: on a local network or with its hotspot on.
    static bool IsConnected();

private:
    /// The dashboard's back action: the main menu again.
    void GoBackToMainMenu();
    std::shared_ptr<std::function<void(engine::Scene&)>> _backSceneWait;
    std::shared_ptr<std::function<void(engine::Scene&)>> _disconnectSceneWait;
};

/// The LAN game-mode choice; raises the chosen mode.
class LANModeSelectPanel : public engine::Behaviour {
public:
    engine::Event<void(match::GameMode)> gameModeSelected;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> allVsAllText;
    std::vector<engine::Ref<engine::Button>> ModeButtons;
    std::string selectedModeName;
    int descriptionNo = 0;
    std::vector<std::string> Description{"SurvivalMode1", "DeathMatch1", "HardcoreMode1"};
    std::vector<std::string> Description1{"SurvivalMode2", "DeathMatch2", "DeathMatch2"};
    /// The current mode's name, read and written through CurrentGamemode (the menu's mode setter
    /// and the host list write it).
    std::string currentgamemode;
    const std::string& CurrentGamemode() const { return currentgamemode; }
    void SetCurrentGamemode(const std::string& mode) { currentgamemode = mode; }

    /// The first time: follows language changes and sets the all-versus-all caption.
    void Awake() override;
    /// Clears the mode, shows description 1 and selects "DeathMatch".
    void OnEnable() override;
    void OnDestroy() override;
    void EnableInUi();
    void DisableInUi();
    void ResetLanguage();
    void DescriptionModeWise(int index);
    void OnGamemodeShieldImage(const std::string& modeName);
    void SetGameType(const std::string& modeName);
    void OnGameModeSelected(match::GameMode mode);
    void OnClickNextButton();

private:
    int _languageSubscription = 0;
};

/// The LAN host's settings: round time, auto fire and maze; its create button starts hosting.
class LANGameDataSetPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> roundTimeText;
    engine::Ref<engine::Slider> roundTimeSlider;
    engine::Ref<engine::Toggle> autoFireToggle;
    engine::Ref<engine::Image> ModeImage;
    engine::Ref<engine::Text> SelectedModeText;
    engine::Ref<engine::Image> SelectedMapImage;
    engine::Ref<engine::Text> MapNameText;
    engine::Ref<engine::Text> hostname;
    /// The chosen maze word in capitals ("CANYON" ...).
    std::string mapName;
    int _minroundtime = 5;
    int _maxroundtime = 10;
    int _currentroundtime = 5;
    int _mapValue = 1;
    int updateCheckerMapValue = 6;
    /// "GUI/MultiPlayer/CommonUI" while the screen is shown.
    engine::Ref<foundation::Atlas> gameDataLoad;

    /// The maze words by number, 1 to 12 ("CANYON" ...).
    static const std::vector<std::string>& MazeWords();
    /// The maze number of a word of MazeWords(), or 0.
    static int MazeNumberOf(const std::string& mazeWord);

    /// Takes the remote round-time limits and the default maze.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void EnableInUi();
    void DisableInUi();
    void OnNextButtonClicked(const std::string& name);
    void OnPreviousButtonClicked(const std::string& name);
    void PlusMapNumber(int step);
    void MapSelectButtons(int mazeNumber);
    /// Shows a maze by its word; a word that names none of the twelve mazes changes nothing.
    void MapSelectButtons(const std::string& mazeWord, bool received);
    /// Fills the match settings and the advertisement, then starts hosting.
    void OnCreateButtonClicked();
    void OnHostStarted();

private:
    void FillDefaultValues();
    void FillGameInitializationData();
    /// Moves the maze choice by `step`, wrapping, then skips the mazes barred in survival mode.
    void SetMapNumber(int step);
    void SetCorrectMapNumber(int step);
    void ShowRoundTime();
};

/// The LAN waiting room: the lobby's player list and, on the host, the Play button.
class LANPlayerListPanel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> playerList;
    engine::Ref<engine::SceneObject> JoinedPlayerPrefab;
    engine::Ref<engine::Image> SelectedMode;
    engine::Ref<engine::Text> SelectedModeText;
    engine::Ref<engine::Image> selectedMap;
    engine::Ref<engine::Text> selectedMapText;
    engine::Ref<engine::Text> gameStartingText;
    engine::Ref<engine::Button> PlayButton;
    int MaxPlayerTostartGame = 0;
    /// Seconds: the watchdog period of the host rows.
    float hostListRefreshRate = 1.5f;
    /// The local lobby player's ready handler.
    engine::Event<void()> OnReadyButtonClicked;
    engine::Ref<foundation::Atlas> gameDataLoad;
    engine::Ref<foundation::Atlas> commonUI;

    void OnEnable() override;
    void OnDisable() override;
    void EnableInUi();
    /// Shows Play on the host only; it becomes pressable 0.7 s later, once the room holds the
    /// fewest players a game starts with.
    void EnableReadyButton(bool enable);
    /// Play: readies the host's own lobby player, with enough players in the room only.
    void OnJoinedButtonClicked();
    void OnReadyButtonClickedInvoker(std::function<void()> followUp);
    void DisableInUi();
    /// Hides the list.
    void DisableThisPanel() { Object().SetActive(false); }
    void SetBackButtonEvent(bool replace);
    /// Shows the loading screen, runs the start action behind it and hides the menu.
    void OnGameIsGoingToStart(std::function<void()> startAction);

private:
    /// Whether the player list holds the fewest players a LAN game starts with.
    bool EnoughPlayers() const;

    engine::SequenceHandle _pressableLater;
};

/// The LAN team list.
class LANTeamSelectionPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> contentRed;
    engine::Ref<engine::Transform> contentBlue;
    engine::Ref<engine::SceneObject> teamPlayerPrefab;
    engine::Ref<engine::Text> gameStartingText;
    std::vector<engine::Ref<engine::SceneObject>> onlineTeamPanels;
    std::vector<engine::Ref<engine::SceneObject>> obj;

    void OnEnable() override;
    void OnDisable() override;
    void PlayerTeamChecker();
    void ResetList();
    void ChangeTeamList();
    void OnSelectButtonClicked(const std::string& teamName);
    void SetMyPlayerTeam(const std::string& teamName);
    void SetCoroutine();
    void DisableInUi();

private:
    /// Every 0.5 s: one player left in the room with a team listed starts the countdown.
    static engine::Sequence CheckSequence(engine::Ref<LANTeamSelectionPanel> self);
    /// "Game Starting In..." from `from` down to 0, a second each, then the list closes.
    static engine::Sequence CountdownSequence(engine::Ref<LANTeamSelectionPanel> self, int from);
    engine::SequenceHandle _check;
    engine::SequenceHandle _countdown;
    bool _prepared = false;
};

/// The LAN join popup.
class LANJoinPopupPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::SceneObject> InvitedFriendPrefab;
    std::vector<std::string> requestedAppid;
    std::vector<std::string> ulist;
    std::vector<engine::Ref<engine::SceneObject>> currentRequestList;

    void OnDisable() override;
    void OnBakeButtonPressed();
};

/// The list of LAN hosts found by their advertisements.
class LANJoinGamePanel : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> searchingArea;
    /// The latest advertisement of each listed host, by address.
    std::map<std::string, net::BroadcastData> broadcastResults;
    std::map<std::string, engine::Ref<net::HostData>> hosts;
    engine::Ref<net::HostData> hostPrefab;
    std::vector<int> allreadyHaveHost;
    int childNo = 0;

    void OnEnable() override;
    void EnableInUi();
    void EnableHostList();
    /// A known host's counts are refreshed; a new host (while a slot is free, and with one of the
    /// twelve mazes) gets a row.
    void OnServerDetected(const std::string& fromAddress, const std::string& data);
    void RemoveFromHostList(const std::string& fromAddress);
    void EnablePlayerList();
    void ClearHostList();
    void DisableInUi();
    /// Places a new row in a random free slot.
    void DisplayLocalCorners(net::HostData& row);
};

}  // namespace lobby
