// The reward popups that the menu shows; the no-video popup, the claim rows and the round's last
// offer are built with the match side of the hub (main_menu_manager_match.cpp).

#include "game/frontend/reward_popups.h"

namespace frontend {

void RewardPopup::OpenDailyBonusPopup(const std::string& reward, const std::string& rewardImagePath,
                                      std::function<void()> getReward, const std::string& okName) {
    // TODO: issue 9 flashes, fills the texts and picture, keeps the action and shows the popup.
}

void RewardPopup::OnCloseButtonClicked() {
    // TODO: issue 9 runs the kept action and hides the popup.
}

void RewardPopup::OnDisable() {
    // TODO: issue 9 releases the picture and forgets the action.
}

void RewardFromServerPopup::OpenRewardFromServerPopup(const std::string& title, const std::string& subTitle, int cash,
                                                      int gold, int diamond) {
    // TODO: issue 9 credits the amounts other than -1, shows their icons, saves and refreshes the bar.
}

void RewardFromServerPopup::OnCollectButtonClicked() {
    // TODO: issue 9 hides the popup.
}

void RewardFromServerPopup::OnDisable() {
    // TODO: issue 9 releases the three icons.
}

void WatchVideoRewardsPopup::OpenCashRewardPopup(const std::function<void()>& reward, int cValue, bool receivedTitle) {
    // TODO: issue 9 shows the cash form; until then the reward is handed over at once.
    if (reward) reward();
}

void WatchVideoRewardsPopup::OpenGoldRewardPopup(const std::function<void()>& reward, int gValue, bool receivedTitle) {
    // TODO: issue 9 shows the gold form; until then the reward is handed over at once.
    if (reward) reward();
}

void WatchVideoRewardsPopup::OnCloseButtonClicked() {
    // TODO: issue 9 runs methodAfterClose once and hides the popup.
}

void WatchVideoRewardsPopup::OnDisable() {
    // TODO: issue 9 forgets methodAfterClose and hides the three groups.
}

void ClaimDiamondOfferPopup::OpenClaimPopup() {
    // TODO: issue 9 shows the offer.
}

void ClaimDiamondOfferPopup::WatchVideoGetFreeDiamond() {
    // TODO: issue 9 plays the "freeDiamond" video, then WatchVideoClaim.
}

void ClaimDiamondOfferPopup::WatchVideoClaim() {
    // TODO: issue 9 credits the video diamond and closes the offer.
}

void ClaimDiamondOfferPopup::OnCloseButtonClicked() {
    // TODO: issue 9 hides the offer and shows the second thought.
}

void ClaimDiamondOfferPopup::OnLeaveButtonClicked() {
    // TODO: issue 9 hides both panels.
}

}  // namespace frontend
