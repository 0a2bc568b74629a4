#include "content/player/avatar_templates.h"

#include <algorithm>
#include <cmath>

#include "content/hud/match_hud.h"
#include "content/player/avatar_layers.h"
#include "content/player/soldier_looks.h"
#include "content/player/soldier_rig.h"
#include "content/weapons/effects.h"
#include "content/weapons/gun_models.h"
#include "content/weapons/gun_objects.h"
#include "engine/audio/audio_source.h"
#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/synth.h"
#include "engine/kit/texture_kit.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/anim/animator.h"
#include "engine/anim/aim_ik.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bots/bot_brain.h"
#include "game/economy/player_customization.h"
#include "game/hud/crosshair.h"
#include "game/hud/mini_map.h"
#include "game/hud/player_ui_manager.h"
#include "game/match/event_register.h"
#include "game/match/game_play_event_sync.h"
#include "game/net/transform_sync.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_wall_clearance.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/player/player_detector.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_injector.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/player_rotation.h"
#include "game/player/player_view_manager.h"
#include "game/player/propack_effector.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/skinned_mesh_combiner.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace content::avatar {

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

/// Keeps an avatar's own colliders (bone hit shapes, ragdoll shapes, the view capsule, the aim
/// target) from blocking its own capsule mover, while they still block everyone else's.
class OwnCollidersApart : public engine::Behaviour {
public:
    void Awake() override {
        auto* mover = GetComponent<engine::CharacterController>();
        if (!mover) return;
        for (engine::Collider* c : Object().GetComponentsInChildren<engine::Collider>(true))
            if (c != mover) engine::Physics::IgnoreCollision(*mover, *c);
    }
};

/// A white picture whose alpha `coverage` gives at each point (0..1 across, 0..1 up).
template <class F>
std::shared_ptr<engine::Texture> Drawn(int width, int height, F coverage) {
    auto t = std::make_shared<engine::Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, {1, 1, 1, coverage((x + 0.5f) / width, (y + 0.5f) / height)});
    t->Apply();
    return t;
}

/// A soft dark disc on the ground under the avatar.
SceneObject& Shadow(Transform& root) {
    SceneObject& o = Child(root, "Shadow", {0, 0.02f, 0});
    auto disc = engine::kit::Plane({1.1f, 1.1f});
    o.AddComponent<engine::MeshFilter>().sharedMesh = disc;
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Transparent, engine::Color{0, 0, 0, 0.45f});
    m->mainTexture = Drawn(64, 64, [](float x, float y) {
        float r = std::hypot(x - 0.5f, y - 0.5f) * 2;
        return std::clamp((1 - r) * 1.6f, 0.f, 1.f);
    });
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(m);
    return o;
}

/// The name label and arrow over other players, on a canvas of its own that the arrow switches.
player::PlayerIndicatorArrow& IndicatorArrow(Transform& root) {
    SceneObject& o = Child(root, "IndicatorArrow");
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = -10;  // under the HUD
    canvas.SetEnabled(false);
    o.AddComponent<engine::RectTransform>();
    SceneObject& arrow = Child(o.GetTransform(), "Arrow");
    auto& arrowRect = arrow.AddComponent<engine::RectTransform>();
    arrowRect.sizeDelta = {28, 20};
    auto& image = arrow.AddComponent<engine::Image>();
    // A downward arrow head.
    image.sprite = engine::kit::SpriteOf(
        Drawn(32, 24, [](float x, float y) { return std::abs(x - 0.5f) < y * 0.46f ? 1.f : 0.f; }));
    image.color = engine::Color::Red();
    // The label rides on the arrow, so that it stays over the avatar wherever the arrow goes.
    SceneObject& label = Child(arrow.GetTransform(), "Name");
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.sizeDelta = {220, 28};
    labelRect.anchoredPosition = {0, 26};
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 18;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    label.SetActive(false);
    auto& marker = o.AddComponent<player::PlayerIndicatorArrow>();
    marker.canvas = &canvas;
    marker.canvasRect = o.GetComponent<engine::RectTransform>();
    marker.arrowImage = &image;
    marker.playerName = &text;
    // The point just over the helmet; the arrow keeps a margin from the screen's edges.
    marker.target = &Child(root, "ArrowTarget", {0, kModelHeight + 0.25f, 0}).GetTransform();
    marker.minX = 0.04f;
    marker.maxX = 0.96f;
    marker.minY = 0.06f;
    marker.maxY = 0.92f;
    return marker;
}

