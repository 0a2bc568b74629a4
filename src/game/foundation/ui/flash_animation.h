#pragma once
// The reward flash: a twelve-frame sparkle on an image, with a scale pop of the reward under it.
// The frames come from the two flash atlases, one reference each per playing component. Popups
// set afterAnimation and call StartAnimation (several at once for cash, gold, diamonds, experience
// and the pro pack); shown with callOnEnable, it plays by itself.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/tween.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/ui/atlas.h"

namespace foundation {

class FlashAnimation : public engine::Behaviour {
public:
    static constexpr const char* kFirstAtlasPath = "GUI/FlashAnimation";    ///< frames f0 to f5
    static constexpr const char* kSecondAtlasPath = "GUI/FlashAnimation1";  ///< frames f6 to f11
    static constexpr int kFrameCount = 12;
    static constexpr float kPopScale = 1.2f;

    engine::Ref<engine::RectTransform> obj;  ///< popped from 0 to 1.2 and back to 1; optional
    engine::Ref<engine::Image> flashImage;
    float animationStartTime = 0.5f;  ///< seconds before the first frame
    float scallingOutTime = 0.25f;    ///< seconds of the pop out to 1.2
    float scallingInTime = 0.3f;      ///< seconds of the pop back to 1
    float animationSpeed = 0.075f;    ///< seconds a frame
    bool callOnEnable = true;
    bool afterAnimationScaleZero = false;  ///< hidden (scale 0) rather than at rest when disabled
    /// Runs once after the last frame, then is forgotten.
    std::function<void()> afterAnimation;
    std::vector<std::shared_ptr<engine::Sprite>> flashSprite;
    engine::Ref<Atlas> flashAtlas, flashAtlas1;

    void OnEnable() override;
    void OnDisable() override;
    void StartAnimation();

private:
    engine::Sequence Flash();
    void ScalePop();

    engine::TweenHandle scaleOut_, scaleIn_;
};

}  // namespace foundation
