#include "content/mazes/maze_kit.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/json.h"
#include "engine/kit/mesh_kit.h"

namespace content::mazes {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace kit = engine::kit;

Color Shade(Color c, float k) { return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a}; }

void Piece::Add(std::shared_ptr<Mesh> mesh, Vector3 at, Surface surface, Quaternion rot) {
    parts.push_back({std::move(mesh), Matrix4x4::TRS(at, rot, Vector3::One()), surface});
}

void Piece::Solid(std::shared_ptr<Mesh> mesh, Vector3 center, Vector3 size, Surface surface, const char* tag,
                  Quaternion rot) {
    Add(std::move(mesh), center, surface, rot);
    blocks.push_back({center, size, rot, tag});
}

namespace {

/// A small, steady variation from a piece's place, so that rows of the same piece are not clones.
float Wobble(Vector3 at, int salt) {
    auto h = static_cast<std::uint32_t>(std::lround(at.x * 73.f) * 92821 + std::lround(at.z * 37.f) * 68917 +
                                        salt * 1013 + std::lround(at.y * 11.f) * 7);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 1000.f;  // 0..1
}

Vector3 SizeOr(const PiecePlan& s, Vector3 fallback) {
    return {s.size.x > 0 ? s.size.x : fallback.x, s.size.y > 0 ? s.size.y : fallback.y,
            s.size.z > 0 ? s.size.z : fallback.z};
}

/// A box that is drawn and solid, standing on `base` (its bottom centre).
void Standing(Piece& p, Vector3 size, Vector3 base, Color c, Surface surface, const char* tag = "Wall",
              float bevel = 0.06f) {
    auto mesh = bevel > 0 ? kit::BevelledBox(size, bevel, c) : kit::Box(size, c);
    p.Solid(mesh, base + Vector3{0, size.y / 2, 0}, size, surface, tag);
}

/// A drawn box that does not collide.
void Trim(Piece& p, Vector3 size, Vector3 center, Color c, Surface surface = Surface::Trim,
          Quaternion rot = Quaternion::Identity()) {
    p.Add(kit::Box(size, c), center, surface, rot);
}

Piece Crate(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {1.7f, 1.7f, 1.7f});
    float y = 0;
    for (int i = 0; i < s.count; ++i) {
        float k = 0.85f + 0.3f * Wobble(s.at, i);
        Vector3 box = i == 0 ? size : size * (0.92f - 0.06f * static_cast<float>(i));
        float turn = (Wobble(s.at, i + 7) - 0.5f) * 24.f * static_cast<float>(i > 0);
        Quaternion rot = Quaternion::Euler(0, turn, 0);
        Vector3 center{0, y + box.y / 2, 0};
        p.Solid(kit::BevelledBox(box, 0.07f, Shade(pal.prop, k)), center, box, Surface::Prop, "Wall", rot);
        // Dark battens round the middle of each side.
        Trim(p, {box.x + 0.04f, 0.16f, box.z + 0.04f}, center, Shade(pal.prop, 0.55f), Surface::Prop, rot);
        y += box.y;
    }
    return p;
}

Piece Barrel(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {1.2f, 1.6f, 1.2f});
    float r = size.x / 2;
    for (int i = 0; i < s.count; ++i) {
        Vector3 base{static_cast<float>(i) * (size.x + 0.15f), 0, (Wobble(s.at, i) - 0.5f) * 0.4f};
        Color c = Wobble(s.at, i + 3) > 0.5f ? pal.accent : pal.metal;
        p.Add(kit::Cylinder(r, size.y, 10, c), base, Surface::Trim);
        for (float h : {0.22f, 0.78f})
            p.Add(kit::Cylinder(r + 0.04f, 0.1f, 10, Shade(c, 0.6f)), base + Vector3{0, size.y * h, 0}, Surface::Trim);
        p.blocks.push_back({base + Vector3{0, size.y / 2, 0}, {size.x * 0.9f, size.y, size.x * 0.9f}});
    }
    return p;
}

Piece Pillar(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {1.4f, 7, 1.4f});
    Standing(p, size, {}, pal.wall, Surface::Wall);
    Trim(p, {size.x + 0.4f, 0.5f, size.z + 0.4f}, {0, 0.25f, 0}, pal.cap);
    Trim(p, {size.x + 0.4f, 0.5f, size.z + 0.4f}, {0, size.y - 0.25f, 0}, pal.cap);
    return p;
}

Piece BlockPiece(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4, 1.2f, 1});
    Standing(p, size, {}, Shade(pal.wall, 0.9f + 0.2f * Wobble(s.at, 1)), Surface::Wall);
    Trim(p, {size.x + 0.12f, 0.18f, size.z + 0.12f}, {0, size.y + 0.09f, 0}, pal.cap);
    return p;
}

/// Two piers and a lintel; the opening is size.x wide and size.y high, size.z deep.
Piece Arch(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {5, 5, 1.4f});
    float pier = 1.4f, lintel = 1.6f;
    for (float side : {-1.f, 1.f}) {
        Standing(p, {pier, size.y, size.z}, {side * (size.x + pier) / 2, 0, 0}, pal.wall, Surface::Wall);
        Trim(p, {pier + 0.3f, 0.4f, size.z + 0.3f}, {side * (size.x + pier) / 2, 0.2f, 0}, pal.cap);
    }
    Vector3 top{size.x + 2 * pier + 0.6f, lintel, size.z + 0.2f};
    p.Solid(kit::BevelledBox(top, 0.1f, pal.band), {0, size.y + lintel / 2, 0}, top, Surface::Wall);
    // Corbels soften the inner corners.
    for (float side : {-1.f, 1.f})
        Trim(p, {0.6f, 0.6f, size.z}, {side * (size.x / 2 - 0.1f), size.y - 0.2f, 0}, pal.cap, Surface::Trim,
             Quaternion::Euler(0, 0, 45));
    Trim(p, {top.x + 0.2f, 0.25f, top.z + 0.2f}, {0, size.y + lintel + 0.12f, 0}, pal.cap);
    return p;
}

/// Rises size.y over size.z, size.x wide, along +Z; a landing block stands at its top.
Piece Ramp(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4, 2, 8});
    float length = std::sqrt(size.z * size.z + size.y * size.y);
    float angle = std::atan2(size.y, size.z) * 57.2958f;
    Vector3 slab{size.x, 0.4f, length};
    Quaternion rot = Quaternion::Euler(-angle, 0, 0);
    // The slab's top face runs from the ground at z = -size.z/2 to size.y at +size.z/2.
    Vector3 up = rot * Vector3::Up();
    p.Solid(kit::BevelledBox(slab, 0.05f, pal.band), Vector3{0, size.y / 2, 0} - up * 0.2f, slab, Surface::Wall,
            "Floor", rot);
    for (float side : {-1.f, 1.f})
        Trim(p, {0.25f, 0.3f, length}, Vector3{side * size.x / 2, size.y / 2 + 0.1f, 0}, pal.cap, Surface::Trim, rot);
    return p;
}

/// Steps rising size.y over size.z along +Z; they collide as one smooth slope.
Piece Stairs(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {3, 2.4f, 4.8f});
    int steps = std::max(2, static_cast<int>(std::lround(size.y / 0.3f)));
    float rise = size.y / static_cast<float>(steps), run = size.z / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        float h = rise * static_cast<float>(i + 1);
        float z0 = -size.z / 2 + run * static_cast<float>(i);
        float depth = size.z / 2 - z0;
        Color c = Shade(pal.band, i % 2 ? 0.92f : 1.f);
        p.Add(kit::Box({size.x, rise, depth}, c), {0, h - rise / 2, z0 + depth / 2}, Surface::Wall);
    }
    float length = std::sqrt(size.z * size.z + size.y * size.y);
    Quaternion rot = Quaternion::Euler(-std::atan2(size.y, size.z) * 57.2958f, 0, 0);
    Vector3 up = rot * Vector3::Up();
    p.blocks.push_back({Vector3{0, size.y / 2, 0} - up * 0.2f, {size.x, 0.4f, length}, rot, "Floor"});
    p.blocks.push_back({{0, size.y / 4, 0}, {size.x, size.y / 2, size.z * 0.5f}});
    return p;
}

