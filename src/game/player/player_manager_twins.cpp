#include "game/player/player_manager_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<PlayerManagerPhoton, IPlayerManagerParticipant, IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    PlayerManagerPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<PlayerManagerLokar, IPlayerManagerParticipant, IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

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

bool PlayerManagerPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = PlayerManagerPhoton;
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

// ---- PlayerManagerPhoton ----

bool PlayerManagerPhoton::IsServer() const {
    // TODO: issue 10 answers whether this device is the room's master client.
    return false;
}

void PlayerManagerPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void PlayerManagerPhoton::RestartGame() {
    // TODO: issue 10 builds RestartGame.
}

void PlayerManagerPhoton::RespawnPlayer() {
    // TODO: issue 10 builds RespawnPlayer.
}

void PlayerManagerPhoton::RespawnPlayerReceived() {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::SendKillCount(int killCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerPhoton::ReceiveKillCount(int killCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::SendDeathCount(int deathCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerPhoton::SendHeadShotCount(int headShotCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerPhoton::ReceiveDeathCount(int deathCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::ReceiveHeadShotCount(int headShotCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::SendAvailabilityMessage() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerPhoton::ReceivedAvailabilityMessage() {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::Crouching(bool start) {
    // TODO: issue 10 builds Crouching.
}

void PlayerManagerPhoton::Jump() {
    // TODO: issue 10 builds Jump.
}

void PlayerManagerPhoton::CrouchingReceived(bool start) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::JumpReceived() {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::Climbing(bool start) {
    // TODO: issue 10 builds Climbing.
}

void PlayerManagerPhoton::ClimbingReceived(bool start) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerPhoton::RespawnPlayerRpc(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::ReceiveKillCount(const engine::relay::MessageInfo& info, int killCount) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::ReceiveDeathCount(const engine::relay::MessageInfo& info, int deathCount) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::ReceiveHeadShotCount(const engine::relay::MessageInfo& info, int headShotCount) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::ReceivedAvailabilityMessage(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::CrouchingReceived(const engine::relay::MessageInfo& info, bool start) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::JumpReceived(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::ClimbingReceived(const engine::relay::MessageInfo& info, bool start) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerManagerPhoton::RestartGameRpc(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 on the master client's copy of the asking avatar: the match controller's RpcRestartGame.
}

// ---- PlayerManagerLokar ----

bool PlayerManagerLokar::IsServer() const {
    // TODO: issue 10 answers whether this copy runs on the LAN server.
    return false;
}

void PlayerManagerLokar::Start() {
    // TODO: issue 10 subscribes CrouchingReceived, JumpReceived and ClimbingReceived to the three events.
}

void PlayerManagerLokar::OnDestroy() {
    // TODO: issue 10 removes the three subscriptions.
}

void PlayerManagerLokar::OnStartLocalPlayer() {
    // TODO: issue 10 sets the local flag.
}

void PlayerManagerLokar::OnStartAuthority() {
    // TODO: issue 10 sets the local flag.
}

bool PlayerManagerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void PlayerManagerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void PlayerManagerLokar::RestartGame() {
    // TODO: issue 10 builds RestartGame.
}

void PlayerManagerLokar::RespawnPlayer() {
    // TODO: issue 10 builds RespawnPlayer.
}

void PlayerManagerLokar::RespawnPlayerReceived() {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::SendKillCount(int killCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerLokar::ReceiveKillCount(int killCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::SendDeathCount(int deathCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerLokar::SendHeadShotCount(int headShotCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerLokar::ReceiveDeathCount(int deathCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::ReceiveHeadShotCount(int headShotCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::SendAvailabilityMessage() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerManagerLokar::ReceivedAvailabilityMessage() {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::Crouching(bool start) {
    // TODO: issue 10 builds Crouching.
}

void PlayerManagerLokar::Jump() {
    // TODO: issue 10 builds Jump.
}

void PlayerManagerLokar::CrouchingReceived(bool start) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::JumpReceived() {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::Climbing(bool start) {
    // TODO: issue 10 builds Climbing.
}

void PlayerManagerLokar::ClimbingReceived(bool start) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerManagerLokar::SetKillCount(int value) {
    // TODO: issue 10 each write runs the hook on a host first (outside the hook guard), then stores the value and sets
    // its dirty bit when it changed.
}

void PlayerManagerLokar::SetDeathCount(int value) {
    // TODO: issue 10 builds SetDeathCount.
}

void PlayerManagerLokar::SetHeadshotCount(int value) {
    // TODO: issue 10 builds SetHeadshotCount.
}

void PlayerManagerLokar::CmdRespawnRpc() {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdSendKillCount(int killCount) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdSendDeathCount(int deathCount) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdSendHeadShotCount(int headShotCount) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdAvailabilityRpc() {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdCrouching(bool start) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdJump() {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdClimbing(bool start) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::CmdRestartGame() {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerManagerLokar::RpcRespawnRPC() {
    // TODO: issue 10 runs the client call on this copy.
}

void PlayerManagerLokar::RpcAvailabilityMessage() {
    // TODO: issue 10 runs the client call on this copy.
}

void PlayerManagerLokar::RaiseEventCrouching(bool start) {
    // TODO: issue 10 raises the event on this copy.
}

void PlayerManagerLokar::RaiseEventClimbing(bool start) {
    // TODO: issue 10 raises the event on this copy.
}

void PlayerManagerLokar::RaiseEventJump() {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace player
