#pragma once
// A new day opens the daily-bonus panel over the dashboard. Scenarios that are about something
// else close it as it shows, by its close button, as a player would.

#include "drive/driver.h"
#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "game/frontend/main_menu_manager.h"

namespace play {

/// Whether the daily-bonus panel is up on the driver's current device.
inline bool DailyBonusShown(drive::Driver& driver) {
    engine::DeviceScope scope(driver.Current());
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    economy::DailyGiftController* gift = hub ? hub->dailyGiftController.Get() : nullptr;
    engine::SceneObject* panel = gift ? gift->Object().Parent() : nullptr;
    return panel && panel->ActiveInHierarchy();
}

/// Taps the panel's close button when the panel is up; a press that the panel's opening still
/// covers is tried again on the caller's next step.
inline void CloseDailyBonus(drive::Driver& driver) {
    if (DailyBonusShown(driver)) driver.Run("tap CloseDailyBonus");
}

}  // namespace play
