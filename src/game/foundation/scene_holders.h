#pragma once
// Components that only hold references for their scene: a cached transform, the view of one news
// entry (the news panel fills it), a HUD image, and the test screen of the advertising layer.

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

namespace foundation {

class UpdateManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransform;

    void Awake() override { myTransform = &GetTransform(); }
};

/// One entry of the news feed: its icons, texts and button.
class NotificationPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Image> notificationIcon, watchIcon, goIcon, loginIcon;
    engine::Ref<engine::Text> headingText, descriptionText, btnText;
    engine::Ref<engine::Button> clickBtn;
};

class DamageHUDImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
};

/// Opens the advertising layer's test screen when it starts; for test scenes only.
class heyzapTestSuit : public engine::Behaviour {
public:
    std::string publisherId;  ///< the ad network's 32 hexadecimal digits, set by the test scene

    /// Starts the advertising layer with `publisherId` (a manager of its own when the scene has
    /// none) and shows its clip, which is the layer's test screen.
    void Start() override;
};

}  // namespace foundation
