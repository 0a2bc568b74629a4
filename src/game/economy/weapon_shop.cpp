/*
 * Runs the weapon shop: it keeps the upgrade state of each weapon, lets the player browse three
 * tabs, and handles buying, equipping and the free video. InitWeaponData has to fill the
 * dictionary first, because the stat table, the buttons and the purchases look the weapon up
 * there. A selection passes through GunSelectButton, which swaps the model, refreshes the stats
 * and then sets buttons and offer. The press handlers work on the selected name and tab key, while
 * cash, ownership and levels are read from the progress owner's save.
 */
#include "game/economy/weapon_shop.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/asset_unloader.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/services/analytics.h"
#include "game/services/aws_manager.h"
#include "game/weapons/gun_pickups.h"

namespace economy {

namespace {

// The tab keys are what SelectTab stores and OnTab is asked about; a key outside these three makes
// TabList return null, and browsing then does nothing.
constexpr const char* kPrimaryTab = "PrimaryWeapon";
constexpr const char* kSecondaryTab = "SecondaryWeapon";
constexpr const char* kEquipmentTab = "Equipment";
// The medkit is equipment with its own path: its count comes from MedKit() in the save instead of
// the ammo table, and the hub handles its purchase.
constexpr const char* kMedkit = "Medkit";
// The equipment tab has no equipped item to open on, so it opens on this one, which has to be a
// name in equipmentsItemList.
constexpr const char* kFirstEquipment = "FragGrenade";
constexpr const char* kModelFolder = "Guns/";
constexpr const char* kMedalFolder = "LevelMedals/";
constexpr const char* kPictureFolder = "GunImage/";
constexpr const char* kPanelButtonSprite = "Popup/GreenBtn";
// Used twice, as the name of the logged event and as the tag given to the rewarded video.
constexpr const char* kFreeVideoTag = "FreeCashGold";
/// What the free-video popups show, whatever the progress owner credits.
constexpr int kShownVideoGold = 50;
constexpr int kShownVideoCash = 250;
/// A weapon locked by level can be rented this many levels before it can be bought.
constexpr int kRentLevelsAhead = 3;

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    // Hides the object itself, not just its drawing; an unset or destroyed widget is skipped, so a
    // screen without some of them still works.
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

/// Shows or hides the parent of a widget: the bars and the level text sit each in a group.
template <class T>
void ShowParent(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get())
        if (engine::SceneObject* parent = w->Object().Parent()) parent->SetActive(on);
}

void SetBar(const engine::Ref<engine::Slider>& bar, float value) {
    if (engine::Slider* s = bar.Get()) s->SetValueWithoutNotify(value);
}

void SetBarMax(const engine::Ref<engine::Slider>& bar, float maximum) {
    if (engine::Slider* s = bar.Get()) s->maxValue = maximum;
}

void OpenNotEnoughCash() {
    frontend::MainMenuManager* hub = Hub();
    if (NotEnoughCashPopup* popup = hub ? hub->notEnoughCashPopup.Get() : nullptr) popup->OpenNotEnoughCashPopup();
}

/// The name players read: the progress owner's display name, else the name itself.
std::string DisplayName(const std::string& name) {
    if (foundation::DataManager* owner = Owner())
        for (const auto& [key, shown] : owner->spacevalaNam)
            if (key == name) return shown;
    return name;
}

/// Plays one of the hub's currency flashes; an idle one wakes and plays on waking.
void PlayFlash(const engine::Ref<foundation::FlashAnimation>& flash) {
    foundation::FlashAnimation* f = flash.Get();
    if (!f) return;
    // Waking is enough only when callOnEnable is set. A flash that is idle without it, or is
    // itself active under an inactive parent, is left alone: neither branch applies.
    if (!f->Object().ActiveInHierarchy() && !f->Object().ActiveSelf() && f->callOnEnable)
        f->Object().SetActive(true);
    else if (f->Object().ActiveInHierarchy())
        f->StartAnimation();
}

}  // namespace

// --- GunWeaponUpgrader --------------------------------------------------------------------------

void GunWeaponUpgrader::LoadDataFromDisk() {
    // Only pointers into the holder's entry are kept, not copies, so the entry has to stay in
    // place as long as the upgrader is used. Without an entry the pointers keep the values they
    // had.
    const foundation::WeaponUpgradeData* entry =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(gunName);
    if (!entry) return;
    weaponUpgradeData = entry;
    weaponUpgardes = &entry->weaponUpgradeParameters;
    defaultParameters = &entry->defaultParameters;
    weaponUnlockParameters = &entry->weaponUnlockParameters;
    ammoParameters = &entry->ammoParameters;
}

