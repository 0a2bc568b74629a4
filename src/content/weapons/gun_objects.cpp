#include "content/weapons/gun_objects.h"

#include <string>

#include "content/weapons/chest_layer.h"
#include "content/weapons/gun_clips.h"
#include "content/weapons/gun_models.h"
#include "content/weapons/gun_shapes.h"
#include "content/weapons/gun_sounds.h"
#include "content/weapons/projectiles.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/foundation/constants.h"
#include "game/match/event_register.h"
#include "game/player/player_manager.h"
#include "game/player/player_view_manager.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/gun_models.h"
#include "game/weapons/scripts/baseball_bat.h"
#include "game/weapons/scripts/blaster.h"
#include "game/weapons/scripts/bow.h"
#include "game/weapons/scripts/crossbow.h"
#include "game/weapons/scripts/generic_shooter.h"
#include "game/weapons/scripts/knife.h"
#include "game/weapons/scripts/machinegun.h"
#include "game/weapons/scripts/minigun.h"
#include "game/weapons/scripts/pulse_pistol.h"
#include "game/weapons/scripts/remoter.h"
#include "game/weapons/scripts/revolver.h"
#include "game/weapons/scripts/shotgun.h"
#include "game/weapons/scripts/slugger.h"
#include "game/weapons/scripts/rpg.h"
#include "game/weapons/scripts/shield.h"
#include "game/weapons/scripts/sniper.h"
#include "game/weapons/scripts/thumper.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace content::weapons {

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using ::weapons::CharacterType;

/// The aim laser seen from a third-person muzzle: a thin red beam straight ahead.
constexpr float kLaserLength = 40;  ///< in the hand's units

SceneObject& Node(Transform& parent, const std::string& name, Vector3 at) {
    auto& o = SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

Vector3 PointOf(const GunShape& shape, const char* name, Vector3 otherwise = {}) {
    const ShapePoint* p = shape.FindPoint(name);
    return p ? p->at : otherwise;
}

SceneObject& Laser(Transform& gun, Vector3 at) {
    SceneObject& o = Node(gun, "LaserDrawer", at);
    auto& beam = Node(o.GetTransform(), "Beam", {0, 0, kLaserLength / 2});
    beam.AddComponent<engine::MeshFilter>().sharedMesh =
        engine::kit::Box({0.004f, 0.004f, kLaserLength}, engine::Color::Hex(0xff3020));
    beam.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Additive, engine::Color{1, 1, 1, 0.7f}));
    o.SetActive(false);  // the gun's initialisation switches it on
    return o;
}

/// The points a third-person script fires from, under its gun object.
GunObjectNodes ThirdPersonNodes(const GunRow& row, SceneObject& gun, const GunObjectParts& parts) {
    GunShape shape = BuildShape(row);
    Transform& t = gun.GetTransform();
    Vector3 muzzle = PointOf(shape, part::Muzzle);
    GunObjectNodes n;
    if (shape.FindPoint(part::Muzzle)) {
        n.muzzle = &MuzzleFlash(gun, "Muzzle", row.look.family == Family::Pistol ? 0.09f : 0.14f);
        n.muzzle->GetTransform().SetLocalPosition(muzzle);
    }
    n.projectilePos = &Node(t, "ProjectilePos", PointOf(shape, part::ProjectilePos, muzzle)).GetTransform();
    n.shellPos = &Node(t, "ShellPos", PointOf(shape, part::ShellPos)).GetTransform();
    if (row.type == ::weapons::WeaponType::Range) n.laserDrawer = &Laser(t, muzzle);
    if (LayoutOf(row.script, false).leftHandIndex >= 0 && parts.thirdPersonLeftHand)
        n.gunClipTransform = &Node(*parts.thirdPersonLeftHand, row.name + "Clip", {}).GetTransform();
    return n;
}

