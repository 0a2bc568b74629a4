// The front end as a player meets it, from a new profile and the game's own start-up scene: the
// logo, the language box and the loading screen to the dashboard, then by taps and keys alone into
// an offline match through the mission screen, to the scoreboard and out again, twice; every screen
// and popup of the dashboard opened and closed by its own button and by Escape; no screen showing
// a term's key or an image without its picture, in every language; and the settings screen's
// choices taking effect and kept for the next start. With QM_MENU_SHOTS naming a folder each
// screen is also written as a picture at 4:3, 16:9 and 20:9.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/mazes/mazes.h"
#include "content/terms.h"
#include "engine/audio/audio_player.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/match/data_manager.h"
#include "match_fixture.h"

namespace play::menu_done_test {
namespace {

/// A profile folder of its own, empty at the start and removed at the end.
struct FreshProfile {
    std::filesystem::path path;
    explicit FreshProfile(const std::string& name) : path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path);
    }
    ~FreshProfile() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

bool ShowsStarting(MatchRun& run, const std::string& prefix) {
    for (const json& w : run.Widgets())
        if (w["text"].get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
}
bool InMaze(MatchRun& run) {
    const auto& mazes = content::mazes::MazeNames();
    const std::string scene = run.State()["scene"];
    return std::find(mazes.begin(), mazes.end(), scene) != mazes.end();
}

/// What the screen shows, as the sorted names of its visible widgets.
std::multiset<std::string> Names(MatchRun& run) {
    std::multiset<std::string> out;
    for (const json& w : run.Widgets()) out.insert(w["name"].get<std::string>());
    return out;
}

/// The text of the first visible widget of that name.
std::string Text(MatchRun& run, const std::string& name) {
    for (const json& w : run.Widgets())
        if (w["name"] == name) return w["text"];
    return {};
}

/// The player's name as the progress holds it.
std::string PlayerName(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    return owner ? owner->Gamedata().playerProfile.playerName : std::string();
}

/// The dashboard: battle can be pressed (nothing covers it) and the hub's screen is up.
bool OnDashboard(MatchRun& run) { return run.State()["scene"] == "Mainmenu" && run.Pressable("BattleButton"); }

void Shot(MatchRun& run, const std::string& what) {
    const char* folder = std::getenv("QM_MENU_SHOTS");
    if (!folder) return;
    engine::DeviceScope scope(run.driver.Current());
    run.Run("shot " + (std::filesystem::path(folder) / (what + "-" + std::to_string(engine::Screen::Width()) + "x" +
                                                        std::to_string(engine::Screen::Height()) + ".png"))
                          .string());
}

/// From the game's start-up scene on a new profile to the dashboard: the logo, the language box
/// (answered with the language button `language`), the loading screen, the menu.
void FromTheLogoToTheDashboard(MatchRun& run, const std::string& language, const std::string& shots = "") {
    run.Run("wait 1.5");
    EXPECT_TRUE(run.Shows("QUELLA MORNE")) << "the logo plays first";
    EXPECT_EQ(run.State()["scene"], "Startup");
    if (!shots.empty()) Shot(run, shots + "logo");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("OkButton"); }, 10)) << "the language box";
    if (!shots.empty()) Shot(run, shots + "language");
    run.Run("tap " + language);
    run.Run("tap OkButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Visible("LoadingPanel") || ShowsStarting(run, "Tip"); }, 3))
        << "the loading screen";
    run.Run("wait 0.5");
    if (!shots.empty()) Shot(run, shots + "loading");
    ASSERT_TRUE(run.RunUntil([&] { return run.State()["scene"] == "Mainmenu"; }, 10)) << "the menu scene";
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 30)) << "the dashboard, with no server anywhere";
    run.Run("wait 1");
}

/// A round of the offline match runs one minute: the menu has no offline choice of round time, so
/// the match settings are set as the other menu scenarios do.
void ShortRounds(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    match::DataManager::Instance.Get()->gameStartData.SetRoundTime(1);
}

