#pragma once
// The character animator: runs a controller's layered state machines on the skeleton under its
// object and writes the bones' local poses.
//
// Animators advance in the device's animation step (after Update and the sequences, before
// LateUpdate) by the scaled frame time times `speed`, on screen or not. A trigger set during
// Update is therefore seen in the same frame's step: a transition with no cross-fade makes its
// destination the current state before the next frame's Update. Transitions that an exit time
// makes due part-way through a step carry the rest of the step into the next state, so playback
// runs at the same rate at any frame rate.
//
// Parameters are found by name or hash; unknown ones and ones of another type are ignored.
// Triggers stay set until a transition uses them or ResetTrigger. A disabled animator keeps its
// state; deactivating its object returns it to the default states and parameters. With no
// controller it does nothing.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"
#include "engine/scene/object.h"

namespace engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;  ///< hash of "LayerName.StateName"
    int shortNameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0;  ///< whole part counts loops
    float length = 0;          ///< seconds of one pass at speed 1
    float speed = 1;           ///< the state's own speed
    float speedMultiplier = 1;
    bool loop = false;

    /// True for the state's short name or its layer-qualified name.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

class Animator : public Behaviour {
public:
    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    float speed = 1;  ///< multiplies every state's speed and every cross-fade

    Animator() = default;
    Animator(const Animator&) = default;

    const std::shared_ptr<RuntimeAnimatorController>& RuntimeController() const { return controller_; }
    /// Swaps the controller: states and parameters start afresh. Null stops all animation.
    void SetRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller);
    bool IsInitialized() const { return controller_ && source_; }

    // ---- parameters ----
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    /// Moves toward `value` with a critically damped spring of `dampTime` seconds.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int hash, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    int ParameterCount() const { return static_cast<int>(params_.size()); }

    // ---- layers and states ----
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    /// Index of a layer by name, or -1.
    int GetLayerIndex(std::string_view name) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// The state playing on a layer (the source while a transition runs); empty for a bad layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of the running transition; empty when there is none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    /// Makes a state current at once. `stateName` is a short or layer-qualified name; layer -1
    /// takes the first layer that has it; kKeepTime starts it at 0 unless it is already current.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    /// Cross-fades to a state over `normalizedDuration` lengths of the current state.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = kKeepTime);
    /// Returns every bound bone to its rest pose, binds the skeleton again and restarts the state
    /// machines and parameters.
    void Rebind();

    /// Advances by `deltaTime` seconds of scaled time and poses the bones (the animation service).
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        int hash;
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  ///< of the damped float
    };
    /// A state with its clips after overrides and its transitions' destinations.
    struct StateTable {
        int fullHash, shortHash, tagHash;
        std::shared_ptr<AnimationClip> clip;
        std::vector<std::shared_ptr<AnimationClip>> children;  ///< blend tree children
        std::vector<int> destinations;                         ///< per transition, -1 = missing
    };
    struct LayerRun {
        std::vector<StateTable> states;
        std::vector<int> anyDestinations;
        int defaultState = -1;
        int current = -1;
        double time = 0;  ///< normalised time of the current state
        int next = -1;
        double nextTime = 0;
        float elapsed = 0, duration = 0;  ///< seconds of the cross-fade
        float weight = 1;
        /// Seconds the current state ran in the step its cross-fade ended; `carry` holds the
        /// previous step's value while a step runs, for transitions that carry it on.
        float overrun = 0, carry = 0;
    };

    Param* FindParam(int hash, AnimatorControllerParameterType type);
    const Param* FindParam(int hash, AnimatorControllerParameterType type) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void Compile();
    /// Looks the states' clips up again through the controller's overrides.
    void ResolveClips();
    void ResetStates();
    void ResetParams();

    // state machine (animator_layers.cpp)
    const AnimatorState& StateAt(int layer, int state) const;
    float StateLength(int layer, int state) const;
    float StateRate(int layer, int state) const;  ///< normalised time per second
    std::vector<float> TreeWeights(const AnimatorState& s) const;
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    void StepLayer(int layer, float dt);
    void AdvanceLayer(int layer, float dt);
    bool TakeReadyTransition(int layer);
    bool NextExit(int layer, float& seconds, const AnimatorStateTransition*& t, int& destination) const;
    bool ExitReached(int layer, const AnimatorStateTransition& t) const;
    void Begin(int layer, const AnimatorStateTransition& t, int destination);
    void StartFade(int layer, int destination, float seconds, float offset);
    void FireEvents(int layer, int state, double from, double to);
    void SamplePose(int layer, int state, double time, Pose& out);
    void Enter(int layer, int state);
    void Exit(int layer, int state);
    void UpdateHook(int layer, int state);
    int FindStateByHash(int layer, int hash) const;
    void WritePose();

    std::shared_ptr<RuntimeAnimatorController> controller_;
    const AnimatorController* source_ = nullptr;  ///< owned by controller_
    std::uint64_t clipsRevision_ = 0;             ///< of controller_ when the clips were resolved
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    PoseBinding binding_;
    bool resetOnEnable_ = false;
    /// A controller swapped in by a hook or event while stepping waits for the step's end.
    bool stepping_ = false;
    bool swapPending_ = false;
    std::shared_ptr<RuntimeAnimatorController> pending_;
};

}  // namespace engine
