/*
 * Runs a player's weapon slots: it decides when a change of gun is accepted, plays it out, hides
 * the gun during a climb and keeps the ammunition counts and their HUD text in step. A local
 * request passes from SwitchWeapon through SwitchWeaponProcess to the timed SelectSequence, while
 * a change told by another device takes SwitchWeaponProcessReceived and finishes in one call. Both
 * paths record previousWeapon and currentWeapon first, because RetractWeapon and
 * EnableCurrentWeapon read previousWeapon to find the gun to put away. Ammunition writes go to the
 * slot array or the weapon manager, then to SetAmmoTextInGamePlayUi, which redraws only on a
 * change. The remaining methods forward what weapon scripts report and do nothing when the object
 * they need is absent.
 */
#include "game/weapons/weapon_selector.h"

#include <charconv>

#include "engine/core/clock.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_manager.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_manager_tables.h"

namespace weapons {

namespace {
constexpr const char* kSwitchSound = "HideDefault";
constexpr float kSpatialBlend = 0.7f;
constexpr float kRetractTime = 0.5f;   ///< seconds between putting the old gun away and showing the new one
constexpr float kHideTime = 0.15f;     ///< seconds a climb takes to hide or show the first-person gun
// Equal to kRetractTime, so nextselect falls about where SelectSequence ends. With a longer
// retract alone, _canSwitch would still hold requests back until the sequence is done.
constexpr float kSelectMargin = 0.5f;  ///< seconds added to selectInterval before the next request counts

bool Inside(const std::vector<engine::Ref<engine::SceneObject>>& array, int slot) {
    return slot >= 0 && slot < static_cast<int>(array.size());
}

engine::SceneObject* GunObjectAt(const std::vector<engine::Ref<engine::SceneObject>>& array, int slot) {
    return Inside(array, slot) ? array[static_cast<std::size_t>(slot)].Get() : nullptr;
}

/// The hub of the gun object at the slot when the table holds that gun.
WeaponCommonProperties* Tabled(const std::vector<engine::Ref<engine::SceneObject>>& array, int slot,
                               const GunTable* table) {
    // The table is searched by the scene object's name, so an empty slot, a slot out of range or a
    // missing table all give null.
    engine::SceneObject* object = GunObjectAt(array, slot);
    return object && table ? GunOf(*table, object->Name()) : nullptr;
}

/// The local player's gun in hand, or null.
WeaponCommonProperties* LocalGunInHand() {
    match::GameManager* game = match::GameManager::Instance.Get().Get();
    player::PlayerManager* local = game ? game->LocalPlayer() : nullptr;
    WeaponManager* manager = local ? local->weaponManager.Get() : nullptr;
    return manager ? manager->currentWeapon.Get() : nullptr;
}

void ShowAmmoText(const std::string& text) {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    hud::InGamePlayUi* hud = menu ? menu->inGamePlayui.Get() : nullptr;
    if (hud && hud->gunStatus) hud->gunStatus->SetCurrentGunAmmoText(text);
}

// Sixteen characters hold any 32-bit int (the longest, -2147483648, takes 11), so the conversion
// has room and its error result is not consulted.
void Append(std::string& buffer, int value) {
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    buffer.append(digits, end);
}
}  // namespace

// ---- the ammunition text ----

void UpdateCurrentGunAmmoTextInUI2::Execute() {
    WeaponCommonProperties* gun = LocalGunInHand();
    // Without a gun in hand the panel and the buffer both keep their last text.
    if (!gun) return;
    buffer_.clear();
    // A melee weapon leaves the buffer empty, which blanks the panel; a gun with 30 loaded and 90
    // in reserve gives "30/90".
    if (gun->weaponType != WeaponType::Melee) {
        Append(buffer_, gun->CurrentAmmo());
        buffer_ += '/';
        Append(buffer_, gun->TotalAmmo());
    }
    ShowAmmoText(buffer_);
}

// Has no melee case, unlike UpdateCurrentGunAmmoTextInUI2: whatever gun is in hand, its two
// numbers are written.
void UpdateAmmoTextInUI::Execute() {
    if (!match::GameManager::Instance.Get().Get()) return;
    if (WeaponCommonProperties* gun = LocalGunInHand())
        ShowAmmoText(std::to_string(gun->CurrentAmmo()) + "/" + std::to_string(gun->TotalAmmo()));
}

// ---- life ----

void weaponselector::Awake() {
    for (int slot = 0; slot < static_cast<int>(Weapons.size()); ++slot) {
        if (engine::SceneObject* gun = GunObjectAt(Weapons, slot)) gun->SetActive(false);
        if (engine::SceneObject* gun = GunObjectAt(thirdPersonWeapons, slot)) gun->SetActive(false);
    }
    // With nextselect at its default of 2 and a clock still below that, this only schedules the
    // call; _canSwitch is already true from its initialiser, and AcceptsSwitch refuses requests
    // until the time has passed.
    SetCanSwitch(true);
    if (WeaponsAmmo.empty()) WeaponsAmmo.resize(Weapons.size());
}

void weaponselector::Start() { match::GameManager::gameRestart->Add(this, &weaponselector::OnGameRestart); }

// Drops the subscription made in Start, so that a later restart does not call into this object.
void weaponselector::OnDestroy() { match::GameManager::gameRestart->Remove(this, &weaponselector::OnGameRestart); }

void weaponselector::Update() {
    if (_isPlayerDied) return;
    WeaponManager* manager = weaponManager.Get();
    // oldhideweapons is the state last reached, not the last one asked for. The sequences write it
    // at their end, so if the climb ends while the gun is still being hidden, the mismatch
    // reappears afterwards and the opposite sequence starts.
    if (!manager || !manager->IsLocalPlayer() || hideweapons == oldhideweapons) return;
    // One sequence at a time; the check comes back every frame until one has reached the asked state.
    if (weaponHider.Running() || weaponUnhider.Running()) return;
    if (hideweapons) {
        weaponHider = StartCoroutine(hidecurrentWeapon(currentWeapon, true));
    } else {
        weaponUnhider = StartCoroutine(unhidecurrentWeapon(currentWeapon, false));
    }
}

// The slot is fixed when the sequence starts, so a weapon change during the wait does not alter
// which object is switched off. The retract call comes before the wait to give it kHideTime while
// the object is still active.
engine::Sequence weaponselector::hidecurrentWeapon(int slot, bool hide) {
    WeaponManager* manager = weaponManager.Get();
    if (WeaponCommonProperties* gun = Tabled(Weapons, slot, manager ? &manager->weapons : nullptr))
        gun->CallDoRetract();
    co_await engine::Seconds(kHideTime);
    if (engine::SceneObject* gun = GunObjectAt(Weapons, slot)) gun->SetActive(false);
    oldhideweapons = hide;
    weaponHider = {};
}

engine::Sequence weaponselector::unhidecurrentWeapon(int slot, bool hide) {
    co_await engine::Seconds(kHideTime);
    // The object is activated before CallDoNormal, the same order EnableCurrentWeapon uses.
    if (engine::SceneObject* gun = GunObjectAt(Weapons, slot)) gun->SetActive(true);
    WeaponManager* manager = weaponManager.Get();
    if (WeaponCommonProperties* gun = Tabled(Weapons, slot, manager ? &manager->weapons : nullptr)) gun->CallDoNormal();
    oldhideweapons = hide;
    weaponUnhider = {};
}

void weaponselector::OnPlayerDied() {
    // Must run before _isPlayerDied is set, since ShowAim returns at once for a dead player.
    // OnGameRestart clears the flag first for the same reason.
    if (!(weaponManager && weaponManager->IsAI())) ShowAim(false);
    _isPlayerDied = true;
}

void weaponselector::OnGameRestart() {
    _isPlayerDied = false;
    if (!(weaponManager && weaponManager->IsAI())) ShowAim(false);
}

// ---- switching ----

void weaponselector::SetCanSwitch(bool value) {
    const float now = engine::Time::Now();
    // Only true can be delayed; false takes effect at once. The delayed call comes back through
    // this method, so if nextselect has moved on meanwhile it waits again. Until then neither
    // _canSwitch nor the event changes.
    if (value && now < nextselect) {
        // Never before the switch interval is over.
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this, [this] { SetCanSwitchTrue(); }, nextselect - now);
        return;
    }
    _canSwitch = value;
    switchWeaponAbilityChanged(value);
}

