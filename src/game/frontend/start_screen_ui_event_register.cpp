#include "game/frontend/start_screen_ui_event_register.h"

#include "game/economy/missions_manager.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/lobby/ui_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/net/network_manager.h"
#include "game/services/ads.h"

namespace frontend {

namespace {

/// Adds a member handler to an event, or removes it. A row is always removed before it is added,
/// so a repeated registration still leaves one subscription of each row.
template <class E, class C, class M>
void Row(E& event, C* owner, M method, bool add) {
    if (!owner) return;
    event.Remove(owner, M(method));
    if (add) event.Add(owner, M(method));
}

void Subscriptions(StartScreenUIEventRegister& self, bool add) {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    MainMenuManager* hub = MainMenuManager::Instance.Get().Get();
    lobby::UIManager* registry = lobby::UIManager::Instance.Get().Get();
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
    net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();

    hud::InGamePlayUi* play = hub ? hub->inGamePlayui.Get() : nullptr;
    hud::ScoreboardPanel* scoreboard = hub ? hub->scoreboardPanel.Get() : nullptr;
    hud::InGameRespawn* respawn = hub ? hub->inGameRespawn.Get() : nullptr;
    MainmenuHeading* topBar = hub ? hub->mainMenuHeading.Get() : nullptr;
    hud::RespawningUIPanel* countdown = play ? play->respawningUiPanel.Get() : nullptr;

    // 1. Each game mode set up for a match gets the HUD's round clock and death screen.
    if (modes) {
        modes->RegisterGameModeInitializationCallback(&self, &StartScreenUIEventRegister::AssignMethodsForGameMode,
                                                      false);
        if (add)
            modes->RegisterGameModeInitializationCallback(&self, &StartScreenUIEventRegister::AssignMethodsForGameMode,
                                                          true);
    }
    // 2. The end of the scoreboard's countdown.
    if (scoreboard)
        Row(scoreboard->scoreboardCountDownCompleted, play,
            &hud::InGamePlayUi::OnEventBeforeRestartAfterRoundLimitReached, add);
    // 3, 4. The mode chosen on the LAN and online mode screens.
    using SetMode = void (match::GameModeManager::*)(match::GameMode);
    const SetMode setMode = &match::GameModeManager::SetGameMode;
    if (registry && registry->lan_ModeSelectPanel)
        Row(registry->lan_ModeSelectPanel->gameModeSelected, modes, setMode, add);
    if (registry && registry->online_ModeSelectPanel)
        Row(registry->online_ModeSelectPanel->gameModeSelected, modes, setMode, add);
    // 5-7. The currency texts follow the progress record.
    if (progress) {
        Row(progress->propertyValueChanged, topBar, &MainmenuHeading::ValueChanged, add);
        Row(progress->propertyValueChanged, scoreboard, &hud::ScoreboardPanel::ValueChanged, add);
        Row(progress->propertyValueChanged, respawn, &hud::InGameRespawn::ValueChanged, add);
    }
    // 8. The round time reaches the relay room.
    if (play) Row(play->OnUpdateRoundTime, relay, &net::NetworkManager::UpdateRoundTime, add);
    // 9. The HUD announces a finished mission task.
    if (missions) Row(missions->missionTaskCompleted, play, &hud::InGamePlayUi::MissionTaskCompleted, add);
    // 10-13. Countdowns stand still while an advert shows.
    engine::Event<void()>& opened = services::HeyzapAdManager::adOpened.Get();
    engine::Event<void()>& closed = services::HeyzapAdManager::adClosed.Get();
    Row(opened, countdown, &hud::RespawningUIPanel::AdOpened, add);
    Row(closed, countdown, &hud::RespawningUIPanel::AdClosed, add);
    Row(opened, scoreboard, &hud::ScoreboardPanel::AdOpened, add);
    Row(closed, scoreboard, &hud::ScoreboardPanel::AdClosed, add);
}

}  // namespace

void StartScreenUIEventRegister::LateStartMethod() {
    RegisterMethods();
    _isRegistrationDone = true;
}

void StartScreenUIEventRegister::RegisterMethods() { Subscriptions(*this, true); }

void StartScreenUIEventRegister::UnregisterMethods() { Subscriptions(*this, false); }

void StartScreenUIEventRegister::AssignMethodsForGameMode() {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    MainMenuManager* hub = MainMenuManager::Instance.Get().Get();
    if (!modes || !hub || !hub->inGamePlayui) return;
    engine::Ref<hud::InGamePlayUi> play = hub->inGamePlayui;
    modes->AssignMethods(
        [play](float seconds, const std::function<void()>& end) {
            if (play) play->StartRoundTimeCountDown(seconds, end);
        },
        [play](const std::function<void()>& respawn, bool respawnable) {
            if (play) play->EnableRespawningUI(respawn, respawnable);
        });
}

void StartScreenUIEventRegister::OnDestroy() {
    if (_isRegistrationDone) UnregisterMethods();
}

}  // namespace frontend
