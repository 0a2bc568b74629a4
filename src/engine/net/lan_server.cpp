/*
 * Runs the host's side: it accepts links, gives networked objects their ids and keeps the copies
 * on ready clients up to date. OnFrameStart takes events from the endpoint and passes packets to
 * the handlers; OnEndOfFrame sends the state that changed. A client learns of an object from Spawn
 * if it is ready by then, otherwise from SetClientReady. The host's own client is a
 * LocalConnection in the same list, but it shares the server's objects instead of receiving
 * copies. Listen has to succeed before Spawn does anything.
 */
#include <algorithm>
#include <map>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/lan_internal.h"
#include "engine/scene/scene.h"

namespace engine::lan {

using detail::IdentityAccess;

// connections owns the links; local points into it and must be cleared when its entry goes.
// References in spawned can turn null, and OnEndOfFrame clears those out. Net ids start at 1
// because 0 marks an object without one.
struct LanServer::Impl {
    Device& device;
    std::unique_ptr<net::Endpoint> endpoint;
    std::vector<std::unique_ptr<Connection>> connections;  ///< in the order they came
    detail::LocalConnection* local = nullptr;
    std::unordered_map<std::uint16_t, Handler> handlers;
    std::map<std::uint32_t, Ref<NetIdentity>> spawned;
    std::uint32_t nextNetId = 1;
    int nextConnectionId = 1;

    explicit Impl(Device& d) : device(d) {}

