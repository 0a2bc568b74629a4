// The animator's state machines: stepping each layer through its transitions, and sampling and
// layering the poses.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/device.h"

namespace engine {

namespace {
/// A state with no motion, or only empty clips, still passes time: one pass takes a second.
constexpr float kEmptyStateLength = 1.f;
/// Transitions one layer may take in a single step; breaks loops of instant transitions.
constexpr int kMaxTransitionsPerStep = 8;
}  // namespace

// Neither index is checked and source_ must be set, so callers rule out -1 and a missing
// controller first.
const AnimatorState& Animator::StateAt(int layer, int state) const {
    return source_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// Dereferences blendTree, so it may be called only for a state that has one. The weights come in
// the order of the tree's children, which is what lets callers pair them by index with the
// resolved clips in StateTable::children.
std::vector<float> Animator::TreeWeights(const AnimatorState& s) const {
    const BlendTree& tree = *s.blendTree;
    return tree.Weights(GetFloat(tree.blendParameter),
                        tree.blendType == BlendTreeType::Simple1D ? 0.f : GetFloat(tree.blendParameterY));
}

// Seconds one pass takes at speed 1. For a tree it is the weighted mean of the children's scaled
// lengths, so it shifts as the blend parameters move: weights 0.25 and 0.75 on clips of 1 s and 2
// s give 1.75 s.
float Animator::StateLength(int layer, int state) const {
    const AnimatorState& s = StateAt(layer, state);
    const StateTable& t = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    float length = 0;
    if (s.blendTree) {
        std::vector<float> w = TreeWeights(s);
        for (std::size_t i = 0; i < w.size() && i < t.children.size(); ++i) {
            float scale = s.blendTree->children[i].timeScale;
            if (t.children[i] && scale > 0) length += w[i] * t.children[i]->Length() / scale;
        }
    } else if (t.clip) {
        length = t.clip->Length();
    }
    // The floor keeps the result above zero, because StateRate divides by it.
    return length > 1e-4f ? length : kEmptyStateLength;
}

// Normalised time gained per second: a 3 s clip at speed 1.5 gains 0.5. It is zero or negative
// when the speed or its parameter is, and NextExit then finds no exit to wait for.
float Animator::StateRate(int layer, int state) const {
    const AnimatorState& s = StateAt(layer, state);
    float multiplier = s.speedParameterActive ? GetFloat(s.speedParameter) : 1.f;
    return s.speed * multiplier / StateLength(layer, state);
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    AnimatorStateInfo info;
    if (state < 0 || !source_) return info;
    const AnimatorState& s = StateAt(layer, state);
    const StateTable& t = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    info.fullPathHash = t.fullHash;
    info.shortNameHash = t.shortHash;
    info.tagHash = t.tagHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = StateLength(layer, state);
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameterActive ? GetFloat(s.speedParameter) : 1.f;
    if (t.clip) info.loop = t.clip->IsLooping();
    // One looping child is enough to make the whole tree count as looping, which changes how exit
    // times below 1 are treated.
    for (auto& c : t.children) info.loop = info.loop || (c && c->IsLooping());
    return info;
}

void Animator::Enter(int layer, int state) {
    if (!source_) return;
    AnimatorStateInfo info = InfoOf(layer, state, 0);
    // Copied: a hook may swap the controller.
    auto hooks = StateAt(layer, state).behaviours;
    for (auto& b : hooks) Device::Current().Guard("OnStateEnter", [&] { b->OnStateEnter(*this, info, layer); });
}

// Must run before the caller changes run.current or run.next, since the time reported to the hooks
// is picked by comparing the state with run.current.
void Animator::Exit(int layer, int state) {
    if (!source_) return;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    AnimatorStateInfo info = InfoOf(layer, state, state == run.current ? run.time : run.nextTime);
    auto hooks = StateAt(layer, state).behaviours;
    for (auto& b : hooks) Device::Current().Guard("OnStateExit", [&] { b->OnStateExit(*this, info, layer); });
}

void Animator::UpdateHook(int layer, int state) {
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    AnimatorStateInfo info = InfoOf(layer, state, state == run.current ? run.time : run.nextTime);
    auto hooks = StateAt(layer, state).behaviours;
    for (auto& b : hooks) Device::Current().Guard("OnStateUpdate", [&] { b->OnStateUpdate(*this, info, layer); });
}

bool Animator::ExitReached(int layer, const AnimatorStateTransition& t) const {
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (!t.hasExitTime) return true;
    // Below 1 a looping state exits in any loop, when the step crosses the point (NextExit);
    // everything else is due once the time has passed.
    if (t.exitTime < 1 && InfoOf(layer, run.current, run.time).loop) return false;
    // run.time is never wrapped, so its whole part counts finished passes: an exit time of 2 is
    // reached after two full passes, looping or not.
    return run.time >= t.exitTime;
}

void Animator::StartFade(int layer, int destination, float seconds, float offset) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.current < 0 || seconds <= 0) {
        if (run.next >= 0) Exit(layer, run.next);
        if (run.current >= 0) Exit(layer, run.current);
        // The exit hooks just run may have taken the controller away, and the destination index
        // would then point into nothing.
        if (!source_) return;
        run.next = -1;
        run.current = destination;
        run.time = offset;
        // Entered last, so that a hook asking the animator already finds the layer in its new
        // state.
        Enter(layer, destination);
        return;
    }
    if (run.next >= 0) Exit(layer, run.next);  // an interrupted fade drops its destination
    run.next = destination;
    run.nextTime = offset;
    run.elapsed = 0;
    run.duration = seconds;
    Enter(layer, destination);
}

