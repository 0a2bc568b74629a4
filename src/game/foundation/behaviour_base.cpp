/*
 * Looks up components of the object on demand and keeps them in mutable references, so the const
 * getters can fill the cache. The transform and the UI rectangle are guarded by a flag and never
 * searched for again once found. The others go through Cached, which tests the reference on every
 * call, and their setters write to the same cache.
 */
#include "game/foundation/behaviour_base.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace foundation {

namespace {
/// The cached component, or a fresh lookup when the cache is empty or its target is gone.
template <class T>
T* Cached(const engine::Component& self, engine::Ref<T>& cache) {
    // A miss is not remembered: on an object without the component, every call searches again.
    if (!cache) cache = self.GetComponent<T>();
    return cache.Get();
}
}  // namespace

engine::Transform& BehaviourBase::myTransform() const {
    if (!_myTransformAvailable) {
        _myTransform = &GetTransform();
        _myTransformAvailable = static_cast<bool>(_myTransform);
    }
    return *_myTransform;
}

engine::RectTransform* BehaviourBase::myRectTransform() const {
    if (!_myRectTransformAvailable) {
        _myRectTransform = GetComponent<engine::RectTransform>();
        _myRectTransformAvailable = static_cast<bool>(_myRectTransform);
    }
    return _myRectTransform.Get();
}

engine::Renderer* BehaviourBase::CachedRenderer() const { return Cached(*this, _cachedRenderer); }
// Setting null only empties the cache, so the next read looks the object's own renderer up again.
void BehaviourBase::SetCachedRenderer(engine::Renderer* renderer) { _cachedRenderer = renderer; }
engine::Rigidbody* BehaviourBase::myRigidbody() const { return Cached(*this, _cachedRigidbody); }
engine::Animator* BehaviourBase::CachedAnimator() const { return Cached(*this, _cachedAnimator); }
void BehaviourBase::SetCachedAnimator(engine::Animator* animator) { _cachedAnimator = animator; }
engine::AudioSource* BehaviourBase::CachedAudioSource() const { return Cached(*this, _cachedAudioSource); }
void BehaviourBase::SetCachedAudioSource(engine::AudioSource* source) { _cachedAudioSource = source; }

}  // namespace foundation
