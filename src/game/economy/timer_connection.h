#pragma once
// The keepers of weapon rentals and timed upgrade steps, their countdowns on the weapon screen and
// the upgrade result popup. Rental expiries are kept under "unlocktime" + weapon, running upgrade
// steps under "unlockupgradetime" + weapon, both as UTC times in the save file.

#include <memory>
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

/// The menu's keeper of running upgrade steps: a scene object of the menu. Its start checks the
/// steps that ended while the game was closed or the menu was away; the weapon screen's countdown
/// ends the others.
class TimerUpgrader : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<TimerUpgrader>> Instance;
    static constexpr const char* kKeyPrefix = "unlockupgradetime";

    /// Takes Instance unless a live keeper holds it.
    void Awake() override;
    /// Two end-of-frame points later, the start-up check runs on the frame scheduler.
    void Start() override;

    /// Stores the end of the weapon's step and starts the countdown for it.
    void UnlockItem(const std::string& itemname, engine::DateTime end);
    /// The step's end is reached: its notification is cancelled and the key deleted.
    void LockItem(const std::string& itemname);
    /// Deletes the key, if any, and then completes the step once the menu hub exists.
    void DeleteUnlockItem(const std::string& name);
    /// Moves the stored end `watchVideoToSkipMinute` minutes earlier; nothing when no step runs.
    void MinusTimeFromUpgradeTimer(const std::string& gunName);
    /// Moves the stored end into the past: to 00:00 of the last day of the month before its own.
    void ClearTimerForPaidUpgrade(const std::string& gunName);
    void SaveUnlockItem(const std::string& itemname, engine::DateTime end);

    /// The stored end of the weapon's running step, if one runs.
    static std::optional<engine::DateTime> UnlockTimeOf(const std::string& name);
    static bool IsRunning(const std::string& name) { return UnlockTimeOf(name).has_value(); }
    /// The completion sequence: waits for the menu hub, then 0.5 s, then completes the step. It
    /// belongs to no object, so a scene change in between does not lose a step already paid.
    static engine::Sequence CheckForInstance(std::string gunName);
    /// Completes every owned weapon's step whose end has passed.
    static engine::Sequence InternetTimeChecker();

private:
    static engine::Sequence StartAfterFrames(engine::Ref<TimerUpgrader> self);
};

/// The one upgrade countdown of the weapon screen; it goes on while the screen is hidden.
class CheckUpgradeTimer : public engine::Behaviour {
public:
    engine::SequenceHandle timer_id;
    bool isTimerStarted = false;

    /// Replaces the running countdown with one for the weapon's step ending at `end`.
    void StartRentTime(engine::DateTime end, const std::string& gunName);
    void StopRentTimer();

    /// The countdown text: minutes and seconds, three digits of minutes above 99.
    static std::string FormatRemaining(engine::TimeSpan remaining);

private:
    static engine::Sequence TimeWatch(engine::Ref<CheckUpgradeTimer> self, engine::DateTime end, std::string gunName);
};

/// The animated popup of a completed upgrade step. Its first child is the panel that scales in.
class GunUpgradePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Image> gunImage, circleImage;
    engine::Ref<engine::Text> gunNameText, gunUpgradeLevelText, gunClassText;
    engine::Ref<engine::Slider> powerSlider, clipSlider, firerateSlider, reloadSlider;
    engine::Ref<engine::Button> equipedButton;
    float completeAnimationTime = 1;  ///< seconds the ring takes to fill
    float completeSliderTime = 1;     ///< seconds the bars take to move
    /// The stats before the step and after it.
    float currentPower = 0, currentFireRate = 0, currentClip = 0, currentReload = 0;
    float nextPower = 0, nextFireRate = 0, nextClip = 0, nextReload = 0;
    std::string gName;
    std::shared_ptr<GunWeaponUpgrader> weaponUpgrader;

    /// The bar maxima, once.
    void Awake() override;
    /// The ring fills, then the bars move to the new stats.
    void OnEnable() override;
    void OnDisable() override;

    /// Fills the popup with the weapon's stats before the step.
    void SetUpgradeValueValues(const std::string& gunName);
    /// Opens the popup for the weapon.
    void GunUpgardedSuceesfully(const std::string& gunName);
    void EquipedButtonClick();
    void OnCloseButtonClick();

private:
    void MoveBars();
    std::string LevelText() const;
};

}  // namespace economy
