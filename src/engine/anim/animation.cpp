/*
 * Keeps a list of named clip states and turns the playing ones into one pose per step. Play,
 * CrossFade and the queue only set times, weights and fades; Advance then moves the times, runs
 * the fades, sends clip events, writes the blended pose, and last stops what has ended so that the
 * queue can move on. States live in a vector, so adding or removing a clip can invalidate a state
 * pointer obtained earlier. Event receivers may do just that in the middle of a step, which is why
 * Advance looks its state up again after sending.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/clock.h"

namespace engine {

// Not wrapped: a 2 second loop at time 5 gives 2.5. A state without length gives 0 instead of
// dividing by zero.
float AnimationState::NormalizedTime() const {
    float length = Length();
    return length > 0 ? static_cast<float>(time / length) : 0.f;
}

void AnimationState::SetNormalizedTime(float t) { time = static_cast<double>(t) * Length(); }

WrapMode AnimationState::EffectiveWrap() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return clip ? clip->GetWrapMode() : WrapMode::Once;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->Name();
    if (AnimationState* s = Lookup(name)) {
        // Only the clip is swapped; the state's speed, wrap mode, time and weight carry on.
        s->clip = std::move(c);
        return;
    }
    AnimationState s;
    s.name = std::move(name);
    s.clip = std::move(c);
    states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

AnimationState* Animation::GetState(std::string_view name) {
    if (name.empty()) return nullptr;
    // Must come before the lookup, as it may add a state and move the others. It also lets a
    // default clip assigned after Awake be found by name.
    if (clip && name == clip->Name()) EnsureDefaultClip();
    return Lookup(name);
}

AnimationState* Animation::Lookup(std::string_view name) {
    for (auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animation::EnsureDefaultClip() {
    if (!clip) return;
    for (auto& s : states_) {
        if (s.name == clip->Name()) return;
    }
    AddClip(clip);
}

bool Animation::CanPlay() const {
    SceneObject* o = ObjectOrNull();
    return o && o->ActiveInHierarchy();
}

bool Animation::Play() { return clip ? Play(clip->Name()) : false; }

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target || !CanPlay()) return false;
    for (auto& s : states_) {
        if (&s == target) continue;
        s.enabled = false;
        s.weight = 0;
        s.time = 0;
        s.fadeRate = 0;
    }
    if (!target->enabled) {
        target->time = 0;
        // Played straight after it ended: it resumes the rhythm from where the last play ran over.
        const bool backToBack = target->endedFrame >= Time::Frame() - 1;
        // A 0.1 s clip stepped by 0.03 s ends at 0.12 with an overrun of 0.02, so the first step
        // of the next play covers 0.05. The cap keeps the carry within one frame's time.
        target->carry = backToBack ? std::min(target->overrun, static_cast<double>(Time::Delta())) : 0;
    }
    target->enabled = true;
    // Also applies to a clip that is already playing: a fade in or out is cut short at full
    // weight, while its time runs on.
    target->weight = 1;
    target->fadeTarget = 1;
    target->fadeRate = 0;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (!target || !CanPlay()) return;
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    // The rate is for a full change of weight, so a clip at weight 0.5 fades out in half of
    // fadeLength.
    float rate = 1.f / fadeLength;
    for (auto& s : states_) {
        if (&s == target || !s.enabled) continue;
        s.fadeTarget = 0;
        s.fadeRate = rate;
    }
    if (!target->enabled) {
        target->time = 0;
        target->weight = 0;
    }
    target->enabled = true;
    target->fadeTarget = 1;
    target->fadeRate = rate;
}

void Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode mode) {
    if (!GetState(name) || !CanPlay()) return;
    queue_.push_back(Queued{std::string(name), fadeLength});
    if (mode == QueueMode::PlayNow) {
        // Takes back the entry just pushed, so clips queued earlier keep their place.
        Queued q = queue_.back();
        queue_.pop_back();
        CrossFade(q.name, q.fade);
    } else {
        StartQueued();
    }
}

void Animation::StartQueued() {
    while (!queue_.empty()) {
        const Queued& q = queue_.front();
        for (auto& s : states_) {
            // Clips already fading out don't hold the queue back; one that loops, clamps or stands
            // still at speed 0 does.
            if (!s.enabled || s.fadeTarget == 0) continue;
            if (s.EffectiveWrap() != WrapMode::Once) return;
            float speed = std::fabs(s.speed);
            // Time left in real seconds: a 1 s clip at time 0.5 and speed 2 has 0.25 s left, which
            // lets a fade of 0.3 start.
            double left = s.speed >= 0 ? s.Length() - s.time : s.time;
            if (speed <= 0 || left / speed > q.fade) return;
        }
        // Copied because q refers to the entry that pop_front destroys.
        Queued next = q;
        queue_.pop_front();
        if (AnimationState* s = GetState(next.name); s && s->enabled && s->fadeTarget > 0) {
            s->time = 0;  // queued after itself: it starts over
        } else {
            CrossFade(next.name, next.fade);
        }
    }
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.weight = 0;
        s.time = 0;
        s.fadeRate = 0;
    }
    queue_.clear();
}

// Leaves the queue alone, unlike the full Stop: Advance ends clips through here and then starts
// the next queued one.
void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->weight = 0;
        s->time = 0;
        s->fadeRate = 0;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.enabled && s.name == name; });
}

void Animation::Awake() { EnsureDefaultClip(); }

void Animation::OnEnable() {
    AnimationSystem::Get().Add(*this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    Stop();
    if (auto* s = Device::Current().Find<AnimationSystem>()) s->Remove(*this);
}

void Animation::WritePose() {
    binding_.Attach(GetTransform());
    engine::Pose acc, one;
    float total = 0;
    for (auto& s : states_) {
        if (!s.enabled || s.weight <= 0 || !s.clip) continue;
        // Cleared for each clip, so channels keyed only by the previous one don't leak into this
        // one.
        one.assign(binding_.Size(), BoneSample{});
        s.clip->SampleInto(binding_, s.clip->WrapTime(s.time, s.EffectiveWrap()), one);
        total += s.weight;
        // Each pose goes in by its share of the weight so far: weights 0.6, 0.2 and 0.2 give 1,
        // 0.25 and 0.2. The weights therefore need not add up to 1.
        binding_.Mix(acc, one, s.weight / total);
    }
    binding_.Write(acc);
}

void Animation::Sample() { WritePose(); }

void Animation::Advance(float dt) {
    StartQueued();
    Ref<SceneObject> self(Object());
    std::vector<std::string> ended;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled) continue;
        double from = s.time;
        // The carry is in real seconds, since the overrun was divided by speed, and so it is
        // scaled by speed again here.
        s.time += (static_cast<double>(dt) + s.carry) * s.speed;
        s.carry = 0;
        if (s.fadeRate > 0) {
            s.weight = s.fadeTarget > s.weight ? std::min(s.fadeTarget, s.weight + s.fadeRate * dt)
                                               : std::max(s.fadeTarget, s.weight - s.fadeRate * dt);
            // Exact comparison works because min and max return the target itself once it is
            // reached.
            if (s.weight == s.fadeTarget) s.fadeRate = 0;
        }
        WrapMode wrap = s.EffectiveWrap();
        // Clips that are fading out or playing backwards send no events.
        if (s.clip && s.fadeTarget > 0 && s.speed >= 0) {
            std::string name = s.name;
            s.clip->FireEvents(Object(), from, s.time, wrap);
            // A receiver may have stopped, removed or added clips, or destroyed the object.
            if (!self || i >= states_.size() || states_[i].name != name) return;
        }
        // Looked up again, as the earlier reference may dangle if a receiver made the vector grow.
        AnimationState& st = states_[i];
        bool pastEnd = st.speed >= 0 ? st.time >= st.Length() : st.time <= 0;
        if (wrap == WrapMode::Once && pastEnd) {
            ended.push_back(st.name);
            st.overrun = st.speed > 0 ? (st.time - st.Length()) / st.speed : 0;
            st.endedFrame = Time::Frame();
        }
        if (st.fadeTarget == 0 && st.weight <= 0) ended.push_back(st.name);
    }
    WritePose();  // a one-shot that ended shows its last pose
    for (auto& name : ended) Stop(name);
    StartQueued();
}

}  // namespace engine
