/*
 * Keeps a gun's ammunition, damage and magazine size and spreads changes to its script through
 * events. Data flow from the catalogue entry, looked up by weaponName and cached, through the
 * chosen upgrade step into the fields, where FillFromPool splits the rounds between magazine and
 * reserve. Controls come in by another path: WeaponEventsRegister joins the input trigger to the
 * hub, which sets input flags on the stored script. InitializeWeapon joins the script's handlers
 * before it loads the data, so the script hears the first values.
 */
#include "game/weapons/weapon_common_properties.h"

#include <algorithm>

#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/interface_helper.h"
#include "game/player/player_manager.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

// Repeats the counts whenever the gun is shown, since UpdateAmmoCount and the plain setters change
// them without raising the event. Before any load or seeding both are still -1.
void WeaponCommonProperties::OnEnable() { ammoCountUpdated(_currentAmmo, _totalAmmo); }

void WeaponCommonProperties::RegisterWeaponFunctions(IWeaponFunctions& script, bool isFPS) {
    _weaponFunctions = &script;
    if (isFPS) return;
    fire.Add(&script, &IWeaponFunctions::fire);
    reload.Add(&script, &IWeaponFunctions::reload);
    throwGrenade.Add(&script, &IWeaponFunctions::ThrowGrenade);
}

void WeaponCommonProperties::RegisterWeaponFunctions(IWeaponFunctionsExtended& script, bool isFPS) {
    // Checked before anything is stored or joined, so a throw leaves the hub as it was.
    auto* functions = dynamic_cast<IWeaponFunctions*>(&script);
    if (!functions) throw std::logic_error("a projectile weapon script must implement IWeaponFunctions");
    _weaponFunctions = functions;
    if (isFPS) return;
    fireWithParams.Add(&script, &IWeaponFunctionsExtended::fire);
    reload.Add(functions, &IWeaponFunctions::reload);
    throwGrenade.Add(functions, &IWeaponFunctions::ThrowGrenade);
}

void WeaponCommonProperties::UnregisterWeaponFunctions(IWeaponFunctions& script, bool isFPS) {
    _weaponFunctions = nullptr;
    ammoCountUpdated.Remove(&script, &IWeaponFunctions::UpdateAmmoCount);
    if (isFPS) return;
    fire.Remove(&script, &IWeaponFunctions::fire);
    reload.Remove(&script, &IWeaponFunctions::reload);
    throwGrenade.Remove(&script, &IWeaponFunctions::ThrowGrenade);
    // These last four were joined by InitializeWeapon, not by RegisterWeaponFunctions, so
    // registering the script again does not bring them back.
    playerAuthorityStatusUpdated.Remove(&script, &IWeaponFunctions::SetPlayerAuthorityStatus);
    damageUpdate.Remove(&script, &IWeaponFunctions::UpdateDamage);
    clipSizeUpdated.Remove(&script, &IWeaponFunctions::UpdateClipSize);
    setReferences.Remove(&script, &IWeaponFunctions::SetReferences);
}

void WeaponCommonProperties::UnregisterWeaponFunctions(IWeaponFunctionsExtended& script, bool isFPS) {
    auto* functions = dynamic_cast<IWeaponFunctions*>(&script);
    _weaponFunctions = nullptr;
    // Registration throws for such a script, so it has no handlers to take off; clearing the
    // pointer is enough.
    if (!functions) return;
    ammoCountUpdated.Remove(functions, &IWeaponFunctions::UpdateAmmoCount);
    if (isFPS) return;
    fireWithParams.Remove(&script, &IWeaponFunctionsExtended::fire);
    reload.Remove(functions, &IWeaponFunctions::reload);
    throwGrenade.Remove(functions, &IWeaponFunctions::ThrowGrenade);
    playerAuthorityStatusUpdated.Remove(functions, &IWeaponFunctions::SetPlayerAuthorityStatus);
    damageUpdate.Remove(functions, &IWeaponFunctions::UpdateDamage);
    clipSizeUpdated.Remove(functions, &IWeaponFunctions::UpdateClipSize);
    setReferences.Remove(functions, &IWeaponFunctions::SetReferences);
}

