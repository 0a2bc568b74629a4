// The match controller: registry, start positions and the round cycle, offline and as a LAN
// client, on a hand-built maze scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/foundation/data_manager.h"
#include "game/match/game_mode_injector.h"
#include "game/match/match_scene.h"

namespace game_manager_test {

using namespace engine;
using namespace match;
using matchtest::MatchTest;
using matchtest::TestHub;

namespace {

/// Stands in for the HUD's round clock: keeps what the round start handed over.
struct RoundClock {
    // One entry for each round begun, holding the seconds given, so its size also tells how many
    // rounds have started.
    std::vector<float> starts;
    // The controller's own end-of-round callback. A test calls it to play the moment the clock
    // reaches zero; each new round start replaces it.
    std::function<void()> end;
};

/// A LAN twin of the controller on a client: the host's messages are delivered by the test.
class ClientTwin : public Behaviour, public IGameManagerParticipant {
public:
    // Holds just the game starts the controller asked to send; the other outgoing calls are
    // dropped, since a test needs no network.
    std::vector<std::string> sent;
    void ResetAllPlayersPosition() override {}
    void RpcRedirectToGameRestart() override {}
    void RpcGameRestartAfterRoundComplete() override {}
    void LogRoundLimitReachedEvent() override {}
    void RpcSetPlayersPosition(int, int) override {}
    void RpcRestartGame() override {}
    void SendGameStartMessage() override { sent.push_back("start"); }
    void RpcStartGame() override {}
    void SendRemainingTime(int) override {}
    void SendTeamCards(int, int) override {}
    void TeamCardsReceived(int, int) override {}
    // The Received methods pass a host message on to the controller through the mediator. They use
    // `_mediator` unchecked, so SetMediator must have run before a test calls them.
    void RpcGameRestartAfterRoundCompleteReceived() override { _mediator->RpcGameRestartAfterRoundCompleteReceived(); }
    void ResetAllPlayersPositionReceived() override {}
    void RpcRedirectToGameRestartReceived() override {}
    void LogRoundLimitReachedEventReceived() override {}
    void RpcSetPlayersPositionReceived(int, int) override {}
    void RpcRestartGameReceived() override { _mediator->RpcRestartGameReceived(); }
    void SendGameStartMessageReceived() override {}
    void RpcStartGameReceived() override { _mediator->RpcStartGameReceived(); }
    void ReceiveRemainingTime(int seconds) override { _mediator->ReceiveRemainingTime(seconds); }
    const std::shared_ptr<GameManagerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<GameManagerMediator> m) override { _mediator = std::move(m); }

private:
    std::shared_ptr<GameManagerMediator> _mediator;
};

// Writes the controller's events into one log in the order they are raised, each with its time, so
// a test can check both the sequence and the delays of a round. Call BuildMatch first, then
// InjectModesAndClock where the round clock matters, then Record, and only then set the local
// player, because that can raise gameStart at once.
class RoundTest : public MatchTest {
protected:
    // Must follow BuildMatch: gameRestart is static and a new controller clears it, so a handler
    // added earlier would be lost. The handlers capture this fixture.
    void Record(GameManager& c) {
        c.gameStart.Add([this] { Log("gameStart"); });
        c.freezeTimeStart.Add([this] { Log("freezeTimeStart"); });
        c.freezeTimePassed.Add([this] { Log("freezeTimePassed"); });
        c.roundLimitReached.Add([this] { Log("roundLimitReached"); });
        c.winMission.Add([this](bool won) { Log(won ? "won" : "lost"); });
        GameManager::gameRestart->Add([this] { Log("gameRestart"); });
    }
    /// The mode behaviours and the stand-in clock, as the injector and the HUD provide them.
    void InjectModesAndClock() {
        InjectModes();
        modes->AssignMethods(
            [this](float seconds, const std::function<void()>& end) {
                clock.starts.push_back(seconds);
                clock.end = end;
            },
            [](const std::function<void()>&, bool) {});
    }
    void Log(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::Now() - t0)); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const std::string& entry : log) names.push_back(entry.substr(0, entry.find('@')));
        return names;
    }
    long Count(const std::string& name) const {
        std::vector<std::string> names = Names();
        return std::count(names.begin(), names.end(), name);
    }
    // Time of the first entry of that name, even when the event came again later; -1 when it was
    // never raised, which no real time since t0 can be.
    float At(const std::string& name) const {
        for (const std::string& entry : log)
            if (entry.substr(0, entry.find('@')) == name) return std::stof(entry.substr(entry.find('@') + 1));
        return -1;
    }

    RoundClock clock;
    std::vector<std::string> log;
    // Stays 0 unless a test sets it, so At gives useful times only in a test that sets t0 just
    // before its first action.
    float t0 = 0;
};

}  // namespace

