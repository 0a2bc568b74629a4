/*
 * Plays tweens and typed text on menu objects while their component is enabled. OnEnable starts
 * the effect, and the looping ones keep going by chaining: a tween's completion schedules the next
 * step through AfterDelay. OnDisable stops the component's coroutines and sets the object or label
 * to a resting state. Callbacks test a Ref before using it, since the component or element may be
 * destroyed while they wait.
 */
#include "game/foundation/ui/ui_animations.h"

#include "engine/core/sequence.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/ui/ui_timing.h"

namespace foundation {

namespace {

/// A widget's place is its rectangle's, anything else's its transform's.
void PlaceLocal(engine::SceneObject& o, engine::Vector3 p) {
    // The rectangle takes two coordinates, so z is dropped for widgets.
    if (auto* rect = o.GetComponent<engine::RectTransform>()) {
        rect->SetLocalPosition({p.x, p.y});
    } else {
        o.GetTransform().SetLocalPosition(p);
    }
}

engine::TweenHandle MoveLocal(engine::SceneObject& o, engine::Vector3 to, float time) {
    if (auto* rect = o.GetComponent<engine::RectTransform>())
        return engine::MoveLocal(engine::Tweening(), *rect, {to.x, to.y}, time);
    return engine::Tweening().MoveLocal(o.GetTransform(), to, time);
}

/// The next code point boundary after `at` in UTF-8 text.
std::size_t NextCharacter(const std::string& s, std::size_t at) {
    // Continuation bytes have the form 10xxxxxx, which the 0xC0 mask turns into 0x80. For a
    // two-byte character at 0 the index steps to 1, sees a continuation byte and ends at 2. Called
    // at the end of the text it would return a position past it, so callers stop first.
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    return at;
}

}  // namespace

// Needs `objects`, which OnEnable sets before anything else.
void ScaliingAnimation::SetScale(float s) { objects->GetTransform().SetLocalScale({s, s, s}); }

// Starts at one end of the range and tweens to the other. With isMinToMax the scale jumps to
// minScaleValue and grows; otherwise it jumps to maxScalValue and shrinks. TweenUp and TweenDown
// then call each other for as long as looping is allowed.
void ScaliingAnimation::OnEnable() {
    objects = &Object();
    scalingAllowed = true;
    if (isMinToMax) {
        SetScale(minScaleValue);
        TweenUp();
    } else {
        SetScale(maxScalValue);
        TweenDown();
    }
}

// The loop flags and the pause are read at completion, not at the start. Switching isLoopScalling
// off therefore lets the current swing finish and schedules no further one.
void ScaliingAnimation::TweenUp() {
    engine::Ref<ScaliingAnimation> self(this);
    float s = maxScalValue;
    up_ = engine::Tweening()
              .Scale(objects->GetTransform(), {s, s, s}, scallingTime)
              .SetEase(tweenType)
              .OnComplete([self] {
                  if (self && self->scalingAllowed && self->isLoopScalling)
                      AfterDelay(*self, self->delayScalling, [self] {
                          if (self) self->TweenDown();
                      });
              });
}

void ScaliingAnimation::TweenDown() {
    engine::Ref<ScaliingAnimation> self(this);
    float s = minScaleValue;
    down_ = engine::Tweening()
                .Scale(objects->GetTransform(), {s, s, s}, scallingTime)
                .SetEase(tweenType)
                .OnComplete([self] {
                    if (self && self->scalingAllowed && self->isLoopScalling)
                        AfterDelay(*self, self->delayScalling, [self] {
                            if (self) self->TweenUp();
                        });
                });
}

void ScaliingAnimation::OnDisable() {
    // Still null when the component has never been enabled, and then there is no scale to restore.
    if (!objects) return;
    // Back to the size from which the next OnEnable starts.
    SetScale(isMinToMax ? minScaleValue : maxScalValue);
    // A swing that is still running sees this at its completion and does not schedule the opposite
    // one.
    scalingAllowed = false;
    StopAllCoroutines();
    // Started large, a swing under way finishes by itself and the loop ends at its completion.
    if (isMinToMax) {
        up_.Cancel();
        down_.Cancel();
    }
}

void ShakingAnimation::OnEnable() { Burst(0); }

// Waits, shakes, and calls itself again at completion, so bursts repeat with shakingDelay between
// them until OnDisable. The first one is given no delay. `shakeObject` is read after the wait and
// must be set by then.
void ShakingAnimation::Burst(int delay) {
    engine::Ref<ShakingAnimation> self(this);
    AfterDelay(*this, static_cast<float>(delay), [self] {
        if (!self) return;
        engine::Transform& t = *self->shakeObject;
        // The callbacks act on the transform this burst is turning, even if `shakeObject` is
        // pointed elsewhere meanwhile.
        engine::Ref<engine::Transform> shaken(&t);
        self->burst_ = engine::Tweening()
                           .RotateLocal(t, self->destinationValue, self->shakingSpeed)
                           .SetEase(engine::Ease::InElastic)
                           .SetLoopPingPong(self->shakCount)
                           .OnStart([self, shaken] {
                               if (self && shaken) shaken->SetLocalEulerAngles(self->startValue);
                           })
                           .OnComplete([self, shaken] {
                               if (!self) return;
                               // Rests at zero rotation during the pause; the next burst sets
                               // startValue again at its first step.
                               if (shaken) shaken->SetLocalEulerAngles(engine::Vector3::Zero());
                               self->Burst(self->shakingDelay);
                           });
    });
}

void ShakingAnimation::OnDisable() {
    StopAllCoroutines();
    // A cancelled tween does not complete, so no further burst is scheduled from it.
    burst_.Cancel();
    if (shakeObject) shakeObject->SetLocalEulerAngles(startValue);
}

void TypeWritterEffect::Awake() { text = GetComponent<engine::Text>(); }

void TypeWritterEffect::OnEnable() {
    // Cleared at once so that no earlier text shows during the start delay.
    text->text.clear();
    StartCoroutine(Type());
}

engine::Sequence TypeWritterEffect::Type() {
    co_await engine::Seconds(kStartDelay);
    // Grows the shown prefix by whole characters, starting with an empty one. For "Hé", three
    // bytes in UTF-8, `end` goes 0, 1, 3 and the label shows "", "H", "Hé". Cutting at every byte
    // would put half a character on screen.
    for (std::size_t end = 0;; end = NextCharacter(fullText, end)) {
        currentText = fullText.substr(0, end);
        text->text = currentText;
        // Tested before the wait and before the step, so there is no pause after the last
        // character, `end` never moves past the text, and an empty text finishes after one write.
        if (end >= fullText.size()) break;
        co_await engine::Seconds(delay);
    }
}

void TypeWritterEffect::OnDisable() {
    StopAllCoroutines();
    // The label may have been destroyed before this component is disabled.
    if (text) text->text.clear();
    currentText.clear();
}

void UIAnimation::OnEnable() {
    engine::Ref<UIAnimation> self(this);
    // The callbacks capture the index instead of a reference, because a change to the vector
    // during the delay could leave a reference dangling.
    for (std::size_t i = 0; i < positionParameters.size(); ++i) {
        AfterDelay(*this, positionParameters[i].pAnimationStartDelay, [self, i] {
            if (self) self->Move(i);
        });
    }
    for (std::size_t i = 0; i < rotationParameters.size(); ++i) {
        AfterDelay(*this, rotationParameters[i].rAnimationStartDelay, [self, i] {
            if (self) self->Turn(i);
        });
    }
}

void UIAnimation::Move(std::size_t record) {
    // Read when its delay is over, so that a record changed meanwhile moves as it is now.
    const PositionAnimationParameters& p = engine::At(positionParameters, record);
    // The element is switched on at the first step of its move, so one that OnDisable has hidden
    // stays hidden through its start delay.
    engine::Ref<engine::SceneObject> element = p.uiElement;
    MoveLocal(*element, p.destinationPosition, p.positionAnimationTime).SetEase(p.positionTweenType).OnStart([element] {
        if (element) element->SetActive(true);
    });
}

// Turns the element without switching it on, unlike Move.
void UIAnimation::Turn(std::size_t record) {
    const RotationAnimationParameters& r = engine::At(rotationParameters, record);
    engine::Tweening()
        .RotateLocal(r.uiElement->GetTransform(), r.destinationRotation, r.rotationAnimationTime)
        .SetEase(r.rotationTweenType);
}

void UIAnimation::OnDisable() {
    StopAllCoroutines();
    // Puts the elements at currentPosition, the place from which the next move starts, and hides
    // them. Records whose element is unset or destroyed are skipped.
    for (const PositionAnimationParameters& p : positionParameters) {
        if (!p.uiElement) continue;
        PlaceLocal(*p.uiElement, p.currentPosition);
        p.uiElement->SetActive(false);
    }
    // Rotation is restored without hiding; an element that is also in the position list has been
    // switched off above.
    for (const RotationAnimationParameters& r : rotationParameters)
        if (r.uiElement) r.uiElement->GetTransform().SetLocalEulerAngles(r.currentRotation);
}

}  // namespace foundation
