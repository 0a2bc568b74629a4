// The scoreboard's round rewards: what a placing, the kills, the mode and the boosters are worth,
// the level-ups they bring (and what the menu is left to announce), the double reward and the
// claim kept when it is not taken, and the claims panel that pays such claims later.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/device.h"
#include "engine/kit/ui_kit.h"
#include "engine/online/analytics_log.h"
#include "engine/scene/pool.h"
#include "engine/storage/preferences.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/two_x_bonus_panel.h"
#include "game/match/game_play_event_sync.h"
#include "game/match/match_scene.h"
#include "game/services/ads.h"

namespace scoreboard_rewards_test {

namespace {

using matchtest::MatchTest;
using matchtest::TestHub;

// Fixture of the reward tests. Build sets up a match with the local player and a hidden
// scoreboard. A test then either calls a single step of the board, such as SetRewards or
// CheckLevelUpgrader, or switches the board's object on and off, which credits the round and turns
// an untaken double reward into a claim. Results are read back from the player's data, the
// preferences and the analytics log.
class RewardsTest : public MatchTest {
protected:
    // Has to run before anything else in a test: progress, me, board and banner are null until
    // then. The board is added to an inactive object so that its fields can be filled in first;
    // switching it on is what credits the round.
    void Build(match::GameMode mode) {
        BuildMatch(mode);
        progress = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        me = &Register("Me");
        me->playerId->SetPlayerName("Me");
        controller->SetLocalPlayerProperty(me);
        ui = engine::kit::Screen("Screen");
        auto& boardObject = engine::SceneObject::Create("Scoreboard");
        boardObject.SetActive(false);
        board = &boardObject.AddComponent<hud::ScoreboardPanel>();
        banner = &engine::kit::Node(*ui.root, "LevelUp");
        // Starts hidden, so a banner found active later was shown by the board.
        banner->Object().SetActive(false);
        board->levelUpPopup = banner;
    }
    foundation::GameData& Data() { return progress->Gamedata(); }
    engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }
    int Logged(std::string_view name) {
        const auto& recent = engine::AnalyticsLog::Of(engine::Device::Current()).Recent();
        return static_cast<int>(
            std::count_if(recent.begin(), recent.end(), [&](const auto& r) { return r.event == name; }));
    }
    // Returns the live list, not a copy: the panel tests assign to it to lay out claims, and what
    // a board or a row adds or removes shows up in it.
    std::vector<foundation::TwoXClaim>& Claims() { return Data().Pending2XClaimData().pending2XClaims; }

    foundation::DataManager* progress = nullptr;
    TestHub* me = nullptr;
    engine::kit::UiScreen ui;
    hud::ScoreboardPanel* board = nullptr;
    engine::RectTransform* banner = nullptr;
};

// One round and what it must be worth. The win and the rank are separate inputs: rank 1 without
// the win is paid like fifth place, 200 XP, 50 gold and 250 cash before kills.
struct RewardCase {
    const char* what;
    match::GameMode mode;
    bool won;
    int rank;
    int kills, headShots;
    bool booster150, booster200;
    // The expected totalXP is already cut to a whole number although it is a float: 217.5 has to
    // come out as 217.
    float xp;
    int gold, cash;
};
void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.what; }

class RewardTable : public RewardsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTable, PlacingKillsModeAndBoostersGiveTheTotals) {
    const RewardCase& c = GetParam();
    Build(c.mode);
    me->playerMissionProgress.SetNoOfKills(c.kills);
    me->playerMissionProgress.SetNoOfHeadShots(c.headShots);
    Data().playerProfile.hasXp150BoostActivated = c.booster150;
    Data().playerProfile.hasXp200BoostActivated = c.booster200;
    board->IsGameVictory = c.won;
    board->_myRank = c.rank;
    // Turns the counts, placing, mode and boosters set above into the three totals, so they must
    // be in place before this call. The claim button below pays out what is computed here.
    board->SetRewards();
    EXPECT_FLOAT_EQ(board->totalXP, c.xp);
    EXPECT_EQ(board->totalGold, c.gold);
    EXPECT_EQ(board->totalCash, c.cash);

    // The credit: the XP cut to a whole number, the currencies as they are.
    const int cash = Data().Cash(), gold = Data().Gold();
    // XP is left out of the comparison below because the credit can be spent at once on level-ups,
    // which would lower the player's experience again.
    board->OnClaimButtonClicked();
    EXPECT_EQ(Data().Cash(), cash + c.cash);
    EXPECT_EQ(Data().Gold(), gold + c.gold);
}

