#pragma once
// The character's outfit: the item catalogue, the menu's preview character and the customisation
// screen, where the player tries head, body and pant items and skins on the preview, buys them with
// diamonds and wears them. What is owned and worn is the progress record's player item data; the
// match avatar dresses itself from the same data (player_config.h). The screen's logic is split
// over player_customization_screen.cpp (browsing and buying) and player_customization_effects.cpp
// (the effects panel and full screen). The weapon screen is in weapon_shop.h.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/player/player_config.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace player {
class PlayerViewManager;
}

namespace economy {

/// The kinds of effect an outfit item can have; the player character applies them in a match.
enum class ItemFunctions : int {
    ppDamMinus = 0,
    headDamMinus = 1,
    extraMedkit = 2,
    extraGrenades = 3,
    healthPlus = 4,
    armourHealthPlus = 5,
    damageMinus = 6,
    extraC4 = 7,
    speedPlus = 8,
    headDamMinusAfterKill = 9,
    healthAddPerKill = 10,
    damageMinusAfterKill = 11,
};

/// One effect of a character item: its kind, the value the match uses, how long it lasts, and what
/// the effects panel shows of it.
struct CustomizableItemFunctions {
    ItemFunctions functions = ItemFunctions::ppDamMinus;
    float value = 0;
    float time = 0;           ///< seconds; 0 for the whole match
    float uiValue = 0;        ///< the number the player reads
    std::string description;  ///< a term of the texts
};

enum class ItemCategory : int { body = 0, head = 1, pant = 2 };

/// One character item of the catalogue.
struct PlayerCustomizableItem {
    std::string name;
    std::uint8_t itemId = 255;  ///< 255: not set
    ItemCategory category = ItemCategory::body;
    std::vector<CustomizableItemFunctions> functions;  ///< may be empty
    float price = 0;                                   ///< diamonds; charged and shown as its integer part

    /// By name when the other one has a name, else by id: a probe holds only the one or the other.
    bool operator==(const PlayerCustomizableItem& other) const {
        if (!other.name.empty()) return name == other.name;
        return itemId == other.itemId;
    }
};

/// The character item catalogue, the resource "PlayerDataHolder"; empty when that is missing.
class PlayerCustomizableItemsHolder : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "PlayerDataHolder";

    std::vector<PlayerCustomizableItem> playerCustomizableItemList;  ///< in catalogue order

    static PlayerCustomizableItemsHolder& Instance();
    /// The entry of that name, or null.
    const PlayerCustomizableItem* GetCustomizableItemDataOf(std::string_view itemName) const;
    /// The entry with that id, or null.
    const PlayerCustomizableItem* GetCustomizableItemDataOf(std::uint8_t itemId) const;

private:
    const PlayerCustomizableItem* Find(const PlayerCustomizableItem& probe) const;
};

/// The menu's preview character: every part it can wear, by item id. Once the menu hub exists it
/// registers itself with the customisation screen and dresses itself in the equipped outfit.
class PlayerBodyReference : public engine::Behaviour {
public:
    /// Every part the preview can wear, set in the scene; moved into `playerBodyParts` on Awake.
    std::vector<player::PlayerItem> playerBodyPartItems;
    std::map<int, player::PlayerItem> playerBodyParts;

    void Awake() override;
    void Start() override;

    /// Shows the equipped items of the progress record in the equipped skin and hides the rest.
    void GiveEquippedItems();
    /// Hides every part that is not worn and lets go of every material that is not the worn skin.
    void RemoveAllTextures();

    /// The part of an item id, or null.
    player::PlayerItem* PartOf(int itemId);
    /// Puts skin n on a part: its own prefix + n, and "asset_" + n on a body item's first child.
    static void ApplySkin(player::PlayerItem& part, int skin);
    /// Releases the part's material (and a body item's child's) in the material cache and clears it.
    static void ReleaseSkin(player::PlayerItem& part);

private:
    void TakeParts();
    engine::Sequence WaitForMenu();
};

class PlayerCustomization;

/// One row of the customisation screen's lists: an item or a skin, its price badge and its marks.
class ItemManager : public engine::Behaviour {
public:
    int itemID = 0;                           ///< an item id, or a skin number for a skin row
    bool forTexture = false;                  ///< a skin row
    engine::Ref<engine::Image> selectedItem;  ///< marks the row on show
    engine::Ref<engine::SceneObject> priceBG;
    engine::Ref<engine::SceneObject> equipIcon;
    engine::Ref<PlayerCustomization> screen;

    void OnEnable() override { Refresh(); }
    /// Price badge for what is not owned, the equipped mark for what is worn.
    void Refresh();
    /// The row's button: tries the item or the skin.
    void OnClicked();
};

/// The customisation screen. The selection lives while the screen exists and is reset from the
/// progress record each time it is shown; what is only tried is dropped when it closes.
class PlayerCustomization : public engine::Behaviour {
public:
    // The lists and the tabs.
    engine::Ref<engine::SceneObject> headScrollView, bodyScrollView, pantScrollView, textureScrollView;
    engine::Ref<engine::Button> headViewButton, bodyViewButton, pantViewButton;
    engine::Color selectedItemColor = engine::Color::White();  ///< the open tab; the others are white
    // Per section: buy, equip, the equipped mark, the price and the information button.
    engine::Ref<engine::Button> headBuyButton, bodyBuyButton, pantBuyButton, textureBuyButton;
    engine::Ref<engine::Button> headEquipButton, bodyEquipButton, pantEquipButton, textureEquipButton;
    engine::Ref<engine::SceneObject> headEquippedImage, bodyEquippedImage, pantEquippedImage, textureEquippedImage;
    engine::Ref<engine::Text> headPriceText, bodyPriceText, pantPriceText, texturePriceText;
    engine::Ref<engine::Button> headInfoBtn, bodyInfoBtn, pantInfoBtn, textureInfoBtn;
    /// The skin information button's picture, which takes the picture of the skin on show.
    engine::Ref<engine::Image> textureInfoImage;
    // The information buttons' plus and minus icons.
    engine::Ref<engine::SceneObject> headPlusIcon, headMinusIcon, bodyPlusIcon, bodyMinusIcon, pantPlusIcon,
        pantMinusIcon;