// Follows one whole cycle on the authority: start, freeze, play, end, restart and the second
// start. The settings give 8 spawn points and a round of 1 minute, which the clock receives as 1 *
// 60 = 60 seconds.
TEST_F(RoundTest, AnOfflineRoundRunsFromGameStartToTheNextRound) {
    auto& progress = SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
    BuildMatch(GameMode::DeathMatch, 8, 1);
    InjectModesAndClock();
    Record(*controller);
    TestHub& alpha = Register("Alpha1", {0, 0, 50});
    TestHub& bravo = Register("Bravo2", {0, 0, -50});
    // Taken before the round, because the test checks how much the counters grow, not what they
    // hold.
    const int played = progress.Gamedata().GamesPlayed();
    const int victories = progress.Gamedata().Victories();

    // Setting the local player starts the game inside the call, so the zero of the log's times has
    // to be taken before it.
    t0 = Time::Now();
    controller->SetLocalPlayerProperty(&alpha);
    EXPECT_TRUE(controller->IsLocalPlayerSet());
    EXPECT_TRUE(controller->IsGameStartedOnce());
    EXPECT_EQ(Names(), std::vector<std::string>{"gameStart"});

    // The freeze begins 0.5 s after the game start and lasts 5 s, so it ends at 5.5 s. The two
    // waits add up to 5.55 s, just past it. The round clock is started with the freeze, not after
    // it.
    Wait(0.55f);
    EXPECT_NEAR(At("freezeTimeStart"), 0.5f, 0.05f);
    ASSERT_EQ(clock.starts.size(), 1u);
    EXPECT_EQ(clock.starts[0], 60.f) << "the whole round of the settings";
    Wait(5.f);
    EXPECT_NEAR(At("freezeTimePassed"), 5.5f, 0.05f);

    // The local player leads 3 to 1, which is what makes the result below "won" and adds a
    // victory.
    alpha.playerMissionProgress.SetNoOfKills(3);
    bravo.playerMissionProgress.SetNoOfKills(1);
    // Moves the remaining time away from 60, so that finding 60 after the round's end proves it
    // was reset and not merely left alone.
    controller->ReceiveRemainingTime(12);
    // An empty std::function throws when called, so the test stops here if the controller handed
    // over no callback.
    ASSERT_TRUE(clock.end);
    clock.end();  // the clock reaches zero
    EXPECT_EQ(Names(), (std::vector<std::string>{"gameStart", "freezeTimeStart", "freezeTimePassed",
                                                 "roundLimitReached", "won"}));
    EXPECT_EQ(controller->secondsRemainingInRound, 60);
    EXPECT_EQ(progress.Gamedata().GamesPlayed(), played + 1);
    EXPECT_EQ(progress.Gamedata().Victories(), victories + 1);

    // Once a round has ended, neither its clock nor a restart message may end it again, or the
    // game would be counted twice. The guard must hold until the next round starts.
    clock.end();  // a second end of the same round is ignored
    controller->RpcRestartGame();
    EXPECT_EQ(Count("roundLimitReached"), 1);

    controller->RestartRoundAgain();
    // Two waits of 0.3 s bracket the 0.5 s delay: nothing at 0.3 s, the restart by 0.6 s.
    Wait(0.3f);
    EXPECT_EQ(Count("gameRestart"), 0) << "the host waits 0.5 s";
    Wait(0.3f);
    EXPECT_EQ(Count("gameRestart"), 1);
    // A set drops duplicates, so two indexes in the list and two in the set mean the players got
    // different spawn points.
    std::set<int> dealt(controller->_positionIndexes.begin(), controller->_positionIndexes.end());
    EXPECT_EQ(controller->_positionIndexes.size(), 2u) << "new start positions for both players";
    EXPECT_EQ(dealt.size(), 2u);
    // The second freeze again comes 0.5 s after the restart, and the clock gets the full 60 s, not
    // what was left of the old round.
    Wait(0.6f);
    EXPECT_EQ(Count("freezeTimeStart"), 2);
    ASSERT_EQ(clock.starts.size(), 2u);
    EXPECT_EQ(clock.starts[1], 60.f);

    // The next round ends again.
    clock.end();
    // The end is accepted again, so the guard against a double end was lifted by the new round.
    EXPECT_EQ(Count("roundLimitReached"), 2);
}

