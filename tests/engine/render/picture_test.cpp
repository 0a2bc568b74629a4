#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace picture_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
bool Near(Color a, Color b, float tolerance = 0.04f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

class PictureTest : public DeviceTest {
protected:
    void SetUp() override {
        GraphicsResult r = RenderService::Current().StartOffscreen(160, 120);
        if (!r) GTEST_SKIP() << "no OpenGL ES 3 context here: " << r.error;
    }

    /// A camera 2 m in front of the origin, looking at it over black, with no fog.
    static Camera& CloseCameraOnBlack() {
        RenderSettings::Current().fog = false;
        auto& camObject = SceneObject::Create("camera");
        camObject.GetTransform().SetPosition({0, 0, -2});
        auto& cam = camObject.AddComponent<Camera>();
        cam.fieldOfView = 60;
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::Black();
        return cam;
    }
};
}  // namespace

TEST_F(PictureTest, LitBoxUnderSkyAndFog) {
    RenderSettings& s = RenderSettings::Current();
    s.skyTop = Color(0.1f, 0.2f, 0.8f);
    s.skyHorizon = Color(0.9f, 0.8f, 0.6f);
    s.ambientLight = Color(0.2f, 0.2f, 0.2f);
    s.fog = true;
    s.fogColor = Color(0.5f, 0.5f, 0.5f);
    s.fogStartDistance = 100;
    s.fogEndDistance = 200;

    // The sun shines from behind the camera, straight onto the face the camera sees.
    auto& sun = SceneObject::Create("sun");
    sun.GetTransform().SetForward({0, 0, 1});
    auto& light = sun.AddComponent<Light>();
    light.color = Color(0.8f, 0.4f, 0.2f);

    auto& camObject = SceneObject::Create("camera");
    camObject.GetTransform().SetPosition({0, 0, -5});
    auto& cam = camObject.AddComponent<Camera>();
    cam.fieldOfView = 60;

    auto& box = SceneObject::Create("box");
    box.AddComponent<MeshFilter>().sharedMesh = kit::Box({2, 2, 2});
    box.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::LitVertexColor));

    Frame();
    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    ASSERT_EQ(picture.Width(), 160);
    // Sun colour plus ambient on a white box.
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), Color(1.0f, 0.6f, 0.4f)));
    // The top row looks up through the sky's gradient: nearer its top colour than its horizon.
    Color top = picture.GetPixel(80, 119);
    EXPECT_LT(top.r, 0.7f);
    EXPECT_GT(top.b, top.r);

    // Turned about, the sun leaves that face to the ambient light.
    sun.GetTransform().SetForward({0, 0, -1});
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), Color(0.2f, 0.2f, 0.2f)));

    // Fog: far beyond its end the box takes the fog's colour.
    s.fogStartDistance = 1;
    s.fogEndDistance = 2;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), s.fogColor));

    auto file = std::filesystem::temp_directory_path() / "qm_render_picture.png";
    ASSERT_TRUE(Screenshot::Capture(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
}

TEST_F(PictureTest, UiBatchesDrawOverTheCamerasAndClip) {
    auto& cam = SceneObject::Create("camera").AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    UiDrawList& ui = RenderService::Current().Ui();
    ui.Clear();
    auto quad = [&](Rect r, Color c, Rect clip) {
        auto base = static_cast<std::uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{r.x, r.y}, {0, 0}, c});
        ui.vertices.push_back({{r.x, r.yMax()}, {0, 1}, c});
        ui.vertices.push_back({{r.xMax(), r.yMax()}, {1, 1}, c});
        ui.vertices.push_back({{r.xMax(), r.y}, {1, 0}, c});
        auto first = static_cast<std::uint32_t>(ui.indices.size());
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ui.batches.push_back({nullptr, clip, first, 6, 0});
    };
    quad({10, 10, 60, 60}, Color::Red(), {});
    // A green square clipped to its left half.
    quad({90, 10, 60, 60}, Color::Green(), {90, 0, 30, 120});
    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(40, 40), Color::Red()));
    EXPECT_TRUE(Near(picture.GetPixel(100, 40), Color::Green()));
    EXPECT_TRUE(Near(picture.GetPixel(140, 40), Color::Black()));
    EXPECT_TRUE(Near(picture.GetPixel(5, 100), Color::Black()));
    ui.Clear();
}

