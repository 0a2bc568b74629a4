#include "game/weapons/basic_launcher_shooter_twins.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<BasicLauncherShooterPhoton, IBasicLauncherShooterParticipant,
                                          player::IPlayerParticipant>(foundation::kRelayTwinOrder) &&
    BasicLauncherShooterPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<BasicLauncherShooterLokar, IBasicLauncherShooterParticipant,
                                          player::IPlayerParticipant>(foundation::kLanTwinOrder);
}  // namespace

BasicLauncherShooterPhoton::BasicLauncherShooterPhoton()
    : onReceiveBulletHitMethodName("OnReceiveBulletHit"),
      onSyncBulletMethodName("OnSyncBulletDirectionAndPositionListener"),
      fireSendMethodName("OnSendFireInfoListener") {}

bool BasicLauncherShooterPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = BasicLauncherShooterPhoton;
    static const bool registered =
        RelayMethods::AddWithSender<T>("OnSyncBulletDirectionAndPositionListener",
                                       &T::OnSyncBulletDirectionAndPositionListener) &&
        RelayMethods::AddWithSender<T>("OnSendFireInfoListener", &T::OnSendFireInfoListener) &&
        RelayMethods::AddWithSender<T>("OnReceiveBulletHit", &T::OnReceiveBulletHit);
    return registered;
}

// ---- BasicLauncherShooterPhoton ----

bool BasicLauncherShooterPhoton::IsServer() const {
    // TODO: issue 10 answers whether this device is the room's master client.
    return false;
}

void BasicLauncherShooterPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void BasicLauncherShooterPhoton::SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void BasicLauncherShooterPhoton::OnSyncBulletDirectionAndPositionListener(engine::Vector3 position,
                                                                          engine::Quaternion rotation) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void BasicLauncherShooterPhoton::SendFireInfo(int targetId, std::uint8_t accessoryNo) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void BasicLauncherShooterPhoton::OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void BasicLauncherShooterPhoton::SendBulletHit(int targetId, std::uint8_t hitCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void BasicLauncherShooterPhoton::OnReceiveBulletHit(int targetId, std::uint8_t hitCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void BasicLauncherShooterPhoton::OnSyncBulletDirectionAndPositionListener(const engine::relay::MessageInfo& info,
                                                                          engine::Vector3 position,
                                                                          engine::Quaternion rotation) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void BasicLauncherShooterPhoton::OnSendFireInfoListener(const engine::relay::MessageInfo& info, int targetId,
                                                        std::uint8_t accessoryNo) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void BasicLauncherShooterPhoton::OnReceiveBulletHit(const engine::relay::MessageInfo& info, int targetId,
                                                    std::uint8_t hitCount) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

// ---- BasicLauncherShooterLokar ----

bool BasicLauncherShooterLokar::IsLocalPlayer() const {
    // TODO: issue 10 answers whether this copy is the LAN layer's local player or has authority.
    return false;
}

bool BasicLauncherShooterLokar::IsServer() const {
    // TODO: issue 10 answers whether this copy runs on the LAN server.
    return false;
}

void BasicLauncherShooterLokar::Start() {
    // TODO: issue 10 subscribes the three receive operations to the three events.
}

void BasicLauncherShooterLokar::OnDisable() {
    // TODO: issue 10 removes the three subscriptions (also when the object is destroyed).
}

bool BasicLauncherShooterLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void BasicLauncherShooterLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void BasicLauncherShooterLokar::SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void BasicLauncherShooterLokar::OnSyncBulletDirectionAndPositionListener(engine::Vector3 position,
                                                                         engine::Quaternion rotation) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void BasicLauncherShooterLokar::SendFireInfo(int targetId, std::uint8_t accessoryNo) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void BasicLauncherShooterLokar::OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void BasicLauncherShooterLokar::SendBulletHit(int targetId, std::uint8_t hitCount) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void BasicLauncherShooterLokar::OnReceiveBulletHit(int targetId, std::uint8_t hitCount) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void BasicLauncherShooterLokar::CmdSendFireInfo(int targetId, std::uint8_t accessoryNo) {
    // TODO: issue 10 runs the command on the server's copy.
}

void BasicLauncherShooterLokar::CmdSendBulletDirectionAndPosition(engine::Vector3 position,
                                                                  engine::Quaternion rotation) {
    // TODO: issue 10 runs the command on the server's copy.
}

void BasicLauncherShooterLokar::CmdSendBulletHit(int targetId, std::uint8_t hitCount) {
    // TODO: issue 10 runs the command on the server's copy.
}

void BasicLauncherShooterLokar::RaiseEventBulletDirectionAndPositionSend(engine::Vector3 position,
                                                                         engine::Quaternion rotation) {
    // TODO: issue 10 raises the event on this copy.
}

void BasicLauncherShooterLokar::RaiseEventFireInfoSend(int targetId, std::uint8_t accessoryNo) {
    // TODO: issue 10 raises the event on this copy.
}

void BasicLauncherShooterLokar::RaiseEventBulletHitSend(int targetId, std::uint8_t hitCount) {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace weapons
