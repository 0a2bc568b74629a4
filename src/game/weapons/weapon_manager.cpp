/*
 * Keeps one player's guns in two tables by name and turns requests for a gun into slot switches,
 * messages to other devices and updates of the gun in hand. Start fills the tables first, because
 * each later step finds a gun by name, by wire id or by slot through them. OnWeaponRequested hands
 * a slot to the weaponselector, while ChangeWeapon does the actual swap of currentWeapon and
 * currentWeaponName and then informs the laser, the HUD and the weapon set. Death, spawn and
 * restart steer this through _isAlive, which blocks requests while it is false. Lookups that find
 * nothing end quietly in a null check.
 */
#include "game/weapons/weapon_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/interface_helper.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/hud/player_ui_manager.h"
#include "game/player/player_manager.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager_tables.h"
#include "game/weapons/weapon_set.h"

namespace weapons {

namespace {
// Only the side effect of the initializer matters: it registers the manager's interfaces while
// static objects are set up. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<WeaponManager, IWeaponManagerParticipant, player::IPlayerParticipant>(
        foundation::kLogicOrder);

constexpr const char* kGrenadeName = "FragGrenade";
constexpr const char* kChangeSound = "Gun Change2";
constexpr float kSpatialBlend = 0.7f;
constexpr float kAuthorityDelay = 1;      ///< seconds after the freeze time before the guns may act
constexpr float kSamePoseDelay = 1;       ///< seconds before a gun asked for again takes its ready pose
constexpr float kAnnouncementSettle = 3;  ///< seconds after the player's events are wired
constexpr float kAnnouncementGap = 0.5f;  ///< seconds after each announcement
constexpr int kAnnouncements = 3;
constexpr int kRegisteredCheckFrames = 2;

/// The saved progress, or null outside the game (no progress owner).
foundation::GameData* Progress() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    return data ? &data->Gamedata() : nullptr;
}

/// The saved count of the grenades, else the catalogue's.
int StartingGrenades() {
    // A saved count of 0 still counts as saved, so a player who used up the grenades does not get
    // the catalogue's default back. With neither entry the count is 0.
    if (foundation::GameData* progress = Progress(); progress && progress->ammoCount.Contains(kGrenadeName))
        return progress->ammoCount[kGrenadeName];
    const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(kGrenadeName);
    return entry ? entry->ammoParameters.defaultAmmo : 0;
}

// A gun with an empty mode list supports no mode.
bool Lists(const WeaponCommonProperties& gun, player::CameraMode mode) {
    const auto& modes = gun.supportedCameraModes;
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}
}  // namespace

void WeaponManager::Awake() {
    // The mediator comes first because IsLocalPlayer answers false and IsServer answers true as
    // long as there is none.
    WeaponManagerMediator::CreateInstance(*this);
    if (!weaponselector) weaponselector = GetComponent<weapons::weaponselector>();
    myTransform = &GetTransform();
    if (weapons::weaponselector* slots = weaponselector.Get()) slots->SetGrenadeCount(StartingGrenades());
}

bool WeaponManager::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

bool WeaponManager::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

void WeaponManager::Start() {
    if (!weaponselector) weaponselector = GetComponent<weapons::weaponselector>();
    // The tables must exist before authority is taken away, since that call walks weaponIndexes,
    // which is filled here.
    InitializeGunList(IsLocalPlayer());
    SetPlayerAuthorityStatusInWeapons(false);

    std::string chosen;
    if (IsLocalPlayer()) {
        // The set is put back before its primary gun is read, so the first gun comes from the
        // default set.
        ResetWeaponSet();
        chosen = WeaponSetPrimaryGun();
    } else if (IsAI()) {
        foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
        if (data && !data->aiNeApvaniGuns.empty()) {
            const int count = static_cast<int>(data->aiNeApvaniGuns.size());
            // The index fits only if Range leaves out its upper bound: with three names it has to
            // yield 0, 1 or 2.
            chosen = data->aiNeApvaniGuns[static_cast<std::size_t>(engine::Random::Range(0, count))];
            aiNiGun = chosen;
            // The bot's gun is loaded at step 0, the same level AnnounceCurrentWeapon sends for
            // bots, so both sides agree.
            if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, chosen)) LoadUpgradeLevelData(gun->weaponId, 0);
        }
    }
    // A remote copy stores an empty name here and waits to be told its gun. In the tutorial the
    // gun is named, but no slot is requested.
    currentWeaponName = chosen;
    const bool tutorial = playerManager && playerManager->isTutorialPlayer;
    if (IsOwnerCopy() && !tutorial) OnWeaponRequested(chosen);
}

