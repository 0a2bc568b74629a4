/*
 * Turns a link's name into an address afresh on every call, with no cache, so a changed preference
 * counts from the next Has or Open.
 */
#include "game/frontend/game_links.h"

#include "engine/core/json.h"
#include "engine/storage/preferences.h"

namespace frontend {

std::string GameLinks::Address(std::string_view name) {
    auto& device = engine::Device::Current();
    std::string key = std::string(kPrefsPrefix) + std::string(name);
    std::string own = device.Prefs().GetString(key);
    // An empty preference counts as unset, so clearing it brings the file's address back.
    if (!own.empty()) return own;
    try {
        auto file = engine::DataNode::Load(kFile);
        if (auto entry = file.Optional(name)) return entry->String();
    } catch (const std::exception&) {
        // No file: no addresses.
    }
    return {};
}

bool GameLinks::Open(std::string_view name, engine::SystemLinks::Kinds kinds) {
    auto address = Address(name);
    if (address.empty()) return false;
    return engine::SystemLinks::Of(engine::Device::Current()).Open(address, kinds);
}

}  // namespace frontend