bool weaponselector::AcceptsSwitch() const { return engine::Time::Now() > nextselect && CanSwitch(); }

void weaponselector::SwitchWeapon(int slot) {
    // A slot present in just one of the two arrays is still accepted; EnableCurrentWeapon skips
    // the array that lacks it.
    if (!Inside(thirdPersonWeapons, slot) && !Inside(Weapons, slot)) return;
    if (!AcceptsSwitch()) return;
    // Accepted at time 10 with the default interval of 2, a request sets nextselect to 12.5;
    // SelectSequence waits 0.5 and then 2 seconds, ending at about the same moment. The time is
    // charged even when the request names the gun already held.
    nextselect = engine::Time::Now() + selectInterval + kSelectMargin;
    SwitchWeaponProcess(slot);
}

void weaponselector::SwitchWeaponProcess(int slot) {
    previousWeapon = currentWeapon;
    currentWeapon = slot;
    // The slot number alone is not enough: if the manager does not hold the gun at this slot, the
    // full change runs even though the slot stays the same.
    if (slot == previousWeapon && weaponManager && weaponManager->IsCurrentWeaponAtIndex(slot)) {
        weaponManager->TryingToChangeSameWeapon();
        return;
    }
    SetCanSwitch(false);
    // The sequence is tied to the scene object's life, so it does not resume on a destroyed
    // selector.
    foundation::CoroutineHandleExtensions::CancelWithDestroy(SelectSequence(slot), Object());
}