/// A watch tower: legs, a floor at size.y, rails, a ladder on its -Z side and a pointed roof. Players
/// climb by the triggers at the ladder's foot and on the floor.
Piece Tower(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4, 6, 4});
    float w = size.x / 2 - 0.25f, floorY = size.y;
    for (float x : {-w, w})
        for (float z : {-w, w}) Standing(p, {0.45f, floorY, 0.45f}, {x, 0, z}, Shade(pal.prop, 0.8f), Surface::Prop);
    // Cross braces on two faces.
    for (float z : {-w, w})
        Trim(p, {0.18f, std::sqrt(2 * w * 2 * w + floorY * floorY), 0.18f}, {0, floorY / 2, z}, Shade(pal.prop, 0.7f),
             Surface::Prop, Quaternion::Euler(0, 0, std::atan2(2 * w, floorY) * 57.2958f));
    Vector3 deck{size.x + 0.4f, 0.35f, size.z + 0.4f};
    p.Solid(kit::BevelledBox(deck, 0.05f, pal.prop), {0, floorY + deck.y / 2, 0}, deck, Surface::Prop, "Floor");
    float top = floorY + deck.y;
    for (float side : {-1.f, 1.f}) {
        Standing(p, {deck.x, 1.1f, 0.15f}, {0, top, side * deck.z / 2}, Shade(pal.prop, 0.9f), Surface::Prop);
        Standing(p, {0.15f, 1.1f, deck.z}, {side * deck.x / 2, top, 0}, Shade(pal.prop, 0.9f), Surface::Prop);
    }
    for (float x : {-w, w})
        for (float z : {-w, w}) Trim(p, {0.25f, 2.6f, 0.25f}, {x, top + 1.3f, z}, Shade(pal.prop, 0.8f), Surface::Prop);
    p.Add(kit::Cone(size.x * 0.85f, 1.8f, 4, pal.accent), {0, top + 2.6f, 0}, Surface::Trim,
          Quaternion::Euler(0, 45, 0));
    // The ladder: two rails and rungs, leaning on the -Z face.
    float lz = -deck.z / 2 - 0.2f;
    for (float x : {-0.45f, 0.45f}) Trim(p, {0.1f, top + 1, 0.1f}, {x, (top + 1) / 2, lz}, pal.metal);
    for (float y = 0.4f; y < top; y += 0.45f) Trim(p, {0.9f, 0.07f, 0.07f}, {0, y, lz}, pal.metal);
    p.blocks.push_back({{0, 1, -deck.z / 2 - 1.2f}, {1.6f, 2, 1.4f}, Quaternion::Identity(), "", "ClimbUp", true});
    p.blocks.push_back({{0, top + 1, -w + 0.6f}, {1.4f, 2, 0.8f}, Quaternion::Identity(), "", "ClimbDown", true});
    p.points.push_back({"ClimbUpPoint", {0, top + 0.05f, 0.3f}});
    p.points.push_back({"ClimbDownPoint", {0, 0.05f, -deck.z / 2 - 3.2f}});
    return p;
}

/// A guard rail along X, size.x long: posts, two rails and a toe board, about hip high. It collides
/// size.y high, so that a rail at the edge of the level holds in jumps and thrown things too.
Piece Railing(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {8, 1.3f, 0});
    const float high = 1.15f;
    int posts = std::max(1, static_cast<int>(std::lround(size.x / 2.2f)));
    float gap = size.x / static_cast<float>(posts);
    for (int i = 0; i <= posts; ++i)
        Trim(p, {0.1f, high, 0.1f}, {-size.x / 2 + gap * static_cast<float>(i), high / 2, 0}, pal.cap);
    Trim(p, {size.x, 0.1f, 0.12f}, {0, high, 0}, pal.cap);
    Trim(p, {size.x, 0.07f, 0.07f}, {0, high * 0.55f, 0}, Shade(pal.cap, 0.85f));
    Trim(p, {size.x, 0.18f, 0.04f}, {0, 0.09f, 0}, pal.accent);
    p.blocks.push_back({{0, size.y / 2, 0}, {size.x, size.y, 0.3f}});
    return p;
}

/// A raised deck on four stilts: a floor size.x by size.z at height size.y, railed on every side but
/// -Z, where stairs come up. The way under it stays open when size.y clears an avatar.
Piece Deck(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {12, 4.2f, 10});
    float wx = size.x / 2 - 0.5f, wz = size.z / 2 - 0.5f;
    for (float x : {-wx, wx})
        for (float z : {-wz, wz}) {
            p.Solid(kit::Cylinder(0.4f, size.y - 0.4f, 8, pal.metal), {x, 0, z}, {0.7f, size.y - 0.4f, 0.7f},
                    Surface::Trim);
            p.blocks.back().center.y = (size.y - 0.4f) / 2;
            Trim(p, {0.18f, 0.18f, 2 * wz}, {x, size.y - 0.7f, 0}, Shade(pal.metal, 0.8f));
        }
    Vector3 slab{size.x, 0.4f, size.z};
    p.Solid(kit::BevelledBox(slab, 0.05f, pal.ground), {0, size.y - 0.2f, 0}, slab, Surface::Ground, "Floor");
    Trim(p, {size.x + 0.1f, 0.3f, size.z + 0.1f}, {0, size.y - 0.35f, 0}, pal.accent);
    for (float side : {-1.f, 1.f}) {
        Piece rail = Railing({"railing", {}, 0, {size.z, 1.3f, 0}, 1, s.field}, pal);
        for (Part& part : rail.parts)
            p.parts.push_back(
                {part.mesh,
                 Matrix4x4::TRS({side * (size.x / 2 - 0.1f), size.y, 0}, Quaternion::Euler(0, 90, 0), Vector3::One()) *
                     part.at,
                 part.surface});
        p.blocks.push_back({{side * (size.x / 2 - 0.1f), size.y + 0.65f, 0}, {0.3f, 1.3f, size.z}});
    }
    Piece back = Railing({"railing", {}, 0, {size.x, 1.3f, 0}, 1, s.field}, pal);
    for (Part& part : back.parts)
        p.parts.push_back(
            {part.mesh,
             Matrix4x4::TRS({0, size.y, size.z / 2 - 0.1f}, Quaternion::Identity(), Vector3::One()) * part.at,
             part.surface});
    p.blocks.push_back({{0, size.y + 0.65f, size.z / 2 - 0.1f}, {size.x, 1.3f, 0.3f}});
    return p;
}

/// A flat roof on the walls: a slab of size, lifted to size.y, with a rim.
Piece Canopy(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {8, 7, 8});
    Trim(p, {size.x, 0.3f, size.z}, {0, size.y + 0.15f, 0}, Shade(pal.cap, 0.9f), Surface::Trim);
    Trim(p, {size.x + 0.3f, 0.2f, size.z + 0.3f}, {0, size.y + 0.4f, 0}, pal.cap, Surface::Trim);
    return p;
}

/// A plain concrete roof slab size.x by size.z, its underside at size.y, 0.4 thick: the low roof of
/// an underground level. Not solid; nobody reaches it.
Piece Slab(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {8, 5, 8});
    Trim(p, {size.x, 0.4f, size.z}, {0, size.y + 0.2f, 0}, Shade(pal.wall, 0.85f), Surface::Wall);
    return p;
}

