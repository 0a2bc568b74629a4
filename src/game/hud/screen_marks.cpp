/*
 * Gathers the screen marks of the active launchers once a frame and shows them as pictures or
 * texts under the layer's own transform. OnEnable starts the EveryFrame loop, which has
 * DrawLaunchers copy the marks into one list; Draw then fills widget slots from index 0 and hides
 * those left over from the draw before. Slots are made on first need and kept for reuse, so
 * picturesShown_ and labelsShown_, not the vector sizes, tell what is on screen. Place turns a
 * mark's pixel rectangle into the layer's units.
 */
#include "game/hud/screen_marks.h"

#include <cmath>
#include <string>

#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/weapons/lock_on_launcher.h"

namespace hud {

namespace {

void Show(engine::Component& c, bool on) {
    if (c.Object().ActiveSelf() != on) c.Object().SetActive(on);
}

}  // namespace

void ScreenMarkLayer::OnEnable() {
    // Ends a loop still held before the new one starts, so that two never draw in the same frame.
    pass_.Kill();
    pass_ = engine::Timing::Run(EveryFrame(engine::Ref<ScreenMarkLayer>(this)), engine::Segment::LateUpdate)
                .CancelWithDisable(Object());
}

void ScreenMarkLayer::OnDisable() {
    pass_.Kill();
    // An empty list hides the slots in use and sets both counts to 0; otherwise the last marks
    // would still be active when the layer is enabled again.
    Draw({});
}

engine::Sequence ScreenMarkLayer::EveryFrame(engine::Ref<ScreenMarkLayer> self) {
    // Run in the late segment, after every component's late step: the launchers lay their marks
    // out in theirs.
    for (;;) {
        // The layer can be destroyed while the loop waits, so the Ref is tested after each wait
        // and before each use.
        if (!self) co_return;
        self->DrawLaunchers();
        co_await engine::NextFrame();
    }
}

void ScreenMarkLayer::DrawLaunchers() {
    std::vector<weapons::ScreenMark> marks;
    for (const engine::Ref<weapons::WeaponSystemLauncher>& launcher : weapons::WeaponSystemLauncher::Enabled.Get())
        if (launcher && launcher->OnActive)
            marks.insert(marks.end(), launcher->screenMarks.begin(), launcher->screenMarks.end());
    Draw(marks);
}

void ScreenMarkLayer::Draw(const std::vector<weapons::ScreenMark>& marks) {
    std::size_t pictures = 0, labels = 0;
    for (const weapons::ScreenMark& mark : marks) {
        // The texture wins when a mark has both; a mark with neither takes no slot.
        if (mark.texture) {
            engine::RawImage& picture = Picture(pictures++);
            picture.texture = mark.texture;
            Place(picture.Rect(), mark.rect);
            Show(picture, true);
        } else if (!mark.label.empty()) {
            engine::Text& label = Label(labels++);
            label.text = mark.label;
            label.fontSize = labelFontSize;
            label.color = labelColour;
            Place(label.Rect(), mark.rect);
            Show(label, true);
        }
    }
    // Only slots used by the last draw can still be visible. With 3 pictures before and 1 now,
    // indices 1 and 2 are hidden and let go of their textures.
    for (std::size_t i = pictures; i < picturesShown_ && i < pictures_.size(); ++i)
        if (pictures_[i]) {
            pictures_[i]->texture = nullptr;
            Show(*pictures_[i], false);
        }
    for (std::size_t i = labels; i < labelsShown_ && i < labels_.size(); ++i)
        if (labels_[i]) Show(*labels_[i], false);
    picturesShown_ = pictures;
    labelsShown_ = labels;
}

std::vector<engine::RawImage*> ScreenMarkLayer::ShownPictures() const {
    std::vector<engine::RawImage*> out;
    for (std::size_t i = 0; i < picturesShown_ && i < pictures_.size(); ++i)
        if (pictures_[i]) out.push_back(pictures_[i].Get());
    return out;
}

std::vector<engine::Text*> ScreenMarkLayer::ShownLabels() const {
    std::vector<engine::Text*> out;
    for (std::size_t i = 0; i < labelsShown_ && i < labels_.size(); ++i)
        if (labels_[i]) out.push_back(labels_[i].Get());
    return out;
}

engine::RawImage& ScreenMarkLayer::Picture(std::size_t index) {
    while (pictures_.size() <= index) pictures_.emplace_back();
    // A slot is empty when it is new or its object was destroyed, and is filled the same way in
    // both cases. The reference returned is to the component, not to the vector's element, so
    // later growth of the vector leaves it valid.
    if (!pictures_[index]) {
        engine::SceneObject& o = engine::SceneObject::Create("ScreenMark", &GetTransform());
        engine::RectOf(o);
        engine::RawImage& picture = o.AddComponent<engine::RawImage>();
        picture.raycastTarget = false;
        pictures_[index] = &picture;
    }
    return *pictures_[index];
}

engine::Text& ScreenMarkLayer::Label(std::size_t index) {
    while (labels_.size() <= index) labels_.emplace_back();
    if (!labels_[index]) {
        engine::SceneObject& o = engine::SceneObject::Create("ScreenLabel", &GetTransform());
        engine::RectOf(o);
        engine::Text& label = o.AddComponent<engine::Text>();
        label.raycastTarget = false;
        label.supportRichText = false;  // target names are shown as they are
        label.fontStyle = engine::FontStyle::Bold;
        label.alignment = engine::TextAnchor::UpperLeft;
        // A text larger than its mark's rectangle runs on instead of being wrapped or cut.
        label.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
        label.verticalOverflow = engine::Text::VerticalWrap::Overflow;
        labels_[index] = &label;
    }
    return *labels_[index];
}

void ScreenMarkLayer::Place(engine::RectTransform& rt, const engine::Rect& drawn) const {
    // Drawing coordinates run down from the top; the layer's own space runs up from its pivot.
    auto* layer = GetComponent<engine::RectTransform>();
    if (!layer) return;
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // On a screen 1080 high, a mark at x 100, y 50, 40 wide and 20 high has its centre at (120,
    // 1020).
    const engine::Vector2 centre{drawn.x + drawn.width / 2, screenHeight - (drawn.y + drawn.height / 2)};
    const engine::Affine2 toScreen = layer->LocalToScreen();
    // The determinant is the factor by which areas grow, so its root is the length scale: at 2
    // pixels a unit it is 4, the root 2, and a 40 by 20 mark becomes 20 by 10 units. A scale of
    // zero falls back to 1 rather than dividing by it.
    const float pixelsPerUnit = std::sqrt(std::abs(toScreen.Determinant()));
    const float unitsPerPixel = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.pivot = {0.5f, 0.5f};
    // With both anchors in the middle, the position counts from the centre of the layer's
    // rectangle, while ScreenToLocal counts from its pivot; subtracting the centre makes up for a
    // pivot that lies elsewhere.
    rt.anchoredPosition = layer->ScreenToLocal(centre) - layer->GetRect().Center();
    rt.sizeDelta = {drawn.width * unitsPerPixel, drawn.height * unitsPerPixel};
}

}  // namespace hud
