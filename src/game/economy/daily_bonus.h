#pragma once
// The daily login bonus panel, its first-day popup and its reward popup.

#include "engine/core/datetime.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
}

namespace economy {

class DailyGiftController : public engine::Behaviour {
public:
    engine::DateTime LastGiftDateTime;  ///< the last gift claimed
    engine::Ref<engine::Button> closeButton;

    // TODO: issue 11 builds the daily bonus and its schedules.
    /// Reloads the gift state.
    void OnEnable() override {}
    /// Prepares the first day's item for the first-run tutorial.
    void TutorialSetStatus() {}
};

class FirstDayBonus : public engine::Behaviour {
public:
    // TODO: issue 11 builds the first-day bonus popup.
};

class DailyBonusRewardPopup : public engine::Behaviour {
public:
    // TODO: issue 11 builds the daily-bonus reward popup.
};

}  // namespace economy
