/*
 * Takes match settings that arrive as text and copies them into the record the rest of the game
 * reads. The text is parsed into a separate record first, and AssignGameStartData then copies it
 * over field by field, also passing an accepted maze on to the lobby store and the settings panel.
 */
#include "game/match/data_manager.h"

#include "engine/core/json.h"
#include "game/foundation/debug_helper.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"

namespace match {

engine::Static<engine::Ref<DataManager>> DataManager::Instance;

void DataManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void DataManager::OnGameStartDataReceived(const std::string& text) {
    // Parsing fills a local record, so a JsonError halfway through cannot leave the current
    // settings half changed.
    GameStartData received;
    try {
        received = GameStartData::DeserializeGameStartData(text);
    } catch (const engine::JsonError& e) {
        foundation::DebugHelper::LogError(std::string("Match settings ignored: ") + e.what(), "DataManager");
        return;
    }
    AssignGameStartData(received);
}

void DataManager::AssignGameStartData(const GameStartData& received) {
    // The maze name becomes a scene name further on, so only a maze the game ships is taken.
    const std::string* maze = GameStartData::FindKnownMaze(received.mazeName);
    if (maze) {
        if (lobby::GameManager* store = lobby::GameManager::Instance.Get().Get()) store->SetMazename(*maze);
        // The store and the panel are each updated only if they exist; the record below is set
        // either way.
        if (lobby::UIManager* ui = lobby::UIManager::Instance.Get().Get(); ui && ui->online_GameDataSetPanel) {
            lobby::OnlineGameDataSetPanel& panel = *ui->online_GameDataSetPanel;
            panel.MapSelectButtons(*maze, true);
            if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get())
                menu->UnloadResourceImage(panel.SelectedMapImage.Get());
        }
        gameStartData.SetMazeName(*maze);
    } else {
        foundation::DebugHelper::LogWarning("Unknown maze \"" + received.mazeName + "\" in the match settings",
                                            "DataManager");
    }
    // These are taken even when the maze was refused. Only fields named here are copied, so a new
    // setting needs its own line or the received value is lost.
    gameStartData.buyTime = received.buyTime;
    gameStartData.SetRoundTime(received.roundTime);
    gameStartData.roundLimit = received.roundLimit;
    gameStartData.freezeTime = received.freezeTime;
    gameStartData.noOfBots = received.noOfBots;
    gameStartData.SetNoOfPlayers(received.noOfPlayers);
    gameStartData.autoFire = received.autoFire;
}

}  // namespace match
