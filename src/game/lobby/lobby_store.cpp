// The match settings store and the lobby registry.

#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"

namespace lobby {

void GameManager::Start() {
    // TODO: issue 9 plans the come-back reminders 2 s later and on each language change.
}

void GameManager::SetGameGoldCurrency(const std::string& gold) {
    // TODO: issue 9 adds the decimal amount to the saved gold.
}

void GameManager::SetGameCashCurrency(const std::string& cash) {
    // TODO: issue 9 adds the decimal amount to the saved cash.
}

void GameManager::SetGameCurrency(const std::string& gold, const std::string& cash) {
    // TODO: issue 9 adds the gold, then the cash.
}

engine::Sequence GameManager::ScheduleReminders() {
    // TODO: issue 9 waits 2 s and plans the come-back reminders.
    co_return;
}

engine::TweenHandle UIManager::StartCountDown(float duration, std::function<void(float)> progress,
                                              std::function<void()> completion) {
    // TODO: issue 9 runs a value tween from the duration down to 0 on this object.
    return {};
}

void UIManager::OnInviteFBButtonClicked() {
    // TODO: issue 9 sends the social-network invitation request.
}

void UIManager::OnDeleteButtonClicked() {
    // TODO: issue 9 deletes every pending social-network app request.
}

void UIManager::OnCreateButtonClicked() {
    // TODO: issue 9 asks the network manager for a private room.
}

void UIManager::OnLeaveRoomButtonClicked() {
    // TODO: issue 9 leaves the relay room.
}

void UIManager::Enable_Particular_Object_At_A_Time(engine::SceneObject& panel) {
    // TODO: issue 9 shows the panel and hides the other listed ones.
}

}  // namespace lobby
