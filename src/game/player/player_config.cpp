/*
 * Dresses an avatar once and derives its gameplay effects from what it wears. Awake fills the map
 * of pieces and creates the effect manager, so it has to run before any outfit arrives. The owner
 * copy takes its selection from the progress record, other copies parse it from the received text,
 * and both paths meet in ChangeAccordingToItemsSelection. There the unwanted pieces are destroyed
 * first, the effects are then created from the pieces left in the map, and the mesh merge follows
 * after a delay.
 */
#include "game/player/player_config.h"

#include <algorithm>
#include <charconv>

#include "engine/core/random.h"
#include "game/economy/player_customization.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/runtime_textures.h"
#include "game/match/item_effects.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/skinned_mesh_combiner.h"
#include "game/weapons/damage_reduction_effect.h"

namespace player {

namespace {

/// A decimal number from 0 to 255 and nothing else.
std::optional<std::uint8_t> ParseByte(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr test refuses trailing characters: "12a" stops at the "a". "256" converts but fails
    // the range test, a number too large for unsigned sets ec, and a sign or leading space does
    // not convert at all. Leading zeros pass, so "007" is 7.
    if (text.empty() || ec != std::errc() || ptr != end || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
    foundation::PlayerTextureManager* textures = foundation::PlayerTextureManager::Instance.Get().Get();
    // Without a texture manager the result is null after a warning, and SetAccessories passes the
    // result straight on to SetSharedMaterial.
    if (!textures) {
        foundation::DebugHelper::LogWarning("PlayerConfig: no texture manager for " + path);
        return nullptr;
    }
    return textures->LoadMaterialAtPath(path);
}

/// Creates one item effect and lets it apply itself to the player; nothing keeps it here.
using EffectFactory = void (*)(PlayerManager* hub, float value, float time);

template <class Effect>
void CreateEffect(PlayerManager* hub, float value, float time) {
    // The temporary shared_ptr is released at the end of this statement, so an effect lives on
    // only if something reached from Initialize keeps a reference to it.
    std::make_shared<Effect>()->Initialize(hub, value, time);
}

/// The effect of each item function; none for a kind the game does not know.
EffectFactory FactoryOf(economy::ItemFunctions kind) {
    using economy::ItemFunctions;
    // A new item function needs a case here; without one it falls through to the null below, and
    // ConfigureItemFunctions skips it without a message.
    switch (kind) {
        case ItemFunctions::ppDamMinus:
            return &CreateEffect<weapons::PulsePistolDamageEffect>;
        case ItemFunctions::headDamMinus:
            return &CreateEffect<match::HeadshotDamageEffect>;
        case ItemFunctions::extraMedkit:
            return &CreateEffect<match::ExtraMedkitEffect>;
        case ItemFunctions::extraGrenades:
            return &CreateEffect<match::ExtraGrenadesEffect>;
        case ItemFunctions::healthPlus:
            return &CreateEffect<match::HealthIncreaseEffect>;
        case ItemFunctions::armourHealthPlus:
            return &CreateEffect<ArmourLifeIncreaseEffect>;
        case ItemFunctions::damageMinus:
            return &CreateEffect<weapons::DamageReductionEffect>;
        case ItemFunctions::extraC4:
            return &CreateEffect<match::ExtraRemoterC4Effect>;
        case ItemFunctions::speedPlus:
            return &CreateEffect<match::SpeedIncreaseEffect>;
        case ItemFunctions::headDamMinusAfterKill:
            return &CreateEffect<match::HeadShotDamageEffectAfterKill>;
        case ItemFunctions::healthAddPerKill:
            return &CreateEffect<match::HealthIncreaseEffectAfterKill>;
        case ItemFunctions::damageMinusAfterKill:
            return &CreateEffect<weapons::DamageReductionEffectAfterKill>;
    }
    return nullptr;
}

}  // namespace

// --- mediator ------------------------------------------------------------------------------

void PlayerConfigMediator::SendPlayerAvatarId(std::uint8_t avatarId) {
    Send(&IPlayerConfigParticipant::SendPlayerAvatarId, avatarId);
}
void PlayerConfigMediator::SendEquippedItems(const std::string& equippedItems) {
    Send(&IPlayerConfigParticipant::SendEquippedItems, equippedItems);
}
void PlayerConfigMediator::ReceivePlayerAvatarId(std::uint8_t avatarId) {
    Deliver(&PlayerConfig::ReceivePlayerAvatarId, avatarId);
}
void PlayerConfigMediator::ReceiveEquippedItems(const std::string& equippedItems) {
    Deliver(&PlayerConfig::ReceiveEquippedItems, equippedItems);
}

// --- effects of the worn items ---------------------------------------------------------------

PlayerItemsEffectManager::PlayerItemsEffectManager(PlayerConfig* playerConfig) {
    // A null configuration leaves the reference empty, and ConfigureItemsFunctions then returns
    // without creating anything.
    if (playerConfig) _playerConfig = playerConfig;
}

void PlayerItemsEffectManager::ConfigureItemsFunctions() {
    PlayerConfig* config = _playerConfig.Get();
    if (!config) return;
    for (const economy::PlayerCustomizableItem& item :
         economy::PlayerCustomizableItemsHolder::Instance().playerCustomizableItemList) {
        // The map holds only worn pieces once SetAccessories has pruned it; run earlier, this
        // would create effects for every modelled piece in the catalogue. A worn id that the
        // catalogue lacks gives no effect.
        if (config->items.contains(item.itemId)) ConfigureItemFunctions(item);
    }
}

void PlayerItemsEffectManager::ConfigureItemFunctions(const economy::PlayerCustomizableItem& item) {
    PlayerConfig* config = _playerConfig.Get();
    PlayerManager* hub = config ? config->player.Get() : nullptr;
    for (const economy::CustomizableItemFunctions& entry : item.functions) {
        // A function without a factory is skipped alone; the item's other functions still get
        // their effects.
        if (EffectFactory create = FactoryOf(entry.functions)) create(hub, entry.value, entry.time);
    }
}

// --- configuration ---------------------------------------------------------------------------

void PlayerConfig::Awake() {
    PlayerConfigMediator::CreateInstance(*this);
    // The key is the id cut to a byte, so 261 would land on key 5. When two pieces share a key,
    // the later one in bodyItems replaces the earlier.
    for (const PlayerItem& piece : bodyItems) items[static_cast<std::uint8_t>(piece.itemId)] = piece;
    bodyItems.clear();
    itemsEffectManager = std::make_shared<PlayerItemsEffectManager>(this);
}

// Without a mediator the copy counts as not local, so Initialize then goes on only for a bot.
bool PlayerConfig::IsLocalPlayer() const { return _mediator && _mediator->IsLocalPlayer(); }

void PlayerConfig::SendPlayerAvatarId(std::uint8_t avatarId) {
    if (_mediator) _mediator->SendPlayerAvatarId(avatarId);
}

void PlayerConfig::SendEquippedItems(const std::string& equippedItems) {
    if (_mediator) _mediator->SendEquippedItems(equippedItems);
}

void PlayerConfig::Initialize() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    // The texture number has to be settled before the outfit is applied below, because
    // SetAccessories builds the material paths from it. A bot draws a random number whether or not
    // its copy counts as local.
    if (IsLocalPlayer()) {
        if (IsAI()) {
            currentlyEquippedTexture = static_cast<std::uint8_t>(engine::Random::Range(1, MaxRandomTexture + 1));
        } else if (owner) {
            currentlyEquippedTexture = owner->Gamedata().EquippedTexture();
        }
    } else if (IsAI()) {
        currentlyEquippedTexture = static_cast<std::uint8_t>(engine::Random::Range(1, MaxRandomTexture + 1));
    } else {
        return;  // a remote copy of a human player waits for the text
    }
    if (!owner) {
        foundation::DebugHelper::LogWarning("PlayerConfig: no progress owner to dress the avatar from");
        return;
    }
    // The unlocked list may hold unequipped items too; SetAccessories sorts them out by
    // isEquipped.
    ChangeAccordingToItemsSelection(owner->Gamedata().UnlockedPlayerItems());
    _currentItems = owner->Gamedata().GetEquipedPlayerItemsString();
    SendEquippedItems(_currentItems);
}

void PlayerConfig::InitializeAgain() {
    if (!IsLocalPlayer() && !IsAI()) return;
    // The text is still empty if Initialize stopped for lack of a progress record, so it is
    // fetched again here. This only resends and does not dress the avatar again; should the text
    // stay empty, ReceiveEquippedItems ignores it.
    if (_currentItems.empty()) {
        if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get())
            _currentItems = owner->Gamedata().GetEquipedPlayerItemsString();
    }
    SendEquippedItems(_currentItems);
}

