#pragma once
// AnimationClipsOverrider: character and weapon models share animator controllers and differ in
// the clips that fill the controller's slots. Each time its object is enabled this puts the
// model's clips into its animator's override controller, by name from a resources folder or from
// clips set on the object. WeaponAnimationClipsOverrider is the same on weapon models.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace player {

struct AnimationClipsNamePair {
    std::string currentClipName;   ///< the clip in the controller to replace
    std::string overrideClipName;  ///< the clip to put in its place
    bool operator==(const AnimationClipsNamePair&) const = default;
};

struct AnimationClipsName_ClipPair {
    std::string currentClipName;
    std::shared_ptr<engine::AnimationClip> overrideClip;
    bool operator==(const AnimationClipsName_ClipPair&) const = default;
};

class AnimationClipsOverrider : public engine::Behaviour {
public:
    bool loadFromDisk = false;  ///< clips by name from folderName instead of the clip list
    std::string folderName;
    engine::Ref<engine::Animator> animatorOverrideController;
    int skipLastElements = 1;  ///< pairs at the end of the list in use that are left out
    std::vector<AnimationClipsNamePair> animationOverrideClipsNamePairs = {
        {"troopersmg3fire", "trooperfire"},     {"troopersmg3aim", "trooperaim"},
        {"troopersmg3idle", "trooperidle"},     {"troopersmg3reload", "trooperreload"},
        {"trooperidleaimcustom", "trooperaim"},
    };
    std::vector<AnimationClipsName_ClipPair> animationOverrideClipsName_ClipPairs;

    void OnEnable() override;

    void LoadAnimationsFromDisk();
    void LoadAnimationsFromList();
};

class WeaponAnimationClipsOverrider : public AnimationClipsOverrider {};

}  // namespace player
