// The cloud hub's tables: the kill leaderboard with its rank query, one statistics item per online
// round, and the push hand-offs of the backend client and the logout. Nothing waits for a reply.

#include "engine/online/cloud_tables.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/services/aws_manager.h"

namespace services {

namespace {

constexpr const char* kLeaderboardTable = "leaderboard";
constexpr const char* kStatisticsTable = "statistics";
// GetGlobalRank needs this index to count by title and kills. The names :v_hash and :v_range in
// the condition below must match the keys of the value list it passes.
constexpr const char* kRankIndex = "gametitle-kills-index";
constexpr const char* kRankCondition = "gametitle = :v_hash and kills > :v_range";
// Written into each leaderboard item and matched by the rank query. Items stored under another
// value drop out of the count, so changing it separates new entries from those already in the
// table.
constexpr const char* kGameTitle = "q";

engine::Device& CurrentDevice() { return engine::Device::Current(); }

}  // namespace

// Writes one item under the device id. Kills arrives as text but is stored as a number, which the
// numeric comparison in GetGlobalRank relies on, so it must hold a decimal number.
void AWSManager::updateLeaderboard(const std::string& kills) {
    engine::Device& device = CurrentDevice();
    engine::CloudTables::Of(device).PutItem(kLeaderboardTable,
                                            {{"uid", engine::TableValue::S(device.DeviceId())},
                                             {"gametitle", engine::TableValue::S(kGameTitle)},
                                             {"kills", engine::TableValue::N(kills)}},
                                            nullptr);
}

// All parameters are strings, so arguments in the wrong order still compile; check callers against
// this list, where kills comes before level. All but the gun name must hold decimal numbers, as
// they are stored as numeric values.
void AWSManager::UpdateStats(const std::string& gamesPlayed, const std::string& kills, const std::string& level,
                             const std::string& cash, const std::string& gold, const std::string& diamonds,
                             const std::string& gunName) {
    engine::Device& device = CurrentDevice();
    engine::CloudTables::Of(device).PutItem(kStatisticsTable,
                                            {{"uid", engine::TableValue::S(device.DeviceId())},
                                             {"round", engine::TableValue::N(gamesPlayed)},
                                             {"kills", engine::TableValue::N(kills)},
                                             {"cash", engine::TableValue::N(cash)},
                                             {"gold", engine::TableValue::N(gold)},
                                             {"diamond", engine::TableValue::N(diamonds)},
                                             {"level", engine::TableValue::N(level)},
                                             {"gun", engine::TableValue::S(gunName)}},
                                            [](const std::string& error) {
                                                // Read and let go: the next round writes again.
                                                if (!error.empty())
                                                    foundation::DebugHelper::Log("Round statistics: " + error);
                                            });
}

// Derives the rank by counting entries with strictly more kills than the local player. With 3 such
// entries the rank becomes 3 + 1 = 4, and with none it is 1. Without a data manager no query is
// sent.
void AWSManager::GetGlobalRank() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!progress) return;
    const engine::TableCountQuery query{
        kLeaderboardTable,
        kRankIndex,
        kRankCondition,
        {{":v_hash", engine::TableValue::S(kGameTitle)},
         {":v_range", engine::TableValue::N(std::to_string(progress->Gamedata().Kills()))}}};
    // The data manager is looked up again inside the callback instead of being captured, because
    // it may be gone by the time the reply comes.
    engine::CloudTables::Of(CurrentDevice()).Count(query, [](std::int64_t count, const std::string&) {
        // Only a reply with a count moves the rank; equal kills share one.
        foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
        // A negative count leaves the previous rank standing.
        if (owner && count >= 0) owner->currentGlobalRank = static_cast<int>(count) + 1;
    });
}

// Ignores both strings and runs the completion before returning, so callers must be ready for it
// to fire inside this call. An empty completion is accepted.
void AWSManager::DeleteFcmFromDynamoDb(const std::string&, const std::string&, std::function<void(bool)> completion) {
    if (completion) completion(true);
}

}  // namespace services
