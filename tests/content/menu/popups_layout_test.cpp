// The menu's top bar and popups as built: each wired to its hub reference and buttons, and laid out
// at 4:3, 16:9 and 20:9 with no visible text or button leaving the screen, overflowing its box or
// overlapping another (a label on its own button aside). With QM_MENU_SHOTS naming a folder each
// one is also written as a picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "content/hud/match_hud.h"
#include "content/menu/menu_scene.h"
#include "content/layout_check.h"
#include "content/terms.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/storage/preferences.h"
#include "engine/system/system_links.h"
#include "engine/text/localization.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/level_up_popup.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/reward_popups.h"
#include "game/services/ads.h"

namespace popups_layout_test {

namespace {

using namespace layoutcheck;

using engine::SceneObject;

/// The top bar and the popups on one screen canvas, as the menu builds them.
class MenuPopups : public enginetest::DeviceTest {
protected:
    // The screen size and the links are stored before anything is built, so the builders find them
    // in place. The roots follow the hub, and the builders come last because they hang their
    // widgets under those roots. `links` is off by default, which gives the tests a menu without
    // page or store addresses.
    explicit MenuPopups(int width = 1280, int height = 720, bool links = false) : width_(width), height_(height) {
        engine::Screen::SetSize(width, height);
        content::InstallTerms(device_);
        if (links) {
            device_.Prefs().SetString("Link.facebook", "https://example.org/quellamorne");
            device_.Prefs().SetString("Link.store", "https://example.org/store/quellamorne");
        }
        owner = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        // The menu hub as the match half makes it, with its pictures (the level medals among them).
        hub = &content::matchhud::EnsureMatchHud();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        content::menu::BuildTopBar(ui);
        content::menu::BuildMessagePopups(ui);
        content::menu::BuildRewardPopups(ui);
        content::menu::BuildCratePopup(ui);
        content::menu::BuildLevelUpPopups(ui);
        content::menu::BuildWeaponShop(ui);
        content::menu::BuildStore(ui);
        // This popup is looked up in the tree instead of being taken from the hub. The `true`
        // includes inactive objects, without which a closed popup would not be found.
        crate = ui.popupsRoot->Object().GetComponentInChildren<frontend::CratePopup>(true);
        Frame();
    }

    // Advances in steps of a thirtieth of a second until the time is reached, so half a second
    // takes about 15 frames. Small steps let slides and fades run as they do in play, where one
    // long step would jump over them.
    void Settle(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 30) Frame(1.f / 30);
    }
    /// The faults of the screen now, and its picture when asked for.
    void Look(const std::string& what) {
        // The picture is taken before the layout is judged, so a failing screen leaves one too.
        // The name joins what is shown and the size, as in "crate-1280x720.png", which keeps the
        // three shapes from overwriting each other.
        if (const char* folder = std::getenv("QM_MENU_SHOTS"))
            engine::Screenshot::Capture(std::string(folder) + "/" + what + "-" + std::to_string(width_) + "x" +
                                        std::to_string(height_) + ".png");
        // All faults of one look are joined into a single failure that names the popup and the
        // size. The check does not stop the test, so the popups after it are still looked at.
        std::string all;
        for (const std::string& f : LayoutFaults(static_cast<float>(width_), static_cast<float>(height_)))
            all += "\n  " + f;
        EXPECT_TRUE(all.empty()) << what << " at " << width_ << "x" << height_ << ":" << all;
    }

