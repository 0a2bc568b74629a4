/*
 * Keeps the active camera mode and the choice of player to spectate. Changing mode takes two
 * steps: GotoNextCameraMode moves the cycle index and executes that mode's command, while
 * SetCameraMode records the mode and realigns the index. Commands may re-enter the cycle, and
 * _cycleDepth bounds that nesting. The spectator list is a snapshot rebuilt on each step, so
 * GetSpectatorTarget checks its entry again when it is read.
 */
#include "game/player/camera_manager.h"

#include <algorithm>

#include "engine/core/device.h"
#include "game/foundation/behaviour_extension.h"
#include "game/match/game_manager.h"
#include "game/player/camera_commands.h"
#include "game/player/player_manager.h"
#include "game/player/top_view_camera_follow.h"

namespace player {

namespace {
engine::Static<engine::Ref<CameraManager>> instance;
constexpr const char* kLandmineLayer = "Landmine";

/// Keeps count of the cycle calls that are running inside one another.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};
}  // namespace

CameraManager::CameraManager() {
    cameraModeChangeCommands[CameraMode::FPS] = std::make_shared<FPSCameraModeCommand>();
    cameraModeChangeCommands[CameraMode::ThirdPerson] = std::make_shared<TPSCameraModeCommand>();
    cameraModeChangeCommands[CameraMode::TopView] = std::make_shared<TopViewCameraModeCommand>();
}

CameraManager& CameraManager::Instance() {
    if (CameraManager* existing = Existing()) return *existing;
    if (auto* found = engine::FindObjectOfType<CameraManager>(true)) {
        instance = found;
        return *found;
    }
    auto& made = engine::SceneObject::Create("CameraManager").AddComponent<CameraManager>();
    instance = &made;
    return made;
}

// The first Get opens the static holder and the second the Ref inside it; callers must handle
// null.
CameraManager* CameraManager::Existing() { return instance.Get().Get(); }

void CameraManager::Awake() {
    // The first manager registered keeps the role; a later one does not replace it.
    if (!Existing()) instance = this;
}

void CameraManager::Start() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { match::GameManager::gameRestart->Add(this, &CameraManager::OnGameRestart); }, 2);
}

void CameraManager::OnDestroy() { match::GameManager::gameRestart->Remove(this, &CameraManager::OnGameRestart); }

int CameraManager::IndexOf(CameraMode mode) const {
    auto it = std::find(_cameraModes.begin(), _cameraModes.end(), mode);
    // An unlisted mode counts as the first entry, so the mode after it is the second one,
    // ThirdPerson.
    return it == _cameraModes.end() ? 0 : static_cast<int>(it - _cameraModes.begin());
}

void CameraManager::SetCameraMode(CameraMode mode) {
    // Runs no command, so calling it from inside a mode command cannot start another cycle.
    _cameraMode = mode;
    _currentCameraModeIndex = IndexOf(mode);
}

void CameraManager::GotoNextCameraMode() {
    const int count = static_cast<int>(_cameraModes.size());
    // With three modes the outer call enters at depth 0 and nested ones at 1 and 2; a fourth sees
    // 3 and stops. The index is set back because the failed attempts moved it away from the active
    // mode.
    if (_cycleDepth >= count) {
        // Every mode was tried once inside this one cycle and none took: stay where we are.
        _currentCameraModeIndex = IndexOf(_cameraMode);
        return;
    }
    // Released on every way out, including an exception, so the next button press starts again
    // from depth 0.
    DepthGuard guard(_cycleDepth);
    // While view changes are barred the index stays put, and the command of the mode it points at
    // is executed again.
    if (_canChangeView) {
        ++_currentCameraModeIndex;
        if (_currentCameraModeIndex >= count) _currentCameraModeIndex = 0;
    }
    auto it = cameraModeChangeCommands.find(_cameraModes[_currentCameraModeIndex]);
    if (it != cameraModeChangeCommands.end() && it->second) it->second->Execute();
}

CameraMode CameraManager::GetNextPossibleCameraMode(CameraMode mode) const {
    const int next = IndexOf(mode) + 1;
    return _cameraModes[next >= static_cast<int>(_cameraModes.size()) ? 0 : next];
}

