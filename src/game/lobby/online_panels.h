#pragma once
// The online lobby screens of the menu: the dashboard (create, join, quick play), the mode and
// map choice, the waiting room with its ready handshake, and the team choice. They talk to the
// relay room manager (net::NetworkManager) and reach each other through lobby::UIManager.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "game/match/game_mode_manager.h"

namespace engine {
class Scene;
class Button;
class Image;
class LocalizedText;
class Slider;
class Text;
class Transform;
}  // namespace engine
namespace foundation {
class Atlas;
}

namespace lobby {

/// The map text of maze number 1 to 12 ("CANYON" for 1); empty for any other number.
std::string MapTextOf(int mazeNumber);
/// The maze name of a map text: lower case with its first letter upper-cased, then "Maze"
/// ("CANYON" gives "CanyonMaze").
std::string MazenameOfMapText(const std::string& mapText);
/// The known maze that a map text or a maze name stands for ("CANYON" or "CanyonMaze"), or null.
const std::string* KnownMazeOf(const std::string& mapTextOrMazename);

/// The online dashboard: create, join and quick play.
class OnlineCreateJoinPanel : public engine::Behaviour {
public:
    /// Made non-interactable while in a room, interactable again when the lobby is joined.
    engine::Ref<engine::Button> createButton;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Text> regionCode;  ///< the server region line

    /// Each showing: the background, the menu heading, and the player counts as a room's creator.
    void OnEnable() override;
    void OnDisable() override;
    /// Sets its back action, shows the third main-menu panel, the dashboard and the back button.
    void EnableInUi();
    /// The way back to the menu, as its back button takes it: the online dashboard and the match
    /// settings over it close, and the relay connection ends.
    void Leave();
    void DisaleUiAnimation();
    void DisableInUi();
    /// Private room: goes on to the mode choice.
    void OnPrivateButtonClicked();
    void OnPublicButtonClicked();
    void OnJoinClick();
    /// With a network and the lobby joined, joins a random room; otherwise hides the loading screen.
    void OnJoinButtonClicked();
    /// With a network, a relay connection and the lobby joined, asks for a quick play.
    void OnQuickPlayButtonClicked();
    /// Joins a friend's room by name.
    void OnJoinFriendRoom(const std::string& roomName, std::function<void()> onRoomFull);
};

/// The online game-mode choice; raises the chosen mode.
class OnlineModeSelectPanel : public engine::Behaviour {
public:
    /// The chosen mode's name; "DeathMatch" whenever the screen is shown.
    std::string CurrentGamemode;
    std::string selectedModeName;
    std::vector<engine::Ref<engine::Button>> ModeButtons;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> allVsAllText;
    std::vector<std::string> Description{"SurvivalMode1", "DeathMatch1", "HardcoreMode1"};
    std::vector<std::string> Description1{"SurvivalMode2", "DeathMatch2", "DeathMatch2"};
    int descriptionNo = 0;
    engine::Event<void(match::GameMode)> gameModeSelected;

    /// Follows the language from the first start on.
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void EnableInUi();
    void DisableInUi();
    void OnGamemodeButtonClicked(const std::string& modeName);
    /// Chooses the mode and moves the highlight.
    void OnGamemodeShieldImage(const std::string& modeName);
    void DescriptionModeWise(int descriptionNumber);
    void ResetLanguage();
    void OnGameModeSelected(match::GameMode mode);
    void OnClickNextButton();

private:
    /// "All" + small "Vs" + "All"; `spaced` puts a blank after each size tag.
    void ShowAllVsAll(bool spaced);
    int languageHandler_ = -1;
};

/// The online match settings: round time and maze.
class OnlineGameDataSetPanel : public engine::Behaviour {
public:
    int _minroundtime = 5;
    int _maxroundtime = 10;
    int _currentroundtime = 5;
    int _mapValue = 1;
    int updateCheckerMapValue = 6;
    engine::Ref<engine::Text> roundTimeText;
    engine::Ref<engine::Slider> roundTimeSlider;
    engine::Ref<engine::Image> ModeImage;
    engine::Ref<engine::Text> SelectedModeText;
    /// The image of the chosen maze; its sprite is released when the match starts.
    engine::Ref<engine::Image> SelectedMapImage;
    engine::Ref<engine::Text> MapNameText;
    engine::Ref<engine::Text> hostname;
    /// "GUI/MultiPlayer/CommonUI" while the screen is shown.
    engine::Ref<foundation::Atlas> gameDataLoad;

