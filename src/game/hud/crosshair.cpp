/*
 * Drives the crosshair from two sources, the HUD's movement stick and the hit-scan shooters. The
 * stick is followed from Start to OnDestroy, so the held state stays right while the crosshair is
 * hidden; the shooters are followed only while it is enabled. A shot starts the animations at once
 * but only sets a flag for the jitter, which LateUpdate applies. The "fire" bool stays on until
 * the dispatcher on the animated object passes the end event back.
 */
#include "game/hud/crosshair.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_controls.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/weapons/raycastfire.h"

namespace hud {

namespace {

constexpr const char* kMove = "move";
constexpr const char* kFire = "fire";

/// The HUD's movement stick, or null without the menu hub or its HUD.
engine::MovementStick* Stick() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    InGamePlayUi* play = menu ? menu->inGamePlayui.Get() : nullptr;
    return play ? play->movementJoystick.Get() : nullptr;
}

}  // namespace

// The ids must exist before OnEnable, which already uses moveId.
void CrosshairController::Awake() {
    moveId = engine::Animator::StringToHash(kMove);
    fireId = engine::Animator::StringToHash(kFire);
}

void CrosshairController::Start() { FollowStick(true); }

void CrosshairController::OnEnable() {
    for (weapons::raycastfire* shooter : {fpsRaycastfire.Get(), tpsRaycastfire.Get()})
        if (shooter) shooter->fireEvent.Add(this, &CrosshairController::OnFire);
    // The stick may have been pressed or let go while the crosshair was hidden.
    if (engine::Animator* normal = normalCrosshairAnimator.Get()) normal->SetBool(moveId, moving_);
}

void CrosshairController::OnDisable() {
    for (weapons::raycastfire* shooter : {fpsRaycastfire.Get(), tpsRaycastfire.Get()})
        if (shooter) shooter->fireEvent.Remove(this, &CrosshairController::OnFire);
}

void CrosshairController::OnDestroy() { FollowStick(false); }

void CrosshairController::FollowStick(bool on) {
    engine::MovementStick* stick = Stick();
    // Without a stick there is nothing to follow, or nothing left to unsubscribe from.
    if (!stick) return;
    if (!on) {
        if (pressToken_) stick->onPressed.Remove(pressToken_);
        if (releaseToken_) stick->onReleased.Remove(releaseToken_);
        // Cleared tokens make a repeated call with false harmless.
        pressToken_ = releaseToken_ = nullptr;
        return;
    }
    // The handlers hold a checked reference rather than `this`, so a press that arrives after the
    // crosshair has gone does nothing.
    const engine::Ref<CrosshairController> self(*this);
    auto press = [self] {
        if (self) self->OnPointerDownEvent();
    };
    auto release = [self] {
        if (self) self->OnPointerUpEvent();
    };
    pressToken_ = stick->onPressed.Add(std::move(press));
    releaseToken_ = stick->onReleased.Add(std::move(release));
}

void CrosshairController::LateUpdate() {
    // Several shots before one LateUpdate give a single jitter.
    if (!shot_) return;
    // One distance serves all four pieces, so the cross stays symmetric: with 1.5, an upper piece
    // at y 10 goes to 11.5 and a left piece at x -10 goes to -11.5.
    jitter_ = engine::Random::Range(0.f, randomizerValue);
    // Up, down, left, right; the animation brings them back to rest.
    static constexpr engine::Vector2 kDirections[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    // Both bounds matter: fewer than four pieces may be set, and pieces after the fourth have no
    // direction.
    for (std::size_t i = 0; i < crossHairTransforms.size() && i < std::size(kDirections); ++i)
        if (engine::RectTransform* piece = crossHairTransforms[i].Get())
            piece->anchoredPosition = piece->anchoredPosition + kDirections[i] * jitter_;
    shot_ = false;
}

void CrosshairController::OnFire() {
    shot_ = true;
    // The trigger is set by its name, while the bool below uses the hashed id and needs
    // FireStopped to clear it.
    if (engine::Animator* pulse = fireCrosshairAnimator.Get()) pulse->SetTrigger(fire);
    if (engine::Animator* normal = normalCrosshairAnimator.Get()) normal->SetBool(fireId, true);
}

void CrosshairController::OnPointerDownEvent() {
    moving_ = true;
    // The state is recorded even while hidden; the animator is left alone then, and OnEnable hands
    // it the state later.
    if (Object().ActiveInHierarchy())
        if (engine::Animator* normal = normalCrosshairAnimator.Get()) normal->SetBool(moveId, true);
}

void CrosshairController::OnPointerUpEvent() {
    moving_ = false;
    if (Object().ActiveInHierarchy())
        if (engine::Animator* normal = normalCrosshairAnimator.Get()) normal->SetBool(moveId, false);
}

void CrosshairController::FireStopped() {
    if (engine::Animator* normal = normalCrosshairAnimator.Get()) normal->SetBool(fireId, false);
}

CrosshairEventDispatcher::CrosshairEventDispatcher() {
    // The text must match the event name in the fire animation, or the "fire" bool would stay on
    // after a shot.
    OnMessage("FiringStopped", &CrosshairEventDispatcher::FiringStopped);
}

void CrosshairEventDispatcher::FiringStopped() {
    if (CrosshairController* controller = crosshairController.Get()) controller->FireStopped();
}

}  // namespace hud
