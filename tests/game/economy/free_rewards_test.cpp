// Free currency outside matches: the dashboard's three videos show their fixed amount and credit
// what the progress owner says, saved; the friend-invite screen lists, searches and picks the
// invitable friends, and pays for each friend an invitation reached, kept across a restart.

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/friend_invite.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/send_to_db.h"
#include "game/services/ads.h"

namespace free_rewards_test {

using namespace economy;
using progresstest::Hidden;
using progresstest::Phone;

namespace {

// Builds a child of the parent named `name` and hands back its new T component by reference, so
// the constructor below can store the address straight into a screen field. The name is just a
// label here, since the tests reach these parts through the fields.
template <class T>
T& Part(engine::SceneObject& parent, const char* name) {
    return engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<T>();
}

/// The menu: the hub with the reward and no-video popups, the ads, and the invite screen with its
/// row template.
struct Menu {
    explicit Menu(const std::filesystem::path& profile) : phone(profile) {
        hub = &Hidden("Hub").AddComponent<frontend::MainMenuManager>();
        // A static outlives the Menu, so each new Menu has to point it at its own hub. Without
        // this, code that goes through Instance after a restart would not reach the new hub.
        frontend::MainMenuManager::Instance = hub;
        engine::SceneObject& reward = Hidden("Reward");
        popup = &reward.AddComponent<frontend::WatchVideoRewardsPopup>();
        popup->cashYouGotValue = &Part<engine::Text>(reward, "Cash");
        popup->goldYouGotValue = &Part<engine::Text>(reward, "Gold");
        popup->diamondYouGotValue = &Part<engine::Text>(reward, "Diamond");
        hub->watchVideoRewardsPopup = popup;
        hub->videoNotAvailablePopup = &Hidden("NoVideo").AddComponent<frontend::VideoNotAvailablePopup>();
        // The ads and posts objects are created with Create, unlike the popups and the invite
        // screen, which start hidden because opening them is part of what the tests check.
        ads = &engine::SceneObject::Create("Ads").AddComponent<services::HeyzapAdManager>();
        services::HeyzapAdManager::Instance = ads;
        posts = &engine::SceneObject::Create("Posts").AddComponent<lobby::SendToDB>();

        engine::SceneObject& root = Hidden("Invite");
        screen = &root.AddComponent<InviteFriendGunSelect>();
        hub->invitFriendGunSelect = screen;
        engine::SceneObject& list = engine::SceneObject::Create("List", &root.GetTransform());
        screen->content = &list.GetTransform();
        screen->SerachBar = &Part<engine::InputField>(root, "Search");
        screen->ClearSearch = &Part<engine::Button>(root, "Clear");
        // The row template stands on its own instead of under the list. Rows() reads the screen's
        // two friend lists and not the children of `content`, so the template does not count as a
        // friend.
        engine::SceneObject& row = Hidden("Row");
        FreeFriendInvite& t = row.AddComponent<FreeFriendInvite>();
        t.friendName = &Part<engine::Text>(row, "Name");
        t.toggle = &Part<engine::Toggle>(row, "Pick");
        t.Cash = &Part<engine::Image>(row, "CashIcon");
        t.Gold = &Part<engine::Image>(row, "GoldIcon");
        t.youGetValue = &Part<engine::Text>(row, "Value");
        t.profilePicture = &Part<engine::RawImage>(row, "Picture");
        screen->InitObject = &t;
        // One frame with the default length, run after the fields are wired so that nothing steps
        // on a half-built screen.
        Step();
    }
    foundation::GameData& Data() { return phone.Data(); }
    // Plays time in frames of 1/60 s instead of one long jump. The default runs exactly one frame,
    // and Step(6) runs about 360. The float sum may drift by a frame, so waits should be longer
    // than the time they cover, and a length of zero steps nothing.
    void Step(float seconds = 1.f / 60) {
        for (float t = 0; t < seconds; t += 1.f / 60) phone.device.Step(1.f / 60);
    }

