/*
 * Pays and shows a level-up, animates an image, and counts the global rank up or down. The popup's
 * totals must be set before it is enabled: the base reward is credited at the delayed celebration
 * or on close, and OnDisable then zeroes the totals. Doubling adds the same totals a second time,
 * so it needs no knowledge of whether the base was paid yet. The three behaviours share no state;
 * each starts in OnEnable and chains its steps through tweens and delayed calls. Tween callbacks
 * hold a Ref and test it, because the object may be gone when they run.
 */
#include "game/frontend/level_up_popup.h"

#include <string>

#include "engine/core/device.h"
#include "engine/storage/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/reward_popups.h"
#include "game/services/analytics.h"
#include "game/services/aws_manager.h"

namespace frontend {

namespace {

// Rich text: a reward of 500 shows as a small "x" followed by 500.
constexpr const char* kAmountPrefix = "<size=12>x</size> ";
constexpr float kOpenSeconds = 0.2f;
constexpr float kClosedScale = 0.5f;
constexpr float kTutorialCloseDelay = 1;
constexpr float kMedalFadedAlpha = 0.5f;
constexpr float kRankCountSeconds = 1;
constexpr float kRankHoldSeconds = 2;
constexpr float kRankFadeSeconds = 0.5f;

engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }
// The progress owner and the hub may be absent, so the callers here test both for null.
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
MainMenuManager* Hub() { return MainMenuManager::Instance.Get().Get(); }

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

engine::Transform* FirstChild(engine::SceneObject& object) {
    engine::Transform& t = object.GetTransform();
    return t.ChildCount() > 0 ? &t.GetChild(0) : nullptr;
}

// An unset preference reads as 0, so a fresh profile counts as being in the tutorial.
bool TutorialRunning() { return Prefs().GetInt("Tutorial", 0) == 0; }

}  // namespace

// --- the level-up popup ------------------------------------------------------------------------

void LevelupgradePopup::OnEnable() {
    if (TutorialRunning()) FirstTimeLevelUpgraded();
    // Starts a new showing; without this reset the second level-up would find the flag still set
    // and pay nothing.
    baseCredited_ = false;
    // The panel grows from the 0.5 that OnDisable left to full size, and the texts are filled in
    // as the tween starts.
    if (engine::Transform* panel = FirstChild(Object())) {
        engine::Ref<LevelupgradePopup> self(this);
        engine::Tweening().Scale(*panel, {1, 1, 1}, kOpenSeconds).SetEase(engine::Ease::InOutCubic).OnStart([self] {
            if (LevelupgradePopup* popup = self.Get()) popup->OpenPopup();
        });
    } else {
        // With no child panel there is no tween to start the filling, so it happens at once.
        OpenPopup();
    }
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get()) audio->PlaySFX("Level Up");
    Prefs().SetInt("OldLevel", Prefs().GetInt("NewLevel"));
    // Cancelled on close: a close before the celebration credits the base reward itself.
    creditCall_ = foundation::BehaviourExtension::InvokeActionCancelOnDisable(
        *this, [this] { GunAnimationStart(); }, startGunAnimation);
}

void LevelupgradePopup::CreditBaseReward() {
    // Both the celebration and the close come through here; whichever is second finds the flag set
    // and leaves the balance alone.
    if (baseCredited_) return;
    baseCredited_ = true;
    OnClickClaimButton();
}

void LevelupgradePopup::OnDisable() {
    foundation::BehaviourExtension::CancelInvokeAction(*this, creditCall_);
    creditCall_ = {};
    // The base reward of this showing is paid exactly once: at the celebration, or here when the
    // player closes the popup before it.
    CreditBaseReward();
    // The totals here are the half not collected: with 500 cash already paid, the claim stores
    // 500, not 1000. It has to be recorded before the totals are zeroed below.
    if (!is2XClaim) {
        if (foundation::DataManager* owner = Owner()) {
            foundation::GameData& data = owner->Gamedata();
            foundation::TwoXClaim claim;
            claim.claimType = foundation::TwoXClaimType::levelUpgrade;
            // One below the current level: at level 7 the claim is filed under 6.
            claim.completedClaimNumber = data.Level() - 1;
            claim.cash = totalCash;
            claim.gold = totalGold;
            claim.diamond = 0;
            claim.exp = 0;
            data.Pending2XClaimData().pending2XClaims.push_back(claim);
            data.Save2XClaimDataToLocal();
        }
    }
    foundation::ReleaseMenuSprite(MedalImage.Get());
    MedalFadeOut();
    totalCash = 0;
    totalGold = 0;
    Show(gunAnimation, false);
    MainMenuManager* hub = Hub();
    if (PopupSequencer* queue = hub ? hub->popupSequencers.Get() : nullptr) queue->OpenPopupInSequence();
    Show(closeButton, true);
    // Back to the closed size, so that the next showing has something to grow from.
    if (engine::Transform* panel = FirstChild(Object()))
        panel->SetLocalScale({kClosedScale, kClosedScale, kClosedScale});
    // Cleared last, since the pending-claim test above still needs this showing's answer.
    is2XClaim = false;
}

