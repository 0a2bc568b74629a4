/*
 * Turns a gun's table row into a scene template, once for the player's own view and once for the
 * body that others see. BuildGunModel makes a node for each group and point of the gun's shape
 * under one pivot, adds the clips, and then lists the parts the weapon script works with in
 * GunData, in the order LayoutOf gives. The node names and their nesting must agree with the paths
 * the clips are keyed on. RegisterGunModels only hands over functions that build a model on
 * request, so registering builds nothing by itself.
 */
#include "content/weapons/gun_models.h"

#include <map>

#include "content/weapons/gun_clips.h"
#include "content/weapons/gun_shapes.h"
#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/foundation/constants.h"
#include "game/weapons/gun_models.h"
#include "game/weapons/launcher_weapon.h"
#include "game/weapons/scripts/baseball_bat.h"

namespace content::weapons {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
namespace kit = engine::kit;

// Used both as the node's name and as its key in the map of nodes, where the sniper's layout looks
// it up.
constexpr const char* kScopeCamera = "ScopeCamera";
constexpr int kScopePicture = 256;  ///< pixels of the scope's picture

// One material per finish, made on first request and shared by all models. Changing the returned
// material would change each gun that uses the finish.
std::shared_ptr<engine::Material> FinishMaterial(Finish finish) {
    static engine::Static<std::map<Finish, std::shared_ptr<engine::Material>>> materials;
    // The lookup inserts an empty pointer for a finish not seen before, which the test below then
    // fills.
    auto& m = (*materials)[finish];
    if (!m) {
        switch (finish) {
            case Finish::Solid:
                m = std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor);
                break;
            case Finish::Glow:
                m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
                break;
            case Finish::Glass:
                m = std::make_shared<engine::Material>(engine::ShaderKind::Transparent, Color{1, 1, 1, 0.6f});
                break;
        }
    }
    return m;
}

// Position and rotation are local to the parent, so model-space values must be converted before
// the call.
SceneObject& Child(Transform& parent, const std::string& name, Vector3 at = {},
                   Quaternion turn = Quaternion::Identity()) {
    auto& o = SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalRotation(turn);
    return o;
}

