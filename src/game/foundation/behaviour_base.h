#pragma once
// BehaviourBase: the base of most gameplay components. It keeps the components of its own scene
// object that subclasses ask for most, so a weapon script or a camera reads its transform every
// frame without a lookup.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class RectTransform;
class Renderer;
class Rigidbody;
class Animator;
class AudioSource;
}  // namespace engine

namespace foundation {

class BehaviourBase : public engine::Behaviour {
public:
    /// The object's transform, fetched once.
    engine::Transform& myTransform() const;
    /// The object's UI rectangle; null on an object without one (looked up again next time).
    engine::RectTransform* myRectTransform() const;

    /// The cached component of the object, looked up again while the cache is empty or its
    /// component was destroyed; null when the object has none.
    engine::Renderer* CachedRenderer() const;
    void SetCachedRenderer(engine::Renderer* renderer);
    engine::Rigidbody* myRigidbody() const;
    engine::Animator* CachedAnimator() const;
    void SetCachedAnimator(engine::Animator* animator);
    engine::AudioSource* CachedAudioSource() const;
    void SetCachedAudioSource(engine::AudioSource* source);

private:
    mutable engine::Ref<engine::Transform> _myTransform;
    mutable engine::Ref<engine::RectTransform> _myRectTransform;
    mutable engine::Ref<engine::Renderer> _cachedRenderer;
    mutable engine::Ref<engine::Rigidbody> _cachedRigidbody;
    mutable engine::Ref<engine::Animator> _cachedAnimator;
    mutable engine::Ref<engine::AudioSource> _cachedAudioSource;
    mutable bool _myTransformAvailable = false;      ///< a transform was cached
    mutable bool _myRectTransformAvailable = false;  ///< a UI rectangle was cached
};

}  // namespace foundation
