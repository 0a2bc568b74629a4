// The 3D scene behind the menu: the soldier holding a rifle on a plinth, a model of a maze behind
// him, the menu camera on its pivot with its viewpoints and touch orbit, the background camera
// that circles the maze model, and the screen fitting.

#include <cmath>
#include <memory>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/player/soldier_model.h"
#include "content/weapons/gun_models.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/economy/player_customization.h"
#include "game/foundation/ui/preview_turntables.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_cameras.h"

namespace content::menu {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

/// The soldier's rifle on the menu.
constexpr const char* kHeldGun = "AKM";
/// Where the maze model stands: on its table behind the soldier, far enough back that it stays
/// clear of the top bar and of the weapon screen's view.
constexpr Vector3 kMazeCentre{5, 2.4f, 24};
constexpr int kMazeCells = 7;
constexpr float kCell = 2.2f;
/// The equipment view, and the weapon screen's model in the middle of it. The view stands to the
/// soldier's left and looks away from him, so that he is out of the picture at every screen shape
/// and the weapon has the middle of the screen to itself.
constexpr Vector3 kEquipmentView{3.4f, 1.9f, -3.4f};
constexpr float kEquipmentPitch = 0, kEquipmentYaw = 40;
constexpr Vector3 kGunStand{4.73f, 1.9f, -1.81f};
/// Width over height of the narrowest screen the menu is laid out for (4:3).
constexpr float kNarrowestScreen = 4.f / 3;
/// The dashboard camera's turn towards the soldier, degrees: he stands 1.5 degrees right of the
/// middle of the view.
constexpr float kDashboardYaw = 13;

std::shared_ptr<engine::Material> Lit() {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::LitVertexColor;
    return m;
}

SceneObject& Solid(const char* name, std::shared_ptr<engine::Mesh> mesh, Vector3 at,
                   engine::Transform* parent = nullptr, std::shared_ptr<engine::Material> material = Lit()) {
    auto& o = SceneObject::Create(name);
    if (parent) o.GetTransform().SetParent(parent, false);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return o;
}

/// The yard's floor: weathered concrete slabs with dark joints, repeated every few units.
std::shared_ptr<engine::Material> YardFloor() {
    constexpr int kSide = 64;         ///< texture pixels
    constexpr float kSlab = 4;        ///< world units a texture repeat covers
    constexpr float kYardSize = 160;  ///< world units
    auto t = engine::kit::Noise(kSide, kSide, Color::Hex(0xffffff), Color::Hex(0xd2ccc4), 6, 17);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (x % 32 < 1 || y % 32 < 1) t->SetPixel(x, y, t->GetPixel(x, y) * Color{0.6f, 0.6f, 0.6f, 1});
    t->Apply();
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::LitTextured);
    m->mainTexture = t;
    m->mainTextureScale = {kYardSize / kSlab, kYardSize / kSlab};
    return m;
}

/// A soft dark disc on the ground, where the sun's shadow of what stands over it would fall.
std::shared_ptr<engine::Material> ContactShadow() {
    constexpr int kSide = 64;  ///< texture pixels
    auto t = engine::kit::Shaded(kSide, [](float u, float v, int, int) {
        const float d = std::min(1.f, 2 * std::hypot(u - 0.5f, v - 0.5f));
        return Color{0, 0, 0, 0.55f * (1 - d * d)};
    });
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Transparent);
    m->mainTexture = t;
    return m;
}

void Atmosphere() {
    // Late afternoon over a training yard: a deep sky warming to the horizon, the sun low and warm.
    auto& s = engine::RenderSettings::Current();
    s.skyTop = Color::Hex(0x1d3350);
    s.skyHorizon = Color::Hex(0xc9a27e);
    s.skyBottom = Color::Hex(0x3a3430);
    s.ambientLight = Color::Hex(0x56606e);
    s.fog = true;
    s.fogColor = Color::Hex(0x8a7d70);
    s.fogStartDistance = 30;
    s.fogEndDistance = 110;
    auto& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetForward({-0.45f, -0.6f, 0.65f});
    sun.AddComponent<engine::Light>().color = Color::Hex(0xffd9a8);
}

