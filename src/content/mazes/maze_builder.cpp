#include "content/mazes/maze_builder.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <cmath>

#include "content/mazes/maze_kit.h"
#include "content/mazes/maze_props.h"
#include "engine/audio/audio_player.h"
#include "engine/kit/synth.h"
#include "engine/kit/ui_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/texture_kit.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light_baker.h"
#include "engine/render/material.h"
#include "engine/render/occluder.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batcher.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/bots/controller_script.h"
#include "game/foundation/constants.h"
#include "game/match/level/culling_auto.h"
#include "game/match/level/gate_controller.h"
#include "game/match/maze.h"
#include "game/match/team_manager.h"
#include "game/match/watch_tower.h"
#include "game/player/camera_shake.h"
#include "game/weapons/explosions.h"

namespace content::mazes {

using engine::Color;
using engine::Material;
using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace kit = engine::kit;

namespace {

/// Side of a merged chunk of the level, world units: small enough that a view down a lane leaves
/// most chunks out, large enough that a maze draws in a few dozen calls.
constexpr float kChunkSize = 24;
/// Ground drawn beyond the outer wall, world units on each side, so the horizon is never empty.
constexpr float kOuterGround = 70;
/// Size of an avatar's navigation shape (root scale 1.8).
constexpr float kAgentRadius = 0.6f, kAgentHeight = 3.4f, kAgentClimb = 0.6f;

/// Repeats of each surface's texture per world unit.
constexpr float kTextureRepeat[kSurfaceCount] = {0.22f, 0.1f, 0.6f, 0.5f, 0.5f, 1.f};

float Hash(int a, int b) {
    auto h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) % 10000u) / 10000.f;
}

/// A near-white texture the vertex colours tint: the pattern is in its shading only.
std::shared_ptr<engine::Texture> PatternTexture(Pattern pattern, std::uint64_t seed) {
    const Color light = Color::Hex(0xffffff), dark = Color::Hex(0xd6d0c8);
    switch (pattern) {
        case Pattern::Strata: {
            // Noise stretched into thin beds by the texture's scale below, with darker seams.
            auto t = kit::Noise(64, 64, light, Color::Hex(0xcdbfb3), 8, seed);
            for (int y = 0; y < 64; y += 11)
                for (int x = 0; x < 64; ++x) t->SetPixel(x, y, t->GetPixel(x, y) * Color{0.82f, 0.8f, 0.8f, 1});
            t->Apply();
            return t;
        }
        case Pattern::Bricks: {
            auto t = kit::Noise(64, 64, light, dark, 4, seed);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    int row = y / 16, shift = row % 2 ? 16 : 0;
                    bool mortar = y % 16 < 2 || (x + shift) % 32 < 2;
                    float k = mortar ? 0.62f : 0.9f + 0.1f * Hash((x + shift) / 32, row);
                    Color c = t->GetPixel(x, y);
                    t->SetPixel(x, y, {c.r * k, c.g * k, c.b * k, 1});
                }
            t->Apply();
            return t;
        }
        case Pattern::Planks: {
            auto t = kit::Noise(64, 64, light, dark, 4, seed);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    bool gap = x % 16 < 1;
                    float grain = 0.93f + 0.07f * std::sin(static_cast<float>(y) * 0.4f + Hash(x / 16, 3) * 6);
                    float k = gap ? 0.55f : grain * (0.9f + 0.1f * Hash(x / 16, 7));
                    Color c = t->GetPixel(x, y);
                    t->SetPixel(x, y, {c.r * k, c.g * k, c.b * k, 1});
                }
            t->Apply();
            return t;
        }
        case Pattern::Concrete: {
            auto t = kit::Noise(64, 64, light, Color::Hex(0xdcdcdc), 4, seed);
            for (int i = 0; i < 64; ++i) {
                t->SetPixel(i, 0, t->GetPixel(i, 0) * Color{0.7f, 0.7f, 0.7f, 1});
                t->SetPixel(0, i, t->GetPixel(0, i) * Color{0.7f, 0.7f, 0.7f, 1});
            }
            t->Apply();
            return t;
        }
        case Pattern::Sheets: {
            // Corrugated cladding: ridges running up the wall, a seam where the sheets overlap.
            auto t = kit::Noise(64, 64, light, Color::Hex(0xdad6d0), 4, seed);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    float ridge = 0.86f + 0.14f * std::cos(static_cast<float>(x) * 0.785f);
                    float k = y % 32 < 1 ? 0.6f : ridge;
                    Color c = t->GetPixel(x, y);
                    t->SetPixel(x, y, {c.r * k, c.g * k, c.b * k, 1});
                }
            t->Apply();
            return t;
        }
        case Pattern::Sand:
            return kit::Noise(128, 128, light, Color::Hex(0xe2d2c0), 16, seed);
        case Pattern::Snow:
            return kit::Noise(128, 128, light, Color::Hex(0xe6ecf4), 16, seed);
    }
    return kit::Noise(64, 64, light, dark, 8, seed);
}