TEST_F(PictureTest, PanningSlidesTheTextureAndEmissionTakesItsMap) {
    CloseCameraOnBlack();

    // Two columns, red and blue, sampled without blending so each half is one colour.
    auto stripes = std::make_shared<Texture>(2, 1);
    stripes->SetPixel(0, 0, Color::Red());
    stripes->SetPixel(1, 0, Color(0, 0, 1));
    stripes->filter = FilterMode::Point;
    stripes->mipmaps = false;
    stripes->Apply();
    auto beam = std::make_shared<Material>(ShaderKind::Unlit);
    beam->mainTexture = stripes;
    auto& box = SceneObject::Create("beam");
    box.AddComponent<MeshFilter>().sharedMesh = kit::Box({2, 2, 2});
    box.AddComponent<MeshRenderer>().SetSharedMaterial(beam);

    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    Color left = picture.GetPixel(50, 60), right = picture.GetPixel(110, 60);
    ASSERT_FALSE(Near(left, right));
    // Half a repeat along U swaps the two columns.
    beam->SetFloat("_panning", 0.5f);
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(50, 60), right));
    EXPECT_TRUE(Near(picture.GetPixel(110, 60), left));

    // A black surface glows only in the colours of its emission map.
    auto glow = std::make_shared<Texture>(1, 1);
    glow->SetPixel(0, 0, Color::Green());
    glow->Apply();
    beam->color = Color::Black();
    beam->emission = Color::White();
    beam->emissionTexture = glow;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), Color::Green()));
}

TEST_F(PictureTest, MinimapCameraSeesOnlyItsLayerInsideAMaskedWidget) {
    UiSystem::Ensure();
    RenderSettings::Current().fog = false;
    constexpr int kMiniMap = 10;
    auto solid = [](const char* name, Color c, int layer) {
        auto& o = SceneObject::Create(name);
        o.SetLayer(layer);
        o.AddComponent<MeshFilter>().sharedMesh = kit::Box({2, 2, 2}, c);
        o.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
    };
    // A marker on the minimap layer sits inside a bigger box of the level.
    solid("level", Color::Green(), 0);
    solid("marker", Color::Red(), kMiniMap);
    auto& eye = SceneObject::Create("camera");
    eye.GetTransform().SetPosition({0, 0, -5});
    auto& main = eye.AddComponent<Camera>();
    main.cullingMask = ~(1u << kMiniMap);
    main.clearFlags = CameraClearFlags::SolidColor;
    main.backgroundColor = Color::Black();
    auto& top = SceneObject::Create("minimap camera", &eye.GetTransform());
    auto& mini = top.AddComponent<Camera>();
    mini.cullingMask = 1u << kMiniMap;
    mini.clearFlags = CameraClearFlags::SolidColor;
    mini.backgroundColor = Color(0, 0, 1);
    mini.targetTexture = std::make_shared<RenderTexture>(64, 64);

    // The map's picture is larger than its round window in the corner, which cuts it.
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& window = SceneObject::Create("MiniMap", &canvas.GetTransform());
    auto& windowRect = window.AddComponent<RectTransform>();
    windowRect.anchorMin = windowRect.anchorMax = {0, 0};
    windowRect.pivot = {0, 0};
    windowRect.sizeDelta = {40, 40};
    window.AddComponent<Image>();
    window.AddComponent<Mask>().showMaskGraphic = false;
    auto& map = SceneObject::Create("Map", &window.GetTransform());
    auto& mapRect = map.AddComponent<RectTransform>();
    mapRect.sizeDelta = {80, 80};
    map.AddComponent<RawImage>().texture = mini.targetTexture;

    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(20, 20), Color::Red())) << "the map shows the marker";
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), Color::Green())) << "the main view leaves the marker out";
    EXPECT_TRUE(Near(picture.GetPixel(45, 45), Color::Black())) << "the window cuts the map";
}

TEST_F(PictureTest, ACameraWithoutFogSeesThroughTheScenesFog) {
    RenderSettings& s = RenderSettings::Current();
    s.fog = true;
    s.fogColor = Color(0.5f, 0.5f, 0.5f);
    s.fogStartDistance = 1;
    s.fogEndDistance = 2;
    auto& box = SceneObject::Create("box");
    box.AddComponent<MeshFilter>().sharedMesh = kit::Box({2, 2, 2}, Color::Red());
    box.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
    auto& eye = SceneObject::Create("camera");
    eye.GetTransform().SetPosition({0, 0, -8});
    auto& cam = eye.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;

    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), s.fogColor)) << "far beyond the fog's end the box is fog";
    cam.fog = false;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), Color::Red())) << "the camera without fog sees the box";
}