void Animator::Begin(int layer, const AnimatorStateTransition& t, int destination) {
    // Taking a transition uses up the triggers it names; other triggers stay set. This happens
    // before StartFade runs any hook, so a trigger set again by a hook is kept for a later
    // transition.
    for (auto& c : t.conditions) {
        int h = AnimatorHash(c.parameter);
        if (Param* p = FindParam(h, AnimatorControllerParameterType::Trigger)) p->b = false;
    }
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // A relative duration is a share of the source's length at speed 1: 0.25 of a 2 s state fades
    // for 0.5 s.
    float seconds = t.hasFixedDuration ? t.duration : t.duration * StateLength(layer, run.current);
    float offset = t.offset;
    // run.carry is in seconds and the offset in normalised time, hence the rate: 0.02 s carried
    // into a state that gains 2 per second starts it 0.04 further on. The carry is then cleared,
    // so that a second transition in the same step can't use it again.
    if (t.carryOverrun && run.carry > 0) offset += run.carry * StateRate(layer, destination);
    run.carry = 0;
    StartFade(layer, destination, seconds, offset);
}

// Begins the first transition that is due right now, in list order, with the any-state ones ahead
// of the state's own. The destination tables run parallel to the transition lists, and a negative
// entry marks a destination that can't be entered. Needs a current state.
bool Animator::TakeReadyTransition(int layer) {
    const AnimatorControllerLayer& def = source_->layers[static_cast<std::size_t>(layer)];
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < def.anyStateTransitions.size(); ++i) {
        const auto& t = def.anyStateTransitions[i];
        int dest = run.anyDestinations[i];
        if (dest < 0 || (!t.hasExitTime && t.conditions.empty())) continue;
        // Without this, a condition that stays true would restart the state over and over.
        if (!t.canTransitionToSelf && dest == run.current) continue;
        if (ExitReached(layer, t) && ConditionsHold(t)) {
            Begin(layer, t, dest);
            return true;
        }
    }
    const AnimatorState& s = StateAt(layer, run.current);
    const StateTable& table = run.states[static_cast<std::size_t>(run.current)];
    for (std::size_t i = 0; i < s.transitions.size(); ++i) {
        const auto& t = s.transitions[i];
        int dest = table.destinations[i];
        if (dest < 0 || (!t.hasExitTime && t.conditions.empty())) continue;
        if (ExitReached(layer, t) && ConditionsHold(t)) {
            Begin(layer, t, dest);
            return true;
        }
    }
    return false;
}

