// The relay client against a real relay region on loopback: two devices meet in a room, call
// each other's views by name and stream a view's state.

#include "engine/net/relay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/scene.h"
#include "server/relay/region_host.h"

namespace relay_client_test {

namespace {

using namespace engine;
using namespace engine::relay;

// Writes each callback down as a short text, so a test can wait for events by name. Someone
// entering is noted by nickname, while leaving and master changes are noted by actor number, as in
// "left 1" and "master 2".
class Listener : public Behaviour, public RelayCallbacks {
public:
    std::vector<std::string> events;
    void OnConnectedToMaster() override { events.push_back("master"); }
    void OnJoinedLobby() override { events.push_back("lobby"); }
    void OnCreatedRoom() override { events.push_back("created"); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnJoinRandomFailed(int, const std::string&) override { events.push_back("random failed"); }
    void OnPlayerEnteredRoom(const Player& p) override { events.push_back("entered " + p.nickName); }
    void OnPlayerLeftRoom(const Player& p) override { events.push_back("left " + std::to_string(p.actorNumber)); }
    void OnMasterClientSwitched(const Player& p) override {
        events.push_back("master " + std::to_string(p.actorNumber));
    }
    void OnDisconnected(DisconnectCause) override { events.push_back("disconnected"); }
    // Searches the whole history, so once an event was seen the answer stays true. It says nothing
    // about order or repeats.
    bool Saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// Plays two parts in the test: on one object it receives calls by name, on another it is the
// observed state of a view. These are separate instances, so the two do not mix.
class Cards : public Behaviour, public RelayObserved {
public:
    std::vector<std::pair<int, int>> cards;
    std::vector<int> senders;
    float streamed = 0;
    float toStream = 0;
    // The sender's information comes first and the caller's arguments follow: Rpc(..., 1, 5)
    // arrives as team 1, remaining 5.
    void TeamCardsReceived(const MessageInfo& info, int team, int remaining) {
        cards.emplace_back(team, remaining);
        senders.push_back(info.senderActor);
    }
    // One method serves both directions, so what is sent and what is received must match in order
    // and type.
    void OnSerializeView(Stream& s, const MessageInfo&) override {
        if (s.isWriting) {
            s.SendNext(toStream);
        } else {
            const Value v = s.ReceiveNext();
            // A value of another type is passed over and leaves the last streamed number in place.
            if (auto* f = std::get_if<float>(&v)) streamed = *f;
        }
    }
};
// Registers the method during static initialisation under the very name that the test gives to
// Rpc.
const bool kCardsRegistered = RelayMethods::AddWithSender<Cards>("TeamCardsReceived", &Cards::TeamCardsReceived);

class RelayPair : public ::testing::Test {
protected:
    // The region starts first because it listens on a port the system picks, and SetServer needs
    // the real number.
    RelayPair() : host_({.region = 0, .name = "eu"}) {
        EXPECT_TRUE(host_.Start("127.0.0.1", 0));
        for (auto* d : {&a_, &b_}) {
            DeviceScope scope(*d);
            d->Scenes().Register("Arena", [](Scene&) {});
            d->Scenes().LoadNow("Arena");
            Listener& l = SceneObject::Create("NetworkManager").AddComponent<Listener>();
            RelayClient& client = RelayClient::Of(*d);
            client.AddCallbackTarget(l.Object(), l);
            client.SetServer("127.0.0.1", host_.Port());
            listeners_.push_back(&l);
        }
    }
    ~RelayPair() override {
        for (auto* d : {&a_, &b_}) EXPECT_TRUE(d->Faults().empty());
    }
    // Only the two devices are stepped here; the region host gets no call from this loop.
    bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            for (auto* d : {&a_, &b_}) {
                DeviceScope scope(*d);
                d->Step(1.f / 60);
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    RelayClient& Client(Device& d) { return RelayClient::Of(d); }

    // Declared before the devices and so destroyed after them: the region is still there while
    // they shut down.
    server::relay::RegionHost host_;
    Device a_{{.name = "a"}}, b_{{.name = "b"}};
    std::vector<Listener*> listeners_;
};

TEST_F(RelayPair, TwoDevicesMeetInARoomCallEachOtherAndStream) {
    // Both devices must name the same lobby, or b would search where a's room is not listed.
    const Lobby lobby{"distributedLobby", LobbyType::SqlLobby};
    for (auto* d : {&a_, &b_}) {
        DeviceScope scope(*d);
        Client(*d).SetNickName(d == &a_ ? "Ranger" : "Nomad");
        ASSERT_TRUE(Client(*d).ConnectToRegion(0, "1.0"));
    }
    ASSERT_TRUE(RunUntil([&] { return Client(a_).IsConnectedAndReady() && Client(b_).IsConnectedAndReady(); }));
    {
        DeviceScope scope(a_);
        Client(a_).JoinLobby(lobby);
    }
    ASSERT_TRUE(RunUntil([&] { return Client(a_).InLobby(); }));
    {
        DeviceScope scope(a_);
        RoomOptions options{.maxPlayers = 4};
        options.customRoomProperties = {
            {"gm", std::string("DeathMatch")}, {"C0", std::int32_t{1}}, {"C1", std::string("DeathMatch")}};
        // Names the properties that the lobby gets to see. The filter b sends reads C0 and C1, and
        // its expected properties name gm, so all three are listed.
        options.customRoomPropertiesForLobby = {"C0", "C1", "gm"};
        Client(a_).CreateRoom("room1", options, lobby);
    }
    ASSERT_TRUE(RunUntil([&] { return Client(a_).InRoom(); }));
    EXPECT_TRUE(listeners_[0]->Saw("created"));
    {
        DeviceScope scope(b_);
        // Matches room1 on every count: gm is DeathMatch, C1 is DeathMatch, and C0 is 1, which
        // BETWEEN 1 AND 6 includes.
        Client(b_).JoinRandomRoom({{"gm", std::string("DeathMatch")}}, 4, MatchmakingMode::FillRoom, lobby,
                                  R"(C1 = "DeathMatch" AND C0 BETWEEN 1 AND 6)");
    }
    // Both sides are awaited, because b can be in the room before a has heard of it.
    ASSERT_TRUE(RunUntil([&] { return Client(b_).InRoom() && listeners_[0]->Saw("entered Nomad"); }));
    EXPECT_EQ(Client(b_).CurrentRoom()->players.size(), 2u);
    // The room's creator is actor 1 and its master; b, who joined second, is actor 2.
    EXPECT_EQ(Client(b_).CurrentRoom()->masterClientId, 1);
    EXPECT_EQ(std::get<std::string>(Client(b_).CurrentRoom()->customProperties.at("gm")), "DeathMatch");

    // The same scene object on both devices, with the same scene view; and one object of b's own.
    Cards* cards[2];
    Cards* streamed[2];
    for (int i = 0; i < 2; ++i) {
        Device& d = i == 0 ? a_ : b_;
        DeviceScope scope(d);
        SceneObject& o = SceneObject::Create("GameManager");
        // Both devices give this view the same id, which is how a call made on one finds its
        // counterpart on the other.
        o.AddComponent<RelayView>().viewId = 1;
        cards[i] = &o.AddComponent<Cards>();
        SceneObject& mine = SceneObject::Create("Avatar");
        RelayView& v = mine.AddComponent<RelayView>();
        // View ids are handed out in blocks of kViewsPerPlayer per actor. This is the first id in
        // the block of actor 2, so the view belongs to b on both devices; on b the allocator must
        // come to the same number.
        v.viewId = 2 * kViewsPerPlayer + 1;
        if (i == 1) {
            EXPECT_EQ(Client(b_).AllocateViewId(), v.viewId);
        }
        streamed[i] = &mine.AddComponent<Cards>();
        v.observed = streamed[i];
        v.synchronization = RelayView::Sync::Unreliable;
    }
    // Steps both devices a little so that the new views have started before the first call goes
    // through them.
    RunUntil([] { return false; }, 0.05);  // the views start
    {
        DeviceScope scope(a_);
        cards[0]->Object().GetComponent<RelayView>()->Rpc("TeamCardsReceived", RpcTarget::All, 1, 5);
        EXPECT_EQ(cards[0]->cards.size(), 1u) << "the sender's copy runs inside the send";
    }
    ASSERT_TRUE(RunUntil([&] { return cards[1]->cards.size() == 1; }));
    EXPECT_EQ(cards[1]->cards[0], std::make_pair(1, 5));
    EXPECT_EQ(cards[1]->senders[0], 1) << "the true sender";

    // b owns this view, so b's copy writes and a's copy reads. 2.5 has an exact float form, so
    // comparing with == is sound.
    streamed[1]->toStream = 2.5f;
    ASSERT_TRUE(RunUntil([&] { return streamed[0]->streamed == 2.5f; }));

    // The master leaves: the room goes on with b as master, and a's objects go.
    {
        DeviceScope scope(a_);
        Client(a_).Disconnect();
    }
    // Actor 1 leaving and actor 2 becoming master are two separate callbacks, and both have to
    // reach b.
    ASSERT_TRUE(RunUntil([&] { return listeners_[1]->Saw("master 2") && listeners_[1]->Saw("left 1"); }));
    EXPECT_TRUE(listeners_[0]->Saw("disconnected"));
    EXPECT_TRUE(Client(b_).InRoom());
    EXPECT_EQ(Client(b_).CurrentRoom()->previousMasterClientId, 1) << "the master that the switch replaced";
}

}  // namespace

}  // namespace relay_client_test
