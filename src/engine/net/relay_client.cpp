/*
 * Drives the relay protocol from the client side: public calls become packets, and server packets
 * become local state and callbacks. Calls that depend on the connection test the stage first, then
 * write an op and its fields; a true result means the request was sent, and its outcome comes
 * later through OnFrameStart and Handle. Handle moves the stage before raising callbacks, so a
 * callback sees the new state. OnEndOfFrame streams the views owned here and flushes the endpoint.
 * Views enter themselves in a table by id, through which incoming calls and streams find their
 * object, and Dispatch picks the component method.
 */
#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

#include "engine/core/log.h"
#include "engine/net/relay.h"
#include "engine/net/relay_server_process.h"
#include "engine/net/wire/endpoint.h"

namespace engine::relay {

using net::Reader;
using net::Writer;

namespace {

// The order carries meaning: a test such as stage >= Master takes each later value as greeted, so
// a new stage has to be placed with those comparisons in mind.
enum class Stage { Disconnected, Connecting, Greeting, Master, Lobby, Room };

/// A peer that stops answering is dropped after this; a connection that the relay does not answer
/// at all fails after it too, though the transport would go on knocking for three times as long.
constexpr std::uint32_t kTimeoutMs = 10000;

// Callers append the fields after the op byte in wire order, so moving a write changes the
// protocol.
Writer Op(ClientOp op) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(op));
    return w;
}

// A failed read is not reported here; callers test the reader before they use the player. The
// local and master flags are not in the message and are set by the handler of RoomJoined.
Player ReadPlayer(Reader& r) {
    Player p;
    p.actorNumber = r.Int();
    p.nickName = r.Text();
    p.userId = r.Text();
    p.customProperties = ReadProperties(r);
    return p;
}

// The owner is what Raise tests before it touches the raw callbacks pointer, so the callbacks
// object has to live as long as the owner or be removed before it goes.
struct Target {
    Ref<Entity> owner;
    RelayCallbacks* callbacks = nullptr;
};

}  // namespace

struct RelayClient::Impl {
    Device& device;
    std::string host = "127.0.0.1";
    std::uint16_t basePort = 5055;
    std::filesystem::path localProgram;
    std::uint16_t localServicesPort = 0;  ///< the online services of the started server; 0 = none
    std::unique_ptr<net::Endpoint> endpoint;
    // 0 means no connection, and Send then refuses to write.
    net::PeerId peer = 0;
    Stage stage = Stage::Disconnected;
    std::chrono::steady_clock::time_point connectingSince;  ///< on the wall clock, as the transport's
    std::string appVersion;
    AuthValues auth;
    std::string nick;
    // Kept from a Refused message until the connection ends, where it takes the place of the
    // general cause.
    DisconnectCause refusedFor = DisconnectCause::None;
    bool leavingByRequest = false;
    std::vector<DisconnectCause> pendingDisconnects;  ///< raised at the next frame start
    /// The rooms asked for by name and not yet answered, oldest first: the server answers the
    /// asks in order, and ignores those that come while the first one has put us in a room.
    std::deque<std::string> namedJoins;
    std::string failedJoin;  ///< the room of the join failure being raised

    Room room;
    int localActor = 0;
    int nextView = 0;
    std::vector<RoomInfo> roomList;
    std::vector<FriendInfo> friends;
    std::vector<Target> targets;
    // Filled by Enrol and emptied by OnDestroy, not by DropRoom. An entry may outlive its view, so
    // each lookup has to test the ref.
    std::map<int, Ref<RelayView>> views;
    // Unscaled time at which the next round of view streams is due.
    double nextStream = 0;

    explicit Impl(Device& d) : device(d) {}

    bool Send(const Writer& w, bool reliable = true) {
        if (!endpoint || peer == 0) return false;
        return endpoint->Send(peer, reliable ? kReliableChannel : kStreamChannel, w.Bytes(),
                              reliable ? net::Delivery::Reliable : net::Delivery::Unreliable);
    }
    // A target added by a callback is first called in the next round, and one removed during a
    // round still gets its turn in it. The owner is tested at that turn, so one that died
    // meanwhile is passed over.
    template <class F>
    void Raise(F&& f) {
        auto copy = targets;  // a callback may add or remove targets
        for (Target& t : copy)
            if (t.owner && t.callbacks) f(*t.callbacks);
    }
    // The pointer leads into room.players and lasts only until that list changes, so handlers give
    // callbacks a copy of the player instead.
    Player* FindPlayer(int actor) {
        for (Player& p : room.players)
            if (p.actorNumber == actor) return &p;
        return nullptr;
    }
    // Keeps the id and the flags of the players in step; both have to change together. An actor
    // missing from the list leaves no player flagged.
    void SetMaster(int actor) {
        room.masterClientId = actor;
        for (Player& p : room.players) p.isMasterClient = p.actorNumber == actor;
    }
    // Leaves the stage alone, so the caller sets it. Open join asks go too, as none of them can be
    // answered with a failure that still matters here.
    void DropRoom() {
        namedJoins.clear();
        room = Room{};
        localActor = 0;
        nextView = 0;
    }
    /// Destroys the objects of the views a player allocated.
    void DestroyViewsOf(int actor) {
        // Dividing an id by kViewsPerPlayer gives the actor that allocated it. Scene views stay,
        // since they belong to whoever is master and not to the player who left.
        for (auto& [id, ref] : views)
            if (RelayView* v = ref.Get(); v && !v->isSceneView() && id / kViewsPerPlayer == actor)
                engine::Destroy(v->Object());
    }

