// The mission-complete popup: it pays the tier the mission earned once, moves to the next mission,
// keeps a pending double claim unless the video doubled the reward, and survives a restart
// straight after the payment without losing or repeating anything.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/kit/ui_kit.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/mission_popup.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/reward_popups.h"

namespace mission_popup_test {

using namespace economy;

namespace {

// Builds one reward tier. The round limit stays 0 for tiers that do not depend on it, which here
// are one star and the retry.
MissionReward Tier(int cash, int gold, int diamond, int maxRound = 0) {
    MissionReward r;
    r.cashReward = cash;
    r.goldReward = gold;
    r.diamondReward = diamond;
    r.maxRound = maxRound;
    return r;
}

/// Two missions of two kill tasks each; three stars up to 2 rounds, two up to 5.
std::shared_ptr<MissionsDataHolder> Catalogue() {
    // Task 0 counts kills and task 1 counts victories. The second is a copy of the first, so both
    // have the target 3, and CompleteCurrent depends on these positions and on that number.
    auto holder = std::make_shared<MissionsDataHolder>();
    for (int id = 1; id <= 2; ++id) {
        MissionTasksData data;
        data.missionId = id;
        data.missionName = "Mission" + std::to_string(id);
        MissionTask kills;
        kills.missionParam = MissionParamEnum::totalKill;
        kills.value = 3;
        MissionTask wins = kills;
        wins.missionParam = MissionParamEnum::victory;
        data.missionTasks = {kills, wins};
        // Each tier has its own cash amount (100, 200, 300, 50), so a balance alone tells which
        // tier was paid. Keep them distinct when changing them.
        data.oneStar = Tier(100, 10, 0);
        data.twoStar = Tier(200, 20, 0, 5);
        // With these limits, 0 rounds earn three stars, 3 rounds are over 2 but within 5 and earn
        // two, and 7 rounds are past both limits.
        data.threeStar = Tier(300, 30, 1, 2);
        data.retryReward = Tier(50, 5, 0);
        holder->missionsDataList.push_back(data);
    }
    return holder;
}

/// The menu with the missions manager, the popup queue, the popup and the no-video popup, on a
/// profile that a second Menu opens again as a restart.
struct Menu {
    explicit Menu(const std::filesystem::path& profile) : phone(profile) {
        auto catalogue = Catalogue();
        // Registered before the missions manager exists, because loading the current mission needs
        // the catalogue. The lambda holds its own shared pointer, so the catalogue lives on after
        // this constructor returns.
        phone.device.Assets().Register(MissionsDataHolder::kResourcePath, [catalogue] { return catalogue; });
        screen = engine::kit::Screen("Screen");
        // A player past the first-run tour, whose start would otherwise begin the progress afresh.
        phone.device.Prefs().SetInt("Tutorial", 1);
        hub = &engine::SceneObject::Create("Hub").AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
        hub->popupSequencers = &engine::SceneObject::Create("Queue").AddComponent<frontend::PopupSequencer>();
        auto& noVideo = engine::kit::Node(*screen.root, "NoVideo").Object();
        noVideo.SetActive(false);
        hub->videoNotAvailablePopup = &noVideo.AddComponent<frontend::VideoNotAvailablePopup>();

        auto& popupObject = engine::kit::Node(*screen.root, "MissionCompletePopup").Object();
        // Hidden before the component is added and wired, because the popup does its work, payment
        // included, on becoming active. Added to a visible object, it could run with its texts
        // still unset.
        popupObject.SetActive(false);
        popup = &popupObject.AddComponent<MissionPopup>();
        popup->titleText = &Text(popupObject, "Title");
        popup->cashText = &Text(popupObject, "Cash");
        popup->goldText = &Text(popupObject, "Gold");
        popup->diamondText = &Text(popupObject, "Diamond");
        popup->twoXBonusBtn = &engine::kit::Node(engine::RectOf(popupObject), "TwoX").Object();
        popup->doubleRewardPrompt = &engine::kit::Node(engine::RectOf(popupObject), "Prompt").Object();
        popup->doubleRewardPrompt->SetActive(false);
        // The three lists run in parallel: index i is one star, its blank and one task row. Stars
        // and task rows start hidden, so a test that finds one active knows that the popup showed
        // it.
        for (int i = 0; i < 3; ++i) {
            popup->star.emplace_back(&Image(popupObject, "Star"));
            popup->blankStar.emplace_back(&Image(popupObject, "Blank"));
            popup->taskList.emplace_back(&Image(popupObject, "Task"));
            popup->star.back()->Object().SetActive(false);
            popup->taskList.back()->Object().SetActive(false);
        }
        hub->missionPopup = popup;
        // The name here has to equal the string put in the queue below, since that is how a queued
        // entry finds its object.
        hub->popupSequencers->Sequences = {{"MissionCompletePopup", 1, &popupObject}};

        missions = &engine::SceneObject::Create("Missions").AddComponent<MissionsManager>();
        // Comes after the hub, queue and popup are in place. On a profile used before, this
        // continues with the saved mission, such as mission 2 after the first was paid.
        missions->LoadCurrentMission();
        // As the menu does when it starts.
        if (phone.device.Prefs().HasKey("isNewMission"))
            hub->popupSequencers->popups.emplace_back("MissionCompletePopup");
    }