/// One trip by taps and keys: battle, the mission screen's offline play, the match played (moving,
/// firing) until the round ends on the scoreboard, then out through the pause menu.
void OneTrip(MatchRun& run, int trip) {
    SCOPED_TRACE("trip " + std::to_string(trip));
    const int xp = run.State()["progress"]["xp"];
    run.TapWhenReady("BattleButton");
    if (::testing::Test::HasFatalFailure()) return;
    run.TapWhenReady("OfflineButton");
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(run.RunUntil([&] { return InMaze(run) && !run.Local().is_null(); }, 30)) << "into the match";
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30)) << "the HUD, once the maze shows";
    EXPECT_FALSE(run.Visible("BattleButton"));

    // Play: walk, look round and fire, then let the round run out.
    run.Run("key W 1");
    run.Run("look 120 0");
    run.Run("key MouseLeft 0.5");
    ASSERT_TRUE(run.RunUntil([&] { return run.Visible("TwoXClaimButton"); }, 90, 1)) << "the scoreboard";
    run.Run("wait 1.5");
    Shot(run, "scoreboard");
    // The scoreboard counts down to the next round and offers no way out: once the round is on
    // again, Escape pauses, leave, and confirm that the round's rewards are given up.
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30)) << "the next round";
    run.Run("key Escape");
    run.TapWhenReady("LeaveMatch", 3);
    if (::testing::Test::HasFatalFailure()) return;
    if (run.RunUntil([&] { return run.Pressable("ConfirmLeave"); }, 1)) run.Run("tap ConfirmLeave");
    // The way back from a match started on the mission screen is the mission screen; its back
    // button goes on to the dashboard.
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run) || run.Pressable("OfflineButton"); }, 20))
        << "back in the menu";
    if (!OnDashboard(run)) run.TapWhenReady("BackButton");
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 5)) << "back on the dashboard";
    EXPECT_FALSE(run.Visible("Pause")) << "the HUD went with the match";
    EXPECT_FALSE(run.Visible("TwoXClaimButton")) << "the scoreboard went with the match";
    EXPECT_GT(run.State()["progress"]["xp"].get<int>(), xp) << "the round played paid its experience";
}

TEST(MenuDone, ANewProfileGoesFromTheLogoToTwoOfflineMatchesByTapsAndKeysAlone) {
    FreshProfile profile("qm-menu-done-trips");
    MatchRun run(drive::Options{.profile = profile.path});
    SkipFirstRunTour(run.driver);
    FromTheLogoToTheDashboard(run, "English");
    if (HasFatalFailure()) return;
    ShortRounds(run);
    OneTrip(run, 1);
    if (HasFatalFailure()) return;
    OneTrip(run, 2);
}

// --- every screen and popup of the dashboard ---------------------------------------------------

struct Screen {
    const char* what;
    std::vector<const char*> taps;  ///< from the dashboard
    const char* shows;              ///< a widget only that screen has
    const char* close;              ///< its own way back
};

/// Every screen and popup a player opens from the dashboard today. Online play and the
/// customisation screen are locked; the page, ranking, clan and invitation buttons of the top bar
/// and the feedback link show only with their services or addresses.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"settings", {"SettingsButton"}, "SensitivityUp", "SettingsSave"},
        {"profile and statistics", {"ProfileButton"}, "ProfileClose", "ProfileClose"},
        {"exit", {"ExitButton"}, "ExitNo", "ExitNo"},
        {"news", {"NewsButton"}, "NewsBack", "NewsBack"},
        {"mission screen", {"BattleButton"}, "OfflineButton", "BackButton"},
        {"weapon screen", {"WeaponsButton"}, "NextGun", "BackButton"},
        {"store", {"StoreButton"}, "StoreClose", "StoreClose"},
    };
    return screens;
}

/// Opens a screen by its taps and waits until it shows and nothing moves any more.
void Open(MatchRun& run, const Screen& s) {
    for (const char* tap : s.taps) {
        run.TapWhenReady(tap, 5);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable(s.shows); }, 5)) << s.what << " shows";
    run.Run("wait 1");
}

