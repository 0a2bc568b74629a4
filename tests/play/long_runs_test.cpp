// The long runs in short: random taps through the menus and matches from two seeds, offline
// matches entered and left in a row, what the runs call growth and a dead end, and the faults the
// long runs found: a cancelled sign-in from the profile that left the menu with its top bar only,
// a headless device whose memory climbed after its first picture, the double rewards opened from
// a shortage on the outfits screen beneath that screen, their way back covered, and the online
// match settings of the public road left over the menu when back closed the online dashboard, a
// weapon offer of the news feed taken with the feed's back that left the weapon screen over the
// dashboard with its exit for a back, the HUD layout editor opened beneath a menu screen, quick
// play to a relay that never answered, which kept the loading screen up for half a minute, and a
// sign-in given up over the online match settings, which brought the dashboard back beneath them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/mazes/mazes.h"
#include "drive/tapper.h"
#include "engine/kit/ui_kit.h"
#include "match_fixture.h"
#include "server/relay/region_host.h"
#include "signed_in.h"

namespace play::long_runs_test {
namespace {

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// A new player past the language box and the first-run tour, on the dashboard.
void ToTheDashboard(MatchRun& run) {
    SkipFirstRunTour(run.driver);
    run.TapWhenReady("OkButton", 30);
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 60)) << "the dashboard";
}

/// From the dashboard, quick play with no relay to reach: it ends on the online dashboard, behind
/// the failure's popup, which is closed.
void ToTheFailedQuickPlaysOnlineDashboard(MatchRun& run) {
    ToTheDashboard(run);
    if (::testing::Test::HasFatalFailure()) return;
    for (const char* name : {"BattleButton", "QuickPlayButton", "DeathMatchButton"}) run.TapWhenReady(name);
    ASSERT_TRUE(UntilOnline(
        run, [&] { return run.Pressable("PopupOk"); }, 60, 0.1, std::chrono::milliseconds(100)))
        << "the failed quick play says so";
    run.Run("tap PopupOk");
}

TEST(Tapper, TapsThroughMenusAndMatchesWithoutAFaultADeadEndOrGrowth) {
    int matches = 0;
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        drive::Driver driver({.seed = seed});
        // Three and a half minutes: the roads into a match are weighted up, and the matches hold
        // the taps longer now that the HUD has more to press.
        const drive::RunReport report = drive::Tap(driver, {.seed = seed,
                                                            .minutes = 3.5,
                                                            .warmUpMinutes = 1,
                                                            .sampleSeconds = 15,
                                                            .matchSeconds = 40,
                                                            .homeSeconds = 60});
        EXPECT_TRUE(report.ok) << report.failure;
        EXPECT_GT(report.taps, 150);
        EXPECT_GE(report.samples.size(), 3u) << "the dashboard came back again and again";
        matches += report.matches;
    }
    EXPECT_GE(matches, 1) << "the taps found their way into a match";
}

TEST(Tapper, CallsAScreenWithNothingToPressADeadEnd) {
    MatchRun run(drive::Options{});
    ToTheDashboard(run);
    if (HasFatalFailure()) return;
    {
        // A veil over everything that takes every press and leads nowhere.
        engine::DeviceScope scope(run.driver.Current());
        engine::kit::UiScreen veil = engine::kit::Screen("Veil", 1000);
        engine::DontDestroyOnLoad(*veil.object);
        engine::kit::AddImage(veil.root->Object(), engine::kit::UiSprites::Current().solid, engine::Color::Black());
    }
    const drive::RunReport report = drive::Tap(run.driver, {.seed = 3, .minutes = 2, .deadEndSeconds = 10});
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.failure.find("nothing to press"), std::string::npos) << report.failure;
}

TEST(Tapper, CallsAMatchThatWillNotLetItGoWhileNoRoundEndsADeadEnd) {
    MatchRun run(drive::Options{});
    SkipFirstRunTour(run.driver);
    ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch", 5));
    {
        // A veil over the match whose one button leads nowhere, the pause button beneath it.
        engine::DeviceScope scope(run.driver.Current());
        engine::kit::UiScreen veil = engine::kit::Screen("Veil", 1000);
        engine::kit::AddImage(veil.root->Object(), engine::kit::UiSprites::Current().solid, engine::Color::Black());
        engine::kit::Button(*veil.root, "Nowhere").root->SetName("Nowhere");
    }
    const drive::RunReport report =
        drive::Tap(run.driver, {.seed = 3, .minutes = 2, .matchSeconds = 5, .stuckSeconds = 20});
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.failure.find("no way out of WarehouseMaze"), std::string::npos) << report.failure;
    EXPECT_LT(report.seconds, 40) << "called as soon as the time is out";
}