// The rows fit 320 XP for the win, 280 for second, 240 for third and 200 otherwise, plus 40 a kill
// and 10 more a head shot: second place with 5 kills, 2 of them head shots, gives 280 + 200 + 20 =
// 500. Hardcore halves XP, gold and cash. The 150 booster multiplies XP alone by 1.5, and both
// boosters together by 3. The hardcore third place is (240 + 40 + 10) / 2 * 1.5 = 217.5, cut to
// 217.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RewardTable,
    ::testing::Values(
        // A free-for-all second place with 5 kills, 2 of them head shots.
        RewardCase{"second", match::GameMode::DeathMatch, false, 2, 5, 2, false, false, 500, 80, 400},
        RewardCase{"hardcore halves", match::GameMode::HardcoreMode, false, 2, 5, 2, false, false, 250, 40, 200},
        RewardCase{"150 booster", match::GameMode::DeathMatch, false, 2, 5, 2, true, false, 750, 80, 400},
        RewardCase{"both boosters", match::GameMode::DeathMatch, false, 2, 5, 2, true, true, 1500, 80, 400},
        RewardCase{"hardcore half cut by the booster", match::GameMode::HardcoreMode, false, 3, 1, 1, true, false, 217,
                   35, 175},
        RewardCase{"victory", match::GameMode::DeathMatch, true, 1, 0, 0, false, false, 320, 100, 500},
        RewardCase{"third", match::GameMode::DeathMatch, false, 3, 0, 0, false, false, 240, 70, 350},
        RewardCase{"first but not the winner", match::GameMode::DeathMatch, false, 1, 0, 0, false, false, 200, 50, 250},
        RewardCase{"fifth", match::GameMode::SurvivalMatch, false, 5, 1, 0, false, false, 240, 50, 250}));

TEST_F(RewardsTest, AWonTeamRoundAddsTheTeamBonusToTheTeamPlace) {
    Build(match::GameMode::TeamdeathMatch);
    TestHub& mate = Register("Mate");
    TestHub& rival = Register("Rival");
    static_cast<matchtest::TestId&>(*me->playerId).local = true;
    teams->PlayerJoinedTeam(1, *me);
    teams->PlayerJoinedTeam(1, mate);
    teams->PlayerJoinedTeam(2, rival);
    // Team 1 leads by 3 kills to 1 through the mate alone. The local player has none, so no kill
    // XP enters the sums below.
    mate.playerMissionProgress.SetNoOfKills(3);
    rival.playerMissionProgress.SetNoOfKills(1);
    // IsGameVictory is not set in this test, so the bonus has to follow from the team score, and
    // this precondition confirms that the score favours the local team.
    ASSERT_TRUE(teams->ShuMariTeamJitiGai());
    board->_myRank = 3;  // third in the winning team, no kills
    board->SetRewards();
    // Third place by itself is worth 240 XP, 70 gold and 350 cash. The won team round adds 20 gold
    // and 100 cash and leaves the XP as it is.
    EXPECT_FLOAT_EQ(board->totalXP, 240);
    EXPECT_EQ(board->totalGold, 90);
    EXPECT_EQ(board->totalCash, 450);
}

// Level 1 asks for 480 XP and the comparison is strict: 480 stays at level 1, while 481 pays the
// 480 and leaves 1 at level 2. Accepting equality would raise the level one point early.
TEST_F(RewardsTest, ALevelNeedsMoreThanItsRequirement) {
    Build(match::GameMode::DeathMatch);
    Data().SetLevel(1);
    Data().SetExperience(480);
    board->CheckLevelUpgrader();
    EXPECT_EQ(Data().Level(), 1);
    EXPECT_EQ(Data().Experience(), 480);
    EXPECT_FALSE(banner->Object().ActiveSelf());
    Data().SetExperience(481);
    board->CheckLevelUpgrader();
    EXPECT_EQ(Data().Level(), 2);
    EXPECT_EQ(Data().Experience(), 1);
    EXPECT_TRUE(banner->Object().ActiveSelf()) << "the banner slides in";
    EXPECT_EQ(Logged("LevelUpgrade"), 1);
    // These two keys hand the level-up over to the menu: the level held before it and the level
    // reached.
    EXPECT_EQ(Prefs().GetInt("OldLevel"), 1);
    EXPECT_EQ(Prefs().GetInt("NewLevel"), 2);
    Wait(4.2f);
    EXPECT_FALSE(banner->Object().ActiveSelf()) << "and out again 3 s later";
}

