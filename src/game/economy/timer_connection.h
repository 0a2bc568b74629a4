#pragma once
// The keepers of weapon rentals and timed upgrade steps, their countdowns on the weapon screen and
// the upgrade result popup. Rental expiries are kept under "unlocktime" + weapon, running upgrade
// steps under "unlockupgradetime" + weapon, both as UTC times in the save file.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace economy {

class GunWeaponUpgrader;

/// The menu's keeper of rentals.
class TimerConnection : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<TimerConnection>> Instance;

    /// Ends the rental of each listed weapon: deletes its "unlocktime" key, removes it from the
    /// unlocked and rented lists, re-equips what it replaced and saves compulsorily.
    /// The progress owner calls it through EndRentals while no timer exists.
    static void LockItems(const std::vector<std::string>* weaponNames);

    /// Takes Instance when no live keeper holds it.
    void Awake() override;
    /// Starts the rent watcher after two end-of-frame points.
    void Start() override;

    /// Stores the rental's expiry and, when the weapon screen shows it, starts its countdown.
    void UnlockItem(const std::string& itemname, engine::DateTime unlocktime);
    /// Ends one rental.
    void LockItem(const std::string& itemname) { DeleteUnlockItem(itemname); }
    /// Ends a rental: key, lists, the weapon it replaced equipped again, saved.
    void DeleteUnlockItem(const std::string& name);
    /// Stores the expiry under "unlocktime" + name.
    static void SaveUnlockItem(const std::string& name, engine::DateTime unlocktime);
    /// The stored expiry, if any.
    static std::optional<engine::DateTime> UnlockTimeOf(const std::string& name);

private:
    /// Ends what has no expiry, then passes over the rentals, one a frame, until none is left.
    static engine::Sequence InternetTimeChecker(engine::Ref<TimerConnection> self);
    static engine::Sequence StartWatcher(engine::Ref<TimerConnection> self);
};

/// The rent countdowns of the weapon screen: each start runs a sequence of its own until its expiry.
/// It sits on the weapon screen's object.
class CheckRentTimer : public engine::Behaviour {
public:
    void StartRentTime(engine::DateTime expiry, const std::string& gunName);

    /// "mm:ss", or "mmm:ss" past 99 minutes.
    static std::string FormatRemaining(engine::TimeSpan remaining);

private:
    static engine::Sequence TimeWatch(engine::Ref<CheckRentTimer> self, engine::DateTime expiry, std::string gunName);
};

/// The menu's keeper of running upgrade steps.
class TimerUpgrader : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<TimerUpgrader>> Instance;

    // TODO: issue 11 builds the upgrade steps' keeper (Awake takes Instance, Start runs the check).
    void UnlockItem(const std::string& itemname, engine::DateTime end) {}
    void LockItem(const std::string& itemname) {}
    void DeleteUnlockItem(const std::string& name) {}
    void MinusTimeFromUpgradeTimer(const std::string& gunName) {}
    void ClearTimerForPaidUpgrade(const std::string& gunName) {}
};

/// The one upgrade countdown of the weapon screen.
class CheckUpgradeTimer : public engine::Behaviour {
public:
    engine::SequenceHandle timer_id;
    bool isTimerStarted = false;

    // TODO: issue 11 builds the upgrade countdown.
    /// Replaces the running countdown.
    void StartRentTime(engine::DateTime end, const std::string& gunName) {}
    void StopRentTimer() {}
};

/// The animated popup of a completed upgrade step.
class GunUpgradePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Image> gunImage, circleImage;
    engine::Ref<engine::Text> gunNameText, gunUpgradeLevelText, gunClassText;
    engine::Ref<engine::Slider> powerSlider, clipSlider, firerateSlider, reloadSlider;
    engine::Ref<engine::Button> equipedButton;
    float completeAnimationTime = 1;
    float completeSliderTime = 1;
    std::string gName;
    GunWeaponUpgrader* weaponUpgrader = nullptr;

    // TODO: issue 11 builds the result popup.
    void SetUpgradeValueValues(const std::string& gunName) {}
    void GunUpgardedSuceesfully(const std::string& gunName) {}
    void EquipedButtonClick() {}
    void OnCloseButtonClick() {}
};

}  // namespace economy
