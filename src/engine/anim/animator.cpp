/*
 * Turns a controller into per-animator run tables and serves the parameter, layer and playback
 * calls that act on them. Compile hashes the names and turns transition targets into indices, then
 * ResolveClips, ResetParams and ResetStates fill in the tables it built. Afterwards the setters
 * write params_, ConditionsHold reads them for transitions, and Play and the cross-fade calls
 * change a layer's LayerRun. These tables match the lists in source_ by index, and source_ stays
 * valid only as long as controller_ holds it. OnEnable and OnDisable move the animator in and out
 * of AnimationSystem.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_system.h"
#include "engine/math/mathf.h"

namespace engine {

using ParamType = AnimatorControllerParameterType;

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = AnimatorHash(name);
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return AnimatorHash(tag) == tagHash; }

void Animator::SetRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller) {
    // Compile would destroy the layer tables that the running step still uses, so the swap is only
    // noted here. A second swap in the same step replaces the first.
    if (stepping_) {
        swapPending_ = true;
        pending_ = std::move(controller);
        return;
    }
    // Setting the same controller again keeps the playing states and parameters; it does not
    // restart them.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Compile();
}

// Rebuilds every table from the controller. With no controller the tables stay empty, so
// LayerCount is 0 and the layer calls fall through their range checks.
void Animator::Compile() {
    source_ = controller_ ? controller_->Controller() : nullptr;
    layers_.clear();
    params_.clear();
    binding_.Clear();
    if (!source_) return;
    // Same order as the source's parameters, because ResetParams pairs the two lists by index.
    for (auto& p : source_->parameters) params_.push_back(Param{AnimatorHash(p.name), p.type});
    ResetParams();
    for (auto& layer : source_->layers) {
        LayerRun run;
        run.weight = layer.defaultWeight;
        for (auto& s : layer.states) {
            StateTable t;
            // State "Run" on layer "Base" is found both as "Base.Run" and as "Run".
            t.fullHash = AnimatorHash(layer.name + "." + s.name);
            t.shortHash = AnimatorHash(s.name);
            t.tagHash = AnimatorHash(s.tag);
            // Targets are looked up within the same layer only. A missing one is stored as -1, not
            // dropped, so destinations[i] still belongs to transitions[i].
            for (auto& tr : s.transitions) t.destinations.push_back(layer.IndexOf(tr.destinationState));
            run.states.push_back(std::move(t));
        }
        for (auto& tr : layer.anyStateTransitions) run.anyDestinations.push_back(layer.IndexOf(tr.destinationState));
        // With no default named, the first state is used, or -1 if the layer has no states. A name
        // that matches no state also gives -1.
        run.defaultState =
            layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : layer.IndexOf(layer.defaultState);
        layers_.push_back(std::move(run));
    }
    ResolveClips();
    ResetStates();
}

// Touches only the clips, so it can run again after an override changes without disturbing the
// playing states or their times.
void Animator::ResolveClips() {
    // Records which revision these clips belong to, so a later change in the controller's
    // overrides can be told from it.
    clipsRevision_ = controller_ ? controller_->ClipsRevision() : 0;
    if (!source_) return;
    for (std::size_t l = 0; l < layers_.size() && l < source_->layers.size(); ++l) {
        const auto& states = source_->layers[l].states;
        auto& tables = layers_[l].states;
        for (std::size_t i = 0; i < tables.size() && i < states.size(); ++i) {
            tables[i].clip = controller_->Resolve(states[i].motion);
            // Emptied first because the loop below appends; a second run would otherwise double
            // the children. Each child keeps its slot, matching the tree's children by index.
            tables[i].children.clear();
            if (states[i].blendTree) {
                for (auto& ch : states[i].blendTree->children)
                    tables[i].children.push_back(controller_->Resolve(ch.motion));
            }
        }
    }
}

void Animator::ResetParams() {
    if (!source_) return;
    for (std::size_t i = 0; i < params_.size() && i < source_->parameters.size(); ++i) {
        const auto& p = source_->parameters[i];
        params_[i].f = p.defaultFloat;
        params_[i].i = p.defaultInt;
        params_[i].b = p.defaultBool;
        // Drops the leftover speed of a damped float, which would otherwise push it away from its
        // default on the next damped SetFloat.
        params_[i].velocity = 0;
    }
}

// Marks each layer as not yet started, without calling Exit for states that were playing. Layer
// weights are left alone; Rebind resets those itself.
void Animator::ResetStates() {
    // The first step enters the default states, so their hooks run inside a frame.
    for (auto& run : layers_) {
        run.current = -1;
        run.next = -1;
        run.time = run.nextTime = 0;
        run.elapsed = run.duration = 0;
        run.overrun = run.carry = 0;
    }
}

void Animator::Rebind() {
    // Must come before Clear, which drops the bindings that Restore needs to put the bones back.
    binding_.Restore();
    binding_.Clear();
    if (!source_) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = source_->layers[i].defaultWeight;
    ResetParams();
    ResetStates();
}

// The first parameter with this hash decides: if its type differs the result is null, and the
// setters then do nothing while the getters return zero or false.
Animator::Param* Animator::FindParam(int hash, ParamType type) {
    for (auto& p : params_) {
        if (p.hash == hash) return p.type == type ? &p : nullptr;
    }
    return nullptr;
}

const Animator::Param* Animator::FindParam(int hash, ParamType type) const {
    // The shared lookup changes nothing, and the result goes back to const on return.
    return const_cast<Animator*>(this)->FindParam(hash, type);
}

void Animator::SetFloat(int hash, float value) {
    if (Param* p = FindParam(hash, ParamType::Float)) p->f = value;
}

void Animator::SetFloat(int hash, float value, float dampTime, float deltaTime) {
    if (Param* p = FindParam(hash, ParamType::Float)) {
        // The velocity lives in the parameter between calls, so repeated calls form one smooth
        // motion. A damp time of zero or less jumps straight to the value.
        p->f = dampTime <= 0 ? value : Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
    }
}

float Animator::GetFloat(int hash) const {
    const Param* p = FindParam(hash, ParamType::Float);
    return p ? p->f : 0.f;
}

void Animator::SetInteger(int hash, int value) {
    if (Param* p = FindParam(hash, ParamType::Int)) p->i = value;
}

int Animator::GetInteger(int hash) const {
    const Param* p = FindParam(hash, ParamType::Int);
    return p ? p->i : 0;
}

void Animator::SetBool(int hash, bool value) {
    if (Param* p = FindParam(hash, ParamType::Bool)) p->b = value;
}

bool Animator::GetBool(int hash) const {
    const Param* p = FindParam(hash, ParamType::Bool);
    // Triggers can be read as bools too, but SetBool does not write them.
    if (!p) p = FindParam(hash, ParamType::Trigger);
    return p && p->b;
}

void Animator::SetTrigger(int hash) {
    if (Param* p = FindParam(hash, ParamType::Trigger)) p->b = true;
}

void Animator::ResetTrigger(int hash) {
    if (Param* p = FindParam(hash, ParamType::Trigger)) p->b = false;
}

// All conditions must hold, so an empty list passes and a condition on an unknown parameter fails.
// It only reads: a trigger tested here stays set.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (auto& c : t.conditions) {
        int h = AnimatorHash(c.parameter);
        const Param* p = nullptr;
        for (auto& q : params_) {
            if (q.hash == h) p = &q;
        }
        if (!p) return false;
        // Integers are compared as floats: an int of 1 passes Greater with threshold 0.5. Greater
        // and Less are strict, so a value equal to the threshold fails both.
        float v = p->type == ParamType::Float ? p->f : static_cast<float>(p->i);
        bool flag = p->b;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!flag) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (flag) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (v != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (v == c.threshold) return false;
                break;
        }
    }
    return true;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!source_) return -1;
    for (std::size_t i = 0; i < source_->layers.size(); ++i) {
        if (source_->layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return source_->layers[static_cast<std::size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) return;
    // Weights set at run time are held to 0..1: 1.5 is stored as 1.
    layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // Before the first step the default state is the one about to play.
    int state = run.current >= 0 ? run.current : run.defaultState;
    return InfoOf(layer, state, run.current >= 0 ? run.time : 0);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return run.next < 0 ? AnimatorStateInfo{} : InfoOf(layer, run.next, run.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

bool Animator::HasState(int layer, int stateHash) const { return FindStateByHash(layer, stateHash) >= 0; }

// Accepts either hash and returns the first match in state order, or -1 for a bad layer or an
// unknown state.
int Animator::FindStateByHash(int layer, int hash) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].fullHash == hash || states[i].shortHash == hash) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // A negative layer searches upward from 0, and a given layer makes the loop run once at most.
    // Only the first layer that has the state is changed.
    for (int l = layer < 0 ? 0 : layer; l < LayerCount() && (layer < 0 || l == layer); ++l) {
        int state = FindStateByHash(l, stateHash);
        if (state < 0) continue;
        LayerRun& run = layers_[static_cast<std::size_t>(l)];
        // Asking for the state that already plays, with no time given, changes nothing, so calling
        // Play every frame does not restart it. A running fade rules this out.
        bool keep = normalizedTime == kKeepTime && run.current == state && run.next < 0;
        if (!keep) {
            // Cutting short a fade from A to B with Play(C) exits B, then A, and enters C. Play(A)
            // exits only B and, with no time given, restarts A at 0.
            if (run.next >= 0) Exit(l, run.next);
            if (run.current >= 0 && run.current != state) Exit(l, run.current);
            // Must be read before current is overwritten. Enter comes last so that its hook sees
            // the new state and time already in place.
            bool entering = run.current != state;
            run.next = -1;
            run.current = state;
            run.time = normalizedTime == kKeepTime ? 0 : normalizedTime;
            if (entering) Enter(l, state);
        }
        return;
    }
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float offset) {
    int hash = StringToHash(stateName);
    for (int l = layer < 0 ? 0 : layer; l < LayerCount() && (layer < 0 || l == layer); ++l) {
        int state = FindStateByHash(l, hash);
        if (state < 0) continue;
        const LayerRun& run = layers_[static_cast<std::size_t>(l)];
        // The duration is a fraction of the current state's length: 0.25 of a 2 second state fades
        // for 0.5 seconds. Before any state is entered the length is 0, and so is the fade.
        float length = run.current >= 0 ? StateLength(l, run.current) : 0;
        StartFade(l, state, normalizedDuration * length, offset == kKeepTime ? 0 : offset);
        return;
    }
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float offset) {
    int hash = StringToHash(stateName);
    for (int l = layer < 0 ? 0 : layer; l < LayerCount() && (layer < 0 || l == layer); ++l) {
        int state = FindStateByHash(l, hash);
        if (state < 0) continue;
        StartFade(l, state, seconds, offset == kKeepTime ? 0 : offset);
        return;
    }
}

void Animator::OnEnable() {
    AnimationSystem::Get().Add(*this);
    // The reset put off by OnDisable happens here, once. It leaves layer weights and bone bindings
    // as they were.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        ResetParams();
        ResetStates();
    }
}

void Animator::OnDisable() {
    // Find, not Get, because Get would create the service just to remove something from it.
    if (auto* s = Device::Current().Find<AnimationSystem>()) s->Remove(*this);
    // Tells a deactivated object from a merely disabled animator, which keeps its states and
    // parameters for when it is enabled again.
    if (!Object().ActiveInHierarchy()) resetOnEnable_ = true;
}

}  // namespace engine
