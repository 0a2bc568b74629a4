// The identity twins: names reach every copy, the owner's included; teams come from the room's
// authority alone; the id is the one every device already knows the avatar by.

#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "game/player/player_id_twins.h"
#include "game/player/twin_devices.h"

namespace twins_identity_test {

namespace {

using player::PlayerIdLokar;
using player::PlayerIdPhoton;
using twintest::Transport;

/// Identity logic that records what arrives instead of acting on it.
class IdRecord : public player::PlayerId {
public:
    // Each vector gains one entry per call, in arrival order, so a test can tell a missing,
    // repeated or reordered delivery from the right one.
    std::vector<std::string> names, avatarNames, fbIds;
    std::vector<int> teams, ids;
    std::vector<engine::Color> colors;
    void Start() override {}
    void SetReceivedPlayerName(const std::string& name) override { names.push_back(name); }
    void SetReceivedPlayerId(int id) override { ids.push_back(id); }
    void RpcSetReceivedPlayerTeamId(int team) override { teams.push_back(team); }
    void SetReceivedPlayerColor(const engine::Color& color) override { colors.push_back(color); }
    void SetReceivedPlayerAvatarName(const std::string& name) override { avatarNames.push_back(name); }
    void SetReceivedPlayerFbId(const std::string& id) override { fbIds.push_back(id); }
};

using Names = std::vector<std::string>;

// Three devices hold one copy each of the same avatar, and index i in a returned vector is the
// copy on device i. Device 0 is the authority on both transports; the argument to Avatar picks the
// owner. With owner 1, device 2 is neither, which gives every test a sender without rights.
class IdentityTwins : public twintest::TwinDevices {
protected:
    // Names the LAN twin, the relay twin and the recording logic to the base helper. This function
    // hides the template of the same name, hence the qualified call.
    std::vector<engine::SceneObject*> Avatar(int owner) {
        return TwinDevices::Avatar<PlayerIdLokar, PlayerIdPhoton, IdRecord>(owner);
    }
    static IdRecord& Rec(const std::vector<engine::SceneObject*>& c, int i) { return Part<IdRecord>(c, i); }
    // Sends through the copy's own mediator, whichever twin that is, so the same test body runs
    // over both transports. The guard is held until the function returns, which makes the send
    // happen as device `from`.
    void Name(const std::vector<engine::SceneObject*>& c, int from, const std::string& name) {
        auto on = On(from);
        Rec(c, from).Mediator()->SendPlayerNameClientMethod(name);
    }
    void Team(const std::vector<engine::SceneObject*>& c, int from, int team) {
        auto on = On(from);
        Rec(c, from).Mediator()->SendPlayerTeamId(team);
    }
    // Waits for an exact count on all three copies, not a minimum. If a copy took the first name
    // twice, its count would go from 0 to 2 and a wait for 1 could miss it and fail.
    bool AllNamed(const std::vector<engine::SceneObject*>& c, std::size_t count) {
        return RunUntil([&] {
            for (int i = 0; i < 3; ++i)
                if (Rec(c, i).names.size() != count) return false;
            return true;
        });
    }
};

TEST_P(IdentityTwins, TheAuthorityOrTheOwnerNamesTheAvatarOnEveryCopyTheOwnersIncluded) {
    ASSERT_TRUE(Start());
    const auto c = Avatar(1);
    Name(c, 0, "Ada");  // the master client or the LAN server
    // Waiting here fixes the order: "Ada" is on every copy before "Bea" leaves another device, so
    // the final comparison can demand one sequence everywhere.
    ASSERT_TRUE(AllNamed(c, 1));
    Name(c, 1, "Bea");  // the avatar's owner
    ASSERT_TRUE(AllNamed(c, 2));
    Name(c, 2, "Cyd");  // neither
    // The third name should show up nowhere, so there is no arrival to wait for. Time has to pass
    // instead, or the check below would run before a wrongly accepted "Cyd" could land.
    Settle();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Rec(c, i).names, (Names{"Ada", "Bea"})) << i;
}

TEST_P(IdentityTwins, TeamsComeFromTheAuthorityAndReachEveryOtherDevice) {
    ASSERT_TRUE(Start());
    const auto c = Avatar(1);
    // Sent before the valid team, so if it were let through the lists would hold a 3 beside the 2
    // and the exact comparisons would fail.
    Team(c, 1, 3);  // the owner does not assign teams
    Team(c, 0, 2);
    // Only copies 1 and 2 are awaited, because the authority's own list is expected to stay empty
    // and waiting on it would never end well.
    ASSERT_TRUE(RunUntil([&] { return !Rec(c, 1).teams.empty() && !Rec(c, 2).teams.empty(); }));
    Settle(0.2);
    EXPECT_EQ(Rec(c, 1).teams, std::vector<int>{2}) << "the owner's copy takes it too";
    EXPECT_EQ(Rec(c, 2).teams, std::vector<int>{2});
    EXPECT_TRUE(Rec(c, 0).teams.empty()) << "the authority assigned it itself";
}

TEST_P(IdentityTwins, EveryCopyKnowsTheAvatarByTheSameId) {
    ASSERT_TRUE(Start());
    const auto c = Avatar(2);
    // The expected id is read from the owner's copy and then compared with what the logic reports
    // on each device, including the owner's. The source differs by transport: the view id on the
    // relay, the net id on the LAN.
    int expected = 0;
    if (Mode() == Transport::Relay)
        expected = Part<engine::relay::RelayView>(c, 2).viewId;
    else
        expected = static_cast<int>(Part<engine::lan::NetIdentity>(c, 2).netId);
    // Without this, ids that were never assigned would all be 0 and the loop would pass on equal
    // zeros.
    ASSERT_NE(expected, 0);
    for (int i = 0; i < 3; ++i) {
        auto on = On(i);
        EXPECT_EQ(Rec(c, i).Id(), expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(, IdentityTwins, twintest::kBothTransports, twintest::TransportName);

// A subclass gives the relay-only tests a suite of their own. They use TEST_F and so have no
// parameter, which is why each passes its transport to Start.
class IdentityRelay : public IdentityTwins {};

TEST_F(IdentityRelay, OnlyTheOwnerOrTheMasterIsBelievedAboutNamesAndOnlyTheMasterAboutTeams) {
    ASSERT_TRUE(Start(Transport::Relay));
    const auto c = Avatar(1);
    // These calls name the receiving method directly and skip the sender's mediator, so the
    // refusal has to happen on the receiving copies. Device 2 is neither the owner nor the master
    // client.
    RelayCallFrom(2, c, "SetReceivedPlayerName", std::string("Impostor"));
    RelayCallFrom(2, c, "SetReceivedPlayerAvatarName", std::string("Mask"));
    RelayCallFrom(2, c, "SetReceivedPlayerFbId", std::string("fake"));
    RelayCallFrom(1, c, "RpcSetReceivedPlayerTeamId", 5);  // the owner, but not the master client
    // The one call that must be accepted. It is sent last and gives the wait below something to
    // end on, while the refused calls leave no trace to wait for.
    RelayCallFrom(1, c, "SetReceivedPlayerAvatarName", std::string("Ranger"));
    ASSERT_TRUE(RunUntil([&] { return !Rec(c, 0).avatarNames.empty() && !Rec(c, 2).avatarNames.empty(); }));
    Settle(0.2);
    // An exact list, so it also shows that "Mask" from device 2 was refused on the master's copy.
    EXPECT_EQ(Rec(c, 0).avatarNames, Names{"Ranger"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Rec(c, i).names.empty()) << i;
        EXPECT_TRUE(Rec(c, i).teams.empty()) << i;
        EXPECT_TRUE(Rec(c, i).fbIds.empty()) << i;
    }
}

class IdentityLan : public IdentityTwins {};

TEST_F(IdentityLan, ATeamIdThatAClientSendsInIsNotPassedOn) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto c = Avatar(1);
    {
        auto on = On(1);
        // The command is sent directly instead of through the mediator, so the server's handling
        // of it is what decides. The enclosing block ends the guard for device 1 before Team takes
        // one for device 0.
        PlayerIdLokar::cmdSendTeamId.Send(Part<PlayerIdLokar>(c, 1), 4);
    }
    Team(c, 0, 2);  // the server's own, after it
    ASSERT_TRUE(RunUntil([&] { return !Rec(c, 1).teams.empty() && !Rec(c, 2).teams.empty(); }));
    Settle(0.2);
    // The list must be exactly {2}: a relayed 4 would appear as a second entry, whichever of the
    // two came first.
    EXPECT_EQ(Rec(c, 1).teams, std::vector<int>{2});
    EXPECT_EQ(Rec(c, 2).teams, std::vector<int>{2});
}

TEST_F(IdentityLan, AClientReadsTheTeamCallAsAPackedNumber) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto c = Avatar(1);
    engine::net::Writer team;
    team.Packed(2);
    // The body is built by hand, so this pins the format a client reads and not merely that both
    // twins agree with each other. The check follows without a wait, so the frame must be handled
    // by the time this returns.
    LanFrameTo(2, c, engine::lan::ClientCall, PlayerIdLokar::rpcSetReceivedPlayerTeamId.Id(), team);
    EXPECT_EQ(Rec(c, 2).teams, std::vector<int>{2});
}

TEST_F(IdentityLan, TheHostsWriteRunsItsHookEachTimeAndMarksOnlyAChange) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto c = Avatar(1);
    auto on = On(0);
    PlayerIdLokar& twin = Part<PlayerIdLokar>(c, 0);
    twin.SetPlayerName("Ada");
    // The first write changes the name and so marks its bit. The bits are then cleared, so that
    // the second, equal write starts from zero and any bit it set would be visible.
    EXPECT_EQ(twin.syncVarDirtyBits(), PlayerIdLokar::kPlayerNameBit);
    twin.ClearAllDirtyBits();
    twin.SetPlayerName("Ada");
    EXPECT_EQ(twin.syncVarDirtyBits(), 0u) << "an equal value is not sent again";
    EXPECT_EQ(Rec(c, 0).names, (Names{"Ada", "Ada"})) << "the host's hook runs on every write";
}

// Feeds serialized bytes straight into one LAN twin on one device, with no connection in between.
// The recorder sits on the same object, where it shows which hooks the twin ran.
class IdentityVariables : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        auto& o = engine::SceneObject::Create("avatar");
        twin = &o.AddComponent<PlayerIdLokar>();
        rec = &o.AddComponent<IdRecord>();
    }
    void Read(const engine::net::Writer& w, bool initial) {
        engine::net::Reader r(w.Bytes());
        twin->OnDeserialize(r, initial);
    }
    PlayerIdLokar* twin = nullptr;
    IdRecord* rec = nullptr;
};

