/*
 * Carries the player hub's messages between devices in two interchangeable ways:
 * PlayerManagerPhoton by named calls through a relay, PlayerManagerLokar by commands, events and
 * synchronised counts on a LAN. The hub calls a twin through its mediator, the sending rule
 * decides whether this copy may speak, and the message crosses the network. On arrival the
 * receiving rule decides whether the copy acts, and the twin calls the matching received method on
 * its own mediator. Both rules depend on the ownership flag set when the object starts, so that
 * has to happen before any message is judged.
 */
#include "game/player/player_manager_twins.h"

#include "game/foundation/interface_helper.h"
#include "game/match/game_manager.h"

namespace player {

namespace {
// Runs during static initialisation, for its side effect; the value itself is not read. The relay
// methods are added only if the type registration before them returned true.
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<PlayerManagerPhoton, IPlayerManagerParticipant, IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    PlayerManagerPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<PlayerManagerLokar, IPlayerManagerParticipant, IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

// Call sends these names as text, so each must match a string in RegisterRelayMethods exactly.
// Renaming one side alone still compiles, but the call no longer names a registered method.
PlayerManagerPhoton::PlayerManagerPhoton()
    : respawnPlayerMethodName("RespawnPlayerRpc"),
      receiveKillCountMethodName("ReceiveKillCount"),
      receiveDeathCountMethodName("ReceiveDeathCount"),
      receiveHeadShotCountMethodName("ReceiveHeadShotCount"),
      restartGameMethodName("RestartGameRpc"),
      availabilityMethodName("ReceivedAvailabilityMessage"),
      crouchingMethodName("CrouchingReceived"),
      jumpMethodName("JumpReceived"),
      climbingMethodName("ClimbingReceived") {}

// Binds each call name to the overload that takes the sender's MessageInfo, not to the plain one
// of the same name, so an arrival passes the ownership test first.
bool PlayerManagerPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = PlayerManagerPhoton;
    // A function-local static is initialised once, so further calls return the first result
    // without registering again. The chain stops at the first failure and the later names then
    // stay unregistered.
    static const bool registered =
        RelayMethods::AddWithSender<T>("RespawnPlayerRpc", &T::RespawnPlayerRpc) &&
        RelayMethods::AddWithSender<T>("ReceiveKillCount", &T::ReceiveKillCount) &&
        RelayMethods::AddWithSender<T>("ReceiveDeathCount", &T::ReceiveDeathCount) &&
        RelayMethods::AddWithSender<T>("ReceiveHeadShotCount", &T::ReceiveHeadShotCount) &&
        RelayMethods::AddWithSender<T>("ReceivedAvailabilityMessage", &T::ReceivedAvailabilityMessage) &&
        RelayMethods::AddWithSender<T>("CrouchingReceived", &T::CrouchingReceived) &&
        RelayMethods::AddWithSender<T>("JumpReceived", &T::JumpReceived) &&
        RelayMethods::AddWithSender<T>("ClimbingReceived", &T::ClimbingReceived) &&
        RelayMethods::AddWithSender<T>("RestartGameRpc", &T::RestartGameRpc);
    return registered;
}

namespace {

using engine::relay::MessageInfo;
using engine::relay::RpcTarget;

/// The full signature of a LAN twin operation that only a client may run, for its warning.
std::string Signature(std::string_view method, std::string_view parameters) {
    return "void Drovenk.QuellaMorne.Gameplaycode.PlayerManagerLokar::" + std::string(method) + "(" +
           std::string(parameters) + ")";
}

// The common end of both restart paths: the relay reaches it on the master client, the LAN through
// the server command. Without a GameManager nothing happens.
void RestartTheRound() {
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get()) controller->RpcRestartGame();
}

}  // namespace

// ---- PlayerManagerPhoton ----

bool PlayerManagerPhoton::IsServer() const { return IsMasterClient(); }

// Ownership of the network view decides the flag that every rule test of this twin reads; a call
// made before this runs is judged by the flag's initial value.
void PlayerManagerPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

void PlayerManagerPhoton::RestartGame() {
    // A restart is a request to one member, not news for everyone, so it goes to the master client
    // alone.
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) Call(restartGameMethodName, RpcTarget::MasterClient);
}

void PlayerManagerPhoton::RespawnPlayer() {
    // All addresses every member, so the sending rule guards this side and MayReceive decides on
    // each copy whether to act.
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) Call(respawnPlayerMethodName, RpcTarget::All);
}

// The second half of an arrival: FromOwner has already checked who sent it, and this checks
// whether this copy should take it. The other plain received methods of this twin work the same
// way.
void PlayerManagerPhoton::RespawnPlayerReceived() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->RespawnPlayerReceived();
}

