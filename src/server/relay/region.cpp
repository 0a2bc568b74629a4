/*
 * Runs a relay region as a message-driven state machine: a packet passes the rate window in
 * OnReceive, Handle picks a State method by its opcode, and that method changes the shared tables
 * and answers through the Outbox. Peers and rooms refer to each other by name and id instead of
 * pointers, so Enter and Leave must keep both sides in step. Packets over the rate wait in the
 * peer's queue until Tick or OnDisconnect puts them through the same Handle. A change that
 * concerns a lobby marks it dirty, and a later Tick sends its lists.
 */
#include "server/relay/region.h"

#include <algorithm>
#include <random>

namespace server::relay {

using engine::net::Reader;
using engine::net::Writer;
using namespace engine::relay;

namespace {

/// Where a peer is in its life.
enum class Stage { Greeting, Master, InLobby, InRoom };

// The name and the type together identify a lobby, so one name under two types is two lobbies. The
// defaulted comparison orders by name, then type, which the lobbies map needs, and also supplies
// the == used to match rooms and peers to a lobby.
struct LobbyKey {
    std::string name;
    std::uint8_t type = 0;
    auto operator<=>(const LobbyKey&) const = default;
};

// Builds one server message: the opcode byte, then whatever `fields` writes. Without `fields` the
// message is the opcode alone, as for LobbyLeft or RoomLeft.
std::vector<std::uint8_t> Message(ServerOp op, const std::function<void(Writer&)>& fields = {}) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(op));
    if (fields) fields(w);
    return w.Take();
}

/// The bytes a property table takes on the wire.
std::size_t EncodedSize(const Properties& p) {
    Writer w;
    WriteProperties(w, p);
    return w.Bytes().size();
}

/// Merges `changed` into `table` unless the result would break the key or byte limit.
bool MergeWithin(Properties& table, const Properties& changed, std::size_t maxBytes) {
    // The merge is made on a copy, so a refused change leaves the table as it was. Keys are
    // counted after merging: {a, b} changed by {b, c} counts as three keys, not four.
    Properties merged = table;
    for (const auto& [key, value] : changed) merged[key] = value;
    if (merged.size() > kMaxPropertyKeys || EncodedSize(merged) > maxBytes) return false;
    table = std::move(merged);
    return true;
}

// The limit is in bytes, not characters. Nicknames, user ids and lobby names may be empty; a
// room's name may not, since it is the key of the rooms map.
bool ValidName(const std::string& s, bool allowEmpty = false) {
    return (allowEmpty || !s.empty()) && s.size() <= kMaxNameBytes;
}

}  // namespace

// What the region knows of one link. `room` and `actor` mean something only while the stage is
// InRoom, and `lobby` only while it is InLobby; handlers must test the stage before they use them.
struct Region::Peer {
    PeerId id = 0;
    Stage stage = Stage::Greeting;
    std::string nick;
    std::string userId;  ///< only once proven
    LobbyKey lobby;
    std::string room;
    int actor = 0;
    Properties properties;  ///< in the current room
    double windowStart = 0;
    int windowCount = 0;
    /// Reliable messages that came over the rate, in order: handled as later windows allow.
    std::deque<std::vector<std::uint8_t>> held;
    // The sum of the sizes in `held`. It has to change with every push, pop and clear of that
    // queue, because OnReceive tests it against the byte limit.
    std::size_t heldBytes = 0;
    // Set by Close and not reset. The entry stays in the tables until OnDisconnect, so a closing
    // peer still counts as a member of its room until then.
    bool closing = false;
};

// A room lives in the rooms map under its own name. Its members are actor numbers mapped to peer
// ids; the peers' nicknames and properties are kept with the peers.
struct Region::Room {
    std::string name;
    LobbyKey lobby;
    std::uint8_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    int emptyTtlMs = 0;
    Properties properties;
    // The names of the properties that show in the lobby. Room lists and matchmaking filters see
    // these alone, while joining a random room by expected properties looks at all of them.
    std::vector<std::string> lobbyKeys;
    std::map<int, PeerId> actors;
    // The actor number of the master client, 0 while there is none. Actor numbers start at 1, so 0
    // is free for this use and for "nobody" in ToRoom.
    int master = 0;
    // Only ever grows, so a number is not given twice in a room: if actor 2 of 1, 2 and 3 leaves,
    // the next peer is 4. View ownership is derived from this number and relies on it.
    int nextActor = 1;
    std::deque<std::vector<std::uint8_t>> buffered;  ///< server Rpc messages, with the view of each
    // Runs parallel to `buffered`: entry i is the view of call i. Each push, pop or erase on one
    // must be matched on the other.
    std::deque<int> bufferedViews;
    // The time in seconds at which the last player left, or -1 while the room is not waiting to
    // expire.
    double emptySince = -1;
};

