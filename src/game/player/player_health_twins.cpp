#include "game/player/player_health_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<PlayerHealthPhoton, IPlayerHealthParticipant, IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    PlayerHealthPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<PlayerHealthLokar, IPlayerHealthParticipant, IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

PlayerHealthPhoton::PlayerHealthPhoton()
    : setHealthMethodName("SetHealth"),
      setKevlarHealthMethodName("SetKevlarHealth"),
      setAmmoShooterMethodName("SetLastAmmoShooter") {}

bool PlayerHealthPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = PlayerHealthPhoton;
    static const bool registered = RelayMethods::AddWithSender<T>("SetHealth", &T::SetHealth) &&
                                   RelayMethods::AddWithSender<T>("SetKevlarHealth", &T::SetKevlarHealth) &&
                                   RelayMethods::AddWithSender<T>("SetLastAmmoShooter", &T::SetLastAmmoShooter);
    return registered;
}

// ---- PlayerHealthPhoton ----

void PlayerHealthPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void PlayerHealthPhoton::SetHealth(float health) {
    // TODO: issue 10 builds SetHealth.
}

void PlayerHealthPhoton::SetKevlarHealth(float armour) {
    // TODO: issue 10 builds SetKevlarHealth.
}

void PlayerHealthPhoton::SendPlayerHealthData(float health) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerHealthPhoton::SendPlayerKevlarHealthData(float armour) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerHealthPhoton::SendLastShooterName(int shooterId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerHealthPhoton::SetLastAmmoShooter(int shooterId) {
    // TODO: issue 10 builds SetLastAmmoShooter.
}

void PlayerHealthPhoton::SetHealth(const engine::relay::MessageInfo& info, float health) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerHealthPhoton::SetKevlarHealth(const engine::relay::MessageInfo& info, float armour) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerHealthPhoton::SetLastAmmoShooter(const engine::relay::MessageInfo& info, int shooterId) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

// ---- PlayerHealthLokar ----

void PlayerHealthLokar::Start() {
    // TODO: issue 10 subscribes SetHealth and SetKevlarHealth to the two events.
}

void PlayerHealthLokar::OnDestroy() {
    // TODO: issue 10 removes both subscriptions.
}

void PlayerHealthLokar::OnStartLocalPlayer() {
    // TODO: issue 10 sets the local flag.
}

void PlayerHealthLokar::OnStartAuthority() {
    // TODO: issue 10 sets the local flag.
}

bool PlayerHealthLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void PlayerHealthLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void PlayerHealthLokar::SetHealth(float health) {
    // TODO: issue 10 builds SetHealth.
}

void PlayerHealthLokar::SetKevlarHealth(float armour) {
    // TODO: issue 10 builds SetKevlarHealth.
}

void PlayerHealthLokar::SendPlayerHealthData(float health) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerHealthLokar::SendPlayerKevlarHealthData(float armour) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerHealthLokar::SendLastShooterName(int shooterId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerHealthLokar::SetLastAmmoShooter(int shooterId) {
    // TODO: issue 10 builds SetLastAmmoShooter.
}

void PlayerHealthLokar::CmdSyncPlayerHealth(float health) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerHealthLokar::CmdSyncPlayerKevlarHealth(float armour) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerHealthLokar::CmdSendLastShooterName(int shooterId) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerHealthLokar::RpcSetLastAmmoShooter(int shooterId) {
    // TODO: issue 10 runs the client call on this copy.
}

void PlayerHealthLokar::RaiseEventPlayerHealthChanged(float health) {
    // TODO: issue 10 raises the event on this copy.
}

void PlayerHealthLokar::RaiseEventPlayerKevlarHealthChanged(float armour) {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace player
