/*
 * Lets the player pick a character colour and keeps the choice. CharacterConfigurationData holds
 * the chosen name in one lazily loaded record and writes it to storage on each change. The panel
 * fetches its atlases in OnEnable, restores or sets the selection in Start and gives the atlases
 * up in OnDisable. A thumbnail's object name ties everything together: it is the sprite name, the
 * texture name and the saved value, so renaming a thumbnail breaks all three links.
 */
#include "game/economy/character_selection.h"

#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/foundation/utility.h"
#include "game/player/third_person_animation_controller.h"

namespace economy {

namespace {

constexpr std::string_view kKey = foundation::Constants::CharacterConfigurationDataString;

/// A thumbnail's parts, by child position.
enum Part { kHighlight = 0, kBackground = 1, kPicture = 2 };

engine::SceneObject* PartOf(engine::SceneObject& thumbnail, Part part) {
    engine::Transform& t = thumbnail.GetTransform();
    // The child count is checked first: a thumbnail with two children has a highlight and a
    // background, and asking for kPicture (2) gives null.
    return part < t.ChildCount() ? &t.GetChild(part).Object() : nullptr;
}

engine::Image* ImageOf(engine::SceneObject& thumbnail, Part part) {
    engine::SceneObject* child = PartOf(thumbnail, part);
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

/// A scene copy of a template resource, or null when the path names none.
engine::SceneObject* InstanceOf(const char* path) {
    engine::SceneObject* original = engine::Device::Current().Assets().LoadTemplate(path);
    return original ? &engine::Instantiate(*original) : nullptr;
}

}  // namespace

// --- the record ---------------------------------------------------------------------------------

engine::Static<std::unique_ptr<CharacterConfigurationData>> CharacterConfigurationData::_instance;

CharacterConfigurationData& CharacterConfigurationData::Instance() {
    std::unique_ptr<CharacterConfigurationData>& held = _instance;
    if (!held) LoadData();
    // With nothing saved, a blank record is held in memory; it reaches storage only through a
    // later save, so IsDataSaved does not change here.
    if (!held) held = std::make_unique<CharacterConfigurationData>();
    return *held;
}

bool CharacterConfigurationData::IsDataSaved() { return foundation::DataManager::ExistsWithDefaultSettings(kKey); }

void CharacterConfigurationData::LoadData() {
    std::optional<std::string> name = foundation::DataManager::LoadWithDefaultSettings<std::string>(kKey);
    // Nothing in storage leaves the held record as it is.
    if (!name) return;
    std::unique_ptr<CharacterConfigurationData>& held = _instance;
    // The old record is destroyed here, so a reference taken earlier from Instance() must not be
    // used after a reload.
    held = std::make_unique<CharacterConfigurationData>();
    held->_clothColorName = std::move(*name);
}

void CharacterConfigurationData::SaveData() {
    std::unique_ptr<CharacterConfigurationData>& held = _instance;
    // Does nothing before a record is held, so an early call cannot overwrite the stored name with
    // a blank one.
    if (held) foundation::DataManager::SaveWithDefaultSettings(held->_clothColorName, kKey);
}

void CharacterConfigurationData::SetClothColorName(std::string name) {
    _clothColorName = std::move(name);
    // Saved at once, so callers need no separate SaveData.
    SaveData();
}

// --- the panel ----------------------------------------------------------------------------------

void CharacterSelectionPanel::OnEnable() {
    // The atlas is a component on a scene copy of the template; when the path names none, the
    // sprite assignments below depend on what panelAtlas already holds.
    if (engine::SceneObject* atlasObject = InstanceOf(kAtlasPath))
        panelAtlas = atlasObject->GetComponent<foundation::Atlas>();
    if (engine::SceneObject* textures = InstanceOf(kTexturesPath))
        characterTextureAtlas = textures->GetComponent<player::TextureReferencesByName>();
    if (foundation::Atlas* atlas = panelAtlas.Get()) {
        if (engine::Image* bar = topbarImage.Get()) atlas->AssignSprite(*bar, "topbar");
        for (const engine::Ref<engine::Button>* button : {&okButton, &backButton})
            if (*button)
                if (auto* image = (*button)->GetComponent<engine::Image>()) atlas->AssignSprite(*image, "buttonbg");
        if (engine::Image* bar = bottomBarImage.Get()) atlas->AssignSprite(*bar, "bottombar");
        if (engine::Transform* grid = thumbnailGrid.Get()) {
            for (int i = 0; i < grid->ChildCount(); ++i) {
                engine::SceneObject& thumbnail = grid->GetChild(i).Object();
                if (engine::Image* image = ImageOf(thumbnail, kHighlight))
                    atlas->AssignSprite(*image, "thumbnailselected");
                if (engine::Image* image = ImageOf(thumbnail, kBackground)) atlas->AssignSprite(*image, "thumbnailbg");
                // The picture is looked up by the thumbnail's own name, so the atlas needs a
                // sprite called the same.
                if (engine::Image* image = ImageOf(thumbnail, kPicture)) atlas->AssignSprite(*image, thumbnail.Name());
            }
        }
    }
    engine::Device::Current().Assets().UnloadUnusedAssets();
}

void CharacterSelectionPanel::OnDisable() {
    // The atlases are destroyed while the references still lead to them; the references are
    // cleared afterwards, and the next OnEnable fetches new copies.
    if (foundation::Atlas* atlas = panelAtlas.Get()) atlas->DestroyAtlas();
    if (player::TextureReferencesByName* textures = characterTextureAtlas.Get()) textures->DestroyAtlas();
    panelAtlas = nullptr;
    characterTextureAtlas = nullptr;
}

void CharacterSelectionPanel::Start() {
    // A saved choice wins over the one preset in the scene.
    if (IsDataSaved()) {
        engine::Transform* grid = thumbnailGrid.Get();
        engine::Transform* named =
            grid ? foundation::Utility::GetChildOfName(grid, CharacterConfigurationData::Instance().ClothColorName())
                 : nullptr;
        // A saved name that matches no thumbnail falls back to the preset one, and the stored name
        // is not changed.
        engine::SceneObject* chosen = named ? &named->Object() : currentlySelectedCharacter.Get();
        AnimateSelection(chosen);
        ApplyColour();
        // Scrolls the restored thumbnail into the visible part of the list, since it may lie
        // outside it.
        if (engine::ScrollRect* scroll = thumbnailScroll.Get(); scroll && chosen && scroll->content)
            if (auto* rect = chosen->GetComponent<engine::RectTransform>())
                foundation::Utility::GetItemInMaskAreaInScrollRect(*rect, *scroll);
        return;
    }
    if (engine::SceneObject* preset = currentlySelectedCharacter.Get()) {
        AnimateSelection(preset);
        ApplyColour();
        // Stores the preset, so that the next Start finds saved data and takes the branch above.
        SetSelectedCharacterConfig();
    }
}

void CharacterSelectionPanel::OnCharacterSelected(engine::SceneObject* selectedObject) {
    // The selection goes first, because ApplyColour reads currentlySelectedCharacter, the
    // reference that AnimateSelection hands to the toggle. Nothing is saved here; that is left to
    // SetSelectedCharacterConfig.
    AnimateSelection(selectedObject);
    ApplyColour();
}

void CharacterSelectionPanel::AnimateSelection(engine::SceneObject* next) {
    engine::Ref<CharacterSelectionPanel> self(this);
    // _buttonAnimationBehaviour is dereferenced without a test, so it must be assigned before any
    // selection. The panel is captured as a reference rather than as this, so that the first
    // callback finds null if the panel has gone by the time it runs.
    foundation::Utility::ToggleSliderSelection(
        next, currentlySelectedCharacter, *_buttonAnimationBehaviour,
        [self, next] {
            engine::SceneObject* old = self ? self->currentlySelectedCharacter.Get() : nullptr;
            // The old thumbnail is read when the callback runs. If it is the one being selected,
            // its highlight stays on, so picking the same character twice does not switch it off.
            if (!old || old == next) return;
            if (engine::SceneObject* highlight = PartOf(*old, kHighlight)) highlight->SetActive(false);
        },
        [next] {
            if (engine::SceneObject* highlight = PartOf(*next, kHighlight)) highlight->SetActive(true);
        });
}

void CharacterSelectionPanel::ApplyColour() {
    engine::Renderer* model = modelRenderer.Get();
    engine::SceneObject* chosen = currentlySelectedCharacter.Get();
    if (!model || !chosen) return;
    // Without a texture atlas the model's texture is cleared rather than left showing the previous
    // colour; without a model or a selection nothing is touched.
    if (player::TextureReferencesByName* textures = characterTextureAtlas.Get())
        textures->SetTexture(*model, chosen->Name());
    else
        model->material().mainTexture = nullptr;
}

void CharacterSelectionPanel::SetSelectedCharacterConfig() {
    if (engine::SceneObject* chosen = currentlySelectedCharacter.Get())
        CharacterConfigurationData::Instance().SetClothColorName(chosen->Name());
}

}  // namespace economy