/// Reports the view's pulse-pistol shots to the menu hub; the third-person object, made after the
/// first-person one, links the two helpers to both copies.
void AddPulsePistolHelper(const GunRow& row, SceneObject& gun, CharacterType view, const GunObjectParts& parts) {
    auto& helper = gun.AddComponent<::weapons::PulsePistolHelper>();
    helper.isFps = view == CharacterType::FPS;
    helper.player = parts.player;
    if (helper.isFps) {
        helper.pulser = gun.GetComponent<::weapons::pulser>();
        return;
    }
    helper.pulserThirdPerson = gun.GetComponent<::weapons::pulserThirdPerson>();
    Transform* fps = parts.fpsHand ? parts.fpsHand->Find(row.name + "FPS") : nullptr;
    auto* twin = fps ? fps->Object().GetComponent<::weapons::PulsePistolHelper>() : nullptr;
    if (!twin) return;
    helper.pulser = twin->pulser;
    twin->pulserThirdPerson = helper.pulserThirdPerson;
}

/// The collider that stops shots at the raised or lowered shield, on the layer of hit shapes: a
/// plate `size` big whose middle is `at` from the handle the hand holds (`mount`).
engine::BoxCollider& AddShieldGuard(Transform& mount, Vector3 at, Vector3 size) {
    SceneObject& guard = Node(mount, "ShieldGuard", at);
    guard.SetTag(std::string(foundation::Constants::ShieldTag));
    guard.SetLayer(foundation::Constants::kBodyLayer);
    auto& plate = guard.AddComponent<engine::BoxCollider>();
    plate.SetSize(size);
    return plate;
}

/// The drawn plate's middle and size, from the handle.
constexpr Vector3 kShieldPlate{0.02f, 0.04f, 0.07f}, kShieldPlateSize{0.56f, 0.92f, 0.036f};
/// In first person the plate is drawn for the eye: held to the left and, raised, before the face.
/// The body it guards stands behind it, so the plate that stops shots (shown while raised) is as
/// wide but stands over the body's middle and reaches further down.
constexpr Vector3 kFirstPersonGuard{0.15f, -0.09f, 0.07f}, kFirstPersonGuardSize{0.56f, 1.18f, 0.036f};

/// Gives the script its projectile template at its first shot: most avatars never fire these
/// guns, and building a template draws on the device's random numbers, which a match of bots
/// should not see move for a gun nobody uses.
void TakeProjectileAtFirstShot(::weapons::ProjectileScript& script, const char* path) {
    script.projectileSource = [path]() -> SceneObject* {
        engine::Device* device = engine::Device::CurrentOrNull();
        return device ? device->Assets().LoadTemplate(path) : nullptr;
    };
}

