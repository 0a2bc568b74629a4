// The online lobby screens: built, registered, wired to their panels, translated, and laid out with
// nothing overlapping or cut off at 4:3, 16:9 and 20:9 in every language. With QM_KEEP_PICTURES
// set, pictures of each screen stay in the temp folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"
#include "content/mazes/mazes.h"
#include "content/layout_check.h"
#include "content/terms.h"
#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/services/update_checker.h"

namespace online_screens_test {

namespace {

using namespace layoutcheck;

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;

// Makes a room member with just a number and a name; the other fields keep their defaults.
engine::relay::Player Member(int actor, const std::string& name) {
    engine::relay::Player p;
    p.actorNumber = actor;
    p.nickName = name;
    return p;
}

// Builds the online screens under one canvas with the managers they use. The store and the
// registry are not created here by hand: the Build calls put them into `ui`, so `registry` is
// copied only after those have run. No frame runs and no size is set yet; Show or the test itself
// does that.
class OnlineScreens : public enginetest::DeviceTest {
protected:
    OnlineScreens() {
        content::InstallTerms(device_);
        device_.Texts().SetLanguage("en");
        content::mazes::RegisterMazes(device_);
        SceneObject::Create("Remote").AddComponent<services::UpdateChecker>();
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        // The host label is expected to use the first word in capitals: "EMBER's Host".
        progress->Gamedata().playerProfile.playerName = "Ember Fox";
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        SceneObject::Create("Atlases").AddComponent<foundation::AtlasManager>();
        SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
        SceneObject::Create("Settings").AddComponent<match::DataManager>();
        hub = &SceneObject::Create("MainMenuManager").AddComponent<frontend::MainMenuManager>();

        ui.screen = engine::kit::Screen("MenuScreen");
        ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        ui.hub = hub;
        auto& bar = SceneObject::Create("TopBar", &ui.screen.root->GetTransform());
        // Switched off before the heading is added, so the component is created on an inactive
        // object and the bar stays out of the layout.
        bar.SetActive(false);
        ui.topBar = &bar.AddComponent<frontend::MainmenuHeading>();
        content::menu::BuildLobbyRegistry(ui);
        content::lobbyscene::BuildOnlineDashboard(ui);
        content::lobbyscene::BuildOnlineModeAndMap(ui);
        content::lobbyscene::BuildOnlineWaitingRoom(ui);
        content::lobbyscene::BuildOnlineTeamSelection(ui);
        registry = ui.registry;
    }

    // Reads all five panels from the registry, so it may be called only once they are built. The
    // names serve in failure messages and picture names, and "waiting" also tells the layout test
    // to fill the room.
    std::vector<std::pair<std::string, SceneObject*>> Screens() {
        return {{"dashboard", &registry->online_CreateJoinPanel->Object()},
                {"mode", &registry->online_ModeSelectPanel->Object()},
                {"map", &registry->online_GameDataSetPanel->Object()},
                {"waiting", &registry->online_playerListPanel->Object()},
                {"teams", &registry->online_TeamSelectionPanel->Object()}};
    }
    // The size must change before the frames run, since they lay the canvas out for it. The second
    // frame gives changes made during the first another pass, and CheckLayout then reads the
    // rectangles as they stand.
    void Show(int width, int height) {
        engine::Screen::SetSize(width, height);
        Frame();
        Frame();
        engine::UiSystem::Ensure().DrawList();
    }
    // Shared by both fill methods; the waiting room takes all five and the teams the first four.
    // The name with spaces tests a wide row.
    static constexpr const char* kNames[] = {"EMBER", "Koval", "Sasha the Quick", "Nadia", "Oskar"};
    /// Fills the waiting room as a room of five would (its rows go when it is hidden).
    void FillWaitingRoom() {
        lobby::OnlinePlayerListPanel& room = *registry->online_playerListPanel;
        // Member numbers start at 1, so the first name gets 1 and the last gets 5.
        for (int i = 0; i < 5; ++i) room.SetPlayerInList(Member(i + 1, kNames[i]));
    }
    /// Fills the team columns.
    void FillTeams() {
        const auto& names = kNames;
        lobby::OnlineTeamSelectionPanel& teams = *registry->online_TeamSelectionPanel;
        for (int i = 0; i < 4; ++i) {
            // Even places go to red and odd ones to blue: EMBER and Sasha the Quick on the
            // left-hand choice of red, Koval and Nadia on blue.
            engine::Transform* column = i % 2 ? teams.contentBlue.Get() : teams.contentRed.Get();
            SceneObject& row = engine::Instantiate(*teams.teamPlayerPrefab, column);
            auto* shown = row.GetComponent<lobby::TeamplayerPrefab>();
            shown->playername = names[i];
            // Called after the name is assigned and before the row is switched on, so the row
            // first appears with its name.
            shown->SetData();
            row.SetActive(true);
        }
    }

