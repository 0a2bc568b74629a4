/*
 * Builds gun models from simple solids, with one function per family, sized and coloured by a row
 * of the gun table. BuildShape opens the Body group and calls the family's function; its
 * primitives make meshes that Add files under named groups, the pieces that can be moved, hidden
 * or finished separately. A group's pivot is fixed when it is first made, so Group is called
 * before the first part goes in. Coordinates are the model's own: the holding hand near the
 * origin, +Z ahead, +Y up, +X right. RestMesh flattens the visible groups into one mesh.
 */
#include "content/weapons/gun_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/weapons/gun_table.h"

namespace content::weapons {

namespace part {
// The builders count from 1: a belt makes Round1 to Round8, a revolver's cylinder Round1 to
// Round6. Both use the same names, so code that looks rounds up by number works on either.
std::string Round(int n) { return "Round" + std::to_string(n); }
}  // namespace part

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace kit = engine::kit;

constexpr float kDeg = std::numbers::pi_v<float> / 180;

// Darkens for factors below 1 and leaves alpha alone. Nothing is clamped, so a factor above 1
// could push a channel past 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

const Color kBrass = Color::Hex(0xc89b3c);
const Color kGlass = Color::Hex(0x2c4a5e, 0.55f);
const Color kRed = Color::Hex(0xd83a2c);

}  // namespace

// --- the builder ---------------------------------------------------------------------------

ShapeGroup& GunShape::Group(const std::string& name, Vector3 pivot, const std::string& parent, Quaternion turn) {
    // Finds or makes. When the name exists, the pivot, parent and turn passed in are ignored, so
    // the first call decides them. The builders set finish and hidden through the returned
    // reference before they ask for another group, and so do not depend on earlier references
    // outliving an addition.
    for (ShapeGroup& g : groups_)
        if (g.name == name) return g;
    ShapeGroup& g = groups_.emplace_back();
    g.name = name;
    g.parent = parent;
    g.pivot = pivot;
    g.turn = turn;
    return g;
}

bool GunShape::Has(const std::string& name) const { return Find(name) != nullptr; }