TEST_F(RoundTest, TheGameStartIsActedOnOnce) {
    BuildMatch(GameMode::DeathMatch);
    Record(*controller);
    // Offline this call already raises gameStart, so the message that follows is the second one
    // and must change nothing.
    controller->SetLocalPlayerProperty(&Register("Alpha1"));
    controller->SendGameStartMessage();  // again, for a late joiner
    EXPECT_EQ(Names(), std::vector<std::string>{"gameStart"});
}

TEST_F(RoundTest, ALanClientStartsTheNextRoundOnceWhenItsCountdownEndsFirst) {
    BuildMatch(GameMode::DeathMatch, 8, 1);
    controller->Object().AddComponent<ClientTwin>();
    // The twin was added after the controller was built, so the mediator has to be created again
    // for the two to find each other. Without it the twin's Received methods would have no
    // mediator to call.
    GameManagerMediator::CreateInstance(*controller);  // the twin joins as it would at creation
    auto* twin = controller->Object().GetComponent<ClientTwin>();
    Record(*controller);
    TestHub& me = Register("Client5");
    // Must be cleared before the hub becomes the local player, because that call decides whether
    // this device sends the game start.
    me.server = false;
    controller->SetLocalPlayerProperty(&me);
    EXPECT_EQ(twin->sent, std::vector<std::string>{}) << "a client sends no game start";
    twin->RpcStartGameReceived();
    // Longer than the 0.5 s before the freeze plus its 5 s, so the round is in play when the host
    // ends it.
    Wait(6);

    twin->RpcRestartGameReceived();  // the host ends the round
    EXPECT_EQ(Count("roundLimitReached"), 1);
    // The countdown alone must not begin a round here. The host's message then begins it at once,
    // and the host's time report of 59 s that follows must not begin it a second time.
    controller->RestartRoundAgain();  // this client's countdown ends before the host's
    Wait(1);
    EXPECT_EQ(Count("gameRestart"), 0) << "it waits for the host";

    twin->RpcGameRestartAfterRoundCompleteReceived();
    EXPECT_EQ(Count("gameRestart"), 1);
    twin->ReceiveRemainingTime(59);  // the host's clock reports
    Wait(1);
    EXPECT_EQ(Count("gameRestart"), 1) << "the round is not begun twice";
}

TEST_F(RoundTest, ANonAuthorityAsksNothingToEndTheRound) {
    BuildMatch(GameMode::DeathMatch);
    Record(*controller);
    TestHub& me = Register("Client5");
    // Without authority the redirect is ignored, so this device can't end the round for itself.
    me.server = false;
    controller->SetLocalPlayerProperty(&me);
    controller->RpcRedirectToGameRestart();
    EXPECT_EQ(Count("roundLimitReached"), 0);
}

// --- registry ------------------------------------------------------------------------------

TEST_F(MatchTest, APlayerRegisteredTwiceStaysRegisteredOnce) {
    BuildMatch(GameMode::SurvivalMatch);
    TestHub& alpha = Register("Alpha1");
    // Registering the same id again keeps a single entry, so the player is not counted twice among
    // those alive.
    controller->RegisterPlayer("Alpha1", alpha);
    EXPECT_EQ(controller->playerList.size(), 1u);
    EXPECT_EQ(controller->GetPlayerOfId("Alpha1"), &alpha);
    EXPECT_EQ(controller->GetPlayerObjectOfId("Alpha1"), &alpha.Object());
    EXPECT_EQ(controller->GetPlayerOfId("Nobody9"), nullptr);

    std::vector<std::string> left;
    // The handler reads the object's name, so playerLeft has to be raised while the leaving player
    // still exists.
    controller->playerLeft.Add([&](player::PlayerManager& p) { left.push_back(p.Object().Name()); });
    controller->UnRegisterPlayer("Alpha1");
    EXPECT_EQ(left, std::vector<std::string>{"Alpha1"});
    EXPECT_EQ(controller->GetPlayerOfId("Alpha1"), nullptr);
    EXPECT_EQ(controller->GetPlayerOfId(0), nullptr);
}

