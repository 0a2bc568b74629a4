#pragma once
// ThirdPersonAnimationController: drives the animator of an avatar's third-person body. Two blend
// values come from how the avatar really moved (so remote copies animate from their synchronised
// transform), it keeps the crouch, jump and climb flags, turns the aim targets towards the
// received vertical aim and switches the aim solver. Third-person weapon scripts use its guarded
// setters and controller swaps.
//
// LandStateBehaviour sits on the landing state of the body's animator and ends the jump.
// TextureReferencesByName is a registry of named textures that the character selection screen
// loads as an asset.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/aim_ik.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;

class ThirdPersonAnimationController : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Animator> animator;  ///< the body's animator; else the one on this object
    /// The default controller; replaced by the avatar's own copy at initialisation.
    std::shared_ptr<engine::AnimatorOverrideController> overrideController;
    engine::Ref<PlayerManager> player;
    engine::Ref<engine::Transform> aimTargets;  ///< its local rotation carries the vertical aim
    engine::Ref<engine::AimIK> aimIk;
    engine::Ref<engine::Transform> rightHandWeapons, leftHandWeapons;
    /// Aim IK follows sideways input (melee weapons switch it on while held).
    bool isAimIkToggleEnabled = false;
    float xThreshold = 1.5f, yThreshold = 1.5f;  ///< units per second giving a blend value of 1
    float minDifferenceToUpdateAnimator = 0.01f;
    float xthresholdDifferenceToUpdateAnimator = 0.1f, ythresholdDifferenceToUpdateAnimator = 0.1f;
    float maxXIncrement = 0.1f, maxYIncrement = 0.1f;  ///< largest step of a blend value per sending
    float maxXValue = 1.25f, maxYValue = 1.25f;
    float updateTime = 0.033333f;  ///< seconds between two sendings to the animator, at least
    bool crouching = false, climbing = false;
    bool aimIkState = false;  ///< aim IK's state remembered while climbing
    int crouchingId = engine::Animator::StringToHash("crouch");
    int jumpId = engine::Animator::StringToHash("jump");
    int climbId = engine::Animator::StringToHash("climbladder");
    engine::Vector2 smoothDeltaPosition, velocity;
    float xValue = 0, yValue = 0, lastxValue = 0, lastyValue = 0;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Initialize();
    /// Sets the hub and initialises.
    void Initialize(PlayerManager& playerManager);
    void Crouching(bool start);
    void Climbing(bool start);
    void Jump();
    void EnableAimIk(bool enable);
    void OnGameRestart();
    void OnPlayerSpawned();
    void OnPlayerDied();
    void OnMovementDetected(float xInput, float yInput);
    void OnVerticalRotationReceived(float angle);
    /// The bots' aim: tilts the aim targets by `xRot` degrees about their horizontal axis
    /// (positive tilts down), never past kMaxAimTilt either way.
    void AddRotation(float xRot);
    /// Eases the aim targets back toward level by 5 x the frame time.
    void ToVerticalIdentity();
    /// Puts the aim targets level at once.
    void ResetVerticalRotation();

    /// Guarded setters: dropped while the animator's object is inactive.
    void SetTrigger(std::string_view name);
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value);
    void SetRuntimeAnimatorController(std::shared_ptr<engine::RuntimeAnimatorController> controller);
    void SetDefaultRuntimeAnimatorController();

    static constexpr int WeaponLayer = 1;
    /// Blend values are multiplied by this while crouching or climbing.
    static constexpr float CrouchOrClimbFactor = 4;
    /// The bots' aim tilt stays within the vertical look's range, in degrees, so that a tilt
    /// added while the aim solver is off cannot wind the aim round.
    static constexpr float kMaxAimTilt = 80;

private:
    bool AnimatorActive() const;
    void EndCrouching();
    void SendToAnimator(float now);

    engine::Quaternion _targetAimTargetsRotation;
    engine::Vector3 _lastPosition;
    float _lastUpdateTime = 0;
    bool _subscribed = false;
};

/// On the landing state: the jump ends when the animator leaves it.
class LandStateBehaviour : public engine::StateMachineBehaviour {
public:
    int jumpId = engine::Animator::StringToHash("jump");
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override {
        animator.SetBool(jumpId, false);
    }
};

class TextureReferencesByName : public engine::Behaviour {
public:
    struct TexturePair {
        std::string m_TextureName;
        std::shared_ptr<engine::Texture> m_texture;
    };

    std::vector<TexturePair> m_texturesList;

    void Awake() override;

    /// The named texture; null when no pair has that name.
    std::shared_ptr<engine::Texture> GetTexture(std::string_view name) const;
    /// Remembers the renderer and puts the named texture (or none) on its material.
    void SetTexture(engine::Renderer& renderer, std::string_view name);
    void AssignTexture(engine::Renderer& renderer, std::string_view name) { SetTexture(renderer, name); }
    /// Forgets a remembered renderer and clears its material's texture.
    void DeleteTexture(engine::Renderer& renderer);
    void RemoveTexture(engine::Renderer& renderer) { DeleteTexture(renderer); }
    void CleanUp();
    void DestroyAtlas();

    const std::vector<engine::Ref<engine::Renderer>>& References() const { return m_atlasReferences; }

private:
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> m_atlasTextures;
    std::vector<engine::Ref<engine::Renderer>> m_atlasReferences;
    std::vector<std::shared_ptr<engine::Texture>> m_assets;
};

}  // namespace player
