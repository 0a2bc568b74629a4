/*
 * Sells diamonds for cash, pays gold, diamonds or cash for watched rewarded videos, and drives the
 * shortage popups and store tabs that offer both. Each payment is wrapped in a credit callback
 * handed to the reward popup, so the balance grows when that callback runs; with no popup it runs
 * at once. The callbacks look the progress owner up again instead of keeping a pointer to it. A
 * pack dearer than the cash held opens the not-enough-cash popup instead. One routine sets the
 * widgets of all four store tabs on each choice.
 */
#include "game/economy/store_popups.h"

#include <functional>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/hud/two_x_bonus_panel.h"

namespace economy {

namespace {

/// What the video popups show, whatever the progress owner credits.
constexpr int kShownVideoGold = 50;
constexpr int kShownVideoDiamond = 1;
constexpr int kShownVideoCash = 250;

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

frontend::WatchVideoRewardsPopup* RewardPopup() {
    frontend::MainMenuManager* hub = Hub();
    return hub ? hub->watchVideoRewardsPopup.Get() : nullptr;
}

// A layout may leave a widget out: an empty reference is skipped. The template lets the same call
// serve images and scroll areas.
template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

}  // namespace

// --- exchange packs -----------------------------------------------------------------------------

void CurrencyOffers::Exchange(int diamonds, int cash) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    // Only a real shortfall stops the exchange: with exactly 16000 cash the ten-diamond pack goes
    // through and leaves 0.
    if (g.Cash() < cash) {
        frontend::MainMenuManager* hub = Hub();
        if (NotEnoughCashPopup* popup = hub ? hub->notEnoughCashPopup.Get() : nullptr) popup->OpenNotEnoughCashPopup();
        return;
    }
    // The cash leaves the record before the popup opens, while the diamonds arrive only when the
    // credit runs. Until then the balance shown elsewhere is already the reduced one.
    g.SetCash(g.Cash() - cash);
    // Captures just the number of diamonds, by value, so it can run after this call has returned.
    // It fetches the owner afresh and does nothing when there is none.
    auto credit = [diamonds] {
        foundation::DataManager* data = Owner();
        if (!data) return;
        data->Gamedata().SetDiamond(data->Gamedata().Diamond() + diamonds);
        data->OnSaveGameDataEvent();
        // The diamonds are saved beside the record: the cash paid for them is saved with them, so
        // that quitting now keeps neither both nor neither.
        data->SaveDataProcess(false);
    };
    if (frontend::WatchVideoRewardsPopup* popup = RewardPopup())
        popup->OpenDiamondRewardPopup(credit, diamonds, true);
    else
        credit();
}

// The price is read from the progress owner at the moment of the press, so without an owner there
// is no price and nothing happens.
void CurrencyOffers::Get1Diamond() {
    if (foundation::DataManager* owner = Owner()) Exchange(1, owner->oneDiamondPrice);
}

void CurrencyOffers::Get2Diamond() {
    if (foundation::DataManager* owner = Owner()) Exchange(2, owner->twoDiamondPrice);
}

// The larger the pack, the cheaper the diamond: 16000 / 10 is 1600 cash each, 37500 / 25 is 1500
// and 70000 / 50 is 1400. Keep that order when changing a price.
void CurrencyOffers::Get10Diamond() { Exchange(10, kTenDiamondPrice); }

void CurrencyOffers::Get25Diamond() { Exchange(25, kTwentyFiveDiamondPrice); }

void CurrencyOffers::Get50Diamond() { Exchange(50, kFiftyDiamondPrice); }

// --- free videos --------------------------------------------------------------------------------

void CurrencyOffers::WatchVideoToGetFreeGold() { WatchVideoForReward(VideoReward::Gold, false); }

void CurrencyOffers::WatchVideoGetFreeDiamond() { WatchVideoForReward(VideoReward::Diamond, false); }

void CurrencyOffers::WatchVideoToGetFreeCash() { WatchVideoForReward(VideoReward::Cash, false); }