    /// Takes the remote round-time limits.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void EnableInUi();
    void DisableInUi();
    void OnNextButtonClicked(const std::string& name);
    void OnPreviousButtonClicked(const std::string& name);
    void PlusMapNumber(int step);
    /// Shows the maze with that number (1 to 12).
    void MapSelectButtons(int mazeNumber);
    /// Shows the maze as chosen; `received` when the choice came from the room. A name that is not one
    /// of the twelve mazes changes nothing.
    void MapSelectButtons(const std::string& mazeName, bool received);
    void OnCreateButtonClicked();

private:
    void ShowRoundTime();
    /// Steps `_mapValue` by `step`, wrapping 12 to 1 and 1 to 12.
    void StepMap(int step);
    /// In survival, steps on past the mazes survival does not allow.
    void CorrectForSurvival(int step);
};

/// The maze vote of a room.
class OnlineMazeVotingPanel : public engine::Behaviour, public engine::relay::RelayCallbacks {
public:
    const std::string& MazeName() const { return _mazeName; }
    /// Writes the voted maze into the room's settings.
    void SetMazeName(const std::string& mazeName);

private:
    std::string _mazeName;
};

/// One player's row of a waiting room.
class JoinedPlayer : public engine::Behaviour {
public:
    engine::relay::Player Player;
    std::string rankNo;
    std::string name;

    void SetNumber(int number);
    /// First child: " " + rank + "."; second child: the name.
    void SetData();
};

/// The online waiting room: the room's players, the master's Play, the countdown into the match.
class OnlinePlayerListPanel : public engine::Behaviour, public engine::relay::RelayCallbacks {
public:
    int MinPlayerTostartGame = 2;
    int countDownTimeBeforeGameStart = 2;
    engine::Ref<engine::SceneObject> JoinedPlayerPrefab;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> fbFriendsInviteButton;
    engine::Ref<engine::Text> gameStartingText;
    engine::Ref<engine::Image> selectedMode;
    engine::Ref<engine::Text> selectedModeText;
    engine::Ref<engine::Image> selectedMap;
    engine::Ref<engine::Text> selectedMapText;
    engine::Ref<engine::SceneObject> colorLight;
    std::vector<engine::Ref<engine::Image>> lightImage;
    /// The window's title, and the room's mode and maze beside the players.
    engine::Ref<engine::LocalizedText> title;
    engine::Ref<engine::SceneObject> roomDetails;
    /// What the clan war room says in place of the mode and maze.
    engine::Ref<engine::SceneObject> clanWarNote;
    bool isInvitePanelEnable = false;
    bool isGameStartCountDownRunning = false;
    /// The room shown is the clan war's: its members gather there, and no match starts from it.
    bool clanWarRoom = false;

    std::vector<engine::Ref<engine::SceneObject>> JoinedPlayerList;
    std::vector<engine::relay::Player> _photonPlayerList;
    /// By actor number.
    std::map<int, engine::Ref<JoinedPlayer>> playerDict;
    std::vector<std::string> waitingFriendListID;
    std::map<std::string, engine::Ref<engine::SceneObject>> waitingObject;

    void OnEnable() override;
    void OnDisable() override;
    /// Sets the back action and shows the waiting room.
    void OnEnableInUI();
    /// Shows the room as the clan war's (its title, six places, neither mode nor maze nor Play), or
    /// as an ordinary match's again.
    void ShowAsClanWarRoom(bool clanWar);
    /// Starts the room checks (player rows, enough players); in quick play the first row starts.
    void ForGameStartProcess();
    /// Unless the countdown runs, restarts the room checks on the new master.
    void BecameNewMasterClient();
    /// Destroys the rows and waiting friends and empties the lists.
    void ForGameEndProcess();
    void DisableInUi();
    void OnPlayButtonClicked();
    void InviteFrinedButtonClick();
    void ExitButtonAfterMatch();
    void OnBackButtonClicked();
    void SetWaitingPlayerList(const std::map<std::string, std::string>& friends);