SceneObject& GunObject(const GunRow& row, CharacterType view, Transform& hand, const GunObjectParts& parts,
                       ::weapons::WeaponCommonProperties*& hubOut) {
    const bool fps = view == CharacterType::FPS;
    SceneObject& gun = SceneObject::Create(row.name + (fps ? "FPS" : "ThirdPerson"), &hand);
    if (fps) {
        gun.GetTransform().SetLocalPosition(FirstPersonHold(row));
        gun.GetTransform().SetLocalRotation(FirstPersonTurn(row));
    }
    GunObjectNodes nodes = fps ? GunObjectNodes{} : ThirdPersonNodes(row, gun, parts);

    auto& hub = gun.AddComponent<::weapons::WeaponCommonProperties>();
    hub.weaponName = row.name;
    hub.weaponType = row.type;
    hub.laserDrawer = nodes.laserDrawer;
    hub.supportedCameraModes = {player::CameraMode::FPS, player::CameraMode::ThirdPerson, player::CameraMode::TopView};
    // Without the limit the remote charge would never offer its detonate button.
    hub.usageLimitApplied = row.script == ScriptKind::Remoter;
    hub.reloadTime = ReloadBarSeconds(row);

    auto& loader = gun.AddComponent<::weapons::GunPrefabInstantiator>();
    loader.characterType = view;
    loader.parent = &hand;
    loader.weaponCommonProperties = &hub;
    ModelLayout layout = LayoutOf(row.script, fps);
    loader.createLeftHandClip = !fps && layout.leftHandIndex >= 0;
    loader.destroyDefaultClip = loader.createLeftHandClip && layout.destroyOriginal;
    hub.initializationEvent.Add(&loader, &::weapons::GunPrefabInstantiator::GunInitializationCallback);
    // The left hand's holder (loose magazine, spare rocket, shield, charge) hangs in the hand only
    // while its gun is out.
    if (nodes.gunClipTransform && parts.thirdPersonLeftHand) {
        auto& holder = gun.AddComponent<::weapons::GunClipHandler>();
        holder.gunClipContainer = nodes.gunClipTransform;
        holder.parent = parts.thirdPersonLeftHand;
        holder.weaponCommonProperties = &hub;
        hub.initializationEvent.Add(&holder, &::weapons::GunClipHandler::GunInitializationEventListener);
    }

    AttachScript(row.script, gun, view, {row, parts, nodes});

    // The remote bomb's register also joins the player, the round, the remote fire button and the HUD.
    auto& events = row.script == ScriptKind::Remoter ? gun.AddComponent<::weapons::RemoterEventRegister>()
                                                     : gun.AddComponent<::weapons::WeaponEventsRegister>();
    if (auto* remote = dynamic_cast<::weapons::RemoterEventRegister*>(&events)) {
        remote->isFPS = fps;
        remote->player = parts.player;
        if (auto* script = gun.GetComponent<::weapons::remoter>()) script->remoterEventRegister = remote;
    }
    events.weaponManager = parts.weaponManager;
    events.inputTrigger = parts.inputTrigger;
    events.weaponCommonProperties = &hub;

    // The HUD's aim and reload buttons: hidden while these guns are out, unless they aim (the
    // knife's aim changes its grip).
    const ScriptKind s = row.script;
    if (s == ScriptKind::RPG || s == ScriptKind::Bow || s == ScriptKind::Crossbow || s == ScriptKind::Shield ||
        s == ScriptKind::Minigun || s == ScriptKind::Remoter || s == ScriptKind::Pulser || s == ScriptKind::Knife ||
        s == ScriptKind::BaseballBat) {
        auto& aim = gun.AddComponent<::weapons::AimHelper>();
        aim.player = parts.player;
        aim.disableAimButton =
            !(s == ScriptKind::Bow || s == ScriptKind::Shield || s == ScriptKind::Minigun || s == ScriptKind::Knife);
        aim.disableReloadButton = !(s == ScriptKind::Shield || s == ScriptKind::Minigun);
        if (auto* bow = gun.GetComponent<::weapons::bow>()) bow->aimHelper = &aim;
        if (auto* remote = gun.GetComponent<::weapons::remoter>()) remote->aimHelper = &aim;
        if (auto* swung = gun.GetComponent<::weapons::SwingWeapon>()) swung->aimHelper = &aim;
    }
    if (s == ScriptKind::Pulser) AddPulsePistolHelper(row, gun, view, parts);
    if (s == ScriptKind::RPG) gun.AddComponent<::weapons::RPGHelper>().player = parts.player;
    gun.SetActive(false);
    hubOut = &hub;
    return gun;
}

}  // namespace

float ReloadBarSeconds(const GunRow& row) { return row.reload; }

Vector3 FirstPersonHold(const GunRow& row) {
    switch (row.look.family) {
        case Family::Pistol:
        case Family::Revolver:
        case Family::Pulse:
        case Family::Shield:
        case Family::Grenade:
        case Family::Charge:
            return {-0.05f, 0.11f, 0.1f};
        case Family::Bow:
            return {-0.06f, 0.12f, 0.12f};
        case Family::Knife:
            return {0.05f, 0.08f, 0.24f};
        case Family::Bat:
            return {0.1f, 0.02f, 0.1f};
        default:
            return {};
    }
}

engine::Quaternion FirstPersonTurn(const GunRow& row) {
    switch (row.look.family) {
        case Family::Knife:  // the point a little up and in, towards the middle of the view
            return engine::Quaternion::Euler(-8, -6, 0);
        case Family::Bat:  // back over the right shoulder, leaning out of the view
            return engine::Quaternion::Euler(-25, 0, -30);
        default:
            return engine::Quaternion::Identity();
    }
}

