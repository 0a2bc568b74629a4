#pragma once
// The behaviours that take a bot to a thing of the level and use it: a door or switch that asked
// for a bot, and a parkour link it leaps or vaults across.

#include <string>

#include "engine/core/ref.h"
#include "game/bots/custom_ai_behaviour.h"

namespace bots {

class ParkourNavLink;

/// Walks up to a scene object, faces it and operates it by a named message.
class DynamicObject : public CustomAIBehaviour {
public:
    engine::Ref<engine::Transform> movementTargetTransform;
    std::string methodToCall;            ///< the message the object answers
    std::string dynamicObjectAnimation;  ///< the animation key of the use
    float timeToWait = 0;                ///< seconds
    int framesUntilCanReachObject = 5;   ///< cycles before arrival may count

    void StartDynamicObject(engine::Transform* target, const std::string& animation, const std::string& method,
                            float waitTime);
    /// Runs MoveToDynamicObject.
    void AICycle() override;
    void MoveToDynamicObject();
    void UseDynamicObject();
    /// Sends the object its message; called by the animation once the bot faces it.
    void AffectDynamicObject();
    /// Gives the bot back its speed and gun, then ends the behaviour.
    void EndDynamicObjectUsage();
};

/// Crosses the nearest parkour link with its leap or vault.
class Parkour : public CustomAIBehaviour {
public:
    engine::Ref<ParkourNavLink> linkObj;
    bool origRotateToAimGun = false;  ///< whether aiming was on before
    bool started = false;

    void Initiate() override;
    void EachFrame() override;
    void OnEndBehaviour() override;
};

}  // namespace bots
