/*
 * Builds the animator controller that moves a soldier's upper body for one kind of weapon, and
 * keeps it for reuse. CharacterController looks in its cache and on a miss calls Make, which takes
 * the legs layer and the parameters from the soldier's body controller and adds a chest layer of
 * states and transitions. ClipsOf supplies the clips for those states: some are the soldier's own,
 * the others are keyed by Posed as bends away from the first frame of the aim. FireStateSpeed
 * stands apart and turns a gun's shot interval into a speed for the fire state.
 */
#include "content/weapons/chest_layer.h"

#include <algorithm>
#include <map>

#include "content/player/soldier_animation.h"
#include "content/player/soldier_rig.h"
#include "content/weapons/gun_table.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/device.h"

namespace content::weapons {

namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameterType;
using engine::Quaternion;
using engine::Vector3;
using Clip = std::shared_ptr<AnimationClip>;
namespace bone = avatar::bone;

/// A turn added to one bone of the rest pose, in Euler degrees.
struct Bend {
    std::string_view bone;
    Vector3 euler;
};
using Bends = std::vector<Bend>;

/// The rest pose the weapon clips bend: the soldier's raised-rifle aim, its first key per bone.
std::map<std::string, Quaternion> RestPose() {
    std::map<std::string, Quaternion> pose;
    // Curves without rotation keys are left out, so a bend that names such a bone finds nothing to
    // turn in Posed and has no effect.
    for (const engine::BoneCurve& c : avatar::SoldierClip("Aim")->Curves())
        if (!c.rotation.empty()) pose[c.path] = c.rotation.front().value;
    return pose;
}

/// A clip through `keys` (time, bends from the rest); every bone of the rest pose is keyed at each
/// time so that the layer's mask is fully driven.
Clip Posed(const std::string& name, float length, bool loop, const std::vector<std::pair<float, Bends>>& keys) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(length);
    clip->SetWrapMode(loop ? engine::WrapMode::Loop : engine::WrapMode::Once);
    const auto rest = RestPose();
    for (const auto& [t, bends] : keys)
        for (const auto& [path, q] : rest) {
            // The bend is multiplied on the right, so it turns the bone about its own rested axes.
            // Each match starts again from q: two bends on one bone do not add up, the last one
            // counts.
            Quaternion turn = q;
            for (const Bend& b : bends)
                if (avatar::BonePath(b.bone) == path) turn = q * Quaternion::Euler(b.euler);
            clip->AddRotationKey(path, t, turn);
        }
    return clip;
}

// The chest leans one way while both upper arms turn the other, in fixed proportion to k: a kick
// of 6 gives the chest -6 degrees, the right arm 9 and the left arm 7.2.
Bends Kick(float k) {
    return {{bone::Chest, {-k, 0, 0}}, {bone::RightUpperArm, {k * 1.5f, 0, 0}}, {bone::LeftUpperArm, {k * 1.2f, 0, 0}}};
}

// The kick peaks at three tenths of the clip and is gone by its end: over 0.1 seconds it is full
// at 0.03. Starting and ending on the unbent pose lets one shot follow another without a jump.
Clip Fire(const std::string& name, float length, float kick) {
    return Posed(name, length, false, {{0, {}}, {length * 0.3f, Kick(kick)}, {length, {}}});
}

// The clip lasts 1.5 times kChestFireSeconds, which is 0.15 seconds, and its last key is written
// out as that number, so the key times must be changed together with the constant. The chest yaws
// to opposite sides for the two hands.
Clip OneHandFire(const std::string& name, bool left) {
    std::string_view arm = left ? bone::LeftUpperArm : bone::RightUpperArm;
    return Posed(name, kChestFireSeconds * 1.5f, false,
                 {{0, {}}, {0.04f, {{arm, {10, 0, 0}}, {bone::Chest, {-3, left ? 4.f : -4.f, 0}}}}, {0.15f, {}}});
}

/// Left hand to the vest and back (one round, one shell).
Clip OneRound(const std::string& name) {
    Bends reach{{bone::LeftUpperArm, {35, 0, -10}}, {bone::LeftLowerArm, {-30, 0, 0}}, {bone::Chest, {4, 0, 0}}};
    return Posed(name, 0.5f, false, {{0, {}}, {0.2f, reach}, {0.5f, {}}});
}

/// The closing move: the fore hand pumps back and forward.
Clip Close(const std::string& name) {
    Bends back{{bone::LeftUpperArm, {14, 0, 10}}, {bone::LeftLowerArm, {-20, 0, 0}}};
    return Posed(name, 0.45f, false, {{0, {}}, {0.18f, back}, {0.45f, {}}});
}

