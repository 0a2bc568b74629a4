/*
 * Checks how skins are counted while loaded, how an outfit gives its renderers a material copy of
 * their own, and how a key press becomes a numbered picture. Assets come from builders the fixture
 * registers under path names, so comparing pointers tells a cached asset from a rebuilt one.
 * Components react to their object's enable or to a frame, so the tests set fields first, then
 * switch the object on or step a frame, and only then look at the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_fixture.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/foundation/ui/runtime_textures.h"
#include "game/foundation/ui/screen_cap.h"

namespace ui_runtime_textures_test {

using namespace engine;
using foundation::PlayerTextureManager;
using foundation::RuntimeTextureManager;
using foundation::ScreenCap;

namespace {

class RuntimeTexturesTest : public enginetest::DeviceTest {
protected:
    RuntimeTexturesTest() {
        // Each run of the builder makes a new material with its own texture. A load after an
        // unload therefore yields a different pointer, which the release test relies on.
        device_.Assets().Register("Skins/asset_3", [] {
            auto m = std::make_shared<Material>(ShaderKind::LitTextured);
            m->mainTexture = std::make_shared<Texture>(4, 4);
            return m;
        });
        device_.Assets().Register("Skins/tex_3", [] { return std::make_shared<Texture>(4, 4); });
        skins = &SceneObject::Create("Skins").AddComponent<PlayerTextureManager>();
    }
    MeshRenderer& MakeRenderer(const char* name) { return SceneObject::Create(name).AddComponent<MeshRenderer>(); }

    PlayerTextureManager* skins = nullptr;
};

// Queues one key event for a following Frame() to read. The key counts as held until a KeyUp is
// pushed, so two presses need a release between them.
void PushKey(const char* key, InputEvent::Kind kind) {
    Input::Ensure();
    InputEvent e;
    e.kind = kind;
    e.key = key;
    Input::Push(e);
}

}  // namespace

TEST_F(RuntimeTexturesTest, ASkinStaysLoadedUntilItsLastRelease) {
    auto first = skins->LoadMaterialAtPath("Skins/asset_3");
    ASSERT_NE(first, nullptr);
    // The second request hands back the same material and raises the count to 2. One removal
    // brings it to 1, the next drops the entry, and a path without an entry reads as -1.
    EXPECT_EQ(skins->LoadMaterialAtPath("Skins/asset_3"), first);
    skins->RemoveMaterial("Skins/asset_3");
    EXPECT_EQ(skins->MaterialReferences("Skins/asset_3"), 1);
    skins->RemoveMaterial("Skins/asset_3");
    EXPECT_EQ(skins->MaterialReferences("Skins/asset_3"), -1);
    EXPECT_NE(device_.Assets().Load<Material>("Skins/asset_3"), first) << "unloaded: the next load builds it anew";
    skins->RemoveMaterial("Skins/never");
    EXPECT_EQ(skins->MaterialReferences("Skins/never"), -1);

    auto texture = skins->LoadTextureAtPath("Skins/tex_3");
    EXPECT_NE(texture, nullptr);
    skins->RemoveTexture("Skins/tex_3");
}

TEST_F(RuntimeTexturesTest, AMissingSkinIsRememberedEmptyOnceAndForgottenAtTheNextRequest) {
    // The failed load leaves an empty entry with a count of 1. The second request removes that
    // entry and again returns null, so the count goes from 1 to -1 instead of growing to 2.
    EXPECT_EQ(skins->LoadMaterialAtPath("Skins/asset_99"), nullptr);
    EXPECT_EQ(skins->MaterialReferences("Skins/asset_99"), 1);
    EXPECT_EQ(skins->LoadMaterialAtPath("Skins/asset_99"), nullptr);
    EXPECT_EQ(skins->MaterialReferences("Skins/asset_99"), -1);
}

TEST_F(RuntimeTexturesTest, EveryEnableGivesTheRenderersANewCopyOfTheirMaterial) {
    MeshRenderer& body = MakeRenderer("Body");
    MeshRenderer& head = MakeRenderer("Head");
    MeshRenderer& hat = MakeRenderer("Hat");
    auto own = std::make_shared<Material>();
    hat.SetSharedMaterial(own);
    SceneObject& holder = SceneObject::Create("Outfit");
    // The holder is off while the pairs are filled in, because the copies are made on enable; an
    // active holder would be enabled with an empty list.
    holder.SetActive(false);
    auto& runtime = holder.AddComponent<RuntimeTextureManager>();
    runtime.rendererMaterialPairs = {{"Skins/asset_3", {&body, &head}}, {"Skins/none", {&hat}}};
    holder.SetActive(true);
    auto firstCopy = body.sharedMaterials[0];
    ASSERT_NE(firstCopy, nullptr);
    EXPECT_EQ(head.sharedMaterials[0], firstCopy) << "one copy for the pair";
    EXPECT_EQ(hat.sharedMaterials[0], own) << "a name that is no material changes nothing";
    EXPECT_NE(firstCopy, device_.Assets().Load<Material>("Skins/asset_3"));
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_NE(body.sharedMaterials[0], firstCopy);

    runtime.UnloadMaterials();
    EXPECT_EQ(body.sharedMaterials[0], nullptr);
    EXPECT_NE(head.sharedMaterials[0], nullptr) << "only the first renderer of a pair is cleared";
    EXPECT_EQ(head.sharedMaterials[0]->mainTexture, nullptr) << "but the shared copy lost its texture";
}

TEST(ScreenCapNames, FilesAreNumberedWithAtLeastTwoDigits) {
    ScreenCap cap;
    EXPECT_EQ(cap.OutputCaptureFileTitle(), "SceenGrab00.png");
    cap._index = 7;
    EXPECT_EQ(cap.OutputCaptureFileTitle(), "SceenGrab07.png");
    cap._index = 100;
    EXPECT_EQ(cap.OutputCaptureFileTitle(), "SceenGrab100.png");
}

TEST_F(RuntimeTexturesTest, EachPressOfTheKeyTakesTheNextNumberWithOrWithoutASound) {
    Screen::SetSize(160, 90);  // each press draws a picture of this size
    auto& silent = SceneObject::Create("Capture").AddComponent<ScreenCap>();
    Frame();
    EXPECT_EQ(silent.GetComponent<AudioSource>(), nullptr);
    PushKey("F12", InputEvent::KeyDown);
    Frame();
    EXPECT_EQ(silent._index, 1);
    // No new event is queued here: the key is still held, and holding it must not count as another
    // press.
    Frame();
    EXPECT_EQ(silent._index, 1) << "one picture a press";
    PushKey("F12", InputEvent::KeyUp);
    Frame();

    auto& loud = SceneObject::Create("Capture2").AddComponent<ScreenCap>();
    loud._captureSound = enginetest::Tone(0.2f);
    Frame();
    AudioSource* shutter = loud.GetComponent<AudioSource>();
    ASSERT_NE(shutter, nullptr);
    PushKey("F12", InputEvent::KeyDown);
    Frame();
    EXPECT_EQ(loud._index, 1);
    EXPECT_TRUE(shutter->IsPlaying());
}

TEST_F(RuntimeTexturesTest, APressSavesThePictureInTheProfilesScreenshotFolder) {
    GraphicsResult gpu = RenderService::Current().StartOffscreen(320, 180);
    if (!gpu) GTEST_SKIP() << "no OpenGL ES 3 context here: " << gpu.error;
    auto& cap = SceneObject::Create("Capture").AddComponent<ScreenCap>();
    // Starting at 4 shows that the file takes the number held before the press.
    cap._index = 4;
    Frame();
    PushKey("F12", InputEvent::KeyDown);
    Frame();
    EXPECT_TRUE(std::filesystem::exists(device_.ProfileFolder() / "Screenshots" / "SceenGrab04.png"));
}

}  // namespace ui_runtime_textures_test