    // Has to be the first message on a new connection. Entering Greeting here is what lets Handle
    // accept the Welcome that follows.
    void Hello() {
        Writer w = Op(ClientOp::Hello);
        w.U32(kProtocolVersion);
        w.Text(appVersion);
        w.U8(static_cast<std::uint8_t>(auth.type));
        w.Text(auth.userId);
        w.Text(auth.ticket);
        w.Text(nick);
        Send(w);
        stage = Stage::Greeting;
    }

    void Handle(Reader& r);
};

RelayClient::RelayClient(Device& device) : impl_(std::make_unique<Impl>(device)) {}
RelayClient::~RelayClient() = default;

// Creates the client on first use. Code that must not bring one into being, such as
// RelayView::OnDestroy, asks the device with Find instead.
RelayClient& RelayClient::Of(Device& device) {
    if (RelayClient* found = device.Find<RelayClient>()) return *found;
    return device.Add<RelayClient>(device);
}

// Takes effect at the next ConnectToRegion; a connection already open stays where it is.
void RelayClient::SetServer(const std::string& host, std::uint16_t basePort) {
    impl_->host = host;
    impl_->basePort = basePort;
}

void RelayClient::SetLocalServerProgram(std::filesystem::path program, std::uint16_t servicesPort) {
    impl_->localProgram = std::move(program);
    impl_->localServicesPort = servicesPort;
}

// Works only from Disconnected and for regions 0 to 2. True means the attempt has begun;
// OnFrameStart later reports OnConnected or OnConnectFailed. With a local server program set, the
// call can block for about 5 seconds while that server starts.
bool RelayClient::ConnectToRegion(int region, const std::string& appVersion) {
    if (impl_->stage != Stage::Disconnected || region < 0 || region > 2) return false;
    // The result is not tested: if no server came up, the attempt below fails by itself and is
    // reported through OnConnectFailed.
    if (!impl_->localProgram.empty() && (impl_->host == "127.0.0.1" || impl_->host == "localhost"))
        LocalRelayServer::Ensure(impl_->localProgram, impl_->basePort, 5, impl_->localServicesPort);
    impl_->endpoint =
        net::Endpoint::Open({.channels = 2, .maxPeers = 1, .timeoutMs = kTimeoutMs, .maxPacketBytes = kMaxPacketBytes});
    if (!impl_->endpoint) return false;
    impl_->appVersion = appVersion;
    // A refusal from an earlier connection must not be given as the reason this one ends.
    impl_->refusedFor = DisconnectCause::None;
    // Regions are told apart by port: with a base port of 5055, region 2 is reached at 5057.
    impl_->peer = impl_->endpoint->Connect({impl_->host, static_cast<std::uint16_t>(impl_->basePort + region)});
    if (impl_->peer == 0) {
        impl_->endpoint.reset();
        return false;
    }
    impl_->stage = Stage::Connecting;
    impl_->connectingSince = std::chrono::steady_clock::now();
    return true;
}

// The local state is gone when this returns, but OnDisconnected waits for the next OnFrameStart,
// so no callback runs inside the call. An attempt still in Connecting is given up without a
// callback.
void RelayClient::Disconnect() {
    if (impl_->stage == Stage::Disconnected) return;
    const bool wasUp = impl_->stage != Stage::Connecting;
    if (impl_->endpoint && impl_->peer) impl_->endpoint->Disconnect(impl_->peer);
    // Has to come before the reset, since nothing can be sent once the endpoint is gone.
    if (impl_->endpoint) impl_->endpoint->Flush();
    impl_->endpoint.reset();
    impl_->peer = 0;
    impl_->stage = Stage::Disconnected;
    impl_->DropRoom();
    if (wasUp) impl_->pendingDisconnects.push_back(DisconnectCause::ClientRequest);
}