// The sign s mirrors only the sideways turns, so a backhand winds up on the side where the
// forehand strikes. A swing of 0.45 seconds is fully wound at 0.135, strikes at 0.27 and spends
// the remaining time coming back.
Clip Swing(const std::string& name, bool backhand, float length) {
    float s = backhand ? -1.f : 1.f;
    Bends wind{{bone::RightUpperArm, {-40, s * 30, 0}}, {bone::Chest, {0, s * 25, 0}}, {bone::Spine, {0, s * 10, 0}}};
    Bends strike{
        {bone::RightUpperArm, {30, -s * 40, 0}}, {bone::Chest, {4, -s * 30, 0}}, {bone::Spine, {0, -s * 12, 0}}};
    return Posed(name, length, false, {{0, {}}, {length * 0.3f, wind}, {length * 0.6f, strike}, {length, {}}});
}

// Two equal keys one second apart give a still pose that can loop for as long as the state lasts.
Clip Held(const std::string& name, const Bends& bends) { return Posed(name, 1, true, {{0, bends}, {1, bends}}); }

/// What a variant plays in each chest state.
struct ChestClips {
    Clip rest, fire, fire2, reload, reloadOnce, reloadEnd, guard, switchA, switchB, thrown;
    bool fireLoops = false;  ///< the fire state runs until Aim (chainsaw, flame)
};

ChestClips ClipsOf(ChestVariant v) {
    ChestClips c;
    c.rest = avatar::SoldierClip("Aim");
    c.fire = Fire("trooperFire", kChestFireSeconds, 6);
    c.fire2 = c.fire;
    c.reload = avatar::SoldierClip("Reload");
    c.thrown = avatar::SoldierClip("Throw");
    c.reloadOnce = OneRound("trooperReloadOnce");
    c.reloadEnd = Close("trooperReloadEnd");
    // The guard and grip clips take the aim here, before the switch, so a case that replaces rest
    // leaves them as they are: the bat's guard is still the raised-rifle aim.
    c.guard = c.rest;
    c.switchA = c.switchB = c.rest;
    switch (v) {
        case ChestVariant::Default:
            break;
        case ChestVariant::Revolver:
            c.fire = c.fire2 = Fire("trooperFire", kChestFireSeconds, 11);
            break;
        case ChestVariant::Shotgun:
            c.fire = c.fire2 = Fire("trooperFire", kChestFireSeconds, 10);
            break;
        case ChestVariant::Shield: {
            // The shield comes up across the body on the left arm.
            c.guard = Held("shieldGuard", {{bone::LeftUpperArm, {-25, -20, 25}}, {bone::LeftLowerArm, {-30, 0, 0}}});
            // The shield's pistol does not speed the chest up: its fire state and blend take the
            // pistol's own shot interval.
            const GunRow* pistol = FindGun("TacticalShield");
            // The blend is taken off because it plays after the clip: an interval of 0.2 seconds
            // leaves 0.17 for the clip. The floor keeps the length positive for intervals shorter
            // than the blend, and a missing row falls back to the rifle's time.
            const float fire = pistol ? std::max(pistol->shotInterval - kChestFireBlend, 0.02f) : kChestFireSeconds;
            c.fire = c.fire2 = Fire("trooperFire", fire, 6);
            break;
        }
        case ChestVariant::DualPistol:
            c.fire = OneHandFire("trooperFire", false);
            c.fire2 = OneHandFire("trooperFire2", true);
            break;
        case ChestVariant::Knife:
            c.rest = Held("trooperAim", {{bone::RightUpperArm, {30, 20, 0}}, {bone::LeftUpperArm, {25, 0, 0}}});
            c.fire = Swing("trooperFire", false, 0.45f);
            c.fire2 = Swing("trooperFire2", true, 0.45f);
            c.switchA = Held("KnifeSwitchA", {{bone::RightUpperArm, {20, 20, 0}}, {bone::RightLowerArm, {-20, 0, 0}}});
            c.switchB = Held("KnifeSwitchB", {{bone::RightUpperArm, {35, 10, 0}}, {bone::RightLowerArm, {10, 0, 0}}});
            break;
        case ChestVariant::Bat:
            c.rest = Held("trooperAim", {{bone::RightUpperArm, {-20, 30, 0}}, {bone::Chest, {0, 15, 0}}});
            c.fire = Swing("trooperFire", false, 0.6f);
            c.fire2 = Swing("trooperFire2", true, 0.6f);
            break;
        case ChestVariant::Chainsaw:
        case ChestVariant::Flamethrower: {
            // A steady shudder for as long as the trigger is held.
            Bends low{{bone::Chest, {6, 0, 0}}}, shake{{bone::Chest, {4, 2, 0}}, {bone::RightUpperArm, {3, 0, 0}}};
            c.rest = Held("trooperAim", low);
            // The loop begins and ends on the same pose as rest, so neither its wrap nor the cut
            // into it from rest makes the chest jump.
            c.fire = Posed("trooperFire", 0.2f, true, {{0, low}, {0.1f, shake}, {0.2f, low}});
            c.fire2 = c.fire;
            c.fireLoops = true;
            break;
        }
    }
    return c;
}

