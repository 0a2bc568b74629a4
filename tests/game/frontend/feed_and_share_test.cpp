// The news feed's offers, carousel and slide links; the share card and its capture; the profile.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/system/system_links.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/frontend/news_feed.h"
#include "game/frontend/profile.h"
#include "game/frontend/screenshot_share.h"
#include "game/services/my_fb.h"
#include "screens_fixture.h"

namespace screenstest::feed_and_share_test {
namespace {

using engine::SceneObject;

// Wires a news feed panel by hand and leaves it switched off. A test that needs rows switches it
// on and then runs the phone for a moment before it reads them.
class Feed : public ::testing::Test {
protected:
    Feed() {
        auto& object = SceneObject::Create("NewsFeedPanel");
        // Switched off before the component is added, so that enabling cannot run while content,
        // template and slides are still unset.
        object.SetActive(false);
        feed = &object.AddComponent<frontend::NewsFeedPanel>();
        feed->content = &SceneObject::Create("Rows", &object.GetTransform()).GetTransform();
        // The template row hangs under the panel and not under content, so Rows() does not count
        // it.
        auto& row = SceneObject::Create("Row", &object.GetTransform());
        row.SetActive(false);
        auto& prefab = row.AddComponent<frontend::NotificationPrefab>();
        prefab.headingText = &SceneObject::Create("Heading", &row.GetTransform()).AddComponent<engine::Text>();
        prefab.clickBtn = &row.AddComponent<engine::Button>();
        feed->notificationPrefab = &prefab;
        // Slides and dots are paired by index, 0 to 3, which makes 3 the slide that the carousel
        // wraps to.
        for (int i = 0; i < 4; ++i) {
            feed->slidePanel.emplace_back(&SceneObject::Create("Slide" + std::to_string(i), &object.GetTransform()));
            feed->panelSlider.emplace_back(
                &SceneObject::Create("Dot" + std::to_string(i), &object.GetTransform()).AddComponent<engine::Image>());
        }
        feed->selecterSliderImage = &SceneObject::Create("Mark", &object.GetTransform()).AddComponent<engine::Image>();
        auto& data = phone.Data();
        // Pins the profile values, so the rows do not depend on what a new profile happens to
        // start with.
        data.playerProfile.hasProPackActivated = false;
        data.playerProfile.haveFreeCrate = false;
        data.SetMedKit(9);
        data.SetCash(0);
        data.SetGold(0);
    }
    int Rows() { return feed->content->ChildCount(); }
    engine::Transform& Row(int i) { return feed->content->GetChild(i); }
    // Reads through the row's own component, which works because a copied row's headingText refers
    // to the copied text and not to the template's.
    std::string Heading(int i) {
        return Row(i).Object().GetComponent<frontend::NotificationPrefab>()->headingText->text;
    }