TEST(MenuDone, EveryScreenAndPopupOpensAndGoesBack) {
    FreshProfile profile("qm-menu-done-screens");
    MatchRun run(drive::Options{.profile = profile.path});
    SkipFirstRunTour(run.driver);
    FromTheLogoToTheDashboard(run, "English");
    if (HasFatalFailure()) return;
    const std::multiset<std::string> dashboard = Names(run);

    for (const Screen& s : Screens()) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (byKey ? ", Escape" : ", its button"));
            Open(run, s);
            if (HasFatalFailure()) return;
            EXPECT_FALSE(run.Pressable("BattleButton")) << "the dashboard is covered or gone";
            if (byKey)
                run.Run("key Escape");
            else
                run.Run(std::string("tap ") + s.close);
            EXPECT_TRUE(run.RunUntil([&] { return Names(run) == dashboard; }, 5))
                << "the dashboard is back as it was, and nothing else is left open";
            if (!OnDashboard(run)) return;
        }
    }

    // The profile's name editor, opened and left with Enter, keeps the name the game gave.
    Open(run, Screens()[1]);
    const std::string name = PlayerName(run);
    ASSERT_TRUE(run.Shows(name));
    run.Run("tap EditName");
    EXPECT_TRUE(run.Visible("NameEditor"));
    run.Run("key Enter");
    EXPECT_FALSE(run.Visible("NameEditor"));
    EXPECT_EQ(PlayerName(run), name) << "the name did not change";
    EXPECT_TRUE(run.Shows(name));
    run.Run("tap ProfileClose");
    EXPECT_TRUE(run.RunUntil([&] { return Names(run) == dashboard; }, 5));

    // Settings opened over the mission screen: Escape closes the settings first, then the screen.
    Open(run, Screens()[4]);
    Open(run, Screens()[0]);
    run.Run("key Escape");
    EXPECT_TRUE(run.RunUntil([&] { return !run.Visible("SensitivityUp") && run.Pressable("OfflineButton"); }, 3))
        << "the settings closed over the mission screen";
    run.Run("key Escape");
    EXPECT_TRUE(run.RunUntil([&] { return Names(run) == dashboard; }, 5)) << "then the mission screen";

    // The share card shows the player's card, writes it and goes by itself, telling where it is.
    run.TapWhenReady("ShareButton");
    EXPECT_TRUE(run.Shows("#QuellaMorneHeroes")) << "the card";
    EXPECT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 8)) << "the card goes by itself";
    EXPECT_TRUE(run.RunUntil([&] { return run.Shows("Your card was saved to:"); }, 3)) << "where the card is";
}

/// Pictures of every screen at 4:3, 16:9 and 20:9, for a person to look at.
TEST(MenuDone, PicturesOfEveryScreenAtThreeShapes) {
    if (!std::getenv("QM_MENU_SHOTS")) GTEST_SKIP() << "QM_MENU_SHOTS names no folder";
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        FreshProfile profile("qm-menu-done-pictures");
        MatchRun run(drive::Options{.profile = profile.path, .width = width, .height = height});
        SkipFirstRunTour(run.driver);
        FromTheLogoToTheDashboard(run, "English", "start-");
        if (HasFatalFailure()) return;
        Shot(run, "dashboard");
        for (const Screen& s : Screens()) {
            Open(run, s);
            if (HasFatalFailure()) return;
            std::string name = s.what;
            std::replace(name.begin(), name.end(), ' ', '-');
            Shot(run, name);
            run.Run(std::string("tap ") + s.close);
            ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 5));
        }
        run.Run("tap ShareButton");
        Shot(run, "share-card");
        ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 8));
        run.Run("wait 0.5");
        Shot(run, "share-notice");
        run.TapWhenReady("BattleButton");
        run.TapWhenReady("OfflineButton");
        ASSERT_TRUE(run.RunUntil([&] { return InMaze(run); }, 20));
        Shot(run, "match-loading");
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30));
        run.Run("wait 1");
        Shot(run, "hud");
    }
}

// --- texts and pictures ----------------------------------------------------------------------

/// Every term's key of the game's term files, with the text each language gives it.
struct TermKeys {
    std::set<std::string> keys;
    std::map<std::string, std::set<std::string>> texts;  ///< key -> its texts in every language

    explicit TermKeys(const engine::Device& device) {
        for (const auto& file : content::TermFiles(device)) {
            std::ifstream in(file);
            const json doc = json::parse(in);
            for (const auto& [language, terms] : doc.items())
                for (const auto& [key, text] : terms.items()) {
                    keys.insert(key);
                    texts[key].insert(text.get<std::string>());
                }
        }
    }
};

