/*
 * Moves weapon triggers and locomotion pairs from one copy of an avatar to the others, once for
 * each transport. On the relay, a send calls a method by its registered name; the arrival overload
 * checks the sender, then hands on to the plain overload, which checks this copy's role. On the
 * LAN, a send raises a network event directly on the server or reaches it through a command, and
 * the raised event runs the handlers subscribed in Start. Both routes end at the mediator, and an
 * arrival without one is dropped. The local and bot flags must be set before the relay's checks
 * give the right answer.
 */
#include "game/player/player_animation_controller_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
// The && chain adds the relay methods only once the twin itself has registered with success.
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<PlayerAnimationControllerPhoton, IPlayerAnimationControllerParticipant,
                                          IPlayerParticipant>(foundation::kRelayTwinOrder) &&
    PlayerAnimationControllerPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<PlayerAnimationControllerLokar, IPlayerAnimationControllerParticipant,
                                          IPlayerParticipant>(foundation::kLanTwinOrder);
}  // namespace

PlayerAnimationControllerPhoton::PlayerAnimationControllerPhoton()
    : changeAnimationMethodName("ChangeAnimation"), setParametersMethodName("SetReceivedAnimationParameterValues") {}

bool PlayerAnimationControllerPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = PlayerAnimationControllerPhoton;
    // These strings are the names that Call uses, so they must match the two set in the
    // constructor. The function-local static makes repeated calls return the first result without
    // registering again.
    static const bool registered = RelayMethods::AddWithSender<T>("SetReceivedAnimationParameterValues",
                                                                  &T::SetReceivedAnimationParameterValues) &&
                                   RelayMethods::AddWithSender<T>("ChangeAnimation", &T::ChangeAnimation);
    return registered;
}

// ---- PlayerAnimationControllerPhoton ----

void PlayerAnimationControllerPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

void PlayerAnimationControllerPhoton::SendAnimationParametersClientMethod(float horizontal, float vertical) {
    // The rule is built from the flags at call time; until Start has read the view's ownership,
    // the copy counts as not local.
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(setParametersMethodName, engine::relay::RpcTarget::All, horizontal, vertical);
}

void PlayerAnimationControllerPhoton::ChangeAnimationClientMethod(const std::string& triggerName) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(changeAnimationMethodName, engine::relay::RpcTarget::All, triggerName);
}

void PlayerAnimationControllerPhoton::SetReceivedAnimationParameterValues(float horizontal, float vertical) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator)
        _mediator->SetReceivedAnimationParameterValues(horizontal, vertical);
}

void PlayerAnimationControllerPhoton::ChangeAnimation(const std::string& triggerName) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->ChangeAnimation(triggerName);
}

// An avatar's animations are its owner's to play: a call from anyone else is ignored.

void PlayerAnimationControllerPhoton::SetReceivedAnimationParameterValues(const engine::relay::MessageInfo& info,
                                                                          float horizontal, float vertical) {
    // Two gates in a row: the sender must own the view, then the plain overload applies MayReceive
    // to this copy. Leaving out info is what selects that overload instead of calling this one
    // again.
    if (FromOwner(info)) SetReceivedAnimationParameterValues(horizontal, vertical);
}

void PlayerAnimationControllerPhoton::ChangeAnimation(const engine::relay::MessageInfo& info,
                                                      const std::string& triggerName) {
    if (FromOwner(info)) ChangeAnimation(triggerName);
}

// ---- PlayerAnimationControllerLokar ----

namespace {
std::string LokarSignature(std::string_view method, std::string_view parameters) {
    // The parameter list is plain text: "ChangeAnimationClientMethod" with "string" ends in
    // "::ChangeAnimationClientMethod(string)". The string_view arguments are turned into
    // std::string because + does not join the two types.
    return "void Drovenk.QuellaMorne.Gameplaycode.PlayerAnimationControllerLokar::" + std::string(method) + "(" +
           std::string(parameters) + ")";
}
}  // namespace