namespace {

/// The watched video's reward: its popup, the credit and the save.
void GiveVideoReward(VideoReward reward, bool saveWholeProgress) {
    frontend::MainMenuManager* hub = Hub();
    // The notice that no video is available may still be open from an earlier try; it is closed
    // through its own leave handler before the reward popup comes up.
    if (frontend::VideoNotAvailablePopup* none = hub ? hub->videoNotAvailablePopup.Get() : nullptr)
        if (none->Object().ActiveSelf()) none->OnLeaveButtonClicked();
    // The amounts credited come from the progress owner, not from the constants the popup shows,
    // so changing one side does not change the other.
    auto credit = [reward, saveWholeProgress] {
        foundation::DataManager* owner = Owner();
        if (!owner) return;
        foundation::GameData& g = owner->Gamedata();
        switch (reward) {
            case VideoReward::Gold:
                g.SetGold(g.Gold() + owner->watchVideoGold);
                break;
            case VideoReward::Diamond:
                g.SetDiamond(g.Diamond() + owner->watchVideoDiamond);
                break;
            case VideoReward::Cash:
                g.SetCash(g.Cash() + owner->watchVideoCash);
                break;
        }
        // Only a diamond reward with the flag off takes the short save. Gold and cash go through
        // SaveDataProcess even when the caller passed false.
        if (reward == VideoReward::Diamond && !saveWholeProgress)
            owner->OnSaveGameDataEvent();
        else
            owner->SaveDataProcess(false);
    };
    frontend::WatchVideoRewardsPopup* popup = RewardPopup();
    // Without a reward popup nobody would run the callback, so the reward is credited directly.
    if (!popup) {
        credit();
        return;
    }
    switch (reward) {
        case VideoReward::Gold:
            popup->OpenGoldRewardPopup(credit, kShownVideoGold, false);
            break;
        case VideoReward::Diamond:
            popup->OpenDiamondRewardPopup(credit, kShownVideoDiamond, false);
            break;
        case VideoReward::Cash:
            popup->OpenCashRewardPopup(credit, kShownVideoCash, false);
            break;
    }
}

}  // namespace

void WatchVideoForReward(VideoReward reward, bool saveWholeProgress) {
    const char* tag = reward == VideoReward::Gold      ? "freeGold"
                      : reward == VideoReward::Diamond ? "freeDiamond"
                                                       : "freeCash";
    // The callback holds copies of both arguments, because it runs after the video and not within
    // this call.
    frontend::PlayRewardedVideo([reward, saveWholeProgress] { GiveVideoReward(reward, saveWholeProgress); }, tag, true);
}

// --- shortage popups ----------------------------------------------------------------------------

void ShortagePopup::Open() {
    // Over the screen that lacked the currency, a window among the popups too (the clan window).
    Object().GetTransform().SetAsLastSibling();
    Object().SetActive(true);
}

void ShortagePopup::OnCloseButtonClicked() { Object().SetActive(false); }

void ShortagePopup::Go2XClaimPopup() {
    // The popup hides before the menu is looked up, so it closes even when there is no menu to
    // lead to.
    Object().SetActive(false);
    frontend::MainMenuManager* hub = Hub();
    if (!hub) return;
    if (frontend::MainmenuHeading* heading = hub->mainMenuHeading.Get()) heading->On2XClaimHeadding(false);
    if (hud::TwoXBonusPanel* panel = hub->twoXBonusPanel.Get()) {
        panel->Object().SetActive(true);
        // The panel's back button undoes the heading change made above. The menu is looked up
        // again at that time, so the action keeps no pointer to the menu or to this popup.
        panel->onBackButtonAction = [] {
            frontend::MainMenuManager* menu = Hub();
            if (frontend::MainmenuHeading* bar = menu ? menu->mainMenuHeading.Get() : nullptr)
                bar->On2XClaimHeadding(true);
        };
    }
}

// --- the store ----------------------------------------------------------------------------------

void InAppPurchaseUI::EnableInUI() {
    // The tab is chosen while the store is still hidden, so it appears with the offer tab already
    // in place.
    OnOfferButtonClicked();
    Object().SetActive(true);
}

void InAppPurchaseUI::DisableInUI() { Object().SetActive(false); }

void InAppPurchaseUI::SelectTab(Tab tab) {
    struct Parts {
        Tab tab;
        // These are references to the class's own members, so a row of the table costs no copies.
        // The table must not outlive the call.
        engine::Ref<engine::Button>& button;
        engine::Ref<engine::Image>& highlighted;
        engine::Ref<engine::Image>& normal;
        engine::Ref<engine::RectTransform>& area;
    };
    const Parts tabs[] = {{Tab::Offer, offerButton, offerButtonH, offerButtonN, offerRect},
                          {Tab::Cash, cashButton, cashButtonH, cashButtonN, cashRect},
                          {Tab::Gold, goldButton, goldButtonH, goldButtonN, goldRect},
                          {Tab::Diamond, diamondButton, diamondButtonH, diamondButtonN, diamondRect}};
    // Every tab is set on each call, not just the old and new one, so the result does not depend
    // on which tab was chosen before. Choosing Gold leaves the other three pressable with their
    // areas hidden.
    for (const Parts& p : tabs) {
        const bool chosen = p.tab == tab;
        if (engine::Button* b = p.button.Get()) b->interactable = !chosen;
        Show(p.highlighted, chosen);
        Show(p.normal, !chosen);
        Show(p.area, chosen);
    }
}

}  // namespace economy
