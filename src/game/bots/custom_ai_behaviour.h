#pragma once
// CustomAIBehaviour: the base of every bot behaviour. A behaviour sits on the bot's object beside
// its brain; while it is the brain's current one it is asked once per decision where the bot should
// go (targetVector) and once per frame for anything smooth. Override behaviours end themselves with
// KillBehaviour; standing ones are kept by the brain and resume where they were.

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace bots {

class BaseScript;
class GunScript;
class SoundScript;
class RotateToAimGunScript;
class AnimationScript;
class CoverFinderScript;
class NavmeshInterface;

/// How a behaviour placed on a bot in a scene installs itself when it starts.
enum class BehaviourLevel { None = 0, Idle = 1, Combat = 2 };

class CustomAIBehaviour : public engine::Behaviour {
public:
    engine::Ref<BaseScript> baseScript;  ///< the brain on the same object
    engine::Ref<GunScript> gunScript;
    engine::Ref<SoundScript> soundScript;
    engine::Ref<RotateToAimGunScript> rotateToAimGunScript;
    engine::Ref<AnimationScript> animationScript;
    engine::Ref<CoverFinderScript> coverFinderScript;  ///< may be absent
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<NavmeshInterface> navI;
    int layerMask = 0;             ///< the registry's obstacle mask
    engine::Vector3 targetVector;  ///< where this behaviour wants the bot; zero until set
    BehaviourLevel behaveLevel = BehaviourLevel::None;

    /// Installs a behaviour placed on the bot by its scene (ApplyBehaviour).
    void Start() override;

    /// Takes the brain's links and the registry's mask; every behaviour calls it first.
    virtual void Initiate();
    /// Once per decision cycle while current.
    virtual void AICycle() {}
    /// Once per frame while current.
    virtual void EachFrame() {}
    /// When the behaviour stops being current, and from KillBehaviour.
    virtual void OnEndBehaviour() {}

    /// Ends the behaviour and removes its component at the end of the frame.
    void KillBehaviour();
    /// With a level set, initiates and becomes the brain's idle or combat behaviour.
    void ApplyBehaviour();
};

/// The starting point for a behaviour written for one scene and installed through its level.
class CustomAIBehaviourTemplate : public CustomAIBehaviour {};

}  // namespace bots
