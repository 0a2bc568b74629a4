#pragma once
// The scene-side managers of the LAN layer: LanManager starts and stops the device's roles and
// reports their events as overridable hooks; LanLobbyManager adds lobby slots, readiness and the
// move of every device into the play scene; LanLobbyPlayer is a connection's object in the lobby;
// LanDiscovery advertises a game by UDP broadcast and listens for others.
//
// Order of a host's start: StartHost listens, runs OnStartHost, then connects the local client,
// all inside the call. A client's: StartClient connects; OnClientConnect when the link is up (the
// layer then sends Ready and AddPlayer unless a subclass says otherwise). A scene change:
// ServerChangeScene loads the scene on the server and tells every client, which loads it and
// reports ready; then OnServerSceneChanged / OnClientSceneChanged.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/net/lan.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine::lan {

/// How far a device's LAN games reach. A phone's reach the whole local network; a scripted or
/// tested device keeps them on this machine's loopback network under a key of its own, so that no
/// broadcast leaves the machine and no other game on it is heard. Read when a host starts to
/// listen or advertise and when a listener starts.
class LanReach : public Service {
public:
    bool loopbackOnly = false;
    int broadcastKey = 0;  ///< replaces the discovery's own key when not 0

    static LanReach& Of(Device& device) {
        if (LanReach* found = device.Find<LanReach>()) return *found;
        return device.Add<LanReach>();
    }
    /// The loopback network's broadcast address, and the address a loopback host serves on.
    static constexpr const char* kLoopbackBroadcast = "127.255.255.255";
    static constexpr const char* kLoopbackHost = "127.0.0.1";
};

class LanManager : public Behaviour {
public:
    std::string networkAddress = "127.0.0.1";  ///< where StartClient connects
    std::uint16_t networkPort = 7777;
    std::string serverBindAddress = "0.0.0.0";
    std::size_t maxConnections = 8;
    /// The template of a connection's player; the client registers it under its asset id.
    Ref<SceneObject> playerPrefab;
    /// The scene every device is in while the game runs; empty = stay.
    std::string onlineScene;

    /// The manager of the current device, if one is enabled.
    static LanManager* singleton();

    /// Server and local client; false when the port cannot be bound.
    bool StartHost();
    bool StartServer();
    void StartClient();
    void StopHost();
    void StopServer();
    void StopClient();
    /// Every device loads `scene`; the server first.
    void ServerChangeScene(const std::string& scene);
    /// Ends every client of this device and releases its links.
    static void Shutdown();

    bool isNetworkActive() const;

    // Hooks; each has the layer's own handling in the base, which a subclass calls where its
    // Part says "the LAN layer's own handling".
    virtual void OnStartHost() {}
    virtual void OnStartServer() {}
    virtual void OnStartClient() {}
    virtual void OnStopHost() {}
    virtual void OnStopServer() {}
    virtual void OnStopClient() {}
    virtual void OnServerConnect(Connection& connection) {}
    virtual void OnServerDisconnect(Connection& connection);
    virtual void OnServerReady(Connection& connection);
    virtual void OnServerAddPlayer(Connection& connection, short playerControllerId);
    virtual void OnServerRemovePlayer(Connection& connection, NetIdentity& player);
    virtual void OnServerSceneChanged(const std::string& scene) {}
    virtual void OnClientConnect(Connection& connection);
    virtual void OnClientDisconnect(Connection& connection);
    virtual void OnClientError(Connection& connection, int errorCode);
    virtual void OnClientSceneChanged(Connection& connection);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Adds a subclass's message handlers to the server as it starts.
    virtual void InstallHandlers(LanServer& server) {}
    /// Registers the templates the client copies objects from, as it starts.
    virtual void InstallPrefabs(LanClient& client);

private:
    void ServerSceneLoaded(Scene& loaded);
    void ClientSceneLoaded(Scene& loaded);
};

class LanLobbyPlayer;

class LanLobbyManager : public LanManager {
public:
    /// Slots of the lobby, one per connection's lobby player; empty entries are free.
    std::vector<Ref<LanLobbyPlayer>> lobbySlots;
    int maxPlayers = 4;  ///< number of slots
    /// The all-ready check passes only with at least this many players.
    int minPlayers = 1;
    Ref<SceneObject> lobbyPlayerPrefab;
    Ref<SceneObject> gamePlayerPrefab;
    std::string lobbyScene;
    std::string playScene;

    /// Runs the all-ready check: every occupied slot ready and at least minPlayers of them.
    void CheckReadyToBegin();