/// The soldier on his plinth, facing the camera, with the rifle in his hands.
void Soldier() {
    Solid("Plinth", engine::kit::Cylinder(1.3f, 0.25f, 24, Color::Hex(0x262e3a)), {0, 0.125f, 0});
    Solid("PlinthRim", engine::kit::Cylinder(1.4f, 0.08f, 24, Color::Hex(0xff9f1c)), {0, 0.04f, 0});
    // The plinth's shadow on the yard, the sun being high behind the camera.
    Solid("PlinthShadow", engine::kit::Plane({4.4f, 4.4f}), {0.35f, 0.01f, 0.45f}, nullptr, ContactShadow());
    auto& character = SceneObject::Create("MenuCharacter");
    character.GetTransform().SetPositionAndRotation({0, 0.25f, 0}, Quaternion::Euler(0, 160, 0));
    avatar::ThirdPersonModel model = avatar::BuildThirdPersonModel(character.GetTransform());
    // The customisation screen's preview: it wears what the progress record says once the menu is up.
    auto& body = character.AddComponent<economy::PlayerBodyReference>();
    // The customisation screen's pad turns him; he coasts to a stop when let go.
    character.AddComponent<foundation::RotationPlayer>().horizontalString = kPreviewTurnAxis;
    for (const avatar::ModelPiece& piece : model.pieces)
        body.playerBodyPartItems.push_back({piece.renderer, piece.texturePrefix, piece.item.itemId});
    if (model.rightHandWeapons) {
        if (SceneObject* gun = engine::Device::Current().Assets().LoadTemplate(weapons::ModelName(kHeldGun, false))) {
            SceneObject& held = engine::Instantiate(*gun, model.rightHandWeapons);
            held.SetName(kHeldGun);
            held.SetActive(true);
        }
    }
}

/// How the maze model leans towards the menu camera, so that its plan reads, and its size.
const Quaternion kMazeLean = Quaternion::Euler(-28, -20, 0);
constexpr float kMazeScale = 0.8f;

/// The steel props the maze model stands on: a leg from the ground to each corner of its base.
void ModelStand() {
    auto& stand = SceneObject::Create("ModelStand");
    const float half = (kMazeCells * kCell + 2) / 2 - 0.6f;
    const Color steel = Color::Hex(0x3b4250);
    for (float x : {-half, half})
        for (float z : {-half, half}) {
            const Vector3 corner = kMazeCentre + kMazeLean * (Vector3{x, 0, z} * kMazeScale);
            if (corner.y <= 0.05f) continue;
            auto& leg = Solid("Leg", engine::kit::Box({0.3f, corner.y, 0.3f}, steel),
                              {corner.x, corner.y / 2, corner.z}, &stand.GetTransform());
            leg.GetTransform().SetLocalRotation(Quaternion::Euler(0, -20, 0));
        }
}

/// A low wall of sandbags along `x` from `from` to `to` at depth `z`, two courses high.
void Sandbags(float from, float to, float z, float yaw) {
    auto& wall = SceneObject::Create("Sandbags");
    wall.GetTransform().SetPositionAndRotation({(from + to) / 2, 0, z}, Quaternion::Euler(0, yaw, 0));
    const float length = to - from, bag = 1.1f;
    const int count = static_cast<int>(length / bag);
    std::vector<engine::kit::MeshPart> parts;
    auto sack = engine::kit::BevelledBox({bag * 0.95f, 0.45f, 0.7f}, 0.14f, Color::Hex(0x9c8a64));
    for (int course = 0; course < 3; ++course)
        for (int i = 0; i < count - course % 2; ++i) {
            const float x = -length / 2 + bag * (i + 0.5f + 0.5f * static_cast<float>(course % 2));
            const float shade = 0.9f + 0.1f * static_cast<float>((i * 7 + course * 3) % 5) / 4;
            parts.push_back(
                {sack,
                 engine::Matrix4x4::TRS({x, 0.22f + 0.43f * course, 0},
                                        Quaternion::Euler(0, static_cast<float>((i % 3) - 1) * 4, 0), Vector3::One()),
                 Color{shade, shade, shade, 1}});
        }
    Solid("Bags", engine::kit::Merge(parts), {}, &wall.GetTransform());
}

