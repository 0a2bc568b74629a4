/*
 * Turns the props listed in a maze description into scene objects: panes, crates and barrels that
 * break, and streams whose texture moves. BuildProps makes one set of shard templates, then walks
 * the plans and hands each copy in a row to Pane, Stream or Breakable. These builders add their
 * triangles and renderers to the one BuiltProps that goes back to the caller. A breakable carries
 * a BreakWhenStruck, which turns collisions and damage messages into a call of Explode. DriftSea
 * stands apart from this and sets a sea object's texture moving.
 */
#include "content/mazes/maze_props.h"

#include "content/mazes/maze_kit.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/texture_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/match/level/destructible_object.h"
#include "game/match/level/level_props.h"
#include "game/foundation/constants.h"
#include "game/weapons/damage_parameters.h"

namespace content::mazes {

using engine::Color;
using engine::Material;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace kit = engine::kit;

namespace {

/// Breaks the prop beside it when a weapon strikes it: a rocket, arrow, grenade or charge that
/// flies into it, or an arrow's or launcher's damage message.
class BreakWhenStruck : public engine::Behaviour {
public:
    // Set by Breakable right after the component is added; until then, or once it no longer
    // resolves, Break does nothing.
    engine::Ref<match::DestructibleObject> prop;

    BreakWhenStruck() {
        // The two messages carry different arguments, a DamageParameters and an int, so each needs
        // a handler of its own.
        OnMessage("Damage", &BreakWhenStruck::Damage);
        OnMessage("ApplyDamage", &BreakWhenStruck::ApplyDamage);
    }

    void OnCollisionEnter(const engine::Collision& collision) override {
        // The layer test keeps other contacts, such as an avatar brushing past, from breaking the
        // prop.
        const engine::SceneObject* other = collision.gameObject.Get();
        if (other && other->Layer() == foundation::Constants::kProjectilesLayer) Break();
    }
    // The amount of damage is ignored in both handlers: there are no hit points here, so the
    // weakest hit breaks the prop.
    void Damage(const weapons::DamageParameters&) { Break(); }
    void ApplyDamage(int) { Break(); }

private:
    void Break() {
        if (match::DestructibleObject* p = prop.Get()) p->Explode();
    }
};

/// Glass: pale, mostly clear.
const Color kGlass{0.72f, 0.86f, 0.95f, 0.32f};

// One set serves every prop of a build; the pointers do not own the objects.
struct Shrapnel {
    SceneObject* glass = nullptr;
    SceneObject* wood = nullptr;
    SceneObject* metal = nullptr;
};

/// One piece's template: a holder, a see-through material (so that it can fade) and a light body
/// that falls and tumbles.
SceneObject& ShardTemplate(const char* name, Color color, engine::Transform* parent) {
    auto& o = SceneObject::Create(name, parent);
    // Switched off before any component is added, so that the template itself never falls or
    // shows. It has no mesh yet: filter and collider are left empty here.
    o.SetActive(false);
    o.AddComponent<engine::MeshFilter>();
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>(engine::ShaderKind::Transparent, color));
    o.AddComponent<engine::MeshCollider>().SetConvex(true);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetMass(0.3f);
    body.SetDrag(0.4f);
    body.SetAngularDrag(0.6f);
    return o;
}

Shrapnel MakeShrapnel(const Palette& pal) {
    auto& root = SceneObject::Create("Shrapnel");
    // The holder is inactive as well as each template under it. It is created without a parent, so
    // it is not part of the level root's tree.
    root.SetActive(false);
    Shrapnel s;
    s.glass = &ShardTemplate("Glass", {0.8f, 0.9f, 1, 0.4f}, &root.GetTransform());
    s.wood = &ShardTemplate("Wood", pal.prop, &root.GetTransform());
    s.metal = &ShardTemplate("Metal", pal.metal, &root.GetTransform());
    return s;
}

/// A breakable prop at `at`: a root with the collider, the component and a drawn child.
SceneObject& Breakable(const std::string& name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> material,
                       const Block& solid, Vector3 at, float turn, SceneObject& shrapnel, engine::Transform* parent,
                       BuiltProps& built, bool bake) {
    auto& o = SceneObject::Create(name, parent);
    o.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0, turn, 0));
    // The box comes from the piece's own space, base at the origin, so it fits the root without
    // conversion and turns with it. Only centre, size and tag are taken from the block; its
    // rotation is not applied.
    auto& collider = o.AddComponent<engine::BoxCollider>();
    collider.SetCenter(solid.center);
    collider.SetSize(solid.size);
    o.SetTag(solid.tag);
    auto& look = SceneObject::Create(name + "Look", &o.GetTransform());
    auto& filter = look.AddComponent<engine::MeshFilter>();
    filter.sharedMesh = std::move(mesh);
    auto& renderer = look.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    auto& breaks = o.AddComponent<match::DestructibleObject>();
    o.AddComponent<BreakWhenStruck>().prop = &breaks;
    breaks.shrapnelPrefab = &shrapnel;
    breaks.lifespan = kShrapnelLifespan;
    // Crates and barrels pass true and panes false, so a pane's filter never reaches the baked
    // list, though its renderer still goes into the apart list.
    if (bake) built.baked.push_back(&filter);
    built.apart.push_back(&renderer);
    // Read through the filter because `mesh` was moved into it above and is empty by now.
    built.triangles += filter.sharedMesh->TriangleCount();
    return o;
}

