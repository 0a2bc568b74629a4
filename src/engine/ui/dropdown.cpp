/*
 * A click opens a list built from scratch out of the current options, placed directly under the
 * root canvas together with a blocker that catches clicks elsewhere. Clicking an item sets the
 * value and closes the list, and clicking the blocker only closes it. Each change of value goes
 * through Set, which updates the caption before it tells the listeners, except that ClearOptions
 * resets the value directly.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    // Out-of-range values are pulled in: with three options, 7 becomes 2 and -1 becomes 0. Without
    // options the value is 0.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    // Comes last, so a listener finds the new value and caption in place. Setting the value it
    // already has never gets here.
    if (notify) onValueChanged(v);
}

void Dropdown::RefreshShownValue() {
    // The value can lie past the end, as it is 0 even with no options; the caption is then
    // blanked.
    const OptionData* o = value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (auto* t = captionText.Get()) t->text = o ? o->text : "";
    if (auto* i = captionImage.Get()) {
        i->sprite = o ? o->image : nullptr;
        i->SetEnabled(o && o->image);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
}

void Dropdown::ClearOptions() {
    options.clear();
    // Set directly, so no listener runs, and the caption stays as it was until RefreshShownValue.
    value_ = 0;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    IsExpanded() ? Hide() : Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    auto& self = RectOf(Object());
    Canvas* canvas = self.RootCanvas();
    if (!canvas) return;
    Transform& root = canvas->GetTransform();
    // ScreenBounds is divided by this to get canvas units: at a scale of 2, a control 300 pixels
    // wide gives a list 150 units wide.
    float scale = canvas->ScaleFactor();

    // A clear full-screen blocker under the list: a click beside the list closes it.
    auto& blocker = SceneObject::Create("Blocker", &root);
    RectOf(blocker).Stretch();
    blocker.AddComponent<Image>().color = Color::Clear();
    blocker.AddComponent<Button>().onClick.Add(this, [this] { Hide(); });
    blocker_ = &blocker;

    auto& list = SceneObject::Create("Dropdown List", &root);
    auto& rt = RectOf(list);
    Rect bounds = self.ScreenBounds();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {bounds.x / scale, bounds.y / scale};
    // Exactly one itemHeight per option, matching the preferred height given to each item below.
    rt.sizeDelta = {bounds.width / scale, itemHeight * static_cast<float>(options.size())};
    list.AddComponent<Image>().color = listColor;
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandHeight = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto& item = SceneObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &list.GetTransform());
        RectOf(item);
        item.AddComponent<Image>().color = i == static_cast<std::size_t>(value_) ? listColor * 1.4f : listColor;
        auto& element = item.AddComponent<LayoutElement>();
        element.preferredHeight = itemHeight;
        // A copy for the lambda to capture by value, because i is gone by the time the item is
        // clicked.
        int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick.Add(this, [this, index] {
            // Runs the listeners while the list is still open. Picking the current option changes
            // nothing and just closes the list.
            SetValue(index);
            Hide();
        });
        float indent = 10;
        if (options[i].image) {
            auto& icon = SceneObject::Create("Item Image", &item.GetTransform());
            auto& irt = RectOf(icon);
            irt.anchorMin = irt.anchorMax = irt.pivot = {0, 0.5f};
            irt.anchoredPosition = {indent, 0};
            irt.sizeDelta = {itemHeight - 6, itemHeight - 6};
            auto& img = icon.AddComponent<Image>();
            img.sprite = options[i].image;
            img.preserveAspect = true;
            // Lets a click on the icon go to the item's button behind it; the label does the same.
            img.raycastTarget = false;
            // Moves the label clear of the icon: it starts at 10 without one and at 10 +
            // itemHeight with one.
            indent += itemHeight;
        }
        auto& label = SceneObject::Create("Item Label", &item.GetTransform());
        RectOf(label).Stretch();
        RectOf(label).SetOffsetMin({indent, 0});
        auto& t = label.AddComponent<Text>();
        t.text = options[i].text;
        t.alignment = TextAnchor::MiddleLeft;
        t.raycastTarget = false;
        // The items take on the look of the caption; without a caption they keep the defaults of
        // Text.
        if (auto* c = captionText.Get()) {
            t.fontSize = c->fontSize;
            t.color = c->color;
        }
    }
    list_ = &list;
}

void Dropdown::Hide() {
    // Each handle is tested, so calling this with nothing open does no harm.
    if (auto* l = list_.Get()) Destroy(*l);
    if (auto* b = blocker_.Get()) Destroy(*b);
    // Hidden at once, destroyed at the frame's end.
    if (auto* l = list_.Get()) l->SetActive(false);
    if (auto* b = blocker_.Get()) b->SetActive(false);
    // Drops the handles now, so they do not go on pointing at objects that are waiting to be
    // destroyed.
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace engine