/// What every script built on the common shape is wired with: the view's shooter, the slots, the
/// climbing flag, the character animator, the gun's clip names and sounds, the points it fires
/// from and, in first person, the cameras and rest, aim and retract poses.
static void Configure(::weapons::WeaponScript& script, CharacterType view, const ScriptContext& context) {
    const GunRow& row = context.row;
    const GunObjectParts& parts = context.parts;
    const bool fps = view == CharacterType::FPS;
    script.weaponfirer = fps ? parts.fpsFirer : parts.thirdPersonFirer;
    script.inventory = parts.slots;
    if (parts.player) {
        script.playercontrol = parts.player->fpsController;
        if (player::PlayerViewManager* views = parts.player->playerViewManager.Get())
            script.thirdPersonAnimationController = views->thirdPersonAnimationController;
    }
    script.fireAnim = clip::Fire;
    script.reloadAnim = clip::Reload;
    script.readyAnim = clip::Ready;
    script.hideAnim = clip::Hide;
    script.fireSound = SoundId(row.name, "fire");
    script.readySound = SoundId(row.name, "ready");
    script.reloadSound = SoundId(row.name, "reload");
    // Pistols reach across a room, rifles across the maze.
    script.range = row.look.family == Family::Pistol ? 90.f : 160.f;
    if (fps) {
        script.recoilCamera = parts.fpsCamera;
        script.weaponcamera = parts.fpsWeaponCamera;
        // The weapon camera zooms with the view, so a held gun keeps its place on screen.
        script.weaponnormalFOV = script.normalFOV;
        script.weaponaimFOV = script.aimFOV;
        const Vector3 rest = FirstPersonHold(row);
        script.normalposition = rest;
        // A gun's sights come to the eye; a drawn bow stays beside the line of sight, which its
        // upright limbs would hide.
        script.aimposition =
            rest + (row.look.family == Family::Bow ? Vector3{0.03f, 0.01f, -0.02f} : Vector3{-0.09f, 0.035f, -0.02f});
        script.retractPos = rest + Vector3{0, -0.3f, -0.1f};
    } else {
        const GunObjectNodes& nodes = context.nodes;
        if (nodes.muzzle) script.muzzle = &nodes.muzzle->GetTransform();
        script.shellPos = nodes.shellPos;
        script.gunClipTransform = nodes.gunClipTransform;
        script.fireAnimationStateSpeed = FireStateSpeed(ShotCycle(row));
    }
}

/// A swung weapon takes the common wiring but keeps its own reach and plays only "Melee".
static void ConfigureSwing(::weapons::SwingWeapon& script, CharacterType view, const ScriptContext& context) {
    const float reach = script.range;
    Configure(script, view, context);
    script.range = reach;
    script.fireSound.clear();
    script.readySound.clear();
    script.reloadSound.clear();
    script.fireAnim.clear();
    script.reloadAnim.clear();
}

