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
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/send_to_db.h"

namespace fire_base_handler_test {

namespace {

using engine::SceneObject;
using services::FireBaseHandler;

// Prepares the progress owner, the sprites and a hidden reward popup, but no main menu, so each
// test decides when rewards can be paid. Messages go in through the handler's static functions,
// and many tests therefore need no handler object.
class FireBaseHandlerTest : public enginetest::DeviceTest {
protected:
    FireBaseHandlerTest() {
        owner = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        screen = engine::kit::Screen("Screen").root;
        auto& popupObject = engine::kit::Node(*screen, "ServerReward").Object();
        // Starting hidden lets ActiveSelf() tell whether a reward has opened the popup.
        popupObject.SetActive(false);
        popup = &popupObject.AddComponent<frontend::RewardFromServerPopup>();
        Frame();
    }
    /// The main menu, which rewards wait for.
    void OpenMenu() {
        auto& hubObject = SceneObject::Create("Hub");
        hubObject.SetActive(false);
        auto* hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        // The hub's object stays switched off, so Instance is set by hand. The popup is attached
        // before the next frame runs, so waiting rewards find the menu complete.
        frontend::MainMenuManager::Instance = hub;
        hub->rewardFromServerPopup = popup;
    }
    // Rewards are handled over later frames, not inside OnMessageReceived. The checks that nothing
    // was paid need these frames as much as the others, or they would pass too early.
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
    // Both waiting rewards are paid, neither replacing the other: 10 + 500 cash and 0 + 7 gold.
    EXPECT_EQ(Data().Cash(), 510);
    EXPECT_EQ(Data().Gold(), 7);
    // This popup has no title text attached, and paying and opening must work without one.
    EXPECT_EQ(popup->titleText.Get(), nullptr);
    EXPECT_TRUE(popup->Object().ActiveSelf());
    // A hundred more frames would expose a second payment. The stored key must be gone too, or the
    // next run would find the rewards again and pay them twice.
    Run(100);
    EXPECT_EQ(Data().Cash(), 510);
    EXPECT_FALSE(engine::Device::Current().Prefs().HasKey(FireBaseHandler::kPendingRewardsKey));
}

TEST_F(FireBaseHandlerTest, ATitleAloneOrABadAmountPaysNothingAndLeavesNothingPending) {
    OpenMenu();
    Data().SetCash(10);
    FireBaseHandler::OnMessageReceived({{"title", "Only words"}});
    // One bad amount spoils the whole message: "5x" is not a number, so the valid 3 gold beside it
    // is not paid either. The next amount is all digits but far above 2147483647, the largest
    // 32-bit int, and pays nothing.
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
    // Gold still at 0 shows that the 3 from the rejected message did not ride along with the
    // diamonds.
    EXPECT_EQ(Data().Gold(), 0);
    EXPECT_EQ(Data().Diamond(), 2);
}

TEST_F(FireBaseHandlerTest, ARewardKeptByAFormerRunIsPaidOnceByTheNextRegistration) {
    // Written straight into the preferences before any handler exists, this stands for a reward
    // that an earlier run stored but did not pay.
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
    // The frames let the destruction finish before the next handler is made.
    Run(2);
    auto& second = SceneObject::Create("FireBaseHandler").AddComponent<FireBaseHandler>();
    Run();
    EXPECT_EQ(FireBaseHandler::Instance.Get().Get(), &second);
    // The status of the second handler never reaches Available, because the registration was
    // already done in this run. The 9 diamonds below are likewise not paid again.
    EXPECT_EQ(second.dependencyStatus, FireBaseHandler::DependencyStatus::UnavailableOther);
    EXPECT_EQ(Data().Diamond(), 9);
}

TEST_F(FireBaseHandlerTest, TheHandlersOutliveTheFirstObjectAndKeepTheTokenForTheRun) {
    auto& first = SceneObject::Create("FireBaseHandler").AddComponent<FireBaseHandler>();
    Run();
    auto& push = engine::PushMessaging::Of(engine::Device::Current());
    // Both callbacks must be set before the test calls them directly, in the place of the push
    // service.
    ASSERT_TRUE(push.onTokenReceived && push.onMessageReceived);
    engine::Destroy(first.Object());
    Run(2);
    // The handler object is gone by now, so the callbacks may rely only on state that belongs to
    // the run.
    push.onTokenReceived("abc");
    EXPECT_EQ(FireBaseHandler::Token(), "abc");
    push.onMessageReceived({{"req", "1"}});
    EXPECT_EQ(FireBaseHandler::Pending()._requestType, "1");
}

// The same key has two meanings. Beside "handshakenumber" the uid is part of a status answer and
// goes to `uid`, leaving `_uId` empty; alone, as with "43" below, it goes to `_uId`.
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

TEST_F(FireBaseHandlerTest, AnInvitationNeedsARoomWithAModeARegionAndAName) {
    auto& reader = SceneObject::Create("Requests").AddComponent<lobby::FBAppRequestReader>();
    // Taken once and read after each later message, so Pending() has to keep returning the same
    // object.
    const auto& p = FireBaseHandler::Pending();
    // Both keys in one message, or in two: recorded, and the four values cleared.
    FireBaseHandler::OnMessageReceived({{"roomregion", "DeathMatch-abc,Europe"}, {"username", "Ada"}});
    // "DeathMatch-abc,Europe" splits at the comma into room and region, and the mode comes from
    // the room's name. With the username all four are there, so the invitation is recorded and
    // they are cleared; `data` keeps the raw text.
    EXPECT_TRUE(p.roomname.empty() && p.region.empty() && p.username.empty() && p.playmode.empty());
    EXPECT_EQ(p.data, "DeathMatch-abc,Europe");
    FireBaseHandler::OnMessageReceived({{"username", "Bob"}});
    EXPECT_EQ(p.username, "Bob");
    // Here the name came first: Bob waits until this message brings the other three values.
    FireBaseHandler::OnMessageReceived({{"roomregion", "DeathMatch-x,USA"}});
    EXPECT_TRUE(p.roomname.empty() && p.username.empty());
    // The four lists run in parallel: the same index in each belongs to one invitation.
    EXPECT_EQ(reader.roomnameList, (std::vector<std::string>{"DeathMatch-abc", "DeathMatch-x"}));
    EXPECT_EQ(reader.usernameList, (std::vector<std::string>{"Ada", "Bob"}));
    EXPECT_EQ(reader.playmodeList, (std::vector<std::string>{"DeathMatch", "DeathMatch"}));
    EXPECT_EQ(reader.regionList, (std::vector<std::string>{"Europe", "USA"}));

    // No mode word: room and region wait, and a name alone records nothing.
    FireBaseHandler::OnMessageReceived({{"roomregion", "Lounge-1,Asia"}});
    FireBaseHandler::OnMessageReceived({{"username", "Cleo"}});
    // "Lounge-1" yields no mode, so the invitation stays incomplete even after Cleo's name
    // arrives.
    EXPECT_EQ(p.roomname, "Lounge-1");
    EXPECT_EQ(p.region, "Asia");
    EXPECT_TRUE(p.playmode.empty());

    // No region: dropped rather than kept half.
    FireBaseHandler::OnMessageReceived({{"roomregion", "DeathMatch-y"}});
    // Without a comma there is no region. The new room is not kept, and the waiting "Lounge-1" and
    // "Asia" are cleared as well, while the name stays.
    EXPECT_TRUE(p.roomname.empty() && p.region.empty());
    EXPECT_EQ(p.username, "Cleo");
}

TEST_F(FireBaseHandlerTest, AnInvitationWithoutTheRequestReaderIsDroppedWholeAndQuietly) {
    FireBaseHandler::OnMessageReceived({{"roomregion", "DeathMatch-abc,Europe"}, {"username", "Ada"}});
    const auto& p = FireBaseHandler::Pending();
    // With no reader in the scene there is nowhere to record the invitation, yet the four values
    // are cleared just as after a recorded one.
    EXPECT_TRUE(p.roomname.empty() && p.region.empty() && p.username.empty() && p.playmode.empty());
    // A reader made later does not get the dropped one from a lone name.
    auto& reader = SceneObject::Create("Requests").AddComponent<lobby::FBAppRequestReader>();
    FireBaseHandler::OnMessageReceived({{"username", "Bob"}});
    // Had the room, region and mode been left behind, Bob's name would have completed the old
    // invitation and put it in this list.
    EXPECT_TRUE(reader.roomnameList.empty());
}

TEST_F(FireBaseHandlerTest, AStatusQuestionIsAnsweredWhenBothPartsHaveCome) {
    auto& posts = SceneObject::Create("SendToDB").AddComponent<lobby::SendToDB>();
    FireBaseHandler::OnTokenReceived("mine");
    // The device's own token is passed on to SendToDB, which has to exist before the token arrives
    // here.
    EXPECT_EQ(posts.fcmToken, "mine");
    FireBaseHandler::OnMessageReceived({{"usertoken", "theirs"}});
    EXPECT_EQ(FireBaseHandler::Pending().usertoken, "theirs");  // waits for its handshake
    FireBaseHandler::OnMessageReceived({{"handshake", "4"}});
    // Once token and handshake have met, both are cleared, so a later handshake cannot pair with
    // this old token.
    EXPECT_TRUE(FireBaseHandler::Pending().usertoken.empty());
    EXPECT_TRUE(FireBaseHandler::Pending().handshakeValue.empty());
}

}  // namespace

}  // namespace fire_base_handler_test
