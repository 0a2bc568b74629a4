/*
 * Runs the match's small panels: a list of recent deaths, a popup for earned XP, and two
 * confirmation dialogs. The kill list moves a fixed set of lines between a free and a showing
 * list, each shown line being returned by its own timed sequence. The XP popup plays one animation
 * at a time and keeps later requests in a queue that each finished animation continues. The
 * dialogs only switch their object on and off around a call to the menu, the device or the screen
 * fader.
 */
#include "game/hud/match_panels.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/weapon_indicators.h"
#include "game/services/update_checker.h"

namespace hud {

namespace {

/// The first word of a player's name.
std::string FirstWord(const std::string& name) {
    // Cuts at the first blank: "Red Fox" gives "Red", and a name without blanks comes back whole.
    const auto end = name.find_first_of(" \t\r\n");
    return end == std::string::npos ? name : name.substr(0, end);
}

void Show(engine::Ref<DeadInformation>& entry, bool on) {
    if (entry) entry->Object().SetActive(on);
}

// Remote defaults of the XP a kill and a head-shot kill earn.
constexpr int kDefaultXpPerKill = 40;
constexpr int kDefaultXpPerHeadShot = 50;

}  // namespace

// ---- DeadInformationPanel ----

void DeadInformationPanel::Start() { engine::Timing::Run(HideFreeEntriesAfter(1)).CancelWith(Object()); }

void DeadInformationPanel::OnEnable() {
    // Both lists are rebuilt from deadInformationPrefabs, so lines that were still showing when
    // the panel was disabled are free again.
    activeList.clear();
    deActiveList = deadInformationPrefabs;
    for (engine::Ref<DeadInformation>& entry : deActiveList) Show(entry, false);
}

void DeadInformationPanel::OnDisable() {
    for (engine::Ref<DeadInformation>& entry : activeList) Show(entry, false);
    ReleaseGunPictures();
}

void DeadInformationPanel::OnDestroy() { ReleaseGunPictures(); }

std::shared_ptr<engine::Sprite> DeadInformationPanel::GunPicture(const std::string& weaponName) {
    // Kept while the list shows, so a gun's outline is drawn once however many lines show it.
    if (auto held = heldGuns_.find(weaponName); held != heldGuns_.end()) return held->second;
    std::shared_ptr<engine::Sprite> gun = GunStatusShower::GetGunWhiteImage(weaponName);
    // Only a found picture is stored; a weapon without one is asked for again at its next kill.
    if (gun) heldGuns_.emplace(weaponName, gun);
    return gun;
}

void DeadInformationPanel::ReleaseGunPictures() {
    // The images drop their sprites first, so no line still points to a picture when its reference
    // is given back below.
    for (engine::Ref<DeadInformation>& entry : deadInformationPrefabs)
        if (entry && entry->gunUsedByShooteImage) entry->gunUsedByShooteImage->sprite = nullptr;
    // One release per stored name matches the single GetGunWhiteImage call that GunPicture made
    // for it. Clearing the map afterwards makes a second call, as from OnDisable and then
    // OnDestroy, release nothing more.
    for (const auto& [weaponName, gun] : heldGuns_) GunStatusShower::ReleaseGunWhiteImage(weaponName);
    heldGuns_.clear();
}

void DeadInformationPanel::AddDeadEntry(const std::string& deadPlayer, const std::string& shooterPlayer,
                                        const std::string& weaponUsed, bool isHeadShot) {
    if (!Object().ActiveInHierarchy() || weaponUsed.empty()) return;
    if (engine::Canvas* canvas = deadInformationCanvas.Get(); canvas && !canvas->Enabled()) canvas->SetEnabled(true);
    std::shared_ptr<engine::Sprite> gun = GunPicture(weaponUsed);
    // Dead lines (destroyed with a scene) are skipped.
    std::erase_if(deActiveList, [](const engine::Ref<DeadInformation>& e) { return !e; });
    if (!gun || deActiveList.empty()) return;

    engine::Ref<DeadInformation> entry = deActiveList.front();
    deActiveList.erase(deActiveList.begin());
    activeList.push_back(entry);
    Show(entry, true);
    if (entry->shooterPlayerNameText) entry->shooterPlayerNameText->text = FirstWord(shooterPlayer);
    if (entry->victimPlayerNameText) entry->victimPlayerNameText->text = FirstWord(deadPlayer);
    if (entry->gunUsedByShooteImage) entry->gunUsedByShooteImage->sprite = gun;
    if (entry->headShotImage) entry->headShotImage->Object().SetActive(isHeadShot);
    engine::Timing::Run(RemoveEntryAfter(entry, 1)).CancelWith(Object());
}

engine::Sequence DeadInformationPanel::RemoveEntryAfter(engine::Ref<DeadInformation> entry, float seconds) {
    co_await engine::Seconds(seconds);
    Show(entry, false);
    auto showing = std::find(activeList.begin(), activeList.end(), entry);
    // If OnEnable rebuilt the lists during the wait, the line is no longer in activeList and is
    // already free; adding it again would list it twice.
    if (showing != activeList.end()) {
        activeList.erase(showing);
        deActiveList.push_back(entry);
    }
    // Every line has its own timer, so only the one that empties the list turns the canvas off.
    if (activeList.empty())
        if (engine::Canvas* canvas = deadInformationCanvas.Get()) canvas->SetEnabled(false);
}

engine::Sequence DeadInformationPanel::HideFreeEntriesAfter(float seconds) {
    co_await engine::Seconds(seconds);
    for (std::size_t i = 1; i < deActiveList.size(); ++i) Show(deActiveList[i], false);
}

// ---- KillRewardShower ----

void KillRewardShower::Start() { ReadXp(); }

void KillRewardShower::ReadXp() {
    // Called from Start and from ShowKillReward, so a kill that comes before Start still shows the
    // right XP. The values of the first call stay, the defaults included when there is no update
    // checker.
    if (xpRead_) return;
    xpRead_ = true;
    const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    _perkillXp = remote ? remote->XpPerKill1() : kDefaultXpPerKill;
    _perHeadshotXp = remote ? remote->XpPerHeadShot() : kDefaultXpPerHeadShot;
}

void KillRewardShower::ShowKillReward(bool isHeadShot) {
    if (!showKillReward) return;
    ReadXp();
    // The old count decides: the first request sees 0 and starts the animation, later ones see 1
    // or more and only queue their flag. Three quick kills give a count of 3 with two flags
    // waiting.
    if (_countRemaining++ > 0) {
        waitingHeadShots_.push_back(isHeadShot);
        return;
    }
    waitingHeadShots_.clear();
    engine::Timing::Run(ShowRewardAnimation(isHeadShot)).CancelWith(Object());
}

engine::Sequence KillRewardShower::ShowRewardAnimation(bool isHeadShot) {
    engine::Tweens& tweens = engine::Tweening();
    co_await engine::Seconds(animationStartDelay);

    if (showXpText) showXpText->text = "+" + std::to_string(isHeadShot ? _perHeadshotXp : _perkillXp) + "XP";
    if (canvas) canvas->SetEnabled(true);
    if (bg) {
        bg->color.a = bgMinAlpha;
        engine::Alpha(tweens, *bg, 1, bgFadeTime);
    }
    if (xpText) xpText->GetTransform().SetLocalScale(engine::Vector3::One() * textMinScale);

    // The text starts growing a quarter into the background's fade, 0.075 s with the default 0.3
    // s.
    co_await engine::Seconds(bgFadeTime * 0.25f);
    if (xpText) {
        // The tween callbacks can run after this component is gone, so they hold a Ref and check
        // it, and the text, before each further step.
        engine::Ref<KillRewardShower> self(*this);
        tweens.Scale(xpText->GetTransform(), engine::Vector3::One() * textMaxScale, textStartScaleTime)
            .SetEase(tweenType1)
            .OnComplete([self] {
                if (!self || !self->xpText) return;
                engine::Tweening()
                    .Scale(self->xpText->GetTransform(), engine::Vector3::One() * self->textMidScale,
                           self->textMidScaleTime)
                    .SetEase(self->tweenType2)
                    .OnComplete([self] {
                        if (!self || !self->xpText) return;
                        if (self->bg) engine::Alpha(engine::Tweening(), *self->bg, 0, self->textFinalScaleTime);
                        engine::Tweening()
                            .Scale(self->xpText->GetTransform(), engine::Vector3::One(), self->textFinalScaleTime)
                            .SetEase(self->tweenType3);
                    });
            });
    }

    // The sequence waits by time, not for the tweens, so this sum must cover the three chained
    // scale steps: 0.9 s with the defaults.
    co_await engine::Seconds(textStartScaleTime + textMidScaleTime + textFinalScaleTime);
    co_await engine::Seconds(0.2f);
    if (xpText) xpText->GetTransform().SetLocalScale(engine::Vector3::Zero());
    if (bg) bg->color.a = 1;
    co_await engine::Seconds(0.05f);
    if (bg) engine::Alpha(tweens, *bg, 0, 0.05f);

    // The running popup counts until here, which makes ShowKillReward queue requests during the
    // whole animation instead of starting a second one.
    --_countRemaining;
    if (_countRemaining < 1) {
        waitingHeadShots_.clear();
        if (canvas) canvas->SetEnabled(false);
        co_return;
    }
    // The count is public and may exceed the queued flags; the popup then repeats this one's kind.
    bool next = isHeadShot;
    if (!waitingHeadShots_.empty()) {
        next = waitingHeadShots_.front();
        waitingHeadShots_.pop_front();
    }
    engine::Timing::Run(ShowRewardAnimation(next)).CancelWith(Object());
}

// ---- DisconnectPanel ----

void DisconnectPanel::EnableUI() { Object().SetActive(true); }

void DisconnectPanel::DisableUI() { Object().SetActive(false); }

void DisconnectPanel::OnDisconnectButtonClicked() {
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get())
        menu->BackButtonPressed(false, true);
    DisableUI();
}

void DisconnectPanel::OnContinueButtonClicked() { DisableUI(); }

// ---- QuitConfirmationPanel ----

void QuitConfirmationPanel::EnableUi(bool enable) { Object().SetActive(enable); }

void QuitConfirmationPanel::OnYesButtonClicked() { engine::Device::Current().Quit(); }

void QuitConfirmationPanel::OnNoButtonClicked() {
    // The fader calls hide later, when the panel may be gone, hence the Ref. Without a fader the
    // panel hides at once.
    engine::Ref<QuitConfirmationPanel> self(*this);
    auto hide = [self] {
        if (self) self->EnableUi(false);
    };
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->StartFadeInOut(0.5f, 0.5f, {}, hide);
    else
        hide();
}

}  // namespace hud