/// A roof beam of a hall: an I-beam along X at height size.y with a light under it.
Piece Truss(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {40, 11, 0.6f});
    Trim(p, {size.x, 0.9f, 0.2f}, {0, size.y, 0}, pal.metal);
    Trim(p, {size.x, 0.12f, size.z}, {0, size.y - 0.45f, 0}, Shade(pal.metal, 0.8f));
    Trim(p, {size.x, 0.12f, size.z}, {0, size.y + 0.45f, 0}, Shade(pal.metal, 0.8f));
    return p;
}

/// Sandbags laid in a row along X, size.x long, `count` courses high.
Piece Sandbags(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4, 0, 0});
    const float bag = 0.9f, high = 0.42f;
    int n = std::max(1, static_cast<int>(std::lround(size.x / bag)));
    int courses = s.count > 1 ? s.count : 3;
    for (int c = 0; c < courses; ++c)
        for (int i = 0; i < n - (c % 2); ++i) {
            float x = -size.x / 2 + bag * (static_cast<float>(i) + 0.5f + 0.5f * static_cast<float>(c % 2));
            Color col = Shade(pal.prop, 0.88f + 0.2f * Wobble(s.at + Vector3{x, 0, 0}, c));
            auto mesh = kit::BevelledBox({bag - 0.04f, high, 0.7f}, 0.12f, col);
            p.Add(mesh, {x, high * (static_cast<float>(c) + 0.5f), 0}, Surface::Prop,
                  Quaternion::Euler(0, (Wobble(s.at, i + c * 31) - 0.5f) * 10, 0));
        }
    p.blocks.push_back(
        {{0, high * static_cast<float>(courses) / 2, 0}, {size.x, high * static_cast<float>(courses), 0.8f}});
    return p;
}

/// A pipe along X, size.x long, its axis at size.y, of radius size.z, on two supports.
Piece Pipe(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {10, 1.2f, 0.5f});
    p.Add(kit::Cylinder(size.z, size.x, 10, pal.metal), {-size.x / 2, size.y, 0}, Surface::Trim,
          Quaternion::Euler(0, 0, -90));
    for (float x : {-size.x / 2 + 0.3f, size.x / 2 - 0.3f})
        p.Add(kit::Cylinder(size.z + 0.08f, 0.3f, 10, pal.accent), {x - 0.15f, size.y, 0}, Surface::Trim,
              Quaternion::Euler(0, 0, -90));
    for (float x : {-size.x / 3, size.x / 3})
        Standing(p, {0.3f, size.y - size.z, 0.8f}, {x, 0, 0}, Shade(pal.metal, 0.7f), Surface::Trim);
    p.blocks.push_back({{0, size.y, 0}, {size.x, size.z * 2, size.z * 2}});
    return p;
}

/// A storage tank: a drum of radius size.x, size.y tall, with a dome, a ring and a ladder.
Piece Tank(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {3, 6, 0});
    float r = size.x;
    p.Add(kit::Cylinder(r, size.y, 16, pal.metal), {}, Surface::Trim);
    p.Add(kit::Lathe({{r, 0}, {r * 0.8f, r * 0.35f}, {r * 0.4f, r * 0.55f}, {0, r * 0.6f}}, 16, Shade(pal.metal, 1.1f)),
          {0, size.y, 0}, Surface::Trim);
    for (float h : {0.3f, 0.7f})
        p.Add(kit::Cylinder(r + 0.08f, 0.2f, 16, pal.accent), {0, size.y * h, 0}, Surface::Trim);
    for (float x : {-0.35f, 0.35f}) Trim(p, {0.08f, size.y, 0.08f}, {x, size.y / 2, -r - 0.12f}, pal.cap);
    for (float y = 0.4f; y < size.y; y += 0.5f) Trim(p, {0.7f, 0.06f, 0.06f}, {0, y, -r - 0.12f}, pal.cap);
    p.blocks.push_back({{0, size.y / 2, 0}, {r * 1.7f, size.y, r * 1.7f}});
    return p;
}

/// A factory chimney of radius size.x at its foot and size.y tall, banded near the top, on a plinth.
Piece Stack(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {1.5f, 20, 0});
    float r = size.x, h = size.y;
    Standing(p, {r * 2.6f, 1.2f, r * 2.6f}, {}, Shade(pal.wall, 0.85f), Surface::Wall);
    p.Add(kit::Lathe({{r, 0}, {r * 0.7f, h}}, 12, pal.wall), {0, 1.2f, 0}, Surface::Wall);
    for (int i = 0; i < 3; ++i) {
        float y = h * (0.72f + 0.09f * static_cast<float>(i));
        float band = r * (1 - 0.3f * (y / h)) + 0.06f;
        p.Add(kit::Cylinder(band, h * 0.045f, 12, i % 2 ? pal.cap : pal.accent), {0, 1.2f + y, 0}, Surface::Trim);
    }
    p.Add(kit::Cylinder(r * 0.78f, 0.5f, 12, Shade(pal.metal, 0.5f)), {0, 1.2f + h - 0.1f, 0}, Surface::Trim);
    p.blocks.push_back({{0, (h + 1.2f) / 2, 0}, {r * 1.6f, h + 1.2f, r * 1.6f}});
    return p;
}

/// A ridge tent of canvas, size.x wide, size.y to the ridge, size.z long, its door at +Z.
Piece Tent(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4, 3, 6});
    float w = size.x / 2, eave = size.y * 0.45f;
    Color canvas = Shade(pal.plant, 0.9f + 0.2f * Wobble(s.at, 1));
    p.Add(kit::Extrude({{-w, 0}, {w, 0}, {w, eave}, {0, size.y}, {-w, eave}}, size.z, canvas), {}, Surface::Plant);
    // The roof sheet overhangs the walls a little.
    float slope = std::sqrt(w * w + (size.y - eave) * (size.y - eave)) + 0.3f;
    float angle = std::atan2(size.y - eave, w) * 57.2958f;
    for (float side : {-1.f, 1.f})
        Trim(p, {slope, 0.06f, size.z + 0.3f}, {side * w / 2, (size.y + eave) / 2 + 0.05f, 0}, Shade(canvas, 0.85f),
             Surface::Plant, Quaternion::Euler(0, 0, -side * angle));
    Trim(p, {size.x * 0.35f, eave * 1.5f, 0.05f}, {0, eave * 0.75f, size.z / 2 + 0.02f}, Shade(canvas, 0.45f),
         Surface::Plant);
    p.blocks.push_back({{0, size.y * 0.4f, 0}, {size.x, size.y * 0.8f, size.z}});
    return p;
}

/// A glazed window 1 wide and 1.5 high lying flat, its top towards -Z: the glass shows the sky,
/// pale at the top and darker below, behind a cross of glazing bars in a frame. A player pressed
/// against a wall sees one filling the view, so no part of it is near black. Frame, glass and bars
/// each stand a little further out than the one before, so that none fights another for the pixels.
std::shared_ptr<engine::Mesh> Window(const Palette& pal) {
    const Color frame = Shade(pal.cap, 0.82f);
    const Color sky = Color::Hex(0x9fb9cc), deep = Color::Hex(0x4a5e6e);
    auto glass = kit::Plane({1, 1.5f}, 1, 2, sky);
    for (std::size_t i = 0; i < glass->vertices.size(); ++i) {
        const float down = glass->vertices[i].z / 1.5f + 0.5f;  // 0 at the top, 1 at the sill
        glass->colors[i] = Color::Lerp(Color::Lerp(sky, pal.metal, 0.25f), deep, down);
    }
    glass->Changed();
    const auto out = [](float up, float z) {
        return engine::Matrix4x4::TRS({0, up, z}, Quaternion::Identity(), Vector3::One());
    };
    return kit::Merge({
        {kit::Plane({1.24f, 1.74f}, 1, 1, frame), out(0, 0)},
        {glass, out(0.015f, 0)},
        {kit::Plane({0.07f, 1.5f}, 1, 1, frame), out(0.03f, 0)},
        {kit::Plane({1, 0.07f}, 1, 1, frame), out(0.03f, -0.2f)},
    });
}