// The resend state of a lobby's room list. `dirty` asks for a new list, and `lastList` is when
// Tick last sent one; at -1 the first list is due at once.
struct Region::Lobby {
    bool dirty = false;
    double lastList = -1;
};

// Holds all the data of the region and the handlers of the messages. Handlers keep references into
// `peers` and `rooms` while they insert other entries, which both map types allow; only erasing an
// entry ends its references.
struct Region::State {
    RegionSettings settings;
    Outbox& out;
    std::unordered_map<PeerId, Peer> peers;
    std::map<std::string, Room> rooms;
    std::map<LobbyKey, Lobby> lobbies;
    // The last time given by OnReceive or Tick, in seconds. Both set it before any handler runs,
    // since Rpc, Ping and Leave read it.
    double now = 0;
    std::mt19937 random{12345};

    State(RegionSettings s, Outbox& o) : settings(std::move(s)), out(o) {}

    void Send(PeerId p, std::vector<std::uint8_t> bytes, std::uint8_t channel = kReliableChannel) {
        out.Send(p, channel, std::move(bytes));
    }
    void Refuse(Peer& p, DisconnectCause cause, const std::string& text) {
        Send(p.id, Message(ServerOp::Refused, [&](Writer& w) {
                 w.U8(static_cast<std::uint8_t>(cause));
                 w.Text(text);
             }));
        Close(p);
    }
    /// Ends the link; nothing more the peer sent, held or still arriving, is handled.
    void Close(Peer& p) {
        // The peer is not erased here, because callers up the stack, such as the loop in
        // ReleaseHeld, still hold a reference to it. For the same reason an Outbox must not call
        // OnDisconnect from inside its Close.
        p.closing = true;
        p.held.clear();
        p.heldBytes = 0;
        out.Close(p.id);
    }

    // Doubles as the check that the peer is in a room: the handlers of room operations return when
    // it gives null.
    Room* RoomOf(const Peer& p) {
        if (p.stage != Stage::InRoom) return nullptr;
        auto it = rooms.find(p.room);
        return it == rooms.end() ? nullptr : &it->second;
    }
    Peer* ByActor(Room& room, int actor) {
        auto it = room.actors.find(actor);
        if (it == room.actors.end()) return nullptr;
        auto p = peers.find(it->second);
        return p == peers.end() ? nullptr : &p->second;
    }
    // The bytes are built once and copied for each receiver. With the default exceptActor of 0
    // everyone gets them, as no actor has that number.
    void ToRoom(Room& room, const std::vector<std::uint8_t>& bytes, int exceptActor = 0,
                std::uint8_t channel = kReliableChannel) {
        for (auto& [actor, peer] : room.actors)
            if (actor != exceptActor) out.Send(peer, channel, bytes);
    }
    // Creates the lobby's entry at its first use, so a lobby needs no setup before a room names
    // it.
    void TouchLobby(const LobbyKey& key) { lobbies[key].dirty = true; }

    // ---- greeting ----

    void Hello(Peer& p, Reader& r) {
        const std::uint32_t protocol = r.U32();
        const std::string version = r.Text();
        const auto authType = static_cast<AuthType>(r.U8());
        const std::string userId = r.Text();
        const std::string ticket = r.Text();
        const std::string nick = r.Text();
        // A greeting that is cut short or has bytes left over ends the link without a reason sent.
        // Later messages with the same defect are merely ignored.
        if (!r.Ok() || !r.AtEnd()) return Close(p);
        if (protocol != kProtocolVersion || (!settings.appVersion.empty() && version != settings.appVersion))
            return Refuse(p, DisconnectCause::WrongVersion, "This game version is not served here.");
        if (!ValidName(nick, true) || !ValidName(userId, true))
            return Refuse(p, DisconnectCause::AuthenticationFailed, "Bad name.");
        // On failure Authenticate has already answered and closed the link. The stage is still
        // Greeting then, and the nickname is not stored.
        if (!Authenticate(p, authType, userId, ticket)) return;
        p.nick = nick;
        p.stage = Stage::Master;
        Send(p.id, Message(ServerOp::Welcome, [&](Writer& w) { w.Text(settings.name); }));
    }