// Copies ammo and level from the save into the upgrader, so callers use it before showing or
// changing either. LoadDataFromDisk has to come first, because a weapon without an ammo record
// gets its default from ammoParameters.
void GunWeaponUpgrader::LoadData() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    if (g.ammoCount.Contains(gunName)) {
        ammo = g.ammoCount[gunName];
    } else {
        // The default is put into the save's table at once, so later reads find a record; nothing
        // is written to disk here.
        g.ammoCount.Add(gunName, ammoParameters->defaultAmmo);
        ammo = ammoParameters->defaultAmmo;
    }
    // A weapon with no stored level keeps the level the upgrader already has.
    if (g.upgradeLevel.Contains(gunName)) {
        upgradeLevel = g.upgradeLevel[gunName];
        if (g.ammoCount.Contains(gunName)) ammo = g.ammoCount[gunName];
    }
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetCurrentLevelUpgradeParameters() const {
    // The level is an index into the steps, with -1 for the base weapon. With 5 steps, 0 to 4 pick
    // a step, while -1 and 5 both give the base parameters.
    if (upgradeLevel == -1 || upgradeLevel >= StepCount() || upgradeLevel < 0) return *defaultParameters;
    return (*weaponUpgardes)[upgradeLevel];
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetNextUpgradeParameters() const {
    // With no step at all there is nothing to give but the base weapon.
    if (weaponUpgardes->empty()) return *defaultParameters;
    // From the base weapon at -1 this gives step 0, the first upgrade.
    const int next = upgradeLevel + 1;
    if (next >= 0 && next < StepCount()) return (*weaponUpgardes)[next];
    // Reached when there is no further step, so the nearest valid one is repeated: with 5 steps,
    // level 4 gives step 4 again and level 7 is clamped to 4.
    const int top = std::min(std::max(upgradeLevel, 0), StepCount() - 1);
    return (*weaponUpgardes)[top];
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetlastLevelUpgradeParameters() const {
    // Serves as the full scale of the clip bars, which would otherwise differ between the current
    // and the next level.
    return weaponUpgardes->empty() ? *defaultParameters : weaponUpgardes->back();
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetUpgradeParametersofLevel(int level) const {
    if (weaponUpgardes->empty()) return *defaultParameters;
    // Below zero this gives the first step, where GetCurrentLevelUpgradeParameters gives the base
    // weapon; the two are not interchangeable at level -1.
    if (level < 0) return weaponUpgardes->front();
    if (level < StepCount()) return (*weaponUpgardes)[level];
    return weaponUpgardes->back();
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GotoNextUpgrade() {
    // The level is raised first and taken back if it runs past the last step. With 5 steps, 3
    // becomes 4 and is stored, while 4 becomes 5, fails the test and returns to 4 with the table
    // untouched.
    ++upgradeLevel;
    foundation::DataManager* owner = Owner();
    if (upgradeLevel < StepCount()) {
        if (owner) owner->Gamedata().upgradeLevel.AddOrUpdate(gunName, upgradeLevel);
    } else {
        --upgradeLevel;
    }
    // The save runs in both cases, also when the weapon was already at its top.
    if (owner) owner->SaveDataProcess(false);
    return GetUpgradeParametersofLevel(upgradeLevel);
}

void GunWeaponUpgrader::ReverseGunUpgrade() {
    // The counterpart of GotoNextUpgrade, meant for a step that was taken: from level 0 it stores
    // -1, which the getters read as the base weapon.
    --upgradeLevel;
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    if (upgradeLevel < StepCount()) owner->Gamedata().upgradeLevel.AddOrUpdate(gunName, upgradeLevel);
    owner->SaveDataProcess(false);
}

// --- GunWeaponUpgraderDictionary ----------------------------------------------------------------

GunWeaponUpgraderDictionary::const_iterator GunWeaponUpgraderDictionary::find(std::string_view name) const {
    // Entries are searched in the order they were added. That order carries meaning, since
    // Position hands it out as an index, so the entries must not be sorted.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == name) return it;
    }
    return entries_.end();
}

GunWeaponUpgrader* GunWeaponUpgraderDictionary::Get(std::string_view name) const {
    auto it = find(name);
    // The pointer is borrowed: the dictionary keeps its share of the upgrader, and a caller that
    // has to outlast Clear needs the shared pointer from find instead, as the upgrade popup takes
    // it.
    return it == end() ? nullptr : it->second.get();
}

// The result indexes gunClassInfo, which has to list the classes in the same order as the weapons
// were added; -1 means an unknown name.
int GunWeaponUpgraderDictionary::Position(std::string_view name) const {
    auto it = find(name);
    return it == end() ? -1 : static_cast<int>(it - begin());
}

void GunWeaponUpgraderDictionary::Add(std::string name, std::shared_ptr<GunWeaponUpgrader> upgrader) {
    // The first entry for a name wins; a duplicate is dropped, so the positions of the others do
    // not move.
    if (find(name) != end()) return;
    entries_.emplace_back(std::move(name), std::move(upgrader));
}

// --- GunSelectScripts ---------------------------------------------------------------------------

const std::vector<std::string> GunSelectScripts::primaryWeaponList = {"P26",
                                                                      "IWIX95",
                                                                      "MK18",
                                                                      "KrissVector",
                                                                      "Remington",
                                                                      "M4Carbine",
                                                                      "CQ16",
                                                                      "Striker",
                                                                      "QBZ95",
                                                                      "Saiga",
                                                                      "AKM",
                                                                      "CompoundBow",
                                                                      "Crossbow",
                                                                      "MK3A1",
                                                                      "TwinBarrelM79",
                                                                      "TsKIBS00SVU",
                                                                      "RPG7",
                                                                      "PKPPECHENEG",
                                                                      "M61Vulcan",
                                                                      "50Caliber",
                                                                      "SpecialTwinBarrel",
                                                                      "SpecialTsKIBS00SVU"};
// The order sets both the browsing order and the dictionary positions. With 22 primary weapons
// before it, "Glock19" has position 22, so adding a primary weapon shifts the classes of these and
// of the equipment.
const std::vector<std::string> GunSelectScripts::secondaryWeaponList = {
    "Glock19", "HK45", "DesertEagle", "357Magnum", "TacticalShield", "Special357Magnum"};
// These come last in the dictionary, at positions 28 to 30.
const std::vector<std::string> GunSelectScripts::equipmentsItemList = {"FragGrenade", "RemoteC4", "Medkit"};

void GunSelectScripts::InitWeaponData() {
    // Emptied first, because Add ignores known names and a second call would otherwise keep the
    // old upgraders.
    gunWeaponUpgraders->Clear();
    for (const auto* list : {&primaryWeaponList, &secondaryWeaponList, &equipmentsItemList}) {
        for (const std::string& name : *list) {
            auto upgrader = std::make_shared<GunWeaponUpgrader>(name);
            // The static parameters come before the saved state, since LoadData may need the
            // default ammo they hold.
            upgrader->LoadDataFromDisk();
            upgrader->LoadData();
            gunWeaponUpgraders->Add(name, std::move(upgrader));
        }
    }
}

}  // namespace economy

namespace economy {

// --- the screen's life --------------------------------------------------------------------------

void GunSelectScripts::Awake() {
    foundation::DataManager* owner = Owner();
    // The fallbacks give the bars a usable scale when no progress owner exists yet.
    const float killTime = owner ? owner->killTimeAbsolute : 8;
    const float fireRateMax = owner ? owner->fireRateAbsolute : 150;
    const float reloadMax = owner ? owner->reloadSpeedAbsolute : 1.7f;
    SetBarMax(power, killTime);
    // The second set of bars shows the next level and shares the scale of the first, so the two
    // can be compared by length. The clip bars are missing here because their scale changes with
    // the weapon.
    SetBarMax(power2, killTime);
    SetBarMax(fireRate, fireRateMax);
    SetBarMax(fireRate2, fireRateMax);
    SetBarMax(reload, reloadMax);
    SetBarMax(reload2, reloadMax);
    engine::Ref<GunSelectScripts> self(this);
    // The class text is translated when it is written, so it has to be written again on a change
    // of language. The handle is kept for OnDestroy to remove the callback.
    languageWatch_ = engine::Device::Current().Texts().OnLanguageChanged([self] {
        if (self) self->GunClassInformationSet();
    });
}

void GunSelectScripts::OnDestroy() {
    if (languageWatch_ >= 0) engine::Device::Current().Texts().RemoveLanguageChanged(languageWatch_);
    // The value -1 marks that no callback is registered, so it is not removed twice.
    languageWatch_ = -1;
}

void GunSelectScripts::OnEnable() { services::Analytics::LogScreenView("EquipmentDetail"); }

void GunSelectScripts::OnDisable() {
    if (engine::Image* shield = lockWeaponLevelShield.Get()) foundation::ReleaseMenuSprite(shield);
    // With the name left in place, GunSelectButton would take the same weapon for already selected
    // on the next opening and return before refreshing anything.
    gunName.clear();
    // A screen on its way out (the game closing) makes no model: its scene may be gone already.
    if (Object().IsDestroying()) return;
    // Whatever was being browsed, the stand goes back to the equipped primary weapon when the
    // screen closes.
    if (foundation::DataManager* owner = Owner()) SwapModel(owner->Gamedata().equipedPrimaryGunName);
}

void GunSelectScripts::EnableInUi() {
    Object().SetActive(true);
    OnPrimaryWeaponButtonClicked();
    frontend::MainMenuManager* hub = Hub();
    if (!hub) return;
    engine::Ref<GunSelectScripts> self(this);
    // Back closes this screen and then opens the menu. The hub is looked up again at the press,
    // since the pointer above may be out of date by then.
    hub->SetBackButtonPressEvent(
        [self] {
            if (self) self->DisableInUi();
            if (frontend::MainMenuManager* menu = Hub()) menu->EnableInUi();
        },
        false);
}

void GunSelectScripts::DisableInUi() { Object().SetActive(false); }

// --- tabs and browsing --------------------------------------------------------------------------

void GunSelectScripts::HeaddingButtonManager(engine::Color primaryColour, engine::Color secondaryColour,
                                             engine::Color equipmentColour) {
    auto paint = [](const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& label,
                    engine::Color colour) {
        if (engine::Button* b = button.Get())
            if (auto* image = b->GetComponent<engine::Image>()) image->color = colour;
        if (engine::Text* t = label.Get()) t->color = colour;
    };
    paint(primaryWeapon, primaryText, primaryColour);
    paint(secondaryWeapon, secondaryText, secondaryColour);
    paint(equipment, equipmenText, equipmentColour);
}

void GunSelectScripts::SelectTab(const char* key, const std::string& weapon) {
    // The key is stored first: the heading colours just below and GunSelectButton both ask OnTab
    // which tab is open.
    weaponTypeKey = key;
    const engine::Color white = engine::Color::White();
    HeaddingButtonManager(OnTab(kPrimaryTab) ? selectedChatagoryColor : white,
                          OnTab(kSecondaryTab) ? selectedChatagoryColor : white,
                          OnTab(kEquipmentTab) ? selectedChatagoryColor : white);
    GunSelectButton(weapon);
}

void GunSelectScripts::OnPrimaryWeaponButtonClicked() {
    foundation::DataManager* owner = Owner();
    // The tab opens on the equipped weapon; without a progress owner the first of the list stands
    // in.
    SelectTab(kPrimaryTab, owner ? owner->Gamedata().equipedPrimaryGunName : primaryWeaponList.front());
}

void GunSelectScripts::OnSecondaryWeaponButtonClicked() {
    foundation::DataManager* owner = Owner();
    SelectTab(kSecondaryTab, owner ? owner->Gamedata().equipedSecondaryGunName : secondaryWeaponList.front());
}

void GunSelectScripts::OnEquipmentButtonClicked() { SelectTab(kEquipmentTab, kFirstEquipment); }

const std::vector<std::string>* GunSelectScripts::TabList() const {
    if (OnTab(kPrimaryTab)) return &primaryWeaponList;
    if (OnTab(kSecondaryTab)) return &secondaryWeaponList;
    if (OnTab(kEquipmentTab)) return &equipmentsItemList;
    return nullptr;
}

void GunSelectScripts::Browse(int step) {
    const std::vector<std::string>* list = TabList();
    if (!list || list->empty()) return;
    const int count = static_cast<int>(list->size());
    const auto found = std::find(list->begin(), list->end(), gunName);
    // The remainder of a negative number is negative in C++, hence the added count: with 6
    // weapons, stepping back from 0 gives -1, then 5, and stepping on from 5 gives 6, then 0.
    auto wrap = [count](int i) { return ((i % count) + count) % count; };
    // A selection that is not in this tab's list starts over at its first entry, without taking
    // the step.
    int index = found == list->end() ? 0 : wrap(static_cast<int>(found - list->begin()) + step);
    foundation::DataManager* owner = Owner();
    // Specials the player does not own are passed over in the direction of the step. If the last
    // two of the 22 primary weapons are such specials, going on from index 19 tries 20 and 21 and
    // lands on 0.
    if (!OnTab(kEquipmentTab) && owner) {
        const auto& specials = owner->specialGunName;
        const foundation::GameData& g = owner->Gamedata();
        auto hidden = [&](const std::string& name) {
            return std::find(specials.begin(), specials.end(), name) != specials.end() && !g.Unlockgun.Contains(name);
        };
        // At most one lap: a tab of nothing but hidden specials stays where it is.
        for (int passed = 0; passed < count && hidden((*list)[index]); ++passed) index = wrap(index + step);
    }
    GunSelectButton((*list)[index]);
}

void GunSelectScripts::NextGunButtonSelect() { Browse(+1); }

void GunSelectScripts::PreviousGunButtonSelect() { Browse(-1); }

// --- selecting ----------------------------------------------------------------------------------

void GunSelectScripts::SwapModel(const std::string& name) {
    if (engine::SceneObject* shown = currentGun.Get()) {
        // The next model takes over this rotation, so the view does not jump back when the player
        // changes weapons.
        oldGunRotation = shown->GetTransform().LocalEulerAngles();
        // The unloader is a component of the model, so it has to run before the model is
        // destroyed.
        if (auto* unloader = shown->GetComponent<foundation::AssetUnloader>()) unloader->UnloadAllRelatedAssets();
        engine::Destroy(*shown);
        currentGun = nullptr;
    }
    // Equipment has no model of its own.
    gunPrefab = nullptr;
    engine::Resources& assets = engine::Device::Current().Assets();
    const std::string path = kModelFolder + name;
    // Without a model under this name the stand stays empty, as the old one is gone by now.
    if (!assets.Exists(path)) return;
    gunPrefab = assets.LoadTemplate(path);
    if (!gunPrefab) return;
    // The copy hangs under the stand, so the position and the angles set next are relative to it.
    engine::SceneObject& copy = engine::Instantiate(*gunPrefab, gunStand.Get());
    copy.GetTransform().SetLocalPosition({});
    copy.GetTransform().SetLocalEulerAngles(oldGunRotation);
    // A shop model is for looking at: it is never a pickup.
    if (auto* pickup = copy.GetComponent<::weapons::WeaponForPickUp>()) pickup->SetEnabled(false);
    copy.SetActive(true);
    currentGun = &copy;
}

void GunSelectScripts::GunClassInformationSet() {
    // A language change can arrive while nothing is selected, as after OnDisable.
    if (gunName.empty()) return;
    // An unknown weapon falls back to position 0 and shows the first class.
    const int position = std::max(gunWeaponUpgraders->Position(gunName), 0);
    if (position >= static_cast<int>(gunClassInfo.size())) return;
    Write(gunClassText, engine::Device::Current().Texts().Get(gunClassInfo[position]));
}

void GunSelectScripts::GunSelectButton(const std::string& name) {
    // Pressing the selected weapon again would only destroy and load the same model.
    if (name == gunName) return;
    // Set before the calls below, because GunClassInformationSet reads the member and not the
    // argument.
    gunName = name;
    SwapModel(name);
    GunClassInformationSet();
    // Comes before the count below: its LoadData brings the upgrader's ammo up to the save.
    GunInformationTableSet(name);
    ShowRentTimerText(name);
    if (OnTab(kEquipmentTab)) {
        foundation::DataManager* owner = Owner();
        int count = 0;
        if (name == kMedkit) {
            count = owner ? owner->Gamedata().MedKit() : 0;
        } else if (GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(name)) {
            count = upgrader->ammo;
        }
        Write(explosiveAmmo, "x" + std::to_string(count));
        Show(explosiveAmmo, true);
    } else {
        Show(explosiveAmmo, false);
    }
    // The buttons follow ownership and level and take no account of a running upgrade step, so the
    // timer text comes after them, here and in OnEquipButtonPressed.
    ButtonHideShowManager(name);
    ShowUpgradeTimerText(name);
    SetFreeOffer(name);
}

void GunSelectScripts::GunInformationTableSet(const std::string& name) {
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(name);
    foundation::DataManager* owner = Owner();
    if (!upgrader || !owner) return;
    upgrader->LoadData();
    const bool weapon = !OnTab(kEquipmentTab);
    // Equipment has no stats or levels, so whole groups are hidden, labels included.
    for (const auto* bar : {&power, &clip, &fireRate, &reload}) ShowParent(*bar, weapon);
    ShowParent(gunUpgradeLevelNo, weapon);
    if (weapon) {
        const float killTime = owner->killTimeAbsolute;
        const foundation::WeaponUpgradeParameters& current = upgrader->GetCurrentLevelUpgradeParameters();
        const foundation::WeaponUpgradeParameters& last = upgrader->GetlastLevelUpgradeParameters();
        // A shorter kill time means a longer bar: with a maximum of 8, a weapon that needs 3 shows
        // 5.
        SetBar(power, killTime - current.killTime);
        SetBarMax(clip, static_cast<float>(last.clipsize));
        SetBar(clip, static_cast<float>(current.clipsize));
        SetBar(fireRate, current.fireRate);
        SetBar(reload, current.reloadSpeed);
        // At the top the next level's bars repeat the current ones.
        const foundation::WeaponUpgradeParameters* next = &current;
        if (upgrader->upgradeLevel + 1 < upgrader->StepCount()) {
            next = &upgrader->GetNextUpgradeParameters();
            const int freeUpgrades = owner->Gamedata().FreeGunUpgrade();
            // Price and count of free upgrades belong to two different buttons, of which
            // ButtonHideShowManager shows one, so only the matching text is written.
            if (freeUpgrades < 1)
                Write(gunUpgradePrice, " " + std::to_string(next->price));
            else
                Write(freeUpgradeValue, ": " + std::to_string(freeUpgrades));
        }
        SetBar(power2, killTime - next->killTime);
        SetBarMax(clip2, static_cast<float>(last.clipsize));
        SetBar(clip2, static_cast<float>(next->clipsize));
        SetBar(fireRate2, next->fireRate);
        SetBar(reload2, next->reloadSpeed);
        Write(gunUpgradeLevelNo,
              std::to_string(upgrader->upgradeLevel + 1) + "/" + std::to_string(upgrader->StepCount()));
        // Takes back the group shown above for a weapon without steps, where the text would read
        // "0/0".
        ShowParent(gunUpgradeLevelNo, upgrader->StepCount() > 0);
        Write(gunRentPrice, " " + std::to_string(upgrader->weaponUnlockParameters->rentPrice));
    }
    const std::string shown = DisplayName(name);
    Write(gunNameText, shown);
    Write(mainGunNameText, shown);
    Write(gunBuyPrice, " " + std::to_string(upgrader->weaponUnlockParameters->price));
}

void GunSelectScripts::ButtonHideShowManager(const std::string& name) {
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(name);
    foundation::DataManager* owner = Owner();
    if (!upgrader || !owner) return;
    upgrader->LoadData();
    const foundation::GameData& g = owner->Gamedata();
    // All flags start false and are applied together at the end, so each call sets every button
    // and none is left over from the weapon before.
    bool buy = false, equip = false, upgrade = false, rent = false, locked = false, equipped = false,
         freeUpgrade = false;
    if (OnTab(kEquipmentTab)) {
        buy = true;
    } else if (!g.Unlockgun.Contains(name)) {
        const int level = g.Level();
        const int fixedLevel = upgrader->weaponUnlockParameters->fixedLevel;
        if (level < fixedLevel) {
            locked = true;
            // At player level 5, a weapon for level 8 can be rented because 8 <= 5 + 3, while one
            // for level 9 only shows its lock.
            rent = fixedLevel <= level + kRentLevelsAhead;
            Write(lockWeaponLevel, std::to_string(fixedLevel));
            if (engine::Image* shield = lockWeaponLevelShield.Get())
                foundation::ShowMenuSprite(*shield, kMedalFolder + std::to_string(fixedLevel));
        } else {
            buy = true;
            rent = true;
        }
    } else {
        equipped = name == g.equipedPrimaryGunName || name == g.equipedSecondaryGunName;
        equip = !equipped;
        const bool rented = g.RentgunsList.Contains(name);
        // With 5 steps, level 4 is the top; with none, even the base weapon at -1 is, since 0 >=
        // 0.
        const bool top = upgrader->upgradeLevel + 1 >= upgrader->StepCount();
        if (!rented && !top) {
            // One free upgrade is enough to replace the paid button, so the two are never shown
            // together.
            freeUpgrade = g.FreeGunUpgrade() >= 1;
            upgrade = !freeUpgrade;
        }
    }
    Show(buyButton, buy);
    Show(equipButton, equip);
    Show(upgradeButton, upgrade);
    Show(rentButton, rent);
    Show(lockWeaponBuy, locked);
    Show(equippedImage, equipped);
    Show(freeUpgradeButton, freeUpgrade);
}

// An owned weapon gets the gold offer. One not owned gets the cash offer, unless it is rented or
// past its last step, which hides the offer altogether.
void GunSelectScripts::SetFreeOffer(const std::string& name) {
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(name);
    foundation::DataManager* owner = Owner();
    if (!upgrader || !owner) return;
    const foundation::GameData& g = owner->Gamedata();
    if (g.Unlockgun.Contains(name)) {
        Show(freeCashGold, true);
        Show(freeGold, true);
        Show(freeCash, false);
        // True stands for gold here, whatever the name suggests: OnFreeButtonClicked passes it on
        // as the gold flag.
        isFreeCash = true;
    } else if (upgrader->upgradeLevel >= upgrader->StepCount() || g.RentgunsList.Contains(name)) {
        Show(freeCashGold, false);
    } else {
        Show(freeCashGold, true);
        Show(freeGold, false);
        Show(freeCash, true);
        isFreeCash = false;
    }
}

// --- buying and equipping -----------------------------------------------------------------------

void GunSelectScripts::OnBuyButtonPressed() {
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(gunName);
    if (!upgrader || !Owner()) return;
    if (OnTab(kEquipmentTab))
        BuyEquipment(*upgrader);
    else if (OnTab(kPrimaryTab) || OnTab(kSecondaryTab))
        BuyWeapon(*upgrader);
}

void GunSelectScripts::BuyWeapon(GunWeaponUpgrader& upgrader) {
    foundation::DataManager& owner = *Owner();
    foundation::GameData& g = owner.Gamedata();
    // A copy, so that the panel, the log and the unlock all get the weapon that was paid for, even
    // if the selection changes on the way.
    const std::string name = gunName;
    // A second press before the buttons change must not charge again for what is owned.
    if (g.Unlockgun.Contains(name)) return;
    const int price = upgrader.weaponUnlockParameters->price;
    // Cash equal to the price is enough and leaves 0.
    if (g.Cash() < price) {
        OpenNotEnoughCash();
        return;
    }
    g.SetCash(g.Cash() - price);
    g.Unlockgun.Add(name, true);
    // Payment and ownership are saved together, before any call that touches the screen.
    owner.SaveDataProcess(false);
    OnGunUnlocked(name);
    ButtonHideShowManager(name);
    OpenPurchasePanel(name);
    services::Analytics::LogGunPurchase(name, g.Level());
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get())
        cloud->SynchronizeCognitoData(nullptr, true);
}

void GunSelectScripts::BuyEquipment(GunWeaponUpgrader& upgrader) {
    // The count to be raised has to be the saved one, not whatever the upgrader held from an
    // earlier look.
    upgrader.LoadData();
    if (gunName == kMedkit) {
        frontend::MainMenuManager* hub = Hub();
        if (hub && explosiveAmmo) hub->OnMedKitPurchase(*explosiveAmmo);
        return;
    }
    foundation::DataManager& owner = *Owner();
    foundation::GameData& g = owner.Gamedata();
    const int price = upgrader.ammoParameters->ammoPrice;
    if (g.Cash() < price) {
        OpenNotEnoughCash();
        return;
    }
    g.SetCash(g.Cash() - price);
    upgrader.ammo += 1;
    // The table has to follow the upgrader: the next LoadData reads the count from there and would
    // otherwise undo the purchase.
    g.ammoCount.AddOrUpdate(gunName, upgrader.ammo);
    Write(explosiveAmmo, "x" + std::to_string(upgrader.ammo));
    owner.SaveDataProcess(false);
    services::Analytics::LogGunPurchase(gunName, g.Level());
}

void GunSelectScripts::OnEquipButtonPressed() {
    foundation::DataManager* owner = Owner();
    if (!owner || gunName.empty()) return;
    foundation::GameData& g = owner->Gamedata();
    const bool rented = g.RentgunsList.Contains(gunName);
    if (OnTab(kPrimaryTab)) {
        g.equipedPrimaryGunName = gunName;
        // A rented weapon takes the slot but is not noted here, so the last weapon equipped
        // without a rental stays on record as the one to return to.
        if (!rented) g.preEquipedPrimaryGunName = gunName;
    } else if (OnTab(kSecondaryTab)) {
        g.equipedSecondaryGunName = gunName;
        if (!rented) g.preEquipedSecondaryGunName = gunName;
    }
    owner->SaveDataProcess(true);
    services::Analytics::LogEquippedGun(gunName, g.Level());
    ButtonHideShowManager(gunName);
    ShowUpgradeTimerText(gunName);
}

void GunSelectScripts::OpenPurchasePanel(const std::string& name) {
    engine::SceneObject* panel = afterGunPurchasePanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    engine::Transform& t = panel->GetTransform();
    // The panel is read by child order: picture, caption, button. A missing child gives null, and
    // each use below tests for that.
    auto child = [&t](int i) -> engine::SceneObject* { return i < t.ChildCount() ? &t.GetChild(i).Object() : nullptr; };
    engine::SceneObject* picture = child(0);
    engine::SceneObject* caption = child(1);
    engine::SceneObject* button = child(2);
    if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr)
        foundation::ShowMenuSprite(*image, kPictureFolder + name);
    if (auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr) text->text = name;
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr)
        foundation::ShowMenuSprite(*image, kPanelButtonSprite);
    // The caption and the button come once the flash is over.
    if (caption) caption->SetActive(false);
    if (button) button->SetActive(false);
    // The flash may end after the panel is gone, so the callback holds references that can be
    // tested instead of plain pointers.
    engine::Ref<engine::SceneObject> shownCaption(caption), shownButton(button);
    auto reveal = [shownCaption, shownButton] {
        if (shownButton) shownButton->SetActive(true);
        if (shownCaption) shownCaption->SetActive(true);
    };
    if (auto* flash = panel->GetComponent<foundation::FlashAnimation>()) {
        // Set before the start, so that the callback is in place however short the flash is; a
        // panel without a flash reveals both at once.
        flash->afterAnimation = reveal;
        flash->StartAnimation();
    } else {
        reveal();
    }
}

