#include <map>
#include <string>
#include <vector>

#include "content/hud/match_hud.h"
#include "engine/kit/texture_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/hud_layout.h"

namespace content::matchhud {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
namespace kit = engine::kit;

namespace {

/// The smallest and largest scale the editor's slider offers, as shares of the scene scale.
constexpr float kMinScaleShare = 0.5f;
constexpr float kMaxScaleShare = 1.75f;
constexpr float kSliderWidth = 160;
/// Room between a control and its slider.
constexpr float kSliderGap = 22;

/// A control's layout as the scene built it, taken before any stored layout moves it.
struct SceneLayout {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    engine::Vector3 scale;
};

SceneLayout LayoutOf(const RectTransform& rt) {
    return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, rt.GetTransform().LocalScale()};
}

void Apply(RectTransform& rt, const SceneLayout& l) {
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.anchoredPosition = l.anchoredPosition;
    rt.sizeDelta = l.sizeDelta;
    rt.GetTransform().SetLocalScale(l.scale);
}

/// Only what draws and lays out survives in a copy: no buttons, keys, sticks or HUD logic.
bool KeptInCopy(const engine::Component& c) {
    return dynamic_cast<const engine::Transform*>(&c) || dynamic_cast<const RectTransform*>(&c) ||
           dynamic_cast<const engine::Graphic*>(&c) || dynamic_cast<const engine::Mask*>(&c) ||
           dynamic_cast<const engine::RectMask2D*>(&c) || dynamic_cast<const engine::CanvasGroup*>(&c) ||
           dynamic_cast<const engine::LayoutElement*>(&c) || dynamic_cast<const engine::LayoutGroup*>(&c);
}

void StripToLook(SceneObject& o) {
    // A button tints its picture while it lives; the copy keeps the button's resting look.
    for (engine::Selectable* s : o.GetComponents<engine::Selectable>()) {
        engine::Graphic* g = s->targetGraphic ? s->targetGraphic.Get() : o.GetComponent<engine::Graphic>();
        if (g) g->SetTint(s->colors.normalColor);
    }
    std::vector<engine::Component*> gone;
    for (const auto& c : o.Components())
        if (!KeptInCopy(*c)) gone.push_back(c.get());
    for (engine::Component* c : gone) engine::DestroyImmediate(*c);
    for (engine::Graphic* g : o.GetComponents<engine::Graphic>()) g->raycastTarget = false;
    // A picture slot the match fills (the gun's picture) stays empty rather than a white block.
    for (engine::Image* image : o.GetComponents<engine::Image>())
        if (!image->sprite && image->color == engine::Color::White()) image->color = engine::Color::Clear();
    for (int i = 0; i < o.GetTransform().ChildCount(); ++i) StripToLook(o.GetTransform().GetChild(i).Object());
}

/// The layout editor's list of movable controls; it makes the editable copies the first time the
/// editor opens, when every control is complete and laid out.
class LayoutEditorCopies : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<RectTransform> control;
        std::string name;
        SceneLayout scene;
        bool copied = false;
    };
    std::vector<Entry> entries;
    engine::Ref<RectTransform> copiesRoot;
    engine::Ref<RectTransform> canvasRoot;

    void OnEnable() override {
        GetTransform().SetAsLastSibling();
        for (Entry& e : entries)
            if (!e.copied && e.control) {
                e.copied = true;
                MakeCopy(e);
            }
    }

private:
    /// The editor's stand-in for an ancestor of a control: the same rectangle under the copies.
    RectTransform& Mirror(RectTransform& ancestor) {
        if (&ancestor == canvasRoot.Get()) return *copiesRoot;
        auto found = mirrors_.find(&ancestor);
        if (found != mirrors_.end() && found->second) return *found->second;
        RectTransform* above = ancestor.ParentRect();
        RectTransform& parent = above ? Mirror(*above) : *copiesRoot;
        RectTransform& mirror = kit::Node(parent, ancestor.Object().Name());
        Apply(mirror, LayoutOf(ancestor));
        mirror.GetTransform().SetLocalRotation(ancestor.GetTransform().LocalRotation());
        mirrors_[&ancestor] = &mirror;
        return mirror;
    }

    void MakeCopy(const Entry& e) {
        RectTransform& control = *e.control;
        RectTransform* above = control.ParentRect();
        RectTransform& parent = above ? Mirror(*above) : *copiesRoot;
        SceneObject& copy = engine::InstantiateInactive(control.Object(), &parent.GetTransform());
        copy.SetActive(false);
        StripToLook(copy);
        RectTransform& rt = engine::RectOf(copy);
        Apply(rt, e.scene);
        // The whole copy takes the presses and drags.
        if (engine::Graphic* g = copy.GetComponent<engine::Graphic>())
            g->raycastTarget = true;
        else
            copy.AddComponent<engine::Image>().color = engine::Color::Clear();
        const kit::UiTheme& theme = kit::UiTheme::Current();
        RectTransform& outline = kit::Node(rt, "EditOutline");
        auto& mark = outline.Object().AddComponent<engine::Image>();
        mark.sprite = outlineSprite_;
        mark.type = engine::Image::Type::Sliced;
        mark.color = theme.accent;
        mark.raycastTarget = false;

        const float scale = e.scene.scale.x > 0 ? e.scene.scale.x : 1;
        kit::SliderParts slider = kit::Slider(parent, scale * kMinScaleShare, scale * kMaxScaleShare, scale);
        RectTransform& sliderRect = engine::RectOf(*slider.root);
        // The slider lines up with the control's side nearer the screen's edge, so that it stays
        // on the screen.
        const float sideX = e.scene.anchorMin.x > 0.6f ? 1.f : e.scene.anchorMax.x < 0.4f ? 0.f : 0.5f;
        const float knob = theme.toggleSize;
        kit::Place(sliderRect, e.scene.anchorMin, e.scene.anchorMax, {sideX, 0.5f}, e.scene.anchoredPosition,
                   {kSliderWidth, knob});
        slider.root->SetActive(false);

        auto& controller = copy.AddComponent<::hud::CustomHUDObjectController>();
        controller.elementName = e.name;
        controller.scaleSlider = slider.slider;
        // The slider's centre goes half the control's height and yDelta above the control's pivot:
        // clear of its top edge, or of its bottom edge for controls along the top of the screen.
        const float height = e.scene.sizeDelta.y * scale, pivotY = e.scene.pivot.y;
        controller.yDelta = e.scene.anchorMin.y > 0.6f ? -height * (0.5f + pivotY) - kSliderGap - knob / 2
                                                       : height * (0.5f - pivotY) + kSliderGap + knob / 2;
        engine::Ref<::hud::CustomHUDObjectController> held(&controller);
        slider.slider->onValueChanged.Add(&controller, [held](float value) {
            if (held) held->OnScaleSliderChanged(value);
        });
        copy.SetActive(true);
    }

    std::map<const RectTransform*, engine::Ref<RectTransform>> mirrors_;
    std::shared_ptr<engine::Sprite> outlineSprite_ = kit::SpriteOf(
        kit::RoundedRect(48, 48, 12, engine::Color::Clear(), engine::Color::White(), 3), {16, 16, 16, 16});
};

