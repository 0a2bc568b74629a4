#pragma once
// The popup that plays when a crate opens in the menu: the crate flickers open, swells, flies to
// its place, and the gift panel slides in with a currency, item or gun and its OK or equip button.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace frontend {

class CratePopup : public engine::Behaviour {
public:
    engine::Vector3 startPositionCrate;
    engine::Vector3 startPositionPopup;
    engine::Vector3 destinationValueCrate;
    engine::Vector3 destinationValuePopup;
    float scalingTime = 0;  ///< each half of the swell
    float crateDestinationTime = 1;
    float popupDestinationTime = 1;
    std::string openCrateColor;  ///< picks the frames "CrateUi/" + colour + 1 to 4
    engine::Ref<engine::Image> crateImage;
    engine::Ref<engine::SceneObject> popupBG;  ///< the gift panel, with a flash animation
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::Text> textMessage;
    std::vector<engine::Ref<engine::Image>> popupImages;       ///< 0 the OK button, 1 the equip button
    std::vector<std::shared_ptr<engine::Sprite>> crateSprite;  ///< the four loaded frames
    std::string giftGunName;                                   ///< the gun offered for equipping
    engine::TweenHandle _movecratedestinationTween;
    engine::TweenHandle _movepopupdestinationTween;

    /// Loads the frames and starts the opening.
    void OnEnable() override;
    /// Stops the opening, resets the layout and releases the frames and the gift picture.
    void OnDisable() override;
    /// A currency or item gift by picture path; shows the popup.
    void SetTextMessage(const std::string& message, const std::string& spriteName);
    /// A gun gift; shows the popup.
    void SetSpriteMessage(const std::string& message, const std::string& spriteName);
    void PopupButtonsManager(bool okBtn, bool shwMe);
    void OnPressedPopupEquipButton();
    void OnPressedPopupCancelButton();

private:
    engine::Sequence OpeningSequence();
    void ShowFrame(std::size_t index);
    /// Slides and scales the gift panel in, then flashes it.
    void OpenGiftPanel();
    engine::SequenceHandle opening_;
};

}  // namespace frontend
