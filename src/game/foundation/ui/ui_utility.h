#pragma once
// The interface half of Utility: conversions between world, canvas and screen
// positions, alpha fades of groups and texts, endless blink and scale cycles, showing and hiding a
// panel with a scale tween, moving a selection highlight, centring a scroll view on an item, and
// the minutes-and-seconds text of every countdown.
//
// Fades run as sequences on the frame scheduler and end, without a word, when the faded widget is
// destroyed. Blinks and cycles are handed back as sequences for the caller to run and kill.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "game/foundation/ui/button_animation.h"

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace foundation {

namespace Utility {

using Action = std::function<void()>;

// ---- positions ----
/// Screen rectangle of a widget: its size times its scale (canvas scale included), centred on
/// its pivot. Pixels, origin bottom left.
engine::Rect RectTransformToScreenSpace(const engine::RectTransform& rect);
/// Where `world` shows on `canvas`, in canvas units from the canvas's pivot; z is the depth in
/// front of the camera.
engine::Vector3 WorldToCanvasPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                      engine::Vector3 world);
/// As above, with the viewport point clamped to minX..maxX and minY..maxY first when asked.
engine::Vector3 WorldToCanvasPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                      engine::Vector3 world, bool clampToCameraViewPorts, float minX, float maxX,
                                      float minY, float maxY);

// ---- fades ----
/// Moves the group's alpha to `targetAlpha` over `time` seconds. The start action runs at the
/// first step and the end action once the time is up; the last step writes no alpha, so the
/// group keeps the value of the frame before.
void FadeUiGroup(engine::CanvasGroup& group, float targetAlpha, float time, Action startAction = {},
                 Action endAction = {});
/// Activates the group's object, runs the start action and fades to 1.
void FadeInUiGroup(engine::CanvasGroup& group, float time, Action startAction = {}, Action endAction = {});
/// Fades to 0, then deactivates the group's object and runs the end action.
void FadeOutUiGroup(engine::CanvasGroup& group, float time, Action startAction = {}, Action endAction = {});
/// Fades to 0 and back to 1 for ever, each way over half of `time`; kill the handle to stop.
/// The cycle always runs between 0 and 1: its one caller asks for exactly that.
engine::SequenceHandle FadeInOutContinuesly(engine::CanvasGroup& group, float minAlpha, float maxAlpha, float time);
/// Fades the alpha of a text's colour as FadeUiGroup does a group's.
void ChangeAlpha(engine::Text& text, float targetAlpha, float time);

// ---- blinks and cycles (the caller runs the sequence) ----
/// Shows the text and blinks it `noOfBlinks` times, each blink `singleBlinkTime` seconds, then
/// hides it; 0 blinks for ever.
engine::Sequence BlinkText(engine::Text& text, float singleBlinkTime, int noOfBlinks);
/// Tweens the text's colour between two colours for ever; `time` seconds a cycle.
engine::Sequence BlinkColorOfText(engine::Text& text, engine::Color from, engine::Color to, float time);
/// Pulses the widget's x and y scale between `from` and `to` for ever; `time` seconds a cycle.
engine::Sequence ScaleRectTransform(engine::RectTransform& rect, float from, float to, float time, EaseType tweenType);
engine::Sequence ScaleRectTransform(engine::RectTransform& rect, engine::Vector2 from, engine::Vector2 to, float time,
                                    EaseType tweenType);

// ---- panels and selections ----
/// Sets the scale to 0, activates the object, runs onStart and grows it to 1 over `time`;
/// onComplete runs when it is full size.
void EnablePanelInUiByScale(engine::SceneObject& panel, Action onStart, Action onComplete, float time, EaseType ease);
/// Runs onStart, shrinks the object to 0 over `time`, deactivates it and runs onComplete.
void DisablePanelFromUIByScale(engine::SceneObject& panel, Action onStart, Action onComplete, float time,
                               EaseType ease);
/// Moves the highlight from `current` to `next`: the old one scales down (when it differs),
/// `before` runs, `next` becomes current, `after` runs and `next` scales up. Nothing for null.
void ToggleSliderSelection(engine::SceneObject* next, engine::Ref<engine::SceneObject>& current,
                           IButtonAnimation& animation, const Action& before, const Action& after);
/// Scrolls horizontally so that `item` (a child of the content) comes into view.
void GetItemInMaskAreaInScrollRect(const engine::RectTransform& item, engine::ScrollRect& scroll);

// ---- time texts ----
/// Writes `pre` + "mm:ss" + `post` into the text (minutes grow past 99 as needed) and then calls
/// `extra` with the minutes and seconds. A negative time shows as 00:00.
void SetTimeInText(int seconds, engine::Text& text, const std::function<void(int, int)>& extra = {},
                   std::string_view preText = {}, std::string_view postText = {});
/// The same for a time in seconds, truncated towards zero.
void SetTimeInText(float seconds, engine::Text& text, const std::function<void(int, int)>& extra = {},
                   std::string_view preText = {}, std::string_view postText = {});

/// Seconds a selection takes to scale (quadratic ease-out).
inline constexpr float kSelectionScaleTime = 0.3f;

}  // namespace Utility

}  // namespace foundation