// Returns null for an unknown name, which is also how RestMesh's walk up the parents ends.
const ShapeGroup* GunShape::Find(const std::string& name) const {
    for (const ShapeGroup& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

// Returns the first match. Point adds without looking for duplicates, so a second point of the
// same name would be stored but not found here. Null means the family sets no such point.
const ShapePoint* GunShape::FindPoint(const std::string& name) const {
    for (const ShapePoint& p : points_)
        if (p.name == name) return &p;
    return nullptr;
}

void GunShape::Add(const std::string& group, std::shared_ptr<engine::Mesh> mesh, Vector3 at, Quaternion turn,
                   Vector3 scale) {
    // Creates the group if it is missing, but then with Group's default pivot, so a piece that
    // turns or slides needs its own Group call first. The position is in the model's space, not
    // relative to the pivot.
    Group(group).parts.push_back({std::move(mesh), engine::Matrix4x4::TRS(at, turn, scale)});
}

void GunShape::Box(const std::string& group, Vector3 size, Vector3 at, Color c, Vector3 euler, float bevel) {
    // The bevel is held to 30% of the thinnest side, so bevels from opposite faces cannot meet: a
    // plate 0.03 thick that asks for 0.03 gets 0.009. At 0.0005 or less a plain box is used, which
    // is how a bevel of 0 asks for sharp edges.
    float b = std::min({bevel, size.x * 0.3f, size.y * 0.3f, size.z * 0.3f});
    Add(group, b > 0.0005f ? kit::BevelledBox(size, b, c) : kit::Box(size, c), at, Quaternion::Euler(euler));
}

// The length runs forward from `back`, the centre of the rear end. The caller's turn is applied
// after the tube is laid along +Z, so {-90, 0, 0} stands it up and {0, 90, 0} points it to the
// right.
void GunShape::Tube(const std::string& group, float radius, float length, Vector3 back, Color c, int segments,
                    Vector3 euler) {
    // The kit's cylinder stands on Y; a quarter turn about X lays it along +Z.
    Add(group, kit::Cylinder(radius, length, segments, c), back,
        Quaternion::Euler(euler) * Quaternion::Euler(90, 0, 0));
}

// Laid down as Tube does it: the base sits at `back` and the tip points ahead, which lets an
// arrowhead start where its shaft ends.
void GunShape::Cone(const std::string& group, float radius, float length, Vector3 back, Color c, int segments,
                    Vector3 euler) {
    Add(group, kit::Cone(radius, length, segments, c), back, Quaternion::Euler(euler) * Quaternion::Euler(90, 0, 0));
}

// The scale stretches the sphere about its own centre before it is placed, so it does not shift
// the ball.
void GunShape::Ball(const std::string& group, float radius, Vector3 at, Color c, Vector3 scale) {
    Add(group, kit::Sphere(radius, 10, 7, c), at, Quaternion::Identity(), scale);
}

void GunShape::Side(const std::string& group, const std::vector<Vector2>& outline, float width, Color c, float x) {
    // The kit extrudes an XY outline along Z; a quarter turn about Y maps (x, y, z) to (z, y, -x),
    // so the outline's (z, y) is given as (-z, y).
    std::vector<Vector2> flipped;
    for (Vector2 p : outline) flipped.push_back({-p.x, p.y});
    // A corner at z = -0.1 is stored as 0.1 and turned back to z = -0.1. The extrusion's depth
    // ends up across X, so `width` is the thickness from left to right and `x` shifts the slab
    // sideways.
    Add(group, kit::Extrude(flipped, width, c), {x, 0, 0}, Quaternion::Euler(0, 90, 0));
}

// Each profile entry is a radius and a distance along +Z from `axis`. Negative distances lie
// behind it, and a radius of 0 closes the end.
void GunShape::Turned(const std::string& group, const std::vector<Vector2>& profile, Vector3 axis, Color c,
                      int segments, Vector3 euler) {
    Add(group, kit::Lathe(profile, segments, c), axis, Quaternion::Euler(euler) * Quaternion::Euler(90, 0, 0));
}

void GunShape::Lens(const std::string& group, float size, Vector3 at, Color c) {
    // This quarter turn is opposite to Tube's: it takes +Y to -Z, back towards the eye behind the
    // gun.
    Add(group, kit::Plane({size, size}, 1, 1, c), at, Quaternion::Euler(-90, 0, 0));
}

void GunShape::Bar(const std::string& group, Vector3 a, Vector3 b, float thickness, Color c) {
    Vector3 d = b - a;
    float length = d.Magnitude();
    // Two ends that coincide give no direction, and d / length below would divide by zero; nothing
    // is added then.
    if (length < 1e-5f) return;
    Quaternion turn =
        Quaternion::LookRotation(d / length, std::abs(d.y) > 0.99f * length ? Vector3::Forward() : Vector3::Up());
    // The box is built around its centre, hence the midpoint. The turn uses +Z as its up hint once
    // the bar is within about 8 degrees of vertical, because +Y would then be almost parallel to
    // the bar and leave its roll undefined.
    Add(group, kit::BevelledBox({thickness, thickness, length}, thickness * 0.2f, c), (a + b) * 0.5f, turn);
}

void GunShape::Point(const std::string& name, Vector3 at, Vector3 euler) {
    points_.push_back({name, at, Quaternion::Euler(euler)});
}

namespace {

// --- pieces several families share ---------------------------------------------------------

/// A pistol grip under the action, leaning back at its foot, with the trigger and its guard.
void PistolGrip(GunShape& s, const GunLook& l, float top, float z, float length = 0.12f) {
    // `top` is the height of the action's underside and `z` the hand's place along the gun. The
    // box hangs by half its length, and the 16 degree turn carries its foot towards -Z: with
    // length 0.12 the foot's centre lies about 0.017 behind the grip's.
    s.Box(part::Body, {0.03f, length, 0.048f}, {0, top - length / 2, z - 0.012f}, l.furniture, {16, 0, 0}, 0.008f);
    // Chequered panels: darker slabs on both sides.
    for (float side : {-1.f, 1.f})
        s.Box(part::Body, {0.004f, length * 0.6f, 0.032f}, {side * 0.0155f, top - length * 0.52f, z - 0.016f},
              Shade(l.furniture, 0.7f), {16, 0, 0}, 0.001f);
    // The guard's lower bar, its front post and the trigger hang from `top` and not from the
    // grip's length, so a shorter grip leaves them where they are.
    s.Box(part::Body, {0.008f, 0.008f, 0.075f}, {0, top - 0.038f, z + 0.05f}, l.dark, {}, 0.002f);
    s.Box(part::Body, {0.008f, 0.036f, 0.008f}, {0, top - 0.02f, z + 0.086f}, l.dark, {}, 0.002f);
    s.Box(part::Body, {0.006f, 0.024f, 0.007f}, {0, top - 0.018f, z + 0.04f}, l.dark, {12, 0, 0}, 0.001f);
}

// `back` is the z of the receiver's rear face, `axis` the bore's height and `bottom` the
// receiver's underside. Outlines are measured back from there, so one stock fits receivers of
// differing length.
void Stocks(GunShape& s, const GunLook& l, float back, float axis, float bottom) {
    const Color f = l.furniture;
    switch (l.stock) {
        case Stock::Collapsible:
            s.Tube(part::Body, 0.017f, 0.2f, {0, axis - 0.006f, back - 0.2f}, l.dark, 10);
            s.Side(part::Body,
                   {{back - 0.1f, axis + 0.022f},
                    {back - 0.25f, axis + 0.026f},
                    {back - 0.265f, axis - 0.085f},
                    {back - 0.215f, axis - 0.08f},
                    {back - 0.12f, axis - 0.03f}},
                   0.046f, f);
            s.Box(part::Body, {0.05f, 0.12f, 0.018f}, {0, axis - 0.03f, back - 0.262f}, Shade(f, 0.6f), {3, 0, 0},
                  0.004f);
            break;
        case Stock::Fixed:
            // The front edge starts 0.01 inside the receiver so that no gap shows at the joint.
            // The top falls only 0.008 along the stock; the wooden one below drops 0.047.
            s.Side(part::Body,
                   {{back + 0.01f, axis + 0.026f},
                    {back - 0.3f, axis + 0.018f},
                    {back - 0.31f, axis - 0.105f},
                    {back - 0.26f, axis - 0.1f},
                    {back + 0.01f, bottom + 0.005f}},
                   0.044f, f);
            s.Box(part::Body, {0.048f, 0.13f, 0.016f}, {0, axis - 0.042f, back - 0.31f}, Shade(f, 0.55f), {}, 0.004f);
            break;
        case Stock::Wood:
            s.Side(part::Body,
                   {{back + 0.01f, axis + 0.012f},
                    {back - 0.33f, axis - 0.035f},
                    {back - 0.34f, axis - 0.13f},
                    {back - 0.29f, axis - 0.125f},
                    {back + 0.01f, bottom}},
                   0.04f, f);
            s.Box(part::Body, {0.044f, 0.1f, 0.012f}, {0, axis - 0.083f, back - 0.337f}, l.dark, {-8, 0, 0}, 0.003f);
            break;
        case Stock::Folding:
        case Stock::Skeleton: {
            // Two struts and a butt plate. Folding has reach 0.26, so the upper strut ends at back
            // - 0.26 and the lower at back - 0.24; Skeleton is thicker and reaches 0.32.
            float t = l.stock == Stock::Folding ? 0.013f : 0.02f;
            float reach = l.stock == Stock::Folding ? 0.26f : 0.32f;
            s.Bar(part::Body, {0, axis + 0.005f, back}, {0, axis, back - reach}, t, f);
            s.Bar(part::Body, {0, bottom + 0.01f, back}, {0, axis - 0.1f, back - reach + 0.02f}, t, f);
            s.Box(part::Body, {0.045f, 0.14f, 0.024f}, {0, axis - 0.05f, back - reach}, Shade(f, 0.7f), {}, 0.006f);
            if (l.stock == Stock::Skeleton)  // a cheek rest on top
                s.Box(part::Body, {0.04f, 0.02f, 0.12f}, {0, axis + 0.02f, back - reach * 0.6f}, f, {}, 0.006f);
            break;
        }
        // A bullpup's shell already is its stock, so neither case adds anything.
        case Stock::Bullpup:
        case Stock::None:
            break;
    }
}

// The point stands 0.012 ahead of the given mouth, so that what is shown there starts outside the
// barrel.
void Muzzle(GunShape& s, const GunLook& l, Vector3 at) { s.Point(part::Muzzle, at + Vector3{0, 0, 0.012f}); }

/// A scope with its two lenses on the model's top at `z`; the lenses face the eye.
void Scope(GunShape& s, const GunLook& l, float top, float z, float length) {
    // The tube's axis runs 0.048 above the mount and its radius is 0.021, which leaves 0.027 of
    // clearance underneath for the two ring feet. `z` is the tube's middle.
    float axis = top + 0.048f, r = 0.021f;
    float rear = z - length / 2;
    s.Tube(part::Body, r, length, {0, axis, rear}, l.dark, 12);
    // The front bell widens over the last 0.08 and ends flush with the tube. The eyepiece starts
    // 0.02 behind the tube's rear, which puts the lenses at rear - 0.024, just outside it.
    s.Turned(part::Body, {{r, 0}, {r + 0.012f, 0.05f}, {r + 0.013f, 0.08f}}, {0, axis, rear + length - 0.08f}, l.dark,
             12);
    s.Turned(part::Body, {{r + 0.008f, 0}, {r + 0.008f, 0.05f}, {r, 0.07f}}, {0, axis, rear - 0.02f}, l.dark, 12);
    s.Tube(part::Body, 0.011f, 0.024f, {0, axis + r, z - 0.012f}, l.metal, 8, {-90, 0, 0});
    s.Tube(part::Body, 0.011f, 0.024f, {r, axis, z - 0.012f}, l.metal, 8, {0, 90, 0});
    for (float at : {z - length * 0.28f, z + length * 0.22f}) {
        s.Box(part::Body, {0.03f, axis - top, 0.02f}, {0, (axis + top) / 2, at}, l.metal, {}, 0.003f);
        s.Tube(part::Body, r + 0.004f, 0.02f, {0, axis, at - 0.01f}, l.metal, 12);
    }
    s.Box(part::Body, {0.006f, 0.01f, 0.02f}, {0, axis + r + 0.012f, z + 0.02f}, l.accent, {}, 0.001f);
    // The plain lens, and the aiming lens that shows the scope camera's picture.
    ShapeGroup& idle = s.Group(part::ScopeIdle, {0, axis, rear - 0.022f});
    idle.finish = Finish::Glass;
    s.Tube(part::ScopeIdle, r + 0.006f, 0.004f, {0, axis, rear - 0.024f}, kGlass, 12);
    // Hidden at rest and placed where the plain lens is, so whoever shows this one has to hide the
    // other. Its size is 2 * 0.021 + 0.008 = 0.05 across.
    ShapeGroup& aim = s.Group(part::Scope, {0, axis, rear - 0.022f});
    aim.hidden = true;
    aim.finish = Finish::Glow;
    s.Lens(part::Scope, 2 * r + 0.008f, {0, axis, rear - 0.024f}, Color::White());
    // As a child of the aiming lens it shows and hides with it. The hairs lie 0.0015 nearer the
    // eye than the lens so that they draw in front, and at 0.044 long they stop 0.003 short of its
    // edges.
    ShapeGroup& reticle = s.Group("ScopeReticle", {0, axis, rear - 0.0255f}, part::Scope);
    reticle.finish = Finish::Glow;
    s.Box("ScopeReticle", {0.044f, 0.0012f, 0.001f}, {0, axis, rear - 0.0255f}, Color::Hex(0x111111), {}, 0);
    s.Box("ScopeReticle", {0.0012f, 0.044f, 0.001f}, {0, axis, rear - 0.0255f}, Color::Hex(0x111111), {}, 0);
    // Lies 0.01 beyond the tube's front end, so the scope's own body does not block a view taken
    // from here.
    s.Point("ScopeView", {0, axis, rear + length + 0.01f});
}

// --- families ------------------------------------------------------------------------------

void Rifle(const GunRow& row, GunShape& s) {
    const GunLook& l = row.look;
    // A bullpup's action sits behind the hand, so its rear starts at -0.44 instead of -0.14; the
    // grip stays at z = 0 for both. With a height of 0.1, bottom is -0.012, top 0.088 and the
    // bore's axis 0.05.
    const bool bullpup = l.stock == Stock::Bullpup;
    const float w = 0.05f, h = l.height;
    const float back = bullpup ? -0.44f : -0.14f, front = back + l.receiver;
    const float bottom = -0.012f, top = bottom + h, axis = bottom + h * 0.62f;
    const float mid = (back + front) / 2;

    if (bullpup) {
        // One polymer shell carries the action behind the grip; a cheek rest on its back half.
        s.Box(part::Body, {w * 1.1f, h, l.receiver}, {0, bottom + h / 2, mid}, l.furniture, {}, 0.014f);
        s.Box(part::Body, {w * 0.9f, 0.024f, l.receiver * 0.42f}, {0, top + 0.01f, back + l.receiver * 0.22f},
              Shade(l.furniture, 0.85f), {}, 0.008f);
        s.Box(part::Body, {w * 1.14f, h * 1.08f, 0.022f}, {0, bottom + h / 2 - 0.004f, back - 0.008f}, l.dark, {},
              0.006f);
        s.Box(part::Body, {w * 1.02f, h * 0.42f, l.receiver * 0.55f}, {0, top - h * 0.2f, back + l.receiver * 0.5f},
              l.metal, {}, 0.006f);
    } else {
        // The upper half covers 0.48 to 1.0 of the height and the lower 0 to 0.5, so the two
        // overlap slightly and no seam opens at any height.
        s.Box(part::Body, {w, h * 0.52f, l.receiver}, {0, bottom + h * 0.74f, mid}, l.metal, {}, 0.006f);
        s.Box(part::Body, {w * 0.94f, h * 0.5f, l.receiver * 0.78f}, {0, bottom + h * 0.25f, back + l.receiver * 0.4f},
              Shade(l.metal, 0.82f), {}, 0.006f);
        // The ejection port and its cover on the right.
        s.Box(part::Body, {0.004f, h * 0.22f, l.receiver * 0.24f}, {w / 2, bottom + h * 0.7f, mid + 0.02f}, l.dark, {},
              0.001f);
    }
    // The selector on the left, in the accent colour.
    s.Box(part::Body, {0.006f, 0.012f, 0.024f}, {-w / 2 - 0.002f, bottom + h * 0.3f, 0.0f}, l.accent, {20, 0, 0},
          0.001f);
    PistolGrip(s, l, bottom, 0.0f);

    // The magazine, in front of the grip (behind it on a bullpup).
    const float zm = bullpup ? -0.24f : std::min(0.12f, front - 0.08f);
    // The pivot is at the receiver's underside, where the magazine goes in. This has to come
    // before the boxes below, or Add would make the group with its default pivot.
    s.Group(part::Magazine, {0, bottom, zm});
    switch (l.magazine) {
        case Magazine::Curved: {
            Vector3 p{0, bottom + 0.004f, zm};
            // Three straight boxes leaning 10, 25 and 40 degrees stand in for the curve. Each step
            // moves p by 0.066 while a box is 0.07 long, so neighbours overlap. The foot ends
            // about 0.175 below and 0.082 ahead of the start.
            for (int i = 0; i < 3; ++i) {
                float a = (10 + 15 * i) * kDeg;
                Vector3 down{0, -std::cos(a), std::sin(a)};
                s.Box(part::Magazine, {0.032f, 0.07f, 0.062f}, p + down * 0.034f, i == 2 ? l.accent : l.furniture,
                      {-(10.f + 15 * i), 0, 0}, 0.004f);
                p += down * 0.066f;
            }
            break;
        }
        case Magazine::Box:
            s.Box(part::Magazine, {0.05f, 0.09f, 0.085f}, {0, bottom - 0.04f, zm + 0.012f}, l.dark, {-4, 0, 0}, 0.006f);
            s.Box(part::Magazine, {0.054f, 0.012f, 0.09f}, {0, bottom - 0.088f, zm + 0.016f}, l.accent, {-4, 0, 0},
                  0.003f);
            break;
        case Magazine::Belt: {
            // An ammunition box hangs on the left; its belt climbs into the feed.
            s.Box(part::Magazine, {0.075f, 0.11f, 0.13f}, {-0.06f, bottom - 0.04f, zm + 0.02f}, l.accent, {}, 0.008f);
            s.Box(part::Magazine, {0.079f, 0.014f, 0.134f}, {-0.06f, bottom + 0.018f, zm + 0.02f},
                  Shade(l.accent, 0.7f), {}, 0.003f);
            // Eight rounds climb from the box to the feed. t runs from 0 to 1, and the sine makes
            // the belt rise steeply at first and flatten near the top: with height 0.1, from 0.028
            // to about 0.107 above the underside.
            for (int k = 1; k <= 8; ++k) {
                float t = (k - 1) / 7.f;
                Vector3 at{-0.06f + 0.032f * t, bottom + 0.028f + (top - bottom - 0.02f) * std::sin(t * 1.4f),
                           zm + 0.02f};
                std::string name = part::Round(k);
                // Each round is a group pivoted at its own centre, so rounds can be moved or
                // hidden one by one. They are given no parent here, unlike the revolver's, and so
                // do not follow the Magazine group by themselves.
                s.Group(name, at);
                s.Tube(name, 0.0075f, 0.036f, at - Vector3{0, 0, 0.018f}, kBrass, 6);
                s.Box(name, {0.02f, 0.004f, 0.014f}, at + Vector3{0, -0.008f, 0}, l.dark, {}, 0.001f);
            }
            break;
        }
        case Magazine::Grip:
            s.Box(part::Magazine, {0.028f, 0.21f, 0.044f}, {0, bottom - 0.1f, zm}, l.furniture, {}, 0.005f);
            s.Box(part::Magazine, {0.032f, 0.012f, 0.05f}, {0, bottom - 0.205f, zm}, l.dark, {}, 0.003f);
            break;
        // Any kind without a case of its own gets this straight magazine, its foot leaning 6
        // degrees forward.
        default:
            s.Box(part::Magazine, {0.032f, 0.16f, 0.062f}, {0, bottom - 0.074f, zm + 0.008f}, l.furniture, {-6, 0, 0},
                  0.004f);
            s.Box(part::Magazine, {0.036f, 0.012f, 0.068f}, {0, bottom - 0.152f, zm + 0.016f}, l.dark, {-6, 0, 0},
                  0.003f);
            break;
    }
    // A magazine well around its top.
    if (!bullpup && l.magazine != Magazine::Belt)
        s.Box(part::Body, {0.04f, 0.03f, 0.075f}, {0, bottom - 0.008f, zm + 0.006f}, Shade(l.metal, 0.8f), {}, 0.004f);

    // Handguard, barrel and what hangs on them.
    const float guardEnd = front + l.guard;
    // With no guard, guardEnd equals front and the bare barrel starts at the receiver.
    if (l.guard > 0) {
        if (l.roundGuard) {
            s.Tube(part::Body, 0.031f, l.guard, {0, axis, front}, l.furniture, 12);
            for (float z : {front, guardEnd - 0.012f}) s.Tube(part::Body, 0.034f, 0.012f, {0, axis, z}, l.dark, 12);
        } else {
            s.Box(part::Body, {0.058f, 0.058f, l.guard}, {0, axis - 0.004f, front + l.guard / 2}, l.furniture, {},
                  0.01f);
            // Three dark slots on each side, at 25%, 50% and 75% of the guard's length, so they
            // spread with it.
            for (int i = 0; i < 3; ++i)
                for (float side : {-1.f, 1.f})
                    s.Box(part::Body, {0.004f, 0.02f, 0.028f},
                          {side * 0.029f, axis - 0.002f, front + l.guard * (0.25f + 0.25f * i)},
                          Shade(l.furniture, 0.55f), {}, 0.001f);
        }
    }
    // The bullpup's barrel begins 0.02 inside the shell so that the joint is covered.
    const float barrelStart = bullpup ? front - 0.02f : front;
    // The mouth of the bare barrel. It is not const because a suppressor moves it forward, so the
    // parts that belong on the barrel itself must be placed before that happens.
    float muzzle = guardEnd + l.barrel;
    s.Tube(part::Body, l.bore, muzzle - barrelStart, {0, axis, barrelStart}, l.dark, 10);
    if (l.gasTube) {
        s.Tube(part::Body, l.bore * 0.85f, l.guard * 0.95f + 0.02f, {0, axis + l.bore * 2.3f, front - 0.01f}, l.metal,
               8);
        s.Box(part::Body, {0.02f, 0.03f, 0.02f}, {0, axis + l.bore, guardEnd + 0.01f}, l.metal, {}, 0.003f);
    }
    // Only these two sights need a post at the front. It stands 0.05 behind the mouth, or 0.06
    // with a brake or suppressor fitted, and hangs on a ring around the barrel.
    if (l.sight == Sight::Iron || l.sight == Sight::CarryHandle) {
        float post = l.brake || l.suppressor ? muzzle - 0.06f : muzzle - 0.05f;
        s.Box(part::Body, {0.01f, 0.05f, 0.014f}, {0, axis + 0.026f, post}, l.metal, {}, 0.002f);
        s.Tube(part::Body, l.bore + 0.006f, 0.02f, {0, axis, post - 0.01f}, l.metal, 10);
    }
    if (l.brake) {
        s.Tube(part::Body, l.bore * 1.9f, 0.06f, {0, axis, muzzle - 0.06f}, l.metal, 8);
        for (float side : {-1.f, 1.f})
            s.Box(part::Body, {0.004f, l.bore * 1.4f, 0.014f}, {side * l.bore * 1.9f, axis, muzzle - 0.03f}, l.dark, {},
                  0);
    }
    if (l.suppressor) {
        // The tube overlaps the barrel by 0.01, so 0.18 of its 0.19 stands ahead. Moving the mouth
        // by the same amount puts the muzzle and projectile points below at the suppressor's end.
        s.Tube(part::Body, 0.028f, 0.19f, {0, axis, muzzle - 0.01f}, Shade(l.metal, 0.9f), 12);
        muzzle += 0.18f;
    }
    Muzzle(s, l, {0, axis, muzzle});

    if (l.rail) {
        // The rail leaves 0.01 free at each end of its span. Its base is 0.012 high, which is why
        // the dot sight and the scope are raised by 0.012 when there is a rail.
        float railFrom = bullpup ? back + l.receiver * 0.3f : back + 0.02f;
        s.Box(part::Body, {0.024f, 0.012f, guardEnd - railFrom - 0.02f}, {0, top + 0.006f, (railFrom + guardEnd) / 2},
              l.dark, {}, 0.002f);
        for (float z = railFrom + 0.02f; z < guardEnd - 0.03f; z += 0.03f)
            s.Box(part::Body, {0.028f, 0.006f, 0.01f}, {0, top + 0.013f, z}, l.dark, {}, 0.001f);
    }
    const float sightAt = bullpup ? back + l.receiver * 0.62f : back + 0.12f;
    switch (l.sight) {
        case Sight::Iron:
            s.Box(part::Body, {0.022f, 0.022f, 0.016f}, {0, top + 0.01f, back + 0.04f}, l.metal, {}, 0.003f);
            break;
        case Sight::Dot: {
            float y = top + (l.rail ? 0.012f : 0);
            s.Box(part::Body, {0.03f, 0.014f, 0.05f}, {0, y + 0.007f, sightAt}, l.dark, {}, 0.003f);
            s.Tube(part::Body, 0.019f, 0.07f, {0, y + 0.034f, sightAt - 0.035f}, l.metal, 10);
            s.Tube(part::Body, 0.016f, 0.003f, {0, y + 0.034f, sightAt + 0.034f}, kGlass, 10);
            // The dot has a group of its own because a finish applies to a whole group. It floats
            // inside the sight's tube, between the open rear and the glass at the front.
            ShapeGroup& dot = s.Group(part::Glow, {0, y + 0.034f, sightAt});
            dot.finish = Finish::Glow;
            s.Box(part::Glow, {0.004f, 0.004f, 0.002f}, {0, y + 0.034f, sightAt - 0.02f}, kRed, {}, 0);
            break;
        }
        case Sight::CarryHandle: {
            float from = bullpup ? back + l.receiver * 0.35f : back + 0.03f;
            // The handle is at most 0.24 long and ends at least 0.04 before the receiver's front:
            // with receiver 0.3, from is -0.11 and to is min(0.12, 0.13) = 0.12.
            float to = bullpup ? front - 0.05f : std::min(front - 0.04f, from + 0.24f);
            s.Box(part::Body, {0.018f, 0.018f, to - from}, {0, top + 0.048f, (from + to) / 2}, l.metal, {}, 0.004f);
            for (float z : {from + 0.015f, to - 0.015f})
                s.Box(part::Body, {0.016f, 0.042f, 0.022f}, {0, top + 0.02f, z}, l.metal, {}, 0.003f);
            s.Box(part::Body, {0.02f, 0.024f, 0.012f}, {0, top + 0.064f, from + 0.006f}, l.dark, {}, 0.002f);
            break;
        }
        case Sight::Scope:
            Scope(s, l, top + (l.rail ? 0.012f : 0), sightAt, 0.3f);
            break;
    }
    if (l.bipod) {
        // The legs are drawn folded: from the hinge near the guard's end they run 0.2 forward
        // while dropping only 0.05.
        Vector3 hinge{0, axis - 0.03f, guardEnd - 0.03f};
        s.Box(part::Body, {0.03f, 0.02f, 0.03f}, hinge, l.dark, {}, 0.004f);
        for (float side : {-1.f, 1.f})
            s.Bar(part::Body, hinge + Vector3{side * 0.012f, 0, 0}, hinge + Vector3{side * 0.04f, -0.05f, 0.2f}, 0.012f,
                  l.dark);
    }
    if (l.foregrip)
        s.Box(part::Body, {0.026f, 0.085f, 0.032f}, {0, axis - 0.07f, front + l.guard * 0.62f}, l.furniture, {6, 0, 0},
              0.008f);
    if (!bullpup) Stocks(s, l, back, axis, bottom);

    // The action that a shot or a reload moves: a bolt handle on a rifle built for it, else the
    // charging handle on the right.
    const float actionAt = bullpup ? back + l.receiver * 0.3f : mid - 0.02f;
    // The row's script decides this, not its look. Both forms use the Slide group, so code that
    // moves the action needs no case for either, and both are pivoted where they meet the
    // receiver's right side.
    if (row.script == ScriptKind::Sniper) {
        Vector3 root{w / 2, top - h * 0.25f, actionAt};
        s.Group(part::Slide, root);
        s.Tube(part::Slide, 0.006f, 0.05f, root, l.metal, 8, {0, 90, 0});
        s.Ball(part::Slide, 0.011f, root + Vector3{0.05f, -0.01f, 0}, l.dark);
    } else {
        Vector3 root{w / 2 + 0.004f, top - h * 0.28f, actionAt + 0.05f};
        s.Group(part::Slide, root);
        s.Box(part::Slide, {0.012f, 0.014f, 0.03f}, root, l.dark, {}, 0.003f);
        s.Box(part::Slide, {0.02f, 0.006f, 0.012f}, root + Vector3{0.01f, 0, -0.01f}, l.accent, {}, 0.001f);
    }
    // Just outside the right wall, so cases appear beside the gun and not inside it; on a bullpup
    // it moves back with the action.
    s.Point(part::ShellPos, {w / 2 + 0.01f, top - h * 0.3f, bullpup ? back + 0.16f : mid + 0.02f});
    // 0.05 beyond the final mouth, so it has to follow the suppressor's change to `muzzle`.
    s.Point(part::ProjectilePos, {0, axis, muzzle + 0.05f});
}

void Pistol(const GunLook& l, GunShape& s, bool big) {
    // Everything is measured from the slide's rear at -0.07, with h and L the slide's own height
    // and length. Shield calls this too, with a look of its own.
    const float h = l.height, L = l.receiver;
    const float rear = -0.07f, axis = 0.045f;
    // The slide moves as one on every shot.
    s.Group(part::Slide, {0, axis, rear});
    s.Box(part::Slide, {0.03f, h, L}, {0, axis + 0.004f, rear + L / 2}, l.metal, {}, big ? 0.008f : 0.005f);
    // Grip grooves near the slide's rear. At x = 0.0152 they reach just past the slide's half
    // width of 0.015 and so show on its surface.
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.f, 1.f})
            s.Box(part::Slide, {0.003f, h * 0.7f, 0.004f}, {side * 0.0152f, axis + 0.006f, rear + 0.015f + 0.009f * i},
                  Shade(l.metal, 0.6f), {}, 0);
    s.Box(part::Slide, {0.016f, 0.01f, 0.01f}, {0, axis + h / 2 + 0.008f, rear + 0.01f}, l.dark, {}, 0.002f);
    s.Box(part::Slide, {0.006f, 0.009f, 0.008f}, {0, axis + h / 2 + 0.008f, rear + L - 0.012f}, l.dark, {}, 0.001f);
    // The ejection port sits at 55% of the slide's length, the same place as ShellPos below; move
    // them together.
    s.Box(part::Slide, {0.004f, h * 0.4f, L * 0.22f}, {0.0152f, axis + 0.008f, rear + L * 0.55f}, l.dark, {}, 0);
    if (big)  // a fluted top rib over the heavy barrel
        s.Box(part::Slide, {0.012f, 0.008f, L * 0.6f}, {0, axis + h / 2 + 0.004f, rear + L * 0.68f}, l.dark, {},
              0.002f);
    // The barrel's mouth belongs to Body, so it stays put while the Slide group moves.
    s.Tube(part::Body, 0.008f, 0.008f, {0, axis + 0.004f, rear + L - 0.002f}, l.dark, 10);
    // The frame with its dust-cover rail, the grip and the magazine in it.
    s.Box(part::Body, {0.028f, 0.024f, L * 0.78f}, {0, axis - h / 2 - 0.01f, rear + L * 0.47f}, l.furniture, {},
          0.005f);
    const float gripTop = axis - h / 2 - 0.016f;
    PistolGrip(s, l, gripTop + 0.01f, rear + 0.05f, 0.11f);
    s.Box(part::Body, {0.005f, 0.008f, 0.016f}, {-0.016f, gripTop + 0.004f, rear + 0.045f}, l.accent, {}, 0.001f);
    // The pivot is at the magazine's foot, with the box reaching up from it into the grip, whereas
    // a rifle's magazine is pivoted at its upper end. The 16 degree lean matches PistolGrip's, so
    // the two stay in line.
    Vector3 well{0, gripTop - 0.1f, rear + 0.02f};
    s.Group(part::Magazine, well);
    s.Box(part::Magazine, {0.022f, 0.09f, 0.036f}, well + Vector3{0, 0.048f, 0.012f}, l.dark, {16, 0, 0}, 0.003f);
    s.Box(part::Magazine, {0.032f, 0.012f, 0.05f}, well, Shade(l.furniture, 0.8f), {16, 0, 0}, 0.003f);
    Muzzle(s, l, {0, axis + 0.004f, rear + L});
    s.Point(part::ShellPos, {0.02f, axis + 0.01f, rear + L * 0.55f});
    s.Point(part::ProjectilePos, {0, axis + 0.004f, rear + L + 0.04f});
}

void Revolver(const GunLook& l, GunShape& s) {
    // The cylinder turns about `caxis`, 0.014 below the bore. Of the look only the colours and the
    // barrel's length are used; the frame and grip have fixed sizes.
    const float axis = 0.05f, caxis = 0.036f;
    s.Box(part::Body, {0.032f, 0.056f, 0.1f}, {0, 0.038f, 0.018f}, l.metal, {}, 0.006f);
    s.Box(part::Body, {0.026f, 0.014f, 0.08f}, {0, 0.072f, 0.024f}, l.metal, {}, 0.004f);
    s.Box(part::Body, {0.012f, 0.03f, 0.02f}, {0, 0.07f, -0.036f}, l.dark, {-30, 0, 0}, 0.003f);
    s.Side(part::Body, {{-0.035f, 0.024f}, {0.012f, 0.018f}, {-0.012f, -0.1f}, {-0.055f, -0.11f}, {-0.07f, -0.085f}},
           0.034f, l.furniture);
    s.Box(part::Body, {0.008f, 0.008f, 0.06f}, {0, -0.006f, 0.03f}, l.dark, {}, 0.002f);
    s.Box(part::Body, {0.008f, 0.03f, 0.008f}, {0, 0.008f, 0.06f}, l.dark, {}, 0.002f);
    s.Box(part::Body, {0.006f, 0.022f, 0.006f}, {0, 0.012f, 0.028f}, l.dark, {}, 0.001f);
    // Barrel with its under-lug and top rib.
    const float from = 0.068f, muzzle = from + l.barrel;
    s.Tube(part::Body, 0.011f, l.barrel, {0, axis, from}, l.metal, 10);
    s.Box(part::Body, {0.016f, 0.022f, l.barrel}, {0, axis - 0.014f, from + l.barrel / 2}, l.metal, {}, 0.004f);
    s.Box(part::Body, {0.01f, 0.01f, l.barrel}, {0, axis + 0.012f, from + l.barrel / 2}, Shade(l.metal, 0.8f), {},
          0.002f);
    s.Box(part::Body, {0.006f, 0.014f, 0.012f}, {0, axis + 0.02f, muzzle - 0.01f}, l.dark, {}, 0.001f);
    // The coloured ring at the mouth appears only on rows whose accent differs from GunLook's
    // default.
    if (l.accent != GunLook{}.accent) s.Tube(part::Body, 0.013f, 0.008f, {0, axis, muzzle - 0.008f}, l.accent, 10);
    // The cylinder swings out to the left with its six rounds.
    Vector3 c{0, caxis, -0.006f};
    // The pivot lies on the cylinder's own axis at its rear face, so a turn about Z spins it in
    // place. The rounds name this group as their parent and go along with it.
    s.Group(part::Cylinder, c);
    s.Tube(part::Cylinder, 0.03f, 0.074f, c, Shade(l.metal, 0.9f), 12);
    for (int i = 0; i < 6; ++i) {
        // Flutes lie at 30, 90, 150 degrees and so on, the rounds 30 degrees earlier, so each
        // flute falls between two chambers. For i = 1 the flute is on top at 90 degrees and the
        // round at 60, at x = 0.009 and 0.0156 above the axis.
        float a = (30 + 60 * i) * kDeg;
        Vector3 flute{std::cos(a) * 0.029f, caxis + std::sin(a) * 0.029f, c.z + 0.045f};
        s.Box(part::Cylinder, {0.006f, 0.006f, 0.04f}, flute, l.dark, {0, 0, (30.f + 60 * i)}, 0);
        Vector3 at{std::cos(a - 30 * kDeg) * 0.018f, caxis + std::sin(a - 30 * kDeg) * 0.018f, c.z - 0.002f};
        std::string name = part::Round(i + 1);
        s.Group(name, at, part::Cylinder);
        // The brass runs from 0.006 behind the cylinder's rear face to 0.002 inside it, so the
        // case heads can be seen from behind.
        s.Tube(name, 0.0075f, 0.008f, at - Vector3{0, 0, 0.004f}, kBrass, 8);
    }
    Muzzle(s, l, {0, axis, muzzle});
    s.Point(part::ShellPos, {0.02f, caxis, 0.0f});
    s.Point(part::ProjectilePos, {0, axis, muzzle + 0.04f});
}

void Pump(const GunLook& l, GunShape& s) {
    // The barrel's axis and, below it, the magazine tube's. The tube is 86% as long as the barrel,
    // and a clamp at its end joins the two.
    const float axis = 0.056f, tube = 0.018f;
    s.Box(part::Body, {0.046f, 0.078f, 0.22f}, {0, 0.036f, 0.03f}, l.metal, {}, 0.008f);
    s.Box(part::Body, {0.004f, 0.024f, 0.06f}, {0.023f, 0.05f, 0.05f}, l.dark, {}, 0.001f);
    s.Box(part::Body, {0.026f, 0.004f, 0.07f}, {0, -0.003f, 0.06f}, l.dark, {}, 0.001f);
    const float from = 0.14f, muzzle = from + l.barrel;
    s.Tube(part::Body, l.bore, l.barrel, {0, axis, from}, l.dark, 10);
    s.Tube(part::Body, 0.014f, l.barrel * 0.86f, {0, tube, from}, Shade(l.metal, 0.85f), 10);
    s.Box(part::Body, {0.02f, 0.03f, 0.014f}, {0, (axis + tube) / 2, from + l.barrel * 0.86f - 0.007f}, l.metal, {},
          0.003f);
    s.Ball(part::Body, 0.004f, {0, axis + l.bore + 0.002f, muzzle - 0.01f}, kBrass);
    // The forend slides along the magazine tube.
    Vector3 fore{0, tube, from + 0.14f};
    s.Group(part::Pump, fore);
    s.Tube(part::Pump, 0.027f, 0.17f, {0, tube, from + 0.055f}, l.furniture, 10);
    for (int i = 0; i < 6; ++i)
        s.Tube(part::Pump, 0.0285f, 0.006f, {0, tube, from + 0.075f + 0.024f * i}, Shade(l.furniture, 0.6f), 10);
    // A straight stock; the hand holds its wrist.
    s.Side(part::Body,
           {{-0.08f, 0.062f},
            {-0.2f, 0.045f},
            {-0.46f, 0.035f},
            {-0.47f, -0.075f},
            {-0.42f, -0.075f},
            {-0.2f, -0.035f},
            {-0.03f, -0.03f},
            {-0.03f, 0.02f}},
           0.042f, l.furniture);
    s.Box(part::Body, {0.046f, 0.114f, 0.016f}, {0, -0.02f, -0.468f}, Shade(l.furniture, 0.45f), {-2, 0, 0}, 0.004f);
    s.Box(part::Body, {0.008f, 0.008f, 0.07f}, {0, -0.012f, 0.02f}, l.dark, {}, 0.002f);
    s.Box(part::Body, {0.008f, 0.028f, 0.008f}, {0, 0.0f, 0.055f}, l.dark, {}, 0.002f);
    s.Box(part::Body, {0.006f, 0.022f, 0.006f}, {0, 0.004f, 0.018f}, l.dark, {}, 0.001f);
    // The shell in the hand, seen only while one goes in.
    ShapeGroup& shell = s.Group(part::HandShell, {0, -0.03f, 0.05f});
    shell.hidden = true;
    s.Tube(part::HandShell, 0.011f, 0.045f, {0, -0.03f, 0.028f}, kRed, 8);
    s.Tube(part::HandShell, 0.0115f, 0.01f, {0, -0.03f, 0.024f}, kBrass, 8);
    Muzzle(s, l, {0, axis, muzzle});
    s.Point(part::ShellPos, {0.03f, 0.05f, 0.05f});
    s.Point(part::ProjectilePos, {0, axis, muzzle + 0.04f});
}

void Drum(const GunRow& row, GunShape& s) {
    const GunLook& l = row.look;
    // This family fixes its receiver's size; the barrel's length and bore come from the look.
    const float axis = 0.06f, bottom = -0.012f;
    s.Box(part::Body, {0.05f, 0.08f, 0.22f}, {0, 0.03f, 0.0f}, l.metal, {}, 0.008f);
    const float from = 0.11f, muzzle = from + l.barrel;
    s.Tube(part::Body, l.bore, l.barrel, {0, axis, from}, l.dark, 10);
    s.Tube(part::Body, 0.026f, l.barrel * 0.7f, {0, axis, from}, Shade(l.metal, 0.8f), 10);
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.f, 1.f})
            s.Box(part::Body, {0.004f, 0.01f, 0.018f}, {side * 0.026f, axis, from + 0.03f + 0.045f * i}, l.dark, {}, 0);
    PistolGrip(s, l, bottom, -0.02f);
    s.Box(part::Body, {0.026f, 0.08f, 0.032f}, {0, axis - 0.09f, muzzle - 0.08f}, l.furniture, {4, 0, 0}, 0.008f);
    // The revolving drum is the magazine.
    Vector3 d{0, -0.0f, from + 0.05f};
    s.Group(part::Magazine, d);
    s.Tube(part::Magazine, 0.078f, 0.1f, d - Vector3{0, 0, 0.05f}, l.furniture, 14);
    s.Tube(part::Magazine, 0.07f, 0.01f, d + Vector3{0, 0, 0.05f}, Shade(l.furniture, 0.6f), 14);
    s.Box(part::Magazine, {0.018f, 0.018f, 0.02f}, d + Vector3{0, 0, 0.06f}, l.accent, {}, 0.003f);
    // Stocks chooses by the look's stock, so a copy is changed to get the folding one whatever the
    // row says; the row itself stays as it was.
    GunLook folded = l;
    folded.stock = Stock::Folding;
    Stocks(s, folded, -0.11f, axis - 0.01f, bottom);
    Muzzle(s, l, {0, axis, muzzle});
    s.Group(part::Slide, {0.028f, 0.05f, -0.02f});
    s.Box(part::Slide, {0.01f, 0.014f, 0.03f}, {0.028f, 0.05f, -0.02f}, l.dark, {}, 0.002f);
    s.Point(part::ShellPos, {0.03f, 0.05f, 0.03f});
    s.Point(part::ProjectilePos, {0, axis, muzzle + 0.04f});
}

