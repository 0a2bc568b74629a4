#pragma once
// The menu's character model and its outfit catalogue. The weapon screen is in weapon_shop.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace engine {
class Button;
}

namespace player {
class PlayerViewManager;
}

namespace economy {

/// The kinds of effect an outfit item can have.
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

/// One effect of a character item: its kind, its value and how long it lasts.
struct CustomizableItemFunctions {
    ItemFunctions functions = ItemFunctions::ppDamMinus;
    float value = 0;
    float time = 0;
};

enum class ItemCategory : int { body = 0, head = 1, pant = 2 };

/// One character item of the catalogue.
struct PlayerCustomizableItem {
    std::string itemName;
    std::uint8_t itemId = 0;
    ItemCategory category = ItemCategory::body;
    std::vector<CustomizableItemFunctions> functions;
};

/// The character item catalogue, the resource "PlayerDataHolder"; empty when that is missing.
class PlayerCustomizableItemsHolder : public engine::Asset {
public:
    std::vector<PlayerCustomizableItem> playerCustomizableItemList;  ///< in catalogue order

    // TODO: issue 11 authors the catalogue; until then nothing registers "PlayerDataHolder".
    static PlayerCustomizableItemsHolder& Instance() {
        static engine::Static<std::shared_ptr<PlayerCustomizableItemsHolder>> held;
        std::shared_ptr<PlayerCustomizableItemsHolder>& h = held;
        if (!h) h = engine::Device::Current().Assets().Load<PlayerCustomizableItemsHolder>("PlayerDataHolder");
        if (!h) h = std::make_shared<PlayerCustomizableItemsHolder>();
        return *h;
    }
    /// The entry of that name, or null.
    const PlayerCustomizableItem* GetCustomizableItemDataOf(std::string_view name) const {
        for (const PlayerCustomizableItem& item : playerCustomizableItemList) {
            if (item.itemName == name) return &item;
        }
        return nullptr;
    }
    /// The entry with that id, or null.
    const PlayerCustomizableItem* GetCustomizableItemDataOf(std::uint8_t itemId) const {
        for (const PlayerCustomizableItem& item : playerCustomizableItemList) {
            if (item.itemId == itemId) return &item;
        }
        return nullptr;
    }
};

class PlayerBodyReference : public engine::Behaviour {
public:
    // TODO: issue 11 dresses the menu's character model.
    /// Shows every equipped character item and applies the worn texture.
    void GiveEquippedItems() {}
};

class PlayerCustomization : public engine::Behaviour {
public:
    engine::Ref<PlayerBodyReference> playerBodyReference;
    engine::Ref<engine::Button> fullScreenButton;  ///< the full-screen toggle

    // TODO: issue 11 opens the screen, hides the bar's settings and centre, appends its back action.
    void EnableInUi() {}
    // TODO: issue 11 closes the screen.
    void DisableInUi() {}
};

/// The links of one character model, handed to the player's view manager when the model is enabled.
class CharacterReferences : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Animator> weaponRootAnimator;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<player::PlayerViewManager> playerViewManager;

    /// Hands this model's camera and animators to the view manager, so they follow the visible model.
    void OnEnable() override;
};

}  // namespace economy