// Carries the new total, not a difference, so the receiver can simply store it. A kill total of 7
// leaves here as 7 and ends in the hub's ReceiveKillCount(7).
void PlayerManagerPhoton::SendKillCount(int killCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(receiveKillCountMethodName, RpcTarget::All, killCount);
}

void PlayerManagerPhoton::ReceiveKillCount(int killCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ReceiveKillCount(killCount);
}

void PlayerManagerPhoton::SendDeathCount(int deathCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(receiveDeathCountMethodName, RpcTarget::All, deathCount);
}

void PlayerManagerPhoton::SendHeadShotCount(int headShotCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(receiveHeadShotCountMethodName, RpcTarget::All, headShotCount);
}

void PlayerManagerPhoton::ReceiveDeathCount(int deathCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ReceiveDeathCount(deathCount);
}

void PlayerManagerPhoton::ReceiveHeadShotCount(int headShotCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator)
        _mediator->ReceiveHeadShotCount(headShotCount);
}

void PlayerManagerPhoton::SendAvailabilityMessage() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) Call(availabilityMethodName, RpcTarget::All);
}

void PlayerManagerPhoton::ReceivedAvailabilityMessage() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ReceivedAvailabilityMessage();
}

// start travels with the message, true for going down and false for getting up, so one call name
// covers both. Jump has no such flag because it has no end to report.
void PlayerManagerPhoton::Crouching(bool start) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) Call(crouchingMethodName, RpcTarget::All, start);
}

void PlayerManagerPhoton::Jump() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) Call(jumpMethodName, RpcTarget::All);
}

void PlayerManagerPhoton::CrouchingReceived(bool start) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->CrouchingReceived(start);
}

void PlayerManagerPhoton::JumpReceived() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->JumpReceived();
}

void PlayerManagerPhoton::Climbing(bool start) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) Call(climbingMethodName, RpcTarget::All, start);
}

void PlayerManagerPhoton::ClimbingReceived(bool start) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ClimbingReceived(start);
}

// Arrivals: only the member who owns the avatar's view speaks for it; a call of the same name from
// anyone else is ignored.
void PlayerManagerPhoton::RespawnPlayerRpc(const MessageInfo& info) {
    if (FromOwner(info)) RespawnPlayerReceived();
}

// The overload the relay calls. It drops a count that did not come from the view's owner, then
// hands over to the plain overload, which applies the receiving rule.
void PlayerManagerPhoton::ReceiveKillCount(const MessageInfo& info, int killCount) {
    if (FromOwner(info)) ReceiveKillCount(killCount);
}

void PlayerManagerPhoton::ReceiveDeathCount(const MessageInfo& info, int deathCount) {
    if (FromOwner(info)) ReceiveDeathCount(deathCount);
}

void PlayerManagerPhoton::ReceiveHeadShotCount(const MessageInfo& info, int headShotCount) {
    if (FromOwner(info)) ReceiveHeadShotCount(headShotCount);
}

void PlayerManagerPhoton::ReceivedAvailabilityMessage(const MessageInfo& info) {
    if (FromOwner(info)) ReceivedAvailabilityMessage();
}

void PlayerManagerPhoton::CrouchingReceived(const MessageInfo& info, bool start) {
    if (FromOwner(info)) CrouchingReceived(start);
}

void PlayerManagerPhoton::JumpReceived(const MessageInfo& info) {
    if (FromOwner(info)) JumpReceived();
}

void PlayerManagerPhoton::ClimbingReceived(const MessageInfo& info, bool start) {
    if (FromOwner(info)) ClimbingReceived(start);
}

// Two tests: the sender must own this avatar, and this member must be the master client at the
// moment of arrival, so a member that does not hold that role ignores the request.
void PlayerManagerPhoton::RestartGameRpc(const MessageInfo& info) {
    if (FromOwner(info) && IsMasterClient()) RestartTheRound();
}

// ---- PlayerManagerLokar ----

bool PlayerManagerLokar::IsServer() const { return isServer(); }

// Links the local event lists to the received methods. RaiseEventCrouching, RaiseEventJump and
// RaiseEventClimbing only call what is listed here, so without this step those messages would
// arrive and move nothing.
void PlayerManagerLokar::Start() {
    EventCrouching.Add(this, [this](bool start) { CrouchingReceived(start); });
    EventJump.Add(this, [this] { JumpReceived(); });
    EventClimbing.Add(this, [this](bool start) { ClimbingReceived(start); });
}

