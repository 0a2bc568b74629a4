/*
 * Starts and stops the LAN server and client of the current device and turns their events into
 * virtual hooks. A host runs both: StartServer listens and wires its handlers, StartClient wires
 * the client, and ConnectLocal then joins the two. A scene change stores its target in `changing`,
 * loads the scene and carries on in a sceneLoaded callback, which leads to Ready and, where
 * needed, a request for a player. The lobby variant seats players in slots, waits until the
 * occupied ones are ready, moves to the play scene and hands out game players there.
 */
#include "engine/net/lan_manager.h"

#include "engine/core/log.h"
#include "engine/net/lan_internal.h"
#include "engine/scene/scene.h"

namespace engine::lan {

namespace {

Static<Ref<LanManager>> theManager;

/// The scenes the server and the client are moving to, while they load; empty otherwise.
struct Changing {
    std::string scene;
    std::string clientScene;
};

bool IsLocal(const Connection* c) { return dynamic_cast<const detail::LocalConnection*>(c) != nullptr; }
Static<Changing> changing;

}  // namespace

LanManager* LanManager::singleton() { return theManager.Get().Get(); }

void LanManager::OnEnable() {
    if (!theManager.Get()) theManager = this;
}

void LanManager::OnDisable() {
    if (theManager.Get().Get() == this) theManager = nullptr;
}

// The subscriptions capture this, so they must go before the object does. Find is used because
// LanServer::Of would add a server just to clean it up.
void LanManager::OnDestroy() {
    Device& d = Device::Current();
    if (LanServer* s = d.Find<LanServer>()) {
        s->onConnect.RemoveAll(this);
        s->onDisconnect.RemoveAll(this);
    }
    if (LanClient* c = d.Find<LanClient>()) {
        c->onConnect.RemoveAll(this);
        c->onDisconnect.RemoveAll(this);
        c->onError.RemoveAll(this);
    }
    d.Scenes().sceneLoaded.RemoveAll(this);
}

bool LanManager::isNetworkActive() const {
    Device& d = Device::Current();
    return LanServer::Of(d).active() || LanClient::Of(d).active();
}

// The wiring follows a successful Listen, so a failed start leaves handlers and hooks as they
// were. Listen also succeeds on a server that is already listening; the wiring is then renewed.
bool LanManager::StartServer() {
    Device& d = Device::Current();
    LanServer& server = LanServer::Of(d);
    if (LanReach::Of(d).loopbackOnly) serverBindAddress = LanReach::kLoopbackHost;
    if (!server.Listen(networkPort, serverBindAddress, maxConnections)) {
        Log::Error("The LAN server cannot listen on port {}", networkPort);
        return false;
    }
    server.RegisterHandler(MsgType::Ready, [this](Message& m) { OnServerReady(*m.connection); });
    server.RegisterHandler(MsgType::AddPlayer, [this](Message& m) {
        const int controller = m.reader->Int();
        // The range is the one AddPlayerForConnection accepts, and checking it first keeps the
        // cast to short from changing the value.
        if (!m.reader->Ok() || !m.reader->AtEnd() || controller < 0 || controller > 32) return;
        OnServerAddPlayer(*m.connection, static_cast<short>(controller));
    });
    server.RegisterHandler(MsgType::RemovePlayer, [this](Message& m) {
        const int controller = m.reader->Int();
        if (!m.reader->Ok() || controller < 0) return;
        auto& players = m.connection->playerControllers;
        if (static_cast<std::size_t>(controller) < players.size())
            if (NetIdentity* p = players[controller].Get()) OnServerRemovePlayer(*m.connection, *p);
    });
    // Comes after the base handlers, since one handler is kept per type and a subclass can replace
    // any of them here.
    InstallHandlers(server);
    // Removing first leaves one subscription per event after a restart; with two, each hook would
    // run twice.
    server.onConnect.RemoveAll(this);
    server.onDisconnect.RemoveAll(this);
    server.onConnect.Add(this, [this](Connection& c) { OnServerConnect(c); });
    server.onDisconnect.Add(this, [this](Connection& c) { OnServerDisconnect(c); });
    OnStartServer();
    if (!onlineScene.empty() && d.Scenes().ActiveName() != onlineScene) ServerChangeScene(onlineScene);
    return true;
}

void LanManager::StartClient() {
    Device& d = Device::Current();
    LanClient& client = LanClient::Of(d);
    InstallPrefabs(client);
    client.RegisterHandler(MsgType::SceneChange, [this](Message& m) {
        const std::string scene = m.reader->Text();
        if (!m.reader->Ok() || !m.reader->AtEnd()) return;
        Device& dev = Device::Current();
        if (!dev.Scenes().Exists(scene)) return;  // only scenes this build knows
        // Set before Load so that ClientSceneLoaded can recognise the scene; a newer request
        // replaces one still loading.
        changing->clientScene = scene;
        dev.Scenes().sceneLoaded.Remove(this, &LanManager::ClientSceneLoaded);
        dev.Scenes().sceneLoaded.Add(this, &LanManager::ClientSceneLoaded);
        dev.Scenes().Load(scene);
    });
    client.onConnect.RemoveAll(this);
    client.onDisconnect.RemoveAll(this);
    client.onError.RemoveAll(this);
    client.onConnect.Add(this, [this](Connection& c) { OnClientConnect(c); });
    client.onDisconnect.Add(this, [this](Connection& c) { OnClientDisconnect(c); });
    client.onError.Add(this, [this](Connection& c, int error) { OnClientError(c, error); });
    if (!LanServer::Of(d).active()) client.Connect(networkAddress, networkPort);
    OnStartClient();
}

bool LanManager::StartHost() {
    if (!StartServer()) return false;
    // The host's screens come up before its own player joins, so that they hold its row.
    OnStartHost();
    Device& d = Device::Current();
    StartClient();
    // Comes after StartClient, which subscribes to the connect event. If a move to onlineScene is
    // still loading, OnClientConnect holds back and ServerSceneLoaded readies the host's client
    // instead.
    LanClient::Of(d).ConnectLocal();
    return true;
}

void LanManager::StopHost() {
    OnStopHost();
    StopClient();
    StopServer();
}

// The subscriptions go before Shutdown, so the links it closes don't reach OnServerDisconnect. A
// server that isn't active is left alone, and OnStopServer doesn't run again.
void LanManager::StopServer() {
    Device& d = Device::Current();
    LanServer& server = LanServer::Of(d);
    if (!server.active()) return;
    OnStopServer();
    server.onConnect.RemoveAll(this);
    server.onDisconnect.RemoveAll(this);
    server.Shutdown();
}

// OnClientDisconnect calls this too; unsubscribing before Disconnect keeps that hook from leading
// back here.
void LanManager::StopClient() {
    Device& d = Device::Current();
    LanClient& client = LanClient::Of(d);
    if (!client.active()) return;
    OnStopClient();
    client.onConnect.RemoveAll(this);
    client.onDisconnect.RemoveAll(this);
    client.onError.RemoveAll(this);
    client.Disconnect();
}

void LanManager::Shutdown() {
    Device& d = Device::Current();
    if (LanClient* c = d.Find<LanClient>()) c->Disconnect();
}

void LanManager::InstallPrefabs(LanClient& client) {
    if (playerPrefab)
        if (auto* id = playerPrefab->GetComponent<NetIdentity>()) client.RegisterPrefab(*playerPrefab, id->assetId);
}

void LanManager::ServerChangeScene(const std::string& scene) {
    Device& d = Device::Current();
    LanServer& server = LanServer::Of(d);
    if (!server.active() || !d.Scenes().Exists(scene)) return;
    changing->scene = scene;
    // Spawn and the end-of-frame updates pass over clients that aren't ready, so the new scene's
    // objects don't reach a client before it reports ready.
    server.SetAllClientsNotReady();
    net::Writer w;
    w.Text(scene);
    // The host's own client shares this device's scene, which the Load below changes.
    for (Connection* c : server.Connections())
        if (!IsLocal(c)) c->Send(MsgType::SceneChange, w);
    d.Scenes().sceneLoaded.Remove(this, &LanManager::ServerSceneLoaded);
    d.Scenes().sceneLoaded.Add(this, &LanManager::ServerSceneLoaded);
    d.Scenes().Load(scene);
}

// The name decides, as other loads can raise this event too. If B is requested while A loads,
// changing->scene holds B: A's event returns at once and B's does the work.
void LanManager::ServerSceneLoaded(Scene& loaded) {
    if (loaded.Name() != changing->scene) return;
    Device& d = Device::Current();
    d.Scenes().sceneLoaded.Remove(this, &LanManager::ServerSceneLoaded);
    // Cleared before the hooks, because OnClientConnect holds back while a name is set here.
    const std::string scene = std::exchange(changing->scene, {});
    LanServer::Of(d).SpawnObjects();
    OnServerSceneChanged(scene);
    // The host's own client is in the new scene too.
    if (LanServer::Of(d).localClientActive())
        if (Connection* c = LanClient::Of(d).connection()) OnClientSceneChanged(*c);
}

void LanManager::ClientSceneLoaded(Scene& loaded) {
    if (loaded.Name() != changing->clientScene) return;
    Device& d = Device::Current();
    d.Scenes().sceneLoaded.Remove(this, &LanManager::ClientSceneLoaded);
    changing->clientScene.clear();
    if (Connection* c = LanClient::Of(d).connection()) OnClientSceneChanged(*c);
}

void LanManager::OnServerDisconnect(Connection& connection) {}

void LanManager::OnServerReady(Connection& connection) { LanServer::Of(Device::Current()).SetClientReady(connection); }

void LanManager::OnServerAddPlayer(Connection& connection, short playerControllerId) {
    if (!playerPrefab) return;
    SceneObject& player = Instantiate(*playerPrefab);
    LanServer::Of(Device::Current()).AddPlayerForConnection(connection, player, playerControllerId);
}

void LanManager::OnServerRemovePlayer(Connection& connection, NetIdentity& player) {
    LanServer::Of(Device::Current()).Destroy(player.Object());
}

void LanManager::OnClientConnect(Connection& connection) {
    if (!changing->scene.empty()) return;  // the scene change makes the client ready
    LanClient& client = LanClient::Of(Device::Current());
    client.Ready();
    client.AddPlayer(0);
}

void LanManager::OnClientDisconnect(Connection& connection) { StopClient(); }

void LanManager::OnClientError(Connection& connection, int errorCode) {}

// A player that came through the load is kept; controller 0 is requested only when no entry holds
// one.
void LanManager::OnClientSceneChanged(Connection& connection) {
    LanClient& client = LanClient::Of(Device::Current());
    client.Ready();
    bool hasPlayer = false;
    for (auto& p : connection.playerControllers) hasPlayer = hasPlayer || p;
    if (!hasPlayer) client.AddPlayer(0);
}

// ---- the lobby ----

namespace {

/// The lobby's own bit among a lobby player's dirty bits: its slot and readiness.
constexpr std::uint32_t kLobbyStateBit = 1u << 31;

// An empty name matches no scene, so an unset lobbyScene or playScene switches off the checks
// built on this.
bool InScene(const std::string& scene) { return !scene.empty() && Device::Current().Scenes().ActiveName() == scene; }

}  // namespace

void LanLobbyManager::OnStartHost() { OnLobbyStartHost(); }

void LanLobbyManager::InstallPrefabs(LanClient& client) {
    LanManager::InstallPrefabs(client);
    for (SceneObject* t : {lobbyPlayerPrefab.Get(), gamePlayerPrefab.Get()})
        if (t)
            if (auto* id = t->GetComponent<NetIdentity>()) client.RegisterPrefab(*t, id->assetId);
}

void LanLobbyManager::InstallHandlers(LanServer& server) {
    server.RegisterHandler(MsgType::LobbyReadyToBegin, [this](Message& m) {
        const int slotIndex = m.reader->Byte();
        const bool ready = m.reader->Bool();
        if (!m.reader->Ok() || !m.reader->AtEnd()) return;
        if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= lobbySlots.size()) return;
        LanLobbyPlayer* p = lobbySlots[slotIndex].Get();
        // Only the connection that owns the slot can change it.
        if (!p || p->connectionToClient() != m.connection) return;
        if (p->readyToBegin != ready) {
            p->readyToBegin = ready;
            p->MarkLobbyStateDirty();
            // On the host one object serves both roles and UpdateVars skips the local connection,
            // so OnDeserialize won't run this hook there.
            if (LanServer::Of(Device::Current()).localClientActive()) p->OnClientReady(ready);
        }
        CheckReadyToBegin();
    });
}

