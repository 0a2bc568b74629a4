// The reward popups that the menu shows; the no-video popup, the claim rows and the round's last
// offer are built with the match side of the hub (main_menu_manager_match.cpp).

#include "game/frontend/reward_popups.h"

#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/services/ads.h"

namespace frontend {

namespace {

// Null until a data manager has registered itself; callers here test the result before using it,
// and the same goes for Hub below.
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
MainMenuManager* Hub() { return MainMenuManager::Instance.Get().Get(); }

// These small helpers accept unset references and then do nothing, so a scene that lacks one of
// the optional pieces still opens its popup.
void Flash(const engine::Ref<foundation::FlashAnimation>& flash) {
    if (foundation::FlashAnimation* f = flash.Get()) f->StartAnimation();
}

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

void ShowText(const engine::Ref<engine::Text>& text, bool on) {
    if (engine::Text* t = text.Get()) t->Object().SetActive(on);
}

/// Shows or hides the object that holds the text (its parent, or the text's own without one).
void ShowTextParent(const engine::Ref<engine::Text>& text, bool on) {
    // Toggling the parent takes the label's surroundings with it, while ShowText above touches the
    // label's own object alone.
    engine::Text* t = text.Get();
    if (!t) return;
    engine::Transform* parent = t->Object().GetTransform().Parent();
    (parent ? parent->Object() : t->Object()).SetActive(on);
}

/// One currency's form of the received popup.
struct RewardForm {
    // The members are references into the popup's own fields, so a form is built in place for one
    // OpenForm call and must not be kept after it.
    const engine::Ref<engine::SceneObject>& group;
    const engine::Ref<engine::Text>& receivedTitle;
    const engine::Ref<engine::Text>& watchVideoTitle;
    const engine::Ref<engine::Text>& youGotValue;
    const engine::Ref<engine::Text>& youReceived;
    const engine::Ref<foundation::FlashAnimation>& flash;
    const char* unit;
};

// Shared by the three currencies. receivedTitle picks between two wordings, and the labels of the
// other one are hidden explicitly because an earlier opening may have left them on. A null reward
// is allowed and simply credits nothing.
void OpenForm(WatchVideoRewardsPopup& popup, const RewardForm& form, const std::function<void()>& reward, int value,
              bool receivedTitle) {
    ShowText(form.receivedTitle, receivedTitle);
    ShowText(form.youReceived, receivedTitle);
    ShowText(form.watchVideoTitle, !receivedTitle);
    ShowTextParent(form.youGotValue, !receivedTitle);
    const engine::Ref<engine::Text>& shown = receivedTitle ? form.youReceived : form.youGotValue;
    // The unit brings its own leading space: a value of 250 with the cash form reads "250 CASH".
    if (engine::Text* t = shown.Get()) t->text = std::to_string(value) + form.unit;
    Show(form.group, true);
    popup.Object().SetActive(true);
    Flash(form.flash);
    // Runs last, when the popup is already up, and once per opening. The crediting therefore
    // happens on showing the reward and does not wait for the close button.
    if (reward) reward();
}

}  // namespace

void PlayRewardedVideo(std::function<void()> completion, const std::string& tag, bool showEvenIfAdFree) {
    // Captures its own copy of the completion, which is why the original can still be moved into
    // the advert call at the end. Without a hub or its popup the request ends quietly and the
    // completion does not run.
    auto notAvailable = [completion] {
        MainMenuManager* hub = Hub();
        VideoNotAvailablePopup* popup = hub ? hub->videoNotAvailablePopup.Get() : nullptr;
        if (!popup) return;
        popup->OpenVideoNotAvailablePopup([completion] {
            // Closing the popup drops this action: keep what is still to run first.
            std::function<void()> run = completion;
            MainMenuManager* menu = Hub();
            if (VideoNotAvailablePopup* shown = menu ? menu->videoNotAvailablePopup.Get() : nullptr)
                shown->OnLeaveButtonClicked();
            if (run) run();
        });
    };
    services::HeyzapAdManager* ads = services::HeyzapAdManager::Instance.Get().Get();
    // A missing advert manager is treated like a missing video, so the player still gets the popup
    // with its retry.
    if (!ads) {
        notAvailable();
        return;
    }
    ads->ViewRewardBasedVideo(std::move(completion), std::move(notAvailable), showEvenIfAdFree, tag);
}

void RewardPopup::OpenDailyBonusPopup(const std::string& reward, const std::string& rewardImagePath,
                                      std::function<void()> getReward, const std::string& okName) {
    Flash(flashAnimation);
    // The reward and the button name are passed as localization keys and looked up here, so
    // callers should not translate them beforehand.
    if (engine::Text* t = rewardText.Get()) t->text = engine::Device::Current().Texts().Get(reward);
    if (engine::Image* image = rewardImage.Get()) foundation::ShowMenuSprite(*image, rewardImagePath);
    afterCollectMethod = std::move(getReward);
    Object().SetActive(true);
    if (engine::Text* t = buttonText.Get()) t->text = engine::Device::Current().Texts().Get(okName);
}

void RewardPopup::OnCloseButtonClicked() {
    if (afterCollectMethod) {
        // Calls a copy because the action may hide this popup, and OnDisable then clears
        // afterCollectMethod while the function would still be running.
        std::function<void()> action = afterCollectMethod;
        action();
    }
    Object().SetActive(false);
}

// Also runs when something other than the close button hides the popup; the pending action is then
// dropped without being called.
void RewardPopup::OnDisable() {
    foundation::ReleaseMenuSprite(rewardImage.Get());
    afterCollectMethod = nullptr;
}

void RewardFromServerPopup::OpenRewardFromServerPopup(const std::string& title, const std::string& subTitle, int cash,
                                                      int gold, int diamond) {
    // All icons start hidden, so a currency skipped this time does not keep the icon of an earlier
    // reward.
    for (const engine::Ref<engine::Image>& image : images) {
        if (engine::Image* i = image.Get()) i->Object().SetActive(false);
    }
    if (engine::Text* t = titleText.Get()) t->text = title;
    if (engine::Text* t = subTitleText.Get()) t->text = subTitle;
    foundation::DataManager* owner = Owner();
    static const char* const kIcons[] = {"Popup/MaxCash", "Popup/Gold", "Popup/Diamond"};
    const int amounts[] = {cash, gold, diamond};
    for (std::size_t i = 0; i < 3; ++i) {
        // With cash 500, gold -1 and diamond 2, the loop adds 500 cash and 2 diamonds and leaves
        // the gold icon hidden. Zero is not skipped: it adds nothing but still shows its icon.
        if (amounts[i] == -1) continue;
        if (owner) {
            foundation::GameData& data = owner->Gamedata();
            if (i == 0) data.SetCash(data.Cash() + amounts[i]);
            if (i == 1) data.SetGold(data.Gold() + amounts[i]);
            if (i == 2) data.SetDiamond(data.Diamond() + amounts[i]);
        }
        // The crediting above does not depend on the images, so a list shorter than three loses
        // only pictures.
        if (i < images.size()) {
            if (engine::Image* image = images[i].Get()) {
                foundation::ShowMenuSprite(*image, kIcons[i]);
                image->Object().SetActive(true);
            }
        }
    }
    Object().SetActive(true);
    // One save after the loop covers all three amounts, and the heading is refreshed last so that
    // it reads the new balances.
    if (owner) owner->SaveGameData(false);
    MainMenuManager* hub = Hub();
    if (MainmenuHeading* bar = hub ? hub->mainMenuHeading.Get() : nullptr) bar->Refresh();
}

// The amounts were credited when the popup opened, so collecting only hides it.
void RewardFromServerPopup::OnCollectButtonClicked() { Object().SetActive(false); }

void RewardFromServerPopup::OnDisable() {
    for (const engine::Ref<engine::Image>& image : images) foundation::ReleaseMenuSprite(image.Get());
}

void WatchVideoRewardsPopup::OpenCashRewardPopup(const std::function<void()>& reward, int cValue, bool receivedTitle) {
    OpenForm(*this,
             {watchedRewardCash, cashReceivedTitle, cashWatchVideoTitle, cashYouGotValue, cashYouReceived,
              cashFlashAnimation, " CASH"},
             reward, cValue, receivedTitle);
}

void WatchVideoRewardsPopup::OpenGoldRewardPopup(const std::function<void()>& reward, int gValue, bool receivedTitle) {
    OpenForm(*this,
             {watchedRewardGold, goldReceivedTitle, goldWatchVideoTitle, goldYouGotValue, goldYouReceived,
              goldFlashAnimation, " GOLD"},
             reward, gValue, receivedTitle);
}

void WatchVideoRewardsPopup::OpenDiamondRewardPopup(const std::function<void()>& reward, int dValue,
                                                    bool receivedTitle) {
    // Only the diamond form has this extra label, for example "+5"; the common labels are filled
    // by OpenForm.
    if (engine::Text* t = diamondValue.Get()) t->text = "+" + std::to_string(dValue);
    OpenForm(*this,
             {watchedReward1Diamond, diamondReceivedTitle, diamondWatchVideoTitle, diamondYouGotValue,
              diamondYouReceived, diamondFlashAnimation, " DIAMONDS"},
             reward, dValue, receivedTitle);
}

void WatchVideoRewardsPopup::OnCloseButtonClicked() {
    if (methodAfterClose) {
        // Moved out and cleared before the call, so the action runs once even if it hides the
        // popup or closes it again. The popup is hidden after the action, so an action cannot keep
        // it open.
        std::function<void()> action = std::move(methodAfterClose);
        methodAfterClose = nullptr;
        action();
    }
    Object().SetActive(false);
}

void WatchVideoRewardsPopup::OnDisable() {
    methodAfterClose = nullptr;
    // OpenForm only ever turns its own group on; hiding all three here lets the next opening start
    // with none showing.
    Show(watchedRewardCash, false);
    Show(watchedRewardGold, false);
    Show(watchedReward1Diamond, false);
}

void ClaimDiamondOfferPopup::OpenClaimPopup() { Show(claimDiamondPopup, true); }

void ClaimDiamondOfferPopup::WatchVideoGetFreeDiamond() {
    // The video can end long after the click, so the callback holds a reference and tests it again
    // instead of relying on this.
    engine::Ref<ClaimDiamondOfferPopup> self(this);
    PlayRewardedVideo(
        [self] {
            if (ClaimDiamondOfferPopup* popup = self.Get()) popup->WatchVideoClaim();
        },
        "freeDiamond", true);
}

void ClaimDiamondOfferPopup::WatchVideoClaim() {
    MainMenuManager* hub = Hub();
    if (VideoNotAvailablePopup* none = hub ? hub->videoNotAvailablePopup.Get() : nullptr) none->OnLeaveButtonClicked();
    engine::Ref<ClaimDiamondOfferPopup> self(this);
    // Handed over as the reward action, which OpenForm runs at once, or called directly when there
    // is no reward popup. Either way it runs a single time. The balance is saved even if the offer
    // itself has gone by then.
    auto credit = [self] {
        if (foundation::DataManager* owner = Owner()) {
            owner->Gamedata().SetDiamond(owner->Gamedata().Diamond() + owner->watchVideoDiamond);
            owner->OnSaveGameDataEvent();
        }
        if (ClaimDiamondOfferPopup* popup = self.Get()) {
            Show(popup->claimDiamondPopup, false);
            Show(popup->opportunityPopup, false);
        }
    };
    if (WatchVideoRewardsPopup* shown = hub ? hub->watchVideoRewardsPopup.Get() : nullptr) {
        shown->OpenDiamondRewardPopup(credit, 1, false);
    } else {
        credit();
    }
}

// Closing does not end the offer: it swaps the claim for the opportunity popup.
// OnLeaveButtonClicked is the way out that hides both.
void ClaimDiamondOfferPopup::OnCloseButtonClicked() {
    Show(claimDiamondPopup, false);
    Show(opportunityPopup, true);
}

void ClaimDiamondOfferPopup::OnLeaveButtonClicked() {
    Show(claimDiamondPopup, false);
    Show(opportunityPopup, false);
}

}  // namespace frontend