TEST_F(IdentityVariables, ANewCopyStoresTheStateSilentlyAndLaterChangesOnlyRunTheHooks) {
    // The initial state has no mask in front: every variable follows in a fixed order, here name,
    // id, four colour floats, avatar name and one more text.
    engine::net::Writer initial;
    initial.Text("Ada");
    initial.Int(9);
    for (float f : {0.1f, 0.2f, 0.3f, 1.f}) initial.F32(f);
    initial.Text("Ranger");
    initial.Text("");
    Read(initial, true);
    EXPECT_EQ(twin->playerName(), "Ada");
    EXPECT_EQ(twin->id(), 9);
    EXPECT_EQ(twin->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1.f}));
    EXPECT_EQ(twin->playerAvatarName(), "Ranger");
    EXPECT_TRUE(rec->names.empty() && rec->ids.empty() && rec->colors.empty()) << "no hook for the initial state";

    engine::net::Writer change;
    // A later change begins with a packed mask, and only the variables whose bits are set follow,
    // in the same order as in the full state. With these two bits the reader goes from the name
    // straight to the last text.
    change.Packed(PlayerIdLokar::kPlayerNameBit | PlayerIdLokar::kFbIdBit);
    change.Text("Bea");
    change.Text("fb7");
    Read(change, false);
    EXPECT_EQ(rec->names, Names{"Bea"});
    EXPECT_EQ(rec->fbIds, Names{"fb7"});
    EXPECT_EQ(twin->playerName(), "Ada") << "a client's variable keeps its value";

    // The server writes the same layout back: everything first, then the dirty ones.
    engine::net::Writer out;
    EXPECT_FALSE(twin->OnSerialize(out, false)) << "nothing dirty";
    // With no dirty bit the mask is still written, as a single zero byte, although the call
    // returns false.
    EXPECT_EQ(out.Bytes(), std::vector<std::uint8_t>{0});
    twin->SetId(12);
    engine::net::Writer dirty;
    EXPECT_TRUE(twin->OnSerialize(dirty, false));
    engine::net::Writer expected;
    // Changing the id from 9 to 12 marks one bit, so the output is that mask and the number 12
    // written with Int, without the other variables.
    expected.Packed(PlayerIdLokar::kIdBit);
    expected.Int(12);
    EXPECT_EQ(dirty.Bytes(), expected.Bytes());
}