RectTransform* CanvasRootOf(RectTransform& control) {
    engine::Canvas* canvas = control.RootCanvas();
    return canvas ? canvas->GetComponent<RectTransform>() : nullptr;
}

/// The layout editor over the whole HUD: a dimmed backdrop, the editable copies and a small bar
/// with the reset and close buttons.
LayoutEditorCopies& BuildEditor(frontend::MainMenuManager& menu, RectTransform& canvasRoot) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& root = kit::Node(canvasRoot, "CustomHUDPanel");
    root.Object().SetActive(false);
    auto& dim = root.Object().AddComponent<engine::Image>();
    dim.color = {theme.dim.r, theme.dim.g, theme.dim.b, 0.55f};
    auto& editor = root.Object().AddComponent<frontend::CustomHUDPanel>();

    // The words follow the player's language, as on every screen.
    auto term = [](engine::Text* label, const char* key) {
        if (label) label->Object().AddComponent<engine::LocalizedText>().SetTerm(key);
    };
    kit::PanelParts panel = kit::Panel(root, "HUD layout");
    term(panel.title, "HudLayoutTitle");
    kit::Place(engine::RectOf(*panel.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 176});
    RectTransform& column = kit::Column(*panel.content, "Column", theme.spaceM, engine::TextAnchor::UpperCenter);
    column.Stretch();
    term(&kit::FittedLabel(column, "Drag a control to move it; choose one to resize it.", theme.captionSize,
                           theme.textMuted),
         "HudLayoutHint");
    RectTransform& row = kit::Row(column, "Buttons", theme.spaceS, engine::TextAnchor::MiddleCenter);
    engine::Ref<frontend::CustomHUDPanel> held(&editor);
    kit::ButtonParts reset = kit::Button(row, "Reset", kit::ButtonStyle::Secondary);
    term(reset.label, "HudLayoutReset");
    kit::Size(engine::RectOf(*reset.root), 160, theme.buttonHeight);
    reset.button->onClick.Add(&editor, [held] {
        if (held) held->OnResetButtonClicked();
    });
    kit::ButtonParts done = kit::Button(row, "Done", kit::ButtonStyle::Primary, kit::Icon::Check);
    term(done.label, "HudLayoutDone");
    kit::Size(engine::RectOf(*done.root), 160, theme.buttonHeight);
    done.button->onClick.Add(&editor, [held] {
        if (held) held->Object().SetActive(false);
    });

    // The copies lie over the bar's backdrop but under the bar, which stays pressable.
    RectTransform& copies = kit::Node(root, "Copies");
    copies.GetTransform().SetSiblingIndex(0);
    auto& list = root.Object().AddComponent<LayoutEditorCopies>();
    list.copiesRoot = &copies;
    list.canvasRoot = &canvasRoot;
    // The way in is the settings screen's "HUD layout" entry, in the menu and in a match.
    menu.customHudPanel = &editor;
    return list;
}

}  // namespace

void MakeMovable(RectTransform& control, const std::string& elementName) {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    RectTransform* canvasRoot = CanvasRootOf(control);
    if (!menu || !canvasRoot) return;
    frontend::CustomHUDPanel* editor = menu->customHudPanel.Get();
    LayoutEditorCopies* list = editor ? editor->GetComponent<LayoutEditorCopies>() : nullptr;
    if (!list) list = &BuildEditor(*menu, *canvasRoot);
    list->entries.push_back({&control, elementName, LayoutOf(control)});

    // The setter must know its name before it wakes.
    SceneObject& o = control.Object();
    const bool live = o.ActiveInHierarchy();
    if (live) o.SetActive(false);
    o.AddComponent<::hud::CustomHUDObjectSetter>().elementName = elementName;
    if (live) o.SetActive(true);
}

}  // namespace content::matchhud