constexpr std::uint32_t kFirstPersonWeaponMask = 1u << foundation::Constants::kFirstPersonWeaponLayer;

/// A camera rig on `o`: the view camera on the object itself and the weapon camera under it,
/// which draws the held weapons over the view, so that they never sink into a wall. Both start
/// switched off.
player::CameraController& Rig(SceneObject& o, float viewFieldOfView, float nearPlane, float weaponFieldOfView) {
    auto& view = o.AddComponent<engine::Camera>();
    view.fieldOfView = viewFieldOfView;
    view.nearClipPlane = nearPlane;
    view.cullingMask &= ~kFirstPersonWeaponMask;
    view.SetEnabled(false);
    SceneObject& w = Child(o.GetTransform(), "WeaponCamera");
    auto& weapon = w.AddComponent<engine::Camera>();
    weapon.fieldOfView = weaponFieldOfView;
    weapon.nearClipPlane = 0.02f;
    weapon.depth = 1;
    weapon.clearFlags = engine::CameraClearFlags::Depth;
    weapon.cullingMask = kFirstPersonWeaponMask;
    weapon.SetEnabled(false);
    auto& rig = o.AddComponent<player::CameraController>();
    rig.playerCamera = &view;
    rig.weaponCamera = &weapon;
    return rig;
}

/// Two footsteps a cycle, timed to the gait's clips, looping without a gap.
std::shared_ptr<engine::AudioClip> StepLoop(const char* name, float cycle, engine::synth::Surface surface, bool run,
                                            float gain) {
    engine::synth::Signal loop = engine::synth::Silence(cycle);
    engine::synth::Mix(loop, engine::synth::Footstep(surface, run, 3), gain, 0);
    engine::synth::Mix(loop, engine::synth::Footstep(surface, run, 4), gain * 0.9f, cycle / 2);
    loop.resize(static_cast<std::size_t>(cycle * engine::synth::kSampleRate));
    return engine::synth::ToClip(std::move(loop), name);
}

engine::AudioSource& Source(SceneObject& o) {
    auto& s = o.AddComponent<engine::AudioSource>();
    s.playOnAwake = false;
    s.spatialBlend = 1;
    s.minDistance = 4;
    s.maxDistance = 60;
    return s;
}

}  // namespace

