#include "content/player/avatar_layers.h"

#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace content::avatar {

void InstallAvatarLayers() {
    foundation::Constants::DefineGameLayers();
    using engine::Physics;
    // A fallen soldier's limbs settle among themselves and on the level, not on the living.
    for (int living : {kPlayerLayer, kBodyLayer, kDeadBodyLayer}) Physics::IgnoreLayerCollision(kDeadBodyLayer, living);
    // Aim targets exist for rays alone.
    for (int layer = 0; layer < engine::LayerMask::Count; ++layer)
        Physics::IgnoreLayerCollision(kPlayerDetectorLayer, layer);
    // A tracer is a streak of light: it ends on the level's surfaces and passes through the rest.
    for (int layer = 1; layer < engine::LayerMask::Count; ++layer) Physics::IgnoreLayerCollision(kTracerLayer, layer);
    // Rockets, arrows and thrown things neither meet each other nor wake the pickup detector; a
    // flame touches only the players.
    Physics::IgnoreLayerCollision(kProjectilesLayer, kProjectilesLayer);
    Physics::IgnoreLayerCollision(kProjectilesLayer, kWeaponDetectorLayer);
    for (int layer = 0; layer < engine::LayerMask::Count; ++layer)
        if (layer != kPlayerLayer) Physics::IgnoreLayerCollision(kFlamesLayer, layer);
}

}  // namespace content::avatar
