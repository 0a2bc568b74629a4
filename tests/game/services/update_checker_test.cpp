/*
 * Checks the getters over remote configuration values, and the version check that either opens the
 * menu or stops it with a popup. The fixture builds the checker, the social login object, the
 * start chain and a loading screen on one device, and a scripted source can take the place of the
 * configuration server. GetRemoteData installs the defaults and starts the fetch, and the next
 * frame lets it end, so a source has to be set before that call. A table of getters is read before
 * the defaults, with them, and after a fetch without a server. The login and version tests then
 * watch three marks: the popup, the loading panel and start->_once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/fixture.h"
#include "engine/online/remote_config.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/services/my_fb.h"
#include "game/services/update_checker.h"

namespace update_checker_test {

using services::UpdateChecker;

namespace {

/// The configuration server as a test wants it: every fetch answers with `values`.
class ServedValues : public engine::RemoteConfigSource {
public:
    explicit ServedValues(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    // Runs `done` before returning and leaves values_ in place, so a repeated fetch gets the same
    // answer.
    void Fetch(Completion done) override { done({true, values_, {}}); }

private:
    std::map<std::string, std::string> values_;
};

// These overloads turn each getter's result into text, so that one table can hold numbers, flags
// and strings. The bool one is needed: without it a flag would be promoted to int and read "0" or
// "1" instead of "false" or "true".
std::string Show(int v) { return std::to_string(v); }
std::string Show(float v) { return engine::NumberText::FormatFloat(v); }
std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(const std::string& v) { return v; }

/// A menu scene's worth of the start chain: the checker and the social-network object, the start
/// chain with its popup (hidden) and the loading screen (shown, as it is while the menu loads).
class UpdateCheckerTest : public enginetest::DeviceTest {
protected:
    UpdateCheckerTest() {
        engine::SceneObject& services = engine::SceneObject::Create("Services");
        checker = &services.AddComponent<UpdateChecker>();
        fb = &services.AddComponent<services::MyFB>();

        engine::SceneObject& menu = engine::SceneObject::Create("Menu");
        start = &menu.AddComponent<frontend::StartGameUI>();
        engine::SceneObject& popupObject = engine::SceneObject::Create("NoInternetPopup", &menu.GetTransform());
        popup = &popupObject.AddComponent<frontend::NoInternetPopup>();
        popupObject.SetActive(false);
        start->noInternetPopup = popup;

        engine::SceneObject& root = engine::SceneObject::Create("LoadingRoot");
        screens = &root.AddComponent<frontend::StartScreenUIManager>();
        engine::SceneObject& panel = engine::SceneObject::Create("LoadingPanel", &root.GetTransform());
        screens->loadingPanel = &panel.AddComponent<frontend::LoadingPanel>();

        // The popup's texts are put together from these two entries and the version number, as in
        // "Update to 1.5", so the expected messages below depend on the wording here.
        device_.Texts().AddLanguage("en", R"({"EnjoyVersion": "Enjoy version", "UpdateVersion": "Update to"})");
    }

    void Serve(std::map<std::string, std::string> values) {
        engine::RemoteConfig::Of(device_).SetSource(std::make_shared<ServedValues>(std::move(values)));
    }
    /// Installs the defaults and lets the fetch end.
    void StartWith(std::map<std::string, std::string> values) {
        // The source goes in first, because GetRemoteData starts the fetch at once. The frame
        // after it lets the fetched values take effect.
        Serve(std::move(values));
        checker->GetRemoteData();
        Frame();
    }
    // Asks for activity in the hierarchy, so a hidden parent counts as hidden too.
    bool PopupShown() const { return popup->Object().ActiveInHierarchy(); }
    bool LoadingShown() const { return screens->loadingPanel->Object().ActiveInHierarchy(); }

    UpdateChecker* checker = nullptr;
    services::MyFB* fb = nullptr;
    frontend::StartGameUI* start = nullptr;
    frontend::NoInternetPopup* popup = nullptr;
    frontend::StartScreenUIManager* screens = nullptr;
};

// One getter with its expected text in two states. The columns differ only for InitCash (0, then
// 100) and InitGold (0, then 20), whose fallback in code is not their installed default.
struct Property {
    const char* name;
    std::function<std::string(const UpdateChecker&)> read;
    const char* unreadable;  ///< with nothing installed
    const char* installed;   ///< with the defaults installed and nothing fetched
};

// Fills the first two fields of a row: PROPERTY(MaxHealth) becomes "MaxHealth" and a lambda
// returning Show(u.MaxHealth()). The getter's return type picks the Show overload.
#define PROPERTY(name) #name, [](const UpdateChecker& u) { return Show(u.name()); }

const std::vector<Property>& Properties() {
    static const std::vector<Property> rows = {
        {PROPERTY(UpdatedVersion), "1.0", "1.0"},
        {PROPERTY(CognitoSyncTime), "2880", "2880"},
        {PROPERTY(RoundTimeOnline), "5", "5"},
        {PROPERTY(RoundTimeOffline), "10", "10"},
        {PROPERTY(DefaultRoundTime), "5", "5"},
        {PROPERTY(QuickPlayRoundTime), "5", "5"},
        {PROPERTY(DefaultMap), "6", "6"},
        {PROPERTY(QuickPlayMapSequence1), "1,2,3,4,5,6,7,8,9,10,11,12", "1,2,3,4,5,6,7,8,9,10,11,12"},
        {PROPERTY(QuickPlayMapSequence), "1,2,3,4,5,6,7,8,9,10,11,12", "1,2,3,4,5,6,7,8,9,10,11,12"},
        {PROPERTY(MaxGrenade), "5", "5"},
        {PROPERTY(MaxMedKit), "1", "1"},
        {PROPERTY(MedKitHealth), "50", "50"},
        {PROPERTY(InitCash), "0", "100"},
        {PROPERTY(InitGold), "0", "20"},
        {PROPERTY(AdOnExit), "false", "false"},
        {PROPERTY(AdOnRoundSet), "false", "false"},
        {PROPERTY(HideRoomBeforeSeconds), "30", "30"},
        {PROPERTY(VideoWatchCountForSync), "5", "5"},
        {PROPERTY(RateusOn), "0", "0"},
        {PROPERTY(RateAfter), "6", "6"},
        {PROPERTY(ShieldTimer), "3", "3"},
        {PROPERTY(XpPerKill1), "40", "40"},
        {PROPERTY(MaxHealth), "200", "200"},
        {PROPERTY(XpPerHeadShot), "50", "50"},
        {PROPERTY(HeadShotDamageMultiPlier), "1.5", "1.5"},
        {PROPERTY(SpawnDistance), "5", "5"},
        {PROPERTY(MinRoomsToDistributePlayers), "1", "1"},
        {PROPERTY(KillRoundsRatioToDistributePlayersAsia), "1-6,7-14,15-50000", "1-6,7-14,15-50000"},
        {PROPERTY(KillRoundsRatioToDistributePlayersEurope), "1-6,7-14,15-50000", "1-6,7-14,15-50000"},
        {PROPERTY(KillRoundsRatioToDistributePlayersUsa), "1-6,7-14,15-50000", "1-6,7-14,15-50000"},
        {PROPERTY(UpdateRoundStatisticsAllowed), "false", "false"},
        {PROPERTY(ShowGlobalRank), "false", "false"},
        {PROPERTY(QuickPlayMaxPlayers), "4", "4"},
        {PROPERTY(MaxRemoter), "8", "8"},
        {PROPERTY(DistributePlayersAllowed), "true", "true"},
    };
    return rows;
}

}  // namespace

TEST_F(UpdateCheckerTest, PropertiesGiveTheirDefaultsAndInitCashAndGoldFallBackToZero) {
    // Has to run before GetRemoteData, while nothing is installed and the getters can only give
    // their own fallbacks.
    for (const Property& p : Properties()) EXPECT_EQ(p.read(*checker), p.unreadable) << p.name << " unreadable";

    checker->GetRemoteData();
    EXPECT_TRUE(checker->remoteValueInitiliazed) << "set when the fetch starts, not when it ends";
    // The whole map is counted, including keys that have no row in the table, so adding or
    // removing a default means changing this number.
    EXPECT_EQ(checker->defaults.size(), 41u);
    for (const Property& p : Properties()) EXPECT_EQ(p.read(*checker), p.installed) << p.name << " installed";
    Frame();  // the fetch ends without a server
    for (const Property& p : Properties()) EXPECT_EQ(p.read(*checker), p.installed) << p.name << " after the fetch";
}

TEST_F(UpdateCheckerTest, FeedPagesHoldFiveFieldsWithTheirTitlesAndFlags) {
    checker->GetRemoteData();
    const std::string pages[] = {checker->FeedPage1Links(), checker->FeedPage2Links(), checker->FeedPage3Links(),
                                 checker->FeedPage4Links()};
    const char* titles[] = {"#QuellaMorne Highlights", "Play With Friends", "Tips and Strategies", "Upcoming Dynamics"};
    const char* flags[] = {"00", "11", "00", "00"};
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> fields = engine::NumberText::Split(pages[i], '|');
        // Stops here on a wrong count, since the lines below index up to field 4. The empty field
        // 3 must survive the split for the count to be five.
        ASSERT_EQ(fields.size(), 5u) << pages[i];
        EXPECT_EQ(fields[0], titles[i]);
        EXPECT_EQ(fields[3], "") << "the slides take their addresses from the links file";
        EXPECT_EQ(fields[4], flags[i]);
    }
}

// Serves values that differ from the defaults, some of them under keys that no checked getter
// reads and some that are not numbers. initGold is left out, so its installed default of 20 must
// still show.
TEST_F(UpdateCheckerTest, ServerValuesReachOnlyThePropertiesThatReadTheirKeys) {
    StartWith({{"quickMaxPlayers", "10"},
               {"quickMaxPlayers1", "10"},
               {"maxRemoter", "20"},
               {"distributePlayer", "0"},
               {"medKitHealth", "99"},
               {"quickPlayMapSeq", "1,2"},
               {"globalRank", "2"},
               {"updateRoundStats", "1"},
               {"adOnRoundSet", "1"},
               {"cognitoSyncTime", "60"},
               {"headShotEffect", "2.25"},
               {"maxHealth", "abc"},
               {"initCash", "oops"},
               {"shieldTimer", "4294967297"}});
    // The server sent 10, 20, 0 and 99 under the names that resemble these four getters, yet they
    // keep 4, 8, true and 50. Likewise quickPlayMapSeq changes QuickPlayMapSequence1 and not
    // QuickPlayMapSequence.
    EXPECT_EQ(checker->QuickPlayMaxPlayers(), 4);
    EXPECT_EQ(checker->MaxRemoter(), 8);
    EXPECT_TRUE(checker->DistributePlayersAllowed());
    EXPECT_EQ(checker->MedKitHealth(), 50);
    EXPECT_EQ(checker->QuickPlayMapSequence1(), "1,2");
    EXPECT_EQ(checker->QuickPlayMapSequence(), "1,2,3,4,5,6,7,8,9,10,11,12");
    EXPECT_FALSE(checker->ShowGlobalRank()) << "a flag is on only at exactly 1";
    EXPECT_TRUE(checker->UpdateRoundStatisticsAllowed());
    EXPECT_TRUE(checker->AdOnRoundSet());
    EXPECT_EQ(checker->CognitoSyncTime(), 60);
    // 2.25 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(checker->HeadShotDamageMultiPlier(), 2.25f);
    EXPECT_EQ(checker->MaxHealth(), 200) << "not a number: the fallback";
    EXPECT_EQ(checker->InitCash(), 0) << "not a number: 0, not the default";
    EXPECT_EQ(checker->InitGold(), 20);
    // 4294967297 is 2^32 + 1, so the low 32 bits leave 1. The text does parse as a number, which
    // is why the fallback of 3 is not used.
    EXPECT_EQ(checker->ShieldTimer(), 1) << "the low 32 bits of the 64-bit reading";
}

TEST_F(UpdateCheckerTest, ASuccessfulFetchIsActiveWhenItsCallbackRuns) {
    std::vector<int> seen;
    // The getter is read inside the callback: 300 means the new values were already active, while
    // 200 would mean it ran too early. The extra frame afterwards would expose a second raise.
    checker->remoteValuesFetched.Add([&] { seen.push_back(checker->MaxHealth()); });
    StartWith({{"maxHealth", "300"}});
    EXPECT_EQ(seen, std::vector<int>{300});
    Frame();
    EXPECT_EQ(seen.size(), 1u) << "one fetch, one raise";
}

TEST_F(UpdateCheckerTest, AFetchWithoutAServerRaisesNothing) {
    int raised = 0;
    checker->remoteValuesFetched.Add([&] { ++raised; });
    // No source has been set, so the fetch ends without values. Listeners hear nothing, and the
    // installed defaults stay readable.
    checker->GetRemoteData();
    Frame();
    Frame();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(checker->MaxHealth(), 200);
}

TEST_F(UpdateCheckerTest, TheFirstCheckerStaysTheInstance) {
    // The fixture's checker was created first, so a second one must not take over Instance.
    UpdateChecker& later = engine::SceneObject::Create("Later").AddComponent<UpdateChecker>();
    EXPECT_EQ(UpdateChecker::Instance.Get().Get(), checker);
    EXPECT_NE(&later, checker);
}

TEST_F(UpdateCheckerTest, TheVersionCheckWaitsForTheDefaults) {
    // Called once, before any defaults exist. Ten frames pass with the menu closed and the loading
    // screen up; after GetRemoteData the same pending check finishes by itself, without a second
    // call.
    checker->CheckForUpdatedVersion();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(start->_once);
    EXPECT_TRUE(LoadingShown());

    checker->GetRemoteData();
    Frame();
    EXPECT_TRUE(start->_once) << "the menu opens";
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(PopupShown());
}

TEST_F(UpdateCheckerTest, OnlyAStoredSuccessfulLoginResumesTheSocialNetwork) {
    StartWith({});
    engine::Preferences& prefs = device_.Prefs();
    // None of these equals "success" exactly: an empty value, another word and a different capital
    // letter. Each must open the menu directly.
    for (const char* stored : {"", "fail", "Success"}) {
        SCOPED_TRACE(stored);
        prefs.SetString("isFBLogin", stored);
        // The previous round opened the menu and hid the panel, so both are put back; otherwise
        // the expectations would pass on old state. No frame is needed after the check, because
        // the defaults are already installed and it finishes within the call.
        start->_once = false;
        screens->loadingPanel->Object().SetActive(true);
        checker->CheckForUpdatedVersion();
        EXPECT_TRUE(start->_once);
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(fb->_requestPublishPermission);
    }

    prefs.SetString("isFBLogin", "success");
    start->_once = false;
    screens->loadingPanel->Object().SetActive(true);
    checker->CheckForUpdatedVersion();
    // The flag stayed false through the whole loop, so it can only come from this last check.
    EXPECT_TRUE(fb->_requestPublishPermission) << "the login resumes, with publish permissions";
    EXPECT_FALSE(start->_once) << "the login opens the menu itself";
    EXPECT_TRUE(LoadingShown());
}

TEST_F(UpdateCheckerTest, WithoutTheSocialNetworkObjectAStoredLoginStillOpensTheMenu) {
    StartWith({});
    device_.Prefs().SetString("isFBLogin", "success");
    // Removes the component at once, not at the end of the frame. The checker on the same scene
    // object stays in use, but `fb` must not be touched from here on.
    engine::DestroyImmediate(*fb);
    checker->CheckForUpdatedVersion();
    EXPECT_TRUE(start->_once);
    EXPECT_FALSE(LoadingShown());
}

TEST_F(UpdateCheckerTest, AnAnnouncedVersionStopsTheOnlineAndLanButtons) {
    StartWith({{"version_update", "1.5"}});
    // True means that an update exists, not that the application is current. The question also has
    // an effect: it puts up the popup with its "Update to" text.
    EXPECT_TRUE(checker->IsLatestVersionAvailable());
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(popup->message, "Update to 1.5");

    // Hidden by hand, so that the second call would be seen if it showed the popup again. With
    // both versions at 1.5 there is nothing newer, and it must stay hidden.
    popup->Object().SetActive(false);
    checker->applicationVersion = "1.5";
    EXPECT_FALSE(checker->IsLatestVersionAvailable());
    EXPECT_FALSE(PopupShown());
}

struct VersionCase {
    const char* remote;
    const char* app;
    bool update;         ///< the update popup stops the start
    const char* notice;  ///< its text
};

// Joins the fixture's scene with a parameter, so each version pair starts from a newly built menu,
// popup and loading screen.
class VersionCheckTest : public UpdateCheckerTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, OnlyAStrictlyNewerNumberStopsTheStart) {
    const VersionCase& c = GetParam();
    // Set before the check runs, which compares it with the served version_update.
    checker->applicationVersion = c.app;
    StartWith({{"version_update", c.remote}});
    checker->CheckForUpdatedVersion();
    Frame();
    EXPECT_EQ(PopupShown(), c.update);
    EXPECT_EQ(popup->message, c.notice);
    // Exactly one of two outcomes holds: the menu opens and the loading screen goes, or the popup
    // appears and the loading screen stays.
    EXPECT_EQ(start->_once, !c.update);
    EXPECT_EQ(LoadingShown(), c.update) << "the update popup leaves the loading screen up";
    EXPECT_EQ(checker->IsLatestVersionAvailable(), c.update);
}

// Versions are compared as plain numbers, not part by part: "1.10" reads as 1.1, which is below
// 1.9, so no update is announced, while "2" is above 1.9. Equal or lower numbers let the start go
// on, and so does text that is not a number on either side ("soon", an empty value, "beta").
INSTANTIATE_TEST_SUITE_P(Versions, VersionCheckTest,
                         ::testing::Values(VersionCase{"1.0", "1.0", false, ""},
                                           VersionCase{"1.1", "1.0", true, "Enjoy version 1.1"},
                                           VersionCase{"2", "1.9", true, "Enjoy version 2"},
                                           VersionCase{"1.10", "1.9", false, ""}, VersionCase{"0.9", "1.0", false, ""},
                                           VersionCase{"soon", "1.0", false, ""}, VersionCase{"", "1.0", false, ""},
                                           VersionCase{"2.0", "beta", false, ""}));

}  // namespace update_checker_test
