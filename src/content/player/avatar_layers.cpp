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
}

}  // namespace content::avatar
