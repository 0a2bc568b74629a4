/*
 * Dresses the menu's preview character from the progress record, looks items up in the catalogue
 * and sets the marks on the list rows. Dressing runs in two passes: RemoveAllTextures strips what
 * is not worn, then GiveEquippedItems shows the equipped parts and skins them through ApplySkin.
 * Materials are taken from and given back to the shared PlayerTextureManager by path, so skin
 * changes should go through Wear and Release to keep the two in step. Rows hold no state of
 * ownership; they ask the record at each refresh and pass clicks to the screen.
 */
#include "game/economy/player_customization.h"

#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/runtime_textures.h"
#include "game/frontend/main_menu_manager.h"
#include "game/player/player_view_manager.h"

namespace economy {

namespace {

// Null while no texture manager exists, so callers test the result.
foundation::PlayerTextureManager* Textures() { return foundation::PlayerTextureManager::Instance.Get().Get(); }

/// Whether the catalogue files the item under body, whose first child mesh is the undersuit.
bool IsBodyItem(int itemId) {
    const PlayerCustomizableItem* item =
        PlayerCustomizableItemsHolder::Instance().GetCustomizableItemDataOf(static_cast<std::uint8_t>(itemId));
    return item && item->category == ItemCategory::body;
}

// Looks at child 0 only, so the undersuit has to stay first in the hierarchy; null when there is
// no child or it has no skinned mesh.
engine::SkinnedMeshRenderer* FirstChildMesh(engine::SkinnedMeshRenderer& part) {
    engine::Transform& t = part.GetTransform();
    if (t.ChildCount() == 0) return nullptr;
    return t.GetChild(0).Object().GetComponent<engine::SkinnedMeshRenderer>();
}

std::string SkinPath(const std::string& prefix, int skin) { return prefix + std::to_string(skin); }

/// Puts the material at `path` on the renderer through the material cache, unless it shows it.
void Wear(engine::SkinnedMeshRenderer& renderer, const std::string& path) {
    const engine::Material* current = renderer.sharedMaterial();
    // Leaving early keeps the cache calls paired: without it, reapplying the same skin would give
    // the material back and load it again.
    if (current && current->Path() == path) return;
    foundation::PlayerTextureManager* textures = Textures();
    // With no manager the renderer keeps its old material instead of losing it.
    if (!textures) return;
    if (current) textures->RemoveMaterial(current->Path());
    renderer.SetSharedMaterial(textures->LoadMaterialAtPath(path));
}

void Release(engine::SkinnedMeshRenderer& renderer) {
    const engine::Material* current = renderer.sharedMaterial();
    if (!current) return;
    // The path is read from the current material, so the cache must be told before the renderer is
    // cleared. The renderer is cleared even when no manager exists.
    if (foundation::PlayerTextureManager* textures = Textures()) textures->RemoveMaterial(current->Path());
    renderer.SetSharedMaterial(nullptr);
}

}  // namespace

// --- the catalogue ------------------------------------------------------------------------------

PlayerCustomizableItemsHolder& PlayerCustomizableItemsHolder::Instance() {
    static engine::Static<std::shared_ptr<PlayerCustomizableItemsHolder>> held;
    std::shared_ptr<PlayerCustomizableItemsHolder>& h = held;
    if (!h) h = engine::Device::Current().Assets().Load<PlayerCustomizableItemsHolder>(kResourcePath);
    // The empty catalogue is held like a loaded one, so a missing resource is not looked up again
    // on later calls and the returned reference is valid either way.
    if (!h) h = std::make_shared<PlayerCustomizableItemsHolder>();
    return *h;
}

const PlayerCustomizableItem* PlayerCustomizableItemsHolder::Find(const PlayerCustomizableItem& probe) const {
    for (const PlayerCustomizableItem& item : playerCustomizableItemList) {
        // The probe must stand on the right, because the comparison picks name or id by its
        // right-hand side. A probe with id 5 and no name matches the first item whose itemId is 5;
        // swapped, the item's own name would be compared with the empty one.
        if (item == probe) return &item;
    }
    return nullptr;
}

const PlayerCustomizableItem* PlayerCustomizableItemsHolder::GetCustomizableItemDataOf(
    std::string_view itemName) const {
    // An empty name would probe by id; no item is named so.
    if (itemName.empty()) return nullptr;
    PlayerCustomizableItem probe;
    probe.name = itemName;
    return Find(probe);
}

const PlayerCustomizableItem* PlayerCustomizableItemsHolder::GetCustomizableItemDataOf(std::uint8_t itemId) const {
    PlayerCustomizableItem probe;
    probe.itemId = itemId;
    return Find(probe);
}

// --- the preview character ----------------------------------------------------------------------

void PlayerBodyReference::Awake() { TakeParts(); }

void PlayerBodyReference::TakeParts() {
    // Runs from both Awake and Start. Clearing the list makes the second call add only parts
    // supplied since, and a repeated id replaces the earlier part.
    for (const player::PlayerItem& part : playerBodyPartItems) playerBodyParts[part.itemId] = part;
    playerBodyPartItems.clear();
}

void PlayerBodyReference::Start() {
    // A builder fills the list after adding the component.
    TakeParts();
    StartCoroutine(WaitForMenu());
}

engine::Sequence PlayerBodyReference::WaitForMenu() {
    while (!frontend::MainMenuManager::Instance.Get()) co_await engine::Frames(2);

    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    // Without a customisation screen the registration is skipped, but the character is still
    // dressed.
    if (PlayerCustomization* screen = hub ? hub->playerCustomization.Get() : nullptr)
        screen->playerBodyReference = this;
    GiveEquippedItems();
}

player::PlayerItem* PlayerBodyReference::PartOf(int itemId) {
    // Uses find rather than the index operator, which would insert an empty part for an unknown
    // id.
    auto it = playerBodyParts.find(itemId);
    return it == playerBodyParts.end() ? nullptr : &it->second;
}

void PlayerBodyReference::ApplySkin(player::PlayerItem& part, int skin) {
    engine::SkinnedMeshRenderer* renderer = part.item.Get();
    if (!renderer) return;
    // An empty prefix skips only the part's own mesh; a body item's child below is still skinned.
    if (!part.texturePrefix.empty()) Wear(*renderer, SkinPath(part.texturePrefix, skin));
    if (!IsBodyItem(part.itemId)) return;
    if (engine::SkinnedMeshRenderer* child = FirstChildMesh(*renderer))
        Wear(*child, SkinPath(std::string(player::PlayerConfig::BodyTexturePrefix), skin));
}

void PlayerBodyReference::ReleaseSkin(player::PlayerItem& part) {
    engine::SkinnedMeshRenderer* renderer = part.item.Get();
    if (!renderer) return;
    Release(*renderer);
    if (!IsBodyItem(part.itemId)) return;
    if (engine::SkinnedMeshRenderer* child = FirstChildMesh(*renderer)) Release(*child);
}

void PlayerBodyReference::RemoveAllTextures() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    const std::vector<foundation::PlayerItemData>& owned = data.UnlockedPlayerItems();
    const int worn = data.EquippedTexture();
    for (auto& [id, part] : playerBodyParts) {
        engine::SkinnedMeshRenderer* renderer = part.item.Get();
        if (!renderer) continue;
        auto record = std::find(owned.begin(), owned.end(), foundation::PlayerItemData{static_cast<std::uint8_t>(id)});
        const bool equipped = record != owned.end() && record->isEquipped;
        const engine::Material* current = renderer->sharedMaterial();
        // A part without a material does not count as another skin. With skin 3 worn, an equipped
        // part showing its prefix + "2" is released and hidden here, and stays hidden until
        // GiveEquippedItems shows it again.
        const bool otherSkin = current && current->Path() != SkinPath(part.texturePrefix, worn);
        if (equipped && !otherSkin) continue;
        ReleaseSkin(part);
        renderer->Object().SetActive(false);
    }
}

