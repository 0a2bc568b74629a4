/*
 * Runs the client role of a device, either over a socket or as a direct link to the server in the
 * same process. Frames from both sources end in detail::Dispatch, which picks one of the handlers
 * registered in the constructor. Those handlers create, update and destroy the networked objects
 * kept in a table by netId. On a host that table points at the server's own objects, so teardown
 * and ownership treat the local link differently. Connect only starts an attempt, which
 * OnFrameStart completes when it polls the endpoint.
 */
#include <map>

#include "engine/core/log.h"
#include "engine/net/lan_internal.h"
#include "engine/scene/scene.h"

namespace engine::lan {

using detail::IdentityAccess;

struct LanClient::Impl {
    Device& device;
    // Set only by Connect; a local link leaves it null, which is how the frame hooks know there is
    // nothing to poll or flush. RemoteConnection keeps a plain pointer to it.
    std::unique_ptr<net::Endpoint> endpoint;
    std::unique_ptr<Connection> connection;
    // True from the start of an attempt, while connected waits for the link itself. A failed or
    // lost link leaves this true until Disconnect.
    bool active = false;
    bool connected = false;
    bool ready = false;
    std::unordered_map<std::uint16_t, Handler> handlers;
    // A Ref may come up empty once its object is gone, so Object can return null for an id that
    // still has an entry.
    std::map<std::uint32_t, Ref<NetIdentity>> objects;
    std::unordered_map<std::string, Ref<SceneObject>> prefabs;

    explicit Impl(Device& d) : device(d) {}

    NetIdentity* Object(std::uint32_t netId) {
        auto it = objects.find(netId);
        return it == objects.end() ? nullptr : it->second.Get();
    }
    bool IsLocal() const { return dynamic_cast<detail::LocalConnection*>(connection.get()) != nullptr; }

