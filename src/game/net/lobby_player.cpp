#include "game/net/lobby_player.h"

namespace net {

// ---- LobbyPlayer ----

void LobbyPlayer::OnClientEnterLobby() {
    // TODO: issue 10 builds OnClientEnterLobby.
}

void LobbyPlayer::OnClientExitLobby() {
    // TODO: issue 10 builds OnClientExitLobby.
}

void LobbyPlayer::OnClientReady(bool ready) {
    // TODO: issue 10 builds OnClientReady.
}

void LobbyPlayer::OnStartLocalPlayer() {
    // TODO: issue 10 sets the local flag.
}

bool LobbyPlayer::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void LobbyPlayer::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void LobbyPlayer::CallCmdNameChanged(const std::string& nameToSend) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void LobbyPlayer::CallRpcUpdateCountdown() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void LobbyPlayer::CallRpcUpdateGameStartData(const std::string& gameStartData) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void LobbyPlayer::CmdNameChanged(const std::string& nameToSend) {
    // TODO: issue 10 the command body on the server: writes the name.
}

void LobbyPlayer::RpcUpdateCountdown() {
    // TODO: issue 10 the client call body: acts once on the start call.
}

void LobbyPlayer::RpcUpdateGameStartData(const std::string& gameStartData) {
    // TODO: issue 10 the client call body: hands the settings to the lobby manager. A maze name that is not one of the
    // twelve is not taken.
}

void LobbyPlayer::OnMyName(const std::string& newName) {
    // TODO: issue 10 the change hook of the name.
}

void LobbyPlayer::OnNameChanged(const std::string& text) {
    // TODO: issue 10 for a name input of the row: the local copy sends the text.
}

void LobbyPlayer::OnReadyClicked() {
    // TODO: issue 10 tells the LAN layer that this lobby player is ready to begin.
}

void LobbyPlayer::SetNumber(int number) {
    // TODO: issue 10 builds SetNumber.
}

engine::Sequence LobbyPlayer::UpdatePlayerName() {
    // TODO: issue 10 returns started when the player enters the lobby: readiness and the name after short waits.
    co_return;
}

// ---- LobbyPlayerList ----

void LobbyPlayerList::OnEnable() {
    // TODO: issue 10 loads the atlas "GUI/MultiPlayer/PlayerList".
}

void LobbyPlayerList::OnDisable() {
    // TODO: issue 10 releases the atlas.
}

void LobbyPlayerList::AddPlayer(engine::SceneObject& row, bool local, bool count) {
    // TODO: issue 10 builds AddPlayer.
}

void LobbyPlayerList::RemovePlayer(engine::SceneObject& row) {
    // TODO: issue 10 builds RemovePlayer.
}

void LobbyPlayerList::ClearList() {
    // TODO: issue 10 builds ClearList.
}

void LobbyPlayerList::LightCircleImage(int n) {
    // TODO: issue 10 lights n lamps.
}

void LobbyPlayerList::CircleSprite(int n, const std::string& colourSprite, const std::string& offSprite) {
    // TODO: issue 10 builds CircleSprite.
}

// ---- LobbyPlayerInGame ----

void LobbyPlayerInGame::OnReadyClicked(bool ready) {
    // TODO: issue 10 builds OnReadyClicked.
}

void LobbyPlayerInGame::SetNumber(int number) {
    // TODO: issue 10 builds SetNumber.
}

// ---- PlayerLobbyHook ----

void PlayerLobbyHook::Awake() {
    // TODO: issue 10 subscribes the scene-loaded handler.
}

void PlayerLobbyHook::OnDestroy() {
    // TODO: issue 10 builds OnDestroy.
}

void PlayerLobbyHook::OnLobbyServerSceneLoadedForPlayer(LobbyManager& manager, engine::SceneObject& lobbyPlayer,
                                                        engine::SceneObject& gamePlayer) {
    // TODO: issue 10 builds OnLobbyServerSceneLoadedForPlayer.
}

engine::Sequence PlayerLobbyHook::CallInitialization() {
    // TODO: issue 10 returns 2 s later, writes each collected player's name, one per frame; skips players gone
    // meanwhile.
    co_return;
}

engine::Sequence PlayerLobbyHook::InitializationTimeout() {
    // TODO: issue 10 returns starts the name hand-over when not every player arrived in time.
    co_return;
}

void PlayerLobbyHook::OnSceneLoaded(engine::Scene& scene) {
    // TODO: issue 10 resets the hook whenever the lobby scene loads.
}

// ---- LobbyPlayerEventRegister ----

void LobbyPlayerEventRegister::Start() {
    // TODO: issue 10 builds Start.
}

void LobbyPlayerEventRegister::OnDestroy() {
    // TODO: issue 10 builds OnDestroy.
}

}  // namespace net
