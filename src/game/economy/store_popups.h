#pragma once
// The menu's store and the currency shortage popups: cash-to-diamond packs, free currency for a
// rewarded video, and the way to the pending double rewards.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace economy {

/// The currencies that a watched rewarded video pays.
enum class VideoReward { Gold, Diamond, Cash };

/// Asks for the rewarded video of `reward` (tagged "freeGold", "freeDiamond" or "freeCash", shown
/// even to a player without adverts). Once it is watched, the reward popup shows the fixed amount
/// (50 gold, 1 diamond, 250 cash) and credits what the progress owner says. `saveWholeProgress`
/// saves the progress after any credit; otherwise diamonds are saved beside the record only.
void WatchVideoForReward(VideoReward reward, bool saveWholeProgress);

/// What every shortage popup and the store can do: exchange packs and free videos.
class CurrencyOffers : public engine::Behaviour {
public:
    /// Cash of the three larger packs; the two smaller ones cost what the progress owner says.
    static constexpr int kTenDiamondPrice = 16000;
    static constexpr int kTwentyFiveDiamondPrice = 37500;
    static constexpr int kFiftyDiamondPrice = 70000;

    void Get1Diamond();
    void Get2Diamond();
    void Get10Diamond();
    void Get25Diamond();
    void Get50Diamond();
    void WatchVideoToGetFreeGold();
    void WatchVideoGetFreeDiamond();
    void WatchVideoToGetFreeCash();

private:
    /// `diamonds` for `cash`, or the not-enough-cash popup when it is short.
    static void Exchange(int diamonds, int cash);
};

/// A shortage popup: shown over the screen that lacked the currency.
class ShortagePopup : public CurrencyOffers {
public:
    void OnCloseButtonClicked();
    /// Hides the popup and opens the double-reward panel under a bare heading.
    void Go2XClaimPopup();

protected:
    void Open();
};

class NotEnoughCashPopup : public ShortagePopup {
public:
    void OpenNotEnoughCashPopup() { Open(); }
};

class NotEnoughGoldPopup : public ShortagePopup {
public:
    void OpenNotEnoughGoldPopup() { Open(); }
};

class NotEnoughDiamondPopup : public ShortagePopup {
public:
    void OpenNotEnoughDiamondPopup() { Open(); }
};

/// The store screen with its four tabs.
class InAppPurchaseUI : public CurrencyOffers {
public:
    engine::Ref<engine::Button> offerButton, cashButton, goldButton, diamondButton;
    engine::Ref<engine::Image> offerButtonH, cashButtonH, goldButtonH, diamondButtonH;
    engine::Ref<engine::Image> offerButtonN, cashButtonN, goldButtonN, diamondButtonN;
    engine::Ref<engine::RectTransform> offerRect, cashRect, goldRect, diamondRect;

    /// Opens on the offer tab, whatever tab was chosen when it was last hidden.
    void EnableInUI();
    void DisableInUI();
    void OnOfferButtonClicked() { SelectTab(Tab::Offer); }
    void OnCashButtonClicked() { SelectTab(Tab::Cash); }
    void OnGoldButtonClicked() { SelectTab(Tab::Gold); }
    void OnDiamondButtonClicked() { SelectTab(Tab::Diamond); }

private:
    enum class Tab { Offer, Cash, Gold, Diamond };
    /// A tab's button can be pressed, and its normal image shows, only while another is chosen;
    /// its highlight and scroll area show only while it is chosen.
    void SelectTab(Tab tab);
};

}  // namespace economy
