// The 3D scene behind the menu: the soldier holding a rifle on a plinth, a model of a maze behind
// him, the menu camera on its pivot with its viewpoints and touch orbit, the background camera
// that circles the maze model, and the screen fitting.

#include <memory>

#include "content/menu/menu_scene.h"
#include "content/player/soldier_model.h"
#include "content/weapons/gun_models.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/economy/player_customization.h"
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
/// Where the maze model stands, behind the soldier.
constexpr Vector3 kMazeCentre{7, 1.5f, 20};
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

std::shared_ptr<engine::Material> Lit() {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::LitVertexColor;
    return m;
}

SceneObject& Solid(const char* name, std::shared_ptr<engine::Mesh> mesh, Vector3 at,
                   engine::Transform* parent = nullptr) {
    auto& o = SceneObject::Create(name);
    if (parent) o.GetTransform().SetParent(parent, false);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Lit());
    return o;
}

void Atmosphere() {
    auto& s = engine::RenderSettings::Current();
    s.skyTop = Color::Hex(0x1b2633);
    s.skyHorizon = Color::Hex(0x55606e);
    s.skyBottom = Color::Hex(0x2a2f36);
    s.ambientLight = Color::Hex(0x4a5566);
    s.fog = true;
    s.fogColor = Color::Hex(0x2b3440);
    s.fogStartDistance = 18;
    s.fogEndDistance = 70;
    auto& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetForward({-0.4f, -0.8f, 0.45f});
    sun.AddComponent<engine::Light>().color = Color::Hex(0xffe2b8);
}

/// The soldier on his plinth, facing the camera, with the rifle in his hands.
void Soldier() {
    Solid("Plinth", engine::kit::Cylinder(1.3f, 0.25f, 24, Color::Hex(0x262e3a)), {0, 0.125f, 0});
    Solid("PlinthRim", engine::kit::Cylinder(1.4f, 0.08f, 24, Color::Hex(0xff9f1c)), {0, 0.04f, 0});
    auto& character = SceneObject::Create("MenuCharacter");
    character.GetTransform().SetPositionAndRotation({0, 0.25f, 0}, Quaternion::Euler(0, 160, 0));
    avatar::ThirdPersonModel model = avatar::BuildThirdPersonModel(character.GetTransform());
    // The customisation screen's preview: it wears what the progress record says once the menu is up.
    auto& body = character.AddComponent<economy::PlayerBodyReference>();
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

/// A model of a maze on a low base: outer walls, a few inner runs and a gate gap.
void MazeModel() {
    auto& root = SceneObject::Create("MazeModel");
    // Tilted towards the menu camera like a model on a stand, so that its plan reads.
    root.GetTransform().SetPositionAndRotation(kMazeCentre, Quaternion::Euler(-38, -20, 0));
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
    Solid("Ground", engine::kit::Plane({160, 160}, 1, 1, Color::Hex(0x3a3f45)), {0, 0, 20});
    Soldier();
    MazeModel();
    BackgroundCamera();

    // The menu camera on its pivot at the soldier's chest: the dashboard view frames him right
    // of the screen's centre, clear of the button column on the left.
    auto& pivot = SceneObject::Create("MenuCameraPivot");
    pivot.GetTransform().SetPosition({0, 2.0f, 0});
    auto& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetParent(&pivot.GetTransform(), false);
    cameraObject.GetTransform().SetLocalPosition({-1.6f, 0.5f, -6.2f});
    cameraObject.GetTransform().SetLocalEulerAngles({5, 10, 0});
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
    ui.gunStand = &BuildGunStand(kGunStand, kEquipmentYaw + 90);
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
