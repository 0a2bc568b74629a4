// The customisation screen: opening and closing, tabs, trying items and skins on the preview,
// buying and equipping. The effects panel and full screen are in player_customization_effects.cpp.

#include <algorithm>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/player_customization.h"
#include "game/economy/store_popups.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_cameras.h"
#include "game/frontend/menu_heading.h"
#include "game/services/aws_manager.h"

namespace economy {

namespace {

// Looked up afresh at each use and possibly null; the callers here test it before touching the
// game data.
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            w->SetActive(on);
        else
            w->Object().SetActive(on);
    }
}

// A tab without a button or without an Image on it keeps its colour.
void Tint(const engine::Ref<engine::Button>& tab, engine::Color colour) {
    if (engine::Button* b = tab.Get())
        if (auto* image = b->GetComponent<engine::Image>()) image->color = colour;
}

// The pointer leads into the vector of owned items. BuyItem appends to that vector, which may move
// its elements, so use the result at once and never keep it across a purchase.
const foundation::PlayerItemData* RecordOf(int itemID) {
    foundation::DataManager* owner = Owner();
    if (!owner) return nullptr;
    const std::vector<foundation::PlayerItemData>& owned = owner->Gamedata().UnlockedPlayerItems();
    auto it = std::find(owned.begin(), owned.end(), foundation::PlayerItemData{static_cast<std::uint8_t>(itemID)});
    return it == owned.end() ? nullptr : &*it;
}

// Catalogue IDs are bytes. Refusing anything outside 0 to 255 here keeps 256 from being looked up
// as item 0 after the cast.
const PlayerCustomizableItem* CatalogueItem(int itemID) {
    if (itemID < 0 || itemID > 255) return nullptr;
    return PlayerCustomizableItemsHolder::Instance().GetCustomizableItemDataOf(static_cast<std::uint8_t>(itemID));
}

/// Pushes the item data to the cloud dataset.
void TellTheCloud() {
    if (foundation::DataManager* owner = Owner()) owner->Gamedata().SavePlayerItemsToServer();
}

// The buying paths call this after TellTheCloud, so the item data has been handed over before the
// synchronisation is asked for. Equipping only calls TellTheCloud.
void SyncTheCloud() {
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get())
        cloud->SynchronizeCognitoData({}, true);
}

}  // namespace

bool PlayerCustomization::Owns(int itemID) { return RecordOf(itemID) != nullptr; }

// Implies ownership: an item without a record is never worn.
bool PlayerCustomization::Wears(int itemID) {
    const foundation::PlayerItemData* record = RecordOf(itemID);
    return record && record->isEquipped;
}

// The ID is compared as an int, without a cast to a byte, so -1 or 300 matches no stored skin.
bool PlayerCustomization::OwnsSkin(int textureID) {
    foundation::DataManager* owner = Owner();
    if (!owner) return false;
    const std::vector<std::uint8_t>& skins = owner->Gamedata().GetPlayerItemDataContainer().unlockedTextures;
    return std::find(skins.begin(), skins.end(), textureID) != skins.end();
}

// Returns a reference because OnEnable and OnClickedItem write the selection through it. Body is
// handled after the switch, so every path returns a member.
int& PlayerCustomization::SelectedOf(ItemCategory category) {
    switch (category) {
        case ItemCategory::head:
            return selectedHeadItem;
        case ItemCategory::pant:
            return selectedPantItem;
        case ItemCategory::body:
            break;
    }
    return selectedBodyItem;
}

bool& PlayerCustomization::InfoShownOf(ItemCategory category) {
    switch (category) {
        case ItemCategory::head:
            return _headInfo;
        case ItemCategory::pant:
            return _pantInfo;
        case ItemCategory::body:
            break;
    }
    return _bodyInfo;
}

