/*
 * Fills in at run time what the header can only declare: hashed animator parameter ids, the
 * engine's layer name table and two screen values. The ids are set while this unit's globals are
 * initialised; the layer names are set only when DefineGameLayers runs. Screen size and touch
 * factor are worked out on first read and then served from their stored copies.
 */
#include "game/foundation/constants.h"

#include <cmath>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/core/device.h"
#include "engine/physics/layers.h"
#include "engine/render/screen.h"

namespace foundation::Constants {

// These literals repeat the texts of YFloat and XFloat in the header, so a renamed parameter must
// be changed in both places.
const int YFloatId = engine::Animator::StringToHash("ver");
const int XFloatId = engine::Animator::StringToHash("hor");
const int SpeedId = engine::Animator::StringToHash("speed");
const int FireAnimationSpeedId = engine::Animator::StringToHash("fireAnimationSpeed");
const int ReloadAnimationSpeedId = engine::Animator::StringToHash("reloadAnimationSpeed");

// Covers the numbers 8 to 19 without a gap; DefaultLayer gets no number here.
void DefineGameLayers() {
    engine::LayerMask::SetLayerName(kPlayerLayer, std::string(PlayerLayer));
    engine::LayerMask::SetLayerName(kBodyLayer, std::string(BodyLayer));
    engine::LayerMask::SetLayerName(kDeadBodyLayer, std::string(DeadBodyLayer));
    engine::LayerMask::SetLayerName(kPlayerDetectorLayer, std::string(PlayerDetectorLayer));
    engine::LayerMask::SetLayerName(kWeaponDetectorLayer, std::string(WeaponDetectorLayer));
    engine::LayerMask::SetLayerName(kLandmineLayer, std::string(LandmineLayer));
    engine::LayerMask::SetLayerName(kLandmineSelfLayer, std::string(LandmineSelfLayer));
    engine::LayerMask::SetLayerName(kTracerLayer, std::string(TracerLayer));
    engine::LayerMask::SetLayerName(kProjectilesLayer, std::string(ProjectilesLayer));
    engine::LayerMask::SetLayerName(kFlamesLayer, std::string(FlamesLayer));
    engine::LayerMask::SetLayerName(kFirstPersonWeaponLayer, std::string(FirstPersonWeaponLayer));
    engine::LayerMask::SetLayerName(kMiniMapLayer, std::string(MiniMapLayer));
}

namespace {
struct ScreenSize {
    int width = 0, height = 0;
};
engine::Static<std::optional<ScreenSize>> screenSize;
engine::Static<std::optional<float>> inputScaleFactor;

// Width and height are stored as one pair, so they come from the same moment.
const ScreenSize& Screen() {
    std::optional<ScreenSize>& size = screenSize;
    if (!size) size = ScreenSize{engine::Screen::Width(), engine::Screen::Height()};
    return *size;
}
}  // namespace

int screenWidth() { return Screen().width; }
int screenHeight() { return Screen().height; }

float InputScaleFactor() {
    std::optional<float>& factor = inputScaleFactor;
    if (!factor) {
        float dpi = engine::Screen::Dpi();
        // At 800 dots per inch the root is about 28.28 and the factor 0.5; at 50 it is 2. The test
        // keeps zero out of the division and negatives out of the root, and the fallback of 1 is
        // kept like any other result.
        factor = dpi > 0 ? 14.142136f / std::sqrt(dpi) : 1.f;
    }
    return *factor;
}

}  // namespace foundation::Constants