    /// A user id is taken only with its proof; a wrong proof ends the link.
    bool Authenticate(Peer& p, AuthType type, const std::string& userId, const std::string& ticket) {
        // With no authentication the link goes on, but a user id sent along is not stored, so the
        // peer stays without one. Any type other than None or Social, including a byte outside the
        // enum, falls into the refusal below.
        if (type == AuthType::None) return true;
        if (type != AuthType::Social || userId.empty() || !settings.verifyTicket ||
            !settings.verifyTicket(userId, ticket)) {
            Send(p.id, Message(ServerOp::AuthFailed, [](Writer& w) { w.Text("Authentication failed."); }));
            Refuse(p, DisconnectCause::AuthenticationFailed, "Authentication failed.");
            return false;
        }
        p.userId = userId;
        return true;
    }

    // ---- lobbies ----

    void JoinLobby(Peer& p, Reader& r) {
        // The braces matter: a braced list evaluates its parts from left to right, so the name is
        // read before the type. A call with parentheses would not guarantee that order.
        LobbyKey key{r.Text(), r.U8()};
        if (!r.Ok() || !r.AtEnd() || !ValidName(key.name, true) || key.type > 1) return;
        // A peer already in a lobby may join another directly, which replaces the first. From a
        // room it must leave first.
        if (p.stage != Stage::Master && p.stage != Stage::InLobby) return;
        p.lobby = key;
        p.stage = Stage::InLobby;
        // The confirmation goes out before the list, and the list is sent at once to this peer
        // alone, without waiting for the lobby to become dirty.
        Send(p.id, Message(ServerOp::LobbyJoined));
        SendRoomList(p);
    }

    void LeaveLobby(Peer& p) {
        if (p.stage != Stage::InLobby) return;
        p.stage = Stage::Master;
        Send(p.id, Message(ServerOp::LobbyLeft));
    }

    // Sends the whole list, not a difference. Hidden rooms are left out, while closed ones are
    // listed with their flag. A lobby key for which the room has no property is skipped.
    void SendRoomList(Peer& p) {
        std::vector<const Room*> listed;
        for (auto& [name, room] : rooms)
            if (room.lobby == p.lobby && room.visible) listed.push_back(&room);
        Send(p.id, Message(ServerOp::RoomList, [&](Writer& w) {
                 w.Packed(static_cast<std::uint32_t>(listed.size()));
                 for (const Room* room : listed) {
                     w.Text(room->name);
                     w.Int(static_cast<int>(room->actors.size()));
                     w.Int(room->maxPlayers);
                     w.Bool(room->open);
                     w.Bool(room->visible);
                     Properties shown;
                     for (const std::string& key : room->lobbyKeys)
                         if (auto it = room->properties.find(key); it != room->properties.end())
                             shown[key] = it->second;
                     WriteProperties(w, shown);
                 }
             }));
    }

    // ---- rooms ----

    void CreateRoom(Peer& p, Reader& r) {
        // The room is filled straight from the message and enters the map only after all checks,
        // so a refusal leaves nothing behind. The reads must keep the order of the wire format.
        Room room;
        room.name = r.Text();
        room.maxPlayers = r.U8();
        room.visible = r.Bool();
        room.open = r.Bool();
        r.Int();  // a dropped player's time to live: players leave at once here
        room.emptyTtlMs = r.Int();
        room.properties = ReadProperties(r);
        const std::uint32_t keys = r.Packed();
        // Failing the reader here stops the loop below from running on a huge count and makes the
        // common check reject the message.
        if (keys > kMaxPropertyKeys) r.Fail();
        for (std::uint32_t i = 0; i < keys && r.Ok(); ++i) room.lobbyKeys.push_back(r.Text());
        room.lobby = {r.Text(), r.U8()};
        if (!r.Ok() || !r.AtEnd() || room.lobby.type > 1) return;
        // A request at the wrong stage is dropped without an answer; CreateFailed is sent only for
        // requests that were well formed and timely.
        if (p.stage != Stage::Master && p.stage != Stage::InLobby) return;
        auto fail = [&](int code, const char* text) {
            Send(p.id, Message(ServerOp::CreateFailed, [&](Writer& w) {
                     w.Int(code);
                     w.Text(text);
                 }));
        };
        if (!ValidName(room.name) || !ValidName(room.lobby.name, true)) return fail(InvalidOperation, "Bad room name.");
        if (rooms.count(room.name)) return fail(GameIdAlreadyExists, "A game with the specified id already exist.");
        if (room.properties.size() > kMaxPropertyKeys || EncodedSize(room.properties) > kMaxRoomPropertyBytes)
            return fail(InvalidOperation, "Too many room properties.");
        if (rooms.size() >= kMaxRoomsPerRegion) return fail(OperationNotAllowed, "No more rooms here.");
        // Zero and values over the limit both become the limit, so a room in the map has at least
        // one place.
        if (room.maxPlayers == 0 || room.maxPlayers > kMaxRoomPlayers) room.maxPlayers = kMaxRoomPlayers;
        // The name is copied first because the room is moved from in the next statement, and the
        // name is needed again to find the stored room.
        const std::string name = room.name;
        rooms.emplace(name, std::move(room));
        Send(p.id, Message(ServerOp::RoomCreated));
        Enter(p, rooms.at(name));
    }