/// A flat-roofed town house of size: plastered, with a plinth, a parapet, glazed windows on every
/// side, and on some roofs a small dome.
Piece House(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {10, 8, 10});
    // Plain boxes: a house is large, and every extra face is more light map to bake.
    Standing(p, size, {}, Shade(pal.wall, 0.92f + 0.16f * Wobble(s.at, 1)), Surface::Wall, "Wall", 0);
    p.blocks.back().hides = true;
    Trim(p, {size.x + 0.06f, 0.7f, size.z + 0.06f}, {0, 0.35f, 0}, pal.band, Surface::Wall);
    Trim(p, {size.x + 0.3f, 0.4f, size.z + 0.3f}, {0, size.y + 0.2f, 0}, pal.cap);
    // Windows need no light: a few quads each, left out of the bake.
    auto pane = Window(pal);
    for (float y = 2.6f; y + 1.6f < size.y; y += 3.2f)
        for (int face = 0; face < 4; ++face) {
            bool alongX = face < 2;
            float length = alongX ? size.x : size.z, out = (alongX ? size.z : size.x) / 2 + 0.02f;
            float sign = face % 2 ? -1.f : 1.f;
            float yaw = alongX ? (sign > 0 ? 0.f : 180.f) : (sign > 0 ? 90.f : -90.f);
            int n = static_cast<int>(length / 4.f);
            for (int i = 0; i < n; ++i) {
                float u = -length / 2 + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                if (Wobble(s.at + Vector3{u, y, sign}, face) < 0.3f) continue;  // not every bay has a window
                Vector3 at = alongX ? Vector3{u, y, sign * out} : Vector3{sign * out, y, u};
                p.Add(pane, at, Surface::Glow, Quaternion::Euler(90, yaw, 0));
            }
        }
    if (Wobble(s.at, 8) > 0.55f) {
        float r = std::min(size.x, size.z) * 0.28f;
        p.Add(kit::Cylinder(r, 0.8f, 12, pal.wall), {0, size.y + 0.4f, 0}, Surface::Wall);
        std::vector<Vector2> profile;
        for (int i = 0; i <= 4; ++i) {
            float a = static_cast<float>(i) / 4.f * 1.5708f;
            profile.push_back({r * std::cos(a), r * std::sin(a)});
        }
        p.Add(kit::Lathe(profile, 12, pal.accent), {0, size.y + 1.2f, 0}, Surface::Trim);
    }
    return p;
}

/// A date palm size.y tall, leaning a little, with a crown of drooping fronds. Solid at the trunk.
Piece Palm(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {0, 6 + 2.5f * Wobble(s.at, 2), 0});
    float h = size.y, lean = 4 + 8 * Wobble(s.at, 3);
    Quaternion tilt = Quaternion::Euler(0, 0, lean);
    p.Add(kit::Lathe({{0.34f, 0}, {0.2f, h}}, 6, Shade(pal.prop, 0.75f)), {}, Surface::Prop, tilt);
    Vector3 top = tilt * Vector3{0, h, 0};
    p.Add(kit::Cone(0.5f, 0.7f, 5, Shade(pal.prop, 0.5f)), top - Vector3{0, 0.5f, 0}, Surface::Prop);
    // Fronds are single leaves seen from above and below: two quads back to back.
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        float yaw = 360.f / fronds * static_cast<float>(i) + 20 * Wobble(s.at, i),
              droop = 20 + 20 * Wobble(s.at, i + 9);
        Quaternion rot = Quaternion::Euler(droop, yaw, 0);
        Color c = Shade(pal.plant, 0.85f + 0.3f * Wobble(s.at, i + 4));
        auto leaf = kit::Plane({0.9f, 3.4f}, 1, 1, c);
        Vector3 at = top + rot * Vector3{0, 0, 1.6f};
        p.Add(leaf, at, Surface::Plant, rot);
        p.Add(leaf, at, Surface::Plant, rot * Quaternion::Euler(0, 0, 180));
    }
    p.blocks.push_back({tilt * Vector3{0, h * 0.25f, 0}, {0.7f, h * 0.5f, 0.7f}, tilt});
    return p;
}

/// A pine of size.y height: a trunk and three cones. Solid at the trunk only.
Piece Pine(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {0, 7 + 3 * Wobble(s.at, 2), 0});
    float h = size.y, k = 0.85f + 0.3f * Wobble(s.at, 5);
    p.Add(kit::Cylinder(0.28f, h * 0.35f, 6, Shade(pal.prop, 0.6f)), {}, Surface::Prop);
    const float layers[][3] = {{0.2f, 0.45f, 0.42f}, {0.42f, 0.36f, 0.34f}, {0.62f, 0.26f, 0.38f}};
    for (int i = 0; i < 3; ++i) {
        float y = h * layers[i][0], r = h * layers[i][1], tall = h * layers[i][2];
        Color c = Shade(pal.plant, k * (0.9f + 0.08f * static_cast<float>(i)));
        p.Add(kit::Cone(r, tall, 7, c), {0, y, 0}, Surface::Plant, Quaternion::Euler(0, Wobble(s.at, i) * 60, 0));
        // Snow or light on the upper side of each layer.
        p.Add(kit::Cone(r * 0.55f, tall * 0.5f, 7, Shade(pal.plant, 1.5f)), {0, y + tall * 0.52f, 0}, Surface::Plant,
              Quaternion::Euler(0, Wobble(s.at, i + 9) * 60, 0));
    }
    p.blocks.push_back({{0, h * 0.3f, 0}, {0.7f, h * 0.6f, 0.7f}});
    return p;
}

/// A boulder of about size across, rough and flat-faced.
Piece Rock(const PiecePlan& s, const Palette& pal, bool solid) {
    Piece p;
    Vector3 size = SizeOr(s, {3, 2, 3});
    auto mesh = kit::Sphere(0.5f, 7, 5, Shade(pal.wall, 0.8f + 0.3f * Wobble(s.at, 3)));
    kit::Jitter(*mesh, 0.09f, static_cast<std::uint64_t>(Wobble(s.at, 4) * 1e6f));
    for (Vector3& v : mesh->vertices) v = {v.x * size.x, v.y * size.y * 1.4f, v.z * size.z};
    kit::FlatShade(*mesh);
    p.Add(mesh, {0, size.y * 0.3f, 0}, Surface::Wall, Quaternion::Euler(0, Wobble(s.at, 6) * 360, 0));
    if (solid) p.blocks.push_back({{0, size.y * 0.5f, 0}, size * 0.8f});
    return p;
}

/// A domed pavilion on a drum of radius size.x and height size.y.
Piece Dome(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {3, 4, 0});
    float r = size.x;
    p.Add(kit::Cylinder(r, size.y, 12, pal.wall), {}, Surface::Wall);
    p.Add(kit::Cylinder(r + 0.15f, 0.35f, 12, pal.cap), {0, size.y, 0}, Surface::Trim);
    std::vector<Vector2> profile;
    for (int i = 0; i <= 5; ++i) {
        float a = static_cast<float>(i) / 5.f * 1.5708f;
        profile.push_back({r * std::cos(a), r * std::sin(a) * 1.1f});
    }
    p.Add(kit::Lathe(profile, 12, pal.accent), {0, size.y + 0.35f, 0}, Surface::Trim);
    p.blocks.push_back({{0, size.y / 2, 0}, {r * 1.6f, size.y, r * 1.6f}});
    return p;
}