// Gathers one section's widgets so that buying, equipping and button updates are written once for
// all three. The value has to refer to the member itself: SectionButtonManager writes the price
// through one view and BuyItem reads it through another.
PlayerCustomization::SectionView PlayerCustomization::ViewOf(ItemCategory category) {
    switch (category) {
        case ItemCategory::head:
            return {headScrollView, headBuyButton, headEquipButton, headEquippedImage,
                    headPriceText,  headInfoBtn,   headValue};
        case ItemCategory::pant:
            return {pantScrollView, pantBuyButton, pantEquipButton, pantEquippedImage,
                    pantPriceText,  pantInfoBtn,   pantValue};
        case ItemCategory::body:
            break;
    }
    return {bodyScrollView, bodyBuyButton, bodyEquipButton, bodyEquippedImage, bodyPriceText, bodyInfoBtn, bodyValue};
}

engine::SceneObject* PlayerCustomization::ListOf(ItemCategory category) { return ViewOf(category).scrollView.Get(); }

// --- opening and closing ------------------------------------------------------------------------

void PlayerCustomization::EnableInUi() {
    // Without a hub the screen still opens, but the heading and the back button are left alone.
    frontend::MainMenuManager* hub = Hub();
    if (hub) {
        hub->useFaderForBackButton = false;
        if (frontend::MainmenuHeading* heading = hub->mainMenuHeading.Get())
            heading->OnPlayerCustomizationTimeButtons();
    }
    Object().SetActive(true);
    if (!hub) return;
    engine::Ref<PlayerCustomization> self(this);
    // The callback outlives this call, so it holds a reference that it tests and looks the hub up
    // again when the button is pressed.
    hub->SetBackButtonPressEvent(
        [self] {
            frontend::MainMenuManager* menu = Hub();
            // The screen is hidden before the menu is shown. The list panels are restored
            // afterwards, because FullScreenButtonClicked switches them off separately from the
            // screen object and they would otherwise still be off at the next visit.
            if (self) self->DisableInUi();
            if (menu) menu->EnableInUi();
            if (self) {
                // Full screen may have hidden the lists.
                for (engine::SceneObject* list : {self->headScrollView.Get(), self->textureScrollView.Get()})
                    if (engine::SceneObject* panel = self->ListPanelOf(list)) panel->SetActive(true);
            }
            if (menu && menu->uiCameraController) menu->uiCameraController->SwitchedToDashboard();
        },
        false);
}

void PlayerCustomization::DisableInUi() { Object().SetActive(false); }

void PlayerCustomization::OnEnable() {
    Show(fullScreenIcon, true);
    Show(smallScreenIcon, false);
    // The information buttons stay hidden until an item or skin is clicked; OnClickedItem and
    // OnClickedTextureItem show them.
    for (auto* info : {&headInfoBtn, &bodyInfoBtn, &pantInfoBtn, &textureInfoBtn}) Show(*info, false);
    Show(halfTouchPad, true);

    foundation::DataManager* owner = Owner();
    if (owner) {
        foundation::GameData& data = owner->Gamedata();
        // Each equipped record sets the selection of its own category, so something tried on but
        // not equipped is forgotten. A category with nothing equipped keeps its earlier selection,
        // and a record the catalogue does not know is skipped.
        for (const foundation::PlayerItemData& record : data.UnlockedPlayerItems()) {
            if (!record.isEquipped) continue;
            if (const PlayerCustomizableItem* item = CatalogueItem(record.itemId))
                SelectedOf(item->category) = record.itemId;
        }
        selectedTextureID = data.EquippedTexture();
    }
    OpenTab(ItemCategory::head);
    // All three lists are marked now, hidden ones included, so OpenTab only has to switch lists.
    for (ItemCategory category : {ItemCategory::head, ItemCategory::body, ItemCategory::pant})
        MarkRow(ListOf(category), SelectedOf(category));
    MarkRow(textureScrollView.Get(), selectedTextureID);
    // The buttons follow the selection that was just reset, not the one left from the last visit.
    ButtonManager();
}

void PlayerCustomization::OnDisable() {
    // Takes tried-on items off the preview when the screen goes. The selection fields are not
    // reset here; OnEnable reads them again from the equipped records.
    if (PlayerBodyReference* preview = playerBodyReference.Get()) preview->GiveEquippedItems();
    Show(halfTouchPad, false);
    Show(fullTouchPad, false);
    ClearEffects();
    Show(informationPanel, false);
    // Cleared together with the panel, so that OpenTab finds no open section at the next visit and
    // does not call CloseEffects.
    _headInfo = _bodyInfo = _pantInfo = false;
}

