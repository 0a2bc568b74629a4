#include <algorithm>
#include <cmath>
#include <functional>

#include "content/hud/match_hud.h"
#include "content/mazes/maze_description.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/mask.h"
#include "game/foundation/constants.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/hud/mini_map.h"

namespace content::matchhud {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace kit = engine::kit;

namespace {

constexpr const char* kIconTemplatePath = "HUD/MinimapIcon";
/// The minimap's frame: top left, this many canvas units on a side.
constexpr float kMapSide = 172;
constexpr float kMapMargin = 16;
/// The world map's side on the 720-unit-tall HUD canvas.
constexpr float kWorldMapSide = 600;
/// The plane lies this far below the maze's floor, out of sight of every other camera.
constexpr float kPlaneDepth = -60;
constexpr int kMapPictureSize = 512;

/// A picture painted pixel by pixel: `cover` gives each point's colour (centre-relative, -1..1),
/// sampled four times a pixel for soft edges.
std::shared_ptr<engine::Texture> Paint(int size, const std::function<Color(float x, float y)>& cover) {
    auto picture = std::make_shared<engine::Texture>(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Color sum = Color::Clear();
            for (int s = 0; s < 4; ++s) {
                float x = (static_cast<float>(px) + 0.25f + 0.5f * static_cast<float>(s % 2)) / size * 2 - 1;
                float y = (static_cast<float>(py) + 0.25f + 0.5f * static_cast<float>(s / 2)) / size * 2 - 1;
                Color c = cover(x, y);
                sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
            }
            picture->SetPixel(
                px, py, sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4} : Color::Clear());
        }
    picture->Apply();
    return picture;
}

/// Which side of the line a..b the point lies on.
float Side(Vector2 p, Vector2 a, Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Side(p, a, b), d2 = Side(p, b, c), d3 = Side(p, c, a);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

/// A white disc with a dark rim; tinted by the item's colour it marks a player.
std::shared_ptr<engine::Sprite> PlayerDot() {
    const Color rim = Color::Hex(0x0f1318);
    return kit::SpriteOf(Paint(64, [&](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        if (r > 0.95f) return Color::Clear();
        return r > 0.7f ? rim : Color::White();
    }));
}

/// A white cross on a dark disc: where a player fell.
std::shared_ptr<engine::Sprite> DeathMark() {
    return kit::SpriteOf(Paint(64, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        if (r > 0.95f) return Color::Clear();
        float a = std::fabs(x - y), b = std::fabs(x + y);
        if (r < 0.62f && (a < 0.24f || b < 0.24f)) return Color::White();
        return Color{0.06f, 0.07f, 0.09f, 0.85f};
    }));
}

/// The local player: an arrow pointing the way the player faces (up on the map).
std::shared_ptr<engine::Sprite> OwnArrow() {
    const Color fill = kit::UiTheme::Current().accent;
    const Color rim = Color::Hex(0x0f1318);
    return kit::SpriteOf(Paint(64, [&](float x, float y) {
        Vector2 p{x, y};
        if (InTriangle(p, {0, 0.78f}, {0.58f, -0.62f}, {0, -0.3f}) ||
            InTriangle(p, {0, 0.78f}, {0, -0.3f}, {-0.58f, -0.62f}))
            return fill;
        if (InTriangle(p, {0, 0.98f}, {0.76f, -0.82f}, {0, -0.46f}) ||
            InTriangle(p, {0, 0.98f}, {0, -0.46f}, {-0.76f, -0.82f}))
            return rim;
        return Color::Clear();
    }));
}

/// A placed remote charge: a dark diamond with a warm core.
std::shared_ptr<engine::Sprite> ChargeMark() {
    const Color core = kit::UiTheme::Current().accent;
    return kit::SpriteOf(Paint(64, [&](float x, float y) {
        float d = std::fabs(x) + std::fabs(y);
        if (d > 0.95f) return Color::Clear();
        return d < 0.5f ? core : Color{0.06f, 0.07f, 0.09f, 0.95f};
    }));
}

/// The frame's sprites by path, made once per device: the minimap's and the world map's mask
/// (the dark ground the map is laid on), the world map's background and the instruction box.
void RegisterFrameSprites() {
    // The frame loads its sprites by path; the loader is kept for the menus too.
    if (!foundation::SpriteManager::Instance.Get()) {
        auto& loader = SceneObject::Create("SpriteManager");
        engine::DontDestroyOnLoad(loader);
        loader.AddComponent<foundation::SpriteManager>();
    }
    engine::Resources& assets = engine::Device::Current().Assets();
    if (assets.Exists("MinimapBackground1")) return;
    const kit::UiTheme& theme = kit::UiTheme::Current();
    auto rounded = [](Color fill, Color line, float outline) {
        return [fill, line, outline]() -> std::shared_ptr<engine::Asset> {
            return kit::SpriteOf(kit::RoundedRect(64, 64, 6, fill, line, outline), {12, 12, 12, 12});
        };
    };
    Color ground = theme.background;
    ground.a = 0.88f;
    assets.Register("MinimapBackground1", rounded(ground, theme.line, 3));
    assets.Register("WorldmapMask", rounded(ground, theme.line, 3));
    Color dim = theme.dim;
    assets.Register("WorldmapBackground1", rounded(dim, Color::Clear(), 0));
    assets.Register("boxstock", rounded(theme.surface, theme.accent, 3));
}

/// The icon template that every map item copies: an image and its icon behaviour.
std::unique_ptr<SceneObject> BuildIconTemplate() {
    auto root = SceneObject::CreateTemplate("MinimapIcon");
    auto& rt = engine::RectOf(*root);
    rt.sizeDelta = {20, 20};
    auto& image = root->AddComponent<engine::Image>();
    image.raycastTarget = false;
    auto& icon = root->AddComponent<::hud::MiniMapIconItem>();
    icon.TargetGrapihc = &image;
    icon.DeathIcon = DeathMark();
    return root;
}

/// The canvas width in units at the current screen, the HUD's height being fixed.
float CanvasWidth() {
    const Vector2 reference = kit::UiTheme::Current().referenceResolution;
    return reference.y * static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}

}  // namespace

