// Writes the seed inputs of the fuzz targets, one file per input, as each target reads them:
//
//   qm_fuzz_seeds tests/fuzz/corpus
//
// They are valid messages of each decoder, in the orders a real peer sends them, so that fuzzing
// starts from inputs that reach deep into the handlers.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/connection_request.h"
#include "engine/net/wire/buffer.h"
#include "engine/net/wire/relay_protocol.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace engine;
using namespace engine::relay;
using Bytes = std::vector<std::uint8_t>;
using net::Writer;

// Set once by main before the first seed function runs. Save builds each path on it, so a seed
// saved earlier would land relative to the working directory.
std::filesystem::path gRoot;

// Writes one input as a file of its own under the target's folder. The stream truncates, so a
// second run replaces a seed of the same name, and two seeds of one target must therefore differ
// in name. Nothing is deleted here: after a rename the old file stays in the corpus.
void Save(const std::string& target, const std::string& name, const Bytes& bytes) {
    const auto folder = gRoot / target;
    std::filesystem::create_directories(folder);
    // Binary mode matters: in text mode some platforms would turn a 0x0a byte inside a message
    // into two bytes.
    std::ofstream(folder / ("seed-" + name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives the bare bytes of some fields, with no op byte or frame header. Callers use it for bodies
// and nested states, whose size has to be known before they are written into the outer message.
Bytes Written(const std::function<void(Writer&)>& fields) {
    Writer w;
    fields(w);
    return w.Take();
}

/// One step of a packet target: its leading byte, then the packet.
void Step(Bytes& out, std::uint8_t how, const Bytes& packet) {
    // The targets read a step with Byte and then Packet, so the order here has to mirror that.
    // Targets that read two bytes before the packet, such as the relay twins, can't use this
    // helper; their seeds push the bytes by hand.
    out.push_back(how);
    fuzz::AppendPacket(out, packet);
}

// ---- the buffer ----

void BufferSeeds() {
    // Text limit byte, script length, script (field kinds), message.
    Bytes b = {8, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The twelve fields follow the script's kinds 0 to 11 in order, so kind 3 meets the Packed
    // value and kind 8 the text. A field added or moved here needs the same change in the script
    // and in its length byte.
    const Bytes message = Written([](Writer& w) {
        w.U8(7);
        w.U16(513);
        w.U32(0xdeadbeef);
        w.Packed(300);
        w.Int(-5);
        w.Byte(200);
        w.Bool(true);
        w.F32(1.5f);
        w.Text("Ranger Ä");
        w.Vec3({1, -2, 3});
        WriteValue(w, Value(Quaternion{0, 0, 0, 1}));
        WriteProperties(w, {{"C0", 8}, {"mode", std::string("DeathMatch")}, {"open", true}});
    });
    b.insert(b.end(), message.begin(), message.end());
    Save("buffer_fuzz", "every-field", b);
    // Text limit 1, then a script of three kinds: 3, 3 and 8. Taken seven bits at a time, low bits
    // first, ff ff ff ff 0f is the largest 32-bit number, and 80 00 is a zero spread over two
    // bytes. The text that follows has a length of 2, one more than the limit byte.
    Save("buffer_fuzz", "long-packed", {1, 3, 3, 3, 8, 0xff, 0xff, 0xff, 0xff, 0x0f, 0x80, 0x00, 0x02, 'h', 'i'});
}

// ---- the lobby filter ----

void FilterSeeds() {
    // Between them these cover both quote styles, both spellings of "not equal", BETWEEN, NOT,
    // nested brackets, a negative number and lower-case words.
    const char* filters[] = {"C1 = \"TeamdeathMatch\" AND C0 BETWEEN 7 AND 14",
                             "NOT (C0 < 3 OR C2 >= -4) AND C9 <> 'x'", "((C0 != 1))", "c3 <= 10 or C4 > 'a'"};
    int k = 0;
    // The target takes its whole input as the filter, so there is no step byte or packet length.
    // The range ends before the terminating null, which would otherwise become part of the text.
    for (const char* f : filters) Save("lobby_filter_fuzz", std::to_string(k++), Bytes(f, f + std::string(f).size()));
}

// ---- the relay region ----

Bytes Op(ClientOp op, const std::function<void(Writer&)>& fields = {}) {
    // A client message is its op byte followed by the fields. Ops without fields, such as
    // LeaveRoom, pass none; the test below is needed because calling an empty std::function
    // throws.
    Writer w;
    w.U8(static_cast<std::uint8_t>(op));
    if (fields) fields(w);
    return w.Take();
}

// The region target runs with app version "1.0" and accepts a ticket only if it equals "proof-of-"
// plus the user id, so "bo-1" needs "proof-of-bo-1". An empty user id selects AuthType::None, and
// the id and ticket are still written, as empty texts, to keep the field order.
Bytes Hello(const std::string& nick, const std::string& userId = "", const std::string& ticket = "") {
    return Op(ClientOp::Hello, [&](Writer& w) {
        w.U32(kProtocolVersion);
        w.Text("1.0");
        w.U8(static_cast<std::uint8_t>(userId.empty() ? AuthType::None : AuthType::Social));
        w.Text(userId);
        w.Text(ticket);
        w.Text(nick);
    });
}

// The lobby name and type have to agree with those in CreateRoom and in the random join below, or
// the seeds would speak of different lobbies.
Bytes JoinLobby() {
    return Op(ClientOp::JoinLobby, [](Writer& w) {
        w.Text("distributedLobby");
        w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
    });
}

// The properties are chosen to satisfy the filter of the random join seed: C0 is 8, which lies
// between 7 and 14, and C1 is "DeathMatch".
Bytes CreateRoom(const std::string& name) {
    return Op(ClientOp::CreateRoom, [&](Writer& w) {
        w.Text(name);
        w.U8(8);
        w.Bool(true);
        w.Bool(true);
        w.Int(0);
        w.Int(2000);
        WriteProperties(w, {{"C0", 8}, {"C1", std::string("DeathMatch")}});
        // The count of the names that follow. It must change with them, or the reader would take
        // the next text for something else.
        w.Packed(2);
        w.Text("C0");
        w.Text("C1");
        w.Text("distributedLobby");
        w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
    });
}

Bytes Rpc(int view, RpcTarget target, int targetActor = 0) {
    return Op(ClientOp::Rpc, [&](Writer& w) {
        w.Int(view);
        w.Text("Score");
        w.U8(static_cast<std::uint8_t>(target));
        w.Int(targetActor);
        w.Packed(2);
        // The explicit types decide which alternative Value holds, and so the type tag on the
        // wire. An int32 and then a uint8 are also what the relay client target's Score method
        // takes.
        WriteValue(w, Value(std::int32_t{3}));
        WriteValue(w, Value(std::uint8_t{1}));
    });
}

Bytes Stream(int view) {
    return Op(ClientOp::Stream, [&](Writer& w) {
        w.Int(view);
        w.Packed(2);
        WriteValue(w, Value(Vector3{1, 2, 3}));
        WriteValue(w, Value(std::string("run")));
    });
}

/// A region step: how byte (what, peer, channel), then the packet.
void RegionStep(Bytes& out, int peer, const Bytes& packet, int channel = 0) {
    // 3 falls in the target's default case, a packet. Peer 2 on channel 1 gives 3 | 8 | 32 = 43,
    // which the target splits back into 3, peer 2 and channel 1. Peers must stay within 1 to 4: a
    // fifth would spill into the channel bit.
    Step(out, static_cast<std::uint8_t>(3 | ((peer - 1) << 3) | (channel << 5)), packet);
}

// Builds two independent inputs. In each, the steps keep the order of a real session: greet, enter
// the lobby, create the room, and only then join it and send into it.
void RegionSeeds() {
    Bytes room;
    RegionStep(room, 1, Hello("Ana"));
    RegionStep(room, 2, Hello("Bo", "bo-1", "proof-of-bo-1"));
    RegionStep(room, 1, JoinLobby());
    RegionStep(room, 2, JoinLobby());
    RegionStep(room, 1, CreateRoom("Arena-1"));
    // Pushed by hand because the tick case reads one byte and no packet. Step would add a packet
    // whose bytes the target would then take for further steps.
    room.insert(room.end(), {2, 10});  // a tick, a second and a quarter later
    RegionStep(room, 2, Op(ClientOp::JoinRoom, [](Writer& w) { w.Text("Arena-1"); }));
    RegionStep(room, 1, Rpc(1001, RpcTarget::AllBuffered));
    RegionStep(room, 2, Rpc(2001, RpcTarget::MasterClient));
    RegionStep(room, 1, Rpc(1, RpcTarget::Others, 2));
    // Streams are sent on channel 1 and the other packets on channel 0; here the leading byte is 3
    // | 32 = 35.
    RegionStep(room, 1, Stream(1001), 1);
    RegionStep(room, 1, Stream(5), 1);
    RegionStep(room, 1, Op(ClientOp::SetRoomProperties, [](Writer& w) { WriteProperties(w, {{"C0", 9}}); }));
    RegionStep(room, 2, Op(ClientOp::SetPlayerProperties, [](Writer& w) {
                   w.Int(2);
                   WriteProperties(w, {{"team", 1}});
               }));
    // Peer 2 is named master before it sends the room flags below, so that message comes from the
    // room's new master.
    RegionStep(room, 1, Op(ClientOp::SetMasterClient, [](Writer& w) { w.Int(2); }));
    RegionStep(room, 2, Op(ClientOp::SetRoomFlags, [](Writer& w) {
                   w.Bool(false);
                   w.Bool(true);
               }));
    RegionStep(room, 2, Op(ClientOp::SetNickName, [](Writer& w) { w.Text("Boris"); }));
    RegionStep(room, 3, Hello("Cy"));
    // Looks for "bo-1", the user id that peer 2 gave in its greeting.
    RegionStep(room, 3, Op(ClientOp::FindFriends, [](Writer& w) {
                   w.Packed(1);
                   w.Text("bo-1");
               }));
    RegionStep(room, 3, Op(ClientOp::Ping, [](Writer& w) { w.U32(1234); }));
    // The two members go in different ways: peer 1 with a message, and peer 2 by losing its
    // connection. The closing tick then moves the clock 40 / 8 = 5 seconds on.
    RegionStep(room, 1, Op(ClientOp::LeaveRoom));
    room.push_back(1 | (1 << 3));  // peer 2 drops
    room.insert(room.end(), {2, 40});
    Save("region_fuzz", "room", room);

    Bytes random;
    RegionStep(random, 1, Hello("Ana"));
    RegionStep(random, 2, Hello("Bo"));
    RegionStep(random, 1, JoinLobby());
    RegionStep(random, 1, CreateRoom("Arena-2"));
    // Peer 2 never joins the lobby in this input; the message itself names the lobby to search.
    // Both the expected property and the filter fit the room that peer 1 has just made.
    RegionStep(random, 2, Op(ClientOp::JoinRandomRoom, [](Writer& w) {
                   WriteProperties(w, {{"C1", std::string("DeathMatch")}});
                   w.U8(8);
                   w.U8(static_cast<std::uint8_t>(MatchmakingMode::FillRoom));
                   w.Text("distributedLobby");
                   w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
                   w.Text("C0 BETWEEN 7 AND 14 AND C1 = 'DeathMatch'");
               }));
    // Peer 2 greeted without a user id, so this is its first ticket. "wrong" differs from
    // "proof-of-bo-1", so the target's verifier refuses it.
    RegionStep(random, 2, Op(ClientOp::Authenticate, [](Writer& w) {
                   w.U8(static_cast<std::uint8_t>(AuthType::Social));
                   w.Text("bo-1");
                   w.Text("wrong");
               }));
    Save("region_fuzz", "random-join", random);
}

// ---- the relay client ----

Bytes Server(ServerOp op, const std::function<void(Writer&)>& fields = {}) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(op));
    if (fields) fields(w);
    return w.Take();
}

// Writes a member's record as a part of a larger message, so it adds no op byte. RoomJoined holds
// a counted run of these, and PlayerEntered a single one.
void WritePlayer(Writer& w, int actor, const std::string& nick) {
    w.Int(actor);
    w.Text(nick);
    w.Text(nick + "-id");
    WriteProperties(w, {{"team", actor % 2}});
}

// Plays a session in order, from the greeting to a refusal. A leading byte of 0x80 makes the
// target run a frame after the packet. With 0 the packet waits for a later frame, which comes at
// the latest with the eighth such step.
void RelayClientSeeds() {
    Bytes room;
    Step(room, 0, Server(ServerOp::Welcome, [](Writer& w) { w.Text("eu"); }));
    Step(room, 0, Server(ServerOp::LobbyJoined));
    Step(room, 0x80, Server(ServerOp::RoomList, [](Writer& w) {
             w.Packed(1);
             w.Text("Arena-1");
             w.Int(2);
             w.Int(8);
             w.Bool(true);
             w.Bool(true);
             WriteProperties(w, {{"C0", 8}});
         }));
    Step(room, 0, Server(ServerOp::RoomCreated));
    Step(room, 0, Server(ServerOp::RoomJoined, [](Writer& w) {
             w.Text("Arena-1");
             w.U8(8);
             w.Bool(true);
             w.Bool(true);
             WriteProperties(w, {{"C0", 8}});
             // First this device's own actor number, then the master's; here both are actor 1. The
             // count after them must equal the number of player records.
             w.Int(1);
             w.Int(1);
             w.Packed(2);
             WritePlayer(w, 1, "Ana");
             WritePlayer(w, 2, "Bo");
         }));
    Step(room, 0x80, Server(ServerOp::PlayerEntered, [](Writer& w) { WritePlayer(w, 3, "Cy"); }));
    auto rpc = [](int sender, int view, const std::string& method, const std::vector<Value>& args) {
        return Server(ServerOp::Rpc, [&](Writer& w) {
            w.Int(sender);
            w.Int(view);
            w.Text(method);
            // The count is taken from the argument list, so the two can't drift apart when a call
            // gets more arguments.
            w.Packed(static_cast<std::uint32_t>(args.size()));
            for (const Value& v : args) WriteValue(w, v);
            w.U32(5000);
            w.U32(0);
        });
    };
    // Score takes an int and a byte, so these values fit its signature and the call adds 4 + 1 = 5
    // to the score. View 1001 is one of the two that the target's scene holds.
    Step(room, 0, rpc(2, 1001, "Score", {std::int32_t{4}, std::uint8_t{1}}));
    // Say also has a MessageInfo parameter, but it is registered with AddWithSender, so only the
    // text and the vector travel as arguments.
    Step(room, 0, rpc(2, 1, "Say", {std::string("hello"), Vector3{1, 2, 3}}));
    // The stream carries two values while the target's Board asks for three, so its last
    // ReceiveNext runs past the end. The first value, an int32, becomes the score.
    Step(room, 0, Server(ServerOp::Stream, [](Writer& w) {
             w.Int(1);
             w.Int(1);
             w.Packed(2);
             WriteValue(w, Value(std::int32_t{12}));
             WriteValue(w, Value(std::string("x")));
         }));
    Step(room, 0, Server(ServerOp::RoomProperties, [](Writer& w) {
             w.Int(2);
             WriteProperties(w, {{"C0", 9}});
         }));
    Step(room, 0, Server(ServerOp::PlayerProperties, [](Writer& w) {
             w.Int(2);
             w.Int(2);
             WriteProperties(w, {{"team", 0}});
         }));
    Step(room, 0, Server(ServerOp::NickChanged, [](Writer& w) {
             w.Int(2);
             w.Text("Boris");
         }));
    // Actor 2 takes over as master before actor 1, this device's own number in RoomJoined, is
    // reported gone.
    Step(room, 0, Server(ServerOp::MasterSwitched, [](Writer& w) { w.Int(2); }));
    Step(room, 0x80, Server(ServerOp::PlayerLeft, [](Writer& w) { w.Int(1); }));
    Step(room, 0, Server(ServerOp::FriendList, [](Writer& w) {
             w.Packed(1);
             w.Text("bo-id");
             w.Bool(true);
             w.Text("Arena-1");
         }));
    Step(room, 0, Server(ServerOp::Pong, [](Writer& w) {
             w.U32(1);
             w.U32(2);
         }));
    Step(room, 0, Server(ServerOp::RoomLeft));
    Step(room, 0, Server(ServerOp::JoinFailed, [](Writer& w) {
             w.Int(GameFull);
             w.Text("Game full");
         }));
    Step(room, 0, Server(ServerOp::Refused, [](Writer& w) {
             w.U8(static_cast<std::uint8_t>(DisconnectCause::ServerFull));
             w.Text("full");
         }));
    Save("relay_client_fuzz", "room", room);
}

// ---- the LAN layer ----

Bytes Frame(std::uint16_t type, const Bytes& body) {
    // The length counts the body alone, not the four header bytes: a frame with an empty body is
    // four bytes long and begins with a zero length. As the field has 16 bits, a body must stay
    // below 65536 bytes.
    Writer w;
    w.U16(static_cast<std::uint16_t>(body.size()));
    w.U16(type);
    w.Raw(body);
    return w.Take();
}

void LanServerSeeds() {
    // How: bit 0 the connection (0 the host's own, 1 the remote one), bits 1-3 the channel.
    const std::uint32_t cmdSet = net::NameHash("Gauge:Cmd:CmdSet");
    // Both connections send the same script, saved as two seeds, so what the server does for its
    // own host and for a remote client starts from equal input.
    for (int who : {0, 1}) {
        Bytes b;
        Step(b, static_cast<std::uint8_t>(who), Frame(35, {}));  // ready
        Step(b, static_cast<std::uint8_t>(who | 0x80), Frame(37, Written([](Writer& w) { w.Int(0); })));
        Step(b, static_cast<std::uint8_t>(who), Frame(43, Written([](Writer& w) {
                                                          w.Byte(static_cast<std::uint8_t>(0));
                                                          w.Bool(true);
                                                      })));
        Step(b, static_cast<std::uint8_t>(who | 0x80), Frame(43, Written([](Writer& w) {
                                                                 w.Byte(static_cast<std::uint8_t>(1));
                                                                 w.Bool(true);
                                                             })));
        // The same command goes to four object ids in turn, so the input doesn't depend on which
        // object holds which id.
        for (std::uint32_t netId : {1u, 2u, 3u, 4u})
            Step(b, static_cast<std::uint8_t>(who), Frame(5, Written([&](Writer& w) {
                                                              // A command travels as the hash of its full name, so
                                                              // the string given to NameHash has to match the name
                                                              // it is registered under, letter for letter.
                                                              w.Packed(cmdSet);
                                                              w.Packed(netId);
                                                              w.Int(42);
                                                          })));
        Step(b, static_cast<std::uint8_t>(who | 0x80), Frame(37, Written([](Writer& w) { w.Int(1); })));
        Step(b, static_cast<std::uint8_t>(who), Frame(38, Written([](Writer& w) { w.Int(0); })));
        Save("lan_server_fuzz", who ? "remote" : "host", b);
    }
}

void LanClientSeeds() {
    auto gaugeState = [](Writer& w, int value, const std::string& label) {
        // The state is written into a buffer of its own first, because its size goes in front of
        // it.
        const Bytes state = Written([&](Writer& s) {
            s.Int(value);
            s.Vec3({1, 2, 3});
            s.Text(label);
        });
        w.Packed(1);
        w.Packed(static_cast<std::uint32_t>(state.size()));
        w.Raw(state);
    };
    Bytes b;
    // Objects must be introduced before they are used: this frame brings in id 9, the next one id
    // 5, and the later updates, calls and events name these ids.
    Step(b, 0, Frame(10, Written([&](Writer& w) {  // the scene's board
                         w.Packed(9);
                         w.Packed(7);
                         gaugeState(w, 5, "board");
                     })));
    Step(b, 0, Frame(3, Written([&](Writer& w) {  // a seat
                         w.Packed(5);
                         w.Text("Seat");
                         w.Vec3({0, 0, 0});
                         w.Quat({0, 0, 0, 1});
                         // Written out here rather than through gaugeState, because a seat's state
                         // has other fields: a byte and a bool.
                         const Bytes state = Written([](Writer& s) {
                             s.Byte(static_cast<std::uint8_t>(1));
                             s.Bool(false);
                         });
                         w.Packed(1);
                         w.Packed(static_cast<std::uint32_t>(state.size()));
                         w.Raw(state);
                     })));
    Step(b, 0x80, Frame(4, Written([](Writer& w) {  // the seat is ours
                            w.Packed(5);
                            w.Int(0);
                        })));
    Step(b, 0, Frame(12, {}));
    Step(b, 4, Frame(8, Written([](Writer& w) {  // the seat's state, on its channel
                         w.Packed(5);
                         w.Packed(0);
                         w.Byte(static_cast<std::uint8_t>(2));
                         w.Bool(true);
                     })));
    // An update to the board, id 9. It sends an int and a text without the vector that stands
    // between them in the full state from gaugeState.
    Step(b, 0, Frame(8, Written([](Writer& w) {
                         w.Packed(9);
                         w.Packed(0);
                         w.Packed(5);
                         w.Int(7);
                         w.Text("seven");
                     })));
    Step(b, 0, Frame(2, Written([](Writer& w) {
                         w.Packed(net::NameHash("Gauge:Rpc:RpcShow"));
                         w.Packed(9);
                         w.Text("shown");
                         w.Quat({0, 0, 0, 1});
                     })));
    Step(b, 0, Frame(7, Written([](Writer& w) {
                         w.Packed(net::NameHash("Gauge:Event:EventHit"));
                         w.Packed(9);
                         w.Int(2);
                         w.Bool(true);
                     })));
    Step(b, 0x80, Frame(36, {}));
    // Has to come before the avatar below, which belongs to the scene named here.
    Step(b, 0x80, Frame(39, Written([](Writer& w) { w.Text("Arena"); })));
    Step(b, 0, Frame(3, Written([&](Writer& w) {  // an avatar in the play scene
                         w.Packed(6);
                         w.Text("Avatar");
                         w.Vec3({4, 0, 4});
                         w.Quat({0, 0, 0, 1});
                         gaugeState(w, 1, "avatar");
                     })));
    Step(b, 0x80, Frame(1, Written([](Writer& w) { w.Packed(5); })));
    Save("lan_client_fuzz", "lobby-to-arena", b);
}

void DiscoverySeeds() {
    Writer w;
    w.U8(0);
    w.U32(0x514d);
    w.U32(1);
    w.U32(1);
    // Each character is widened to one 16-bit unit. No length is written, so the text simply runs
    // to the end of the datagram.
    for (char c : std::string("Host,4,DeathMatch,WarehouseMaze,3,1")) w.U16(static_cast<std::uint16_t>(c));
    // The high half must come first. Together the halves make one character beyond 16 bits:
    // 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
    w.U16(0xd83d);  // a pair of surrogates
    w.U16(0xde00);
    Save("lan_discovery_fuzz", "broadcast", w.Take());
}

// ---- the game's LAN twins ----

void LanTwinsSeeds() {
    // How: bits 0-1 a client call, an event, an update or a raw frame; bits 2-3 which object.
    // A run of 0x01 bytes reads as many ints, bytes, true bools, one-byte texts or tiny floats, so
    // the same packets suit most rows.
    for (std::uint8_t kind : {0, 1}) {
        // 64 rows, three objects and nine lengths give 1728 steps in each file. The lengths run
        // from an empty packet upwards, so a row also meets packets too short for its arguments.
        Bytes b;
        for (int row = 0; row < 64; ++row)
            for (std::uint8_t object : {0, 4, 12})
                for (std::size_t length : {0, 1, 2, 3, 4, 8, 12, 16, 24}) {
                    // For kind 1, object bits 12 and length 24 this is 1 | 12 | 0x80 = 0x8d. The
                    // top bit is set only on the last length of each group.
                    b.push_back(static_cast<std::uint8_t>(kind | object | (length == 24 ? 0x80 : 0)));
                    b.push_back(static_cast<std::uint8_t>(row));
                    fuzz::AppendPacket(b, Bytes(length, 1));
                }
        Save("lan_twins_fuzz", kind == 0 ? "client-calls" : "events", b);
    }
    Bytes updates;
    for (int component = 0; component < 12; ++component)
        for (std::uint8_t object : {0, 4, 12})
            for (const Bytes& state : {Bytes{0}, Bytes{1, 1}, Bytes{3, 1, 1}, Bytes{0x7f, 1, 1, 1, 1, 1, 1, 1, 1}}) {
                // The 2 picks an update, and every step here has the top bit set. Twelve
                // components, three objects and four states make 144 steps.
                updates.push_back(static_cast<std::uint8_t>(2 | object | 0x80));
                updates.push_back(static_cast<std::uint8_t>(component));
                fuzz::AppendPacket(updates, state);
            }
    Save("lan_twins_fuzz", "updates", updates);
}

// ---- the game's relay twins ----

void RelayTwinsSeeds() {
    // The master byte, then steps. How: bits 0-1 a typed call, a call of raw values, a stream or a
    // raw packet; bits 2-3 the sender (actor 2, 1, 3, or 2 made master); bits 4-5 the view (the
    // other avatar, our own, the scene's, none). A typed call's arguments are read from its packet,
    // and 0x01 bytes make small numbers, true, short texts and finite floats.
    for (std::uint8_t master : {0, 1}) {
        // The braces make a single byte holding the value. The target adds 1 to it, so 0 makes
        // actor 1 the master and 1 makes actor 2 the master, who sends all the calls below.
        Bytes b{master};
        for (int method = 0; method < 64; ++method)
            for (std::uint8_t how : {0x00, 0x20, 0x2c, 0x10}) {
                // All four are typed calls from actor 2: 0x00 goes to its own avatar, 0x20 to the
                // scene's view, 0x2c there too after a switch of master to actor 2, and 0x10 to
                // this device's avatar.
                b.push_back(how);
                // The target takes this modulo the number of registered methods, so the 64 values
                // reach each method only while no more than 64 are registered.
                b.push_back(static_cast<std::uint8_t>(method));
                // Round brackets give forty bytes of value 1; braces would give the two bytes 40
                // and 1. Forty is enough for a quaternion (16 bytes), a vector (12) and several
                // small arguments together.
                fuzz::AppendPacket(b, Bytes(40, 1));
            }
        Save("relay_twins_fuzz", master ? "calls-from-master" : "calls", b);
    }
    Bytes streams{1};
    auto stream = [&](std::uint8_t how, const std::vector<Value>& values) {
        Writer w;
        WriteValues(w, values);
        streams.push_back(how);
        // The target reads the method byte before it looks at the kind of step, so a stream needs
        // one too, though its value is not used.
        streams.push_back(0);
        fuzz::AppendPacket(streams, w.Take());
    };
    // 0x82 is a stream from actor 2 on its own avatar's view, and 0x86 the same view with actor 1
    // as the sender. Each step runs a frame, so the poses arrive over successive frames and not
    // all at once.
    for (int k = 0; k < 4; ++k) {
        stream(0x82, {Vector3{1, 2, 3}, 10.f, 90.f});
        stream(0x82, {Vector3{1, 2, 3}, Quaternion{0, 0, 0, 1}});
        stream(0x86, {Vector3{1, 2, 3}, 10.f, 90.f});
    }
    Save("relay_twins_fuzz", "streams", streams);
}

// ---- the game's texts ----

void MatchTextsSeeds() {
    // The first byte picks the reader: 0 settings, 1 advertisement, 2 pose. The target takes all
    // the rest as the text, so no length is written.
    auto text = [](std::uint8_t which, const std::string& t) {
        Bytes b{which};
        b.insert(b.end(), t.begin(), t.end());
        return b;
    };
    Save("match_texts_fuzz", "settings",
         text(0, R"({"mazeName":"SnowMaze","buyTime":10,"freezeTime":5,"roundLimit":1,"noOfPlayers":5,)"
                 R"("noOfBots":0,"roundTime":5,"autoFire":true})"));
    // Leaves out most fields and adds a negative time, an unknown maze and a nested value under an
    // unknown key. The target accepts a JsonError, or else a record that survives being written
    // and read again.
    Save("match_texts_fuzz", "settings-partial",
         text(0, R"({"roundTime":-3,"mazeName":"Nowhere","x":[1,{"y":null}]})"));
    static const char kAdvertisement[] = "Ana's game,4,DeathMatch,WarehouseMaze,3,1\0\0";  // padded, as heard
    // The size is passed because a string built from the pointer alone would stop at the first
    // null and lose the padding. The 1 taken off is the null that the compiler adds to the
    // literal.
    Save("match_texts_fuzz", "advertisement", text(1, std::string(kAdvertisement, sizeof kAdvertisement - 1)));
    Save("match_texts_fuzz", "pose",
         text(2, R"({"position":{"x":1.5,"y":-2,"z":3e2},"rotation":{"x":0,"y":0.7071,"z":0,"w":0.7071}})"));
    // Once taken as an infinite pose.
    Save("match_texts_fuzz", "pose-beyond-float",
         text(2, R"({"position":{"x":1e39,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1}})"));
}

}  // namespace

// ---- the connection gate ----

void ConnectGateSeeds() {
    // A bare request; the same with a made-up challenge after it, ten seconds on, from another address.
    const Bytes request = net::testing::ConnectionRequest(7);
    // A copy of the first request, so the two steps carry the same request and differ only in the
    // bytes added at the end.
    Bytes proof = request;
    const Bytes challenge = {'Q', 'M', 1, 1, 2, 3, 4, 5, 6, 7, 8};
    proof.insert(proof.end(), challenge.begin(), challenge.end());
    Bytes b;
    Step(b, 0, request);
    Step(b, 5, proof);
    Save("connect_gate_fuzz", "requests", b);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    // Must come before the calls below, which are otherwise independent: each builds its inputs
    // from constants and saves them under names of its own, so their order is free and a rerun
    // gives the same files.
    gRoot = argv[1];
    BufferSeeds();
    FilterSeeds();
    RegionSeeds();
    RelayClientSeeds();
    LanServerSeeds();
    LanClientSeeds();
    DiscoverySeeds();
    LanTwinsSeeds();
    RelayTwinsSeeds();
    MatchTextsSeeds();
    ConnectGateSeeds();
    return 0;
}