// Finds the soonest exit time still ahead of the current state, and how many seconds away it is,
// among its own transitions whose conditions hold now. The outputs are written only when it
// returns true. On a tie the earlier transition in the list wins.
bool Animator::NextExit(int layer, float& seconds, const AnimatorStateTransition*& best, int& destination) const {
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    float rate = StateRate(layer, run.current);
    if (rate <= 0) return false;
    bool loop = InfoOf(layer, run.current, run.time).loop;
    const AnimatorState& s = StateAt(layer, run.current);
    const StateTable& table = run.states[static_cast<std::size_t>(run.current)];
    bool found = false;
    for (std::size_t i = 0; i < s.transitions.size(); ++i) {
        const auto& t = s.transitions[i];
        if (!t.hasExitTime || table.destinations[i] < 0 || !ConditionsHold(t)) continue;
        double target;
        if (t.exitTime < 1 && loop) {
            // The exit point in the present loop, or in the next one if that has been passed: at
            // time 2.9 an exit time of 0.25 gives 2.25, then 3.25, which is 0.7 s away at a rate
            // of 0.5. A state exactly on the point also waits for the next loop.
            target = std::floor(run.time) + t.exitTime;
            if (target <= run.time) target += 1;
        } else {
            if (run.time >= t.exitTime) continue;  // due now; TakeReadyTransition has it
            target = t.exitTime;
        }
        float until = static_cast<float>((target - run.time) / rate);
        if (!found || until < seconds) {
            found = true;
            seconds = until;
            best = &t;
            destination = table.destinations[i];
        }
    }
    return found;
}

void Animator::FireEvents(int layer, int state, double from, double to) {
    // A state that stands still or runs backwards fires no events.
    if (to <= from) return;
    const AnimatorState& s = StateAt(layer, state);
    const StateTable& t = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // An owning copy, so the clip outlives its own events even if one of them changes the table.
    std::shared_ptr<AnimationClip> clip = t.clip;
    if (s.blendTree) {
        // Only the heaviest child speaks, so that blended steps are not heard twice.
        std::vector<float> w = TreeWeights(s);
        auto it = std::max_element(w.begin(), w.end());
        if (it != w.end() && static_cast<std::size_t>(it - w.begin()) < t.children.size()) {
            clip = t.children[static_cast<std::size_t>(it - w.begin())];
        }
    }
    if (!clip) return;
    double length = clip->Length();
    // Normalised times become clip seconds but stay unwrapped: 1.9 to 2.1 of a 2 s clip is passed
    // on as 3.8 to 4.2.
    clip->FireEvents(Object(), from * length, to * length);
}

// Moves the current state, and the one being faded in, each at its own rate, fires the events
// passed on the way and ends the fade once its time is up.
void Animator::AdvanceLayer(int layer, float dt) {
    if (dt <= 0) return;
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // Taken before any event runs, because an event may start or replace a fade. The comparisons
    // of run.next with next below then drop what no longer applies.
    int current = run.current;
    double from = run.time;
    run.time += static_cast<double>(StateRate(layer, current)) * dt;
    int next = run.next;
    double nextFrom = run.nextTime;
    if (next >= 0) {
        run.nextTime += static_cast<double>(StateRate(layer, next)) * dt;
        run.elapsed += dt;
    }
    FireEvents(layer, current, from, run.time);
    if (next >= 0 && run.next == next) {
        FireEvents(layer, next, nextFrom, run.nextTime);
        if (run.next == next && run.elapsed >= run.duration) {
            // The part of the step left after the fade ended, kept for the next step: going from
            // 0.28 to 0.33 s of a 0.3 s fade leaves 0.03.
            run.overrun = std::min(run.elapsed - run.duration, dt);
            Exit(layer, run.current);
            run.current = run.next;
            run.time = run.nextTime;
            run.next = -1;
        }
    }
}