// Values set before connecting travel in Hello. From Master on they are only stored, for the Hello
// of the next connection.
void RelayClient::SetAuthValues(AuthValues values) {
    impl_->auth = std::move(values);
    // Values set after the greeting went out still count: they follow it.
    if (impl_->stage == Stage::Greeting) {
        Writer w = Op(ClientOp::Authenticate);
        w.U8(static_cast<std::uint8_t>(impl_->auth.type));
        w.Text(impl_->auth.userId);
        w.Text(impl_->auth.ticket);
        impl_->Send(w);
    }
}

// Already true in Greeting, before the server has accepted the client; IsConnectedAndReady waits
// for the Welcome.
bool RelayClient::IsConnected() const {
    return impl_->stage != Stage::Disconnected && impl_->stage != Stage::Connecting;
}
bool RelayClient::IsConnecting() const { return impl_->stage == Stage::Connecting; }
bool RelayClient::IsConnectedAndReady() const { return impl_->stage >= Stage::Master; }
bool RelayClient::InLobby() const { return impl_->stage == Stage::Lobby; }
bool RelayClient::InRoom() const { return impl_->stage == Stage::Room; }

std::string RelayClient::NickName() const { return impl_->nick; }

// The limit counts bytes, not characters. In a room the local player's entry changes at once,
// without waiting for the server; outside one the lookup finds nobody and only the stored name
// changes.
void RelayClient::SetNickName(const std::string& name) {
    impl_->nick = name.substr(0, kMaxNameBytes);
    if (Player* me = impl_->FindPlayer(impl_->localActor)) me->nickName = impl_->nick;
    if (impl_->stage >= Stage::Master) {
        Writer w = Op(ClientOp::SetNickName);
        w.Text(impl_->nick);
        impl_->Send(w);
    }
}

// The cast only lets a const method use the non-const lookup; nothing is modified. The result is
// null outside a room.
const Player* RelayClient::LocalPlayer() const {
    return InRoom() ? const_cast<Impl&>(*impl_).FindPlayer(impl_->localActor) : nullptr;
}
const Room* RelayClient::CurrentRoom() const { return InRoom() ? &impl_->room : nullptr; }
const std::vector<RoomInfo>& RelayClient::RoomList() const { return impl_->roomList; }
const std::vector<FriendInfo>& RelayClient::Friends() const { return impl_->friends; }

// Allowed from inside a lobby as well, to change to another one. The stage moves only when
// LobbyJoined arrives.
bool RelayClient::JoinLobby(const Lobby& lobby) {
    if (impl_->stage != Stage::Master && impl_->stage != Stage::Lobby) return false;
    Writer w = Op(ClientOp::JoinLobby);
    w.Text(lobby.name);
    w.U8(static_cast<std::uint8_t>(lobby.type));
    return impl_->Send(w);
}

bool RelayClient::LeaveLobby() {
    if (impl_->stage != Stage::Lobby) return false;
    return impl_->Send(Op(ClientOp::LeaveLobby));
}

// The stage stays as it is until RoomJoined arrives; RoomCreated by itself only raises
// OnCreatedRoom.
bool RelayClient::CreateRoom(const std::string& name, const RoomOptions& options, const Lobby& lobby) {
    if (impl_->stage != Stage::Master && impl_->stage != Stage::Lobby) return false;
    Writer w = Op(ClientOp::CreateRoom);
    w.Text(name);
    w.U8(options.maxPlayers);
    w.Bool(options.isVisible);
    w.Bool(options.isOpen);
    w.Int(options.playerTtl);
    w.Int(options.emptyRoomTtl);
    WriteProperties(w, options.customRoomProperties);
    w.Packed(static_cast<std::uint32_t>(options.customRoomPropertiesForLobby.size()));
    for (const std::string& key : options.customRoomPropertiesForLobby) w.Text(key);
    w.Text(lobby.name);
    w.U8(static_cast<std::uint8_t>(lobby.type));
    return impl_->Send(w);
}

bool RelayClient::JoinRoom(const std::string& name) {
    if (impl_->stage != Stage::Master && impl_->stage != Stage::Lobby) return false;
    Writer w = Op(ClientOp::JoinRoom);
    w.Text(name);
    if (!impl_->Send(w)) return false;
    // Queued only after a successful send, so the queue matches the asks the server will answer.
    // After asking for A and then B, the first JoinFailed is taken as A's and the second as B's.
    impl_->namedJoins.push_back(name);
    return true;
}

// Holds a name only while OnJoinRoomFailed is being raised and is cleared right after, so a
// callback that needs it later has to copy it.
const std::string& RelayClient::FailedJoinName() const { return impl_->failedJoin; }

// Nothing goes into namedJoins, as the failure of a random join has its own op and takes no name
// from the queue.
bool RelayClient::JoinRandomRoom(const Properties& expected, std::uint8_t maxPlayers, MatchmakingMode mode,
                                 const Lobby& lobby, const std::string& sqlFilter) {
    if (impl_->stage != Stage::Master && impl_->stage != Stage::Lobby) return false;
    Writer w = Op(ClientOp::JoinRandomRoom);
    WriteProperties(w, expected);
    w.U8(maxPlayers);
    w.U8(static_cast<std::uint8_t>(mode));
    w.Text(lobby.name);
    w.U8(static_cast<std::uint8_t>(lobby.type));
    w.Text(sqlFilter);
    return impl_->Send(w);
}

