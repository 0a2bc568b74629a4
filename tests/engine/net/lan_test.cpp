// The LAN layer between two devices over loopback: a host (server and its own client) and a
// client that joins it.

#include "engine/net/lan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/scene.h"

namespace lan_test {

namespace {

using namespace engine;
using namespace engine::lan;

/// A networked counter: one synchronised variable, one command, one client call.
class Counter : public LanBehaviour {
public:
    int count = 0;
    int calls = 0;  ///< client calls run on this copy
    // Values that came in as later updates, in order of arrival. The initial state is not
    // recorded, which lets a test tell the two apart.
    std::vector<int> hooks;

    // The same constants serve for registering the handlers and for sending, so both sides agree
    // on the id.
    static inline const std::uint32_t kCmdAdd = net::NameHash("Counter:Cmd:CmdAdd");
    static inline const std::uint32_t kRpcPing = net::NameHash("Counter:Rpc:RpcPing");

    // An unchanged value returns early and marks nothing, so it causes no update. The bit set here
    // is the one that OnSerialize and OnDeserialize test with "& 1".
    void SetCount(int v) {
        if (v == count) return;
        count = v;
        SetDirtyBit(1);
    }
    // Writes exactly the one integer that the registered command handler reads; a different
    // payload would be dropped there.
    void Add(int n) {
        net::Writer w;
        w.Int(n);
        SendCommandInternal(kCmdAdd, w, "CmdAdd");
    }
    void Ping() { SendRpcInternal(kRpcPing, net::Writer{}, "RpcPing"); }

    // Has to agree with the channel given to RegisterClassChannel below.
    std::uint8_t GetNetworkChannel() const override { return 4; }
    float GetNetworkSendInterval() const override { return 0; }
    // Two layouts: the initial state is the bare value, while an update is the dirty mask followed
    // by the value if its bit is set. A change to 5 is written as mask 1, then 5. OnDeserialize
    // must read in the same order. The result tells whether there was anything to send.
    bool OnSerialize(net::Writer& w, bool initial) override {
        if (initial) {
            w.Int(count);
            return true;
        }
        w.Packed(syncVarDirtyBits());
        if (syncVarDirtyBits() & 1) w.Int(count);
        return syncVarDirtyBits() != 0;
    }
    void OnDeserialize(net::Reader& r, bool initial) override {
        if (initial) {
            count = r.Int();
            return;
        }
        const std::uint32_t mask = r.Packed();
        if (mask & 1) {
            const int v = r.Int();
            // An update cut short leaves both count and hooks as they were.
            if (r.Ok()) hooks.push_back(v), count = v;
        }
    }
};

// Runs during static initialisation, before any test, so the handlers are in place when the first
// message arrives. The ids it uses are defined above it and are therefore initialised first.
const bool kCounterRegistered = [] {
    LanBehaviour::RegisterMessage(typeid(Counter), LanBehaviour::Kind::Command, Counter::kCmdAdd,
                                  [](LanBehaviour& b, net::Reader& r) {
                                      const int n = r.Int();
                                      // Too few bytes or bytes left over and the command is
                                      // ignored. The change goes through SetCount so that the new
                                      // value is marked for sending to the clients.
                                      if (r.Ok() && r.AtEnd())
                                          static_cast<Counter&>(b).SetCount(static_cast<Counter&>(b).count + n);
                                  });
    LanBehaviour::RegisterMessage(typeid(Counter), LanBehaviour::Kind::ClientCall, Counter::kRpcPing,
                                  [](LanBehaviour& b, net::Reader&) { ++static_cast<Counter&>(b).calls; });
    return LanBehaviour::RegisterClassChannel("Counter", 4);
}();

class LanPair : public ::testing::Test {
protected:
    LanPair() : host_({.name = "host"}), guest_({.name = "guest"}) {
        // The host comes first, so templates_[0] is the host's template, the one the AddPlayer
        // handler below copies.
        for (Device* d : {&host_, &guest_}) {
            DeviceScope scope(*d);
            d->Scenes().Register("Arena", [](Scene&) {});
            d->Scenes().LoadNow("Arena");
            templates_.push_back(SceneObject::CreateTemplate("Player"));
            SceneObject& t = *templates_.back();
            t.AddComponent<NetIdentity>().assetId = "PlayerPrefab";
            t.GetComponent<NetIdentity>()->localPlayerAuthority = true;
            t.AddComponent<Counter>();
            // Each device registers its own template under the shared id, because a template made
            // on one device is no object of the other.
            LanClient::Of(*d).RegisterPrefab(t, "PlayerPrefab");
        }
        // The host's server: a ready client gets the objects; a player is made on request.
        DeviceScope scope(host_);
        LanServer& server = LanServer::Of(host_);
        server.RegisterHandler(MsgType::Ready, [&server](Message& m) { server.SetClientReady(*m.connection); });
        // Runs on the host for its own client and for the guest alike; the connection the message
        // came over is the one that gets the player.
        server.RegisterHandler(MsgType::AddPlayer, [this, &server](Message& m) {
            const int controller = m.reader->Int();
            // A message too short to hold the controller number makes no player.
            if (!m.reader->Ok()) return;
            SceneObject& player = Instantiate(*templates_[0]);
            server.AddPlayerForConnection(*m.connection, player, static_cast<short>(controller));
        });
        // The system picks the port; Join reads it back from the server.
        EXPECT_TRUE(server.Listen(0, "127.0.0.1"));
    }
    ~LanPair() override {
        for (Device* d : {&host_, &guest_}) EXPECT_TRUE(d->Faults().empty());
    }