// Cuts the step at each exit time that falls inside it, so a transition starts at its exact moment
// whatever the frame rate. With 0.1 s to go and an exit 0.03 s away, the layer advances 0.03,
// begins the fade and plays both states for the other 0.07.
void Animator::StepLayer(int layer, float dt) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // The default state is entered on the first step, not on setup. A layer without one stays
    // idle.
    if (run.current < 0) {
        if (run.defaultState < 0) return;
        run.current = run.defaultState;
        run.time = 0;
        Enter(layer, run.current);
    }
    // The overrun of the previous step is on offer during this step only; it is cleared again
    // below.
    run.carry = run.overrun;
    run.overrun = 0;
    float left = dt;
    for (int taken = 0; taken < kMaxTransitionsPerStep; ++taken) {
        // A layer in the middle of a fade takes no transition until the fade is over.
        if (run.next < 0) {
            if (TakeReadyTransition(layer)) continue;
            float until = 0;
            const AnimatorStateTransition* t = nullptr;
            int dest = -1;
            if (NextExit(layer, until, t, dest) && until <= left) {
                AdvanceLayer(layer, until);
                left -= until;
                // Begun directly instead of being tested again: rounding may leave run.time just
                // short of the exit, and ExitReached refuses looping exits below 1. If an event on
                // the way started a fade, that one stands.
                if (run.next < 0) Begin(layer, *t, dest);
                continue;
            }
        }
        break;
    }
    AdvanceLayer(layer, left);
    run.carry = 0;
    // Update hooks come after the advance and so see the step's final times. A state whose fade
    // has just ended is now current and is updated once.
    if (run.current >= 0) UpdateHook(layer, run.current);
    if (run.next >= 0) UpdateHook(layer, run.next);
}

// Leaves `out` with no channels set when the state has no motion, so the layers below show
// through.
void Animator::SamplePose(int layer, int state, double time, Pose& out) {
    const AnimatorState& s = StateAt(layer, state);
    const StateTable& t = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    out.assign(binding_.Size(), BoneSample{});
    auto sample = [&](const AnimationClip& clip, Pose& into) {
        double length = clip.Length();
        into.assign(binding_.Size(), BoneSample{});
        clip.SampleInto(binding_, clip.WrapTime(time * length), into);
    };
    if (s.blendTree) {
        std::vector<float> w = TreeWeights(s);
        Pose one;
        float total = 0;
        for (std::size_t i = 0; i < w.size() && i < t.children.size(); ++i) {
            if (w[i] <= 0 || !t.children[i]) continue;
            sample(*t.children[i], one);
            total += w[i];
            // A running average: weights 0.5, 0.3 and 0.2 are mixed in by 1, 0.375 and 0.2, which
            // leaves each child with its own share. Skipped children don't count towards the
            // total.
            binding_.Mix(out, one, w[i] / total);
        }
    } else if (t.clip) {
        sample(*t.clip, out);
    }
}

// Builds the full pose in memory, later layers over earlier ones, and touches the bones once at
// the end.
void Animator::WritePose() {
    binding_.Attach(GetTransform());
    Pose result, layerPose, other;
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRun& run = layers_[static_cast<std::size_t>(l)];
        if (run.current < 0) continue;
        float weight = l == 0 ? 1.f : run.weight;
        if (weight <= 0) continue;
        SamplePose(l, run.current, run.time, layerPose);
        if (run.next >= 0) {
            SamplePose(l, run.next, run.nextTime, other);
            // During a fade the layer's pose moves from the current state to the next in step with
            // elapsed time, clamped at 1.
            binding_.Mix(layerPose, other, run.duration > 0 ? std::min(1.f, run.elapsed / run.duration) : 1.f);
        }
        binding_.Overlay(result, layerPose, weight, source_->layers[static_cast<std::size_t>(l)].avatarMask);
    }
    binding_.Write(result);
}

void Animator::Step(float deltaTime) {
    if (!source_) return;
    // An override changed while playing: the states play the new clips from where they are.
    if (controller_->ClipsRevision() != clipsRevision_) ResolveClips();
    float dt = deltaTime * speed;
    stepping_ = true;
    for (int l = 0; l < LayerCount(); ++l) StepLayer(l, dt);
    WritePose();
    stepping_ = false;
    // A controller swap put off during the step is done here, once no loop is using the old layers
    // and tables. stepping_ is already false and the pending flag cleared by the time the setter
    // runs.
    if (swapPending_) {
        swapPending_ = false;
        SetRuntimeController(std::move(pending_));
        pending_ = nullptr;
    }
}

}  // namespace engine