AvatarTemplate BuildAvatarTemplate(bool bot) {
    AvatarTemplate a;
    a.root = SceneObject::CreateTemplate(bot ? kBotTemplate : kPlayerTemplate);
    SceneObject& root = *a.root;
    Transform& t = root.GetTransform();
    root.SetTag("Player");
    root.SetLayer(kPlayerLayer);
    // Both templates carry the local copy's scale, so every avatar stands 3.6 units tall.
    t.SetLocalScale(Vector3::One() * kAvatarScale);

    auto& mover = root.AddComponent<engine::CharacterController>();
    mover.SetHeight(kCapsuleHeight);
    mover.SetRadius(kCapsuleRadius);
    mover.SetCenter({0, kCapsuleHeight / 2, 0});
    mover.SetStepOffset(0.3f);
    auto& hub = root.AddComponent<player::PlayerManager>();
    auto& id = root.AddComponent<player::PlayerId>();
    auto& health = root.AddComponent<player::PlayerHealth>();
    auto& config = root.AddComponent<player::PlayerConfig>();
    auto& animation = root.AddComponent<player::PlayerAnimationController>();
    auto& propack = root.AddComponent<player::PropackEffector>();
    auto& awards = root.AddComponent<match::GamePlayEventSync>();
    auto& transformSync = root.AddComponent<net::TransformSync>();
    auto& weaponManager = root.AddComponent<::weapons::WeaponManager>();
    root.AddComponent<::weapons::BasicLauncherShooter>();
    auto& slots = root.AddComponent<::weapons::weaponselector>();
    auto& movement = root.AddComponent<player::playercontroller>();
    auto& steps = Source(root);
    auto& oneShots = Source(root);
    auto& turning = root.AddComponent<player::PlayerRotation>();
    auto& events = root.AddComponent<match::EventRegister>();
    auto& injector = root.AddComponent<player::PlayerInjector>();
    auto& views = root.AddComponent<player::PlayerViewManager>();
    // The body others shoot at while the first-person arms are shown in place of the body: on the
    // body layer, where shots and bots' lines of fire look for players.
    SceneObject& viewBody = Child(t, "ViewBody", {});
    viewBody.SetLayer(kBodyLayer);
    auto& viewCapsule = viewBody.AddComponent<engine::CapsuleCollider>();
    viewCapsule.SetRadius(kCapsuleRadius);
    viewCapsule.SetHeight(kCapsuleHeight);
    viewCapsule.SetCenter({0, kCapsuleHeight / 2, 0});
    // On: the first-person arms are the model in use when the avatar is made; the switch to the
    // body (remote copies, bots, the third-person view) turns it off.
    auto& boneColliders = root.AddComponent<player::PlayerBoneColliderManager>();
    auto& highlighter = root.AddComponent<player::PlayerHighlighter>();
    root.AddComponent<player::RendererVisibilityManager>();
    auto& detector = root.AddComponent<player::PlayerDetector>();
    auto& input = root.AddComponent<::weapons::WeaponsInputTrigger>();
    auto& minimapItems = root.AddComponent<hud::MinimapsItemsController>();
    auto& laser = root.AddComponent<::weapons::LaserBeam>();
    root.AddComponent<OwnCollidersApart>();

    // --- the avatar's own child objects ---------------------------------------------------
    SceneObject& shadow = Shadow(t);
    auto& minimapIcon = Child(t, "MinimapIcon").AddComponent<hud::MiniMapItem>();
    content::matchhud::BuildMinimapIcon(minimapIcon);
    auto& arrow = IndicatorArrow(t);
    SceneObject& pickup = Child(t, "PickupTrigger", {0, 1, 0});
    auto& pickupVolume = pickup.AddComponent<engine::SphereCollider>();
    pickupVolume.SetRadius(0.8f);
    pickupVolume.SetTrigger(true);
    auto& pickupResponse = pickup.AddComponent<player::PlayerCollisionResponse>();
    auto& ui = Child(t, "PlayerUi").AddComponent<hud::PlayerUiManager>();
    content::matchhud::BuildPlayerUi(ui, root);
    SceneObject& aimTarget = Child(t, "AimTarget", {0, 1.3f, 0});
    auto& aimShape = aimTarget.AddComponent<engine::CapsuleCollider>();
    aimShape.SetRadius(0.3f);
    aimShape.SetHeight(1.6f);
    SceneObject& eye = Child(t, "Eye", {0, kHeadHeight, 0.12f});

    // The pitch pivot is the head camera: the mover sets its height, the vertical look its pitch.
    // The first-person rig is the pivot itself, the third-person rig hangs behind the shoulder.
    SceneObject& pivot = Child(t, "PitchPivot", {0, kHeadHeight, 0});
    auto& pitch = pivot.AddComponent<player::PlayerVerticalRotation>();
    auto& fpsRig = Rig(pivot, 62, 0.05f, 60);
    engine::Camera& fpsView = *fpsRig.playerCamera;
    pivot.AddComponent<player::camerarotate>().SetEnabled(false);  // the weapons' recoil kick; reads the mouse when on
    SceneObject& tpsPivot = Child(pivot.GetTransform(), "ThirdPersonCamera", {0.55f, 0.25f, -2.4f});
    tpsPivot.GetTransform().SetLocalRotation(Quaternion::Euler(6, 0, 0));
    auto& tpsRig = Rig(tpsPivot, 60, 0.2f, 50);
    // Backed against a wall, the camera behind the shoulder stays on this side of it.
    auto& clearance = tpsPivot.AddComponent<player::CameraWallClearance>();
    clearance.rig = &tpsRig;
    clearance.layerMask = engine::LayerMask::GetMask(foundation::Constants::DefaultLayer);

    // --- the two character models ---------------------------------------------------------
    a.arms = BuildFirstPersonModel(pivot.GetTransform());
    a.body = BuildThirdPersonModel(t);
    for (auto [model, animator] :
         {std::pair{a.arms.object, a.arms.animator}, std::pair{a.body.object, a.body.animator}}) {
        auto& refs = model->AddComponent<economy::CharacterReferences>();
        refs.cameraTransform = &pivot.GetTransform();
        refs.weaponRootAnimator = animator;
        refs.playerAnimator = animator;
        refs.playerViewManager = &views;
    }
    auto& bodyAnimation = a.body.object->AddComponent<player::ThirdPersonAnimationController>();
    bodyAnimation.animator = a.body.animator;
    bodyAnimation.overrideController =
        std::dynamic_pointer_cast<engine::AnimatorOverrideController>(a.body.animator->RuntimeController());
    bodyAnimation.player = &hub;
    bodyAnimation.aimTargets = a.body.aimTargets;
    bodyAnimation.aimIk = a.body.aimIk;
    bodyAnimation.rightHandWeapons = a.body.rightHandWeapons;
    bodyAnimation.leftHandWeapons = a.body.leftHandWeapons;
    auto& ragdoll = a.body.object->AddComponent<player::RagdollController>();
    ragdoll.myAnimator = a.body.animator;
    for (engine::Collider* c : a.body.ragdollColliders) ragdoll.ragdollColliders.emplace_back(c);
    for (engine::Rigidbody* b : a.body.bodies) ragdoll.bodies.emplace_back(b);
    for (engine::Collider* c : a.body.boneColliders) boneColliders.boneColliders.emplace_back(c);
    boneColliders.player = &hub;

    // The outfit: its pieces, merged into one mesh once the equipped ones are chosen.
    auto& combiner = a.body.outfit->AddComponent<player::SkinnedMeshCombiner>();
    combiner.material = std::make_shared<engine::Material>(engine::ShaderKind::LitTextured);
    combiner.maxAtlasSize = 512;
    config.player = &hub;
    config.meshcombiner = &combiner;
    for (const ModelPiece& p : a.body.pieces) config.bodyItems.push_back({p.renderer, p.texturePrefix, p.item.itemId});

    for (engine::SceneObject* o : a.body.propackOn) propack.propackReplacementObjects.emplace_back(o);
    for (engine::SceneObject* o : a.body.propackOff) propack.propackRemovableObjects.emplace_back(o);
    propack.player = &hub;

    auto& visibility = *root.GetComponent<player::RendererVisibilityManager>();
    visibility.animator = a.body.animator;
    visibility.aimik = a.body.aimIk;
    visibility.player = &hub;
    highlighter.player = &hub;
    // A pale glow laid over the outfit while the spawn shield lasts.
    highlighter.meshHighlighter =
        std::make_shared<engine::Material>(engine::ShaderKind::Additive, engine::Color{0.35f, 0.45f, 0.55f, 1});
    detector.player = &hub;
    detector.mask = engine::LayerMask::GetMask("PlayerDetector", "Default");
    injector.player = &hub;
    injector.playerCollisionResponse = &pickupResponse;

    // --- references between the parts -----------------------------------------------------
    hub.fpsCamera = &fpsRig;
    hub.thirdPersonCamera = &tpsRig;
    hub.animationController = &animation;
    hub.playerHealth = &health;
    hub.fpsController = &movement;
    hub.playerId = &id;
    hub.weaponManager = &weaponManager;
    hub.miniMapItem = &minimapIcon;
    hub.minimapsItemsController = &minimapItems;
    hub.eventRegister = &events;
    hub.playerViewManager = &views;
    hub.playerRotation = &turning;
    hub.playerVerticalRotation = &pitch;
    hub.playercontroller_ = &movement;
    hub.aimTarget = &aimTarget.GetTransform();
    hub.head = a.body.head;
    hub.shadow = &shadow;
    hub.playerDetector = &detector;
    hub.playerUiManager = &ui;
    hub.playerIndicatorArrow = &arrow;
    hub.ragdollController = &ragdoll;
    hub.propackEffector = &propack;
    hub.playerConfig = &config;
    hub.playerCollisionResponse = &pickupResponse;
    hub.inputTrigger = &input;
    hub.playerBoneColliderManager = &boneColliders;
    hub.playerHighlighter = &highlighter;
    hub.gamePlayEventSync = &awards;
    hub.eyeTransform = &eye.GetTransform();

    id.player = &hub;
    health.playerManager = &hub;
    animation.playerManager = &hub;
    events.playerManager = &hub;
    events.transformSync = &transformSync;
    transformSync.playerManager = &hub;
    weaponManager.laserBeam = &laser;
    weaponManager.weaponselector = &slots;
    weaponManager.playerManager = &hub;
    slots.weaponManager = &weaponManager;
    input.playerManager = &hub;
    laser.raycastCamera = &fpsView;
    laser.playerManager = &hub;

    movement.playerManager = &hub;
    movement.controller = &mover;
    movement.inventory = &slots;
    movement.myAudioSource = &steps;
    movement.myAudioSource2 = &oneShots;
    movement.mycamera = &pivot.GetTransform();
    movement.recoilCamera = &pivot.GetTransform();
    movement.headAnimator = a.arms.animator;
    movement.weaponAnimator = a.arms.animator;
    // A jump speed of 8 against gravity 20 lifts the avatar 1.6 units, half its height.
    movement.jumpHeight = 8;
    // Head room is checked against the level, never against the avatar's own parts.
    movement.mask = engine::LayerMask::GetMask("Default");
    movement.walkloop = StepLoop("walk", 1.0f, engine::synth::Surface::Concrete, false, 1);
    movement.runloop = StepLoop("run", 0.7f, engine::synth::Surface::Concrete, true, 1);
    movement.crouchloop = StepLoop("crouch", 1.15f, engine::synth::Surface::Sand, false, 0.5f);
    movement.climbloop = StepLoop("climb", 1.0f, engine::synth::Surface::Metal, false, 0.8f);
    movement.jumpclip = engine::synth::ToClip(engine::synth::Jump(7), "jump");
    movement.landclip = engine::synth::ToClip(engine::synth::Land(7), "land");
    turning.playerManager = &hub;
    turning.playerVerticalRotation = &pitch;

    views.fpsCharacter = a.arms.object;
    views.thirdPersonCharacter = a.body.object;
    // One model shows at a time: the arms are current when the avatar is made; remote copies and
    // bots switch to the body at start-up and lose the arms, the local player when its view does.
    views.currentActiveCharacter = a.arms.object;
    a.body.object->SetActive(false);
    views.thirdPersonAnimationController = &bodyAnimation;
    views.capsuleCollider = &viewCapsule;
    views.playerManager = &hub;

    // The hit-scan shooters, one on each view's camera: a gun fires through the one of its view.
    auto& launcher = *root.GetComponent<::weapons::BasicLauncherShooter>();
    engine::Device& device = engine::Device::Current();
    auto firer = [&](SceneObject& cameraObject) -> ::weapons::raycastfire& {
        auto& f = cameraObject.AddComponent<::weapons::raycastfire>();
        f.mask = engine::LayerMask::GetMask("Default", "Body");
        f.basicLauncherShooter = &launcher;
        f.impactnormal = device.Assets().LoadTemplate(content::weapons::kImpactWall);
        f.impactblood = device.Assets().LoadTemplate(content::weapons::kImpactBlood);
        f.impactmelee = device.Assets().LoadTemplate(content::weapons::kImpactMelee);
        f.bulletTracer = device.Assets().LoadTemplate(content::weapons::kBulletTracer);
        return f;
    };
    ::weapons::raycastfire& fpsFirer = firer(pivot);
    ::weapons::raycastfire& thirdPersonFirer = firer(tpsPivot);
    // The crosshair (made with the avatar's HUD pieces) follows the shots of both.
    if (auto* crosshair = root.GetComponentInChildren<hud::CrosshairController>(true)) {
        crosshair->fpsRaycastfire = &fpsFirer;
        crosshair->tpsRaycastfire = &thirdPersonFirer;
    }
    launcher.playerManager = &hub;
    slots.basicLauncherShooter = &launcher;

    // Every weapon twice, first person in the arms' hand and third person in the body's, the frag
    // grenade with its register among them.
    content::weapons::GunObjectParts guns;
    guns.fpsHand = a.arms.rightHandWeapons;
    guns.thirdPersonHand = a.body.rightHandWeapons;
    guns.thirdPersonLeftHand = a.body.leftHandWeapons;
    guns.slots = &slots;
    guns.weaponManager = &weaponManager;
    guns.inputTrigger = &input;
    guns.fpsFirer = &fpsFirer;
    guns.thirdPersonFirer = &thirdPersonFirer;
    guns.player = &hub;
    guns.fpsCamera = &pivot.GetTransform();
    guns.fpsWeaponCamera = fpsRig.weaponCamera.Get();
    content::weapons::AddGunObjects(guns);
    content::weapons::DrawWithWeaponCamera(*a.arms.object);
    // Bots see every avatar, the player's too: each registers its chest, inside the aim target's
    // capsule, as the point to look and fire at.
    auto& targeting = root.AddComponent<bots::TargetScript>();
    targeting.playerManager = &hub;
    targeting.targetObjectTransform = &aimTarget.GetTransform();
    targeting.myLOSTarget = &aimTarget.GetTransform();
    targeting.eyeTransform = &eye.GetTransform();
    return a;
}