/// A picture's place left empty shows as a light box (pictures are tinted white); plain dark
/// fills without a picture are drawn on purpose (the loading screens' slate and black).
bool Light(engine::Color c) { return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f; }

/// What is wrong on the screen now: visible texts that are a term's key or look like one, and
/// visible images with no picture (drawn as a flat box where a picture belongs).
std::vector<std::string> RawKeysAndMissingPictures(MatchRun& run, const TermKeys& terms, const std::string& where) {
    std::vector<std::string> faults;
    std::set<std::string> names;     // players and guns are shown by their own names
    const json state = run.State();  // kept: a loop would outlive a temporary state
    for (const json& p : state["players"]) names.insert(p["name"].get<std::string>());
    static const std::regex keyLike("^([A-Z][a-z]+([A-Z][a-z0-9]*)+|[A-Za-z]+_[A-Za-z0-9_]+|[A-Z]{2,}[a-z]*[0-9]+)$");

    engine::DeviceScope scope(run.driver.Current());
    for (const auto& weapon : foundation::WeaponUpgradeDataHolder::Instance().weaponUpgradeDataList)
        names.insert(weapon.name);
    if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get()) {
        std::string name = owner->Gamedata().playerProfile.playerName;
        names.insert(name);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.insert(name);
    }
    const float width = static_cast<float>(engine::Screen::Width()),
                height = static_cast<float>(engine::Screen::Height());
    const std::vector<engine::UiItem> items = engine::UiSystem::Ensure().Collect();
    // What an opaque picture over the whole screen (a loading screen) covers cannot be seen.
    std::size_t from = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Rect r = items[i].graphic->Rect().ScreenBounds();
        if (items[i].drawn && items[i].alpha * items[i].graphic->color.a > 0.99f &&
            dynamic_cast<engine::Image*>(items[i].graphic) && r.x <= 0 && r.y <= 0 && r.xMax() >= width &&
            r.yMax() >= height)
            from = i;
    }
    for (std::size_t i = from; i < items.size(); ++i) {
        const engine::UiItem& item = items[i];
        if (!item.drawn || item.alpha * item.graphic->color.a < 0.05f) continue;
        const engine::Rect r = item.graphic->Rect().ScreenBounds();
        if (r.width <= 1 || r.height <= 1 || r.xMax() <= 0 || r.yMax() <= 0 || r.x >= width || r.y >= height) continue;
        const engine::SceneObject& o = item.graphic->Object();
        if (auto* text = dynamic_cast<engine::Text*>(item.graphic)) {
            const std::string shown = text->PlainText();
            if (shown.empty() || names.count(shown)) continue;
            const auto texts = terms.texts.find(shown);
            const bool ownText = texts != terms.texts.end() && texts->second.count(shown);
            if ((terms.keys.count(shown) && !ownText) || (!ownText && std::regex_match(shown, keyLike)))
                faults.push_back(where + ": " + o.Name() + " shows \"" + shown + "\"");
        } else if (auto* image = dynamic_cast<engine::Image*>(item.graphic);
                   image && !image->sprite && Light(image->color)) {
            faults.push_back(where + ": image " + o.Name() + " has no picture");
        } else if (auto* raw = dynamic_cast<engine::RawImage*>(item.graphic); raw && !raw->texture) {
            faults.push_back(where + ": picture " + o.Name() + " has no texture");
        }
    }
    return faults;
}

