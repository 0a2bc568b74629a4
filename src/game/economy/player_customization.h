#pragma once
// The menu's character model and the shop's weapon data, as the progress owner asks them to
// refresh after a reset.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/scene/object.h"

namespace economy {

/// One character item of the catalogue.
struct PlayerCustomizableItem {
    std::string itemName;
    std::uint8_t itemId = 0;
    // TODO: issue 10 adds the category and the item's effects.
};

/// The character item catalogue, the resource "PlayerDataHolder"; empty when that is missing.
class PlayerCustomizableItemsHolder : public engine::Asset {
public:
    std::vector<PlayerCustomizableItem> playerCustomizableItemList;  ///< in catalogue order

    // TODO: issue 10 authors the catalogue; until then nothing registers "PlayerDataHolder".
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
};

class PlayerBodyReference : public engine::Behaviour {
public:
    // TODO: issue 10 dresses the menu's character model.
    /// Shows every equipped character item and applies the worn texture.
    void GiveEquippedItems() {}
};

class PlayerCustomization : public engine::Behaviour {
public:
    engine::Ref<PlayerBodyReference> playerBodyReference;
};

/// The per-weapon component of each weapon button on the weapon screen.
class GunWeaponUpgrader : public engine::Behaviour {
    // TODO: issue 10 builds the weapon screen's upgrader.
};

class GunSelectScripts : public engine::Behaviour {
public:
    // TODO: issue 10 builds the weapon screen.
    /// Rebuilds the shop's weapon-name-to-upgrader map from the progress record.
    void InitWeaponData() {}
};

}  // namespace economy
