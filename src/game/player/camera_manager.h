#pragma once
// CameraManager: the match scene's camera singleton: the current camera mode (written only by
// the match controller's SetCameraMode), the order the camera button cycles the modes, one
// command per mode, the pending undo of a temporary switch, and the players a dead local player
// can spectate.

#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    CameraManager();

    /// The scene's camera manager; one is made on an object "CameraManager" when there is none.
    static CameraManager& Instance();
    /// The scene's camera manager, or null; never makes one.
    static CameraManager* Existing();

    engine::Ref<TopViewCameraFollow> playerCamera2D;  ///< may be empty
    float orthographicSizeOf2DCam = 18;
    /// The command that switches to each mode.
    std::map<CameraMode, std::shared_ptr<foundation::ICommand>> cameraModeChangeCommands;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    CameraMode cameraMode() const { return _cameraMode; }
    /// Reserved to the match controller's SetCameraMode; also moves the cycle to the mode.
    void SetCameraMode(CameraMode mode);

    /// Advances the cycle (when view changes are allowed) and runs the command of the mode it
    /// points at. A cycle that goes a full turn without settling keeps the current mode.
    void GotoNextCameraMode();
    /// The mode after `mode` in the cycle, wrapping to the first.
    CameraMode GetNextPossibleCameraMode(CameraMode mode) const;
    CameraMode GetNextPossibleCameraModeFromCurrentMode() const;
    /// The first mode after `from` in cycle order that `supported` accepts, looking at most one
    /// full turn (so `from` itself comes last); none when no mode is accepted.
    std::optional<CameraMode> FindSupportedCameraMode(CameraMode from,
                                                      const std::function<bool(CameraMode)>& supported) const;

    /// Stores the command that restores the mode after a temporary switch (null clears it).
    void SetUndoCommand(std::shared_ptr<foundation::ICommand> command);
    /// Runs the stored undo command once and forgets it.
    void UndoCameraMode();
    const std::shared_ptr<foundation::ICommand>& UndoCommand() const { return undoCommand; }

    void GotoNextSpectatorTarget();
    void GotoPreviousSpectatorTarget();
    /// The spectated player, or the match controller's local player when nobody can be spectated
    /// (a player who left the match counts as nobody).
    PlayerManager* GetSpectatorTarget() const;
    /// Registered with the match controller: a player who left is not.
    static bool IsPlayerInMatch(const PlayerManager& player);

    void OnGameRestart();
    void OnLocalPlayerSpawned();
    void OnCameraModeChangeAbilityChanged(bool canChange);
    void OnLandmineVisibilityChanged(bool visible);

    bool CanChangeView() const { return _canChangeView; }
    const std::vector<CameraMode>& CameraModes() const { return _cameraModes; }
    int CurrentCameraModeIndex() const { return _currentCameraModeIndex; }
    int SpectatorTargetIndex() const { return _spectatorTargetIndex; }
    const std::vector<engine::Ref<PlayerManager>>& SpectatorTargetList() const { return _spectatorTargetList; }

private:
    int IndexOf(CameraMode mode) const;
    /// Rebuilds the list of living players and turns the requested index into a valid one.
    void StepSpectatorTarget(int step);

    bool _canChangeView = true;
    std::shared_ptr<foundation::ICommand> undoCommand;
    std::vector<CameraMode> _cameraModes{CameraMode::FPS, CameraMode::ThirdPerson, CameraMode::TopView};
    CameraMode _cameraMode = CameraMode::TopView;
    int _currentCameraModeIndex = 0;
    int _spectatorTargetIndex = -1;
    std::vector<engine::Ref<PlayerManager>> _spectatorTargetList;
    int _cycleDepth = 0;  ///< nested GotoNextCameraMode calls of the running cycle
};

}  // namespace player