// Of the board's two headings, the one showing is hidden while the banner is up. The board must
// bring back just the one it hid, since switching both on afterwards would show a heading that was
// off before the level-up.
TEST_F(RewardsTest, TheRoundsHeadingStepsAsideWhileTheLevelUpBannerCoversIt) {
    Build(match::GameMode::DeathMatch);
    engine::RectTransform& heading = engine::kit::Node(*ui.root, "VictoryText");
    board->victoryText = &heading.Object().AddComponent<engine::Text>();
    board->roundCompleteText = &engine::kit::Node(*ui.root, "RoundCompleteText").Object().AddComponent<engine::Text>();
    board->roundCompleteText->Object().SetActive(false);
    Data().SetLevel(1);
    Data().SetExperience(481);
    board->CheckLevelUpgrader();
    ASSERT_TRUE(banner->Object().ActiveSelf());
    EXPECT_FALSE(heading.Object().ActiveSelf()) << "VICTORY is not drawn under the banner";
    Wait(4.2f);
    EXPECT_FALSE(banner->Object().ActiveSelf());
    EXPECT_TRUE(heading.Object().ActiveSelf()) << "and comes back once the banner has gone";
    EXPECT_FALSE(board->roundCompleteText->Object().ActiveSelf()) << "the heading that was not shown stays hidden";
}

// The check repeats until the remainder no longer suffices: 2000 - 480 = 1520 at level 2, then
// 1520 - 1080 = 440 at level 3. OldLevel must stay 1; with 2 in it, the menu would skip the reward
// for level 1.
TEST_F(RewardsTest, SeveralLevelsInOneCreditKeepTheLevelBeforeTheFirst) {
    Build(match::GameMode::DeathMatch);
    Data().SetLevel(1);
    Data().SetExperience(2000);
    board->CheckLevelUpgrader();
    EXPECT_EQ(Data().Level(), 3);
    EXPECT_EQ(Data().Experience(), 2000 - 480 - 1080);
    EXPECT_EQ(Prefs().GetInt("OldLevel"), 1);
    EXPECT_EQ(Prefs().GetInt("NewLevel"), 3);
}

TEST_F(RewardsTest, TwoLevelUpsBeforeTheMenuIsShownKeepTheEarlierLevelUnannounced) {
    Build(match::GameMode::DeathMatch);
    Data().SetLevel(1);
    Data().SetExperience(481);
    board->CheckLevelUpgrader();  // the first round: level 2
    // The first check left 1 XP, so this makes 1082, over level 2's 1080, and the second check
    // ends at level 3. It must not put 2 into OldLevel, because keys that differ mean a level-up
    // the menu has yet to handle.
    Data().SetExperience(Data().Experience() + 1081);
    board->CheckLevelUpgrader();  // its double reward, or the next round: level 3
    EXPECT_EQ(Data().Level(), 3);
    // The menu grants every level's reward from "OldLevel" up to below "NewLevel": levels 1 and 2.
    EXPECT_EQ(Prefs().GetInt("OldLevel"), 1);
    EXPECT_EQ(Prefs().GetInt("NewLevel"), 3);
    EXPECT_EQ(Logged("LevelUpgrade"), 2) << "each check that raised the level";

    // Once the menu has announced them (both keys equal), the next level-up starts from there.
    Prefs().SetInt("OldLevel", 3);
    // Set outright rather than added, and enough for one level from 3. With both keys equal
    // nothing is waiting, so OldLevel now takes the level held just before this check.
    Data().SetExperience(2241);
    board->CheckLevelUpgrader();
    EXPECT_EQ(Prefs().GetInt("OldLevel"), 3);
    EXPECT_EQ(Prefs().GetInt("NewLevel"), 4);
}

// The keys still read 49 and 50 when the second check runs, so comparing them, or the level with
// OldLevel, would announce the same level-up twice. What counts is whether this very call raised
// the level.
TEST_F(RewardsTest, ACheckThatRaisesNoLevelAnnouncesNothingWhileAnEarlierLevelUpWaits) {
    Build(match::GameMode::DeathMatch);
    Data().SetLevel(49);
    Data().SetExperience(130501);
    board->CheckLevelUpgrader();  // level 50, not yet announced by the menu
    ASSERT_EQ(Data().Level(), 50);
    ASSERT_EQ(Logged("LevelUpgrade"), 1);
    // Lets the first banner leave, so that an active one further down could only be a new one.
    Wait(4.2f);
    ASSERT_FALSE(banner->Object().ActiveSelf());

    // The next round's surplus at level 50 is only subtracted: no new level, so no banner.
    Data().SetExperience(133111);
    board->CheckLevelUpgrader();
    // Level 50 takes off 133110, so 133111 leaves 1.
    EXPECT_EQ(Data().Experience(), 1);
    EXPECT_EQ(Prefs().GetInt("OldLevel"), 49) << "the earlier level-up still waits for the menu";
    EXPECT_EQ(Prefs().GetInt("NewLevel"), 50);
    EXPECT_FALSE(banner->Object().ActiveSelf());
    EXPECT_EQ(Logged("LevelUpgrade"), 1);
}

