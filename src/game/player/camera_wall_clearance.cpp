#include "game/player/camera_wall_clearance.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/player/camera_controller.h"

namespace player {

void CameraWallClearance::Awake() { _restLocalPosition = myTransform().LocalPosition(); }

engine::Vector3 CameraWallClearance::Sweep(engine::Vector3 from, engine::Vector3 to) const {
    const engine::Vector3 path = to - from;
    const float length = path.Magnitude();
    if (length <= 1e-4f) return to;
    const engine::Vector3 way = path / length;
    float reach = length;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(from, radius, way, hit, length, layerMask, engine::QueryTriggerInteraction::Ignore))
        reach = hit.distance;
    // The ball does not meet what it already grazes where it starts: the thin ray does.
    if (engine::Physics::Raycast(from, way, hit, length, layerMask, engine::QueryTriggerInteraction::Ignore))
        reach = std::min(reach, hit.distance - radius);
    return from + way * std::max(0.f, reach);
}

void CameraWallClearance::LateUpdate() {
    CameraController* controller = rig.Get();
    if (controller && (controller->PlayerDead() || controller->Follow())) return;
    // Only the rig that is seen through: the other avatars' rigs stay switched off.
    if (controller && controller->playerCamera && !controller->playerCamera->Enabled()) return;
    engine::Transform& self = myTransform();
    engine::Transform* head = self.Parent();
    if (!head) return;
    // Beside the head first, then back from there: pulled in, the camera stays over the shoulder,
    // clear of the avatar's own body, and slides along its own line of sight.
    const engine::Vector3 beside =
        Sweep(head->Position(), head->TransformPoint({_restLocalPosition.x, _restLocalPosition.y, 0}));
    const engine::Vector3 rest = head->TransformPoint(_restLocalPosition);
    const engine::Vector3 at = Sweep(beside, rest);
    if ((at - rest).SqrMagnitude() < 1e-8f)
        self.SetLocalPosition(_restLocalPosition);
    else
        self.SetPosition(at);
}

}  // namespace player