// The client stays in the room, with its calls and streams still going out, until RoomLeft
// arrives.
bool RelayClient::LeaveRoom() {
    if (!InRoom()) return false;
    return impl_->Send(Op(ClientOp::LeaveRoom));
}

// Merges: keys absent from the change keep their values. Local reads see the new values at once,
// while OnRoomPropertiesUpdate is raised only when a RoomProperties message comes in.
bool RelayClient::SetRoomProperties(const Properties& changed) {
    if (!InRoom()) return false;
    for (const auto& [key, value] : changed) impl_->room.customProperties[key] = value;
    Writer w = Op(ClientOp::SetRoomProperties);
    WriteProperties(w, changed);
    return impl_->Send(w);
}

// An actor number not in the list skips the local change, yet the message is still sent.
bool RelayClient::SetPlayerProperties(int actorNumber, const Properties& changed) {
    if (!InRoom()) return false;
    if (Player* p = impl_->FindPlayer(actorNumber))
        for (const auto& [key, value] : changed) p->customProperties[key] = value;
    Writer w = Op(ClientOp::SetPlayerProperties);
    w.Int(actorNumber);
    WriteProperties(w, changed);
    return impl_->Send(w);
}

// Both flags travel in one message, so changing one has to send the present value of the other
// along with it.
bool RelayClient::SetRoomVisible(bool visible) {
    if (!InRoom()) return false;
    impl_->room.isVisible = visible;
    Writer w = Op(ClientOp::SetRoomFlags);
    w.Bool(impl_->room.isVisible);
    w.Bool(impl_->room.isOpen);
    return impl_->Send(w);
}

bool RelayClient::SetRoomOpen(bool open) {
    if (!InRoom()) return false;
    impl_->room.isOpen = open;
    Writer w = Op(ClientOp::SetRoomFlags);
    w.Bool(impl_->room.isVisible);
    w.Bool(impl_->room.isOpen);
    return impl_->Send(w);
}

// Nothing changes locally until MasterSwitched arrives, so IsMine on scene views keeps its old
// answer until then.
bool RelayClient::SetMasterClient(int actorNumber) {
    if (!InRoom()) return false;
    Writer w = Op(ClientOp::SetMasterClient);
    w.Int(actorNumber);
    return impl_->Send(w);
}

bool RelayClient::FindFriends(const std::vector<std::string>& userIds) {
    if (!IsConnectedAndReady()) return false;
    Writer w = Op(ClientOp::FindFriends);
    // The same limit as in the FriendList handler, which drops longer answers. Of 300 ids, the
    // first 256 are asked for and the rest are left out.
    const std::size_t n = std::min<std::size_t>(userIds.size(), 256);
    w.Packed(static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) w.Text(userIds[i]);
    return impl_->Send(w);
}

// Duplicates are not filtered: a target added twice is called twice, and RemoveCallbackTarget
// takes out both entries.
void RelayClient::AddCallbackTarget(Entity& owner, RelayCallbacks& target) {
    impl_->targets.push_back({Ref<Entity>(&owner), &target});
}

void RelayClient::RemoveCallbackTarget(RelayCallbacks& target) {
    std::erase_if(impl_->targets, [&](const Target& t) { return t.callbacks == &target; });
}

// Each actor has its own block of ids, so players can allocate without asking the server. If
// kViewsPerPlayer were 1000, actor 3 would get 3001 up to 3999 and then 0, which means no id.
// Numbers are not reused within one stay in a room.
int RelayClient::AllocateViewId() {
    if (!InRoom() || impl_->nextView + 1 >= kViewsPerPlayer) return 0;
    return impl_->localActor * kViewsPerPlayer + ++impl_->nextView;
}

RelayView* RelayClient::FindView(int viewId) const {
    auto it = impl_->views.find(viewId);
    return it == impl_->views.end() ? nullptr : it->second.Get();
}