// The handlers capture this, so they are taken off under the same key before the object goes away;
// every Add in Start needs its RemoveAll here.
void PlayerManagerLokar::OnDestroy() {
    EventCrouching.RemoveAll(this);
    EventJump.RemoveAll(this);
    EventClimbing.RemoveAll(this);
}

void PlayerManagerLokar::OnStartLocalPlayer() { _isLocalPlayer = true; }

// Authority over the object counts as being local here, so the sending rule sees the same flag
// whichever of the two callbacks set it.
void PlayerManagerLokar::OnStartAuthority() { _isLocalPlayer = hasAuthority(); }

// Writes either a full state or a change. The full state is three numbers in fixed order with no
// mask; the change starts with a mask that tells the reader which numbers follow. OnDeserialize
// must read in exactly this order.
bool PlayerManagerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    if (initialState) {
        writer.Int(_killCount);
        writer.Int(_deathCount);
        writer.Int(_headshotCount);
        return true;
    }
    // The mask drops any bit outside the three counts, because the reader would have no number to
    // match it.
    const std::uint32_t dirty = syncVarDirtyBits() & (kKillCountBit | kDeathCountBit | kHeadshotCountBit);
    // The mask is written even when it is 0. If kills and headshots changed, the stream holds the
    // mask with those two bits, then kills, then headshots, and no deaths.
    writer.Packed(dirty);
    if (dirty & kKillCountBit) writer.Int(_killCount);
    if (dirty & kDeathCountBit) writer.Int(_deathCount);
    if (dirty & kHeadshotCountBit) writer.Int(_headshotCount);
    // Tells the caller whether any of the three counts had changed.
    return dirty != 0;
}

// Reads everything into locals before applying any of it, so a message that is too short or too
// long is dropped whole and no count is half updated.
void PlayerManagerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    if (initialState) {
        // A new copy takes the counts as they stand; the hub is not told.
        const int kills = reader.Int();
        const int deaths = reader.Int();
        const int headshots = reader.Int();
        if (!reader.Ok() || !reader.AtEnd()) return;
        _killCount = kills;
        _deathCount = deaths;
        _headshotCount = headshots;
        return;
    }
    const std::uint32_t dirty = reader.Packed();
    // The 0 for a missing count is only a placeholder: the hooks below test the same bit, so it
    // never reaches the hub as a real total.
    const int kills = (dirty & kKillCountBit) ? reader.Int() : 0;
    const int deaths = (dirty & kDeathCountBit) ? reader.Int() : 0;
    const int headshots = (dirty & kHeadshotCountBit) ? reader.Int() : 0;
    if (!reader.Ok() || !reader.AtEnd()) return;
    // The hooks hand the counts on and leave the stored values as they were.
    if (dirty & kKillCountBit) ReceiveKillCount(kills);
    if (dirty & kDeathCountBit) ReceiveDeathCount(deaths);
    if (dirty & kHeadshotCountBit) ReceiveHeadShotCount(headshots);
}

void PlayerManagerLokar::RestartGame() {
    if (net::ClientOnly(Signature("RestartGame", ""))) cmdRestartGame.Send(*this);
}

// A LAN message has two gates: the client-only guard, which gets the method's signature for its
// warning, and then the sending rule. The command then runs on the server as CmdRespawnRpc, which
// sends the respawn to the clients, where it ends in RespawnPlayerReceived.
void PlayerManagerLokar::RespawnPlayer() {
    if (!net::ClientOnly(Signature("RespawnPlayer", ""))) return;
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdRespawnRpc.Send(*this);
}

void PlayerManagerLokar::RespawnPlayerReceived() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->RespawnPlayerReceived();
}

// Counts take a different way from the one-off messages: the command reaches CmdSendKillCount on
// the server, which stores the total in a synchronised field. OnSerialize carries the change, and
// OnDeserialize on the clients calls ReceiveKillCount.
void PlayerManagerLokar::SendKillCount(int killCount) {
    if (!net::ClientOnly(Signature("SendKillCount", "int"))) return;
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdSendKillCount.Send(*this, killCount);
}

// Serves as the hook for a changed count. It passes the number to the hub and does not write
// _killCount, which SetKillCount and the initial state do.
void PlayerManagerLokar::ReceiveKillCount(int killCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ReceiveKillCount(killCount);
}

void PlayerManagerLokar::SendDeathCount(int deathCount) {
    if (!net::ClientOnly(Signature("SendDeathCount", "int"))) return;
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdSendDeathCount.Send(*this, deathCount);
}

void PlayerManagerLokar::SendHeadShotCount(int headShotCount) {
    if (!net::ClientOnly(Signature("SendHeadShotCount", "int"))) return;
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdSendHeadShotCount.Send(*this, headShotCount);
}

