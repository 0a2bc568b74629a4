/*
 * Carries an avatar's health, armour and last shooter between devices, by relay calls or by LAN
 * commands and events. On both paths a sender must pass Rules().MaySend(), and an arrival must
 * pass Rules().MayReceive() and a null test before it reaches the mediator. The relay class calls
 * a named method on all copies, and the receiving overloads check who sent it. The LAN class goes
 * through the server: a client's health travels as command, sync event, local event, then
 * SetHealth. Start has to run before LAN health and armour arrivals take effect, because it makes
 * the subscriptions.
 */
#include "game/player/player_health_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
// Evaluated during static initialisation for its side effect. Through the && the relay methods are
// added only when the class registration returned true.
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
    // The static local runs the registration once; later calls return the stored result. The chain
    // stops at the first name that fails. Each string must equal the one the constructor stores,
    // because the senders pass those stored names to Call.
    static const bool registered = RelayMethods::AddWithSender<T>("SetHealth", &T::SetHealth) &&
                                   RelayMethods::AddWithSender<T>("SetKevlarHealth", &T::SetKevlarHealth) &&
                                   RelayMethods::AddWithSender<T>("SetLastAmmoShooter", &T::SetLastAmmoShooter);
    return registered;
}

// ---- PlayerHealthPhoton ----

void PlayerHealthPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

// Built afresh from the two flags on every use, so a later SetIsAI counts from the next send or
// arrival.
net::PlayerTwinRules PlayerHealthPhoton::Rules() const { return {_isLocalPlayer, _isAI}; }

void PlayerHealthPhoton::SetHealth(float health) {
    if (Rules().MayReceive() && _mediator) _mediator->SetHealth(health);
}

void PlayerHealthPhoton::SetKevlarHealth(float armour) {
    if (Rules().MayReceive() && _mediator) _mediator->SetKevlarHealth(armour);
}

void PlayerHealthPhoton::SendPlayerHealthData(float health) {
    if (Rules().MaySend()) Call(setHealthMethodName, engine::relay::RpcTarget::All, health);
}

void PlayerHealthPhoton::SendPlayerKevlarHealthData(float armour) {
    if (Rules().MaySend()) Call(setKevlarHealthMethodName, engine::relay::RpcTarget::All, armour);
}

void PlayerHealthPhoton::SendLastShooterName(int shooterId) {
    if (Rules().MaySend()) Call(setAmmoShooterMethodName, engine::relay::RpcTarget::All, shooterId);
}

void PlayerHealthPhoton::SetLastAmmoShooter(int shooterId) {
    if (Rules().MayReceive() && _mediator) _mediator->SetLastAmmoShooter(shooterId);
}

// Only the device that owns the avatar decides its health: a call from anyone else is ignored.

void PlayerHealthPhoton::SetHealth(const engine::relay::MessageInfo& info, float health) {
    // Two tests follow each other: the sender must be the owner, then the one-argument overload
    // asks whether this copy may receive.
    if (FromOwner(info)) SetHealth(health);
}

void PlayerHealthPhoton::SetKevlarHealth(const engine::relay::MessageInfo& info, float armour) {
    if (FromOwner(info)) SetKevlarHealth(armour);
}

void PlayerHealthPhoton::SetLastAmmoShooter(const engine::relay::MessageInfo& info, int shooterId) {
    // The sender is compared with the avatar's owner, not with the shooter; shooterId is only the
    // value carried.
    if (FromOwner(info)) SetLastAmmoShooter(shooterId);
}

// ---- PlayerHealthLokar ----

namespace {
constexpr std::string_view kLokarClass = "Drovenk.QuellaMorne.Gameplaycode.PlayerHealthLokar";
// Builds the name handed to ClientOnly: for "SendLastShooterName" and "int" it starts with void
// and ends in PlayerHealthLokar::SendLastShooterName(int). The views are copied into strings first
// because + does not join a std::string with a string_view.
std::string Signature(std::string_view method, std::string_view parameters) {
    return "void " + std::string(kLokarClass) + "::" + std::string(method) + "(" + std::string(parameters) + ")";
}
}  // namespace

void PlayerHealthLokar::Start() {
    // Only health and armour arrive through events. The last shooter needs no subscription, since
    // RpcSetLastAmmoShooter calls its setter directly.
    EventPlayerHealthChanged.Add(this, &PlayerHealthLokar::SetHealth);
    EventPlayerKevlarHealthChanged.Add(this, &PlayerHealthLokar::SetKevlarHealth);
}