engine::Sequence weaponselector::SelectSequence(int slot) {
    WeaponManager* manager = weaponManager.Get();
    // Only the copy that owns the change announces it, and before the waits, so other devices need
    // not wait for the local retract.
    if (manager && (manager->IsLocalPlayer() || manager->IsAI()))
        manager->SendSwitchToWeaponOfName(ThirdPersonName(slot));
    // currentWeapon already names the new slot while the old gun is still being put away. Blocking
    // SetCurrentAmmo until EnableCurrentWeapon keeps a late magazine write from being credited to
    // the new gun.
    _ammoUpdateAllowed = false;
    RetractWeapon();
    co_await engine::Seconds(kRetractTime);
    EnableCurrentWeapon(slot);
    co_await engine::Seconds(selectInterval);
    SetCanSwitch(true);
}

// Does not consult AcceptsSwitch or move nextselect, so a change from another device is never
// refused for coming too soon.
void weaponselector::SwitchWeaponProcessReceived(int slot) {
    if (!Inside(thirdPersonWeapons, slot) && !Inside(Weapons, slot)) return;
    previousWeapon = currentWeapon;
    currentWeapon = slot;
    if (slot == previousWeapon && weaponManager && weaponManager->IsCurrentWeaponAtIndex(slot)) return;
    SetCanSwitch(false);
    playSwithSound();
    _ammoUpdateAllowed = false;
    RetractWeapon();
    EnableCurrentWeapon(slot);
    // If nextselect is still ahead, this is postponed until then by SetCanSwitch, although the gun
    // has already changed.
    SetCanSwitch(true);
}

void weaponselector::RetractWeapon() {
    WeaponManager* manager = weaponManager.Get();
    if (!manager) return;
    if (WeaponCommonProperties* gun = Tabled(Weapons, previousWeapon, &manager->weapons)) gun->CallDoRetract();
    if (WeaponCommonProperties* gun = Tabled(thirdPersonWeapons, previousWeapon, &manager->weaponsThirdPerson))
        gun->CallDoRetract();
}

