#pragma once
// The LAN layer: one device hosts (server and client at once) or serves, the others join as
// clients; networked objects are copied on every device and talk through commands, client calls,
// synchronised events and synchronised variables.
//
// Frames. Every message is one packet on one channel:
//   u16 length (the bytes after this 4-byte header), u16 type, body.
// Commands (type 5), client calls (2) and synchronised events (7) have the body
//   packed message id, packed network id, arguments
// where the id is net::NameHash(class name + ":" + kind word + ":" + message name), the kind word
// being "Cmd", "Rpc" or "Event". The layer's own messages (spawn, destroy, variables, ready, scene
// change, lobby...) are the other types of MsgType. A frame whose length does not match its packet,
// of an unknown type, for an unknown object or id, or whose arguments do not read cleanly, is
// dropped; the connection goes on.
//
// Channels of every connection: 0 reliable and ordered (all messages, unless a class declares
// another channel for its variables), 1 unreliable, 2 reliable, 3 unreliable, 4 reliable and ordered.
//
// Roles per device: LanServer::Of(device) listens; LanClient::Of(device) connects to a server or,
// on the host, to the device's own server without a socket (a local connection, delivered inside
// the call). Both are polled at the device's frame start.
//
// Objects. A NetIdentity marks a networked object. The server spawns it (Spawn or
// AddPlayerForConnection): it gets a network id, and every ready client makes its copy, from the
// template registered under the object's asset id or, for an object of the loaded scene, the scene
// object with the same scene id. Its LanBehaviour components then serialise their state: the
// initial state once (every variable, no mask), later only what is dirty, on the class's channel.
// An object destroyed on the server is destroyed on every client.
//
// Authority. A command goes from a client copy with authority (the local player's, or one spawned
// with client authority) to the server's copy; on the host it runs at once and nothing is sent. A
// client call and a synchronised event go from the server to every client, the host's own client
// included. Sent from the wrong side, each is logged and skipped (see LanBehaviour).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/net/wire/buffer.h"
#include "engine/net/wire/endpoint.h"
#include "engine/scene/object.h"

namespace engine::lan {

/// Frame types. 2, 5, 7 and 48 are fixed by the game's wire format; the rest are the layer's own.
enum MsgType : std::uint16_t {
    ObjectDestroy = 1,
    ClientCall = 2,
    ObjectSpawn = 3,
    Owner = 4,
    Command = 5,
    SyncEvent = 7,
    UpdateVars = 8,
    ObjectSpawnScene = 10,
    SpawnFinished = 12,
    Ready = 35,
    NotReady = 36,
    AddPlayer = 37,
    RemovePlayer = 38,
    SceneChange = 39,
    Compatibility = 40,
    LobbyReadyToBegin = 43,
    LobbySceneLoaded = 44,
    Kick = 48,  ///< the game's own: an empty body, the client closes its connection
    Highest = 60,
};

inline constexpr std::uint8_t kChannelCount = 5;
/// Frames longer than this are refused by the sender and dropped by the receiver.
inline constexpr std::size_t kMaxFrameBytes = 16 * 1024;

class Connection;
class LanBehaviour;
class NetIdentity;
namespace detail {
struct IdentityAccess;
}

/// One received frame, handed to the handler of its type.
struct Message {
    std::uint16_t type = 0;
    std::uint8_t channel = 0;
    Connection* connection = nullptr;  ///< who sent it; never null inside a handler
    net::Reader* reader = nullptr;     ///< the body, after the 4-byte header
};
using Handler = std::function<void(Message&)>;

/// Writes a whole frame: the header with its length filled in, then the body.
std::vector<std::uint8_t> Frame(std::uint16_t type, std::span<const std::uint8_t> body);

/// One end of a server-client link, on either side.
class Connection {
public:
    virtual ~Connection() = default;

    int connectionId = -1;  ///< the server's number for it; 0 is the host's local connection
    std::string address;    ///< the other end, "a.b.c.d" (the local connection: "localClient")
    /// The client has loaded the scene and takes spawned objects.
    bool isReady = false;
    /// The player objects this connection owns, by player controller id.
    std::vector<Ref<NetIdentity>> playerControllers;

    /// Frames and queues one message; false when the link is gone or the frame is too long.
    virtual bool Send(std::uint16_t type, const net::Writer& body, std::uint8_t channel = 0) = 0;
    /// Ends the link; the disconnection notices follow.
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;

    /// Handlers of this connection alone, consulted before the role's own (the kick message).
    void RegisterHandler(std::uint16_t type, Handler handler) { handlers_[type] = std::move(handler); }
    void UnregisterHandler(std::uint16_t type) { handlers_.erase(type); }
    const Handler* FindHandler(std::uint16_t type) const;

private:
    std::unordered_map<std::uint16_t, Handler> handlers_;
};

/// The server of one device.
class LanServer : public Service {
public:
    explicit LanServer(Device& device);
    ~LanServer() override;
    static LanServer& Of(Device& device);

