/*
 * Converts widget and world positions, fades and cycles widgets, shows and hides panels, and
 * writes countdown texts. Every alpha change goes through the one coroutine Fade, which reaches a
 * group or a text through AlphaOf; the public fades only wrap their start and end actions around
 * it. One-way fades are started here and tied to their widget, while blinks and cycles are
 * returned unstarted, except the endless group fade, whose handle is returned. The coroutines hold
 * Refs and test them again after each wait, because the widget can be destroyed while they sleep.
 */
#include "game/foundation/ui/ui_utility.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/tween.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace foundation {

namespace {

/// The one text builder every time text reuses.
engine::Static<std::string> text;

// The pause outlasts the tween of each half, so one tween is over before the next starts on the
// same widget.
constexpr float kCyclePause = 0.1f;  ///< seconds added to each half of a colour or scale cycle
constexpr int kPaddedMinutes = 600;  ///< below ten minutes the minutes get a leading zero
constexpr int kPaddedSeconds = 9;    ///< up to nine seconds the seconds get a leading zero

/// The alpha a fade moves: a group's, or the alpha of a text's colour.
struct AlphaOf {
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> label;

    // Get and Set fall back to the label when there is no group, so one of the two must be alive
    // before either is called.
    bool Alive() const { return group || label; }
    float Get() const { return group ? group->alpha : label->color.a; }
    void Set(float a) const {
        if (group) {
            group->alpha = a;
        } else {
            label->color.a = a;
        }
    }
};

/// The fade every group and text fade shares. The step that reaches the end runs the end action
/// and writes nothing, so the last alpha written is the one of the frame before.
engine::Sequence Fade(AlphaOf target, float to, float time, Utility::Action start, Utility::Action end) {
    // The starting alpha is read before the start action runs, so an alpha set by that action does
    // not change where the fade begins.
    const float from = target.Get();
    if (start) start();
    float t = 0;
    target.Set(engine::Mathf::Lerp(from, to, t));
    co_await engine::NextFrame();
    for (;;) {
        // The widget may have gone during the frame wait, and Set below would then reach through
        // an empty Ref.
        if (!target.Alive()) co_return;
        // Progress is a share of the whole: with a time of 1 and frames of 0.25 s, t goes 0.25,
        // 0.5, 0.75, 1, so a fade from 0 to 1 last writes 0.75. A time of 0 or less skips the
        // division and finishes on the frame after the start.
        t = time > 0 ? t + engine::Time::Delta() / time : 1;
        if (t >= 1) {
            if (end) end();
            co_return;
        }
        target.Set(engine::Mathf::Lerp(from, to, t));
        co_await engine::NextFrame();
    }
}

void RunFade(AlphaOf target, const engine::Entity& widget, float to, float time, Utility::Action start,
             Utility::Action end) {
    // Cancelling with the widget also drops the end action, so a fade cut short by destruction
    // never reports its end.
    engine::Timing::Run(Fade(std::move(target), to, time, std::move(start), std::move(end))).CancelWith(widget);
}

engine::Sequence FadeForEver(AlphaOf target, float time) {
    while (target.Alive()) {
        // Each half starts from whatever alpha the group has at that moment, so the small gap left
        // by the previous half causes no jump. Even with a time of 0 each half waits one frame,
        // which keeps this loop from spinning.
        co_await Fade(target, 0, time / 2, {}, {});
        if (!target.Alive()) break;
        co_await Fade(target, 1, time / 2, {}, {});
    }
}

engine::Sequence Blink(engine::Ref<engine::Text> text, float singleBlinkTime, int noOfBlinks) {
    // The alpha is cleared before the object is activated, so the text does not flash at its old
    // alpha.
    text->color.a = 0;
    text->Object().SetActive(true);
    AlphaOf alpha{nullptr, text};
    // A count of 0 makes the first test always true and the loop endless; a negative count runs no
    // blink and goes straight to hiding the text.
    for (int blink = 0; noOfBlinks == 0 || blink < noOfBlinks; ++blink) {
        co_await Fade(alpha, 1, singleBlinkTime / 2, {}, {});
        if (!text) co_return;
        co_await Fade(alpha, 0, singleBlinkTime / 2, {}, {});
        if (!text) co_return;
    }
    text->Object().SetActive(false);
}

engine::Sequence ColorCycle(engine::Ref<engine::Text> text, engine::Color from, engine::Color to, float time) {
    for (;;) {
        if (!text) co_return;
        // The first half starts from the colour the text has now; `from` is first reached at the
        // end of the second half. With a time of 1 each half tweens for 0.5 s and waits 0.6 s, so
        // a full cycle takes about 1.2 s.
        engine::ColorTo(engine::Tweening(), *text, to, time / 2);
        co_await engine::Seconds(time / 2 + kCyclePause);
        if (!text) co_return;
        engine::ColorTo(engine::Tweening(), *text, from, time / 2);
        co_await engine::Seconds(time / 2 + kCyclePause);
    }
}

engine::Sequence ScaleCycle(engine::Ref<engine::RectTransform> rect, engine::Vector2 from, engine::Vector2 to,
                            float time, EaseType ease) {
    for (;;) {
        // The goals alternate, `to` first, and the Ref is tested before each since a wait lies in
        // between. Only x and y change; the current z scale is passed back in.
        for (engine::Vector2 goal : {to, from}) {
            if (!rect) co_return;
            engine::Transform& t = rect->GetTransform();
            engine::Tweening().Scale(t, {goal.x, goal.y, t.LocalScale().z}, time / 2).SetEase(ease);
            co_await engine::Seconds(time / 2 + kCyclePause);
        }
    }
}

}  // namespace