void LanLobbyManager::OnServerConnect(Connection& connection) {
    // Only while the lobby is up: a game in progress takes nobody new.
    if (!lobbyScene.empty() && !InScene(lobbyScene)) connection.Disconnect();
}

void LanLobbyManager::OnServerDisconnect(Connection& connection) {
    // Once a game player has taken the connection's controller entry, ForgetConnection no longer
    // finds the lobby player there; its slot is then the way to destroy it. The hook runs before
    // that, while the object still exists.
    for (auto& slot : lobbySlots) {
        LanLobbyPlayer* p = slot.Get();
        if (p && p->connectionToClient() == &connection) {
            OnLobbyServerPlayerRemoved(connection, p->identity() ? p->identity()->playerControllerId() : 0);
            LanServer::Of(Device::Current()).Destroy(p->Object());
            slot = nullptr;
        }
    }
    OnLobbyServerDisconnect(connection);
}

// The same request means two things: in the play scene it swaps in a game player, elsewhere it
// seats a lobby player in a free slot or closes the connection if there is none.
void LanLobbyManager::OnServerAddPlayer(Connection& connection, short playerControllerId) {
    LanServer& server = LanServer::Of(Device::Current());
    if (InScene(playScene)) {
        // The play scene has loaded for this connection: its game player replaces the lobby one.
        LanLobbyPlayer* lobbyPlayer = nullptr;
        for (auto& slot : lobbySlots)
            if (LanLobbyPlayer* p = slot.Get(); p && p->connectionToClient() == &connection) lobbyPlayer = p;
        if (!gamePlayerPrefab) return;
        SceneObject& game = Instantiate(*gamePlayerPrefab);
        if (lobbyPlayer && !OnLobbyServerSceneLoadedForPlayer(lobbyPlayer->Object(), game)) {
            // The game object hasn't been spawned yet, so no client has to be told.
            engine::Destroy(game);
            return;
        }
        server.ReplacePlayerForConnection(connection, game, playerControllerId);
        return;
    }
    lobbySlots.resize(static_cast<std::size_t>(std::max(maxPlayers, 0)));
    int free = -1;
    // The lowest free slot wins: with 0 and 2 taken out of four, free becomes 1 and the loop
    // stops.
    for (std::size_t i = 0; i < lobbySlots.size() && free < 0; ++i)
        if (!lobbySlots[i]) free = static_cast<int>(i);
    if (free < 0) {
        connection.Disconnect();  // the lobby is full
        return;
    }
    SceneObject* made = OnLobbyServerCreateLobbyPlayer(connection, playerControllerId);
    if (!made && lobbyPlayerPrefab) made = &Instantiate(*lobbyPlayerPrefab);
    if (!made) return;
    LanLobbyPlayer* player = made->GetComponent<LanLobbyPlayer>();
    if (!player) {
        engine::Destroy(*made);
        return;
    }
    // Set before AddPlayerForConnection, whose Spawn puts slot and readiness into the initial
    // state sent to clients.
    player->slot = free;
    player->readyToBegin = false;
    lobbySlots[free] = player;
    // Keeps the object, and with it the slot, through the load of the play scene, where the branch
    // above looks it up again.
    DontDestroyOnLoad(*made);
    server.AddPlayerForConnection(connection, *made, playerControllerId);
}

