#include "game/player/player_animation_controller_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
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
    static const bool registered = RelayMethods::AddWithSender<T>("SetReceivedAnimationParameterValues",
                                                                  &T::SetReceivedAnimationParameterValues) &&
                                   RelayMethods::AddWithSender<T>("ChangeAnimation", &T::ChangeAnimation);
    return registered;
}

// ---- PlayerAnimationControllerPhoton ----

void PlayerAnimationControllerPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void PlayerAnimationControllerPhoton::SendAnimationParametersClientMethod(float horizontal, float vertical) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerAnimationControllerPhoton::ChangeAnimationClientMethod(const std::string& triggerName) {
    // TODO: issue 10 builds ChangeAnimationClientMethod.
}

void PlayerAnimationControllerPhoton::SetReceivedAnimationParameterValues(float horizontal, float vertical) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerAnimationControllerPhoton::ChangeAnimation(const std::string& triggerName) {
    // TODO: issue 10 builds ChangeAnimation.
}

void PlayerAnimationControllerPhoton::SetReceivedAnimationParameterValues(const engine::relay::MessageInfo& info,
                                                                          float horizontal, float vertical) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerAnimationControllerPhoton::ChangeAnimation(const engine::relay::MessageInfo& info,
                                                      const std::string& triggerName) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

// ---- PlayerAnimationControllerLokar ----

void PlayerAnimationControllerLokar::Start() {
    // TODO: issue 10 subscribes ChangeAnimation and SetReceivedAnimationParameterValues to the two events.
}

void PlayerAnimationControllerLokar::OnDestroy() {
    // TODO: issue 10 removes both subscriptions.
}

void PlayerAnimationControllerLokar::OnStartLocalPlayer() {
    // TODO: issue 10 sets the local flag.
}

void PlayerAnimationControllerLokar::OnStartAuthority() {
    // TODO: issue 10 sets the local flag.
}

bool PlayerAnimationControllerLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void PlayerAnimationControllerLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void PlayerAnimationControllerLokar::SendAnimationParametersClientMethod(float horizontal, float vertical) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerAnimationControllerLokar::ChangeAnimationClientMethod(const std::string& triggerName) {
    // TODO: issue 10 builds ChangeAnimationClientMethod.
}

void PlayerAnimationControllerLokar::SetReceivedAnimationParameterValues(float horizontal, float vertical) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerAnimationControllerLokar::ChangeAnimation(const std::string& triggerName) {
    // TODO: issue 10 builds ChangeAnimation.
}

void PlayerAnimationControllerLokar::CmdSendAnimationParameters(float horizontal, float vertical) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerAnimationControllerLokar::CmdChangeAnimation(const std::string& triggerName) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerAnimationControllerLokar::RaiseEventanimationChanged(const std::string& triggerName) {
    // TODO: issue 10 raises the event on this copy.
}

void PlayerAnimationControllerLokar::RaiseEventAnimationValuesChanged(float horizontal, float vertical) {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace player
