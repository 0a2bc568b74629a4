// The push handler: each message's keys become game actions in order, rewards are paid once each
// (also when two arrive before the menu, or the game restarts first), and the registration, the
// token and the pending values belong to the run rather than to one handler object.

#include "game/services/fire_base_handler.h"

#include <gtest/gtest.h>

#include "../../engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/storage/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"

namespace {

using engine::SceneObject;
using services::FireBaseHandler;

class FireBaseHandlerTest : public enginetest::DeviceTest {
protected:
    FireBaseHandlerTest() {
        owner = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        screen = engine::kit::Screen("Screen").root;
        auto& popupObject = engine::kit::Node(*screen, "ServerReward").Object();
        popupObject.SetActive(false);
        popup = &popupObject.AddComponent<frontend::RewardFromServerPopup>();
        Frame();
    }
    /// The main menu, which rewards wait for.
    void OpenMenu() {
        auto& hubObject = SceneObject::Create("Hub");
        hubObject.SetActive(false);
        auto* hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
        hub->rewardFromServerPopup = popup;
    }
    void Run(int frames = 20) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    foundation::GameData& Data() { return owner->Gamedata(); }

    foundation::DataManager* owner = nullptr;
    engine::RectTransform* screen = nullptr;
    frontend::RewardFromServerPopup* popup = nullptr;
};

TEST_F(FireBaseHandlerTest, EachRewardIsPaidOnceEvenWhenTwoArriveBeforeTheMenu) {
    Data().SetCash(10);
    Data().SetGold(0);
    FireBaseHandler::OnMessageReceived({{"cash", "500"}, {"title", "Gift"}, {"subtitle", "For you"}});
    FireBaseHandler::OnMessageReceived({{"gold", "7"}, {"title", "More"}});
    Run();
    EXPECT_EQ(Data().Cash(), 10);  // no menu yet: they wait
    OpenMenu();
    Run();
    EXPECT_EQ(Data().Cash(), 510);
    EXPECT_EQ(Data().Gold(), 7);
    EXPECT_EQ(popup->titleText.Get(), nullptr);
    EXPECT_TRUE(popup->Object().ActiveSelf());
    Run(100);
    EXPECT_EQ(Data().Cash(), 510);
    EXPECT_FALSE(engine::Device::Current().Prefs().HasKey(FireBaseHandler::kPendingRewardsKey));
}

TEST_F(FireBaseHandlerTest, ATitleAloneOrABadAmountPaysNothingAndLeavesNothingPending) {
    OpenMenu();
    Data().SetCash(10);
    FireBaseHandler::OnMessageReceived({{"title", "Only words"}});
    FireBaseHandler::OnMessageReceived({{"cash", "5x"}, {"gold", "3"}});
    FireBaseHandler::OnMessageReceived({{"cash", "12345678901234"}});
    Run();
    EXPECT_EQ(Data().Cash(), 10);
    EXPECT_EQ(Data().Gold(), 0);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    const auto& p = FireBaseHandler::Pending();
    EXPECT_TRUE(p.title.empty() && p.cash.empty() && p.gold.empty());
    // A later reward is not mixed with the dropped one.
    FireBaseHandler::OnMessageReceived({{"diamond", "2"}});
    Run();
    EXPECT_EQ(Data().Gold(), 0);
    EXPECT_EQ(Data().Diamond(), 2);
}

TEST_F(FireBaseHandlerTest, ARewardKeptByAFormerRunIsPaidOnceByTheNextRegistration) {
    engine::Device::Current().Prefs().SetString(
        FireBaseHandler::kPendingRewardsKey,
        R"([{"id":4,"title":"Gift","subtitle":"","cash":-1,"gold":-1,"diamond":9}])");
    OpenMenu();
    auto& first = SceneObject::Create("FireBaseHandler").AddComponent<FireBaseHandler>();
    Run();
    EXPECT_TRUE(FireBaseHandler::_isStartedOnce.Get());
    EXPECT_EQ(first.dependencyStatus, FireBaseHandler::DependencyStatus::Available);
    EXPECT_EQ(engine::Device::Current().Prefs().GetInt("fireBaseTopic"), 1);
    EXPECT_EQ(engine::PushMessaging::Of(engine::Device::Current()).Topics(), std::vector<std::string>{"android"});
    EXPECT_EQ(Data().Diamond(), 9);

    // The menu loaded again: the new handler takes Instance and registers nothing.
    engine::Destroy(first.Object());
    Run(2);
    auto& second = SceneObject::Create("FireBaseHandler").AddComponent<FireBaseHandler>();
    Run();
    EXPECT_EQ(FireBaseHandler::Instance.Get().Get(), &second);
    EXPECT_EQ(second.dependencyStatus, FireBaseHandler::DependencyStatus::UnavailableOther);
    EXPECT_EQ(Data().Diamond(), 9);
}

TEST_F(FireBaseHandlerTest, TheHandlersOutliveTheFirstObjectAndKeepTheTokenForTheRun) {
    auto& first = SceneObject::Create("FireBaseHandler").AddComponent<FireBaseHandler>();
    Run();
    auto& push = engine::PushMessaging::Of(engine::Device::Current());
    ASSERT_TRUE(push.onTokenReceived && push.onMessageReceived);
    engine::Destroy(first.Object());
    Run(2);
    push.onTokenReceived("abc");
    EXPECT_EQ(FireBaseHandler::Token(), "abc");
    push.onMessageReceived({{"req", "1"}});
    EXPECT_EQ(FireBaseHandler::Pending()._requestType, "1");
}

TEST_F(FireBaseHandlerTest, AStatusAnswersUidIsStoredButNeverTakenForAClanMember) {
    FireBaseHandler::OnMessageReceived({{"uid", "42"},
                                        {"handshakenumber", "3"},
                                        {"isopen", "false"},
                                        {"room", "R"},
                                        {"players", "2"},
                                        {"mapid", "M"}});
    const auto& p = FireBaseHandler::Pending();
    EXPECT_EQ(p.uid, "42");
    EXPECT_TRUE(p._uId.empty());
    EXPECT_EQ(p.handshakenumber, "3");
    EXPECT_EQ(p.photonRoomName, "R");
    EXPECT_EQ(p.playersCount, "2");
    EXPECT_EQ(p.mapName, "M");
    FireBaseHandler::OnMessageReceived({{"uid", "43"}});
    EXPECT_EQ(FireBaseHandler::Pending()._uId, "43");
}

}  // namespace
