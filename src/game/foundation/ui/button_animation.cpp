/*
 * Each animation tweens an object to a fixed scale, the same on all three axes; the targets are
 * absolute, so repeated presses do not add up.
 */
#include "game/foundation/ui/button_animation.h"

namespace foundation {

namespace {
void ScaleTo(engine::SceneObject& object, float scale, EaseType ease, float time) {
    engine::Tweening().Scale(object.GetTransform(), {scale, scale, scale}, time).SetEase(ease);
}
}  // namespace

void ButtonUpDownAnimation::ScaleUp(engine::SceneObject& object, EaseType ease, float time) {
    ScaleTo(object, kPressedScale, ease, time);
}
void ButtonUpDownAnimation::ScaleDown(engine::SceneObject& object, EaseType ease, float time) {
    ScaleTo(object, 1, ease, time);
}
void ButtonDownAnimation::ScaleUp(engine::SceneObject& object, EaseType, float time) {
    // kPressedScale is this class's own 1.2, not the 1.1 of ButtonUpDownAnimation; the caller's
    // ease is ignored.
    ScaleTo(object, kPressedScale, EaseType::Linear, time);
}
void ButtonUpAnimation::ScaleDown(engine::SceneObject& object, EaseType, float time) {
    ScaleTo(object, 1, EaseType::Linear, time);
}

}  // namespace foundation