void Twin(const GunLook& l, GunShape& s) {
    // The tubes' centres are 0.076 apart and their radius is 0.035, which leaves a slit of 0.006
    // between them. The sizes are fixed here; the look gives only colours.
    const float axis = 0.06f, gap = 0.038f, from = 0.02f, length = 0.4f;
    for (float side : {-1.f, 1.f}) {
        s.Tube(part::Body, 0.035f, length, {side * gap, axis, from}, l.metal, 12);
        s.Tube(part::Body, 0.038f, 0.03f, {side * gap, axis, from + length - 0.03f}, Shade(l.metal, 0.6f), 12);
        // A near-black disc just ahead of each tube's end makes the solid cylinder look hollow.
        s.Tube(part::Body, 0.026f, 0.004f, {side * gap, axis, from + length}, Color::Hex(0x0c0c0c), 12);
    }
    s.Box(part::Body, {0.03f, 0.02f, length * 0.9f}, {0, axis + 0.03f, from + length * 0.45f}, Shade(l.metal, 0.8f), {},
          0.004f);
    s.Box(part::Body, {0.13f, 0.085f, 0.07f}, {0, axis - 0.005f, from - 0.03f}, Shade(l.metal, 0.75f), {}, 0.01f);
    s.Box(part::Body, {0.02f, 0.05f, 0.012f}, {0, axis + 0.07f, from + 0.04f}, l.accent, {-10, 0, 0}, 0.002f);
    s.Side(part::Body,
           {{from - 0.06f, axis + 0.015f},
            {-0.2f, axis - 0.015f},
            {-0.4f, axis - 0.015f},
            {-0.41f, axis - 0.125f},
            {-0.36f, axis - 0.125f},
            {-0.18f, axis - 0.085f},
            {-0.04f, -0.05f},
            {from - 0.06f, axis - 0.04f}},
           0.046f, l.furniture);
    s.Box(part::Body, {0.05f, 0.115f, 0.018f}, {0, axis - 0.07f, -0.408f}, l.dark, {}, 0.004f);
    s.Box(part::Body, {0.03f, 0.05f, 0.2f}, {0, axis - 0.06f, from + 0.15f}, l.furniture, {}, 0.01f);
    s.Box(part::Body, {0.008f, 0.008f, 0.07f}, {0, -0.02f, 0.02f}, l.dark, {}, 0.002f);
    s.Box(part::Body, {0.006f, 0.022f, 0.006f}, {0, -0.008f, 0.018f}, l.dark, {}, 0.001f);
    // Each barrel's round is a group of its own at the breech, so the two can be hidden or moved
    // independently.
    for (auto [name, side] : {std::pair{part::ShellLeft, -1.f}, std::pair{part::ShellRight, 1.f}}) {
        Vector3 at{side * gap, axis, from + 0.004f};
        s.Group(name, at);
        s.Tube(name, 0.03f, 0.012f, at, kBrass, 12);
    }
    // Each barrel has its own muzzle point, the left one under the usual name, while both share
    // one projectile point on the centre line.
    s.Point(part::Muzzle, {-gap, axis, from + length + 0.012f});
    s.Point(part::Muzzle2, {gap, axis, from + length + 0.012f});
    s.Point(part::ShellPos, {0.07f, axis, from});
    s.Point(part::ProjectilePos, {0, axis, from + length + 0.05f});
}

