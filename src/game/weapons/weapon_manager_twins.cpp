/*
 * Carries a player's weapon events between devices, through one twin for the relay and one for the
 * LAN. The weapon manager calls a Send method, the twin checks that this device may speak for the
 * copy, and the event then goes out to the devices, the sender among them. On arrival a handler
 * makes the opposite check and passes the event to the manager through Mediator(), so the sender's
 * own echo stops there. The relay twin also checks who sent a message, while the LAN twin routes a
 * client's event through a command on the server. The LAN handlers hear events between Awake,
 * which subscribes them, and OnDestroy, which removes them.
 */
#include "game/weapons/weapon_manager_twins.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
// Initialising this constant does the registration as a side effect; its value is not read. The
// relay methods are added after the type itself, and not at all if registering the type gives
// false.
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<WeaponManagerPhoton, IWeaponManagerParticipant, player::IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    WeaponManagerPhoton::RegisterRelayMethods();
// The LAN twin needs no table of method names, so registering the type and its interfaces is
// enough here.
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<WeaponManagerLokar, IWeaponManagerParticipant, player::IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

// Each string must equal a name added in RegisterRelayMethods, since a call finds its handler by
// that text. Renaming a handler means changing both places.
WeaponManagerPhoton::WeaponManagerPhoton()
    : grenadeThrowMethod("OnThrowGrenade"),
      remoterFireMethod("OnRemoterFire"),
      pickupWeaponMethod("ReceiveYouPickedUpWeaponOf"),
      weaponChangeMethod("OnWeaponChangedListener"),
      weaponFireMethod("OnWeaponFire"),
      weaponReloadMethod("OnWeaponReload"),
      weaponAmmoCountReceiveMethod("ReceiveWeaponAmmoCount") {}

// The static local makes the additions run once; later calls return the first result. The chain
// stops at the first addition that gives false, leaving the methods after it unregistered. The
// casts are needed because OnThrowGrenade has several overloads and its bare name would be
// ambiguous.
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

namespace {
using engine::relay::MessageInfo;
using engine::relay::RpcTarget;
}  // namespace

bool WeaponManagerPhoton::IsLocalPlayer() const { return ViewIsMine(); }

// The relay has no server of the game's own, so the room's master client counts as one: with
// masterClientId 3, the device whose actorNumber is 3 gets true. Without a local player or a room
// the answer is false.
bool WeaponManagerPhoton::IsServer() const {
    const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
    const engine::relay::Player* me = client.LocalPlayer();
    const engine::relay::Room* room = client.CurrentRoom();
    return me && room && room->masterClientId == me->actorNumber;
}

// Combines ownership with the bot flag. The sends require true and the handlers require false, so
// both sides must keep using this same test; otherwise a device could apply its own event twice or
// lose one meant for it.
bool WeaponManagerPhoton::OwnsCopy() const { return net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MaySend(); }

void WeaponManagerPhoton::SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    // The view's ownership alone decides, whether or not the copy is a bot.
    if (IsLocalPlayer()) Call(pickupWeaponMethod, RpcTarget::All, playerId, pickupId);
}

// Tests IsLocalPlayer() and not OwnsCopy(), to mirror the send. With different tests on the two
// sides, a bot's notice could be handled on the device that sent it.
void WeaponManagerPhoton::ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    if (!IsLocalPlayer() && Mediator()) Mediator()->ReceiveYouPickedUpWeaponOf(playerId, pickupId);
}

void WeaponManagerPhoton::SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // RpcTarget::All includes the sending device, where the handler's OwnsCopy() test drops the
    // event again.
    if (OwnsCopy()) Call(weaponChangeMethod, RpcTarget::All, weaponId, upgradeLevel);
}

void WeaponManagerPhoton::SendWeaponFireEvent() {
    if (OwnsCopy()) Call(weaponFireMethod, RpcTarget::All);
}

void WeaponManagerPhoton::SendWeaponReloadEvent() {
    if (OwnsCopy()) Call(weaponReloadMethod, RpcTarget::All);
}