    // Joins the full list and the search result, full list first. The search test expects the
    // matches alone, so this works because the screen keeps the full list empty while a search is
    // showing. If both were filled at once, friends would appear twice here.
    std::vector<FreeFriendInvite*> Rows() const {
        std::vector<FreeFriendInvite*> rows;
        for (auto* list : {&screen->listOfFriens, &screen->searchFriendList})
            for (const auto& o : *list) rows.push_back(o->GetComponent<FreeFriendInvite>());
        return rows;
    }
    // Gives the names as displayed, in row order, so a comparison with it checks the content and
    // the order together.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (FreeFriendInvite* r : Rows()) names.push_back(r->friendName->text);
        return names;
    }
    // Finds the first row whose displayed name matches exactly, case included, and throws with the
    // name if there is none, so the test fails with a readable reason. Hiding or searching
    // replaces the rows, so look a row up again afterwards instead of keeping the reference.
    FreeFriendInvite& Row(const std::string& name) const {
        for (FreeFriendInvite* r : Rows())
            if (r->friendName->text == name) return *r;
        throw std::runtime_error("no row " + name);
    }
    // Sets the text first, then calls the handler by hand, because OnSearch works from what the
    // field holds at that moment.
    void Search(const std::string& text) { screen->SerachBar->SetText(text), screen->OnSearch(); }

    // Declared first, so the phone exists before the constructor body creates objects on it. The
    // pointers below are plain views of scene objects, and Menu does not delete them.
    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    frontend::WatchVideoRewardsPopup* popup = nullptr;
    services::HeyzapAdManager* ads = nullptr;
    lobby::SendToDB* posts = nullptr;
    InviteFriendGunSelect* screen = nullptr;
};

class FreeRewards : public progresstest::Restartable<Menu> {
protected:
    /// Five friends to invite, in the file's order.
    void WriteFriends() {
        // The names are chosen for the search test. Anna and andrew share a first letter in
        // different cases, and Андрей begins with a Cyrillic letter that looks like the Latin A
        // but must not match it. Each id is "id-" plus the name. The screen picks the file up when
        // it is shown, so call this before activating it.
        lobby::FBInvitableFriendsData data;
        for (const char* name : {"Anna", "boris", "andrew", "Андрей", "Bella"})
            data.Friends.push_back({.FName = name, .FId = std::string("id-") + name});
        data.Save();
    }
};

}  // namespace