void weaponselector::EnableCurrentWeapon(int slot) {
    WeaponManager* manager = weaponManager.Get();
    // The old gun is told and switched off before the new one is told and switched on, so the two
    // are not active together. The pre-enable call precedes activation and CallDoNormal follows
    // it. Objects missing from the table are still toggled, just without these calls.
    auto swap = [&](const std::vector<engine::Ref<engine::SceneObject>>& array, const GunTable* table) {
        if (!Inside(array, slot)) return;
        if (WeaponCommonProperties* old = Tabled(array, previousWeapon, table)) old->OnPreDisableEvent();
        if (engine::SceneObject* old = GunObjectAt(array, previousWeapon)) old->SetActive(false);
        WeaponCommonProperties* next = Tabled(array, slot, table);
        if (next) next->OnPreEnableEvent();
        if (engine::SceneObject* object = GunObjectAt(array, slot)) object->SetActive(true);
        if (next) next->CallDoNormal();
    };
    swap(Weapons, manager ? &manager->weapons : nullptr);
    swap(thirdPersonWeapons, manager ? &manager->weaponsThirdPerson : nullptr);
    // The manager changes its gun before the text refresh below, because the default HUD command
    // reads the manager's currentWeapon.
    if (manager) manager->ChangeWeapon(ThirdPersonName(slot));
    _ammoUpdateAllowed = true;
    SetAmmoTextInGamePlayUi();
}

std::string weaponselector::ThirdPersonName(int slot) const {
    engine::SceneObject* gun = GunObjectAt(thirdPersonWeapons, slot);
    return gun ? gun->Name() : std::string();
}

// The first match wins, so gun names need to be unique among the third-person slots.
int weaponselector::SlotOf(const std::string& weaponName) const {
    for (int slot = 0; slot < static_cast<int>(thirdPersonWeapons.size()); ++slot) {
        engine::SceneObject* gun = GunObjectAt(thirdPersonWeapons, slot);
        if (gun && gun->Name() == weaponName) return slot;
    }
    return -1;
}

// ---- ammunition ----

void weaponselector::SetCurrentAmmo(int value) {
    // A write during a change is dropped, not queued.
    if (!_ammoUpdateAllowed) return;
    _currentammo = value;
    if (weaponManager) weaponManager->UpdateCurrentAmmoCount(value, ThirdPersonName(currentWeapon));
    SetAmmoTextInGamePlayUi();
}

void weaponselector::SetCurrentWeaponAmmo(int amount) {
    if (WeaponsAmmo.empty()) WeaponsAmmo.resize(thirdPersonWeapons.size());
    if (currentWeapon >= 0 && currentWeapon < static_cast<int>(WeaponsAmmo.size()))
        WeaponsAmmo[static_cast<std::size_t>(currentWeapon)] = amount;
}

void weaponselector::InitCurrentWeaponAmmo(int amount) {
    SetCurrentWeaponAmmo(amount);
    SetAmmoTextInGamePlayUi();
}

void weaponselector::UpdateCurrentWeaponAmmo(int amount) {
    if (currentWeapon >= 0 && currentWeapon < static_cast<int>(WeaponsAmmo.size()))
        WeaponsAmmo[static_cast<std::size_t>(currentWeapon)] = amount;
    // The manager is told before the text is refreshed, since the default command takes its
    // numbers from the gun and not from WeaponsAmmo. Unlike SetCurrentAmmo, this write is not held
    // back during a change.
    if (weaponManager) weaponManager->UpdateTotalAmmoCount(amount, ThirdPersonName(currentWeapon));
    SetAmmoTextInGamePlayUi();
}

void weaponselector::SetCurrentAmmoOf(const std::string& weaponName, int currentAmmo) {
    if (weaponName == ThirdPersonName(currentWeapon)) {
        SetCurrentAmmo(currentAmmo);
        return;
    }
    // A gun already put away: its own hubs, never the magazine of the gun now in hand.
    if (weaponManager) weaponManager->UpdateCurrentAmmoCount(currentAmmo, weaponName);
}

