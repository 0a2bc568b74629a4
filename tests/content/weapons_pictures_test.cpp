// Pictures of the gun models to look at: a sheet of every gun side-on, a few from three quarters,
// the first-person view of the arms holding guns and a soldier holding them, and the gun pictures
// of the screens. Skipped where no drawing context can be made; the pictures stay in the temporary
// folder when QM_KEEP_PICTURES is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/player/soldier_model.h"
#include "content/player/soldier_rig.h"
#include "content/weapons/gun_models.h"
#include "content/weapons/gun_objects.h"
#include "content/weapons/gun_pictures.h"
#include "content/weapons/gun_table.h"
#include "content/weapons/weapon_content.h"
#include "engine/fixture.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"

namespace weapons_pictures_test {

using namespace engine;
using namespace content::weapons;

namespace {

// Each test writes its pictures under folder_. The assertions cover loading and writing, while
// whether a gun looks right is left to whoever opens the pictures. The two scene tests need
// Context to succeed before they can draw, and TheScreensPictures works on textures alone.
class GunPictures : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        // Registration has to come first, because the tests load gun models and pictures by name
        // from this device's assets.
        RegisterWeapons(device_);
        // One folder a test: the tests may run side by side in separate processes.
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("qm_gun_pictures_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // Only the presence of the variable counts, not its value. googletest runs TearDown after
        // a skipped or failed test body too, so those runs also clean up.
        if (!std::getenv("QM_KEEP_PICTURES")) std::filesystem::remove_all(folder_);
    }
    // Returns a bool instead of skipping here, because GTEST_SKIP only leaves the function it
    // stands in; used in this helper, it would let the test body run on without a context.
    bool Context(int w, int h) {
        GraphicsResult r = RenderService::Current().StartOffscreen(w, h);
        return static_cast<bool>(r);
    }
    SceneObject& Gun(const std::string& name, bool fps, Vector3 at, Quaternion turn) {
        SceneObject& g = Instantiate(*device_.Assets().LoadTemplate(ModelName(name, fps)), at, turn);
        return g;
    }
    Camera& Eye(Vector3 at, Vector3 look, float fov) {
        auto& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPositionAndRotation(at, Quaternion::LookRotation(look - at));
        auto& c = cam.AddComponent<Camera>();
        c.fieldOfView = fov;
        c.nearClipPlane = 0.05f;
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = Color::Hex(0x5a6470);
        return c;
    }
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(GunPictures, EveryGunSideOnAndAFewFromThreeQuarters) {
    if (!Context(1800, 1000)) GTEST_SKIP() << "no drawing context here";
    const auto& guns = Guns();
    constexpr int kColumns = 6;
    std::vector<SceneObject*> all;
    for (std::size_t i = 0; i < guns.size(); ++i) {
        // Both divisions are done on whole numbers before the cast. Gun 0 lands at x = -2.5 * 1.45
        // = -3.625, y = 2.5 * 0.62 = 1.55, the top left; gun 8 is column 2, row 1, at x = -0.725,
        // y = 0.93. The 2.5 offsets centre a grid of six by six on the point the camera looks at.
        float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
        // Muzzle to the right, the right side towards the camera.
        all.push_back(
            &Gun(guns[i].name, false, {(col - 2.5f) * 1.45f, (2.5f - row) * 0.62f, 0}, Quaternion::Euler(0, 90, 0)));
    }
    Eye({0, 0, -7.2f}, {0, 0, 0}, 40);
    Frame();
    ASSERT_TRUE(Screenshot::Capture(folder_ / "qm-guns-sheet.png"));

    // The guns of the first sheet are moved far aside rather than destroyed, so the same camera
    // can take the second picture without them in view.
    for (SceneObject* g : all) g->GetTransform().SetPosition({100, 0, 0});
    const char* close[] = {"AKM", "M4Carbine", "50Caliber", "M61Vulcan", "RPG7", "TacticalShield"};
    for (int i = 0; i < 6; ++i) {
        // Indices 0 to 2 form the upper row and 3 to 5 the lower one: i = 4 gives x = 0, y =
        // -0.45. The loop's 6 must follow the length of close.
        SceneObject& g =
            Gun(close[i], true, {(i % 3 - 1) * 1.3f, (i < 3 ? 0.45f : -0.45f), 0}, Quaternion::Euler(0, 125, -5));
        (void)g;
    }
    Frame();
    ASSERT_TRUE(Screenshot::Capture(folder_ / "qm-guns-close.png"));
}

TEST_F(GunPictures, TheArmsHoldTheGunsInFirstPersonAndTheSoldierInThirdPerson) {
    if (!Context(1280, 720)) GTEST_SKIP() << "no drawing context here";
    auto& eye = SceneObject::Create("Eye");
    // Scale and eye height use the same factor, so the arms built under this transform match the
    // size of the soldier built further down.
    eye.GetTransform().SetLocalScale(Vector3::One() * content::avatar::kAvatarScale);
    eye.GetTransform().SetPosition({0, content::avatar::kAvatarScale * 1.75f, 0});
    auto& cam = eye.AddComponent<Camera>();
    cam.fieldOfView = 62;
    cam.nearClipPlane = 0.05f;
    content::avatar::FirstPersonModel arms = content::avatar::BuildFirstPersonModel(eye.GetTransform());
    for (const char* name : {"AKM", "Glock19", "TsKIBS00SVU", "Remington", "M61Vulcan", "TacticalShield"}) {
        SceneObject& g = Instantiate(*device_.Assets().LoadTemplate(ModelName(name, true)), arms.rightHandWeapons);
        g.GetTransform().SetLocalPosition(FirstPersonHold(*FindGun(name)));
        Frame();
        ASSERT_TRUE(Screenshot::Capture(folder_ / (std::string("qm-fps-") + name + ".png")));
        Destroy(g);
        // The extra frame lets the removal take effect before the next gun is put in the same
        // hand.
        Frame();
    }
    // The eye carries a camera of its own, so it goes before Eye creates the one for the soldier's
    // picture.
    Destroy(eye);

    auto& root = SceneObject::Create("Soldier");
    root.GetTransform().SetLocalScale(Vector3::One() * content::avatar::kAvatarScale);
    root.GetTransform().SetRotation(Quaternion::Euler(0, 210, 0));
    content::avatar::ThirdPersonModel body = content::avatar::BuildThirdPersonModel(root.GetTransform());
    Instantiate(*device_.Assets().LoadTemplate(ModelName("AKM", false)), body.rightHandWeapons);
    Eye({1.2f, 2.9f, -4.4f}, {0, 2.2f, 0}, 45);
    device_.Advance(0.5f);
    ASSERT_TRUE(Screenshot::Capture(folder_ / "qm-soldier-akm.png"));
}

TEST_F(GunPictures, TheScreensPictures) {
    // Drawn without a context: every gun's picture side by side on one sheet.
    const auto& guns = Guns();
    constexpr int kW = 256, kH = 128, kColumns = 6;
    // Rounds up, so that a last row only partly filled still gets its space: 13 guns give 18 / 6 =
    // 3 rows, 12 give 17 / 6 = 2.
    int rows = static_cast<int>((guns.size() + kColumns - 1) / kColumns);
    Texture sheet(kW * kColumns, kH * rows);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) sheet.SetPixel(x, y, Color::Hex(0x2b3440));
    for (std::size_t i = 0; i < guns.size(); ++i) {
        auto sprite = device_.Assets().Load<Sprite>(PicturePath(guns[i].name));
        // A gun in the table without a picture stops the test here, before the sprite is read.
        ASSERT_NE(sprite, nullptr);
        // The row is flipped so that the first guns get the highest y. With 3 rows, gun 0 starts
        // at (0, 256) and gun 13 at (256, 0).
        int ox = static_cast<int>(i % kColumns) * kW, oy = (rows - 1 - static_cast<int>(i / kColumns)) * kH;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Color c = sprite->texture->GetPixel(x, y), under = sheet.GetPixel(ox + x, oy + y);
                // Blends by the picture's own alpha: 0 leaves the background, 1 replaces it.
                // WithAlpha(1) keeps a half-clear pixel from pulling the sheet's alpha down as
                // well.
                sheet.SetPixel(ox + x, oy + y, Color::Lerp(under, c.WithAlpha(1), c.a));
            }
    }
    ASSERT_TRUE(Screenshot::WritePng(sheet, folder_ / "qm-gun-images.png"));
}

}  // namespace weapons_pictures_test
