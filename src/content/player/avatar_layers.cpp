#include "content/player/avatar_layers.h"

#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace content::avatar {

void InstallAvatarLayers() {
    using engine::LayerMask;
    LayerMask::SetLayerName(kPlayerLayer, "Player");
    LayerMask::SetLayerName(kBodyLayer, "Body");
    LayerMask::SetLayerName(kDeadBodyLayer, "DeadBody");
    LayerMask::SetLayerName(kPlayerDetectorLayer, "PlayerDetector");
    LayerMask::SetLayerName(kWeaponDetectorLayer, "WeaponDetector");
    LayerMask::SetLayerName(kLandmineLayer, "Landmine");
    LayerMask::SetLayerName(kLandmineSelfLayer, "LandmineSelf");

    using engine::Physics;
    // A fallen soldier's limbs settle among themselves and on the level, not on the living.
    for (int living : {kPlayerLayer, kBodyLayer, kDeadBodyLayer}) Physics::IgnoreLayerCollision(kDeadBodyLayer, living);
    // Aim targets exist for rays alone.
    for (int layer = 0; layer < LayerMask::Count; ++layer) Physics::IgnoreLayerCollision(kPlayerDetectorLayer, layer);
}

}  // namespace content::avatar