/// A striped cloth awning on two posts, size.x wide, leaning out size.z from a wall at height size.y.
Piece Awning(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4, 3.8f, 2.5f});
    int stripes = std::max(2, static_cast<int>(size.x / 0.8f));
    float sw = size.x / static_cast<float>(stripes);
    float slope = std::sqrt(size.z * size.z + 0.8f * 0.8f);
    Quaternion tilt = Quaternion::Euler(std::atan2(0.8f, size.z) * 57.2958f, 0, 0);
    for (int i = 0; i < stripes; ++i) {
        Color c = i % 2 ? pal.accent : Shade(pal.cap, 1.15f);
        Trim(p, {sw, 0.06f, slope}, {-size.x / 2 + sw * (static_cast<float>(i) + 0.5f), size.y - 0.4f, size.z / 2}, c,
             Surface::Trim, tilt);
    }
    for (float x : {-size.x / 2 + 0.1f, size.x / 2 - 0.1f})
        Standing(p, {0.14f, size.y - 0.8f, 0.14f}, {x, 0, size.z - 0.1f}, pal.metal, Surface::Trim, "Wall", 0);
    return p;
}

/// A shipping container, 6 by 2.6 by 2.4 unless sized, ribbed, with doors at +X; `count` stacks.
Piece Container(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {6, 2.6f, 2.4f});
    const Color colours[] = {pal.accent, pal.metal, pal.band, Shade(pal.accent, 0.7f)};
    for (int level = 0; level < s.count; ++level) {
        Color c = colours[static_cast<int>(Wobble(s.at, level) * 3.99f)];
        float y = size.y * static_cast<float>(level);
        Quaternion rot = Quaternion::Euler(0, (Wobble(s.at, level + 5) - 0.5f) * 6 * static_cast<float>(level > 0), 0);
        p.Solid(kit::Box(size, c), {0, y + size.y / 2, 0}, size, Surface::Trim, "Wall", rot);
        p.blocks.back().hides = true;
        // Ribs half a unit apart, but no more than a dozen: long boxes would cost too many triangles.
        float rib = std::max(0.5f, (size.x - 0.6f) / 12);
        for (float x = -size.x / 2 + 0.4f; x < size.x / 2 - 0.2f; x += rib)
            Trim(p, {0.14f, size.y - 0.3f, size.z + 0.08f}, rot * Vector3{x, 0, 0} + Vector3{0, y + size.y / 2, 0},
                 Shade(c, 0.82f), Surface::Trim, rot);
        Trim(p, {0.1f, size.y, size.z + 0.05f}, rot * Vector3{size.x / 2, 0, 0} + Vector3{0, y + size.y / 2, 0},
             Shade(c, 0.6f), Surface::Trim, rot);
    }
    return p;
}

/// A street lamp size.y tall with a glowing head.
Piece Lamp(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {0, 5, 0});
    p.Add(kit::Cylinder(0.12f, size.y, 6, pal.metal), {}, Surface::Trim);
    p.Add(kit::Cylinder(0.3f, 0.3f, 6, Shade(pal.metal, 0.7f)), {}, Surface::Trim);
    Trim(p, {0.1f, 0.1f, 1.1f}, {0, size.y - 0.05f, 0.5f}, pal.metal);
    p.Add(kit::BevelledBox({0.5f, 0.2f, 0.7f}, 0.05f, Color::Hex(0xfff1c4)), {0, size.y - 0.2f, 1.0f}, Surface::Glow);
    p.blocks.push_back({{0, size.y / 2, 0}, {0.3f, size.y, 0.3f}});
    return p;
}

/// Warehouse shelving along X: uprights, shelves, and goods on them; solid as one block.
Piece Rack(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {12, 6, 2.2f});
    int bays = std::max(1, static_cast<int>(std::lround(size.x / 3)));
    float bay = size.x / static_cast<float>(bays);
    for (int i = 0; i <= bays; ++i)
        for (float z : {-size.z / 2 + 0.08f, size.z / 2 - 0.08f})
            Trim(p, {0.14f, size.y, 0.14f}, {-size.x / 2 + bay * static_cast<float>(i), size.y / 2, z}, pal.accent);
    int shelves = std::max(2, static_cast<int>(size.y / 2));
    float gap = size.y / static_cast<float>(shelves);
    for (int k = 0; k < shelves; ++k) {
        float y = 0.15f + gap * static_cast<float>(k);
        Trim(p, {size.x, 0.12f, size.z}, {0, y, 0}, Shade(pal.metal, 0.9f));
        for (int i = 0; i < bays; ++i) {
            float fill = Wobble(s.at, i + k * 17);
            if (fill < 0.2f) continue;
            float x = -size.x / 2 + bay * (static_cast<float>(i) + 0.5f);
            float h = std::min(gap - 0.35f, 0.8f + fill);
            Vector3 box{bay * 0.8f, h, size.z * 0.8f};
            p.Add(kit::BevelledBox(box, 0.05f, Shade(pal.prop, 0.8f + 0.4f * fill)), {x, y + 0.06f + h / 2, 0},
                  Surface::Prop);
        }
    }
    Trim(p, {size.x, 0.12f, size.z}, {0, size.y, 0}, Shade(pal.metal, 0.9f));
    p.blocks.push_back({{0, size.y / 2, 0}, {size.x, size.y, size.z}});
    return p;
}

/// Beyond the outer wall: a long dune of size, no collider.
Piece Dune(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {30, 8, 14});
    auto mesh = kit::Sphere(0.5f, 12, 6, Shade(pal.ground, 0.95f + 0.1f * Wobble(s.at, 1)));
    kit::Jitter(*mesh, 0.04f, static_cast<std::uint64_t>(Wobble(s.at, 2) * 1e6f));
    for (Vector3& v : mesh->vertices) v = {v.x * size.x, std::max(v.y, -0.1f) * size.y * 2, v.z * size.z};
    kit::FlatShade(*mesh);
    p.Add(mesh, {}, Surface::Ground);
    return p;
}

/// Beyond the outer wall: a tall layered cliff of size, no collider.
Piece Cliff(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {16, 18, 8});
    float y = 0;
    for (int i = 0; y < size.y; ++i) {
        float h = 1.5f + 2.f * Wobble(s.at, i);
        float k = 1 - 0.1f * static_cast<float>(i % 3);
        Vector3 slab{size.x * (1 - 0.04f * static_cast<float>(i)), h, size.z * (1 - 0.05f * static_cast<float>(i))};
        Color c = i % 2 ? Shade(pal.band, k) : Shade(pal.wall, k);
        auto mesh = kit::Box(slab, c);
        kit::Jitter(*mesh, 0.25f, static_cast<std::uint64_t>(i * 97 + 13));
        kit::FlatShade(*mesh);
        p.Add(mesh, {(Wobble(s.at, i + 3) - 0.5f) * 1.5f, y + h / 2, (Wobble(s.at, i + 4) - 0.5f) * 1.5f},
              Surface::Wall);
        y += h;
    }
    return p;
}

/// Copies `from` into `into`, moved to `at` and turned by `rot`: parts, blocks and points.
void Attach(Piece& into, const Piece& from, Vector3 at, Quaternion rot = Quaternion::Identity()) {
    Matrix4x4 m = Matrix4x4::TRS(at, rot, Vector3::One());
    for (const Part& part : from.parts) into.parts.push_back({part.mesh, m * part.at, part.surface});
    for (Block b : from.blocks) {
        b.center = at + rot * b.center;
        b.rotation = rot * b.rotation;
        into.blocks.push_back(b);
    }
    for (Point pt : from.points) into.points.push_back({pt.name, at + rot * pt.at});
}