    /// Listens on `port` of `bindHost` (all addresses by default); false when it cannot bind.
    bool Listen(std::uint16_t port, const std::string& bindHost = "0.0.0.0", std::size_t maxConnections = 8);
    bool active() const;
    /// A local client of this device is connected (the device hosts).
    bool localClientActive() const;
    std::uint16_t Port() const;
    /// Closes every connection at once.
    void DisconnectAll();
    /// Stops listening and forgets the spawned objects; handlers stay.
    void Shutdown();
    /// Shutdown, and the handlers go too.
    void Reset();

    void RegisterHandler(std::uint16_t type, Handler handler);
    void UnregisterHandler(std::uint16_t type);
    /// Every connection, the local one included, in the order they came.
    std::vector<Connection*> Connections() const;
    void SendToAll(std::uint16_t type, const net::Writer& body, std::uint8_t channel = 0);
    void SendToReady(std::uint16_t type, const net::Writer& body, std::uint8_t channel = 0);

    /// Gives the object a network id and makes its copy on every ready client.
    void Spawn(SceneObject& object);
    /// The same, with authority for that connection's copy.
    bool SpawnWithClientAuthority(SceneObject& object, Connection& owner);
    /// Destroys the object here and on every client.
    void Destroy(SceneObject& object);
    /// Makes the object the connection's player `controllerId` and spawns it; its copy on that
    /// client is the local player.
    bool AddPlayerForConnection(Connection& connection, SceneObject& player, short controllerId);
    /// Swaps the connection's player for another object, keeping the old one alive.
    bool ReplacePlayerForConnection(Connection& connection, SceneObject& player, short controllerId);
    /// Spawns the loaded scene's networked objects (those with a scene id).
    void SpawnObjects();
    /// Marks the connection ready and sends it every spawned object.
    void SetClientReady(Connection& connection);
    void SetAllClientsNotReady();

    Event<void(Connection&)> onConnect;
    Event<void(Connection&)> onDisconnect;

    /// The spawned object with that network id; null when unknown.
    NetIdentity* FindSpawned(std::uint32_t netId) const;

    // Inside the layer: the link to the host's own client.
    using LocalDeliver = std::function<void(std::uint16_t type, std::uint8_t channel, std::span<const std::uint8_t>)>;
    Connection& AcceptLocal(LocalDeliver toClient);
    void HandleLocal(std::uint16_t type, std::uint8_t channel, std::span<const std::uint8_t> body);
    void DropLocal();

    /// One packet from `from`'s peer, taken the way the socket's are: unframed, checked and
    /// handed to its handler, or dropped. The path of every received packet; public for the
    /// decoder tests, which feed it bytes of their own.
    void ReceiveForTest(Connection& from, std::span<const std::uint8_t> packet, std::uint8_t channel);

    void OnFrameStart() override;
    void OnEndOfFrame() override;  ///< sends dirty variables

private:
    /// A connection is gone: the listeners hear of it and its players go with it.
    void ForgetConnection(Connection& connection);

public:
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The client of one device.
class LanClient : public Service {
public:
    explicit LanClient(Device& device);
    ~LanClient() override;
    static LanClient& Of(Device& device);

    /// Connects to a server; onConnect or onDisconnect follows.
    void Connect(const std::string& host, std::uint16_t port);
    /// Connects to this device's own server without a socket: the host's client.
    void ConnectLocal();
    void Disconnect();
    bool active() const;
    bool isConnected() const;
    /// The link to the server; null when not connected.
    Connection* connection() const;

    void RegisterHandler(std::uint16_t type, Handler handler);
    void UnregisterHandler(std::uint16_t type);
    bool Send(std::uint16_t type, const net::Writer& body, std::uint8_t channel = 0);

    /// Tells the server that this client has loaded its scene and takes objects.
    void Ready();
    bool ready() const;
    /// Asks the server for a player object.
    void AddPlayer(short controllerId);

    /// Templates the client copies spawned objects from, by asset id.
    void RegisterPrefab(SceneObject& objectTemplate, const std::string& assetId);
    void ClearSpawners();

    Event<void(Connection&)> onConnect;
    Event<void(Connection&)> onDisconnect;
    /// A connection that could not be made, with a reason for the log; no onDisconnect follows.
    Event<void(Connection&, int error)> onError;

    /// This client's copy with that network id; null when unknown.
    NetIdentity* FindObject(std::uint32_t netId) const;

    // Inside the layer: on the host the server's objects are the client's too.
    void AdoptHostObject(NetIdentity& identity);
    void AdoptHostOwnership(NetIdentity& identity);
    void AdoptHostOwnershipAs(NetIdentity& identity, short controllerId);

    /// One packet from the server, taken the way the socket's are: unframed, checked and handed
    /// to its handler, or dropped (also while not connected). The path of every received packet;
    /// public for the decoder tests, which feed it bytes of their own.
    void ReceiveForTest(std::span<const std::uint8_t> packet, std::uint8_t channel);

