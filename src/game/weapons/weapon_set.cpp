/*
 * Keeps the pair of guns carried in a match and a saved record of unlock flags, each held in a
 * static slot and made on first use. Asking for a gun and holding it are separate steps: a request
 * only raises weaponChangeRequest, and the name of the gun in hand follows when WeaponChanged is
 * told the result. Purchases and resets write the set directly. The unlock record goes through
 * DataManager's serializer, which needs the record's type registered before a load or a save.
 */
#include "game/weapons/weapon_set.h"

#include "engine/storage/secure_store.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

engine::Static<std::unique_ptr<WeaponSetManager>> WeaponSetManager::_instance;
engine::Static<std::unique_ptr<WeaponData>> WeaponData::_instance;

// ---- WeaponSet ------------------------------------------------------------------------------

bool WeaponSet::IsOfWeaponSet(const std::string& weaponName) const {
    return weaponName == primaryGunName || weaponName == secondGunName;
}

std::string WeaponSet::GetAlternativeWeapon(const std::string& currentWeaponName) const {
    return currentWeaponName == primaryGunName ? secondGunName : primaryGunName;
}

void WeaponSet::SetNewlyPurchasedWeapon(const std::string& weaponName) {
    const foundation::WeaponUpgradeData* entry =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
    // A null entry is no error here: a name the catalogue lacks goes to the primary slot.
    if (entry && entry->weaponCategory == foundation::WeaponCategory::Secondary)
        secondGunName = weaponName;
    else
        primaryGunName = weaponName;
}

// ---- in-match unlocks -----------------------------------------------------------------------

bool InGameWeaponUnlockStatus::GetInGameUnlockStatusOfWeapon(const std::string& weaponName) {
    // Each step passes a null on, so a missing match, local player or weapon manager gives false.
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    player::PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    WeaponManager* weapons = local ? local->weaponManager.Get() : nullptr;
    return weapons && weapons->IsGunUnlockedInMission(weaponName);
}

// ---- WeaponSetManager -----------------------------------------------------------------------

WeaponSetManager& WeaponSetManager::Instance() {
    // A reference to the slot itself, so the assignment below fills the slot and not a copy.
    std::unique_ptr<WeaponSetManager>& held = _instance.Get();
    if (!held) held = std::make_unique<WeaponSetManager>();
    return *held;
}

// References taken from Instance() dangle after this, and the listeners of weaponChangeRequest go
// with the object.
void WeaponSetManager::Destroy() { _instance.Get().reset(); }

void WeaponSetManager::SetWeaponSetToDefault() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (progress) {
        const foundation::GameData& data = progress->Gamedata();
        currentWeaponSet.primaryGunName = data.equipedPrimaryGunName;
        currentWeaponSet.secondGunName = data.equipedSecondaryGunName;
    }
    // Runs even without a progress record; the set then keeps its names. No request is raised, so
    // the gun in hand changes by name only, and GiveEquipedGuns is what asks for it.
    _currentWeaponName = _lastEquippedGun = currentWeaponSet.primaryGunName;
}

void WeaponSetManager::OnGameRestart(bool roundLimitReached) {
    if (roundLimitReached) SetWeaponSetToDefault();
}

void WeaponSetManager::WeaponChangeRequest(const std::string& weaponName) {
    // Compares with the last reported gun, not the last requested one: a repeated request still
    // goes out until WeaponChanged has confirmed the first.
    if (weaponName != _currentWeaponName) OnWeaponChangeRequest(weaponName);
}

void WeaponSetManager::SwitchWeaponFromWeaponSet() {
    // With a rifle and pistol set, the pistol in hand asks for the rifle. A knife drawn after the
    // pistol asks for the pistol again, because WeaponChanged leaves _lastEquippedGun alone for a
    // gun outside the set.
    if (currentWeaponSet.IsOfWeaponSet(_currentWeaponName)) {
        OnWeaponChangeRequest(currentWeaponSet.GetAlternativeWeapon(_currentWeaponName));
        return;
    }
    OnWeaponChangeRequest(_lastEquippedGun.empty() ? PrimaryGun() : _lastEquippedGun);
}

void WeaponSetManager::WeaponPurchasedInGame(const std::string& weaponName) {
    // The set changes before the request, so a listener that checks the set already finds the new
    // gun in it.
    currentWeaponSet.SetNewlyPurchasedWeapon(weaponName);
    OnWeaponChangeRequest(weaponName);
}

