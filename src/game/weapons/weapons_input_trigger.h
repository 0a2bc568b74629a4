#pragma once
// WeaponsInputTrigger: the local player's on-screen fire, aim and cycle-weapon buttons.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"

namespace weapons {

class WeaponsInputTrigger : public engine::Behaviour {
public:
    /// Raised when the cycle-weapon button is pressed.
    engine::Event<void()> cycleWeaponEvent;
    /// Raised when aiming ends by the aim button or by OnAimerStoppedEvent.
    engine::Event<void()> aimerStoppedEvent;
    /// The aim camera command, set by the player injector.
    std::shared_ptr<foundation::ICommand> aimWeaponCameraCommand;

    // TODO: issue 6 builds the buttons and the aim sequences; until then these do nothing.
    /// Raises the fire event as if the fire button were pressed.
    void OnFirePressed() {}
    /// For a human player stops both aim sequences and resets the input axes and sticks.
    void OnPlayerDied() {}
    /// Starts the aimer sequence, runs the aim camera command and marks the aimer started.
    void StartAimer() {}
    /// Stops the aimer sequence and clears the started mark, without raising aimerStoppedEvent.
    void StopAimer() {}
    void OnAimerStoppedEvent() { aimerStoppedEvent(); }
};

}  // namespace weapons
