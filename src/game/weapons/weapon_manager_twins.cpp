#include "game/weapons/weapon_manager_twins.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<WeaponManagerPhoton, IWeaponManagerParticipant, player::IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    WeaponManagerPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<WeaponManagerLokar, IWeaponManagerParticipant, player::IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

WeaponManagerPhoton::WeaponManagerPhoton()
    : grenadeThrowMethod("OnThrowGrenade"),
      remoterFireMethod("OnRemoterFire"),
      pickupWeaponMethod("ReceiveYouPickedUpWeaponOf"),
      weaponChangeMethod("OnWeaponChangedListener"),
      weaponFireMethod("OnWeaponFire"),
      weaponReloadMethod("OnWeaponReload"),
      weaponAmmoCountReceiveMethod("ReceiveWeaponAmmoCount") {}

bool WeaponManagerPhoton::RegisterRelayMethods() {
    using engine::relay::MessageInfo;
    using engine::relay::RelayMethods;
    using T = WeaponManagerPhoton;
    // The two grenade forms share one name; the arguments pick the handler.
    static const bool registered =
        RelayMethods::AddWithSender<T>("ReceiveYouPickedUpWeaponOf", &T::ReceiveYouPickedUpWeaponOf) &&
        RelayMethods::AddWithSender<T>("OnWeaponChangedListener", &T::OnWeaponChangedListener) &&
        RelayMethods::AddWithSender<T>("OnWeaponFire", &T::OnWeaponFire) &&
        RelayMethods::AddWithSender<T>("OnWeaponReload", &T::OnWeaponReload) &&
        RelayMethods::AddWithSender<T>("OnThrowGrenade",
                                       static_cast<void (T::*)(const MessageInfo&)>(&T::OnThrowGrenade)) &&
        RelayMethods::AddWithSender<T>(
            "OnThrowGrenade",
            static_cast<void (T::*)(const MessageInfo&, engine::Vector3, engine::Vector3)>(&T::OnThrowGrenade)) &&
        RelayMethods::AddWithSender<T>("OnRemoterFire", &T::OnRemoterFire) &&
        RelayMethods::AddWithSender<T>("ReceiveWeaponAmmoCount", &T::ReceiveWeaponAmmoCount);
    return registered;
}

// ---- WeaponManagerPhoton ----

bool WeaponManagerPhoton::IsLocalPlayer() const {
    // TODO: issue 10 answers whether the avatar's view belongs to this device.
    return false;
}

bool WeaponManagerPhoton::IsServer() const {
    // TODO: issue 10 answers whether this device is the room's master client.
    return false;
}

void WeaponManagerPhoton::SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void WeaponManagerPhoton::SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::SendWeaponFireEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::SendWeaponReloadEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::SendThrowGrenadeEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::SendRemoterFireEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void WeaponManagerPhoton::OnWeaponFire() {
    // TODO: issue 10 builds OnWeaponFire.
}

void WeaponManagerPhoton::OnWeaponReload() {
    // TODO: issue 10 builds OnWeaponReload.
}

void WeaponManagerPhoton::OnThrowGrenade() {
    // TODO: issue 10 builds OnThrowGrenade.
}

void WeaponManagerPhoton::OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) {
    // TODO: issue 10 builds OnThrowGrenade.
}

void WeaponManagerPhoton::OnRemoterFire() {
    // TODO: issue 10 builds OnRemoterFire.
}

void WeaponManagerPhoton::SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerPhoton::ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void WeaponManagerPhoton::ReceiveYouPickedUpWeaponOf(const engine::relay::MessageInfo& info, int playerId,
                                                     const std::string& pickupId) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void WeaponManagerPhoton::OnWeaponChangedListener(const engine::relay::MessageInfo& info, std::uint8_t weaponId,
                                                  std::uint8_t upgradeLevel) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void WeaponManagerPhoton::OnWeaponFire(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void WeaponManagerPhoton::OnWeaponReload(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void WeaponManagerPhoton::OnThrowGrenade(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void WeaponManagerPhoton::OnThrowGrenade(const engine::relay::MessageInfo& info, engine::Vector3 origin,
                                         engine::Vector3 lookDirection) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void WeaponManagerPhoton::OnRemoterFire(const engine::relay::MessageInfo& info) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void WeaponManagerPhoton::ReceiveWeaponAmmoCount(const engine::relay::MessageInfo& info, std::uint8_t weaponId,
                                                 int currentAmmo, int totalAmmo) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

// ---- WeaponManagerLokar ----

bool WeaponManagerLokar::IsServer() const {
    // TODO: issue 10 answers whether this copy runs on the LAN server.
    return false;
}

void WeaponManagerLokar::Awake() {
    // TODO: issue 10 subscribes the eight receive operations to the eight events.
}

void WeaponManagerLokar::OnDestroy() {
    // TODO: issue 10 removes the eight subscriptions.
}

void WeaponManagerLokar::OnStartLocalPlayer() {
    // TODO: issue 10 sets the local flag.
}

void WeaponManagerLokar::OnStartAuthority() {
    // TODO: issue 10 sets the local flag.
}

bool WeaponManagerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void WeaponManagerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void WeaponManagerLokar::SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void WeaponManagerLokar::SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::SendWeaponFireEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::SendWeaponReloadEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::SendThrowGrenadeEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::SendRemoterFireEvent() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void WeaponManagerLokar::OnWeaponFire() {
    // TODO: issue 10 builds OnWeaponFire.
}

void WeaponManagerLokar::OnWeaponReload() {
    // TODO: issue 10 builds OnWeaponReload.
}

void WeaponManagerLokar::OnThrowGrenade() {
    // TODO: issue 10 builds OnThrowGrenade.
}

void WeaponManagerLokar::OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) {
    // TODO: issue 10 builds OnThrowGrenade.
}

void WeaponManagerLokar::OnRemoterFire() {
    // TODO: issue 10 builds OnRemoterFire.
}

void WeaponManagerLokar::SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void WeaponManagerLokar::ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void WeaponManagerLokar::CmdSendWeaponChanged(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::CmdSendWeaponFire() {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::CmdSendWeaponReload() {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::CmdThrowGreande() {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::CmdThrowGreandeParam(engine::Vector3 origin, engine::Vector3 lookDirection) {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::CmdRemoterFire() {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::CmdUpdateAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::CmdYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    // TODO: issue 10 runs the command on the server's copy.
}

void WeaponManagerLokar::RaiseEventWeaponChanged(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // TODO: issue 10 raises the event on this copy.
}

void WeaponManagerLokar::RaiseEventWeaponFire() {
    // TODO: issue 10 raises the event on this copy.
}

void WeaponManagerLokar::RaiseEventWeaponReload() {
    // TODO: issue 10 raises the event on this copy.
}

void WeaponManagerLokar::RaiseEventThrowGrenade() {
    // TODO: issue 10 raises the event on this copy.
}

void WeaponManagerLokar::RaiseEventThrowGrenadeParam(engine::Vector3 origin, engine::Vector3 lookDirection) {
    // TODO: issue 10 raises the event on this copy.
}

void WeaponManagerLokar::RaiseEventRemoterFire() {
    // TODO: issue 10 raises the event on this copy.
}

void WeaponManagerLokar::RaiseEventUpdateAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    // TODO: issue 10 raises the event on this copy.
}

void WeaponManagerLokar::RaiseEventYourWeaponPickedUp(int playerId, const std::string& pickupId) {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace weapons