void Draw(SceneObject& o, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

/// A group's pieces, moved from model space into the group's own space.
std::shared_ptr<engine::Mesh> GroupMesh(const ShapeGroup& g) {
    // Undoes the group's own placement, so a piece ends up where the shape had it once the node
    // stands at the pivot. For an unturned group at (0, 0.1, 0.3), a piece at (0, 0.1, 0.5) moves
    // to (0, 0, 0.2). Rotating the node then turns the piece about the group's pivot.
    engine::Matrix4x4 toGroup = engine::Matrix4x4::TRS(g.pivot, g.turn, Vector3::One()).Inverse();
    std::vector<kit::MeshPart> parts;
    for (const kit::MeshPart& p : g.parts) parts.push_back({p.mesh, toGroup * p.transform, p.tint, 0});
    return kit::Merge(parts);
}

// The left hand is an index into refs; -1 means none, and GunData then keeps the value it already
// had.
ModelLayout Layout(std::vector<ModelRef> refs, int leftHand = -1, bool destroy = false) {
    return {std::move(refs), leftHand, destroy};
}

ModelRef Node(std::string name) { return {RefKind::Node, std::move(name)}; }
// Needs no name, since a model has a single clip player, on its root.
const ModelRef kClips{RefKind::ClipPlayer, {}};

// Rounds are numbered from 1, like the chambers in the clip names.
std::vector<ModelRef> Rounds(int count) {
    std::vector<ModelRef> r;
    for (int n = 1; n <= count; ++n) r.push_back(Node(part::Round(n)));
    return r;
}

std::vector<ModelRef> Join(std::vector<ModelRef> a, const std::vector<ModelRef>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Lists what goes into a model's GunData and in which order. The position in the list is what
// counts, the left-hand index included, so inserting an entry shifts all that follow it.
ModelLayout LayoutOf(ScriptKind script, bool fps) {
    // The common start of most first-person layouts: 0 the clip player, 1 the shell point, 2 the
    // muzzle. Parts joined to it begin at 3.
    const std::vector<ModelRef> shooter{kClips, Node(part::ShellPos), Node(part::Muzzle)};
    switch (script) {
        case ScriptKind::GenericShooter:
        case ScriptKind::Blaster:
            // In third person the left hand goes to entry 1, the magazine.
            return fps ? Layout(shooter) : Layout({kClips, Node(part::Magazine)}, 1);
        case ScriptKind::Sniper:
            return fps ? Layout(
                             Join(shooter, {Node(part::Scope), {RefKind::Camera, kScopeCamera}, Node(part::ScopeIdle)}))
                       : Layout({kClips, Node(part::Magazine)}, 1);
        case ScriptKind::MachineGun:
            // The rounds take entries 3 to 10 in first person and 2 to 9 in third, where the
            // magazine must stay at 1 for the left hand.
            return fps ? Layout(Join(shooter, Rounds(8))) : Layout(Join({kClips, Node(part::Magazine)}, Rounds(8)), 1);
        case ScriptKind::Minigun:
            return fps ? Layout(Join(shooter, {Node(part::Barrels)}))
                       : Layout({kClips, Node(part::Magazine), Node(part::Barrels)}, 1);
        case ScriptKind::Revolver:
            return fps ? Layout(Join(shooter, Rounds(6))) : Layout({kClips});
        case ScriptKind::Shotgun:
            return fps ? Layout(Join(shooter, {Node(part::HandShell)})) : Layout({kClips});
        case ScriptKind::Slugger:
            return fps ? Layout(Join(shooter, {Node(part::ProjectilePos)})) : Layout({kClips, Node(part::Magazine)}, 1);
        case ScriptKind::Thumper:
            return fps ? Layout({kClips, Node(part::ShellPos), Node(part::Muzzle), Node(part::Muzzle2),
                                 Node(part::ShellLeft), Node(part::ShellRight)})
                       : Layout({kClips});
        case ScriptKind::Shield:
            return fps ? Layout(Join(shooter, {Node(part::Shield)})) : Layout({kClips, Node(part::Shield)}, 1, true);
        case ScriptKind::RPG:
            return fps ? Layout({kClips, Node(part::ProjectilePos), Node(part::Muzzle), Node(part::Rocket)})
                       : Layout({kClips, Node(part::Rocket)}, 1);
        case ScriptKind::Pulser:
            return fps ? Layout({kClips, Node(part::ProjectilePos), Node(part::Muzzle)})
                       : Layout({kClips, Node(part::Magazine)}, 1);
        case ScriptKind::Bow:
        case ScriptKind::Crossbow:
            return fps ? Layout({kClips, Node(part::ProjectilePos), Node(part::Arrow)})
                       : Layout({kClips, Node(part::Arrow)});
        case ScriptKind::Remoter:
            // The third-person remoter lists no clip player, so its bomb is entry 0 and the left
            // hand points there.
            return fps ? Layout({kClips, Node(part::BombPosition), Node(part::Bomb)})
                       : Layout({Node(part::Bomb)}, 0, true);
        case ScriptKind::ThrowGrenade:
            return Layout({kClips});
        case ScriptKind::Knife:
        case ScriptKind::BaseballBat:
            // The body's copy swings with the chest layer and reads nothing of its model.
            return fps ? Layout({kClips}) : Layout({});
    }
    return {};
}

// A row named X gives "XPrefab" for the body and "XPrefabFPS" for the player's own view. The
// template and its registration both use this function, so the two names always agree.
std::string ModelName(std::string_view gun, bool fps) { return std::string(gun) + "Prefab" + (fps ? "FPS" : ""); }

SceneObject& MuzzleFlash(SceneObject& parent, const std::string& name, float size) {
    SceneObject& flash = SceneObject::Create(name, &parent.GetTransform());
    // Seen from behind the gun: a star of flat petals spread across the bore, long and short in turn,
    // round a small hot core, with a tongue of fire ahead of the muzzle; additive light, and the
    // scripts spin it about Z so that no two shots look the same.
    std::vector<kit::MeshPart> parts;
    const Color petal = Color::Hex(0xe8741c), tip = Color::Hex(0xc2461a), core = Color::Hex(0xffd884);
    constexpr int kPetals = 8;
    constexpr float kFlat = 0.3f;  ///< a petal's thickness along the bore, as a share of its width
    // Eight petals 45 degrees apart, beginning at 22.5, with the even ones long. At a size of 0.14
    // the long ones measure 0.112 and the short ones 0.063.
    for (int i = 0; i < kPetals; ++i) {
        const bool longPetal = i % 2 == 0;
        const float length = size * (longPetal ? 0.8f : 0.45f);
        parts.push_back(
            {kit::Cone(size * (longPetal ? 0.14f : 0.1f), length, 4, longPetal ? petal : tip),
             engine::Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 360.f / kPetals * i + 22.5f), {1, 1, kFlat})});
    }
    // The quarter turn about X lays the cone along the bore, pointing ahead.
    parts.push_back({kit::Cone(size * 0.2f, size * 1.1f, 6, petal),
                     engine::Matrix4x4::TRS({}, Quaternion::Euler(90, 0, 0), {1, 1, 1})});
    parts.push_back({kit::Sphere(size * 0.16f, 8, 5, core), engine::Matrix4x4::Identity()});
    Draw(flash, kit::Merge(parts), std::make_shared<engine::Material>(engine::ShaderKind::Additive));
    // The flash hides itself 0.05 s after a shot shows it.
    flash.AddComponent<::weapons::MuzzleControl>();
    // Starts hidden, so that a gun just taken in hand shows no flash before its first shot.
    flash.SetActive(false);
    return flash;
}