// --- tabs and rows ------------------------------------------------------------------------------

void PlayerCustomization::OpenTab(ItemCategory category) {
    // Exactly one item list is active afterwards. The selections are untouched, so each section
    // keeps what was tried on in it while the player moves between tabs.
    for (ItemCategory each : {ItemCategory::head, ItemCategory::body, ItemCategory::pant})
        if (engine::SceneObject* list = ListOf(each)) list->SetActive(each == category);
    const engine::Color white = engine::Color::White();
    Tint(headViewButton, category == ItemCategory::head ? selectedItemColor : white);
    Tint(bodyViewButton, category == ItemCategory::body ? selectedItemColor : white);
    Tint(pantViewButton, category == ItemCategory::pant ? selectedItemColor : white);
    // The effects on show describe an item of the tab left; the new tab opens without them.
    if ((_headInfo || _bodyInfo || _pantInfo) && !InfoShownOf(category)) CloseEffects();
}

// Serves items and skins alike; for the skin list the row's itemID is compared with a texture ID.
// An ID that no row carries clears every mark.
void PlayerCustomization::MarkRow(engine::SceneObject* list, int itemID) {
    if (!list) return;
    for (ItemManager* row : list->GetComponentsInChildren<ItemManager>(true)) {
        // Refresh comes first so that the mark set on the next line stands, whatever Refresh does
        // to the row.
        row->Refresh();
        if (engine::Image* mark = row->selectedItem.Get()) mark->Object().SetActive(row->itemID == itemID);
    }
}

// --- trying things on ---------------------------------------------------------------------------

void PlayerCustomization::OnClickedItem(int itemID) {
    const PlayerCustomizableItem* item = CatalogueItem(itemID);
    if (!item) return;
    const ItemCategory category = item->category;
    // A reference, not a copy: until it is assigned below it names the old item, and from then on
    // the new one. With 3 selected and 7 clicked, PartOf(3) is taken off, selected becomes 7, and
    // PartOf(7) is put on.
    int& selected = SelectedOf(category);
    // A click on the item already on show changes nothing, so the effects panel does not fade
    // again.
    if (itemID == selected) return;
    SectionView view = ViewOf(category);
    PlayerBodyReference* preview = playerBodyReference.Get();
    if (preview) {
        // Must run before the selection changes, as the old ID is the only way to find the part to
        // hide. The skin is released here and applied to the new part below, which keeps the two
        // calls paired.
        if (player::PlayerItem* old = preview->PartOf(selected)) {
            PlayerBodyReference::ReleaseSkin(*old);
            if (old->item) old->item->Object().SetActive(false);
        }
    }
    Show(view.infoButton, true);
    selected = itemID;
    if (preview) {
        if (player::PlayerItem* part = preview->PartOf(itemID)) {
            if (part->item) part->item->Object().SetActive(true);
            // The new part takes the skin on show, which may be one that is only being tried on.
            PlayerBodyReference::ApplySkin(*part, selectedTextureID);
        }
    }
    // Reads the new selection, so it has to follow the assignment. For an item not owned it also
    // stores the price that BuyItem will charge.
    SectionButtonManager(category);
    MarkRow(view.scrollView.Get(), itemID);
    // An open section is refilled at once, without a fade. Otherwise the panel opens or changes
    // section through ShowEffects.
    if (InfoShownOf(category))
        FillEffects(category);
    else
        ShowEffects(category);
}