/// Every screen of a new profile that chose `language` at the language box, into a match; with
/// `toTheScoreboard` the menu's screens are skipped and the round is played out to the scoreboard.
void EveryScreenIn(const std::string& language, bool toTheScoreboard) {
    SCOPED_TRACE(language);
    FreshProfile profile("qm-menu-done-texts-" + language + (toTheScoreboard ? "-scoreboard" : ""));
    MatchRun run(drive::Options{.profile = profile.path});
    SkipFirstRunTour(run.driver);
    const TermKeys terms(run.driver.Current());
    std::vector<std::string> faults;
    auto look = [&](const std::string& where) {
        for (std::string& f : RawKeysAndMissingPictures(run, terms, where)) faults.push_back(std::move(f));
    };

    run.Run("wait 1.5");
    look("logo");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("OkButton"); }, 10));
    run.Run("tap " + language);
    look("language box");
    run.Run("tap OkButton");
    run.Run("wait 0.8");
    look("loading screen");
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 40));
    run.Run("wait 1");
    look("dashboard");
    const std::vector<Screen> none;
    for (const Screen& s : toTheScoreboard ? none : Screens()) {
        Open(run, s);
        if (::testing::Test::HasFatalFailure()) return;
        look(s.what);
        run.Run(std::string("tap ") + s.close);
        ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 5));
    }
    if (!toTheScoreboard) {
        run.Run("tap ShareButton");
        look("share card");
        ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 8));
    }

    // The match: its loading screen, the HUD, the pause menu, the death screen, the scoreboard.
    ShortRounds(run);
    run.TapWhenReady("BattleButton");
    run.TapWhenReady("OfflineButton");
    ASSERT_TRUE(run.RunUntil([&] { return InMaze(run); }, 20));
    look("match loading screen");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30));
    run.Run("wait 1");
    look("HUD");
    run.Run("key Escape");
    look("pause menu");
    run.Run("key Escape");
    if (toTheScoreboard) {
        ASSERT_TRUE(run.RunUntil([&] { return run.Visible("TwoXClaimButton"); }, 90, 1)) << "the scoreboard";
        run.Run("wait 1");
        look("scoreboard");
        ASSERT_TRUE(run.RunUntil([&] { return run.Visible("Pause"); }, 30)) << "the next round";
    }
    // The local player falls to an enemy (the mission plays teams) and sees the death screen.
    int enemy = -1, ownTeam = -1;
    const json players = run.State()["players"];
    for (const json& p : players)
        if (p["local"].get<bool>()) ownTeam = p["team"].get<int>();
    for (const json& p : players)
        if (!p["local"].get<bool>() && p["team"].get<int>() != ownTeam) enemy = p["id"].get<int>();
    ASSERT_GE(enemy, 0) << "a bot on the other side";
    ASSERT_TRUE(run.Kill(MatchRun::kLocalId, enemy));
    ASSERT_TRUE(run.RunUntil([&] { return run.Visible("RespawnCountDown"); }, 5)) << "the death screen";
    run.Run("wait 3");
    look("death screen");

    for (const std::string& f : faults) ADD_FAILURE() << f;
}