// Applies one packet. Handlers read their fields first, test the reader and the stage next, and
// only then touch state, so a broken or late message is dropped whole. Callbacks come last because
// they may change anything, the connection included.
void RelayClient::Impl::Handle(Reader& r) {
    const auto op = static_cast<ServerOp>(r.U8());
    if (!r.Ok()) return;
    switch (op) {
        case ServerOp::Welcome: {
            r.Text();
            if (!r.Ok() || stage != Stage::Greeting) return;
            stage = Stage::Master;
            Raise([](RelayCallbacks& c) { c.OnConnectedToMaster(); });
            return;
        }
        // Only noted here; the Disconnected event that ends the connection reports it.
        case ServerOp::Refused: {
            const auto cause = static_cast<DisconnectCause>(r.U8());
            r.Text();
            if (r.Ok()) refusedFor = cause;
            return;
        }
        case ServerOp::AuthFailed: {
            const std::string message = r.Text();
            if (r.Ok()) Raise([&](RelayCallbacks& c) { c.OnCustomAuthenticationFailed(message); });
            return;
        }
        // Lobby is accepted as well, because JoinLobby may be called from inside a lobby.
        case ServerOp::LobbyJoined:
            if (stage != Stage::Master && stage != Stage::Lobby) return;
            stage = Stage::Lobby;
            Raise([](RelayCallbacks& c) { c.OnJoinedLobby(); });
            return;
        case ServerOp::LobbyLeft:
            if (stage != Stage::Lobby) return;
            stage = Stage::Master;
            Raise([](RelayCallbacks& c) { c.OnLeftLobby(); });
            return;
        case ServerOp::RoomList: {
            const std::uint32_t n = r.Packed();
            // Checked before the loop, which also stops at the first failed read, so a false count
            // cannot make the list grow without bound.
            if (n > kMaxRoomsPerRegion) return;
            std::vector<RoomInfo> list;
            for (std::uint32_t i = 0; i < n && r.Ok(); ++i) {
                RoomInfo info;
                info.name = r.Text();
                info.playerCount = r.Int();
                info.maxPlayers = r.Int();
                info.isOpen = r.Bool();
                info.isVisible = r.Bool();
                info.lobbyProperties = ReadProperties(r);
                list.push_back(std::move(info));
            }
            if (!r.Ok() || !r.AtEnd()) return;
            // Replaced only once the whole message has been read, so a broken one leaves the
            // previous list in place.
            roomList = std::move(list);
            Raise([&](RelayCallbacks& c) { c.OnRoomListUpdate(roomList); });
            return;
        }
        case ServerOp::RoomCreated:
            // Only in answer to a creation, which is asked from the master or a lobby.
            if (!r.AtEnd() || (stage != Stage::Master && stage != Stage::Lobby)) return;
            Raise([](RelayCallbacks& c) { c.OnCreatedRoom(); });
            return;
        case ServerOp::CreateFailed:
        case ServerOp::JoinFailed:
        case ServerOp::RandomJoinFailed: {
            const int code = r.Int();
            const std::string message = r.Text();
            if (!r.Ok()) return;
            // Only joins by name are queued; the other two failures must not use up an entry.
            if (op == ServerOp::JoinFailed && !namedJoins.empty()) {
                failedJoin = std::move(namedJoins.front());
                namedJoins.pop_front();
            }
            Raise([&](RelayCallbacks& c) {
                if (op == ServerOp::CreateFailed) c.OnCreateRoomFailed(code, message);
                if (op == ServerOp::JoinFailed) c.OnJoinRoomFailed(code, message);
                if (op == ServerOp::RandomJoinFailed) c.OnJoinRandomFailed(code, message);
            });
            failedJoin.clear();
            return;
        }
        // Every way into a room ends here, whether it was created, joined by name or found at
        // random.
        case ServerOp::RoomJoined: {
            Room joined;
            joined.name = r.Text();
            joined.maxPlayers = r.U8();
            joined.isOpen = r.Bool();
            joined.isVisible = r.Bool();
            joined.customProperties = ReadProperties(r);
            const int actor = r.Int();
            const int master = r.Int();
            const std::uint32_t n = r.Packed();
            if (n > kMaxRoomPlayers) return;
            for (std::uint32_t i = 0; i < n && r.Ok(); ++i) joined.players.push_back(ReadPlayer(r));
            // A join is asked from the master or a lobby; in any other stage the message is stray.
            if (!r.Ok() || !r.AtEnd() || (stage != Stage::Master && stage != Stage::Lobby)) return;
            // The asks still open were sent before this entry and are ignored by the server now.
            namedJoins.clear();
            // The room has to be in place before SetMaster and FindPlayer, which work on its
            // player list. The stage follows last, so InRoom turns true only with a complete room.
            room = std::move(joined);
            localActor = actor;
            nextView = 0;
            SetMaster(master);
            for (Player& p : room.players) p.isLocal = p.actorNumber == actor;
            // The name held here wins over the one in the message, which may be older.
            if (Player* me = FindPlayer(actor)) me->nickName = nick;
            stage = Stage::Room;
            Raise([](RelayCallbacks& c) { c.OnJoinedRoom(); });
            return;
        }
        // The stage goes to Master even if the room was entered from a lobby, so a lobby has to be
        // joined again.
        case ServerOp::RoomLeft:
            if (stage != Stage::Room) return;
            DropRoom();
            stage = Stage::Master;
            Raise([](RelayCallbacks& c) { c.OnLeftRoom(); });
            // Back on the master server, as after connecting.
            Raise([](RelayCallbacks& c) { c.OnConnectedToMaster(); });
            return;
        case ServerOp::PlayerEntered: {
            Player p = ReadPlayer(r);
            // An actor already listed is dropped, which keeps actor numbers unique in the list.
            if (!r.Ok() || !r.AtEnd() || stage != Stage::Room || FindPlayer(p.actorNumber)) return;
            room.players.push_back(p);
            Raise([&](RelayCallbacks& c) { c.OnPlayerEnteredRoom(p); });
            return;
        }
        case ServerOp::PlayerLeft: {
            const int actor = r.Int();
            if (!r.Ok() || stage != Stage::Room) return;
            auto it = std::find_if(room.players.begin(), room.players.end(),
                                   [&](const Player& p) { return p.actorNumber == actor; });
            if (it == room.players.end()) return;
            // Copied before the erase because the callback still needs the player, who is no
            // longer in the room's list by then.
            const Player gone = *it;
            room.players.erase(it);
            DestroyViewsOf(actor);
            Raise([&](RelayCallbacks& c) { c.OnPlayerLeftRoom(gone); });
            return;
        }
        case ServerOp::MasterSwitched: {
            const int actor = r.Int();
            if (!r.Ok() || stage != Stage::Room || !FindPlayer(actor)) return;
            // A repeat naming the present master keeps the previous master and the time of the
            // switch, though the callback is still raised.
            if (actor != room.masterClientId) {
                room.previousMasterClientId = room.masterClientId;
                room.masterSwitchedAt = device.Time().UnscaledTime();
            }
            SetMaster(actor);
            const Player master = *FindPlayer(actor);
            Raise([&](RelayCallbacks& c) { c.OnMasterClientSwitched(master); });
            return;
        }
        case ServerOp::RoomProperties: {
            r.Int();
            const Properties changed = ReadProperties(r);
            if (!r.Ok() || !r.AtEnd() || stage != Stage::Room) return;
            for (const auto& [key, value] : changed) room.customProperties[key] = value;
            Raise([&](RelayCallbacks& c) { c.OnRoomPropertiesUpdate(changed); });
            return;
        }
        case ServerOp::PlayerProperties: {
            r.Int();
            const int actor = r.Int();
            const Properties changed = ReadProperties(r);
            // Needs no stage test: outside a room the player list is empty, so the lookup gives
            // null and the message is dropped.
            Player* p = FindPlayer(actor);
            if (!r.Ok() || !r.AtEnd() || !p) return;
            for (const auto& [key, value] : changed) p->customProperties[key] = value;
            const Player copy = *p;
            Raise([&](RelayCallbacks& c) { c.OnPlayerPropertiesUpdate(copy, changed); });
            return;
        }
        case ServerOp::NickChanged: {
            const int actor = r.Int();
            const std::string name = r.Text();
            if (Player* p = FindPlayer(actor); r.Ok() && r.AtEnd() && stage == Stage::Room && p) p->nickName = name;
            return;
        }
        case ServerOp::Rpc: {
            MessageInfo info;
            info.senderActor = r.Int();
            const int viewId = r.Int();
            const std::string method = r.Text();
            const std::vector<Value> args = ReadValues(r);
            const std::uint64_t ms = r.U32() | (static_cast<std::uint64_t>(r.U32()) << 32);
            if (!r.Ok() || !r.AtEnd() || stage != Stage::Room) return;
            // Milliseconds to seconds: 1500 becomes 1.5.
            info.sentServerTime = static_cast<double>(ms) / 1000;
            auto it = views.find(viewId);
            if (it == views.end() || !it->second) return;  // an unknown view drops the call
            RelayMethods::Dispatch(it->second->Object(), method, args, info);
            return;
        }
        case ServerOp::Stream: {
            MessageInfo info;
            info.senderActor = r.Int();
            const int viewId = r.Int();
            Stream stream;
            stream.values = ReadValues(r);
            if (!r.Ok() || !r.AtEnd() || stage != Stage::Room) return;
            auto it = views.find(viewId);
            RelayView* view = it == views.end() ? nullptr : it->second.Get();
            // Only the owner's values count. For a scene view that is the present master, so a
            // stream still under way from the former one is dropped.
            if (!view || view->ownerActorNr() != info.senderActor) return;
            if (auto* observed = dynamic_cast<RelayObserved*>(view->observed.Get()))
                observed->OnSerializeView(stream, info);
            return;
        }
        case ServerOp::FriendList: {
            const std::uint32_t n = r.Packed();
            if (n > 256) return;
            std::vector<FriendInfo> list;
            for (std::uint32_t i = 0; i < n && r.Ok(); ++i) {
                FriendInfo f;
                f.userId = r.Text();
                f.isOnline = r.Bool();
                f.room = r.Text();
                f.isInRoom = !f.room.empty();
                list.push_back(std::move(f));
            }
            if (!r.Ok() || !r.AtEnd()) return;
            friends = std::move(list);
            Raise([&](RelayCallbacks& c) { c.OnFriendListUpdate(friends); });
            return;
        }
        case ServerOp::Pong:
            return;
    }
}