void GunSelectScripts::OnOkButtonClick() {
    engine::SceneObject* panel = afterGunPurchasePanel.Get();
    if (!panel) return;
    engine::Transform& t = panel->GetTransform();
    // The button is the third child, at index 2, so at least three are needed.
    if (t.ChildCount() > 2)
        if (frontend::MainMenuManager* hub = Hub())
            hub->UnloadResourceImage(t.GetChild(2).Object().GetComponent<engine::Image>());
    panel->SetActive(false);
}

// --- the free video -----------------------------------------------------------------------------

void GunSelectScripts::OnFreeButtonClicked() {
    services::Analytics::LogEvent(kFreeVideoTag);
    engine::Ref<GunSelectScripts> self(this);
    // Taken at the press: selecting another weapon sets isFreeCash anew, and the reward must match
    // the offer that was accepted.
    const bool gold = isFreeCash;
    frontend::PlayRewardedVideo(
        [self, gold] {
            if (self) self->GiveFreeReward(gold);
        },
        kFreeVideoTag, true);
}

void GunSelectScripts::GiveFreeReward(bool gold) {
    // Captures only the flag and looks the owner up when it runs, because it is handed to the
    // popup and may run after this method has returned.
    auto credit = [gold] {
        foundation::DataManager* owner = Owner();
        if (!owner) return;
        foundation::GameData& g = owner->Gamedata();
        if (gold)
            g.SetGold(g.Gold() + owner->watchVideoGold);
        else
            g.SetCash(g.Cash() + owner->watchVideoCash);
    };
    frontend::MainMenuManager* hub = Hub();
    frontend::WatchVideoRewardsPopup* popup = hub ? hub->watchVideoRewardsPopup.Get() : nullptr;
    if (popup) {
        if (gold)
            popup->OpenGoldRewardPopup(credit, kShownVideoGold, false);
        else
            popup->OpenCashRewardPopup(credit, kShownVideoCash, false);
        // The flash follows the currency paid and waits for the popup to close; the hub is looked
        // up at that time.
        popup->methodAfterClose = [gold] {
            if (frontend::MainMenuManager* menu = Hub()) PlayFlash(gold ? menu->goldAnim : menu->cashAnim);
        };
    } else {
        // Without a popup there is nobody to hand the reward to, so it is credited at once and the
        // save below includes it.
        credit();
    }
    if (foundation::DataManager* owner = Owner()) owner->SaveDataProcess(false);
}

}  // namespace economy