void PlayerHealthLokar::OnDestroy() {
    EventPlayerHealthChanged.Remove(this, &PlayerHealthLokar::SetHealth);
    EventPlayerKevlarHealthChanged.Remove(this, &PlayerHealthLokar::SetKevlarHealth);
}

void PlayerHealthLokar::OnStartLocalPlayer() { _isLocalPlayer = isLocalPlayer(); }

// Writes the same flag as OnStartLocalPlayer, so whichever runs last decides it.
void PlayerHealthLokar::OnStartAuthority() { _isLocalPlayer = hasAuthority(); }

net::PlayerTwinRules PlayerHealthLokar::Rules() const { return {_isLocalPlayer, _isAI}; }

bool PlayerHealthLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // No synchronised state: the empty mask after the first time, and nothing to send.
    if (!initialState) writer.Packed(0);
    return false;
}

void PlayerHealthLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // Consumes the mask that OnSerialize wrote, so the reader ends up behind this component's
    // data. The initial state carries no mask, so both methods must keep the same condition.
    if (!initialState) reader.Packed();
}

void PlayerHealthLokar::SetHealth(float health) {
    if (Rules().MayReceive() && _mediator) _mediator->SetHealth(health);
}

void PlayerHealthLokar::SetKevlarHealth(float armour) {
    if (Rules().MayReceive() && _mediator) _mediator->SetKevlarHealth(armour);
}

void PlayerHealthLokar::SendPlayerHealthData(float health) {
    if (!net::ClientOnly(Signature("SendPlayerHealthData", "float")) || !Rules().MaySend()) return;
    // The server sends the event itself, while a client asks for it by command and
    // CmdSyncPlayerHealth makes the same Send there. The second argument tells whether this copy's
    // own event has a subscriber.
    if (isServer())
        eventPlayerHealthChanged.Send(*this, !EventPlayerHealthChanged.Empty(), health);
    else
        cmdSyncPlayerHealth.Send(*this, health);
}

void PlayerHealthLokar::SendPlayerKevlarHealthData(float armour) {
    if (!net::ClientOnly(Signature("SendPlayerKevlarHealthData", "float")) || !Rules().MaySend()) return;
    if (isServer())
        eventPlayerKevlarHealthChanged.Send(*this, !EventPlayerKevlarHealthChanged.Empty(), armour);
    else
        cmdSyncPlayerKevlarHealth.Send(*this, armour);
}

void PlayerHealthLokar::SendLastShooterName(int shooterId) {
    if (!net::ClientOnly(Signature("SendLastShooterName", "int")) || !Rules().MaySend()) return;
    // The same split as for health, but with a client call in place of the event.
    if (isServer())
        rpcSetLastAmmoShooter.Send(*this, shooterId);
    else
        cmdSendLastShooterName.Send(*this, shooterId);
}

void PlayerHealthLokar::SetLastAmmoShooter(int shooterId) {
    if (Rules().MayReceive() && _mediator) _mediator->SetLastAmmoShooter(shooterId);
}

// The server's end of the command: the value is passed on unchanged and is not stored here.
void PlayerHealthLokar::CmdSyncPlayerHealth(float health) {
    eventPlayerHealthChanged.Send(*this, !EventPlayerHealthChanged.Empty(), health);
}

void PlayerHealthLokar::CmdSyncPlayerKevlarHealth(float armour) {
    eventPlayerKevlarHealthChanged.Send(*this, !EventPlayerKevlarHealthChanged.Empty(), armour);
}

void PlayerHealthLokar::CmdSendLastShooterName(int shooterId) { rpcSetLastAmmoShooter.Send(*this, shooterId); }

void PlayerHealthLokar::RpcSetLastAmmoShooter(int shooterId) { SetLastAmmoShooter(shooterId); }

// Bound to the sync event in the header; it turns the arrival into the local event, which leads to
// SetHealth once Start has subscribed it.
void PlayerHealthLokar::RaiseEventPlayerHealthChanged(float health) { EventPlayerHealthChanged(health); }

void PlayerHealthLokar::RaiseEventPlayerKevlarHealthChanged(float armour) { EventPlayerKevlarHealthChanged(armour); }

}  // namespace player