engine::Rect Utility::RectTransformToScreenSpace(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.RootCanvas();
    const float pixels = canvas ? canvas->ScaleFactor() : 1.f;
    const engine::Vector3 scale = rect.GetTransform().LossyScale();
    // For example, a 100 by 50 widget of scale 1 on a canvas with a factor of 2, positioned at
    // (400, 300), gives a 200 by 100 rectangle whose lower left corner is (300, 250).
    const engine::Vector2 size{rect.Size().x * scale.x * pixels, rect.Size().y * scale.y * pixels};
    const engine::Vector2 pivot = rect.Position();
    return {pivot.x - size.x / 2, pivot.y - size.y / 2, size.x, size.y};
}

engine::Vector3 Utility::WorldToCanvasPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                               engine::Vector3 world) {
    return WorldToCanvasPosition(canvas, camera, world, false, 0, 0, 0, 0);
}

engine::Vector3 Utility::WorldToCanvasPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                               engine::Vector3 world, bool clampToCameraViewPorts, float minX,
                                               float maxX, float minY, float maxY) {
    engine::Vector3 p = camera.WorldToViewportPoint(world);
    if (clampToCameraViewPorts) {
        p.x = engine::Mathf::Clamp(p.x, minX, maxX);
        p.y = engine::Mathf::Clamp(p.y, minY, maxY);
    }
    const engine::Vector2 size = canvas.Size();
    // Viewport x and y run from 0 to 1 across the view, so they are scaled to the canvas and moved
    // by its pivot. On a 1920 by 1080 canvas with its pivot at 0.5, the viewport point (0.75, 0.5)
    // becomes (480, 0).
    return {p.x * size.x - size.x * canvas.pivot.x, p.y * size.y - size.y * canvas.pivot.y, p.z};
}

void Utility::FadeUiGroup(engine::CanvasGroup& group, float targetAlpha, float time, Action startAction,
                          Action endAction) {
    RunFade({&group, nullptr}, group, targetAlpha, time, std::move(startAction), std::move(endAction));
}

void Utility::FadeInUiGroup(engine::CanvasGroup& group, float time, Action startAction, Action endAction) {
    engine::Ref<engine::CanvasGroup> ref(&group);
    // The fade starts from the group's present alpha, not from 0, so a caller that wants a full
    // fade-in sets the alpha to 0 first.
    FadeUiGroup(
        group, 1, time,
        [ref, startAction = std::move(startAction)] {
            ref->Object().SetActive(true);
            if (startAction) startAction();
        },
        std::move(endAction));
}

void Utility::FadeOutUiGroup(engine::CanvasGroup& group, float time, Action startAction, Action endAction) {
    engine::Ref<engine::CanvasGroup> ref(&group);
    // The object is already inactive when the caller's end action runs, so that action may
    // activate it again.
    FadeUiGroup(group, 0, time, std::move(startAction), [ref, endAction = std::move(endAction)] {
        ref->Object().SetActive(false);
        if (endAction) endAction();
    });
}

engine::SequenceHandle Utility::FadeInOutContinuesly(engine::CanvasGroup& group, float, float, float time) {
    return engine::Timing::Run(FadeForEver({&group, nullptr}, time)).CancelWith(group);
}

void Utility::ChangeAlpha(engine::Text& label, float targetAlpha, float time) {
    RunFade({nullptr, &label}, label, targetAlpha, time, {}, {});
}