    int width_, height_;
    content::menu::MenuUi ui;
    foundation::DataManager* owner = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    frontend::CratePopup* crate = nullptr;
};

// Besides the references, this follows two wires from end to end: the queue must return the same
// panel object the hub holds, and the OK button must close its popup through its click event, not
// through a direct call to the handler.
TEST_F(MenuPopups, EachPopupIsBuiltAndHeldByTheHub) {
    frontend::MainMenuManager& hub = *this->hub;
    EXPECT_TRUE(hub.mainMenuHeading);
    EXPECT_TRUE(hub.popupSequencers);
    EXPECT_TRUE(hub.errorPopup);
    EXPECT_TRUE(hub.twoButtonPopup);
    EXPECT_TRUE(hub.rewardPopup);
    EXPECT_TRUE(hub.rewardFromServerPopup);
    EXPECT_TRUE(hub.watchVideoRewardsPopup);
    EXPECT_TRUE(hub.videoNotAvailablePopup);
    EXPECT_TRUE(hub.claimDiamondOfferPopup);
    EXPECT_TRUE(hub.levelUpgradePopup);
    EXPECT_TRUE(hub.globalRank);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(services::HeyzapAdManager::Instance.Get().Get());
    // The queue knows the level-up popup's panel; the top bar's counters and buttons are wired.
    EXPECT_EQ(hub.popupSequencers->GetPopupOfName("LevelUpgradePopup").popupPanel.Get(),
              &hub.levelUpgradePopup->Object());
    frontend::MainmenuHeading& bar = *hub.mainMenuHeading;
    ASSERT_EQ(bar.AllMainmenuText.size(), 4u);
    for (const auto& text : bar.AllMainmenuText) EXPECT_TRUE(text);
    EXPECT_TRUE(bar.playerName && bar.NewMedalImage && bar.LevelIndicaterSlider && bar.settingButton &&
                bar.Exitbuttons && bar.Backbuttons && bar.FbBtn && bar.centerHeadding);
    // The error popup's OK closes it.
    hub.errorPopup->OpenErrorPopup("roomFull");
    // The popup is opened with a key and must show the sentence behind it, which depends on the
    // terms installed by the fixture.
    EXPECT_EQ(hub.errorPopup->descriptionText->text, "This game is full.");
    auto* ok = hub.errorPopup->Object().GetComponentInChildren<engine::Button>();
    ASSERT_NE(ok, nullptr);
    ok->onClick.Invoke();
    EXPECT_FALSE(hub.errorPopup->Object().ActiveSelf());
}

// Exists because the links must be stored before the top bar and popups are built, and a test body
// runs only after that. The size stays at the default 1280 by 720.
class MenuPopupsWithLinks : public MenuPopups {
protected:
    MenuPopupsWithLinks() : MenuPopups(1280, 720, true) {}
};

// The reward's picture and the level-up's rewards slide in each time their popup opens, briefly,
// and wait hidden at their start while it is closed.
TEST_F(MenuPopups, RewardsSlideIntoPlaceEachTimeTheirPopupOpens) {
    // The entries hold functions, not pointers, so opening, closing and finding the element happen
    // when the loop reaches them. `delay` is how long the element waits after opening before it
    // moves.
    struct Intro {
        const char* what;
        std::function<void()> open, close;
        std::function<SceneObject*()> element;
        float delay;  ///< seconds before it moves
    };
    const Intro intros[] = {
        {"reward picture", [&] { hub->rewardPopup->OpenDailyBonusPopup("Gift", "Popup/Exp", {}, "CLOSE"); },
         [&] { hub->rewardPopup->OnCloseButtonClicked(); }, [&] { return &hub->rewardPopup->rewardImage->Object(); },
         0},
        {"level-up rewards", [&] { hub->levelUpgradePopup->Object().SetActive(true); },
         [&] { hub->levelUpgradePopup->OnCloseButtonClick(); },
         [&] { return hub->levelUpgradePopup->CaseValueText->Object().Parent()->Parent()->Parent()->Parent(); }, 0.2f},
    };
    // Each popup is opened twice, since an intro that only plays the first time would pass a
    // single showing. The position is read three times per showing: on the way, at rest, and after
    // closing.
    for (const Intro& intro : intros) {
        SCOPED_TRACE(intro.what);
        SceneObject& element = *intro.element();
        EXPECT_FALSE(element.ActiveSelf()) << "hidden until its popup first opens";
        for (int showing = 0; showing < 2; ++showing) {
            intro.open();
            // Reaches a point 0.1 s into the slide: 0.1 s after opening for the reward picture,
            // and 0.3 s for the level-up rewards with their delay of 0.2 s.
            for (float t = 0; t < intro.delay + 0.1f; t += 1.f / 60) Frame(1.f / 60);
            ASSERT_TRUE(element.ActiveInHierarchy());
            const engine::Vector2 moving = engine::RectOf(element).LocalPosition();
            for (float t = 0; t < 0.4f; t += 1.f / 60) Frame(1.f / 60);
            // Taken 0.4 s later, when the slide should be over. The ten further frames below prove
            // it, since an element still moving would drift from this point by more than 0.01.
            const engine::Vector2 rest = engine::RectOf(element).LocalPosition();
            EXPECT_GT((moving - rest).Magnitude(), 5) << "still on its way 0.1 s after it starts";
            for (int i = 0; i < 10; ++i) Frame(1.f / 60);
            EXPECT_LT((engine::RectOf(element).LocalPosition() - rest).Magnitude(), 0.01f) << "at rest";
            intro.close();
            Frame();
            EXPECT_FALSE(element.ActiveSelf());
            EXPECT_GT((engine::RectOf(element).LocalPosition() - rest).Magnitude(), 5) << "back at its start";
        }
    }
}

// The plain fixture stores no links, so both widgets must hide themselves: the page button when
// the bar is shown, and the store button when the update message is set.
TEST_F(MenuPopups, WithoutAddressesThePageButtonAndTheStoreLinkStayHidden) {
    frontend::MainmenuHeading& bar = *hub->mainMenuHeading;
    bar.Object().SetActive(true);
    Frame();
    EXPECT_FALSE(bar.FbBtn->Object().ActiveSelf());
    auto* none = ui.popupsRoot->Object().GetComponentInChildren<frontend::NoInternetPopup>(true);
    ASSERT_NE(none, nullptr);
    none->SetTextMessageForUpdateAvilable("2.4");
    EXPECT_FALSE(none->updateButton->Object().ActiveSelf());
}

TEST_F(MenuPopupsWithLinks, ThePageButtonPaysItsRewardOnceAndTheStoreLinkOpensTheListing) {
    frontend::MainmenuHeading& bar = *hub->mainMenuHeading;
    bar.Object().SetActive(true);
    Frame();
    ASSERT_TRUE(bar.FbBtn->Object().ActiveSelf());
    foundation::GameData& data = owner->Gamedata();
    // The balance is compared with what it was, and the expected gain is read from the data
    // manager, so the test holds if the starting amount or the reward is changed.
    const int before = data.Diamond();
    bar.FbBtn->onClick.Invoke();
    EXPECT_EQ(data.Diamond(), before + owner->diamondRewardFirstLogin);
    EXPECT_EQ(data.FbLikeReward(), 1);
    EXPECT_FALSE(bar.FbBtn->Object().ActiveSelf());
    hub->watchVideoRewardsPopup->OnCloseButtonClicked();
    // Hiding and showing the bar makes it decide again whether the button is due. It must go by
    // the stored reward mark, since the address is still there and would bring the button back.
    bar.Object().SetActive(false);
    bar.Object().SetActive(true);
    Frame();
    EXPECT_FALSE(bar.FbBtn->Object().ActiveSelf()) << "taken once";

    auto* none = ui.popupsRoot->Object().GetComponentInChildren<frontend::NoInternetPopup>(true);
    ASSERT_NE(none, nullptr);
    none->SetTextMessageForUpdateAvilable("2.4");
    ASSERT_TRUE(none->updateButton->Object().ActiveSelf());
    none->updateButton->onClick.Invoke();
    const auto& opened = engine::SystemLinks::Of(engine::Device::Current()).Opened();
    // An ASSERT, since the two entries are read next. Exactly two also proves that building and
    // showing the menu opened no page by itself; the order is that of the two clicks.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.org/quellamorne");
    EXPECT_EQ(opened[1], "https://example.org/store/quellamorne");
}

using Shape = std::tuple<int, int>;

// Runs the same fixture once per shape. The parameter can be read in the constructor because the
// test framework sets it before it creates the fixture, so the menu is built at its final size and
// not resized afterwards.
class MenuPopupsLayout : public MenuPopups, public ::testing::WithParamInterface<Shape> {
protected:
    MenuPopupsLayout() : MenuPopups(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
    // For popups whose text is set separately from opening them. The extra frame after closing
    // lets the popup leave the screen before the next one is judged.
    void Show(SceneObject& popup, const std::string& what, float settle = 0.5f) {
        popup.SetActive(true);
        Settle(settle);
        Look(what);
        popup.SetActive(false);
        Frame();
    }
};

// Walks through the menu one screen at a time. The fault check covers the whole screen, so
// whatever was opened has to be closed before the next look, or the two would be reported as
// overlapping. Long numbers and a long name are set first to strain the counters and the name's
// column.
TEST_P(MenuPopupsLayout, TheTopBarAndEveryPopupFitTheScreen) {
    foundation::GameData& data = owner->Gamedata();
    data.SetCash(1250000);
    data.SetGold(98500);
    data.SetDiamond(1234);
    data.SetLevel(50);
    data.playerProfile.playerName = "Marguerite Longname";
    frontend::MainmenuHeading& bar = *hub->mainMenuHeading;
    bar.pageURL = "https://example.org/quellamorne";  // the page button shows too
    bar.Object().SetActive(true);
    bar.Backbuttons->Object().SetActive(true);
    Frame();
    EXPECT_EQ(bar.AllMainmenuText[0]->text, "1250000");
    // The stored name has 19 characters, and the bar shows only its first ten, "Marguerite", in
    // capitals. This is the text the column has to hold.
    EXPECT_EQ(bar.playerName->text, "MARGUERITE");
    Look("topbar");
    // The plates are pictures, not texts: the name's column keeps clear of the cash counter on its own.
    engine::Transform* player = bar.GetTransform().Find("Left/Player");
    engine::Transform* cash = bar.GetTransform().Find("Centre/Cash");
    ASSERT_TRUE(player && cash);
    const engine::Rect playerRect = engine::RectOf(player->Object()).ScreenBounds();
    const engine::Rect cashRect = engine::RectOf(cash->Object()).ScreenBounds();
    // The gap runs from the right edge of the name's column to the left edge of the cash counter
    // and must be at least 8 pixels at every shape.
    EXPECT_GE(cashRect.x - playerRect.xMax(), 8) << "the name and the cash counter touch";
    bar.Object().SetActive(false);

    hub->errorPopup->OpenErrorPopup("slowSpeedDisconnect");
    Settle(0.4f);
    Look("error");
    hub->errorPopup->OnOkButtonClicked();

    hub->twoButtonPopup->OpenConnectFBPopup();
    Settle(0.4f);
    Look("connect");
    // Opened over the previous form without closing it, as both belong to the same popup. The one
    // press of No below then closes it for both.
    hub->twoButtonPopup->OpenLogOutPopup();
    Settle(0.4f);
    Look("logout");
    hub->twoButtonPopup->OnNoButtonClicked();

    auto* none = ui.popupsRoot->Object().GetComponentInChildren<frontend::NoInternetPopup>(true);
    ASSERT_NE(none, nullptr);
    none->SetTextMessage("showInternetDefualt", true, false, true, false, {}, true);
    Show(none->Object(), "nointernet");
    none->SetTextMessage("showInternetDefualt", true, false, false, true, {}, false);
    Show(none->Object(), "nointernet-exit");
    // The fixture stores no store link here, and without an address the update button stays
    // hidden. Setting it directly puts the button into the layout that is checked.
    none->Object().GetComponent<frontend::UpdateCheckerPopUp>()->playStoreURL = "https://example.org/store";
    none->SetTextMessageForUpdateAvilable(engine::Device::Current().Texts().Get("UpdateVersion") + " 2.4");
    Show(none->Object(), "update");

    hub->rewardPopup->OpenDailyBonusPopup("You got it for 10 Minutes.", "Popup/Exp", {}, "CLOSE");
    Settle(0.4f);
    Look("reward");
    hub->rewardPopup->OnCloseButtonClicked();

    hub->rewardFromServerPopup->OpenRewardFromServerPopup("A gift for you", "Thanks for playing", 500, 100, 5);
    Settle(0.4f);
    Look("serverreward");
    hub->rewardFromServerPopup->OnCollectButtonClicked();

    hub->watchVideoRewardsPopup->OpenCashRewardPopup({}, 250, false);
    Settle(0.4f);
    Look("videoreward-cash");
    hub->watchVideoRewardsPopup->OnCloseButtonClicked();
    hub->watchVideoRewardsPopup->OpenDiamondRewardPopup({}, 5, true);
    Settle(0.4f);
    Look("videoreward-diamond");
    hub->watchVideoRewardsPopup->OnCloseButtonClicked();

    hub->videoNotAvailablePopup->OpenVideoNotAvailablePopup({});
    Settle(0.4f);
    Look("novideo");
    hub->videoNotAvailablePopup->OnLeaveButtonClicked();

    hub->claimDiamondOfferPopup->OpenClaimPopup();
    Settle(0.4f);
    Look("freediamond");
    hub->claimDiamondOfferPopup->OnCloseButtonClicked();
    // The close button does not end this popup; it leads to a second state with a layout of its
    // own, so it is looked at again. Leaving is what closes it.
    Settle(0.4f);
    Look("freediamond-miss");
    hub->claimDiamondOfferPopup->OnLeaveButtonClicked();

    crate->PopupButtonsManager(true, false);
    crate->SetTextMessage("400 Cash", "Popup/MaxCash");
    Settle(2.5f);
    Look("crate");
    crate->OnPressedPopupCancelButton();

    // The totals and the new level go in before the popup is activated, so they are there when it
    // fills its texts. Its rewards start late and slide in, hence the longer wait before the look.
    hub->levelUpgradePopup->totalCash = 51000;
    hub->levelUpgradePopup->totalGold = 10200;
    engine::Device::Current().Prefs().SetInt("NewLevel", 50);
    hub->levelUpgradePopup->Object().SetActive(true);
    Settle(3);
    Look("levelup");
    hub->levelUpgradePopup->OnCloseButtonClick();

    owner->currentGlobalRank = 120;
    hub->globalRank->EnableInUi();
    Settle(1.2f);
    Look("globalrank");
    hub->globalRank->DisableInUi();

    economy::InAppPurchaseUI& store = *hub->inAppPurchaseUiPanel;
    store.EnableInUI();
    Settle(0.4f);
    Look("store");
    store.OnDiamondButtonClicked();
    Settle(0.2f);
    Look("store-diamonds");
    store.DisableInUI();
    hub->notEnoughCashPopup->OpenNotEnoughCashPopup();
    Settle(0.4f);
    Look("nocash");
    hub->notEnoughCashPopup->OnCloseButtonClicked();
    hub->notEnoughGoldPopup->OpenNotEnoughGoldPopup();
    Settle(0.4f);
    Look("nogold");
    hub->notEnoughGoldPopup->OnCloseButtonClicked();
    hub->notEnoughDiamondPopup->OpenNotEnoughDiamondPopup();
    Settle(0.4f);
    Look("nodiamond");
    hub->notEnoughDiamondPopup->OnCloseButtonClicked();

    // The weapon screen on the equipped weapon, on one to buy, and on equipment.
    economy::GunSelectScripts& weapons = *hub->gunSelectScript;
    // The weapon data is loaded before the screen opens, and the weapon is chosen only once it is
    // open. Buying follows from that choice, so these calls cannot be reordered without looking at
    // a different weapon or state.
    weapons.InitWeaponData();
    weapons.EnableInUi();
    Settle(0.2f);
    Look("weapons");
    weapons.GunSelectButton("KrissVector");
    Settle(0.2f);
    Look("weapons-buy");
    weapons.OnBuyButtonPressed();
    Settle(2);
    Look("weapons-bought");
    weapons.OnOkButtonClick();
    weapons.OnEquipmentButtonClicked();
    Settle(0.2f);
    Look("weapons-equipment");
    weapons.DisableInUi();

    // The advert comes last and is skipped once it has been looked at, so no clip is left running
    // when the test ends. The empty callback is enough, as only the layout is checked here.
    services::HeyzapAdManager& ads = *services::HeyzapAdManager::Instance.Get().Get();
    Frame();
    ads.ViewRewardBasedVideo([] {}, {}, true, "freeCash");
    Settle(1);
    Look("advert");
    ads.Clip().Skip();
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuPopupsLayout,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1600, 720}), [](const auto& info) {
                             // Names each run by its size, as in "1024x768", so a failure tells
                             // the shape at once. The test framework accepts only letters, digits
                             // and underscores here, which is why the two numbers are joined by an
                             // "x".
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace

}  // namespace popups_layout_test
