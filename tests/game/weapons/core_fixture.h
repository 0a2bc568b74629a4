#pragma once
// A small armoury for the weapon-core tests: a catalogue of four weapons, gun objects that carry a
// hub and a stub script recording what reaches it, and player objects built by hand with the
// weapon manager, the slots and, for copies on a network, a twin that records every send.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fixture.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_functions.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapon_set.h"

namespace coretest {

using weapons::WeaponCommonProperties;

/// A weapon script that only records what reaches it.
class StubScript : public engine::Behaviour, public weapons::IWeaponFunctions {
public:
    bool isFPS = false;
    int fires = 0, reloads = 0, throws = 0, normals = 0, retracts = 0, ammoUpdates = 0, pickedAmmo = -1;
    float damage = 0;
    int clipSize = 0, current = -1, total = -1;
    std::vector<bool> authority;  ///< every authority update, in order

    StubScript() { OnMessage("pickAmmo", &StubScript::pickAmmo); }

    void Awake() override { Register(); }
    virtual void Register() {
        auto* hub = GetComponent<WeaponCommonProperties>();
        hub->SetAmmoCount(20, 200);
        hub->SetDamage(5);
        hub->RegisterWeaponFunctions(*this, isFPS);
    }
    void pickAmmo(int reserve) { pickedAmmo = reserve; }

    void fire() override { ++fires; }
    void reload() override { ++reloads; }
    void ThrowGrenade() override { ++throws; }
    void UpdateDamage(float d) override { damage = d; }
    void UpdateClipSize(int c) override { clipSize = c; }
    void UpdateAmmoCount(int c, int t) override {
        current = c;
        total = t;
        ++ammoUpdates;
    }
    void SetPlayerAuthorityStatus(bool isLocal) override {
        hasAuthority_ = isLocal;
        authority.push_back(isLocal);
    }
    void InitializePlayerAuthority() override { hasAuthority_ = true; }
    bool FireInput() const override { return fireInput_; }
    void SetFireInput(bool v) override { fireInput_ = v; }
    bool ReloadInput() const override { return reloadInput_; }
    void SetReloadInput(bool v) override { reloadInput_ = v; }
    bool ThrowGrenadeInput() const override { return throwInput_; }
    void SetThrowGrenadeInput(bool v) override { throwInput_ = v; }
    bool AimInput() const override { return aimInput_; }
    void SetAimInput(bool v) override { aimInput_ = v; }
    bool HasAuthorityToUse() const override { return hasAuthority_; }
    void SetHasAuthorityToUse(bool v) override { hasAuthority_ = v; }
    void SetReferences(const std::vector<engine::Ref<engine::Component>>&) override {}
    void doNormal() override { ++normals; }
    void doRetract() override { ++retracts; }

private:
    bool fireInput_ = false, reloadInput_ = false, throwInput_ = false, aimInput_ = false;
    bool hasAuthority_ = false;
};

/// A projectile script: a replayed shot comes with the muzzle pose.
class StubProjectileScript : public StubScript, public weapons::IWeaponFunctionsExtended {
public:
    int poseFires = 0;
    engine::Vector3 lastPosition;