    engine::Ref<engine::SceneObject> informationPanel;
    engine::Ref<engine::CanvasGroup> informationCanvasGroup;  ///< its child texts show the effects

    engine::Ref<engine::Button> fullScreenButton;  ///< the full-screen toggle
    engine::Ref<engine::SceneObject> fullScreenIcon, smallScreenIcon, halfTouchPad, fullTouchPad;

    /// Diamond price of skin n at index n - 1.
    std::vector<int> texturesValueStore;

    int selectedHeadItem = 15, selectedBodyItem = 5, selectedPantItem = 25, selectedTextureID = 1;
    int headValue = 0, bodyValue = 0, pantValue = 0, textureValue = 0;  ///< diamonds of what is on show
    bool _headInfo = false, _bodyInfo = false, _pantInfo = false;       ///< whose effects are shown

    engine::Ref<PlayerBodyReference> playerBodyReference;

    static constexpr float kEffectsFadeOut = 0.2f, kEffectsFadeIn = 0.5f;  ///< seconds

    /// Opens the screen; the dashboard has hidden itself and turned the camera already.
    void EnableInUi();
    void DisableInUi();

    void OnEnable() override;
    void OnDisable() override;

    void OnHeadButtonClick() { OpenTab(ItemCategory::head); }
    void OnBodyButtonClick() { OpenTab(ItemCategory::body); }
    void OnPantButtonClick() { OpenTab(ItemCategory::pant); }
    void OnClickedItem(int itemID);
    void OnClickedTextureItem(int textureID);

    void OnHeadBuyButtonClicked() { BuyItem(ItemCategory::head); }
    void OnBodyBuyButtonClicked() { BuyItem(ItemCategory::body); }
    void OnPantBuyButtonClicked() { BuyItem(ItemCategory::pant); }
    void OnTextureBuyButtonClicked();
    void OnHeadEquipButtonClicked() { EquipItem(ItemCategory::head); }
    void OnBodyEquipButtonClicked() { EquipItem(ItemCategory::body); }
    void OnPantEquipButtonClicked() { EquipItem(ItemCategory::pant); }
    void OnTextureEquipButtonClicked();

    void OnHeadInformationButtonClick() { ToggleEffects(ItemCategory::head); }
    void OnBodyInformationButtonClick() { ToggleEffects(ItemCategory::body); }
    void OnPantInformationButtonClick() { ToggleEffects(ItemCategory::pant); }
    void FullScreenButtonClicked();

    /// Refreshes the buttons of all four sections.
    void ButtonManager();
    void HeadButtonManager() { SectionButtonManager(ItemCategory::head); }
    void BodyButtonManager() { SectionButtonManager(ItemCategory::body); }
    void PantButtonManager() { SectionButtonManager(ItemCategory::pant); }
    void TextureButtonManager();
    void HeadInformationChange() { FillEffects(ItemCategory::head); }
    void BodyInformationChange() { FillEffects(ItemCategory::body); }
    void PantInformationChange() { FillEffects(ItemCategory::pant); }

    int& SelectedOf(ItemCategory category);
    bool& InfoShownOf(ItemCategory category);
    /// Whether the progress record owns the item, and whether it wears it.
    static bool Owns(int itemID);
    static bool Wears(int itemID);
    static bool OwnsSkin(int textureID);

    /// Refreshes every row of a section's list and marks the row of `itemID`.
    void MarkRow(engine::SceneObject* list, int itemID);
    /// The panel of the screen that holds a list: what full screen hides.
    engine::SceneObject* ListPanelOf(engine::SceneObject* list);
    /// The list of an item category.
    engine::SceneObject* ListOf(ItemCategory category);

private:
    /// One item section's controls, as references to the fields above.
    struct SectionView {
        engine::Ref<engine::SceneObject>& scrollView;
        engine::Ref<engine::Button>& buyButton;
        engine::Ref<engine::Button>& equipButton;
        engine::Ref<engine::SceneObject>& equippedImage;
        engine::Ref<engine::Text>& priceText;
        engine::Ref<engine::Button>& infoButton;
        int& value;
    };
    SectionView ViewOf(ItemCategory category);

    void OpenTab(ItemCategory category);
    void SectionButtonManager(ItemCategory category);
    void BuyItem(ItemCategory category);
    void EquipItem(ItemCategory category);
    /// Saves, refreshes and tells the cloud after a purchase.
    void AfterPurchase(engine::SceneObject* list);
    void ToggleEffects(ItemCategory category);
    void ShowEffects(ItemCategory category);
    void FillEffects(ItemCategory category);
    void ClearEffects();
    void HideEffects();
    /// Empties and hides the effects panel, all sections' icons back to plus.
    void CloseEffects();
    void ShowAllPlusIcons();
    void SetIcons(ItemCategory shown);
};

/// The links of one character model, handed to the player's view manager when the model is enabled.
class CharacterReferences : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Animator> weaponRootAnimator;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<player::PlayerViewManager> playerViewManager;

    void Awake() override { myTransform = &Object().GetTransform(); }
    /// Hands this model's camera and animators to the view manager, so they follow the visible model.
    void OnEnable() override;
};

}  // namespace economy
