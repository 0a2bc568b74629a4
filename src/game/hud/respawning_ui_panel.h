#pragma once
// RespawningUIPanel: the panel shown while the local player is dead. It counts the respawn wait
// down, offers an early respawn button for part of it, runs the respawn action the game mode
// handed over, and lets the dead player watch the others (spectator controls). Modes without
// respawn show the spectator controls only.

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace hud {

class RespawningUIPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> respawningText;               ///< the countdown
    engine::Ref<engine::Button> respawnButton;              ///< early respawn
    engine::Ref<engine::SceneObject> spectatorControllers;  ///< next, previous and camera buttons
    /// Run by the next-player and previous-player buttons; made with the panel.
    std::shared_ptr<foundation::ICommand> nextDeadCameraTargetCommand;
    std::shared_ptr<foundation::ICommand> prevDeadCameraTargetCommand;
    /// The game mode's respawn action; run once, then cleared.
    std::function<void()> _countDownCompletionAction;
    engine::TweenHandle countDown;                 ///< empty while no countdown runs
    engine::SequenceHandle _respawnButtonHandler;  ///< closes the respawn button 3 s before the end
    engine::SequenceHandle _respawnButtonEnabler;  ///< opens the respawn button 2 s after death

    /// Makes the spectator commands.
    void Awake() override;
    /// The respawn button starts unpressable, the spectator controls hidden.
    void OnEnable() override;
    /// Cancels the button closer and the countdown.
    void OnDisable() override;

    /// Shows (`isEnable`) or hides the panel; with `respawnable` the countdown runs `action`.
    void EnableInUi(bool isEnable, bool respawnable, std::function<void()> action);
    /// Hides the panel without respawning.
    void DisableInUi();
    /// Hides the respawn panel.
    void OnRoundLimitReachedAndRoundCompleted();
    void RespawnButtonPressed();
    /// Leaving the match: the countdown stops and the panel hides; the stored action stays.
    void OnDisconnectButton();
    /// An advert pauses and resumes the countdown.
    void AdOpened();
    void AdClosed();
    /// Shows the spectator controls and runs the next-target command.
    void OnDeadCameraEffectCompleted();
    void OnNextPlayerForSpectatorCameraButtonClicked();
    void OnPrevPlayerForSpectatorCameraButtonClicked();
    void OnChangeCameraViewButtonClicked();
    void EnableSpectatorControllers(bool enable);

private:
    void StartRespawnCountDown();
    void StopRespawnCountDown();
    /// Runs the stored action once and hides the panel.
    void CallRespawn();
    engine::Sequence RespawnButtonCloser(float seconds);
    engine::Sequence EnableRespawnButtonAfter(float seconds);
};

}  // namespace hud
