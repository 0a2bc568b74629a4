#pragma once
// The crate panel of the menu: the rent crate (cash for a short weapon rental, then a 10-minute
// cooldown), the free crate (a random reward, then 12 hours locked) and the ad crate (a random
// reward after a rewarded video), with the countdowns that sit on the rent and free selectors.

#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace frontend {
class CratePopup;
}

namespace economy {

/// The free crate's 12-hour lock, on the free crate's selector. The end is kept in the progress
/// record (LastClaimCrateDateTime, local time) and the countdown resumes whenever the selector is
/// shown, also after a restart.
class CrateTimer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> freeCrateTimerText;  ///< "Ready!" or the time left
    engine::Ref<engine::Button> freeCrateButton;   ///< the selector; the button on this object when unset
    engine::DateTime TimeLeftToOpenCrate;          ///< end of the running countdown, local time
    static constexpr double kLockHours = 12;

    /// The selector's own button when none is set; the text reads "Ready!".
    void Awake() override;
    /// Resumes the saved countdown, if one runs.
    void OnEnable() override;
    /// Locks the free crate for 12 hours, saves, and schedules the ready notice.
    void ClaimCreate();
    /// The countdown from the clock reading `now` (UTC) to TimeLeftToOpenCrate.
    engine::Sequence TimeWatch(engine::DateTime now);

private:
    void Counting();
    void Ended();
    engine::SequenceHandle countdown_;
};

/// The rent crate's 10-minute cooldown, on the rent crate's selector. The end is kept in the save
/// file under "LastRentCrateTime" (local time; missing or empty when none runs).
class RentCrateTimer : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> moneyObject;  ///< the price label, shown while the crate can be rented
    engine::Ref<engine::SceneObject> TimerObject;  ///< the countdown label, shown while the cooldown runs
    engine::Ref<engine::Text> rentCrateTimerText;  ///< "00:00:00" or the time left
    engine::Ref<engine::Button> rentCrateButton;   ///< the selector; the button on this object when unset
    engine::DateTime TimeLeftToOpenRentCrate;      ///< end of the running cooldown, local time
    engine::DateTime LastClaimRentCrateDateTime;   ///< the saved end; empty when none runs
    static constexpr double kLockMinutes = 10;
    static constexpr const char* kSaveKey = "LastRentCrateTime";

    void Awake() override;
    /// Loads the saved end and resumes the cooldown, if one runs.
    void OnEnable() override;
    /// Locks the rent crate for 10 minutes and saves the end.
    void ClaimCreate();
    engine::Sequence TimeWatch(engine::DateTime now);

    /// The saved end of the cooldown; empty when none runs.
    static engine::DateTime SavedEnd();
    /// A cooldown runs: its saved end lies ahead.
    static bool Locked();

private:
    void Counting();
    void Ended();
    engine::SequenceHandle countdown_;
};

/// The crate panel's screen.
class CrateScript : public engine::Behaviour {
public:
    static constexpr int kRentCrate = 0;
    static constexpr int kFreeCrate = 1;
    static constexpr int kAdCrate = 2;

    /// The selectors, rent (0), free (1), ad (2). Each has two children: its normal look and its
    /// selected look. The rent selector carries the RentCrateTimer, the free one the CrateTimer.
    std::vector<engine::Ref<engine::Button>> CrateButtons;
    /// The claim buttons, same order; only the selected crate's shows, and never while it is locked.
    std::vector<engine::Ref<engine::Button>> ClaimButtons;
    engine::Ref<frontend::CratePopup> cratePopUp;
    engine::Event<void()> freeCrateClaimed;  ///< after a free-crate reward
    engine::Event<void()> rentCrateClaimed;  ///< after a press of the rent crate's claim that was paid

    /// The panel is shown: the rent claim check, then the free crate selected when it is ready, else
    /// the ad crate.
    void OnEnable() override;

    /// Claims a crate: 0 rents one, 1 draws the free crate's reward (the lock is CrateTimer's
    /// ClaimCreate), 2 plays the video for the ad crate. Other numbers do nothing.
    void OnPressedClaimButton(int ButtonNo);
    /// The free crate's claim button: the reward, then the 12-hour lock; nothing while it is locked.
    void OnFreeCrateClaimButton();
    /// Grants reward `freeCrate` (1..6) of the free and ad crates' table.
    void FreeCrateGift(int freeCrate);
    /// Rents the crate's weapon for `rentCrateTimeInMinute`; false when nothing could be rented.
    bool RentCrateGift(const std::string& gunName);
    /// Rents a special weapon for a day; false when nothing could be rented.
    bool CrateGiftGuns(const std::string& gunName);
    /// Selects the crate of `crateButton`.
    void CrateButtonSelect(engine::Button& crateButton);
    /// Shows the rent claim button only while it is selected, not cooling down, and some weapon of
    /// the rent list is not owned yet.
    void CheckRentAllGunUnlock();
    void OnFreeCrateClaimed() { freeCrateClaimed(); }
    void OnRentCrateClaimed() { rentCrateClaimed(); }

    /// The countdown on the free crate's selector, if the panel has one.
    CrateTimer* FreeCrateTimer() const;
    RentCrateTimer* RentTimer() const;
    /// Shows the selected crate's claim button unless that crate is locked; the countdowns call it
    /// when they start and end.
    void RefreshClaimButtons();

private:
    /// The crate is locked by its countdown (or cannot be claimed, for the rent crate).
    bool ClaimOffered(int index) const;
    void SetColour(const char* colour);
    void AdCrateReward();
    int selected_ = -1;
};

}  // namespace economy