::hud::MiniMap& BuildMinimap(const std::string& mazeName) {
    RegisterFrameSprites();
    const kit::UiTheme& theme = kit::UiTheme::Current();

    // The root is what the match controller hides when it wakes; the map shows it again once the
    // local player is known.
    auto& root = SceneObject::Create("MiniMapRoot");
    engine::Transform& rootT = root.GetTransform();

    // The rig turns with the player; its camera looks straight down and sees only the map layer.
    auto& rig = SceneObject::Create("MiniMap", &rootT);
    rig.SetActive(false);
    auto& mover = SceneObject::Create("MapCameraMover", &rig.GetTransform());
    auto& eye = SceneObject::Create("MapCamera", &mover.GetTransform());
    eye.GetTransform().SetLocalEulerAngles({90, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 30;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 1000;
    camera.depth = -50;
    camera.cullingMask = 1u << ::hud::MiniMap::kMapLayer;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = theme.background;
    camera.fog = false;
    camera.targetTexture = std::make_shared<engine::RenderTexture>(kMapPictureSize, kMapPictureSize);
    mover.AddComponent<::hud::MinimapCameraController>();

    // The maze's bounds: the picture covers the maze and its outer walls, centred on the origin.
    auto& bounds = SceneObject::Create("WorldSpace", &rootT);
    auto& worldSpace = engine::RectOf(bounds);
    float extent = 100;
    if (!mazeName.empty()) {
        mazes::MazeDescription maze = mazes::LoadMazeDescription(mazeName);
        extent = std::max(maze.size.x, maze.size.y) + 2 * maze.wallThickness;
    }
    worldSpace.sizeDelta = {extent, extent};
    bounds.GetTransform().SetLocalPosition({0, kPlaneDepth, 0});

    // The ground plane template, 10 units a side on the map layer.
    auto& plane = SceneObject::Create("MapPlane", &rootT);
    plane.SetActive(false);
    plane.SetLayer(::hud::MiniMap::kMapLayer);
    plane.AddComponent<engine::MeshFilter>().sharedMesh = kit::Plane({10, 10});
    plane.AddComponent<engine::MeshRenderer>();

    // The map's canvas, under the HUD's panels.
    kit::UiScreen screen = kit::Screen("MiniMapCanvas", 19);
    screen.object->GetTransform().SetParent(&rootT, false);
    auto rootsAt = [&](engine::RectTransform& rt) {
        kit::Place(rt, {0, 1}, {0, 1}, {0, 1}, {kMapMargin, -kMapMargin}, {kMapSide, kMapSide});
    };
    // The masked root: the dark ground, the camera's picture, the icons and the player's arrow.
    engine::RectTransform& mapRoot = kit::Node(*screen.root, "MapUIRoot");
    rootsAt(mapRoot);
    auto& maskImage = mapRoot.Object().AddComponent<engine::Image>();
    maskImage.type = engine::Image::Type::Sliced;
    maskImage.raycastTarget = true;
    mapRoot.Object().AddComponent<engine::Mask>().showMaskGraphic = true;
    mapRoot.Object().AddComponent<::hud::MiniMapMaskHelper>();
    engine::RectTransform& pictureRect = kit::Node(mapRoot, "MapPicture");
    auto& picture = pictureRect.Object().AddComponent<engine::RawImage>();
    picture.texture = camera.targetTexture;
    picture.color = {1, 1, 1, 0.92f};
    picture.raycastTarget = false;
    engine::RectTransform& arrowRect = kit::Node(mapRoot, "PlayerIcon");
    kit::Place(arrowRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {22, 22});
    auto& arrow = arrowRect.Object().AddComponent<engine::Image>();
    arrow.sprite = OwnArrow();
    arrow.raycastTarget = false;

    // The second root, above the first with the same layout: its outline, the tap that opens the
    // world map and the world map's close button.
    engine::RectTransform& itemRoot = kit::Node(*screen.root, "MapUIItemRoot");
    rootsAt(itemRoot);
    engine::RectTransform& outlineRect = kit::Node(itemRoot, "Frame");
    auto& outline = outlineRect.Object().AddComponent<engine::Image>();
    outline.sprite = kit::SpriteOf(kit::RoundedRect(64, 64, 6, Color::Clear(), theme.line, 3), {12, 12, 12, 12});
    outline.type = engine::Image::Type::Sliced;
    outline.raycastTarget = false;
    auto& tap = itemRoot.Object().AddComponent<engine::Image>();
    tap.color = Color::Clear();
    auto& tapButton = itemRoot.Object().AddComponent<engine::Button>();
    kit::ButtonParts close = kit::IconButton(itemRoot, kit::Icon::Close);
    engine::RectTransform& closeRect = engine::RectOf(*close.root);
    kit::Place(closeRect, {1, 1}, {1, 1}, {1, 1}, {-theme.spaceS, -theme.spaceS}, {44, 44});

    auto& map = rig.AddComponent<::hud::MiniMap>();
    map.MMCamera = &camera;
    map.m_Canvas = screen.canvas;
    map.MMUIRoot = &mapRoot;
    map.MItemUIRoot = &itemRoot;
    map.PlayerIcon = &arrow;
    map.WorldSpace = &worldSpace;
    map.MapPlane = &plane;
    map.ReferenceMat = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    map.closeButton = close.root;
    // The world map: large and centred on the screen the match is played on.
    map.FullMapSize = {kWorldMapSide, kWorldMapSide};
    map.FullMapPosition = {(CanvasWidth() - kWorldMapSide) / 2,
                           -(kit::UiTheme::Current().referenceResolution.y - kWorldMapSide) / 2, 0};
    if (!mazeName.empty()) map.MapTexture = engine::Device::Current().Assets().Load<engine::Texture>(mazeName);
    engine::Ref<::hud::MiniMap> held(&map);
    tapButton.onClick.Add(&map, [held] {
        if (held) held->ToggleSize();
    });
    close.button->onClick.Add(&map, [held] {
        if (held) held->ToggleSize();
    });
    rig.SetActive(true);
    return map;
}

namespace {

SceneObject* IconTemplate() {
    engine::Resources& assets = engine::Device::Current().Assets();
    if (!assets.Exists(kIconTemplatePath))
        assets.RegisterTemplate(kIconTemplatePath, [] { return BuildIconTemplate(); });
    return assets.LoadTemplate(kIconTemplatePath);
}

}  // namespace

void BuildMinimapChargeIcon(::hud::MiniMapItem& icon) {
    icon.GraphicPrefab = IconTemplate();
    icon.Icon = ChargeMark();
    icon.IconColor = Color::White();
    icon.Size = 14;
    icon.isInteractable = false;
    icon.InfoItem.clear();
}

void BuildMinimapIcon(::hud::MiniMapItem& icon) {
    icon.GraphicPrefab = IconTemplate();
    icon.Icon = PlayerDot();
    icon.DeathIcon = DeathMark();
    icon.IconColor = kit::UiTheme::Current().danger;
    icon.Size = 14;
    icon.isInteractable = false;
    icon.InfoItem.clear();
}

}  // namespace content::matchhud