TEST_F(PictureTest, ACameraThatClearsOnlyDepthDrawsOverTheViewBeforeIt) {
    RenderSettings::Current().fog = false;
    constexpr int kHeldLayer = 9;
    // The view: a red wall close to its camera and a see-through green pane closer still.
    auto& wall = SceneObject::Create("wall");
    wall.AddComponent<MeshFilter>().sharedMesh = kit::Box({20, 20, 1}, Color::Red());
    wall.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
    auto& pane = SceneObject::Create("pane");
    pane.GetTransform().SetPosition({0, 0, -1});
    pane.AddComponent<MeshFilter>().sharedMesh = kit::Box({20, 20, 0.01f}, Color::Green());
    pane.AddComponent<MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>(ShaderKind::Transparent, Color{1, 1, 1, 0.5f}));
    auto& eye = SceneObject::Create("camera");
    eye.GetTransform().SetPosition({0, 0, -1.5f});
    auto& view = eye.AddComponent<Camera>();
    view.clearFlags = CameraClearFlags::SolidColor;
    view.cullingMask &= ~(1u << kHeldLayer);
    // Over it, a blue box seen from much farther off by a camera that clears only the depth.
    auto& held = SceneObject::Create("held");
    held.SetLayer(kHeldLayer);
    held.GetTransform().SetPosition({0, 0, 20});
    held.AddComponent<MeshFilter>().sharedMesh = kit::Box({1, 1, 1}, Color(0, 0, 1));
    held.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
    auto& overEye = SceneObject::Create("held camera");
    overEye.GetTransform().SetPosition({0, 0, 10});
    auto& over = overEye.AddComponent<Camera>();
    over.depth = 1;
    over.clearFlags = CameraClearFlags::Depth;
    over.cullingMask = 1u << kHeldLayer;

    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(80, 60), Color(0, 0, 1))) << "the held box shows over the wall and the pane";
    const Color round = picture.GetPixel(10, 10);
    EXPECT_TRUE(round.r > 0.1f && round.g > 0.3f && round.b < 0.04f) << "round it, the pane tints the wall";
}

TEST_F(PictureTest, APicturePaintedOnFirstReadLooksTheSameAfterItLetsItsPixelsGo) {
    CloseCameraOnBlack();

    auto paint = [](Texture& t) {
        t.SetPixel(0, 0, Color::Red());
        t.SetPixel(1, 0, Color(0, 0, 1));
    };
    auto settle = [](Texture& t) {
        t.filter = FilterMode::Point;
        t.mipmaps = false;
    };
    auto eager = std::make_shared<Texture>(2, 1);
    paint(*eager);
    settle(*eager);
    eager->Apply();
    auto later = std::make_shared<Texture>(2, 1, paint);
    settle(*later);
    ASSERT_TRUE(later->Unpainted());

    auto material = std::make_shared<Material>(ShaderKind::Unlit);
    auto& box = SceneObject::Create("box");
    box.AddComponent<MeshFilter>().sharedMesh = kit::Box({2, 2, 2});
    box.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    auto take = [&](const std::shared_ptr<Texture>& shown) {
        material->mainTexture = shown;
        Texture picture;
        EXPECT_TRUE(Screenshot::CaptureTexture(picture));
        return picture.Pixels();
    };
    const std::vector<std::uint8_t> expected = take(eager);
    EXPECT_EQ(take(later), expected);
    // The context holds the picture now: the texture let its copy go, and paints it again when read.
    EXPECT_TRUE(later->Unpainted());
    EXPECT_FALSE(eager->Unpainted());
    EXPECT_TRUE(Near(later->GetPixel(0, 0), Color::Red()));
    // A fresh context uploads it again, the same.
    RenderService::Current().Detach();
    ASSERT_TRUE(RenderService::Current().StartOffscreen(160, 120));
    EXPECT_EQ(take(later), expected);

    // Written pixels are the texture's own: it keeps them after the upload.
    later->SetPixel(1, 0, Color::Green());
    later->Apply();
    take(later);
    EXPECT_FALSE(later->Unpainted());
    EXPECT_TRUE(Near(later->GetPixel(1, 0), Color::Green()));
}

