#pragma once
// The weapon screen of the menu and the per-weapon menu state it owns: browsing the three tabs,
// buying, renting, upgrading and equipping, and the events that missions and the match listen to.
// The rental and upgrade keepers live in timer_connection.h.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace economy {

class CheckRentTimer;
class CheckUpgradeTimer;
class GunUpgradePopup;

/// The menu's state of one weapon: its catalogue records, its upgrade level and its ammunition.
/// The records are the catalogue's own, never copies; until LoadDataFromDisk they are empty ones.
/// Two upgraders are equal when they name the same weapon.
class GunWeaponUpgrader {
public:
    std::string gunName;
    int upgradeLevel = -1;                                             ///< the last step bought; -1 is the base weapon
    int ammo = 0;                                                      ///< ammunition owned (equipment items)
    const foundation::WeaponUpgradeData* weaponUpgradeData = nullptr;  ///< null until loaded
    const std::vector<foundation::WeaponUpgradeParameters>* weaponUpgardes = &noSteps_;
    const foundation::WeaponUpgradeParameters* defaultParameters = &baseStep_;
    const foundation::WeaponUnlockParameters* weaponUnlockParameters = &noUnlock_;
    const foundation::AmmoParameters* ammoParameters = &noAmmo_;

    explicit GunWeaponUpgrader(std::string name) : gunName(std::move(name)) {}
    GunWeaponUpgrader(const GunWeaponUpgrader&) = delete;
    GunWeaponUpgrader& operator=(const GunWeaponUpgrader&) = delete;
    bool operator==(const GunWeaponUpgrader& other) const { return gunName == other.gunName; }

    int StepCount() const { return static_cast<int>(weaponUpgardes->size()); }

    /// Points the records at the catalogue entry of `gunName`; without one they stay empty.
    void LoadDataFromDisk();
    /// Reads the saved ammunition (creating the entry with the catalogue default) and level.
    void LoadData();
    const foundation::WeaponUpgradeParameters& GetCurrentLevelUpgradeParameters() const;
    /// The next step, or the top one when none is left; there must be at least one step.
    const foundation::WeaponUpgradeParameters& GetNextUpgradeParameters() const;
    const foundation::WeaponUpgradeParameters& GetlastLevelUpgradeParameters() const;
    const foundation::WeaponUpgradeParameters& GetUpgradeParametersofLevel(int level) const;
    /// Records one bought step, saves, and gives the step reached.
    const foundation::WeaponUpgradeParameters& GotoNextUpgrade();
    /// Undoes one bought step and saves.
    void ReverseGunUpgrade();

private:
    std::vector<foundation::WeaponUpgradeParameters> noSteps_;
    foundation::WeaponUpgradeParameters baseStep_{.reloadSpeed = 1};
    foundation::WeaponUnlockParameters noUnlock_;
    foundation::AmmoParameters noAmmo_;
};

/// Weapon name to upgrader, in the order the names were added: the primary list, the secondary
/// list, then the equipment list, so a name's position is its place in the three joined.
class GunWeaponUpgraderDictionary {
public:
    using Entry = std::pair<std::string, std::shared_ptr<GunWeaponUpgrader>>;
    using const_iterator = std::vector<Entry>::const_iterator;

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator find(std::string_view name) const;
    /// The upgrader of that weapon, or null.
    GunWeaponUpgrader* Get(std::string_view name) const;
    /// The weapon's position in the enumeration, or -1.
    int Position(std::string_view name) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }
    void Add(std::string name, std::shared_ptr<GunWeaponUpgrader> upgrader);

private:
    std::vector<Entry> entries_;
};

/// The weapon screen.
class GunSelectScripts : public engine::Behaviour {
public:
    static const std::vector<std::string> primaryWeaponList;
    static const std::vector<std::string> secondaryWeaponList;
    static const std::vector<std::string> equipmentsItemList;

    /// The hub keeps the same object; it is cleared and refilled in place, never replaced.
    std::shared_ptr<GunWeaponUpgraderDictionary> gunWeaponUpgraders = std::make_shared<GunWeaponUpgraderDictionary>();
    std::vector<std::string> gunClassInfo;  ///< a class term per weapon, in dictionary order

    // Events: each raised through the method of the same name below.
    engine::Event<void(const std::string&)> upgradeWeapon;
    engine::Event<void(const std::string&)> gunUnlocked;
    engine::Event<void(const std::string&)> gunRented;
    engine::Event<void(const std::string&, int)> gunUpgraded;

    std::string gunName;  ///< the weapon shown; empty while hidden
    /// The tab: "PrimaryWeapon", "SecondaryWeapon" or "Equipment"; empty before the first opening.
    std::string weaponTypeKey;
    bool isFreeCash = false;                      ///< the free-video offer: true for gold, false for cash
    engine::Ref<engine::SceneObject> currentGun;  ///< the model shown
    engine::SceneObject* gunPrefab = nullptr;     ///< its template, kept by the resources
    engine::Vector3 oldGunRotation;
    engine::Color selectedChatagoryColor = engine::Color::White();