void WeaponSetManager::WeaponChanged(const std::string& weaponName) {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (!menu) return;
    hud::InGamePlayUi* hud = menu->inGamePlayui.Get();
    hud::GunStatusShower* panel = hud ? hud->gunStatus.Get() : nullptr;
    // Needs the old name as well as the new one, so it must run before _currentWeaponName is
    // overwritten.
    if (panel) panel->SetGunImages(weaponName, _currentWeaponName);
    _currentWeaponName = weaponName;
    const bool ofSet = currentWeaponSet.IsOfWeaponSet(weaponName);
    if (ofSet) _lastEquippedGun = weaponName;
    if (panel) panel->EnableCurrentGunText(ofSet);
}

bool WeaponSetManager::GetWeaponUnlockStatus(const std::string& weaponName) {
    // SetInGameWeaponStatus accepts a null rule; every gun then counts as locked.
    return _inGameWeaponStatus && _inGameWeaponStatus->GetInGameUnlockStatusOfWeapon(weaponName);
}

// ---- WeaponData -----------------------------------------------------------------------------

namespace {

constexpr std::string_view kWeaponDataKey = foundation::Constants::WeaponDataString;

/// The record's save layout: the number of entries, then each name with its flag.
void RegisterWeaponDataType() {
    engine::TypeRegistry& types = *engine::Device::Current().SaveTypes();
    try {
        // NameOf throws StoreError while the type is unregistered, and the empty catch lets
        // control fall through to Register. This makes the function repeatable, as both LoadData
        // and SaveData call it.
        types.NameOf<WeaponData>();
        return;
    } catch (const engine::StoreError&) {
    }
    types.Register<WeaponData>(
        std::string(kWeaponDataKey),
        [](engine::BinaryWriter& w, const WeaponData& d) {
            // The count goes first because nothing else tells the reader where the entries end.
            // Both lambdas must keep the same order of fields.
            w.WriteInt(static_cast<int>(d.weaponUnlockingData.size()));
            for (const auto& [name, unlocked] : d.weaponUnlockingData) {
                w.WriteString(name);
                w.WriteBool(unlocked);
            }
        },
        [](engine::BinaryReader& r) {
            WeaponData d;
            const int count = r.ReadInt();
            for (int i = 0; i < count; ++i) {
                // Read into a local first: in an assignment the right side is evaluated before the
                // left, so reading the name inside the brackets would take the flag ahead of it.
                std::string name = r.ReadString();
                d.weaponUnlockingData[std::move(name)] = r.ReadBool();
            }
            return d;
        });
}

}  // namespace

WeaponData& WeaponData::Instance() {
    std::unique_ptr<WeaponData>& held = _instance.Get();
    // LoadData writes the same slot that held refers to, so the next test sees a loaded record and
    // makes an empty one only when there was none.
    if (!held) LoadData();
    if (!held) held = std::make_unique<WeaponData>();
    return *held;
}

void WeaponData::LoadData() {
    foundation::DataManager::InitializeSerializer();
    RegisterWeaponDataType();
    if (!foundation::DataManager::ExistsWithDefaultSettings(kWeaponDataKey)) return;
    // Replaces the whole object, so a reference from an earlier Instance() call does not survive
    // another load.
    if (std::optional<WeaponData> loaded = foundation::DataManager::LoadWithDefaultSettings<WeaponData>(kWeaponDataKey))
        _instance.Get() = std::make_unique<WeaponData>(std::move(*loaded));
}

void WeaponData::SaveData() {
    const std::unique_ptr<WeaponData>& held = _instance.Get();
    // Neither starts the serializer nor makes a record: with one of them absent, a changed flag
    // stays in memory only.
    if (!foundation::DataManager::IsSerializerInitialized() || !held) return;
    RegisterWeaponDataType();
    foundation::DataManager::SaveWithDefaultSettings(*held, kWeaponDataKey);
}

void WeaponData::SetWeaponLockState(const std::string& weaponName, bool isUnlocked) {
    weaponUnlockingData[weaponName] = isUnlocked;
    SaveData();
}

bool WeaponData::IsWeaponUnlocked(const std::string& weaponName) const {
    // Uses find because operator[] would add an entry for each unknown name asked about, and
    // cannot be called on a const map.
    auto it = weaponUnlockingData.find(weaponName);
    return it != weaponUnlockingData.end() && it->second;
}

}  // namespace weapons
