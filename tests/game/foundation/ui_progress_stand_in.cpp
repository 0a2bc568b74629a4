// Until the progress owner's own sources are in the build, the interface tests link against this
// small stand-in for the few progress operations they reach: a record made on first read, saves
// that are only counted, and the list look-up. Once the real sources exist this file compiles to
// nothing and can go.
#if !__has_include("game/foundation/data_manager.cpp")

#include <algorithm>

#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"

namespace foundation {

engine::Static<engine::Ref<DataManager>> DataManager::Instance;

namespace {
engine::Static<bool> saved;
}

DataManager::DataManager() = default;
void DataManager::Awake() {
    engine::Ref<DataManager>& held = Instance;
    if (!held) held = this;
}
void DataManager::OnDestroy() {}
GameData& DataManager::Gamedata() {
    if (!gamedata) gamedata = std::make_unique<GameData>();
    return *gamedata;
}
void DataManager::SaveDataProcess(bool) { saved = true; }
bool DataManager::IsGameDataSaved() { return saved.Get(); }

GameData::GameData() = default;
GameData::~GameData() = default;

bool ObservableStringList::Contains(const std::string& name) const {
    return std::find(customList.begin(), customList.end(), name) != customList.end();
}
void ObservableStringList::OnListChangedReturnsCommaSeperated() {}
void ObservableStringListForPlayer::OnListChangedReturnsCommaSeperated() {}

}  // namespace foundation

#endif