TEST_F(MatchTest, UnregisteringAPlayerKeepsAnotherUnderTheSameId) {
    BuildMatch(GameMode::SurvivalMatch);
    TestHub& alpha = Register("Alpha0");
    // Both names share the number 0. Removal has to check whose entry it is, or Bravo0's leaving
    // would take Alpha0 out of the lookup by number.
    Register("Bravo0");
    controller->UnRegisterPlayer("Bravo0");
    EXPECT_EQ(controller->GetPlayerOfId(0), &alpha);
}

TEST_F(MatchTest, DeathmatchAssignsAtOnceAndTeamDeathmatchOnTheAuthorityASecondLater) {
    BuildMatch(GameMode::DeathMatch);
    InjectModes();
    TestHub& dm = Register("Alpha1");
    EXPECT_EQ(dm.playerId->TeamId(), 1);
    EXPECT_TRUE(teams->teamOne.PlayerList().empty()) << "deathmatch keeps no list";

    // The mode is switched within one match, so the next registration follows the other rule. Team
    // 0 means not assigned yet, and 1.1 s lies just past the one-second delay.
    modes->SetGameMode(GameMode::TeamdeathMatch);
    TestHub& tdm = Register("Bravo2");
    EXPECT_EQ(tdm.playerId->TeamId(), 0);
    Wait(1.1f);
    EXPECT_NE(tdm.playerId->TeamId(), 0);

    // MakeHub is used instead of Register so that the authority flag can be cleared before the
    // controller sees the player.
    TestHub& remote = MakeHub("Charlie3");
    remote.server = false;  // only the authority decides: this device is not it
    controller->RegisterPlayer("Charlie3", remote);
    Wait(1.1f);
    EXPECT_EQ(remote.playerId->TeamId(), 0);
}

TEST_F(MatchTest, TheAuthorityDealsNothingASecondAfterRegistrationToAPlayerWhoLeft) {
    BuildMatch(GameMode::DeathMatch);
    InjectModes();
    // Two ways to be gone when the delay ends: Gone1's object is destroyed while still registered,
    // Left2 is unregistered while its object lives on. The delayed step has to check for both.
    Destroy(Register("Gone1").Object());
    Register("Left2");
    controller->UnRegisterPlayer("Left2");
    Wait(1.1f);
    EXPECT_TRUE(controller->_positionIndexes.empty()) << "no start position for players who left";
    // Shows that the delayed deal does run for a player who stays, so the empty list above comes
    // from the check and not from a deal that never happens.
    Register("Stays3");
    Wait(1.1f);
    EXPECT_EQ(controller->_positionIndexes.size(), 1u);

    modes->SetGameMode(GameMode::TeamdeathMatch);
    Destroy(Register("Gone4").Object());
    Register("Left5");
    controller->UnRegisterPlayer("Left5");
    Wait(1.1f);
    EXPECT_TRUE(teams->teamOne.PlayerList().empty()) << "no team for players who left";
    EXPECT_TRUE(teams->teamTwo.PlayerList().empty());
}

TEST_F(MatchTest, AStartPositionNamingNoSpawnPointIsIgnored) {
    BuildMatch(GameMode::DeathMatch, 8);
    TestHub& me = Register("Alpha0");
    controller->SetLocalPlayerProperty(&me);
    // With 8 points the valid indexes are 0 to 7. The cases are one below, one past the end and
    // one far out; none may count as a received position.
    for (int bad : {-1, 8, 1000}) {
        controller->RpcSetPlayersPositionReceived(0, bad);
        EXPECT_FALSE(controller->StartPositionReceivedForLocalPlayer()) << bad;
    }
    // The index 3 is valid here, so it is the unknown player number that makes the message
    // ignored.
    controller->RpcSetPlayersPositionReceived(7, 3);  // no player 7
    EXPECT_FALSE(controller->StartPositionReceivedForLocalPlayer());
    controller->RpcSetPlayersPositionReceived(0, 7);
    EXPECT_TRUE(controller->StartPositionReceivedForLocalPlayer());
}