/// The maze's shared materials: near ones read the light map; far ones (the backdrop) carry their
/// light in the vertex colours.
struct Looks {
    std::shared_ptr<Material> near[kSurfaceCount], far[kSurfaceCount];

    explicit Looks(const MazeDescription& m) {
        std::shared_ptr<engine::Texture> textures[kSurfaceCount] = {
            PatternTexture(m.wallPattern, 11),
            PatternTexture(m.groundPattern, 7),
            PatternTexture(Pattern::Planks, 5),
            PatternTexture(Pattern::Concrete, 3),
            kit::Noise(32, 32, Color::White(), Color::Hex(0xc8d0c0), 4, 9),
            nullptr,
        };
        for (int s = 0; s < kSurfaceCount; ++s) {
            for (auto* slot : {&near[s], &far[s]}) {
                *slot = std::make_shared<Material>(engine::ShaderKind::Unlit);
                (*slot)->mainTexture = textures[s];
                (*slot)->mainTextureScale = {kTextureRepeat[s], kTextureRepeat[s]};
            }
        }
        // Strata run along the walls: stretched along, squeezed up.
        if (m.wallPattern == Pattern::Strata)
            for (auto* mat : {near[0].get(), far[0].get()}) mat->mainTextureScale = {0.05f, 0.16f};
    }
};

/// What the build has made so far: the meshes to bake, near and far.
struct Level {
    const MazeDescription& maze;
    Looks looks;
    std::vector<engine::MeshFilter*> near, far;
    int triangles = 0;
    std::vector<engine::OccluderBox> occluders;
};

/// Leaves out the faces that lie face down on the ground (the bottoms of boxes standing on it):
/// nobody can see them, and every face is one more patch of the light map to bake.
void DropGroundFaces(engine::Mesh& mesh, const engine::Matrix4x4& toWorld) {
    const float onGround = 0.05f;
    for (auto& triangles : mesh.submeshes) {
        std::vector<std::uint32_t> kept;
        kept.reserve(triangles.size());
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            std::uint32_t i0 = triangles[i], i1 = triangles[i + 1], i2 = triangles[i + 2];
            float ya = toWorld.MultiplyPoint3x4(mesh.vertices[i0]).y,
                  yb = toWorld.MultiplyPoint3x4(mesh.vertices[i1]).y,
                  yc = toWorld.MultiplyPoint3x4(mesh.vertices[i2]).y;
            bool low = ya < onGround && yb < onGround && yc < onGround;
            if (low && !mesh.normals.empty() && toWorld.MultiplyVector(mesh.normals[i0]).y < -0.9f) continue;
            kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        }
        triangles = std::move(kept);
    }
}

/// Puts a piece in the scene under `parent`: one drawn child per surface, one child per block.
SceneObject& Place(Level& level, const Piece& piece, const std::string& name, Vector3 at, Quaternion rot,
                   Transform* parent, bool far = false) {
    auto& o = SceneObject::Create(name, parent);
    o.GetTransform().SetPositionAndRotation(at, rot);
    for (int s = 0; s < kSurfaceCount; ++s) {
        std::vector<kit::MeshPart> parts;
        for (const Part& p : piece.parts)
            if (static_cast<int>(p.surface) == s) parts.push_back({p.mesh, p.at});
        if (parts.empty()) continue;
        auto mesh = kit::Merge(parts);
        if (!far) DropGroundFaces(*mesh, engine::Matrix4x4::TRS(at, rot, Vector3::One()));
        kit::ProjectUv(*mesh);
        auto& drawn = SceneObject::Create(name + "Look", &o.GetTransform());
        drawn.GetTransform().SetLocalPosition({});
        drawn.GetTransform().SetLocalRotation(Quaternion::Identity());
        auto& filter = drawn.AddComponent<engine::MeshFilter>();
        filter.sharedMesh = mesh;
        drawn.AddComponent<engine::MeshRenderer>().SetSharedMaterial(far ? level.looks.far[s] : level.looks.near[s]);
        level.triangles += mesh->TriangleCount();
        // Glowing parts light themselves.
        if (static_cast<Surface>(s) != Surface::Glow) (far ? level.far : level.near).push_back(&filter);
    }
    for (const Block& b : piece.blocks) {
        auto& box = SceneObject::Create(b.name, &o.GetTransform());
        box.GetTransform().SetLocalPosition(b.center);
        box.GetTransform().SetLocalRotation(b.rotation);
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetSize(b.size);
        collider.SetTrigger(b.trigger);
        if (!b.tag.empty()) box.SetTag(b.tag);
        // Less what a band's inset or a rounding may leave outside the drawn faces.
        const Vector3 half = b.size * 0.5f - Vector3{0.05f, 0.02f, 0.05f};
        if (b.hides && half.x > 0 && half.y > 0 && half.z > 0)
            level.occluders.push_back({at + rot * b.center, rot * b.rotation, half});
    }
    for (const Point& p : piece.points) {
        auto& point = SceneObject::Create(p.name, &o.GetTransform());
        point.GetTransform().SetLocalPosition(p.at);
    }
    return o;
}

