#pragma once
// The menu's store and the currency shortage popups: cash-to-diamond packs, free currency for a
// rewarded video, and the way to the pending double rewards. Also the weapon list of a friend
// invitation.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace economy {

/// What every shortage popup and the store can do: exchange packs and free videos.
class CurrencyOffers : public engine::Behaviour {
public:
    // TODO: issue 11 builds the exchange packs and the free videos.
    void Get1Diamond() {}
    void Get2Diamond() {}
    void Get10Diamond() {}
    void Get25Diamond() {}
    void Get50Diamond() {}
    void WatchVideoToGetFreeGold() {}
    void WatchVideoGetFreeDiamond() {}
    void WatchVideoToGetFreeCash() {}
};

/// A shortage popup: shown over the screen that lacked the currency.
class ShortagePopup : public CurrencyOffers {
public:
    // TODO: issue 11 builds the shortage popups.
    void OnCloseButtonClicked() {}
    /// Hides the popup and opens the double-reward panel under a bare heading.
    void Go2XClaimPopup() {}
};

class NotEnoughCashPopup : public ShortagePopup {
public:
    // TODO: issue 11 builds the cash shortage popup.
    void OpenNotEnoughCashPopup() {}
};

class NotEnoughGoldPopup : public ShortagePopup {
public:
    // TODO: issue 11 builds the gold shortage popup.
    void OpenNotEnoughGoldPopup() {}
};

class NotEnoughDiamondPopup : public ShortagePopup {
public:
    // TODO: issue 11 builds the diamond shortage popup.
    void OpenNotEnoughDiamondPopup() {}
};

/// The store screen with its four tabs.
class InAppPurchaseUI : public CurrencyOffers {
public:
    engine::Ref<engine::Button> offerButton, cashButton, goldButton, diamondButton;
    engine::Ref<engine::Image> offerButtonH, cashButtonH, goldButtonH, diamondButtonH;
    engine::Ref<engine::Image> offerButtonN, cashButtonN, goldButtonN, diamondButtonN;
    engine::Ref<engine::RectTransform> offerRect, cashRect, goldRect, diamondRect;

    // TODO: issue 11 builds the store screen.
    void EnableInUI() {}
    void DisableInUI() {}
    void OnOfferButtonClicked() {}
    void OnCashButtonClicked() {}
    void OnGoldButtonClicked() {}
    void OnDiamondButtonClicked() {}
};

class InviteFriendGunSelect : public engine::Behaviour {
public:
    // TODO: issue 11 builds the friend-invite weapon list.
};

}  // namespace economy
