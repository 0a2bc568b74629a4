// The end-of-round scoreboard in an offline match: the rows of the round's players, the rewards
// credited once and kept through a restart of the phone, a last kill's popups kept off it, and how
// it looks on three screen shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_events.h"
#include "game/hud/match_panels.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/scoreboard_panel.h"
#include "game/player/player_manager.h"
#include "match_fixture.h"

namespace hud_scoreboard_test {

namespace {

using play::json;
using play::MatchRun;

constexpr int kMe = MatchRun::kLocalId;

hud::ScoreboardPanel* Board() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    return menu ? menu->scoreboardPanel.Get() : nullptr;
}
bool BoardShown(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    hud::ScoreboardPanel* board = Board();
    return board && board->Object().ActiveInHierarchy();
}

/// The board's rows under its heading row: rank, name and kills text of each, top first.
struct RowSeen {
    std::string rank, name, kills, headShots;
    bool border = false, gold = false;
};
std::vector<RowSeen> Rows(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    std::vector<RowSeen> out;
    hud::ScoreboardPanel* board = Board();
    if (!board || !board->containerTransform) return out;
    engine::Transform& list = board->containerTransform->GetTransform();
    for (int i = 1; i < list.ChildCount(); ++i) {
        engine::SceneObject& o = list.GetChild(i).Object();
        if (o.IsDestroying() || !o.ActiveSelf()) continue;
        auto* row = o.GetComponent<hud::ScoreboardPlayer>();
        if (!row) continue;
        out.push_back({row->rankText->text, row->playerNameText->text, row->killsText->text, row->headShotText->text,
                       row->border->Object().ActiveSelf(), row->first->Object().ActiveSelf()});
    }
    return out;
}

/// Plays a round to its end in which the local player kills two of its opponents (bots 1 and 2 in
/// a free-for-all); `before` gets the progress as the round began, after `prepare` changed it.
void PlayAWinningRound(MatchRun& run, json* before = nullptr, const std::string& mode = "DeathMatch",
                       const std::function<void()>& prepare = {}) {
    ASSERT_TRUE(run.Start("WarehouseMaze", mode, 1, MatchRun::kBots));
    if (prepare) {
        engine::DeviceScope scope(run.driver.Current());
        prepare();
    }
    if (before) *before = run.State()["progress"];
    run.StillBots();
    ASSERT_TRUE(run.RunUntil([&] { return run.hud && run.hud->freezePassed > 0; }, 8));
    run.Run("wait 3.5");  // the start shield
    std::vector<int> foes;
    const json local = run.Local();
    const json state = run.State();
    for (const auto& p : state["players"])
        if (!p["local"].get<bool>() && (mode != "TeamdeathMatch" || p["team"] != local["team"]))
            foes.push_back(p["id"].get<int>());
    ASSERT_GE(foes.size(), 2u);
    ASSERT_TRUE(run.Kill(foes[0], kMe));
    ASSERT_TRUE(run.Kill(foes[1], kMe));
    run.RunOutTheClock();
    ASSERT_TRUE(run.RunUntil([&] { return BoardShown(run); }, 3));
}

TEST(ScoreboardPlay, ARoundThatEndsShowsItsPlayersAndCreditsTheRewardsOnceForGood) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-scoreboard-play";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    json before;
    PlayAWinningRound(run, &before);
    if (HasFatalFailure()) return;

    // Every player of the round, the local player first with two kills, its border and the gold medal.
    const auto rows = Rows(run);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].rank, "1");
    EXPECT_EQ(rows[0].kills, "2");
    EXPECT_EQ(rows[0].headShots, "0");
    EXPECT_TRUE(rows[0].border);
    EXPECT_TRUE(rows[0].gold);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
        EXPECT_FALSE(rows[i].border) << i;
        EXPECT_FALSE(rows[i].gold) << i;
    }
    const json ui = run.Run("ui");
    EXPECT_NE(ui.dump().find("VICTORY"), std::string::npos);

    // The winner's rewards: 320 XP + 2 kills x 40, 500 cash, 100 gold.
    json after = run.State()["progress"];
    EXPECT_EQ(after["cash"].get<int>(), before["cash"].get<int>() + 500);
    EXPECT_EQ(after["gold"].get<int>(), before["gold"].get<int>() + 100);
    EXPECT_EQ(after["xp"].get<int>(), before["xp"].get<int>() + 400);

    // Hiding and showing the board again for the same round credits nothing more and leaves one claim.
    {
        engine::DeviceScope scope(run.driver.Current());
        Board()->Object().SetActive(false);
        Board()->Object().SetActive(true);
        Board()->Object().SetActive(false);
        auto& claims = foundation::DataManager::Instance.Get()->Gamedata().Pending2XClaimData().pending2XClaims;
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].claimType, foundation::TwoXClaimType::roundComplete);
        EXPECT_EQ(claims[0].cash, 500);
        EXPECT_EQ(claims[0].exp, 400);
    }
    run.Run("wait 0.5");
    EXPECT_EQ(run.State()["progress"], after);

    // The phone dies without a save of its own and starts again: the rewards and the claim stay.
    run.Run("restart");
    run.Run("match WarehouseMaze DeathMatch");  // the progress owner comes with the game's scenes
    ASSERT_TRUE(run.RunUntil([&] { return !run.State()["progress"].empty(); }, 10));
    EXPECT_EQ(run.State()["progress"], after);
    {
        engine::DeviceScope scope(run.driver.Current());
        auto& claims = foundation::DataManager::Instance.Get()->Gamedata().Pending2XClaimData().pending2XClaims;
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].gold, 100);
    }
    std::filesystem::remove_all(profile);
}

