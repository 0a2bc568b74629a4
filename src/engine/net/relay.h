#pragma once
// The relay client: a device's link to the game's relay server (src/server/), which keeps
// regions, lobbies and rooms and passes calls and streams between the players of a room.
//
// Connecting: ConnectToRegion(region, version) reaches the server set by SetServer (host, and a
// port per region: basePort + region). Authentication values set after that call, before the
// server has answered, still apply. Then: connected -> connected to master (ready for
// matchmaking) -> JoinLobby -> in lobby -> CreateRoom / JoinRoom / JoinRandomRoom -> in room.
// Leaving a room returns to master, which raises OnConnectedToMaster again.
//
// Events go to every registered callback target, in registration order, on the main thread at
// the device's frame start (see RelayCallbacks).
//
// Views: a RelayView gives an object a view id shared by every device: fixed ids below
// kViewsPerPlayer for the objects of a scene (owned by the master client), and ids allocated by a
// player (actor * kViewsPerPlayer + n) for what that player spawns. Calls go by method name to every
// component of the view's object that registered a method of that name and argument types
// (RelayMethods); the sender's own copy runs a call to All inside the send. Each handler can learn
// the true sender, as the server reports it. A call for an unknown view is dropped. A player's
// allocated views' objects are destroyed on every device when the player leaves.
//
// Streams: the owner of a view with an observed component writes its state at SerializationRate
// per second, unreliably; the others read it in the same order.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/wire/buffer.h"
#include "engine/net/wire/relay_protocol.h"
#include "engine/scene/object.h"

namespace engine::relay {

struct Player {
    int actorNumber = 0;
    std::string nickName;
    std::string userId;
    bool isMasterClient = false;
    bool isLocal = false;
    Properties customProperties;
};

struct Lobby {
    std::string name;  ///< empty: the default lobby
    LobbyType type = LobbyType::Default;
};

struct RoomOptions {
    std::uint8_t maxPlayers = 0;  ///< 0: no limit (the server's own cap)
    bool isVisible = true;
    bool isOpen = true;
    int playerTtl = 0;     ///< milliseconds a dropped player keeps the place
    int emptyRoomTtl = 0;  ///< milliseconds an empty room lives on
    Properties customRoomProperties;
    std::vector<std::string> customRoomPropertiesForLobby;
};

/// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    Properties lobbyProperties;
};

/// The room this device is in.
struct Room {
    std::string name;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    Properties customProperties;
    std::vector<Player> players;  ///< by actor number
    int masterClientId = 0;
    /// The master client that the last switch replaced (0 before any switch) and when the switch
    /// came in (the device's unscaled seconds): calls that it sent before it learnt of the switch
    /// may still arrive.
    int previousMasterClientId = 0;
    double masterSwitchedAt = 0;
};

struct AuthValues {
    AuthType type = AuthType::None;
    std::string userId;
    /// A short-lived proof from the account service that this device holds `userId`.
    std::string ticket;
};

struct FriendInfo {
    std::string userId;
    bool isOnline = false;
    bool isInRoom = false;
    std::string room;
};

/// What a received call or stream knows of its origin.
struct MessageInfo {
    int senderActor = 0;  ///< as the server saw it; 0 for the server itself
    double sentServerTime = 0;
};

/// Receives the client's events; every method does nothing unless overridden.
class RelayCallbacks {
public:
    virtual ~RelayCallbacks() = default;
    virtual void OnConnected() {}
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    /// A connection attempt failed; no OnDisconnected follows it.
    virtual void OnConnectFailed(DisconnectCause cause) {}
    virtual void OnDisconnected(DisconnectCause cause) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int code, const std::string& message) {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    /// A named join failed; "Game full" is the message of a full room.
    virtual void OnJoinRoomFailed(int code, const std::string& message) {}
    virtual void OnJoinRandomFailed(int code, const std::string& message) {}
    virtual void OnPlayerEnteredRoom(const Player& player) {}
    virtual void OnPlayerLeftRoom(const Player& player) {}
    virtual void OnMasterClientSwitched(const Player& newMaster) {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) {}
    virtual void OnRoomPropertiesUpdate(const Properties& changed) {}
    virtual void OnPlayerPropertiesUpdate(const Player& player, const Properties& changed) {}
    virtual void OnCustomAuthenticationFailed(const std::string& message) {}
    virtual void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) {}
    virtual void OnFriendListUpdate(const std::vector<FriendInfo>& friends) {}
};