void AttachScript(ScriptKind kind, SceneObject& gun, CharacterType view, const ScriptContext& context) {
    // Each script is configured from the row (clip names of content/weapons/gun_clips.h, the sound
    // ids of gun_sounds.h, FireStateSpeed of chest_layer.h for the third-person state speed), the
    // context's firer, slots and player, and the third-person points of `context.nodes`.
    switch (kind) {
        case ScriptKind::ThrowGrenade: {
            auto& thrower = gun.AddComponent<::weapons::throwgrenade>();
            thrower.projectile = engine::Device::Current().Assets().LoadTemplate(kGrenade);
            thrower.player = context.parts.player;
            if (view == CharacterType::ThirdPerson) {
                // The body's hands are emptied while it throws.
                thrower.leftHandWeapons = context.parts.thirdPersonLeftHand;
                thrower.rightHandWeapons = context.parts.thirdPersonHand;
            }
            break;
        }
        case ScriptKind::GenericShooter: {
            auto& script = gun.AddComponent<::weapons::genericShooter>();
            script.characterType = view;
            Configure(script, view, context);
            break;
        }
        case ScriptKind::MachineGun: {
            ::weapons::machinegun& script = view == CharacterType::FPS
                                                ? gun.AddComponent<::weapons::machinegun>()
                                                : gun.AddComponent<::weapons::machinegunThirdPerson>();
            Configure(script, view, context);
            script.reload2Anim = clip::Reload2;
            script.reload2Sound = SoundId(context.row.name, "reload2");
            break;
        }
        case ScriptKind::Minigun: {
            ::weapons::minigun& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::minigun>()
                                                                    : gun.AddComponent<::weapons::minigunThirdPerson>();
            Configure(script, view, context);
            script.servosound = SoundId(context.row.name, "servo");
            break;
        }
        case ScriptKind::Sniper: {
            ::weapons::sniper& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::sniper>()
                                                                   : gun.AddComponent<::weapons::sniperThirdPerson>();
            Configure(script, view, context);
            script.ejectshellAnim = clip::Bolt;
            script.range = 300;
            break;
        }
        case ScriptKind::Revolver: {
            ::weapons::revolver& script = view == CharacterType::FPS
                                              ? gun.AddComponent<::weapons::revolver>()
                                              : gun.AddComponent<::weapons::revolverThirdPerson>();
            Configure(script, view, context);
            const std::string& name = context.row.name;
            script.toreloadAnim = clip::Open;
            script.toreloadSound = SoundId(name, "open");
            script.reloadonceAnim = clip::OneRound;
            script.reloadonceSound = SoundId(name, "oneRound");
            script.reloadlastAnim = clip::Close;
            script.reloadlastSound = SoundId(name, "close");
            std::string* chambers[] = {&script.reloadB1Anim, &script.reloadB2Anim, &script.reloadB3Anim,
                                       &script.reloadB4Anim, &script.reloadB5Anim, &script.reloadB6Anim};
            for (int n = 1; n <= 6; ++n) *chambers[n - 1] = clip::Chamber(n);
            script.revolverRuntimeAnimatorController = CharacterController(ChestVariant::Revolver);
            break;
        }
        case ScriptKind::Bow: {
            ::weapons::bow& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::bow>()
                                                                : gun.AddComponent<::weapons::bowThirdPerson>();
            Configure(script, view, context);
            script.aimAnim = clip::Aim;
            script.unaimAnim = clip::Unaim;
            script.aimSound = SoundId(context.row.name, "aim");
            script.projectile = engine::Device::Current().Assets().LoadTemplate(kArrow);
            if (view == CharacterType::ThirdPerson) script.projectilePos = context.nodes.projectilePos;
            break;
        }
        case ScriptKind::Remoter: {
            ::weapons::remoter& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::remoter>()
                                                                    : gun.AddComponent<::weapons::remoterThirdPerson>();
            Configure(script, view, context);
            script.placeAnim = clip::Place;
            script.placeSound = SoundId(context.row.name, "place");
            script.bombprefab = engine::Device::Current().Assets().LoadTemplate(kRemoteCharge);
            if (view == CharacterType::ThirdPerson) {
                // The charge rides in the left hand and is laid on the floor in front of the feet.
                script.handbomb = context.nodes.gunClipTransform;
                Transform& feet = context.parts.player ? context.parts.player->GetTransform() : gun.GetTransform();
                script.bombposition = &Node(feet, context.row.name + "BombPosition", {0, 0.05f, 0.7f}).GetTransform();
            }
            break;
        }
        case ScriptKind::Shotgun: {
            ::weapons::shotgun& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::shotgun>()
                                                                    : gun.AddComponent<::weapons::shotgunThirdPerson>();
            Configure(script, view, context);
            const std::string& name = context.row.name;
            script.pumpAnim = clip::Pump;
            script.toreloadAnim = clip::Open;
            script.reloadonceAnim = clip::OneRound;
            script.reloadlastAnim = clip::Close;
            script.pumpSound = SoundId(name, "pump");
            script.reloadonceSound = SoundId(name, "oneRound");
            script.reloadlastSound = SoundId(name, "close");
            script.shotgunRuntimeAnimatorController = CharacterController(ChestVariant::Shotgun);
            break;
        }
        case ScriptKind::Slugger: {
            ::weapons::slugger& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::slugger>()
                                                                    : gun.AddComponent<::weapons::sluggerThirdPerson>();
            Configure(script, view, context);
            if (view != CharacterType::FPS) script.projectilePos = context.nodes.projectilePos;
            break;
        }
        case ScriptKind::Blaster: {
            ::weapons::blaster& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::blaster>()
                                                                    : gun.AddComponent<::weapons::blasterThirdPerson>();
            Configure(script, view, context);
            script.pumpAnim = clip::Pump;
            script.pumpSound = SoundId(context.row.name, "pump");
            break;
        }
        case ScriptKind::Thumper: {
            ::weapons::Thumper& script = view == CharacterType::FPS ? gun.AddComponent<::weapons::Thumper>()
                                                                    : gun.AddComponent<::weapons::ThumperThirdPerson>();
            Configure(script, view, context);
            script.reload2Anim = clip::Reload2;
            script.reload2Sound = SoundId(context.row.name, "reload2");
            if (view != CharacterType::FPS) {
                // The left barrel flashes from the gun's muzzle, the right one from a flash of its own.
                script.muzzleLeft = script.muzzle;
                script.muzzle = nullptr;
                const GunShape shape = BuildShape(context.row);
                if (const ShapePoint* right = shape.FindPoint(part::Muzzle2)) {
                    SceneObject& flash = MuzzleFlash(gun, "Muzzle2", 0.14f);
                    flash.GetTransform().SetLocalPosition(right->at);
                    script.muzzleRight = &flash.GetTransform();
                }
            }
            break;
        }
        case ScriptKind::Shield: {
            const bool fps = view == CharacterType::FPS;
            ::weapons::shield& script =
                fps ? gun.AddComponent<::weapons::shield>() : gun.AddComponent<::weapons::shieldThirdPerson>();
            Configure(script, view, context);
            script.guardAnim = clip::Guard;
            script.unguardAnim = clip::Unguard;
            if (fps) {
                // The carrier's own device sees it in first person, where the bots' shots meet the
                // view's body shape: the guard stands on that shape's layer. It waits in the gun
                // until the shield model is made, and then rides on it while raised.
                SceneObject& guard =
                    AddShieldGuard(gun.GetTransform(), kFirstPersonGuard, kFirstPersonGuardSize).Object();
                guard.SetActive(false);
                script.shieldGuard = &guard.GetTransform();
                break;
            }
            auto& third = static_cast<::weapons::shieldThirdPerson&>(script);
            // The left hand's holder carries the shield model, not a magazine.
            third.gunClipTransform = nullptr;
            third.shieldInLeftHand = context.nodes.gunClipTransform;
            third.shieldAnimatorController = CharacterController(ChestVariant::Shield);
            if (Transform* mount = context.nodes.gunClipTransform) {
                // Counted among the carrier's hit shapes, so that it takes their layer (the
                // carrier's own shots pass through it; a dead carrier's stops nothing), and hidden
                // with the mount until the shield comes out.
                engine::BoxCollider& plate = AddShieldGuard(*mount, kShieldPlate, kShieldPlateSize);
                if (player::PlayerBoneColliderManager* bones =
                        context.parts.player ? context.parts.player->playerBoneColliderManager.Get() : nullptr)
                    bones->boneColliders.emplace_back(&plate);
                mount->Object().SetActive(false);
            }
            break;
        }
        case ScriptKind::RPG: {
            const bool fps = view == CharacterType::FPS;
            ::weapons::RPG& script =
                fps ? gun.AddComponent<::weapons::RPG>() : gun.AddComponent<::weapons::RPGThirdPerson>();
            Configure(script, view, context);
            TakeProjectileAtFirstShot(script, kRocket);
            if (fps) break;
            script.projectilePos = context.nodes.projectilePos;
            // The left hand's holder carries the spare rocket.
            script.gunClipTransform = nullptr;
            script.leftHandRocket = context.nodes.gunClipTransform;
            break;
        }
        case ScriptKind::Pulser: {
            const bool fps = view == CharacterType::FPS;
            ::weapons::pulser& script =
                fps ? gun.AddComponent<::weapons::pulser>() : gun.AddComponent<::weapons::pulserThirdPerson>();
            Configure(script, view, context);
            TakeProjectileAtFirstShot(script, kPulseBomb);
            if (!fps) script.projectilePos = context.nodes.projectilePos;
            break;
        }
        case ScriptKind::Knife: {
            const bool fps = view == CharacterType::FPS;
            ::weapons::knife& script =
                fps ? gun.AddComponent<::weapons::knife>() : gun.AddComponent<::weapons::knifeThirdPerson>();
            ConfigureSwing(script, view, context);
            script.fireAnimsA = KnifeSwings(true);
            script.fireAnimsB = KnifeSwings(false);
            script.readytoA = clip::Ready;
            script.switchA = clip::SwitchA;
            script.switchB = clip::SwitchB;
            script.hideA = clip::HideA;
            script.hideB = clip::HideB;
            if (!fps) script.knifeAnimatorController = CharacterController(ChestVariant::Knife);
            break;
        }
        case ScriptKind::BaseballBat: {
            const bool fps = view == CharacterType::FPS;
            ::weapons::baseballbat& script = fps ? gun.AddComponent<::weapons::baseballbat>()
                                                 : gun.AddComponent<::weapons::baseballbatThirdPerson>();
            ConfigureSwing(script, view, context);
            script.fireAnimsA = BatSwings();
            // The bat's chest layer swings forehand on "hit1" and backhand on "hit2".
            script.hitTriggers = {"hit1", "hit2"};
            if (!fps) script.baseballRuntimeAnimatorController = CharacterController(ChestVariant::Bat);
            break;
        }
        case ScriptKind::Crossbow: {
            const bool fps = view == CharacterType::FPS;
            ::weapons::crossbow& script =
                fps ? gun.AddComponent<::weapons::crossbow>() : gun.AddComponent<::weapons::crossbowThirdPerson>();
            Configure(script, view, context);
            TakeProjectileAtFirstShot(script, kArrow);
            if (!fps) script.projectilePos = context.nodes.projectilePos;
            break;
        }
    }
}