    void OnPlayerEnteredRoom(const engine::relay::Player& player) override;
    void OnPlayerLeftRoom(const engine::relay::Player& player) override;
    void OnRoomPropertiesUpdate(const engine::relay::Properties& changed) override;

    /// Adds a row for a player of the room; in quick play the first row starts the match.
    void SetPlayerInList(const engine::relay::Player& player);
    /// Polls "MPR" once a second; counts down while this device is still in the room.
    engine::Sequence WaitTillMasterClientBecomesReady();
    /// "Starts in " 3, 2, 1, then the match, if this device is still in the room it counted in.
    engine::Sequence GameStartCountdown();
    /// Once per joined room: the loading screen, then the maze's online scene.
    void OnGameIsGoingToStart();

private:
    void ShowPlayAndInvite(bool show);
    void StopChecks();
    void RenumberRows();
    void LightLamps(int count);
    void RemoveRow(const engine::relay::Player& player);
    /// Back during a match: out to the menu behind the loading screen.
    void LeaveRunningMatch();
    void OnMatchSceneUnloaded(engine::Scene& scene);
    engine::Sequence RoomFillCheck();
    engine::Sequence PlayerCountCheck();
    engine::Sequence ReadyCheck();
    engine::SequenceHandle _roomFillCheck;
    engine::SequenceHandle _readyCheck;
    engine::SequenceHandle _playerCountCheck;
    /// The back action before the match started, run when it is left.
    engine::Event<void()> _backBeforeMatch;
    bool _waitingForMatchUnload = false;
    engine::Ref<foundation::Atlas> _playerListAtlas;
    engine::Ref<foundation::Atlas> _commonAtlas;
};

/// One player's row of a team column.
class TeamplayerPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Text> playerNameText;
    std::string playername;
    void SetData();
};

/// A team of the online team choice, by name, with its members and running score.
class OnlineTeam {
public:
    explicit OnlineTeam(std::string teamName) : _teamname(std::move(teamName)) {}
    const std::string& Teamname() const { return _teamname; }
    void SetTeamname(const std::string& value) { _teamname = value; }
    const std::vector<engine::relay::Player>& TeamPlayer() const { return _teamplayer; }
    void SetTeamPlayer(std::vector<engine::relay::Player> value) { _teamplayer = std::move(value); }
    /// Adds every player of the room whose "team" is this team's name and who is not a member yet.
    void SetTeamPlayer();
    int Score() const { return _score; }
    void SetScore(int value) { _score = value; }
    /// Adds the members' "score" properties to the running score and returns it.
    int GetTeamScore();

private:
    std::string _teamname;
    std::vector<engine::relay::Player> _teamplayer;
    int _score = 0;
};

/// The red team; making one logs its name.
class TeamRed : public OnlineTeam {
public:
    explicit TeamRed(std::string teamName);
};

/// The blue team.
class TeamBlue : public OnlineTeam {
public:
    using OnlineTeam::OnlineTeam;
};

/// The online team choice: red and blue columns from the players' "team" properties.
class OnlineTeamSelectionPanel : public engine::Behaviour, public engine::relay::RelayCallbacks {
public:
    std::vector<engine::Ref<engine::SceneObject>> onlineTeamPanels;
    engine::Ref<engine::Transform> contentRed;
    engine::Ref<engine::Transform> contentBlue;
    engine::Ref<engine::SceneObject> teamPlayerPrefab;
    engine::Ref<engine::Text> gameStartingText;
    std::vector<engine::Ref<engine::SceneObject>> obj;

    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerPropertiesUpdate(const engine::relay::Player& player,
                                  const engine::relay::Properties& changed) override;
    void ChangeTeamList();
    void OnSelectButtonClicked(const std::string& teamName);
    void DisableInUi();
    /// Stops the player check and the countdown, ready to start afresh.
    void SetCoroutine();
    void SetMyPlayerTeam(const std::string& teamName);

private:
    void BuildColumns();
    engine::Sequence PlayerCheck();
    engine::Sequence Countdown(int from);
    engine::SequenceHandle _playerCheck;
    engine::SequenceHandle _countdown;
};

}  // namespace lobby