void WeaponManager::ResetWeaponSet() { WeaponSetManager::Instance().SetWeaponSetToDefault(); }

std::string WeaponManager::WeaponSetPrimaryGun() const { return WeaponSetManager::Instance().PrimaryGun(); }

// ---- gun tables ----

WeaponCommonProperties* WeaponManager::TakeIntoTable(engine::SceneObject* object, GunTable& table) {
    // The table is keyed by weaponName, so of two objects with the same name only the later one
    // can be found, although both stay subscribed to the wall event.
    WeaponCommonProperties* gun = object ? object->GetComponent<WeaponCommonProperties>() : nullptr;
    if (!gun) return nullptr;
    gun->InitializeWeapon();
    gun->weaponTriggeredIntoWall.Add(this, &WeaponManager::CurrentWeaponTriggeredInWall);
    table[gun->weaponName] = gun;
    gun->isUnlockedInMission = IsGunUnlockedInMission(gun->weaponName);
    return gun;
}

// Meant to run once: nothing empties weaponIndexes, so a second run would append every id again.
// Slot numbers match the array only while each third-person object carries a gun, because an
// object without one adds no id and the later ids move up.
void WeaponManager::InitializeGunList(bool isLocalPlayer) {
    if (weapons::weaponselector* slots = weaponselector.Get()) {
        if (isLocalPlayer)
            for (const auto& object : slots->Weapons) TakeIntoTable(object.Get(), weapons);
        for (const auto& object : slots->thirdPersonWeapons) {
            // The ids follow the third-person array: entry i is the gun of slot i.
            if (WeaponCommonProperties* gun = TakeIntoTable(object.Get(), weaponsThirdPerson)) {
                weaponIndexes.push_back(gun->weaponId);
                weaponIdMapping[gun->weaponId] = gun->weaponName;
            }
        }
    }
    initializeWeaponProperties();
}

void WeaponManager::SetPlayerAuthorityStatusInWeapons(bool isLocal) {
    // The walk follows the third-person ids, so a first-person gun whose name has no id there is
    // not reached.
    for (std::uint8_t id : weaponIndexes) {
        const std::string* name = NameOfId(weaponIdMapping, id);
        if (!name) continue;
        if (WeaponCommonProperties* gun = GunOf(weapons, *name)) gun->SetPlayerAuthorityStatus(isLocal);
        // A bot's third-person guns get true whatever is passed, so the false from Start does not
        // hold them back.
        if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, *name))
            gun->SetPlayerAuthorityStatus(isLocal || IsAI());
    }
}

void WeaponManager::LoadWeaponData() {
    // Thrown weapons keep what is left of their counts.
    auto reload = [this](const std::map<std::string, engine::Ref<WeaponCommonProperties>>& table) {
        // On copies without first-person guns that table is empty, the smaller size is 0 and the
        // loop does not run.
        const std::size_t count = std::min(table.size(), weaponIndexes.size());
        for (std::size_t i = 0; i < count; ++i) {
            const std::string* name = NameOfId(weaponIdMapping, weaponIndexes[i]);
            WeaponCommonProperties* gun = name ? GunOf(table, *name) : nullptr;
            if (gun && gun->weaponType != WeaponType::Thrown) gun->LoadWeaponData();
        }
    };
    reload(weapons);
    reload(weaponsThirdPerson);
}

// Both views' hubs are reloaded so that they show the same level. Unlike LoadWeaponData, this
// makes no exception for thrown weapons.
void WeaponManager::UpgradeWeapon(const std::string& weaponName) {
    if (WeaponCommonProperties* gun = GunOf(weapons, weaponName)) gun->LoadWeaponData();
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, weaponName)) gun->LoadWeaponData();
}

void WeaponManager::LoadUpgradeLevelData(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    // The level goes to the third-person hub alone, the one that every copy has. An unknown id
    // changes nothing.
    const std::string* name = NameOfId(weaponIdMapping, weaponId);
    WeaponCommonProperties* gun = name ? GunOf(weaponsThirdPerson, *name) : nullptr;
    if (gun) gun->LoadWeaponUpgradeData(upgradeLevel);
}

// ---- the weapon change ----

