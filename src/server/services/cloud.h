#pragma once
// The game's cloud: identities, the per-identity datasets that mirror a player's progress, the
// leaderboard and statistics tables, the operator's remote values and the friends' scores.
//
// An identity is either a device's own (proved by the secret the device sends as "Device-Key";
// the store keeps only its SHA-256) or an account's (proved by the account's sign-in token), so a
// player's datasets follow the account to every device. A request reads and writes only the
// datasets of the identity it proves. Dataset records carry versions: a push names the version
// each record was based on and is refused whole when any of them is stale, so two devices never
// overwrite each other unseen.

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/services/api.h"

namespace server::services {

/// The operator's remote values, read again whenever the file changes.
class RemoteValuesFile {
public:
    explicit RemoteValuesFile(std::filesystem::path file) : file_(std::move(file)) {}
    /// The values as a flat object of texts; an unreadable file keeps the last good values.
    nlohmann::json Current();

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::optional<std::filesystem::file_time_type> readAt_;
    std::uintmax_t readSize_ = 0;
    nlohmann::json values_ = nlohmann::json::object();
};

/// The identity, dataset, table, remote-value and score routes of services_api.h.
void MountCloud(Api& api);

}  // namespace server::services
