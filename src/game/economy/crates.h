#pragma once
// The crate panel's buttons (free crate, video crate, rented crate) and the free crate's timer.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace frontend {
class CratePopup;
}

namespace economy {

/// The free crate's 12-hour wait.
class CrateTimer : public engine::Behaviour {
public:
    // TODO: issue 11 starts the wait, clears the free crate, saves and schedules the notice.
    void ClaimCreate() {}
};

class CrateScript : public engine::Behaviour {
public:
    std::vector<engine::Ref<CrateTimer>> CrateButtons;  ///< index 1 carries the free crate's timer
    engine::Ref<frontend::CratePopup> cratePopUp;
    engine::Event<void()> freeCrateClaimed;  ///< after a free-crate reward
    engine::Event<void()> rentCrateClaimed;  ///< after a press of the rent crate's claim that was paid

    // TODO: issue 11 claims the free crate (1), the video crate (2) or rents one (0).
    void OnPressedClaimButton(int ButtonNo) {}
};

}  // namespace economy