void PlayerCustomization::OnClickedTextureItem(int textureID) {
    if (textureID == selectedTextureID) return;
    // Skin IDs count from 1 and the price list from 0: ID 3 reads entry 2. An ID without an entry
    // gets the price 0.
    const int index = textureID - 1;
    textureValue = index >= 0 && index < static_cast<int>(texturesValueStore.size()) ? texturesValueStore[index] : 0;
    if (engine::Text* price = texturePriceText.Get()) price->text = std::to_string(textureValue);
    PlayerBodyReference* preview = playerBodyReference.Get();
    // The skin covers all three sections, so the selected item of each is handled, not only the
    // tab on show.
    const int worn[] = {selectedBodyItem, selectedHeadItem, selectedPantItem};
    // Every part releases the old skin before the ID changes, and only then does any part get the
    // new one.
    if (preview)
        for (int id : worn)
            if (player::PlayerItem* part = preview->PartOf(id)) PlayerBodyReference::ReleaseSkin(*part);
    Show(textureInfoBtn, true);
    selectedTextureID = textureID;
    if (preview)
        for (int id : worn)
            if (player::PlayerItem* part = preview->PartOf(id)) PlayerBodyReference::ApplySkin(*part, textureID);
    // Compares selectedTextureID with the owned and equipped skins, so it must come after the new
    // ID is stored.
    TextureButtonManager();
    MarkRow(textureScrollView.Get(), textureID);
    // The skin information button shows the picture of the skin on show.
    engine::SceneObject* list = textureScrollView.Get();
    engine::Image* badge = textureInfoImage.Get();
    if (!list || !badge) return;
    // The index used for the price also picks the row, so the rows must stand in ID order: skin 1
    // is the first row. Inactive rows count too.
    std::vector<ItemManager*> rows = list->GetComponentsInChildren<ItemManager>(true);
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    // The row's picture is what its button shows.
    engine::Button* rowButton = rows[index]->GetComponent<engine::Button>();
    // The cast gives null when the button's target graphic is not an Image; the badge then keeps
    // its earlier picture.
    if (auto* picture = rowButton ? dynamic_cast<engine::Image*>(rowButton->targetGraphic.Get()) : nullptr) {
        badge->sprite = picture->sprite;
        badge->color = picture->color;
    }
}

// --- buttons ------------------------------------------------------------------------------------

void PlayerCustomization::ButtonManager() {
    HeadButtonManager();
    BodyButtonManager();
    PantButtonManager();
    TextureButtonManager();
}

// Hides all three widgets and then shows exactly one: equipped for a worn item, equip for an owned
// one, buy for the rest. Call it after any change of selection, ownership or equipment.
void PlayerCustomization::SectionButtonManager(ItemCategory category) {
    SectionView view = ViewOf(category);
    Show(view.buyButton, false);
    Show(view.equipButton, false);
    Show(view.equippedImage, false);
    const int selected = SelectedOf(category);
    if (Owns(selected)) {
        if (Wears(selected))
            Show(view.equippedImage, true);
        else
            Show(view.equipButton, true);
        return;
    }
    Show(view.buyButton, true);
    const PlayerCustomizableItem* item = CatalogueItem(selected);
    // Stored as well as displayed, so the amount BuyItem takes is the one on the label. An unknown
    // item shows 0, but BuyItem refuses it.
    view.value = item ? static_cast<int>(item->price) : 0;
    if (engine::Text* price = view.priceText.Get()) price->text = std::to_string(view.value);
}

void PlayerCustomization::TextureButtonManager() {
    Show(textureBuyButton, false);
    Show(textureEquipButton, false);
    Show(textureEquippedImage, false);
    // Unlike the item sections, no price is worked out here: OnClickedTextureItem has already set
    // the value and its label.
    if (!OwnsSkin(selectedTextureID)) {
        Show(textureBuyButton, true);
        return;
    }
    foundation::DataManager* owner = Owner();
    const bool worn = owner && owner->Gamedata().EquippedTexture() == selectedTextureID;
    if (worn)
        Show(textureEquippedImage, true);
    else
        Show(textureEquipButton, true);
}

// --- buying and equipping -----------------------------------------------------------------------

void PlayerCustomization::BuyItem(ItemCategory category) {
    foundation::DataManager* owner = Owner();
    const int selected = SelectedOf(category);
    // What is owned is never bought again, whatever button a stale screen still shows.
    if (!owner || Owns(selected) || !CatalogueItem(selected)) {
        // Redrawing the buttons replaces the stale one that led here.
        SectionButtonManager(category);
        return;
    }
    SectionView view = ViewOf(category);
    foundation::GameData& data = owner->Gamedata();
    // A balance equal to the price is enough: 50 diamonds buy an item for 50. With 49 the popup
    // opens, if there is one, and nothing changes.
    if (data.Diamond() < view.value) {
        frontend::MainMenuManager* hub = Hub();
        if (NotEnoughDiamondPopup* popup = hub ? hub->notEnoughDiamondPopup.Get() : nullptr)
            popup->OpenNotEnoughDiamondPopup();
        return;
    }
    // The payment and the new record are both in the game data before AfterPurchase saves, so a
    // single save holds the two together.
    data.SetDiamond(data.Diamond() - view.value);
    // The item starts unequipped, so SectionButtonManager below replaces the buy button with the
    // equip button.
    data.UnlockedPlayerItems().push_back({static_cast<std::uint8_t>(selected), false});
    AfterPurchase(view.scrollView.Get());
    SectionButtonManager(category);
    TellTheCloud();
    SyncTheCloud();
}