void WeaponManagerPhoton::SendThrowGrenadeEvent() {
    if (OwnsCopy()) Call(grenadeThrowMethod, RpcTarget::All);
}

void WeaponManagerPhoton::SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) {
    // Uses the same method name as the plain throw. The two vectors make the relay choose the
    // handler with a pose; a call without arguments reaches the plain one.
    if (OwnsCopy()) Call(grenadeThrowMethod, RpcTarget::All, origin, lookDirection);
}

void WeaponManagerPhoton::SendRemoterFireEvent() {
    if (OwnsCopy()) Call(remoterFireMethod, RpcTarget::All);
}

void WeaponManagerPhoton::SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    if (OwnsCopy()) Call(weaponAmmoCountReceiveMethod, RpcTarget::All, weaponId, currentAmmo, totalAmmo);
}

// Second stage of a received event: the overload with MessageInfo has already checked the sender,
// and this one checks the receiver. A null Mediator() drops the event.
void WeaponManagerPhoton::OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    if (!OwnsCopy() && Mediator()) Mediator()->OnWeaponChangedListener(weaponId, upgradeLevel);
}

void WeaponManagerPhoton::OnWeaponFire() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnWeaponFire();
}

void WeaponManagerPhoton::OnWeaponReload() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnWeaponReload();
}

void WeaponManagerPhoton::OnThrowGrenade() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnThrowGrenade();
}

void WeaponManagerPhoton::OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) {
    if (!OwnsCopy() && Mediator()) Mediator()->OnThrowGrenade(origin, lookDirection);
}

void WeaponManagerPhoton::OnRemoterFire() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnRemoterFire();
}

// Needs the OwnsCopy() test here, because the manager's method of the same name makes no owner
// test and would overwrite the owner's counts with an echo.
void WeaponManagerPhoton::ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    if (!OwnsCopy() && Mediator()) Mediator()->ReceiveWeaponAmmoCount(weaponId, currentAmmo, totalAmmo);
}

// A player's weapon events are that player's to send: one sent in another's name is ignored.

void WeaponManagerPhoton::ReceiveYouPickedUpWeaponOf(const MessageInfo& info, int playerId,
                                                     const std::string& pickupId) {
    // The overloads that take MessageInfo are the registered ones. Each checks the sender, drops
    // the info and calls the overload without it, which then decides whether this device should
    // act.
    if (FromOwner(info)) ReceiveYouPickedUpWeaponOf(playerId, pickupId);
}

void WeaponManagerPhoton::OnWeaponChangedListener(const MessageInfo& info, std::uint8_t weaponId,
                                                  std::uint8_t upgradeLevel) {
    if (FromOwner(info)) OnWeaponChangedListener(weaponId, upgradeLevel);
}

void WeaponManagerPhoton::OnWeaponFire(const MessageInfo& info) {
    if (FromOwner(info)) OnWeaponFire();
}

void WeaponManagerPhoton::OnWeaponReload(const MessageInfo& info) {
    if (FromOwner(info)) OnWeaponReload();
}

void WeaponManagerPhoton::OnThrowGrenade(const MessageInfo& info) {
    if (FromOwner(info)) OnThrowGrenade();
}

void WeaponManagerPhoton::OnThrowGrenade(const MessageInfo& info, engine::Vector3 origin,
                                         engine::Vector3 lookDirection) {
    // Without the info argument, overload resolution picks the form with two vectors, so the pose
    // stays with the throw up to the manager.
    if (FromOwner(info)) OnThrowGrenade(origin, lookDirection);
}

void WeaponManagerPhoton::OnRemoterFire(const MessageInfo& info) {
    if (FromOwner(info)) OnRemoterFire();
}

void WeaponManagerPhoton::ReceiveWeaponAmmoCount(const MessageInfo& info, std::uint8_t weaponId, int currentAmmo,
                                                 int totalAmmo) {
    if (FromOwner(info)) ReceiveWeaponAmmoCount(weaponId, currentAmmo, totalAmmo);
}

// ---- WeaponManagerLokar ----