engine::Sequence Utility::BlinkText(engine::Text& label, float singleBlinkTime, int noOfBlinks) {
    // The Ref is made here, at the call, and not when the returned sequence first runs.
    return Blink(&label, singleBlinkTime, noOfBlinks);
}

engine::Sequence Utility::BlinkColorOfText(engine::Text& label, engine::Color from, engine::Color to, float time) {
    return ColorCycle(&label, from, to, time);
}

engine::Sequence Utility::ScaleRectTransform(engine::RectTransform& rect, float from, float to, float time,
                                             EaseType tweenType) {
    return ScaleCycle(&rect, {from, from}, {to, to}, time, tweenType);
}

engine::Sequence Utility::ScaleRectTransform(engine::RectTransform& rect, engine::Vector2 from, engine::Vector2 to,
                                             float time, EaseType tweenType) {
    return ScaleCycle(&rect, from, to, time, tweenType);
}

void Utility::EnablePanelInUiByScale(engine::SceneObject& panel, Action onStart, Action onComplete, float time,
                                     EaseType ease) {
    // The scale is zeroed before activation so the panel is not seen at full size; onStart then
    // finds it active.
    panel.GetTransform().SetLocalScale(engine::Vector3::Zero());
    panel.SetActive(true);
    if (onStart) onStart();
    engine::Tweening()
        .Scale(panel.GetTransform(), engine::Vector3::One(), time)
        .SetEase(ease)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void Utility::DisablePanelFromUIByScale(engine::SceneObject& panel, Action onStart, Action onComplete, float time,
                                        EaseType ease) {
    if (onStart) onStart();
    engine::Ref<engine::SceneObject> ref(&panel);
    engine::Tweening()
        .Scale(panel.GetTransform(), engine::Vector3::Zero(), time)
        .SetEase(ease)
        .OnComplete([ref, onComplete = std::move(onComplete)] {
            ref->SetActive(false);
            if (onComplete) onComplete();
        });
}

void Utility::ToggleSliderSelection(engine::SceneObject* next, engine::Ref<engine::SceneObject>& current,
                                    IButtonAnimation& animation, const Action& before, const Action& after) {
    if (!next) return;
    // Choosing the current object again skips the scale-down, but both actions and the scale-up
    // still run. `current` is the caller's own Ref, so `before` still sees the old selection there
    // and `after` sees the new one.
    if (current && current.Get() != next) animation.ScaleDown(*current, EaseType::OutQuad, kSelectionScaleTime);
    if (before) before();
    current = next;
    if (after) after();
    animation.ScaleUp(*next, EaseType::OutQuad, kSelectionScaleTime);
}

void Utility::GetItemInMaskAreaInScrollRect(const engine::RectTransform& item, engine::ScrollRect& scroll) {
    constexpr float kLead = 0.2f;  ///< share of the view kept before the item
    const int count = scroll.content->GetTransform().ChildCount();
    // Without children the division below would be by zero.
    if (count == 0) return;
    // The position follows the item's index, not its measured place, so it suits children of equal
    // width. The fourth of ten children has index 3 and gives 0.3 + 0.2 = 0.5.
    scroll.SetHorizontalNormalizedPosition(
        static_cast<float>(item.GetTransform().GetSiblingIndex()) / static_cast<float>(count) + kLead);
}

void Utility::SetTimeInText(int seconds, engine::Text& label, const std::function<void(int, int)>& extra,
                            std::string_view preText, std::string_view postText) {
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string& s = text;
    s.clear();
    s += preText;
    // The padding test is on the total seconds: 65 gives 01:05, while 600 gives 10:00 with no
    // extra zero. There is no hour part, so 3600 gives 60:00.
    if (seconds < kPaddedMinutes) s += '0';
    s += std::to_string(minutes);
    s += ':';
    if (rest <= kPaddedSeconds) s += '0';
    s += std::to_string(rest);
    s += postText;
    label.text = s;
    if (extra) extra(minutes, rest);
}

void Utility::SetTimeInText(float seconds, engine::Text& label, const std::function<void(int, int)>& extra,
                            std::string_view preText, std::string_view postText) {
    // Truncation towards zero; anything that is no count of seconds (negative, NaN) shows as none.
    int whole = 0;
    // Converting a float outside the range of int is undefined, so large values and infinity are
    // capped before the cast. A time of 59.9 shows as 00:59.
    if (seconds > 0) whole = seconds >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(seconds);
    SetTimeInText(whole, label, extra, preText, postText);
}

}  // namespace foundation
