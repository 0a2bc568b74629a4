// The menu's name, rating and exit popups, settings, profile, news feed and share card: built,
// wired to their behaviours, translated, and laid out with nothing overlapping or cut off at 4:3,
// 16:9 and 20:9. With QM_KEEP_PICTURES set, pictures of each screen stay in the temp folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/layout_check.h"
#include "content/terms.h"
#include "content/weapons/gun_pictures.h"
#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/storage/preferences.h"
#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/news_feed.h"
#include "game/frontend/profile.h"
#include "game/frontend/screenshot_share.h"
#include "game/frontend/settings_panel.h"
#include "game/services/local_notifications.h"
#include "game/services/update_checker.h"

namespace screens_content_test {

namespace {

using namespace layoutcheck;

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;

// Gtest constructs a fresh fixture for each TEST_F, so the hub, the player data and the screens
// are built again for each test. The constructor leaves the screens closed; the tests reach them
// through Screens() or through the fields of hub and ui, and open them one by one.
class MenuScreens : public enginetest::DeviceTest {
protected:
    MenuScreens() {
        content::InstallTerms(device_);
        device_.Texts().SetLanguage("en");
        // Each name becomes a key with a prefix, so "store" is saved under "Link.store" with an
        // address that ends in the same word.
        for (const char* link :
             {"store", "supportMail", "support", "website", "forum", "facebook", "instagram", "videoChannel", "maker"})
            device_.Prefs().SetString(std::string("Link.") + link, "https://example.org/" + std::string(link));
        content::weapons::RegisterGunPictures(device_);
        SceneObject::Create("Remote").AddComponent<services::UpdateChecker>();
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        SceneObject::Create("Atlases").AddComponent<foundation::AtlasManager>();
        hub = &SceneObject::Create("MainMenuManager").AddComponent<frontend::MainMenuManager>();
        // A reference, so the lines below write into the DataManager's own data. They run before
        // the Build calls and before any screen is opened.
        auto& data = progress->Gamedata();
        // Two words matter here: the tests expect the profile to show just "Ember" and the share
        // card to show the full name.
        data.playerProfile.playerName = "Ember Fox";
        // Four guns, the number the profile test later counts in gunImage.
        data.Unlockgun.customList = {"P26", "Glock19", "MK18", "KrissVector"};
        data.killCount.Add("MK18", 12);
        data.SetCash(400);
        data.SetMedKit(2);

        // The builders are handed ui whole, so the root, the two parent nodes, the hub and the top
        // bar are all set before the first Build call. The screens are read back from ui and hub
        // afterwards.
        ui.screen = engine::kit::Screen("MenuScreen");
        ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        ui.hub = hub;
        auto& bar = SceneObject::Create("TopBar", &ui.screen.root->GetTransform());
        bar.SetActive(false);
        ui.topBar = &bar.AddComponent<frontend::MainmenuHeading>();
        content::menu::BuildNameRateExitPopups(ui);
        content::menu::BuildNewsFeed(ui);
        content::menu::BuildProfile(ui);
        content::menu::BuildSettingsPanel(ui);
        content::menu::BuildShareCard(ui);
    }

    /// The screens to look at, each with the object that opens it.
    std::vector<std::pair<std::string, SceneObject*>> Screens() {
        // The first six entries go through a component to its object, so those fields must be
        // filled when this is called. The last two are object references read with Get(), and the
        // first test asserts that none of the pointers is null.
        return {{"name", &hub->enternamePopup->Object()},  {"rate", &hub->rateUsPopup->Object()},
                {"exit", &hub->exitPanelPopup->Object()},  {"settings", &ui.topBar->settingsPanel->Object()},
                {"profile", &hub->profilePanel->Object()}, {"news", &hub->newsFeedUiPanel->Object()},
                {"share", ui.share->myScreenShot.Get()},   {"saved", ui.share->savedNotice.Get()}};
    }
    // The size is set first so that both frames run at the new shape, and the draw list is made
    // after them. Layout checks and pictures must follow this call, or they would see the previous
    // shape.
    void Show(int width, int height) {
        engine::Screen::SetSize(width, height);
        Frame();
        Frame();
        engine::UiSystem::Ensure().DrawList();
    }

