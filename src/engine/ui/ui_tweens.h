#pragma once
// Tweens on widgets: fades, colours and moves of rectangles. Like every tween they start from the
// widget's value at their first step, run while the widget is inactive and end with it. A
// widget's scale and turn are its Transform's, so Tweens::Scale and Tweens::RotateLocal serve as
// they are; its position is not, so moves go through the rectangle here.

#include "engine/core/tween.h"
#include "engine/math/vector.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

/// Fades an image or text: only the alpha of its colour moves.
TweenHandle Alpha(Tweens& tw, Graphic& g, float to, float duration);
/// Fades a group and so everything under it.
TweenHandle Alpha(Tweens& tw, CanvasGroup& g, float to, float duration);
/// Moves the whole colour of an image or text, alpha included.
TweenHandle ColorTo(Tweens& tw, Graphic& g, Color to, float duration);

/// Moves the pivot from the anchors' reference point, canvas units.
TweenHandle MoveAnchored(Tweens& tw, RectTransform& r, Vector2 to, float duration);
/// Moves the pivot relative to the parent's pivot, canvas units; x or y alone leaves the other.
TweenHandle MoveLocal(Tweens& tw, RectTransform& r, Vector2 to, float duration);
TweenHandle MoveLocalX(Tweens& tw, RectTransform& r, float to, float duration);
TweenHandle MoveLocalY(Tweens& tw, RectTransform& r, float to, float duration);
/// Moves the pivot to a point on the screen, pixels from the bottom left.
TweenHandle MoveScreen(Tweens& tw, RectTransform& r, Vector2 to, float duration);

}  // namespace engine