// A soft puff whose middle lies in a wall, seen from above as after a blast at the wall's foot,
// fades into the wall all round: the wall does not cut a hard straight edge across it.
TEST_F(PictureTest, ASoftPuffReachingIntoAWallShowsNoHardEdge) {
    RenderSettings::Current().fog = false;
    auto& camObject = SceneObject::Create("camera");
    // Looking 30 degrees down at the point (0, 0, 5) of a wall that faces the camera.
    camObject.GetTransform().SetPosition({0, 5 * std::tan(30 * 3.14159265f / 180), 0});
    camObject.GetTransform().SetRotation(Quaternion::Euler(30, 0, 0));
    auto& cam = camObject.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();

    auto& wall = SceneObject::Create("wall");
    wall.GetTransform().SetPosition({0, 0, 5.1f});
    wall.AddComponent<MeshFilter>().sharedMesh = kit::Box({20, 20, 0.2f});
    wall.AddComponent<MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>(ShaderKind::Unlit, Color{0.8f, 0.8f, 0.8f, 1}));

    auto puff = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float r = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
            const float t = std::clamp(1 - r, 0.f, 1.f);
            puff->SetPixel(x, y, {1, 1, 1, t * t * (3 - 2 * t)});
        }
    puff->wrap = TextureWrapMode::Clamp;
    puff->Apply();
    auto& smoke = SceneObject::Create("smoke");
    smoke.GetTransform().SetPosition({0, 0, 5});
    auto& ps = smoke.AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 1;
    ps.bursts = {{0, 1, 1, 0.01f}};
    ps.startLifetime = {100};
    ps.startSpeed = {0};
    ps.startSize = {2};
    ps.startColorMin = ps.startColorMax = Color::Black();
    ps.colorOverLifeEnd = Color::White();
    ps.shapeRadius = 0;
    auto material = std::make_shared<Material>(ShaderKind::Transparent);
    material->mainTexture = puff;
    ps.SetSharedMaterial(material);

    Frame();
    Frame();
    ASSERT_EQ(ps.particleCount(), 1);
    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    // Down the column through the puff, the grey of the wall darkens smoothly towards the middle
    // and back; cut by the wall, half of the puff ended on a line at its middle.
    const int x = picture.Width() / 2;
    float darkest = 1, steepest = 0;
    for (int y = 1; y < picture.Height(); ++y) {
        const float here = picture.GetPixel(x, y).r, below = picture.GetPixel(x, y - 1).r;
        darkest = std::min(darkest, here);
        steepest = std::max(steepest, std::fabs(here - below));
    }
    EXPECT_LT(darkest, 0.3f) << "the puff shows";
    EXPECT_LT(steepest, 0.15f) << "a hard edge runs across the puff";
}

TEST_F(PictureTest, APictureOfTheScreenIsOpaqueWhereSmokeOrGlassIsDrawn) {
    Camera& cam = CloseCameraOnBlack();
    cam.backgroundColor = Color{0.2f, 0.3f, 0.4f, 1};
    // A half-clear pane over a solid box, and a dim additive glow: a window shows neither as holes.
    auto& box = SceneObject::Create("box");
    box.GetTransform().SetPosition({0, 0, 1});
    box.AddComponent<MeshFilter>().sharedMesh = kit::Box({1, 1, 0.2f});
    box.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit, Color::Red()));
    for (auto [kind, x] : {std::pair{ShaderKind::Transparent, -0.3f}, std::pair{ShaderKind::Additive, 0.3f}}) {
        auto& pane = SceneObject::Create("pane");
        pane.GetTransform().SetPosition({x, 0, 0});
        pane.AddComponent<MeshFilter>().sharedMesh = kit::Box({0.8f, 0.8f, 0.01f});
        pane.AddComponent<MeshRenderer>().SetSharedMaterial(
            std::make_shared<Material>(kind, Color{0.1f, 0.1f, 0.1f, 0.4f}));
    }
    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    int seeThrough = 0;
    for (std::size_t i = 3; i < picture.Pixels().size(); i += 4) seeThrough += picture.Pixels()[i] != 255;
    EXPECT_EQ(seeThrough, 0);
}

