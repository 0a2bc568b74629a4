/*
 * Holds the data an animator plays from: layers of states, transitions, blend trees and
 * parameters, built up through the Add calls. States and parameters are referred to by name, and
 * AnimatorHash turns names into the integers used for lookup at run time. BlendTree::Weights turns
 * one or two parameter values into a weight per child. An override controller wraps another
 * controller and swaps clips by name, passing on whatever it does not replace, so wrappers can be
 * stacked.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/mathf.h"

namespace engine {

int AnimatorHash(std::string_view text) {
    // FNV-1a: stable across runs and builds, so hashes can be kept in code and data.
    std::uint32_t h = 2166136261u;
    // Bytes are taken as unsigned so that non-ASCII text hashes the same whether or not char is
    // signed. The multiplication wraps at 32 bits by design, and the result may be negative as an
    // int.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    // Conditions add up: the transition needs all of them. Returning the transition lets calls be
    // chained.
    conditions.push_back(AnimatorCondition{mode, threshold, std::move(parameter)});
    return *this;
}

BlendTree& BlendTree::AddChild(std::shared_ptr<AnimationClip> clip, float threshold) {
    ChildMotion c;
    c.motion = std::move(clip);
    c.threshold = threshold;
    children.push_back(std::move(c));
    return *this;
}

BlendTree& BlendTree::AddChild(std::shared_ptr<AnimationClip> clip, Vector2 position) {
    ChildMotion c;
    c.motion = std::move(clip);
    c.position = position;
    children.push_back(std::move(c));
    return *this;
}

// Gives one weight per child, in child order. For ordinary input they add up to 1, and a tree
// without children gives an empty list.
std::vector<float> BlendTree::Weights(float x, float y) const {
    std::size_t n = children.size();
    std::vector<float> w(n, 0.f);
    if (n == 0) return w;
    if (n == 1) {
        w[0] = 1;
        return w;
    }
    if (blendType == BlendTreeType::Simple1D) {
        // The two neighbours around x by threshold; clamped at the ends.
        std::vector<std::size_t> order(n);
        // Sorts indices, not children, so thresholds may be added in any order and the weights
        // still line up with the children. Equal thresholds keep the order they were added in.
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return children[a].threshold < children[b].threshold; });
        if (x <= children[order.front()].threshold) {
            w[order.front()] = 1;
            return w;
        }
        if (x >= children[order.back()].threshold) {
            w[order.back()] = 1;
            return w;
        }
        for (std::size_t k = 0; k + 1 < n; ++k) {
            float lo = children[order[k]].threshold, hi = children[order[k + 1]].threshold;
            if (x >= lo && x <= hi) {
                // With thresholds 0, 2 and 6 and x = 3, the pair 2 and 6 gives t = 0.25, so the
                // weights are 0, 0.75 and 0.25. The test on hi and lo prevents a division by zero.
                float t = hi > lo ? (x - lo) / (hi - lo) : 0.f;
                w[order[k]] = 1 - t;
                w[order[k + 1]] = t;
                return w;
            }
        }
        // Ordinary numbers return earlier; a NaN x fails every comparison and ends here with all
        // weights zero.
        return w;
    }
    // Gradient bands: each child's weight is the least of its influences against every other child,
    // where the influence falls linearly from 1 at its own point to 0 at the other's.
    Vector2 p{x, y};
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float wi = 1;
        Vector2 pi = children[i].position;
        // Stops once the weight reaches 0, since a minimum cannot rise again.
        for (std::size_t j = 0; j < n && wi > 0; ++j) {
            if (j == i) continue;
            Vector2 pij = children[j].position - pi;
            float len2 = Vector2::Dot(pij, pij);
            // Two children at the same point have no direction between them, and dividing by len2
            // would fail. They ignore each other and end up with equal weights.
            if (len2 <= 0) continue;
            // Projects p onto the line between the two children. From (0,0) toward (1,0), p =
            // (0.25,0) gives 0.75; seen from the other child it gives 0.25.
            float h = 1 - Vector2::Dot(p - pi, pij) / len2;
            wi = std::min(wi, Mathf::Clamp01(h));
        }
        w[i] = wi;
        total += wi;
    }
    if (total > 0) {
        // The minima need not add up to 1: children at (0,0), (1,0) and (0,1) with p = (0.5,0.5)
        // get 0.5 each, and dividing by 1.5 makes each a third.
        for (auto& v : w) v /= total;
    } else {
        // Outside every band: the nearest child takes it all.
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i) {
            // The strict comparison gives a tie to the child added first.
            if ((children[i].position - p).SqrMagnitude() < (children[best].position - p).SqrMagnitude()) best = i;
        }
        w[best] = 1;
    }
    return w;
}

// The destination is only a name here, so it may be a state added later. The returned reference
// points into the vector and can dangle after the next AddTransition.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
    AnimatorStateTransition t;
    t.destinationState = std::move(destination);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// The returned reference points into states, so finish setting up one state before adding another,
// or find it again with FindState.
AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.motion = std::move(clip);
    states.push_back(std::move(s));
    return states.back();
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, std::shared_ptr<BlendTree> tree) {
    AnimatorState& s = AddState(std::move(stateName));
    s.blendTree = std::move(tree);
    return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(const AnimatorState& destination) {
    AnimatorStateTransition t;
    // Copies the name only, so the transition does not depend on where the state object lives.
    t.destinationState = destination.name;
    anyStateTransitions.push_back(std::move(t));
    return anyStateTransitions.back();
}

// With duplicate names the first state wins, and FindState follows the same rule.
int AnimatorControllerLayer::IndexOf(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) {
    int i = IndexOf(stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    int i = IndexOf(stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

// Lists the clips as they will play, after overrides, in layer and state order.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    const AnimatorController* c = Controller();
    if (!c) return out;
    auto put = [&](const std::shared_ptr<AnimationClip>& clip) {
        auto r = Resolve(clip);
        // Duplicates are checked after resolving, so two clips replaced by the same one are listed
        // once.
        if (r && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    };
    for (auto& layer : c->layers) {
        for (auto& s : layer.states) {
            if (s.motion) put(s.motion);
            if (s.blendTree) {
                for (auto& ch : s.blendTree->children) {
                    if (ch.motion) put(ch.motion);
                }
            }
        }
    }
    return out;
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    // Adding an existing name changes its type and keeps its defaults, so this call never creates
    // a second parameter with the same name.
    for (auto& p : parameters) {
        if (p.name == name) {
            p.type = type;
            return p;
        }
    }
    AnimatorControllerParameter p;
    p.nameHash = AnimatorHash(name);
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return parameters.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorControllerLayer l;
    l.name = std::move(name);
    layers.push_back(std::move(l));
    return layers.back();
}

void AnimatorOverrideController::SetOverride(std::string_view originalName,
                                             std::shared_ptr<AnimationClip> replacement) {
    // Rises on every call, even one that removes nothing; at worst the clips are looked up again
    // needlessly.
    ++revision_;
    auto it = overrides_.find(originalName);
    if (!replacement) {
        if (it != overrides_.end()) overrides_.erase(it);
        return;
    }
    if (it != overrides_.end()) {
        it->second = std::move(replacement);
    } else {
        overrides_.emplace(std::string(originalName), std::move(replacement));
    }
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view originalName) const {
    auto it = overrides_.find(originalName);
    return it == overrides_.end() ? nullptr : it->second;
}

// Follows the wrappers down to the state machine they share, or gives null if the chain ends
// without one.
const AnimatorController* AnimatorOverrideController::Controller() const {
    return runtimeAnimatorController ? runtimeAnimatorController->Controller() : nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(const std::shared_ptr<AnimationClip>& clip) const {
    if (!clip) return clip;
    // The outermost override wins, and its replacement is not looked up again. If an inner
    // controller maps Walk to Run and this one maps Run to Sprint, Walk becomes Run, not Sprint.
    if (auto r = GetOverride(clip->Name())) return r;
    return runtimeAnimatorController ? runtimeAnimatorController->Resolve(clip) : clip;
}

std::uint64_t AnimatorOverrideController::ClipsRevision() const {
    // Any change here or below makes the sum grow.
    return revision_ + (runtimeAnimatorController ? runtimeAnimatorController->ClipsRevision() : 0);
}

}  // namespace engine