void RelayClient::OnFrameStart() {
    // The list is emptied before the callbacks run, so a Disconnect made inside one is kept for
    // the next frame instead of changing the list being walked.
    for (DisconnectCause cause : std::exchange(impl_->pendingDisconnects, {}))
        impl_->Raise([&](RelayCallbacks& c) { c.OnDisconnected(cause); });
    if (!impl_->endpoint) return;
    // The endpoint is tested again on each turn, since a callback may call Disconnect and destroy
    // it.
    for (net::NetEvent e; impl_->endpoint && impl_->endpoint->Poll(e);) {
        switch (e.kind) {
            case net::NetEvent::Kind::Connected:
                // Sent before OnConnected is raised, so credentials set in that callback find the
                // stage at Greeting and follow as Authenticate.
                impl_->Hello();
                impl_->Raise([](RelayCallbacks& c) { c.OnConnected(); });
                break;
            case net::NetEvent::Kind::Disconnected: {
                // Read before the stage is reset, as it picks both callback and cause. Without a
                // refusal, a loss in a room gives OnDisconnected with ServerTimeout, and one
                // during the greeting gives OnConnectFailed with ServerUnreachable.
                const bool greeted = impl_->stage >= Stage::Master;
                DisconnectCause cause = impl_->refusedFor;
                if (cause == DisconnectCause::None)
                    cause = greeted ? DisconnectCause::ServerTimeout : DisconnectCause::ServerUnreachable;
                // All state is cleared before the callback, which may therefore connect again at
                // once; the return below leaves the events of that new endpoint to the next frame.
                impl_->endpoint.reset();
                impl_->peer = 0;
                impl_->stage = Stage::Disconnected;
                impl_->DropRoom();
                if (greeted) {
                    impl_->Raise([&](RelayCallbacks& c) { c.OnDisconnected(cause); });
                } else {
                    impl_->Raise([&](RelayCallbacks& c) { c.OnConnectFailed(cause); });
                }
                return;
            }
            case net::NetEvent::Kind::Received:
                ReceiveForTest(e.bytes);
                break;
        }
    }
    // Whatever the relay answered has been read above: still no answer is a failure, as the
    // transport's own would be.
    if (impl_->endpoint && impl_->stage == Stage::Connecting &&
        std::chrono::steady_clock::now() - impl_->connectingSince >= std::chrono::milliseconds(kTimeoutMs)) {
        // No DropRoom is needed, because a room or an open join ask cannot exist while still
        // connecting.
        impl_->endpoint.reset();
        impl_->peer = 0;
        impl_->stage = Stage::Disconnected;
        impl_->Raise([](RelayCallbacks& c) { c.OnConnectFailed(DisconnectCause::ServerUnreachable); });
    }
}