TEST(Tapper, GrowthIsWhatPassesTheMarginOverTheEarlierLevel) {
    const drive::GrowthMargin margin{.ratio = 0.05, .objects = 100, .rssRatio = 0.1, .rssMb = 20};
    const drive::Census earlier{.objects = 1000, .components = 3000, .entities = 5000, .rssMb = 100};
    struct Case {
        drive::Census later;
        const char* grew;  ///< the start of the verdict; empty for none
    } cases[] = {
        {earlier, ""},
        {{.objects = 1150, .components = 3250, .entities = 5350, .rssMb = 130}, ""},  // at the margins
        {{.objects = 1151, .components = 3000, .entities = 5000, .rssMb = 100}, "scene objects"},
        {{.objects = 1000, .components = 3251, .entities = 5000, .rssMb = 100}, "components"},
        {{.objects = 1000, .components = 3000, .entities = 5351, .rssMb = 100}, "entities"},
        {{.objects = 1000, .components = 3000, .entities = 5000, .rssMb = 131}, "resident megabytes"},
        {{.objects = 10, .components = 30, .entities = 50, .rssMb = 10}, ""},  // shrinking is never growth
    };
    for (const Case& c : cases) {
        const std::string verdict = margin.Exceeded(earlier, c.later);
        EXPECT_EQ(verdict.substr(0, std::string(c.grew).size()), c.grew) << verdict;
        EXPECT_EQ(verdict.empty(), std::string(c.grew).empty()) << verdict;
    }
}

TEST(Tapper, ARiseIsWhatAKindGainsOverItsFirstCountWhileTwoSamplesHoldIt) {
    // Samples of one device's dashboard: kinds by path, and the totals they add up to, with 100
    // entities outside the scenes unless a case says otherwise.
    auto sample = [](drive::Kinds kinds, std::int64_t outside = 100) {
        drive::Census c;
        for (const auto& [kind, count] : kinds) {
            c.objects += static_cast<std::size_t>(count.objects);
            c.components += static_cast<std::size_t>(count.components);
        }
        c.entities = static_cast<std::int64_t>(c.objects + c.components) + outside;
        return std::pair{c, kinds};
    };
    const drive::Kinds dashboard{{"Canvas/Dashboard", {10, 30}}};
    struct Case {
        const char* what;
        std::vector<std::pair<drive::Census, drive::Kinds>> samples;
        std::int64_t risen;  ///< entities over the first sample's
        const char* most;    ///< the start of the kinds that rose most
    } cases[] = {
        {"a screen built on its first visit",
         {sample(dashboard), sample({{"Canvas/Dashboard", {10, 30}}, {"Canvas/Settings", {200, 600}}}),
          sample({{"Canvas/Dashboard", {10, 30}}, {"Canvas/Settings", {200, 600}}})},
         0,
         ""},
        {"what every match leaves behind, though none was there at first",
         {sample(dashboard), sample({{"Canvas/Dashboard", {10, 30}}, {"Puff", {5, 10}}}),
          sample({{"Canvas/Dashboard", {10, 30}}, {"Puff", {10, 20}}}),
          sample({{"Canvas/Dashboard", {10, 30}}, {"Puff", {15, 30}}})},
         15,
         "Puff +15"},
        {"rows up for one sample only",
         {sample({{"Canvas/Feed/Row", {3, 6}}}), sample({{"Canvas/Feed/Row", {3, 6}}}),
          sample({{"Canvas/Feed/Row", {9, 18}}})},
         0,
         ""},
        {"rows that stay",
         {sample({{"Canvas/Feed/Row", {3, 6}}}), sample({{"Canvas/Feed/Row", {9, 18}}}),
          sample({{"Canvas/Feed/Row", {9, 18}}})},
         18,
         "Canvas/Feed/Row +18"},
        {"templates kept outside the scenes",
         {sample(dashboard), sample(dashboard, 150), sample(dashboard, 170)},
         50,
         "(outside the scenes) +50"},
        {"fewer than at first",
         {sample({{"Canvas/Feed/Row", {9, 18}}}, 300), sample({{"Canvas/Feed/Row", {3, 6}}}),
          sample({{"Canvas/Feed/Row", {3, 6}}})},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drive::Rise rise;
        for (const auto& [totals, kinds] : c.samples) rise.See(totals, kinds);
        EXPECT_EQ(rise.Now().entities - rise.Level().entities, c.risen);
        EXPECT_EQ(rise.Most().substr(0, std::string(c.most).size()), c.most) << rise.Most();
    }
}

TEST(Tapper, CallsWhatEveryMatchLeavesBehindGrowth) {
    MatchRun run(drive::Options{});
    SkipFirstRunTour(run.driver);
    {
        // Every match leaves a crowd of objects in the kept scene.
        engine::Device& device = run.driver.Current();
        engine::DeviceScope scope(device);
        device.Scenes().sceneLoaded.Add(static_cast<engine::SceneObject*>(nullptr), [](engine::Scene& scene) {
            const auto& mazes = content::mazes::MazeNames();
            if (std::find(mazes.begin(), mazes.end(), scene.Name()) == mazes.end()) return;
            for (int i = 0; i < 250; ++i) engine::DontDestroyOnLoad(engine::SceneObject::Create("LeftBehind"));
        });
    }
    const drive::RunReport report = drive::Tap(
        run.driver, {.seed = 5, .minutes = 6, .warmUpMinutes = 0.5, .sampleSeconds = 10, .matchSeconds = 10});
    EXPECT_FALSE(report.ok) << report.matches << " matches";
    EXPECT_NE(report.failure.find("most grown: LeftBehind"), std::string::npos) << report.failure;
}

TEST(MatchLoop, ThreeOfflineMatchesInARowReturnToTheFirstReturnsLevel) {
    drive::Driver driver({});
    const drive::RunReport report = drive::LoopMatches(driver, {.matches = 3, .playSeconds = 5});
    ASSERT_TRUE(report.ok) << report.failure;
    EXPECT_EQ(report.matches, 3);
    ASSERT_EQ(report.samples.size(), 3u);
    EXPECT_EQ(report.samples[2].objects, report.samples[0].objects) << "every match's objects went with it";
}

TEST(LongRunFaults, ACancelledSignInFromTheProfileBringsTheDashboardBack) {
    MatchRun run(drive::Options{});
    ToTheDashboard(run);
    if (HasFatalFailure()) return;
    run.TapWhenReady("ProfileButton");
    run.TapWhenReady("Connect");  // the dashboard goes behind the loading screen for the login
    run.TapWhenReady("Cancel");
    run.TapWhenReady("ProfileClose");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 5)) << "the dashboard is back";
    EXPECT_TRUE(run.Pressable("ExitButton"));
    EXPECT_FALSE(run.Visible("BackButton")) << "no back button with nowhere to go";
}