Quaternion Turn(float degrees) { return Quaternion::Euler(0, degrees, 0); }

void SetAtmosphere(const MazeDescription& m) {
    const Atmosphere& a = m.atmosphere;
    auto& s = engine::RenderSettings::Current();
    s.skyTop = a.skyTop;
    s.skyHorizon = a.skyHorizon;
    s.skyBottom = a.skyBottom;
    s.ambientLight = a.ambient;
    s.fog = true;
    s.fogMode = engine::FogMode::Linear;
    s.fogColor = a.fogColor;
    s.fogStartDistance = a.fogStart;
    s.fogEndDistance = a.fogEnd;
    auto& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetForward(a.sunTravel);
    sun.AddComponent<engine::Light>().color = a.sun;
}

/// Under a floor over the sea: the deck's edge and the legs it stands on, down into the water.
void BuildStilts(Level& level, Transform* root, Vector2 inner) {
    const MazeDescription& m = level.maze;
    const float edge = 1.6f, leg = 1.3f, spacing = 16;
    float bottom = *m.seaLevel - 4, w = inner.x / 2, d = inner.y / 2;
    Piece under;
    for (float side : {-1.f, 1.f}) {
        under.Add(kit::Box({inner.x, edge, 0.6f}, Shade(m.palette.band, 0.9f)),
                  {0, -edge / 2 - 0.05f, side * (d - 0.3f)}, Surface::Trim);
        under.Add(kit::Box({0.6f, edge, inner.y}, Shade(m.palette.band, 0.9f)),
                  {side * (w - 0.3f), -edge / 2 - 0.05f, 0}, Surface::Trim);
    }
    int nx = std::max(1, static_cast<int>(std::lround(inner.x / spacing)));
    int nz = std::max(1, static_cast<int>(std::lround(inner.y / spacing)));
    float top = -edge - 0.05f;
    for (int i = 0; i <= nx; ++i)
        for (int k = 0; k <= nz; ++k) {
            if (i != 0 && i != nx && k != 0 && k != nz) continue;  // only the rim shows from the deck
            Vector3 at{-w + 1 + (inner.x - 2) * static_cast<float>(i) / static_cast<float>(nx), bottom,
                       -d + 1 + (inner.y - 2) * static_cast<float>(k) / static_cast<float>(nz)};
            under.Add(kit::Cylinder(leg, top - bottom, 10, m.palette.metal), at, Surface::Trim);
            // A darker band where the tide wets the legs.
            under.Add(kit::Cylinder(leg + 0.05f, 1.6f, 10, Shade(m.palette.metal, 0.55f)),
                      {at.x, *m.seaLevel - 0.8f, at.z}, Surface::Trim);
        }
    Place(level, under, "Stilts", {}, Quaternion::Identity(), root, true);
}

/// The ground: the playable floor with its collider, and a wider apron beyond the outer wall.
void BuildGround(Level& level, Transform* root) {
    const MazeDescription& m = level.maze;
    float t = m.wallThickness;
    Vector2 inner = m.size + Vector2{2 * t, 2 * t};
    Piece floor;
    floor.Add(kit::Plane(inner, 1, 1, m.palette.ground), {}, Surface::Ground);
    // Solid under the playable ground and the outer wall only, so that nothing walks the apron.
    floor.blocks.push_back({{0, -0.5f, 0}, {inner.x, 1, inner.y}, Quaternion::Identity(), kFloorTag, "FloorCollider"});
    Place(level, floor, "Ground", {}, Quaternion::Identity(), root);

    if (m.seaLevel) {
        BuildStilts(level, root, inner);
        return;
    }
    // The apron: four strips round the floor, a little lower so they never fight with it.
    Piece apron;
    float w = inner.x / 2, d = inner.y / 2, o = kOuterGround;
    struct Strip {
        Vector2 size;
        Vector3 at;
    };
    for (const Strip& s :
         {Strip{{inner.x + 2 * o, o}, {0, -0.02f, d + o / 2}}, Strip{{inner.x + 2 * o, o}, {0, -0.02f, -d - o / 2}},
          Strip{{o, inner.y}, {w + o / 2, -0.02f, 0}}, Strip{{o, inner.y}, {-w - o / 2, -0.02f, 0}}})
        apron.Add(kit::Plane(s.size, 8, 8, Shade(m.palette.ground, 0.96f)), s.at, Surface::Ground);
    Place(level, apron, "Apron", {}, Quaternion::Identity(), root, true);
}