/// A parked twin-engined aircraft, its nose at +Z: size.x is the wing span, size.y the height of the
/// fin's tip, size.z the length. Solid in the fuselage, wings, engines, tail and wheels; too low
/// underneath for anyone to pass.
Piece Aircraft(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {24, 7.5f, 21});
    float span = size.x, length = size.z, r = length * 0.075f, bodyY = r + 1.1f;
    Color body = Wobble(s.at, 1) > 0.5f ? Shade(pal.prop, 1.05f) : Shade(pal.metal, 1.2f);
    Color dark = Shade(body, 0.7f);
    const Quaternion alongZ = Quaternion::Euler(90, 0, 0), backZ = Quaternion::Euler(-80, 0, 0);
    // The fuselage runs from -length/8 to 3/8 of the length; the nose and the tail finish it.
    float front = length * 0.375f, rear = -length * 0.125f;
    p.Add(kit::Cylinder(r, front - rear, 12, body), {0, bodyY, rear}, Surface::Trim, alongZ);
    p.Add(kit::Cylinder(r + 0.03f, 0.6f, 12, pal.accent), {0, bodyY, rear + 1.2f}, Surface::Trim, alongZ);
    float nose = length * 0.125f;
    p.Add(kit::Lathe({{r, 0}, {r * 0.9f, nose * 0.4f}, {r * 0.6f, nose * 0.8f}, {0, nose}}, 12, body),
          {0, bodyY, front}, Surface::Trim, alongZ);
    p.Add(kit::BevelledBox({r * 1.3f, 0.5f, 1.1f}, 0.1f, Shade(pal.metal, 0.35f)), {0, bodyY + r * 0.65f, front + 0.2f},
          Surface::Glow, Quaternion::Euler(-18, 0, 0));
    float tail = length * 0.5f - length * 0.125f;
    p.Add(kit::Lathe({{r, 0}, {r * 0.75f, tail * 0.5f}, {0.3f, tail}}, 12, body), {0, bodyY, rear}, Surface::Trim,
          backZ);
    Vector3 tailEnd = Vector3{0, bodyY, rear} + backZ * Vector3{0, tail, 0};
    // Wings with an engine under each, turned by a three-bladed propeller.
    Vector3 wing{span, 0.3f, 3.2f};
    p.Add(kit::BevelledBox(wing, 0.1f, body), {0, bodyY - 0.4f, 0.15f * length}, Surface::Trim);
    for (float side : {-1.f, 1.f}) {
        Trim(p, {0.6f, 0.32f, 3.22f}, {side * (span / 2 - 0.3f), bodyY - 0.4f, 0.15f * length}, pal.accent);
        Vector3 engine{side * span * 0.26f, bodyY - 0.7f, 0.15f * length - 2};
        p.Add(kit::Cylinder(0.6f, 4, 10, dark), engine, Surface::Trim, alongZ);
        p.Add(kit::Cone(0.35f, 0.7f, 8, pal.cap), engine + Vector3{0, 0, 4}, Surface::Trim, alongZ);
        for (int b = 0; b < 3; ++b)
            Trim(p, {0.22f, 1.6f, 0.06f},
                 engine + Vector3{0, 0, 4.05f} + Quaternion::Euler(0, 0, 120.f * b + 15) * Vector3{0, 0.8f, 0},
                 Shade(pal.metal, 0.3f), Surface::Trim, Quaternion::Euler(0, 0, 120.f * b + 15));
        // Main wheels under the engines.
        Trim(p, {0.2f, bodyY - 0.9f, 0.2f}, {engine.x, (bodyY - 0.9f) / 2 + 0.3f, engine.z + 1.5f}, dark);
        p.Add(kit::Cylinder(0.5f, 0.4f, 10, Shade(pal.metal, 0.25f)), {engine.x + 0.2f, 0.5f, engine.z + 1.5f},
              Surface::Trim, Quaternion::Euler(0, 0, 90));
        p.blocks.push_back({{engine.x, 0.5f, engine.z + 1.5f}, {0.5f, 1, 1}});
    }
    Trim(p, {0.16f, bodyY - r, 0.16f}, {0, (bodyY - r) / 2 + 0.3f, front - 0.5f}, dark);
    p.Add(kit::Cylinder(0.35f, 0.3f, 8, Shade(pal.metal, 0.25f)), {0.15f, 0.35f, front - 0.5f}, Surface::Trim,
          Quaternion::Euler(0, 0, 90));
    // The tail: a tailplane and a fin swept back.
    p.Add(kit::BevelledBox({span * 0.36f, 0.22f, 1.8f}, 0.06f, body), tailEnd + Vector3{0, 0, 1.0f}, Surface::Trim);
    float fin = std::max(1.5f, size.y - tailEnd.y);
    p.Add(kit::BevelledBox({0.25f, fin, 2.2f}, 0.06f, body), tailEnd + Vector3{0, fin / 2, 1.2f}, Surface::Trim,
          Quaternion::Euler(-20, 0, 0));
    Trim(p, {0.27f, fin * 0.3f, 2.0f}, tailEnd + Vector3{0, fin * 0.75f, 0.9f}, pal.accent, Surface::Trim,
         Quaternion::Euler(-20, 0, 0));
    p.blocks.push_back({{0, bodyY, (front + nose * 0.5f + rear) / 2}, {2 * r, 2 * r, front + nose * 0.5f - rear}});
    p.blocks.push_back({{0, bodyY - 0.55f, 0.15f * length}, {span, 0.6f, 3.2f}});
    for (float side : {-1.f, 1.f})
        p.blocks.push_back({{side * span * 0.26f, bodyY - 0.7f, 0.15f * length}, {1.2f, 1.2f, 4.6f}});
    // The tail cone rises 10 degrees as it runs back.
    p.blocks.push_back({(Vector3{0, bodyY, rear} + tailEnd) * 0.5f, {1.8f, 1.8f, tail}, Quaternion::Euler(10, 0, 0)});
    p.blocks.push_back({tailEnd + Vector3{0, 0, 1.0f}, {span * 0.36f, 0.4f, 1.8f}});
    return p;
}

/// A steel walkway along X, size.x long and size.z wide, its floor at size.y on posts, railed on
/// both long sides and open at the ends, where stairs come up.
Piece Catwalk(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {20, 3.6f, 2.6f});
    Vector3 slab{size.x, 0.25f, size.z};
    p.Solid(kit::Box(slab, Shade(pal.metal, 0.9f)), {0, size.y - slab.y / 2, 0}, slab, Surface::Trim, "Floor");
    Trim(p, {size.x, 0.35f, 0.12f}, {0, size.y - 0.3f, size.z / 2}, pal.cap);
    Trim(p, {size.x, 0.35f, 0.12f}, {0, size.y - 0.3f, -size.z / 2}, pal.cap);
    int bays = std::max(1, static_cast<int>(std::lround(size.x / 6)));
    for (int i = 0; i <= bays; ++i) {
        float x = -size.x / 2 + 0.2f + (size.x - 0.4f) * static_cast<float>(i) / static_cast<float>(bays);
        Trim(p, {0.2f, 0.3f, size.z}, {x, size.y - 0.4f, 0}, Shade(pal.metal, 0.7f));
        for (float z : {-size.z / 2 + 0.15f, size.z / 2 - 0.15f})
            Standing(p, {0.22f, size.y - 0.55f, 0.22f}, {x, 0, z}, Shade(pal.metal, 0.75f), Surface::Trim, "Wall", 0);
    }
    for (float side : {-1.f, 1.f})
        Attach(p, Railing({"railing", {}, 0, {size.x, 1.3f, 0}, 1, s.field}, pal),
               {0, size.y, side * (size.z / 2 - 0.1f)});
    return p;
}

