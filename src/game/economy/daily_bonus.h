#pragma once
// The daily login bonus: the panel's controller that decides whether today's gift may be claimed,
// counts the days and stamps the claim; its day buttons; the snapping day strip that enlarges the
// day under the screen's centre; the reward popup that grants one day's reward on its button; and
// the first-day popup. What each day gives is the menu hub's schedules (DB20Days, DB10Days).
//
// Days run 0..DbMaxDayCount-1 within a cycle: a first cycle of 20 days, then cycles of 10 for ever.
// Only the day and month of the device's local time are compared, and missed days reset nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class SnapPageList;
class Sprite;
class Text;
}  // namespace engine

namespace foundation {
class Atlas;
class FlashAnimation;
}  // namespace foundation

namespace economy {

class DailyGiftController;
class Magnification;

/// One day button of the panel. Its object is named with the 0-based day ("0", "1", ...): the
/// claim test compares that name with the day count.
class DailyGiftItem : public engine::Behaviour {
public:
    /// How a day looks.
    enum Status { NotYet = 0, Claimable = 1, Collected = 2 };

    engine::Ref<engine::Text> day;
    engine::Ref<engine::Text> GiftInfo;
    engine::Ref<engine::SceneObject> GiftedPanel;  ///< shown once collected
    engine::Ref<engine::SceneObject> LockedPanel;  ///< shown for future days while locking is on
    bool UseLockedPanel = false;
    engine::Ref<DailyGiftController> controller;

    /// Sets the look of `status` (0 not yet, 1 claimable, 2 collected); any other value changes
    /// only the controller and the locking.
    void SetInfo(DailyGiftController& controller, int status, bool lockedPanel);
    /// The day's press: a claim of today's gift, which does nothing for any other day.
    void OnClickGetGift();
};

class DailyGiftController : public engine::Behaviour {
public:
    /// The schedule's reward callback; receives the 0-based day being claimed.
    using GiftCallback = std::function<void(int day)>;

    engine::Ref<Magnification> MagnificationScript;
    engine::DateTime LastGiftDateTime;  ///< working copy of the saved last claim (local time)
    GiftCallback OnUserWantGift;
    /// Shown only while the centred day is today's claimable day.
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Button> closeButton;
    bool LockInActiveGifts = true;  ///< future days show their lock overlay
    int DaysCount = 0;              ///< working copy of the saved day count
    /// The day button under the screen's centre.
    engine::Ref<engine::SceneObject> MotuButtonObject;
    bool CanUserGetGift = false;
    std::vector<engine::Ref<DailyGiftItem>> items;  ///< in day order
    // The alternative pictures and captions of the days that depend on the permanent flags.
    engine::Ref<engine::Image> day4P, day4M, day13P, day13R, day19P, day19G, day8EB, day8M;
    engine::Ref<engine::Text> day4, day13, day19, day8;

    /// The panel shows: the flag-dependent captions and pictures, the day buttons and the saved
    /// state, and the first day's diamonds for an older record that never got them.
    void OnEnable() override;
    /// The engine's start, which does nothing: the schedules call Start(cb).
    void Start() override {}
    /// Called once by each schedule start as the menu is created: keeps a non-null `cb` and
    /// decides whether today's gift may be claimed; a 10-day cycle claims it at once.
    void Start(GiftCallback cb);
    /// Each frame: the claim button follows the centred day.
    void Update() override;
    /// Claims today's gift when today's day is centred and not yet claimed.
    void GetGift();
    /// Sets each day button's look.
    void SetInfos();
    /// Copies the day count and the last claim into the progress record and saves.
    void Save();
    /// Hides the panel and opens the next queued popup.
    void OnCloseButtonClicked();
    /// Gives the first day button the claimable look, for the first-run tour.
    void TutorialSetStatus();

private:
    /// The day button's objects below the panel, the saved day count and last claim.
    void Load();
    /// Whether the centred day is today's day.
    bool TodayIsCentred() const;
    void HidePanel();
};

/// The snapping day strip; the button under the screen's centre grows and becomes the centred
/// day. Serves another screen when it has no controller.
class Magnification : public engine::Behaviour {
public:
    /// The atlas of the strip's four sprites, in this order.
    static constexpr const char* kAtlasPath = "GUI/DailyBonusUi";
    static constexpr const char* kSpriteNames[] = {"DailyBonus_Inactive", "DailyBonus_Active", "Daily_Bonus_Hover",
                                                   "box"};
    static constexpr int kInactive = 0, kActive = 1, kHover = 2, kBox = 3;
    static constexpr float kZoomTime = 0.1f;  ///< seconds

    engine::Ref<DailyGiftController> DailyGiftControllerScript;
    bool isMagnification = true;      ///< whether the centre test runs each frame
    engine::Vector2 raycastPosition;  ///< the screen's centre, in pixels
    engine::Ref<engine::SceneObject> focalElement;
    std::vector<engine::Ref<engine::SceneObject>> Buttons;  ///< the day buttons in day order
    std::vector<std::shared_ptr<engine::Sprite>> boxSprite;
    float BoxSize = 1.15f;  ///< the scale of the centred button
    engine::Ref<engine::SnapPageList> horizontalScrollSnap;
    engine::Ref<foundation::Atlas> dailybonus;

    /// The screen's centre; with a controller, a day count past the cycle goes back to day 0 and
    /// today's button becomes the centred day.
    void Awake() override;
    /// Loads the atlas; with a controller the strip starts on today's page.
    void OnEnable() override;
    /// Releases the atlas.
    void OnDisable() override;
    void Update() override;

private:
    void ZoomIn(engine::SceneObject& button);
    void ZoomOut(engine::SceneObject& button);
    /// After a zoom: with a controller today's button takes `todaySprite` and the others keep their
    /// look; without one the button takes the box sprite.
    void AfterZoom(engine::SceneObject& button, int todaySprite);
    /// Today's button by its name, or null.
    engine::SceneObject* TodaysButton() const;
    void SetSprite(engine::SceneObject& button, int sprite);
};

/// One day's reward with its picture; its button grants it. Hidden any other way it grants nothing.
class DailyBonusRewardPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> rewardImage;
    std::function<void()> afterCollectMethod;  ///< the grant; cleared when the popup hides
    engine::Ref<foundation::FlashAnimation> flashAnimation;

    /// Shows the translated `reward` term, the picture at `rewardImagePath` and a button reading
    /// the translated `okName`; `getReward` runs on that button.
    void OpenDailyBonusPopup(const std::string& reward, const std::string& rewardImagePath,
                             std::function<void()> getReward, const std::string& okName);
    /// Grants (once) and hides.
    void OnCollectButtonClicked();
    void OnDisable() override;
};

/// The first day's popup: the first-day rewards revealed one by one, then its OK button.
class FirstDayBonus : public engine::Behaviour {
public:
    /// Seconds after showing at which each caption appears; the OK button comes with the last.
    static constexpr float kRevealDelays[] = {0.9f, 1.8f, 2.7f, 3.6f};

    engine::Ref<engine::Image> mk18, propack, cashgold, diamond, okbutton;
    engine::Ref<engine::Text> m4carbineText, propackText, cashgoldText, diamondText;
    std::function<void()> okButtonClick;  ///< the grant; run once

    void OnEnable() override;
    void OnDisable() override;
    /// Grants (once), starts the first-run weapon tour when the tour is due, and hides.
    void OnOkButtonClick();
};

}  // namespace economy
