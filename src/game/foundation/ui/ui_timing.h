#pragma once
// The pause between two steps of a UI animation: a call made a while later that is dropped when
// the animating object is hidden or destroyed first, so a hidden screen leaves no loop behind.

#include <functional>

#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace foundation {

/// Calls `action` after `seconds` of game time (on the next frame for 0), unless `owner`'s object
/// is deactivated or destroyed, or `owner` stops its sequences, in between.
engine::SequenceHandle AfterDelay(engine::Behaviour& owner, float seconds, std::function<void()> action);

}  // namespace foundation
