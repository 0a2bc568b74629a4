#pragma once
// HeyzapAdManager: the one place the game shows adverts, rewarded videos and interstitials. It
// shows an ad when one is ready, runs the caller's completion when the ad reports done, fetches the
// next one, pauses the audio meanwhile, raises the open and close notifications, and syncs the
// progress to the cloud after every few rewarded videos.

#include <functional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace services {

class HeyzapAdManager : public engine::Behaviour {
public:
    using RewardVideoSeen = std::function<void()>;

    static engine::Static<engine::Ref<HeyzapAdManager>> Instance;
    /// Raised when an ad of either kind shows and hides.
    static engine::Static<engine::Event<void()>> adOpened;
    static engine::Static<engine::Event<void()>> adClosed;
    /// The interstitial's completion; run and cleared when one hides.
    static engine::Static<std::function<void()>> completeInterstitialSeen;
    /// Run once when a rewarded video is closed before its end.
    static engine::Static<RewardVideoSeen> incompleteRewardVideoClosed;

    /// The rewarded video's completion; run and cleared when watched to the end.
    std::function<void()> completedRewardBasedVideo;
    std::string publisherId;  ///< the advertising account's id

    /// Becomes the kept instance; a later copy destroys its object.
    void Awake() override;
    /// Starts the advertising service and fetches one ad of each kind.
    void Start() override;

    void ViewRewardBasedVideo(std::function<void()> onComplete, std::function<void()> videoNotAvailable,
                              bool showEvenIfAdFree, const std::string& tag);
    void ViewRewardBasedVideo(const std::string& tag);
    void ViewInterstitialAd(std::function<void()> onComplete, std::function<void()> notAvailable, bool showEvenIfAdFree,
                            const std::string& tag);
    void ShowInterstitialAd();
    bool IsRewardVideoAvailable() const;
    bool IsInterstitialAvailable() const;
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    void OnCompletedRewardBasedVideo();
    void OnCompleteInterstitialSeen();
    void OnIncompletedRewardBasedVideoClosed();
    void OnAdOpened();
    void OnAdClosed();
    /// Counts a watched video and syncs the progress every few.
    void OnRewardVideoAdWatched();

private:
    /// The advertising service's display states, one listener per kind.
    void OnRewardedVideoState(const std::string& state);
    void OnInterstitialState(const std::string& state);
};

}  // namespace services