void weaponselector::UpdateWeaponAmmoOf(const std::string& weaponName, int totalAmmo) {
    if (weaponName == ThirdPersonName(currentWeapon)) {
        UpdateCurrentWeaponAmmo(totalAmmo);
        return;
    }
    // The stored reserve of the gun's own slot is updated without touching the HUD, which shows
    // the gun in hand. An unknown name gives -1 and skips the array.
    const int slot = SlotOf(weaponName);
    if (slot >= 0 && slot < static_cast<int>(WeaponsAmmo.size()))
        WeaponsAmmo[static_cast<std::size_t>(slot)] = totalAmmo;
    if (weaponManager) weaponManager->UpdateTotalAmmoCount(totalAmmo, weaponName);
}

void weaponselector::PickAmmo(int weaponNumber, int amountAmmo) {
    if (weaponNumber < 0 || weaponNumber >= static_cast<int>(WeaponsAmmo.size())) return;
    int& reserve = WeaponsAmmo[static_cast<std::size_t>(weaponNumber)];
    reserve += amountAmmo;
    // For a gun not in hand the new reserve is only stored.
    if (weaponNumber != currentWeapon) return;
    // The scripts receive the new total, not the amount added: 30 in reserve plus 15 picked up
    // sends 45. The copy gives both objects the same number even if handling the first message
    // changes the array.
    const int total = reserve;
    if (engine::SceneObject* gun = GunObjectAt(Weapons, weaponNumber)) gun->SendMessage("pickAmmo", total);
    if (engine::SceneObject* gun = GunObjectAt(thirdPersonWeapons, weaponNumber)) gun->SendMessage("pickAmmo", total);
}

void weaponselector::playSwithSound() {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFX(kSwitchSound, &GetTransform(), kSpatialBlend);
}

// Compares magazine and reserve with the last values seen, so repeated calls with equal counts
// cost no redraw. Going from 30/90 to 29/90 runs the command once.
void weaponselector::SetAmmoTextInGamePlayUi() {
    changeAmmoText = false;
    if (CurrentAmmo() != oldAmmo) {
        oldAmmo = CurrentAmmo();
        changeAmmoText = true;
    }
    const bool inRange = currentWeapon >= 0 && currentWeapon < static_cast<int>(WeaponsAmmo.size());
    // -1 marks a slot without a reserve entry. It is remembered but not drawn, so returning to a
    // valid slot counts as a change and refreshes the text.
    const int reserve = inRange ? WeaponsAmmo[static_cast<std::size_t>(currentWeapon)] : -1;
    if (reserve != oldTotalAmmo) {
        oldTotalAmmo = reserve;
        changeAmmoText = true;
    }
    if (!changeAmmoText || reserve == -1) return;
    if (ammoUpdaterCommand) ammoUpdaterCommand->Execute();
}

// ---- what the scripts report ----

void weaponselector::ShowAim(bool) {
    if (_isPlayerDied || !weaponManager) return;
    player::PlayerManager* player = weaponManager->playerManager.Get();
    if (!player || !player->autoFireRequired) return;
    // The cross-hair follows whether the player is alive, and only for players with
    // autoFireRequired set.
    if (LaserBeam* laser = weaponManager->laserBeam.Get()) laser->EnableAimCrossHair(player->IsAlive(), false);
}

void weaponselector::ReloadWeapon() {
    if (weaponManager) weaponManager->ReloadWeapon();
}

void weaponselector::FireWeapon() {
    if (weaponManager) weaponManager->FireWeapon();
}

void weaponselector::FireWeapon(engine::Vector3 position, engine::Quaternion rotation) {
    if (basicLauncherShooter) basicLauncherShooter->SendBulletDirectionAndPosition(position, rotation);
}

// Goes straight to the mediator, where shots and reloads pass through the manager's own methods.
void weaponselector::RemoterFire() {
    if (weaponManager && weaponManager->Mediator()) weaponManager->Mediator()->SendRemoterFireEvent();
}

void weaponselector::StateChangeTrigger(const std::string& trigger) {
    player::PlayerManager* player = weaponManager ? weaponManager->playerManager.Get() : nullptr;
    if (player && player->animationController) player->animationController->TriggerAnimation(trigger);
}

}  // namespace weapons