TEST(LongRunFaults, AHeadlessDeviceKeepsItsMemoryAfterItsFirstPicture) {
    MatchRun run(drive::Options{});
    ToTheDashboard(run);
    if (HasFatalFailure()) return;
    const auto picture = std::filesystem::temp_directory_path() / "qm-long-runs-picture.png";
    if (!run.driver.Run("shot " + picture.string()).ok) GTEST_SKIP() << "no drawing context on this machine";
    std::filesystem::remove(picture);
    // From now on every frame is drawn; each must hand its commands on, or its buffers stay held.
    run.Run("wait 2");
    const double before = ResidentMb();
    run.Run("wait 10");
    EXPECT_LT(ResidentMb() - before, 40) << "megabytes held by ten seconds of drawn frames";
}

TEST(LongRunFaults, TheDoubleRewardsFromAShortageOnTheOutfitsScreenLeadBackToTheDashboard) {
    MatchRun run(drive::Options{});
    ToTheDashboard(run);
    if (HasFatalFailure()) return;
    // A camouflage too dear for a new player: the shortage popup offers the double rewards.
    for (const char* name : {"CustomiseButton", "Skin4", "SkinBuyButton", "NotEnoughDiamondPopup2X"})
        run.TapWhenReady(name);
    // The panel lies over the outfits screen, whose way back it hides while it shows.
    run.TapWhenReady("BACK");
    run.TapWhenReady("BackButton");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 5)) << "the dashboard is back";
}

TEST(LongRunFaults, TheOnlineMatchSettingsOpenedFromThePublicRoadCloseWithTheOnlineDashboard) {
    MatchRun run(drive::Options{});
    ToTheFailedQuickPlaysOnlineDashboard(run);
    if (HasFatalFailure()) return;
    // The public road opens the match settings with the dashboard's way back, which Escape takes.
    run.TapWhenReady("PublicRoomButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("RoundTimeUp"); }, 5)) << "the match settings open";
    run.Run("key Escape");
    ASSERT_TRUE(run.RunUntil([&] { return !run.Visible("RoundTimeUp"); }, 5))
        << "the match settings went with the online dashboard";
    // Back is the battle screen that the quick road started from, its mode chooser over it.
    run.TapWhenReady("CloseChooser");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("OfflineButton"); }, 5)) << "the battle screen is back";
    EXPECT_FALSE(run.Visible("CreateButton"));
}

