/*
 * Reuses the shared ad manager or adds one to this object, then sets its publisher id before
 * playing an interstitial.
 */
#include "game/foundation/scene_holders.h"

#include "game/services/ads.h"

namespace foundation {

void heyzapTestSuit::Start() {
    services::HeyzapAdManager* ads = services::HeyzapAdManager::Instance.Get().Get();
    if (!ads) ads = &Object().AddComponent<services::HeyzapAdManager>();
    ads->publisherId = publisherId;
    ads->Clip().Play(services::AdClip::Kind::Interstitial, nullptr);
}

}  // namespace foundation