// Past level 50 there is no further level to reach, but its requirement is still taken off once
// exceeded: 140000 - 133110 = 6890. The level, the banner and the log stay untouched.
TEST_F(RewardsTest, AtLevelFiftySurplusIsOnlySubtracted) {
    Build(match::GameMode::DeathMatch);
    Data().SetLevel(50);
    Data().SetExperience(140000);
    board->CheckLevelUpgrader();
    EXPECT_EQ(Data().Level(), 50);
    EXPECT_EQ(Data().Experience(), 6890);
    EXPECT_FALSE(banner->Object().ActiveSelf());
    EXPECT_EQ(Logged("LevelUpgrade"), 0);
    EXPECT_TRUE(board->oldsave) << "recorded, not announced";
}

// The number of games played identifies the round: while it reads 7, showing the board again
// neither pays nor adds a claim, and 8 counts as a new round. Hiding the board is the moment an
// open double reward becomes a claim.
TEST_F(RewardsTest, ARoundIsCreditedOnceHoweverOftenTheBoardShows) {
    Build(match::GameMode::DeathMatch);
    board->IsGameVictory = true;
    Data().SetGamesPlayed(7);
    const int cash = Data().Cash();
    board->Object().SetActive(true);
    EXPECT_EQ(Data().Cash(), cash + 500);
    board->Object().SetActive(false);
    ASSERT_EQ(Claims().size(), 1u) << "the double reward left open is kept";
    EXPECT_EQ(Claims()[0].claimType, foundation::TwoXClaimType::roundComplete);
    // The claim carries the round's number and its single amounts, the same as were credited,
    // because taking it later pays the round once more.
    EXPECT_EQ(Claims()[0].completedClaimNumber, 7);
    EXPECT_EQ(Claims()[0].cash, 500);
    EXPECT_EQ(Claims()[0].gold, 100);
    EXPECT_EQ(Claims()[0].exp, 320);

    // Set again so that this second showing would be worth 500 if it were credited.
    board->IsGameVictory = true;
    board->Object().SetActive(true);
    board->Object().SetActive(false);
    EXPECT_EQ(Data().Cash(), cash + 500) << "the same round again";
    EXPECT_EQ(Claims().size(), 1u);

    // The next round is credited again.
    Data().SetGamesPlayed(8);
    // The win is not set for this round, and the 250 shows that the earlier one is not carried
    // over.
    board->Object().SetActive(true);
    EXPECT_EQ(Data().Cash(), cash + 500 + 250);
}

TEST_F(RewardsTest, TheDoubleRewardPaysTheRoundOnceMoreAndLeavesNoClaim) {
    Build(match::GameMode::DeathMatch);
    board->IsGameVictory = true;
    Data().SetGamesPlayed(3);
    const int cash = Data().Cash(), gold = Data().Gold(), xp = Data().Experience();
    board->Object().SetActive(true);
    // The first completion pays and closes the offer. That makes the second call do nothing and
    // also keeps the hiding below from storing a claim for a reward already taken.
    board->On2xBonusProcess();
    board->On2xBonusProcess();  // a second completion pays nothing more
    EXPECT_EQ(Data().Cash(), cash + 1000);
    EXPECT_EQ(Data().Gold(), gold + 200);
    EXPECT_EQ(Data().Experience(), xp + 640 - 480) << "two credits of 320, one level-up";
    EXPECT_EQ(Logged("Dbonus_RC"), 1);
    board->Object().SetActive(false);
    EXPECT_TRUE(Claims().empty());
}