void Minigun(const GunLook& l, GunShape& s) {
    const float axis = 0.03f;
    s.Tube(part::Body, 0.064f, 0.2f, {0, axis, 0.02f}, l.metal, 14);
    s.Tube(part::Body, 0.067f, 0.02f, {0, axis, 0.2f}, l.accent, 14);
    s.Box(part::Body, {0.1f, 0.1f, 0.13f}, {0, axis, -0.05f}, l.furniture, {}, 0.012f);
    s.Box(part::Body, {0.07f, 0.03f, 0.08f}, {0, axis + 0.06f, -0.06f}, Shade(l.furniture, 0.7f), {}, 0.006f);
    PistolGrip(s, l, axis - 0.05f, -0.02f);
    s.Box(part::Body, {0.02f, 0.02f, 0.26f}, {0, axis + 0.12f, 0.06f}, l.dark, {}, 0.005f);
    for (float z : {-0.05f, 0.17f})
        s.Box(part::Body, {0.018f, 0.06f, 0.02f}, {0, axis + 0.085f, z}, l.dark, {}, 0.004f);
    s.Box(part::Body, {0.026f, 0.09f, 0.032f}, {0, axis - 0.1f, 0.16f}, l.furniture, {8, 0, 0}, 0.008f);
    // The spinning cluster.
    s.Group(part::Barrels, {0, axis, 0});
    s.Tube(part::Barrels, 0.014f, 0.58f, {0, axis, 0.2f}, l.dark, 8);
    for (int i = 0; i < 6; ++i) {
        // Six barrels 60 degrees apart on a circle of radius 0.038 around the spindle. They end at
        // 0.76 and the spindle at 0.78, where the muzzle point is.
        float a = 60 * i * kDeg;
        s.Tube(part::Barrels, 0.011f, 0.56f, {std::cos(a) * 0.038f, axis + std::sin(a) * 0.038f, 0.2f}, l.dark, 8);
    }
    for (float z : {0.44f, 0.73f}) s.Tube(part::Barrels, 0.052f, 0.022f, {0, axis, z}, l.metal, 12);
    // The ammunition box on the left and its chute.
    s.Group(part::Magazine, {-0.12f, axis - 0.07f, -0.02f});
    s.Box(part::Magazine, {0.12f, 0.14f, 0.16f}, {-0.13f, axis - 0.08f, -0.02f}, l.accent, {}, 0.01f);
    s.Box(part::Magazine, {0.124f, 0.018f, 0.164f}, {-0.13f, axis - 0.005f, -0.02f}, Shade(l.accent, 0.7f), {}, 0.004f);
    // The chute is four short boxes stepping right, up and ahead from the ammunition box. They
    // belong to Body, so they stay when the Magazine group moves away.
    for (int i = 0; i < 4; ++i)
        s.Box(part::Body, {0.03f, 0.03f, 0.06f}, {-0.08f + 0.012f * i, axis - 0.005f + 0.012f * i, 0.02f + 0.015f * i},
              l.dark, {0, 0, -25}, 0.004f);
    s.Point(part::Muzzle, {0, axis, 0.78f});
    s.Point(part::ShellPos, {0.07f, axis - 0.02f, 0.05f});
    s.Point(part::ProjectilePos, {0, axis, 0.82f});
}

