/*
 * Carries a shooter's three reports, muzzle pose, single hit and pellet count, over two networks.
 * In both twins the send methods ask PlayerTwinRules whether this copy may send, and the listeners
 * ask whether it may receive before passing the report to the mediator. The relay twin calls its
 * listeners on the other side by name and checks the sender first. The LAN twin sends an event
 * directly when it runs on the server and otherwise sends a command, whose server-side handler
 * sends the same event; the event's raise method then calls the listeners subscribed in Start.
 */
#include "game/weapons/basic_launcher_shooter_twins.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
// The && matters: the relay methods are registered only if registering the class succeeded.
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<BasicLauncherShooterPhoton, IBasicLauncherShooterParticipant,
                                          player::IPlayerParticipant>(foundation::kRelayTwinOrder) &&
    BasicLauncherShooterPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<BasicLauncherShooterLokar, IBasicLauncherShooterParticipant,
                                          player::IPlayerParticipant>(foundation::kLanTwinOrder);
}  // namespace

// These names must match the strings in RegisterRelayMethods exactly, because calls find their
// listener by name. A fire report, for instance, is sent by SendFireInfo but addressed to
// "OnSendFireInfoListener".
BasicLauncherShooterPhoton::BasicLauncherShooterPhoton()
    : onReceiveBulletHitMethodName("OnReceiveBulletHit"),
      onSyncBulletMethodName("OnSyncBulletDirectionAndPositionListener"),
      fireSendMethodName("OnSendFireInfoListener") {}

bool BasicLauncherShooterPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = BasicLauncherShooterPhoton;
    // The function-local static makes the registration run once, however often the function is
    // called; later calls return the stored result. The && chain stops at the first method that
    // fails to register.
    static const bool registered =
        RelayMethods::AddWithSender<T>("OnSyncBulletDirectionAndPositionListener",
                                       &T::OnSyncBulletDirectionAndPositionListener) &&
        RelayMethods::AddWithSender<T>("OnSendFireInfoListener", &T::OnSendFireInfoListener) &&
        RelayMethods::AddWithSender<T>("OnReceiveBulletHit", &T::OnReceiveBulletHit);
    return registered;
}

// ---- BasicLauncherShooterPhoton ----

bool BasicLauncherShooterPhoton::IsServer() const {
    // The room's master client plays the server's part: if masterClientId is 3, only the client
    // whose actorNumber is 3 answers true. Without a local player or a room the answer is false.
    const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
    const engine::relay::Player* me = client.LocalPlayer();
    const engine::relay::Room* room = client.CurrentRoom();
    return me && room && room->masterClientId == me->actorNumber;
}

// Ownership is read once and stored. All the send and receive checks of this twin use the stored
// flag instead of asking the view again.
void BasicLauncherShooterPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

// The call is addressed to All, so the receiving checks matter: BasicLauncherShooter's listener
// also ignores the pose on the local player's copy, which has already acted.
void BasicLauncherShooterPhoton::SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(onSyncBulletMethodName, engine::relay::RpcTarget::All, position, rotation);
}

void BasicLauncherShooterPhoton::OnSyncBulletDirectionAndPositionListener(engine::Vector3 position,
                                                                          engine::Quaternion rotation) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && Mediator())
        Mediator()->OnSyncBulletDirectionAndPositionListener(position, rotation);
}

// The shooter applies its own hit in BasicLauncherShooter::SendFireInfo, so this call serves the
// other copies. If the report comes back, the listener there ignores it on the local player's copy
// and the victim isn't hit twice.
void BasicLauncherShooterPhoton::SendFireInfo(int targetId, std::uint8_t accessoryNo) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(fireSendMethodName, engine::relay::RpcTarget::All, targetId, accessoryNo);
}

// Reached through the overload that checks the sender. A report arriving before the mediator
// exists is dropped, not queued.
void BasicLauncherShooterPhoton::OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && Mediator())
        Mediator()->OnSendFireInfoListener(targetId, accessoryNo);
}

// The pellet count travels as one number, so a blast that lands 6 pellets on a target costs one
// call, not six.
void BasicLauncherShooterPhoton::SendBulletHit(int targetId, std::uint8_t hitCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(onReceiveBulletHitMethodName, engine::relay::RpcTarget::All, targetId, hitCount);
}