TEST_F(RewardsTest, TheDoubleRewardButtonPaysOnlyOnceItsVideoIsWatched) {
    Build(match::GameMode::DeathMatch);
    auto& ads = engine::SceneObject::Create("Ads").AddComponent<services::HeyzapAdManager>();
    services::HeyzapAdManager::Instance = &ads;
    Frame();
    board->IsGameVictory = true;
    board->Object().SetActive(true);
    // Read after the round's own 500 has been credited, so the 500 expected further down is the
    // double alone.
    const int cash = Data().Cash();
    board->OnX2ClaimButtonClicked();
    ASSERT_TRUE(ads.Clip().Playing());
    EXPECT_EQ(ads.LastTag(), "2xBonus_Score");
    EXPECT_EQ(Data().Cash(), cash);
    // Runs 6 s of game time, long enough for the clip to end and its completion to reach the
    // board. The cash must not move before that.
    for (int i = 0; i < 6 * 60; ++i) Frame(1.f / 60);
    EXPECT_EQ(Data().Cash(), cash + 500);
    EXPECT_FALSE(board->didNotClaimBonus);
}

// The button follows what the advertising layer has ready at the time of each CheckAdAvailable
// call, so the check is run again after every change.
TEST_F(RewardsTest, OfflineTheDoubleRewardButtonShowsOnlyWhileARewardedVideoIsReady) {
    Build(match::GameMode::DeathMatch);
    auto& button = engine::SceneObject::Create("TwoX").AddComponent<engine::Button>();
    board->twoXClaimButton = &button;
    board->CheckAdAvailable();
    EXPECT_FALSE(button.Object().ActiveSelf()) << "no advertising layer, no advert";
    auto& ads = engine::SceneObject::Create("Ads").AddComponent<services::HeyzapAdManager>();
    services::HeyzapAdManager::Instance = &ads;
    Frame();
    ads.RequestRewardBasedVideo();
    board->CheckAdAvailable();
    EXPECT_TRUE(button.Object().ActiveSelf());
    // Requests made while no clip can be had leave nothing ready. Both kinds are asked for, so
    // neither a rewarded video nor an interstitial is left over for the next step.
    ads.clipsAvailable = false;
    ads.RequestRewardBasedVideo();
    ads.RequestInterstitial();
    board->CheckAdAvailable();
    EXPECT_FALSE(button.Object().ActiveSelf());
    ads.clipsAvailable = true;
    // Just the interstitial is fetched once clips are back. A check that accepted either kind of
    // advert would wrongly show the button here.
    ads.RequestInterstitial();
    board->CheckAdAvailable();
    EXPECT_FALSE(button.Object().ActiveSelf()) << "an interstitial is not what pays offline";
}

TEST_F(RewardsTest, AnOpenDoubleRewardIsSavedAtOnceDuringTheMatch) {
    Build(match::GameMode::DeathMatch);
    board->IsGameVictory = true;
    board->Object().SetActive(true);
    board->Object().SetActive(false);
    // Looks in the store rather than in Claims(), because a claim held in memory alone would be
    // lost if the game ended during the match.
    EXPECT_TRUE(progress->ExistsData("2XClaim", true));
    EXPECT_EQ(progress->LoadData<foundation::TwoXClaimData>("2XClaim", true).pending2XClaims.size(), 1u);
}

TEST_F(RewardsTest, PlayAgainOffersTheOpenDoubleRewardBeforeLeaving) {
    Build(match::GameMode::TeamdeathMatch);
    auto& popupObject = engine::SceneObject::Create("DidNotClaim");
    popupObject.SetActive(false);
    board->didNotClaimBonusPopup = &popupObject.AddComponent<frontend::DidNotClaimBonusPopup>();
    board->Object().SetActive(true);
    // With the offer open, play again brings up the popup first. Opening it does not count as
    // taking the reward, so didNotClaimBonus stays true.
    board->PlayAgainButtonClicked();
    EXPECT_TRUE(popupObject.ActiveSelf());
    EXPECT_TRUE(board->didNotClaimBonus) << "nothing taken yet";
}

// The popup and the board can both pay for the same round. A payment through the popup has to
// close the board's offer too, or the board's own completion, and the claim stored when it hides,
// would pay the round again.
TEST_F(RewardsTest, ThePopupBeforeLeavingPaysTheDoubleRewardOnlyOnce) {
    Build(match::GameMode::DeathMatch);
    auto& menu = engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    menu.scoreboardPanel = board;
    auto& popupObject = engine::SceneObject::Create("DidNotClaim");
    popupObject.SetActive(false);
    auto& popup = popupObject.AddComponent<frontend::DidNotClaimBonusPopup>();
    board->didNotClaimBonusPopup = &popup;
    board->IsGameVictory = true;
    board->Object().SetActive(true);
    const int cash = Data().Cash();
    board->PlayAgainButtonClicked();
    ASSERT_TRUE(popupObject.ActiveSelf());
    EXPECT_EQ(popup.totalCash, 500) << "the round's totals, copied";
    popup.On2xBonusProcess();
    board->On2xBonusProcess();  // and the board's own button does nothing more
    EXPECT_EQ(Data().Cash(), cash + 500);
    EXPECT_FALSE(board->didNotClaimBonus);
    board->Object().SetActive(false);
    EXPECT_TRUE(Claims().empty());
}