    void JoinRoom(Peer& p, Reader& r) {
        const std::string name = r.Text();
        if (!r.Ok() || !r.AtEnd()) return;
        if (p.stage != Stage::Master && p.stage != Stage::InLobby) return;
        auto fail = [&](int code, const char* text) {
            Send(p.id, Message(ServerOp::JoinFailed, [&](Writer& w) {
                     w.Int(code);
                     w.Text(text);
                 }));
        };
        auto it = rooms.find(name);
        if (it == rooms.end()) return fail(GameDoesNotExist, "Game does not exist");
        if (!it->second.open) return fail(GameClosed, "Game closed");
        // Full means the count has reached the limit: with maxPlayers 4, the fourth peer gets in
        // at a count of 3 and the fifth is refused at 4.
        if (it->second.actors.size() >= it->second.maxPlayers) return fail(GameFull, "Game full");
        Enter(p, it->second);
    }

    void JoinRandomRoom(Peer& p, Reader& r) {
        const Properties expected = ReadProperties(r);
        const std::uint8_t maxPlayers = r.U8();
        const auto mode = static_cast<MatchmakingMode>(r.U8());
        const LobbyKey lobby{r.Text(), r.U8()};
        const std::string filterText = r.Text();
        if (!r.Ok() || !r.AtEnd()) return;
        if (p.stage != Stage::Master && p.stage != Stage::InLobby) return;
        auto fail = [&](int code, const char* text) {
            Send(p.id, Message(ServerOp::RandomJoinFailed, [&](Writer& w) {
                     w.Int(code);
                     w.Text(text);
                 }));
        };
        std::optional<LobbyFilter> filter;
        // Only a lobby of this type uses the filter. For others the text is read, to keep the
        // message in step, and then ignored.
        if (lobby.type == static_cast<std::uint8_t>(LobbyType::SqlLobby)) {
            filter = LobbyFilter::Parse(filterText);
            if (!filter) return fail(InvalidOperation, "The filter does not parse.");
        }
        std::vector<Room*> fits;
        for (auto& [name, room] : rooms) {
            if (!(room.lobby == lobby) || !room.open || !room.visible || room.actors.size() >= room.maxPlayers)
                continue;
            // A maxPlayers of 0 asks for no particular size; any other value must equal the room's
            // own limit exactly.
            if (maxPlayers != 0 && room.maxPlayers != maxPlayers) continue;
            bool same = true;
            for (const auto& [key, value] : expected) {
                auto it = room.properties.find(key);
                same = same && it != room.properties.end() && it->second == value;
            }
            if (!same) continue;
            if (filter) {
                // The filter is given only the properties shown in the lobby. A number is widened
                // to the 64 bits the filter compares with; a property that is neither an int32 nor
                // a string gets no column, so a comparison with it is false.
                LobbyFilter::Properties columns;
                for (const std::string& key : room.lobbyKeys) {
                    auto it = room.properties.find(key);
                    if (it == room.properties.end()) continue;
                    if (auto* i = std::get_if<std::int32_t>(&it->second)) columns[key] = std::int64_t{*i};
                    if (auto* s = std::get_if<std::string>(&it->second)) columns[key] = *s;
                }
                if (!filter->Matches(columns)) continue;
            }
            fits.push_back(&room);
        }
        if (fits.empty()) return fail(NoRandomMatchFound, "No match found");
        // Rooms were gathered in the order of their names, so this is the first by name, and it
        // stands for any mode not handled below. FillRoom takes the fullest; on a tie the earlier
        // name wins, so sizes 3, 5, 5 give the second room.
        Room* chosen = fits.front();
        if (mode == MatchmakingMode::FillRoom) {
            chosen = *std::max_element(fits.begin(), fits.end(),
                                       [](Room* a, Room* b) { return a->actors.size() < b->actors.size(); });
        } else if (mode == MatchmakingMode::RandomMatching) {
            chosen = fits[std::uniform_int_distribution<std::size_t>(0, fits.size() - 1)(random)];
        }
        Enter(p, *chosen);
    }

