// The exit popup's reminder choice, the rating popup's links and count, the name popup.

#include <gtest/gtest.h>

#include "engine/system/system_links.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/name_rate_exit_popups.h"
#include "game/services/local_notifications.h"
#include "screens_fixture.h"

namespace screenstest::small_popups_test {
namespace {

using engine::SceneObject;

// The exit popup with its two dropdowns, wired by hand. A test calls Open to set the clock and
// show the popup, acts on it, and then reads the scheduled reminder back from the notice service.
class ExitPopup : public ::testing::Test {
protected:
    ExitPopup() {
        auto& object = SceneObject::Create("ExitPanelPopup");
        // Kept inactive while the dropdowns are wired, so that the activation in Open finds them
        // filled.
        object.SetActive(false);
        popup = &object.AddComponent<frontend::ExitPanelPopup>();
        popup->dayDropDown = &SceneObject::Create("Day", &object.GetTransform()).AddComponent<engine::Dropdown>();
        popup->dayDropDown->AddOptions({"Today", "Tomorrow"});
        popup->hourDropDown = &SceneObject::Create("Hour", &object.GetTransform()).AddComponent<engine::Dropdown>();
        // Entries count from 0 and hours from 1, so entry 8 is "9:00", entry 20 is "21:00" and
        // entry 23 is "24:00".
        for (int h = 1; h <= 24; ++h) popup->hourDropDown->AddOptions({std::to_string(h) + ":00"});
        popup->methodAfterYes = [this] { ++quits; };
    }
    void Open(int hour, int minute) {
        // The clock goes first because the proposed day and hour depend on it when the popup is
        // activated.
        phone.At(2026, 12, 29, hour, minute);
        popup->Object().SetActive(true);
    }
    /// Hours from now to the pending reminder, or -1.
    double ReminderHours() {
        // Takes the first notice with the reminder's id and measures from the device's clock, not
        // the machine's, so the result is exact on virtual time.
        for (auto& n : services::NoticeService::Pending())
            if (n.id == static_cast<int>(services::TypedNotification::RemindMe))
                return engine::TimeSpan(n.dueUtcTicks - phone.device.Time().UtcTicks()).TotalHours();
        return -1;
    }