void PlayerAnimationControllerLokar::Start() {
    // Until these subscriptions exist both events are empty, so a send passes false as its second
    // argument and a raised event reaches no handler here.
    EventanimationChanged.Add(this, &PlayerAnimationControllerLokar::ChangeAnimation);
    EventAnimationValuesChanged.Add(this, &PlayerAnimationControllerLokar::SetReceivedAnimationParameterValues);
}

void PlayerAnimationControllerLokar::OnDestroy() {
    // Each Remove names the same object and method as its Add in Start; keep the two lists in
    // step, or an event could still call a destroyed twin.
    EventanimationChanged.Remove(this, &PlayerAnimationControllerLokar::ChangeAnimation);
    EventAnimationValuesChanged.Remove(this, &PlayerAnimationControllerLokar::SetReceivedAnimationParameterValues);
}

// This hook and OnStartAuthority write the same flag, so the later one to run decides it. The flag
// only answers IsLocalPlayer; the sends below do not test it.
void PlayerAnimationControllerLokar::OnStartLocalPlayer() { _isLocalPlayer = isLocalPlayer(); }

void PlayerAnimationControllerLokar::OnStartAuthority() { _isLocalPlayer = hasAuthority(); }

bool PlayerAnimationControllerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // No synchronised state: the empty mask after the first time, and nothing to send.
    if (!initialState) writer.Packed(0);
    return false;
}

void PlayerAnimationControllerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // Reads the mask under the same condition as OnSerialize writes it; otherwise the reads that
    // follow would start at the wrong position.
    if (!initialState) reader.Packed();
}

// The LAN twin tests no copy: only a copy with authority gets a command through, and the
// controller ignores a replay on the local player's copy.

void PlayerAnimationControllerLokar::SendAnimationParametersClientMethod(float horizontal, float vertical) {
    if (!net::ClientOnly(LokarSignature("SendAnimationParametersClientMethod", "float, float"))) return;
    if (isServer())
        eventAnimationValuesChanged.Send(*this, !EventAnimationValuesChanged.Empty(), horizontal, vertical);
    else
        cmdSendAnimationParameters.Send(*this, horizontal, vertical);
}

void PlayerAnimationControllerLokar::ChangeAnimationClientMethod(const std::string& triggerName) {
    if (!net::ClientOnly(LokarSignature("ChangeAnimationClientMethod", "string"))) return;
    // The server can raise the event itself, while a client goes through CmdChangeAnimation, which
    // raises the same one. Mind the case of the names: eventanimationChanged is the shared network
    // sender, EventanimationChanged this object's list of handlers.
    if (isServer())
        eventanimationChanged.Send(*this, !EventanimationChanged.Empty(), triggerName);
    else
        cmdChangeAnimation.Send(*this, triggerName);
}

void PlayerAnimationControllerLokar::SetReceivedAnimationParameterValues(float horizontal, float vertical) {
    if (_mediator) _mediator->SetReceivedAnimationParameterValues(horizontal, vertical);
}

void PlayerAnimationControllerLokar::ChangeAnimation(const std::string& triggerName) {
    if (_mediator) _mediator->ChangeAnimation(triggerName);
}

void PlayerAnimationControllerLokar::CmdSendAnimationParameters(float horizontal, float vertical) {
    eventAnimationValuesChanged.Send(*this, !EventAnimationValuesChanged.Empty(), horizontal, vertical);
}

void PlayerAnimationControllerLokar::CmdChangeAnimation(const std::string& triggerName) {
    // Last leg of a client's trigger: this send leads to RaiseEventanimationChanged, then the
    // subscribed ChangeAnimation, then the mediator.
    eventanimationChanged.Send(*this, !EventanimationChanged.Empty(), triggerName);
}

void PlayerAnimationControllerLokar::RaiseEventanimationChanged(const std::string& triggerName) {
    EventanimationChanged(triggerName);
}

void PlayerAnimationControllerLokar::RaiseEventAnimationValuesChanged(float horizontal, float vertical) {
    EventAnimationValuesChanged(horizontal, vertical);
}

}  // namespace player
