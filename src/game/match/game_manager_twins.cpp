#include "game/match/game_manager_twins.h"

#include "game/foundation/interface_helper.h"

namespace match {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<GameManagerPhoton, IGameManagerParticipant>(foundation::kRelayTwinOrder) &&
    GameManagerPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<GameManagerLokar, IGameManagerParticipant>(foundation::kLanTwinOrder);
}  // namespace

// ---- GameManagerPhoton ----

GameManagerPhoton::GameManagerPhoton()
    : rpcGameRestartAfterRoundCompleteMethodName("RpcGameRestartAfterRoundCompleteMethod"),
      sendRemainingTimeMethodName("SendRemainingTimeMethod"),
      teamCardsReceivedMethodName("TeamCardsReceived") {}

bool GameManagerPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    static const bool registered =
        RelayMethods::AddWithSender<GameManagerPhoton>("RpcStartGameMethod", &GameManagerPhoton::RpcStartGameMethod) &&
        RelayMethods::AddWithSender<GameManagerPhoton>("RpcSetPlayersPositionMethod",
                                                       &GameManagerPhoton::RpcSetPlayersPositionMethod) &&
        RelayMethods::AddWithSender<GameManagerPhoton>("RpcRestartGameMethod",
                                                       &GameManagerPhoton::RpcRestartGameMethod) &&
        RelayMethods::AddWithSender<GameManagerPhoton>("RpcGameRestartAfterRoundCompleteMethod",
                                                       &GameManagerPhoton::RpcGameRestartAfterRoundCompleteMethod) &&
        RelayMethods::AddWithSender<GameManagerPhoton>("SendRemainingTimeMethod",
                                                       &GameManagerPhoton::SendRemainingTimeMethod) &&
        RelayMethods::AddWithSender<GameManagerPhoton>("TeamCardsReceived", &GameManagerPhoton::TeamCardsReceived);
    return registered;
}

bool GameManagerPhoton::IsAuthority() const {
    // TODO: issue 10 asks the relay client whether this device is the room's master client.
    return false;
}

void GameManagerPhoton::ResetAllPlayersPosition() {
    // TODO: issue 10 on the master loops to ResetAllPlayersPositionReceived.
}
void GameManagerPhoton::RpcRedirectToGameRestart() {
    // TODO: issue 10 on the master resets "RT" (ResetOnlineTimer), then loops to the received call.
}
void GameManagerPhoton::RpcGameRestartAfterRoundComplete() {
    // TODO: issue 10 calls rpcGameRestartAfterRoundCompleteMethodName to all.
}
void GameManagerPhoton::LogRoundLimitReachedEvent() {
    // TODO: issue 10 on the master loops to LogRoundLimitReachedEventReceived.
}
void GameManagerPhoton::RpcSetPlayersPosition(int id, int positionIndex) {
    // TODO: issue 10 calls "RpcSetPlayersPositionMethod" (id, positionIndex) to all.
}
void GameManagerPhoton::RpcRestartGame() {
    // TODO: issue 10 calls "RpcRestartGameMethod" to all.
}
void GameManagerPhoton::SendGameStartMessage() {
    // TODO: issue 10 on the master loops to SendGameStartMessageReceived.
}
void GameManagerPhoton::RpcStartGame() {
    // TODO: issue 10 on the master calls "RpcStartGameMethod" to all.
}
void GameManagerPhoton::SendRemainingTime(int seconds) {
    // TODO: issue 10 on the master calls sendRemainingTimeMethodName (seconds) to all.
}
void GameManagerPhoton::SendTeamCards(int teamId, int remainingCards) {
    // TODO: issue 10 on the master calls teamCardsReceivedMethodName (teamId, remainingCards) to all.
}

