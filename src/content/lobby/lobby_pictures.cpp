// The pictures every lobby screen, online and LAN, loads by path: made here once per device.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/lobby/lobby_scene.h"
#include "content/mazes/maze_description.h"
#include "content/mazes/mazes.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/render/texture.h"
#include "game/foundation/ui/atlas.h"
#include "game/lobby/online_panels.h"

namespace content::lobbyscene {

namespace kit = engine::kit;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Glyph passes this family to TextIcon for every icon below, so a code point used here has to
// exist in it.
constexpr const char* kIconFamily = "Material Design Icons";
constexpr char32_t kDisc = 0xF12F;

std::shared_ptr<engine::Sprite> Glyph(char32_t glyph, Color colour, int size = 96) {
    return kit::SpriteOf(kit::TextIcon(size, kit::IconText(glyph), colour, kIconFamily));
}

// Leaves a path that is already registered alone, so repeated calls are harmless. The lambda holds
// its own copies of path and fill, because it can run after this call has returned.
void RegisterAtlas(engine::Resources& assets, const char* path, std::function<void(foundation::Atlas&)> fill) {
    if (assets.Exists(path)) return;
    assets.RegisterTemplate(path, [path, fill] {
        auto root = SceneObject::CreateTemplate(path);
        fill(root->AddComponent<foundation::Atlas>());
        return root;
    });
}

}  // namespace

// Draws the maze pixel by pixel. Each pixel is turned into a point of the maze and takes the
// colour of the last layer that covers it: sky, ground, walls, then spawn points. A maze whose
// loading throws a std::exception gives null, so callers must accept a null sprite.
std::shared_ptr<engine::Sprite> MazePicture(const std::string& mazeName) {
    mazes::MazeDescription maze;
    try {
        maze = mazes::LoadMazeDescription(mazeName);
    } catch (const std::exception&) {
        return nullptr;
    }
    // The plan from above: ground, walls and the spawn points, on the maze's sky.
    constexpr int kWidth = 320, kHeight = 180;
    auto picture = std::make_shared<engine::Texture>(kWidth, kHeight);
    // The outer walls stand outside maze.size, hence two thicknesses. The longer side is fitted to
    // the picture's height less 16 pixels: a 40 by 30 maze with walls of 1 has extent 42 and about
    // 3.9 pixels per unit.
    const float extent = std::max(maze.size.x, maze.size.y) + 2 * maze.wallThickness;
    const float scale = (kHeight - 16) / extent;  // pixels per world unit
    std::vector<mazes::WallPlan> walls = maze.walls;
    // Half extents up to the centre line of the outer walls; their outer face lies another half
    // thickness further out. The four walls added below name no thickness of their own.
    const float hx = maze.size.x / 2 + maze.wallThickness / 2, hz = maze.size.y / 2 + maze.wallThickness / 2;
    for (mazes::WallPlan w : {mazes::WallPlan{{-hx, hz}, {hx, hz}}, mazes::WallPlan{{hx, hz}, {hx, -hz}},
                              mazes::WallPlan{{hx, -hz}, {-hx, -hz}}, mazes::WallPlan{{-hx, -hz}, {-hx, hz}}})
        walls.push_back(w);
    const Color spawn = kit::UiTheme::Current().accent;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The centre of the pixel in maze units, with the origin in the middle of both picture
            // and maze.
            const Vector2 p{(static_cast<float>(x) + 0.5f - kWidth / 2.f) / scale,
                            (static_cast<float>(y) + 0.5f - kHeight / 2.f) / scale};
            Color c = maze.atmosphere.skyHorizon;
            if (std::abs(p.x) <= hx + maze.wallThickness / 2 && std::abs(p.y) <= hz + maze.wallThickness / 2)
                c = maze.palette.ground;
            for (const mazes::WallPlan& w : walls) {
                const Vector2 d = w.to - w.from;
                // How far along the wall the nearest point lies, from 0 to 1. For a wall from
                // (0,0) to (10,0) and the point (12,0) this is 120 / 100, clamped to 1, so the
                // distance is measured to the wall's end.
                const float along =
                    std::clamp(((p.x - w.from.x) * d.x + (p.y - w.from.y) * d.y) / d.SqrMagnitude(), 0.f, 1.f);
                const float thick = w.thickness > 0 ? w.thickness : maze.wallThickness;
                // The extra half pixel on each side keeps a wall thinner than a pixel from
                // vanishing between pixel centres.
                if (Vector2::Distance(p, w.from + d * along) < thick / 2 + 0.5f / scale) c = maze.palette.wall;
            }
            // Dividing by the scale gives the spot a radius of 3 pixels whatever the size of the
            // maze.
            for (const Vector2& at : maze.spawns)
                if (Vector2::Distance(p, at) < 3 / scale) c = spawn;
            picture->SetPixel(x, y, c);
        }
    }
    picture->Apply();
    return kit::SpriteOf(std::move(picture));
}