void BuildOuterWall(Level& level, Transform* root) {
    const MazeDescription& m = level.maze;
    float t = m.wallThickness, x = m.size.x / 2 + t / 2, z = m.size.y / 2 + t / 2;
    const WallPlan sides[] = {{{-x, z}, {x, z}}, {{x, z}, {x, -z}}, {{x, -z}, {-x, -z}}, {{-x, -z}, {-x, z}}};
    for (const WallPlan& w : sides) {
        if (!m.seaLevel) {
            Place(level, MakeWall(w, m.outerWallHeight, t, m.palette, m.wallPattern), "OuterWall", {},
                  Quaternion::Identity(), root);
            continue;
        }
        // Over the sea the edge is a rail that leaves the view open, and holds in like a wall.
        Vector2 d = w.to - w.from, mid = (w.from + w.to) * 0.5f;
        PiecePlan rail;
        rail.kind = "railing";
        rail.size = {d.Magnitude() + t, m.outerWallHeight, 0};
        Place(level, MakePiece(rail, m.palette), "OuterWall", {mid.x, 0, mid.y},
              Turn(std::atan2(d.x, d.y) * 57.2958f - 90), root);
    }
}

/// What stands beyond the outer wall, by the maze's backdrop kind; drawn, never reached.
void BuildBackdrop(Level& level, Transform* root) {
    const MazeDescription& m = level.maze;
    std::string kind = m.backdrop == "cliffs"   ? "cliff"
                       : m.backdrop == "dunes"  ? "dune"
                       : m.backdrop == "forest" ? "pine"
                       : m.backdrop == "works"  ? "tank"
                       : m.backdrop == "sea"    ? "deck"
                       : m.backdrop == "port"   ? "crane"
                       : m.backdrop == "town"   ? "house"
                                                : "";
    if (kind.empty()) return;
    bool works = kind == "tank";
    float hx = m.size.x / 2 + m.wallThickness, hz = m.size.y / 2 + m.wallThickness;
    // Rigs and the cranes of other quays stand far off across the water.
    bool rigs = kind == "deck", port = kind == "crane";
    float step = kind == "pine"    ? 5.f
                 : kind == "dune"  ? 18.f
                 : works           ? 16.f
                 : rigs            ? 70.f
                 : port            ? 30.f
                 : kind == "house" ? 11.f
                                   : 12.f;
    int i = 0;
    // Two rings: one just outside the wall, one farther out.
    for (float ring : {1.f, 2.2f}) {
        if ((rigs || port) && ring < 2) continue;
        float gap = kind == "pine"    ? 4.f * ring
                    : works           ? 9.f * ring
                    : rigs || port    ? 36.f
                    : kind == "house" ? 6.f * ring
                                      : 8.f * ring;
        float ex = hx + gap, ez = hz + gap;
        float perimeter = 4 * (ex + ez);
        for (float u = 0; u < perimeter; u += step * ring, ++i) {
            Vector3 at;
            float along = u;
            if (along < 2 * ex)
                at = {-ex + along, 0, ez};
            else if ((along -= 2 * ex) < 2 * ez)
                at = {ex, 0, ez - along};
            else if ((along -= 2 * ez) < 2 * ex)
                at = {ex - along, 0, -ez};
            else
                at = {-ex, 0, -ez + (along - 2 * ex)};
            at.x += (Hash(i, 1) - 0.5f) * step * 0.6f;
            at.z += (Hash(i, 2) - 0.5f) * step * 0.6f;
            PiecePlan s;
            // Works mix chimneys among their tanks.
            s.kind = works && i % 3 == 1 ? "stack" : kind;
            s.at = at;
            float k = ring * (0.8f + 0.5f * Hash(i, 3));
            if (kind == "cliff") s.size = {12 * k, 13 * k, 8 * k};
            if (kind == "dune") s.size = {26 * k, 4 * k, 14 * k};
            if (kind == "pine") s.size = {0, (8 + 4 * Hash(i, 4)) * std::sqrt(ring), 0};
            if (s.kind == "tank") s.size = {3 + 2.5f * Hash(i, 6), (6 + 5 * Hash(i, 4)) * std::sqrt(ring), 0};
            if (kind == "house")
                s.size = {8 + 5 * Hash(i, 6), (7 + 6 * Hash(i, 4)) * std::sqrt(ring), 8 + 4 * Hash(i, 7)};
            if (rigs) {
                s.at.y = m.seaLevel.value_or(0) - 3;
                s.size = {18 + 12 * Hash(i, 6), 4 - s.at.y, 16 + 10 * Hash(i, 7)};
            }
            if (port) {
                s.at.y = m.seaLevel.value_or(0) - 1;
                s.size = {14 + 6 * Hash(i, 6), 20 + 8 * Hash(i, 4) - s.at.y, 8};
            }
            if (s.kind == "stack") s.size = {1.1f + 0.4f * Hash(i, 6), (16 + 10 * Hash(i, 4)) * std::sqrt(ring), 0};
            Piece piece = MakePiece(s, m.palette);
            // Out of reach, so nothing there collides or lends the navigation mesh a floor.
            piece.blocks.clear();
            // Houses keep to a street grid; everything else turns freely.
            float turn = kind == "house" ? std::floor(Hash(i, 5) * 4) * 90 : Hash(i, 5) * 360;
            Place(level, piece, s.kind, s.at, Turn(turn), root, true);
        }
    }
}