void GameManagerPhoton::TeamCardsReceived(int teamId, int remainingCards) {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::RpcGameRestartAfterRoundCompleteReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::ResetAllPlayersPositionReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::RpcRedirectToGameRestartReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::LogRoundLimitReachedEventReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::RpcSetPlayersPositionReceived(int id, int positionIndex) {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::RpcRestartGameReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::SendGameStartMessageReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::RpcStartGameReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerPhoton::ReceiveRemainingTime(int seconds) {
    // TODO: issue 10 forwards to the mediator.
}

void GameManagerPhoton::RpcStartGameMethod(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 from the master: RpcStartGameReceived.
}
void GameManagerPhoton::RpcSetPlayersPositionMethod(const engine::relay::MessageInfo& info, int id, int positionIndex) {
    // TODO: issue 10 with an index inside the spawn points: RpcSetPlayersPositionReceived.
}
void GameManagerPhoton::RpcRestartGameMethod(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 RpcRestartGameReceived.
}
void GameManagerPhoton::RpcGameRestartAfterRoundCompleteMethod(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 RpcGameRestartAfterRoundCompleteReceived.
}
void GameManagerPhoton::SendRemainingTimeMethod(const engine::relay::MessageInfo& info, int seconds) {
    // TODO: issue 10 from the master: ReceiveRemainingTime.
}
void GameManagerPhoton::TeamCardsReceived(const engine::relay::MessageInfo& info, int teamId, int remainingCards) {
    // TODO: issue 10 from the master: TeamCardsReceived.
}

// ---- GameManagerLokar ----

void GameManagerLokar::ResetAllPlayersPosition() {
    // TODO: issue 10 on the server loops to ResetAllPlayersPositionReceived.
}
void GameManagerLokar::RpcRedirectToGameRestart() {
    // TODO: issue 10 on the server loops to RpcRedirectToGameRestartReceived.
}
void GameManagerLokar::RpcGameRestartAfterRoundComplete() {
    // TODO: issue 10 on the server sends rpcGameRestartAfterRoundComplete.
}
void GameManagerLokar::LogRoundLimitReachedEvent() {
    // TODO: issue 10 on the server loops to LogRoundLimitReachedEventReceived.
}
void GameManagerLokar::RpcSetPlayersPosition(int id, int positionIndex) {
    // TODO: issue 10 sends rpcSetPlayersPosition (refused with the LAN text on a client).
}
void GameManagerLokar::RpcRestartGame() {
    // TODO: issue 10 sends rpcRestartGame (refused with the LAN text on a client).
}
void GameManagerLokar::SendGameStartMessage() {
    // TODO: issue 10 on the server loops to SendGameStartMessageReceived.
}
void GameManagerLokar::RpcStartGame() {
    // TODO: issue 10 on the server sends rpcStartGame.
}
void GameManagerLokar::SendRemainingTime(int seconds) {
    // TODO: issue 10 on the server sends rpcSendRemainingTime.
}
void GameManagerLokar::SendTeamCards(int teamId, int remainingCards) {
    // TODO: issue 10 on the server sends rpcSendTeamCards.
}

void GameManagerLokar::TeamCardsReceived(int teamId, int remainingCards) {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::RpcGameRestartAfterRoundCompleteReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::ResetAllPlayersPositionReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::RpcRedirectToGameRestartReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::LogRoundLimitReachedEventReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::RpcSetPlayersPositionReceived(int id, int positionIndex) {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::RpcRestartGameReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::SendGameStartMessageReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::RpcStartGameReceived() {
    // TODO: issue 10 forwards to the mediator.
}
void GameManagerLokar::ReceiveRemainingTime(int seconds) {
    // TODO: issue 10 forwards to the mediator.
}

bool GameManagerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes nothing: the controller has no synchronised variables.
    return false;
}
void GameManagerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads nothing.
}

void GameManagerLokar::RpcStartGameMethod() {
    // TODO: issue 10 RpcStartGameReceived.
}
void GameManagerLokar::RpcSetPlayersPositionMethod(int id, int positionIndex) {
    // TODO: issue 10 with an index inside the spawn points: RpcSetPlayersPositionReceived.
}
void GameManagerLokar::RpcRestartGameMethod() {
    // TODO: issue 10 RpcRestartGameReceived.
}
void GameManagerLokar::RpcGameRestartAfterRoundCompleteMethod() {
    // TODO: issue 10 RpcGameRestartAfterRoundCompleteReceived.
}
void GameManagerLokar::RpcSendRemainingTimeMethod(int seconds) {
    // TODO: issue 10 ReceiveRemainingTime.
}
void GameManagerLokar::RpcSendTeamCards(int teamId, int remainingCards) {
    // TODO: issue 10 TeamCardsReceived.
}

}  // namespace match
