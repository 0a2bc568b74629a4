#include "game/lobby/online_panels.h"

#include <utility>

namespace lobby {

// ---- OnlineCreateJoinPanel ----

void OnlineCreateJoinPanel::EnableInUi() {
    // TODO: issue 10 sets its back action, shows the third main-menu panel, the dashboard and the back button.
}

void OnlineCreateJoinPanel::DisaleUiAnimation() {
    // TODO: issue 10 builds DisaleUiAnimation.
}

void OnlineCreateJoinPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void OnlineCreateJoinPanel::OnPrivateButtonClicked() {
    // TODO: issue 10 private room: goes on to the mode choice.
}

void OnlineCreateJoinPanel::OnPublicButtonClicked() {
    // TODO: issue 10 builds OnPublicButtonClicked.
}

void OnlineCreateJoinPanel::OnJoinClick() {
    // TODO: issue 10 builds OnJoinClick.
}

void OnlineCreateJoinPanel::OnJoinButtonClicked() {
    // TODO: issue 10 with a network and the lobby joined, joins a random room; otherwise hides the loading screen.
}

void OnlineCreateJoinPanel::OnQuickPlayButtonClicked() {
    // TODO: issue 10 with a network, a relay connection and the lobby joined, asks for a quick play.
}

void OnlineCreateJoinPanel::OnJoinFriendRoom(const std::string& roomName, std::function<void()> onRoomFull) {
    // TODO: issue 10 joins a friend's room by name.
}

// ---- OnlineModeSelectPanel ----

void OnlineModeSelectPanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void OnlineModeSelectPanel::OnDestroy() {
    // TODO: issue 10 builds OnDestroy.
}

void OnlineModeSelectPanel::EnableInUi() {
    // TODO: issue 10 builds EnableInUi.
}

void OnlineModeSelectPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void OnlineModeSelectPanel::OnGamemodeButtonClicked(const std::string& modeName) {
    // TODO: issue 10 builds OnGamemodeButtonClicked.
}

void OnlineModeSelectPanel::OnGamemodeShieldImage(const std::string& modeName) {
    // TODO: issue 10 chooses the mode and moves the highlight.
}

void OnlineModeSelectPanel::DescriptionModeWise(int descriptionNumber) {
    // TODO: issue 10 builds DescriptionModeWise.
}

void OnlineModeSelectPanel::ResetLanguage() {
    // TODO: issue 10 builds ResetLanguage.
}

void OnlineModeSelectPanel::OnGameModeSelected(match::GameMode mode) {
    // TODO: issue 10 builds OnGameModeSelected.
}

void OnlineModeSelectPanel::OnClickNextButton() {
    // TODO: issue 10 builds OnClickNextButton.
}

// ---- OnlineGameDataSetPanel ----

void OnlineGameDataSetPanel::Awake() {
    // TODO: issue 10 takes the remote round-time limits.
}

void OnlineGameDataSetPanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void OnlineGameDataSetPanel::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

void OnlineGameDataSetPanel::EnableInUi() {
    // TODO: issue 10 builds EnableInUi.
}

void OnlineGameDataSetPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void OnlineGameDataSetPanel::OnNextButtonClicked(const std::string& name) {
    // TODO: issue 10 builds OnNextButtonClicked.
}

void OnlineGameDataSetPanel::OnPreviousButtonClicked(const std::string& name) {
    // TODO: issue 10 builds OnPreviousButtonClicked.
}

void OnlineGameDataSetPanel::PlusMapNumber(int step) {
    // TODO: issue 10 builds PlusMapNumber.
}

void OnlineGameDataSetPanel::MapSelectButtons(int mazeNumber) {
    // TODO: issue 10 shows the maze with that number (1 to 12).
}

void OnlineGameDataSetPanel::MapSelectButtons(const std::string& mazeName, bool received) {
    // TODO: issue 10 shows the maze as chosen; `received` when the choice came from the room. A name that is not one of
    // the twelve mazes changes nothing.
}

void OnlineGameDataSetPanel::OnCreateButtonClicked() {
    // TODO: issue 10 builds OnCreateButtonClicked.
}

// ---- OnlineMazeVotingPanel ----

void OnlineMazeVotingPanel::SetMazeName(const std::string& mazeName) {
    // TODO: issue 10 writes the voted maze into the room's settings.
}

// ---- JoinedPlayer ----

void JoinedPlayer::SetNumber(int number) {
    // TODO: issue 10 builds SetNumber.
}

void JoinedPlayer::SetData() {
    // TODO: issue 10 first child: " " + rank + "."; second child: the name.
}

// ---- OnlinePlayerListPanel ----

void OnlinePlayerListPanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void OnlinePlayerListPanel::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

void OnlinePlayerListPanel::OnEnableInUI() {
    // TODO: issue 10 sets the back action and shows the waiting room.
}

void OnlinePlayerListPanel::ForGameStartProcess() {
    // TODO: issue 10 starts the room checks (player rows, enough players); in quick play the first row starts.
}

void OnlinePlayerListPanel::BecameNewMasterClient() {
    // TODO: issue 10 unless the countdown runs, restarts the room checks on the new master.
}

void OnlinePlayerListPanel::ForGameEndProcess() {
    // TODO: issue 10 destroys the rows and waiting friends and empties the lists.
}

void OnlinePlayerListPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void OnlinePlayerListPanel::OnPlayButtonClicked() {
    // TODO: issue 10 builds OnPlayButtonClicked.
}

void OnlinePlayerListPanel::InviteFrinedButtonClick() {
    // TODO: issue 10 builds InviteFrinedButtonClick.
}

void OnlinePlayerListPanel::ExitButtonAfterMatch() {
    // TODO: issue 10 builds ExitButtonAfterMatch.
}

void OnlinePlayerListPanel::OnBackButtonClicked() {
    // TODO: issue 10 builds OnBackButtonClicked.
}

void OnlinePlayerListPanel::SetWaitingPlayerList(const std::map<std::string, std::string>& friends) {
    // TODO: issue 10 builds SetWaitingPlayerList.
}

void OnlinePlayerListPanel::OnPlayerEnteredRoom(const engine::relay::Player& player) {
    // TODO: issue 10 builds OnPlayerEnteredRoom.
}

void OnlinePlayerListPanel::OnPlayerLeftRoom(const engine::relay::Player& player) {
    // TODO: issue 10 builds OnPlayerLeftRoom.
}

void OnlinePlayerListPanel::OnRoomPropertiesUpdate(const engine::relay::Properties& changed) {
    // TODO: issue 10 builds OnRoomPropertiesUpdate.
}

void OnlinePlayerListPanel::SetPlayerInList() {
    // TODO: issue 10 builds SetPlayerInList.
}

engine::Sequence OnlinePlayerListPanel::WaitTillMasterClientBecomesReady() {
    // TODO: issue 10 returns polls "MPR" once a second; counts down while this device is still in the room.
    co_return;
}

engine::Sequence OnlinePlayerListPanel::GameStartCountdown() {
    // TODO: issue 10 builds GameStartCountdown.
    co_return;
}

void OnlinePlayerListPanel::OnGameIsGoingToStart() {
    // TODO: issue 10 builds OnGameIsGoingToStart.
}

// ---- TeamplayerPrefab ----

void TeamplayerPrefab::SetData() {
    // TODO: issue 10 builds SetData.
}

// ---- TeamRed ----

TeamRed::TeamRed(std::string teamName) : _teamname(std::move(teamName)) {
    // TODO: issue 10 logs the team's name through the logging switch.
}

void TeamRed::SetTeamPlayer(std::vector<engine::relay::Player> value) {
    // TODO: issue 10 builds SetTeamPlayer.
}

int TeamRed::GetTeamScore() const {
    // TODO: issue 10 returns the team's score from its members' "score" properties.
    return 0;
}

// ---- TeamBlue ----

TeamBlue::TeamBlue(std::string teamName) : _teamname(std::move(teamName)) {}

void TeamBlue::SetTeamPlayer(std::vector<engine::relay::Player> value) {
    // TODO: issue 10 builds SetTeamPlayer.
}

int TeamBlue::GetTeamScore() const {
    // TODO: issue 10 builds GetTeamScore.
    return 0;
}

// ---- OnlineTeamSelectionPanel ----

void OnlineTeamSelectionPanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void OnlineTeamSelectionPanel::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

void OnlineTeamSelectionPanel::OnPlayerPropertiesUpdate(const engine::relay::Player& player,
                                                        const engine::relay::Properties& changed) {
    // TODO: issue 10 builds OnPlayerPropertiesUpdate.
}

void OnlineTeamSelectionPanel::ChangeTeamList() {
    // TODO: issue 10 builds ChangeTeamList.
}

void OnlineTeamSelectionPanel::OnSelectButtonClicked(const std::string& teamName) {
    // TODO: issue 10 builds OnSelectButtonClicked.
}

void OnlineTeamSelectionPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void OnlineTeamSelectionPanel::SetCoroutine() {
    // TODO: issue 10 builds SetCoroutine.
}

void OnlineTeamSelectionPanel::SetMyPlayerTeam(const std::string& teamName) {
    // TODO: issue 10 builds SetMyPlayerTeam.
}

}  // namespace lobby