std::optional<PlayerConfig::ParsedItems> PlayerConfig::ParseEquippedItems(std::string_view text) {
    // For "5,15,25:3" the colon is at index 7, so the ids are "5,15,25" and the texture is "3". A
    // second colon stays in the texture part, so "5:3:1" is refused as a whole.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    ParsedItems parsed;
    std::string_view ids = text.substr(0, colon);
    while (true) {
        const std::size_t comma = ids.find(',');
        // With no comma left, substr takes the whole rest, and the test below ends the loop after
        // this last piece. "5,,15:2" gives ids 5 and 15, and ":3" gives no ids with texture 3.
        std::string_view piece = ids.substr(0, comma);
        if (!piece.empty()) {
            std::optional<std::uint8_t> id = ParseByte(piece);
            if (!id) return std::nullopt;
            // The text lists only worn items, so each id is marked as equipped.
            parsed.items.push_back(foundation::PlayerItemData{*id, true});
        }
        if (comma == std::string_view::npos) break;
        ids.remove_prefix(comma + 1);
    }
    std::optional<std::uint8_t> texture = ParseByte(text.substr(colon + 1));
    if (!texture) return std::nullopt;
    parsed.texture = *texture;
    return parsed;
}

void PlayerConfig::ReceiveEquippedItems(const std::string& equippedItems) {
    if (equippedItems.empty()) return;
    std::optional<ParsedItems> parsed = ParseEquippedItems(equippedItems);
    if (!parsed) {
        foundation::DebugHelper::LogWarning("PlayerConfig: unreadable outfit \"" + equippedItems + "\"");
        return;
    }
    // Set first because SetAccessories reads it. A text without ids changes this number alone and
    // leaves _setOnce false, so a later text can still dress the avatar.
    currentlyEquippedTexture = parsed->texture;
    if (!parsed->items.empty()) ChangeAccordingToItemsSelection(parsed->items);
}