void LevelupgradePopup::OpenPopup() {
    const std::string level = std::to_string(Prefs().GetInt("NewLevel"));
    if (engine::Image* medal = MedalImage.Get()) {
        // Level 7 loads "LevelMedals/7"; OnDisable releases the picture again.
        foundation::ShowMenuSprite(*medal, "LevelMedals/" + level);
        engine::Color c = medal->color;
        // The previous close left the medal at half alpha, so it is made opaque again.
        c.a = 1;
        medal->color = c;
    }
    if (engine::Text* t = newLevelText.Get()) t->text = " " + level;
    if (engine::Text* t = CaseValueText.Get()) t->text = kAmountPrefix + std::to_string(totalCash);
    if (engine::Text* t = GoldValueText.Get()) t->text = kAmountPrefix + std::to_string(totalGold);
    Show(twoXBonusBtn, true);
    Show(CalimBG, true);
    Show(DoubleClaimBG, false);
}

// Changes the flag and the labels only. It moves no money, so callers pair it with
// OnClickClaimButton.
void LevelupgradePopup::After2xClaim() {
    is2XClaim = true;
    if (engine::Text* t = CaseValueText.Get()) t->text = kAmountPrefix + std::to_string(totalCash * 2);
    if (engine::Text* t = GoldValueText.Get()) t->text = kAmountPrefix + std::to_string(totalGold * 2);
    Show(twoXBonusBtn, false);
    Show(DoubleClaimBG, true);
    Show(CalimBG, false);
}

// Hides the close button, which OnDisable shows again, and sets the flag that lets the double
// button pay without a video.
void LevelupgradePopup::FirstTimeLevelUpgraded() {
    Show(closeButton, false);
    firstTimeUpgrade(true);
}

// Adds the totals once per call and has no guard of its own. With 500 cash, the base credit and
// the double each add 500, which matches the 1000 shown by After2xClaim in whichever order they
// come. The progress is saved before the cloud is asked to synchronise.
void LevelupgradePopup::OnClickClaimButton() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    data.SetCash(data.Cash() + totalCash);
    data.SetGold(data.Gold() + totalGold);
    owner->SaveDataProcess(false);
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get())
        cloud->SynchronizeCognitoData({}, true);
}

void LevelupgradePopup::OnX2BonusButtonClicked() {
    // The first-run double is granted without a video, and one second later the popup moves the
    // tutorial on.
    if (firstTimeUpgrade()) {
        After2xClaim();
        OnClickClaimButton();
        foundation::BehaviourExtension::InvokeActionCancelOnDisable(
            *this, [this] { TutorialAfterClaimButtonClicked(); }, kTutorialCloseDelay);
        return;
    }
    engine::Ref<LevelupgradePopup> self(this);
    PlayRewardedVideo(
        [self] {
            LevelupgradePopup* popup = self.Get();
            // The popup may have closed while the video played. By then the totals are 0 and the
            // double has been stored as a pending claim, so nothing is paid here. The is2XClaim
            // test stops a second callback from doubling twice.
            if (!popup || !popup->Object().ActiveInHierarchy() || popup->is2XClaim) return;
            popup->After2xClaim();
            popup->OnClickClaimButton();
            services::Analytics::LogEvent("Dbonus_LU");
        },
        "2xBonus_LU", false);
}

void LevelupgradePopup::TutorialAfterClaimButtonClicked() {
    if (TutorialRunning()) {
        if (MainMenuManager* hub = Hub()) hub->StartTutorialDailyGift();
        OnCloseButtonClick();
    }
    // Later level-ups go through the rewarded video again.
    firstTimeUpgrade(false);
}