void LanLobbyManager::OnServerSceneChanged(const std::string& scene) { OnLobbyServerSceneChanged(scene); }

void LanLobbyManager::OnClientConnect(Connection& connection) {
    OnLobbyClientConnect(connection);
    LanManager::OnClientConnect(connection);
}

void LanLobbyManager::OnClientDisconnect(Connection& connection) {
    OnLobbyClientDisconnect(connection);
    LanManager::OnClientDisconnect(connection);
}

// Doesn't call the base, which requests a player only when the connection has none.
void LanLobbyManager::OnClientSceneChanged(Connection& connection) {
    OnLobbyClientSceneChanged(connection);
    LanClient& client = LanClient::Of(Device::Current());
    client.Ready();
    // In the play scene each client asks for its game player; the lobby player stays its own.
    if (InScene(playScene)) client.AddPlayer(0);
}

// One occupied slot that isn't ready ends the check. With minPlayers 2, a lone ready player gives
// occupied 1 and nothing starts. The test for occupied > 0 keeps an empty lobby from starting when
// minPlayers is 0.
void LanLobbyManager::CheckReadyToBegin() {
    if (InScene(playScene)) return;
    int occupied = 0;
    for (auto& slot : lobbySlots) {
        LanLobbyPlayer* p = slot.Get();
        if (!p) continue;
        ++occupied;
        if (!p->readyToBegin) return;
    }
    if (occupied >= minPlayers && occupied > 0) OnLobbyServerPlayersReady();
}