/// A gantry crane astride a lane along Z: legs size.x apart on rails, a girder at size.y, size.z
/// deep, a trolley with its spreader hung high, and a cab. Solid in its legs and sills only.
Piece Crane(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {14, 14, 8});
    float hx = size.x / 2, hz = size.z / 2, h = size.y;
    Color steel = pal.accent, dark = Shade(pal.accent, 0.6f);
    for (float x : {-hx, hx}) {
        for (float z : {-hz, hz}) Standing(p, {1, h, 1}, {x, 0, z}, steel, Surface::Trim, "Wall", 0.05f);
        Standing(p, {1.4f, 1.1f, size.z + 2.4f}, {x, 0, 0}, dark, Surface::Trim, "Wall", 0.05f);
        for (float z : {-hz - 0.6f, hz + 0.6f}) Trim(p, {1.5f, 0.5f, 1.4f}, {x, 0.25f, z}, Shade(pal.metal, 0.4f));
        // Cross bracing between the two legs of a side.
        float diag = std::sqrt(size.z * size.z + (h * 0.5f) * (h * 0.5f));
        float angle = std::atan2(size.z, h * 0.5f) * 57.2958f;
        for (float sign : {-1.f, 1.f})
            Trim(p, {0.3f, diag, 0.3f}, {x, h * 0.55f, 0}, steel, Surface::Trim, Quaternion::Euler(sign * angle, 0, 0));
        Trim(p, {0.5f, 0.5f, size.z}, {x, h * 0.3f, 0}, steel);
    }
    for (float z : {-hz, hz}) Trim(p, {size.x + 3, 1.6f, 0.9f}, {0, h + 0.8f, z}, steel);
    Trim(p, {size.x + 3.4f, 0.2f, size.z + 1.2f}, {0, h + 1.7f, 0}, Shade(pal.metal, 0.6f));
    float tx = (Wobble(s.at, 2) - 0.5f) * size.x * 0.5f;
    Trim(p, {3, 1.8f, size.z + 1}, {tx, h + 2.7f, 0}, Shade(pal.cap, 0.95f));
    for (float z : {-0.6f, 0.6f}) Trim(p, {0.06f, 5, 0.06f}, {tx, h - 2.5f, z}, Shade(pal.metal, 0.4f));
    Trim(p, {6.2f, 0.5f, 2.6f}, {tx, h - 5.2f, 0}, pal.cap);
    Trim(p, {2.4f, 2.2f, 2.2f}, {hx - 1.5f, h - 1.2f, hz + 1.6f}, pal.cap);
    p.Add(kit::Box({2.42f, 0.9f, 1.6f}, Shade(pal.metal, 0.3f)), {hx - 1.5f, h - 0.9f, hz + 1.8f}, Surface::Glow);
    return p;
}

/// A stone bridge arched over a canal: size.x wide, rising size.y over size.z along Z, its ends on
/// the ground, with parapets each side. Walked as a few straight slopes.
Piece Bridge(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4, 1.8f, 12});
    const float end = 0.05f, parapet = 1.0f;
    float half = size.z / 2, opening = size.z * 0.55f, crown = size.y * 0.72f;
    auto top = [&](float u) { return end + size.y * (1 - (u / half) * (u / half)); };
    const int arc = 8;
    // The side elevation in (along, up), pushed across the bridge's width.
    std::vector<Vector2> side{{-half, 0}, {-opening / 2, 0}};
    for (int i = 1; i < arc; ++i) {
        float t = 3.14159f * (1 - static_cast<float>(i) / arc);
        side.push_back({opening / 2 * std::cos(t), crown * std::sin(t)});
    }
    side.push_back({opening / 2, 0});
    side.push_back({half, 0});
    for (int i = 0; i <= arc; ++i) {
        float u = half - size.z * static_cast<float>(i) / arc;
        side.push_back({u, top(u)});
    }
    const Quaternion across = Quaternion::Euler(0, 90, 0);
    p.Add(kit::Extrude(side, size.x, pal.wall), {}, Surface::Wall, across);
    for (float x : {-size.x / 2 + 0.15f, size.x / 2 - 0.15f}) {
        std::vector<Vector2> wall, cap;
        for (int i = 0; i <= arc; ++i) {
            float u = -half + size.z * static_cast<float>(i) / arc;
            wall.push_back({u, top(u) - 0.05f});
            cap.push_back({u, top(u) + parapet});
        }
        for (int i = arc; i >= 0; --i) {
            float u = -half + size.z * static_cast<float>(i) / arc;
            wall.push_back({u, top(u) + parapet});
            cap.push_back({u, top(u) + parapet + 0.15f});
        }
        p.Add(kit::Extrude(wall, 0.3f, Shade(pal.wall, 0.92f)), {x, 0, 0}, Surface::Wall, across);
        p.Add(kit::Extrude(cap, 0.4f, pal.cap), {x, 0, 0}, Surface::Trim, across);
    }
    // Keystone and a trim round the arch.
    p.Add(kit::Box({size.x + 0.1f, 0.5f, 0.6f}, pal.cap), {0, crown + 0.05f, 0}, Surface::Trim);
    const int slopes = 4;
    for (int i = 0; i < slopes; ++i) {
        float u0 = -half + size.z * static_cast<float>(i) / slopes, u1 = u0 + size.z / slopes;
        Vector3 a{0, top(u0), u0}, b{0, top(u1), u1};
        Vector3 d = b - a;
        float length = d.Magnitude();
        Quaternion tilt = Quaternion::Euler(-std::atan2(d.y, d.z) * 57.2958f, 0, 0);
        Vector3 up = tilt * Vector3::Up(), mid = (a + b) * 0.5f;
        p.blocks.push_back({mid - up * 0.2f, {size.x, 0.4f, length + 0.05f}, tilt, "Floor"});
        for (float x : {-size.x / 2 + 0.15f, size.x / 2 - 0.15f})
            p.blocks.push_back({mid + Vector3{x, 0, 0} + up * 0.65f, {0.3f, 1.3f, length}, tilt});
    }
    // Nobody crawls into the arch's shadow.
    p.blocks.push_back({{0, crown / 2, 0}, {size.x, crown, opening}});
    return p;
}

/// Still water, size.x by size.z, its surface at size.y: flat, lit by itself, not solid.
Piece Water(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {10, 0.15f, 10});
    p.Add(kit::Plane({size.x, size.z}, 1, 1, pal.plant), {0, size.y, 0}, Surface::Glow);
    // Faint bands of light on the water, along its length.
    bool alongX = size.x >= size.z;
    float length = alongX ? size.x : size.z, width = alongX ? size.z : size.x;
    for (int i = 0; i < 3; ++i) {
        float off = (Wobble(s.at, i) - 0.5f) * width * 0.7f, k = 0.4f + 0.4f * Wobble(s.at, i + 5);
        Vector2 band = alongX ? Vector2{length * k, 0.25f} : Vector2{0.25f, length * k};
        Vector3 at = alongX ? Vector3{(Wobble(s.at, i + 9) - 0.5f) * length * 0.3f, size.y + 0.01f, off}
                            : Vector3{off, size.y + 0.01f, (Wobble(s.at, i + 9) - 0.5f) * length * 0.3f};
        p.Add(kit::Plane(band, 1, 1, Shade(pal.plant, 1.35f)), at, Surface::Glow);
    }
    return p;
}

/// A mooring pole size.y tall, striped in the accent and cap colours, with a gilded knob.
Piece Pole(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {0, 4, 0});
    const int stripes = 5;
    float h = size.y / stripes;
    for (int i = 0; i < stripes; ++i)
        p.Add(kit::Cylinder(0.16f, h, 6, i % 2 ? pal.cap : pal.accent), {0, h * static_cast<float>(i), 0},
              Surface::Trim);
    p.Add(kit::Sphere(0.22f, 6, 4, pal.cap), {0, size.y + 0.1f, 0}, Surface::Trim);
    p.blocks.push_back({{0, size.y / 2, 0}, {0.35f, size.y, 0.35f}});
    return p;
}

