/*
 * Builds every widget tween from a getter and a setter lambda passed to one template, which
 * registers them with the caller's Tweens. The getter stores the start value once. Each step then
 * blends from it to the target value and hands the result to the setter, so a new kind of tween
 * needs only those two lambdas and a Mix overload for its value type.
 */
#include "engine/ui/ui_tweens.h"

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// With a = 0, b = 10 and k = 1.1 this gives 11, one past the end.
float Mix(float a, float b, float k) { return a + (b - a) * k; }
// Unclamped, so eases that overshoot (back, elastic) carry the widget past its end and back.
Vector2 Mix(Vector2 a, Vector2 b, float k) { return a + (b - a) * k; }
Color Mix(Color a, Color b, float k) {
    return {Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)};
}

/// A tween on one field of a component, read at the first step and written at each.
template <class T, class V, class Get, class Set>
TweenHandle FieldTween(Tweens& tw, T& target, V to, float duration, Get get, Set set) {
    // Shared because both lambdas capture by copy: the first writes the start value and the second
    // must read that same object.
    auto from = std::make_shared<V>();
    Ref<T> ref(&target);
    // Neither callback tests ref before using it; they rely on the tween ending with the target
    // passed here.
    return tw.Add(
        target, duration, [=] { *from = get(*ref); }, [=](float k) { set(*ref, Mix(*from, to, k)); });
}
}  // namespace

// Only color.a is written, so a change made to red, green or blue during the fade is kept.
TweenHandle Alpha(Tweens& tw, Graphic& g, float to, float duration) {
    return FieldTween(
        tw, g, to, duration, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; });
}

TweenHandle Alpha(Tweens& tw, CanvasGroup& g, float to, float duration) {
    return FieldTween(
        tw, g, to, duration, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; });
}

// Writes all four channels at each step, so an Alpha tween running on the same graphic competes
// with it for color.a.
TweenHandle ColorTo(Tweens& tw, Graphic& g, Color to, float duration) {
    return FieldTween(
        tw, g, to, duration, [](Graphic& x) { return x.color; }, [](Graphic& x, Color c) { x.color = c; });
}

TweenHandle MoveAnchored(Tweens& tw, RectTransform& r, Vector2 to, float duration) {
    return FieldTween(
        tw, r, to, duration, [](RectTransform& x) { return x.anchoredPosition; },
        [](RectTransform& x, Vector2 p) { x.anchoredPosition = p; });
}

TweenHandle MoveLocal(Tweens& tw, RectTransform& r, Vector2 to, float duration) {
    return FieldTween(
        tw, r, to, duration, [](RectTransform& x) { return x.LocalPosition(); },
        [](RectTransform& x, Vector2 p) { x.SetLocalPosition(p); });
}

namespace {
// Axis 0 is x and any other value is y. The lambdas copy axis because they outlive this call.
TweenHandle MoveLocalAxis(Tweens& tw, RectTransform& r, int axis, float to, float duration) {
    return FieldTween(
        tw, r, to, duration, [axis](RectTransform& x) { return axis == 0 ? x.LocalPosition().x : x.LocalPosition().y; },
        [axis](RectTransform& x, float v) {
            // The position is read again at each step, not remembered from the start, so the other
            // axis keeps whatever was set meanwhile. That lets an x and a y tween of different
            // lengths run together on one widget.
            Vector2 p = x.LocalPosition();
            (axis == 0 ? p.x : p.y) = v;
            x.SetLocalPosition(p);
        });
}
}  // namespace

TweenHandle MoveLocalX(Tweens& tw, RectTransform& r, float to, float duration) {
    return MoveLocalAxis(tw, r, 0, to, duration);
}

TweenHandle MoveLocalY(Tweens& tw, RectTransform& r, float to, float duration) {
    return MoveLocalAxis(tw, r, 1, to, duration);
}

TweenHandle MoveScreen(Tweens& tw, RectTransform& r, Vector2 to, float duration) {
    return FieldTween(
        tw, r, to, duration, [](RectTransform& x) { return x.Position(); },
        [](RectTransform& x, Vector2 p) { x.SetPosition(p); });
}

}  // namespace engine
