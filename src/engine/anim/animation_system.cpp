/*
 * Advances the device's registered clip players and then its animators, once per OnAnimate, with
 * one shared time delta. Removing an entry only blanks it, so indices stay valid while callbacks
 * register or unregister others, and the blanks are squeezed out after both walks.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"

namespace engine {

namespace {
// A blanked entry matches no item, so something removed and added again during a walk gets a new
// place at the end.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (auto& r : list) {
        if (r.Get() == &item) return;
    }
    list.emplace_back(item);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    // Cleared, not erased: a walk may be running; the hole goes after it.
    for (auto& r : list) {
        if (r.Get() == &item) r = nullptr;
    }
}
template <class T>
void Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

AnimationSystem& AnimationSystem::Get() {
    Device& d = Device::Current();
    if (auto* s = d.Find<AnimationSystem>()) return *s;
    return d.Add<AnimationSystem>();
}

void AnimationSystem::Add(Animation& a) { AddOnce(players_, a); }
void AnimationSystem::Remove(Animation& a) { RemoveFrom(players_, a); }
void AnimationSystem::Add(Animator& a) { AddOnce(animators_, a); }
void AnimationSystem::Remove(Animator& a) { RemoveFrom(animators_, a); }

void AnimationSystem::OnAnimate() {
    Device& d = Device::Current();
    float dt = d.Time().Delta();
    // Indices, not iterators: events may enable more players, which wait for the next frame.
    std::size_t n = players_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animation* a = players_[i].Get();
        if (a && a->IsActiveAndEnabled()) d.Guard("Animation", [&] { a->Advance(dt); });
    }
    // Counted after the players have run: an animator enabled by a player's event still steps this
    // frame, while one enabled by another animator waits.
    n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].Get();
        if (a && a->IsActiveAndEnabled()) d.Guard("Animator", [&] { a->Step(dt); });
    }
    Compact(players_);
    Compact(animators_);
}

}  // namespace engine
