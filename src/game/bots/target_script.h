#pragma once
// TargetScript: sits on every avatar that bots are to see. It registers the avatar with the scene's
// registry when the game gives it a team; on a bot it is also the bot's senses: a sight check every
// half second and a choice of enemy every one or three seconds, handed to the bot's brain.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/bots/controller_script.h"
#include "game/foundation/behaviour_base.h"

namespace player {
class PlayerManager;
}

namespace bots {

class BaseScript;

class TargetScript : public foundation::BehaviourBase {
public:
    // ---- template values ----
    engine::Ref<engine::Transform> targetObjectTransform;  ///< registered point; the own transform if unset
    engine::Ref<engine::Transform> myLOSTarget;            ///< where enemies aim; the target point if unset
    float targetPriority = 1;                              ///< below 0: left out of every team query
    engine::Ref<BaseScript> myAIBaseScript;                ///< the brain, on bots only
    engine::Ref<engine::SceneObject> healthScriptHolder;   ///< receives forwarded damage; the own object if unset
    engine::Ref<player::PlayerManager> playerManager;      ///< whose alive state the awareness check reads
    std::vector<int> alliedTeamsIDs;
    float timeBetweenTargetChecksIfEngaging = 1;     ///< seconds
    float timeBetweenTargetChecksIfNotEngaging = 3;  ///< seconds
    float timeBetweenLOSChecks = 0.5f;               ///< seconds
    float shoutDist = 50;
    float timeBetweenReactingToSounds = 15;       ///< seconds
    engine::Ref<engine::Transform> eyeTransform;  ///< the eye point; the target point if unset
    float fieldOfView = 360;                      ///< degrees
    float maxDistToNoticeTarget = 9999;           ///< squared once created
    bool canAcceptDynamicObjectRequests = false;
    float distToLoseAwareness = 35;

    // ---- state ----
    int myUniqueID = 0;  ///< the id of the last registration
    int myTeamID = 0;
    std::vector<int> enemyTeamsIDs;  ///< set by OnTeamAssigned
    std::vector<Target> listOfCurrentlyNoticedTargets;
    std::vector<engine::Vector3> lastKnownTargetPositions;  ///< index for index with the noticed list
    std::vector<int> targetIDs;                             ///< ids of the noticed targets, each once
    std::optional<std::vector<Target>> enemyTargets;        ///< none until the first registry update
    bool engaging = false;
    std::optional<Target> currentEnemyTarget;  ///< chosen by the last target choice
    bool shouldReactToNewSound = true;
    float effectiveFOV = 180;      ///< half the field of view, taken when created
    std::uint64_t myHashcode = 0;  ///< the own transform's id: a target whose root has it is this avatar
    engine::SequenceHandle losLoopHandle;
    engine::SequenceHandle targetSelectopnLoopHandle;
    bool isPlaying = true;  ///< cleared when the application quits

    void Awake() override;
    /// Starts the senses: at once in rooms, with the match offline.
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// The game's team code: stores the team and registers the avatar anew.
    void OnTeamAssigned(int teamId, const std::vector<int>& enemyTeamIds);
    void SetNewTeam(int newTeam);
    void StartSearchingTargets();
    void StopTargetSearching();
    /// The match controller's game start: starts the senses in an offline campaign.
    void OnGameStart();
    /// The registry's new lists; the allies are not used. Noticed targets that are no longer
    /// enemies are forgotten.
    void UpdateEnemyAndAllyLists(const std::vector<Target>& allies, const std::vector<Target>& enemies);
    void NoticeATarget(const Target& t);
    void CheckIfWeStillHaveAwareness();
    void ChooseTarget();
    void CheckForLOSAwareness(bool shouldCheck360Degrees);
    /// Allies near the current enemy hear a sound at its position.
    void AlertAlliesOfEnemy_Shout();
    /// A sound at `soundPos`: the brain investigates it unless engaging or still deaf from the
    /// last one. Virtual, so that a listener of its own kind can take sounds differently.
    virtual void HearSound(engine::Vector3 soundPos);
    /// A grenade's warning, passed to the brain only while it is in cover.
    void WarnOfGrenade(engine::Transform* grenade, float radius);
    /// A dynamic object asks for this bot; true when the brain took it.
    bool UseDynamicObject(engine::Transform* t, const std::string& methodName, const std::string& animationName,
                          bool requireEngaging, float waitTime = 1);
    int GetUniqueID() const { return myUniqueID; }
    const std::vector<int>& GetEnemyTeamIDs() const { return enemyTeamsIDs; }
    /// Sends "Damage" with the amount to the health holder.
    void ApplyDamage(float amount);

private:
    /// Whether `t` belongs to this avatar.
    bool IsSelf(const engine::Transform& t) const;
    /// Drops `id` from the noticed ids, so that its target can be noticed again.
    void ForgetID(int id);
    engine::Sequence StartSenses();
    engine::Sequence LoSLoop();
    engine::Sequence TargetSelectionLoop();
    engine::Sequence SetTimeUntilNextSound();
};

}  // namespace bots