/// Supply crates and drums stacked at the yard's left, framing the soldier; the right stays clear,
/// since the weapon screen looks that way.
void YardProps() {
    const Color crate = Color::Hex(0x7a5a38), band = Color::Hex(0x4a3a28), drum = Color::Hex(0x4d6b3c);
    auto crateAt = [&](Vector3 at, float size, float yaw) {
        auto& o = Solid("Crate", engine::kit::BevelledBox({size, size, size}, 0.08f, crate), at);
        o.GetTransform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
        Solid("Band", engine::kit::Box({size + 0.04f, 0.14f, size + 0.04f}, band), {0, 0, 0}, &o.GetTransform());
    };
    crateAt({-7.5f, 0.8f, 9}, 1.6f, 12);
    crateAt({-6.1f, 0.7f, 10.4f}, 1.4f, -8);
    crateAt({-7.1f, 2.2f, 9.5f}, 1.2f, 30);
    for (Vector3 at : {Vector3{-4.6f, 0.75f, 12.5f}, Vector3{-3.5f, 0.75f, 13.6f}}) {
        Solid("Drum", engine::kit::Cylinder(0.55f, 1.5f, 14, drum), at);
        Solid("Hoop", engine::kit::Cylinder(0.58f, 0.1f, 14, Color::Hex(0x2f3b28)), at + Vector3{0, 0.4f, 0});
    }
    // A floodlight mast over the yard.
    Solid("Mast", engine::kit::Cylinder(0.14f, 9, 8, Color::Hex(0x3b4250)), {-6, 4.5f, 26});
    Solid("Lamp", engine::kit::BevelledBox({1.4f, 0.8f, 0.5f}, 0.08f, Color::Hex(0x2a2f36)), {-6, 9.2f, 25.8f});
    auto& glow = Solid("Glow", engine::kit::Box({1.2f, 0.6f, 0.05f}, Color::Hex(0xfff1c9)), {-6, 9.2f, 25.52f});
    glow.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color::Hex(0xfff1c9)));
    Sandbags(-12, -3, 30, 8);
}

/// A model of a maze on a low base: outer walls, a few inner runs and a gate gap.
void MazeModel() {
    auto& root = SceneObject::Create("MazeModel");
    root.GetTransform().SetPositionAndRotation(kMazeCentre, kMazeLean);
    root.GetTransform().SetLocalScale(Vector3::One() * kMazeScale);
    engine::Transform* t = &root.GetTransform();
    const float size = kMazeCells * kCell;
    Solid("Base", engine::kit::Box({size + 2, 0.6f, size + 2}, Color::Hex(0x7a4a32)), {0, 0.3f, 0}, t);
    const Color wall = Color::Hex(0xb4533c), cap = Color::Hex(0xd9bf9a);
    auto run = [&](float x0, float z0, float x1, float z1) {
        const float w = std::max(std::abs(x1 - x0), 0.5f), d = std::max(std::abs(z1 - z0), 0.5f);
        const Vector3 at{(x0 + x1) / 2, 1.6f, (z0 + z1) / 2};
        Solid("Wall", engine::kit::Box({w, 2, d}, wall), at, t);
        Solid("Cap", engine::kit::Box({w + 0.1f, 0.15f, d + 0.1f}, cap), at + Vector3{0, 1.05f, 0}, t);
    };
    const float h = size / 2;
    run(-h, -h, h, -h);
    run(-h, h, -kCell / 2, h);  // the gate's gap in the far wall
    run(kCell / 2, h, h, h);
    run(-h, -h, -h, h);
    run(h, -h, h, h);
    // Inner runs on the cell grid.
    const int inner[][4] = {{-2, -2, 1, -2}, {1, -2, 1, 1}, {-2, 0, -2, 3}, {-1, 1, 2, 1},
                            {2, -3, 2, -1},  {-3, 2, 0, 2}, {0, -1, 0, 0},  {3, 2, 3, 3}};
    for (const auto& r : inner) run(r[0] * kCell, r[1] * kCell, r[2] * kCell, r[3] * kCell);
    Solid("GateTower", engine::kit::BevelledBox({1.2f, 4, 1.2f}, 0.1f, Color::Hex(0x9e3b2b)), {-kCell, 2.6f, h}, t);
    Solid("GateTower", engine::kit::BevelledBox({1.2f, 4, 1.2f}, 0.1f, Color::Hex(0x9e3b2b)), {kCell, 2.6f, h}, t);
}

/// A path parent with its control points, as the background camera reads them.
engine::Transform& Path(const char* name, std::initializer_list<Vector3> points) {
    auto& parent = SceneObject::Create(name);
    for (Vector3 p : points) {
        auto& point = SceneObject::Create("Point");
        point.GetTransform().SetParent(&parent.GetTransform(), false);
        point.GetTransform().SetPosition(p);
    }
    return parent.GetTransform();
}