void WeaponCommonProperties::InitializeWeapon() {
    initializationEvent();
    Object().GetTransform().SetParent(nullptr, true);
    Object().SetName(weaponName);
    if (laserDrawer) laserDrawer->SetActive(true);
    auto scripts = foundation::InterfaceHelper::GetInterfaceComponents<IWeaponFunctions>(*this, false);
    // Only the first script found is joined; a second one on the same gun would hear none of these
    // events.
    if (!scripts.empty()) {
        IWeaponFunctions* script = scripts.front();
        script->InitializePlayerAuthority();
        playerAuthorityStatusUpdated.Add(script, &IWeaponFunctions::SetPlayerAuthorityStatus);
        damageUpdate.Add(script, &IWeaponFunctions::UpdateDamage);
        clipSizeUpdated.Add(script, &IWeaponFunctions::UpdateClipSize);
        setReferences.Add(script, &IWeaponFunctions::SetReferences);
        ammoCountUpdated.Add(script, &IWeaponFunctions::UpdateAmmoCount);
    }
    LoadWeaponData();
}

void WeaponCommonProperties::LoadWeaponData() {
    LoadWeaponUpgradeDataFromDisk();
    // Without a catalogue entry the id, damage and counts all stay as they were.
    if (!_wud) return;
    weaponId = _wud->weaponId;
    // -1 stands for no saved level and makes LoadWeaponUpgradeParams fall back to the default
    // parameters.
    int saved = -1;
    if (auto* data = foundation::DataManager::Instance.Get().Get()) {
        const foundation::GameData& progress = data->Gamedata();
        if (progress.upgradeLevel.Contains(weaponName)) saved = progress.upgradeLevel[weaponName];
    }
    LoadWeaponUpgradeParams(_wud, saved);
    // A load that ends on the default parameters leaves no step applied, so a level kept from a gun
    // picked up earlier in the match is not announced with the default damage.
    const auto& steps = _wud->weaponUpgradeParameters;
    if (saved < 0 || saved >= static_cast<int>(steps.size())) _upgradeLevel = -1;
}

void WeaponCommonProperties::LoadWeaponUpgradeData(int upgradeLevel) {
    LoadWeaponUpgradeDataFromDisk();
    LoadWeaponUpgradeParams(_wud, upgradeLevel);
}

void WeaponCommonProperties::LoadWeaponUpgradeParams(const foundation::WeaponUpgradeData* entry, int upgradeLevel) {
    if (!entry) return;
    const auto& steps = entry->weaponUpgradeParameters;
    // With three steps, levels 0 to 2 are valid; -1 or 3 takes the defaults and leaves
    // _upgradeLevel untouched, which is why LoadWeaponData resets it itself.
    if (upgradeLevel >= 0 && !steps.empty() && upgradeLevel <= static_cast<int>(steps.size()) - 1) {
        _upgradeLevel = upgradeLevel;
        UpdateWeaponUpgradeData(steps[static_cast<std::size_t>(upgradeLevel)]);
    } else {
        UpdateWeaponUpgradeData(entry->defaultParameters);
    }
}

void WeaponCommonProperties::UpdateWeaponUpgradeData(const foundation::WeaponUpgradeParameters& parameters) {
    _damage = parameters.damage;
    damageUpdate(_damage);
    // The magazine size has to be set before FillFromPool, which splits the rounds by it. The
    // ammunition event comes last, once both counts are final.
    _clipSize = parameters.clipsize;
    clipSizeUpdated(_clipSize);
    FillFromPool(parameters.ammoParameters.defaultAmmo);
    ammoCountUpdated(_currentAmmo, _totalAmmo);
}

// Fills the magazine first and puts the rest in reserve, so the two add up to the pool. With a
// magazine of 30, a pool of 100 gives 30 and 70, a pool of 12 gives 12 and 0, and a negative pool,
// such as an unset -1, gives 0 and 0.
void WeaponCommonProperties::FillFromPool(int pool) {
    if (_clipSize < pool) {
        _currentAmmo = _clipSize;
        _totalAmmo = pool - _clipSize;
    } else if (pool < 0) {
        _currentAmmo = 0;
        _totalAmmo = 0;
    } else {
        _currentAmmo = pool;
        _totalAmmo = 0;
    }
}

