/*
 * Places boxes around a camera at the origin and checks which renderers count as visible as
 * cameras, layers, transforms, meshes and active states change. Each test changes the scene, runs
 * Frame(), then reads isVisible() and the probe's counters, which sit on the same object as the
 * renderer. The last test needs no frame: it checks when renderers share a material and when they
 * get their own.
 */
#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace visibility_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
/// Counts the visibility calls its object gets.
class VisibilityProbe : public Behaviour {
public:
    int seen = 0, lost = 0;
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override { ++lost; }
};

// Plain pointers to components of the created object; they own nothing and are good only while
// that object lives.
struct Target {
    MeshRenderer* renderer;
    VisibilityProbe* probe;
};

// Each box gets a new material, so tests about sharing must set a common one themselves.
Target MakeBox(Vector3 at, int layer = 0) {
    auto& o = SceneObject::Create("box");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<MeshFilter>().sharedMesh = kit::Box({1, 1, 1});
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::make_shared<Material>());
    return {&r, &o.AddComponent<VisibilityProbe>()};
}
}  // namespace

TEST_F(DeviceTest, VisibilityFollowsCameraFrustaHeadless) {
    auto& camObject = SceneObject::Create("camera");
    auto& cam = camObject.AddComponent<Camera>();
    // Clears bit 10 and leaves all others set, so the camera skips layer 10 but sees the default
    // layer 0.
    cam.cullingMask = ~(1u << 10);
    Target front = MakeBox({0, 0, 10});
    Target behind = MakeBox({0, 0, -10});
    // Same place as the front box, so only the layer can account for a different result.
    Target masked = MakeBox({0, 0, 10}, 10);
    Frame();
    EXPECT_TRUE(front.renderer->isVisible());
    EXPECT_FALSE(behind.renderer->isVisible());
    EXPECT_FALSE(masked.renderer->isVisible());
    EXPECT_EQ(front.probe->seen, 1);
    // Both counters start at zero and only rise, so a zero sum proves that neither box was called.
    EXPECT_EQ(behind.probe->seen + masked.probe->seen, 0);

    Frame();
    EXPECT_EQ(front.probe->seen, 1) << "called once, on the change";

    // Turning round swaps which box is seen.
    camObject.GetTransform().SetEulerAngles({0, 180, 0});
    Frame();
    EXPECT_FALSE(front.renderer->isVisible());
    EXPECT_TRUE(behind.renderer->isVisible());
    EXPECT_EQ(front.probe->lost, 1);
    EXPECT_EQ(behind.probe->seen, 1);

    // No enabled camera: nothing is seen.
    cam.SetEnabled(false);
    Frame();
    EXPECT_FALSE(behind.renderer->isVisible());
    EXPECT_EQ(behind.probe->lost, 1);

    // A disabled renderer is not drawn, so not visible.
    cam.SetEnabled(true);
    behind.renderer->SetEnabled(false);
    Frame();
    EXPECT_FALSE(behind.renderer->isVisible());
    // The camera is on again and still faces this box, so a second call here would mean the
    // disabled renderer had counted as seen.
    EXPECT_EQ(behind.probe->seen, 1);
}