/// The background camera: under a pivot at the maze model's centre, circling it. It draws only
/// for the lobby screens, which switch it on.
void BackgroundCamera() {
    auto& pivot = SceneObject::Create("BackgroundCameraPivot");
    pivot.GetTransform().SetPosition(kMazeCentre);
    auto& camera = SceneObject::Create("BackgroundCamera");
    camera.SetActive(false);
    camera.GetTransform().SetParent(&pivot.GetTransform(), false);
    camera.GetTransform().SetLocalPosition({0, 14, -20});
    camera.GetTransform().LookAt(kMazeCentre);
    camera.AddComponent<engine::Camera>().fieldOfView = 50;
    auto& flyer = camera.AddComponent<frontend::UIBackgroundCameraController>();
    const Vector3 c = kMazeCentre;
    flyer.path1ParentTransform =
        &Path("BackgroundPath1", {c + Vector3{-24, 18, -24}, c + Vector3{-14, 10, -16}, c + Vector3{0, 8, -18},
                                  c + Vector3{14, 12, -16}, c + Vector3{22, 16, -6}});
    flyer.path2ParentTransform =
        &Path("BackgroundPath2", {c + Vector3{24, 20, 24}, c + Vector3{12, 9, 14}, c + Vector3{0, 6, 16},
                                  c + Vector3{-12, 9, 14}, c + Vector3{-22, 16, 4}});
}

}  // namespace

void BuildMenuBackdrop(engine::Scene& scene, MenuUi& ui) {
    Atmosphere();
    Solid("Ground", engine::kit::Plane({160, 160}, 1, 1, Color::Hex(0x8c8780)), {0, 0, 20}, nullptr, YardFloor());
    Soldier();
    ModelStand();
    MazeModel();
    YardProps();
    BackgroundCamera();

    // The menu camera on its pivot at the soldier's chest: the dashboard view frames him a little
    // right of the screen's centre, so that he stands clear of both columns even at 4:3.
    auto& pivot = SceneObject::Create("MenuCameraPivot");
    pivot.GetTransform().SetPosition({0, 2.0f, 0});
    auto& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetParent(&pivot.GetTransform(), false);
    cameraObject.GetTransform().SetLocalPosition({-1.6f, 0.5f, -6.2f});
    cameraObject.GetTransform().SetLocalEulerAngles({5, kDashboardYaw, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 45;
    camera.farClipPlane = 160;
    auto& orbit = cameraObject.AddComponent<frontend::Orbit_Camera>();
    orbit.SetEnabled(false);
    auto& controller = cameraObject.AddComponent<frontend::UiCameraController>();
    controller.cameraOrbiter = &orbit;
    controller.characterScreenPosition = {-0.85f, 0.0f, -4.4f};
    auto viewpoint = [](const char* name, Vector3 at, Vector3 euler) {
        auto& o = SceneObject::Create(name);
        o.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(euler));
        return &o.GetTransform();
    };
    // The equipment view looks at the weapon screen's model; the mission view turns to the maze model.
    controller.equipmentSelectionPosition =
        viewpoint("EquipmentViewpoint", kEquipmentView, {kEquipmentPitch, kEquipmentYaw, 0});
    controller.missionPosition = viewpoint("MissionViewpoint", {0, 0, 0}, {2, 22, 0});
    // The weapon screen's model stands in front of the equipment view, side on to it.
    ui.gunStand = &BuildGunStand(kGunStand, kEquipmentYaw + 90, ui.hub ? ui.hub->gunSelectScript.Get() : nullptr);
    if (ui.hub && ui.hub->gunSelectScript) ui.hub->gunSelectScript->gunStand = ui.gunStand;
    // The backdrop fills every screen shape the menu is laid out for: no shape of those is
    // narrower than 4:3, so the resizer never leaves bars above and below the picture.
    auto& resizer = cameraObject.AddComponent<frontend::CameraResizer>();
    resizer.camera = &camera;
    resizer.keepAspect = kNarrowestScreen;

    SceneObject::Create("CanvasResolutions").AddComponent<frontend::CanvasResolutions>();

    ui.menuCamera = &controller;
    if (ui.hub) ui.hub->uiCameraController = &controller;
}

}  // namespace content::menu