    content::menu::MenuUi ui;
    // Raw pointers to components that live on scene objects; the fixture does not delete them.
    foundation::DataManager* progress = nullptr;
    frontend::MainMenuManager* hub = nullptr;
};

TEST_F(MenuScreens, EveryScreenIsBuiltAndWired) {
    for (auto& [name, screen] : Screens()) {
        // An ASSERT rather than an EXPECT, because the next line and the loops below go through
        // the pointer.
        ASSERT_TRUE(screen) << name;
        EXPECT_FALSE(screen->ActiveSelf()) << name << " waits to be opened";
    }
    EXPECT_EQ(hub->rateUsPopup->starImages.size(), 5u);
    EXPECT_EQ(hub->exitPanelPopup->dayDropDown->options.size(), 2u);
    EXPECT_EQ(hub->exitPanelPopup->hourDropDown->options.size(), 24u);
    // Index 8 gives hour 8 + 1 = 9, shown as "09:00". By the same rule index 0 is hour 1 and index
    // 23 is hour 24.
    EXPECT_EQ(hub->exitPanelPopup->hourDropDown->options[8].text, "09:00") << "entry i is the hour i + 1";
    EXPECT_TRUE(hub->exitPanelPopup->methodAfterYes) << "yes quits";
    auto& settings = *ui.topBar->settingsPanel;
    EXPECT_EQ(settings.checkBoxSprites.size(), 6u);
    EXPECT_EQ(settings.SettingSliders.size(), 2u);
    // Stops the test on a wrong count, so that reading options[0] cannot go past the end of an
    // empty list.
    ASSERT_EQ(settings.regionSelectDropdown->options.size(), 3u);
    EXPECT_EQ(settings.regionSelectDropdown->options[0].text, "ASIA");
    EXPECT_EQ(hub->newsFeedUiPanel->slidePanel.size(), 4u);
    EXPECT_EQ(hub->newsFeedUiPanel->panelSlider.size(), 4u);
    ASSERT_TRUE(hub->newsFeedUiPanel->notificationPrefab);
    EXPECT_EQ(ui.share->myScreenShot->GetComponent<frontend::ScreenShot>()->unlockedGunsImage.size(), 5u);
    EXPECT_TRUE(frontend::NativeSettingApp::Instance.Get().Get());
    EXPECT_TRUE(frontend::MainMenuRecommendItem::Instance.Get().Get());

    // Every button does something, and every translated label has a term in the files.
    for (auto& [name, screen] : Screens()) {
        // The screens are still closed at this point, so the search passes true to take in
        // inactive children as well.
        for (auto* button : screen->GetComponentsInChildren<engine::Button>(true)) {
            if (button->Object().Name() == "OfferRow") continue;  // each copy gets its offer's action
            EXPECT_FALSE(button->onClick.Empty()) << name << ": " << PathOf(button->Object());
        }
        for (auto* label : screen->GetComponentsInChildren<engine::LocalizedText>(true))
            EXPECT_TRUE(device_.Texts().Has(label->term)) << name << ": " << label->term;
    }
}

TEST_F(MenuScreens, OpeningTheScreensFillsThem) {
    hub->newsFeedUiPanel->Object().SetActive(true);
    Frame();
    EXPECT_GE(hub->newsFeedUiPanel->content->ChildCount(), 2) << "offers are listed";
    // The news feed is closed through its own OnDisableUI, while the profile and the card are
    // closed by switching their objects off.
    hub->newsFeedUiPanel->OnDisableUI();
    hub->profilePanel->Object().SetActive(true);
    Frame();
    EXPECT_EQ(hub->profilePanel->PlayerName->text, "Ember");
    EXPECT_EQ(hub->profilePanel->gunImage.size(), 4u) << "the four weapons held";
    hub->profilePanel->Object().SetActive(false);
    // No frame runs between the closing and this check, so the locked guns must leave the store
    // during SetActive(false) itself.
    EXPECT_EQ(hub->profilePanel->lockedGunStor->GetTransform().ChildCount(), 0) << "closing puts them back";
    ui.share->myScreenShot->SetActive(true);
    Frame();
    // The reference stays good when the card is closed and reopened, since the component remains
    // on the same object; the Spanish checks below use it again.
    auto& card = *ui.share->myScreenShot->GetComponent<frontend::ScreenShot>();
    EXPECT_EQ(card.playerNameText->text, "Ember Fox");
    EXPECT_TRUE(card.bestWeapon->Object().ActiveSelf());
    ui.share->myScreenShot->SetActive(false);

    // The card and the profile speak the player's language.
    device_.Texts().SetLanguage("es");
    ui.share->myScreenShot->SetActive(true);
    // rfind with position 0 is a starts-with test: "Nivel 3" gives 0 and passes, "Level 3" gives
    // npos and fails. No frame runs after the reopening, so the text must be rewritten as the card
    // becomes active.
    EXPECT_EQ(card.playerLevelText->text.rfind("Nivel ", 0), 0u) << card.playerLevelText->text;
    EXPECT_NE(card.roundPlayedText->text.find("<size=20>Partidas</size>"), std::string::npos);
    EXPECT_NE(card.killValueText->text.find("<size=20>Bajas</size>"), std::string::npos);
    EXPECT_NE(card.roundWonText->text.find("<size=20>Ganadas</size>"), std::string::npos);
    hub->profilePanel->Object().SetActive(true);
    EXPECT_EQ(hub->profilePanel->playerIdText->text, "ID: Soldado");
}

// Three languages, eight screens and three shapes make 72 layouts, each checked with only its own
// screen opened by the loop.
TEST_F(MenuScreens, NothingOverlapsOrIsCutOffAtAnyShape) {
    const char* keep = std::getenv("QM_KEEP_PICTURES");
    auto folder = std::filesystem::temp_directory_path() / "qm_menu_screens";
    std::filesystem::create_directories(folder);
    // The variable only has to exist, even with an empty value. Without it the offscreen start is
    // never tried, and if that start fails the layouts are still checked, just without pictures.
    bool pictures = keep && static_cast<bool>(engine::RenderService::Current().StartOffscreen(1280, 720));
    for (const char* language : {"en", "es", "ru"}) {
        device_.Texts().SetLanguage(language);
        for (auto& [name, screen] : Screens()) {
            screen->SetActive(true);
            // The card's parent is switched on too, because the card's own flag does not change
            // the object above it. The end of the turn closes only the card.
            if (name == "share") ui.share->myScreenShot->GetTransform().Parent()->Object().SetActive(true);
            for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}}) {
                SCOPED_TRACE(std::string(language) + " " + name + " " + std::to_string(w) + "x" + std::to_string(h));
                // The offscreen target is restarted at the size about to be laid out, so that
                // picture and layout have the same shape.
                if (pictures) engine::RenderService::Current().StartOffscreen(w, h);
                Show(w, h);
                std::vector<std::string> faults;
                Rect screenRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
                CheckLayout(*screen, screenRect, {}, faults);
                // ADD_FAILURE does not end the test, so one run lists the faults of all the
                // languages, screens and shapes.
                for (auto& f : faults) ADD_FAILURE() << f;
                // Spanish layouts are checked but not pictured. A file name joins screen, language
                // and size, as in "exit_ru_1600x720.png", so no two pictures of a run share one.
                if (pictures && std::string(language) != "es") {
                    engine::Texture picture;
                    if (engine::Screenshot::CaptureTexture(picture))
                        engine::Screenshot::WritePng(picture,
                                                     folder / (name + "_" + language + "_" + std::to_string(w) + "x" +
                                                               std::to_string(h) + ".png"));
                }
            }
            screen->SetActive(false);
        }
    }
    // The folder is created on every run, so it is removed here whenever pictures were not asked
    // for.
    if (!keep) std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace screens_content_test