    /// Forgets every copy; a remote client's spawned copies go with it.
    void DropObjects() {
        for (auto& [netId, ref] : objects) {
            NetIdentity* id = ref.Get();
            if (!id) continue;
            IdentityAccess::SetClient(*id, false, nullptr);
            if (IsLocal()) continue;  // the server's own objects
            // A sceneId of 0 marks a copy made from a prefab, which is destroyed. A scene object
            // stays, with its netId and ownership cleared, so a later ObjectSpawnScene can claim
            // it again.
            if (id->sceneId == 0) {
                engine::Destroy(id->Object());
            } else {
                id->netId = 0;
                IdentityAccess::SetOwner(*id, false, false, -1);
            }
        }
        objects.clear();
    }
};

namespace {

/// Reads the initial states that WriteInitialStates wrote; false when they do not fit the object.
bool ReadInitialStates(net::Reader& r, SceneObject& object) {
    // The layout is a count, then a size and that many bytes per behaviour. Two behaviours with
    // states of 3 and 0 bytes arrive as 2, 3, three bytes, 0. The count must equal the object's
    // own, because states are matched by position only.
    const auto behaviours = detail::BehavioursOf(object);
    const std::uint32_t count = r.Packed();
    if (!r.Ok() || count != behaviours.size()) return false;
    for (LanBehaviour* b : behaviours) {
        const std::uint32_t size = r.Packed();
        const auto bytes = r.Raw(size);
        if (!r.Ok()) return false;
        // Each behaviour reads from its own slice, so one that reads too little does not shift the
        // states after it.
        net::Reader state(bytes);
        b->OnDeserialize(state, true);
    }
    // Leftover bytes count as a failure too. By then the behaviours have already taken their
    // states, so a false result does not mean that the object is unchanged.
    return r.AtEnd();
}

void StartClient(NetIdentity& id) {
    for (LanBehaviour* b : detail::BehavioursOf(id.Object())) b->OnStartClient();
}

// Shared by client calls and events. A short message, an unknown object, an unknown id or a
// missing component ends the call silently.
void RunCall(LanBehaviour::Kind kind, Message& m, LanClient& client) {
    net::Reader& r = *m.reader;
    const std::uint32_t id = r.Packed();
    const std::uint32_t netId = r.Packed();
    if (!r.Ok()) return;
    NetIdentity* identity = client.FindObject(netId);
    if (!identity) return;
    std::type_index cls = typeid(void);
    const LanBehaviour::Receiver receive = LanBehaviour::FindMessage(kind, id, &cls);
    if (!receive) return;
    // The receiver gets the component whose class is exactly the registering one, and the reader
    // already stands at the arguments.
    if (LanBehaviour* target = detail::ComponentOfClass(identity->Object(), cls)) receive(*target, r);
}

}  // namespace

LanClient::LanClient(Device& device) : impl_(std::make_unique<Impl>(device)) {
    RegisterHandler(MsgType::ObjectSpawn, [this](Message& m) {
        net::Reader& r = *m.reader;
        const std::uint32_t netId = r.Packed();
        const std::string assetId = r.Text();
        const Vector3 position = r.Vec3();
        const Quaternion rotation = r.Quat();
        if (!r.Ok() || netId == 0) return;
        // A repeated spawn only refreshes the state: no second copy is made and OnStartClient does
        // not run again. Objects entered by AdoptHostObject count as known as well.
        if (NetIdentity* known = impl_->Object(netId)) {
            ReadInitialStates(r, known->Object());
            return;
        }
        auto prefab = impl_->prefabs.find(assetId);
        if (prefab == impl_->prefabs.end() || !prefab->second) return;
        SceneObject& copy = Instantiate(*prefab->second, position, rotation);
        NetIdentity* id = copy.GetComponent<NetIdentity>();
        // A copy whose behaviours do not fit the message is destroyed before it gets a netId or a
        // place in the table.
        if (!id || !ReadInitialStates(r, copy)) {
            engine::Destroy(copy);
            return;
        }
        // The id, client role and table entry are set before StartClient, so OnStartClient can use
        // netId(), isClient() and NetIdentity::Find, and sees the initial state already loaded.
        id->netId = netId;
        IdentityAccess::SetClient(*id, true, m.connection);
        impl_->objects[netId] = id;
        StartClient(*id);
    });
    RegisterHandler(MsgType::ObjectSpawnScene, [this](Message& m) {
        net::Reader& r = *m.reader;
        const std::uint32_t netId = r.Packed();
        const std::uint32_t sceneId = r.Packed();
        if (!r.Ok() || netId == 0 || sceneId == 0) return;
        // Scene objects exist on both sides already, so the message carries no asset or position
        // and the copy is found by its sceneId.
        for (NetIdentity* id : FindObjectsOfType<NetIdentity>(true)) {
            if (id->sceneId != sceneId) continue;
            if (!ReadInitialStates(r, id->Object())) return;
            // Must be worked out before the table is written below, or the object would always
            // look known and OnStartClient would never run.
            const bool fresh = impl_->Object(netId) != id;
            id->netId = netId;
            IdentityAccess::SetClient(*id, true, m.connection);
            impl_->objects[netId] = id;
            if (fresh) StartClient(*id);
            return;
        }
    });
    RegisterHandler(MsgType::ObjectDestroy, [this](Message& m) {
        const std::uint32_t netId = m.reader->Packed();
        if (!m.reader->Ok() || !m.reader->AtEnd()) return;
        NetIdentity* id = impl_->Object(netId);
        if (!id) return;
        // The behaviours are told while the object is still in the table, so a hook can still look
        // it up. The entry then goes before the object does.
        for (LanBehaviour* b : detail::BehavioursOf(id->Object())) b->OnNetworkDestroy();
        impl_->objects.erase(netId);
        engine::Destroy(id->Object());
    });
    RegisterHandler(MsgType::Owner, [this](Message& m) {
        const std::uint32_t netId = m.reader->Packed();
        const int controllerId = m.reader->Int();
        if (!m.reader->Ok() || !m.reader->AtEnd()) return;
        // Ownership applies only to an object that has been spawned here already; for an unknown
        // netId the message is dropped.
        if (NetIdentity* id = impl_->Object(netId)) AdoptHostOwnershipAs(*id, static_cast<short>(controllerId));
    });
    RegisterHandler(MsgType::UpdateVars, [this](Message& m) {
        net::Reader& r = *m.reader;
        const std::uint32_t netId = r.Packed();
        const std::uint32_t index = r.Packed();
        if (!r.Ok()) return;
        NetIdentity* id = impl_->Object(netId);
        if (!id) return;
        // The index counts the object's LAN behaviours in component order, so both sides need the
        // same components in the same order.
        const auto behaviours = detail::BehavioursOf(id->Object());
        if (index >= behaviours.size()) return;
        behaviours[index]->OnDeserialize(r, false);
    });
    RegisterHandler(MsgType::ClientCall, [this](Message& m) { RunCall(LanBehaviour::Kind::ClientCall, m, *this); });
    RegisterHandler(MsgType::SyncEvent, [this](Message& m) { RunCall(LanBehaviour::Kind::Event, m, *this); });
    // Clearing the flag lets the next Ready call send its message again.
    RegisterHandler(MsgType::NotReady, [this](Message&) { impl_->ready = false; });
    RegisterHandler(MsgType::SpawnFinished, [](Message&) {});
}

LanClient::~LanClient() = default;

LanClient& LanClient::Of(Device& device) {
    if (LanClient* found = device.Find<LanClient>()) return *found;
    return device.Add<LanClient>(device);
}

// Drops any earlier link first, then returns without waiting. The link counts as connected only
// when OnFrameStart polls the Connected event, and until then Send returns false.
void LanClient::Connect(const std::string& host, std::uint16_t port) {
    Disconnect();
    impl_->endpoint = net::Endpoint::Open(
        {.channels = kChannelCount, .maxPeers = 1, .timeoutMs = 10000, .maxPacketBytes = kMaxFrameBytes});
    impl_->active = true;
    const net::PeerId peer = impl_->endpoint ? impl_->endpoint->Connect({host, port}, detail::CompatibilityHash()) : 0;
    auto c = std::make_unique<detail::RemoteConnection>(*impl_->endpoint, peer);
    c->address = host;
    c->connectionId = 0;
    impl_->connection = std::move(c);
    // Peer 0 means that no attempt is under way, so onError is raised with code 1 inside this call
    // and no event needs to be awaited.
    if (peer == 0) {
        static_cast<detail::RemoteConnection*>(impl_->connection.get())->Drop();
        onError(*impl_->connection, 1);
    }
}

// Needs a server that is already active; otherwise the old link is gone and the client stays
// inactive.
void LanClient::ConnectLocal() {
    Disconnect();
    LanServer& server = LanServer::Of(impl_->device);
    if (!server.active()) return;
    auto c = std::make_unique<detail::LocalConnection>(
        [&server](std::uint16_t type, std::uint8_t channel, std::span<const std::uint8_t> body) {
            server.HandleLocal(type, channel, body);
        });
    c->address = "localServer";
    c->onDisconnect = [&server] { server.DropLocal(); };
    // The connection and flags are in place before AcceptLocal, because the server's frames are
    // handled inside its sends and may arrive during that call, with answers expected to go out.
    impl_->connection = std::move(c);
    impl_->active = true;
    impl_->connected = true;
    server.AcceptLocal([this](std::uint16_t type, std::uint8_t channel, std::span<const std::uint8_t> body) {
        // The server may hold this callback longer than the client holds its link, so the
        // connection is tested on each frame.
        if (impl_->connection) detail::Dispatch(*impl_->connection, type, channel, body, impl_->handlers);
    });
    onConnect(*impl_->connection);
}

void LanClient::Disconnect() {
    if (!impl_->active) return;
    // Runs while the connection still exists, since IsLocal looks at it to tell the server's
    // objects from remote copies. After a reset, a host would destroy its own server's objects.
    impl_->DropObjects();
    // The order matters: the connection needs the endpoint to announce the end, Flush follows so
    // the notice is not left behind, and only then are both freed.
    if (impl_->connection) impl_->connection->Disconnect();
    if (impl_->endpoint) impl_->endpoint->Flush();
    impl_->endpoint.reset();
    impl_->connection.reset();
    impl_->active = impl_->connected = impl_->ready = false;
}

bool LanClient::active() const { return impl_->active; }
bool LanClient::isConnected() const { return impl_->connected; }
// Null until the link is up, even though the object exists during an attempt. Send relies on this
// to refuse early messages.
Connection* LanClient::connection() const { return impl_->connected ? impl_->connection.get() : nullptr; }

void LanClient::RegisterHandler(std::uint16_t type, Handler handler) { impl_->handlers[type] = std::move(handler); }
void LanClient::UnregisterHandler(std::uint16_t type) { impl_->handlers.erase(type); }

bool LanClient::Send(std::uint16_t type, const net::Writer& body, std::uint8_t channel) {
    Connection* c = connection();
    return c && c->Send(type, body, channel);
}

void LanClient::Ready() {
    if (!connection() || impl_->ready) return;
    // Set before sending, because on a host the server handles the message inside Send. A NotReady
    // that comes back during the call then keeps its effect, and a nested Ready does nothing.
    impl_->ready = true;
    Send(MsgType::Ready, net::Writer{});
}

bool LanClient::ready() const { return impl_->ready; }

void LanClient::AddPlayer(short controllerId) {
    net::Writer w;
    w.Int(controllerId);
    Send(MsgType::AddPlayer, w);
}

// Registering an asset id again replaces its template. A spawn message for an id that is not
// registered is ignored.
void LanClient::RegisterPrefab(SceneObject& objectTemplate, const std::string& assetId) {
    impl_->prefabs[assetId] = &objectTemplate;
}

void LanClient::ClearSpawners() { impl_->prefabs.clear(); }

NetIdentity* LanClient::FindObject(std::uint32_t netId) const { return impl_->Object(netId); }

// Enters one of the server's own objects as this client's copy, without a message. The identity
// must already have its netId, which becomes the key; adopting it twice does not repeat
// OnStartClient.
void LanClient::AdoptHostObject(NetIdentity& identity) {
    const bool fresh = impl_->Object(identity.netId) != &identity;
    IdentityAccess::SetClient(identity, true, impl_->connection.get());
    impl_->objects[identity.netId] = &identity;
    if (fresh) StartClient(identity);
}

void LanClient::AdoptHostOwnership(NetIdentity& identity) {
    AdoptHostOwnershipAs(identity, identity.playerControllerId());
}

void LanClient::AdoptHostOwnershipAs(NetIdentity& identity, short controllerId) {
    const bool wasLocal = identity.isLocalPlayer();
    // On a host the server's role gives authority whatever the player setting says. With
    // localPlayerAuthority false, a host gets true here and a remote client false.
    const bool authority = identity.localPlayerAuthority || identity.isServer();
    IdentityAccess::SetOwner(identity, true, authority, controllerId);
    // An object that was the local player already takes the new controller id and authority, but
    // its start hooks do not run again.
    if (wasLocal) return;
    for (LanBehaviour* b : detail::BehavioursOf(identity.Object())) {
        b->OnStartLocalPlayer();
        if (authority) b->OnStartAuthority();
    }
}

void LanClient::OnFrameStart() {
    if (!impl_->endpoint) return;
    // A callback may call Disconnect and free the endpoint, so it is tested again before every
    // poll.
    for (net::NetEvent e; impl_->endpoint && impl_->endpoint->Poll(e);) {
        switch (e.kind) {
            case net::NetEvent::Kind::Connected:
                impl_->connected = true;
                onConnect(*impl_->connection);
                break;
            case net::NetEvent::Kind::Disconnected: {
                // Kept before the flags are cleared, as it tells a lost link from an attempt that
                // never succeeded: the first raises onDisconnect, the second onError.
                const bool wasConnected = impl_->connected;
                impl_->connected = impl_->ready = false;
                impl_->DropObjects();
                // The connection object outlives the link so it can be passed to the callback, but
                // from here its sends return false.
                static_cast<detail::RemoteConnection*>(impl_->connection.get())->Drop();
                if (wasConnected) {
                    onDisconnect(*impl_->connection);
                } else {
                    // A reason of 0 is reported as 1, so an error code is never 0; a reason of 5
                    // stays 5.
                    onError(*impl_->connection, static_cast<int>(e.data == 0 ? 1 : e.data));
                }
                break;
            }
            case net::NetEvent::Kind::Received:
                ReceiveForTest(e.bytes, e.channel);
                break;
        }
    }
}

void LanClient::ReceiveForTest(std::span<const std::uint8_t> packet, std::uint8_t channel) {
    std::uint16_t type;
    std::span<const std::uint8_t> body;
    // Frames that arrive before the link is up are dropped. Unframe comes last in the chain, so
    // type and body are read only once it has set them.
    if (impl_->connected && impl_->connection && channel < kChannelCount && detail::Unframe(packet, type, body))
        detail::Dispatch(*impl_->connection, type, channel, body, impl_->handlers);
}

void LanClient::OnEndOfFrame() {
    if (impl_->endpoint) impl_->endpoint->Flush();
}

NetIdentity* NetIdentity::Find(std::uint32_t netId) {
    Device& d = Device::Current();
    // The client's table is asked first. On a host, an object that the client has not adopted is
    // still found through the server.
    if (LanClient* c = d.Find<LanClient>())
        if (NetIdentity* id = c->FindObject(netId)) return id;
    if (LanServer* s = d.Find<LanServer>()) return s->FindSpawned(netId);
    return nullptr;
}

}  // namespace engine::lan