void BasicLauncherShooterPhoton::OnReceiveBulletHit(int targetId, std::uint8_t hitCount) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && Mediator())
        Mediator()->OnReceiveBulletHit(targetId, hitCount);
}

// A shot is its shooter's to report: a hit sent in another player's name is ignored.

void BasicLauncherShooterPhoton::OnSyncBulletDirectionAndPositionListener(const engine::relay::MessageInfo& info,
                                                                          engine::Vector3 position,
                                                                          engine::Quaternion rotation) {
    // The ownership test comes before the receive rules, so a report from anyone else never
    // reaches the mediator. The overload without MessageInfo has no sender to test.
    if (FromOwner(info)) OnSyncBulletDirectionAndPositionListener(position, rotation);
}

void BasicLauncherShooterPhoton::OnSendFireInfoListener(const engine::relay::MessageInfo& info, int targetId,
                                                        std::uint8_t accessoryNo) {
    if (FromOwner(info)) OnSendFireInfoListener(targetId, accessoryNo);
}

void BasicLauncherShooterPhoton::OnReceiveBulletHit(const engine::relay::MessageInfo& info, int targetId,
                                                    std::uint8_t hitCount) {
    if (FromOwner(info)) OnReceiveBulletHit(targetId, hitCount);
}

// ---- BasicLauncherShooterLokar ----

namespace {
// Builds the text that the three senders pass to net::ClientOnly. "SendFireInfo" with "int, byte"
// ends in "::SendFireInfo(int, byte)"; the parameter list is written by hand and isn't derived
// from the C++ signature.
std::string LokarSignature(std::string_view method, std::string_view parameters) {
    return "void Drovenk.QuellaMorne.Gameplaycode.BasicLauncherShooterLokar::" + std::string(method) + "(" +
           std::string(parameters) + ")";
}
}  // namespace

// Authority counts as well as being the local player object, so an object this device merely
// controls passes as local in the send and receive rules.
bool BasicLauncherShooterLokar::IsLocalPlayer() const { return isLocalPlayer() || hasAuthority(); }

bool BasicLauncherShooterLokar::IsServer() const { return isServer(); }

// Connects the events to the receiving methods. Without these subscriptions the raise methods
// below would call nobody, and the Empty() tests in the senders would report no subscriber.
void BasicLauncherShooterLokar::Start() {
    EventBulletDirectionAndPositionSend.Add(this, &BasicLauncherShooterLokar::OnSyncBulletDirectionAndPositionListener);
    EventFireInfoSend.Add(this, &BasicLauncherShooterLokar::OnSendFireInfoListener);
    EventBulletHitSend.Add(this, &BasicLauncherShooterLokar::OnReceiveBulletHit);
}

// Removes exactly the three subscriptions made in Start, so a disabled twin is no longer called by
// its events.
void BasicLauncherShooterLokar::OnDisable() {
    EventBulletDirectionAndPositionSend.Remove(this,
                                               &BasicLauncherShooterLokar::OnSyncBulletDirectionAndPositionListener);
    EventFireInfoSend.Remove(this, &BasicLauncherShooterLokar::OnSendFireInfoListener);
    EventBulletHitSend.Remove(this, &BasicLauncherShooterLokar::OnReceiveBulletHit);
}

bool BasicLauncherShooterLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // No synchronised state: the empty mask after the first time, and nothing to send.
    if (!initialState) writer.Packed(0);
    return false;
}

// Must mirror OnSerialize: one packed value is read except in the initial state. Skipping it would
// leave that value in the stream for the next read.
void BasicLauncherShooterLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    if (!initialState) reader.Packed();
}

// Both checks come before any traffic: first the client-only guard, then the sending rules. A
// server sends the event itself; any other device has to ask the server through the command.
void BasicLauncherShooterLokar::SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) {
    if (!net::ClientOnly(LokarSignature("SendBulletDirectionAndPosition", "Vector3, Quaternion"))) return;
    if (!net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MaySend()) return;
    if (isServer())
        eventBulletDirectionAndPositionSend.Send(*this, !EventBulletDirectionAndPositionSend.Empty(), position,
                                                 rotation);
    else
        cmdSendBulletDirectionAndPosition.Send(*this, position, rotation);
}