namespace {
// Builds the full method text handed to net::ClientOnly. The parameter list keeps overloads apart:
// the plain throw ends in "SendThrowGrenadeEvent()", the posed one in
// "SendThrowGrenadeEvent(Vector3, Vector3)".
std::string LokarSignature(std::string_view method, std::string_view parameters) {
    return "void Drovenk.QuellaMorne.Gameplaycode.WeaponManagerLokar::" + std::string(method) + "(" +
           std::string(parameters) + ")";
}
using LokarThrowPlain = void (WeaponManagerLokar::*)();
using LokarThrowAt = void (WeaponManagerLokar::*)(engine::Vector3, engine::Vector3);
}  // namespace

bool WeaponManagerLokar::IsServer() const { return isServer(); }

// Reads the stored _isLocalPlayer flag, not the live network state, so the answer follows
// whichever start callback ran last.
bool WeaponManagerLokar::OwnsCopy() const { return net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend(); }

// Subscribes the handlers to the local event lists. The sends also report whether a list is empty,
// so an event without its line here would be announced as having no listener.
void WeaponManagerLokar::Awake() {
    EventWeaponChanged.Add(this, &WeaponManagerLokar::OnWeaponChangedListener);
    EventWeaponFire.Add(this, &WeaponManagerLokar::OnWeaponFire);
    EventWeaponReload.Add(this, &WeaponManagerLokar::OnWeaponReload);
    // The two throws have separate events, and the cast picks the overload whose parameters fit
    // each one.
    EventThrowGrenade.Add(this, static_cast<LokarThrowPlain>(&WeaponManagerLokar::OnThrowGrenade));
    EventThrowGrenadeParam.Add(this, static_cast<LokarThrowAt>(&WeaponManagerLokar::OnThrowGrenade));
    EventRemoterFire.Add(this, &WeaponManagerLokar::OnRemoterFire);
    EventUpdateAmmoCount.Add(this, &WeaponManagerLokar::ReceiveWeaponAmmoCount);
    EventYourWeaponPickedUp.Add(this, &WeaponManagerLokar::ReceiveYouPickedUpWeaponOf);
}

// Mirrors Awake line for line, with the same object, method and cast. A handler left subscribed
// could be called on a destroyed twin, so a new event needs a line in both methods.
void WeaponManagerLokar::OnDestroy() {
    EventWeaponChanged.Remove(this, &WeaponManagerLokar::OnWeaponChangedListener);
    EventWeaponFire.Remove(this, &WeaponManagerLokar::OnWeaponFire);
    EventWeaponReload.Remove(this, &WeaponManagerLokar::OnWeaponReload);
    EventThrowGrenade.Remove(this, static_cast<LokarThrowPlain>(&WeaponManagerLokar::OnThrowGrenade));
    EventThrowGrenadeParam.Remove(this, static_cast<LokarThrowAt>(&WeaponManagerLokar::OnThrowGrenade));
    EventRemoterFire.Remove(this, &WeaponManagerLokar::OnRemoterFire);
    EventUpdateAmmoCount.Remove(this, &WeaponManagerLokar::ReceiveWeaponAmmoCount);
    EventYourWeaponPickedUp.Remove(this, &WeaponManagerLokar::ReceiveYouPickedUpWeaponOf);
}

void WeaponManagerLokar::OnStartLocalPlayer() { _isLocalPlayer = isLocalPlayer(); }

// Overwrites what OnStartLocalPlayer stored. A copy that is not the local player object but has
// authority therefore counts as local from here on.
void WeaponManagerLokar::OnStartAuthority() { _isLocalPlayer = hasAuthority(); }

// Writer and reader must stay in step: an update writes one packed 0 and OnDeserialize reads one
// packed value, while the initial state writes and reads nothing. A change on one side alone would
// shift whatever follows in the stream.
bool WeaponManagerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // No synchronised state: the empty mask after the first time, and nothing to send.
    if (!initialState) writer.Packed(0);
    return false;
}

void WeaponManagerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    if (!initialState) reader.Packed();
}

// Every send: a LAN client only, the owning copy only; the host's own copy raises the event
// straight away, any other sends the command that the server turns into the event.