/// One language a test, so that the three run side by side.
class MenuDoneTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuDoneTexts, NoScreenShowsARawTermKeyOrAMissingSprite) { EveryScreenIn(GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(Languages, MenuDoneTexts, ::testing::Values("English", "Spanish", "Russian"));

// The match's own panels speak the same in every language: the round is played out once, on a
// run of its own that goes straight from the dashboard to the match.
TEST(MenuDoneTextsOfTheMatch, TheRoundsEndShowsNoRawTermKeyOrAMissingSprite) { EveryScreenIn("English", true); }

// --- settings ---------------------------------------------------------------------------------

/// The settings as the game holds them, and what they do: the look's sensitivity the player's look
/// reads, the music and effects volumes of the sound, the left-hand and auto-fire switches and the
/// relay region.
struct Settings {
    float sensitivity = 0, musicVolume = 0, sfxVolume = 0;
    bool sfxOn = false, leftHand = false, autoFire = false;
    std::string region;

    static Settings Now(MatchRun& run) {
        engine::DeviceScope scope(run.driver.Current());
        Settings s;
        foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
        if (!owner) return s;
        const foundation::GameSettings& g = owner->Gamedata().gameSettings;
        s.sensitivity = g.mouseSensitivity;
        s.sfxOn = g.sfxOn;
        s.leftHand = g.leftHandControls;
        s.autoFire = g.autoFire;
        switch (g.regionCode) {
            case foundation::RegionCode::Asia:
                s.region = "ASIA";
                break;
            case foundation::RegionCode::USA:
                s.region = "USA";
                break;
            case foundation::RegionCode::Europe:
                s.region = "EUROPE";
                break;
            default:
                s.region = "?";
                break;
        }
        s.musicVolume = engine::AudioPlayer::Current().CategoryVolume("Music");
        s.sfxVolume = engine::AudioPlayer::Current().CategoryVolume("SFX");
        return s;
    }
};

TEST(MenuDone, SettingsTakeEffectAndAreKept) {
    FreshProfile profile("qm-menu-done-settings");
    Settings before, after;
    {
        MatchRun run(drive::Options{.profile = profile.path});
        SkipFirstRunTour(run.driver);
        FromTheLogoToTheDashboard(run, "English");
        if (HasFatalFailure()) return;
        before = Settings::Now(run);
        run.TapWhenReady("SettingsButton");
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("SensitivityUp"); }, 3));
        run.Run("tap SensitivityUp");
        run.Run("tap SensitivityUp");
        for (int i = 0; i < 3; ++i) run.Run("tap MusicDown");
        EXPECT_EQ(Text(run, "MusicText"),
                  " " + std::to_string(static_cast<int>(before.musicVolume * 10 + 0.5f) - 3) + "/10");
        run.Run("tap SoundSwitch");
        run.Run("tap LeftHandSwitch");
        run.Run("tap AutoFireSwitch");
        // Another region from the list.
        run.Run("tap RegionChoice");
        const std::string region = before.region == "ASIA" ? "USA" : "ASIA";
        ASSERT_TRUE(run.RunUntil([&] { return run.Shows(region); }, 2)) << "the list of regions";
        run.Run("tap " + region);
        EXPECT_NEAR(Settings::Now(run).musicVolume, before.musicVolume - 0.3f, 1e-4f) << "the music is quieter at once";
        EXPECT_EQ(Settings::Now(run).sfxVolume, 0) << "the effects are silent at once";
        run.Run("tap SettingsSave");
        ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 3));

        after = Settings::Now(run);
        EXPECT_FLOAT_EQ(after.sensitivity, before.sensitivity + 2) << "the player's look turns faster";
        EXPECT_NEAR(after.musicVolume, before.musicVolume - 0.3f, 1e-4f);
        EXPECT_EQ(after.sfxVolume, 0);
        EXPECT_NE(after.sfxOn, before.sfxOn);
        EXPECT_NE(after.leftHand, before.leftHand);
        EXPECT_NE(after.autoFire, before.autoFire);
        EXPECT_EQ(after.region, region);
    }

    // The next start on the same profile keeps every choice, in the game and on the screen.
    MatchRun again(drive::Options{.profile = profile.path});
    ASSERT_TRUE(again.RunUntil([&] { return OnDashboard(again); }, 40)) << "no language box the second time";
    const Settings kept = Settings::Now(again);
    EXPECT_FLOAT_EQ(kept.sensitivity, after.sensitivity);
    EXPECT_NEAR(kept.musicVolume, after.musicVolume, 1e-4f);
    EXPECT_EQ(kept.sfxVolume, after.sfxVolume) << "the effects stay silent";
    EXPECT_EQ(kept.sfxOn, after.sfxOn);
    EXPECT_EQ(kept.leftHand, after.leftHand);
    EXPECT_EQ(kept.autoFire, after.autoFire);
    EXPECT_EQ(kept.region, after.region);
    again.TapWhenReady("SettingsButton");
    ASSERT_TRUE(again.RunUntil([&] { return again.Pressable("SensitivityUp"); }, 3));
    EXPECT_EQ(Text(again, "SensitivityText"), " " + std::to_string(static_cast<int>(after.sensitivity)) + "/10");
    EXPECT_EQ(Text(again, "MusicText"), " " + std::to_string(static_cast<int>(after.musicVolume * 10 + 0.5f)) + "/10");
    EXPECT_EQ(Text(again, "SoundSwitch"), after.sfxOn ? "ON" : "OFF");
    EXPECT_EQ(Text(again, "LeftHandSwitch"), after.leftHand ? "ON" : "OFF");
    EXPECT_EQ(Text(again, "AutoFireSwitch"), after.autoFire ? "ON" : "OFF");
    EXPECT_EQ(Text(again, "RegionChoice").rfind(after.region, 0), 0u) << Text(again, "RegionChoice");
}

}  // namespace
}  // namespace play::menu_done_test
