#pragma once
// Animator controllers: the state machines an Animator runs, built in code by content.
//
//   auto c = std::make_shared<engine::AnimatorController>();
//   c->AddParameter("Fire", AnimatorControllerParameterType::Trigger);
//   auto& chest = c->AddLayer("ChestLayer");
//   auto& idle = chest.AddState("trooperIdle", idleClip);
//   auto& fire = chest.AddState("trooperFire", fireClip);
//   idle.AddTransition(fire).AddCondition(AnimatorConditionMode::If, 0, "Fire");
//   fire.AddTransition(idle).SetExitTime(1);
//
// States and layers live in deques, so the references the builders hand back stay valid while
// more are added. An override controller wraps another controller and swaps clips by name.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/resources.h"
#include "engine/math/vector.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

/// The stable hash of a state, layer-qualified state ("ChestLayer.trooperFire") or parameter name.
int AnimatorHash(std::string_view text);

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  ///< also a trigger's initial state
    int nameHash = 0;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// If/IfNot read bools and triggers; Greater/Less read floats and ints; Equals/NotEqual read ints.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    std::string parameter;
};

/// A way out of a state. It needs all its conditions, and with an exit time also that the source
/// state has reached that normalised time (below 1: in any loop). A transition with neither is
/// never taken.
struct AnimatorStateTransition {
    std::string destinationState;  ///< short name in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               ///< normalised time of the source state
    bool hasFixedDuration = true;     ///< duration in seconds, else in source lengths
    float duration = 0;               ///< of the cross-fade; 0 switches at once
    float offset = 0;                 ///< normalised start time of the destination
    bool canTransitionToSelf = true;  ///< any-state transitions only
    /// Taken on the step after its source state became current, the destination starts as far
    /// on as the source has already run: an action repeated back to back keeps its period at any
    /// frame rate instead of losing the rest of a frame each time.
    bool carryOverrun = false;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
    AnimatorStateTransition& SetExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& SetDuration(float d, bool fixed = true) {
        duration = d;
        hasFixedDuration = fixed;
        return *this;
    }
    AnimatorStateTransition& SetCarryOverrun() {
        carryOverrun = true;
        return *this;
    }
};

enum class BlendTreeType { Simple1D, FreeformCartesian2D };

struct ChildMotion {
    std::shared_ptr<AnimationClip> motion;
    float threshold = 0;  ///< 1D: parameter value where this child has full weight
    Vector2 position;     ///< 2D: parameter point where this child has full weight
    float timeScale = 1;
};

/// Blends clips by one or two float parameters. All children share the state's normalised time.
class BlendTree {
public:
    BlendTreeType blendType = BlendTreeType::Simple1D;
    std::string blendParameter;
    std::string blendParameterY;  ///< 2D only
    std::vector<ChildMotion> children;

    BlendTree& AddChild(std::shared_ptr<AnimationClip> clip, float threshold);
    BlendTree& AddChild(std::shared_ptr<AnimationClip> clip, Vector2 position);
    /// Weights of the children (summing to 1) at parameter values x, y. 1D interpolates between
    /// the two nearest thresholds and clamps outside; 2D uses gradient bands, so a child's own
    /// point gives it full weight.
    std::vector<float> Weights(float x, float y = 0) const;
};

/// Hooks a state runs for an animator. One instance serves every animator of the controller, so
/// per-character data belongs on the animator's object.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    /// The state became the destination of a transition, or current at once.
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {}
    /// Each animator step while the state is current or being faded in.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {}
    /// The state stopped being current (at the end of the transition out of it).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {}
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion;  ///< or
    std::shared_ptr<BlendTree> blendTree;
    float speed = 1;
    /// When active, the state's speed is multiplied by this float parameter.
    std::string speedParameter;
    bool speedParameterActive = false;
    std::string tag;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    AnimatorStateTransition& AddTransition(const AnimatorState& destination) { return AddTransition(destination.name); }
    AnimatorStateTransition& AddTransition(std::string destination);
    AnimatorState& SetSpeedParameter(std::string parameter) {
        speedParameter = std::move(parameter);
        speedParameterActive = true;
        return *this;
    }
    template <class T, class... A>
    T& AddStateMachineBehaviour(A&&... args) {
        auto b = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *b;
        behaviours.push_back(std::move(b));
        return ref;
    }
};

enum class AnimatorLayerBlendingMode { Override };

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;  ///< the first layer always counts fully
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    /// Bone paths this layer drives; empty = every bone its clips key.
    std::vector<std::string> avatarMask;
    std::deque<AnimatorState> states;
    std::string defaultState;  ///< empty = the first state
    std::vector<AnimatorStateTransition> anyStateTransitions;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorState& AddState(std::string stateName, std::shared_ptr<BlendTree> tree);
    /// A transition taken from whichever state is current; checked before the state's own.
    AnimatorStateTransition& AddAnyStateTransition(const AnimatorState& destination);
    AnimatorState* FindState(std::string_view stateName);
    const AnimatorState* FindState(std::string_view stateName) const;
    /// Index of a state by name, or -1.
    int IndexOf(std::string_view stateName) const;
};

class AnimatorController;

/// What an Animator runs: a controller, or an override of one.
class RuntimeAnimatorController : public Asset {
public:
    /// The state machines; null for an override with nothing under it.
    virtual const AnimatorController* Controller() const = 0;
    /// The clip that plays wherever the controller names `clip`.
    virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& clip) const = 0;
    /// Every clip the controller plays, after overrides, once each.
    std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;
    /// Grows whenever what Resolve answers changes, so that animators playing it pick up an
    /// override set while they run.
    virtual std::uint64_t ClipsRevision() const { return 0; }
};

class AnimatorController : public RuntimeAnimatorController {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string name);

    const AnimatorController* Controller() const override { return this; }
    std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& clip) const override { return clip; }
};

/// Plays another controller's state machines with some clips swapped, by the original clip's
/// name. Copying one gives an independent override of the same controller.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller = nullptr)
        : runtimeAnimatorController(std::move(controller)) {}

    std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController;

    /// Plays `replacement` in place of the clip named `originalName`; null removes the override.
    void SetOverride(std::string_view originalName, std::shared_ptr<AnimationClip> replacement);
    /// The replacement for a clip name, or null.
    std::shared_ptr<AnimationClip> GetOverride(std::string_view originalName) const;
    int OverridesCount() const { return static_cast<int>(overrides_.size()); }

    const AnimatorController* Controller() const override;
    std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& clip) const override;
    std::uint64_t ClipsRevision() const override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
