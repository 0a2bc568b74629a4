#pragma once
// The popups that show and credit rewards (daily bonuses and boosts, server rewards, rewarded
// videos, pending double rewards, the free diamond offer, the round's last double-reward offer)
// and the shared popup that stands in when no rewarded video is ready.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/new_variables.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace foundation {
class FlashAnimation;
}

namespace frontend {

/// Asks for a rewarded video tagged `tag`; `completion` runs once it has been watched to the end.
/// Without a video the no-video popup opens, and its successful retry closes it and runs
/// `completion` too.
void PlayRewardedVideo(std::function<void()> completion, const std::string& tag, bool showEvenIfAdFree);

/// A translated reward text, a picture and a translated button; runs the caller's action on close.
class RewardPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<foundation::FlashAnimation> flashAnimation;
    std::function<void()> afterCollectMethod;  ///< cleared when the popup hides

    void OpenDailyBonusPopup(const std::string& reward, const std::string& rewardImagePath,
                             std::function<void()> getReward, const std::string& okName);
    void OnCloseButtonClicked();
    void OnDisable() override;
};

/// Credits and shows a reward that a push message delivered.
class RewardFromServerPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> subTitleText;
    std::vector<engine::Ref<engine::Image>> images;  ///< 0 cash, 1 gold, 2 diamond

    /// Amounts of -1 are skipped.
    void OpenRewardFromServerPopup(const std::string& title, const std::string& subTitle, int cash, int gold,
                                   int diamond);
    void OnCollectButtonClicked();
    void OnDisable() override;
};

/// Shows the cash, gold or diamonds received and runs the caller's crediting action at once.
class WatchVideoRewardsPopup : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> watchedRewardCash;
    engine::Ref<engine::SceneObject> watchedRewardGold;
    engine::Ref<engine::SceneObject> watchedReward1Diamond;
    engine::Ref<engine::Text> cashReceivedTitle;
    engine::Ref<engine::Text> cashWatchVideoTitle;
    engine::Ref<engine::Text> cashYouGotValue;
    engine::Ref<engine::Text> cashYouReceived;
    engine::Ref<engine::Text> goldReceivedTitle;
    engine::Ref<engine::Text> goldWatchVideoTitle;
    engine::Ref<engine::Text> goldYouGotValue;
    engine::Ref<engine::Text> goldYouReceived;
    engine::Ref<engine::Text> diamondReceivedTitle;
    engine::Ref<engine::Text> diamondWatchVideoTitle;
    engine::Ref<engine::Text> diamondYouGotValue;
    engine::Ref<engine::Text> diamondYouReceived;
    engine::Ref<engine::Text> diamondValue;  ///< "+" and the value
    engine::Ref<foundation::FlashAnimation> cashFlashAnimation;
    engine::Ref<foundation::FlashAnimation> goldFlashAnimation;
    engine::Ref<foundation::FlashAnimation> diamondFlashAnimation;
    std::function<void()> methodAfterClose;  ///< run once on close; cleared when the popup hides

    void OpenCashRewardPopup(const std::function<void()>& reward, int cValue, bool receivedTitle);
    void OpenGoldRewardPopup(const std::function<void()>& reward, int gValue, bool receivedTitle);
    /// Shows the diamond reward and runs `reward` at once.
    void OpenDiamondRewardPopup(const std::function<void()>& reward, int dValue, bool receivedTitle);
    void OnCloseButtonClicked();
    void OnDisable() override;
};

/// Tells the player that no video is ready and offers a retry.
class VideoNotAvailablePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> retryButtontext;  ///< the retry label
    engine::Ref<engine::Text> timerText;        ///< the waiting label
    /// Runs when a retried video completes; cleared when the popup hides.
    std::function<void()> methodRetrySucess;

    /// Shows the popup; `onRetrySucceeded` runs after a successful retry.
    void OpenVideoNotAvailablePopup(std::function<void()> onRetrySucceeded);
    void OnLeaveButtonClicked();
    void OnRetryButtonClicked();
    void OnDisable() override;
};

/// One row of the double-reward claims panel.
class TwoXPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Text> eventName;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Image> diamondImage;
    engine::Ref<engine::Image> expImage;
    /// The claim shown.
    foundation::TwoXClaimType twoXClaimType = foundation::TwoXClaimType::roundComplete;
    int completedClaimNumber = 0;
    int cash = 0;
    int gold = 0;
    int diamond = 0;
    int exp = 0;

    /// Shows the claim's number, its translated kind and its amounts.
    void SetUi(const foundation::TwoXClaim& claim, foundation::TwoXClaimType type);
    /// Credits the claim, shows the panel's after-claim popup and drops the claim.
    void OnClickClaimButton();
    /// Plays the advert, then claims.
    void On2XClaimButtonClicked();
};

/// One free diamond for a video, offered after every ten games, with a second thought on leaving.
class ClaimDiamondOfferPopup : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> claimDiamondPopup;
    engine::Ref<engine::SceneObject> opportunityPopup;

    void OpenClaimPopup();
    void WatchVideoGetFreeDiamond();
    void WatchVideoClaim();
    void OnCloseButtonClicked();
    void OnLeaveButtonClicked();
};

/// The scoreboard's popup that offers the double reward once more before the player leaves.
class DidNotClaimBonusPopup : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> opportunityPopup;      ///< the offer
    engine::Ref<engine::SceneObject> afterClaimBonusPopup;  ///< the result
    engine::Ref<engine::Slider> xpSlider;
    engine::Ref<engine::Text> rewardXpText;
    engine::Ref<engine::Text> rewardGoldText;
    engine::Ref<engine::Text> rewardCashText;
    engine::Ref<engine::Text> expTextStatus;
    engine::Ref<engine::Text> expRatioText;
    engine::Color enableXpStatus = engine::Color::White();
    engine::Color disableXpStatus = engine::Color::White();
    /// The round's rewards, copied from the scoreboard.
    float totalXP = 0;
    int totalGold = 0;
    int totalCash = 0;

    /// Copies the scoreboard's totals and shows the offer.
    void OnEnable() override;
    void OnDisable() override;
    /// Plays the advert, then the double reward.
    void OnX2ClaimButtonClicked();
    void OnClaim2xButtonClicked() { OnX2ClaimButtonClicked(); }
    /// Leaves the match without the double reward.
    void OnLeaveButtonClick();
    void OnCloseButtonClick();
    void On2xBonusProcess();
    void After2xBonus();
    void AfterClaimButtonClicked();
};

}  // namespace frontend
