#include "game/player/propack_effector_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<PropackEffectorPhoton, IPropackEffectParticipant, IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    PropackEffectorPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<PropackEffectorLokar, IPropackEffectParticipant, IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

PropackEffectorPhoton::PropackEffectorPhoton() : receivePropackStatusMethodName("ReceivePropackStatus") {}

bool PropackEffectorPhoton::RegisterRelayMethods() {
    static const bool registered = engine::relay::RelayMethods::AddWithSender<PropackEffectorPhoton>(
        "ReceivePropackStatus", &PropackEffectorPhoton::ReceivePropackStatus);
    return registered;
}

// ---- PropackEffectorPhoton ----

void PropackEffectorPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void PropackEffectorPhoton::SendPropackStatus(bool enabled) {
    // TODO: issue 10 passes to SendPropackStatusMethod.
}

void PropackEffectorPhoton::ReceivePropackStatus(bool enabled) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PropackEffectorPhoton::SendPropackStatusMethod(bool enabled) {
    // TODO: issue 10 on the local copy: "ReceivePropackStatus" (enabled) to all.
}

void PropackEffectorPhoton::ReceivePropackStatus(const engine::relay::MessageInfo& info, bool enabled) {
    // TODO: issue 10 arrival: acts on a copy that is not local, and only when the view's owner sent it.
}

// ---- PropackEffectorLokar ----

void PropackEffectorLokar::OnStartLocalPlayer() {
    // TODO: issue 10 sets the local flag.
}

void PropackEffectorLokar::OnStartAuthority() {
    // TODO: issue 10 sets the local flag.
}

bool PropackEffectorLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void PropackEffectorLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void PropackEffectorLokar::SendPropackStatus(bool enabled) {
    // TODO: issue 10 passes to SendPropackStatusMethod.
}

void PropackEffectorLokar::ReceivePropackStatus(bool enabled) {
    // TODO: issue 10 the change hook of the synchronised bool: on a copy that is not local, to the mediator.
}

void PropackEffectorLokar::SendPropackStatusMethod(bool enabled) {
    // TODO: issue 10 client only; on the local copy: CmdSendpropackStatus (enabled).
}

void PropackEffectorLokar::SetIsPropackEnabled(bool value) {
    // TODO: issue 10 runs the hook on a host first (outside the hook guard), then stores the value and sets its dirty
    // bit when it changed.
}

void PropackEffectorLokar::CmdSendpropackStatus(bool enabled) {
    // TODO: issue 10 runs the command on the server's copy.
}

}  // namespace player