/// A blast door in a wall along X: heavy jambs and lintel round an opening size.x wide and size.y
/// high, size.z deep, the door slid a third across and marked with hazard bands.
Piece BlastDoor(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {4.4f, 4, 1.4f});
    const float jamb = 1.2f, lintel = 1.0f;
    for (float side : {-1.f, 1.f}) {
        Standing(p, {jamb, size.y + lintel, size.z + 0.4f}, {side * (size.x + jamb) / 2, 0, 0}, Shade(pal.cap, 0.9f),
                 Surface::Wall, "Wall", 0.08f);
        for (int i = 0; i < 4; ++i)
            Trim(p, {jamb + 0.04f, 0.35f, size.z + 0.44f},
                 {side * (size.x + jamb) / 2, 0.6f + 0.9f * static_cast<float>(i), 0}, i % 2 ? pal.band : pal.accent);
    }
    Vector3 top{size.x + 2 * jamb, lintel, size.z + 0.4f};
    p.Solid(kit::BevelledBox(top, 0.08f, Shade(pal.cap, 0.9f)), {0, size.y + lintel / 2, 0}, top, Surface::Wall);
    Trim(p, {size.x + 2 * jamb + 0.04f, 0.3f, size.z + 0.44f}, {0, size.y + 0.3f, 0}, pal.accent);
    float panel = size.x * 0.35f, px = -size.x / 2 + panel / 2;
    Vector3 door{panel, size.y, 0.6f};
    p.Solid(kit::BevelledBox(door, 0.06f, pal.metal), {px, size.y / 2, 0}, door, Surface::Trim);
    for (float z : {-0.32f, 0.32f}) {
        Trim(p, {0.3f, size.y - 0.2f, 0.04f}, {px + panel / 2 - 0.25f, size.y / 2, z}, pal.accent);
        p.Add(kit::Cylinder(0.45f, 0.12f, 10, Shade(pal.metal, 0.6f)), {px, size.y * 0.5f, z}, Surface::Trim,
              Quaternion::Euler(z > 0 ? 90.f : -90.f, 0, 0));
    }
    Trim(p, {size.x, 0.12f, 0.4f}, {0, 0.06f, 0}, Shade(pal.metal, 0.5f));
    return p;
}

/// A caged lamp on a wall bracket, its glass at size.y, shining out along +Z; not solid.
Piece WallLamp(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {0, 3.6f, 0});
    Trim(p, {0.5f, 0.7f, 0.12f}, {0, size.y, 0.06f}, Shade(pal.metal, 0.6f));
    Trim(p, {0.12f, 0.12f, 0.45f}, {0, size.y + 0.25f, 0.3f}, Shade(pal.metal, 0.6f));
    p.Add(kit::BevelledBox({0.55f, 0.4f, 0.45f}, 0.08f, Color::Hex(0xffe6a8)), {0, size.y, 0.45f}, Surface::Glow);
    for (float x : {-0.3f, 0.3f}) Trim(p, {0.05f, 0.45f, 0.5f}, {x, size.y, 0.45f}, Shade(pal.metal, 0.4f));
    return p;
}

/// A line painted on the floor, size.x long and size.z wide, in the cap colour; not solid.
Piece Stripe(const PiecePlan& s, const Palette& pal) {
    Piece p;
    Vector3 size = SizeOr(s, {10, 0, 0.3f});
    p.Add(kit::Plane({size.x, size.z}, 1, 1, pal.cap), {0, 0.015f, 0}, Surface::Trim);
    return p;
}

using Maker = std::function<Piece(const PiecePlan&, const Palette&)>;

const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers{
        {"aircraft", Aircraft},   {"arch", Arch},
        {"awning", Awning},       {"barrel", Barrel},
        {"blastdoor", BlastDoor}, {"block", BlockPiece},
        {"bridge", Bridge},       {"boulder", [](const PiecePlan& s, const Palette& p) { return Rock(s, p, false); }},
        {"canopy", Canopy},       {"catwalk", Catwalk},
        {"cliff", Cliff},         {"container", Container},
        {"crane", Crane},         {"crate", Crate},
        {"deck", Deck},           {"dome", Dome},
        {"dune", Dune},           {"house", House},
        {"lamp", Lamp},           {"palm", Palm},
        {"pillar", Pillar},       {"pine", Pine},
        {"pipe", Pipe},           {"pole", Pole},
        {"rack", Rack},           {"railing", Railing},
        {"ramp", Ramp},           {"rock", [](const PiecePlan& s, const Palette& p) { return Rock(s, p, true); }},
        {"sandbags", Sandbags},   {"slab", Slab},
        {"stack", Stack},         {"stairs", Stairs},
        {"stripe", Stripe},       {"tank", Tank},
        {"tent", Tent},           {"tower", Tower},
        {"truss", Truss},         {"walllamp", WallLamp},
        {"water", Water},
    };
    return makers;
}

}  // namespace

Piece MakeWall(const WallPlan& wall, float height, float thickness, const Palette& pal, Pattern pattern) {
    Piece p;
    Vector2 d = wall.to - wall.from;
    float length = d.Magnitude() + thickness;  // overlaps its neighbours at the corners
    Vector2 mid = (wall.from + wall.to) * 0.5f;
    Quaternion rot = Quaternion::Euler(0, std::atan2(d.x, d.y) * 57.2958f - 90, 0);
    Vector3 base{mid.x, 0, mid.y};
    // Strata stack in bands of two colours; other walls get a plinth of the band colour.
    if (pattern == Pattern::Strata) {
        float y = 0;
        for (int i = 0; y < height - 0.01f; ++i) {
            float h = std::min(height - y, 1.2f + 0.9f * Wobble(base, i));
            float inset = 0.08f * static_cast<float>(i % 2);
            Color c = i % 2 ? pal.band : Shade(pal.wall, 0.95f + 0.1f * Wobble(base, i + 9));
            auto mesh = kit::Box({length - inset, h, thickness - inset}, c);
            p.Add(mesh, base + rot * Vector3{0, 0, 0} + Vector3{0, y + h / 2, 0}, Surface::Wall, rot);
            y += h;
        }
    } else {
        p.Add(kit::Box({length, height, thickness}, pal.wall), base + Vector3{0, height / 2, 0}, Surface::Wall, rot);
        p.Add(kit::Box({length + 0.02f, 0.6f, thickness + 0.12f}, pal.band), base + Vector3{0, 0.3f, 0}, Surface::Wall,
              rot);
    }
    p.blocks.push_back({base + Vector3{0, height / 2, 0}, {length, height, thickness}, rot});
    p.blocks.back().hides = true;
    p.Add(kit::BevelledBox({length + 0.2f, 0.3f, thickness + 0.3f}, 0.06f, pal.cap),
          base + Vector3{0, height + 0.15f, 0}, Surface::Trim, rot);
    return p;
}

Piece MakePiece(const PiecePlan& plan, const Palette& palette) {
    auto& makers = Makers();
    auto it = makers.find(plan.kind);
    if (it == makers.end()) throw engine::DataError(plan.field + ": unknown piece \"" + plan.kind + "\"");
    return it->second(plan, palette);
}

std::vector<std::string_view> PieceKinds() {
    std::vector<std::string_view> out;
    for (auto& [name, maker] : Makers()) out.push_back(name);
    return out;
}

std::vector<std::string_view> PropKinds() { return {"barrel", "crate", "pane", "stream"}; }

}  // namespace content::mazes
