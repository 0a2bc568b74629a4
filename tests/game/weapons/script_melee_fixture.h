#pragma once
// The hand weapons' test bench, on top of the script fixture: the slots reach a weapon manager and
// a player animation whose twins record every fire, reload and weapon-state message; the shooter
// acts for its player (as a bot's does), so a melee hit pushes a crate standing in front; and the
// character's chest layer can be put in any state the gates read.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_manager.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/weapon_manager.h"

namespace scripttest {

/// The player animation's twin: records the weapon-state triggers sent to the other devices.
class AnimationTwin : public engine::Behaviour, public player::IPlayerAnimationControllerParticipant {
public:
    std::vector<std::string>* sent = nullptr;

    const std::shared_ptr<player::PlayerAnimationControllerMediator>& Mediator() const override { return mediator_; }
    void SetMediator(std::shared_ptr<player::PlayerAnimationControllerMediator> m) override {
        mediator_ = std::move(m);
    }
    void SendAnimationParametersClientMethod(float, float) override {}
    void ChangeAnimationClientMethod(const std::string& trigger) override { sent->push_back("state " + trigger); }
    void SetReceivedAnimationParameterValues(float, float) override {}
    void ChangeAnimation(const std::string&) override {}
    bool IsAI() const override { return false; }
    void SetIsAI(bool) override {}
    bool IsLocalPlayer() const override { return false; }

private:
    std::shared_ptr<player::PlayerAnimationControllerMediator> mediator_;
};

class MeleeTest : public ScriptTest {
protected:
    MeleeTest() {
        for (const char* id : {"Melee", "switchweapon", "sawimpact", "saw"}) {
            engine::AudioItem item;
            item.id = id;
            item.clips = {enginetest::Tone(id == std::string("saw") ? 5.f : 0.5f, 300)};
            engine::AudioPlayer::Current().Library().Add(item);
        }
        // What the slots send, recorded by the twins.
        SceneObject& net = SceneObject::Create("Net");
        weaponTwin = &net.AddComponent<coretest::WeaponTwin>();
        auto& manager = net.AddComponent<weapons::WeaponManager>();
        net.AddComponent<weapons::weaponselector>();  // the manager's own, empty
        slots->weaponManager = &manager;
        SceneObject& hub = SceneObject::Create("Hub");
        hub.SetActive(false);  // only its references are used
        auto& playerHub = hub.AddComponent<player::PlayerManager>();
        manager.playerManager = &playerHub;
        SceneObject& animation = SceneObject::Create("Animation");
        animation.AddComponent<AnimationTwin>().sent = &states;
        playerHub.animationController = &animation.AddComponent<player::PlayerAnimationController>();

        // The shooter acts for its player and reaches the crate's layer.
        auto& relay = slots->Object().AddComponent<weapons::BasicLauncherShooter>();
        relay.SetIsAI(true);
        shooter->basicLauncherShooter = &relay;
        shooter->mask = 1;
    }

    /// The fire and reload messages sent so far ("fire", "reload").
    const std::vector<std::string>& Sent() const { return weaponTwin->sent; }
    int Count(const std::string& message) const {
        int n = 0;
        for (const std::string& m : Sent()) n += m == message ? 1 : 0;
        return n;
    }

    /// A free crate `distance` in front of the shooter: a melee hit pushes it.
    engine::Rigidbody& Crate(float distance) {
        SceneObject& crate = SceneObject::Create("Crate");
        crate.GetTransform().SetPosition({0, 0, distance});
        crate.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
        auto& body = crate.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        return body;
    }

    /// Puts the character's chest layer in `state` (of trooperAim, trooperFire, trooperFire2,
    /// trooperReload, KnifeSwitchA, KnifeSwitchB), where it stays until the test moves it.
    void ChestAt(const char* state) {
        Character();
        auto controller = std::make_shared<AnimatorController>();
        using PT = engine::AnimatorControllerParameterType;
        for (const char* trigger : {"Fire", "Reload", "GT", "hit1", "hit2", "Aim", "swing1", "swing2"})
            controller->AddParameter(trigger, PT::Trigger);
        controller->AddParameter("SwitchA", PT::Bool);
        controller->AddLayer("Base").AddState("idle", Held("idle"));
        auto& chest = controller->AddLayer("ChestLayer");
        for (const char* name :
             {"trooperAim", "trooperFire", "trooperFire2", "trooperReload", "KnifeSwitchA", "KnifeSwitchB"})
            chest.AddState(name, Held(name));
        chest.defaultState = state;
        animator->SetRuntimeController(controller);
        Frame();
    }

    std::vector<std::string> states;  ///< weapon-state triggers sent ("state SwitchB")
    coretest::WeaponTwin* weaponTwin = nullptr;

private:
    static std::shared_ptr<engine::AnimationClip> Held(const char* name) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetLength(1);
        clip->SetWrapMode(engine::WrapMode::Loop);
        return clip;
    }
};

}  // namespace scripttest
