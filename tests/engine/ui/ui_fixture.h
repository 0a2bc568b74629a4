/*
 * Gives UI tests a screen and a canvas of equal size, so a box's offset from the middle reads
 * directly as pixels. A test builds widgets with the box helpers, feeds input through the engine's
 * queue, and sees the outcome once a frame has run.
 */
#pragma once
// A device with one scaled canvas, and short ways to put widgets on it.

#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace enginetest {

class UiTest : public DeviceTest {
protected:
    UiTest() {
        // Screen and reference resolution must stay equal: tests hard-code pixel positions that
        // rely on a canvas scale of 1.
        engine::Screen::SetSize(800, 600);
        canvasObject_ = &engine::SceneObject::Create("Canvas");
        canvas_ = &canvasObject_->AddComponent<engine::Canvas>();
        auto& scaler = canvasObject_->AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {800, 600};
    }

    /// A rectangle with an image, placed by anchors, position and size.
    engine::SceneObject& Box(const char* name, engine::Vector2 pos = {}, engine::Vector2 size = {100, 100},
                             engine::SceneObject* parent = nullptr) {
        // Without a parent the box goes straight under the canvas.
        auto& o = engine::SceneObject::Create(name, &(parent ? *parent : *canvasObject_).GetTransform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        o.AddComponent<engine::Image>();
        return o;
    }
    engine::SceneObject& FullScreen(const char* name) {
        auto& o = Box(name);
        o.GetComponent<engine::RectTransform>()->Stretch();
        return o;
    }
    engine::EventSystem& Events() { return engine::EventSystem::Current(); }
    // Takes screen pixels. Press and release are both queued before the single frame, so the
    // widget gets the whole click within it.
    void Click(engine::Vector2 at) {
        engine::Input::Push({.kind = engine::InputEvent::MouseDown, .key = "MouseLeft", .position = at});
        engine::Input::Push({.kind = engine::InputEvent::MouseUp, .key = "MouseLeft", .position = at});
        Frame();
    }
    // Runs a frame first so that the list includes changes just made; time therefore moves on with
    // each call.
    const engine::UiDrawList& DrawList() {
        Frame();
        return engine::UiSystem::Ensure().DrawList();
    }

    engine::SceneObject* canvasObject_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace enginetest
