/*
 * Ranks two players by the counts in their mission progress, and lifts a nested player object to
 * the top level in certain scenes. The comparisons return -1, 1 or 0 and change nothing; the
 * lifting runs when its holder wakes.
 */
#include "game/match/player_ordering.h"

#include "engine/scene/scene.h"
#include "game/player/player_manager.h"

namespace match {

int PlayerManagerOrderingClassOnKillCount::Compare(const player::PlayerManager& a, const player::PlayerManager& b) {
    const int killsA = a.playerMissionProgress.NoOfKills(), killsB = b.playerMissionProgress.NoOfKills();
    const int deathsA = a.playerMissionProgress.NoOfDeaths(), deathsB = b.playerMissionProgress.NoOfDeaths();
    if (killsA != killsB) return killsA > killsB ? -1 : 1;
    // Kills are equal from here on. With 4 kills each, 2 deaths give 2.0 and rank before 3 deaths
    // at 1.33; with 0 kills both ratios are 0, so 1 death and 5 deaths tie.
    if (deathsA > 0 && deathsB > 0) {
        const float ratioA = static_cast<float>(killsA) / static_cast<float>(deathsA);
        const float ratioB = static_cast<float>(killsB) / static_cast<float>(deathsB);
        if (ratioA == ratioB) return 0;
        return ratioA > ratioB ? -1 : 1;
    }
    if (deathsA == deathsB) return 0;
    return deathsA < deathsB ? -1 : 1;
}

int PlayerManagerOrderingClassOnPlayerProgress::Compare(const player::PlayerManager& x,
                                                        const player::PlayerManager& y) {
    const int progressX = x.playerMissionProgress.NoOfKills() + x.playerMissionProgress.NoOfWins();
    const int progressY = y.playerMissionProgress.NoOfKills() + y.playerMissionProgress.NoOfWins();
    return progressX < progressY ? -1 : progressX > progressY ? 1 : 0;
}

void PlayerNoBaap::Awake() {
    const std::string& scene = engine::Scenes::ActiveName();
    if (scene.find("Maze") == std::string::npos && scene.find("Tutorial") == std::string::npos) return;
    if (!actualPlayer) return;
    // Detached first, so the object is already at the top level when it becomes active.
    actualPlayer->SetParent(nullptr);
    actualPlayer->Object().SetActive(true);
}

}  // namespace match
