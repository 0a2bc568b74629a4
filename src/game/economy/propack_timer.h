#pragma once
// The timed boosts: the pro-pack panel (dashboard, mission screen, respawn screen) and the XP
// booster panel (dashboard, mission screen). Each panel runs its own countdown over the end saved
// in the progress record, so panels on several screens agree; a boost held for good shows
// "Unlimited" and offers no video.

#include "engine/core/datetime.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace economy {

class ProPackTimer : public engine::Behaviour {
public:
    // Optional widgets: a layout may leave any of them out.
    engine::Ref<engine::Image> activatedBGImage, deactivatedBGImage;  ///< running and idle backgrounds
    engine::Ref<engine::Text> recommenedText;                         ///< idle hint
    engine::Ref<engine::Text> TimeRemainingText;                      ///< caption of the running state
    engine::Ref<engine::Text> proPackTimer;                           ///< the time left, "Unlimited" or "00:00:00"
    engine::Ref<engine::Text> inActiveText;                           ///< caption of the idle state
    engine::Ref<engine::Button> activateButton;                       ///< plays the rewarded video
    engine::DateTime TimeLeftStartPropack;                            ///< end of the running countdown, local time
    engine::Event<void()> propackTimerStart;                          ///< a timed pro pack starts or is extended
    engine::Event<void()> propackTimerStop;                           ///< the timed pro pack ends
    engine::SequenceHandle propacktimer;                              ///< the running countdown

    /// Follows language changes.
    void Awake() override;
    void OnDestroy() override;
    /// Refreshes the panel.
    void OnEnable() override { RefreshPropackPanel(); }
    void RefreshPropackPanel();
    /// The activate button (and the news feed's pro-pack item): the "proPack" video, then the grant.
    void OnProPackActivated();
    /// The grant after a video: `propackActivationMinutes` of pro pack.
    void PassPropackTimer();
    /// Nothing while the pro pack is held for good; else the reward popup and the grant.
    void PropackTimeADD(float minutes);
    /// The daily bonus's grant: nothing while the pro pack is held for good, else starts or extends it.
    void DailyBonusPropackTimeAdd(float minutes);
    /// Starts or extends the timed pro pack.
    void CommanMethodForTimerAdd(float minutes);
    void OnPropackTimerStart() { propackTimerStart(); }
    void OnPropackTimerStop() { propackTimerStop(); }

private:
    void RestartCountdown();
    void CountingLook();
    void Ended();
    void ShowRunning(bool running);
    int languageHandler_ = -1;
};

class XpandBonusTimer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> xpandBonusTimer;  ///< the time left or "Unlimited"
    engine::Ref<engine::Text> xpValues;         ///< "+150%" or "+200%"
    engine::Ref<engine::Image> activatedBGImage, deactivatedBGImage;
    engine::Ref<engine::Button> xpandBonusActiveButton;  ///< plays the rewarded video
    engine::DateTime TimeLeftXPBonus;                    ///< end of the running countdown, local time
    engine::SequenceHandle _xpBoosterTimer;              ///< the running countdown

    /// Hides the running background and follows language changes.
    void Awake() override;
    void OnDestroy() override;
    /// Refreshes the panel.
    void OnEnable() override { RefreshXpBonusPanel(); }
    void RefreshXpBonusPanel();
    /// The activate button (and the news feed's XP item): the "xpBonus" video, then the grant.
    void onActivatedButtonClicked();
    /// The grant after a video: the reward popup and 10 minutes of the +150 % booster.
    void GetBonusTimeAdd();
    /// Starts or extends the +150 % booster.
    void ActiveXPBonus(float minutes);
    /// Starts the +200 % booster; its end counts from now.
    void Active200XpBonus(float minutes);
    /// "+200%" and no activate button while the +200 % booster runs, else "+150%" and the button.
    void CheckTextValue();

private:
    void RestartCountdown();
    void CountingLook();
    void Ended();
    int languageHandler_ = -1;
};

}  // namespace economy
