// The store and the shortage popups: the cash-to-diamond packs at their prices, refused without
// the cash, kept together across a restart; the free videos crediting what the progress owner
// says; the store opening on its offer tab.

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/economy/store_popups.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/services/ads.h"

namespace store_test {

using namespace economy;
using progresstest::Hidden;
using progresstest::Phone;

namespace {

/// The hub with the reward popup and the three shortage popups, and the store.
struct Menu {
    // The phone is built in the initializer list, so it exists before the body creates a scene
    // object. The hub and store pointers do not own what they point to.
    explicit Menu(const std::filesystem::path& profile) : phone(profile) {
        hub = &Hidden("Hub").AddComponent<frontend::MainMenuManager>();
        // The static instance is pointed at this menu's hub on each construction, so after a
        // restart it names the new hub and not the one before.
        frontend::MainMenuManager::Instance = hub;
        hub->watchVideoRewardsPopup = &Hidden("Reward").AddComponent<frontend::WatchVideoRewardsPopup>();
        hub->videoNotAvailablePopup = &Hidden("NoVideo").AddComponent<frontend::VideoNotAvailablePopup>();
        hub->notEnoughCashPopup = &Hidden("NoCash").AddComponent<NotEnoughCashPopup>();
        hub->notEnoughDiamondPopup = &Hidden("NoDiamond").AddComponent<NotEnoughDiamondPopup>();
        store = &Hidden("Store").AddComponent<InAppPurchaseUI>();
        // The loops run over the addresses of the fields, which lets each field receive a widget
        // of its own; the tab test reads the buttons, faces and areas one by one.
        for (auto* b : {&store->offerButton, &store->cashButton, &store->goldButton, &store->diamondButton})
            *b = &engine::SceneObject::Create("Tab").AddComponent<engine::Button>();
        for (auto* i : {&store->offerButtonH, &store->cashButtonH, &store->goldButtonH, &store->diamondButtonH,
                        &store->offerButtonN, &store->cashButtonN, &store->goldButtonN, &store->diamondButtonN})
            *i = &engine::SceneObject::Create("Face").AddComponent<engine::Image>();
        for (auto* r : {&store->offerRect, &store->cashRect, &store->goldRect, &store->diamondRect})
            *r = &engine::SceneObject::Create("Area").AddComponent<engine::RectTransform>();
    }
    foundation::GameData& Data() { return phone.Data(); }
    bool CashPopupOpen() const { return hub->notEnoughCashPopup->Object().ActiveSelf(); }

    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    InAppPurchaseUI* store = nullptr;
};

using Store = progresstest::Restartable<Menu>;

}  // namespace

// Both sides of the 16000 price are tried: 15999 must leave cash and diamonds as they were, 16000
// must leave exactly 0 cash and 10 diamonds.
TEST_F(Store, APackIsPaidWithExactlyItsPriceOrRefused) {
    foundation::GameData& g = menu->Data();
    g.SetCash(15999);
    menu->store->Get10Diamond();
    EXPECT_TRUE(menu->CashPopupOpen());
    EXPECT_EQ(g.Cash(), 15999);
    EXPECT_EQ(g.Diamond(), 0);
    // The popup from the refused try is closed first, otherwise the check after the paid try would
    // find it still open.
    menu->hub->notEnoughCashPopup->OnCloseButtonClicked();
    g.SetCash(16000);
    menu->store->Get10Diamond();
    EXPECT_FALSE(menu->CashPopupOpen());
    EXPECT_EQ(g.Cash(), 0);
    EXPECT_EQ(g.Diamond(), 10);
    EXPECT_TRUE(menu->hub->watchVideoRewardsPopup->Object().ActiveSelf());
}

// The packs of one and two diamonds take their prices from the owner's fields, set here to 500 and
// 900. The packs of 25 and 50 cost 37500 and 70000 with no setting made for them, which is 1500
// and 1400 cash a diamond.
TEST_F(Store, TheSmallPacksFollowTheSettingsAndTheLargeOnesDoNot) {
    foundation::GameData& g = menu->Data();
    menu->phone.owner->oneDiamondPrice = 500;
    menu->phone.owner->twoDiamondPrice = 900;
    struct Case {
        // A pointer to a member of the offers' base class, so one loop can call a different
        // purchase on the same store for each row.
        void (CurrencyOffers::*buy)();
        int cost, diamonds;
    };
    for (Case c : {Case{&CurrencyOffers::Get1Diamond, 500, 1}, Case{&CurrencyOffers::Get2Diamond, 900, 2},
                   Case{&CurrencyOffers::Get25Diamond, 37500, 25}, Case{&CurrencyOffers::Get50Diamond, 70000, 50}}) {
        SCOPED_TRACE(c.diamonds);
        // Cash equal to the price catches an error either way: a higher price would refuse the
        // pack, a lower one would leave cash over.
        g.SetCash(c.cost);
        // Cleared for each row, so the diamonds of the row before do not add to the count.
        g.SetDiamond(0);
        (menu->store->*c.buy)();
        EXPECT_EQ(g.Cash(), 0);
        EXPECT_EQ(g.Diamond(), c.diamonds);
    }
}

// The diamond popup has to stay active beneath the cash popup, so closing the latter leads back to
// it. The 100 cash must lie below the price of one diamond, which this test leaves at its default.
TEST_F(Store, APackInTheDiamondPopupShortOfCashOpensTheCashPopupOverIt) {
    menu->Data().SetCash(100);
    NotEnoughDiamondPopup& popup = *menu->hub->notEnoughDiamondPopup;
    popup.OpenNotEnoughDiamondPopup();
    popup.Get1Diamond();
    EXPECT_TRUE(menu->CashPopupOpen());
    EXPECT_TRUE(popup.Object().ActiveSelf());
    EXPECT_EQ(menu->Data().Cash(), 100);
}

// 20000 less the 16000 for ten diamonds leaves 4000. Both amounts are read through the menu after
// the restart, not through a reference taken before it.
TEST_F(Store, AnExchangeKeepsTheCashPaidAndTheDiamondsAcrossARestart) {
    menu->Data().SetCash(20000);
    menu->store->Get10Diamond();
    Restart();
    EXPECT_EQ(menu->Data().Cash(), 4000) << "the cash paid stays paid";
    EXPECT_EQ(menu->Data().Diamond(), 10);
}

TEST_F(Store, TheFreeVideosCreditWhatTheOwnerSaysAndTheGoldIsSaved) {
    auto& ads = engine::SceneObject::Create("Ads").AddComponent<services::HeyzapAdManager>();
    services::HeyzapAdManager::Instance = &ads;
    menu->phone.owner->watchVideoGold = 70;
    menu->phone.owner->watchVideoDiamond = 3;
    auto watch = [&] {
        // 400 frames of 1/60 second are about 6.7 seconds, long enough for the video to end and
        // its reward to arrive.
        for (int i = 0; i < 400; ++i) menu->phone.device.Step(1.f / 60);
    };
    // One frame passes between adding the ad manager and the first request for a video.
    menu->phone.device.Step(1.f / 60);
    menu->store->WatchVideoToGetFreeGold();
    EXPECT_EQ(menu->Data().Gold(), 0) << "nothing until the video ends";
    watch();
    EXPECT_EQ(menu->Data().Gold(), 70);
    menu->store->WatchVideoGetFreeDiamond();
    watch();
    EXPECT_EQ(menu->Data().Diamond(), 3);
    Restart();
    EXPECT_EQ(menu->Data().Gold(), 70);
    EXPECT_EQ(menu->Data().Diamond(), 3);
}

TEST_F(Store, TheStoreAlwaysOpensOnItsOfferTab) {
    InAppPurchaseUI& s = *menu->store;
    s.EnableInUI();
    // The chosen tab shows in four places: its button stops being interactable, its area is
    // active, its H face is on and its N face is off.
    s.OnDiamondButtonClicked();
    EXPECT_FALSE(s.diamondButton->interactable);
    EXPECT_TRUE(s.offerButton->interactable);
    EXPECT_TRUE(s.diamondRect->Object().ActiveSelf());
    EXPECT_FALSE(s.offerRect->Object().ActiveSelf());
    EXPECT_TRUE(s.diamondButtonH->Object().ActiveSelf());
    EXPECT_FALSE(s.diamondButtonN->Object().ActiveSelf());
    // The store is closed while the diamond tab is chosen, so the offer tab seen on reopening
    // comes from a reset and not from the tab used last.
    s.DisableInUI();
    s.EnableInUI();
    EXPECT_FALSE(s.offerButton->interactable);
    EXPECT_TRUE(s.offerRect->Object().ActiveSelf());
    EXPECT_FALSE(s.diamondRect->Object().ActiveSelf());
    EXPECT_TRUE(s.diamondButton->interactable);
}

}  // namespace store_test