/// Spawn points "1".."N" under `parent`, each facing the middle of the maze.
/// A watch tower's foot and top triggers send climbers to each other's point.
void ClimbHelpers(SceneObject& piece) {
    Transform& t = piece.GetTransform();
    Transform* up = t.Find("ClimbUp");
    Transform* down = t.Find("ClimbDown");
    Transform* upPoint = t.Find("ClimbUpPoint");
    Transform* downPoint = t.Find("ClimbDownPoint");
    if (!up || !down || !upPoint || !downPoint) return;
    for (Transform* trigger : {up, down}) {
        auto& helper = trigger->Object().AddComponent<match::WatchTowerClimbHelper>();
        helper.climbUpTeleportPoint = upPoint;
        helper.climbDownTeleportPoint = downPoint;
        helper.climbingUp = trigger == up;
    }
}

void SpawnPoints(Transform* parent, const std::vector<Vector2>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto& p = SceneObject::Create(std::to_string(i + 1), parent);
        Vector3 at{points[i].x, 0, points[i].y};
        Vector3 in = Vector3{-at.x, 0, -at.z};
        p.GetTransform().SetPositionAndRotation(
            at, in.SqrMagnitude() > 0.01f ? Quaternion::LookRotation(in.Normalized()) : Quaternion::Identity());
    }
}

