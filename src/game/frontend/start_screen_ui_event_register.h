#pragma once
// Connects the persistent menu and HUD to the managers' callbacks (game modes, progress, missions,
// adverts, relay rooms) once the dashboard has opened, and removes every subscription again when
// it is destroyed. Lives on the loading-screen root.

#include "engine/scene/object.h"

namespace frontend {

class StartScreenUIEventRegister : public engine::Behaviour {
public:
    bool _isRegistrationDone = false;  ///< only then does destruction unregister

    /// Registers the table and marks the registration done.
    void LateStartMethod();
    void RegisterMethods();
    void UnregisterMethods();
    /// Hands the HUD's round-time and local-death callbacks to the current game mode.
    void AssignMethodsForGameMode();
    void OnDestroy() override;
};

}  // namespace frontend
