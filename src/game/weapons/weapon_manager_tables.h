#pragma once
// Lookups in the weapon manager's tables, shared by its source files.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/weapon_common_properties.h"

namespace weapons {

using GunTable = std::map<std::string, engine::Ref<WeaponCommonProperties>>;

/// The live gun of that name, or null.
inline WeaponCommonProperties* GunOf(const GunTable& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.Get();
}

/// The name mapped to a wire id, or null.
inline const std::string* NameOfId(const std::map<std::uint8_t, std::string>& mapping, std::uint8_t id) {
    auto it = mapping.find(id);
    return it == mapping.end() ? nullptr : &it->second;
}

/// The slot of a wire id, or -1.
inline int SlotOfId(const std::vector<std::uint8_t>& ids, std::uint8_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

/// An upgrade level as it travels: its low 8 bits, so "no step" (-1) goes as 255.
inline std::uint8_t WireLevel(int level) { return static_cast<std::uint8_t>(level & 0xFF); }

}  // namespace weapons