// Deactivating the object leads to OnDisable, which settles the rewards and opens the next queued
// popup.
void LevelupgradePopup::OnCloseButtonClick() { Object().SetActive(false); }

void LevelupgradePopup::GunAnimationStart() {
    Show(gunAnimation, true);
    CreditBaseReward();
}

// Sets the alpha in one step, without a tween.
void LevelupgradePopup::MedalFadeOut() {
    if (engine::Image* medal = MedalImage.Get()) {
        engine::Color c = medal->color;
        c.a = kMedalFadedAlpha;
        medal->color = c;
    }
}

// --- the medal's entrance and glow -------------------------------------------------------------

void LevelUpAnimations::OnEnable() {
    foundation::BehaviourExtension::InvokeActionCancelOnDisable(
        *this, [this] { StartAnimations(); }, scriptStart);
}

void LevelUpAnimations::OnDisable() {
    // Hidden here so that the next showing starts without the image until StartAnimations turns it
    // on.
    if (engine::RectTransform* rect = image.Get()) rect->Object().SetActive(false);
}

void LevelUpAnimations::StartAnimations() {
    engine::RectTransform* rect = image.Get();
    if (!rect) return;
    // The large size is set before the image is turned on, so it never appears at its normal size
    // first.
    rect->Object().GetTransform().SetLocalScale({imageLargeSize, imageLargeSize, imageLargeSize});
    rect->Object().SetActive(true);
    engine::Tweens& tweens = engine::Tweening();
    engine::Graphic* graphic = rect->Object().GetComponent<engine::Graphic>();
    engine::Ref<engine::RectTransform> target(rect);
    engine::Ref<LevelUpAnimations> self(this);
    // The capture by reference reaches the object Tweening() returned, not this function's local
    // name for it, so the callback can use it after the function has returned.
    auto shrink = [&tweens, target, self] {
        LevelUpAnimations* me = self.Get();
        engine::RectTransform* r = target.Get();
        if (!me || !r) return;
        tweens.Scale(r->Object().GetTransform(), {1, 1, 1}, me->imageScaleTime)
            .SetEase(me->tweenType)
            .OnComplete([self] {
                LevelUpAnimations* again = self.Get();
                // The glow is scheduled only after the shrink is complete, and the delay is
                // dropped if this object is disabled meanwhile.
                if (!again || !again->glowAnimationEnable) return;
                foundation::BehaviourExtension::InvokeActionCancelOnDisable(
                    *again,
                    [self] {
                        if (LevelUpAnimations* glow = self.Get()) glow->AnimationStart();
                    },
                    again->glowAnimationStart);
            });
    };
    if (graphic) {
        engine::Color c = graphic->color;
        // Starts transparent; the shrink begins together with the fade-in, not after it.
        c.a = 0;
        graphic->color = c;
        engine::Alpha(tweens, *graphic, 1, alphaZeroToOne).OnStart(shrink);
    } else {
        // Nothing to fade, so the shrink is started directly.
        shrink();
    }
}

void LevelUpAnimations::AnimationStart() {
    engine::RectTransform* rect = image.Get();
    if (!rect) return;
    engine::SceneObject& clone = engine::Instantiate(rect->Object(), &Object().GetTransform());
    // The clone goes first among this object's children.
    clone.GetTransform().SetAsFirstSibling();
    engine::RectTransform& cloneRect = engine::RectOf(clone);
    Duplicateimage = &cloneRect;
    engine::Tweens& tweens = engine::Tweening();
    engine::Graphic* graphic = clone.GetComponent<engine::Graphic>();
    if (graphic) engine::Alpha(tweens, *graphic, cloneDefualtAlpha, 0.01f);
    clone.SetActive(false);
    clone.GetTransform().SetLocalScale({1, 1, 1});
    clone.SetActive(true);
    engine::Ref<engine::SceneObject> cloneRef(&clone);
    // Copied so that the callback depends on the clone alone and not on this behaviour still
    // existing.
    const float seconds = cloneScallingTime;
    tweens.Scale(clone.GetTransform(), {cloneMaxScale, cloneMaxScale, cloneMaxScale}, seconds)
        .SetEase(tweenType)
        .OnStart([&tweens, cloneRef, seconds] {
            engine::SceneObject* o = cloneRef.Get();
            engine::Graphic* g = o ? o->GetComponent<engine::Graphic>() : nullptr;
            if (!g) return;
            // The fade lasts as long as the growth, and its end destroys the clone.
            engine::Alpha(tweens, *g, 0, seconds).OnComplete([cloneRef] {
                if (engine::SceneObject* done = cloneRef.Get()) engine::Destroy(*done);
            });
        });
}

