/*
 * Carries one on/off state from an avatar's local copy to its other copies over two transports of
 * the same shape. SendPropackStatus goes out only where _isLocalPlayer is set, and
 * ReceivePropackStatus reaches the mediator only where it is not. The relay twin makes a remote
 * call on all copies; the LAN twin sends a command whose handler writes a synchronised bool, which
 * is then serialised. The flag starts false, so a start callback has to set it before a send has
 * any effect.
 */
#include "game/player/propack_effector_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
// The constant exists for its initialiser. The && adds the relay method only when the interface
// registration returned true.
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
    // The static local makes the registration run once, however often this is called. The name has
    // to equal receivePropackStatusMethodName, which the sender passes to Call.
    static const bool registered = engine::relay::RelayMethods::AddWithSender<PropackEffectorPhoton>(
        "ReceivePropackStatus", &PropackEffectorPhoton::ReceivePropackStatus);
    return registered;
}

// ---- PropackEffectorPhoton ----

void PropackEffectorPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

void PropackEffectorPhoton::SendPropackStatus(bool enabled) { SendPropackStatusMethod(enabled); }

void PropackEffectorPhoton::ReceivePropackStatus(bool enabled) {
    if (!_isLocalPlayer && _mediator) _mediator->ReceivePropackStatus(enabled);
}

void PropackEffectorPhoton::SendPropackStatusMethod(bool enabled) {
    // The target includes the sender, whose own copy drops the message because _isLocalPlayer is
    // set there.
    if (_isLocalPlayer) Call(receivePropackStatusMethodName, engine::relay::RpcTarget::All, enabled);
}

void PropackEffectorPhoton::ReceivePropackStatus(const engine::relay::MessageInfo& info, bool enabled) {
    // Only the member who owns the avatar's view speaks for its pro pack.
    if (FromOwner(info)) ReceivePropackStatus(enabled);
}

// ---- PropackEffectorLokar ----

void PropackEffectorLokar::OnStartLocalPlayer() { _isLocalPlayer = true; }

// Reads the authority afresh, so it can also clear a flag that OnStartLocalPlayer has set.
void PropackEffectorLokar::OnStartAuthority() { _isLocalPlayer = hasAuthority(); }

bool PropackEffectorLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    if (initialState) {
        writer.Bool(_isPropackEnabled);
        return true;
    }
    // The mask goes first so that the reader knows whether a bool follows: a changed state writes
    // 1 and the bool, an unchanged one writes 0 alone and returns false.
    const std::uint32_t dirty = syncVarDirtyBits() & kIsPropackEnabledBit;
    writer.Packed(dirty);
    if (dirty) writer.Bool(_isPropackEnabled);
    return dirty != 0;
}

void PropackEffectorLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    if (initialState) {
        // A new copy takes the state as it stands; the effect is not told.
        const bool enabled = reader.Bool();
        if (reader.Ok() && reader.AtEnd()) _isPropackEnabled = enabled;
        return;
    }
    const std::uint32_t dirty = reader.Packed();
    const bool enabled = (dirty & kIsPropackEnabledBit) ? reader.Bool() : false;
    // Checked after all reads and before the hook, so a message that is too short or has data left
    // over is dropped whole.
    if (!reader.Ok() || !reader.AtEnd()) return;
    // The hook hands the state on and leaves the stored value as it was.
    if (dirty & kIsPropackEnabledBit) ReceivePropackStatus(enabled);
}

void PropackEffectorLokar::SendPropackStatus(bool enabled) { SendPropackStatusMethod(enabled); }

void PropackEffectorLokar::ReceivePropackStatus(bool enabled) {
    if (!_isLocalPlayer && _mediator) _mediator->ReceivePropackStatus(enabled);
}

void PropackEffectorLokar::SendPropackStatusMethod(bool enabled) {
    if (!net::ClientOnly("void Drovenk.QuellaMorne.Gameplaycode.PropackEffectorLokar::SendPropackStatusMethod(bool)"))
        return;
    if (_isLocalPlayer) cmdSendpropackStatus.Send(*this, enabled);
}

void PropackEffectorLokar::SetIsPropackEnabled(bool value) {
    net::WriteSyncVar(*this, _isPropackEnabled, value, kIsPropackEnabledBit,
                      [this](bool v) { ReceivePropackStatus(v); });
}

void PropackEffectorLokar::CmdSendpropackStatus(bool enabled) { SetIsPropackEnabled(enabled); }

}  // namespace player