    // The folder is declared before the phone that uses its path, so it is destroyed after it.
    // Both exist by the time the constructor body creates scene objects.
    ProfileFolder folder;
    Screens phone{folder.path};
    frontend::NewsFeedPanel* feed = nullptr;
};

TEST_F(Feed, TheVideoCrateRowIsAlwaysTheLast) {
    phone.device.Texts().AddLanguage("English", R"({"Not3":"Pro pack","Not5":"XP","Not16":"Video crate"})");
    phone.device.Texts().SetLanguage("English");
    feed->Object().SetActive(true);
    phone.Run(0.1f);
    // With a single row, being the last would prove nothing about the order.
    ASSERT_GE(Rows(), 2);
    EXPECT_EQ(Heading(Rows() - 1), "Video crate");
}

TEST_F(Feed, TheLogInOfferNeedsALoginToRun) {
    phone.device.Texts().AddLanguage("English", R"({"Not1":"Connect"})");
    phone.device.Texts().SetLanguage("English");
    // One full visit: open, read, close. The headings are copied out as strings because closing
    // removes the rows, and the run after closing lets that happen before the next visit.
    auto offers = [&] {
        feed->Object().SetActive(true);
        phone.Run(0.1f);
        std::vector<std::string> headings;
        for (int i = 0; i < Rows(); ++i) headings.push_back(Heading(i));
        feed->OnDisableUI();
        phone.Run(0.1f);
        return headings;
    };
    auto first = offers();
    EXPECT_EQ(std::count(first.begin(), first.end(), "Connect"), 0) << "no social network, no log-in row";
    // The only change between the two visits is this component, so its presence is what brings the
    // log-in row.
    SceneObject::Create("MyFB").AddComponent<services::MyFB>();
    auto second = offers();
    // Stops the test here if there are no rows, since front() on an empty vector is undefined.
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "Connect") << "the log-in row comes first";
}

TEST_F(Feed, TheBoostersSecondRefreshEndsWithThePanel) {
    phone.device.Texts().AddLanguage("English", R"({"Not5":"XP"})");
    phone.device.Texts().SetLanguage("English");
    feed->Object().SetActive(true);
    phone.Run(0.1f);
    // Stays -1 when no heading matches, and the assertion below then stops the test before Row(-1)
    // is asked for.
    int xpRow = -1;
    for (int i = 0; i < Rows(); ++i)
        if (Heading(i) == "XP") xpRow = i;
    ASSERT_GE(xpRow, 0);
    // The click sets off the refresh that is due a second later; the panel is closed before then.
    Row(xpRow).Object().GetComponent<frontend::NotificationPrefab>()->clickBtn->onClick();
    feed->OnDisableUI();
    phone.Run(0.1f);
    ASSERT_EQ(Rows(), 0) << "closing removed the rows";
    // Together with the 0.1 seconds above, this passes the moment when the refresh would have
    // rebuilt the rows.
    phone.Run(1);
    EXPECT_EQ(Rows(), 0) << "no rows are built for a closed panel";
}

TEST_F(Feed, TheCarouselWrapsBothWays) {
    feed->Object().SetActive(true);
    // From slide 0 a step back lands on 3, the last of four, and a step forward from 3 returns to
    // 0.
    feed->PreviousSlide();
    EXPECT_EQ(feed->_sliderNo, 3);
    EXPECT_TRUE(feed->slidePanel[3]->ActiveSelf());
    EXPECT_FALSE(feed->slidePanel[0]->ActiveSelf());
    // The mark is moved by giving it a new parent, the current dot, so parents are compared and
    // not positions.
    EXPECT_EQ(feed->selecterSliderImage->GetTransform().Parent(), &feed->panelSlider[3]->GetTransform());
    feed->NextSlide();
    EXPECT_EQ(feed->_sliderNo, 0);
}

TEST_F(Feed, ASlideOpensOnlyWebPages) {
    auto& object = SceneObject::Create("Slide");
    auto& slide = object.AddComponent<frontend::NewsScreens>();
    // Both http and https pass. Other schemes, a bare path and an https address with a space in it
    // are refused.
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {{"https://example.org/news", true}, {"http://example.org/a", true},
                 {"file:///etc/passwd", false},      {"mailto:someone@example.org", false},
                 {"javascript:alert(1)", false},     {"https://example.org/a b", false},
                 {"/usr/bin/xterm", false}};
    for (const Case& c : cases) {
        slide.buttonURL = c.url;
        // The list of opened addresses grows over the cases, so each case is judged by its
        // difference, 1 or 0.
        auto before = engine::SystemLinks::Of(phone.device).Opened().size();
        slide.OnWatchButtonClick();
        EXPECT_EQ(engine::SystemLinks::Of(phone.device).Opened().size() - before, c.opened ? 1u : 0u) << c.url;
    }
    // Drops whatever faults the refused addresses recorded, as refusals are expected here.
    phone.device.ClearFaults();
}

TEST_F(Feed, TheLinkButtonsOpenOnlyWebAddresses) {
    auto opened = [&] { return engine::SystemLinks::Of(phone.device).Opened().size(); };
    // The address is looked up in the preferences when the button is clicked, so changing the
    // stored value between clicks is enough to test another one.
    phone.Prefs().SetString("Link.facebook", "https://example.org/quella-morne");
    feed->FacebookButtonClicked();
    EXPECT_EQ(opened(), 1u);
    for (const char* address : {"file:///etc/passwd", "mailto:someone@example.org", "xterm -e sh"}) {
        phone.Prefs().SetString("Link.support", address);
        feed->SupportButtonClicked();
        // The count stays at the 1 left by the first button, so a refused address must add
        // nothing.
        EXPECT_EQ(opened(), 1u) << address;
    }
    phone.Prefs().SetString("Link.support", "");
    feed->SupportButtonClicked();
    EXPECT_EQ(opened(), 1u) << "no address, nothing opened";
    phone.device.ClearFaults();
}

TEST_F(Feed, ASlidesButtonShowsOnlyWithAnAddressFromItsPageOrTheLinksFile) {
    auto& object = SceneObject::Create("Slide");
    auto& slide = object.AddComponent<frontend::NewsScreens>();
    // The number selects the stored address: slide 2 reads Link.newsPage2.
    slide.newsScreen = 2;
    slide.watchButton = &SceneObject::Create("Watch", &object.GetTransform());
    auto opened = [&] { return engine::SystemLinks::Of(phone.device).Opened().size(); };
    // The cases run through no address, one from the links only, and both at once, where the
    // page's own address wins.
    struct Case {
        const char* page;   ///< the slide's page address
        const char* links;  ///< the second slide's address among the links
        const char* shown;  ///< what the button opens; empty when it is hidden
    } cases[] = {{"", "", ""},
                 {"", "https://example.org/friends", "https://example.org/friends"},
                 {"https://example.org/page", "https://example.org/friends", "https://example.org/page"}};
    for (const Case& c : cases) {
        phone.Prefs().SetString("Link.newsPage2", c.links);
        // Without this the address from the previous case would still be set, and could pass for
        // one that this case supplies.
        slide.buttonURL.clear();
        // Position 3 holds the page address and position 4 the flags for the button's face.
        slide.newsInfo = {"T", "D", "Watch", c.page, "00"};
        slide.newsScreenSet();
        // Looks at the first character: an empty string begins with the terminating zero, which
        // means the button is expected to be hidden.
        EXPECT_EQ(slide.watchButton->ActiveSelf(), *c.shown != 0) << c.page << " / " << c.links;
        const std::size_t before = opened();
        // The handler is called even when the button is hidden, so it must open nothing by itself
        // when there is no address.
        slide.OnWatchButtonClick();
        if (*c.shown) {
            ASSERT_EQ(opened(), before + 1) << c.links;
            EXPECT_EQ(engine::SystemLinks::Of(phone.device).Opened().back(), c.shown);
        } else {
            EXPECT_EQ(opened(), before);
        }
    }
}

TEST_F(Feed, SlideFlagsChooseTheButtonFace) {
    auto& object = SceneObject::Create("Slide");
    auto& slide = object.AddComponent<frontend::NewsScreens>();
    slide.newsScreen = 0;  // keeps the scene's page
    slide.youtubLogo = &SceneObject::Create("Logo", &object.GetTransform()).AddComponent<engine::Image>();
    slide.youtubeIcon = &SceneObject::Create("Icon", &object.GetTransform()).AddComponent<engine::Image>();
    slide.watchButtonText = &SceneObject::Create("With", &object.GetTransform()).AddComponent<engine::Text>();
    slide.iconLessWatchButtonText = &SceneObject::Create("Less", &object.GetTransform()).AddComponent<engine::Text>();
    // With 01 the logo goes, while the icon and the text beside it stay. The objects begin
    // switched on, so the hidden ones were turned off by the call.
    slide.newsInfo = {"T", "D", "Watch", "https://example.org", "01"};
    slide.newsScreenSet();
    EXPECT_FALSE(slide.youtubLogo->Object().ActiveSelf());
    EXPECT_TRUE(slide.youtubeIcon->Object().ActiveSelf());
    EXPECT_TRUE(slide.watchButtonText->Object().ActiveSelf());
    EXPECT_FALSE(slide.iconLessWatchButtonText->Object().ActiveSelf());
    EXPECT_EQ(slide.buttonURL, "https://example.org");
    // One character instead of two makes the flag unknown. The logo, hidden by the first call, is
    // switched on by hand so that a call that leaves it alone can be told from one that hides it
    // again.
    slide.newsInfo[4] = "1";
    slide.youtubLogo->Object().SetActive(true);
    slide.newsScreenSet();
    EXPECT_TRUE(slide.youtubLogo->Object().ActiveSelf()) << "an unknown flag keeps the scene's look";
}

// Card and notice begin hidden, so a test that finds one showing knows the share brought it up.
// The callback stands in for the platform's sharing and records just the path.
class Share : public ::testing::Test {
protected:
    Share() {
        auto& object = SceneObject::Create("Share");
        share = &object.AddComponent<frontend::ScreenshotShare>();
        share->myScreenShot = &SceneObject::Create("Card", &object.GetTransform());
        share->myScreenShot->SetActive(false);
        share->savedNotice = &SceneObject::Create("Notice", &object.GetTransform());
        share->savedNotice->SetActive(false);
        share->savedPathText =
            &SceneObject::Create("Path", &share->savedNotice->GetTransform()).AddComponent<engine::Text>();
        share->shared = [this](const std::string&, const std::string& path) { sharedPaths.push_back(path); };
    }
    ProfileFolder folder;
    Screens phone{folder.path};
    frontend::ScreenshotShare* share = nullptr;
    std::vector<std::string> sharedPaths;
};

TEST_F(Share, AFailedCaptureGivesUpHidesTheCardAndTurnsTheScreenBack) {
    // Reports failure and writes no file, so no picture turns up however long the component waits.
    share->capture = [](const std::filesystem::path&) { return false; };
    share->ShareScreenshotWithText();
    // Half a second in, the attempt is still under way: the card shows and the screen is upright.
    phone.Run(0.5f);
    EXPECT_TRUE(share->myScreenShot->ActiveSelf());
    EXPECT_EQ(share->orientation, frontend::ScreenOrientation::Portrait);
    // Waits by the component's own timeout plus two seconds, so a changed timeout needs no change
    // here.
    phone.Run(share->captureTimeout + 2);
    EXPECT_FALSE(share->myScreenShot->ActiveSelf());
    EXPECT_EQ(share->orientation, frontend::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(sharedPaths.empty());
    EXPECT_FALSE(share->savedNotice->ActiveSelf());
}

TEST_F(Share, ALeftoverPictureIsReplacedAndTheNewPathIsShown) {
    auto leftover = phone.device.ProfileFolder() / "screenshot.png";
    // The temporary stream closes at the end of this statement, so the old file is complete on
    // disk before the share begins.
    std::ofstream(leftover) << "old";
    bool sawOld = false;
    share->capture = [&](const std::filesystem::path& p) {
        // Has to be asked before the new picture is written, because the same path exists from
        // then on in either case.
        sawOld = std::filesystem::exists(p);
        std::ofstream(p) << "new";
        return true;
    };
    share->ShareScreenshotWithText();
    phone.Run(2);
    EXPECT_FALSE(sawOld) << "the old picture went first";
    ASSERT_EQ(sharedPaths.size(), 1u);
    // The new picture takes the same path as the old one, so only the check inside the capture
    // tells them apart.
    EXPECT_EQ(sharedPaths[0], leftover.string());
    EXPECT_TRUE(share->savedNotice->ActiveSelf());
    EXPECT_EQ(share->savedPathText->text, leftover.string());
    EXPECT_FALSE(share->myScreenShot->ActiveSelf());
}

TEST(Profile, ShowsTheFirstWordTheBarAndTheBestWeapon) {
    ProfileFolder folder;
    Screens phone(folder.path);
    auto& data = phone.Data();
    data.playerProfile.playerName = "Blue Fox";
    data.SetLevel(1);
    // More than the 480 that level 1 asks for, so the ratio shows 480/480 and not 900/480.
    data.SetExperience(900);
    // Equal counts, with AKM added first, decide which weapon wins a tie.
    data.killCount.Add("AKM", 5);
    data.killCount.Add("MK18", 5);
    auto& object = SceneObject::Create("Profile");
    // Stays off until the texts and the slider are connected, because switching it on is what
    // fills them in.
    object.SetActive(false);
    auto& panel = object.AddComponent<frontend::ProfileScript>();
    auto text = [&](const char* name) {
        return &SceneObject::Create(name, &object.GetTransform()).AddComponent<engine::Text>();
    };
    panel.PlayerName = text("Name");
    panel.playerIdText = text("Id");
    panel.currentLevelNo = text("Level");
    panel.nextLevelNo = text("Next");
    panel.expRation = text("Ratio");
    panel.expSlider = &SceneObject::Create("Bar", &object.GetTransform()).AddComponent<engine::Slider>();
    auto& stats =
        SceneObject::Create("Stats", &object.GetTransform()).AddComponent<frontend::PlayerProfileStatistics>();
    stats.bestWeaponNameText = text("Best");
    stats.nobestWeaponText = text("NoBest");
    stats.bestWeaponImage = &SceneObject::Create("BestImage", &object.GetTransform()).AddComponent<engine::Image>();
    object.SetActive(true);
    EXPECT_EQ(panel.PlayerName->text, "Blue");
    EXPECT_EQ(panel.playerIdText->text, "ID: Soldier");
    EXPECT_EQ(panel.currentLevelNo->text, "1");
    EXPECT_EQ(panel.nextLevelNo->text, "2");
    EXPECT_EQ(panel.expRation->text, "480/480") << "the bar is full at the requirement";
    // A reverse search limited to position 0 asks whether the text starts with a colon and a
    // space.
    EXPECT_EQ(stats.bestWeaponNameText->text.rfind(": ", 0), 0u);
    // MK18 does not contain AK, so finding it is enough to show which of the two was chosen.
    EXPECT_NE(stats.bestWeaponNameText->text.find("AK"), std::string::npos) << "the first of equal counts";
    EXPECT_FALSE(stats.nobestWeaponText->Object().ActiveSelf());
}

TEST(Profile, OffersTheLogInOnlyWhenThereIsOneToRun) {
    ProfileFolder folder;
    Screens phone(folder.path);
    auto& object = SceneObject::Create("Profile");
    object.SetActive(false);
    auto& panel = object.AddComponent<frontend::ProfileScript>();
    panel.fbConnectButton = &SceneObject::Create("Connect", &object.GetTransform()).AddComponent<engine::Button>();
    object.SetActive(true);
    EXPECT_FALSE(panel.fbConnectButton->Object().ActiveSelf());
    // Called directly although the button is hidden: without a login the press must not leave the
    // dashboard.
    panel.FBConnectButtonPressed();
    EXPECT_TRUE(phone.hub->Object().ActiveSelf()) << "no login started, the dashboard stays";
    // The button's state is settled when the panel is enabled, so the panel has to go off and on
    // to notice the new component.
    object.SetActive(false);
    SceneObject::Create("MyFB").AddComponent<services::MyFB>();
    object.SetActive(true);
    EXPECT_TRUE(panel.fbConnectButton->Object().ActiveSelf());
}

}  // namespace
}  // namespace screenstest::feed_and_share_test
