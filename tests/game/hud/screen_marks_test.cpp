// The HUD's screen pass: the lock-on launcher's cross-hair, candidate and locked markers and its
// distance label show where the launcher places them, at their pictures' pixel size, for as long
// as the launcher lays them out.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/screen_marks.h"
#include "game/weapons/lock_on_launcher.h"

namespace screen_marks_test {

namespace {

using engine::SceneObject;
using engine::Vector2;

class ScreenMarksTest : public enginetest::DeviceTest {
protected:
    ScreenMarksTest() {
        // A 4:3 screen: the HUD's canvas units are not its pixels here.
        engine::Screen::SetSize(1024, 768);
        engine::kit::UiScreen screen = engine::kit::Screen("Hud");
        layer = &engine::kit::Node(*screen.root, "Marks").Object().AddComponent<hud::ScreenMarkLayer>();

        camera = &SceneObject::Create("Eye").AddComponent<engine::Camera>();
        launcher = &SceneObject::Create("LockOn").AddComponent<weapons::WeaponSystemLauncher>();
        launcher->CurrentCamera = camera;
        launcher->Seeker = true;
        launcher->ShowCrosshair = true;
        launcher->CrosshairTexture = std::make_shared<engine::Texture>(16, 16);
        launcher->TargetLockOnTexture = std::make_shared<engine::Texture>(32, 32);
        launcher->TargetLockedTexture = std::make_shared<engine::Texture>(48, 48);
        enemy = &SceneObject::Create("Raider");
        enemy->SetTag("Enemy");
        enemy->GetTransform().SetPosition({0, 0, 20.5f});  // straight ahead: the screen's centre
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 30) Frame(1.f / 30);
    }

    /// The shown picture of `texture`, or null.
    engine::RawImage* Shown(const std::shared_ptr<engine::Texture>& texture) const {
        for (engine::RawImage* p : layer->ShownPictures())
            if (p->texture == texture && p->Object().ActiveInHierarchy()) return p;
        return nullptr;
    }

    static void ExpectAt(const engine::Graphic& g, Vector2 centre, Vector2 pixels) {
        const engine::Rect bounds = g.Rect().ScreenBounds();
        EXPECT_NEAR(bounds.Center().x, centre.x, 1);
        EXPECT_NEAR(bounds.Center().y, centre.y, 1);
        EXPECT_NEAR(bounds.width, pixels.x, 0.5f);
        EXPECT_NEAR(bounds.height, pixels.y, 0.5f);
    }

    hud::ScreenMarkLayer* layer = nullptr;
    engine::Camera* camera = nullptr;
    weapons::WeaponSystemLauncher* launcher = nullptr;
    SceneObject* enemy = nullptr;
};

TEST_F(ScreenMarksTest, TheLaunchersMarkersShowWhereItPlacesThemWhileItIsActive) {
    Run(0.5f);
    EXPECT_TRUE(layer->ShownPictures().empty()) << "an idle launcher marks nothing";

    launcher->OnActive = true;
    launcher->Unlock();
    Run(0.5f);
    ASSERT_FALSE(launcher->target);
    ASSERT_NE(Shown(launcher->TargetLockOnTexture), nullptr) << "a candidate in front";
    ExpectAt(*Shown(launcher->TargetLockOnTexture), {512, 384}, {32, 32});
    ASSERT_NE(Shown(launcher->CrosshairTexture), nullptr);
    EXPECT_EQ(Shown(launcher->TargetLockedTexture), nullptr);
    EXPECT_TRUE(layer->ShownLabels().empty());

    // Locked after the dwell time: the locked marker and the name and distance to its right.
    Run(2);
    ASSERT_EQ(launcher->target.Get(), enemy);
    ASSERT_NE(Shown(launcher->TargetLockedTexture), nullptr);
    ExpectAt(*Shown(launcher->TargetLockedTexture), {512, 384}, {48, 48});
    EXPECT_NE(Shown(launcher->TargetLockOnTexture), nullptr) << "the candidate marker is drawn as well";
    ASSERT_EQ(layer->ShownLabels().size(), 1u);
    const engine::Text& label = *layer->ShownLabels().front();
    EXPECT_EQ(label.text, "Raider 20m.");
    EXPECT_TRUE(label.Object().ActiveInHierarchy());
    // 200 by 30 pixels, its top left 40 pixels right of the target's point.
    ExpectAt(label, {512 + 40 + 100, 384 - 15}, {200, 30});

    // Behind the camera the target is no candidate and gets no marker; the cross-hair stays.
    enemy->GetTransform().SetPosition({0, 0, -20});
    Run(0.2f);
    EXPECT_EQ(Shown(launcher->TargetLockOnTexture), nullptr);
    EXPECT_EQ(Shown(launcher->TargetLockedTexture), nullptr);
    EXPECT_TRUE(layer->ShownLabels().empty());
    EXPECT_NE(Shown(launcher->CrosshairTexture), nullptr);

    launcher->OnActive = false;
    Frame();
    EXPECT_TRUE(layer->ShownPictures().empty()) << "switched off, it marks nothing";
}

TEST_F(ScreenMarksTest, AGoneLauncherLeavesNoMarks) {
    launcher->OnActive = true;
    Run(0.3f);
    ASSERT_FALSE(layer->ShownPictures().empty());
    launcher->Object().SetActive(false);
    Frame();
    EXPECT_TRUE(layer->ShownPictures().empty()) << "disabled";
    launcher->Object().SetActive(true);
    Frame();
    EXPECT_FALSE(layer->ShownPictures().empty());
    engine::Destroy(launcher->Object());
    Frame();
    Frame();
    EXPECT_TRUE(layer->ShownPictures().empty()) << "destroyed";
}

}  // namespace

}  // namespace screen_marks_test
