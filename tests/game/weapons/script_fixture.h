#pragma once
// Gun objects built by hand for the weapon-script tests: a player object with its slots and
// hit-scan shooter, guns with a real clip player (named clips of given lengths) and, for
// third-person copies, a character whose animator runs a chest layer with the aim, fire and
// reload states the scripts gate on. Sounds are real items, so "is it playing" is the engine's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_player.h"
#include "engine/render/camera.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/player/player_controller.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/scripts/weapon_script.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"

namespace scripttest {

using engine::Animation;
using engine::Animator;
using engine::AnimatorController;
using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using weapons::CharacterType;

/// A clip of the gun model: its name and length in seconds.
struct Clip {
    std::string name;
    float length;
};

/// A built gun: its object, hub, script and the parts the tests look at.
template <class Script>
struct Gun {
    SceneObject* object = nullptr;
    weapons::WeaponCommonProperties* hub = nullptr;
    Script* script = nullptr;
    Animation* clips = nullptr;
    Transform* seated = nullptr;  ///< third person: the seated magazine
    Transform* loose = nullptr;   ///< third person: the loose magazine's holder
    std::vector<Ref<Component>> references;
};

class ScriptTest : public enginetest::AudioTest {
protected:
    static constexpr float kChestFireLength = 0.3f;    ///< seconds of the character's fire state
    static constexpr float kChestReloadLength = 1.5f;  ///< seconds of its reload state

    ScriptTest() {
        foundation::Constants::DefineGameLayers();
        for (const char* id : {"fire", "dryfire", "reload", "reload2", "ready", "servo", "open", "once", "close"}) {
            engine::AudioItem item;
            item.id = id;
            item.clips = {enginetest::Tone(id == std::string("servo") ? 5.f : 1.f, 300)};
            engine::AudioPlayer::Current().Library().Add(item);
        }
        SceneObject::Create("AudioManager").AddComponent<foundation::AudioManager>();
        SceneObject& player = SceneObject::Create("Player");
        slots = &player.AddComponent<weapons::weaponselector>();
        shooter = &player.AddComponent<weapons::raycastfire>();
        movement = &player.AddComponent<player::playercontroller>();
        slots->grenade = 3;
    }

    /// The character of the third-person guns: its animator's layer 1 is the chest layer.
    player::ThirdPersonAnimationController& Character() {
        if (character_) return *character_;
        auto controller = std::make_shared<AnimatorController>();
        using PT = engine::AnimatorControllerParameterType;
        for (const char* trigger : {"Fire", "Reload", "GT", "ReloadOnce", "ReloadEnd"})
            controller->AddParameter(trigger, PT::Trigger);
        for (const char* speed : {"fireAnimationSpeed", "reloadAnimationSpeed"})
            controller->AddParameter(speed, PT::Float).defaultFloat = 1;
        controller->AddLayer("Base").AddState("idle", Looping("idle"));
        auto& chest = controller->AddLayer("ChestLayer");
        auto& aim = chest.AddState("trooperAim", Looping("aim"));
        auto fireClip = std::make_shared<engine::AnimationClip>("trooperFire");
        fireClip->SetLength(kChestFireLength);
        auto& fire = chest.AddState("trooperFire", fireClip).SetSpeedParameter("fireAnimationSpeed");
        auto reloadClip = std::make_shared<engine::AnimationClip>("trooperReload");
        reloadClip->SetLength(kChestReloadLength);
        auto& reload = chest.AddState("trooperReload", reloadClip).SetSpeedParameter("reloadAnimationSpeed");
        aim.AddTransition(fire).AddCondition(engine::AnimatorConditionMode::If, 0, "Fire");
        aim.AddTransition(reload).AddCondition(engine::AnimatorConditionMode::If, 0, "Reload");
        fire.AddTransition(aim).SetExitTime(1);
        reload.AddTransition(aim).SetExitTime(1);

        SceneObject& body = SceneObject::Create("Body");
        animator = &body.AddComponent<Animator>();
        character_ = &body.AddComponent<player::ThirdPersonAnimationController>();
        character_->animator = animator;
        character_->overrideController = std::make_shared<engine::AnimatorOverrideController>(controller);
        animator->SetRuntimeController(character_->overrideController);
        return *character_;
    }