    Connection* ByPeer(net::PeerId peer) {
        for (auto& c : connections)
            if (auto* r = dynamic_cast<detail::RemoteConnection*>(c.get()); r && r->Peer() == peer) return c.get();
        return nullptr;
    }
    NetIdentity* Spawned(std::uint32_t netId) {
        auto it = spawned.find(netId);
        return it == spawned.end() ? nullptr : it->second.Get();
    }
};

namespace detail {

// UpdateVars names a behaviour by its position in this list, so a position must mean the same
// component on the client.
std::vector<LanBehaviour*> BehavioursOf(SceneObject& object) {
    std::vector<LanBehaviour*> found;
    for (auto& c : object.Components())
        if (c->Alive())
            if (auto* b = dynamic_cast<LanBehaviour*>(c.get())) found.push_back(b);
    return found;
}

}  // namespace detail

namespace {

/// The initial state of every LAN behaviour of the object: a count, then each one's bytes with
/// their length.
void WriteInitialStates(net::Writer& w, SceneObject& object) {
    const auto behaviours = detail::BehavioursOf(object);
    w.Packed(static_cast<std::uint32_t>(behaviours.size()));
    for (LanBehaviour* b : behaviours) {
        // Written apart first, as the length has to precede the bytes: two behaviours with 2 and 5
        // bytes give the count 2, then 2 with its bytes, then 5 with its bytes.
        net::Writer state;
        b->OnSerialize(state, true);
        w.Packed(static_cast<std::uint32_t>(state.Size()));
        w.Raw(state.Bytes());
    }
}

}  // namespace

LanServer::LanServer(Device& device) : impl_(std::make_unique<Impl>(device)) {
    RegisterHandler(MsgType::Command, [this](Message& m) {
        net::Reader& r = *m.reader;
        const std::uint32_t id = r.Packed();
        const std::uint32_t netId = r.Packed();
        if (!r.Ok()) return;
        NetIdentity* identity = impl_->Spawned(netId);
        if (!identity) return;
        // Commands come only from the client that owns the object.
        if (identity->connectionToClient() != m.connection) return;
        // A placeholder that FindMessage overwrites on a hit; the class then picks the component,
        // and the receiver reads its arguments from what is left in r.
        std::type_index cls = typeid(void);
        const LanBehaviour::Receiver receive = LanBehaviour::FindMessage(LanBehaviour::Kind::Command, id, &cls);
        if (!receive) return;
        LanBehaviour* target = detail::ComponentOfClass(identity->Object(), cls);
        if (target) receive(*target, r);
    });
}

LanServer::~LanServer() = default;

LanServer& LanServer::Of(Device& device) {
    if (LanServer* found = device.Find<LanServer>()) return *found;
    return device.Add<LanServer>(device);
}

bool LanServer::Listen(std::uint16_t port, const std::string& bindHost, std::size_t maxConnections) {
    // A server already listening keeps its port and limits; the new arguments have no effect.
    if (impl_->endpoint) return true;
    impl_->endpoint = net::Endpoint::Listen(
        {bindHost, port},
        {.channels = kChannelCount, .maxPeers = maxConnections, .timeoutMs = 10000, .maxPacketBytes = kMaxFrameBytes});
    return impl_->endpoint != nullptr;
}

bool LanServer::active() const { return impl_->endpoint != nullptr; }
bool LanServer::localClientActive() const { return impl_->local && impl_->local->IsConnected(); }
std::uint16_t LanServer::Port() const { return impl_->endpoint ? impl_->endpoint->Port() : 0; }

void LanServer::DisconnectAll() {
    // A copy taken before the links close: Connections leaves out closed ones, and
    // ForgetConnection erases from the list it is built from.
    auto connections = Connections();
    for (Connection* c : connections) c->Disconnect();
    if (impl_->endpoint) impl_->endpoint->Flush();
    // Sockets give no notice for links this side closed: forget them here.
    for (Connection* c : connections)
        if (dynamic_cast<detail::RemoteConnection*>(c)) ForgetConnection(*c);
}

// Links go before the endpoint they were made with. Spawned objects stay in the scene with their
// ids and just lose their server role.
void LanServer::Shutdown() {
    DisconnectAll();
    if (impl_->local) impl_->local->Disconnect();
    impl_->connections.clear();
    impl_->local = nullptr;
    impl_->endpoint.reset();
    for (auto& [netId, ref] : impl_->spawned)
        if (NetIdentity* id = ref.Get()) IdentityAccess::SetServer(*id, false, nullptr);
    impl_->spawned.clear();
}

void LanServer::Reset() {
    Shutdown();
    impl_->handlers.clear();
}

void LanServer::RegisterHandler(std::uint16_t type, Handler handler) { impl_->handlers[type] = std::move(handler); }
void LanServer::UnregisterHandler(std::uint16_t type) { impl_->handlers.erase(type); }

// Returns a copy, so a caller can forget links while walking it; each pointer lasts until its
// connection is forgotten.
std::vector<Connection*> LanServer::Connections() const {
    std::vector<Connection*> all;
    for (auto& c : impl_->connections)
        if (c->IsConnected()) all.push_back(c.get());
    return all;
}

void LanServer::SendToAll(std::uint16_t type, const net::Writer& body, std::uint8_t channel) {
    for (Connection* c : Connections()) c->Send(type, body, channel);
}

void LanServer::SendToReady(std::uint16_t type, const net::Writer& body, std::uint8_t channel) {
    for (Connection* c : Connections())
        if (c->isReady) c->Send(type, body, channel);
}

namespace {

/// Makes the object's copy on one client: a message to a remote client; on the host the server's
/// object is the client's too.
void ShowTo(Connection& c, NetIdentity& id, LanClient& hostClient) {
    if (dynamic_cast<detail::LocalConnection*>(&c)) {
        hostClient.AdoptHostObject(id);
        return;
    }
    net::Writer w;
    w.Packed(id.netId);
    // An object placed in the scene is named by its sceneId; a prefab copy needs its asset id and
    // place to be made. The same test picks the message type below, and the two must agree.
    if (id.sceneId != 0) {
        w.Packed(id.sceneId);
    } else {
        w.Text(id.assetId);
        w.Vec3(id.Object().GetTransform().Position());
        w.Quat(id.Object().GetTransform().Rotation());
    }
    WriteInitialStates(w, id.Object());
    c.Send(id.sceneId != 0 ? MsgType::ObjectSpawnScene : MsgType::ObjectSpawn, w);
}

// Sent after ShowTo, so the object is announced before its ownership. The controller id is -1 for
// one the client owns without it being a player.
void TellOwner(Connection& c, NetIdentity& id, LanClient& hostClient) {
    if (dynamic_cast<detail::LocalConnection*>(&c)) {
        hostClient.AdoptHostOwnership(id);
        return;
    }
    net::Writer w;
    w.Packed(id.netId);
    w.Int(id.playerControllerId());
    c.Send(MsgType::Owner, w);
}

}  // namespace

// Without a NetIdentity or a running server nothing happens. An owning connection must be set
// beforehand, since it is read here to decide whom to tell.
void LanServer::Spawn(SceneObject& object) {
    NetIdentity* id = object.GetComponent<NetIdentity>();
    if (!id || !active()) return;
    // An object keeps its first id, so spawning it again sends it to ready clients anew but
    // doesn't rerun OnStartServer.
    if (id->netId == 0) id->netId = impl_->nextNetId++;
    const bool fresh = !impl_->Spawned(id->netId);
    impl_->spawned[id->netId] = id;
    IdentityAccess::SetServer(*id, true, id->connectionToClient());
    // The server drives what no client owns.
    if (!id->connectionToClient()) IdentityAccess::SetOwner(*id, id->isLocalPlayer(), true, id->playerControllerId());
    // Runs before ShowTo, so what OnStartServer sets is part of the initial state.
    if (fresh)
        for (LanBehaviour* b : detail::BehavioursOf(object)) b->OnStartServer();
    LanClient& hostClient = LanClient::Of(impl_->device);
    for (Connection* c : Connections()) {
        if (!c->isReady) continue;
        ShowTo(*c, *id, hostClient);
        if (id->connectionToClient() == c) TellOwner(*c, *id, hostClient);
    }
}

bool LanServer::SpawnWithClientAuthority(SceneObject& object, Connection& owner) {
    NetIdentity* id = object.GetComponent<NetIdentity>();
    if (!id) return false;
    IdentityAccess::SetConnectionToClient(*id, &owner, -1);
    Spawn(object);
    return true;
}

// The object is destroyed even when it was never spawned; clients hear of it only if it was. The
// host's client shares the object and needs no message.
void LanServer::Destroy(SceneObject& object) {
    NetIdentity* id = object.GetComponent<NetIdentity>();
    if (id && id->netId != 0 && impl_->Spawned(id->netId)) {
        for (LanBehaviour* b : detail::BehavioursOf(object)) b->OnNetworkDestroy();
        net::Writer w;
        w.Packed(id->netId);
        for (Connection* c : Connections())
            if (c->isReady && !dynamic_cast<detail::LocalConnection*>(c)) c->Send(MsgType::ObjectDestroy, w);
        impl_->spawned.erase(id->netId);
    }
    engine::Destroy(object);
}

bool LanServer::AddPlayerForConnection(Connection& connection, SceneObject& player, short controllerId) {
    NetIdentity* id = player.GetComponent<NetIdentity>();
    if (!id || controllerId < 0 || controllerId > 32) return false;
    // Grows to reach the index: id 2 on an empty list gives three entries, with 0 and 1 empty.
    if (connection.playerControllers.size() <= static_cast<std::size_t>(controllerId))
        connection.playerControllers.resize(controllerId + 1);
    connection.playerControllers[controllerId] = id;
    IdentityAccess::SetConnectionToClient(*id, &connection, controllerId);
    Spawn(player);
    return true;
}

// Overwrites the controller entry; the former player stays spawned and keeps its owner.
bool LanServer::ReplacePlayerForConnection(Connection& connection, SceneObject& player, short controllerId) {
    return AddPlayerForConnection(connection, player, controllerId);
}

void LanServer::SpawnObjects() {
    for (NetIdentity* id : FindObjectsOfType<NetIdentity>(true))
        if (id->sceneId != 0) Spawn(id->Object());
}

// Brings a client up to date with what is already spawned. A repeated call is ignored, so copies
// aren't sent twice, until SetAllClientsNotReady clears the flag. SpawnFinished goes last, after
// the objects it closes off.
void LanServer::SetClientReady(Connection& connection) {
    if (connection.isReady) return;
    connection.isReady = true;
    LanClient& hostClient = LanClient::Of(impl_->device);
    for (auto& [netId, ref] : impl_->spawned) {
        NetIdentity* id = ref.Get();
        if (!id) continue;
        ShowTo(connection, *id, hostClient);
        if (id->connectionToClient() == &connection) TellOwner(connection, *id, hostClient);
    }
    if (!dynamic_cast<detail::LocalConnection*>(&connection)) connection.Send(MsgType::SpawnFinished, net::Writer{});
}

void LanServer::SetAllClientsNotReady() {
    for (Connection* c : Connections()) c->isReady = false;
    net::Writer none;
    SendToAll(MsgType::NotReady, none);
}

Connection& LanServer::AcceptLocal(LocalDeliver toClient) {
    auto local = std::make_unique<detail::LocalConnection>(std::move(toClient));
    // Remote ids start at 1, so 0 belongs to the host's own client.
    local->connectionId = 0;
    local->address = "localClient";
    impl_->local = local.get();
    Connection& c = *local;
    impl_->connections.insert(impl_->connections.begin(), std::move(local));
    onConnect(c);
    return c;
}

void LanServer::HandleLocal(std::uint16_t type, std::uint8_t channel, std::span<const std::uint8_t> body) {
    if (impl_->local) detail::Dispatch(*impl_->local, type, channel, body, impl_->handlers);
}

void LanServer::DropLocal() {
    detail::LocalConnection* local = impl_->local;
    if (!local) return;
    // Cleared first, so a nested call returns at once; the connection itself lives until the
    // erase, after the listeners have seen it.
    impl_->local = nullptr;
    local->Drop();
    onDisconnect(*local);
    std::erase_if(impl_->connections, [&](const auto& c) { return c.get() == local; });
}

void LanServer::OnFrameStart() {
    if (!impl_->endpoint) return;
    // A handler may shut the server down, so the endpoint is tested again before each poll.
    for (net::NetEvent e; impl_->endpoint && impl_->endpoint->Poll(e);) {
        switch (e.kind) {
            case net::NetEvent::Kind::Connected: {
                if (e.data != detail::CompatibilityHash()) {
                    // Another build of the game: its messages would not mean the same here.
                    impl_->endpoint->Disconnect(e.peer, 1, true);
                    break;
                }
                auto c = std::make_unique<detail::RemoteConnection>(*impl_->endpoint, e.peer);
                c->connectionId = impl_->nextConnectionId++;
                const std::string address = impl_->endpoint->PeerAddress(e.peer);
                // Cuts the port at the last colon, as an IPv6 address has colons of its own;
                // "host:7777" becomes "host".
                c->address = address.substr(0, address.rfind(':'));
                Connection& ref = *c;
                impl_->connections.push_back(std::move(c));
                onConnect(ref);
                break;
            }
            case net::NetEvent::Kind::Disconnected: {
                Connection* c = impl_->ByPeer(e.peer);
                if (!c) break;
                static_cast<detail::RemoteConnection*>(c)->Drop();
                ForgetConnection(*c);
                break;
            }
            case net::NetEvent::Kind::Received:
                if (Connection* c = impl_->ByPeer(e.peer)) ReceiveForTest(*c, e.bytes, e.channel);
                break;
        }
    }
    // Links this side closed bring no notice from the socket: they are forgotten here.
    std::vector<Connection*> closed;
    // Collected first, because ForgetConnection erases from the list being walked.
    for (auto& c : impl_->connections)
        if (!c->IsConnected() && dynamic_cast<detail::RemoteConnection*>(c.get())) closed.push_back(c.get());
    for (Connection* c : closed) ForgetConnection(*c);
}

// Live traffic from OnFrameStart passes through here as well. A packet with an unknown channel or
// a bad frame is dropped without notice.
void LanServer::ReceiveForTest(Connection& from, std::span<const std::uint8_t> packet, std::uint8_t channel) {
    std::uint16_t type;
    std::span<const std::uint8_t> body;
    if (channel < kChannelCount && detail::Unframe(packet, type, body))
        detail::Dispatch(from, type, channel, body, impl_->handlers);
}

// Listeners run first, while the players still exist. Those are then destroyed, whereas other
// objects the client owned stay spawned without an owner. The erase frees c, so it comes last and
// callers can't use c afterwards.
void LanServer::ForgetConnection(Connection& c) {
    onDisconnect(c);
    for (auto& player : c.playerControllers)
        if (NetIdentity* id = player.Get()) Destroy(id->Object());
    for (auto& [netId, ref] : impl_->spawned)
        if (NetIdentity* id = ref.Get(); id && id->connectionToClient() == &c)
            IdentityAccess::SetConnectionToClient(*id, nullptr, -1);
    std::erase_if(impl_->connections, [&](const auto& p) { return p.get() == &c; });
}

void LanServer::OnEndOfFrame() {
    if (!active()) return;
    const double now = impl_->device.Time().UnscaledTime();
    for (auto it = impl_->spawned.begin(); it != impl_->spawned.end();) {
        NetIdentity* id = it->second.Get();
        if (!id) {
            it = impl_->spawned.erase(it);
            continue;
        }
        const auto behaviours = detail::BehavioursOf(id->Object());
        for (std::size_t k = 0; k < behaviours.size(); ++k) {
            LanBehaviour& b = *behaviours[k];
            if (b.syncVarDirtyBits() == 0) continue;
            // A negative time means nothing was sent yet, so the first change goes at once. With
            // an interval of 0.1 and a last send at 5.00, a change at 5.05 waits with its bits
            // still set and a frame at 5.12 sends it.
            double& last = IdentityAccess::LastSend(b);
            if (last >= 0 && now - last < b.GetNetworkSendInterval()) continue;
            net::Writer state;
            if (b.OnSerialize(state, false)) {
                net::Writer w;
                w.Packed(id->netId);
                w.Packed(static_cast<std::uint32_t>(k));
                w.Raw(state.Bytes());
                for (Connection* c : Connections())
                    if (c->isReady && !dynamic_cast<detail::LocalConnection*>(c))
                        c->Send(MsgType::UpdateVars, w, b.GetNetworkChannel());
            }
            // Cleared even if nobody received it: a client that gets ready later is given the full
            // state by SetClientReady.
            b.ClearAllDirtyBits();
            last = now;
        }
        ++it;
    }
    if (impl_->endpoint) impl_->endpoint->Flush();
}

NetIdentity* LanServer::FindSpawned(std::uint32_t netId) const { return impl_->Spawned(netId); }

}  // namespace engine::lan
