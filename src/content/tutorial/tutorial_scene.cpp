#include "content/tutorial/tutorial_scene.h"

#include <cmath>
#include <memory>

#include "content/match/match_scene.h"
#include "content/mazes/maze_builder.h"
#include "content/mazes/maze_description.h"
#include "content/player/soldier_model.h"
#include "content/tutorial/tutorial_hud.h"
#include "content/weapons/gun_models.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/texture_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/bots/tutorial.h"
#include "game/hud/mini_map.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/prefab_manager.h"

namespace content::tutorial {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

/// Where the player starts, facing down the range (+Z).
constexpr Vector3 kStart{0, 0, -26};

/// The enemies' places: 1 and 2 in front of the start, 2 within a grenade's throw; 3 and 4 behind
/// the long wall, 4 facing 3 for the scripted shot.
struct Place {
    Vector3 at;
    float yaw;  ///< degrees
};
constexpr Place kEnemyPoints[] = {
    {{-6, 0, -12}, 157},
    {{8, 0, -13}, 212},
    {{6, 0, 27}, 160},
    {{10, 0, 16}, -20},
};

/// The walking circles, in walking order; circle 1 lies by enemy 2, where its gun is dropped.
constexpr Vector3 kCircles[] = {{6, 0, -17}, {-5, 0, -2}, {-10, 0, 12}, {-3, 0, 21}};
constexpr float kCircleRadius = 1.6f;  ///< world units
constexpr float kGlowHeight = 0.7f;    ///< world units of the light round a circle

/// A band across the range a few steps ahead of the start: the first steps the player takes.
constexpr Vector3 kFirstStepsZone{3, 0, -21.5f};
constexpr Vector3 kFirstStepsSize{24, 3.6f, 2.5f};
constexpr Vector3 kCircleZoneSize{3.2f, 3.6f, 3.2f};

/// The intro camera: high behind the start, turned a little left, looking down the range. It sinks
/// towards `kIntroHeight` and turns towards `kIntroYaw`, covering most of the way in the flight's
/// three seconds, and ends above the figure's shoulder.
constexpr Vector3 kIntroCamera{-1.5f, 11, -31};
constexpr Vector3 kIntroEuler{26, -14, 0};
constexpr float kIntroHeight = 4.2f;
constexpr float kIntroYaw = 16;
constexpr float kIntroSmoother = 1.5f;

constexpr const char* kPlayerGun = "HK45";

/// How much darker than the yard's floor the minimap paints the sand beyond its outer wall. The
/// player starts a few steps from that wall, so the map shows the outside from the first lesson on.
constexpr float kOutsideShade = 0.72f;

/// A ring painted on the ground: bright rim, soft inside, fading out.
std::shared_ptr<engine::Texture> RingTexture() {
    constexpr int kSize = 128;
    auto texture = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float r = std::hypot(u, v);
            const float rim = std::clamp(1 - std::abs(r - 0.86f) / 0.08f, 0.f, 1.f);
            const float inner = r < 0.8f ? 0.22f + 0.12f * std::clamp(1 - std::abs(r - 0.45f) / 0.05f, 0.f, 1.f) : 0;
            texture->SetPixel(x, y, {1, 1, 1, std::max(rim, inner)});
        }
    texture->Apply();
    return texture;
}

/// A circle on the ground with a low glow round it, hidden until its lesson.
engine::Renderer& Circle(int number, Vector3 at, const std::shared_ptr<engine::Texture>& ring) {
    const Color accent = Color::Hex(0xff9f1c);
    auto& circle = SceneObject::Create("Circle" + std::to_string(number));
    circle.GetTransform().SetPosition(at + Vector3{0, 0.04f, 0});
    circle.AddComponent<engine::MeshFilter>().sharedMesh = engine::kit::Plane({2 * kCircleRadius, 2 * kCircleRadius});
    auto ringLook = std::make_shared<engine::Material>(engine::ShaderKind::Transparent, accent);
    ringLook->mainTexture = ring;
    auto& renderer = circle.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(ringLook);

    // A low wall of light round the ring, open at the top, below the eye: it shows the circle from
    // afar and stays out of the view of the player standing in it.
    auto& glow = SceneObject::Create("Glow", &circle.GetTransform());
    glow.AddComponent<engine::MeshFilter>().sharedMesh =
        engine::kit::Lathe({{kCircleRadius * 0.92f, 0}, {kCircleRadius * 0.92f, kGlowHeight}}, 24, Color::White());
    // Added to what is behind: a dim orange reads as a glow over sand and walls alike.
    glow.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Additive, Color{0.3f, 0.17f, 0.03f, 1}));
    circle.SetActive(false);
    return renderer;
}

/// A trigger box standing on the ground that runs lesson step `step` when the player walks in. Shots
/// and aim rays pass through it: the first zones stand between the player and the first enemies.
void Zone(int step, Vector3 at, Vector3 size) {
    auto& zone = SceneObject::Create("TutorialZone" + std::to_string(step));
    zone.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    zone.GetTransform().SetPosition(at + Vector3{0, size.y / 2, 0});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    zone.AddComponent<bots::TutorialColliders>().numbers = step;
}

