// Reminders kept in the profile and shown when due, across a restart; the settings panel's steps,
// switches and region, and the settings kept across a restart.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_player.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager.h"
#include "game/frontend/settings_panel.h"
#include "game/player/player_rotation.h"
#include "game/services/local_notifications.h"
#include "screens_fixture.h"

namespace screenstest::notices_and_settings_test {
namespace {

using engine::SceneObject;
using services::NoticeService;
using services::TypedNotification;

// The title sits under the banner object, so switching that one object off hides both, which is
// what the tests read through ActiveSelf. Call it once per session, after the Screens it belongs
// to has been built.
services::LocalNoticeBanner& Banner() {
    auto& object = SceneObject::Create("Notices");
    auto& banner = object.AddComponent<services::LocalNoticeBanner>();
    banner.banner = &SceneObject::Create("Banner", &object.GetTransform());
    banner.titleText = &SceneObject::Create("Title", &banner.banner->GetTransform()).AddComponent<engine::Text>();
    return banner;
}

TEST(LocalNotices, AReminderIsKeptAcrossARestartAndShownWhenDue) {
    ProfileFolder folder;
    {
        Screens phone(folder.path);
        phone.device.Texts().AddLanguage("English", R"({"localN2":"Time for a match!","localN3":"Come back"})");
        phone.device.Texts().SetLanguage("English");
        services::LNBase::SetRemindMeForPlayNotification(engine::TimeSpan(2, 0, 0));
        auto& banner = Banner();
        phone.Run(2);
        EXPECT_FALSE(banner.Showing()) << "not yet due";
    }
    // The first Screens was destroyed at the end of the block, so the profile folder is the only
    // thing handed from one session to the next. No language is added here, so the title expected
    // below has to come from the stored notice.
    Screens again(folder.path);
    ASSERT_EQ(NoticeService::Pending().size(), 1u) << "the reminder outlived the game";
    auto& banner = Banner();
    // 2 * 3600 seconds equals the two-hour TimeSpan given when the reminder was set. The short run
    // after it gives the banner frames in which to find the notice due.
    again.device.Time().Skip(2 * 3600);
    again.Run(1.5f);
    ASSERT_TRUE(banner.Showing());
    EXPECT_EQ(banner.Showing()->id, static_cast<int>(TypedNotification::RemindMe));
    EXPECT_EQ(banner.titleText->text, "Time for a match!") << "translated when it was scheduled";
    EXPECT_TRUE(banner.banner->ActiveSelf());
    EXPECT_TRUE(NoticeService::Pending().empty()) << "shown once";
    // The wait is taken from the banner's own display time plus a second, so the check still holds
    // if that time is changed.
    again.Run(banner.showSeconds + 1);
    EXPECT_FALSE(banner.banner->ActiveSelf());
}

TEST(LocalNotices, RePlanningKeepsSixComeBackRemindersAndOneRentNotice) {
    ProfileFolder folder;
    Screens phone(folder.path);
    services::LNBase::ScheduleNonPlayingNotification();
    // The hour between the two plannings tells them apart: a reminder left over from the first
    // would be due 23 hours from now, not 24.
    phone.device.Time().Skip(3600);
    services::LNBase::ScheduleNonPlayingNotification();
    services::LNBase::ScheduleWeaponRentNotification(engine::TimeSpan(1, 0, 0), "KrissVector");
    services::LNBase::ScheduleWeaponRentNotification(engine::TimeSpan(2, 0, 0), "Saiga");
    services::LNBase::ScheduleClanTimerNotification(engine::TimeSpan(0, 15, 0), engine::TimeSpan(0, 5, 0));
    auto pending = NoticeService::Pending();
    // Seven is six come-back reminders and one rent notice, which leaves no room for a separate
    // clan timer notice.
    ASSERT_EQ(pending.size(), 7u);
    int comeBack = 0;
    for (auto& n : pending) {
        if (n.id == static_cast<int>(TypedNotification::WeaponRent)) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. The trailing space makes sure the weapon's name is a whole word.
            EXPECT_EQ(n.title.rfind("Saiga ", 0), 0u) << "the later rent replaced the first";
            continue;
        }
        ++comeBack;
    }
    EXPECT_EQ(comeBack, 6);
    auto first = std::find_if(pending.begin(), pending.end(), [](const services::PendingNotice& n) {
        return n.id == static_cast<int>(TypedNotification::NonPlaying24Hours);
    });
    ASSERT_NE(first, pending.end());
    // The comparison is exact to the tick, which works because the test moves no time between the
    // second planning and this line.
    EXPECT_EQ(first->dueUtcTicks - phone.device.Time().UtcTicks(), engine::TimeSpan(24, 0, 0).Ticks())
        << "counted from the second opening";
}

class Settings : public ::testing::Test {
protected:
    // The panel is returned on an inactive object so that a test can first write the stored
    // settings and then activate it. Activation is when the panel takes those values over, so a
    // setting changed afterwards would not be seen as the stored one.
    static frontend::SettingScript& Build() {
        auto& object = SceneObject::Create("Settings");
        object.SetActive(false);
        auto& panel = object.AddComponent<frontend::SettingScript>();
        for (int i = 0; i < 6; ++i)
            panel.checkBoxSprites.emplace_back(
                &SceneObject::Create("Face" + std::to_string(i), &object.GetTransform()).AddComponent<engine::Image>());
        // Slider and value text are added in pairs, so one index addresses both. Index 1 is the
        // music pair in the test below.
        for (int i = 0; i < 2; ++i) {
            auto& slider = SceneObject::Create("Slider", &object.GetTransform()).AddComponent<engine::Slider>();
            slider.maxValue = 10;
            panel.SettingSliders.emplace_back(&slider);
            panel.sliderValueText.emplace_back(
                &SceneObject::Create("Value", &object.GetTransform()).AddComponent<engine::Text>());
        }
        auto& row = SceneObject::Create("Region", &object.GetTransform());
        panel.regionSelectDropdown =
            &SceneObject::Create("Choice", &row.GetTransform()).AddComponent<engine::Dropdown>();
        // The order matters: the tests use 0 for Asia, 1 for Europe and 2 for the USA, both as
        // dropdown values and as option indexes.
        panel.regionSelectDropdown->AddOptions({"ASIA", "EUROPE", "USA"});
        panel.autoFireToggle = &SceneObject::Create("AutoFire", &object.GetTransform());
        return panel;
    }
    // Being a fixture member, the folder outlives every Screens made inside a test, so a second
    // one can open the same profile.
    ProfileFolder folder;
};

TEST_F(Settings, MusicStepsStopAtTheEndsAndReachTheAudioAtOnce) {
    Screens phone(folder.path);
    SceneObject::Create("Audio").AddComponent<foundation::AudioManager>();
    auto& panel = Build();
    phone.Data().gameSettings.musicVolume = 7.6f;
    panel.Object().SetActive(true);
    EXPECT_EQ(panel._musicValue, 7) << "a stored 7.6 opens as 7";
    // From 7 three presses reach 10, and the fourth has to leave it there.
    for (int expected : {8, 9, 10, 10}) {
        panel.SoundSlider(1);
        EXPECT_EQ(panel._musicValue, expected);
    }
    EXPECT_EQ(panel.sliderValueText[1]->text, " 10/10");
    // Ten steps of ten give the full volume of 1. Both this and the stored value are checked
    // without the save button having been pressed.
    EXPECT_FLOAT_EQ(engine::AudioPlayer::Current().CategoryVolume("Music"), 1.f);
    EXPECT_EQ(phone.Data().gameSettings.musicVolume, 10);
    // Twelve presses down from 10 are two more than needed, so the value must also stop at 0.
    for (int i = 0; i < 12; ++i) panel.SoundSlider(-1);
    EXPECT_EQ(panel._musicValue, 0);
}

TEST_F(Settings, SensitivitySwitchesAndRegionAreKeptAcrossARestart) {
    {
        Screens phone(folder.path);
        phone.At(2026, 12, 29, 12, 0, -5);
        auto& panel = Build();
        phone.Data().gameSettings.regionCode = foundation::RegionCode::Europe;
        panel.Object().SetActive(true);
        // An offset of -5 recommends the USA. The mark changes only that option's text; the
        // selection stays on the stored region.
        EXPECT_EQ(panel.regionSelectDropdown->options[2].text, "USA [Recommended]");
        EXPECT_EQ(panel.regionSelectDropdown->Value(), 1) << "the stored Europe";
        std::vector<bool> raised;
        panel.sfxSettingsChanged.Add([&](bool on) { raised.push_back(on); });
        // Sound starts switched on, so three presses give off, on, off. The odd number leaves a
        // state that differs from the start, which the restart can then confirm.
        panel.SoundOnOffPressed();
        panel.SoundOnOffPressed();
        panel.SoundOnOffPressed();
        EXPECT_EQ(raised, (std::vector<bool>{false, true, false}));
        EXPECT_TRUE(panel.checkBoxSprites[1]->Object().ActiveSelf()) << "the off face";
        panel.LeftHandModePressed();
        panel.RotationSensitivitySlider(3);
        panel.regionSelectDropdown->SetValue(2);
        panel.SaveButtonPressed();
        EXPECT_FLOAT_EQ(player::LookSensitivity(), 7) << "the look follows at once";
    }
    Screens again(folder.path);
    auto& stored = again.Data().gameSettings;
    EXPECT_FLOAT_EQ(stored.mouseSensitivity, 7);
    EXPECT_FALSE(stored.sfxOn);
    EXPECT_TRUE(stored.leftHandControls);
    EXPECT_EQ(stored.regionCode, foundation::RegionCode::USA) << "stored without the mark";
    EXPECT_FLOAT_EQ(player::LookSensitivity(), 7);
}

TEST_F(Settings, TheRecommendedRegionFollowsTheTimeZone) {
    Screens phone(folder.path);
    auto& panel = Build();
    struct Case {
        double offset;
        int index;
    } cases[] = {{-5, 2}, {5.5, 0}, {2, 1}, {0, 1}};
    // One panel goes through all the cases, so each call must also take the mark off the option
    // chosen before. For example, going from -5 to 5.5 moves it from option 2 to option 0.
    for (const Case& c : cases) {
        phone.At(2026, 12, 29, 12, 0, c.offset);
        panel.HighlightBestRegion();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel.regionSelectDropdown->options[i].text.ends_with(" [Recommended]"), i == c.index)
                << "offset " << c.offset << " option " << i;
    }
    // 7 matches none of the three options. The last offset, 0, recommends Europe at index 1, so
    // the expected 0 shows that the fallback is the first option and not the recommended one.
    // Saving then replaces the unknown code with Asia.
    phone.Data().gameSettings.regionCode = static_cast<foundation::RegionCode>(7);
    panel.Object().SetActive(true);
    EXPECT_EQ(panel.regionSelectDropdown->Value(), 0);
    panel.SaveButtonPressed();
    EXPECT_EQ(phone.Data().gameSettings.regionCode, foundation::RegionCode::Asia);
}

}  // namespace
}  // namespace screenstest::notices_and_settings_test
