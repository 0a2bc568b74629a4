#include "game/economy/timer_connection.h"

#include "game/foundation/data_manager.h"

namespace economy {

engine::Static<engine::Ref<TimerConnection>> TimerConnection::Instance;
engine::Static<engine::Ref<TimerUpgrader>> TimerUpgrader::Instance;

namespace {

// What a player falls back to when the weapon a rental replaced is not known.
constexpr const char* kFallbackPrimary = "P26";
constexpr const char* kFallbackSecondary = "HK45";

/// The weapon to hold again in a slot whose rented weapon is going.
std::string Previous(const std::string& recorded, const std::string& rented, const char* fallback) {
    return recorded.empty() || recorded == rented ? fallback : recorded;
}

}  // namespace

void TimerConnection::LockItems(const std::vector<std::string>* weaponNames) {
    if (!weaponNames) return;
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    // A copy: the caller may hand the rented list itself, which the removals change.
    const std::vector<std::string> names = *weaponNames;
    for (const std::string& name : names) {
        owner->DeleteData("unlocktime" + name, false);
        g.Unlockgun.Remove(name);
        g.RentgunsList.Remove(name);
        if (g.equipedPrimaryGunName == name) {
            g.equipedPrimaryGunName = Previous(g.preEquipedPrimaryGunName, name, kFallbackPrimary);
        }
        if (g.equipedSecondaryGunName == name) {
            g.equipedSecondaryGunName = Previous(g.preEquipedSecondaryGunName, name, kFallbackSecondary);
        }
    }
    owner->SaveGameData(true);
}

}  // namespace economy