    using StubScript::fire;
    void fire(engine::Vector3 position, engine::Quaternion) override {
        ++poseFires;
        lastPosition = position;
    }
    void Register() override {
        GetComponent<WeaponCommonProperties>()->RegisterWeaponFunctions(
            static_cast<weapons::IWeaponFunctionsExtended&>(*this), isFPS);
    }
};

/// The weapon manager's twin: whether its copy belongs to this device, and every send.
class WeaponTwin : public engine::Behaviour, public weapons::IWeaponManagerParticipant {
public:
    bool ownedHere = false;
    std::vector<std::string> sent;

    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return ownedHere; }
    bool IsServer() const override { return false; }
    void SendYouPickedUpWeaponOf(int id, const std::string& pickup) override {
        sent.push_back("pickup " + std::to_string(id) + " " + pickup);
    }
    void ReceiveYouPickedUpWeaponOf(int, const std::string&) override {}
    void SendWeaponChangedEvent(std::uint8_t id, std::uint8_t level) override {
        sent.push_back("change " + std::to_string(id) + " " + std::to_string(level));
    }
    void SendWeaponFireEvent() override { sent.push_back("fire"); }
    void SendWeaponReloadEvent() override { sent.push_back("reload"); }
    void SendThrowGrenadeEvent() override { sent.push_back("grenade"); }
    void SendThrowGrenadeEvent(engine::Vector3, engine::Vector3) override { sent.push_back("grenade at"); }
    void SendRemoterFireEvent() override { sent.push_back("remoter"); }
    void OnWeaponChangedListener(std::uint8_t, std::uint8_t) override {}
    void OnWeaponFire() override {}
    void OnWeaponReload() override {}
    void OnThrowGrenade() override {}
    void OnThrowGrenade(engine::Vector3, engine::Vector3) override {}
    void OnRemoterFire() override {}
    void SendWeaponAmmoCount(std::uint8_t id, int c, int t) override {
        sent.push_back("ammo " + std::to_string(id) + " " + std::to_string(c) + " " + std::to_string(t));
    }
    void ReceiveWeaponAmmoCount(std::uint8_t, int, int) override {}
};

/// How a player copy sits on this device.
enum class Kind {
    Offline,      ///< no twin, not a bot: this device's player
    Bot,          ///< no twin, a bot of this device
    Remote,       ///< a twin of another device's player
    OnlineLocal,  ///< a twin of this device's player
    RelayBot,     ///< a twin of a bot that this device runs
};

struct Gun {
    WeaponCommonProperties* hub = nullptr;
    StubScript* script = nullptr;
};

struct Player {
    engine::SceneObject* root = nullptr;
    weapons::WeaponManager* manager = nullptr;
    weapons::weaponselector* slots = nullptr;
    WeaponTwin* twin = nullptr;
    std::vector<Gun> fps;  ///< by slot; empty when the copy has no first-person guns
    std::vector<Gun> tps;  ///< by slot

    std::string InHand() const { return manager->currentWeapon ? manager->currentWeapon->weaponName : ""; }
};

class CoreTest : public enginetest::DeviceTest {
protected:
    static constexpr std::uint8_t kPistolId = 1, kRifleId = 2, kGrenadeId = 30, kBombId = 31;

    CoreTest() {
        foundation::Constants::DefineGameLayers();
        UseCatalogue();
        // A match starts well after the device does: the first change request is past nextselect.
        Run(2.5f);
    }