/// The gate's marker: an exit badge on a screen canvas of its own, placed over the gate while the
/// survivor may reach it.
void GateMarker(match::GateController& gate) {
    kit::UiScreen screen = kit::Screen("GateMarker", -10);
    auto& pin = SceneObject::Create("GateMarkerPin", &screen.root->GetTransform());
    auto& rect = pin.AddComponent<engine::RectTransform>();
    kit::Place(rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {112, 40});
    const auto& theme = kit::UiTheme::Current();
    kit::AddImage(pin, kit::UiSprites::Current().pill, theme.accent);
    kit::Label(rect, "EXIT", 22, theme.accentText, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    gate.gateCanvas = screen.canvas;
    gate.canvasRect = screen.root;
    gate.container = &rect;
}

/// The door's sound, made once per device.
void GateSound(const std::string& id) {
    if (id.empty()) return;
    auto& library = engine::AudioPlayer::Current().Library();
    if (library.Find(id)) return;
    engine::AudioItem item;
    item.id = id;
    item.clips = {engine::synth::Make("gate_open")};
    item.volume = 0.9f;
    item.maxDistance = 80;
    library.Add(std::move(item));
}

/// The exit: a frame against a wall, glowing beyond, with doors that the gate's component moves and
/// a trigger in front that the player touches.
void BuildGate(Level& level, Transform* levelRoot) {
    const GatePlan& g = *level.maze.gate;
    const Palette& pal = level.maze.palette;
    Quaternion rot = Turn(g.turn);
    Vector3 at{g.at.x, 0, g.at.y};
    float opening = g.type == 1 ? 3.385f : 4.5f, doorHeight = 5, post = 1;

    Piece frame;
    for (float side : {-1.f, 1.f}) {
        Vector3 size{post, doorHeight + 1.2f, 1.4f};
        frame.Solid(kit::BevelledBox(size, 0.08f, pal.cap), {side * (opening + post) / 2, size.y / 2, 0}, size,
                    Surface::Trim);
    }
    Vector3 lintel{opening + 2 * post + 0.6f, 1.2f, 1.6f};
    frame.Solid(kit::BevelledBox(lintel, 0.1f, pal.band), {0, doorHeight + 0.6f, 0}, lintel, Surface::Wall);
    frame.Add(kit::Box({opening, doorHeight, 0.2f}, Color::Hex(0xfff3c8)), {0, doorHeight / 2, 0.55f}, Surface::Glow);
    frame.Add(kit::Box({opening + 0.6f, 0.12f, 0.5f}, pal.accent), {0, doorHeight + 1.3f, -0.7f}, Surface::Trim);
    frame.blocks.push_back({{0, doorHeight / 2, 0.55f}, {opening, doorHeight, 0.3f}});
    Place(level, frame, "GateFrame", at, rot, levelRoot);

    auto& gate = SceneObject::Create("Gate");
    // Configured while inactive: the controller records the doors' rest poses when it is created.
    gate.SetActive(false);
    gate.GetTransform().SetPositionAndRotation(at, rot);
    auto door = [&](const char* name, float width, float hingeX, float meshX) -> Transform& {
        // Hinged doors turn about their object's origin, so it sits on the hinge.
        auto& d = SceneObject::Create(name, &gate.GetTransform());
        d.GetTransform().SetLocalPosition({hingeX, 0, -0.85f});
        auto panel = kit::Merge({
            {kit::BevelledBox({width - 0.06f, doorHeight, 0.3f}, 0.04f, pal.accent),
             engine::Matrix4x4::TRS({meshX, doorHeight / 2, 0}, Quaternion::Identity(), Vector3::One())},
            {kit::Box({width - 0.02f, 0.25f, 0.36f}, pal.metal),
             engine::Matrix4x4::TRS({meshX, 1, 0}, Quaternion::Identity(), Vector3::One())},
            {kit::Box({width - 0.02f, 0.25f, 0.36f}, pal.metal),
             engine::Matrix4x4::TRS({meshX, doorHeight - 1, 0}, Quaternion::Identity(), Vector3::One())},
        });
        kit::ProjectUv(*panel);
        auto& f = d.AddComponent<engine::MeshFilter>();
        f.sharedMesh = panel;
        d.AddComponent<engine::MeshRenderer>().SetSharedMaterial(level.looks.near[static_cast<int>(Surface::Prop)]);
        level.near.push_back(&f);
        level.triangles += panel->TriangleCount();
        auto& c = d.AddComponent<engine::BoxCollider>();
        c.SetSize({width, doorHeight, 0.3f});
        c.SetCenter({meshX, doorHeight / 2, 0});
        d.SetTag(kWallTag);
        return d.GetTransform();
    };
    auto& controller = gate.AddComponent<match::GateController>();
    controller.gateType = static_cast<match::GateController::GateType>(g.type);
    controller.timeToOpen = g.timeToOpen;
    controller.gateOpenSoundName = g.sound;
    // Swinging doors open towards the players, since the glow behind stands against the outer
    // wall: each leaf hangs from the hinge that its turn swings it away from.
    switch (controller.gateType) {
        case match::GateController::GateType::Simple:
            controller.gateDoors = &door("Door", opening, opening / 2, -opening / 2);
            break;
        case match::GateController::GateType::SingleSlide:
            controller.gateDoors = &door("Door", opening, 0, 0);
            break;
        case match::GateController::GateType::DoubleSlide:
            controller.leftDoor = &door("LeftDoor", opening / 2, -opening / 4, 0);
            controller.rightDoor = &door("RightDoor", opening / 2, opening / 4, 0);
            break;
        case match::GateController::GateType::DoublePushDoor:
            controller.leftDoor = &door("LeftDoor", opening / 2, opening / 2, -opening / 4);
            controller.rightDoor = &door("RightDoor", opening / 2, -opening / 2, opening / 4);
            break;
    }
    GateMarker(controller);
    GateSound(g.sound);
    auto& trigger = SceneObject::Create("GateTrigger", &gate.GetTransform());
    trigger.GetTransform().SetLocalPosition({0, 1.8f, -2.2f});
    trigger.SetTag(kGateTag);
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.SetSize({opening + 1, 3.6f, 2.4f});
    box.SetTrigger(true);
    gate.SetActive(true);
}

void BuildCullingAreas(const MazeDescription& m) {
    auto& root = SceneObject::Create("CullingAreas");
    std::vector<CullingPlan> areas = m.culling;
    if (areas.empty()) {
        float t = m.wallThickness;
        areas.push_back(
            {"All", {0, m.outerWallHeight, 0}, {m.size.x + 2 * t, 4 * m.outerWallHeight, m.size.y + 2 * t}, {"All"}});
    }
    std::map<std::string, match::CullingArea_Auto*> byName;
    for (const CullingPlan& a : areas) {
        auto& o = SceneObject::Create(a.name, &root.GetTransform());
        o.GetTransform().SetPosition(a.center);
        o.GetTransform().SetLocalScale(a.size);
        byName[a.name] = &o.AddComponent<match::CullingArea_Auto>();
    }
    for (const CullingPlan& a : areas)
        for (const std::string& shown : a.shows)
            byName[a.name]->areaList.push_back({byName[shown], match::CullingOptions_Auto::Show});
}

void BuildSea(const MazeDescription& m) {
    auto& sea = SceneObject::Create("Sea");
    sea.GetTransform().SetPosition({0, *m.seaLevel, 0});
    // Wide enough that its edge is lost in the fog.
    auto mesh = kit::Plane({m.size.x + 6 * kOuterGround, m.size.y + 6 * kOuterGround}, 4, 4, Color::White());
    sea.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    auto water = std::make_shared<Material>(engine::ShaderKind::Transparent, Color{0.16f, 0.38f, 0.5f, 0.78f});
    water->mainTexture = kit::Noise(64, 64, Color::White(), Color::Hex(0xb8d4e0), 8, 21);
    water->mainTextureScale = {12, 12};
    sea.AddComponent<engine::MeshRenderer>().SetSharedMaterial(water);
    DriftSea(sea);
    // Under the surface a trigger takes whoever falls into the water: the avatar dies by its own hand.
    auto& deep = SceneObject::Create("SeaTrigger", &sea.GetTransform());
    auto& volume = deep.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({m.size.x + 6 * kOuterGround, 6, m.size.y + 6 * kOuterGround});
    volume.SetCenter({0, -3.5f, 0});
    deep.AddComponent<weapons::Sea>();
}

void Bake(Level& level, BuildReport& report) {
    const Atmosphere& a = level.maze.atmosphere;
    engine::BakeSettings light;
    light.sunDirection = a.sunTravel;
    light.sun = a.sun;
    light.ambient = a.ambient;
    light.occlusionRays = level.maze.occlusionRays;
    light.occlusionRadius = 2.5f;
    light.occlusionStrength = 0.75f;
    engine::LightmapSettings map;
    map.texelsPerUnit = 2.5f;
    map.shadowRays = 3;
    map.sunSpread = 0.015f;
    std::vector<engine::BakeTarget> near, far;
    for (auto* f : level.near) near.push_back({f->sharedMesh.get(), f->GetTransform().LocalToWorld()});
    for (auto* f : level.far) far.push_back({f->sharedMesh.get(), f->GetTransform().LocalToWorld()});
    auto start = std::chrono::steady_clock::now();
    auto lightmap = engine::BakeLightmap(near, light, map);
    engine::BakeSettings farLight = light;
    farLight.occlusionRays = 4;
    engine::BakeLighting(far, farLight, near);
    report.bakeSeconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    if (lightmap) report.lightmapSize = std::max(lightmap->Width(), lightmap->Height());
    for (auto& m : level.looks.near)
        if (m->shader == engine::ShaderKind::Unlit && m != level.looks.near[static_cast<int>(Surface::Glow)])
            m->lightmap = lightmap;
}

/// The registry of everything bots may see. Walls and floor block their sight and fire; their line
/// of fire hits bodies, players and walls.
void BotRegistry() {
    foundation::Constants::DefineGameLayers();
    auto& object = SceneObject::Create("AIController");
    object.SetActive(false);
    auto& registry = object.AddComponent<bots::ControllerScript>();
    registry.layerMask = engine::LayerMask::GetMask(foundation::Constants::DefaultLayer);
    registry.targetLayerMask = engine::LayerMask::GetMask(
        foundation::Constants::BodyLayer, foundation::Constants::PlayerLayer, foundation::Constants::DefaultLayer);
    object.SetActive(true);
}

}  // namespace

