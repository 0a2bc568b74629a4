#include "game/lobby/lan_panels.h"

namespace lobby {

// ---- LANCreateJoinPanel ----

void LANCreateJoinPanel::OnEnable() {
    // TODO: issue 10 networked play, the background, the analytics screen and the heading.
}

void LANCreateJoinPanel::OnDisable() {
    // TODO: issue 10 unloads the background.
}

void LANCreateJoinPanel::EnableInUi() {
    // TODO: issue 10 sets its back action and shows the screen and the back button.
}

void LANCreateJoinPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void LANCreateJoinPanel::DisaleUiAnimation() {
    // TODO: issue 10 builds DisaleUiAnimation.
}

void LANCreateJoinPanel::OnPrivateButtonClicked() {
    // TODO: issue 10 the host button: on a local network, goes on to the mode choice.
}

void LANCreateJoinPanel::OnJoinButtonClicked() {
    // TODO: issue 10 the join button: on a local network, opens the host list and starts listening.
}

void LANCreateJoinPanel::OnClientDisconnected() {
    // TODO: issue 10 the LAN client lost its host or failed: back to the LAN screens with the "SD" message.
}

void LANCreateJoinPanel::EnableLanPanels() {
    // TODO: issue 10 builds EnableLanPanels.
}

engine::Sequence LANCreateJoinPanel::SceneChangedOnDisconnection() {
    // TODO: issue 10 builds SceneChangedOnDisconnection.
    co_return;
}

void LANCreateJoinPanel::DisableLoadingScreen() {
    // TODO: issue 10 builds DisableLoadingScreen.
}

void LANCreateJoinPanel::OnSceneChangedOnBackButton() {
    // TODO: issue 10 builds OnSceneChangedOnBackButton.
}

// ---- LANModeSelectPanel ----

void LANModeSelectPanel::Awake() {
    // TODO: issue 10 the first time: follows language changes and sets the all-versus-all caption.
}

void LANModeSelectPanel::OnEnable() {
    // TODO: issue 10 clears the mode, shows description 1 and selects "DeathMatch".
}

void LANModeSelectPanel::OnDestroy() {
    // TODO: issue 10 builds OnDestroy.
}

void LANModeSelectPanel::EnableInUi() {
    // TODO: issue 10 builds EnableInUi.
}

void LANModeSelectPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void LANModeSelectPanel::ResetLanguage() {
    // TODO: issue 10 builds ResetLanguage.
}

void LANModeSelectPanel::DescriptionModeWise(int index) {
    // TODO: issue 10 builds DescriptionModeWise.
}

void LANModeSelectPanel::OnGamemodeShieldImage(const std::string& modeName) {
    // TODO: issue 10 builds OnGamemodeShieldImage.
}

void LANModeSelectPanel::SetGameType(const std::string& modeName) {
    // TODO: issue 10 builds SetGameType.
}

void LANModeSelectPanel::OnGameModeSelected(match::GameMode mode) {
    // TODO: issue 10 builds OnGameModeSelected.
}

void LANModeSelectPanel::OnClickNextButton() {
    // TODO: issue 10 builds OnClickNextButton.
}

// ---- LANGameDataSetPanel ----

void LANGameDataSetPanel::Awake() {
    // TODO: issue 10 takes the remote round-time limits and the default maze.
}

void LANGameDataSetPanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void LANGameDataSetPanel::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

void LANGameDataSetPanel::EnableInUi() {
    // TODO: issue 10 builds EnableInUi.
}

void LANGameDataSetPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void LANGameDataSetPanel::OnNextButtonClicked(const std::string& name) {
    // TODO: issue 10 builds OnNextButtonClicked.
}

void LANGameDataSetPanel::OnPreviousButtonClicked(const std::string& name) {
    // TODO: issue 10 builds OnPreviousButtonClicked.
}

void LANGameDataSetPanel::PlusMapNumber(int step) {
    // TODO: issue 10 builds PlusMapNumber.
}

void LANGameDataSetPanel::MapSelectButtons(int mazeNumber) {
    // TODO: issue 10 builds MapSelectButtons.
}

void LANGameDataSetPanel::MapSelectButtons(const std::string& mazeWord, bool received) {
    // TODO: issue 10 shows a maze by its word; a word that names none of the twelve mazes changes nothing.
}

void LANGameDataSetPanel::OnCreateButtonClicked() {
    // TODO: issue 10 fills the match settings and the advertisement, then starts hosting.
}

void LANGameDataSetPanel::OnHostStarted() {
    // TODO: issue 10 builds OnHostStarted.
}

void LANGameDataSetPanel::FillDefaultValues() {
    // TODO: issue 10 builds FillDefaultValues.
}

void LANGameDataSetPanel::FillGameInitializationData() {
    // TODO: issue 10 builds FillGameInitializationData.
}

void LANGameDataSetPanel::SetMapNumber(int mazeNumber) {
    // TODO: issue 10 builds SetMapNumber.
}

void LANGameDataSetPanel::SetCorrectMapNumber() {
    // TODO: issue 10 builds SetCorrectMapNumber.
}

// ---- LANPlayerListPanel ----

void LANPlayerListPanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void LANPlayerListPanel::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

void LANPlayerListPanel::EnableInUi() {
    // TODO: issue 10 builds EnableInUi.
}

void LANPlayerListPanel::EnableReadyButton(bool enable) {
    // TODO: issue 10 shows Play on the host only; it becomes pressable 0.7 s later.
}

void LANPlayerListPanel::OnJoinedButtonClicked() {
    // TODO: issue 10 builds OnJoinedButtonClicked.
}

void LANPlayerListPanel::OnReadyButtonClickedInvoker(std::function<void()> followUp) {
    // TODO: issue 10 builds OnReadyButtonClickedInvoker.
}

void LANPlayerListPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void LANPlayerListPanel::SetBackButtonEvent(bool replace) {
    // TODO: issue 10 builds SetBackButtonEvent.
}

void LANPlayerListPanel::OnGameIsGoingToStart(std::function<void()> startAction) {
    // TODO: issue 10 shows the loading screen, runs the start action behind it and hides the menu.
}

// ---- LANTeamSelectionPanel ----

void LANTeamSelectionPanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void LANTeamSelectionPanel::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

void LANTeamSelectionPanel::PlayerTeamChecker() {
    // TODO: issue 10 builds PlayerTeamChecker.
}

void LANTeamSelectionPanel::ResetList() {
    // TODO: issue 10 builds ResetList.
}

void LANTeamSelectionPanel::ChangeTeamList() {
    // TODO: issue 10 builds ChangeTeamList.
}

void LANTeamSelectionPanel::OnSelectButtonClicked(const std::string& teamName) {
    // TODO: issue 10 builds OnSelectButtonClicked.
}

void LANTeamSelectionPanel::SetMyPlayerTeam(const std::string& teamName) {
    // TODO: issue 10 builds SetMyPlayerTeam.
}

void LANTeamSelectionPanel::SetCoroutine() {
    // TODO: issue 10 builds SetCoroutine.
}

void LANTeamSelectionPanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

// ---- LANJoinPopupPanel ----

void LANJoinPopupPanel::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

void LANJoinPopupPanel::OnBakeButtonPressed() {
    // TODO: issue 10 builds OnBakeButtonPressed.
}

// ---- LANJoinGamePanel ----

void LANJoinGamePanel::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void LANJoinGamePanel::EnableInUi() {
    // TODO: issue 10 builds EnableInUi.
}

void LANJoinGamePanel::EnableHostList() {
    // TODO: issue 10 builds EnableHostList.
}

void LANJoinGamePanel::OnServerDetected(const std::string& fromAddress, const std::string& data) {
    // TODO: issue 10 a known host's counts are refreshed; a new host (while a slot is free, and with one of the twelve
    // mazes) gets a row.
}

void LANJoinGamePanel::RemoveFromHostList(const std::string& fromAddress) {
    // TODO: issue 10 builds RemoveFromHostList.
}

void LANJoinGamePanel::EnablePlayerList() {
    // TODO: issue 10 builds EnablePlayerList.
}

void LANJoinGamePanel::ClearHostList() {
    // TODO: issue 10 builds ClearHostList.
}

void LANJoinGamePanel::DisableInUi() {
    // TODO: issue 10 builds DisableInUi.
}

void LANJoinGamePanel::DisplayLocalCorners(net::HostData& row) {
    // TODO: issue 10 places a new row in a random free slot.
}

}  // namespace lobby