void PlayerCustomization::OnTextureBuyButtonClicked() {
    foundation::DataManager* owner = Owner();
    // The range test protects the cast further down: skins are stored as bytes, and 256 would be
    // recorded as skin 0.
    if (!owner || OwnsSkin(selectedTextureID) || selectedTextureID < 0 || selectedTextureID > 255) {
        TextureButtonManager();
        return;
    }
    foundation::GameData& data = owner->Gamedata();
    if (data.Diamond() < textureValue) {
        frontend::MainMenuManager* hub = Hub();
        if (NotEnoughDiamondPopup* popup = hub ? hub->notEnoughDiamondPopup.Get() : nullptr)
            popup->OpenNotEnoughDiamondPopup();
        return;
    }
    // Same order as in BuyItem: pay, record, save and refresh the rows, redraw the buttons, then
    // the cloud.
    data.SetDiamond(data.Diamond() - textureValue);
    data.GetPlayerItemDataContainer().unlockedTextures.push_back(static_cast<std::uint8_t>(selectedTextureID));
    AfterPurchase(textureScrollView.Get());
    TextureButtonManager();
    TellTheCloud();
    SyncTheCloud();
}

// Saving does not depend on the list, so a purchase is saved even when the list widget is missing.
// The selection marks are not moved, because buying does not change the selection.
void PlayerCustomization::AfterPurchase(engine::SceneObject* list) {
    if (foundation::DataManager* owner = Owner()) owner->OnSaveGameDataEvent();
    if (!list) return;
    for (ItemManager* row : list->GetComponentsInChildren<ItemManager>(true)) row->Refresh();
}

void PlayerCustomization::EquipItem(ItemCategory category) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    std::vector<foundation::PlayerItemData>& owned = owner->Gamedata().UnlockedPlayerItems();
    const int selected = SelectedOf(category);
    // The whole category is cleared before one item is set, so at most one known item per category
    // is worn, as OnEnable expects. With heads 2 and 5 owned, 2 worn and 5 selected, both become
    // false and then 5 becomes true. Other categories are left alone.
    for (foundation::PlayerItemData& record : owned) {
        const PlayerCustomizableItem* item = CatalogueItem(record.itemId);
        if (item && item->category == category) record.isEquipped = false;
    }
    for (foundation::PlayerItemData& record : owned)
        if (record.itemId == selected) record.isEquipped = true;
    // The flags are final by now, and both the local save and the cloud must see them, so neither
    // call may move above the loops.
    owner->Gamedata().SavePlayerItemData();
    SectionButtonManager(category);
    TellTheCloud();
    if (engine::SceneObject* list = ListOf(category))
        for (ItemManager* row : list->GetComponentsInChildren<ItemManager>(true)) row->Refresh();
}

void PlayerCustomization::OnTextureEquipButtonClicked() {
    foundation::DataManager* owner = Owner();
    // Ownership also guarantees the range: the owned skins are bytes, so a match means that the
    // cast on the next line loses nothing.
    if (!owner || !OwnsSkin(selectedTextureID)) return;
    owner->Gamedata().SetEquippedTexture(static_cast<std::uint8_t>(selectedTextureID));
    // Runs after SetEquippedTexture, because it reads the equipped skin back to choose between the
    // equip button and the equipped picture.
    TextureButtonManager();
    if (engine::SceneObject* list = textureScrollView.Get())
        for (ItemManager* row : list->GetComponentsInChildren<ItemManager>(true)) row->Refresh();
    owner->Gamedata().SavePlayerItemData();
    TellTheCloud();
}

}  // namespace economy