// Works without an endpoint, but is not only for tests: the poll loop passes each received packet
// through here too.
void RelayClient::ReceiveForTest(std::span<const std::uint8_t> packet) {
    Reader r(packet, kMaxPropertyBytes);
    impl_->Handle(r);
}

void RelayClient::OnEndOfFrame() {
    if (!impl_->endpoint) return;
    const double now = impl_->device.Time().UnscaledTime();
    if (InRoom() && now >= impl_->nextStream) {
        // Counted from now and not from the missed due time, so a slow frame is not followed by a
        // burst. A rate of 10 gives a round every 0.1 seconds; a rate of 0 or less is taken as 1.
        impl_->nextStream = now + 1.0 / std::max(SerializationRate, 1);
        for (auto& [id, ref] : impl_->views) {
            RelayView* view = ref.Get();
            if (!view || view->synchronization == RelayView::Sync::Off || !view->IsMine()) continue;
            auto* observed = dynamic_cast<RelayObserved*>(view->observed.Get());
            if (!observed) continue;
            Stream stream;
            stream.isWriting = true;
            observed->OnSerializeView(stream, MessageInfo{impl_->localActor});
            // A stream with too many values is left out for this round, not cut short.
            if (stream.values.size() > kMaxCallArguments) continue;
            Writer w = Op(ClientOp::Stream);
            w.Int(id);
            WriteValues(w, stream.values);
            impl_->Send(w, view->synchronization == RelayView::Sync::Reliable);
        }
    }
    // Runs whether or not a stream round was due, so that requests made during the frame go out
    // too.
    impl_->endpoint->Flush();
}

// ---- views ----

