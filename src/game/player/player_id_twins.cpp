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
    const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
    const engine::relay::Player* me = client.LocalPlayer();
    const engine::relay::Room* room = client.CurrentRoom();
    return me && room && room->masterClientId == me->actorNumber;
}

void PlayerIdPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

void PlayerIdPhoton::SendPlayerNameClientMethod(const std::string& name) {
    // The master client names every avatar of the room; an owner may name its own.
    if (_isLocalPlayer || IsServer()) Call(setPlayerNameMethodName, engine::relay::RpcTarget::AllBuffered, name);
}

void PlayerIdPhoton::SendPlayerIdClientMethod(int) {
    // Nothing travels: every copy already knows the avatar by its view id.
}

void PlayerIdPhoton::SendPlayerColorClientMethod(const engine::Color&) {
    // The colour does not travel in a relay room.
}

void PlayerIdPhoton::SendPlayerAvatarNameClientMethod(const std::string& avatarName) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(setPlayerAvatarNameMethodName, engine::relay::RpcTarget::AllBuffered, avatarName);
}

void PlayerIdPhoton::SendPlayerFbId(const std::string& fbId) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(setPlayerFbIdMethodName, engine::relay::RpcTarget::AllBuffered, fbId);
}

void PlayerIdPhoton::SendPlayerTeamId(int teamId) {
    if (IsServer()) Call(setPlayerTeamIdMethodName, engine::relay::RpcTarget::AllBuffered, teamId);
}

void PlayerIdPhoton::SetReceivedPlayerName(const std::string& name) {
    // Every copy takes the name, the owner's included: it is the start of the avatar's life.
    if (_mediator) _mediator->SetReceivedPlayerName(name);
}

void PlayerIdPhoton::SetReceivedPlayerId(int id) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->SetReceivedPlayerId(id);
}

void PlayerIdPhoton::RpcSetReceivedPlayerTeamId(int teamId) {
    // The master client assigned the team itself.
    if (!IsServer() && _mediator) _mediator->SetReceivedPlayerTeamId(teamId);
}

void PlayerIdPhoton::SetReceivedPlayerColor(const engine::Color&) {
    // The colour does not travel in a relay room.
}

void PlayerIdPhoton::SetReceivedPlayerAvatarName(const std::string& avatarName) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator)
        _mediator->SetReceivedPlayerAvatarName(avatarName);
}

void PlayerIdPhoton::SetReceivedPlayerFbId(const std::string& fbId) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator) _mediator->SetReceivedPlayerFbId(fbId);
}

int PlayerIdPhoton::Id() const {
    const engine::relay::RelayView* view = View();
    return view ? view->viewId : 0;
}

// Names come from the avatar's owner or the master client, teams from the master client alone,
// the rest from the owner; a call from any other member of the room is ignored.

void PlayerIdPhoton::SetReceivedPlayerName(const engine::relay::MessageInfo& info, const std::string& name) {
    if (FromOwner(info) || FromMaster(info)) SetReceivedPlayerName(name);
}

void PlayerIdPhoton::RpcSetReceivedPlayerTeamId(const engine::relay::MessageInfo& info, int teamId) {
    if (FromMaster(info)) RpcSetReceivedPlayerTeamId(teamId);
}

void PlayerIdPhoton::SetReceivedPlayerAvatarName(const engine::relay::MessageInfo& info,
                                                 const std::string& avatarName) {
    if (FromOwner(info)) SetReceivedPlayerAvatarName(avatarName);
}

void PlayerIdPhoton::SetReceivedPlayerFbId(const engine::relay::MessageInfo& info, const std::string& fbId) {
    if (FromOwner(info)) SetReceivedPlayerFbId(fbId);
}

// ---- PlayerIdLokar ----

bool PlayerIdLokar::IsLocalPlayer() const { return isLocalPlayer() || hasAuthority(); }

namespace {
void WriteColor(engine::net::Writer& w, const engine::Color& c) {
    w.F32(c.r);
    w.F32(c.g);
    w.F32(c.b);
    w.F32(c.a);
}
engine::Color ReadColor(engine::net::Reader& r) {
    engine::Color c;
    c.r = r.F32();
    c.g = r.F32();
    c.b = r.F32();
    c.a = r.F32();
    return c;
}
constexpr std::uint32_t kAllBits = PlayerIdLokar::kPlayerNameBit | PlayerIdLokar::kIdBit | PlayerIdLokar::kColorBit |
                                   PlayerIdLokar::kPlayerAvatarNameBit | PlayerIdLokar::kFbIdBit;
}  // namespace

bool PlayerIdLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    if (initialState) {
        writer.Text(_playerName);
        writer.Int(_id);
        WriteColor(writer, _color);
        writer.Text(_playerAvatarName);
        writer.Text(_fbId);
        return true;
    }
    const std::uint32_t dirty = syncVarDirtyBits() & kAllBits;
    writer.Packed(dirty);
    if (dirty & kPlayerNameBit) writer.Text(_playerName);
    if (dirty & kIdBit) writer.Int(_id);
    if (dirty & kColorBit) WriteColor(writer, _color);
    if (dirty & kPlayerAvatarNameBit) writer.Text(_playerAvatarName);
    if (dirty & kFbIdBit) writer.Text(_fbId);
    return dirty != 0;
}

void PlayerIdLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // Everything is read before anything is applied, so that a message that does not read
    // cleanly changes nothing.
    std::string name = _playerName, avatarName = _playerAvatarName, fbId = _fbId;
    int id = _id;
    engine::Color color = _color;
    std::uint32_t bits = kAllBits;
    if (!initialState) {
        bits = reader.Packed();
        if (bits & ~kAllBits) return;  // a variable this class does not have
    }
    if (bits & kPlayerNameBit) name = reader.Text();
    if (bits & kIdBit) id = reader.Int();
    if (bits & kColorBit) color = ReadColor(reader);
    if (bits & kPlayerAvatarNameBit) avatarName = reader.Text();
    if (bits & kFbIdBit) fbId = reader.Text();
    if (!reader.Ok()) return;
    if (initialState) {
        // A copy made now stores the current values and tells nobody.
        _playerName = std::move(name);
        _id = id;
        _color = color;
        _playerAvatarName = std::move(avatarName);
        _fbId = std::move(fbId);
        return;
    }
    // Later changes run the hooks, which hand the values on; the variables keep their values.
    if (bits & kPlayerNameBit) SetReceivedPlayerName(name);
    if (bits & kIdBit) SetReceivedPlayerId(id);
    if (bits & kColorBit) SetReceivedPlayerColor(color);
    if (bits & kPlayerAvatarNameBit) SetReceivedPlayerAvatarName(avatarName);
    if (bits & kFbIdBit) SetReceivedPlayerFbId(fbId);
}

void PlayerIdLokar::SendPlayerNameClientMethod(const std::string& name) {
    if (IsLocalPlayer() || LanServerActive()) cmdSendPlayerName.Send(*this, name);
}

void PlayerIdLokar::SendPlayerIdClientMethod(int) { SetId(static_cast<int>(netId())); }

void PlayerIdLokar::SendPlayerColorClientMethod(const engine::Color& color) { SetColor(color); }

void PlayerIdLokar::SendPlayerAvatarNameClientMethod(const std::string& avatarName) {
    if (IsLocalPlayer()) cmdSendPlayerAvatarName.Send(*this, avatarName);
}

void PlayerIdLokar::SendPlayerFbId(const std::string& fbId) {
    if (IsLocalPlayer()) cmdSendfbId.Send(*this, fbId);
}

void PlayerIdLokar::SendPlayerTeamId(int teamId) {
    if (LanServerActive()) rpcSetReceivedPlayerTeamId.Send(*this, teamId);
}

void PlayerIdLokar::SetReceivedPlayerName(const std::string& name) {
    if (_mediator) _mediator->SetReceivedPlayerName(name);
}

void PlayerIdLokar::SetReceivedPlayerId(int id) {
    if (_mediator) _mediator->SetReceivedPlayerId(id);
}

void PlayerIdLokar::RpcSetReceivedPlayerTeamId(int teamId) {
    // The server assigned the team itself.
    if (!LanServerActive() && _mediator) _mediator->SetReceivedPlayerTeamId(teamId);
}

void PlayerIdLokar::SetReceivedPlayerColor(const engine::Color& color) {
    if (_mediator) _mediator->SetReceivedPlayerColor(color);
}

void PlayerIdLokar::SetReceivedPlayerAvatarName(const std::string& avatarName) {
    if (!isLocalPlayer() && _mediator) _mediator->SetReceivedPlayerAvatarName(avatarName);
}

void PlayerIdLokar::SetReceivedPlayerFbId(const std::string& fbId) {
    if (!isLocalPlayer() && _mediator) _mediator->SetReceivedPlayerFbId(fbId);
}

int PlayerIdLokar::Id() const { return static_cast<int>(netId()); }

namespace {
/// A variable write on the server: a host first runs the hook on its own copy (unless a hook is
/// already running here), then a changed value is stored and marked for the clients.
template <class T, class Hook>
void WriteVariable(PlayerIdLokar& twin, T& stored, const T& value, std::uint32_t bit, Hook hook) {
    if (engine::lan::LanServer::Of(engine::Device::Current()).localClientActive() && !twin.syncVarHookGuard) {
        twin.syncVarHookGuard = true;
        (twin.*hook)(value);
        twin.syncVarHookGuard = false;
    }
    if (stored == value) return;
    stored = value;
    twin.SetDirtyBit(bit);
}
}  // namespace

void PlayerIdLokar::SetPlayerName(const std::string& value) {
    WriteVariable(*this, _playerName, value, kPlayerNameBit, &PlayerIdLokar::SetReceivedPlayerName);
}

void PlayerIdLokar::SetId(int value) { WriteVariable(*this, _id, value, kIdBit, &PlayerIdLokar::SetReceivedPlayerId); }

void PlayerIdLokar::SetColor(const engine::Color& value) {
    WriteVariable(*this, _color, value, kColorBit, &PlayerIdLokar::SetReceivedPlayerColor);
}

void PlayerIdLokar::SetPlayerAvatarName(const std::string& value) {
    WriteVariable(*this, _playerAvatarName, value, kPlayerAvatarNameBit, &PlayerIdLokar::SetReceivedPlayerAvatarName);
}

void PlayerIdLokar::SetFbId(const std::string& value) {
    WriteVariable(*this, _fbId, value, kFbIdBit, &PlayerIdLokar::SetReceivedPlayerFbId);
}

void PlayerIdLokar::CmdSendPlayerName(const std::string& name) { SetPlayerName(name); }

void PlayerIdLokar::CmdSendPlayerAvatarName(const std::string& avatarName) { SetPlayerAvatarName(avatarName); }

void PlayerIdLokar::CmdSendfbId(const std::string& fbId) { SetFbId(fbId); }

void PlayerIdLokar::CmdSendTeamId(int) {
    // Teams are the server's to assign, and it sends them as the client call itself: a team id
    // that a client sends in is ignored.
}

}  // namespace player