    /// Pistol (secondary, one step), Rifle (primary, three steps), FragGrenade and RemoteC4.
    static void UseCatalogueOn(engine::Device& device) {
        auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
        holder->weaponUpgradeDataList = {
            Entry("Pistol", kPistolId, foundation::WeaponCategory::Secondary, {10, 12, 48}, {{12, 12, 60}}),
            Entry("Rifle", kRifleId, foundation::WeaponCategory::Primary, {20, 30, 120},
                  {{22, 30, 150}, {24, 30, 180}, {26, 30, 210}}, 55),
            Entry("FragGrenade", kGrenadeId, foundation::WeaponCategory::Explosive, {100, 1, 3}, {}),
            Entry("RemoteC4", kBombId, foundation::WeaponCategory::Explosive, {150, 1, 2}, {}),
        };
        device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath, [holder] { return holder; });
    }
    void UseCatalogue() { UseCatalogueOn(device_); }

    struct Values {
        float damage;
        int clip;
        int ammo;
    };
    static foundation::WeaponUpgradeParameters Params(Values v) {
        foundation::WeaponUpgradeParameters p;
        p.damage = v.damage;
        p.clipsize = v.clip;
        p.ammoParameters.defaultAmmo = v.ammo;
        return p;
    }
    static foundation::WeaponUpgradeData Entry(std::string name, std::uint8_t id, foundation::WeaponCategory category,
                                               Values defaults, std::vector<Values> steps, int impact = 40) {
        foundation::WeaponUpgradeData d;
        d.name = std::move(name);
        d.weaponId = id;
        d.weaponCategory = category;
        d.defaultParameters = Params(defaults);
        d.ammoParameters.defaultAmmo = defaults.ammo;
        for (Values v : steps) d.weaponUpgradeParameters.push_back(Params(v));
        d.deathImpactForce = static_cast<std::int16_t>(impact);
        return d;
    }

    /// The progress owner, with the equipped guns and saved upgrade levels of the test.
    foundation::GameData& Progress(const std::string& primary = "Rifle", const std::string& secondary = "Pistol") {
        if (!progress_) progress_ = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        foundation::GameData& data = progress_->Gamedata();
        data.equipedPrimaryGunName = primary;
        data.equipedSecondaryGunName = secondary;
        // The weapon set starts from the equipped pair, as a match's start gives it.
        weapons::WeaponSetManager::Instance().SetWeaponSetToDefault();
        return data;
    }
    foundation::DataManager* progress_ = nullptr;

    template <class Script = StubScript>
    static Gun MakeGun(const std::string& name, bool isFPS, engine::Transform* parent,
                       weapons::WeaponType type = weapons::WeaponType::Range) {
        auto& object = engine::SceneObject::Create((isFPS ? "FP_" : "TP_") + name, parent);
        object.SetActive(false);  // the script registers when it wakes, with its view known
        Gun gun;
        gun.hub = &object.AddComponent<WeaponCommonProperties>();
        gun.hub->weaponName = name;
        gun.hub->weaponType = type;
        auto& script = object.AddComponent<Script>();
        script.isFPS = isFPS;
        gun.script = &script;
        object.SetActive(true);
        return gun;
    }

    static weapons::WeaponType TypeOf(const std::string& name) {
        return name == "FragGrenade" ? weapons::WeaponType::Thrown : weapons::WeaponType::Range;
    }

    /// A player copy holding `names` in slot order, built inactive and then started for a frame.
    Player MakePlayer(Kind kind, std::vector<std::string> names = {"Pistol", "Rifle", "FragGrenade"}) {
        Player p;
        p.root = &engine::SceneObject::Create("Player");
        p.root->SetActive(false);
        if (kind == Kind::Remote || kind == Kind::OnlineLocal || kind == Kind::RelayBot) {
            p.twin = &p.root->AddComponent<WeaponTwin>();
            p.twin->ownedHere = kind == Kind::OnlineLocal;
        }
        p.manager = &p.root->AddComponent<weapons::WeaponManager>();
        p.slots = &p.root->AddComponent<weapons::weaponselector>();
        p.manager->SetIsAI(kind == Kind::Bot || kind == Kind::RelayBot);
        p.manager->weaponselector = p.slots;
        p.slots->weaponManager = p.manager;
        // The guns' scripts are awake before the manager starts, as the weapons' data expect.
        for (const std::string& name : names) {
            Gun fp = MakeGun(name, true, nullptr, TypeOf(name));
            Gun tp = MakeGun(name, false, nullptr, TypeOf(name));
            p.slots->Weapons.push_back(&fp.hub->Object());
            p.slots->thirdPersonWeapons.push_back(&tp.hub->Object());
            p.fps.push_back(fp);
            p.tps.push_back(tp);
        }
        // Every copy but the local human player's loses its first-person guns when its hub starts.
        const bool local = kind == Kind::Offline || kind == Kind::OnlineLocal;
        p.root->SetActive(true);
        if (!local) {
            p.manager->NotLocalPlayer();
            p.fps.clear();
        } else {
            // The match's register hands the weapon set's requests to the local player's manager.
            weapons::WeaponSetManager::Instance().weaponChangeRequest.Add(p.manager,
                                                                          &weapons::WeaponManager::OnWeaponRequested);
        }
        Frame(kStep);
        return p;
    }

    /// A player copy that has taken its first gun (the owner's change sequence shows it 0.5 s in).
    Player Started(Kind kind, std::vector<std::string> names = {"Pistol", "Rifle", "FragGrenade"}) {
        Player p = MakePlayer(kind, std::move(names));
        Run(0.6f);
        return p;
    }

    /// Runs game time in steps of 0.05 s.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) Frame(kStep);
    }

    static constexpr float kStep = 0.05f;
};

}  // namespace coretest