TEST_F(IdentityVariables, AChangeThatDoesNotReadCleanlyRunsNoHook) {
    engine::net::Writer unknownBit, truncated, notFinite;
    // In all three messages the name comes first and is readable. A twin that ran hooks while
    // still reading would record "Bea" before meeting the problem, so the whole change must be
    // read and checked before the first hook runs. Here the mask carries a bit, 32, that stands
    // for no variable.
    unknownBit.Packed(PlayerIdLokar::kPlayerNameBit | 32);
    unknownBit.Text("Bea");
    // The mask promises an id after the name, but the bytes end there.
    truncated.Packed(PlayerIdLokar::kPlayerNameBit | PlayerIdLokar::kIdBit);
    truncated.Text("Bea");
    notFinite.Packed(PlayerIdLokar::kPlayerNameBit | PlayerIdLokar::kColorBit);
    notFinite.Text("Bea");
    // One infinite component is enough to reject the change, the valid name with it.
    for (float f : {0.f, std::numeric_limits<float>::infinity(), 0.f, 1.f}) notFinite.F32(f);
    for (const auto* w : {&unknownBit, &truncated, &notFinite}) Read(*w, false);
    EXPECT_TRUE(rec->names.empty());
    EXPECT_TRUE(rec->colors.empty());
}

}  // namespace

}  // namespace twins_identity_test