    // Declared before `phone`, so the folder exists when the device opens on it and is removed
    // only after the device is gone.
    ProfileFolder folder;
    Screens phone{folder.path};
    frontend::ExitPanelPopup* popup = nullptr;
    int quits = 0;
};

TEST_F(ExitPopup, ProposesTheNextNineOrTwentyOneAndRemindsThatManyHoursAhead) {
    struct Case {
        int hour, minute, day, hourEntry;
        // At 8:30 the next choice is 9:00 (9 - 8 = 1), at 15:10 it is 21:00 (21 - 15 = 6), and at
        // 22:05 it is 9:00 tomorrow (24 + 9 - 22 = 11). Minutes do not enter the count.
        double hoursAhead;
    } cases[] = {{8, 30, 0, 8, 1}, {15, 10, 0, 20, 6}, {22, 5, 1, 8, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        Open(c.hour, c.minute);
        EXPECT_EQ(popup->dayDropDown->Value(), c.day);
        EXPECT_EQ(popup->hourDropDown->Value(), c.hourEntry);
        // The passes share one device, and ReminderHours stops at the first match, so the next
        // check also needs the earlier pass's reminder to be gone or replaced.
        popup->ClickOnYesButton();
        // The delay is in whole hours, counted from the current hour.
        EXPECT_NEAR(ReminderHours(), c.hoursAhead, 1e-6);
        EXPECT_FALSE(popup->Object().ActiveSelf());
    }
    EXPECT_EQ(quits, 3) << "each yes ends in quitting";
}

TEST_F(ExitPopup, APastHourOfTodayGoesBackToTheDefaultButTomorrowKeepsIt) {
    Open(15, 10);
    popup->hourDropDown->SetValue(10);  // 11:00, gone today
    // Called directly, since the fixture connects no listener to the dropdown. At 15:10 the choice
    // of 11:00 has passed, so entry 20 (21:00) returns.
    popup->OnClickHourDropDown();
    EXPECT_EQ(popup->hourDropDown->Value(), 20);

    popup->dayDropDown->SetValue(1);
    popup->hourDropDown->SetValue(10);  // 11:00 tomorrow is ahead
    popup->OnClickHourDropDown();
    EXPECT_EQ(popup->dayDropDown->Value(), 1);
    EXPECT_EQ(popup->hourDropDown->Value(), 10);
    popup->ClickOnYesButton();
    // From 15:00 today to 11:00 tomorrow is 24 + 11 - 15 = 20 hours.
    EXPECT_NEAR(ReminderHours(), 20, 1e-6);
}

TEST_F(ExitPopup, TodayChosenAfterTheDefaultMovedToTomorrowIsADayAheadNotInThePast) {
    Open(22, 5);
    // The case only means something if the default has already moved to tomorrow, so the test
    // stops here otherwise.
    ASSERT_EQ(popup->dayDropDown->Value(), 1);
    // Changing the day without notifying listeners leaves the hour as it was. 9:00 today is 9 - 22
    // = -13 hours away, and a day added makes the expected 11.
    popup->dayDropDown->SetValueWithoutNotify(0);  // today, 9:00 stays chosen
    popup->ClickOnYesButton();
    EXPECT_NEAR(ReminderHours(), 11, 1e-6);
}

TEST_F(ExitPopup, NoClosesAndSchedulesNothing) {
    Open(15, 10);
    popup->ClickOnNoButton();
    EXPECT_FALSE(popup->Object().ActiveSelf());
    EXPECT_TRUE(services::NoticeService::Pending().empty());
    EXPECT_EQ(quits, 0);
}

// The rating popup with five stars and two buttons. Both addresses are read from preferences, so a
// test can change where the popup leads without touching the popup.
class RatePopup : public ::testing::Test {
protected:
    RatePopup() {
        phone.Prefs().SetString("Link.store", "https://example.org/quella-morne");
        phone.Prefs().SetString("Link.supportMail", "help@example.org");
        auto& object = SceneObject::Create("RateUsPopup");
        object.SetActive(false);
        popup = &object.AddComponent<frontend::RateUsPopup>();
        // Stars are stored from index 0, and ClickOnStart takes that index, so the rating is the
        // index plus one.
        for (int i = 0; i < 5; ++i)
            popup->starImages.emplace_back(
                &SceneObject::Create("Star" + std::to_string(i), &object.GetTransform()).AddComponent<engine::Image>());
        popup->leaveButton = &SceneObject::Create("Leave", &object.GetTransform()).AddComponent<engine::Button>();
        popup->rateNowButton = &SceneObject::Create("Rate", &object.GetTransform()).AddComponent<engine::Button>();
    }
    // The list grows for the device's whole life and is not emptied between showings, so a test
    // compares its full size.
    const std::vector<std::string>& Opened() { return engine::SystemLinks::Of(phone.device).Opened(); }

    ProfileFolder folder;
    Screens phone{folder.path};
    frontend::RateUsPopup* popup = nullptr;
};

TEST_F(RatePopup, ThreeStarsOpenTheStorePageAndTwoTheFeedbackMail) {
    popup->Object().SetActive(true);
    EXPECT_FALSE(popup->rateNowButton->interactable) << "no rating before a star";
    // Index 2 is the third star: the rating becomes 3 and stars 0 to 2 are lit while 3 and 4 are
    // dark.
    popup->ClickOnStart(2);
    EXPECT_EQ(popup->rateValue, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(popup->starImages[i]->Object().ActiveSelf(), i <= 2) << i;
    popup->RateNowButton();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "https://example.org/quella-morne");
    // One showing alone would leave 1, as the next test's count shows; going on to the store page
    // brings the value to 10.
    EXPECT_EQ(phone.Prefs().GetInt("RateDone"), 10);

    popup->Object().SetActive(true);
    // Index 1 gives a rating of 2, which is below the store's three stars and leads to the mail
    // instead.
    popup->ClickOnStart(1);
    popup->RateNowButton();
    ASSERT_EQ(Opened().size(), 2u);
    // Subject and body are percent-encoded, with a space as %20 and a comma as %2C, so the text
    // survives inside the link.
    EXPECT_EQ(Opened()[1],
              "mailto:help@example.org?subject=Quella%20Morne%20Rate%20Report&body=Please%2C%20Let%20us%20know%20how%"
              "20can%20we%20improve%20this%20game.");
    EXPECT_FALSE(popup->Object().ActiveSelf());
}

TEST_F(RatePopup, EachShowingCountsAndALinkWithNoAddressOpensNothing) {
    phone.Prefs().SetString("Link.store", "");
    for (int i = 1; i <= 5; ++i) {
        popup->Object().SetActive(true);
        // Has to close the popup, or the next SetActive(true) would change nothing and not count
        // as a new showing.
        popup->OnNoButtonClicked();
    }
    EXPECT_EQ(phone.Prefs().GetInt("RateDone"), 5);
    popup->Object().SetActive(true);
    // Five stars choose the store side, so it is the link that decides here and not the rating.
    popup->ClickOnStart(4);
    popup->RateNowButton();
    EXPECT_TRUE(Opened().empty());
}

TEST(NamePopup, ShowsTheFirstWordAndStoresTheWholeName) {
    ProfileFolder folder;
    Screens phone(folder.path);
    phone.Data().playerProfile.playerName = "Blue Fox";
    auto& object = SceneObject::Create("EnterNamePopup");
    object.SetActive(false);
    auto& popup = object.AddComponent<frontend::EnterNamePopup>();
    popup.editBox = &SceneObject::Create("Edit", &object.GetTransform()).AddComponent<engine::InputField>();
    // The name is already in the profile by now, because the edit box is filled on activation.
    object.SetActive(true);
    EXPECT_EQ(popup.editBox->GetText(), "Blue");
    popup.editBox->SetText("Red Owl");
    // The profile takes both words while the box falls back to the first, so the full name must be
    // read from the profile and not from the box.
    popup.OnUpdateUserDisaplyName();
    EXPECT_EQ(phone.Data().playerProfile.playerName, "Red Owl");
    EXPECT_EQ(popup.editBox->GetText(), "Red");
    popup.editBox->SetText("");
    popup.OnUpdateUserDisaplyName();
    EXPECT_EQ(phone.Data().playerProfile.playerName, "Red Owl") << "an empty name is ignored";
}

TEST(NamePopup, OkEndsTheFirstRunNameStepHalfASecondLaterAndOnlyThen) {
    ProfileFolder folder;
    Screens phone(folder.path);
    auto* grenade = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf("FragGrenade");
    // The last expectation reads through this pointer, so a missing entry has to end the test
    // here.
    ASSERT_NE(grenade, nullptr);
    auto& object = SceneObject::Create("EnterNamePopup");
    auto& popup = object.AddComponent<frontend::EnterNamePopup>();
    int backs = 0;
    phone.hub->SetBackButtonPressEvent([&] { ++backs; }, true);

    phone.Prefs().SetInt("Tutorial", 1);
    popup.OnOkButtonClicked();
    // Twice the half second that the real step takes, so a delayed effect would have shown by now.
    phone.Run(1);
    EXPECT_TRUE(object.ActiveSelf()) << "after the first-run tutorial OK does nothing";
    EXPECT_EQ(backs, 0);

    phone.Prefs().SetInt("Tutorial", 0);
    // Starting from zero makes the refill to the default amount visible at the end.
    phone.Data().ammoCount.AddOrUpdate("FragGrenade", 0);
    popup.OnOkButtonClicked();
    phone.Run(0.4f);
    EXPECT_TRUE(object.ActiveSelf());
    // Brings the total to 0.6 seconds; the check at 0.4 and this one bracket the half-second
    // delay.
    phone.Run(0.2f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(backs, 1) << "the tutorial's way back to the menu ran";
    EXPECT_TRUE(phone.hub->backButtonDelegate.Empty()) << "and was cleared";
    EXPECT_EQ(phone.Data().ammoCount["FragGrenade"], grenade->ammoParameters.defaultAmmo);
}

}  // namespace
}  // namespace screenstest::small_popups_test