GunObjects AddGunObjects(const GunObjectParts& parts) {
    GunObjects out;
    ::weapons::throwgrenade* throwers[2] = {nullptr, nullptr};
    match::GrenadeEventRegister* registers[2] = {nullptr, nullptr};
    for (const GunRow& row : Guns()) {
        for (CharacterType view : {CharacterType::FPS, CharacterType::ThirdPerson}) {
            const bool fps = view == CharacterType::FPS;
            Transform* hand = fps ? parts.fpsHand : parts.thirdPersonHand;
            if (!hand) continue;
            ::weapons::WeaponCommonProperties* hub = nullptr;
            SceneObject& gun = GunObject(row, view, *hand, parts, hub);
            (fps ? out.fps : out.thirdPerson).push_back(&gun);
            if (parts.slots) (fps ? parts.slots->Weapons : parts.slots->thirdPersonWeapons).emplace_back(&gun);
            if (row.script == ScriptKind::ThrowGrenade) {
                throwers[fps ? 0 : 1] = gun.GetComponent<::weapons::throwgrenade>();
                auto& r = gun.AddComponent<match::GrenadeEventRegister>();
                r.isFps = fps;
                r.player = parts.player;
                registers[fps ? 0 : 1] = &r;
            }
        }
    }
    for (match::GrenadeEventRegister* r : registers) {
        if (!r) continue;
        r->throwgrenade = throwers[0];
        r->throwgrenadeThirdPerson = throwers[1];
    }
    // Every gun throws the frag grenade of its view; the remote bomb's registers know both scripts.
    ::weapons::remoter* remoters[2] = {nullptr, nullptr};
    for (int v = 0; v < 2; ++v) {
        if (throwers[v]) throwers[v]->grenadeEventRegister = registers[v];
        for (SceneObject* gun : v == 0 ? out.fps : out.thirdPerson) {
            if (auto* script = gun->GetComponent<::weapons::WeaponScript>()) script->grenadethrower = throwers[v];
            if (auto* remote = gun->GetComponent<::weapons::remoter>()) remoters[v] = remote;
        }
    }
    for (const std::vector<SceneObject*>* view : {&out.fps, &out.thirdPerson})
        for (SceneObject* gun : *view)
            if (auto* r = gun->GetComponent<::weapons::RemoterEventRegister>()) {
                r->remoter = remoters[0];
                r->remoterThirdPerson = dynamic_cast<::weapons::remoterThirdPerson*>(remoters[1]);
            }
    return out;
}

}  // namespace content::weapons