    // Hooks of the lobby.
    virtual void OnLobbyStartHost() {}
    virtual void OnLobbyClientConnect(Connection& connection) {}
    virtual void OnLobbyClientDisconnect(Connection& connection) {}
    /// A new connection's lobby player; null makes one from lobbyPlayerPrefab.
    virtual SceneObject* OnLobbyServerCreateLobbyPlayer(Connection& connection, short playerControllerId) {
        return nullptr;
    }
    /// The play scene has loaded for one connection; false keeps the lobby player.
    virtual bool OnLobbyServerSceneLoadedForPlayer(SceneObject& lobbyPlayer, SceneObject& gamePlayer) { return true; }
    virtual void OnLobbyServerPlayersReady() { ServerChangeScene(playScene); }
    virtual void OnLobbyServerSceneChanged(const std::string& scene) {}
    virtual void OnLobbyClientSceneChanged(Connection& connection) {}
    virtual void OnLobbyServerPlayerRemoved(Connection& connection, short playerControllerId) {}
    virtual void OnLobbyClientAddPlayerFailed() {}
    virtual void OnLobbyServerDisconnect(Connection& connection) {}

    void OnServerConnect(Connection& connection) override;
    void OnServerDisconnect(Connection& connection) override;
    void OnServerAddPlayer(Connection& connection, short playerControllerId) override;
    void OnServerSceneChanged(const std::string& scene) override;
    void OnClientConnect(Connection& connection) override;
    void OnClientDisconnect(Connection& connection) override;
    void OnClientSceneChanged(Connection& connection) override;
    void OnStartHost() override;

protected:
    void InstallHandlers(LanServer& server) override;
    void InstallPrefabs(LanClient& client) override;
};

/// A connection's object in the lobby, copied on every device; it survives the move to the play
/// scene until the game player replaces it.
class LanLobbyPlayer : public LanBehaviour {
public:
    int slot = -1;
    bool readyToBegin = false;

    /// Local player only: tells the server this player is ready (or no longer).
    void SendReadyToBeginMessage();
    void SendNotReadyToBeginMessage();

    /// Runs on every device for every lobby player's copy, when it arrives.
    virtual void OnClientEnterLobby() {}
    virtual void OnClientExitLobby() {}
    virtual void OnClientReady(bool ready) {}

    std::uint8_t GetNetworkChannel() const override { return 4; }
    void OnStartClient() override { OnClientEnterLobby(); }
    /// The server's change of slot or readiness, sent to every copy.
    void MarkLobbyStateDirty() { SetDirtyBit(1u << 31); }
    bool OnSerialize(net::Writer& writer, bool initialState) override;
    void OnDeserialize(net::Reader& reader, bool initialState) override;
};

/// Finds games on the local network. The host broadcasts its text every broadcastInterval;
/// listeners hear it with the sender's address as "::ffff:a.b.c.d". A packet carries the key, the
/// version and sub-version (listeners ignore packets whose three differ from theirs) and the text
/// as UTF-16LE units, fewer than 1024. Several listeners on one machine hear every broadcast.
class LanDiscovery : public Behaviour {
public:
    std::uint16_t broadcastPort = 47777;
    int broadcastKey = 0x514d;
    int broadcastVersion = 1;
    int broadcastSubVersion = 1;
    int broadcastInterval = 1000;  ///< milliseconds
    /// Where the host sends: the network's broadcast address; tests use 127.255.255.255.
    std::string broadcastAddress = "255.255.255.255";
    /// Where a listener binds: every interface, or one broadcast address (tests listen on
    /// 127.255.255.255 only).
    std::string listenAddress = "0.0.0.0";
    /// The text the host advertises; taken at Initialize.
    std::string broadcastData;

    bool running() const { return running_; }
    bool isServer() const { return isServer_; }
    bool isClient() const { return isClient_; }

    /// Converts broadcastData into the payload; false when it is too long.
    bool Initialize();
    bool StartAsServer();
    bool StartAsClient();
    void StopBroadcast();
    /// A discovery of this device is still open (a stop takes a moment to release its socket).
    static bool IsRunning(Device& device);

    /// Called on the main thread for every broadcast heard.
    virtual void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) {}

    /// The text of one heard packet; nullopt when it is short, longer than a broadcast can be,
    /// from another game or build, or not whole UTF-16LE. Every packet the listener hears goes
    /// through it.
    static std::optional<std::string> ReadBroadcast(std::span<const std::uint8_t> packet, int key, int version,
                                                    int subVersion);

    void Update() override;
    void OnDestroy() override;

private:
    /// The device's LanReach over the addresses and key.
    void ApplyReach();

    struct Impl;
    std::shared_ptr<Impl> impl_;
    bool running_ = false;
    bool isServer_ = false;
    bool isClient_ = false;
};

}  // namespace engine::lan
