#include "game/player/player_id_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<PlayerIdPhoton, IPlayerIdParticipant, IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    PlayerIdPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<PlayerIdLokar, IPlayerIdParticipant, IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

PlayerIdPhoton::PlayerIdPhoton()
    : setPlayerNameMethodName("SetReceivedPlayerName"),
      setPlayerFbIdMethodName("SetReceivedPlayerFbId"),
      setPlayerAvatarNameMethodName("SetReceivedPlayerAvatarName"),
      setPlayerTeamIdMethodName("RpcSetReceivedPlayerTeamId") {}

bool PlayerIdPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = PlayerIdPhoton;
    static const bool registered =
        RelayMethods::AddWithSender<T>("SetReceivedPlayerName", &T::SetReceivedPlayerName) &&
        RelayMethods::AddWithSender<T>("RpcSetReceivedPlayerTeamId", &T::RpcSetReceivedPlayerTeamId) &&
        RelayMethods::AddWithSender<T>("SetReceivedPlayerAvatarName", &T::SetReceivedPlayerAvatarName) &&
        RelayMethods::AddWithSender<T>("SetReceivedPlayerFbId", &T::SetReceivedPlayerFbId);
    return registered;
}

// ---- PlayerIdPhoton ----

bool PlayerIdPhoton::IsServer() const {
    // TODO: issue 10 answers whether this device is the room's master client.
    return false;
}

void PlayerIdPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void PlayerIdPhoton::SendPlayerNameClientMethod(const std::string& name) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdPhoton::SendPlayerIdClientMethod(int id) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdPhoton::SendPlayerColorClientMethod(const engine::Color& color) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdPhoton::SendPlayerAvatarNameClientMethod(const std::string& avatarName) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdPhoton::SendPlayerFbId(const std::string& fbId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdPhoton::SendPlayerTeamId(int teamId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdPhoton::SetReceivedPlayerName(const std::string& name) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerIdPhoton::SetReceivedPlayerId(int id) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerIdPhoton::RpcSetReceivedPlayerTeamId(int teamId) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerIdPhoton::SetReceivedPlayerColor(const engine::Color& color) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerIdPhoton::SetReceivedPlayerAvatarName(const std::string& avatarName) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerIdPhoton::SetReceivedPlayerFbId(const std::string& fbId) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

int PlayerIdPhoton::Id() const {
    // TODO: issue 10 returns the avatar's view id.
    return 0;
}

void PlayerIdPhoton::SetReceivedPlayerName(const engine::relay::MessageInfo& info, const std::string& name) {
    // TODO: issue 10 from the view's owner or the master client (or the master just replaced).
}

void PlayerIdPhoton::RpcSetReceivedPlayerTeamId(const engine::relay::MessageInfo& info, int teamId) {
    // TODO: issue 10 from the master client (or the master just replaced) only.
}

void PlayerIdPhoton::SetReceivedPlayerAvatarName(const engine::relay::MessageInfo& info,
                                                 const std::string& avatarName) {
    // TODO: issue 10 from the view's owner only.
}

void PlayerIdPhoton::SetReceivedPlayerFbId(const engine::relay::MessageInfo& info, const std::string& fbId) {
    // TODO: issue 10 from the view's owner only.
}

// ---- PlayerIdLokar ----

bool PlayerIdLokar::IsLocalPlayer() const {
    // TODO: issue 10 answers whether this copy is the LAN layer's local player or has authority.
    return false;
}

bool PlayerIdLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void PlayerIdLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void PlayerIdLokar::SendPlayerNameClientMethod(const std::string& name) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdLokar::SendPlayerIdClientMethod(int id) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdLokar::SendPlayerColorClientMethod(const engine::Color& color) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdLokar::SendPlayerAvatarNameClientMethod(const std::string& avatarName) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdLokar::SendPlayerFbId(const std::string& fbId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdLokar::SendPlayerTeamId(int teamId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerIdLokar::SetReceivedPlayerName(const std::string& name) {
    // TODO: issue 10 the change hook of playerName.
}

void PlayerIdLokar::SetReceivedPlayerId(int id) {
    // TODO: issue 10 the change hook of id.
}

void PlayerIdLokar::RpcSetReceivedPlayerTeamId(int teamId) {
    // TODO: issue 10 the client call body: hands the team on, unless this device is the server.
}

void PlayerIdLokar::SetReceivedPlayerColor(const engine::Color& color) {
    // TODO: issue 10 the change hook of color.
}

void PlayerIdLokar::SetReceivedPlayerAvatarName(const std::string& avatarName) {
    // TODO: issue 10 the change hook of playerAvatarName.
}

void PlayerIdLokar::SetReceivedPlayerFbId(const std::string& fbId) {
    // TODO: issue 10 the change hook of fbId.
}

int PlayerIdLokar::Id() const {
    // TODO: issue 10 returns the avatar's LAN network id.
    return 0;
}

void PlayerIdLokar::SetPlayerName(const std::string& value) {
    // TODO: issue 10 each write runs the hook on a host first (outside the hook guard), then stores the value and sets
    // its dirty bit when it changed.
}

void PlayerIdLokar::SetId(int value) {
    // TODO: issue 10 builds SetId.
}

void PlayerIdLokar::SetColor(const engine::Color& value) {
    // TODO: issue 10 builds SetColor.
}

void PlayerIdLokar::SetPlayerAvatarName(const std::string& value) {
    // TODO: issue 10 builds SetPlayerAvatarName.
}

void PlayerIdLokar::SetFbId(const std::string& value) {
    // TODO: issue 10 builds SetFbId.
}

void PlayerIdLokar::CmdSendPlayerName(const std::string& name) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerIdLokar::CmdSendPlayerAvatarName(const std::string& avatarName) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerIdLokar::CmdSendfbId(const std::string& fbId) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerIdLokar::CmdSendTeamId(int teamId) {
    // TODO: issue 10 kept registered; a team id from a remote client is ignored.
}

}  // namespace player