void PlayerConfig::ChangeAccordingToItemsSelection(const std::vector<foundation::PlayerItemData>& selection) {
    // Pieces left out of the first selection are destroyed, so a second selection could not bring
    // them back; later calls return here.
    if (_setOnce) return;
    _setOnce = true;
    SetAccessories(&selection);
    // Must follow SetAccessories, which leaves just the worn pieces in the map. A remote copy of a
    // human player gets the look but no effects.
    if ((IsLocalPlayer() || IsAI()) && itemsEffectManager) itemsEffectManager->ConfigureItemsFunctions();
    engine::Ref<PlayerConfig> self(this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (SkinnedMeshCombiner* combiner = self->meshcombiner.Get()) {
                // The delayed action is cancelled if this object is destroyed, but the combiner's
                // callback is not covered by that, so it tests self before using it.
                combiner->Combine([self](engine::SkinnedMeshRenderer& combined) {
                    if (self) self->SkinnedMeshCombined(combined);
                });
            }
        },
        CombineDelay);
}

void PlayerConfig::SetAccessories(const std::vector<foundation::PlayerItemData>* selection) {
    if (!selection) return;
    // The keys are copied first because the loop erases from items, which would invalidate the
    // iterator of a loop running over the map itself.
    std::vector<std::uint8_t> keys;
    for (const auto& [id, piece] : items) keys.push_back(id);
    for (std::uint8_t id : keys) {
        auto wanted = std::find(selection->begin(), selection->end(), foundation::PlayerItemData{id, true});
        PlayerItem& piece = items[id];
        engine::SkinnedMeshRenderer* renderer = piece.item.Get();
        // A piece stays only with a matching, equipped entry. The erase ends the life of the piece
        // reference, so the loop must move on at once.
        if (wanted == selection->end() || !wanted->isEquipped) {
            if (renderer) engine::Destroy(renderer->Object());
            items.erase(id);
            continue;
        }
        // A piece without a renderer stays in the map, so it still counts as worn when the effects
        // are created.
        if (!renderer) continue;
        renderer->Object().SetActive(true);
        // Number 0 or an empty prefix keeps the piece's own material, and the continue skips the
        // child mesh below as well.
        if (currentlyEquippedTexture == 0 || piece.texturePrefix.empty()) continue;
        const std::string path = piece.texturePrefix + std::to_string(currentlyEquippedTexture);
        const engine::Material* current = renderer->sharedMaterial();
        // The path is the prefix plus the number; a material that already has this path is not
        // loaded again.
        if (!current || current->Path() != path) renderer->SetSharedMaterial(LoadMaterial(path));
        const economy::PlayerCustomizableItem* data =
            economy::PlayerCustomizableItemsHolder::Instance().GetCustomizableItemDataOf(id);
        // Body items carry a second mesh on their first child, textured from BodyTexturePrefix:
        // number 3 gives "asset_3". The child count is tested first because GetChild(0) needs a
        // child to return.
        if (!data || data->category != economy::ItemCategory::body) continue;
        engine::Transform& pieceTransform = renderer->GetTransform();
        if (pieceTransform.ChildCount() == 0) continue;
        if (auto* child = pieceTransform.GetChild(0).Object().GetComponent<engine::SkinnedMeshRenderer>())
            child->SetSharedMaterial(
                LoadMaterial(std::string(BodyTexturePrefix) + std::to_string(currentlyEquippedTexture)));
    }
}

void PlayerConfig::SkinnedMeshCombined(engine::SkinnedMeshRenderer& combined) {
    PlayerManager* hub = player.Get();
    if (!hub) return;
    // The first bone collider's transform becomes the root bone. With an empty list or a null
    // first entry the combined mesh keeps the root it came with, and it is still added to the
    // highlighter's list below.
    if (PlayerBoneColliderManager* bones = hub->playerBoneColliderManager.Get();
        bones && !bones->boneColliders.empty() && bones->boneColliders.front()) {
        combined.rootBone = &bones->boneColliders.front()->GetTransform();
    }
    // The engine skins every frame on screen and keeps no motion vectors, so there is nothing to
    // switch off for the combined mesh.
    if (PlayerHighlighter* highlighter = hub->playerHighlighter.Get())
        highlighter->skinnedMeshes.emplace_back(combined);
}

}  // namespace player