TEST_F(PictureTest, ASkinnedBoxFollowsTheBonesItsLastWeighedSlotsName) {
    CloseCameraOnBlack();
    // Bone 0 stands left of the view's middle, bone 1 right of it; both bind poses are the origin.
    auto& left = SceneObject::Create("left");
    left.GetTransform().SetPosition({-0.7f, 0, 0});
    auto& right = SceneObject::Create("right");
    right.GetTransform().SetPosition({0.7f, 0, 0});
    // The box is a unit wide: 0.7 m off the middle lands about 36 pixels off it.
    const int leftPixel = 44, middlePixel = 80, rightPixel = 116;
    struct Case {
        BoneWeight weight;
        int shownAt;  ///< the column where the box is; the other two stay black
    };
    auto weight = [](std::array<int, 4> index, std::array<float, 4> share) {
        BoneWeight w;
        for (int k = 0; k < 4; ++k) {
            w.index[k] = index[k];
            w.weight[k] = share[k];
        }
        return w;
    };
    const Case cases[] = {
        {weight({1, 0, 0, 0}, {1, 0, 0, 0}), rightPixel},
        {weight({0, 0, 0, 1}, {0, 0, 0, 1}), rightPixel},  // only the last slot weighs
        {weight({0, 0, 1, 0}, {0, 0, 1, 0}), rightPixel},  // two slots of nothing before it
        {weight({0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}), middlePixel},
        {weight({0, 0, 0, 1}, {0, 0, 0.5f, 0.5f}), middlePixel},
        {weight({1, 1, 1, 0}, {0, 0, 0, 1}), leftPixel},  // the fourth slot names bone 0
    };
    for (const Case& c : cases) {
        auto mesh = kit::Box({1, 1, 1}, Color::Green());
        mesh->boneWeights.assign(mesh->vertices.size(), c.weight);
        mesh->bindposes = {Matrix4x4::Identity(), Matrix4x4::Identity()};
        mesh->Changed();
        auto& figure = SceneObject::Create("figure");
        auto& skin = figure.AddComponent<SkinnedMeshRenderer>();
        skin.sharedMesh = mesh;
        skin.bones = {Ref<Transform>(&left.GetTransform()), Ref<Transform>(&right.GetTransform())};
        skin.SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
        Texture picture;
        ASSERT_TRUE(Screenshot::CaptureTexture(picture));
        for (int column : {leftPixel, middlePixel, rightPixel}) {
            const Color expected = column == c.shownAt ? Color::Green() : Color::Black();
            EXPECT_TRUE(Near(picture.GetPixel(column, 60), expected))
                << "weights " << c.weight.weight[0] << " " << c.weight.weight[1] << " " << c.weight.weight[2] << " "
                << c.weight.weight[3] << ", column " << column;
        }
        Destroy(figure);
        Frame();
    }
}

TEST_F(PictureTest, CornersInOnePlaceKeepTheirOwnColours) {
    CloseCameraOnBlack();
    // A square of two triangles, each with corners of its own: the two on the diagonal lie where
    // the other triangle's lie and differ only in colour.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
    mesh->normals.assign(6, {0, 0, -1});
    mesh->colors = {Color::Red(), Color::Red(), Color::Red(), Color::Green(), Color::Green(), Color::Green()};
    mesh->submeshes = {{0, 1, 2}, {3, 4, 5}};
    mesh->Changed();
    auto& square = SceneObject::Create("square");
    square.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto& renderer = square.AddComponent<MeshRenderer>();
    renderer.sharedMaterials = {std::make_shared<Material>(ShaderKind::Unlit),
                                std::make_shared<Material>(ShaderKind::Unlit, Color(1, 1, 0))};
    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    // Above the diagonal the red one, below it the green one tinted by its own material.
    EXPECT_TRUE(Near(picture.GetPixel(54, 86), Color::Red()));
    EXPECT_TRUE(Near(picture.GetPixel(106, 34), Color::Green()));
}

