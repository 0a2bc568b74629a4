/*
 * Fills an offline campaign match with avatars and hands out random bot names. Start launches
 * SpawnPlayers, which waits for SpawnBots to finish before it makes the player's avatar. These
 * steps are static and work through the match managers, looking TeamManager up again after waits
 * because the scene can change in between. Names come from one table, loaded on first use and
 * copied into each spawner.
 */
#include "game/bots/player_spawner.h"

#include <memory>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "game/foundation/constants.h"
#include "game/foundation/debug_helper.h"
#include "game/match/game_mode_manager.h"
#include "game/match/prefab_manager.h"
#include "game/match/team_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace bots {

engine::Static<engine::Ref<PlayerSpawner>> PlayerSpawner::Instance;

namespace {

engine::Static<std::shared_ptr<const std::vector<std::string>>> shippedNames;

/// Characters, not bytes: a name may hold letters beyond ASCII.
int CodePoints(const std::string& text) {
    int count = 0;
    // In UTF-8, bytes of the form 10xxxxxx continue a character, so only the others are counted:
    // "é" is 0xC3 0xA9 and counts as 1.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

/// Gives a freshly made avatar its player id, used while it has no network twin.
void SetPlayerId(player::PlayerManager& avatar, int id) {
    if (player::PlayerId* identity = avatar.playerId.Get())
        if (identity->Mediator()) identity->Mediator()->SetId(id);
}

}  // namespace

PlayerSpawner::PlayerSpawner() : botNames(ShippedBotNames()) {}

void PlayerSpawner::Awake() { Instance = this; }

void PlayerSpawner::Start() {
    if (engine::Scenes::ActiveName() != kTutorialScene) engine::Timing::Run(SpawnPlayers());
}

std::string PlayerSpawner::GetBotPlayerName() {
    const PlayerSpawner* spawner = Instance.Get().Get();
    // Both choices are const lvalues, so the reference binds to the table itself and nothing is
    // copied.
    const std::vector<std::string>& names = spawner ? spawner->botNames : ShippedBotNames();
    if (names.empty()) return {};
    // The index relies on Range excluding its upper bound: three names must give 0 to 2.
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

engine::Sequence PlayerSpawner::SpawnPlayers() {
    const match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    // Matches over a network spawn their avatars elsewhere.
    if (!modes || !modes->isOfflineCampaignMode) co_return;
    co_await SpawnBots();
    // The scene may have gone while the bots came in; the player belongs to that match only.
    if (!match::TeamManager::Instance.Get().Get()) co_return;
    SpawnControlledPlayer();
}

engine::Sequence PlayerSpawner::SpawnBots() {
    match::PrefabManager* prefabs = match::PrefabManager::Instance.Get().Get();
    const engine::Ref<player::PlayerManager> bot = prefabs ? prefabs->GetOfflineBotPlayerPrefab() : nullptr;
    if (!bot) co_return;
    for (int i = 0; i < kBotCount; ++i) {
        match::TeamManager* teams = match::TeamManager::Instance.Get().Get();
        // Checked on each pass, since frames went by after the previous bot and the managers or
        // the template may have gone.
        if (!teams || !bot) co_return;
        const engine::Vector3 at = teams->GetRandomSpawnPoint();
        player::PlayerManager& spawned = engine::Instantiate(*bot, at, foundation::Constants::quaternionIdentity);
        SetPlayerId(spawned, i + 1);
        // The wait also follows the last bot, so the player's avatar comes three frames after the
        // seventh.
        for (int frame = 0; frame < kFramesBetweenBots; ++frame) co_await engine::NextFrame();
    }
}

void PlayerSpawner::SpawnControlledPlayer() {
    match::PrefabManager* prefabs = match::PrefabManager::Instance.Get().Get();
    player::PlayerManager* prefab = prefabs ? prefabs->GetOfflinePlayerPrefab() : nullptr;
    if (!prefab) return;
    player::PlayerManager& spawned = engine::Instantiate(*prefab);
    SetPlayerId(spawned, kControlledPlayerId);
}

const std::vector<std::string>& PlayerSpawner::ShippedBotNames() {
    // A reference to the shared slot, so that assigning to it below keeps the table for later
    // calls.
    std::shared_ptr<const std::vector<std::string>>& held = shippedNames;
    if (!held) {
        try {
            held = std::make_shared<const std::vector<std::string>>(ParseBotNames(engine::DataNode::Load(kNamesFile)));
        } catch (const engine::DataError& e) {
            foundation::DebugHelper::LogError(std::string("The bot names are refused: ") + e.what());
            // Storing an empty table keeps the pointer non-null for the return below and stops
            // later calls from loading and logging again.
            held = std::make_shared<const std::vector<std::string>>();
        }
    }
    return *held;
}

std::vector<std::string> PlayerSpawner::ParseBotNames(const engine::DataNode& root) {
    std::vector<std::string> names;
    for (const engine::DataNode& entry : root["botNames"].Items()) {
        std::string name = entry.String();
        const int length = CodePoints(name);
        // Both bounds are allowed. One bad entry throws and so discards the whole list, including
        // names already read. The message spells out the limits, so change it along with the
        // constants.
        if (length < kMinNameLength || length > kMaxNameLength) entry.Fail("not a name of 2 to 20 characters");
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace bots
