#pragma once
// PlayerConfig: the outfit of an avatar. Of the outfit pieces modelled on the character it keeps
// and shows the equipped ones with the chosen texture number, destroys the rest and has the
// shown pieces merged into one skinned mesh. On the owner copy (the local player or a bot) it
// creates the gameplay effects of the equipped items. The owner copy tells the other copies what
// it wears with the equipped-items text ("5,15,25:3": item ids, then the texture number); the
// other copies apply what they receive. The outfit is applied at most once per avatar object.
//
// Bots wear the local player's equipped pieces with a random texture number, while the text they
// send carries the local player's saved texture number.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/new_variables.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/player_participant.h"

namespace economy {
struct PlayerCustomizableItem;
}

namespace player {

class PlayerManager;
class PlayerConfig;
class PlayerConfigMediator;
class SkinnedMeshCombiner;

/// One outfit piece modelled on the character; equal when the item ids are.
struct PlayerItem {
    engine::Ref<engine::SkinnedMeshRenderer> item;
    std::string texturePrefix;  ///< resources path prefix of its texture materials; empty: none
    int itemId = 0;             ///< catalogue id, used as a byte
    bool operator==(const PlayerItem& o) const { return itemId == o.itemId; }
};

class IPlayerConfigParticipant : public IPlayerParticipant {
public:
    virtual void SendPlayerAvatarId(std::uint8_t avatarId) = 0;
    virtual void ReceivePlayerAvatarId(std::uint8_t avatarId) = 0;
    virtual void SendEquippedItems(const std::string& equippedItems) = 0;
    virtual void ReceiveEquippedItems(const std::string& equippedItems) = 0;
    virtual const std::shared_ptr<PlayerConfigMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<PlayerConfigMediator> mediator) = 0;
};

/// Sends go to the twin and are dropped without one; receives reach the configuration.
class PlayerConfigMediator
    : public foundation::ParticipantMediator<PlayerConfigMediator, PlayerConfig, IPlayerConfigParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    void SendPlayerAvatarId(std::uint8_t avatarId);
    void SendEquippedItems(const std::string& equippedItems);
    void ReceivePlayerAvatarId(std::uint8_t avatarId);
    void ReceiveEquippedItems(const std::string& equippedItems);
};

/// Creates the effects of the items an avatar wears.
class PlayerItemsEffectManager {
public:
    explicit PlayerItemsEffectManager(PlayerConfig* playerConfig);

    /// Every catalogue item that the avatar still carries, in catalogue order.
    void ConfigureItemsFunctions();
    /// One effect per function of the item, initialised with the avatar's hub.
    void ConfigureItemFunctions(const economy::PlayerCustomizableItem& item);

private:
    engine::Ref<PlayerConfig> _playerConfig;
};

class PlayerConfig : public foundation::BehaviourBase, public IPlayerConfigParticipant {
public:
    engine::Ref<PlayerManager> player;
    /// Every outfit piece modelled on the character; moved into `items` when created.
    std::vector<PlayerItem> bodyItems;
    engine::Ref<SkinnedMeshCombiner> meshcombiner;
    /// Texture number of the outfit; 0 means no texture change.
    std::uint8_t currentlyEquippedTexture = 1;
    /// The pieces the model still carries, by item id.
    std::map<std::uint8_t, PlayerItem> items;
    std::shared_ptr<PlayerItemsEffectManager> itemsEffectManager;

    void Awake() override;

    // --- IPlayerConfigParticipant ------------------------------------------------------------
    void SendPlayerAvatarId(std::uint8_t avatarId) override;
    void ReceivePlayerAvatarId(std::uint8_t avatarId) override {}
    void SendEquippedItems(const std::string& equippedItems) override;
    void ReceiveEquippedItems(const std::string& equippedItems) override;
    const std::shared_ptr<PlayerConfigMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerConfigMediator> mediator) override { _mediator = std::move(mediator); }
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override;

    /// The avatar initialises: the owner copy dresses it from the progress record and sends it.
    void Initialize();
    /// The owner copy sends its text again for players who joined later.
    void InitializeAgain();
    void ChangeAccordingToItemsSelection(const std::vector<foundation::PlayerItemData>& selection);
    void SetAccessories(const std::vector<foundation::PlayerItemData>* selection);
    /// The combined outfit mesh is ready.
    void SkinnedMeshCombined(engine::SkinnedMeshRenderer& combined);

    const std::string& CurrentItems() const { return _currentItems; }
    bool OutfitApplied() const { return _setOnce; }

    struct ParsedItems {
        std::vector<foundation::PlayerItemData> items;
        std::uint8_t texture = 0;
    };
    /// The equipped-items text read strictly: decimal ids from 0 to 255 before the first ":"
    /// (empty pieces skipped), a decimal texture number from 0 to 255 after it; none otherwise.
    static std::optional<ParsedItems> ParseEquippedItems(std::string_view text);

    static constexpr int MaxRandomTexture = 10;
    static constexpr float CombineDelay = 0.5f;  ///< seconds after the outfit is applied
    static constexpr std::string_view BodyTexturePrefix = "asset_";

private:
    std::shared_ptr<PlayerConfigMediator> _mediator;
    std::string _currentItems;
    bool _isAi = false;
    bool _setOnce = false;
};

}  // namespace player
