#pragma once
// Delayed calls on behaviours, and the other small helpers gameplay components lean on.
//
//   handle = BehaviourExtension::InvokeActionCancelOnDestroy(*this, [this] { Respawn(); }, 2);
//
// A delayed call runs its action once, after the delay in game seconds (none for 0 or less: the
// action then runs inside the call), and ends one frame later. Its caller is tested only when the
// call is made and when the wait ends, never in between:
//   InvokeAction                 free: it runs even if the caller's object was disabled or destroyed,
//                                so its action captures Refs, never `this`
//   InvokeActionCancelOnDestroy  ends once the caller (or its object) is destroyed; an inactive object
//                                does not stop it
//   InvokeActionCancelOnDisable  ends once the caller is destroyed or its object inactive

#include <functional>
#include <memory>

#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
}  // namespace engine

namespace foundation {

namespace BehaviourExtension {

engine::SequenceHandle InvokeAction(const engine::Behaviour& behaviour, std::function<void()> action, float delay);
engine::SequenceHandle InvokeActionCancelOnDisable(const engine::Behaviour& behaviour, std::function<void()> action,
                                                   float delay);
engine::SequenceHandle InvokeActionCancelOnDestroy(const engine::Behaviour& behaviour, std::function<void()> action,
                                                   float delay);
/// Ends the call at once; a stale or empty handle is harmless.
void CancelInvokeAction(const engine::Behaviour& behaviour, engine::SequenceHandle handle);

}  // namespace BehaviourExtension

namespace CoroutineHandleExtensions {

/// Runs a sequence (its first step has run already) until it ends or `object` is destroyed, as
/// found each time the sequence is about to resume. An inactive object does not stop it; a null or
/// destroyed one ends it at once.
engine::SequenceHandle CancelWithDestroy(engine::Sequence sequence, const engine::SceneObject* object);
inline engine::SequenceHandle CancelWithDestroy(engine::Sequence sequence, const engine::SceneObject& object) {
    return CancelWithDestroy(std::move(sequence), &object);
}

}  // namespace CoroutineHandleExtensions

namespace SceneObjectExtension {

/// Sets the object's layer and, when asked, that of every descendant.
void SetLayer(engine::SceneObject& object, int layer, bool includeChildren);
/// The animator's controller when it is an override controller; null otherwise.
std::shared_ptr<engine::AnimatorOverrideController> GetAnimatorOverrideController(const engine::Animator& animator);

}  // namespace SceneObjectExtension

}  // namespace foundation