void WeaponManager::OnWeaponRequested(const std::string& weaponName) {
    // Requests are dropped from OnPlayerDied until OnPlayerSpawned or OnGameRestart sets the flag
    // again.
    if (!_isAlive) return;
    WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, weaponName);
    // The name leads to the wire id and the id to its position. With weaponIndexes {4, 9, 2}, a
    // gun of id 9 is in slot 1; an unknown name gives -1 and the request ends.
    const int slot = gun ? SlotOfId(weaponIndexes, gun->weaponId) : -1;
    if (slot < 0) return;
    if (weapons::weaponselector* slots = weaponselector.Get()) slots->SwitchWeapon(slot);
}

void WeaponManager::SendSwitchToWeaponOfName(const std::string& weaponName) {
    WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, weaponName);
    // Only the message goes out here; currentWeapon and currentWeaponName stay as they are.
    if (!gun || weaponName == currentWeaponName) return;
    if (playerManager && !playerManager->IsAlive()) return;
    SendWeaponChangedEvent(gun->weaponId, WireLevel(gun->UpgradeLevel()));
}

void WeaponManager::SwitchToWeaponOfName(const std::string& weaponName, bool) {
    WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, weaponName);
    if (!gun || weaponName == currentWeaponName) return;
    if (playerManager && !playerManager->IsAlive()) return;
    // Tells the others first and then changes this copy at once, without going through the slots.
    // The unnamed bool has no influence.
    SendWeaponChangedEvent(gun->weaponId, WireLevel(gun->UpgradeLevel()));
    ChangeWeapon(weaponName);
}

void WeaponManager::ChangeWeapon(const std::string& weaponName) {
    WeaponCommonProperties* firstPerson = GunOf(weapons, weaponName);
    WeaponCommonProperties* thirdPerson = GunOf(weaponsThirdPerson, weaponName);
    if (!firstPerson && !thirdPerson) return;
    // In third-person view the first-person object is hidden, so the third-person gun is in hand.
    currentWeapon = firstPerson && firstPerson->Object().ActiveInHierarchy() ? firstPerson : thirdPerson;
    // Taking a gun in hand unlocks it in both views, even outside the weapon set. The mark lasts
    // until ResetWeaponLocks works it out from the set again.
    if (firstPerson) firstPerson->isUnlockedInMission = true;
    if (thirdPerson) thirdPerson->isUnlockedInMission = true;
    // Must precede ActionOnWeaponChange, which passes this name on to the weapon set.
    currentWeaponName = weaponName;

    // The laser line moves to the third-person gun's drawer on every copy, while the ray and the
    // change sound are for the local player alone. Other weapon types leave the laser untouched
    // here.
    if (currentWeapon && currentWeapon->weaponType == WeaponType::Range) {
        if (thirdPerson && thirdPerson->laserDrawer) {
            if (LaserBeam* laser = laserBeam.Get()) laser->SetLine(&thirdPerson->laserDrawer->GetTransform());
            if (!thirdPerson->laserDrawer->ActiveSelf()) thirdPerson->laserDrawer->SetActive(true);
        }
        if (IsLocalPlayer() && playerManager && playerManager->IsLocalPlayer()) {
            EnableLaserBeamRaycast(true);
            if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
                audio->PlaySFX(kChangeSound, myTransform.Get(), kSpatialBlend);
        }
    }
    if (IsLocalPlayer()) TellHudOfCurrentWeapon();
    ActionOnWeaponChange();
    // Raised last, so listeners already find the new gun, its name and the updated weapon set.
    weaponChanged();
}

void WeaponManager::TellHudOfCurrentWeapon() {
    hud::PlayerUiManager* hud = playerManager ? playerManager->playerUiManager.Get() : nullptr;
    WeaponCommonProperties* gun = currentWeapon.Get();
    if (hud && gun) hud->OnWeaponChanged(gun->ClipSize(), gun->CurrentAmmo(), gun->weaponType);
}

void WeaponManager::ActionOnWeaponChange() {
    if (!IsLocalPlayer()) return;
    WeaponSetManager::Instance().WeaponChanged(currentWeaponName);
    TellHudOfCurrentWeapon();
}

void WeaponManager::TryingToChangeSameWeapon() {
    SendSwitchToWeaponOfName(currentWeapon ? currentWeapon->weaponName : std::string());
    ActionOnWeaponChange();
    // The gun is looked up when the delay ends, so if another one has been taken meanwhile, that
    // one gets the ready pose. Destroying the manager cancels the action, which keeps the captured
    // pointer from being used afterwards.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { DoNormalForCurrentWeapon(); }, kSamePoseDelay);
}

