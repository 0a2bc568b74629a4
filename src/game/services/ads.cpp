#include "game/services/ads.h"

namespace services {

engine::Static<engine::Ref<HeyzapAdManager>> HeyzapAdManager::Instance;
engine::Static<engine::Event<void()>> HeyzapAdManager::adOpened;
engine::Static<engine::Event<void()>> HeyzapAdManager::adClosed;
engine::Static<std::function<void()>> HeyzapAdManager::completeInterstitialSeen;
engine::Static<HeyzapAdManager::RewardVideoSeen> HeyzapAdManager::incompleteRewardVideoClosed;

void HeyzapAdManager::Awake() {
    // TODO: issue 9 becomes the kept instance.
}

void HeyzapAdManager::Start() {
    // TODO: issue 9 starts the advertising service and fetches one ad of each kind.
}

void HeyzapAdManager::ViewRewardBasedVideo(std::function<void()> onComplete, std::function<void()> videoNotAvailable,
                                           bool showEvenIfAdFree, const std::string& tag) {
    // TODO: issue 9 shows a ready video; until then the completion runs at once, as in the editor.
    if (onComplete) onComplete();
}

void HeyzapAdManager::ViewRewardBasedVideo(const std::string& tag) {
    // TODO: issue 9 shows a ready video without a completion.
}

void HeyzapAdManager::ViewInterstitialAd(std::function<void()> onComplete, std::function<void()> notAvailable,
                                         bool showEvenIfAdFree, const std::string& tag) {
    // TODO: issue 9 shows a ready interstitial; until then the completion runs at once, as in the editor.
    if (onComplete) onComplete();
}

void HeyzapAdManager::ShowInterstitialAd() {
    // TODO: issue 9 shows a ready interstitial.
}

bool HeyzapAdManager::IsRewardVideoAvailable() const {
    // TODO: issue 9 asks the advertising service.
    return false;
}

bool HeyzapAdManager::IsInterstitialAvailable() const {
    // TODO: issue 9 asks the advertising service.
    return false;
}

void HeyzapAdManager::RequestRewardBasedVideo() {
    // TODO: issue 9 fetches a rewarded video.
}

void HeyzapAdManager::RequestInterstitial() {
    // TODO: issue 9 fetches an interstitial.
}

void HeyzapAdManager::OnCompletedRewardBasedVideo() {
    // TODO: issue 9 runs and clears the video's completion.
}

void HeyzapAdManager::OnCompleteInterstitialSeen() {
    // TODO: issue 9 runs and clears the interstitial's completion.
}

void HeyzapAdManager::OnIncompletedRewardBasedVideoClosed() {
    // TODO: issue 9 runs and clears incompleteRewardVideoClosed.
}

void HeyzapAdManager::OnAdOpened() {
    // TODO: issue 9 raises adOpened.
}

void HeyzapAdManager::OnAdClosed() {
    // TODO: issue 9 raises adClosed.
}

void HeyzapAdManager::OnRewardVideoAdWatched() {
    // TODO: issue 9 counts "rewardVideo" and syncs at the remote count.
}

void HeyzapAdManager::OnRewardedVideoState(const std::string& state) {
    // TODO: issue 9 handles the video's display states.
}

void HeyzapAdManager::OnInterstitialState(const std::string& state) {
    // TODO: issue 9 handles the interstitial's display states.
}

}  // namespace services