CameraMode CameraManager::GetNextPossibleCameraModeFromCurrentMode() const {
    // Reads the cycle index and not _cameraMode, since the two can differ while a cycle is still
    // trying modes.
    return GetNextPossibleCameraMode(_cameraModes[_currentCameraModeIndex]);
}

std::optional<CameraMode> CameraManager::FindSupportedCameraMode(
    CameraMode from, const std::function<bool(CameraMode)>& supported) const {
    CameraMode mode = from;
    // From FPS the order tried is ThirdPerson, TopView, FPS, so the starting mode is the last
    // resort.
    for (std::size_t tried = 0; tried < _cameraModes.size(); ++tried) {
        mode = GetNextPossibleCameraMode(mode);
        if (supported(mode)) return mode;
    }
    return std::nullopt;
}

void CameraManager::SetUndoCommand(std::shared_ptr<foundation::ICommand> command) { undoCommand = std::move(command); }

void CameraManager::UndoCameraMode() {
    if (!undoCommand) return;
    // Forget it first: the command may switch modes, and a switch may store a new undo.
    auto command = std::move(undoCommand);
    undoCommand.reset();
    // The local pointer keeps the command alive while it runs, even if a new undo is stored
    // meanwhile.
    command->Execute();
}

void CameraManager::StepSpectatorTarget(int step) {
    match::GameManager* game = match::GameManager::Instance.Get().Get();
    if (!game) return;
    _spectatorTargetList.clear();
    for (const auto& [name, player] : game->playerList) {
        if (player && player->IsAlive()) _spectatorTargetList.emplace_back(player.Get());
    }
    const int n = static_cast<int>(_spectatorTargetList.size());
    int i = _spectatorTargetIndex + step;
    if (n == 0) {
        // An index of -1 makes GetSpectatorTarget fall back to the local player.
        _spectatorTargetIndex = -1;
        return;
    }
    // Wraps at both ends: with three living players, stepping on from 2 gives 3 and becomes 0, and
    // stepping back from 0 gives -1 and becomes 2. An index left too high by a list that shrank
    // also returns to 0.
    if (i < 0) i = n - 1;
    if (n == 1 || i > n - 1) i = 0;
    _spectatorTargetIndex = i;
}

void CameraManager::GotoNextSpectatorTarget() { StepSpectatorTarget(1); }
void CameraManager::GotoPreviousSpectatorTarget() { StepSpectatorTarget(-1); }

bool CameraManager::IsPlayerInMatch(const PlayerManager& player) {
    match::GameManager* game = match::GameManager::Instance.Get().Get();
    if (!game) return false;
    for (const auto& [name, registered] : game->playerList) {
        // Compares addresses, not names, so another player registered under the same name does not
        // match.
        if (registered.Get() == &player) return true;
    }
    return false;
}

PlayerManager* CameraManager::GetSpectatorTarget() const {
    match::GameManager* game = match::GameManager::Instance.Get().Get();
    if (_spectatorTargetIndex >= 0 && _spectatorTargetIndex < static_cast<int>(_spectatorTargetList.size())) {
        // A player who has left the match (gone, or no longer registered) cannot be watched.
        PlayerManager* target = _spectatorTargetList[_spectatorTargetIndex].Get();
        // Being alive is tested only when the list is built: a listed player who dies afterwards
        // is still returned while registered.
        if (target && IsPlayerInMatch(*target)) return target;
    }
    return game ? game->LocalPlayer() : nullptr;
}

void CameraManager::OnGameRestart() {
    _spectatorTargetIndex = 0;
    // With the list empty, index 0 is out of range, so the local player is returned until a step
    // rebuilds the list.
    _spectatorTargetList.clear();
}

void CameraManager::OnLocalPlayerSpawned() { OnGameRestart(); }

void CameraManager::OnCameraModeChangeAbilityChanged(bool canChange) { _canChangeView = canChange; }

void CameraManager::OnLandmineVisibilityChanged(bool visible) {
    TopViewCameraFollow* topView = playerCamera2D.Get();
    if (!topView) return;
    if (visible) {
        topView->AddLayerMaskToCamera(kLandmineLayer);
    } else {
        topView->RemoveLayerMaskFromCamera(kLandmineLayer);
    }
}

}  // namespace player