// The order of the steps matters: groups first, then points, then the scope that needs both, and
// the references last, when every name they ask for is in the map.
std::unique_ptr<SceneObject> BuildGunModel(const GunRow& row, bool fps) {
    GunShape shape = BuildShape(row);
    auto root = SceneObject::CreateTemplate(ModelName(row.name, fps));
    auto& clips = root->AddComponent<engine::Animation>();
    // Clips run only when something plays them by name, so a new model simply rests.
    clips.playAutomatically = false;
    for (auto& c : MakeClips(row, shape, fps)) clips.AddClip(c);
    auto& data = root->AddComponent<::weapons::GunData>();
    if (row.script == ScriptKind::BaseballBat) root->AddComponent<::weapons::BaseballBatHelper>();
    // The clip paths begin with this name, so renaming it would cut the clips off from the parts.
    SceneObject& pivot = Child(root->GetTransform(), "Pivot");

    // Finds a node by name, for parents, the scope and the layout. Groups and points share the
    // map, so a name used twice would leave only the later node to be found.
    std::map<std::string, SceneObject*> nodes;
    for (const ShapeGroup& g : shape.Groups()) {
        const ShapeGroup* parent = shape.Find(g.parent);
        // The parent's node must exist already, so the shape has to list a parent before its
        // children; otherwise at() throws.
        Transform& under = parent ? nodes.at(parent->name)->GetTransform() : pivot.GetTransform();
        Vector3 origin = parent ? parent->pivot : Vector3::Zero();
        Quaternion frame = parent ? Quaternion::Inverse(parent->turn) : Quaternion::Identity();
        // The same conversion from model space to parent space as the rest pose in the clips, so a
        // key without an offset leaves the part exactly here.
        SceneObject& o = Child(under, g.name, frame * (g.pivot - origin), frame * g.turn);
        // A group without pieces still gets a node, which clips can move and other groups can hang
        // from.
        if (!g.parts.empty()) Draw(o, GroupMesh(g), FinishMaterial(g.finish));
        nodes[g.name] = &o;
    }
    for (const ShapePoint& p : shape.Points()) {
        bool flash = fps && (p.name == part::Muzzle || p.name == part::Muzzle2);
        // A first-person muzzle point is the flash itself: the scripts show it for a shot.
        SceneObject& o = flash ? MuzzleFlash(pivot, p.name, row.look.family == Family::Pistol ? 0.09f : 0.14f)
                               : Child(pivot.GetTransform(), p.name);
        // Points hang straight under the pivot, so their model-space pose is already local. They
        // follow the gun as a whole but not a moving group such as the slide.
        o.GetTransform().SetLocalPosition(p.at);
        o.GetTransform().SetLocalRotation(p.turn);
        nodes[p.name] = &o;
    }
    if (fps && nodes.count(part::Scope)) {
        // The aiming lens shows what a narrow camera at the objective sees.
        auto picture = std::make_shared<engine::RenderTexture>(kScopePicture, kScopePicture);
        // A first-person shape with a scope must have this point too, as the result is used
        // without a test.
        const ShapePoint* view = shape.FindPoint("ScopeView");
        Transform& lens = nodes.at(part::Scope)->GetTransform();
        // Placed relative to the lens, so the camera follows the scope wherever the clips take the
        // gun.
        SceneObject& eye = Child(lens, kScopeCamera, view->at - shape.Find(part::Scope)->pivot);
        auto& cam = eye.AddComponent<engine::Camera>();
        // A field of just 8 degrees is what magnifies the picture.
        cam.fieldOfView = 8;
        cam.nearClipPlane = 0.2f;
        cam.depth = -5;
        cam.targetTexture = picture;
        nodes[kScopeCamera] = &eye;
        auto glass = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
        glass->mainTexture = picture;
        // Replaces the shared finish material that Draw gave the lens. The new material belongs to
        // this model alone, so no other part shows the picture. The lens must have pieces, or
        // there would be no renderer here.
        lens.Object().GetComponent<engine::MeshRenderer>()->SetSharedMaterial(glass);
    }
    // Hidden groups stay in the map, so the layout can still refer to them and a script can show
    // them later.
    for (const ShapeGroup& g : shape.Groups())
        if (g.hidden) nodes.at(g.name)->SetActive(false);

    ModelLayout layout = LayoutOf(row.script, fps);
    for (const ModelRef& r : layout.refs) {
        switch (r.kind) {
            case RefKind::ClipPlayer:
                data.gunReferences.emplace_back(&clips);
                break;
            case RefKind::Node:
                // at() throws if the shape has no such part, so a new entry in LayoutOf needs a
                // matching group or point in each gun that uses the script.
                data.gunReferences.emplace_back(&nodes.at(r.name)->GetTransform());
                break;
            case RefKind::Camera:
                data.gunReferences.emplace_back(nodes.at(r.name)->GetComponent<engine::Camera>());
                break;
        }
    }
    if (layout.leftHandIndex >= 0) data.leftHandElementIndex = layout.leftHandIndex;
    // Runs last because it walks the finished tree; a part added after it would keep its old
    // layer.
    if (fps) DrawWithWeaponCamera(*root);
    return root;
}

void DrawWithWeaponCamera(SceneObject& held) {
    // The hidden groups and the muzzle flash are already inactive at this point, and they need the
    // layer as well for when they are shown.
    for (engine::Renderer* r : held.GetComponentsInChildren<engine::Renderer>(true)) {
        SceneObject& o = r->Object();
        // Objects with a collider keep the layer they have, and with it whatever their collisions
        // depend on.
        if (!o.GetComponent<engine::Collider>()) o.SetLayer(foundation::Constants::kFirstPersonWeaponLayer);
    }
}

void RegisterGunModels(engine::Device& device) {
    // The builder keeps the gun's name and the view rather than the row, and looks the row up
    // again each time a model is built.
    for (const GunRow& row : Guns())
        for (bool fps : {false, true})
            device.Assets().RegisterTemplate(ModelName(row.name, fps),
                                             [name = row.name, fps] { return BuildGunModel(*FindGun(name), fps); });
}

}  // namespace content::weapons