// Only asks: readyToBegin changes once the server has accepted the request. The slot byte and then
// the flag is the order InstallHandlers reads. An unset slot of -1 goes out as 0, which the server
// ignores unless the sender owns slot 0.
void LanLobbyPlayer::SendReadyToBeginMessage() {
    net::Writer w;
    w.Byte(static_cast<std::uint8_t>(std::max(slot, 0)));
    w.Bool(true);
    LanClient::Of(Device::Current()).Send(MsgType::LobbyReadyToBegin, w);
}

void LanLobbyPlayer::SendNotReadyToBeginMessage() {
    net::Writer w;
    w.Byte(static_cast<std::uint8_t>(std::max(slot, 0)));
    w.Bool(false);
    LanClient::Of(Device::Current()).Send(MsgType::LobbyReadyToBegin, w);
}

// The bytes are written either way; the result tells OnEndOfFrame whether to send them, while
// WriteInitialStates ignores it.
bool LanLobbyPlayer::OnSerialize(net::Writer& writer, bool initialState) {
    writer.Byte(static_cast<std::uint8_t>(std::max(slot, 0)));
    writer.Bool(readyToBegin);
    return initialState || (syncVarDirtyBits() & kLobbyStateBit) != 0;
}

// A short message changes nothing. The slot is stored before the hook runs, and an initial state
// runs the hook even when readiness equals the default.
void LanLobbyPlayer::OnDeserialize(net::Reader& reader, bool initialState) {
    const int newSlot = reader.Byte();
    const bool ready = reader.Bool();
    if (!reader.Ok()) return;
    slot = newSlot;
    if (ready != readyToBegin || initialState) {
        readyToBegin = ready;
        OnClientReady(ready);
    }
}

}  // namespace engine::lan