TEST(ScoreboardPlay, AfterALevelUpTheXpLineReadsTheNewLevelsBar) {
    MatchRun run;
    // Level 1 needs 480; 300 and the round's 400 make level 2 with 220 of its 1080.
    PlayAWinningRound(run, nullptr, "DeathMatch", [] {
        foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
        data.SetLevel(1);
        data.SetExperience(300);
    });
    if (HasFatalFailure()) return;
    engine::DeviceScope scope(run.driver.Current());
    const foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
    EXPECT_EQ(data.Level(), 2);
    EXPECT_EQ(data.Experience(), 220);
    hud::ScoreboardPanel& board = *Board();
    EXPECT_FLOAT_EQ(board.xpSlider->maxValue, 1080);
    EXPECT_FLOAT_EQ(board.xpSlider->Value(), 220);
    EXPECT_EQ(board.expRatioText->text, "220/1080") << "the line under the bar reads what the bar shows";
}

/// Whichever way a team round goes, and with or without awards to show first, the band under the
/// top bar says whether the player's team won or lost.
TEST(ScoreboardPlay, ATeamRoundIsHeadedByItsResultWithOrWithoutAwards) {
    struct Case {
        const char* what;
        bool kills;  ///< two quick kills earn an award: the result screen plays it first
    };
    for (const Case& c : {Case{"no awards", false}, Case{"awards", true}}) {
        SCOPED_TRACE(c.what);
        MatchRun run;
        if (c.kills) {
            PlayAWinningRound(run, nullptr, "TeamdeathMatch");
        } else {
            ASSERT_TRUE(run.Start("WarehouseMaze", "TeamdeathMatch", 1, MatchRun::kBots));
            run.StillBots();
            ASSERT_TRUE(run.RunUntil([&] { return run.hud && run.hud->freezePassed > 0; }, 8));
            run.RunOutTheClock();
            ASSERT_TRUE(run.RunUntil([&] { return BoardShown(run); }, 3));
        }
        if (HasFatalFailure()) return;
        // Past the awards, on the team board.
        ASSERT_TRUE(run.RunUntil(
            [&] {
                engine::DeviceScope scope(run.driver.Current());
                return Board()->teamDeathMatchScoreboard->ActiveSelf();
            },
            8));
        engine::DeviceScope scope(run.driver.Current());
        hud::ScoreboardPanel& board = *Board();
        const bool won = board.jitiGyaNUMathalu->Object().ActiveInHierarchy();
        const bool lost = board.hariGyaNuMathalu->Object().ActiveInHierarchy();
        EXPECT_NE(won, lost) << "one heading, VICTORY or DEFEAT";
        EXPECT_EQ(won, board.victory);
        EXPECT_FALSE(board.victoryText->Object().ActiveInHierarchy()) << "the free-for-all headings stay off";
        EXPECT_FALSE(board.roundCompleteText->Object().ActiveInHierarchy());
    }
}

TEST(ScoreboardPlay, TheNextRoundFollowsTheCountdown) {
    MatchRun run;
    PlayAWinningRound(run);
    if (HasFatalFailure()) return;
    const int restarts = run.hud->restarts;
    // 16 s of countdown, then the next round hides the board.
    ASSERT_TRUE(run.RunUntil([&] { return !BoardShown(run); }, 20));
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->restarts > restarts; }, 3));
    EXPECT_TRUE(Rows(run).empty() || run.RunUntil([&] { return Rows(run).empty(); }, 3))
        << "the rows are cleared behind the next round";
}

/// The drawn pieces of the popups of the local player's kills (the award banner and the "+XP"
/// pill) that are the top-most drawing at their own centre, where the player would see them.
std::vector<std::string> PopupsOnTop(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    std::vector<engine::SceneObject*> popups;
    if (hud::InGameEvents* banners = hud::InGameEvents::Instance.Get().Get())
        if (banners->inGamePlayEvents) popups.push_back(banners->inGamePlayEvents.Get());
    if (player::PlayerManager* me = run.LocalHub())
        if (me->playerUiManager && me->playerUiManager->killRewardShower)
            popups.push_back(&me->playerUiManager->killRewardShower->Object());
    auto within = [](engine::SceneObject* o, engine::SceneObject* root) {
        return o == root || o->GetTransform().IsChildOf(root->GetTransform());
    };
    // In drawing order: the last one holding a point is what shows there.
    const auto widgets = engine::EventSystem::Current().VisibleWidgets();
    std::vector<std::string> out;
    for (const auto& w : widgets) {
        if (std::none_of(popups.begin(), popups.end(), [&](engine::SceneObject* p) { return within(w.object, p); }))
            continue;
        const engine::Vector2 centre{w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2};
        const engine::EventSystem::WidgetInfo* top = nullptr;
        for (const auto& other : widgets)
            if (other.rect.Contains(centre)) top = &other;
        if (top && top->object == w.object) out.push_back(w.name + (w.text.empty() ? "" : " '" + w.text + "'"));
    }
    return out;
}