    // The shared last step of creating and joining. The callers have checked the stage and the
    // free places; nothing is checked again here.
    void Enter(Peer& p, Room& room) {
        const int actor = room.nextActor++;
        // The peer is entered before RoomJoined is built, so the player list it receives includes
        // itself, and a first player already sees itself as master.
        room.actors[actor] = p.id;
        room.emptySince = -1;
        if (room.master == 0) room.master = actor;
        p.stage = Stage::InRoom;
        p.room = room.name;
        p.actor = actor;
        p.properties.clear();
        Send(p.id, Message(ServerOp::RoomJoined, [&](Writer& w) {
                 w.Text(room.name);
                 w.U8(room.maxPlayers);
                 w.Bool(room.open);
                 w.Bool(room.visible);
                 WriteProperties(w, room.properties);
                 w.Int(actor);
                 w.Int(room.master);
                 w.Packed(static_cast<std::uint32_t>(room.actors.size()));
                 for (auto& [a, peerId] : room.actors) {
                     // `at` relies on every actor having a live peer entry, which is why
                     // OnDisconnect calls Leave before it erases the peer.
                     const Peer& other = peers.at(peerId);
                     w.Int(a);
                     w.Text(other.nick);
                     w.Text(other.userId);
                     WriteProperties(w, other.properties);
                 }
             }));
        ToRoom(room,
               Message(ServerOp::PlayerEntered,
                       [&](Writer& w) {
                           w.Int(actor);
                           w.Text(p.nick);
                           w.Text(p.userId);
                           WriteProperties(w, p.properties);
                       }),
               actor);
        // The buffered calls follow RoomJoined, in their original order, so the newcomer knows the
        // room and its players before the calls arrive.
        for (const auto& call : room.buffered) Send(p.id, call);
        TouchLobby(room.lobby);
    }

