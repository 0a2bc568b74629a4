#pragma once
// CameraManager: the match scene's camera singleton: the current camera mode (written only by
// the match controller's SetCameraMode), the order the camera button cycles the modes, one
// command per mode, the pending undo of a temporary switch, and the players a dead local player
// can spectate.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"
#include "game/player/camera_mode.h"

namespace player {

class PlayerManager;
class TopViewCameraFollow;

class CameraManager : public engine::Behaviour {
public:
    /// The scene's camera manager; one is made on an object "CameraManager" when there is none.
    static CameraManager& Instance();  // TODO: issue 5
    /// The scene's camera manager, or null; never makes one.
    static CameraManager* Existing();  // TODO: issue 5

    engine::Ref<TopViewCameraFollow> playerCamera2D;
    float orthographicSizeOf2DCam = 18;

    CameraMode cameraMode() const { return _cameraMode; }
    /// Reserved to the match controller's SetCameraMode.
    void SetCameraMode(CameraMode mode) { _cameraMode = mode; }            // TODO: issue 5 moves the cycle index
    void GotoNextCameraMode() {}                                           // TODO: issue 5
    void SetUndoCommand(std::shared_ptr<foundation::ICommand> command) {}  // TODO: issue 5
    void UndoCameraMode() {}                                               // TODO: issue 5
    PlayerManager* GetSpectatorTarget() const { return nullptr; }          // TODO: issue 5
    void OnGameRestart() {}                                                // TODO: issue 5
    void OnLocalPlayerSpawned() {}                                         // TODO: issue 5
    void OnCameraModeChangeAbilityChanged(bool canChange) {}               // TODO: issue 5
    void OnLandmineVisibilityChanged(bool visible) {}                      // TODO: issue 5

private:
    CameraMode _cameraMode = CameraMode::TopView;
};

}  // namespace player