/// The soldier who stands in the player's place during the intro, pistol in hand.
SceneObject& IntroFigure() {
    auto& figure = SceneObject::Create("IntroPlayer");
    figure.GetTransform().SetPositionAndRotation(kStart, Quaternion::Euler(0, 0, 0));
    avatar::ThirdPersonModel model = avatar::BuildThirdPersonModel(figure.GetTransform());
    if (model.rightHandWeapons)
        if (SceneObject* gun = engine::Device::Current().Assets().LoadTemplate(weapons::ModelName(kPlayerGun, false))) {
            SceneObject& held = engine::Instantiate(*gun, model.rightHandWeapons);
            held.SetName(kPlayerGun);
            held.SetActive(true);
        }
    return figure;
}

bots::TutorialCinematicCamera& IntroCamera() {
    auto& object = SceneObject::Create("IntroCamera");
    object.GetTransform().SetPositionAndRotation(kIntroCamera, Quaternion::Euler(kIntroEuler));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = 55;
    camera.depth = 10;  // over the player's camera, which waits hidden until the intro ends
    auto& flight = object.AddComponent<bots::TutorialCinematicCamera>();
    flight.targetHeight = kIntroHeight;
    flight.targetRotation = kIntroYaw;
    flight.smoother = kIntroSmoother;
    return flight;
}

void BuildTutorialScene() {
    const mazes::MazeDescription yard = mazes::LoadMazeDescription(kTutorialMaze);
    mazes::BuildMaze(yard);
    matchscene::EnsureKeptServices();
    if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get()) {
        modes->SetGameMode(match::GameMode::DeathMatch);
        modes->UsingNetwork(false);
    }
    matchscene::BuildMatchObjects(kTutorialScene);

    auto& start = SceneObject::Create("PlayerStart");
    start.GetTransform().SetPositionAndRotation(kStart, Quaternion::Euler(0, 0, 0));
    auto& setupObject = SceneObject::Create("OfflinePlayerSetup");
    setupObject.SetActive(false);
    auto& setup = setupObject.AddComponent<match::OfflinePlayerSetup>();
    setup.isTutorial = true;
    setup.spawnPoint = &start.GetTransform();
    setupObject.SetActive(true);

    auto& root = SceneObject::Create("Tutorial");
    root.SetActive(false);
    auto& manager = root.AddComponent<bots::TutorialManager>();
    auto& tutorial = root.AddComponent<bots::TutorialGamePlay>();
    manager.tutorialGamePlay = &tutorial;
    tutorial.playerOflinePlayerSetup = &setup;

    auto& points = SceneObject::Create("EnemyPoints");
    for (std::size_t i = 0; i < std::size(kEnemyPoints); ++i) {
        auto& point = SceneObject::Create(std::to_string(i + 1), &points.GetTransform());
        point.GetTransform().SetPositionAndRotation(kEnemyPoints[i].at, Quaternion::Euler(0, kEnemyPoints[i].yaw, 0));
        tutorial.enemySpawnPoint.emplace_back(&point.GetTransform());
    }

    const auto ring = RingTexture();
    tutorial.circle1 = &Circle(1, kCircles[0], ring);
    tutorial.circle2 = &Circle(2, kCircles[1], ring);
    tutorial.circle3 = &Circle(3, kCircles[2], ring);
    tutorial.circle4 = &Circle(4, kCircles[3], ring);
    Zone(6, kFirstStepsZone, kFirstStepsSize);
    Zone(7, kCircles[0], kCircleZoneSize);
    Zone(9, kCircles[1], kCircleZoneSize);
    Zone(10, kCircles[2], kCircleZoneSize);
    Zone(11, kCircles[3], kCircleZoneSize);

    tutorial.cinematicPlayerObject = &IntroFigure();
    tutorial.cinematicCamera = &IntroCamera();

    if (match::GameManager* controller = match::GameManager::Instance.Get().Get())
        if (hud::MiniMap* map = controller->minimap.Get()) {
            if (map->m_Canvas) {
                auto& group = map->m_Canvas->Object().AddComponent<engine::CanvasGroup>();
                group.alpha = 0;
                tutorial.minimap = &group;
            }
            // Beyond the yard's picture lie the dunes, not a void.
            if (map->MMCamera) {
                Color outside = yard.palette.ground * kOutsideShade;
                outside.a = 1;
                map->MMCamera->backgroundColor = outside;
            }
        }
    BuildTutorialHud(tutorial, root.GetTransform());
    WireScoreboardOverlays(tutorial);
    root.SetActive(true);
}

}  // namespace

void RegisterTutorialScene(engine::Device& device) {
    device.Scenes().Register(kTutorialScene, [](engine::Scene&) { BuildTutorialScene(); });
    device.Assets().Register(kTutorialMaze, []() -> std::shared_ptr<engine::Asset> {
        return mazes::MinimapPicture(mazes::LoadMazeDescription(kTutorialMaze));
    });
}

}  // namespace content::tutorial
