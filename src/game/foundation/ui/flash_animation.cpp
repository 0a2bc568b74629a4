/*
 * Plays a run of atlas frames on an image as a timed sequence, with an optional scale pop beside
 * it. StartAnimation makes sure the frames are loaded and starts the sequence; OnDisable empties
 * the frame list, gives the atlases back and settles the scale.
 */
#include "game/foundation/ui/flash_animation.h"

#include <string>

#include "engine/core/sequence.h"

namespace foundation {

void FlashAnimation::OnEnable() {
    if (callOnEnable) StartAnimation();
}

void FlashAnimation::StartAnimation() {
    if (obj) obj->GetTransform().SetLocalScale(engine::Vector3::Zero());
    // A restart while either atlas is held reuses the frames already listed and takes no further
    // references.
    if (!flashAtlas && !flashAtlas1) {
        AtlasManager& manager = *AtlasManager::Instance.Get();
        flashAtlas = manager.LoadAtlasAtPath(kFirstAtlasPath);
        flashAtlas1 = manager.LoadAtlasAtPath(kSecondAtlasPath);
        flashSprite.clear();
        for (int frame = 0; frame < kFrameCount; ++frame) {
            // The halves split at 6: f5 comes from the first atlas, f6 from the second. A missing
            // atlas leaves null entries, so the frame count and timing stay the same.
            Atlas* atlas = frame < kFrameCount / 2 ? flashAtlas.Get() : flashAtlas1.Get();
            flashSprite.push_back(atlas ? atlas->GetSpriteImageRegistrationNotRequired("f" + std::to_string(frame))
                                        : nullptr);
        }
    }
    if (!flashSprite.empty()) flashImage->sprite = flashSprite[0];
    engine::Timing::Run(Flash()).CancelWith(*this);
}

engine::Sequence FlashAnimation::Flash() {
    // With the default times the frames start at 0.5 s and last 12 * 0.075 = 0.9 s, so the image
    // hides at about 1.4 s.
    co_await engine::Seconds(animationStartTime);
    flashImage->Object().SetActive(true);
    if (obj) ScalePop();
    // The list is read afresh every frame: a disable empties it and the flash ends early.
    for (std::size_t frame = 0; frame < flashSprite.size(); ++frame) {
        flashImage->sprite = flashSprite[frame];
        co_await engine::Seconds(animationSpeed);
    }
    // The member is emptied before the call, so the callback can set a new afterAnimation without
    // having it wiped.
    if (afterAnimation) std::exchange(afterAnimation, nullptr)();
    flashImage->Object().SetActive(false);
}

void FlashAnimation::ScalePop() {
    engine::Transform& t = obj->GetTransform();
    engine::Ref<FlashAnimation> self(this);
    scaleOut_ = engine::Tweening().Scale(t, engine::Vector3::One() * kPopScale, scallingOutTime).OnComplete([self] {
        if (self && self->obj)
            self->scaleIn_ =
                engine::Tweening().Scale(self->obj->GetTransform(), engine::Vector3::One(), self->scallingInTime);
    });
}

void FlashAnimation::OnDisable() {
    // The atlases never noted this image, so their destruction would not clear its sprite; it has
    // to be done here.
    if (flashImage) flashImage->sprite = nullptr;
    flashSprite.clear();
    if (flashAtlas || flashAtlas1) {
        if (AtlasManager* manager = AtlasManager::Instance.Get().Get()) {
            if (flashAtlas) manager->RemoveAtlas(kFirstAtlasPath);
            if (flashAtlas1) manager->RemoveAtlas(kSecondAtlasPath);
        }
        flashAtlas = nullptr;
        flashAtlas1 = nullptr;
    }
    if (obj) {
        // Both tweens stop before the scale is set, or one still running could overwrite it.
        scaleOut_.Cancel();
        scaleIn_.Cancel();
        obj->GetTransform().SetLocalScale(afterAnimationScaleZero ? engine::Vector3::Zero() : engine::Vector3::One());
    }
}

}  // namespace foundation