TEST(LongRunFaults, AWeaponOfferOfTheNewsTakenWithTheFeedsBackLeavesTheWeaponScreenAWayHome) {
    MatchRun run(drive::Options{});
    ToTheDashboard(run);
    if (HasFatalFailure()) return;
    // Six free-gold videos pay for the first upgrade of the rifle: the feed then offers it.
    for (int video = 0; video < 6; ++video) {
        run.TapWhenReady("FreeGoldButton");
        run.TapWhenReady("PopupOk", 60);
    }
    run.TapWhenReady("NewsButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Shows("Upgrade P26"); }, 5)) << "the feed offers the upgrade";
    run.Run("wait 1");  // the rows come in
    run.Run("tap \"Upgrade P26\"");
    // Escape while the weapon screen fades in: the feed's back races the offer's hand-over.
    run.Run("wait 0.2");
    run.Run("key Escape");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("SecondaryTab"); }, 10)) << "the weapon screen opens";
    ASSERT_TRUE(run.Pressable("BackButton")) << "the weapon screen's way back";
    EXPECT_FALSE(run.Visible("ExitButton"));
    EXPECT_FALSE(run.Visible("BattleButton")) << "no dashboard beneath the weapon screen";
    run.Run("tap BackButton");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 5)) << "the dashboard is back";
    EXPECT_FALSE(run.Visible("SecondaryTab"));
}

TEST(LongRunFaults, TheHudLayoutOpenedFromAMenuScreenIsOnTopAndClosesBackToIt) {
    struct Road {
        const char* way;     ///< the dashboard's button to the screen
        const char* screen;  ///< a control of that screen
    };
    for (const Road road : {Road{"WeaponsButton", "SecondaryTab"}, Road{"BattleButton", "OfflineButton"}}) {
        SCOPED_TRACE(road.way);
        MatchRun run(drive::Options{});
        ToTheDashboard(run);
        if (HasFatalFailure()) return;
        for (const char* name : {road.way, "SettingsButton", "HudLayout"}) run.TapWhenReady(name);
        // The editor has the screen to itself: nothing of the menu covers its way out.
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Done"); }, 5)) << "the editor's way out";
        EXPECT_FALSE(run.Visible(road.screen));
        EXPECT_FALSE(run.Visible("BackButton"));
        run.Run("tap Done");
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable(road.screen); }, 5)) << "the screen is back";
        run.TapWhenReady("BackButton");
        EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 5)) << "the dashboard is back";
    }
}

TEST(LongRunFaults, QuickPlayReachesItsMatchThroughEscapesUnderTheLoadingScreen) {
    server::relay::RegionHost relay(server::relay::RegionSettings{.region = 0, .name = "eu"});
    ASSERT_TRUE(relay.Start("127.0.0.1", 0));
    MatchRun run(drive::Options{.server = "127.0.0.1:" + std::to_string(relay.Port())});
    ToTheDashboard(run);
    if (HasFatalFailure()) return;
    for (const char* name : {"BattleButton", "QuickPlayButton", "DeathMatchButton"}) run.TapWhenReady(name);
    // Escape, again and again, while the loading screen covers the road.
    for (int i = 0; i < 6; ++i) run.Run("key Escape"), run.Run("wait 0.4");
    EXPECT_TRUE(UntilOnline(
        run,
        [&] {
            const std::string scene = run.State()["scene"];
            return scene.ends_with("Online");
        },
        30, 0.1, std::chrono::milliseconds(5)))
        << "the quick match";
}

TEST(LongRunFaults, QuickPlayToARelayThatNeverAnswersSaysSoWellBeforeHalfAMinute) {
    // The driver's relay holds its ports and never answers, as a server behind a wall that drops
    // what it is sent.
    MatchRun run(drive::Options{});
    ToTheDashboard(run);
    if (HasFatalFailure()) return;
    for (const char* name : {"BattleButton", "QuickPlayButton", "DeathMatchButton"}) run.TapWhenReady(name);
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(UntilOnline(
        run, [&] { return run.Pressable("PopupOk"); }, 60, 0.1, std::chrono::milliseconds(100)))
        << "the failed quick play says so";
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(20))
        << "the loading screen, with nothing to press, held the player that long";
    run.Run("tap PopupOk");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("BackButton") || run.Pressable("BattleButton"); }, 5))
        << "the menu is back";
}

TEST(LongRunFaults, ASignInCancelledOverTheOnlineMatchSettingsBringsTheDashboardBackAlone) {
    MatchRun run(drive::Options{});
    ToTheFailedQuickPlaysOnlineDashboard(run);
    if (HasFatalFailure()) return;
    run.TapWhenReady("PublicRoomButton");
    // A sign-in from the profile, over the match settings, given up: the menu goes to the dashboard.
    for (const char* name : {"ProfileButton", "Connect", "Cancel", "ProfileClose"}) run.TapWhenReady(name);
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 5)) << "the dashboard is back";
    EXPECT_FALSE(run.Visible("RoundTimeUp")) << "the match settings went with the battle screen";
    EXPECT_FALSE(run.Visible("PublicRoomButton")) << "the online dashboard went with it";
    run.TapWhenReady("BattleButton");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("OfflineButton"); }, 5)) << "the battle screen opens again";
}

}  // namespace
}  // namespace play::long_runs_test