void Launcher(const GunLook& l, GunShape& s) {
    const float axis = 0.075f, rear = -0.48f, mouth = 0.47f;
    s.Tube(part::Body, 0.034f, mouth - rear, {0, axis, rear}, l.metal, 12);
    // Negative distances put the exhaust cone behind the tube. The profile runs out along the
    // outer face and back along the inner one, so the cone has a wall and is open at the rear.
    s.Turned(part::Body, {{0.034f, 0.0f}, {0.062f, -0.09f}, {0.058f, -0.1f}, {0.03f, -0.02f}}, {0, axis, rear}, l.dark,
             12);
    s.Tube(part::Body, 0.044f, 0.22f, {0, axis, -0.16f}, l.furniture, 12);
    for (float z : {-0.16f, 0.05f}) s.Tube(part::Body, 0.046f, 0.012f, {0, axis, z}, l.dark, 12);
    s.Tube(part::Body, 0.038f, 0.02f, {0, axis, mouth - 0.02f}, l.dark, 12);
    PistolGrip(s, l, axis - 0.03f, 0.0f);
    s.Box(part::Body, {0.028f, 0.09f, 0.034f}, {0, axis - 0.075f, 0.16f}, l.furniture, {10, 0, 0}, 0.008f);
    s.Box(part::Body, {0.03f, 0.05f, 0.1f}, {-0.055f, axis + 0.035f, 0.03f}, l.dark, {}, 0.006f);
    s.Tube(part::Body, 0.012f, 0.02f, {-0.055f, axis + 0.04f, -0.03f}, kGlass, 8);
    s.Box(part::Body, {0.008f, 0.04f, 0.008f}, {0, axis + 0.05f, mouth - 0.06f}, l.dark, {}, 0.002f);
    // The rocket: its booster in the tube's mouth and the warhead ahead of it.
    s.Group(part::Rocket, {0, axis, mouth});
    s.Tube(part::Rocket, 0.03f, 0.08f, {0, axis, mouth - 0.02f}, l.dark, 10);
    s.Turned(part::Rocket,
             {{0.0f, 0.06f},
              {0.032f, 0.06f},
              {0.056f, 0.13f},
              {0.056f, 0.19f},
              {0.022f, 0.29f},
              {0.006f, 0.33f},
              {0, 0.335f}},
             {0, axis, mouth}, l.accent, 12);
    s.Tube(part::Rocket, 0.057f, 0.01f, {0, axis, mouth + 0.15f}, Shade(l.accent, 0.6f), 12);
    s.Point(part::Muzzle, {0, axis, mouth + 0.01f});
    // The start lies within the drawn warhead, which reaches from 0.06 to 0.335 ahead of the
    // mouth, so a projectile appears where the rocket was.
    s.Point(part::ProjectilePos, {0, axis, mouth + 0.1f});
    s.Point(part::ShellPos, {0, axis, rear});
}

