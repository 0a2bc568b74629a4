/*
 * Times the local player's respawn and covers it with a screen fade. EnableInUi starts the
 * countdown and stores the game mode's action; the end of the countdown and a press of the button
 * both go through BehindFade to CallRespawn, which runs that action and hides the panel. Two timed
 * sequences open and close the button while the countdown runs. Callbacks that may outlive the
 * panel hold a Ref to it and test that before use.
 */
#include "game/hud/respawning_ui_panel.h"

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "game/player/camera_commands.h"

namespace hud {

namespace {

/// Seconds after death before the respawn button may be pressed, and the least round time left
/// then for it to become pressable.
constexpr float kRespawnButtonDelay = 2;
// The test is strictly greater: with 5 seconds left in the round the button stays closed, with 6
// it opens.
constexpr int kRespawnButtonRoundSeconds = 5;
/// The button closes this many seconds before the countdown ends.
constexpr float kRespawnButtonCloseBefore = 3;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kFadeOutDelay = 0.6f;
constexpr float kFadeOutAfterCountDown = 0.2f;
constexpr float kFadeOutAfterButton = 0.8f;

constexpr int kDefaultRespawnWait = 16;  ///< seconds, as the progress owner's default

float RespawnWait() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    return static_cast<float>(progress ? progress->timeToWaitBeforeRespawning : kDefaultRespawnWait);
}

/// Covers the screen, runs `start` as the fade begins and `covered` once covered; without a
/// fader both run at once. The screen clears `clearAfter` seconds later.
void BehindFade(std::function<void()> start, std::function<void()> covered, float clearAfter) {
    // Either callback may be empty. Without a fader the order is kept, start before covered, but
    // there is no delay and nothing to clear.
    foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get();
    if (!fader) {
        if (start) start();
        if (covered) covered();
        return;
    }
    fader->FadeIn(kFadeInSeconds, std::move(start), [covered = std::move(covered), clearAfter] {
        if (covered) covered();
        engine::Timing::CallDelayed(kFadeOutDelay, [clearAfter] {
            // The fader is looked up again because it may have gone during the delay since the
            // screen was covered.
            if (foundation::ScreenFader* f = foundation::ScreenFader::Instance.Get().Get()) f->Fadeout(clearAfter);
        });
    });
}

void SetPressable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

void RespawningUIPanel::Awake() {
    nextDeadCameraTargetCommand = std::make_shared<player::NextDeadCameraTargetCommand>();
    prevDeadCameraTargetCommand = std::make_shared<player::PreviousDeadCameraTargetCommand>();
}

void RespawningUIPanel::OnEnable() {
    SetPressable(respawnButton.Get(), false);
    EnableSpectatorControllers(false);
}

// Both button sequences end here, so neither can change the button of a hidden panel.
void RespawningUIPanel::OnDisable() {
    _respawnButtonHandler.Kill();
    _respawnButtonEnabler.Kill();
    StopRespawnCountDown();
}

// With respawnable false the action is ignored and no countdown is touched; the call only hides
// the button and shows or hides the panel.
void RespawningUIPanel::EnableInUi(bool isEnable, bool respawnable, std::function<void()> action) {
    if (respawnButton) respawnButton->Object().SetActive(respawnable);
    if (respawnable) {
        if (isEnable) {
            StartRespawnCountDown();
            _countDownCompletionAction = std::move(action);
            // An enabler left from an earlier death would open the button too soon in this one.
            _respawnButtonEnabler.Kill();
            _respawnButtonEnabler =
                engine::Timing::Run(EnableRespawnButtonAfter(kRespawnButtonDelay)).CancelWith(Object());
        } else {
            // The action is dropped together with the countdown, so hiding the panel this way
            // cannot respawn the player later.
            StopRespawnCountDown();
            _countDownCompletionAction = nullptr;
        }
    }
    Object().SetActive(isEnable);
}

void RespawningUIPanel::DisableInUi() { EnableInUi(false, true, nullptr); }

void RespawningUIPanel::OnRoundLimitReachedAndRoundCompleted() { DisableInUi(); }

void RespawningUIPanel::RespawnButtonPressed() {
    // The fade outlasts this call, so the callbacks hold a Ref and do nothing once the panel is
    // gone.
    engine::Ref<RespawningUIPanel> self(this);
    BehindFade(
        [self] {
            // Stopped as the fade begins; otherwise the countdown could run out behind the fade
            // and start a second one.
            if (self) self->StopRespawnCountDown();
        },
        [self] {
            if (self) self->CallRespawn();
        },
        kFadeOutAfterButton);
}

void RespawningUIPanel::OnDisconnectButton() {
    StopRespawnCountDown();
    Object().SetActive(false);
}

void RespawningUIPanel::AdOpened() { countDown.Pause(); }

void RespawningUIPanel::AdClosed() { countDown.Resume(); }

void RespawningUIPanel::OnDeadCameraEffectCompleted() {
    EnableSpectatorControllers(true);
    if (nextDeadCameraTargetCommand) nextDeadCameraTargetCommand->Execute();
}

void RespawningUIPanel::OnNextPlayerForSpectatorCameraButtonClicked() {
    if (nextDeadCameraTargetCommand) nextDeadCameraTargetCommand->Execute();
}

void RespawningUIPanel::OnPrevPlayerForSpectatorCameraButtonClicked() {
    if (prevDeadCameraTargetCommand) prevDeadCameraTargetCommand->Execute();
}

void RespawningUIPanel::OnChangeCameraViewButtonClicked() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (menu && menu->inGamePlayui) menu->inGamePlayui->OnChangeCameraViewButtonClicked();
}

