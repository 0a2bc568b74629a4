/*
 * Swaps a gun's aiming and idle sight objects, using the active flag of the object to be shown as
 * the only memory of the current state.
 */
#include "game/weapons/scripts/telescopic_sight.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace weapons {

namespace {
void ShowCamera(engine::Camera* camera, bool shown) {
    if (camera) camera->Object().SetActive(shown);
}
}  // namespace

void SwitchTelescopicSight(bool aiming, engine::SceneObject* scope, engine::SceneObject* scopeIdle,
                           engine::Camera* scopeCamera) {
    if (aiming) {
        // A sight already up means the switch is done, so repeated calls while aiming stop here;
        // without a scope, the idle object and the camera stay as they are.
        if (!scope || scope->ActiveSelf()) return;
        scope->SetActive(true);
        if (scopeIdle) scopeIdle->SetActive(false);
        ShowCamera(scopeCamera, true);
        return;
    }
    if (!scopeIdle || scopeIdle->ActiveSelf()) return;
    scopeIdle->SetActive(true);
    if (scope) scope->SetActive(false);
    ShowCamera(scopeCamera, false);
}

}  // namespace weapons