void WeaponManagerLokar::SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    // Checks IsLocalPlayer() where the other sends check OwnsCopy(), so here the bot flag plays no
    // part.
    if (!net::ClientOnly(LokarSignature("SendYouPickedUpWeaponOf", "int, string")) || !IsLocalPlayer()) return;
    // The lower-case member sends over the network; the capitalised one is the local listener
    // list, and whether it has listeners goes along as a flag. On a client that is not the host,
    // the path is command, server, event, then the Raise method on the receiving devices.
    if (isServer())
        eventYourWeaponPickedUp.Send(*this, !EventYourWeaponPickedUp.Empty(), playerId, pickupId);
    else
        cmdYouPickedUpWeaponOf.Send(*this, playerId, pickupId);
}

void WeaponManagerLokar::SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    if (!net::ClientOnly(LokarSignature("SendWeaponChangedEvent", "byte, byte")) || !OwnsCopy()) return;
    if (isServer())
        eventWeaponChanged.Send(*this, !EventWeaponChanged.Empty(), weaponId, upgradeLevel);
    else
        cmdSendWeaponChanged.Send(*this, weaponId, upgradeLevel);
}

void WeaponManagerLokar::SendWeaponFireEvent() {
    if (!net::ClientOnly(LokarSignature("SendWeaponFireEvent", "")) || !OwnsCopy()) return;
    if (isServer())
        eventWeaponFire.Send(*this, !EventWeaponFire.Empty());
    else
        cmdSendWeaponFire.Send(*this);
}

void WeaponManagerLokar::SendWeaponReloadEvent() {
    if (!net::ClientOnly(LokarSignature("SendWeaponReloadEvent", "")) || !OwnsCopy()) return;
    if (isServer())
        eventWeaponReload.Send(*this, !EventWeaponReload.Empty());
    else
        cmdSendWeaponReload.Send(*this);
}

void WeaponManagerLokar::SendThrowGrenadeEvent() {
    if (!net::ClientOnly(LokarSignature("SendThrowGrenadeEvent", "")) || !OwnsCopy()) return;
    // The plain throw has its own event and command, unlike on the relay, where both throws share
    // one name.
    if (isServer())
        eventThrowGrenade.Send(*this, !EventThrowGrenade.Empty());
    else
        cmdThrowGreande.Send(*this);
}

void WeaponManagerLokar::SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) {
    if (!net::ClientOnly(LokarSignature("SendThrowGrenadeEvent", "Vector3, Vector3")) || !OwnsCopy()) return;
    if (isServer())
        eventThrowGrenadeParam.Send(*this, !EventThrowGrenadeParam.Empty(), origin, lookDirection);
    else
        cmdThrowGreandeParam.Send(*this, origin, lookDirection);
}

void WeaponManagerLokar::SendRemoterFireEvent() {
    if (!net::ClientOnly(LokarSignature("SendRemoterFireEvent", "")) || !OwnsCopy()) return;
    if (isServer())
        eventRemoterFire.Send(*this, !EventRemoterFire.Empty());
    else
        cmdRemoterFire.Send(*this);
}

void WeaponManagerLokar::SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    if (!net::ClientOnly(LokarSignature("SendWeaponAmmoCount", "byte, int, int")) || !OwnsCopy()) return;
    // Host and client pass the same three values in the same order, and CmdUpdateAmmoCount must
    // keep that order too, since swapping the two ints would still compile.
    if (isServer())
        eventUpdateAmmoCount.Send(*this, !EventUpdateAmmoCount.Empty(), weaponId, currentAmmo, totalAmmo);
    else
        cmdUpdateAmmoCount.Send(*this, weaponId, currentAmmo, totalAmmo);
}

// Mirrors the test of its send, IsLocalPlayer(), so the device that reported the pickup does not
// handle its own notice.
void WeaponManagerLokar::ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    if (!IsLocalPlayer() && Mediator()) Mediator()->ReceiveYouPickedUpWeaponOf(playerId, pickupId);
}