void PlayerBodyReference::GiveEquippedItems() {
    // Must come before the loop: afterwards it would hide nothing newly tried on until the
    // equipped parts were already drawn over it.
    RemoveAllTextures();
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    const int worn = data.EquippedTexture();
    for (const foundation::PlayerItemData& record : data.UnlockedPlayerItems()) {
        if (!record.isEquipped) continue;
        player::PlayerItem* part = PartOf(record.itemId);
        // An equipped id the preview has no part or mesh for is passed over, and the rest of the
        // outfit still goes on.
        if (!part || !part->item) continue;
        part->item->Object().SetActive(true);
        ApplySkin(*part, worn);
    }
}

// --- the rows of the lists ----------------------------------------------------------------------

void ItemManager::Refresh() {
    // Both marks go off first, so a row that is owned but not worn ends with neither and no mark
    // survives from an earlier state.
    if (engine::SceneObject* badge = priceBG.Get()) badge->SetActive(false);
    if (engine::SceneObject* mark = equipIcon.Get()) mark->SetActive(false);
    bool owned = false, worn = false;
    if (forTexture) {
        owned = PlayerCustomization::OwnsSkin(itemID);
        foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
        // Ownership is tested first, so a skin that is not owned shows its price even if the
        // record names its number as equipped.
        worn = owned && owner && owner->Gamedata().EquippedTexture() == itemID;
    } else {
        owned = PlayerCustomization::Owns(itemID);
        worn = owned && PlayerCustomization::Wears(itemID);
    }
    if (!owned) {
        if (engine::SceneObject* badge = priceBG.Get()) badge->SetActive(true);
    } else if (worn) {
        if (engine::SceneObject* mark = equipIcon.Get()) mark->SetActive(true);
    }
}

void ItemManager::OnClicked() {
    PlayerCustomization* owner = screen.Get();
    if (!owner) return;
    if (forTexture)
        owner->OnClickedTextureItem(itemID);
    else
        owner->OnClickedItem(itemID);
}

// --- the character models' links ----------------------------------------------------------------

void CharacterReferences::OnEnable() {
    if (player::PlayerViewManager* views = playerViewManager.Get()) views->SetCurrentCharacterReferences(this);
}

}  // namespace economy
