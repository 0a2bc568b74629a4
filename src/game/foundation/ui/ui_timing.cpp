/*
 * Waits in a coroutine started on the owner, then runs the action; both arguments are by value, so
 * they outlive the caller.
 */
#include "game/foundation/ui/ui_timing.h"

namespace foundation {

namespace {
engine::Sequence CallAfter(float seconds, std::function<void()> action) {
    co_await engine::Seconds(seconds);
    action();
}
}  // namespace

engine::SequenceHandle AfterDelay(engine::Behaviour& owner, float seconds, std::function<void()> action) {
    return owner.StartCoroutine(CallAfter(seconds, std::move(action)));
}

}  // namespace foundation