void RegisterLobbyPictures() {
    engine::Resources& assets = engine::Device::Current().Assets();
    // The lobby dashboards' background: the slate deepening towards the bottom, lit by a faint accent.
    if (!assets.Exists("UI/BG1"))
        assets.Register("UI/BG1", []() -> std::shared_ptr<engine::Asset> {
            const kit::UiTheme& t = kit::UiTheme::Current();
            return kit::SpriteOf(kit::Gradient(64, 256, Color::Lerp(t.surface, t.accent, 0.08f), t.background));
        });
    for (const std::string& maze : mazes::MazeNames()) {
        // Each maze's picture by its map text and by its maze name (match settings from a room
        // name the maze).
        std::string mapText = maze.substr(0, maze.size() - 4);
        for (char& c : mapText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& key : {mapText, maze}) {
            const std::string path = "MapImage/" + key;
            if (assets.Exists(path)) continue;
            // The maze name is captured by value, since the loader can outlive this loop.
            assets.Register(path, [maze]() -> std::shared_ptr<engine::Asset> { return MazePicture(maze); });
        }
    }
    RegisterAtlas(assets, "GUI/MultiPlayer/CommonUI", [](foundation::Atlas& atlas) {
        const kit::UiTheme& t = kit::UiTheme::Current();
        atlas.m_spritesList.push_back({"DeathMatch", Glyph(kit::Icon::Crosshairs, t.accent)});
        atlas.m_spritesList.push_back({"SurvivalMatch", Glyph(kit::Icon::Heart, t.success)});
        atlas.m_spritesList.push_back({"TeamdeathMatch", Glyph(kit::Icon::Friends, Color::Hex(0x4fb3ff))});
        atlas.m_spritesList.push_back({"HardcoreMode", Glyph(kit::Icon::Sword, t.danger)});
    });
    RegisterAtlas(assets, "GUI/MultiPlayer/PlayerList", [](foundation::Atlas& atlas) {
        const std::pair<const char*, unsigned> lamps[] = {
            {"red", 0xe53935u},    {"pink", 0xec407au},  {"orange", 0xfb8c00u},
            {"yellow", 0xfdd835u}, {"blue", 0x1e88e5u},  {"lblue", 0x4fc3f7u},
            {"lgreen", 0x9ccc65u}, {"green", 0x43a047u}, {"white", 0x5a6372u}};
        for (const auto& [name, colour] : lamps)
            atlas.m_spritesList.push_back({name, Glyph(kDisc, Color::Hex(colour), 48)});
        // These pictures are drawn anew, not taken from "MapImage/". A maze that cannot be loaded
        // still gets its entry, with a null sprite.
        for (int n = 1; n <= 12; ++n) {
            const std::string mapText = lobby::MapTextOf(n);
            atlas.m_spritesList.push_back({mapText, MazePicture(lobby::MazenameOfMapText(mapText))});
        }
    });
}

}  // namespace content::lobbyscene