class RelayView;

class RelayClient : public Service {
public:
    explicit RelayClient(Device& device);
    ~RelayClient() override;
    static RelayClient& Of(Device& device);

    /// Where the server is: its host and the port of region 0 (region r listens on basePort + r).
    void SetServer(const std::string& host, std::uint16_t basePort = 5055);
    /// The server program of this machine: when set, a connection to loopback first makes sure a
    /// server runs there (relay_server_process.h).
    void SetLocalServerProgram(std::filesystem::path program, std::uint16_t servicesPort = 0);
    bool ConnectToRegion(int region, const std::string& appVersion);
    void Disconnect();
    void SetAuthValues(AuthValues values);

    bool IsConnected() const;
    /// A connection was asked for and the server has not answered it yet.
    bool IsConnecting() const;
    /// Connected to master, in a lobby or in a room: operations may be sent.
    bool IsConnectedAndReady() const;
    bool InLobby() const;
    bool InRoom() const;

    std::string NickName() const;
    void SetNickName(const std::string& name);
    /// The local player; null when not in a room.
    const Player* LocalPlayer() const;
    /// The current room; null when not in one. Property writes show here at once.
    const Room* CurrentRoom() const;
    const std::vector<RoomInfo>& RoomList() const;
    const std::vector<FriendInfo>& Friends() const;

    bool JoinLobby(const Lobby& lobby);
    bool LeaveLobby();
    bool CreateRoom(const std::string& name, const RoomOptions& options, const Lobby& lobby);
    bool JoinRoom(const std::string& name);
    /// While OnJoinRoomFailed is raised: the name of the room whose join failed. Several parts of
    /// a game may ask for rooms by name at once, and each takes only the failures of its own asks.
    const std::string& FailedJoinName() const;
    /// Joins a random open room of the lobby whose properties hold `expected`, whose size is
    /// `maxPlayers` (0: any) and which passes `sqlFilter` (SqlLobby only: conditions on C0..C9 with
    /// =, <>, <, <=, >, >=, BETWEEN, AND, OR and parentheses).
    bool JoinRandomRoom(const Properties& expected, std::uint8_t maxPlayers, MatchmakingMode mode, const Lobby& lobby,
                        const std::string& sqlFilter);
    bool LeaveRoom();
    /// Merges `changed` into the room's properties, here at once and on every device.
    bool SetRoomProperties(const Properties& changed);
    bool SetPlayerProperties(int actorNumber, const Properties& changed);
    bool SetRoomVisible(bool visible);
    bool SetRoomOpen(bool open);
    bool SetMasterClient(int actorNumber);
    bool FindFriends(const std::vector<std::string>& userIds);

    /// Views per second and stream writes per second.
    int SendRate = 20;
    int SerializationRate = 10;

    /// Callback targets; each is called while its owner lives.
    void AddCallbackTarget(Entity& owner, RelayCallbacks& target);
    void RemoveCallbackTarget(RelayCallbacks& target);

    /// A new view id of the local player; 0 when not in a room.
    int AllocateViewId();
    RelayView* FindView(int viewId) const;

    /// One packet from the server, taken the way the socket's are: read whole and acted on, or
    /// dropped when it is short, overlong, unknown or out of place. The path of every received
    /// packet; public for the decoder tests, which feed it bytes of their own.
    void ReceiveForTest(std::span<const std::uint8_t> packet);

    void OnFrameStart() override;
    void OnEndOfFrame() override;  ///< writes streams, flushes

private:
    friend class RelayView;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Registered methods that a view's calls can reach, by class, name and argument types:
///
///   inline const bool kRpcs = engine::relay::RelayMethods::Add<GameManagerPhoton>(
///       "RpcSetPlayersPositionMethod", &GameManagerPhoton::RpcSetPlayersPositionMethod);
///
/// AddWithSender registers a method whose first parameter, `const MessageInfo&`, tells the sender.
/// Dispatch matches a component whose class is exactly C.
class RelayMethods {
public:
    using Invoker = std::function<void(Component&, const std::vector<Value>&, const MessageInfo&)>;
    template <class C, class... A>
    static bool Add(std::string_view name, void (C::*method)(A...));
    template <class C, class... A>
    static bool AddWithSender(std::string_view name, void (C::*method)(const MessageInfo&, A...));