TEST_F(MatchTest, TheMazeGivesTheControllerItsNumberedSpawnPoints) {
    BuildMatch(GameMode::DeathMatch, 8);
    ASSERT_EQ(controller->spawnPoints.size(), 8u);
    // Spawn point i stands at x = 10 * (i + 1), so index 0 gives 10 and index 7 gives 80. Index 8
    // has no point and returns the hub's own position.
    TestHub& hub = MakeHub("Alpha1", {1, 2, 3});
    EXPECT_EQ(controller->GetSpawnPositionAt(0, hub), (Vector3{10, 0, 0}));
    EXPECT_EQ(controller->GetSpawnPositionAt(7, hub), (Vector3{80, 0, 0}));
    EXPECT_EQ(controller->GetSpawnPositionAt(8, hub), (Vector3{1, 2, 3})) << "no such point: the player stays";
}

TEST_F(MatchTest, SettingsOfTheLocalPlayerAndTheCameraWithoutACameraManager) {
    BuildMatch(GameMode::DeathMatch);
    // Read before a local player exists, so the answer has to come from the settings.
    EXPECT_TRUE(controller->AutoFireOn()) << "from the match settings";
    int changed = 0;
    GameManager::cameraModeChanged->Add([&] { ++changed; });
    controller->SetLocalPlayerProperty(&Register("Alpha1"));
    controller->SetCameraMode(player::CameraMode::ThirdPerson, true, 255);
    EXPECT_EQ(changed, 0) << "no camera manager: nothing switches and nothing is raised";
    EXPECT_EQ(controller->CameraMode(), player::CameraMode::FPS);
    EXPECT_TRUE(controller->IsWeaponSwitchable(foundation::WeaponCategory::Secondary));
    EXPECT_FALSE(controller->IsWeaponSwitchable(foundation::WeaponCategory::Explosive));
}

TEST_F(MatchTest, ANewControllerClearsTheStaticCallbacksOfTheLastMatch) {
    int calls = 0;
    // The static callbacks outlive a match. If a new controller did not clear them, handlers
    // capturing objects of an earlier match would still be called.
    GameManager::gameRestart->Add([&] { ++calls; });
    BuildMatch(GameMode::DeathMatch);
    (*GameManager::gameRestart)();
    EXPECT_EQ(calls, 0);
}

// --- last player standing ------------------------------------------------------------------

TEST_F(MatchTest, TheLastPlayerStandingMayReachTheGate) {
    BuildMatch(GameMode::SurvivalMatch);
    TestHub& me = Register("Alpha1");
    Register("Bravo2");
    me.playerAbilityParameters = std::make_shared<GameModePlayerAbilityParameters>();
    EXPECT_FALSE(controller->IsPlayerAllowedToOpenGate());
    controller->CheckForNotification();
    EXPECT_FALSE(controller->isNotificationGiven) << "two players alive";
    // Two are registered and the counter says two alive, which gives no permission. The counter is
    // 2 again here, and the next check leaves one alive, so the gate opens until the local player
    // respawns.
    controller->_playerCounterForNotification = 2;  // as if one of the two had died
    controller->CheckForNotification();
    EXPECT_TRUE(controller->IsPlayerAllowedToOpenGate());
    controller->OnLocalPlayerRespawn();
    EXPECT_FALSE(controller->IsPlayerAllowedToOpenGate());
}

TEST_F(MatchTest, ALonePlayerMayAlwaysOpenTheGate) {
    BuildMatch(GameMode::SurvivalMatch);
    Register("Alpha1");
    // With a single registered player the permission holds without any CheckForNotification call.
    EXPECT_TRUE(controller->IsPlayerAllowedToOpenGate());
}

}  // namespace game_manager_test