void WeaponCommonProperties::LoadWeaponUpgradeDataFromDisk() {
    // Looked up once and then kept, so weaponName must be set before the first call; a later
    // change of name does not change the entry. A failed lookup is tried again at the next call.
    if (!_wud) _wud = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
}

foundation::WeaponCategory WeaponCommonProperties::GetWeaponCategory() {
    LoadWeaponUpgradeDataFromDisk();
    return _wud ? _wud->weaponCategory : foundation::WeaponCategory::None;
}

float WeaponCommonProperties::GetDefaultDamage() {
    LoadWeaponUpgradeDataFromDisk();
    return _wud ? _wud->defaultParameters.damage : 0.f;
}

void WeaponCommonProperties::SetAmmoCount(int current, int total) {
    if (_currentAmmo == -1) _currentAmmo = current;
    if (_totalAmmo == -1) _totalAmmo = total;
}

// Raises no event: a caller that wants the script to know must follow with
// UpdateAmmoCountInWeaponScripts or a method that announces the counts.
void WeaponCommonProperties::UpdateAmmoCount(int current, int total) {
    _currentAmmo = current;
    _totalAmmo = total;
}

void WeaponCommonProperties::UpdateAmmoCountFromRemote(int current, int total) {
    UpdateAmmoCount(current, total);
    // Received counts are split again by this copy's own magazine size: 5 and 60 with a magazine
    // of 30 become 30 and 35.
    SetAmmoCountCorrectlyFromSecondTime();
    ammoCountUpdated(_currentAmmo, _totalAmmo);
}

void WeaponCommonProperties::AddPurchasedAmmunition(int count) {
    // Bought rounds enter through the reserve but may land in the magazine: 10 and 0 plus 30, with
    // a magazine of 30, becomes 30 and 10.
    _totalAmmo += count;
    SetAmmoCountCorrectlyFromSecondTime();
    ammoCountUpdated(_currentAmmo, _totalAmmo);
}

void WeaponCommonProperties::YouPickedUpThisWeapon(int current, int total) {
    // Two zeros mean a full load rather than an empty gun, so damage, magazine size and level are
    // set anew along with the ammunition.
    if (current == 0 && total == 0) {
        LoadWeaponData();
        return;
    }
    UpdateAmmoCount(current, total);
    SetAmmoCountCorrectlyFromSecondTime();
    ammoCountUpdated(_currentAmmo, _totalAmmo);
}

// Rounds still in the magazine are not carried over: 10 and 50 with a magazine of 30 become 30 and
// 20, where the pool refill gives 30 and 30. Neither refill raises the event.
void WeaponCommonProperties::SetAmmoCountCorrectly() { FillFromPool(_totalAmmo); }

void WeaponCommonProperties::SetAmmoCountCorrectlyFromSecondTime() {
    int pool = _totalAmmo;
    // An unset magazine count of -1 is left out, so it cannot take a round from the pool.
    if (_currentAmmo > 0) pool += _currentAmmo;
    FillFromPool(pool);
}

void WeaponCommonProperties::UpdateAmmoCountInWeaponScripts() { ammoCountUpdated(_currentAmmo, _totalAmmo); }

void WeaponCommonProperties::UpdateDamage(float damage) {
    _damage = damage;
    damageUpdate(damage);
}

// Does not split the rounds again; the counts keep their old division until the next refill or
// load.
void WeaponCommonProperties::UpdateClipSize(int clipSize) {
    _clipSize = clipSize;
    clipSizeUpdated(clipSize);
}

bool WeaponCommonProperties::GetPlayerAuthorityStatus() const {
    IWeaponFunctions* script = _weaponFunctions.Get();
    return script && script->HasAuthorityToUse();
}