void Bow(const GunLook& l, GunShape& s) {
    // The arrow passes left of the grip: the grip's half width is 0.017 and the shaft, with radius
    // 0.0045, reaches in only to -0.0175.
    const float arrowX = -0.022f;
    s.Side(part::Body,
           {{0.02f, -0.21f},
            {0.045f, -0.06f},
            {0.04f, 0.06f},
            {0.02f, 0.21f},
            {-0.01f, 0.21f},
            {0.006f, 0.06f},
            {-0.016f, 0.0f},
            {0.006f, -0.06f},
            {-0.01f, -0.21f}},
           0.028f, l.metal);
    s.Box(part::Body, {0.034f, 0.09f, 0.034f}, {0, 0, 0.004f}, l.furniture, {}, 0.01f);
    s.Box(part::Body, {0.012f, 0.012f, 0.03f}, {arrowX + 0.006f, 0.035f, 0.03f}, l.accent, {}, 0.002f);
    s.Bar(part::Body, {0, 0.035f, 0.04f}, {0, 0.035f, 0.2f}, 0.014f, l.dark);  // the stabiliser
    s.Tube(part::Body, 0.02f, 0.04f, {0, 0.035f, 0.2f}, l.dark, 10);
    const Vector3 camUp{0, 0.36f, -0.09f}, camDown{0, -0.36f, -0.09f};
    for (auto [from, cam] :
         {std::pair{Vector3{0, 0.2f, 0.005f}, camUp}, std::pair{Vector3{0, -0.2f, 0.005f}, camDown}}) {
        s.Bar(part::Body, from, cam, 0.02f, l.furniture);
        s.Tube(part::Body, 0.024f, 0.012f, cam - Vector3{0.006f, 0, 0}, l.accent, 12, {0, 90, 0});
    }
    // The string in two halves, each turning at its cam; the clips draw them back to the nock.
    const Vector3 nock{0, 0, -0.09f};
    for (auto [name, cam] : {std::pair{"StringUp", camUp}, std::pair{"StringDown", camDown}}) {
        // The group's own turn points its +Z from the cam to the nock, so a clip can swing the
        // half about its cam. At rest the string is vertical, so +Y cannot serve as the up hint
        // and +Z is used. The bar itself is still given in the model's space.
        Quaternion turn = Quaternion::LookRotation((nock - cam).Normalized(), Vector3::Forward());
        s.Group(name, cam, {}, turn);
        s.Bar(name, cam, nock, 0.004f, Color::Hex(0xe6e2d6));
    }
    // Pivoted at the string's depth. The shaft runs from -0.1 to 0.5 and the head on to 0.54,
    // which is where ProjectilePos lies.
    s.Group(part::Arrow, {arrowX, 0, -0.09f});
    s.Tube(part::Arrow, 0.0045f, 0.6f, {arrowX, 0, -0.1f}, Color::Hex(0x1e1e1e), 6);
    s.Cone(part::Arrow, 0.01f, 0.04f, {arrowX, 0, 0.5f}, Color::Hex(0xb0b4b8), 6);
    for (int i = 0; i < 3; ++i)
        s.Box(part::Arrow, {0.002f, 0.016f, 0.06f}, {arrowX, 0, -0.05f}, l.accent, {0, 0, 120.f * i}, 0);
    s.Point(part::ProjectilePos, {arrowX, 0, 0.54f});
    s.Point(part::ShellPos, {arrowX, 0, -0.09f});
    s.Point(part::Muzzle, {arrowX, 0, 0.55f});
}