// --- the countdown and play again --------------------------------------------------------------

struct PlayAgainCase {
    const char* what;
    match::GameMode mode;
    int teamRoundsPlayed;
    bool offered;
};
void PrintTo(const PlayAgainCase& c, std::ostream* out) { *out << c.what; }

class PlayAgainTable : public RewardsTest, public ::testing::WithParamInterface<PlayAgainCase> {};

// The decision falls once, 5 s into the full wait: play again either replaces the countdown or the
// countdown goes on. A free-for-all keeps counting even with 5 in the menu's count, so the mode
// matters as well as the number.
TEST_P(PlayAgainTable, OfflineOnlyATeamRunOfTwoRoundsEndsInPlayAgain) {
    const PlayAgainCase& c = GetParam();
    Build(c.mode);
    auto& menu = engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    menu.teamRoundPlayed = c.teamRoundsPlayed;
    auto& again = engine::kit::Node(*ui.root, "PlayAgain").Object();
    board->playAgainButton = &again.AddComponent<engine::Button>();
    auto& box = engine::kit::Node(*ui.root, "Box");
    board->gameRestartText = &engine::kit::Label(box, "", 20, engine::Color::White());
    board->Object().SetActive(true);
    // -1 asks for the full wait instead of a given number of seconds.
    board->StartRestartCountDown(-1);
    EXPECT_EQ(board->gameRestartText->text, " 00:16");
    Wait(4.8f);
    EXPECT_FALSE(again.ActiveSelf()) << "the check waits 5 s";
    Wait(0.4f);
    EXPECT_EQ(again.ActiveSelf(), c.offered);
    EXPECT_EQ(box.Object().ActiveSelf(), !c.offered) << "play again replaces the countdown";
    EXPECT_EQ(board->restartCountDown.Running(), !c.offered);
    if (c.offered) {
        // The offer uses up the run: the count goes back to 0, so the next offer needs two more
        // team rounds.
        EXPECT_EQ(menu.teamRoundPlayed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Offline, PlayAgainTable,
                         ::testing::Values(PlayAgainCase{"second team round", match::GameMode::TeamdeathMatch, 2, true},
                                           PlayAgainCase{"first team round", match::GameMode::TeamdeathMatch, 1, false},
                                           PlayAgainCase{"free for all", match::GameMode::DeathMatch, 5, false}));

struct TeamResultCase {
    const char* what;
    int awards;              ///< of the 17 the local player can earn, in the order the screen shows them
    float animationSeconds;  ///< before the countdown starts
    // The label about 0.15 s after the countdown starts. A countdown of n seconds first shows n -
    // 1, so 16 - 4 = 12 gives 00:11 and 16 - 12 = 4 gives 00:03.
    const char* shownJustAfter;
};
void PrintTo(const TeamResultCase& c, std::ostream* out) { *out << c.what; }

class TeamResultTable : public RewardsTest, public ::testing::WithParamInterface<TeamResultCase> {};

TEST_P(TeamResultTable, TheAwardsPlayBeforeTheTeamBoardAndShortenItsCountdown) {
    const TeamResultCase& c = GetParam();
    Build(match::GameMode::TeamdeathMatch);
    static_cast<matchtest::TestId&>(*me->playerId).local = true;
    teams->PlayerJoinedTeam(1, *me);
    auto& awards = me->Object().AddComponent<match::GamePlayEventSync>();
    me->gamePlayEventSync = &awards;
    // Gives one of each award up to the number asked for. Head shots are counted outside the
    // enumeration and supply the award beyond AwardCount.
    for (int i = 0; i < c.awards && i < match::GamePlayEventSync::AwardCount; ++i)
        awards.SetCount(static_cast<match::GamePlayEventSync::Award>(i), 1);
    if (c.awards > match::GamePlayEventSync::AwardCount) awards.noOfHeadShots = 1;
    // Confirms the set-up, since the length of the animation depends on how many awards are
    // returned here.
    ASSERT_EQ(awards.PameliSiddhio().size(), static_cast<std::size_t>(c.awards));

    auto& box = engine::kit::Node(*ui.root, "Box");
    board->gameRestartText = &engine::kit::Label(box, "", 20, engine::Color::White());
    // Hidden at first, so that its becoming active marks the start of the countdown.
    box.Object().SetActive(false);
    auto& result = engine::kit::Node(*ui.root, "Result").Object();
    auto& teamBoard = engine::kit::Node(*ui.root, "TeamBoard").Object();
    board->teamRewardScreen = &result;
    board->teamDeathMatchScoreboard = &teamBoard;
    // One hidden picture for each of the 17 possible awards, so that the longest case has a slot
    // for every one.
    for (int i = 0; i < 17; ++i) {
        auto& slot = engine::kit::Node(engine::RectOf(result), "Award");
        slot.Object().SetActive(false);
        board->taskList.emplace_back(&engine::kit::AddImage(slot.Object(), nullptr, engine::Color::White()));
    }

    board->Object().SetActive(true);
    if (c.awards > 0) {
        EXPECT_TRUE(result.ActiveSelf()) << "the result screen comes first";
        EXPECT_FALSE(teamBoard.ActiveSelf());
        // The two waits lie on either side of the end of the animation: 3.85 s and 4.15 s for two
        // awards, 11.35 s and 11.65 s for seventeen. Without awards both are skipped, because the
        // team board must then be up at once.
        Wait(c.animationSeconds - 0.15f);
        EXPECT_FALSE(box.Object().ActiveSelf()) << "no countdown during the animation";
        Wait(0.3f);
    }
    EXPECT_FALSE(result.ActiveSelf());
    EXPECT_TRUE(teamBoard.ActiveSelf());
    EXPECT_TRUE(box.Object().ActiveSelf());
    EXPECT_EQ(board->gameRestartText->text, c.shownJustAfter);
}

INSTANTIATE_TEST_SUITE_P(Awards, TeamResultTable,
                         ::testing::Values(TeamResultCase{"none: the team board and the full wait at once", 0, 0,
                                                          " 00:16"},
                                           // 1 s, 0.5 s an award, 2 s: 4 s of 16 gone
                                           TeamResultCase{"two", 2, 4, " 00:11"},
                                           // 11.5 s rounds to 12 (halves go to the even neighbour): 4 s left
                                           TeamResultCase{"all seventeen", 17, 11.5f, " 00:03"}));

// The delay before the check depends on the length of the countdown: 5 s for the full wait but 2 s
// for one of 10 s. A fixed delay of 5 s would leave the button hidden here.
TEST_F(RewardsTest, AShortCountdownChecksForPlayAgainSooner) {
    Build(match::GameMode::TeamdeathMatch);
    auto& menu = engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    menu.teamRoundPlayed = 2;
    auto& again = engine::kit::Node(*ui.root, "PlayAgain").Object();
    board->playAgainButton = &again.AddComponent<engine::Button>();
    board->Object().SetActive(true);
    board->StartRestartCountDown(10);
    Wait(2.2f);
    EXPECT_TRUE(again.ActiveSelf()) << "10 s: after 2 s";
}

// A countdown of 4 starts at 00:03 and reads 00:02 after 1.1 s. The advert freezes the remaining
// 2.9 s, so waiting 5 s changes nothing, and the 3.2 s after AdClosed are enough to run it out.
TEST_F(RewardsTest, TheCountdownEndsInTheNextRoundAndAnAdvertHoldsIt) {
    Build(match::GameMode::DeathMatch);
    auto& box = engine::kit::Node(*ui.root, "Box");
    board->gameRestartText = &engine::kit::Label(box, "", 20, engine::Color::White());
    board->Object().SetActive(true);
    board->StartRestartCountDown(4);
    Wait(1.1f);
    EXPECT_EQ(board->gameRestartText->text, " 00:02");
    board->AdOpened();
    Wait(5);
    EXPECT_EQ(board->gameRestartText->text, " 00:02") << "held while the advert shows";
    board->AdClosed();
    Wait(3.2f);
    EXPECT_FALSE(box.Object().ActiveSelf()) << "the countdown ended";
    EXPECT_FALSE(board->restartCountDown.Running());
}

// --- the claims panel ---------------------------------------------------------------------------

class ClaimsPanelTest : public RewardsTest {
protected:
    // Build comes first because the row and the list below hang from ui.root, which it creates.
    void SetUp() override {
        Build(match::GameMode::DeathMatch);
        auto& poolObject = engine::SceneObject::Create("InGamePool");
        // The pool is named while inactive and switched on afterwards, so it already carries
        // InGamePoolName when it becomes active.
        poolObject.SetActive(false);
        poolObject.AddComponent<engine::Pool>().poolName = std::string(foundation::Constants::InGamePoolName);
        poolObject.SetActive(true);
        menu = &engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
        auto& rowObject = engine::kit::Node(*ui.root, "Row").Object();
        // Hidden because it is the pattern the panel is given as twoXPrefab, not a claim being
        // listed.
        rowObject.SetActive(false);
        row = &rowObject.AddComponent<frontend::TwoXPrefab>();
        auto& panelObject = engine::SceneObject::Create("Claims");
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<hud::TwoXBonusPanel>();
        panel->twoXPrefab = row;
        engine::kit::ListParts list = engine::kit::List(*ui.root);
        panel->scrollRect = list.scroll;
        totals = &engine::SceneObject::Create("Totals");
        nothing = &engine::SceneObject::Create("Nothing");
        panel->totelRewardObject = totals;
        panel->nothingToClaimText = nothing;
        menu->twoXBonusPanel = panel;
    }
    // The listed rows in child order. A row handed back to the pool is switched off, so inactive
    // children are passed over.
    std::vector<frontend::TwoXPrefab*> Rows() {
        std::vector<frontend::TwoXPrefab*> out;
        engine::Transform& content = panel->scrollRect->content->GetTransform();
        for (int i = 0; i < content.ChildCount(); ++i)
            if (content.GetChild(i).Object().ActiveSelf())
                out.push_back(content.GetChild(i).Object().GetComponent<frontend::TwoXPrefab>());
        return out;
    }

    frontend::MainMenuManager* menu = nullptr;
    frontend::TwoXPrefab* row = nullptr;
    hud::TwoXBonusPanel* panel = nullptr;
    engine::SceneObject* totals = nullptr;
    engine::SceneObject* nothing = nullptr;
};

TEST_F(ClaimsPanelTest, EachKindListsOnlyItsClaimsWithTheirSum) {
    using T = foundation::TwoXClaimType;
    // Each claim reads kind, number, cash, gold, diamonds, XP. The two rounds add up to 250 + 500
    // = 750 cash and 200 + 320 = 520 XP; the mission's 1000 cash and the level's 90 XP must stay
    // out of those sums.
    Claims() = {{T::roundComplete, 4, 250, 50, 0, 200},
                {T::missionComplete, 2, 1000, 0, 3, 0},
                {T::roundComplete, 5, 500, 100, 0, 320},
                {T::levelUpgrade, 6, 0, 0, 0, 90}};
    panel->Object().SetActive(true);  // rounds first
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0]->completedClaimNumber, 4);
    EXPECT_EQ(Rows()[1]->completedClaimNumber, 5);
    EXPECT_EQ(panel->totalCash, 750);
    EXPECT_EQ(panel->totalExp, 520);
    EXPECT_TRUE(totals->ActiveSelf());
    EXPECT_FALSE(nothing->ActiveSelf());

    panel->OnMissionCompeleteClicked();
    ASSERT_EQ(Rows().size(), 1u) << "the round rows went back first";
    EXPECT_EQ(panel->totalDiamond, 3);

    // XP alone is not something to claim: the totals hide although a row is listed.
    panel->OnLevelUpgradeClicked();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_FALSE(totals->ActiveSelf());
    EXPECT_TRUE(nothing->ActiveSelf());

    panel->Object().SetActive(false);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ClaimsPanelTest, ARowPaysItsClaimOnceAndDropsTheFirstEqualClaim) {
    using T = foundation::TwoXClaimType;
    // Equal means the same kind and number. The amounts differ so that the survivor can be told
    // apart: 999 left over shows that the first entry was dropped.
    Claims() = {{T::roundComplete, 4, 250, 50, 0, 200}, {T::roundComplete, 4, 999, 0, 0, 0}};
    panel->Object().SetActive(true);
    ASSERT_EQ(Rows().size(), 2u);
    frontend::TwoXPrefab* first = Rows()[0];
    const int cash = Data().Cash(), xp = Data().Experience();
    first->OnClickClaimButton();
    // The pointer can still be used after the claim because the row is switched off, not
    // destroyed.
    EXPECT_FALSE(first->Object().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(Data().Cash(), cash + 250);
    EXPECT_EQ(Data().Experience(), xp + 200);
    ASSERT_EQ(Claims().size(), 1u);
    EXPECT_EQ(Claims()[0].cash, 999) << "the second of the two equal claims is left";
    EXPECT_EQ(Rows().size(), 1u);
}

}  // namespace

}  // namespace scoreboard_rewards_test