    content::menu::MenuUi ui;
    foundation::DataManager* progress = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    lobby::UIManager* registry = nullptr;
};

TEST_F(OnlineScreens, EveryScreenIsBuiltRegisteredAndWired) {
    for (auto& [name, screen] : Screens()) {
        ASSERT_TRUE(screen) << name;
        EXPECT_FALSE(screen->ActiveSelf()) << name << " waits to be opened";
        // The list holds references to the screen objects, not to the panel components, so the
        // object is wrapped in a Ref for the search.
        EXPECT_NE(std::find(registry->allPanelsReferences.begin(), registry->allPanelsReferences.end(),
                            engine::Ref<SceneObject>(*screen)),
                  registry->allPanelsReferences.end())
            << name << " is one of the lobby panels";
    }
    const lobby::OnlineModeSelectPanel& mode = *registry->online_ModeSelectPanel;
    ASSERT_EQ(mode.ModeButtons.size(), 3u);
    // The object's name is the lookup key, so renaming a button in the scene breaks its link to
    // the mode.
    for (const auto& button : mode.ModeButtons)
        EXPECT_NE(match::GameModeManager::GetGameModeBy(button->Object().Name()), match::GameMode::None)
            << "a mode button is named as its mode";
    EXPECT_TRUE(mode.descriptionText && mode.allVsAllText);
    const lobby::OnlineGameDataSetPanel& map = *registry->online_GameDataSetPanel;
    EXPECT_TRUE(map.roundTimeText && map.roundTimeSlider && map.ModeImage && map.SelectedModeText &&
                map.SelectedMapImage && map.MapNameText && map.hostname);
    const lobby::OnlinePlayerListPanel& room = *registry->online_playerListPanel;
    EXPECT_TRUE(room.JoinedPlayerPrefab && room.content && room.playButton && room.gameStartingText &&
                room.selectedMode && room.selectedModeText && room.selectedMap && room.selectedMapText &&
                room.colorLight);
    EXPECT_EQ(room.lightImage.size(), 8u);
    EXPECT_TRUE(room.JoinedPlayerPrefab->GetComponent<lobby::JoinedPlayer>());
    const lobby::OnlineTeamSelectionPanel& teams = *registry->online_TeamSelectionPanel;
    EXPECT_TRUE(teams.contentRed && teams.contentBlue && teams.teamPlayerPrefab && teams.gameStartingText);
    ASSERT_EQ(teams.onlineTeamPanels.size(), 1u);
    EXPECT_GT(teams.onlineTeamPanels[0]->GetTransform().ChildCount(), 0) << "its first child scales in";

    // Every button does something, and every translated label has a term in the files.
    for (auto& [name, screen] : Screens()) {
        // All screens are still closed at this point; without true the search would pass over
        // inactive objects and the loops would check nothing.
        for (auto* button : screen->GetComponentsInChildren<engine::Button>(true))
            EXPECT_FALSE(button->onClick.Empty()) << name << ": " << PathOf(button->Object());
        for (auto* label : screen->GetComponentsInChildren<engine::LocalizedText>(true))
            EXPECT_TRUE(device_.Texts().Has(label->term)) << name << ": " << label->term;
    }
}

TEST_F(OnlineScreens, OpeningTheScreensShowsTheirChoices) {
    registry->online_ModeSelectPanel->EnableInUi();
    Frame();
    lobby::OnlineModeSelectPanel& mode = *registry->online_ModeSelectPanel;
    // Nothing has been pressed yet, so this is the choice the panel makes by itself on opening.
    EXPECT_EQ(mode.CurrentGamemode, "DeathMatch");
    EXPECT_EQ(mode.selectedModeName, "DeathMatch");
    EXPECT_EQ(mode.descriptionText->text,
              "Every player fights for themselves.\nThe most kills when time runs out wins.");
    // The raw text is compared, tags included, because the smaller size of the middle word is part
    // of what is checked.
    EXPECT_EQ(mode.allVsAllText->text, "All<size=9>Vs</size>All");
    // Child 0 of each button is its highlight; it must be active on the chosen button and inactive
    // on the others.
    for (const auto& button : mode.ModeButtons)
        EXPECT_EQ(button->Object().GetTransform().GetChild(0).Object().ActiveSelf(),
                  button->Object().Name() == "DeathMatch")
            << "only the chosen mode is lit";
    // The hardcore card: its own first line, deathmatch's second.
    mode.ModeButtons[2]->onClick();
    EXPECT_EQ(mode.CurrentGamemode, "HardcoreMode");
    EXPECT_EQ(mode.descriptionText->text, "Every hit does double damage.\nThe most kills when time runs out wins.");
    // Returns to deathmatch, which the title of the map screen is checked against below.
    mode.ModeButtons[1]->onClick();

    registry->online_GameDataSetPanel->EnableInUi();
    Frame();
    lobby::OnlineGameDataSetPanel& map = *registry->online_GameDataSetPanel;
    EXPECT_EQ(map.hostname->text, "EMBER's Host");
    // The leading space belongs to the expected text.
    EXPECT_EQ(map.SelectedModeText->text, " DeathMatch");
    EXPECT_TRUE(map.ModeImage->sprite) << "the mode's picture";
    EXPECT_EQ(map.MapNameText->text, "MILITARY MAP") << "the remote default maze, 6";
    EXPECT_TRUE(map.SelectedMapImage->sprite) << "the maze's picture";
    EXPECT_EQ(ui.store->Mazename(), "MilitaryMaze");
    EXPECT_EQ(map.roundTimeText->text, "5/5 min");

    // No frame runs between the change of language and the check, so the label has to be rebuilt
    // during SetLanguage itself.
    device_.Texts().SetLanguage("es");
    EXPECT_EQ(mode.allVsAllText->text, "Todos<size=9> contra</size> Todos") << "rebuilt with blanks";
}

// Opens one screen at a time and resizes it through the three shapes, in each language. The
// screens are switched on directly, without EnableInUi, so the choices made on opening are not
// part of this test.
TEST_F(OnlineScreens, NothingOverlapsOrIsCutOffAtAnyShape) {
    // Only the presence of the variable counts; even an empty value keeps the folder.
    const char* keep = std::getenv("QM_KEEP_PICTURES");
    auto folder = std::filesystem::temp_directory_path() / "qm_online_screens";
    std::filesystem::create_directories(folder);
    // The offscreen renderer is not started unless pictures are wanted. If it cannot start, the
    // layout is still checked and only the pictures are left out.
    bool pictures = keep && static_cast<bool>(engine::RenderService::Current().StartOffscreen(1280, 720));
    // Filled once, since these rows stay while the screen is hidden; filling them for each
    // language would end with twelve rows instead of four. The waiting room loses its rows and is
    // refilled at each opening.
    FillTeams();
    for (const char* language : {"en", "es", "ru"}) {
        device_.Texts().SetLanguage(language);
        for (auto& [name, screen] : Screens()) {
            screen->SetActive(true);
            if (name == "waiting") FillWaitingRoom();
            for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}}) {
                SCOPED_TRACE(std::string(language) + " " + name + " " + std::to_string(w) + "x" + std::to_string(h));
                // Started again at each size, so that the picture has the same shape as the layout
                // being checked.
                if (pictures) engine::RenderService::Current().StartOffscreen(w, h);
                Show(w, h);
                std::vector<std::string> faults;
                Rect screenRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
                // The empty clip has zero width, which CheckLayout takes as no mask until it meets
                // one further down.
                CheckLayout(*screen, screenRect, {}, faults);
                // Each fault becomes a failure of its own, and the trace above adds the language,
                // screen and size to it.
                for (auto& f : faults) ADD_FAILURE() << f;
                if (pictures) {
                    // Written even when faults were found, and skipped if the capture fails. A
                    // name reads like waiting_ru_1600x720.png, so no combination overwrites
                    // another.
                    engine::Texture picture;
                    if (engine::Screenshot::CaptureTexture(picture))
                        engine::Screenshot::WritePng(picture,
                                                     folder / (name + "_" + language + "_" + std::to_string(w) + "x" +
                                                               std::to_string(h) + ".png"));
                }
            }
            // Hidden before the next screen opens, which also clears the waiting room for the next
            // language.
            screen->SetActive(false);
        }
    }
    // The folder is created on every run, so it is removed again unless the pictures are to stay.
    if (!keep) std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace online_screens_test
