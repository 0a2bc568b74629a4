// A grenade thrown in first person stays a grenade on the screen: through the wind-up and the
// release the held frag never swells to cover a large part of the view.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/player/camera_controller.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_manager_tables.h"
#include "match_fixture.h"

namespace play::grenade_throw_view_test {

namespace {

/// The share of the camera's view that the box round the object's drawn parts covers.
float ScreenShare(const engine::Camera& camera, engine::SceneObject& object) {
    float left = 1, right = 0, low = 1, high = 0;
    bool any = false;
    for (engine::Renderer* drawn : object.GetComponentsInChildren<engine::Renderer>(false)) {
        const engine::Bounds b = drawn->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 p{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                                    corner & 4 ? b.Max().z : b.Min().z};
            const engine::Vector3 v = camera.WorldToViewportPoint(p);
            if (v.z <= camera.nearClipPlane) return 1;  // reaching past the eye fills the view
            left = std::min(left, v.x), right = std::max(right, v.x);
            low = std::min(low, v.y), high = std::max(high, v.y);
            any = true;
        }
    }
    if (!any) return 0;
    const float w = std::clamp(right, 0.f, 1.f) - std::clamp(left, 0.f, 1.f);
    const float h = std::clamp(high, 0.f, 1.f) - std::clamp(low, 0.f, 1.f);
    return std::max(0.f, w) * std::max(0.f, h);
}

TEST(GrenadeThrowView, TheHeldFragStaysSmallOnTheScreenThroughTheThrow) {
    MatchRun run;
    ASSERT_TRUE(run.Start("VeniceMaze", "DeathMatch"));
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30)) << "the match shows";
    player::PlayerManager* me = nullptr;
    engine::Camera* view = nullptr;
    engine::SceneObject* frag = nullptr;
    {
        engine::DeviceScope scope(run.driver.Current());
        me = run.Hub(MatchRun::kLocalId);
        ASSERT_NE(me, nullptr);
        view = me->fpsCamera->weaponCamera.Get();
        ASSERT_NE(view, nullptr);
        weapons::WeaponCommonProperties* held = weapons::GunOf(me->weaponManager->weapons, "FragGrenade");
        ASSERT_NE(held, nullptr);
        frag = &held->Object();
    }
    run.Run("key G 0.05");
    float largest = 0;
    bool seen = false;
    for (int frame = 0; frame < 60; ++frame) {
        run.driver.Advance(1.f / 60);
        engine::DeviceScope scope(run.driver.Current());
        if (!frag->ActiveInHierarchy()) continue;
        seen = true;
        largest = std::max(largest, ScreenShare(*view, *frag));
    }
    EXPECT_TRUE(seen) << "the frag shows in the hand as it is thrown";
    // The box round the turning frag is well over its outline; before, it swung back into the eye.
    EXPECT_LT(largest, 0.2f) << "the frag covered " << largest * 100 << "% of the view";
}

}  // namespace

}  // namespace play::grenade_throw_view_test
