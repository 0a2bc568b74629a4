/*
 * Walks one of two pair lists each time the object is enabled and hands each pair in use to the
 * clip-changing helper with the override controller. An inactive object or an unset controller
 * leaves the clips as they are.
 */
#include "game/player/animation_clips_overrider.h"

#include "game/foundation/utility.h"

namespace player {

namespace {
/// How many pairs of a list of `count` are applied.
std::size_t InUse(std::size_t count, int skipLastElements) {
    // Signed arithmetic matters here: an empty list minus 1 would wrap to a huge unsigned count
    // instead of giving -1, which becomes 0. The five default pairs with 1 skipped give 4, so the
    // "trooperidleaimcustom" pair is not applied.
    const long n = static_cast<long>(count) - skipLastElements;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}
}  // namespace

void AnimationClipsOverrider::OnEnable() {
    if (loadFromDisk) {
        LoadAnimationsFromDisk();
    } else {
        LoadAnimationsFromList();
    }
}

void AnimationClipsOverrider::LoadAnimationsFromDisk() {
    if (!Object().ActiveInHierarchy() || !animatorOverrideController) return;
    const std::size_t n = InUse(animationOverrideClipsNamePairs.size(), skipLastElements);
    for (std::size_t i = 0; i < n; ++i) {
        const AnimationClipsNamePair& pair = animationOverrideClipsNamePairs[i];
        foundation::Utility::ChangeAnimationClip(pair.overrideClipName, folderName, *animatorOverrideController,
                                                 pair.currentClipName);
    }
}

void AnimationClipsOverrider::LoadAnimationsFromList() {
    if (!Object().ActiveInHierarchy() || !animatorOverrideController) return;
    const std::size_t n = InUse(animationOverrideClipsName_ClipPairs.size(), skipLastElements);
    for (std::size_t i = 0; i < n; ++i) {
        const AnimationClipsName_ClipPair& pair = animationOverrideClipsName_ClipPairs[i];
        foundation::Utility::ChangeAnimationClip(pair.overrideClip, *animatorOverrideController, pair.currentClipName);
    }
}

}  // namespace player
