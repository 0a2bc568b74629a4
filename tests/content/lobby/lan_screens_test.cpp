// The LAN lobby screens as built: the dashboard, the mode choice, the host's settings, the waiting
// room and the host list, each registered in the lobby registry and wired to its panel, and laid
// out at 4:3, 16:9 and 20:9 with no visible text or button leaving the screen, overflowing its box
// or overlapping another. With QM_MENU_SHOTS naming a folder each one is also written as a picture.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "content/lobby/lobby_scene.h"
#include "content/mazes/mazes.h"
#include "content/menu/menu_scene.h"
#include "content/layout_check.h"
#include "content/terms.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/lan_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/lobby_player.h"
#include "game/net/network_discovery.h"
#include "game/services/update_checker.h"

namespace lan_screens_test {

namespace {

using namespace layoutcheck;

using engine::SceneObject;

/// The LAN screens on one screen canvas, with the menu objects they lean on.
class LanScreens : public enginetest::DeviceTest {
protected:
    // The Build calls get everything through `ui`, so the hub, the canvas roots, the store and the
    // registry are put into it first, and the managers exist before any panel does. The screen
    // size is set ahead of the canvas, and one frame runs at the end so that tests start from
    // screens that have been updated once.
    explicit LanScreens(int width = 1280, int height = 720) : width_(width), height_(height) {
        engine::Screen::SetSize(width, height);
        content::InstallTerms(device_);
        device_.Texts().SetLanguage("en");
        content::mazes::RegisterMazes(device_);
        SceneObject::Create("Remote").AddComponent<services::UpdateChecker>();
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        // The host label is made from this name; the wiring test expects only its first word, in
        // capitals, as "MARGUERITE's Host".
        progress->Gamedata().playerProfile.playerName = "Marguerite Longname";
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        SceneObject::Create("Atlases").AddComponent<foundation::AtlasManager>();
        SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
        SceneObject::Create("Settings").AddComponent<match::DataManager>();
        hub = &SceneObject::Create("MainMenuManager").AddComponent<frontend::MainMenuManager>();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        ui.store = &SceneObject::Create("GameManager").AddComponent<lobby::GameManager>();
        ui.registry = &SceneObject::Create("UIManager").AddComponent<lobby::UIManager>();
        content::lobbyscene::BuildLanDashboard(ui);
        content::lobbyscene::BuildLanModeAndSettings(ui);
        content::lobbyscene::BuildLanWaitingRoom(ui);
        content::lobbyscene::BuildLanHostList(ui);
        Frame();
    }

    // Runs frames of a thirtieth of a second until the time is used up, so 0.3 seconds takes about
    // nine frames. Panels get this time after opening, before they are measured.
    void Settle(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 30) Frame(1.f / 30);
    }
    // Judges everything on the canvas, not one panel, so the caller must have hidden the other
    // screens. The picture is taken before the check, so a failing layout leaves one too. All
    // faults are joined into a single message, and an empty string is a pass.
    void Look(const std::string& what) {
        if (const char* folder = std::getenv("QM_MENU_SHOTS"))
            engine::Screenshot::Capture(std::string(folder) + "/lan-" + what + "-" + std::to_string(width_) + "x" +
                                        std::to_string(height_) + ".png");
        std::string all;
        for (const std::string& f : LayoutFaults(static_cast<float>(width_), static_cast<float>(height_)))
            all += "\n  " + f;
        EXPECT_TRUE(all.empty()) << what << " at " << width_ << "x" << height_ << ":" << all;
    }
    // Inactive buttons are searched as well, and the first match wins. The result is null when no
    // button has the name; callers invoke it at once, so the names they pass must match the built
    // objects exactly.
    engine::Button* ButtonNamed(const lobby::UIManager&, SceneObject& under, const std::string& name) {
        for (engine::Button* b : under.GetComponentsInChildren<engine::Button>(true))
            if (b->Object().Name() == name) return b;
        return nullptr;
    }

