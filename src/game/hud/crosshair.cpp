#include "game/hud/crosshair.h"

#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/weapons/raycastfire.h"

namespace hud {

void CrosshairController::Awake() {
    // TODO: issue 8 computes the animator ids of "move" and "fire".
}

void CrosshairController::Start() {
    // TODO: issue 8 subscribes to the movement stick's press and release.
}

void CrosshairController::OnEnable() {
    // TODO: issue 8 subscribes to the shooters and restores the "move" flag.
}

void CrosshairController::OnDisable() {
    // TODO: issue 8 removes the shooters' subscriptions.
}

void CrosshairController::OnDestroy() {
    // TODO: issue 8 removes the movement stick's subscriptions.
}

void CrosshairController::LateUpdate() {
    // TODO: issue 8 jitters the first four pieces after a shot.
}

void CrosshairController::OnFire() {
    // TODO: issue 8 pulses both crosshairs and marks the shot.
}

void CrosshairController::OnPointerDownEvent() {
    // TODO: issue 8 opens the crosshair while moving.
}

void CrosshairController::OnPointerUpEvent() {
    // TODO: issue 8 closes the crosshair when the stick is let go.
}

void CrosshairController::FireStopped() {
    // TODO: issue 8 clears the "fire" flag.
}

void CrosshairEventDispatcher::FiringStopped() {
    // TODO: issue 8 tells the controller that the fire animation ended.
}

}  // namespace hud
