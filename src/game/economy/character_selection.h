#pragma once
// A self-contained menu panel on which the player picks a cloth colour from a row of thumbnails,
// and the small record that keeps the choice. The colour shows on a model at once and is saved by
// name on OK. Nothing else in the game reads the record.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/ui/button_animation.h"

namespace engine {
class Button;
class Image;
class Renderer;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace foundation {
class Atlas;
}

namespace player {
class TextureReferencesByName;
}

namespace economy {

/// The chosen cloth colour, saved under "CharacterConfiguration" (as its name).
class CharacterConfigurationData {
public:
    /// The held record: loaded on first use when saved, else an empty one that is not yet saved.
    static CharacterConfigurationData& Instance();
    static bool IsDataSaved();
    static void LoadData();
    /// Saves the held record.
    static void SaveData();

    const std::string& ClothColorName() const { return _clothColorName; }
    /// Sets the name and saves the record.
    void SetClothColorName(std::string name);

    std::string _clothColorName;

private:
    static engine::Static<std::unique_ptr<CharacterConfigurationData>> _instance;
};

/// The panel. Each thumbnail of the grid is named after its colour and has three children: the
/// selection highlight, the background and the picture.
class CharacterSelectionPanel : public engine::Behaviour {
public:
    static constexpr const char* kAtlasPath = "CharacterSelectionScreenAtlas";
    static constexpr const char* kTexturesPath = "PlayerTextureReferences";

    engine::Ref<engine::SceneObject> currentlySelectedCharacter;  ///< the thumbnail chosen; may be preset
    engine::Ref<engine::Renderer> modelRenderer;                  ///< shows the chosen colour
    engine::Ref<engine::Image> topbarImage, bottomBarImage;
    engine::Ref<engine::Button> okButton, backButton;
    engine::Ref<engine::RectTransform> centerRectTransform;
    engine::Ref<engine::Transform> thumbnailGrid;                        ///< the grid whose children are the thumbnails
    engine::Ref<engine::ScrollRect> thumbnailScroll;                     ///< scrolls the grid sideways
    engine::Ref<foundation::Atlas> panelAtlas;                           ///< while shown
    engine::Ref<player::TextureReferencesByName> characterTextureAtlas;  ///< while shown
    std::function<void()> backButtonAction;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Bound to the thumbnails: moves the selection there and shows its colour.
    void OnCharacterSelected(engine::SceneObject* selectedObject);
    void OnOkButtonClicked() { SetSelectedCharacterConfig(); }
    void OnBackButtonClicked() {
        if (backButtonAction) backButtonAction();
    }
    static bool IsDataSaved() { return CharacterConfigurationData::IsDataSaved(); }

    /// Saves the name of the thumbnail chosen.
    void SetSelectedCharacterConfig();

private:
    void AnimateSelection(engine::SceneObject* next);
    /// The model shows the texture named like the thumbnail chosen, or none.
    void ApplyColour();

    std::unique_ptr<foundation::IButtonAnimation> _buttonAnimationBehaviour =
        std::make_unique<foundation::ButtonUpDownAnimation>();
};

}  // namespace economy
