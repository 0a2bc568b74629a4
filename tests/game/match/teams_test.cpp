// The two sides of team deathmatch: joining, cards, spawn points and the winning side.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/match/match_scene.h"

namespace teams_test {

using namespace engine;
using namespace match;
using matchtest::MatchTest;
using matchtest::TestHub;

namespace {

// Every test starts from a fresh team deathmatch. `ended` stays 0 unless the test calls
// CountRoundEnds.
class TeamsTest : public MatchTest {
protected:
    void SetUp() override {
        BuildMatch(GameMode::TeamdeathMatch);
        InjectModes();
    }
    int ended = 0;
    // Makes a registered player local before it starts counting roundLimitReached. Local9 is put
    // on neither side, so it changes no card or member count.
    void CountRoundEnds() {
        controller->SetLocalPlayerProperty(&Register("Local9"));
        controller->roundLimitReached.Add([this] { ++ended; });
    }
};

}  // namespace

// The 15 cards checked here are the starting value that the death and restart tests count from.
// Ids 0 and 3 lie just outside the valid 1 and 2, and GetTeam answers them with null.
TEST_F(TeamsTest, TheSidesAreNamedAndDealtTheirCards) {
    EXPECT_EQ(teams->teamOne.TeamId(), 1);
    EXPECT_EQ(teams->teamOne.EnemyTeamIds(), std::vector<int>{2});
    EXPECT_EQ(teams->teamTwo.TeamId(), 2);
    EXPECT_EQ(teams->teamTwo.EnemyTeamIds(), std::vector<int>{1});
    EXPECT_EQ(teams->teamOne.TeamCards(), 15);
    EXPECT_EQ(teams->teamTwo.TeamCards(), 15);
    EXPECT_EQ(teams->teamOne.spawnPoints().size(), 4u);
    EXPECT_EQ(teams->GetTeam(0), nullptr);
    EXPECT_EQ(teams->GetTeam(3), nullptr);
}

TEST_F(TeamsTest, AJoinerGoesToTheSmallerSideAndAtRandomBetweenEqualOnes) {
    TestHub& a = MakeHub("A1");
    TestHub& b = MakeHub("B2");
    TestHub& c = MakeHub("C3");
    // Direct joins skip the balancing and build 2 against 0, which leaves the next joiner only one
    // possible side.
    teams->PlayerJoinedTeam(1, a);
    teams->PlayerJoinedTeam(1, b);
    teams->PlayerJoinedTeamDeathMatch(c);
    EXPECT_EQ(c.playerId->TeamId(), 2) << "2 against 0";
    TestHub& d = MakeHub("D4");
    teams->PlayerJoinedTeamDeathMatch(d);
    EXPECT_EQ(d.playerId->TeamId(), 2) << "2 against 1";
    std::set<int> sides;
    // C3 and D4 have made it 2 against 2, so each pass begins at a tie. With an even pick, 40
    // passes would miss one side about once in 2^39 runs.
    for (int i = 0; i < 40; ++i) {
        TestHub& e = MakeHub("E" + std::to_string(i));
        teams->PlayerJoinedTeamDeathMatch(e);  // 2 against 2
        sides.insert(e.playerId->TeamId());
        // The leave restores the tie. Without it E0 on side one would make it 3 against 2 and
        // force E1 to side two, filling the set without a random pick.
        teams->PlayerLeft(e);
    }
    EXPECT_EQ(sides, (std::set<int>{1, 2})) << "equal sides: either";
}

TEST_F(TeamsTest, APlayerJoinsASideOnce) {
    TestHub& a = MakeHub("A1");
    teams->PlayerJoinedTeam(2, a);
    // Repeats the same join on purpose: the member count must stay 1 and the id must stay 2.
    teams->PlayerJoinedTeam(2, a);
    EXPECT_EQ(teams->teamTwo.NoOfPlayers(), 1);
    EXPECT_EQ(a.playerId->TeamId(), 2);
}

TEST_F(TeamsTest, TeamIdsThatNameNoSideAreIgnored) {
    TestHub& a = MakeHub("A1");
    // Takes one id below the range, one above it and a negative one. Neither list grows and the
    // player keeps id 0.
    for (int id : {0, 3, -1}) teams->PlayerJoinedTeam(id, a);
    EXPECT_EQ(teams->teamOne.NoOfPlayers() + teams->teamTwo.NoOfPlayers(), 0);
    EXPECT_EQ(a.playerId->TeamId(), 0);

    TestHub& b = MakeHub("B2");
    teams->PlayerJoinedTeam(1, b);
    // B2 is still in team one's list while its id says 0. PlayerLeft goes by the id the player
    // carries at that moment, so the first leave finds no side and the second, after the id is
    // back at 1, removes it.
    b.playerId->SetTeamId(0);  // an id that came from the wire
    teams->PlayerLeft(b);
    EXPECT_EQ(teams->teamOne.NoOfPlayers(), 1) << "a leave without a side changes no list";
    b.playerId->SetTeamId(1);
    teams->PlayerLeft(b);
    EXPECT_EQ(teams->teamOne.NoOfPlayers(), 0);

    // A1 never got a side, so its death has no cards to draw from.
    teams->TeamPlayerDied(a);
    EXPECT_EQ(teams->teamOne.TeamCards(), 15) << "a death without a side costs no card";
    EXPECT_EQ(teams->teamTwo.TeamCards(), 15);
}

TEST_F(TeamsTest, ASideWithoutCardsEndsTheRoundAndCardsMayGoBelowZero) {
    CountRoundEnds();
    TestHub& a = MakeHub("A1");
    teams->PlayerJoinedTeam(2, a);
    // 15 - 14 = 1 card, the last state in which the round still runs. The next death brings 0 and
    // ends it, and the one after that gives -1 without a second event.
    for (int i = 0; i < 14; ++i) teams->TeamPlayerDied(a);
    EXPECT_EQ(teams->teamTwo.TeamCards(), 1);
    EXPECT_EQ(ended, 0);
    teams->TeamPlayerDied(a);
    EXPECT_EQ(ended, 1);
    teams->TeamPlayerDied(a);
    EXPECT_EQ(teams->teamTwo.TeamCards(), -1);
    EXPECT_EQ(ended, 1) << "the round ends once";
    EXPECT_EQ(teams->teamOne.TeamCards(), 15);
}

TEST_F(TeamsTest, EveryRestartDealsFifteenCardsAgain) {
    CountRoundEnds();
    TestHub& a = MakeHub("A1");
    teams->PlayerJoinedTeam(1, a);
    // Leaves 14 cards, so the 15 after the restart must come from a new deal.
    teams->TeamPlayerDied(a);
    controller->OnGameRestartListener();
    EXPECT_EQ(teams->teamOne.TeamCards(), 15);
}

TEST_F(TeamsTest, CardsTravelThroughTheController) {
    // The two values differ from each other and from 15, so swapped sides or a fresh deal would
    // show.
    teams->teamOne.SetTeamCards(7);
    teams->teamTwo.SetTeamCards(3);
    teams->SendAllTeamCards();  // offline the controller hands them straight back
    EXPECT_EQ(teams->teamOne.TeamCards(), 7);
    controller->TeamCardsReceived(2, 9);
    EXPECT_EQ(teams->teamTwo.TeamCards(), 9);
    // No side has id 5, so the message is dropped and both sides keep 7 and 9.
    controller->TeamCardsReceived(5, 1);
    EXPECT_EQ(teams->teamOne.TeamCards(), 7);
    EXPECT_EQ(teams->teamTwo.TeamCards(), 9);
}

TEST_F(TeamsTest, TheSideWithMoreKillsWinsAndTeamOneTakesATie) {
    TestHub& a = Register("A1");
    TestHub& b = Register("B2");
    teams->PlayerJoinedTeam(1, a);
    teams->PlayerJoinedTeam(2, b);
    // At 2 against 2 the tie rule decides for team one. After b's third kill both answers flip
    // with no other call in between, so they follow the current kills.
    a.playerMissionProgress.SetNoOfKills(2);
    b.playerMissionProgress.SetNoOfKills(2);
    EXPECT_EQ(teams->JiteliTeamNuIdApo(), 1);
    EXPECT_EQ(teams->HareliTeamNuIdApo(), 2);
    b.playerMissionProgress.SetNoOfKills(3);
    EXPECT_EQ(teams->JiteliTeamNuIdApo(), 2);
    EXPECT_EQ(teams->HareliTeamNuIdApo(), 1);
    ASSERT_EQ(teams->JiteliTeamNaPlayerNuListApo().size(), 1u);
    EXPECT_EQ(teams->JiteliTeamNaPlayerNuListApo()[0].Get(), &b);
    EXPECT_EQ(teams->teamTwo.TeamScore(), 3);
}

TEST_F(TeamsTest, TheLocalPlayersSideIsMarkedForEveryMember) {
    TestHub& mate = MakeHub("Mate1");
    auto& me = MakeHub("Me2");
    // Mate1 joined before the local player did and is still recognised afterwards: the mark
    // belongs to the side, not to the order of joining.
    static_cast<matchtest::TestId&>(*me.playerId).local = true;
    teams->PlayerJoinedTeam(2, mate);
    teams->PlayerJoinedTeam(2, me);
    EXPECT_TRUE(teams->teamTwo.aalocalPlayerNiRoomChe);
    EXPECT_FALSE(teams->teamOne.aalocalPlayerNiRoomChe);
    EXPECT_TRUE(teams->ShuPlayerLocalPlayerNiRoomMaChe(mate));
    EXPECT_FALSE(teams->ShuPlayerLocalPlayerNiRoomMaChe(MakeHub("Foe3")));
    // At 0 against 0 team one would win the tie, so the local player's side, two, needs this kill
    // to lead.
    mate.playerMissionProgress.SetNoOfKills(1);
    EXPECT_TRUE(teams->ShuMariTeamJitiGai());
}

TEST_F(TeamsTest, DeathmatchPutsEveryPlayerInTeamOneWithoutAList) {
    TestHub& a = MakeHub("A1");
    // Only the id is set. NoOfPlayers stays 0, so it can't be used to count players in this mode.
    teams->PlayerJoinedDeathMatch(a);
    EXPECT_EQ(a.playerId->TeamId(), 1);
    EXPECT_EQ(teams->teamOne.NoOfPlayers(), 0);
}

TEST_F(TeamsTest, SpawnPositionsComeFromThePlayersSide) {
    TestHub& a = MakeHub("A1");
    teams->PlayerJoinedTeam(2, a);
    // Index k lies at x = 10 * (k + 1), and z tells the sides apart: 100 for team one, -100 for
    // team two.
    EXPECT_EQ(controller->GetSpawnPositionAt(0, a), (Vector3{10, 0, -100}));
    a.playerId->SetTeamId(0);
    EXPECT_EQ(controller->GetSpawnPositionAt(0, a), (Vector3{10, 0, 100})) << "team one's for any other id";
    std::set<int> dealt;
    teams->PlayerJoinedTeam(1, a);
    // Four draws from four points must give each index once, since none repeats before the set is
    // used up.
    for (int i = 0; i < 4; ++i) dealt.insert(controller->GetNextSpawnPositionIndexFor(a));
    EXPECT_EQ(dealt, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(TeamsTest, AStartPositionMustNameAPointOfThePlayersSide) {
    TestHub& me = Register("Me0");
    // The side comes first, because a received index is checked against the points of the player's
    // side.
    teams->PlayerJoinedTeam(2, me);
    controller->SetLocalPlayerProperty(&me);
    controller->RpcSetPlayersPositionReceived(0, 5);  // a free-for-all point; the side has four
    EXPECT_FALSE(controller->StartPositionReceivedForLocalPlayer());
    // Index 3 is the last of the side's four points: x = 10 * 4 = 40 at team two's z of -100.
    controller->RpcSetPlayersPositionReceived(0, 3);
    EXPECT_TRUE(controller->StartPositionReceivedForLocalPlayer());
    EXPECT_EQ(me.GetTransform().Position(), (Vector3{40, 0, -100}));
}

TEST_F(TeamsTest, APlayerWithoutASideRespawnsAtTeamOnesPoints) {
    // At z = 500 the player is about 400 units from team one's points at z = 100.
    TestHub& lost = Register("Lost1", {0, 0, 500});
    // With team two emptied, a draw from the wrong side would show up as a negative index.
    teams->teamTwo.SetSpawnPoints({});  // team two's set would deal no index at all
    for (int id : {0, 3, -1}) {
        lost.playerId->SetTeamId(id);  // not assigned yet, or from the wire
        for (int i = 0; i < 20; ++i) {
            int index = controller->GetNextSpawnPositionOnRespawn(lost);
            ASSERT_GE(index, 0) << id;
            ASSERT_LT(index, 4) << id;
        }
    }
}

TEST_F(TeamsTest, ARandomSpawnPointIsOneOfEitherSide) {
    std::set<float> sides;
    // The z value alone names the side, and the exact float comparison works because the points
    // are placed at whole numbers. Sixty even draws would practically never miss a side.
    for (int i = 0; i < 60; ++i) sides.insert(teams->GetRandomSpawnPoint().z);
    EXPECT_EQ(sides, (std::set<float>{-100.f, 100.f}));
}

}  // namespace teams_test