/// Every part of a kit piece in one mesh, textured like the level.
std::shared_ptr<engine::Mesh> OneMesh(const Piece& piece) {
    // The parts' surfaces are dropped, so the result is drawn with a single material. Texture
    // coordinates are projected after the merge, when all parts share piece space.
    std::vector<kit::MeshPart> parts;
    for (const Part& p : piece.parts) parts.push_back({p.mesh, p.at});
    auto mesh = kit::Merge(parts);
    kit::ProjectUv(*mesh);
    return mesh;
}

/// A glass pane size.x wide and size.y high standing at its base, in a thin frame: glazed
/// partitions, set on low walls by standing them at the wall's height.
void Pane(const PiecePlan& plan, const Palette& pal, const Shrapnel& shrapnel, engine::Transform* parent,
          BuiltProps& built) {
    // A width or height of zero or less falls back to 4 by 2.4; the plan's depth is not used.
    Vector3 size{plan.size.x > 0 ? plan.size.x : 4, plan.size.y > 0 ? plan.size.y : 2.4f, 0};
    // Both faces, split in cells, so that it breaks into many shards.
    auto glass = kit::Merge({
        {kit::Plane({size.x, size.y}, 4, 3, Color::White()),
         Matrix4x4::TRS({0, size.y / 2, -0.02f}, Quaternion::Euler(-90, 0, 0), Vector3::One())},
        {kit::Plane({size.x, size.y}, 4, 3, Color::White()),
         Matrix4x4::TRS({0, size.y / 2, 0.02f}, Quaternion::Euler(90, 0, 0), Vector3::One())},
    });
    // The collider is 0.1 deep, thicker than the glass, whose two faces stand only 0.04 apart.
    Block solid{{0, size.y / 2, 0}, {size.x, size.y, 0.1f}};
    Vector3 at = plan.at;
    Breakable("Pane", glass, std::make_shared<Material>(engine::ShaderKind::Transparent, kGlass), solid, at, plan.turn,
              *shrapnel.glass, parent, built, false);
    // The frame stays when the glass goes.
    Piece frame;
    Color edge = Shade(pal.metal, 0.8f);
    // The rail rests on the pane's top edge and ends flush with the posts. For a pane 4 wide the
    // posts are centred at 2.03 either side and reach 2.08, which makes the rail 4.16 long.
    frame.Add(kit::Box({size.x + 0.16f, 0.12f, 0.14f}, edge), {0, size.y + 0.06f, 0}, Surface::Trim);
    for (float side : {-1.f, 1.f})
        frame.Add(kit::Box({0.1f, size.y, 0.14f}, edge), {side * (size.x / 2 + 0.03f), size.y / 2, 0}, Surface::Trim);
    // A sibling of the pane rather than its child, so it does not depend on the pane's object. It
    // gets no collider.
    auto& o = SceneObject::Create("PaneFrame", parent);
    o.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0, plan.turn, 0));
    auto& filter = o.AddComponent<engine::MeshFilter>();
    filter.sharedMesh = OneMesh(frame);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>(engine::ShaderKind::Unlit, Color::White()));
    built.triangles += filter.sharedMesh->TriangleCount();
    built.apart.push_back(o.GetComponent<engine::MeshRenderer>());
}