    // Tabs.
    engine::Ref<engine::Button> primaryWeapon, secondaryWeapon, equipment;
    engine::Ref<engine::Text> primaryText, secondaryText, equipmenText;
    // Stat bars of the current and of the next level.
    engine::Ref<engine::Slider> power, clip, fireRate, reload;
    engine::Ref<engine::Slider> power2, clip2, fireRate2, reload2;
    // Texts.
    engine::Ref<engine::Text> gunNameText, mainGunNameText, gunClassText, gunUpgradeLevelNo, gunBuyPrice, gunRentPrice,
        gunUpgradePrice, freeUpgradeValue, lockWeaponLevel, explosiveAmmo, rentTimer, upgradeTimer,
        instantDeliveryPrice;
    // Buttons.
    engine::Ref<engine::Button> buyButton, rentButton, upgradeButton, freeUpgradeButton, equipButton, skip10Min,
        instantDelivery, freeCashGold, nextButton, previousButton;
    // Images.
    engine::Ref<engine::Image> lockWeaponBuy, lockWeaponLevelShield, equippedImage, rentTimerCircle, upgradeTimerCircle,
        freeGold, freeCash;
    engine::Ref<engine::SceneObject> afterGunPurchasePanel;
    engine::Ref<GunUpgradePopup> gunUpgradePopup;
    engine::Ref<CheckRentTimer> checkRentTimer;
    engine::Ref<CheckUpgradeTimer> checkUpgradeTimer;

    /// Where the model of the weapon shown stands in the menu scene; the scene's backdrop sets it
    /// again with each load of the menu. Without one the model is made at the scene's root.
    engine::Ref<engine::Transform> gunStand;

    /// Rebuilds `gunWeaponUpgraders` in place from the three lists and the progress record.
    void InitWeaponData();
    /// Shows the screen on the primary tab and chains its back action.
    void EnableInUi();
    void DisableInUi();
    /// Selects and shows a weapon; the one already shown changes nothing.
    void GunSelectButton(const std::string& name);
    /// Colours each tab's button image and label.
    void HeaddingButtonManager(engine::Color primary, engine::Color secondary, engine::Color equipment);
    /// Writes the class of the weapon shown in the current language.
    void GunClassInformationSet();

    void OnPrimaryWeaponButtonClicked();
    void OnSecondaryWeaponButtonClicked();
    void OnEquipmentButtonClicked();
    void NextGunButtonSelect();
    void PreviousGunButtonSelect();
    /// Buys the weapon shown with cash, or one unit of the equipment item shown.
    void OnBuyButtonPressed();
    void OnEquipButtonPressed();
    /// Closes the purchase panel.
    void OnOkButtonClick();
    /// Cash or gold for a rewarded video.
    void OnFreeButtonClicked();
    /// Rents the weapon shown for cash and equips it.
    void OnRentButtonPressed();
    /// Starts the next step of the weapon shown, when it is owned and no step of it runs.
    void OnUpgradeButtonPressed();
    /// Completes the running step of the weapon shown for its gold price again.
    void OnInstantDeliveryButtonPressed();
    /// Takes minutes off the running step of the weapon shown for a rewarded video.
    void OnSkip10MinuteButtonPressed();

    /// Which of buy, equip, upgrade, rent, the lock and the equipped mark the weapon gets.
    void ButtonHideShowManager(const std::string& name);
    /// The stat bars, level, prices and names of the weapon.
    void GunInformationTableSet(const std::string& name);
    /// Shows the countdown of a rented weapon and starts it, or hides it for one not rented.
    void ShowRentTimerText(const std::string& name);
    /// Shows the rent countdown with a full ring, or hides it.
    void ShowRentCountdown(bool on);
    /// Hides the upgrade ring, and restarts its countdown when the weapon's step runs.
    void ShowUpgradeTimerText(const std::string& name);
    /// Starts one step: a free upgrade or an immediate step completes at once, a timed one is paid
    /// and its end stored.
    void GunUpgradeProcess(const std::string& name, GunWeaponUpgrader& upgrader);
    /// Completes one step: the popup when the screen is shown, the level raised and the events.
    void EndGunUpgradeTimer(const std::string& name);

    void OnUpgradeWeapon(const std::string& name) { upgradeWeapon.Invoke(name); }
    void OnGunUnlocked(const std::string& name) { gunUnlocked.Invoke(name); }
    void OnGunRented(const std::string& name) { gunRented.Invoke(name); }
    void OnGunUpgraded(const std::string& name, int level) { gunUpgraded.Invoke(name, level); }

    /// The first activation: the bar maxima and the language watch.
    void Awake() override;
    void OnEnable() override;
    /// Lets the screen go: the medal sprite, the selection, and the model back to the equipped
    /// primary weapon.
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool OnTab(const char* key) const { return weaponTypeKey == key; }
    /// The list of the open tab, or null before the first opening.
    const std::vector<std::string>* TabList() const;
    /// Steps through the open tab by +1 or -1, passing special weapons not owned.
    void Browse(int step);
    /// Replaces the model shown with the template of `name`, keeping the old one's turn.
    void SwapModel(const std::string& name);
    void SelectTab(const char* key, const std::string& weapon);
    void BuyWeapon(GunWeaponUpgrader& upgrader);
    void BuyEquipment(GunWeaponUpgrader& upgrader);
    void OpenPurchasePanel(const std::string& name);
    void SetFreeOffer(const std::string& name);
    /// Credits the free video's reward through the reward popup.
    void GiveFreeReward(bool gold);

    int languageWatch_ = -1;  ///< the language-change handler's id, or -1
};

}  // namespace economy