// The credited amounts (300, 70, 3) differ on purpose from the displayed ones (250, 50, 1). With
// equal numbers the test could not tell whether the balance came from the owner or from the
// popup's text.
TEST_F(FreeRewards, EachDashboardVideoShowsItsFixedAmountAndCreditsTheOwnersSaved) {
    menu->phone.owner->watchVideoCash = 300;
    menu->phone.owner->watchVideoGold = 70;
    menu->phone.owner->watchVideoDiamond = 3;
    struct Case {
        // A member function pointer, so one loop can press three different buttons; it is called
        // as (menu->hub->*c.press)().
        void (frontend::MainMenuManager::*press)();
        const char* tag;
        engine::Ref<engine::Text> frontend::WatchVideoRewardsPopup::*shown;
        // Compared with the start of the text only, so whatever follows the number in the popup
        // does not matter.
        const char* amountShown;
        int (*balance)(foundation::GameData&);
        int credited;
    };
    const Case cases[] = {{&frontend::MainMenuManager::OnFreeCashButtonClicked, "freeCash",
                           &frontend::WatchVideoRewardsPopup::cashYouGotValue, "250",
                           [](foundation::GameData& g) { return g.Cash(); }, 300},
                          {&frontend::MainMenuManager::OnFreeGoldButtonClicked, "freeGold",
                           &frontend::WatchVideoRewardsPopup::goldYouGotValue, "50",
                           [](foundation::GameData& g) { return g.Gold(); }, 70},
                          {&frontend::MainMenuManager::OnFreeDiamondButtonClicked, "freeDiamond",
                           &frontend::WatchVideoRewardsPopup::diamondYouGotValue, "1",
                           [](foundation::GameData& g) { return g.Diamond(); }, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        (menu->hub->*c.press)();
        EXPECT_EQ(menu->ads->LastTag(), c.tag);
        EXPECT_EQ(c.balance(menu->Data()), 0) << "nothing until the video ends";
        // Long enough for the video to end and the reward to arrive. The balance was still 0 just
        // before, which ties the credit to the end of the video and not to the button press.
        menu->Step(6);
        EXPECT_TRUE(menu->popup->Object().ActiveSelf());
        EXPECT_EQ((menu->popup->*c.shown)->text.substr(0, std::string(c.amountShown).size()), c.amountShown);
        EXPECT_EQ(c.balance(menu->Data()), c.credited);
        // Closed before the next case, otherwise the popup would still be active from this one and
        // the next ActiveSelf check would prove nothing.
        menu->popup->OnCloseButtonClicked();
    }
    Restart();
    EXPECT_EQ(menu->Data().Cash(), 300);
    EXPECT_EQ(menu->Data().Gold(), 70);
    EXPECT_EQ(menu->Data().Diamond(), 3);
}

TEST_F(FreeRewards, WithoutAVideoTheNoVideoPopupOpensAndNothingIsCredited) {
    menu->ads->clipsAvailable = false;
    // Asked again after the flag is lowered, so this request is made while no clip can be had.
    menu->ads->RequestRewardBasedVideo();
    menu->hub->OnFreeGoldButtonClicked();
    EXPECT_TRUE(menu->hub->videoNotAvailablePopup->Object().ActiveSelf());
    // The same wait as in the paying case, so a credit that came late would show up here too.
    menu->Step(6);
    EXPECT_EQ(menu->Data().Gold(), 0);
    EXPECT_FALSE(menu->popup->Object().ActiveSelf());
}

TEST_F(FreeRewards, TheScreenListsEveryInvitableFriendWithTheRewardOfItsLayout) {
    menu->screen->Object().SetActive(true);
    EXPECT_TRUE(menu->Rows().empty()) << "no file: no friends";
    // The list is built when the screen becomes active, so it has to be hidden and shown again
    // before the newly written file can appear.
    menu->screen->Object().SetActive(false);
    WriteFriends();
    menu->screen->Object().SetActive(true);
    EXPECT_EQ(menu->Names(), (std::vector<std::string>{"Anna", "boris", "andrew", "Андрей", "Bella"}));
    FreeFriendInvite& anna = menu->Row("Anna");
    EXPECT_EQ(anna.fid, "id-Anna");
    EXPECT_TRUE(anna.Cash->Object().ActiveSelf());
    EXPECT_FALSE(anna.Gold->Object().ActiveSelf());
    // A friend is worth 5 in the cash layout and 1 in the gold layout checked further down. The
    // payment tests multiply these same numbers.
    EXPECT_EQ(anna.youGetValue->text, "5");
    EXPECT_FALSE(menu->screen->ClearSearch->Object().ActiveSelf());

    menu->screen->Object().SetActive(false);
    EXPECT_TRUE(menu->Rows().empty()) << "hiding takes every row away";
    // Changed while the screen is hidden, so the rows built by the next activation carry the gold
    // icon and value.
    menu->screen->isCashGold = false;
    menu->screen->Object().SetActive(true);
    FreeFriendInvite& bella = menu->Row("Bella");
    EXPECT_FALSE(bella.Cash->Object().ActiveSelf());
    EXPECT_TRUE(bella.Gold->Object().ActiveSelf());
    EXPECT_EQ(bella.youGetValue->text, "1");
}

TEST_F(FreeRewards, ADamagedFriendFileListsNobody) {
    { std::ofstream(lobby::FBInvitableFriendsData::FilePath()) << "<FacebookInvitableFriend><Friends><Fri"; }
    // The temporary stream above is already closed, so the XML cut off in the middle of a tag is
    // on disk when the screen loads it. The load must end in an empty list, not in an exception.
    menu->screen->Object().SetActive(true);
    EXPECT_TRUE(menu->Rows().empty());
}

TEST_F(FreeRewards, ALongerPrefixNarrowsTheSearchIgnoringCaseAndClearingShowsEveryone) {
    WriteFriends();
    menu->screen->Object().SetActive(true);
    menu->Search("a");
    EXPECT_EQ(menu->Names(), (std::vector<std::string>{"Anna", "andrew"}));
    EXPECT_TRUE(menu->screen->ClearSearch->Object().ActiveSelf());
    menu->Search("AND");
    EXPECT_EQ(menu->Names(), (std::vector<std::string>{"andrew"}));
    // The previous result held only andrew, so finding Андрей shows that a search starts from all
    // the friends and not from the last result. It also needs case folding beyond ASCII, since the
    // stored name has a capital Cyrillic letter.
    menu->Search("анд");
    EXPECT_EQ(menu->Names(), (std::vector<std::string>{"Андрей"}));
    menu->Search("x");
    EXPECT_TRUE(menu->Names().empty());
    menu->screen->OnClearSearchBarButtonClicked();
    EXPECT_EQ(menu->Names().size(), 5u);
    EXPECT_EQ(menu->screen->SerachBar->GetText(), "");
    EXPECT_FALSE(menu->screen->ClearSearch->Object().ActiveSelf());
}

// The picks live in fidlist and not in the rows, which is why they survive when a search replaces
// the rows.
TEST_F(FreeRewards, InviteAllFlipsEveryPickAndAPickLastsThroughASearch) {
    WriteFriends();
    menu->screen->Object().SetActive(true);
    menu->Row("Anna").toggle->SetIsOn(true);
    menu->Row("Bella").toggle->SetIsOn(true);
    menu->Row("Bella").toggle->SetIsOn(true);  // no change, no second entry
    EXPECT_EQ(*menu->screen->fidlist, (std::vector<std::string>{"id-Anna", "id-Bella"}));
    menu->screen->OnInviteAllButtonClicked();
    // Of five friends two were picked, so the flip leaves the other three, in the order of the
    // list.
    EXPECT_EQ(*menu->screen->fidlist, (std::vector<std::string>{"id-boris", "id-andrew", "id-Андрей"}));
    EXPECT_FALSE(menu->Row("Anna").toggle->IsOn());
    EXPECT_TRUE(menu->Row("boris").toggle->IsOn());

    menu->Search("and");
    EXPECT_TRUE(menu->Row("andrew").toggle->IsOn()) << "the row found shows its pick";
    // Unpicking in the search result edits the same fidlist, so andrew goes and the two picks that
    // the search hides stay.
    menu->Row("andrew").toggle->SetIsOn(false);
    EXPECT_EQ(*menu->screen->fidlist, (std::vector<std::string>{"id-boris", "id-Андрей"}));
}

TEST_F(FreeRewards, EachFriendReachedPaysAndTheRewardOutlivesARestart) {
    WriteFriends();
    menu->Data().SetCash(100);
    menu->screen->Object().SetActive(true);
    menu->screen->OnSendButtonClicked();  // nobody picked: nothing happens
    EXPECT_TRUE(menu->screen->Object().ActiveSelf());
    for (const char* name : {"Anna", "boris", "Bella"}) menu->Row(name).toggle->SetIsOn(true);
    menu->screen->OnSendButtonClicked();
    // Compares the pointers, not the contents: both sides must share one list, so that emptying it
    // is seen by the screen as well.
    EXPECT_TRUE(menu->posts->FBplayerList == menu->screen->fidlist) << "handed over as the same list";
    EXPECT_TRUE(menu->screen->fidlist->empty()) << "the request took the ids";
    EXPECT_FALSE(menu->Row("Anna").toggle->IsOn());
    // The request dialog reports the three friends it reached.
    lobby::FBRequest::_apprequestCallback()(3);
    // 100 at the start plus 3 friends at 5 each gives 115. The amount follows the number the
    // callback reports.
    EXPECT_EQ(menu->Data().Cash(), 115);
    EXPECT_FALSE(menu->screen->Object().ActiveSelf());
    Restart();
    EXPECT_EQ(menu->Data().Cash(), 115) << "saved at once, not at some later save";
}

TEST_F(FreeRewards, ACancelledDialogPaysNothingAndStillClosesAndGoldLayoutsPayGold) {
    WriteFriends();
    menu->screen->isCashGold = false;
    menu->screen->Object().SetActive(true);
    menu->Row("Anna").toggle->SetIsOn(true);
    menu->screen->OnSendButtonClicked();
    // Zero friends reached stands for a cancelled dialog: 0 times the reward pays nothing, yet the
    // screen closes as after a success.
    lobby::FBRequest::_apprequestCallback()(0);
    EXPECT_EQ(menu->Data().Gold(), 0);
    EXPECT_FALSE(menu->screen->Object().ActiveSelf());

    // The layout is still gold, so the two friends reported next pay 2 times 1, and the earlier
    // cancelled request adds nothing to the 2.
    menu->screen->Object().SetActive(true);
    menu->Row("Anna").toggle->SetIsOn(true);
    menu->Row("boris").toggle->SetIsOn(true);
    menu->screen->OnSendButtonClicked();
    lobby::FBRequest::_apprequestCallback()(2);
    EXPECT_EQ(menu->Data().Gold(), 2);
}

}  // namespace free_rewards_test