// Called from the local event list, which also fires on the device the event came from; the
// OwnsCopy() test ends it there.
void WeaponManagerLokar::OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    if (!OwnsCopy() && Mediator()) Mediator()->OnWeaponChangedListener(weaponId, upgradeLevel);
}

void WeaponManagerLokar::OnWeaponFire() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnWeaponFire();
}

void WeaponManagerLokar::OnWeaponReload() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnWeaponReload();
}

void WeaponManagerLokar::OnThrowGrenade() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnThrowGrenade();
}

void WeaponManagerLokar::OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) {
    if (!OwnsCopy() && Mediator()) Mediator()->OnThrowGrenade(origin, lookDirection);
}

void WeaponManagerLokar::OnRemoterFire() {
    if (!OwnsCopy() && Mediator()) Mediator()->OnRemoterFire();
}

// As on the relay, this is the owner test for ammunition counts; the manager applies whatever pair
// it is given.
void WeaponManagerLokar::ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    if (!OwnsCopy() && Mediator()) Mediator()->ReceiveWeaponAmmoCount(weaponId, currentAmmo, totalAmmo);
}

// Server half of a client's send. It repeats the arguments unchanged through the same event the
// host raises directly, so receivers cannot tell the two routes apart.
void WeaponManagerLokar::CmdSendWeaponChanged(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    eventWeaponChanged.Send(*this, !EventWeaponChanged.Empty(), weaponId, upgradeLevel);
}

void WeaponManagerLokar::CmdSendWeaponFire() { eventWeaponFire.Send(*this, !EventWeaponFire.Empty()); }

void WeaponManagerLokar::CmdSendWeaponReload() { eventWeaponReload.Send(*this, !EventWeaponReload.Empty()); }

void WeaponManagerLokar::CmdThrowGreande() { eventThrowGrenade.Send(*this, !EventThrowGrenade.Empty()); }

void WeaponManagerLokar::CmdThrowGreandeParam(engine::Vector3 origin, engine::Vector3 lookDirection) {
    eventThrowGrenadeParam.Send(*this, !EventThrowGrenadeParam.Empty(), origin, lookDirection);
}

void WeaponManagerLokar::CmdRemoterFire() { eventRemoterFire.Send(*this, !EventRemoterFire.Empty()); }

void WeaponManagerLokar::CmdUpdateAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    eventUpdateAmmoCount.Send(*this, !EventUpdateAmmoCount.Empty(), weaponId, currentAmmo, totalAmmo);
}

// Passes the pickup on to the devices; which player it concerns stays in playerId, and the server
// does not interpret it.
void WeaponManagerLokar::CmdYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    eventYourWeaponPickedUp.Send(*this, !EventYourWeaponPickedUp.Empty(), playerId, pickupId);
}

// Last network step on a receiving device: calls the local list filled in Awake, which leads to
// OnWeaponChangedListener and from there to the manager.
void WeaponManagerLokar::RaiseEventWeaponChanged(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    EventWeaponChanged(weaponId, upgradeLevel);
}

void WeaponManagerLokar::RaiseEventWeaponFire() { EventWeaponFire(); }

void WeaponManagerLokar::RaiseEventWeaponReload() { EventWeaponReload(); }

void WeaponManagerLokar::RaiseEventThrowGrenade() { EventThrowGrenade(); }

// Fires the list for posed throws, so the handler with two vectors runs and the plain one does
// not.
void WeaponManagerLokar::RaiseEventThrowGrenadeParam(engine::Vector3 origin, engine::Vector3 lookDirection) {
    EventThrowGrenadeParam(origin, lookDirection);
}

void WeaponManagerLokar::RaiseEventRemoterFire() { EventRemoterFire(); }

void WeaponManagerLokar::RaiseEventUpdateAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    EventUpdateAmmoCount(weaponId, currentAmmo, totalAmmo);
}

void WeaponManagerLokar::RaiseEventYourWeaponPickedUp(int playerId, const std::string& pickupId) {
    EventYourWeaponPickedUp(playerId, pickupId);
}

}  // namespace weapons