engine::AnimatorControllerParameter& Param(engine::AnimatorController& c, const std::string& name,
                                           AnimatorControllerParameterType type) {
    // The list already holds the body's parameters when Make calls this, so a name found there is
    // retyped and reused rather than entered a second time.
    for (auto& p : c.parameters)
        if (p.name == name) {
            p.type = type;
            return p;
        }
    return c.AddParameter(name, type);
}

std::shared_ptr<engine::AnimatorController> Make(ChestVariant v) {
    auto body = avatar::BodyController();
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = body->parameters;
    c->layers.push_back(body->layers.front());  // the legs, as the soldier has them
    for (const char* t : {"Fire", "Shoot", "Reload", "ReloadOnce", "ReloadEnd", "GT", "hit1", "hit2", "Shield",
                          "Unshield", "UnShield", "Aim", "Idle"})
        Param(*c, t, AnimatorControllerParameterType::Trigger);
    // The knife comes out in grip A, and its chest with it.
    Param(*c, "SwitchA", AnimatorControllerParameterType::Bool).defaultBool = v == ChestVariant::Knife;
    for (const char* f :
         {"fireAnimationSpeed", "reloadAnimationSpeed", "reloadOnceAnimationSpeed", "reloadEndAnimationSpeed"})
        Param(*c, f, AnimatorControllerParameterType::Float).defaultFloat = 1;

    ChestClips clips = ClipsOf(v);
    auto& chest = c->AddLayer(kChestLayer);
    chest.avatarMask = body->layers.size() > 1 ? body->layers[1].avatarMask : std::vector<std::string>{};
    // Each variant gets the same ten states under the same names, so the scripts can address them
    // whatever weapon is held; only the clips differ. For weapons other than the knife, no
    // transition leads into the two grip states.
    auto& rest = chest.AddState("trooperAim", clips.rest);
    auto& fire = chest.AddState("trooperFire", clips.fire);
    auto& fire2 = chest.AddState("trooperFire2", clips.fire2);
    auto& reload = chest.AddState("trooperReload", clips.reload);
    auto& once = chest.AddState("trooperReloadOnce", clips.reloadOnce);
    auto& end = chest.AddState("trooperReloadEnd", clips.reloadEnd);
    auto& guard = chest.AddState("shieldGuard", clips.guard);
    auto& switchA = chest.AddState("KnifeSwitchA", clips.switchA);
    auto& switchB = chest.AddState("KnifeSwitchB", clips.switchB);
    auto& thrown = chest.AddState("trooperThrow", clips.thrown);
    chest.defaultState = rest.name;
    // Both fire states read one parameter, so a single value paces the right and left shots, or
    // the two swings.
    fire.SetSpeedParameter("fireAnimationSpeed");
    fire2.SetSpeedParameter("fireAnimationSpeed");
    reload.SetSpeedParameter("reloadAnimationSpeed");
    once.SetSpeedParameter("reloadOnceAnimationSpeed");
    end.SetSpeedParameter("reloadEndAnimationSpeed");

    const bool knife = v == ChestVariant::Knife;
    // The resting states a weapon stands in between actions.
    std::vector<engine::AnimatorState*> ready{&rest};
    // A knife spends its idle time in one of the grip states, so these need the same ways out as
    // rest; otherwise an attack or throw triggered there would find no transition.
    if (knife) ready = {&rest, &switchA, &switchB};
    for (engine::AnimatorState* from : ready) {
        // Held fire: each shot's state starts where the last one's blend left off.
        from->AddTransition(fire).AddCondition(AnimatorConditionMode::If, 0, "Fire").SetCarryOverrun();
        from->AddTransition(fire)
            .AddCondition(AnimatorConditionMode::If, 0, "Shoot")
            .SetCarryOverrun();  // a launcher's shot
        from->AddTransition(fire).AddCondition(AnimatorConditionMode::If, 0, "hit1");
        // This is the one way into trooperFire2; Fire, Shoot and hit1 all lead to trooperFire.
        from->AddTransition(fire2).AddCondition(AnimatorConditionMode::If, 0, "hit2");
        from->AddTransition(reload).AddCondition(AnimatorConditionMode::If, 0, "Reload").SetDuration(0.1f);
        from->AddTransition(thrown).AddCondition(AnimatorConditionMode::If, 0, "GT").SetDuration(0.1f);
        from->AddTransition(guard).AddCondition(AnimatorConditionMode::If, 0, "Shield").SetDuration(0.12f);
    }
    if (knife) {
        // SwitchA is either true or false, so a knife only passes through rest: after each action
        // it blends on to the grip that the bool names.
        rest.AddTransition(switchA).AddCondition(AnimatorConditionMode::If, 0, "SwitchA").SetDuration(0.15f);
        rest.AddTransition(switchB).AddCondition(AnimatorConditionMode::IfNot, 0, "SwitchA").SetDuration(0.15f);
        switchA.AddTransition(switchB).AddCondition(AnimatorConditionMode::IfNot, 0, "SwitchA").SetDuration(0.15f);
        switchB.AddTransition(switchA).AddCondition(AnimatorConditionMode::If, 0, "SwitchA").SetDuration(0.15f);
    }
    for (engine::AnimatorState* f : {&fire, &fire2}) {
        // A looping clip has no natural end, so it waits for Aim or Idle. The others leave by
        // themselves when the clip is done: at speed 1 a rifle's shot takes 0.1 seconds and 0.03
        // more for the blend.
        if (clips.fireLoops) {
            f->AddTransition(rest).AddCondition(AnimatorConditionMode::If, 0, "Aim").SetDuration(0.1f);
            f->AddTransition(rest).AddCondition(AnimatorConditionMode::If, 0, "Idle").SetDuration(0.1f);
        } else {
            f->AddTransition(rest).SetExitTime(1).SetDuration(kChestFireBlend);
        }
        // An empty magazine reloads straight after its last shot.
        f->AddTransition(reload).AddCondition(AnimatorConditionMode::If, 0, "Reload").SetDuration(0.08f);
    }
    // Round by round: the opening reload, one clip a round, then the close.
    for (engine::AnimatorState* from : {&reload, &once}) {
        // The list includes the one-round state itself, so each further ReloadOnce starts its clip
        // again for the next round.
        from->AddTransition(once).AddCondition(AnimatorConditionMode::If, 0, "ReloadOnce").SetDuration(0.06f);
        from->AddTransition(end).AddCondition(AnimatorConditionMode::If, 0, "ReloadEnd").SetDuration(0.06f);
    }
    // The one-round state has no exit by time: it holds until the next round, the close or Idle.
    // The opening reload does run out into rest, which also makes it serve as a whole magazine
    // change.
    once.AddTransition(rest).AddCondition(AnimatorConditionMode::If, 0, "Idle").SetDuration(0.1f);
    reload.AddTransition(rest).SetExitTime(1).SetDuration(0.1f);
    end.AddTransition(rest).SetExitTime(1).SetDuration(0.1f);
    thrown.AddTransition(rest).SetExitTime(1).SetDuration(0.15f);
    // The two spellings are separate triggers, and either one lowers the shield.
    for (const char* down : {"UnShield", "Unshield"})
        guard.AddTransition(rest).AddCondition(AnimatorConditionMode::If, 0, down).SetDuration(0.12f);
    // A throw can start from behind the shield, but it ends in rest, so the guard needs a new
    // Shield trigger to come up again.
    guard.AddTransition(thrown).AddCondition(AnimatorConditionMode::If, 0, "GT").SetDuration(0.1f);
    return c;
}

}  // namespace

// The list is kept by hand, so a new enum value has to be added here as well as in ClipsOf.
std::vector<ChestVariant> ChestVariants() {
    return {ChestVariant::Default, ChestVariant::Revolver,   ChestVariant::Shotgun,
            ChestVariant::Shield,  ChestVariant::DualPistol, ChestVariant::Knife,
            ChestVariant::Bat,     ChestVariant::Chainsaw,   ChestVariant::Flamethrower};
}

std::shared_ptr<engine::AnimatorController> CharacterController(ChestVariant variant) {
    static engine::Static<std::map<ChestVariant, std::shared_ptr<engine::AnimatorController>>> made;
    // The reference points at the map's own slot, so filling it stores the controller. Later calls
    // return the same object, and a change made to it reaches everyone who uses that variant.
    auto& c = (*made)[variant];
    if (!c) c = Make(variant);
    return c;
}

float FireStateSpeed(float shotInterval) {
    // The state and its blend back to the rest take the shot interval together.
    float animator = kChestFireSeconds / std::max(shotInterval - kChestFireBlend, 0.01f);
    return std::clamp((animator + 0.1f) / 1.1f, 0.2f, 4.f);
}

}  // namespace content::weapons
