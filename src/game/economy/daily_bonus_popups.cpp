// The daily bonus's reward popup and its first-day popup.

#include <vector>

#include "engine/core/device.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/economy/daily_bonus.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/frontend/main_menu_manager.h"

namespace economy {

namespace {

frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

}  // namespace

// --- the reward popup --------------------------------------------------------------------------

void DailyBonusRewardPopup::OpenDailyBonusPopup(const std::string& reward, const std::string& rewardImagePath,
                                                std::function<void()> getReward, const std::string& okName) {
    if (foundation::FlashAnimation* flash = flashAnimation.Get()) flash->StartAnimation();
    engine::Localization& texts = engine::Device::Current().Texts();
    if (engine::Text* t = rewardText.Get()) t->text = texts.Get(reward);
    frontend::MainMenuManager* hub = Hub();
    if (engine::Image* image = rewardImage.Get(); image && hub) hub->LoadSprite(*image, rewardImagePath);
    afterCollectMethod = std::move(getReward);
    // The popup is activated only after the grant is stored, so a press on the newly shown button
    // finds it in place.
    Object().SetActive(true);
    if (engine::Text* t = buttonText.Get()) t->text = texts.Get(okName);
}

void DailyBonusRewardPopup::OnCollectButtonClicked() {
    // Taken before it runs: a second press of a double tap finds nothing to grant.
    std::function<void()> grant = std::move(afterCollectMethod);
    // A moved-from std::function is left in an unspecified state, so the member is emptied
    // explicitly; otherwise a second press might still find something to call.
    afterCollectMethod = nullptr;
    // The grant runs from a local variable. Even if it hides the popup, and OnDisable clears the
    // member, the running function is not destroyed.
    if (grant) grant();
    Object().SetActive(false);
}

void DailyBonusRewardPopup::OnDisable() {
    // Pairs with the LoadSprite in OpenDailyBonusPopup, so the picture is held only while the
    // popup is in use.
    if (frontend::MainMenuManager* hub = Hub()) hub->UnloadResourceImage(rewardImage.Get());
    afterCollectMethod = nullptr;
}

// --- the first-day popup -----------------------------------------------------------------------

void FirstDayBonus::OnEnable() {
    if (frontend::MainMenuManager* hub = Hub()) {
        // The same five images are handed back in OnDisable, so a picture added to this table must
        // be added there too.
        const std::pair<engine::Ref<engine::Image>*, const char*> pictures[] = {{&mk18, "GunImage/MK18"},
                                                                                {&cashgold, "Popup/CashGold"},
                                                                                {&okbutton, "Popup/GreenBtn"},
                                                                                {&propack, "Popup/Propack"},
                                                                                {&diamond, "Popup/Diamond"}};
        for (const auto& [image, path] : pictures)
            if (engine::Image* i = image->Get()) hub->LoadSprite(*i, path);
    }
    const engine::Ref<engine::Text>* captions[] = {&m4carbineText, &propackText, &cashgoldText, &diamondText};
    // Captions and button are hidden first because a popup shown before may still have them
    // visible from the last time.
    for (const engine::Ref<engine::Text>* caption : captions) Show(*caption, false);
    Show(okbutton, false);
    engine::Ref<FirstDayBonus> self(this);
    // Captions and kRevealDelays are paired by position, so there must be a delay for each
    // caption. At i = 0 m4carbineText gets 0.9 seconds; at i = 3 diamondText gets 3.6 seconds and
    // brings the OK button with it.
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        const bool last = i + 1 == std::size(captions);
        // The delayed action outlives this method's locals, so it captures its own copy of the
        // reference instead of reading the captions array.
        const engine::Ref<engine::Text> caption = *captions[i];
        foundation::BehaviourExtension::InvokeActionCancelOnDisable(
            *this,
            [self, caption, last] {
                Show(caption, true);
                if (last && self) Show(self->okbutton, true);
            },
            kRevealDelays[i]);
    }
}

void FirstDayBonus::OnDisable() {
    if (frontend::MainMenuManager* hub = Hub())
        hub->UnloadResourceImages({mk18.Get(), propack.Get(), cashgold.Get(), diamond.Get(), okbutton.Get()});
}

void FirstDayBonus::OnOkButtonClick() {
    // Taken out of the member before it runs, so a second press, or a grant that leads back here,
    // finds nothing to run.
    std::function<void()> grant = std::move(okButtonClick);
    okButtonClick = nullptr;
    if (grant) grant();
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    // A missing "Tutorial" key reads as 0, so a new player counts as due for the tour; any other
    // stored value goes straight to hiding.
    if (prefs.GetInt("Tutorial", 0) == 0) {
        prefs.SetInt("NewTutorial", 1);
        if (prefs.GetInt("NewTutorial", 0) == 1) {
            if (frontend::MainMenuManager* hub = Hub()) hub->InstantiateTutorialWeaponScreen();
        }
    }
    Object().SetActive(false);
}

}  // namespace economy