void RespawningUIPanel::EnableSpectatorControllers(bool enable) {
    if (spectatorControllers) spectatorControllers->SetActive(enable);
}

void RespawningUIPanel::StartRespawnCountDown() {
    // Read once, so the closer and the countdown work from the same wait. With the default 16 the
    // button closes at 13 seconds and, having opened at 2, can be pressed for about 11.
    const float wait = RespawnWait();
    _respawnButtonHandler.Kill();
    _respawnButtonHandler =
        engine::Timing::Run(RespawnButtonCloser(wait - kRespawnButtonCloseBefore)).CancelWith(Object());
    // An earlier countdown must end first, or both would write the text and both would lead to a
    // respawn.
    countDown.Cancel();
    if (respawningText) respawningText->Object().SetActive(true);
    engine::Ref<RespawningUIPanel> self(this);
    // Runs from wait to 0 in wait seconds, so the tweened value is itself the number of seconds
    // left.
    countDown = engine::Tweening()
                    .Value(Object(), wait, 0, wait,
                           [self](float value) {
                               if (self && self->respawningText)
                                   foundation::Utility::SetTimeInText(value, *self->respawningText);
                           })
                    .OnComplete([self] {
                        BehindFade(
                            [self] {
                                if (!self) return;
                                if (self->respawningText) self->respawningText->Object().SetActive(false);
                                // The finished handle is emptied before CallRespawn hides the
                                // panel, which leaves StopRespawnCountDown nothing to cancel.
                                self->countDown = {};
                            },
                            [self] {
                                if (self) self->CallRespawn();
                            },
                            kFadeOutAfterCountDown);
                    });
}

void RespawningUIPanel::StopRespawnCountDown() {
    if (!countDown.Running()) return;
    countDown.Cancel();
    if (respawningText) respawningText->Object().SetActive(false);
    countDown = {};
}

void RespawningUIPanel::CallRespawn() {
    // The stored action is emptied before it runs, so a second call, even one made from inside the
    // action, finds nothing to run and only hides the panel.
    if (std::function<void()> action = std::exchange(_countDownCompletionAction, nullptr)) action();
    EnableInUi(false, true, nullptr);
}

engine::Sequence RespawningUIPanel::RespawnButtonCloser(float seconds) {
    co_await engine::Seconds(seconds);
    SetPressable(respawnButton.Get(), false);
}

engine::Sequence RespawningUIPanel::EnableRespawnButtonAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // The round time is read after the wait, not at death. Without a game manager the button stays
    // closed and only the countdown respawns.
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    if (controller && controller->secondsRemainingInRound > kRespawnButtonRoundSeconds)
        SetPressable(respawnButton.Get(), true);
}

}  // namespace hud
