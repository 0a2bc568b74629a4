// The HUD's mission panel: the tasks of the mission in play and the task-completed banner.

#include "game/hud/in_game_play_ui.h"

namespace hud {

void InGamePlayUi::OnMissionButtonClicked() {
    // TODO: issue 11 slides the mission panel open (filling it) or closed (returning the boxes).
}

void InGamePlayUi::CloseMissionMenu() {
    // TODO: issue 11 closes the mission panel when open.
}

void InGamePlayUi::FillMissionScrollRect() {
    // TODO: issue 11 builds a task box per task of the mission in play.
}

void InGamePlayUi::DispawnTaskBox(bool isParentNull) {
    // TODO: issue 11 returns the task boxes to the pool "inGame".
}

void InGamePlayUi::MissionTaskCompleted(const economy::MissionTask& task) {
    // TODO: issue 11 drops the task-completed banner in while the HUD is shown.
}

void InGamePlayUi::MissionTaskCompleteEnable(const std::string& taskName, const std::string& description) {
    // TODO: issue 11 slides the banner in and schedules its exit 3 s later.
}

void InGamePlayUi::MissionTaskCompleteDisable() {
    // TODO: issue 11 slides the banner out and hides it.
}

}  // namespace hud
