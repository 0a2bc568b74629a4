#pragma once
// Pointer input for the widgets, one per device. Each frame start it reads the frame's mouse and
// touch events and ray casts each pointer at its screen point over every live canvas, topmost
// first: the top-most canvas (highest sortingOrder), then the last-drawn graphic. The nearest
// ancestor of the hit graphic that handles an event receives it:
//   enter/exit as the pointer moves over, down at a press, up at the release, then click when the
//   release is over the object that took the press, and begin-drag/drag/end-drag once the pointer
//   has moved kDragThreshold pixels with a drag handler under the press.
// Inactive objects, zero-scale rectangles, disabled graphics, graphics with raycastTarget off,
// groups that do not block raycasts and invisible groups (alpha 0) take no input.
//
// Code and the script driver press widgets through the same hit test (Press), so a covered or
// hidden widget cannot be pressed.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/input/input_events.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Graphic;
class SceneObject;

struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int depth = 0;  ///< 0 = topmost
};

struct PointerEventData {
    int pointerId = 0;                       ///< -1 mouse, fingers from 0, -100 presses from code
    int button = 0;                          ///< 0 left, 1 right, 2 middle
    Vector2 position, delta, pressPosition;  ///< screen pixels
    Ref<SceneObject> pointerEnter, pointerPress, pointerDrag;
    bool dragging = false;
    bool pressed = false;  ///< between down and up
    bool eligibleForClick = false;
    int clickCount = 0;
    RaycastResult current;
};

// Handlers: a component implements the ones it answers.
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e, float wheel) = 0;
};
/// The selected object hears when it is selected and when it loses the selection.
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
/// The selected object receives typed text and key presses.
struct TextInputHandler {
    virtual ~TextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKeyPressed(std::string_view key) = 0;
};

class EventSystem : public Service {
public:
    static constexpr float kDragThreshold = 10;  ///< screen pixels
    static constexpr int kCodePointer = -100;

    /// The current device's event system (added with the widgets' services).
    static EventSystem& Current();
    EventSystem();
    ~EventSystem() override;

    void OnFrameStart() override;

    /// Every graphic under the point that takes input, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// The topmost object under the point, or null.
    SceneObject* ObjectAt(Vector2 screenPoint);
    /// Whether a press at the widget's centre would reach it (not hidden, covered or disabled).
    bool IsPressable(const SceneObject& widget);
    /// A full press and release at the widget's centre through the hit test; false when the
    /// press would land on something else.
    bool Press(const SceneObject& widget);
    /// A press and release at a screen point.
    void Tap(Vector2 screenPoint);
    /// Presses or releases a code pointer (drags from code move it in between).
    void PointerDown(Vector2 screenPoint, int pointerId = kCodePointer, int button = 0);
    void PointerMove(Vector2 screenPoint, int pointerId = kCodePointer);
    void PointerUp(Vector2 screenPoint, int pointerId = kCodePointer, int button = 0);
    /// Feeds one raw event (mouse, touch, text, keys for the selection).
    void Feed(const InputEvent& e);

    /// A visible widget whose Text reads `textOrName` or whose object has that name; a pressable
    /// one is preferred, and a label stands for the button it sits on.
    SceneObject* FindWidget(std::string_view textOrName);

    /// What a player can see on screen, for scripts: one row per drawn graphic that is at least
    /// partly on the screen.
    struct WidgetInfo {
        SceneObject* object = nullptr;
        std::string name, text;  ///< text: its own label, else the first label below it
        Rect rect;               ///< screen pixels
        bool pressable = false;  ///< a press at its centre would reach a widget that takes presses
    };
    std::vector<WidgetInfo> VisibleWidgets();

    SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* o);
    /// True while a pointer is over a widget that takes input.
    bool IsPointerOverWidget(int pointerId = -1) const;

private:
    PointerEventData& Pointer(int id);
    void Hover(PointerEventData& p, SceneObject* hit);

    std::unordered_map<int, PointerEventData> pointers_;
    Ref<SceneObject> selected_;
};

/// The nearest object from `o` upwards with a component of handler type H, and that component.
template <class H>
H* FindHandler(SceneObject* o, SceneObject** owner = nullptr) {
    for (; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (!c->Alive()) continue;
            if (c->IsBehaviour() && !static_cast<Behaviour*>(c.get())->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

}  // namespace engine