void WeaponManager::DoNormalForCurrentWeapon() {
    if (!currentWeapon) return;
    // A copy of the name keeps the second lookup valid even if the calls below change
    // currentWeapon.
    const std::string name = currentWeapon->weaponName;
    for (auto* table : {&weapons, &weaponsThirdPerson}) {
        if (WeaponCommonProperties* gun = GunOf(*table, name)) {
            gun->Object().SetActive(true);
            gun->CallDoNormal();
        }
    }
}

bool WeaponManager::IsCurrentWeaponAtIndex(int slot) const {
    // Negative slots are refused before the cast to size_t, which would turn -1 into a huge index.
    if (!currentWeapon || slot < 0 || slot >= static_cast<int>(weaponIndexes.size())) return false;
    const std::string* name = NameOfId(weaponIdMapping, weaponIndexes[static_cast<std::size_t>(slot)]);
    // Names are compared, not hubs, because currentWeapon may be either the first- or the
    // third-person one.
    return name && *name == currentWeapon->weaponName;
}

void WeaponManager::OnPlayerViewChanged(bool isFPSViewActive) {
    // If the table for the new view lacks the gun, the previous hub stays in hand.
    if (WeaponCommonProperties* gun = GunOf(isFPSViewActive ? weapons : weaponsThirdPerson, currentWeaponName))
        currentWeapon = gun;
}

void WeaponManager::NotLocalPlayer() {
    // With the first-person table empty, lookups by name fall to the third-person guns. Clearing
    // the laser reference makes the later laser calls do nothing.
    weapons.clear();
    if (weapons::weaponselector* slots = weaponselector.Get()) slots->Weapons.clear();
    if (LaserBeam* laser = laserBeam.Get()) engine::Destroy(*laser);
    laserBeam = nullptr;
}

// ---- start-up announcement ----

void WeaponManager::Initialization() {
    foundation::CoroutineHandleExtensions::CancelWithDestroy(AnnounceCurrentWeapon(), Object());
}

engine::Sequence WeaponManager::AnnounceCurrentWeapon() {
    co_await engine::Seconds(timeToWaitBeforeWeaponInit);
    // Asked after the wait, so a role that is settled in the meantime counts. With the default 2 s
    // and events already wired, the messages leave about 5, 5.5 and 6 s after the start. Each one
    // looks the name up afresh and so announces a gun changed in between.
    if (!IsOwnerCopy()) co_return;
    while (playerManager && !playerManager->eventRegistered) co_await engine::Frames(kRegisteredCheckFrames);
    co_await engine::Seconds(kAnnouncementSettle);
    for (int i = 0; i < kAnnouncements; ++i) {
        if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, currentWeaponName)) {
            // A bot's gun is always at step 0.
            SendWeaponChangedEvent(gun->weaponId, IsAI() ? std::uint8_t{0} : WireLevel(gun->UpgradeLevel()));
        }
        co_await engine::Seconds(kAnnouncementGap);
    }
}

void WeaponManager::SendCurrentWeaponName() {
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, currentWeaponName))
        SendWeaponChangedEvent(gun->weaponId, WireLevel(gun->UpgradeLevel()));
}

// ---- life cycle ----

void WeaponManager::OnPlayerDied() {
    if (!IsOwnerCopy()) return;
    // The rounds are reported while the dead player's gun is still the current one.
    if (WeaponCommonProperties* gun = currentWeapon.Get())
        SendWeaponAmmoCount(gun->weaponId, gun->CurrentAmmo(), gun->TotalAmmo());
    if (IsLocalPlayer()) ResetWeaponSet();
    EnableLaserBeamRaycast(false);
    _isAlive = false;
}

void WeaponManager::OnPlayerSpawned() {
    if (IsOwnerCopy()) {
        LoadWeaponData();
        // Has to be set before the request below, which OnWeaponRequested would otherwise drop.
        _isAlive = true;
        if (IsLocalPlayer()) OnWeaponRequested(WeaponSetPrimaryGun());
    }
    // From here on it concerns all copies: the gun objects are shown again, which also undoes the
    // hiding by YourWeaponPickedUp.
    if (!currentWeapon) return;
    if (WeaponCommonProperties* gun = GunOf(weapons, currentWeaponName)) gun->Object().SetActive(true);
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, currentWeaponName)) gun->Object().SetActive(true);
}