int RelayView::ownerActorNr() const {
    if (isSceneView()) {
        const Room* room = RelayClient::Of(Device::Current()).CurrentRoom();
        return room ? room->masterClientId : 0;
    }
    return viewId / kViewsPerPlayer;
}

bool RelayView::IsMine() const {
    const Player* me = RelayClient::Of(Device::Current()).LocalPlayer();
    return me && ownerActorNr() == me->actorNumber;
}

// A view without an id is skipped, so one that gets its id after Start has to be enrolled again.
// With a duplicate id, the later view takes the entry.
void RelayView::Enrol() {
    if (viewId <= 0) return;
    RelayClient& client = RelayClient::Of(Device::Current());
    client.impl_->views[viewId] = this;
}

void RelayView::Start() { Enrol(); }

void RelayView::OnDestroy() {
    RelayClient* client = Device::Current().Find<RelayClient>();
    if (!client) return;
    auto it = client->impl_->views.find(viewId);
    // The entry may belong to a later view with the same id, which has to stay reachable.
    if (it != client->impl_->views.end() && it->second.Get() == this) client->impl_->views.erase(it);
}

// Does nothing outside a room, without an id or with too many arguments. A targetActor other than
// 0 names a single player and rules out the local run. That run gets only the sender in its info,
// no server time.
void RelayView::Send(std::string_view method, RpcTarget target, int targetActor, std::vector<Value> args) {
    RelayClient& client = RelayClient::Of(Device::Current());
    const Player* me = client.LocalPlayer();
    if (!me || viewId <= 0 || args.size() > kMaxCallArguments) return;
    // A call to all runs here first, inside the send.
    if (targetActor == 0 && (target == RpcTarget::All || target == RpcTarget::AllBuffered))
        RelayMethods::Dispatch(Object(), method, args, MessageInfo{me->actorNumber});
    Writer w = Op(ClientOp::Rpc);
    w.Int(viewId);
    w.Text(method);
    w.U8(static_cast<std::uint8_t>(target));
    w.Int(targetActor);
    WriteValues(w, args);
    client.impl_->Send(w);
}

// Values come out in the order they were written, so reader and writer have to agree on it.
// Reading past the end gives an empty value.
Value Stream::ReceiveNext() {
    if (next >= values.size()) return std::monostate{};
    return values[next++];
}

// ---- methods by name ----

namespace {

// The types are positions among the alternatives of Value, compared in Dispatch with the index of
// each argument.
struct Method {
    std::vector<std::size_t> types;
    RelayMethods::Invoker invoke;
};

// A static inside a function is built on first use, so registration during static initialization
// finds the table ready. std::less<> lets Dispatch look up a string_view without building a
// string.
std::map<std::type_index, std::map<std::string, std::vector<Method>, std::less<>>>& Methods() {
    static std::map<std::type_index, std::map<std::string, std::vector<Method>, std::less<>>> table;
    return table;
}

}  // namespace

// The same name adds an overload, and Dispatch tries overloads in order of registration.
void RelayMethods::Register(std::type_index cls, std::string_view name, std::vector<std::size_t> types,
                            Invoker invoker) {
    Methods()[cls][std::string(name)].push_back({std::move(types), std::move(invoker)});
}

std::vector<RelayMethods::Signature> RelayMethods::Signatures() {
    std::vector<Signature> all;
    for (const auto& [cls, named] : Methods())
        for (const auto& [name, methods] : named)
            for (const Method& m : methods) all.push_back({name, m.types});
    // Sorted first because unique removes only neighbours; it also makes the result independent of
    // the order of the type keys. The class is not part of a signature, so equal methods of two
    // classes appear once.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// Runs at most one overload on each component, but on every live component that has a fitting one.
// Returns whether anything ran.
bool RelayMethods::Dispatch(SceneObject& object, std::string_view name, const std::vector<Value>& args,
                            const MessageInfo& info) {
    bool ran = false;
    // Gathered before any call, so a method that adds components does not disturb the walk.
    std::vector<Component*> components;
    for (auto& c : object.Components())
        if (c->Alive()) components.push_back(c.get());
    for (Component* c : components) {
        // The lookup uses the exact class of the component; methods registered for a base class
        // are not found.
        auto cls = Methods().find(typeid(*c));
        if (cls == Methods().end()) continue;
        auto named = cls->second.find(name);
        if (named == cls->second.end()) continue;
        for (const Method& m : named->second) {
            if (m.types.size() != args.size()) continue;
            bool fits = true;
            // Arguments have to match exactly, as nothing is converted from one alternative to
            // another.
            for (std::size_t i = 0; i < args.size() && fits; ++i) fits = args[i].index() == m.types[i];
            if (!fits) continue;
            m.invoke(*c, args, info);
            ran = true;
            break;
        }
    }
    return ran;
}

}  // namespace engine::relay