TEST_F(DeviceTest, VisibilityFollowsMovesMeshesActivationAndCopies) {
    SceneObject::Create("camera").AddComponent<Camera>();
    Target box = MakeBox({0, 0, -10});
    Frame();
    ASSERT_FALSE(box.renderer->isVisible());
    // Moved into view, then a mesh large enough to reach into it from behind.
    box.renderer->GetTransform().SetPosition({0, 0, 10});
    Frame();
    EXPECT_TRUE(box.renderer->isVisible());
    box.renderer->GetTransform().SetPosition({0, 0, -10});
    Frame();
    EXPECT_FALSE(box.renderer->isVisible());
    // Centred at z = -10 with a depth of 30, the box spans z = -25 to 5 and so reaches past the
    // camera at the origin. The transform stays put, so the new bounds must come from the mesh
    // alone.
    box.renderer->GetComponent<MeshFilter>()->sharedMesh = kit::Box({30, 30, 30});
    Frame();
    EXPECT_TRUE(box.renderer->isVisible());

    // Under a parent with no renderer of its own, switched off and on again.
    auto& holder = SceneObject::Create("holder");
    Target held = MakeBox({0, 0, 10});
    held.renderer->GetTransform().SetParent(&holder.GetTransform());
    // No frame has run since the box was made, so it has not been seen yet. That is why the count
    // below is 1 after the holder comes back on, not 2.
    holder.SetActive(false);
    Frame();
    EXPECT_FALSE(held.renderer->isVisible());
    holder.SetActive(true);
    Frame();
    EXPECT_TRUE(held.renderer->isVisible());
    EXPECT_EQ(held.probe->seen, 1);

    // Switched off and on; a copy placed elsewhere has its own box.
    held.renderer->SetEnabled(false);
    Frame();
    EXPECT_FALSE(held.renderer->isVisible());
    held.renderer->SetEnabled(true);
    Frame();
    EXPECT_TRUE(held.renderer->isVisible());
    // The original stays in view at z = 10 while the copy starts behind the camera, so bounds
    // carried over from the original would wrongly show the copy as visible.
    auto& copy = Instantiate(held.renderer->Object(), Vector3{0, 0, -10}, Quaternion::Identity());
    Frame();
    EXPECT_FALSE(copy.GetComponent<MeshRenderer>()->isVisible());
    copy.GetTransform().SetPosition({1, 0, 10});
    Frame();
    EXPECT_TRUE(copy.GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(DeviceTest, AMaskedCameraSeesOnlyItsLayers) {
    auto& cam = SceneObject::Create("minimap").AddComponent<Camera>();
    cam.cullingMask = 1u << 10;
    Target other = MakeBox({0, 0, 10});
    // Both boxes stand in the same spot, so the mask alone decides; here it keeps layer 10 and
    // drops the rest.
    Target mapped = MakeBox({0, 0, 10}, 10);
    Frame();
    EXPECT_FALSE(other.renderer->isVisible());
    EXPECT_TRUE(mapped.renderer->isVisible());
}

TEST_F(DeviceTest, MaterialIsCopiedOnFirstWrite) {
    auto shared = std::make_shared<Material>(ShaderKind::LitVertexColor, Color::Red());
    Target a = MakeBox({}), b = MakeBox({});
    a.renderer->SetSharedMaterial(shared);
    b.renderer->SetSharedMaterial(shared);
    // Calling material() is what splits a from the shared material; sharedMaterial() only reads
    // and leaves the sharing as it is.
    a.renderer->material().color = Color::Green();
    a.renderer->material().SetFloat("_panning", 0.5f);
    EXPECT_EQ(shared->color, Color::Red());
    // A float that was never set reads as 0, so this shows that the write went to the copy alone.
    EXPECT_EQ(shared->GetFloat("_panning"), 0);
    EXPECT_EQ(b.renderer->sharedMaterial(), shared.get());
    EXPECT_NE(a.renderer->sharedMaterial(), shared.get());
    EXPECT_EQ(a.renderer->sharedMaterial()->color, Color::Green());
    // The own copy is made once.
    Material* own = &a.renderer->material();
    EXPECT_EQ(&a.renderer->material(), own);
    // A copy of the object shares its original's material until written through.
    auto& copy = Instantiate(a.renderer->Object());
    auto* copyRenderer = copy.GetComponent<MeshRenderer>();
    // The copy points at the material a made for itself, not at the first shared one, so the write
    // below must split once more to leave a green.
    EXPECT_EQ(copyRenderer->sharedMaterial(), own);
    copyRenderer->material().color = Color::White();
    EXPECT_EQ(own->color, Color::Green());
    // Named colours and the fixed fields are one.
    own->SetColor("_EmissionColor", Color::Yellow());
    EXPECT_EQ(own->emission, Color::Yellow());
}

}  // namespace visibility_test
