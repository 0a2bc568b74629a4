/*
 * Two parallel senders and receivers for the match controller's messages, one over relay calls and
 * one over LAN client calls. A send either forwards straight to the local mediator or goes out as
 * a named call whose arrival method does the forwarding, so both routes end at the mediator. On
 * the relay, authority is tested before most sends and, for three calls, again on arrival from the
 * sender's identity; LAN arrivals carry no sender to test. Either twin needs its mediator set
 * first, since a message handled without one is dropped.
 */
#include "game/match/game_manager_twins.h"

#include "game/foundation/interface_helper.h"

namespace match {

namespace {
// Registering is a side effect of initialising this constant. The order of the && matters: the
// relay methods are added only when the interface registration has returned true.
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<GameManagerPhoton, IGameManagerParticipant>(foundation::kRelayTwinOrder) &&
    GameManagerPhoton::RegisterRelayMethods();
// One step is enough here, because the LAN twin's client calls are static members of its class,
// each bound to its body by a template argument.
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<GameManagerLokar, IGameManagerParticipant>(foundation::kLanTwinOrder);
}  // namespace

// ---- GameManagerPhoton ----

GameManagerPhoton::GameManagerPhoton()
    : rpcGameRestartAfterRoundCompleteMethodName("RpcGameRestartAfterRoundCompleteMethod"),
      sendRemainingTimeMethodName("SendRemainingTimeMethod"),
      teamCardsReceivedMethodName("TeamCardsReceived") {}

// The strings are the names under which a Call is sent, so each must equal the one used by the
// matching send, including the three set in the constructor. Changing one side alone breaks the
// link between them.
bool GameManagerPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    // The static local makes later calls return the first result without adding anything again.
    // The chain stops at the first add that returns false, which leaves the names after it
    // unregistered.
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

// Asked afresh on each send and not cached, so a change of master client takes effect with the
// next call.
bool GameManagerPhoton::IsAuthority() const { return IsMasterClient(); }

// Nothing goes over the network: the master forwards to its own mediator, and on other devices the
// call does nothing.
void GameManagerPhoton::ResetAllPlayersPosition() {
    if (IsAuthority()) ResetAllPlayersPositionReceived();
}
void GameManagerPhoton::RpcRedirectToGameRestart() {
    if (!IsAuthority()) return;
    // Only this twin resets the timer, and it does so before the restart is forwarded. A missing
    // controller skips the reset, not the restart.
    if (GameManager* controller = Object().GetComponent<GameManager>()) controller->ResetOnlineTimer();
    RpcRedirectToGameRestartReceived();
}
void GameManagerPhoton::RpcGameRestartAfterRoundComplete() {
    // Nothing here filters duplicates: if two members call this, each device gets two arrivals and
    // forwards both.
    Call(rpcGameRestartAfterRoundCompleteMethodName, engine::relay::RpcTarget::All);
}
void GameManagerPhoton::LogRoundLimitReachedEvent() {
    if (IsAuthority()) LogRoundLimitReachedEventReceived();
}
void GameManagerPhoton::RpcSetPlayersPosition(int id, int positionIndex) {
    Call("RpcSetPlayersPositionMethod", engine::relay::RpcTarget::All, id, positionIndex);
}
void GameManagerPhoton::RpcRestartGame() { Call("RpcRestartGameMethod", engine::relay::RpcTarget::All); }
void GameManagerPhoton::SendGameStartMessage() {
    if (IsAuthority()) SendGameStartMessageReceived();
}
void GameManagerPhoton::RpcStartGame() {
    if (IsAuthority()) Call("RpcStartGameMethod", engine::relay::RpcTarget::All);
}
// With 90 on the master, every device receives SendRemainingTimeMethod with 90, tests the sender
// and passes 90 to its mediator through ReceiveRemainingTime.
void GameManagerPhoton::SendRemainingTime(int seconds) {
    if (IsAuthority()) Call(sendRemainingTimeMethodName, engine::relay::RpcTarget::All, seconds);
}
void GameManagerPhoton::SendTeamCards(int teamId, int remainingCards) {
    if (IsAuthority()) Call(teamCardsReceivedMethodName, engine::relay::RpcTarget::All, teamId, remainingCards);
}

void GameManagerPhoton::TeamCardsReceived(int teamId, int remainingCards) {
    // A message that finds no mediator is lost; it is not kept for one set later. The other
    // forwards of this class follow the same rule.
    if (_mediator) _mediator->TeamCardsReceived(teamId, remainingCards);
}
void GameManagerPhoton::RpcGameRestartAfterRoundCompleteReceived() {
    if (_mediator) _mediator->RpcGameRestartAfterRoundCompleteReceived();
}
void GameManagerPhoton::ResetAllPlayersPositionReceived() {
    if (_mediator) _mediator->ResetAllPlayersPositionReceived();
}
void GameManagerPhoton::RpcRedirectToGameRestartReceived() {
    if (_mediator) _mediator->RpcRedirectToGameRestartReceived();
}
void GameManagerPhoton::LogRoundLimitReachedEventReceived() {
    if (_mediator) _mediator->LogRoundLimitReachedEventReceived();
}
void GameManagerPhoton::RpcSetPlayersPositionReceived(int id, int positionIndex) {
    if (_mediator) _mediator->RpcSetPlayersPositionReceived(id, positionIndex);
}
void GameManagerPhoton::RpcRestartGameReceived() {
    if (_mediator) _mediator->RpcRestartGameReceived();
}
void GameManagerPhoton::SendGameStartMessageReceived() {
    if (_mediator) _mediator->SendGameStartMessageReceived();
}
void GameManagerPhoton::RpcStartGameReceived() {
    if (_mediator) _mediator->RpcStartGameReceived();
}
void GameManagerPhoton::ReceiveRemainingTime(int seconds) {
    if (_mediator) _mediator->ReceiveRemainingTime(seconds);
}

// Start, the remaining time and the team cards are the master's to send: another member's call
// of the same name is ignored. The other calls may come from any member.
void GameManagerPhoton::RpcStartGameMethod(const engine::relay::MessageInfo& info) {
    // FromMaster judges the sender named in info, not this device, so the test holds on members
    // that are not the master themselves.
    if (FromMaster(info)) RpcStartGameReceived();
}
void GameManagerPhoton::RpcSetPlayersPositionMethod(const engine::relay::MessageInfo& info, int id, int positionIndex) {
    // The controller ignores an index that names none of the player's spawn points.
    RpcSetPlayersPositionReceived(id, positionIndex);
}
void GameManagerPhoton::RpcRestartGameMethod(const engine::relay::MessageInfo& info) { RpcRestartGameReceived(); }
void GameManagerPhoton::RpcGameRestartAfterRoundCompleteMethod(const engine::relay::MessageInfo& info) {
    RpcGameRestartAfterRoundCompleteReceived();
}
void GameManagerPhoton::SendRemainingTimeMethod(const engine::relay::MessageInfo& info, int seconds) {
    if (FromMaster(info)) ReceiveRemainingTime(seconds);
}
void GameManagerPhoton::TeamCardsReceived(const engine::relay::MessageInfo& info, int teamId, int remainingCards) {
    // The two overloads differ by the MessageInfo. This arrival is the registered one, and the
    // call without info picks the plain forward above, so it does not recurse.
    if (FromMaster(info)) TeamCardsReceived(teamId, remainingCards);
}

// ---- GameManagerLokar ----

void GameManagerLokar::ResetAllPlayersPosition() {
    // As on the relay, the authority acts on this locally and no client call goes out.
    if (LanServerActive()) ResetAllPlayersPositionReceived();
}
void GameManagerLokar::RpcRedirectToGameRestart() {
    if (LanServerActive()) RpcRedirectToGameRestartReceived();
}
void GameManagerLokar::RpcGameRestartAfterRoundComplete() {
    // Stricter than the relay twin, where any member may send this: without an active LAN server
    // the call does nothing.
    if (LanServerActive()) rpcGameRestartAfterRoundComplete.Send(*this);
}
void GameManagerLokar::LogRoundLimitReachedEvent() {
    if (LanServerActive()) LogRoundLimitReachedEventReceived();
}
// These two have no authority test of their own: on a client the client-call guard refuses them.
void GameManagerLokar::RpcSetPlayersPosition(int id, int positionIndex) {
    // Both arguments are ints, so swapping them would still compile; keep the order of
    // RpcSetPlayersPositionMethod, the body this call is bound to.
    rpcSetPlayersPosition.Send(*this, id, positionIndex);
}
void GameManagerLokar::RpcRestartGame() { rpcRestartGame.Send(*this); }
void GameManagerLokar::SendGameStartMessage() {
    if (LanServerActive()) SendGameStartMessageReceived();
}
void GameManagerLokar::RpcStartGame() {
    if (LanServerActive()) rpcStartGame.Send(*this);
}
void GameManagerLokar::SendRemainingTime(int seconds) {
    if (LanServerActive()) rpcSendRemainingTime.Send(*this, seconds);
}
void GameManagerLokar::SendTeamCards(int teamId, int remainingCards) {
    // SendTeamCards(2, 3) on the server runs RpcSendTeamCards(2, 3) on the clients, which calls
    // TeamCardsReceived(2, 3) and so reaches each mediator.
    if (LanServerActive()) rpcSendTeamCards.Send(*this, teamId, remainingCards);
}

void GameManagerLokar::TeamCardsReceived(int teamId, int remainingCards) {
    if (_mediator) _mediator->TeamCardsReceived(teamId, remainingCards);
}
void GameManagerLokar::RpcGameRestartAfterRoundCompleteReceived() {
    if (_mediator) _mediator->RpcGameRestartAfterRoundCompleteReceived();
}
void GameManagerLokar::ResetAllPlayersPositionReceived() {
    if (_mediator) _mediator->ResetAllPlayersPositionReceived();
}
void GameManagerLokar::RpcRedirectToGameRestartReceived() {
    if (_mediator) _mediator->RpcRedirectToGameRestartReceived();
}
void GameManagerLokar::LogRoundLimitReachedEventReceived() {
    if (_mediator) _mediator->LogRoundLimitReachedEventReceived();
}
void GameManagerLokar::RpcSetPlayersPositionReceived(int id, int positionIndex) {
    if (_mediator) _mediator->RpcSetPlayersPositionReceived(id, positionIndex);
}
void GameManagerLokar::RpcRestartGameReceived() {
    if (_mediator) _mediator->RpcRestartGameReceived();
}
void GameManagerLokar::SendGameStartMessageReceived() {
    if (_mediator) _mediator->SendGameStartMessageReceived();
}
void GameManagerLokar::RpcStartGameReceived() {
    if (_mediator) _mediator->RpcStartGameReceived();
}
void GameManagerLokar::ReceiveRemainingTime(int seconds) {
    if (_mediator) _mediator->ReceiveRemainingTime(seconds);
}

bool GameManagerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    return LanBehaviour::OnSerialize(writer, initialState);  // no variables: the empty state
}
// Must read exactly what OnSerialize writes, so a variable added to one has to be added to the
// other in the same position.
void GameManagerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    LanBehaviour::OnDeserialize(reader, initialState);
}

// These bodies get no sender, unlike the relay arrivals, so whatever decides who may send has to
// happen before the call goes out.
void GameManagerLokar::RpcStartGameMethod() { RpcStartGameReceived(); }
void GameManagerLokar::RpcSetPlayersPositionMethod(int id, int positionIndex) {
    // The controller ignores an index that names none of the player's spawn points.
    RpcSetPlayersPositionReceived(id, positionIndex);
}
void GameManagerLokar::RpcRestartGameMethod() { RpcRestartGameReceived(); }
void GameManagerLokar::RpcGameRestartAfterRoundCompleteMethod() { RpcGameRestartAfterRoundCompleteReceived(); }
// The seconds pass through unchanged; no range is checked on the way, so zero or a negative value
// reaches the mediator as it is.
void GameManagerLokar::RpcSendRemainingTimeMethod(int seconds) { ReceiveRemainingTime(seconds); }
void GameManagerLokar::RpcSendTeamCards(int teamId, int remainingCards) { TeamCardsReceived(teamId, remainingCards); }

}  // namespace match
