/*
 * Runs delayed actions as one small coroutine, DelayedCall, on the current device's sequence
 * scheduler. The variants differ in the lifetime they hand over with it, and the ones bound to a
 * caller or object return an empty handle when that is already unusable. The remaining helpers set
 * layers through an object tree and narrow an animator's controller type.
 */
#include "game/foundation/behaviour_extension.h"

#include "engine/anim/animator.h"
#include "engine/core/device.h"

namespace foundation {

namespace {

// The action is taken by value so that the coroutine owns it; a reference could dangle once the
// wait outlasts the caller's statement.
engine::Sequence DelayedCall(std::function<void()> action, float delay) {
    if (delay > 0) co_await engine::Seconds(delay);
    // Calling an empty std::function would throw, so an empty action just lets the delay pass.
    if (action) action();
    co_await engine::NextFrame();
}

engine::Scheduler& Scheduler() { return engine::Device::Current().Sequences(); }

}  // namespace

namespace BehaviourExtension {

engine::SequenceHandle InvokeAction(const engine::Behaviour& behaviour, std::function<void()> action, float delay) {
    return Scheduler().Run(DelayedCall(std::move(action), delay));
}

engine::SequenceHandle InvokeActionCancelOnDisable(const engine::Behaviour& behaviour, std::function<void()> action,
                                                   float delay) {
    const engine::SceneObject* object = behaviour.ObjectOrNull();
    // Tested before Run because a delay of 0 would run the action at once, even for an inactive
    // object.
    if (!behaviour.Alive() || !object || !object->ActiveInHierarchy()) return {};
    return Scheduler().Run(DelayedCall(std::move(action), delay), engine::Lifetime::UntilInactive, &behaviour);
}

engine::SequenceHandle InvokeActionCancelOnDestroy(const engine::Behaviour& behaviour, std::function<void()> action,
                                                   float delay) {
    // Only existence is tested here; an inactive object still gets its call.
    if (!behaviour.Alive() || !behaviour.ObjectOrNull()) return {};
    return Scheduler().Run(DelayedCall(std::move(action), delay), engine::Lifetime::UntilDestroyed, &behaviour);
}

void CancelInvokeAction(const engine::Behaviour& behaviour, engine::SequenceHandle handle) { handle.Kill(); }

}  // namespace BehaviourExtension

namespace CoroutineHandleExtensions {

engine::SequenceHandle CancelWithDestroy(engine::Sequence sequence, const engine::SceneObject* object) {
    // The sequence was taken by value, so returning here drops it and its remaining steps never
    // run.
    if (!object || !object->Alive()) return {};
    return Scheduler().Run(std::move(sequence), engine::Lifetime::UntilDestroyed, object);
}

}  // namespace CoroutineHandleExtensions

namespace SceneObjectExtension {

void SetLayer(engine::SceneObject& object, int layer, bool includeChildren) {
    object.SetLayer(layer);
    if (!includeChildren) return;
    for (auto& child : object.Children()) SetLayer(*child, layer, true);
}

std::shared_ptr<engine::AnimatorOverrideController> GetAnimatorOverrideController(const engine::Animator& animator) {
    return std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator.RuntimeController());
}

}  // namespace SceneObjectExtension

}  // namespace foundation