TEST_F(PictureTest, AWidgetShrunkBelowItsTexelsStillAveragesThemAndOneShownLargeKeepsThem) {
    auto& cam = SceneObject::Create("camera").AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    // Columns of single texels, black and white in turn.
    auto stripes = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) stripes->SetPixel(x, y, x % 2 ? Color::White() : Color::Black());
    stripes->Apply();
    UiDrawList& ui = RenderService::Current().Ui();
    ui.Clear();
    auto quad = [&](Rect r) {
        auto base = static_cast<std::uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{r.x, r.y}, {0, 0}, Color::White()});
        ui.vertices.push_back({{r.x, r.yMax()}, {0, 1}, Color::White()});
        ui.vertices.push_back({{r.xMax(), r.yMax()}, {1, 1}, Color::White()});
        ui.vertices.push_back({{r.xMax(), r.y}, {1, 0}, Color::White()});
        auto first = static_cast<std::uint32_t>(ui.indices.size());
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ui.batches.push_back({stripes, {}, first, 6, 0});
    };
    // Four texels to a pixel, each pixel's middle on a texel's middle: a smaller level's grey.
    quad({8.125f, 8, 16, 16});
    // Two pixels to a texel across, one up: the stripes themselves.
    quad({32, 0, 128, 64});
    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    EXPECT_TRUE(Near(picture.GetPixel(16, 16), Color(0.5f, 0.5f, 0.5f), 0.1f));
    // Texel 10 is black and spans columns 52 and 53; texel 11 is white.
    EXPECT_TRUE(Near(picture.GetPixel(52, 32), Color::Black(), 0.3f));
    EXPECT_TRUE(Near(picture.GetPixel(54, 32), Color::White(), 0.3f));
    ui.Clear();
}

// Widgets are drawn without blending where their picture and colours are solid and left out where
// their colours are clear: whatever lies below must still show through exactly where it did.
TEST_F(PictureTest, WidgetsLetThroughWhatTheirPictureAndColoursDo) {
    auto& cam = SceneObject::Create("camera").AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    // Solid red, and solid red with its right half clear.
    auto solid = std::make_shared<Texture>(8, 8);
    auto halfClear = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            solid->SetPixel(x, y, Color::Red());
            halfClear->SetPixel(x, y, x < 4 ? Color::Red() : Color(1, 0, 0, 0));
        }
    solid->Apply();
    halfClear->Apply();
    const Color green = Color::Green();
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        std::array<float, 4> alpha;  ///< at the four corners
        Color left, right;           ///< expected over green, a quarter in from either side
    };
    const Case cases[] = {
        {"solid picture, solid colour", solid, {1, 1, 1, 1}, Color::Red(), Color::Red()},
        {"solid picture, half colour", solid, {0.5f, 0.5f, 0.5f, 0.5f}, Color(0.5f, 0.5f, 0), Color(0.5f, 0.5f, 0)},
        {"half clear picture, solid colour", halfClear, {1, 1, 1, 1}, Color::Red(), green},
        {"plain, solid colour", nullptr, {1, 1, 1, 1}, Color(0, 0, 1), Color(0, 0, 1)},
        {"plain, half colour", nullptr, {0.5f, 0.5f, 0.5f, 0.5f}, Color(0, 0.5f, 0.5f), Color(0, 0.5f, 0.5f)},
        {"plain, clear colour", nullptr, {0, 0, 0, 0}, green, green},
        // Clear on the left corners only: the right still covers what lies below.
        {"plain, clear on one side", nullptr, {0, 0, 1, 1}, Color(0, 0.75f, 0.25f), Color(0, 0.25f, 0.75f)},
    };
    UiDrawList& ui = RenderService::Current().Ui();
    for (const Case& c : cases) {
        ui.Clear();
        auto quad = [&](std::shared_ptr<Texture> texture, Color colour, std::array<float, 4> alpha) {
            auto base = static_cast<std::uint32_t>(ui.vertices.size());
            auto corner = [&](float a) { return Color(colour.r, colour.g, colour.b, a); };
            ui.vertices.push_back({{0, 0}, {0, 0}, corner(alpha[0])});
            ui.vertices.push_back({{0, 120}, {0, 1}, corner(alpha[1])});
            ui.vertices.push_back({{160, 120}, {1, 1}, corner(alpha[2])});
            ui.vertices.push_back({{160, 0}, {1, 0}, corner(alpha[3])});
            auto first = static_cast<std::uint32_t>(ui.indices.size());
            ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            ui.batches.push_back({std::move(texture), {}, first, 6, 0});
        };
        quad(nullptr, green, {1, 1, 1, 1});
        quad(c.texture, c.texture ? Color::White() : Color(0, 0, 1), c.alpha);
        Texture picture;
        ASSERT_TRUE(Screenshot::CaptureTexture(picture)) << c.what;
        EXPECT_TRUE(Near(picture.GetPixel(40, 60), c.left, 0.06f)) << c.what;
        EXPECT_TRUE(Near(picture.GetPixel(120, 60), c.right, 0.06f)) << c.what;
    }
    ui.Clear();
}

}  // namespace picture_test