void BasicLauncherShooterLokar::OnSyncBulletDirectionAndPositionListener(engine::Vector3 position,
                                                                         engine::Quaternion rotation) {
    if (net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MayReceive() && Mediator())
        Mediator()->OnSyncBulletDirectionAndPositionListener(position, rotation);
}

// The flag handed to the event's Send tells it whether this copy has subscribers. The command
// needs no such flag, as CmdSendFireInfo tests the server's own list.
void BasicLauncherShooterLokar::SendFireInfo(int targetId, std::uint8_t accessoryNo) {
    if (!net::ClientOnly(LokarSignature("SendFireInfo", "int, byte"))) return;
    if (!net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MaySend()) return;
    if (isServer())
        eventFireInfoSend.Send(*this, !EventFireInfoSend.Empty(), targetId, accessoryNo);
    else
        cmdSendFireInfo.Send(*this, targetId, accessoryNo);
}

// Runs as a subscriber of EventFireInfoSend. The receive rules are evaluated for each report, with
// the local state of that moment, unlike the relay twin's stored flag.
void BasicLauncherShooterLokar::OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) {
    if (net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MayReceive() && Mediator())
        Mediator()->OnSendFireInfoListener(targetId, accessoryNo);
}

// Takes the same two routes as SendFireInfo, but ends in ApplyMultipleHitDamage on the receiving
// shooter, so the second argument is a pellet count and not an accessory number.
void BasicLauncherShooterLokar::SendBulletHit(int targetId, std::uint8_t hitCount) {
    if (!net::ClientOnly(LokarSignature("SendBulletHit", "int, byte"))) return;
    if (!net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MaySend()) return;
    if (isServer())
        eventBulletHitSend.Send(*this, !EventBulletHitSend.Empty(), targetId, hitCount);
    else
        cmdSendBulletHit.Send(*this, targetId, hitCount);
}

void BasicLauncherShooterLokar::OnReceiveBulletHit(int targetId, std::uint8_t hitCount) {
    if (net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MayReceive() && Mediator())
        Mediator()->OnReceiveBulletHit(targetId, hitCount);
}

// Server end of the command: passes the arguments on unchanged, so a client's shot continues along
// the same event as one fired by the server's own player.
void BasicLauncherShooterLokar::CmdSendFireInfo(int targetId, std::uint8_t accessoryNo) {
    eventFireInfoSend.Send(*this, !EventFireInfoSend.Empty(), targetId, accessoryNo);
}

// Forwards the pose as an event only. The weapon is fired later, by the listener the event
// reaches.
void BasicLauncherShooterLokar::CmdSendBulletDirectionAndPosition(engine::Vector3 position,
                                                                  engine::Quaternion rotation) {
    eventBulletDirectionAndPositionSend.Send(*this, !EventBulletDirectionAndPositionSend.Empty(), position, rotation);
}

// The count is forwarded whole; the multiplication by the gun's damage happens in DeliverDamage on
// each copy that applies it.
void BasicLauncherShooterLokar::CmdSendBulletHit(int targetId, std::uint8_t hitCount) {
    eventBulletHitSend.Send(*this, !EventBulletHitSend.Empty(), targetId, hitCount);
}

// Calls the local subscribers. Since Start subscribed the listener, the pose still has to pass the
// receive rules before it reaches the mediator.
void BasicLauncherShooterLokar::RaiseEventBulletDirectionAndPositionSend(engine::Vector3 position,
                                                                         engine::Quaternion rotation) {
    EventBulletDirectionAndPositionSend(position, rotation);
}

// Hands the hit to the subscribed listener rather than to the mediator, which keeps the receive
// rules in one place.
void BasicLauncherShooterLokar::RaiseEventFireInfoSend(int targetId, std::uint8_t accessoryNo) {
    EventFireInfoSend(targetId, accessoryNo);
}

// After OnDisable this twin's own listener is gone from the event, so a count raised then no
// longer reaches the mediator through it.
void BasicLauncherShooterLokar::RaiseEventBulletHitSend(int targetId, std::uint8_t hitCount) {
    EventBulletHitSend(targetId, hitCount);
}

}  // namespace weapons