    void OnFrameStart() override;
    void OnEndOfFrame() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Marks an object as networked; the same object on every device shares its network id.
class NetIdentity : public Behaviour {
public:
    std::uint32_t netId = 0;  ///< 0 until the server has spawned it
    /// Set by content on networked objects of a scene, the same on every device; 0 for spawned ones.
    std::uint32_t sceneId = 0;
    /// Set by content on templates that are spawned; the client registers the same id.
    std::string assetId;
    /// The owning client (not the server) has authority over its player's copy.
    bool localPlayerAuthority = false;

    bool isServer() const { return isServer_; }
    bool isClient() const { return isClient_; }
    bool isLocalPlayer() const { return isLocalPlayer_; }
    bool hasAuthority() const { return hasAuthority_; }
    short playerControllerId() const { return playerControllerId_; }
    /// Server side: the owning client's connection; null for server objects.
    Connection* connectionToClient() const { return connectionToClient_; }
    /// Client side: the link to the server.
    Connection* connectionToServer() const { return connectionToServer_; }

    /// The object with that network id on the current device's client (or server, if it has no
    /// client copy); null when unknown.
    static NetIdentity* Find(std::uint32_t netId);

private:
    friend struct detail::IdentityAccess;
    bool isServer_ = false;
    bool isClient_ = false;
    bool isLocalPlayer_ = false;
    bool hasAuthority_ = false;
    short playerControllerId_ = -1;
    Connection* connectionToClient_ = nullptr;
    Connection* connectionToServer_ = nullptr;
};

/// A component of a networked object: its messages and synchronised variables.
///
/// Messages are registered once per class, by id, with a receiving function; a family's class
/// does this in its first use (game/net/twin.h builds the rows). Variables: the class marks a
/// changed variable with SetDirtyBit(1 << index) and writes them in OnSerialize.
class LanBehaviour : public Behaviour {
public:
    using Receiver = void (*)(LanBehaviour& target, net::Reader& arguments);
    enum class Kind : std::uint8_t { Command, ClientCall, Event };

    /// The channel of this class's variables, also declared for the peers' compatibility test.
    virtual std::uint8_t GetNetworkChannel() const { return 0; }
    /// Seconds between two sends of dirty variables; 0 sends at every frame's end.
    virtual float GetNetworkSendInterval() const { return 0.1f; }

    NetIdentity* identity() const;
    std::uint32_t netId() const;
    bool isServer() const;
    bool isClient() const;
    bool isLocalPlayer() const;
    bool hasAuthority() const;
    Connection* connectionToServer() const;
    Connection* connectionToClient() const;

    /// Hooks, run when the copy comes to life on each side and when its role changes.
    virtual void OnStartServer() {}
    virtual void OnStartClient() {}
    virtual void OnStartLocalPlayer() {}
    virtual void OnStartAuthority() {}
    virtual void OnStopAuthority() {}
    virtual void OnNetworkDestroy() {}

    /// Writes the variables: all of them without a mask when `initialState`, else the packed
    /// dirty mask and each dirty variable in bit order. True when anything was written that
    /// must be sent.
    virtual bool OnSerialize(net::Writer& writer, bool initialState);
    virtual void OnDeserialize(net::Reader& reader, bool initialState);

    std::uint32_t syncVarDirtyBits() const { return dirtyBits_; }
    void SetDirtyBit(std::uint32_t bits) { dirtyBits_ |= bits; }
    void ClearAllDirtyBits() { dirtyBits_ = 0; }
    /// Guard of the host's hook call during a variable write (one per class in practice).
    bool syncVarHookGuard = false;

    /// Registers a class's message under its id; returns true to initialise a constant. Two
    /// different messages of one kind under one id are a programming error and throw.
    static bool RegisterMessage(std::type_index cls, Kind kind, std::uint32_t id, Receiver receiver);
    /// The receiver of a message id of that kind, and the class it belongs to; null when unknown.
    static Receiver FindMessage(Kind kind, std::uint32_t id, std::type_index* cls = nullptr);
    /// The ids of every registered message of that kind, in increasing order.
    static std::vector<std::uint32_t> MessageIds(Kind kind);
    /// Declares a class's channel for the compatibility test ("GameManagerLokar", 4).
    static bool RegisterClassChannel(std::string_view className, std::uint8_t channel);
    /// Every declared class with its channel, sorted by name: what two peers must agree on.
    static std::vector<std::pair<std::string, std::uint8_t>> ClassChannels();

    /// Sends a message of this class; `name` is for the wrong-side texts. Commands: from a client
    /// copy; on the host the receiver runs at once. Client calls and events: from the server.
    void SendCommandInternal(std::uint32_t id, const net::Writer& arguments, std::string_view name);
    void SendRpcInternal(std::uint32_t id, const net::Writer& arguments, std::string_view name);
    void SendEventInternal(std::uint32_t id, const net::Writer& arguments, std::string_view name);

private:
    std::uint32_t dirtyBits_ = 0;
    double lastSendTime_ = -1;  ///< seconds, the device's unscaled clock
    friend struct detail::IdentityAccess;
};

}  // namespace engine::lan