BuildReport BuildMaze(const MazeDescription& maze) {
    auto start = std::chrono::steady_clock::now();
    BuildReport report;
    Level level{maze, Looks(maze), {}, {}, 0};
    SetAtmosphere(maze);

    auto& objects = SceneObject::Create("CullingObjects");
    Transform* root = &objects.GetTransform();
    BuildGround(level, root);
    BuildOuterWall(level, root);
    BuildBackdrop(level, root);
    for (const WallPlan& w : maze.walls)
        Place(level,
              MakeWall(w, w.height > 0 ? w.height : maze.wallHeight, w.thickness > 0 ? w.thickness : maze.wallThickness,
                       maze.palette, maze.wallPattern),
              "Wall", {}, Quaternion::Identity(), root);
    for (const PiecePlan& p : maze.pieces) {
        std::string name = p.kind;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        SceneObject& piece = Place(level, MakePiece(p, maze.palette), name, p.at, Turn(p.turn), root);
        ClimbHelpers(piece);
    }
    std::vector<SceneObject*> roofs;
    if (!maze.roofs.empty()) {
        auto& roofRoot = SceneObject::Create("Roofs");
        for (const PiecePlan& p : maze.roofs)
            roofs.push_back(
                &Place(level, MakePiece(p, maze.palette), "Roof", p.at, Turn(p.turn), &roofRoot.GetTransform()));
        for (SceneObject* roof : roofs) roof->AddComponent<player::RoofController>();
    }
    if (maze.gate) BuildGate(level, root);
    BuiltProps props = BuildProps(
        maze, root,
        {level.looks.near[static_cast<int>(Surface::Prop)], level.looks.near[static_cast<int>(Surface::Trim)]});
    level.near.insert(level.near.end(), props.baked.begin(), props.baked.end());
    level.triangles += props.triangles;
    // The solid hearts of the walls, houses and containers: the cameras leave out what stands
    // wholly behind one.
    auto& hiding = SceneObject::Create("WallOccluders");
    hiding.AddComponent<engine::Occluders>().boxes = std::move(level.occluders);

    // The maze and team components read their scene values when they wake, so both objects are
    // filled while inactive.
    auto& mazeRoot = SceneObject::Create("Maze");
    mazeRoot.SetActive(false);
    SpawnPoints(&mazeRoot.GetTransform(), maze.spawns);
    auto& mazeComponent = mazeRoot.AddComponent<match::Maze>();
    mazeComponent.mazeName = maze.name;
    mazeComponent.spawnPointsParent = &mazeRoot.GetTransform();
    mazeComponent.ambientLightColor = engine::RenderSettings::Current().ambientLight;
    mazeComponent.gate = engine::FindObjectOfType<match::GateController>(true);
    mazeRoot.SetActive(true);
    auto& teams = SceneObject::Create("TeamManager");
    teams.SetActive(false);
    const char* teamParents[] = {"TeamOneSpawnPoints", "TeamTwoSpawnPoints"};
    Transform* teamRoots[2] = {};
    for (int t = 0; t < 2; ++t) {
        teamRoots[t] = &SceneObject::Create(teamParents[t], &teams.GetTransform()).GetTransform();
        SpawnPoints(teamRoots[t], maze.teamSpawns[t]);
    }
    auto& teamManager = teams.AddComponent<match::TeamManager>();
    teamManager.teamOneSpawnPoints = teamRoots[0];
    teamManager.teamTwoSpawnPoints = teamRoots[1];
    teams.SetActive(true);
    BotRegistry();
    BuildCullingAreas(maze);
    if (maze.seaLevel) BuildSea(maze);

    Bake(level, report);
    engine::StaticBatcher batcher;
    batcher.chunkSize = kChunkSize;
    // Props that break or scroll keep their own renderers: the merge skips disabled ones.
    for (engine::Renderer* r : props.apart) r->SetEnabled(false);
    batcher.Combine(objects);
    for (engine::Renderer* r : props.apart) r->SetEnabled(true);
    for (SceneObject* roof : roofs) batcher.Combine(*roof);

    engine::NavMeshBuildSettings nav;
    nav.agentRadius = kAgentRadius;
    nav.agentHeight = kAgentHeight;
    nav.agentClimb = kAgentClimb;
    nav.voxelSize = 0.25f;
    nav.minRegionArea = 4;
    engine::NavMeshBuilder::BuildActive(nav);

    report.triangles = level.triangles;
    report.seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    return report;
}

