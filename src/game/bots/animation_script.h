#pragma once
// AnimationScript: the bot's animation bookkeeping. The body itself is moved by the player
// character's own animation and the aim; this keeps the turning flag the gun needs to fire, the
// sprint flag, the recorded cover stance, and the waits until the body faces the way a melee, the
// use of an object or a parkour move needs. Its animation calls have nothing to play.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
}

namespace bots {

class BaseScript;
class GunScript;
class RotateToAimGunScript;
class DynamicObject;

class AnimationScript : public engine::Behaviour {
public:
    engine::Ref<BaseScript> myBaseScript;
    engine::Ref<engine::Transform> myAIBodyTransform;  ///< the body whose facing the waits test
    engine::Ref<GunScript> gunScript;
    engine::Ref<engine::Animator> animator;      ///< bots have none: the component then starts disabled
    engine::Ref<engine::Transform> myTransform;  ///< the own transform, taken at start
    engine::Ref<RotateToAimGunScript> rotateGunScript;
    float maxAngleDeviation = 10;     ///< degrees; the melee and object waits end within it
    engine::Vector3 directionToFace;  ///< what the current wait expects, level
    float meleeAnimationLength = 3;   ///< seconds the melee lasts once the bot faces its target
    bool sprinting = false;
    bool useAdvancedCover = false;  ///< a cover stance is recorded
    int coverFaceDirection = 0;
    engine::Vector3 coverStandDirection;
    bool enteredCover = false;
    bool startedFireCycle = false;
    bool useCustomRotation = false;
    bool isPlaying = true;          ///< false once the application quits
    bool currentlyRotating = true;  ///< the turning flag: the gun fires only while it is set
    bool onLink = false;            ///< a parkour move is under way
    float leapMaxAngle = 15;        ///< facing tolerance of a "Leap", degrees
    float vaultMaxAngle = 10;       ///< facing tolerance of a "Vault", degrees
    bool isVLerping = false;        ///< set when a parkour move starts; cleared on enable
    bool setHashes = false;

    /// Answers the message "PlayDeathAnimation".
    AnimationScript();

    void Start() override;
    void OnEnable() override;
    void OnApplicationQuit() override;

    void StartRot() { currentlyRotating = true; }
    void StopRot() { currentlyRotating = false; }
    void StartSprinting() { sprinting = true; }
    void StopSprinting() { sprinting = false; }
    bool isSprinting() const { return sprinting; }
    void StartAdvancedCover(engine::Vector3 standDir, int faceDir);
    void EndAdvancedCover();

    /// Waits until the body faces the brain's target, then the melee's length, then ends it.
    engine::Sequence StartMelee();
    /// Faces `dir`, then operates the object for the behaviour and ends its use.
    engine::Sequence DynamicObjectAnimation(std::string transitionName, engine::Vector3 dir,
                                            engine::Ref<DynamicObject> dynamicObjectScript, float timeToWait);
    /// Starts a leap or vault along `dir`.
    void Parkour(engine::Vector3 dir, const std::string& transitionName, engine::Vector3 lerPos);

    void PlayReloadAnimation() {}
    void PlayFiringAnimation() {}
    void PlayDodgingAnimation(bool dodgeRight) {}
    void PlayStaggerAnimation() {}
    void PlayDeathAnimation() {}
    void PlayGrenadeAnimation() {}
    void SetHashes() { setHashes = true; }

    /// Facing tolerance of a parkour move that is neither a leap nor a vault, degrees.
    static constexpr float kDefaultLinkAngle = 15;
    /// Seconds the bot stands still before it operates a dynamic object.
    static constexpr float kDynamicObjectPause = 0.25f;
    /// Seconds a parkour move waits before it checks the bot's facing.
    static constexpr float kParkourSettle = 0.1f;

private:
    /// The body faces directionToFace within `tolerance` degrees (true without a body).
    bool Facing(float tolerance) const;
    /// directionToFace from `dir`, level.
    void FaceLevel(engine::Vector3 dir);
    /// Waits until the bot faces `dir` within `tolerance` and its gun is quiet, then ends the move.
    engine::Sequence ParkourMove(engine::Vector3 dir, float tolerance);
};

}  // namespace bots