void PlayerManagerLokar::ReceiveDeathCount(int deathCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ReceiveDeathCount(deathCount);
}

void PlayerManagerLokar::ReceiveHeadShotCount(int headShotCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator)
        _mediator->ReceiveHeadShotCount(headShotCount);
}

// Goes out as a command and comes back from the server through RpcAvailabilityMessage.
void PlayerManagerLokar::SendAvailabilityMessage() {
    // No client-only guard: the command's own test speaks on a server without a client.
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdAvailabilityRpc.Send(*this);
}

void PlayerManagerLokar::ReceivedAvailabilityMessage() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ReceivedAvailabilityMessage();
}

// Travels as an event: command to the server, then eventCrouching to the clients, then
// RaiseEventCrouching, which runs the handler added in Start. Jump and Climbing follow the same
// path.
void PlayerManagerLokar::Crouching(bool start) {
    if (!net::ClientOnly(Signature("Crouching", "bool"))) return;
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdCrouching.Send(*this, start);
}

void PlayerManagerLokar::Jump() {
    if (!net::ClientOnly(Signature("Jump", ""))) return;
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdJump.Send(*this);
}

void PlayerManagerLokar::CrouchingReceived(bool start) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->CrouchingReceived(start);
}

void PlayerManagerLokar::JumpReceived() {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->JumpReceived();
}

void PlayerManagerLokar::Climbing(bool start) {
    if (!net::ClientOnly(Signature("Climbing", "bool"))) return;
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) cmdClimbing.Send(*this, start);
}

void PlayerManagerLokar::ClimbingReceived(bool start) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ClimbingReceived(start);
}

// The bit must be the one OnSerialize tests for this same field; with another count's bit, the
// wrong number would be sent and this change would stay behind. The lambda is the hook that hands
// the new total to the hub.
void PlayerManagerLokar::SetKillCount(int value) {
    net::WriteSyncVar(*this, _killCount, value, kKillCountBit, [this](int v) { ReceiveKillCount(v); });
}

void PlayerManagerLokar::SetDeathCount(int value) {
    net::WriteSyncVar(*this, _deathCount, value, kDeathCountBit, [this](int v) { ReceiveDeathCount(v); });
}

void PlayerManagerLokar::SetHeadshotCount(int value) {
    net::WriteSyncVar(*this, _headshotCount, value, kHeadshotCountBit, [this](int v) { ReceiveHeadShotCount(v); });
}

// Runs on the server and only passes the message on; the respawn itself happens on the copies that
// receive the call.
void PlayerManagerLokar::CmdRespawnRpc() { rpcRespawnRPC.Send(*this); }

// The server keeps the total in the field, so a copy that is created later gets it with the
// initial state.
void PlayerManagerLokar::CmdSendKillCount(int killCount) { SetKillCount(killCount); }

void PlayerManagerLokar::CmdSendDeathCount(int deathCount) { SetDeathCount(deathCount); }

void PlayerManagerLokar::CmdSendHeadShotCount(int headShotCount) { SetHeadshotCount(headShotCount); }

void PlayerManagerLokar::CmdAvailabilityRpc() { rpcAvailabilityMessage.Send(*this); }

// Two names differ only in their first letter: eventCrouching sends over the network,
// EventCrouching is the local list of handlers. The send is also told whether that list has any
// handler on this side.
void PlayerManagerLokar::CmdCrouching(bool start) { eventCrouching.Send(*this, !EventCrouching.Empty(), start); }

void PlayerManagerLokar::CmdJump() { eventJump.Send(*this, !EventJump.Empty()); }

void PlayerManagerLokar::CmdClimbing(bool start) { eventClimbing.Send(*this, !EventClimbing.Empty(), start); }

// A command already runs on the server, so no master test is needed as on the relay.
void PlayerManagerLokar::CmdRestartGame() { RestartTheRound(); }

// The client end of the respawn call; the receiving rule is applied in RespawnPlayerReceived.
void PlayerManagerLokar::RpcRespawnRPC() { RespawnPlayerReceived(); }

void PlayerManagerLokar::RpcAvailabilityMessage() { ReceivedAvailabilityMessage(); }

// Called for an arriving event; it runs the local handlers and sends nothing, so the event does
// not go round again.
void PlayerManagerLokar::RaiseEventCrouching(bool start) { EventCrouching(start); }

void PlayerManagerLokar::RaiseEventClimbing(bool start) { EventClimbing(start); }

void PlayerManagerLokar::RaiseEventJump() { EventJump(); }

}  // namespace player
