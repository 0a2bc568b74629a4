#pragma once
// The components of a bot's brain, which the bot preparation adds to the bot template and wires
// together: targeting, the base, aiming, the gun, animation and sound.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace player {
class PlayerManager;
}

namespace bots {

class BaseScript;
class GunScript;
class AnimationScript;
class SoundScript;

// TODO: issue 7 builds the bot brain; until then its components only hold their links.

class RotateToAimGunScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> spineBone;
    engine::Ref<BaseScript> myBaseScript;
    // TODO: issue 7 turns the bot towards its target each frame through PlayerRotation::ApplyRotation.
};

class BaseScript : public engine::Behaviour {
public:
    engine::Ref<GunScript> gunScript;
    engine::Ref<SoundScript> audioScript;
    engine::Ref<RotateToAimGunScript> headLookScript;
    engine::Ref<AnimationScript> animationScript;
    engine::Ref<player::PlayerManager> playerManager;
};

class TargetScript : public engine::Behaviour {
public:
    engine::Ref<BaseScript> myAIBaseScript;
    engine::Ref<engine::Transform> eyeTransform;

    // TODO: issue 7 aims only at avatars of the enemy teams.
    /// Tells the targeting the bot's team and its enemy teams.
    void OnTeamAssigned(int teamId, const std::vector<int>& enemyTeamIds) {}
};

class GunScript : public engine::Behaviour {
public:
    engine::Ref<BaseScript> myAIBaseScript;
    engine::Ref<AnimationScript> animationScript;
    engine::Ref<SoundScript> soundScript;
};

class AnimationScript : public engine::Behaviour {
public:
    engine::Ref<BaseScript> myBaseScript;
    engine::Ref<RotateToAimGunScript> rotateGunScript;
    engine::Ref<engine::Transform> myAIBodyTransform;
    engine::Ref<GunScript> gunScript;
};

class SoundScript : public engine::Behaviour {};

/// The bot package's navigation link; the bot preparation removes it.
class NavmeshInterface : public engine::Behaviour {};

}  // namespace bots
