// The rules of the game modes, the injector that puts the current mode's behaviour in place, and
// the rules every player carries.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/match/game_mode.h"
#include "game/match/game_mode_injector.h"
#include "game/match/game_mode_manager.h"
#include "game/match/match_scene.h"

namespace game_modes_test {

using namespace engine;
using namespace match;
using matchtest::MatchTest;
using matchtest::TestHub;

namespace {

// One row of the table: the mode to inject and the answers expected under it. damageOf10 is the
// damage that comes out when 10 goes in, so 20 stands for a doubling mode. hasSides tells whether
// the context also carries a team behaviour. The rows are filled by position, so a new field must
// go into each row at the same place.
struct Rules {
    GameMode mode;
    bool respawn;
    float damageOf10;
    bool gate;
    bool friendlyFire;
    bool hasSides;
};

class ModeRulesTest : public MatchTest, public ::testing::WithParamInterface<Rules> {};

}  // namespace

TEST_P(ModeRulesTest, TheContextAnswersTheRulesOfTheMode) {
    const Rules& rules = GetParam();
    BuildMatch(rules.mode);
    InjectModes();
    // Read the context only after the injection: with no behaviour in it, it allows everything and
    // leaves damage as it is, so the checks would measure those defaults.
    GameModeBehaviourContext& context = *modes->gameModeBehaviourContext;
    EXPECT_EQ(context.IsRespawnable(), rules.respawn);
    EXPECT_EQ(context.GetApplicableDamage(10), rules.damageOf10);
    // The manager's own answer has to agree with the context's, so hardcore must give 20 by both
    // routes.
    EXPECT_EQ(modes->GetApplicableDamage(10), rules.damageOf10);
    EXPECT_EQ(context.CanOpenGate(), rules.gate);
    EXPECT_EQ(context.IsFriendlyFireOn(), rules.friendlyFire);
    EXPECT_EQ(context.teamGameModeBehaviour != nullptr, rules.hasSides);
    EXPECT_EQ(context.gameModeBehaviour->RoundTime(), 5.f) << "from the match settings";
}

// The None row expects the same five answers as SurvivalMatch. DeathMatch has sides although
// friendly fire is on; only TeamdeathMatch turns it off.
INSTANTIATE_TEST_SUITE_P(EveryMode, ModeRulesTest,
                         ::testing::Values(Rules{GameMode::DeathMatch, true, 10, false, true, true},
                                           Rules{GameMode::TeamdeathMatch, true, 10, false, false, true},
                                           Rules{GameMode::SurvivalMatch, false, 10, true, true, false},
                                           Rules{GameMode::HardcoreMode, true, 20, false, true, false},
                                           Rules{GameMode::None, false, 10, true, true, false}),
                         [](const ::testing::TestParamInfo<Rules>& info) {
                             // The mode's name becomes the suffix of the test name. GoogleTest
                             // needs these suffixes to be unique and made of ASCII letters, digits
                             // and underscores.
                             return std::string(GameModeManager::NameOf(info.param.mode));
                         });

// The behaviours are used directly, without a match, because CanFire needs nothing but the two
// side numbers.
TEST(GameModeTeams, WhoMayShootWhom) {
    DeathMatchBehaviour deathmatch;
    TeamDeathMatchBehaviour teams;
    struct Case {
        int mine, other;
        bool deathmatch, team;
    };
    // Side 0 means no side. The team rules want two different sides that are both set: 1 against 2
    // passes, 1 against 1 fails as mates, and 0 against 2 fails although the numbers differ.
    // Deathmatch accepts each pair.
    for (const Case& c : {Case{1, 1, true, false}, Case{1, 2, true, true}, Case{2, 1, true, true},
                          Case{0, 2, true, false}, Case{1, 0, true, false}, Case{0, 0, true, false}}) {
        EXPECT_EQ(deathmatch.CanFire(c.mine, c.other), c.deathmatch) << c.mine << " " << c.other;
        EXPECT_EQ(teams.CanFire(c.mine, c.other), c.team) << c.mine << " " << c.other;
    }
    // Friendly fire overrides the check for a missing side too: 0 against 0 was refused in the
    // last row and now passes.
    teams.SetIsFriendlyFireOn(true);
    EXPECT_TRUE(teams.CanFire(0, 0));
}

TEST(GameModeNames, ModesAreFoundByName) {
    EXPECT_EQ(GameModeManager::GetGameModeBy("DeathMatch"), GameMode::DeathMatch);
    EXPECT_EQ(GameModeManager::GetGameModeBy("SurvivalMatch"), GameMode::SurvivalMatch);
    EXPECT_EQ(GameModeManager::GetGameModeBy("TeamdeathMatch"), GameMode::TeamdeathMatch);
    EXPECT_EQ(GameModeManager::GetGameModeBy("HardcoreMode"), GameMode::HardcoreMode);
    EXPECT_EQ(GameModeManager::GetGameModeBy("BombMode"), GameMode::BombMode);
    // Differs from a known name only in its capitals: the lookup is case sensitive, and a miss
    // gives None, not the nearest name.
    EXPECT_EQ(GameModeManager::GetGameModeBy("teamdeathmatch"), GameMode::None);
    EXPECT_EQ(GameModeManager::GetGameModeBy(""), GameMode::None);
}

TEST_F(MatchTest, WithoutABehaviourEverythingIsAllowed) {
    GameModeBehaviourContext context;
    EXPECT_EQ(context.GetApplicableDamage(7), 7);
    EXPECT_TRUE(context.CanOpenGate());
    EXPECT_TRUE(context.IsRespawnable());
    // Team deathmatch refuses this same pair, so the yes comes from the missing behaviour and not
    // from the numbers.
    EXPECT_TRUE(context.CanFire(0, 0));
    context.EndRoundTime();  // nothing to run
}

TEST_F(MatchTest, ModesWithoutABehaviourKeepThePreviousRules) {
    BuildMatch(GameMode::HardcoreMode);
    InjectModes();
    int initialized = 0;
    // Subscribed after the injection, so the count starts at 0 with the hardcore rules already in
    // place.
    modes->gameModeBehaviourContext->gameModeInitialized.Add([&] { ++initialized; });
    modes->SetGameMode(GameMode::FlagMode);
    modes->SetGameMode(GameMode::BombMode);
    EXPECT_EQ(initialized, 0);
    // Still hardcore's doubling of 10: neither FlagMode nor BombMode replaced the behaviour or
    // raised the event.
    EXPECT_EQ(modes->GetApplicableDamage(10), 20);
    // A mode that has a behaviour replaces the old one and raises the event once, and damage falls
    // back from 20 to 10.
    modes->SetGameMode(GameMode::DeathMatch);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(modes->GetApplicableDamage(10), 10);
}

// The counterpart of the test above: here no earlier mode has left rules behind, so the context
// stays empty and damage passes unchanged.
TEST_F(MatchTest, ASceneStartedInFlagModeHasNoRules) {
    BuildMatch(GameMode::FlagMode);
    SceneObject::Create("GameModeInjector").AddComponent<GameModeInjector>();
    Frame();
    Frame();
    EXPECT_FALSE(modes->gameModeBehaviourContext->gameModeBehaviour);
    EXPECT_EQ(modes->GetApplicableDamage(10), 10);
}

TEST_F(MatchTest, AChangedRoundTimeReachesEveryModeAlsoThoseNotInPlay) {
    BuildMatch(GameMode::DeathMatch);
    InjectModes();
    settings->gameStartData.SetRoundTime(8);
    auto& injector = *FindObjectOfType<GameModeInjector>();
    // DeathMatch is in play, but each behaviour the injector holds must read 8, or a later change
    // of mode would bring back the old round time.
    for (auto& [mode, behaviour] : injector.gameModeBehaviours) EXPECT_EQ(behaviour->RoundTime(), 8.f);
    // The injector reference must not be used after this. The frame lets the destruction finish
    // before the settings change again; a subscription left behind would then call into a dead
    // object.
    Destroy(injector.Object());
    Frame();
    settings->gameStartData.SetRoundTime(3);  // the injector's subscriptions went with it
}

TEST_F(MatchTest, TheRoundClockRunsOutThroughTheRoundEndCommand) {
    BuildMatch(GameMode::SurvivalMatch);
    InjectModes();
    std::vector<float> started;
    std::function<void()> end;
    // The first callback stands in for the clock: it notes the seconds and keeps onEnd, so the
    // test can let the round run out at once instead of waiting 300 seconds.
    modes->AssignMethods(
        [&](float seconds, const std::function<void()>& onEnd) {
            started.push_back(seconds);
            end = onEnd;
        },
        [](const std::function<void()>&, bool) {});
    modes->StartRoundTimer();
    // A length given by the caller is used as it is. Without one the timer gets 300, which fits
    // the settings' round time of 5 counted in minutes: 5 x 60.
    modes->StartRoundTimer(42);
    EXPECT_EQ(started, (std::vector<float>{300, 42}));
    int ended = 0;
    controller->roundLimitReached.Add([&] { ++ended; });
    end();
    EXPECT_EQ(ended, 0) << "no local player: the round does not end";
    controller->SetLocalPlayerProperty(&Register("Alpha1"));
    // The same callback as before now ends the round, so the local player is looked up when the
    // time runs out and not when the timer starts.
    end();
    EXPECT_EQ(ended, 1);
}

TEST_F(MatchTest, ADeadLocalPlayerRespawnsOnlyWhereTheModeAllowsIt) {
    struct Case {
        GameMode mode;
        bool respawnable;
    };
    for (Case c :
         {Case{GameMode::DeathMatch, true}, Case{GameMode::SurvivalMatch, false}, Case{GameMode::HardcoreMode, true}}) {
        // The three behaviours are different types, so the casts give the branches of the
        // conditional the common base pointer; the last branch converts by itself.
        auto behaviour = c.mode == GameMode::DeathMatch
                             ? std::shared_ptr<GameModeCommonBehaviour>(std::make_shared<DeathMatchBehaviour>())
                         : c.mode == GameMode::SurvivalMatch
                             ? std::shared_ptr<GameModeCommonBehaviour>(std::make_shared<SurvivalMatchBehaviour>())
                             : std::make_shared<HardcoreModeBehaviour>();
        std::vector<bool> told;
        std::function<void()> respawn;
        // The event is raised even where respawning is forbidden. The flag carries the verdict,
        // and the respawn callback is set in either case.
        behaviour->LocalPlayerDied().Add([&](const std::function<void()>& r, bool allowed) {
            told.push_back(allowed);
            respawn = r;
        });
        behaviour->OnLocalPlayerDiedInGame();
        EXPECT_EQ(told, std::vector<bool>{c.respawnable});
        ASSERT_TRUE(respawn);
        respawn();  // no match controller: nobody to respawn, and no fault
    }
}

TEST_F(MatchTest, TheHudCallbacksOfADestroyedBehaviourDoNothing) {
    std::function<void()> end;
    int ended = 0;
    {
        // The scope holds the owning pointer, so the behaviour is gone at the closing brace while
        // the end callback lives on outside.
        auto mode = std::make_shared<DeathMatchBehaviour>();
        mode->RoundTimeEndAction().Add([&] { ++ended; });
        // Must be subscribed before StartRoundTime, which hands out the end callback through this
        // event.
        mode->StartingRoundTime().Add([&](float, const std::function<void()>& onEnd) { end = onEnd; });
        mode->StartRoundTime();
    }
    // The callback has to notice that its behaviour is gone: ended stays 0 and no freed memory is
    // touched.
    end();
    EXPECT_EQ(ended, 0);
}

// --- a player's rules ----------------------------------------------------------------------

TEST_F(MatchTest, InTeamDeathmatchAPlayerWithoutASideNeitherShootsNorIsShot) {
    BuildMatch(GameMode::TeamdeathMatch);
    InjectModes();
    TestHub& red = Register("Red1");
    TestHub& blue = Register("Blue2");
    TestHub& mate = Register("Mate3");
    TestHub& nobody = Register("Nobody4");
    // Red and mate share side 1 and blue has side 2. Nobody is registered but joins no team, which
    // sets this case apart from a player missing from the registry.
    teams->PlayerJoinedTeam(1, red);
    teams->PlayerJoinedTeam(2, blue);
    teams->PlayerJoinedTeam(1, mate);
    GameModePlayerAbilityParameters rules;
    EXPECT_TRUE(rules.CanFire(&red, &blue));
    // The overloads for hubs, for scene objects and for a mix of both must give the same verdict.
    EXPECT_TRUE(rules.CanFire(&red.Object(), &blue.Object()));
    EXPECT_TRUE(rules.CanFire(&blue, &red.Object()));
    EXPECT_FALSE(rules.CanFire(&red, &mate));
    // Refused in both directions: a player without a side is neither a target nor a shooter.
    EXPECT_FALSE(rules.CanFire(&red, &nobody));
    EXPECT_FALSE(rules.CanFire(&nobody, &blue));
}

TEST_F(MatchTest, APlayerTheRegistryDoesNotHoldCountsAsWithoutASide) {
    BuildMatch(GameMode::TeamdeathMatch);
    InjectModes();
    TestHub& red = Register("Red1");
    TestHub& blue = MakeHub("Blue2");  // on its way in: not registered yet
    teams->PlayerJoinedTeam(1, red);
    // Blue has a side already, so the refusals below come from the missing registration alone.
    teams->PlayerJoinedTeam(2, blue);
    GameModePlayerAbilityParameters rules;
    EXPECT_FALSE(rules.CanFire(&red, &blue));
    EXPECT_FALSE(rules.CanFire(&blue.Object(), &red.Object()));
    SceneObject& wall = SceneObject::Create("Wall");
    EXPECT_FALSE(rules.CanFire(&red.Object(), &wall));
    // The cast picks the scene object overload, since a bare nullptr would fit more than one. A
    // null target is refused just like the wall.
    EXPECT_FALSE(rules.CanFire(&red, static_cast<SceneObject*>(nullptr)));

    // Registering is enough to turn the verdict; the side given earlier counts from now on without
    // joining again. Unregistering turns it back.
    controller->RegisterPlayer("Blue2", blue);
    EXPECT_TRUE(rules.CanFire(&red, &blue));
    controller->UnRegisterPlayer("Blue2");  // left
    EXPECT_FALSE(rules.CanFire(&red, &blue));
}

TEST_F(MatchTest, OutsideTeamDeathmatchEverybodyMayShootEverybody) {
    BuildMatch(GameMode::DeathMatch);
    InjectModes();
    TestHub& a = Register("Alpha1");
    TestHub& b = MakeHub("Bravo2");
    GameModePlayerAbilityParameters rules;
    // Bravo2 is not registered, yet may be shot: without the team rules, registration and sides do
    // not matter. Even shooting oneself is allowed.
    EXPECT_TRUE(rules.CanFire(&a, &b));
    EXPECT_TRUE(rules.CanFire(&a.Object(), &a.Object()));
    EXPECT_FALSE(rules.CanPlayerOpenGate());
    EXPECT_TRUE(rules.IsRespawnable());
}

TEST_F(MatchTest, WithModeNoneTheContextIsSurvivalWhileThePlayersGetNoRules) {
    BuildMatch(GameMode::None);
    InjectModes();
    EXPECT_FALSE(modes->IsRespawnable());
    EXPECT_TRUE(modes->CanPlayerOpenGate());
    // These rules do not follow the context: it has just refused a respawn, and they allow it.
    SimplePlayerAbilityParameters rules;
    EXPECT_EQ(rules.GetApplicableDamage(10), 10);
    EXPECT_TRUE(rules.IsRespawnable());
    EXPECT_TRUE(rules.CanPlayerOpenGate());
    // Even two null objects pass here, whereas team deathmatch refuses a null target.
    EXPECT_TRUE(rules.CanFire(static_cast<SceneObject*>(nullptr), static_cast<SceneObject*>(nullptr)));
}

}  // namespace game_modes_test
