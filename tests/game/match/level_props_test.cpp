// The small level props: scrolling textures, flickering lights and the laser keeper.

#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/match/level/level_props.h"
#include "game/weapons/laser_beam.h"

namespace level_props_test {

using namespace engine;
using enginetest::DeviceTest;

TEST_F(DeviceTest, ATextureOffsetterMovesItsRenderersOwnTextureAtItsSpeed) {
    auto shared = std::make_shared<Material>(ShaderKind::Unlit);
    // Starting away from zero shows that the scroll goes on from the renderer's own offset.
    shared->mainTextureOffset = {0.25f, 0};
    auto& water = SceneObject::Create("Water");
    auto& r = water.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(shared);
    auto& scroll = water.AddComponent<match::TextureOffsetter>();
    scroll.offsetX = 0.5f;
    // The first of the 61 frames is used up by Start; the other 60 add 0.5 * 1 s to 0.25, giving
    // 0.75.
    for (int i = 0; i < 61; ++i) Frame(1.f / 60);  // Start, then one second
    EXPECT_NEAR(r.material().mainTextureOffset.x, 0.75f, 0.01f) << "half the texture's width in a second";
    // The scroll acts on the material of this renderer alone, so others using the shared one do
    // not move.
    EXPECT_FLOAT_EQ(shared->mainTextureOffset.x, 0.25f) << "the shared material stays";

    // A material given by the scene scrolls from zero.
    auto given = std::make_shared<Material>(ShaderKind::Unlit);
    given->mainTextureOffset = {0.4f, 0.4f};
    auto& belt = SceneObject::Create("Belt").AddComponent<match::TextureOffsetter>();
    belt.material = given;
    belt.offsetY = -1;
    // After the start frame, 30 frames make half a second: y goes from 0 to -1 * 0.5 = -0.5. The x
    // offset has no speed, so it shows that the 0.4 was reset.
    for (int i = 0; i < 31; ++i) Frame(1.f / 60);
    EXPECT_NEAR(given->mainTextureOffset.x, 0, 1e-4f);
    EXPECT_NEAR(given->mainTextureOffset.y, -0.5f, 0.02f);
}

TEST_F(DeviceTest, AFlickeringLightWandersBetweenItsBounds) {
    auto& lamp = SceneObject::Create("Lamp");
    auto& light = lamp.AddComponent<Light>();
    auto& flicker = lamp.AddComponent<match::Lightflicker>();
    // Both start beyond the expected bounds on the wrong side, so the first sample replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 300; ++i) {
        // 300 frames of 0.05 s cover 15 s, long enough to see a spread and not just one value.
        Frame(0.05f);
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    EXPECT_GE(flicker.randomintensity, 0);
    EXPECT_LE(flicker.randomintensity, 6);
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 2.5f);
    EXPECT_GT(high - low, 0.3f) << "it flickers";
}

TEST_F(DeviceTest, ALaserEnablerSwitchesTheLaserOnWheneverItIsSwitchedOff) {
    auto& gun = SceneObject::Create("Gun");
    auto& laser = gun.AddComponent<weapons::LaserBeam>();
    gun.AddComponent<match::LaserEnabler>();
    Frame();
    laser.SetEnabled(false);
    // No frame runs after the switch-off, so the laser must be turned back on within the
    // SetEnabled call.
    EXPECT_TRUE(laser.Enabled());
    // The second round shows that the enabler reacts again and not just once.
    laser.SetEnabled(false);
    EXPECT_TRUE(laser.Enabled());
}

}  // namespace level_props_test
