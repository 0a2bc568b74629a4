#include "game/frontend/start_screen_ui_event_register.h"

namespace frontend {

void StartScreenUIEventRegister::LateStartMethod() {
    // TODO: issue 9 registers the table once and sets _isRegistrationDone.
}

void StartScreenUIEventRegister::RegisterMethods() {
    // TODO: issue 9 adds the thirteen subscriptions in table order.
}

void StartScreenUIEventRegister::UnregisterMethods() {
    // TODO: issue 9 removes the thirteen subscriptions in the same order.
}

void StartScreenUIEventRegister::AssignMethodsForGameMode() {
    // TODO: issue 9 gives the game mode the HUD's StartRoundTimeCountDown and EnableRespawningUI.
}

void StartScreenUIEventRegister::OnDestroy() {
    // TODO: issue 9 unregisters when the registration was done.
}

}  // namespace frontend