    // Takes the peer out and tidies the room. `tell` is false when the link is gone. The peer
    // lands in Master even if it came from a lobby, so it must join that lobby again to get its
    // lists.
    void Leave(Peer& p, bool tell) {
        // The room and actor must be fetched before the fields are cleared below, as RoomOf
        // depends on the stage and room name.
        Room* room = RoomOf(p);
        const int actor = p.actor;
        p.stage = Stage::Master;
        p.room.clear();
        p.actor = 0;
        p.properties.clear();
        if (tell) Send(p.id, Message(ServerOp::RoomLeft));
        if (!room) return;
        room->actors.erase(actor);
        // The leaver's objects go with it, and so do the calls buffered for them.
        for (std::size_t i = 0; i < room->buffered.size();) {
            // The match is on the owner of the view, not on the caller: the leaver's calls on
            // other views stay. With 1000 views per player, for example, view 2005 belongs to
            // actor 2, and view 7 gives 0, a scene view that no leaver takes along.
            if (room->bufferedViews[i] / kViewsPerPlayer == actor) {
                room->buffered.erase(room->buffered.begin() + static_cast<std::ptrdiff_t>(i));
                room->bufferedViews.erase(room->bufferedViews.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        ToRoom(*room, Message(ServerOp::PlayerLeft, [&](Writer& w) { w.Int(actor); }));
        if (room->master == actor) {
            // The map is ordered, so the lowest number takes over, which is the player longest in
            // the room: with 3, 5 and 6 left it is 3.
            room->master = room->actors.empty() ? 0 : room->actors.begin()->first;
            if (room->master != 0)
                ToRoom(*room, Message(ServerOp::MasterSwitched, [&](Writer& w) { w.Int(room->master); }));
        }
        TouchLobby(room->lobby);
        if (room->actors.empty()) {
            if (room->emptyTtlMs <= 0) {
                // The name is copied because the original is destroyed with the room during the
                // erase. `room` must not be used after this.
                const std::string name = room->name;
                rooms.erase(name);
            } else {
                room->emptySince = now;
            }
        }
    }

    void SetRoomProperties(Peer& p, Reader& r) {
        const Properties changed = ReadProperties(r);
        Room* room = RoomOf(p);
        if (!r.Ok() || !r.AtEnd() || !room) return;
        if (!MergeWithin(room->properties, changed, kMaxRoomPropertyBytes)) return;
        ToRoom(*room,
               Message(ServerOp::RoomProperties,
                       [&](Writer& w) {
                           w.Int(p.actor);
                           WriteProperties(w, changed);
                       }),
               p.actor);
        // Only a change to a property shown in the lobby makes a new list necessary; others
        // concern the room alone.
        for (const std::string& key : room->lobbyKeys)
            if (changed.count(key)) TouchLobby(room->lobby);
    }

    void SetPlayerProperties(Peer& p, Reader& r) {
        const int actor = r.Int();
        const Properties changed = ReadProperties(r);
        Room* room = RoomOf(p);
        if (!r.Ok() || !r.AtEnd() || !room) return;
        // A player's own properties, or anyone's from the master client.
        if (actor != p.actor && p.actor != room->master) return;
        Peer* target = ByActor(*room, actor);
        if (!target) return;
        if (!MergeWithin(target->properties, changed, kMaxPlayerPropertyBytes)) return;
        ToRoom(*room,
               Message(ServerOp::PlayerProperties,
                       [&](Writer& w) {
                           // Both numbers are sent, first who made the change and then whose
                           // properties changed; they differ when the master client sets another
                           // player's.
                           w.Int(p.actor);
                           w.Int(actor);
                           WriteProperties(w, changed);
                       }),
               p.actor);
    }

    void SetRoomFlags(Peer& p, Reader& r) {
        const bool visible = r.Bool();
        const bool open = r.Bool();
        Room* room = RoomOf(p);
        if (!r.Ok() || !r.AtEnd() || !room) return;
        room->visible = visible;
        room->open = open;
        // The flags are not announced to the room's members; they show in the next room list and
        // in the RoomJoined of later arrivals.
        TouchLobby(room->lobby);
    }

    void SetMasterClient(Peer& p, Reader& r) {
        const int actor = r.Int();
        Room* room = RoomOf(p);
        if (!r.Ok() || !r.AtEnd() || !room || !room->actors.count(actor) || room->master == actor) return;
        room->master = actor;
        ToRoom(*room, Message(ServerOp::MasterSwitched, [&](Writer& w) { w.Int(actor); }));
    }

    void SetNickName(Peer& p, Reader& r) {
        const std::string nick = r.Text();
        if (!r.Ok() || !r.AtEnd() || !ValidName(nick, true)) return;
        p.nick = nick;
        if (Room* room = RoomOf(p))
            ToRoom(*room,
                   Message(ServerOp::NickChanged,
                           [&](Writer& w) {
                               w.Int(p.actor);
                               w.Text(nick);
                           }),
                   p.actor);
    }

    // ---- calls and streams ----

    void Rpc(Peer& p, Reader& r) {
        const int view = r.Int();
        const std::string method = r.Text();
        const auto target = static_cast<RpcTarget>(r.U8());
        const int targetActor = r.Int();
        const std::vector<Value> args = ReadValues(r);
        Room* room = RoomOf(p);
        if (!r.Ok() || !r.AtEnd() || !room || view <= 0 || method.empty() || method.size() > kMaxNameBytes) return;
        // The value comes from a byte and cannot be negative, so the upper bound is enough.
        // OthersBuffered has to stay the last member of the enum for this to hold.
        if (static_cast<int>(target) > static_cast<int>(RpcTarget::OthersBuffered)) return;
        const std::vector<std::uint8_t> call = Message(ServerOp::Rpc, [&](Writer& w) {
            w.Int(p.actor);
            w.Int(view);
            w.Text(method);
            WriteValues(w, args);
            // Milliseconds as 64 bits, sent as the low half and then the high half: 5000000
            // seconds is 5000000000 ms, sent as 705032704 and 1. A buffered call keeps the time of
            // its sending, however late it is delivered.
            const auto ms = static_cast<std::uint64_t>(now * 1000);
            w.U32(static_cast<std::uint32_t>(ms));
            w.U32(static_cast<std::uint32_t>(ms >> 32));
        });
        // A named actor takes precedence over the target, and such a call is not buffered. If the
        // actor has left, the call is dropped.
        if (targetActor != 0) {
            if (Peer* to = ByActor(*room, targetActor)) Send(to->id, call);
            return;
        }
        switch (target) {
            case RpcTarget::MasterClient:
                // When the sender is the master client itself, the call comes back to it; only the
                // broadcasts below skip the sender.
                if (Peer* to = ByActor(*room, room->master)) Send(to->id, call);
                break;
            case RpcTarget::AllBuffered:
            case RpcTarget::OthersBuffered:
                // A full buffer gives up its oldest call for the new one, so later arrivals miss
                // the earliest calls.
                if (room->buffered.size() >= kMaxBufferedCalls) {
                    room->buffered.pop_front();
                    room->bufferedViews.pop_front();
                }
                room->buffered.push_back(call);
                room->bufferedViews.push_back(view);
                [[fallthrough]];
            case RpcTarget::All:
            case RpcTarget::Others:
                // The sender ran its own copy already, inside its send.
                ToRoom(*room, call, p.actor);
                break;
        }
    }

    void Stream(Peer& p, Reader& r) {
        const int view = r.Int();
        const std::vector<Value> values = ReadValues(r);
        Room* room = RoomOf(p);
        if (!r.Ok() || !r.AtEnd() || !room || view <= 0) return;
        // Only the driver of a view streams it: its owner, or the master for a scene's views.
        const int owner = view < kViewsPerPlayer ? room->master : view / kViewsPerPlayer;
        if (owner != p.actor) return;
        ToRoom(*room,
               Message(ServerOp::Stream,
                       [&](Writer& w) {
                           w.Int(p.actor);
                           w.Int(view);
                           WriteValues(w, values);
                       }),
               p.actor, kStreamChannel);
    }

    void FindFriends(Peer& p, Reader& r) {
        const std::uint32_t n = r.Packed();
        if (n > 256) r.Fail();
        std::vector<std::string> ids;
        for (std::uint32_t i = 0; i < n && r.Ok(); ++i) ids.push_back(r.Text());
        if (!r.Ok() || !r.AtEnd() || p.stage == Stage::Greeting) return;
        Send(p.id, Message(ServerOp::FriendList, [&](Writer& w) {
                 w.Packed(static_cast<std::uint32_t>(ids.size()));
                 for (const std::string& id : ids) {
                     // Peers without a proven user id have an empty one, so an empty id must not
                     // be looked up or it would match them. The answer keeps the order asked for,
                     // with one entry per id, repeated ids included.
                     const Peer* found = nullptr;
                     for (auto& [peerId, other] : peers)
                         if (!id.empty() && other.userId == id) found = &other;
                     w.Text(id);
                     w.Bool(found != nullptr);
                     w.Text(found && found->stage == Stage::InRoom ? found->room : "");
                 }
             }));
    }

    void Ping(Peer& p, Reader& r) {
        const std::uint32_t clientTime = r.U32();
        if (!r.Ok() || !r.AtEnd()) return;
        Send(p.id, Message(ServerOp::Pong, [&](Writer& w) {
                 w.U32(clientTime);
                 // The low 32 bits of the clock that Rpc stamps on calls. They wrap after 2^32 ms,
                 // about 49.7 days, so times should be compared by unsigned difference.
                 w.U32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(now * 1000)));
             }));
    }
};

Region::Region(RegionSettings settings, Outbox& outbox) : s_(std::make_unique<State>(std::move(settings), outbox)) {}
Region::~Region() = default;

void Region::OnConnect(PeerId peer) {
    // An entry left under the same id is dropped, so the new link begins at Greeting with an empty
    // queue and no user id.
    s_->peers.erase(peer);
    Peer& p = s_->peers[peer];
    p.id = peer;
    p.windowStart = s_->now;
}

void Region::OnDisconnect(PeerId peer) {
    auto it = s_->peers.find(peer);
    if (it == s_->peers.end()) return;
    // What a peer sent before it went reaches the room before its leaving does.
    Peer& p = it->second;
    while (!p.held.empty() && !p.closing) HandleFirstHeld(p);
    // Must come before the erase: Leave takes the actor out of its room, hands on the master role
    // and tells the others. For a peer in no room it changes only the peer.
    s_->Leave(p, false);
    s_->peers.erase(it);
}

namespace {

/// The most reliable messages and bytes a peer over its rate may have waiting: one that sends
/// more than four seconds' worth at once is flooding, and is closed.
constexpr int kHeldSeconds = 3;
// 1048576 bytes. This bounds the queue when messages are few but large; the count limit bounds it
// when they are many but small.
constexpr std::size_t kMostHeldBytes = 1u << 20;

}  // namespace

bool Region::TakeFromWindow(Peer& p, double now) {
    // A window begins with the first message after the last one ran out, not on whole seconds.
    // With a limit of 100 and a window begun at 10.0, the 101st message at 10.6 is refused, and
    // one at 11.2 begins a new window at 11.2. Refused messages are not counted.
    if (now - p.windowStart >= 1) {
        p.windowStart = now;
        p.windowCount = 0;
    }
    if (p.windowCount >= s_->settings.maxMessagesPerSecond) return false;
    ++p.windowCount;
    return true;
}

void Region::OnReceive(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes, double now) {
    s_->now = now;
    auto it = s_->peers.find(peer);
    if (it == s_->peers.end()) return;
    Peer& p = it->second;
    if (p.closing) return;
    // Over the rate, a stream is dropped (the next one supersedes it), but a reliable message
    // waits its turn behind those already waiting: the sender counts on its arriving, in order.
    if (!p.held.empty() || !TakeFromWindow(p, now)) {
        // A stream is also dropped while anything is waiting, even if the window has room again,
        // because the waiting messages come first.
        if (channel != kReliableChannel) return;
        // With a limit of 100 messages a second, 300 may wait; the next one closes the link. The
        // byte test includes the arriving message.
        if (p.held.size() >= static_cast<std::size_t>(kHeldSeconds * s_->settings.maxMessagesPerSecond) ||
            p.heldBytes + bytes.size() > kMostHeldBytes) {
            s_->Close(p);
            return;
        }
        // The bytes are copied because the span belongs to the caller, while the queue outlives
        // this call.
        p.held.emplace_back(bytes.begin(), bytes.end());
        p.heldBytes += bytes.size();
        return;
    }
    Handle(p, bytes);
}

void Region::ReleaseHeld(double now) {
    // `closing` is tested each round because a handled message may close the peer. It is tested
    // before TakeFromWindow, as that call uses up a place in the window.
    for (auto& [id, p] : s_->peers) {
        while (!p.held.empty() && !p.closing && TakeFromWindow(p, now)) HandleFirstHeld(p);
    }
}

void Region::HandleFirstHeld(Peer& p) {
    // The message is moved out of the queue and its size subtracted before it is handled, since
    // handling may call Close, which empties the queue and sets heldBytes to 0.
    const std::vector<std::uint8_t> bytes = std::move(p.held.front());
    p.held.pop_front();
    p.heldBytes -= bytes.size();
    Handle(p, bytes);
}

void Region::Handle(Peer& p, std::span<const std::uint8_t> bytes) {
    Reader r(bytes, kMaxPropertyBytes);
    const auto op = static_cast<ClientOp>(r.U8());
    if (!r.Ok()) return;
    // Until a Hello succeeds, other messages are ignored without an answer. Afterwards a second
    // Hello is ignored in turn, so version and nickname checks are not run again.
    if (p.stage == Stage::Greeting) {
        if (op == ClientOp::Hello) s_->Hello(p, r);
        return;
    }
    switch (op) {
        case ClientOp::Hello:
            break;
        case ClientOp::Authenticate: {
            const auto type = static_cast<AuthType>(r.U8());
            const std::string userId = r.Text();
            const std::string ticket = r.Text();
            // Lets a peer prove its user id after the greeting. As in Hello, a wrong proof ends
            // the link; success is not answered.
            if (r.Ok() && r.AtEnd() && ValidName(userId, true)) s_->Authenticate(p, type, userId, ticket);
            break;
        }
        case ClientOp::SetNickName:
            s_->SetNickName(p, r);
            break;
        case ClientOp::JoinLobby:
            s_->JoinLobby(p, r);
            break;
        case ClientOp::LeaveLobby:
            s_->LeaveLobby(p);
            break;
        case ClientOp::CreateRoom:
            s_->CreateRoom(p, r);
            break;
        case ClientOp::JoinRoom:
            s_->JoinRoom(p, r);
            break;
        case ClientOp::JoinRandomRoom:
            s_->JoinRandomRoom(p, r);
            break;
        case ClientOp::LeaveRoom:
            if (p.stage == Stage::InRoom) s_->Leave(p, true);
            break;
        case ClientOp::SetRoomProperties:
            s_->SetRoomProperties(p, r);
            break;
        case ClientOp::SetPlayerProperties:
            s_->SetPlayerProperties(p, r);
            break;
        case ClientOp::SetRoomFlags:
            s_->SetRoomFlags(p, r);
            break;
        case ClientOp::SetMasterClient:
            s_->SetMasterClient(p, r);
            break;
        case ClientOp::Rpc:
            s_->Rpc(p, r);
            break;
        case ClientOp::Stream:
            s_->Stream(p, r);
            break;
        case ClientOp::FindFriends:
            s_->FindFriends(p, r);
            break;
        case ClientOp::Ping:
            s_->Ping(p, r);
            break;
    }
}

// The order counts: held messages run first, so the room lists below already include what they
// changed.
void Region::Tick(double now) {
    s_->now = now;
    ReleaseHeld(now);
    for (auto& [key, lobby] : s_->lobbies) {
        // At most one list per lobby every half second, however many changes fall in between. A
        // lobby that is not yet due stays dirty and is sent by a later Tick.
        if (!lobby.dirty || now - lobby.lastList < 0.5) continue;
        lobby.dirty = false;
        lobby.lastList = now;
        for (auto& [id, peer] : s_->peers)
            if (peer.stage == Stage::InLobby && peer.lobby == key) s_->SendRoomList(peer);
    }
    for (auto it = s_->rooms.begin(); it != s_->rooms.end();) {
        const Room& room = it->second;
        // Seconds are turned into milliseconds for the comparison: a room with an emptyTtlMs of
        // 5000 left empty at 10.0 goes at the first Tick from 15.0 on. Enter sets emptySince back
        // to -1, which cancels the wait.
        if (room.actors.empty() && room.emptySince >= 0 && (now - room.emptySince) * 1000 >= room.emptyTtlMs) {
            it = s_->rooms.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t Region::Peers() const { return s_->peers.size(); }
std::size_t Region::Rooms() const { return s_->rooms.size(); }

}  // namespace server::relay