void WeaponManager::OnGameRestart() {
    if (IsOwnerCopy()) {
        // Alive before the request: a player who was dead at the round's end takes the primary gun too.
        _isAlive = true;
        LoadWeaponData();
        if (IsLocalPlayer()) {
            // Only a restart after the round limit resets the set here; otherwise the primary gun
            // comes from the set as it stands.
            if (_isRoundLimitReached) ResetWeaponSet();
            OnWeaponRequested(WeaponSetPrimaryGun());
        }
    }
    // Cleared on every copy, so one reached limit affects a single restart.
    _isRoundLimitReached = false;
}

void WeaponManager::OnRoundLimitReached() { _isRoundLimitReached = true; }

void WeaponManager::OnFreezeTimePassed() {
    // Gives back the authority that Start took away, one second after the freeze time.
    if (!IsOwnerCopy()) return;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { GivePlayerAuthorityStatusInWeapons(); }, kAuthorityDelay);
}

// ---- camera modes ----

bool WeaponManager::SupportsCameraMode(std::uint8_t weaponId, player::CameraMode mode) const {
    if (!IsLocalPlayer()) return false;
    const std::string* name = NameOfId(weaponIdMapping, weaponId);
    const WeaponCommonProperties* gun = name ? GunOf(weapons, *name) : nullptr;
    return gun && Lists(*gun, mode);
}

int WeaponManager::NoOfSupportedCameraModes(std::uint8_t weaponId) const {
    const std::string* name = NameOfId(weaponIdMapping, weaponId);
    const WeaponCommonProperties* gun = name ? GunOf(weapons, *name) : nullptr;
    // The first-person table is used without asking for the local player, so other copies get -1
    // for known weapons too.
    return gun ? static_cast<int>(gun->supportedCameraModes.size()) : -1;
}

bool WeaponManager::CurrentWepaonSupportsCameraMode(player::CameraMode mode) const {
    if (!IsLocalPlayer() || !currentWeapon) return false;
    // The modes are read from the first-person hub even while the third-person one is in hand.
    const WeaponCommonProperties* gun = GunOf(weapons, currentWeapon->weaponName);
    return gun && Lists(*gun, mode);
}

void WeaponManager::ResolveNextWeaponConflicts(const std::string& weaponName) {
    if (!IsLocalPlayer() || !GunOf(weapons, weaponName)) return;
    // The name is set before the command runs, so the command can already see which gun is coming.
    // currentWeapon is not touched here.
    currentWeaponName = weaponName;
    if (cameraModeResolverCommand) cameraModeResolverCommand->Execute();
}

// ---- small answers ----

int WeaponManager::GetDeathImpactForceOf(std::uint8_t weaponId) const {
    const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponId);
    return entry ? entry->deathImpactForce : kDefaultDeathImpactForce;
}

bool WeaponManager::IsGunUnlockedInMission(const std::string& weaponName) const {
    return !weaponName.empty() && WeaponSetManager::Instance().currentWeaponSet.IsOfWeaponSet(weaponName);
}

void WeaponManager::ResetWeaponLocks() {
    // Takes back the unlocks ChangeWeapon granted to guns outside the current set.
    for (auto* table : {&weapons, &weaponsThirdPerson}) {
        for (auto& [name, gun] : *table)
            if (gun) gun->isUnlockedInMission = IsGunUnlockedInMission(name);
    }
}

// ---- the aim laser ----

void WeaponManager::EnableLaserBeamRaycast(bool enable) {
    if (IsAI()) return;
    if (LaserBeam* laser = laserBeam.Get()) laser->SetEnabled(enable);
}

void WeaponManager::EnableLaserBeamLine(bool enable) {
    if (LaserBeam* laser = laserBeam.Get()) laser->EnableLaser(enable);
}

engine::Sequence WeaponManager::DisableLaser() {
    co_await engine::Seconds(1);
    EnableLaserBeamRaycast(false);
}

void WeaponManager::YourWeaponPickedUp() {
    // The guns are only hidden and stay in the tables, so OnPlayerSpawned or
    // DoNormalForCurrentWeapon can show them again.
    if (WeaponCommonProperties* gun = GunOf(weapons, currentWeaponName)) gun->Object().SetActive(false);
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, currentWeaponName)) gun->Object().SetActive(false);
}

}  // namespace weapons