// Brings the last clone, if it still exists, back to full alpha, then adds a new one.
void LevelUpAnimations::RepeatAnimation() {
    if (engine::RectTransform* rect = Duplicateimage.Get()) {
        if (auto* g = rect->Object().GetComponent<engine::Graphic>()) engine::Alpha(engine::Tweening(), *g, 1, 0.01f);
    }
    AnimationStart();
}

// --- the global rank ---------------------------------------------------------------------------

void GlobalRank::OnEnable() {
    // Start positions for MoveArrows: the up arrows rise from -325 to -225, the down arrows fall
    // from 75 to -75.
    if (engine::RectTransform* up = upArrows.Get()) {
        up->Object().SetActive(false);
        up->SetLocalPosition(engine::Vector2{0, -325});
    }
    if (engine::RectTransform* down = downArrows.Get()) {
        down->Object().SetActive(false);
        down->SetLocalPosition(engine::Vector2{0, 75});
    }
    SetRankInUi();
}

void GlobalRank::EnableInUi() { Object().SetActive(true); }

void GlobalRank::DisableInUi() { Object().SetActive(false); }

void GlobalRank::SetRankInUi() {
    if (engine::Text* t = rankText.Get()) t->color = engine::Color::White();
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    const int last = owner->LastGlobalRank();
    const int current = owner->currentGlobalRank;
    // An unchanged rank skips the count and the arrows and goes straight to the two-second hold.
    if (last == current) {
        if (engine::Text* t = rankText.Get()) t->text = std::to_string(current);
        OnRankAnmiationCompleted();
        return;
    }
    engine::Ref<GlobalRank> self(this);
    engine::Tweening()
        .Value(Object(), static_cast<float>(last), static_cast<float>(current), kRankCountSeconds,
               [self](float v) {
                   if (GlobalRank* rank = self.Get()) rank->UpdateGlobalRankInUi(v);
               })
        .OnComplete([self] {
            if (GlobalRank* rank = self.Get()) rank->OnRankAnmiationCompleted();
        });
    // A smaller number is a better rank: from 120 to 95 is green with up arrows, from 95 to 120
    // red with down arrows.
    const bool worse = last < current;
    if (engine::Text* t = rankText.Get()) t->color = worse ? redColor : greenColor;
    MoveArrows(worse);
    // Stored once the tween has its start value, so the next showing counts from this rank.
    owner->SetLastGlobalRank(current);
}

void GlobalRank::MoveArrows(bool increased) {
    engine::Tweens& tweens = engine::Tweening();
    const engine::Ref<engine::RectTransform>& arrows = increased ? downArrows : upArrows;
    engine::RectTransform* rect = arrows.Get();
    if (!rect) return;
    rect->Object().SetActive(true);
    engine::MoveLocalY(tweens, *rect, increased ? -75.f : -225.f, kRankCountSeconds);
}

void GlobalRank::UpdateGlobalRankInUi(float value) {
    // The fraction is cut off, so 119.7 shows as 119.
    if (engine::Text* t = rankText.Get()) t->text = std::to_string(static_cast<int>(value));
}

void GlobalRank::OnRankAnmiationCompleted() {
    foundation::BehaviourExtension::InvokeActionCancelOnDisable(
        *this, [this] { CloseThisPanel(); }, kRankHoldSeconds);
}

void GlobalRank::CloseThisPanel() {
    engine::Ref<GlobalRank> self(this);
    auto middle = [self] {
        GlobalRank* rank = self.Get();
        if (!rank) return;
        rank->DisableInUi();
        // Moved out and cleared before the call, so it runs once and may itself set a new action
        // for the next showing.
        std::function<void()> action = std::move(rank->postRankPanelAction);
        rank->postRankPanelAction = nullptr;
        if (action) action();
    };
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get()) {
        fader->StartFadeInOut(kRankFadeSeconds, kRankFadeSeconds, {}, middle);
    } else {
        // Without a fader the panel still closes and the action still runs, just with no fade.
        middle();
    }
}

}  // namespace frontend
