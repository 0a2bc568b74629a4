// A relay region without sockets: peers greet it, find each other's rooms and talk through them.

#include "server/relay/region.h"

#include <gtest/gtest.h>

#include <map>

namespace region_test {

namespace {

using namespace engine::relay;
using engine::net::Reader;
using engine::net::Writer;
using server::relay::PeerId;
using server::relay::Region;

struct Mailbox : Region::Outbox {
    std::map<PeerId, std::vector<std::vector<std::uint8_t>>> inbox;
    std::vector<PeerId> closed;
    void Send(PeerId peer, std::uint8_t, std::vector<std::uint8_t> bytes) override {
        inbox[peer].push_back(std::move(bytes));
    }
    void Close(PeerId peer) override { closed.push_back(peer); }

    /// The operations a peer received since the last look, in order.
    std::vector<ServerOp> Ops(PeerId peer) {
        std::vector<ServerOp> ops;
        for (auto& m : inbox[peer]) ops.push_back(static_cast<ServerOp>(m[0]));
        return ops;
    }
    /// The last message of that operation a peer received, after its op byte.
    std::vector<std::uint8_t> Last(PeerId peer, ServerOp op) {
        for (auto it = inbox[peer].rbegin(); it != inbox[peer].rend(); ++it)
            if (static_cast<ServerOp>((*it)[0]) == op) return {it->begin() + 1, it->end()};
        return {};
    }
    bool Got(PeerId peer, ServerOp op) { return !Last(peer, op).empty() || Count(peer, op) > 0; }
    int Count(PeerId peer, ServerOp op) {
        int n = 0;
        for (auto& m : inbox[peer]) n += static_cast<ServerOp>(m[0]) == op;
        return n;
    }
};

class RegionTest : public ::testing::Test {
protected:
    RegionTest()
        : region_({.appVersion = "1.0",
                   .verifyTicket = [](const std::string& id, const std::string& t) { return t == "proof-of-" + id; }},
                  mail_) {}

    void Send(PeerId p, ClientOp op, const std::function<void(Writer&)>& fields = {}) {
        Writer w;
        w.U8(static_cast<std::uint8_t>(op));
        if (fields) fields(w);
        region_.OnReceive(p, 0, w.Bytes(), clockStopped_ ? now_ : now_ += 0.01);
    }
    /// Fills a peer's window of this second with pings, so that what it sends next is held.
    void FillWindow(PeerId p) {
        clockStopped_ = true;
        for (int i = 0; i < kMaxMessagesPerSecond; ++i) Send(p, ClientOp::Ping, [](Writer& w) { w.U32(0); });
    }
    void Hello(PeerId p, const std::string& nick, const std::string& userId = "", const std::string& ticket = "",
               const std::string& version = "1.0") {
        region_.OnConnect(p);
        Send(p, ClientOp::Hello, [&](Writer& w) {
            w.U32(kProtocolVersion);
            w.Text(version);
            w.U8(static_cast<std::uint8_t>(userId.empty() ? AuthType::None : AuthType::Social));
            w.Text(userId);
            w.Text(ticket);
            w.Text(nick);
        });
    }
    void JoinLobby(PeerId p) {
        Send(p, ClientOp::JoinLobby, [](Writer& w) {
            w.Text("distributedLobby");
            w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
        });
    }
    void Create(PeerId p, const std::string& name, std::uint8_t size, const Properties& props) {
        Send(p, ClientOp::CreateRoom, [&](Writer& w) {
            w.Text(name);
            w.U8(size);
            w.Bool(true);
            w.Bool(true);
            w.Int(0);
            w.Int(0);
            WriteProperties(w, props);
            w.Packed(3);
            for (const char* k : {"C0", "C1", "gm"}) w.Text(k);
            w.Text("distributedLobby");
            w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
        });
    }
    void JoinRandom(PeerId p, const std::string& mode, const std::string& filter) {
        Send(p, ClientOp::JoinRandomRoom, [&](Writer& w) {
            WriteProperties(w, {{"gm", mode}});
            w.U8(4);
            w.U8(static_cast<std::uint8_t>(MatchmakingMode::FillRoom));
            w.Text("distributedLobby");
            w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
            w.Text(filter);
        });
    }
    void Rpc(PeerId p, int view, const std::string& method, RpcTarget target, std::vector<Value> args) {
        Send(p, ClientOp::Rpc, [&](Writer& w) {
            w.Int(view);
            w.Text(method);
            w.U8(static_cast<std::uint8_t>(target));
            w.Int(0);
            w.Packed(static_cast<std::uint32_t>(args.size()));
            for (const Value& v : args) WriteValue(w, v);
        });
    }
    /// Own actor number and master from the last RoomJoined of a peer.
    std::pair<int, int> Joined(PeerId p) {
        const auto body = mail_.Last(p, ServerOp::RoomJoined);
        Reader r(body, kMaxPropertyBytes);
        r.Text();
        r.U8();
        r.Bool();
        r.Bool();
        ReadProperties(r);
        const int actor = r.Int();
        const int master = r.Int();
        return {actor, master};
    }

