#pragma once
// The camera commands: small objects that decide which camera mode to ask the match controller
// for, and when. The HUD buttons, the respawn panel, the local player's death, the aim button and
// the weapon change each hold one and run it. Every command returns quietly when something it
// needs (match controller, local player, camera manager, top-view camera) is absent.

#include <cstdint>
#include <memory>

#include "game/foundation/command.h"
#include "game/player/camera_mode.h"

namespace engine {
class Device;
}

namespace player {

/// The weapon id that the match controller's SetCameraMode reads as the current weapon.
inline constexpr std::uint8_t kCurrentWeaponId = 255;

/// Restores nothing; the undo of a temporary switch that found its own mode already on.
class NoEffectCommand : public foundation::ICommand {
public:
    void Execute() override {}
};

/// First person; a dead local player skips it and goes on to the next mode of the cycle.
class FPSCameraModeCommand : public foundation::ICommand {
public:
    void Execute() override;
};

/// Third person; a dead local player's rig then follows the spectated player.
class TPSCameraModeCommand : public foundation::ICommand {
public:
    void Execute() override;
};

/// Top view; a dead local player's top-view camera then follows the spectated player.
class TopViewCameraModeCommand : public foundation::ICommand {
public:
    void Execute() override;
};

/// The HUD's camera button: the next mode of the cycle, for good (no undo), and the aim stops.
class NextCameraModeComand : public foundation::ICommand {
public:
    void Execute() override;
};

/// The respawn panel's next-player button: a dead local player spectates the next living player.
class NextDeadCameraTargetCommand : public foundation::ICommand {
public:
    void Execute() override;
};

/// The respawn panel's previous-player button.
class PreviousDeadCameraTargetCommand : public foundation::ICommand {
public:
    void Execute() override;
};

/// A temporary switch that puts back the mode held before it when undone, on the player's
/// respawn and at every round restart.
class TemporaryCameraModeCommand : public foundation::ICommand {
public:
    ~TemporaryCameraModeCommand() override;
    TemporaryCameraModeCommand(const TemporaryCameraModeCommand&) = delete;
    TemporaryCameraModeCommand& operator=(const TemporaryCameraModeCommand&) = delete;

    /// Puts the previous mode back (the camera manager's pending undo), when there is one.
    void OnPlayerRespawn();

protected:
    explicit TemporaryCameraModeCommand(CameraMode ownMode);
    /// Stores the undo: nothing when `ownMode` is already on, else the current mode's command.
    void StoreUndo();

private:
    struct Subscription;
    std::shared_ptr<NoEffectCommand> _noEffectCommand = std::make_shared<NoEffectCommand>();
    CameraMode _ownMode;
    std::shared_ptr<Subscription> _restart;
};

/// The local player died: third person (without the support check) for the death effect.
class DeadEffectCameraModeCommand : public TemporaryCameraModeCommand {
public:
    DeadEffectCameraModeCommand();
    void Execute() override;
};

/// The aim button: first person (without the support check) while aiming.
class AimWeaponCameraModeCommand : public TemporaryCameraModeCommand {
public:
    AimWeaponCameraModeCommand();
    void Execute() override;
};

/// Run after the local player's weapon manager made a weapon current: leaves a camera mode that
/// the weapon does not support and shows the camera button only for weapons with a choice.
class CameraModeResolverCommand : public foundation::ICommand {
public:
    void Execute() override;
};

/// Held by the HUD and never run.
class TopViewCameraNavigationUIToggleCommand : public foundation::ICommand {
public:
    void Execute() override {}
};

}  // namespace player