void Crossbow(const GunLook& l, GunShape& s) {
    const float rail = 0.05f;
    s.Box(part::Body, {0.032f, 0.034f, 0.58f}, {0, rail, 0.21f}, l.metal, {}, 0.006f);
    s.Side(part::Body,
           {{-0.02f, rail + 0.017f},
            {-0.36f, rail - 0.01f},
            {-0.37f, rail - 0.12f},
            {-0.31f, rail - 0.12f},
            {-0.06f, rail - 0.04f},
            {-0.02f, rail - 0.017f}},
           0.04f, l.furniture);
    PistolGrip(s, l, rail - 0.017f, 0.0f);
    s.Box(part::Body, {0.05f, 0.03f, 0.05f}, {0, rail, 0.5f}, l.dark, {}, 0.006f);
    // The string runs from both limb tips to the latch at z = 0.06 and is drawn taut there. It
    // belongs to Body, so unlike the bow's it has no group of its own to move.
    const Vector3 tipL{-0.3f, rail + 0.01f, 0.38f}, tipR{0.3f, rail + 0.01f, 0.38f};
    for (Vector3 tip : {tipL, tipR}) {
        s.Bar(part::Body, {0, rail, 0.5f}, tip, 0.02f, l.dark);
        s.Tube(part::Body, 0.022f, 0.014f, tip - Vector3{0, 0.007f, 0}, l.accent, 10, {-90, 0, 0});
        s.Bar(part::Body, tip, {0, rail + 0.02f, 0.06f}, 0.004f, Color::Hex(0xe6e2d6));
    }
    s.Box(part::Body, {0.03f, 0.02f, 0.04f}, {0, rail + 0.026f, 0.06f}, l.dark, {}, 0.004f);
    s.Tube(part::Body, 0.016f, 0.12f, {0, rail + 0.07f, 0.02f}, l.dark, 10);
    s.Box(part::Body, {0.014f, 0.03f, 0.03f}, {0, rail + 0.04f, 0.08f}, l.dark, {}, 0.003f);
    // The bolt lies on top of the rail, its tail just ahead of the latch. Shaft and head end at
    // 0.505, and the projectile point follows at 0.52.
    s.Group(part::Arrow, {0, rail + 0.024f, 0.1f});
    s.Tube(part::Arrow, 0.005f, 0.4f, {0, rail + 0.024f, 0.07f}, Color::Hex(0x2a2a2a), 6);
    s.Cone(part::Arrow, 0.01f, 0.035f, {0, rail + 0.024f, 0.47f}, Color::Hex(0xb0b4b8), 6);
    for (int i = 0; i < 3; ++i)
        s.Box(part::Arrow, {0.002f, 0.014f, 0.05f}, {0, rail + 0.024f, 0.1f}, l.accent, {0, 0, 120.f * i}, 0);
    s.Point(part::ProjectilePos, {0, rail + 0.024f, 0.52f});
    s.Point(part::Muzzle, {0, rail + 0.024f, 0.53f});
    s.Point(part::ShellPos, {0, rail + 0.024f, 0.1f});
}

void Shield(const GunLook& l, GunShape& s) {
    // The look's furniture colour is meant for the shield's plate, so the pistol gets a copy with
    // fixed sizes and its own grip colour. Running Pistol first also gives this family the slide,
    // the magazine and all the usual points.
    GunLook pistol = l;
    pistol.receiver = 0.2f;
    pistol.height = 0.045f;
    pistol.furniture = Color::Hex(0x1c1d1f);
    Pistol(pistol, s, false);
    // The shield is held by its handle in the left hand, low beside the pistol and clear of the
    // view until it is raised.
    const Vector3 handle{-0.42f, -0.28f, 0.26f};
    // The pivot is the handle, so raising or turning the group moves the plate around the hand
    // that holds it.
    s.Group(part::Shield, handle);
    const Vector3 plate = handle + Vector3{0.02f, 0.04f, 0.07f};
    s.Box(part::Shield, {0.56f, 0.92f, 0.03f}, plate, l.furniture, {}, 0.03f);
    s.Box(part::Shield, {0.5f, 0.86f, 0.01f}, plate + Vector3{0, 0, -0.018f}, l.metal, {}, 0.01f);
    s.Box(part::Shield, {0.52f, 0.05f, 0.005f}, plate + Vector3{0, -0.12f, 0.017f}, l.accent, {}, 0.002f);
    for (float side : {-1.f, 1.f})
        s.Box(part::Shield, {0.02f, 0.9f, 0.036f}, plate + Vector3{side * 0.275f, 0, 0}, l.dark, {}, 0.006f);
    s.Box(part::Shield, {0.03f, 0.12f, 0.03f}, handle + Vector3{0, 0, 0.02f}, l.dark, {}, 0.006f);
    // The plate has no opening: at 0.036 thick against 0.03 the window stands 0.003 proud of its
    // front face. As glass it is left out by RestMesh, so a merged mesh shows plain plate there.
    ShapeGroup& window = s.Group("ShieldWindow", plate + Vector3{0, 0.3f, 0}, part::Shield);
    window.finish = Finish::Glass;
    s.Box("ShieldWindow", {0.3f, 0.1f, 0.036f}, plate + Vector3{0, 0.3f, 0}, kGlass, {}, 0.004f);
}

void Grenade(const GunLook& l, GunShape& s) {
    // The body's centre; every part is an offset from it. All go into Body and no points are set,
    // so FindPoint returns null for a grenade's muzzle or projectile point.
    const Vector3 c{0, 0.03f, 0.03f};
    s.Ball(part::Body, 0.042f, c, l.metal, {1, 1.22f, 1});
    for (float dy : {-0.018f, 0.018f})
        s.Tube(part::Body, 0.0425f, 0.004f, c + Vector3{0, dy, -0.002f}, Shade(l.metal, 0.6f), 12, {-90, 0, 0});
    s.Tube(part::Body, 0.015f, 0.03f, c + Vector3{0, 0.045f, 0}, l.dark, 10, {-90, 0, 0});
    s.Box(part::Body, {0.016f, 0.075f, 0.006f}, c + Vector3{0, 0.03f, 0.04f}, l.dark, {-12, 0, 0}, 0.002f);
    s.Tube(part::Body, 0.012f, 0.003f, c + Vector3{-0.02f, 0.07f, 0}, Color::Hex(0xd0a63a), 10, {0, 90, 0});
}

void Charge(const GunLook& l, GunShape& s) {
    const Vector3 c{0, 0.03f, 0.07f};
    // The whole charge is in this group and Body stays empty, so hiding the one group makes the
    // charge vanish from the hand.
    s.Group(part::Bomb, c);
    s.Box(part::Bomb, {0.15f, 0.055f, 0.1f}, c, l.metal, {}, 0.008f);
    for (float dx : {-0.045f, 0.045f})
        s.Box(part::Bomb, {0.018f, 0.058f, 0.104f}, c + Vector3{dx, 0, 0}, l.furniture, {}, 0.002f);
    s.Box(part::Bomb, {0.04f, 0.02f, 0.03f}, c + Vector3{0, 0.036f, 0}, l.furniture, {}, 0.004f);
    s.Tube(part::Bomb, 0.002f, 0.08f, c + Vector3{0.012f, 0.045f, 0}, l.furniture, 6, {-90, 0, 0});
    s.Bar(part::Bomb, c + Vector3{-0.01f, 0.03f, 0.01f}, c + Vector3{-0.06f, 0.03f, 0.04f}, 0.004f, l.accent);
    // A separate group because the light glows while the case does not; as a child of the bomb it
    // is moved and hidden together with it.
    ShapeGroup& light = s.Group("BombLight", c + Vector3{-0.01f, 0.048f, -0.005f}, part::Bomb);
    light.finish = Finish::Glow;
    s.Box("BombLight", {0.008f, 0.006f, 0.008f}, c + Vector3{-0.01f, 0.048f, -0.005f}, l.accent, {}, 0);
    // Where a charge is laid: ahead of the feet.
    s.Point(part::BombPosition, {0, -1.1f, 0.7f});
}