    /// The chest layer's current state, by full path ("ChestLayer.trooperFire").
    bool ChestIs(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(1).fullPathHash == Animator::StringToHash(state);
    }

    /// A gun of `name` with its clips, references in the script's first- or third-person layout
    /// (clip player, shellPos or seated magazine, muzzle or loose magazine), then `extra` elements
    /// made as children of the model, then (third person) the loose magazine last. The gun is
    /// active, in slot 0, with authority, and its first frame has run.
    template <class Script>
    Gun<Script> MakeGun(std::vector<Clip> clipList, int extra = 0, std::string name = "M4") {
        Gun<Script> gun;
        SceneObject& object = SceneObject::Create(name);
        gun.object = &object;
        object.SetActive(false);
        auto& hub = object.AddComponent<weapons::WeaponCommonProperties>();
        gun.hub = &hub;
        hub.weaponName = name;
        gun.script = &object.AddComponent<Script>();
        Script& s = *gun.script;
        s.inventory = slots;
        s.weaponfirer = shooter;
        s.playercontrol = movement;
        s.fireAnim = "fire";
        s.reloadAnim = "reload";
        s.readyAnim = "ready";
        s.hideAnim = "hide";
        s.fireSound = "fire";
        s.reloadSound = "reload";
        s.readySound = "ready";
        s.range = 50;

        SceneObject& model = SceneObject::Create("Model", &object.GetTransform());
        Animation& clips = model.AddComponent<Animation>();
        gun.clips = &clips;
        clips.playAutomatically = false;
        for (const Clip& c : clipList) {
            auto clip = std::make_shared<engine::AnimationClip>(c.name);
            clip->SetLength(c.length);
            clips.AddClip(clip, c.name);
        }
        gun.references.push_back(&clips);
        auto part = [&](const char* partName) -> Transform& {
            return SceneObject::Create(partName, &model.GetTransform()).GetTransform();
        };
        const bool firstPerson = s.View() == CharacterType::FPS;
        if (firstPerson) {
            gun.references.push_back(&part("shellPos"));
            gun.references.push_back(&part("muzzle"));
        } else {
            s.thirdPersonAnimationController = &Character();
            gun.seated = &part("seated");
            gun.references.push_back(gun.seated);
            gun.loose = &SceneObject::Create("looseHolder", &object.GetTransform()).GetTransform();
            s.gunClipTransform = gun.loose;
        }
        for (int i = 0; i < extra; ++i) gun.references.push_back(&part(("part" + std::to_string(i)).c_str()));
        if (!firstPerson) gun.references.push_back(&SceneObject::Create("looseMagazine").GetTransform());
        if (adjustReferences) adjustReferences(gun.references);
        s.SetReferences(gun.references);

        (firstPerson ? slots->Weapons : slots->thirdPersonWeapons).push_back(&object);
        object.SetActive(true);
        s.SetHasAuthorityToUse(true);
        Frame();
        return gun;
    }

    /// Gives the script the counts, as the gun's properties would.
    template <class Script>
    static void Counts(Gun<Script>& gun, int clip, int reserve, int clipSize = 20) {
        gun.script->UpdateClipSize(clipSize);
        gun.script->UpdateAmmoCount(clip, reserve);
    }

    /// Steps `seconds` of frames of `dt`, running `each` before every frame (to hold a control).
    template <class F>
    void Run(float seconds, float dt, F each) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            each();
            Frame(dt);
        }
    }
    void Run(float seconds, float dt = 1.f / 60) {
        Run(seconds, dt, [] {});
    }

    static engine::VoiceId Latest(const char* id) { return engine::AudioPlayer::Current().Latest(id); }

    /// When set, changes the next guns' reference lists before the scripts take them.
    std::function<void(std::vector<Ref<Component>>&)> adjustReferences;
    weapons::weaponselector* slots = nullptr;
    weapons::raycastfire* shooter = nullptr;
    player::playercontroller* movement = nullptr;
    Animator* animator = nullptr;

private:
    static std::shared_ptr<engine::AnimationClip> Looping(const char* name) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetLength(1);
        clip->SetWrapMode(engine::WrapMode::Loop);
        return clip;
    }

    player::ThirdPersonAnimationController* character_ = nullptr;
};

}  // namespace scripttest
