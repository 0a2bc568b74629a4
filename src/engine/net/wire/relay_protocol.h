#pragma once
// The relay's wire format, shared by the client (engine/net/relay.h) and the server
// (src/server/relay/). One packet is one message: u8 operation, then its fields in the order
// listed, encoded as in engine/net/wire/buffer.h; values and properties as relay.h writes them. A
// message that does not read cleanly to its end, or that comes in a state where it makes no sense
// (a room operation outside a room, say), is dropped; the server may also close the link of a
// peer that keeps sending them.
//
// Channels: 0 reliable and ordered (every operation), 1 unreliable (streams).
//
// The server fills every sender field itself: a client never names who it is.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/wire/buffer.h"

namespace engine::relay {

/// View ids below this belong to a scene; a player's own are actor * kViewsPerPlayer + n.
inline constexpr int kViewsPerPlayer = 1000;

/// A player as an argument of a call: the actor number in the room.
struct PlayerArg {
    int actorNumber = 0;
    bool operator==(const PlayerArg&) const = default;
};

/// One typed value of a call, a stream or a property.
using Value =
    std::variant<std::monostate, std::uint8_t, std::int32_t, float, bool, std::string, Vector3, Quaternion, PlayerArg>;
/// Room and player properties: text, int or bool values by key.
using Properties = std::map<std::string, Value>;

/// Writes and reads a value with its type tag (the relay's encoding); a bad tag, a non-finite
/// float or a malformed text fails the reader.
void WriteValue(net::Writer& w, const Value& v);
Value ReadValue(net::Reader& r);
void WriteProperties(net::Writer& w, const Properties& p);
Properties ReadProperties(net::Reader& r);
/// The arguments of a call or the values of a stream: a count, at most kMaxCallArguments, then each value.
void WriteValues(net::Writer& w, const std::vector<Value>& values);
std::vector<Value> ReadValues(net::Reader& r);

enum class LobbyType : std::uint8_t { Default, SqlLobby };

enum class MatchmakingMode : std::uint8_t { FillRoom, SerialMatching, RandomMatching };
enum class RpcTarget : std::uint8_t { All, Others, MasterClient, AllBuffered, OthersBuffered };
enum class AuthType : std::uint8_t { None, Social };

enum class DisconnectCause : std::uint8_t {
    None,
    ClientRequest,
    ServerTimeout,  ///< the server stopped answering
    ServerUnreachable,
    WrongVersion,
    AuthenticationFailed,
    ServerFull,
};

/// Error codes of failed operations.
enum ErrorCode : int {
    GameFull = 32765,
    GameClosed = 32764,
    GameDoesNotExist = 32758,
    GameIdAlreadyExists = 32766,
    NoRandomMatchFound = 32760,
    OperationNotAllowed = -3,
    InvalidOperation = -2,
};

inline constexpr std::uint32_t kProtocolVersion = 1;
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStreamChannel = 1;

// Limits the server enforces (and the client keeps to).
inline constexpr std::size_t kMaxNameBytes = 64;            ///< nick names, user ids, room and lobby names
inline constexpr std::size_t kMaxPropertyKeys = 32;         ///< per room or player
inline constexpr std::size_t kMaxPropertyBytes = 8 * 1024;  ///< one text property
/// All of a room's properties, and all of one player's, as written: with the most players a room
/// may hold, the room as a joiner receives it stays within one packet (kMaxPacketBytes).
inline constexpr std::size_t kMaxRoomPropertyBytes = 6 * 1024;
inline constexpr std::size_t kMaxPlayerPropertyBytes = 160;
inline constexpr std::size_t kMaxPacketBytes = 16 * 1024;
inline constexpr std::size_t kMaxFilterBytes = 512;
inline constexpr std::size_t kMaxCallArguments = 16;
inline constexpr std::size_t kMaxBufferedCalls = 512;  ///< per room
inline constexpr std::size_t kMaxRoomsPerRegion = 4096;
inline constexpr std::uint8_t kMaxRoomPlayers = 32;
inline constexpr int kMaxMessagesPerSecond = 400;  ///< per peer; more streams are dropped, reliable messages wait

/// Client to server.
enum class ClientOp : std::uint8_t {
    Hello = 1,            ///< u32 protocol, text app version, u8 auth type, text user id, text ticket, text nick
    Authenticate,         ///< u8 auth type, text user id, text ticket (values set after Hello)
    SetNickName,          ///< text
    JoinLobby,            ///< text lobby, u8 lobby type
    LeaveLobby,           ///<
    CreateRoom,           ///< text name, u8 max players, bool visible, bool open, i32 player ttl, i32 empty ttl,
                          ///< properties, packed n, n texts (lobby keys), text lobby, u8 lobby type
    JoinRoom,             ///< text name
    JoinRandomRoom,       ///< properties expected, u8 max players, u8 mode, text lobby, u8 lobby type, text filter
    LeaveRoom,            ///<
    SetRoomProperties,    ///< properties
    SetPlayerProperties,  ///< i32 actor, properties
    SetRoomFlags,         ///< bool visible, bool open
    SetMasterClient,      ///< i32 actor
    Rpc,                  ///< i32 view, text method, u8 target, i32 target actor (0: by target), packed n, n values
    Stream,               ///< i32 view, packed n, n values (stream channel)
    FindFriends,          ///< packed n, n texts
    Ping,                 ///< u32 client time (ms)
};

/// Server to client.
enum class ServerOp : std::uint8_t {
    Welcome = 1,       ///< connected to master: text region name
    Refused,           ///< u8 DisconnectCause, text message; the link closes after it
    AuthFailed,        ///< text message
    LobbyJoined,       ///<
    LobbyLeft,         ///<
    RoomList,          ///< packed n, n (text name, i32 players, i32 max, bool open, bool visible, properties)
    RoomCreated,       ///< followed by RoomJoined
    CreateFailed,      ///< i32 code, text message
    RoomJoined,        ///< text name, u8 max, bool open, bool visible, properties, i32 own actor, i32 master,
                       ///< packed n, n players (i32 actor, text nick, text user id, properties)
    JoinFailed,        ///< i32 code, text message
    RandomJoinFailed,  ///< i32 code, text message
    RoomLeft,          ///< then back to master (Welcome is not repeated)
    PlayerEntered,     ///< i32 actor, text nick, text user id, properties
    PlayerLeft,        ///< i32 actor
    MasterSwitched,    ///< i32 new master
    RoomProperties,    ///< i32 writer actor, properties changed
    PlayerProperties,  ///< i32 writer actor, i32 actor, properties changed
    NickChanged,       ///< i32 actor, text nick
    Rpc,               ///< i32 sender, i32 view, text method, packed n, n values, f64-as-2xu32 server time
    Stream,            ///< i32 sender, i32 view, packed n, n values
    FriendList,        ///< packed n, n (text user id, bool online, text room)
    Pong,              ///< u32 client time, u32 server time (ms)
};

}  // namespace engine::relay