    /// Runs the method of that name whose parameters take `args` on each component of `object`
    /// that has one; false when none did.
    static bool Dispatch(SceneObject& object, std::string_view name, const std::vector<Value>& args,
                         const MessageInfo& info);

    /// A registered method's name and the Value index of each parameter after the sender.
    struct Signature {
        std::string name;
        std::vector<std::size_t> types;
        auto operator<=>(const Signature&) const = default;
    };
    /// Every registered method of every class, sorted, each signature once.
    static std::vector<Signature> Signatures();

private:
    static void Register(std::type_index cls, std::string_view name, std::vector<std::size_t> types, Invoker invoker);
};

/// Writes or reads a view's stream, value by value in the same order.
class Stream {
public:
    bool isWriting = false;
    void SendNext(const Value& v) { values.push_back(v); }
    /// The next value, or monostate (and a fault: the rest is skipped) when none is left.
    Value ReceiveNext();
    std::vector<Value> values;
    std::size_t next = 0;
};

/// A component whose state a view streams.
class RelayObserved {
public:
    virtual ~RelayObserved() = default;
    virtual void OnSerializeView(Stream& stream, const MessageInfo& info) = 0;
};

class RelayView : public Behaviour {
public:
    int viewId = 0;  ///< scene views: set by content; others: allocated, before Start
    enum class Sync : std::uint8_t { Off, Unreliable, Reliable } synchronization = Sync::Off;
    /// The component that writes and reads the stream.
    Ref<Component> observed;

    bool isSceneView() const { return viewId > 0 && viewId < kViewsPerPlayer; }
    int ownerActorNr() const;
    /// This device drives the object: it owns the view, or it is the master client and the
    /// view belongs to the scene.
    bool IsMine() const;

    template <class... A>
    void Rpc(std::string_view method, RpcTarget target, const A&... args) {
        Send(method, target, 0, {Value(args)...});
    }
    template <class... A>
    void RpcTo(std::string_view method, int targetActor, const A&... args) {
        Send(method, RpcTarget::Others, targetActor, {Value(args)...});
    }

    /// Takes the calls and streams that arrive for its id from now on. Start does it; an object
    /// made on an arrival does it at once, since what is sent to it can come in the same batch.
    void Enrol();
    void Start() override;
    void OnDestroy() override;

private:
    void Send(std::string_view method, RpcTarget target, int targetActor, std::vector<Value> args);
};

// ---- RelayMethods::Add ----
namespace detail {
/// The index in Value of a parameter's type.
template <class T>
constexpr std::size_t ValueIndex() {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, std::uint8_t>)
        return 1;
    else if constexpr (std::is_same_v<D, std::int32_t>)
        return 2;
    else if constexpr (std::is_same_v<D, float>)
        return 3;
    else if constexpr (std::is_same_v<D, bool>)
        return 4;
    else if constexpr (std::is_same_v<D, std::string>)
        return 5;
    else if constexpr (std::is_same_v<D, Vector3>)
        return 6;
    else if constexpr (std::is_same_v<D, Quaternion>)
        return 7;
    else if constexpr (std::is_same_v<D, PlayerArg>)
        return 8;
    else
        static_assert(sizeof(T) == 0,
                      "a relay call carries byte, int, float, bool, text, vector, quaternion or player");
}
}  // namespace detail

template <class C, class... A>
bool RelayMethods::Add(std::string_view name, void (C::*method)(A...)) {
    Invoker invoke = [method](Component& c, const std::vector<Value>& args, const MessageInfo&) {
        auto& self = static_cast<C&>(c);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (self.*method)(std::get<detail::ValueIndex<A>()>(args[I])...);
        }
        (std::index_sequence_for<A...>{});
    };
    Register(typeid(C), name, {detail::ValueIndex<A>()...}, std::move(invoke));
    return true;
}

template <class C, class... A>
bool RelayMethods::AddWithSender(std::string_view name, void (C::*method)(const MessageInfo&, A...)) {
    Invoker invoke = [method](Component& c, const std::vector<Value>& args, const MessageInfo& info) {
        auto& self = static_cast<C&>(c);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (self.*method)(info, std::get<detail::ValueIndex<A>()>(args[I])...);
        }
        (std::index_sequence_for<A...>{});
    };
    Register(typeid(C), name, {detail::ValueIndex<A>()...}, std::move(invoke));
    return true;
}

}  // namespace engine::relay