    // Kept for Look, which uses them both as the limits of the layout and in the picture's file
    // name.
    int width_, height_;
    content::menu::MenuUi ui;
    // Plain pointers to components owned by their scene objects; nothing here deletes them.
    foundation::DataManager* progress = nullptr;
    frontend::MainMenuManager* hub = nullptr;
};

// Checks the pointers first and then plays through the panels. The ASSERT lines guard what is
// dereferenced after them, while the EXPECT lines let the remaining checks go on.
TEST_F(LanScreens, EveryScreenIsRegisteredAndWired) {
    lobby::UIManager& r = *ui.registry;
    ASSERT_TRUE(r.lan_CreateJoinPanel && r.lan_ModeSelectPanel && r.lan_GameDataSetPanel && r.lan_PlayerListPanel &&
                r.lan_TeamSelectionPanel && r.lan_JoinGamePanel);
    EXPECT_TRUE(r.lan_CreateJoinPanel->bgImage);
    lobby::LANModeSelectPanel& modes = *r.lan_ModeSelectPanel;
    ASSERT_EQ(modes.ModeButtons.size(), 3u);
    // A button counts as built only if it also has something below it.
    for (const auto& b : modes.ModeButtons) EXPECT_TRUE(b && b->Object().GetTransform().ChildCount() > 0);
    EXPECT_TRUE(modes.descriptionText && modes.allVsAllText);
    lobby::LANGameDataSetPanel& settings = *r.lan_GameDataSetPanel;
    EXPECT_TRUE(settings.roundTimeText && settings.roundTimeSlider && settings.autoFireToggle && settings.ModeImage &&
                settings.SelectedModeText && settings.SelectedMapImage && settings.MapNameText && settings.hostname);
    lobby::LANPlayerListPanel& room = *r.lan_PlayerListPanel;
    EXPECT_TRUE(room.playerList && room.JoinedPlayerPrefab && room.SelectedMode && room.SelectedModeText &&
                room.selectedMap && room.selectedMapText && room.gameStartingText && room.PlayButton);
    ASSERT_TRUE(room.playerList);
    auto* lamps = room.playerList->GetComponent<net::LobbyPlayerList>();
    ASSERT_NE(lamps, nullptr);
    // One lamp for each place in a LAN game, the host's among them: no more lamps than players.
    ASSERT_EQ(lamps->lightImage.size(), static_cast<std::size_t>(match::GameStartData{}.NoOfPlayers()));
    // The list puts coloured sprites on the lamps: a tint would darken every colour.
    for (const auto& lamp : lamps->lightImage) EXPECT_EQ(lamp->color, engine::Color::White());
    lobby::LANJoinGamePanel& hosts = *r.lan_JoinGamePanel;
    ASSERT_TRUE(hosts.searchingArea && hosts.hostPrefab);
    // Counted before any game is listed, so these children come from the built screen itself.
    EXPECT_EQ(hosts.searchingArea->GetTransform().ChildCount(), 6);
    EXPECT_TRUE(hosts.hostPrefab->hostName && hosts.hostPrefab->modeName && hosts.hostPrefab->joinedText &&
                hosts.hostPrefab->availableText);

    // The flow: mode choice, settings (its arrows move the maze and the round time), and back.
    modes.EnableInUi();
    Frame();
    // Invoke calls the listeners directly, with no pointer event, so what is tested is the wiring
    // of the button and not whether a tap would reach it.
    ButtonNamed(r, modes.Object(), "SurvivalMatch")->onClick.Invoke();
    EXPECT_EQ(modes.CurrentGamemode(), "SurvivalMatch");
    const engine::Localization& texts = engine::Device::Current().Texts();
    // The description is two separate terms joined by a line break, so both must exist in the
    // language files.
    EXPECT_EQ(modes.descriptionText->text, texts.Get("SurvivalMode1") + "\n" + texts.Get("SurvivalMode2"));
    ButtonNamed(r, modes.Object(), "DeathMatch")->onClick.Invoke();
    // PlainText is compared because the label carries size tags around its middle word.
    EXPECT_EQ(modes.allVsAllText->PlainText(), texts.Get("All") + texts.Get("Vs") + texts.Get("All"));
    settings.EnableInUi();
    Frame();
    EXPECT_EQ(settings.hostname->text, "MARGUERITE's Host");
    EXPECT_EQ(settings.roundTimeText->text, "5/10 min");
    // The label shows a display name while the store holds the maze's key, so the two checks
    // differ on purpose: "MILITARY MAP" on screen, "MilitaryMaze" in the store.
    EXPECT_EQ(settings.MapNameText->text, "MILITARY MAP");
    EXPECT_EQ(ui.store->Mazename(), "MilitaryMaze");
    EXPECT_TRUE(settings.SelectedMapImage->sprite) << "the maze's plan";
    ButtonNamed(r, settings.Object(), "MapNext")->onClick.Invoke();
    EXPECT_EQ(settings.mapName, "ARABIC");
    // One press is one minute, and label and slider must move together: 5/10 becomes 6/10 and the
    // slider reads 6.
    ButtonNamed(r, settings.Object(), "RoundTimeUp")->onClick.Invoke();
    EXPECT_EQ(settings.roundTimeText->text, "6/10 min");
    EXPECT_FLOAT_EQ(settings.roundTimeSlider->Value(), 6);
    // Going back depends on the order above: the mode choice was opened before the settings, so it
    // is the screen expected to return.
    hub->BackButtonPressed(false, false);
    Frame();
    EXPECT_FALSE(settings.Object().ActiveSelf());
    EXPECT_TRUE(modes.Object().ActiveSelf());
}

using Shape = std::tuple<int, int>;

// Runs the same fixture at a given width and height. The size goes through the constructor because
// the base class sets the screen before it builds anything.
class LanScreensLayout : public LanScreens, public ::testing::WithParamInterface<Shape> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used this
    // early.
    LanScreensLayout() : LanScreens(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
};

// Each shape gets a fresh fixture, but the three languages share one, so every pass has to put
// away what it opened. With five screens, that makes 15 layouts for each shape and 45 in all.
TEST_P(LanScreensLayout, EachScreenFitsTheScreenInEveryLanguage) {
    lobby::UIManager& r = *ui.registry;
    for (const char* language : {"en", "es", "ru"}) {
        ASSERT_TRUE(device_.Texts().SetLanguage(language));
        const std::string in = std::string(language) + "-";
        r.lan_CreateJoinPanel->EnableInUi();
        Settle(0.3f);
        Look(in + "dashboard");
        // Hidden before the next panel opens; otherwise Look would report the two as overlapping.
        r.lan_CreateJoinPanel->DisableInUi();

        r.lan_ModeSelectPanel->EnableInUi();
        Settle(0.3f);
        Look(in + "modes");
        r.lan_ModeSelectPanel->DisableInUi();

        r.lan_GameDataSetPanel->EnableInUi();
        Settle(0.3f);
        Look(in + "settings");
        const std::string minutes = device_.Texts().Get("LanMinutes");
        const std::string& roundTime = r.lan_GameDataSetPanel->roundTimeText->text;
        // Compares only the end of the label, since the numbers before it may vary: with 8
        // characters and a term of 4, the last 4 are taken. The std::min keeps the start from
        // wrapping below zero when the label is shorter than the term, where substr would throw.
        EXPECT_EQ(roundTime.substr(roundTime.size() - std::min(roundTime.size(), minutes.size())), minutes)
            << "the round time in the language shown";
        r.lan_GameDataSetPanel->Object().SetActive(false);

        // The waiting room with a few players listed.
        lobby::LANPlayerListPanel& room = *r.lan_PlayerListPanel;
        // No button is pressed in this test, so the mode and the map are set by hand, before the
        // room is enabled.
        r.lan_ModeSelectPanel->SetCurrentGamemode("DeathMatch");
        r.lan_GameDataSetPanel->mapName = "CANYON";
        room.EnableInUi();
        engine::Transform& listed =
            room.playerList->GetComponent<net::LobbyPlayerList>()->playerList->content->GetTransform();
        std::vector<SceneObject*> rows;
        for (const char* name : {"MARGUERITE", "OSKAR", "LENA"}) {
            // The cells are found by position: child 0 holds the number and child 1 the name.
            // Reordering the template's children would put the texts in the wrong cells.
            SceneObject& row = engine::Instantiate(*room.JoinedPlayerPrefab, &listed, false);
            row.SetActive(true);
            row.GetTransform().GetChild(0).Object().GetComponentInChildren<engine::Text>()->text = " 1.";
            row.GetTransform().GetChild(1).Object().GetComponentInChildren<engine::Text>()->text = name;
            rows.push_back(&row);
        }
        room.gameStartingText->text = "Waiting for the host...";
        Settle(0.8f);
        Look(in + "waitingroom");
        // Removed at once, so that the next language starts without them; left in place, the list
        // would grow from three rows to six and then nine.
        for (SceneObject* row : rows) engine::DestroyImmediate(*row);
        room.Object().SetActive(false);

        // The host list with two games found.
        lobby::LANJoinGamePanel& hosts = *r.lan_JoinGamePanel;
        hosts.EnableInUi();
        hosts.EnableHostList();
        for (int i = 0; i < 2; ++i) {
            // The row stays inactive and without a parent until its labels are filled and the
            // panel has received it through DisplayLocalCorners; only then is it switched on.
            SceneObject& row = engine::InstantiateInactive(hosts.hostPrefab->Object(), nullptr);
            net::HostData& data = *row.GetComponent<net::HostData>();
            data.hostName->text = i == 0 ? "MARGUERITE's Host" : "OSKAR's Host";
            data.modeName->text = "DeathMatch";
            data.availableText->text = "Available : 3";
            data.joinedText->text = "Joined : 2";
            hosts.DisplayLocalCorners(data);
            row.SetActive(true);
        }
        Settle(0.3f);
        Look(in + "hostlist");
        hosts.DisableInUi();
    }
}

// The shapes are 4:3, 16:9 and 20:9: 1024/768 is 1.33, 1280/720 is 1.78 and 1600/720 is 2.22.
INSTANTIATE_TEST_SUITE_P(Shapes, LanScreensLayout,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1600, 720}), [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so an "x"
                             // joins the numbers, as in 1024x768.
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace

}  // namespace lan_screens_test