namespace {

/// The plan painted from the description into `t`, for devices that cannot draw.
void PaintPlan(const MazeDescription& m, engine::Texture& picture) {
    engine::Texture* t = &picture;
    const int size = picture.Width();
    float extent = std::max(m.size.x, m.size.y) + 2 * m.wallThickness;
    std::vector<WallPlan> walls = m.walls;
    float hx = m.size.x / 2 + m.wallThickness / 2, hz = m.size.y / 2 + m.wallThickness / 2;
    for (WallPlan w : {WallPlan{{-hx, hz}, {hx, hz}}, WallPlan{{hx, hz}, {hx, -hz}}, WallPlan{{hx, -hz}, {-hx, -hz}},
                       WallPlan{{-hx, -hz}, {-hx, hz}}})
        walls.push_back(w);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vector2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size) * extent - extent / 2,
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * extent - extent / 2};
            Color c = m.palette.ground;
            for (const WallPlan& w : walls) {
                Vector2 d = w.to - w.from;
                float k = std::clamp(((p.x - w.from.x) * d.x + (p.y - w.from.y) * d.y) / d.SqrMagnitude(), 0.f, 1.f);
                float thick = w.thickness > 0 ? w.thickness : m.wallThickness;
                if (Vector2::Distance(p, w.from + d * k) < thick) c = m.palette.wall;
            }
            t->SetPixel(x, y, c);
        }
}

/// The plan of `m`, painted when its pixels are first read.
std::shared_ptr<engine::Texture> PaintedPlan(const MazeDescription& m, int size) {
    return std::make_shared<engine::Texture>(size, size, [m](engine::Texture& into) { PaintPlan(m, into); });
}

}  // namespace

std::shared_ptr<engine::Texture> MinimapPicture(const MazeDescription& m, int size) {
    auto& render = engine::RenderService::Current();
    if (!render.HasContext()) return PaintedPlan(m, size);
    auto* roofs = engine::FindObject("Roofs");
    if (roofs) roofs->SetActive(false);
    auto& eye = SceneObject::Create("MinimapCamera");
    float extent = std::max(m.size.x, m.size.y) + 2 * m.wallThickness;
    eye.GetTransform().SetPositionAndRotation({0, 150, 0}, Quaternion::Euler(90, 0, 0));
    auto& cam = eye.AddComponent<engine::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = extent / 2;
    cam.nearClipPlane = 1;
    cam.farClipPlane = 300;
    cam.depth = -100;
    cam.clearFlags = engine::CameraClearFlags::SolidColor;
    cam.backgroundColor = m.palette.ground;
    auto target = std::make_shared<engine::RenderTexture>(size, size);
    cam.targetTexture = target;
    // Fog would grey the picture from this height.
    auto& settings = engine::RenderSettings::Current();
    bool fog = settings.fog;
    settings.fog = false;
    render.DrawFrame();
    settings.fog = fog;
    auto picture = std::make_shared<engine::Texture>(size, size);
    bool read = render.ReadTexture(*target);
    engine::DestroyImmediate(eye);
    if (roofs) roofs->SetActive(true);
    if (!read) return PaintedPlan(m, size);
    picture->Pixels() = target->Pixels();
    picture->Apply();
    return picture;
}

}  // namespace content::mazes