    /// Steps both devices until `done` holds; false after two seconds of wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 2) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            // The host steps first in each round, then the guest, each in its own scope. The
            // condition is asked once both have moved.
            for (Device* d : {&host_, &guest_}) {
                DeviceScope scope(*d);
                d->Step(1.f / 60);
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::vector<Counter*> Counters(Device& d) {
        DeviceScope scope(d);
        return FindObjectsOfType<Counter>();
    }
    // Null until the device's own player has arrived.
    Counter* Local(Device& d) {
        for (Counter* c : Counters(d))
            if (c->isLocalPlayer()) return c;
        return nullptr;
    }
    // Call it once per device, since every call adds another connect callback. The callback goes
    // in before connecting so that a connection made at once is not missed, and it reports ready
    // before asking for a player. With local set, the host's client joins its server without a
    // port.
    void Join(Device& d, bool local) {
        DeviceScope scope(d);
        LanClient& client = LanClient::Of(d);
        client.onConnect.Add([&client](Connection&) {
            client.Ready();
            client.AddPlayer(0);
        });
        if (local) {
            client.ConnectLocal();
        } else {
            client.Connect("127.0.0.1", LanServer::Of(host_).Port());
        }
    }

    Device host_, guest_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
};

TEST_F(LanPair, PlayersAreCopiedEverywhereAndTheirCommandsCallsAndVariablesTravel) {
    Join(host_, true);
    Join(guest_, false);
    ASSERT_TRUE(RunUntil([&] { return Counters(host_).size() == 2 && Counters(guest_).size() == 2; }));
    Counter* hostOwn = Local(host_);
    Counter* guestOwn = Local(guest_);
    ASSERT_TRUE(hostOwn && guestOwn) << "each device has its own local player";
    // The host's own player is a server object and a client object in one; the guest's copy of its
    // player is only the client side, though it still has authority.
    EXPECT_TRUE(hostOwn->isServer() && hostOwn->isClient() && hostOwn->hasAuthority());
    EXPECT_TRUE(guestOwn->hasAuthority() && !guestOwn->isServer());

    // A guest's command runs on the host's copy; the variable comes back to the guest's copy.
    {
        DeviceScope scope(guest_);
        guestOwn->Add(5);
    }
    Counter* guestOnHost = nullptr;
    // The host holds two counters, and the one that is not its local player belongs to the guest.
    for (Counter* c : Counters(host_))
        if (!c->isLocalPlayer()) guestOnHost = c;
    ASSERT_TRUE(guestOnHost);
    // Waiting on the guest's copy covers the whole round trip: the command goes to the host,
    // SetCount turns 0 into 5 there, and the update travels back.
    ASSERT_TRUE(RunUntil([&] { return guestOwn->count == 5; }));
    EXPECT_EQ(guestOnHost->count, 5);
    // Exactly one entry: Add itself leaves the guest's copy alone, so the value came only with the
    // update.
    EXPECT_EQ(guestOwn->hooks, std::vector<int>{5});

    // The host's own command runs at once, with nothing sent.
    {
        DeviceScope scope(host_);
        hostOwn->Add(2);
        EXPECT_EQ(hostOwn->count, 2);
    }
    Counter* hostOnGuest = nullptr;
    for (Counter* c : Counters(guest_))
        if (!c->isLocalPlayer()) hostOnGuest = c;
    ASSERT_TRUE(RunUntil([&] { return hostOnGuest->count == 2; }));

    // A client call reaches every client, the host's own among them.
    {
        DeviceScope scope(host_);
        hostOwn->Ping();
        EXPECT_EQ(hostOwn->calls, 1) << "the host's client runs it inside the send";
    }
    ASSERT_TRUE(RunUntil([&] { return hostOnGuest->calls == 1; }));

    // Sent from the wrong side, nothing happens.
    {
        DeviceScope scope(guest_);
        // Client calls go out from the server, so a guest's Ping must not raise the host's count
        // above 1.
        guestOwn->Ping();
        hostOnGuest->Add(1);  // the guest has no authority over the host's player
    }
    // Nothing is expected to happen, so there is no condition to wait for; 0.2 s of stepping gives
    // a stray message time to arrive.
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(hostOwn->calls, 1);
    EXPECT_EQ(hostOwn->count, 2);

    // A guest that leaves takes its player with it.
    {
        DeviceScope scope(guest_);
        LanClient::Of(guest_).Disconnect();
    }
    ASSERT_TRUE(RunUntil([&] { return Counters(host_).size() == 1; }));
    EXPECT_TRUE(Counters(guest_).empty()) << "the guest forgets the copies";
}

TEST_F(LanPair, AGuestTheHostSendsAwayLosesItsPlayerOnTheHost) {
    Join(host_, true);
    Join(guest_, false);
    ASSERT_TRUE(RunUntil([&] { return Counters(host_).size() == 2 && Counters(guest_).size() == 2; }));
    {
        DeviceScope scope(host_);
        // Connection 0 is the host's own client, which has to stay.
        for (Connection* c : LanServer::Of(host_).Connections())
            if (c->connectionId != 0) c->Disconnect();
    }
    ASSERT_TRUE(RunUntil([&] { return Counters(host_).size() == 1; })) << "its player goes on the host";
    ASSERT_TRUE(RunUntil([&] { return Counters(guest_).empty(); })) << "and the guest hears the link close";
    DeviceScope scope(host_);
    EXPECT_EQ(LanServer::Of(host_).Connections().size(), 1u) << "only the host's own client is left";
}

TEST_F(LanPair, AJoinerGetsTheCurrentValueWithoutAHook) {
    Join(host_, true);
    ASSERT_TRUE(RunUntil([&] { return Local(host_) != nullptr; }));
    {
        DeviceScope scope(host_);
        Local(host_)->SetCount(9);
    }
    // Lets the change to 9 go out before anyone joins, so the guest can get it only as part of the
    // initial state and not as a later update.
    RunUntil([] { return false; }, 0.2);
    Join(guest_, false);
    ASSERT_TRUE(RunUntil([&] { return Counters(guest_).size() == 2; }));
    for (Counter* c : Counters(guest_))
        if (!c->isLocalPlayer()) {
            EXPECT_EQ(c->count, 9);
            // The initial branch of OnDeserialize sets count without recording a hook.
            EXPECT_TRUE(c->hooks.empty());
        }
}

}  // namespace

}  // namespace lan_test