    engine::Text& Text(engine::SceneObject& parent, const char* name) {
        return engine::kit::Label(engine::kit::Node(engine::RectOf(parent), name), "", 20, {});
    }
    engine::Image& Image(engine::SceneObject& parent, const char* name) {
        return engine::kit::Node(engine::RectOf(parent), name).Object().AddComponent<engine::Image>();
    }

    foundation::GameData& Data() { return phone.Data(); }
    std::vector<foundation::TwoXClaim>& Claims() { return Data().Pending2XClaimData().pending2XClaims; }
    // Sets both tasks to their target of 3 directly, so no match and no task trackers are needed.
    // The mission is then completed but not yet paid.
    void CompleteCurrent() {
        missions->ModifyTaskValue(0, 3, true);
        missions->ModifyTaskValue(1, 3, true);
    }
    /// What the menu does when no other popup is showing.
    void OpenQueue() {
        hub->popupSequencers->OpenPopupInSequence();
        // Gives the opening 0.6 s to take effect, about 12 steps, before the test looks at the
        // popup.
        Run(0.6f);
    }
    bool Open() const { return popup->Object().ActiveSelf(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) phone.device.Step(0.05f);
    }

    // The phone comes first so that it is built before the screen and destroyed after it.
    progresstest::Phone phone;
    engine::kit::UiScreen screen;
    frontend::MainMenuManager* hub = nullptr;
    MissionsManager* missions = nullptr;
    MissionPopup* popup = nullptr;
};

class MissionRewards : public testing::Test {
protected:
    // The old menu is destroyed before the new one is built. With the assignment alone,
    // make_unique would open the profile while the first Menu was still using it, which is not
    // what a restart does.
    void Restart() {
        menu.reset();
        menu = std::make_unique<Menu>(profile.Path());
    }
    // Declared before `menu`, whose initializer needs the path; the folder also outlives the menu
    // on the way out.
    TempFolder profile;
    std::unique_ptr<Menu> menu = std::make_unique<Menu>(profile.Path());
};

}  // namespace

TEST_F(MissionRewards, AFirstCompletionPaysItsStarsOnceAndAClosedPopupKeepsTheDoubleClaim) {
    // This reference dies with Restart(), so the checks after a restart go through `menu` again.
    Menu& m = *menu;
    m.CompleteCurrent();
    m.OpenQueue();
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(m.Data().Cash(), 300);
    EXPECT_EQ(m.Data().Gold(), 30);
    EXPECT_EQ(m.Data().Diamond(), 1);
    EXPECT_EQ(m.popup->cashText->text, "300");
    // Checks that the 1 stands right after the first space, without fixing the word before it: in
    // "Mission 1" the space is at 7 and the digit at 8. The title names the finished mission
    // although the current one is already 2.
    EXPECT_EQ(m.popup->titleText->text.find("1"), m.popup->titleText->text.find(' ') + 1);
    EXPECT_EQ(m.missions->CurrentMissionId(), 2);
    EXPECT_FALSE(m.phone.device.Prefs().HasKey("isNewMission"));

    m.popup->OnCloseButtonClicked();
    EXPECT_TRUE(m.popup->doubleRewardPrompt->ActiveSelf()) << "the video is offered once more";
    m.popup->OnLeaveButtonClick();
    EXPECT_FALSE(m.Open());
    ASSERT_EQ(m.Claims().size(), 1u);
    EXPECT_EQ(m.Claims()[0].claimType, foundation::TwoXClaimType::missionComplete);
    // The claim carries the number of the finished mission, not of the current one, together with
    // the tier that was paid.
    EXPECT_EQ(m.Claims()[0].completedClaimNumber, 1);
    EXPECT_EQ(m.Claims()[0].cash, 300);
    EXPECT_EQ(m.Claims()[0].diamond, 1);

    Restart();
    EXPECT_EQ(menu->Data().Cash(), 300);
    EXPECT_EQ(menu->Claims().size(), 1u);
    EXPECT_EQ(menu->missions->CurrentMissionId(), 2);
    menu->popup->Object().SetActive(true);
    EXPECT_FALSE(menu->Open()) << "nothing completed: a stray opening pays nothing";
    EXPECT_EQ(menu->Data().Cash(), 300);
}

TEST_F(MissionRewards, ARestartWithThePopupOpenNeitherLosesNorRepeatsTheReward) {
    // The popup is not opened before the restart. What has to survive is the isNewMission key,
    // from which the new Menu queues the popup again.
    menu->CompleteCurrent();
    Restart();
    EXPECT_EQ(menu->Data().Cash(), 0) << "completion pays nothing; the popup does";
    EXPECT_TRUE(menu->phone.device.Prefs().HasKey("isNewMission"));
    menu->OpenQueue();
    ASSERT_TRUE(menu->Open());
    EXPECT_EQ(menu->Data().Cash(), 300);

    Restart();
    EXPECT_EQ(menu->Data().Cash(), 300);
    EXPECT_EQ(menu->Claims().size(), 1u) << "the double claim was kept the moment the reward was paid";
    EXPECT_EQ(menu->missions->CurrentMissionId(), 2);
    // Paying removed the key, so the new Menu queued nothing and there is nothing to open.
    menu->OpenQueue();
    EXPECT_FALSE(menu->Open());
}

TEST_F(MissionRewards, TheVideoPaysTheTierOnceMoreAndLeavesNoClaim) {
    Menu& m = *menu;
    m.CompleteCurrent();
    m.OpenQueue();
    m.popup->On2XCalimPressed();
    frontend::VideoNotAvailablePopup& noVideo = *m.hub->videoNotAvailablePopup;
    ASSERT_TRUE(noVideo.Object().ActiveSelf()) << "no video: the retry is offered";
    // A copy, so that it can be called twice below whatever the popup does with its own callback.
    std::function<void()> retry = noVideo.methodRetrySucess;
    retry();
    EXPECT_EQ(m.popup->cashText->text, "600");
    // The second call must not pay again: cash stays at 600, which is 300 from opening the popup
    // plus 300 from the video.
    retry();
    // Once doubled, another press just closes the popup, with no new offer to retry.
    m.popup->On2XCalimPressed();
    EXPECT_FALSE(noVideo.Object().ActiveSelf());
    EXPECT_FALSE(m.Open());
    EXPECT_EQ(m.Data().Cash(), 600);
    EXPECT_EQ(m.Data().Diamond(), 2);
    // The claim was stored together with the first payment, so the doubling has to take it out
    // again, or the player could collect it later as well.
    EXPECT_TRUE(m.Claims().empty());

    Restart();
    EXPECT_EQ(menu->Data().Cash(), 600);
    EXPECT_TRUE(menu->Claims().empty());
}

TEST_F(MissionRewards, AReplayedMissionPaysTheRetryTierAndTheLastMissionStaysCurrent) {
    Menu& m = *menu;
    m.CompleteCurrent();
    m.OpenQueue();
    m.popup->OnLeaveButtonClick();
    m.missions->LoadMissionDataToCurrentMissionOfId(1, false);
    // Seven rounds would earn one star, worth 100, on a first completion. The replay pays 50
    // instead, and 300 + 50 makes 350.
    for (int i = 0; i < 7; ++i) m.missions->RoundPlayed();
    m.CompleteCurrent();
    m.OpenQueue();
    EXPECT_EQ(m.Data().Cash(), 350) << "the retry tier, whatever the stars";
    m.popup->OnLeaveButtonClick();

    // The replay was a detour: after it is paid, mission 2 is current again.
    EXPECT_EQ(m.missions->CurrentMissionId(), 2);
    m.CompleteCurrent();
    m.OpenQueue();
    // 350 + 300: mission 2 earns the full three stars, so the seven rounds played in the replay do
    // not count against it.
    EXPECT_EQ(m.Data().Cash(), 650);
    EXPECT_EQ(m.missions->CurrentMissionId(), 2) << "the last mission stays current";
}

TEST_F(MissionRewards, TwoStarsMoveToTheirPlacesAndTheThirdStaysHidden) {
    Menu& m = *menu;
    // Three rounds are over the limit of 2 and within the limit of 5, hence two stars and 200
    // cash.
    for (int i = 0; i < 3; ++i) m.missions->RoundPlayed();
    m.CompleteCurrent();
    m.OpenQueue();
    EXPECT_EQ(m.Data().Cash(), 200);
    m.Run(1);
    // Reads the position at each call, so the same lambda serves for the stars after their move
    // and after the reset.
    auto x = [&](int i) { return engine::RectOf(m.popup->star[i]->Object()).LocalPosition().x; };
    EXPECT_TRUE(m.popup->star[0]->Object().ActiveSelf());
    EXPECT_TRUE(m.popup->star[1]->Object().ActiveSelf());
    EXPECT_FALSE(m.popup->star[2]->Object().ActiveSelf());
    EXPECT_NEAR(x(0), -83, 0.01);
    EXPECT_NEAR(x(1), 0, 0.01);
    // The task rows come in later than the stars, so they need more time. The mission has two
    // tasks, and the third row stays hidden.
    m.Run(2);
    EXPECT_TRUE(m.popup->taskList[0]->Object().ActiveSelf());
    EXPECT_TRUE(m.popup->taskList[1]->Object().ActiveSelf());
    EXPECT_FALSE(m.popup->taskList[2]->Object().ActiveSelf());
    // Leaving puts the popup back to its starting state, with the star at -150 and hidden, so that
    // the next opening can play the movement from the beginning.
    m.popup->OnLeaveButtonClick();
    EXPECT_FALSE(m.popup->star[0]->Object().ActiveSelf());
    EXPECT_NEAR(x(0), -150, 0.01);
    EXPECT_FALSE(m.popup->taskList[0]->Object().ActiveSelf());
}

}  // namespace mission_popup_test