namespace {

economy::ItemFunctions EffectKind(const engine::DataNode& node) {
    static const std::pair<const char*, economy::ItemFunctions> kinds[] = {
        {"ppDamMinus", economy::ItemFunctions::ppDamMinus},
        {"headDamMinus", economy::ItemFunctions::headDamMinus},
        {"extraMedkit", economy::ItemFunctions::extraMedkit},
        {"extraGrenades", economy::ItemFunctions::extraGrenades},
        {"healthPlus", economy::ItemFunctions::healthPlus},
        {"armourHealthPlus", economy::ItemFunctions::armourHealthPlus},
        {"damageMinus", economy::ItemFunctions::damageMinus},
        {"extraC4", economy::ItemFunctions::extraC4},
        {"speedPlus", economy::ItemFunctions::speedPlus},
        {"headDamMinusAfterKill", economy::ItemFunctions::headDamMinusAfterKill},
        {"healthAddPerKill", economy::ItemFunctions::healthAddPerKill},
        {"damageMinusAfterKill", economy::ItemFunctions::damageMinusAfterKill},
    };
    std::string name = node.String();
    for (auto& [text, kind] : kinds)
        if (name == text) return kind;
    node.Fail("unknown item effect \"" + name + "\"");
}

/// The character item catalogue from assets/player/outfit_items.json.
std::shared_ptr<economy::PlayerCustomizableItemsHolder> LoadItemCatalogue() {
    engine::DataNode file = engine::DataNode::Load("player/outfit_items.json");
    auto catalogue = std::make_shared<economy::PlayerCustomizableItemsHolder>();
    for (const engine::DataNode& node : file["items"].Items()) {
        economy::PlayerCustomizableItem item;
        int id = node.Int("id");
        if (id < 0 || id > 255) node["id"].Fail("an item id is a byte");
        item.itemId = static_cast<std::uint8_t>(id);
        item.name = node.String("name");
        item.price = node.Float("price");
        if (item.price < 0) node["price"].Fail("a price is not negative");
        std::string category = node.String("category");
        if (category == "body")
            item.category = economy::ItemCategory::body;
        else if (category == "head")
            item.category = economy::ItemCategory::head;
        else if (category == "pant")
            item.category = economy::ItemCategory::pant;
        else
            node["category"].Fail("a category is body, head or pant");
        for (const engine::DataNode& effect : node["effects"].Items())
            item.functions.push_back({EffectKind(effect["kind"]), effect.Float("value"), effect.Float("time"),
                                      effect.Float("shown"), effect.String("text")});
        catalogue->playerCustomizableItemList.push_back(std::move(item));
    }
    return catalogue;
}

}  // namespace

void RegisterAvatars(engine::Device& device) {
    engine::DeviceScope scope(device);
    InstallAvatarLayers();
    RegisterLooks(device);
    device.Assets().Register(kItemCatalogue, []() -> std::shared_ptr<engine::Asset> { return LoadItemCatalogue(); });
    device.Assets().RegisterTemplate(kPlayerTemplate, [] { return BuildAvatarTemplate(false).root; });
    device.Assets().RegisterTemplate(kBotTemplate, [] { return BuildAvatarTemplate(true).root; });
    device.Assets().RegisterTemplate(kTextureReferences, [] {
        // The character screen's skins by name, one per scheme.
        auto root = engine::SceneObject::CreateTemplate(kTextureReferences);
        auto& refs = root->AddComponent<player::TextureReferencesByName>();
        for (int n = 1; n <= kSchemeCount; ++n)
            refs.m_texturesList.push_back(
                {LookPrefix(Look::Undersuit) + std::to_string(n), PaintLook(Look::Undersuit, n)});
        return root;
    });
}

}  // namespace content::avatar