void Pulse(const GunLook& l, GunShape& s) {
    const float axis = 0.05f;
    s.Box(part::Body, {0.046f, 0.072f, 0.2f}, {0, axis, 0.04f}, l.metal, {}, 0.014f);
    s.Box(part::Body, {0.05f, 0.02f, 0.14f}, {0, axis - 0.04f, 0.05f}, l.furniture, {}, 0.006f);
    s.Tube(part::Body, 0.03f, 0.07f, {0, axis, 0.13f}, l.furniture, 12);
    s.Turned(part::Body, {{0.03f, 0.0f}, {0.036f, 0.02f}, {0.036f, 0.03f}, {0.02f, 0.035f}}, {0, axis, 0.2f},
             l.furniture, 12);
    PistolGrip(s, l, axis - 0.05f, 0.0f, 0.11f);
    // The glowing strips and the ring are kept apart from Body so that they can have their own
    // finish.
    ShapeGroup& glow = s.Group(part::Glow, {0, axis, 0.1f});
    glow.finish = Finish::Glow;
    for (int i = 0; i < 3; ++i)
        s.Box(part::Glow, {0.03f, 0.008f, 0.016f}, {0, axis + 0.04f, -0.02f + 0.04f * i}, l.accent, {}, 0.002f);
    s.Tube(part::Glow, 0.032f, 0.006f, {0, axis, 0.16f}, l.accent, 12);
    // The grip starts at axis - 0.05 and is 0.11 long, so this is the height of its foot, where
    // the magazine's base plate belongs. Changing the grip's length means changing this too.
    Vector3 well{0, axis - 0.16f, 0.0f};
    s.Group(part::Magazine, well);
    s.Box(part::Magazine, {0.026f, 0.08f, 0.036f}, well + Vector3{0, 0.04f, 0.01f}, l.furniture, {16, 0, 0}, 0.003f);
    // The lit base plate needs its own group for its finish, and the magazine as parent so that it
    // leaves with it on a reload.
    ShapeGroup& cell = s.Group("MagazineGlow", well, part::Magazine);
    cell.finish = Finish::Glow;
    s.Box("MagazineGlow", {0.03f, 0.012f, 0.046f}, well, l.accent, {16, 0, 0}, 0.002f);
    s.Point(part::Muzzle, {0, axis, 0.24f});
    s.Point(part::ProjectilePos, {0, axis, 0.27f});
    s.Point(part::ShellPos, {0.025f, axis, 0.05f});
}

/// The knife: a clip-point blade along +Z ahead of a cross guard, the wrapped handle in the fist.
void Knife(const GunLook& l, GunShape& s) {
    // The guard's and the tip's places along Z and the height of the centre line; the blade's
    // outline and its accent strip are both worked out from them.
    constexpr float kGuard = 0.075f, kTip = 0.27f, kAxis = 0.012f;
    // The blade, thin across X: straight edge below, the spine dropping to the point.
    s.Side(part::Body,
           {{kGuard, kAxis - 0.014f},
            {kTip - 0.05f, kAxis - 0.014f},
            {kTip, kAxis + 0.002f},
            {kTip - 0.06f, kAxis + 0.016f},
            {kGuard, kAxis + 0.018f}},
           0.006f, l.metal);
    // The strip along the spine is 0.27 - 0.075 - 0.07 = 0.125 long and ends at 0.2, just before
    // the spine starts to drop at 0.21. A little wider than the blade, it shows on both sides.
    s.Box(part::Body, {0.0075f, 0.005f, kTip - kGuard - 0.07f},
          {0, kAxis + 0.016f, kGuard + (kTip - kGuard - 0.07f) / 2}, l.accent, {}, 0.001f);
    s.Box(part::Body, {0.05f, 0.01f, 0.012f}, {0, kAxis, kGuard}, l.dark, {}, 0.003f);
    s.Turned(part::Body, {{0.013f, -0.045f}, {0.016f, -0.02f}, {0.015f, 0.03f}, {0.013f, 0.068f}}, {0, kAxis, 0},
             l.furniture, 8);
    // The rings' radius of 0.0165 is larger than the handle's greatest, 0.016, so every wrap
    // stands out.
    for (float z : {-0.03f, -0.005f, 0.02f, 0.045f})
        s.Tube(part::Body, 0.0165f, 0.006f, {0, kAxis, z}, Shade(l.furniture, 0.7f), 8);
    s.Turned(part::Body, {{0.0f, -0.062f}, {0.017f, -0.058f}, {0.018f, -0.05f}, {0.014f, -0.044f}}, {0, kAxis, 0},
             l.dark, 8);
}

/// The bat, rising forward out of the fist: the taped handle, the long swell and the barrel.
void Bat(const GunLook& l, GunShape& s) {
    const Vector3 tilt{-55, 0, 0};  ///< the bat leans back over the hand, towards +Y
    // All four turned pieces share this origin and the tilt, so their profiles use the same
    // distances along the bat. The top, 0.82 along it, ends near y = 0.68 and z = 0.47.
    const Vector3 grip{0, 0.01f, 0};
    s.Turned(part::Body,
             {{0.0f, -0.1f},
              {0.026f, -0.098f},
              {0.027f, -0.088f},
              {0.016f, -0.078f},
              {0.0145f, 0.12f},
              {0.02f, 0.34f},
              {0.031f, 0.54f},
              {0.037f, 0.7f},
              {0.0365f, 0.79f},
              {0.028f, 0.815f},
              {0.0f, 0.82f}},
             grip, l.furniture, 12, tilt);
    s.Turned(part::Body, {{0.0158f, -0.075f}, {0.0158f, 0.13f}}, grip, l.dark, 12, tilt);
    s.Turned(part::Body, {{0.0f, -0.101f}, {0.0265f, -0.099f}}, grip, l.accent, 12, tilt);
    // A band must be wider than the wood beneath it to be seen: at 0.6 the bat's radius is about
    // 0.0333 and the band's 0.0342.
    s.Turned(part::Body, {{0.0322f, 0.57f}, {0.0342f, 0.6f}}, grip, l.accent, 12, tilt);
}

}  // namespace

GunShape BuildShape(const GunRow& row) {
    GunShape s;
    // Body is made first, so every shape has it, even a charge that puts nothing in it. A family
    // without a case below would come back with this empty group alone.
    s.Group(part::Body);
    switch (row.look.family) {
        case Family::Rifle:
            Rifle(row, s);
            break;
        case Family::Pistol:
            // A slide longer than 0.25 gets the heavy look, with the top rib and the larger bevel.
            Pistol(row.look, s, row.look.receiver > 0.25f);
            break;
        case Family::Revolver:
            Revolver(row.look, s);
            break;
        case Family::Pump:
            Pump(row.look, s);
            break;
        case Family::Drum:
            Drum(row, s);
            break;
        case Family::Twin:
            Twin(row.look, s);
            break;
        case Family::Minigun:
            Minigun(row.look, s);
            break;
        case Family::Launcher:
            Launcher(row.look, s);
            break;
        case Family::Bow:
            Bow(row.look, s);
            break;
        case Family::Crossbow:
            Crossbow(row.look, s);
            break;
        case Family::Shield:
            Shield(row.look, s);
            break;
        case Family::Grenade:
            Grenade(row.look, s);
            break;
        case Family::Charge:
            Charge(row.look, s);
            break;
        case Family::Pulse:
            Pulse(row.look, s);
            break;
        case Family::Knife:
            Knife(row.look, s);
            break;
        case Family::Bat:
            Bat(row.look, s);
            break;
    }
    return s;
}

std::shared_ptr<engine::Mesh> RestMesh(const GunShape& shape, bool withGlow) {
    std::vector<kit::MeshPart> parts;
    for (const ShapeGroup& g : shape.Groups()) {
        // Glass is left out whatever the caller asks, since the merged mesh has nothing to mark it
        // as see-through; glowing groups go in only on request.
        if (g.hidden || g.finish == Finish::Glass || (!withGlow && g.finish == Finish::Glow)) continue;
        // A group under a hidden one is hidden too.
        bool shown = true;
        // Climbs until Find returns null. The scope's reticle shows why: its own flag is clear,
        // but its parent, the aiming lens, is hidden. Only hiding passes down, not a finish, and
        // the chain of parents must not loop or this would not end.
        for (const ShapeGroup* p = shape.Find(g.parent); p; p = shape.Find(p->parent))
            if (p->hidden) shown = false;
        if (!shown) continue;
        // Parts already have their place in the model's space, so neither pivot nor group turn is
        // applied here: the result is the gun at rest.
        for (const kit::MeshPart& p : g.parts) parts.push_back({p.mesh, p.transform, p.tint, 0});
    }
    return kit::Merge(parts);
}

}  // namespace content::weapons