TEST(ScoreboardPlay, TheKillPopupsOfTheRoundsLastMomentStayOffTheBoard) {
    MatchRun run;
    ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch", 1, MatchRun::kBots));
    run.StillBots();
    ASSERT_TRUE(run.RunUntil([&] { return run.hud && run.hud->freezePassed > 0; }, 8));
    run.Run("wait 3.5");  // the start shield
    // A head shot as the clock runs out: "First Blood", "Head Shot" and the pill are still to play.
    ASSERT_TRUE(run.Kill(1, kMe, true));
    run.RunOutTheClock();
    ASSERT_TRUE(run.RunUntil([&] { return BoardShown(run); }, 3));
    {
        engine::DeviceScope scope(run.driver.Current());
        ASSERT_TRUE(hud::InGameEvents::Instance.Get() && hud::InGameEvents::Instance.Get()->eventEnable)
            << "a banner plays as the board opens";
        player::PlayerManager* me = run.LocalHub();
        ASSERT_TRUE(me && me->playerUiManager && me->playerUiManager->killRewardShower &&
                    me->playerUiManager->killRewardShower->_countRemaining > 0)
            << "the kill's XP pill plays as the board opens";
    }
    // Over the board's first seconds, while the banner and the pill play out, nothing of them shows.
    for (double waited = 0; waited < 3; waited += 0.1) {
        ASSERT_TRUE(BoardShown(run));
        const auto onTop = PopupsOnTop(run);
        EXPECT_TRUE(onTop.empty()) << waited << " s into the board, drawn over it: " << ::testing::PrintToString(onTop);
        if (!onTop.empty()) break;
        run.Run("wait 0.1");
    }
}

/// Pictures of the boards on a 4:3, a 16:9 and a 20:9 screen, with every label inside the screen.
class ScoreboardShot : public ::testing::TestWithParam<std::tuple<int, int, const char*>> {
protected:
    void Look(MatchRun& run, const std::string& what) {
        const auto [w, h, mode] = GetParam();
        const std::string file =
            (std::filesystem::temp_directory_path() /
             ("qm-scoreboard-" + what + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png"))
                .string();
        run.Run("shot " + file);
        EXPECT_TRUE(std::filesystem::exists(file));
        int texts = 0;
        const json ui = run.Run("ui");
        for (const auto& wdg : ui["widgets"]) {
            const std::string text = wdg.value("text", "");
            if (text.empty()) continue;
            ++texts;
            const auto r = wdg["rect"];
            const double x = r[0].get<double>(), y = r[1].get<double>(), rw = r[2].get<double>(),
                         rh = r[3].get<double>();
            EXPECT_GE(x, -0.5) << what << ": " << text;
            EXPECT_GE(y, -0.5) << what << ": " << text;
            EXPECT_LE(x + rw, w + 0.5) << what << ": " << text;
            EXPECT_LE(y + rh, h + 0.5) << what << ": " << text;
        }
        EXPECT_GT(texts, 10) << what;
    }
};

TEST_P(ScoreboardShot, NothingIsCutOff) {
    const auto [w, h, mode] = GetParam();
    MatchRun run(drive::Options{.width = w, .height = h});
    PlayAWinningRound(run, nullptr, mode);
    if (HasFatalFailure()) return;
    if (std::string(mode) == "TeamdeathMatch") {
        // Two quick kills earn an award: the result screen plays it before the team board.
        run.Run("wait 1.6");
        {
            engine::DeviceScope scope(run.driver.Current());
            EXPECT_TRUE(Board()->teamRewardScreen->ActiveSelf());
        }
        Look(run, "result");
        run.Run("wait 3");
        {
            engine::DeviceScope scope(run.driver.Current());
            EXPECT_TRUE(Board()->teamDeathMatchScoreboard->ActiveSelf());
        }
        Look(run, "teams");
    } else {
        run.Run("wait 2");  // the flashes have brought the rewards in
        Look(run, "players");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScoreboardShot,
                         ::testing::Values(std::tuple{1024, 768, "DeathMatch"}, std::tuple{1280, 720, "DeathMatch"},
                                           std::tuple{1600, 720, "DeathMatch"}, std::tuple{1024, 768, "TeamdeathMatch"},
                                           std::tuple{1280, 720, "TeamdeathMatch"},
                                           std::tuple{1600, 720, "TeamdeathMatch"}));

}  // namespace

}  // namespace hud_scoreboard_test
