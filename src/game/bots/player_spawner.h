#pragma once
// PlayerSpawner: populates an offline match, seven bots first and then the player's own avatar,
// and owns the bot display-name table every bot of the game is named from. In the tutorial and in
// matches over a network it spawns nothing and only serves names.

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
class DataNode;
}

namespace bots {

class PlayerSpawner : public engine::Behaviour {
public:
    /// The last spawner created; it is not cleared when its scene goes.
    static engine::Static<engine::Ref<PlayerSpawner>> Instance;

    /// The designer file of the display names: {"botNames": [...]}.
    static constexpr const char* kNamesFile = "bot_names.json";
    /// The scene in which nothing is spawned.
    static constexpr const char* kTutorialScene = "TutorialScene";
    static constexpr int kBotCount = 7;
    /// Bots take the ids 1 to kBotCount in spawn order; the player comes after them.
    static constexpr int kControlledPlayerId = 8;
    /// Frames between two bots.
    static constexpr int kFramesBetweenBots = 3;
    /// A display name is 2 to 20 characters long.
    static constexpr int kMinNameLength = 2, kMaxNameLength = 20;

    /// The bot display-name table, as the designer file holds it; duplicates are separate entries.
    std::vector<std::string> botNames;

    /// Fills the table.
    PlayerSpawner();
    void Awake() override;
    /// Spawns the match unless the scene is the tutorial.
    void Start() override;

    /// A uniformly random entry of the table; every draw is independent. Outside a scene with a
    /// spawner the designer file's table serves.
    static std::string GetBotPlayerName();

    /// In an offline campaign: the bots, then the controlled player. On the frame scheduler.
    static engine::Sequence SpawnPlayers();
    /// The seven bots from the prepared bot template, three frames apart.
    static engine::Sequence SpawnBots();
    /// The player's own avatar from the offline player template, with id kControlledPlayerId.
    static void SpawnControlledPlayer();

    /// The table of the designer file, read once per device; empty, and logged, when the file is
    /// missing or refused.
    static const std::vector<std::string>& ShippedBotNames();
    /// Reads a names file. Throws engine::DataError naming the entry that is not a name of 2 to
    /// 20 characters.
    static std::vector<std::string> ParseBotNames(const engine::DataNode& root);
};

}  // namespace bots