/// Canal water that flows along its length.
void Stream(const PiecePlan& plan, const Palette& pal, engine::Transform* parent, BuiltProps& built) {
    // Only the drawn parts of the "water" piece are used; any blocks it has are ignored, so the
    // stream adds no collider. The plan's field is passed on so that an error can name it.
    Piece piece = MakePiece({"water", plan.at, plan.turn, plan.size, 1, plan.field}, pal);
    auto& o = SceneObject::Create("Stream", parent);
    o.GetTransform().SetPositionAndRotation(plan.at, Quaternion::Euler(0, plan.turn, 0));
    auto& filter = o.AddComponent<engine::MeshFilter>();
    filter.sharedMesh = OneMesh(piece);
    auto water = std::make_shared<Material>(engine::ShaderKind::Unlit, Color::White());
    water->mainTexture = kit::Noise(64, 64, Color::White(), Color::Hex(0xb9ccd2), 6, 31);
    water->mainTextureScale = {0.25f, 0.12f};
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(water);
    auto& flow = o.AddComponent<match::TextureOffsetter>();
    // The texture moves along the longer side: a stream 4 by 20 sets offsetY, one 20 by 4 sets
    // offsetX, and equal sides count as X.
    bool alongX = plan.size.x >= plan.size.z;
    (alongX ? flow.offsetX : flow.offsetY) = 0.06f;
    built.triangles += filter.sharedMesh->TriangleCount();
    built.apart.push_back(o.GetComponent<engine::MeshRenderer>());
}

/// How far apart the props of a row stand: their width and a hand's breadth.
float RowStep(const PiecePlan& plan, const Palette& pal) {
    // Measured from centre to centre: a default pane gives 4.2 and a default barrel 1.35. Streams
    // get no gap, so that their lengths join into one.
    if (plan.kind == "pane") return (plan.size.x > 0 ? plan.size.x : 4) + 0.2f;
    if (plan.kind == "stream") return plan.size.x > 0 ? plan.size.x : 10;
    if (plan.kind == "barrel") return (plan.size.x > 0 ? plan.size.x : 1.2f) + 0.15f;
    // Builds a whole piece just to read the width of its first block, so the kind must have at
    // least one block.
    Piece one = MakePiece({plan.kind, {}, 0, plan.size, 1, plan.field}, pal);
    return one.blocks.front().size.x + 0.15f;
}

}  // namespace

BuiltProps BuildProps(const MazeDescription& maze, engine::Transform* levelRoot, const PropLooks& looks) {
    BuiltProps built;
    // Leaves before the shrapnel holder and the "Props" root are created, so a maze without props
    // adds nothing to the scene.
    if (maze.props.empty()) return built;
    Shrapnel shrapnel = MakeShrapnel(maze.palette);
    auto& root = SceneObject::Create("Props", levelRoot);
    engine::Transform* parent = &root.GetTransform();
    for (const PiecePlan& plan : maze.props) {
        Quaternion turn = Quaternion::Euler(0, plan.turn, 0);
        for (int i = 0; i < plan.count; ++i) {
            PiecePlan one = plan;
            one.count = 1;
            // The first copy stands at the plan's position and the rest follow along the row's own
            // turned X axis; the row is not centred. Three default panes stand at 0, 4.2 and 8.4.
            // A count of zero builds nothing.
            one.at = plan.at + turn * Vector3{static_cast<float>(i) * RowStep(plan, maze.palette), 0, 0};
            if (plan.kind == "pane") {
                Pane(one, maze.palette, shrapnel, parent, built);
            } else if (plan.kind == "stream") {
                Stream(one, maze.palette, parent, built);
            } else {
                Piece piece = MakePiece(one, maze.palette);
                bool crate = plan.kind == "crate";
                // Whatever is not a crate is named and drawn as a barrel here. The first block
                // alone becomes the collider.
                Breakable(crate ? "Crate" : "Barrel", OneMesh(piece), crate ? looks.wood : looks.metal,
                          piece.blocks.front(), one.at, plan.turn, crate ? *shrapnel.wood : *shrapnel.metal, parent,
                          built, true);
            }
        }
    }
    return built;
}

void DriftSea(SceneObject& sea) {
    // Both axes move at unequal rates, so the sea slides at a slant, X 2.4 times as fast as Y.
    // Each call adds another offsetter, so call it once for a given sea.
    auto& drift = sea.AddComponent<match::TextureOffsetter>();
    drift.offsetX = 0.012f;
    drift.offsetY = 0.005f;
}

}  // namespace content::mazes