// This and the three handlers below only raise a flag on the script; the hub never lowers it.
// Without a script the input is dropped.
void WeaponCommonProperties::OnFireInputTriggered() {
    if (IWeaponFunctions* script = _weaponFunctions.Get()) script->SetFireInput(true);
}

void WeaponCommonProperties::OnReloadInputTriggered() {
    if (IWeaponFunctions* script = _weaponFunctions.Get()) script->SetReloadInput(true);
}

void WeaponCommonProperties::OnThrowGrenadeInputTriggered() {
    if (IWeaponFunctions* script = _weaponFunctions.Get()) script->SetThrowGrenadeInput(true);
}

void WeaponCommonProperties::OnAimInputTriggered() {
    if (IWeaponFunctions* script = _weaponFunctions.Get()) script->SetAimInput(true);
}

void WeaponCommonProperties::CallDoNormal() {
    if (IWeaponFunctions* script = _weaponFunctions.Get()) script->doNormal();
}

void WeaponCommonProperties::CallDoRetract() {
    if (IWeaponFunctions* script = _weaponFunctions.Get()) script->doRetract();
}

void WeaponCommonProperties::UpdateKillCounter() {
    // Counted under weaponName, the same key that finds the saved upgrade level.
    if (auto* data = foundation::DataManager::Instance.Get().Get()) data->Gamedata().AddKillCount(weaponName, 1);
}

// ---- WeaponEventsRegister ----

void WeaponEventsRegister::Awake() {
    weaponCommonProperties = GetComponent<WeaponCommonProperties>();
    if (weaponManager && weaponManager->playerManager) inputTrigger = weaponManager->playerManager->inputTrigger;
}

void WeaponEventsRegister::OnEnable() {
    // The player template may name the manager after this component was created.
    if (!inputTrigger && weaponManager && weaponManager->playerManager)
        inputTrigger = weaponManager->playerManager->inputTrigger;
    WeaponCommonProperties* hub = weaponCommonProperties.Get();
    WeaponsInputTrigger* trigger = inputTrigger.Get();
    WeaponManager* manager = weaponManager.Get();
    if (!hub || !trigger || !manager) return;
    // Bots count as owners because their shots also come through the input trigger; a remote
    // player's copy stops here and never joins the controls.
    const bool owner = (manager->Mediator() && manager->Mediator()->IsLocalPlayer()) || manager->IsAI();
    if (!owner) return;
    _isRegistered = true;
    trigger->fireEvent.Add(hub, &WeaponCommonProperties::OnFireInputTriggered);
    trigger->reloadEvent.Add(hub, &WeaponCommonProperties::OnReloadInputTriggered);
    trigger->aimEvent.Add(hub, &WeaponCommonProperties::OnAimInputTriggered);
    trigger->throwGrenadeEvent.Add(hub, &WeaponCommonProperties::OnThrowGrenadeInputTriggered);
}

void WeaponEventsRegister::OnDisable() {
    WeaponCommonProperties* hub = weaponCommonProperties.Get();
    WeaponsInputTrigger* trigger = inputTrigger.Get();
    // The flag keeps a copy that never joined from removing anything. Each Add in OnEnable needs
    // its Remove here, or a hidden gun would go on hearing the controls.
    if (!_isRegistered || !hub || !trigger) return;
    trigger->fireEvent.Remove(hub, &WeaponCommonProperties::OnFireInputTriggered);
    trigger->reloadEvent.Remove(hub, &WeaponCommonProperties::OnReloadInputTriggered);
    trigger->aimEvent.Remove(hub, &WeaponCommonProperties::OnAimInputTriggered);
    trigger->throwGrenadeEvent.Remove(hub, &WeaponCommonProperties::OnThrowGrenadeInputTriggered);
}

// ---- WeaponSystemBase ----

bool WeaponSystemBase::DoDamageCheck(const engine::SceneObject& target) const {
    // An empty IgnoreTag lets every target through; TargetTag plays no part in this check.
    return std::find(IgnoreTag.begin(), IgnoreTag.end(), target.Tag()) == IgnoreTag.end();
}

}  // namespace weapons
