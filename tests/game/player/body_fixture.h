#pragma once
// A device for the body tests, with the layers an avatar's hub and body put their objects on.

#include "engine/fixture.h"
#include "engine/physics/layers.h"

namespace bodytest {

class BodyTest : public enginetest::DeviceTest {
protected:
    static constexpr int kPlayerLayer = 8, kBodyLayer = 9, kDeadBodyLayer = 10, kDetectorLayer = 12, kWeaponLayer = 13,
                         kLandmineLayer = 14;

    BodyTest() {
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kBodyLayer, "Body");
        engine::LayerMask::SetLayerName(kDeadBodyLayer, "DeadBody");
        engine::LayerMask::SetLayerName(kDetectorLayer, "PlayerDetector");
        engine::LayerMask::SetLayerName(kWeaponLayer, "WeaponDetector");
        engine::LayerMask::SetLayerName(kLandmineLayer, "Landmine");
    }
};

}  // namespace bodytest