    Mailbox mail_;
    Region region_;
    double now_ = 0;
    bool clockStopped_ = false;
};

TEST_F(RegionTest, APlayerFindsARoomByTheFilterAndTheirCallsCarryTheTrueSender) {
    Hello(1, "Ranger");
    Hello(2, "Nomad");
    EXPECT_EQ(mail_.Ops(1), std::vector<ServerOp>{ServerOp::Welcome});
    JoinLobby(1);
    JoinLobby(2);
    Create(1, "abc123Pu_1TeamdeathMatch", 4,
           {{"gm", std::string("TeamdeathMatch")}, {"C0", std::int32_t{9}}, {"C1", std::string("TeamdeathMatch")}});
    EXPECT_EQ(Joined(1), std::make_pair(1, 1));

    // The wrong mode or skill finds nothing; the right one joins.
    JoinRandom(2, "TeamdeathMatch", R"(C1 = "TeamdeathMatch" AND C0 BETWEEN 15 AND 50000)");
    EXPECT_TRUE(mail_.Got(2, ServerOp::RandomJoinFailed));
    JoinRandom(2, "TeamdeathMatch", R"(C1 = "TeamdeathMatch" AND C0 BETWEEN 7 AND 14)");
    ASSERT_TRUE(mail_.Got(2, ServerOp::RoomJoined));
    EXPECT_EQ(Joined(2), std::make_pair(2, 1));
    EXPECT_TRUE(mail_.Got(1, ServerOp::PlayerEntered));

    // A call to all reaches the others, stamped with its sender; the sender ran its own copy.
    mail_.inbox.clear();
    Rpc(2, 2001, "ReceiveHealth", RpcTarget::All, {std::int32_t{55}});
    EXPECT_EQ(mail_.Count(2, ServerOp::Rpc), 0);
    const auto call = mail_.Last(1, ServerOp::Rpc);
    ASSERT_FALSE(call.empty());
    Reader r(call);
    EXPECT_EQ(r.Int(), 2) << "the server's word for the sender";
    EXPECT_EQ(r.Int(), 2001);
    EXPECT_EQ(r.Text(), "ReceiveHealth");

    // A stream of someone else's view is not passed on.
    mail_.inbox.clear();
    Send(2, ClientOp::Stream, [](Writer& w) {
        w.Int(1001);
        w.Packed(0);
    });
    EXPECT_EQ(mail_.Count(1, ServerOp::Stream), 0);
    Send(2, ClientOp::Stream, [](Writer& w) {
        w.Int(2001);
        w.Packed(1);
        WriteValue(w, 1.5f);
    });
    EXPECT_EQ(mail_.Count(1, ServerOp::Stream), 1);
}

TEST_F(RegionTest, TheMasterLeavingHandsTheRoomOnAndBufferedCallsReachLateJoiners) {
    for (PeerId p : {1u, 2u, 3u}) {
        Hello(p, "P" + std::to_string(p));
        JoinLobby(p);
    }
    Create(1, "room", 4,
           {{"gm", std::string("DeathMatch")}, {"C0", std::int32_t{1}}, {"C1", std::string("DeathMatch")}});
    JoinRandom(2, "DeathMatch", "");
    Rpc(2, 2001, "SpawnOnNetwork", RpcTarget::AllBuffered, {std::int32_t{2}});
    Rpc(1, 1001, "SpawnOnNetwork", RpcTarget::AllBuffered, {std::int32_t{1}});
    region_.OnDisconnect(1);
    EXPECT_TRUE(mail_.Got(2, ServerOp::MasterSwitched));
    const auto body = mail_.Last(2, ServerOp::MasterSwitched);
    Reader r(body);
    EXPECT_EQ(r.Int(), 2);
    EXPECT_EQ(region_.Rooms(), 1u) << "the room lives on";

    JoinRandom(3, "DeathMatch", "");
    ASSERT_TRUE(mail_.Got(3, ServerOp::RoomJoined));
    EXPECT_EQ(Joined(3).second, 2);
    EXPECT_EQ(mail_.Count(3, ServerOp::Rpc), 1) << "the leaver's buffered call went with it";

    region_.OnDisconnect(2);
    region_.OnDisconnect(3);
    EXPECT_EQ(region_.Rooms(), 0u) << "an empty room closes at once";
}

TEST_F(RegionTest, AFullRoomAWrongVersionAndAnUnprovenUserAreTurnedAway) {
    Hello(1, "A");
    JoinLobby(1);
    Create(1, "duel", 1, {});
    Hello(2, "B");
    Send(2, ClientOp::JoinRoom, [](Writer& w) { w.Text("duel"); });
    const auto body = mail_.Last(2, ServerOp::JoinFailed);
    Reader r(body);
    EXPECT_EQ(r.Int(), GameFull);
    EXPECT_EQ(r.Text(), "Game full");

    Hello(3, "C", "", "", "0.9");
    EXPECT_TRUE(mail_.Got(3, ServerOp::Refused));
    Hello(4, "D", "fb-42", "forged");
    EXPECT_TRUE(mail_.Got(4, ServerOp::AuthFailed));
    Hello(5, "E", "fb-42", "proof-of-fb-42");
    EXPECT_TRUE(mail_.Got(5, ServerOp::Welcome));
    EXPECT_EQ(mail_.closed, (std::vector<PeerId>{3, 4}));

    // Before its greeting a peer can do nothing; a room operation outside a room does nothing.
    region_.OnConnect(6);
    JoinLobby(6);
    Send(2, ClientOp::SetRoomProperties, [](Writer& w) { WriteProperties(w, {{"RT", std::int32_t{1}}}); });
    EXPECT_TRUE(mail_.inbox[6].empty());
}

TEST_F(RegionTest, FriendsAreFoundOnlyByProvenIds) {
    Hello(1, "A", "fb-1", "proof-of-fb-1");
    JoinLobby(1);
    Create(1, "home", 4, {});
    Hello(2, "B");
    Send(2, ClientOp::FindFriends, [](Writer& w) {
        w.Packed(2);
        w.Text("fb-1");
        w.Text("fb-2");
    });
    const auto body = mail_.Last(2, ServerOp::FriendList);
    Reader r(body);
    EXPECT_EQ(r.Packed(), 2u);
    EXPECT_EQ(r.Text(), "fb-1");
    EXPECT_TRUE(r.Bool());
    EXPECT_EQ(r.Text(), "home");
    EXPECT_EQ(r.Text(), "fb-2");
    EXPECT_FALSE(r.Bool());
}

TEST_F(RegionTest, APeerOverItsRateIsCutOff) {
    Hello(1, "A");
    for (int i = 0; i < 5 * kMaxMessagesPerSecond; ++i) {
        Writer w;
        w.U8(static_cast<std::uint8_t>(ClientOp::Ping));
        w.U32(static_cast<std::uint32_t>(i));
        region_.OnReceive(1, 0, w.Bytes(), 1.0);
    }
    EXPECT_LE(mail_.Count(1, ServerOp::Pong), kMaxMessagesPerSecond);
    EXPECT_FALSE(mail_.closed.empty());
}

TEST_F(RegionTest, AReliableBurstOverTheRateIsAnsweredWholeAndInOrderInTheNextSecondsWhileItsStreamsAreDropped) {
    Hello(1, "A");
    auto ping = [&](std::uint32_t n, std::uint8_t channel) {
        Writer w;
        w.U8(static_cast<std::uint8_t>(ClientOp::Ping));
        w.U32(n);
        region_.OnReceive(1, channel, w.Bytes(), 1.0);
    };
    const int burst = 2 * kMaxMessagesPerSecond + 7;
    for (int i = 0; i < burst; ++i) {
        ping(static_cast<std::uint32_t>(i), kReliableChannel);
        if (i >= kMaxMessagesPerSecond && i % 100 == 0) ping(1000000 + i, kStreamChannel);  // past the rate
    }
    EXPECT_EQ(mail_.Count(1, ServerOp::Pong), kMaxMessagesPerSecond);
    region_.Tick(1.5);
    EXPECT_EQ(mail_.Count(1, ServerOp::Pong), kMaxMessagesPerSecond) << "a second's window at a time";
    region_.Tick(2.0);
    EXPECT_EQ(mail_.Count(1, ServerOp::Pong), 2 * kMaxMessagesPerSecond);
    region_.Tick(3.0);
    std::vector<std::uint32_t> answered;
    for (const auto& m : mail_.inbox[1]) {
        if (static_cast<ServerOp>(m[0]) != ServerOp::Pong) continue;
        Reader r(std::span<const std::uint8_t>(m).subspan(1));
        answered.push_back(r.U32());
    }
    ASSERT_EQ(answered.size(), static_cast<std::size_t>(burst));
    for (int i = 0; i < burst; ++i) EXPECT_EQ(answered[static_cast<std::size_t>(i)], static_cast<std::uint32_t>(i));
    EXPECT_TRUE(mail_.closed.empty());
}

TEST_F(RegionTest, WhatAPeerSentOverTheRateBeforeItWentReachesTheRoomBeforeItsLeaving) {
    for (PeerId p : {1u, 2u}) {
        Hello(p, "P" + std::to_string(p));
        JoinLobby(p);
    }
    Create(1, "room", 4, {{"gm", std::string("DeathMatch")}});
    JoinRandom(2, "DeathMatch", "");
    FillWindow(2);
    for (int i = 0; i < 5; ++i) Rpc(2, 2001, "Died", RpcTarget::All, {std::int32_t{i}});
    mail_.inbox[1].clear();
    region_.OnDisconnect(2);
    std::vector<ServerOp> expected(5, ServerOp::Rpc);
    expected.push_back(ServerOp::PlayerLeft);
    EXPECT_EQ(mail_.Ops(1), expected);
}

TEST_F(RegionTest, NothingAPeerSentAfterItsRefusalIsHandled) {
    Hello(1, "A");
    FillWindow(1);
    Send(1, ClientOp::Authenticate, [](Writer& w) {
        w.U8(static_cast<std::uint8_t>(AuthType::Social));
        w.Text("fb-42");
        w.Text("forged");
    });
    JoinLobby(1);
    Create(1, "room", 4, {});
    region_.Tick(now_ + 1);
    EXPECT_TRUE(mail_.Got(1, ServerOp::AuthFailed));
    EXPECT_EQ(mail_.closed, (std::vector<PeerId>{1}));
    EXPECT_FALSE(mail_.Got(1, ServerOp::LobbyJoined));
    region_.OnDisconnect(1);
    EXPECT_EQ(region_.Rooms(), 0u);
}

TEST_F(RegionTest, AFullRoomAtEveryPropertyLimitStillFitsInTheJoinersPacket) {
    const std::string longest(kMaxNameBytes, 'n');
    Hello(1, longest, "");
    JoinLobby(1);
    Create(1, std::string(kMaxNameBytes, 'r'), kMaxRoomPlayers, {{"GSD", std::string("{}")}});
    auto setRoom = [&](PeerId p, const Properties& changed) {
        Send(p, ClientOp::SetRoomProperties, [&](Writer& w) { WriteProperties(w, changed); });
    };
    // Writes that would pass the room's byte limit are refused whole; what was there stays.
    for (int k = 0; k < 40; ++k) setRoom(1, {{"k" + std::to_string(k), std::string(700, 'x')}});
    setRoom(1, {{"GSD", std::string(kMaxPropertyBytes - 16, 'g')}});
    for (PeerId p = 2; p <= kMaxRoomPlayers; ++p) {
        Hello(p, longest);
        Send(p, ClientOp::JoinRoom, [&](Writer& w) { w.Text(std::string(kMaxNameBytes, 'r')); });
        Send(p, ClientOp::SetPlayerProperties, [&](Writer& w) {
            w.Int(static_cast<int>(p));
            WriteProperties(w, {{"uid", std::string(kMaxNameBytes, 'u')},
                                {"team", std::string("TeamBlue")},
                                {"score", std::string("12")},
                                {"sts", std::string("Ready")}});
        });
        Send(p, ClientOp::SetPlayerProperties, [&](Writer& w) {
            w.Int(static_cast<int>(p));
            WriteProperties(w, {{"pad", std::string(200, 'p')}});
        });
    }
    std::size_t largest = 0;
    for (PeerId p = 1; p <= kMaxRoomPlayers; ++p)
        for (auto& m : mail_.inbox[p])
            if (static_cast<ServerOp>(m[0]) == ServerOp::RoomJoined) largest = std::max(largest, m.size());
    EXPECT_LE(largest, kMaxPacketBytes);

    const auto body = mail_.Last(kMaxRoomPlayers, ServerOp::RoomJoined);
    Reader r(body, kMaxPropertyBytes);
    r.Text();
    r.U8();
    r.Bool();
    r.Bool();
    const Properties room = ReadProperties(r);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(std::get<std::string>(room.at("GSD")), "{}") << "the refused write left the old value";
    EXPECT_GT(room.size(), 5u);
}

TEST_F(RegionTest, OverlongNamesAreTurnedAwayAndTheRoomsAndBufferedCallsHaveACeiling) {
    const std::string overlong(kMaxNameBytes + 1, 'n');
    Hello(1, overlong);
    EXPECT_TRUE(mail_.Got(1, ServerOp::Refused)) << "a nick name past the limit";
    Hello(2, "B", overlong, "proof-of-" + overlong);
    EXPECT_TRUE(mail_.Got(2, ServerOp::Refused)) << "a user id past the limit";
    EXPECT_EQ(mail_.closed, (std::vector<PeerId>{1, 2}));

    Hello(3, "C");
    JoinLobby(3);
    Create(3, overlong, 4, {});
    EXPECT_TRUE(mail_.Got(3, ServerOp::CreateFailed));
    EXPECT_FALSE(mail_.Got(3, ServerOp::RoomJoined));
    Create(3, "hall", 4, {});
    ASSERT_TRUE(mail_.Got(3, ServerOp::RoomJoined));
    Send(3, ClientOp::SetNickName, [&](Writer& w) { w.Text(overlong); });

    // The room keeps the newest buffered calls only; a late joiner gets those, oldest first.
    const int calls = static_cast<int>(kMaxBufferedCalls) + 20;
    for (int i = 0; i < calls; ++i) Rpc(3, 3001, "SetName", RpcTarget::AllBuffered, {std::int32_t{i}});
    Hello(4, "D");
    Send(4, ClientOp::JoinRoom, [](Writer& w) { w.Text("hall"); });
    ASSERT_TRUE(mail_.Got(4, ServerOp::RoomJoined));
    EXPECT_EQ(mail_.Count(4, ServerOp::Rpc), static_cast<int>(kMaxBufferedCalls));
    for (auto& m : mail_.inbox[4]) {
        if (static_cast<ServerOp>(m[0]) != ServerOp::Rpc) continue;
        const std::vector<std::uint8_t> call(m.begin() + 1, m.end());
        Reader r(call);
        r.Int();
        r.Int();
        r.Text();
        const std::vector<Value> args = ReadValues(r);
        ASSERT_EQ(args.size(), 1u);
        EXPECT_EQ(std::get<std::int32_t>(args[0]), calls - static_cast<int>(kMaxBufferedCalls));
        break;
    }
    // The room as the joiner saw it names its first member as it was: the overlong nick was dropped.
    const auto body = mail_.Last(4, ServerOp::RoomJoined);
    Reader r(body, kMaxPropertyBytes);
    r.Text();
    r.U8();
    r.Bool();
    r.Bool();
    ReadProperties(r);
    r.Int();
    r.Int();
    ASSERT_EQ(r.Packed(), 2u);
    r.Int();
    EXPECT_EQ(r.Text(), "C");

    // A region holds only so many rooms.
    for (PeerId p = 10; p < 10 + kMaxRoomsPerRegion; ++p) {
        Hello(p, "P");
        Create(p, "r" + std::to_string(p), 2, {});
    }
    EXPECT_EQ(region_.Rooms(), kMaxRoomsPerRegion);
    const PeerId last = 10 + kMaxRoomsPerRegion - 1;
    EXPECT_TRUE(mail_.Got(last, ServerOp::CreateFailed));
    EXPECT_FALSE(mail_.Got(last, ServerOp::RoomJoined));
}

}  // namespace

}  // namespace region_test
