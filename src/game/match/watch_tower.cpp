/*
 * Moves a player who touches the trigger to the chosen teleport point, hidden by a screen fade
 * where a fader exists. OnTriggerEnter packs the move into a callback and hands it to the fader.
 */
#include "game/match/watch_tower.h"

#include "engine/physics/collider.h"
#include "game/foundation/ui/screen_fader.h"

namespace match {

engine::Transform* WatchTowerClimbHelper::ChosenPoint() const {
    return climbingUp ? climbUpTeleportPoint.Get() : climbDownTeleportPoint.Get();
}

void WatchTowerClimbHelper::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !ChosenPoint()) return;
    // Held as Refs and tested again inside move, since the fader may run it after this method has
    // returned.
    engine::Ref<WatchTowerClimbHelper> self = this;
    engine::Ref<engine::Transform> climber = &other.GetTransform();
    // The point is read again once the screen is dark, so a point moved meanwhile counts.
    auto move = [self, climber] {
        engine::Transform* point = self ? self->ChosenPoint() : nullptr;
        if (point && climber) climber->SetPosition(point->Position());
    };
    foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get();
    if (!fader) {
        move();
        return;
    }
    fader->StartFadeInOut(kFadeSeconds, kFadeSeconds, {}, move, {});
}

}  // namespace match
