/*
 * Builds ready-styled interface pieces as trees of scene objects, taking sizes and colours from
 * the current UiTheme and pictures from the current UiSprites. The builders share a few steps:
 * Node makes a child stretched over its parent, Place pins it, AddImage and AddText give it
 * something to draw, and Style ties a selectable to its background. Builders of compound pieces
 * return a struct of pointers into the scene, through which the caller changes texts, adds
 * listeners or fills in content. The theme is read while a piece is built, and nothing here
 * restyles or measures it again later. Size records a piece's measurements both for a layout group
 * and on its own rectangle, so the same piece works inside a row or placed by hand.
 */
#include "engine/kit/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font.h"
#include "engine/ui/mask.h"

namespace engine::kit {

namespace {

constexpr float kButtonInset = 10;       ///< canvas units between a button's edge and its content
constexpr int kButtonLabelMinSize = 10;  ///< smallest a button's label shrinks to, canvas units

const UiTheme& Theme() { return UiTheme::Current(); }
const UiSprites& Sprites() { return UiSprites::Current(); }

/// Relative luminance, 0..1, to pick dark or light text over a colour.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// Weighs the colour channels and ignores alpha. Pure green scores 0.7152 and gets the accent text
// colour, while pure red scores 0.2126 and gets the normal one; exactly 0.5 counts as dark.
Color TextOn(Color background) { return Luminance(background) > 0.5f ? Theme().accentText : Theme().text; }

/// A panel colour for the panel sprite, whose body is painted below white.
Color PanelTint(Color c) {
    // Dividing by the shade cancels the darkening in the sprite: with a shade of 0.8, a channel of
    // 0.4 is raised to 0.5, and 0.5 drawn through the sprite comes out at 0.4 again. A channel
    // brighter than the shade ends above 1. Alpha is passed through as it is.
    float k = 1 / UiSprites::kPanelShade;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

/// Fills the parent and reaches `out` beyond it on every side (negative: inset).
RectTransform& Cover(RectTransform& rt, float out = 0) {
    // The offsets count from the anchors, so the stretch has to come first. An `out` of -5 gives
    // offsets of (5, 5) and (-5, -5), a box five units smaller on each side.
    rt.Stretch();
    rt.SetOffsetMin({-out, -out});
    rt.SetOffsetMax({out, out});
    return rt;
}

// Shared set-up for the texts in this kit. Horizontal overflow stays at the component's default,
// so a caller that wants a single unwrapped line must set it afterwards.
Text& AddText(SceneObject& o, const std::string& text, int size, Color colour, TextAnchor alignment, FontStyle style) {
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = colour;
    t.alignment = alignment;
    t.fontStyle = style;
    // Lines taller than the box are still drawn, so a tight caption box does not lose its text.
    t.verticalOverflow = Text::VerticalWrap::Overflow;
    // Text takes no presses, so a press on a label goes to the control behind it.
    t.raycastTarget = false;
    return t;
}

/// A selectable's background: white sprite tinted by its colour states.
void Style(Selectable& s, Image& target, ColorBlock colors) {
    target.color = Color::White();
    s.targetGraphic = &target;
    s.colors = colors;
}

ColorBlock StatesOf(ButtonStyle style) {
    const UiTheme& t = Theme();
    if (style != ButtonStyle::Ghost) return t.States(StyleColor(style));
    // A ghost button shows only its label until the pointer finds it.
    ColorBlock b = t.States(t.surfaceRaised);
    // Only the alphas are replaced here; the colours remain those of the raised surface.
    b.normalColor.a = 0;
    b.highlightedColor.a = 0.85f;
    b.pressedColor.a = 1;
    b.disabledColor.a = 0;
    return b;
}

}  // namespace

UiScreen Screen(const std::string& name, int sortingOrder) {
    auto& o = SceneObject::Create(name);
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = o.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Resolution and match are read from the theme once, so a theme set later does not rescale a
    // screen that is already built.
    scaler.referenceResolution = Theme().referenceResolution;
    scaler.matchWidthOrHeight = Theme().matchWidthOrHeight;
    o.AddComponent<GraphicRaycaster>();
    return {&o, &canvas, &RectOf(o)};
}

// The child starts with the size of its parent. Builders rely on this: they then either move the
// offsets for margins or call Place to replace the anchors altogether.
RectTransform& Node(RectTransform& parent, const std::string& name) {
    auto& o = SceneObject::Create(name, &parent.Object().GetTransform());
    auto& rt = RectOf(o);
    rt.Stretch();
    return rt;
}

// Sets all five layout values, so nothing of an earlier stretch is left over. Where the anchors
// lie apart, `sizeDelta` is added to the span between them: anchors 0 to 1 across a parent 300
// wide with a delta of -48 give 252. Where they coincide, it is the size itself.
RectTransform& Place(RectTransform& rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 sizeDelta) {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = sizeDelta;
    return rt;
}

namespace {
RectTransform& Line(RectTransform& parent, const std::string& name, float spacing, TextAnchor alignment,
                    bool vertical) {
    auto& rt = Node(parent, name);
    // The cast gives both branches one common pointer type; pointers to the two sibling classes do
    // not convert to each other.
    LineLayoutGroup* g = vertical ? static_cast<LineLayoutGroup*>(&rt.Object().AddComponent<VerticalLayoutGroup>())
                                  : &rt.Object().AddComponent<HorizontalLayoutGroup>();
    g->spacing = spacing;
    g->childAlignment = alignment;
    // The group sizes its children from their preferred sizes and leaves spare room empty, which
    // is what lets `alignment` have an effect. Callers that want children to fill the line turn
    // the expand flags back on.
    g->childControlWidth = g->childControlHeight = true;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    return rt;
}
}  // namespace

RectTransform& Row(RectTransform& parent, const std::string& name, float spacing, TextAnchor alignment) {
    return Line(parent, name, spacing, alignment, false);
}

RectTransform& Column(RectTransform& parent, const std::string& name, float spacing, TextAnchor alignment) {
    return Line(parent, name, spacing, alignment, true);
}

// A negative width or height means no wish on that axis: the preference is stored as negative, the
// minimum becomes 0 and the rectangle keeps its extent. Zero is a real size. Calling it again
// overwrites the earlier values, since an existing LayoutElement is reused; IconButton depends on
// that.
LayoutElement& Size(RectTransform& rt, float width, float height) {
    auto* e = rt.Object().GetComponent<LayoutElement>();
    if (!e) e = &rt.Object().AddComponent<LayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = height;
    e->minWidth = std::max(0.f, width);
    e->minHeight = std::max(0.f, height);
    // The rectangle is set as well, so the size also holds under a parent without a layout group.
    if (width >= 0) rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    if (height >= 0) rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    return *e;
}

Image& AddImage(SceneObject& o, const std::shared_ptr<Sprite>& sprite, Color color) {
    auto& img = o.AddComponent<Image>();
    img.sprite = sprite;
    // A sprite with a border is sliced, so its corners keep their shape when the box is stretched.
    // The pointer is tested before the border is read, so a null sprite falls through to Simple.
    img.type = sprite && (sprite->border.x > 0 || sprite->border.y > 0) ? Image::Type::Sliced : Image::Type::Simple;
    img.color = color;
    return img;
}

Text& Label(RectTransform& parent, const std::string& text, int size, Color colour, TextAnchor alignment,
            FontStyle style) {
    auto& rt = Node(parent, "Label");
    return AddText(rt.Object(), text, size, colour, alignment, style);
}

Text& FittedLabel(RectTransform& parent, const std::string& text, int size, Color colour, FontStyle style) {
    auto& rt = Node(parent, "Label");
    Text& t = AddText(rt.Object(), text, size, colour, TextAnchor::MiddleLeft, style);
    t.horizontalOverflow = Text::HorizontalWrap::Overflow;
    // Measured once, with wrapping already off, and then used as the box size from the parent's
    // top left corner. Text assigned later does not resize the box.
    Vector2 want = t.PreferredSize();
    Place(rt, {0, 1}, {0, 1}, {0, 1}, {}, want);
    return t;
}

// Stacks shadow, body, optional title with a rule, and the content area. The shadow is created
// before the body so that the body is painted over it. With an empty title, neither title nor rule
// is made and `title` in the result is not set.
PanelParts Panel(RectTransform& parent, const std::string& title) {
    const UiTheme& t = Theme();
    PanelParts p;
    auto& root = Node(parent, title.empty() ? "Panel" : title);
    p.root = &root.Object();
    auto& shadow = Cover(Node(root, "Shadow"), UiSprites::kShadowSpread);
    shadow.anchoredPosition = {0, -4};
    AddImage(shadow.Object(), Sprites().shadow, {0, 0, 0, 0.55f}).raycastTarget = false;
    auto& body = Node(root, "Body");
    p.body = &AddImage(body.Object(), Sprites().panel, PanelTint(t.surface));
    // `top` is the distance from the panel's upper edge to the content. Without a title it is just
    // the margin.
    float top = t.spaceL;
    if (!title.empty()) {
        float h = t.headingSize * 1.4f + t.spaceM;
        auto& head = Place(Node(root, "Title"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceXS}, {-2 * t.spaceL, h});
        p.title = &AddText(head.Object(), title, t.headingSize, t.text, TextAnchor::MiddleLeft, FontStyle::Bold);
        auto& rule = Place(Node(root, "Rule"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceXS - h}, {-2 * t.spaceL, 1});
        AddImage(rule.Object(), Sprites().solid, t.line).raycastTarget = false;
        // With spaceXS 4, spaceM 12 and a heading of 30, `h` is 42 + 12 = 54 and the content
        // starts at 4 + 54 + 1 + 12 = 71. Popup adds up the same block to find its height, so a
        // change to this spacing must be made there too.
        top = t.spaceXS + h + 1 + t.spaceM;
    }
    auto& content = Node(root, "Content");
    content.SetOffsetMin({t.spaceL, t.spaceL});
    content.SetOffsetMax({-t.spaceL, -top});
    p.content = &content;
    return p;
}

Color StyleColor(ButtonStyle style) {
    const UiTheme& t = Theme();
    switch (style) {
        case ButtonStyle::Primary:
            return t.accent;
        case ButtonStyle::Secondary:
            return t.surfaceRaised;
        case ButtonStyle::Danger:
            return t.danger;
        case ButtonStyle::Ghost:
            break;
    }
    // Ghost leaves the switch and gets the raised surface colour at zero alpha.
    return {t.surfaceRaised.r, t.surfaceRaised.g, t.surfaceRaised.b, 0};
}

// Builds the root with its background first, then a centred row holding icon and label, and last
// sets the width from what that row prefers. An `icon` of 0 means none. An icon or label that is
// not asked for leaves its pointer in the result unset.
ButtonParts Button(RectTransform& parent, const std::string& label, ButtonStyle style, char32_t icon) {
    const UiTheme& t = Theme();
    ButtonParts b;
    auto& root = Node(parent, label.empty() ? "Button" : label);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, t.buttonHeight});
    b.root = &root.Object();
    b.background = &AddImage(root.Object(), Sprites().button, Color::White());
    b.button = &root.Object().AddComponent<engine::Button>();
    Style(*b.button, *b.background, StatesOf(style));
    // A ghost has no fill of its own to contrast with, so it takes the normal text colour instead
    // of one chosen from its style colour.
    Color ink = style == ButtonStyle::Ghost ? t.text : TextOn(StyleColor(style));
    auto& content = Row(root, "Content", t.spaceS, TextAnchor::MiddleCenter);
    auto& line = *content.Object().GetComponent<HorizontalLayoutGroup>();
    line.padding.left = line.padding.right = kButtonInset;
    if (icon) {
        auto& rt = Node(content, "Icon");
        b.icon = &AddText(rt.Object(), IconText(icon), static_cast<int>(t.bodySize * 1.3f), ink,
                          TextAnchor::MiddleCenter, FontStyle::Normal);
        b.icon->horizontalOverflow = Text::HorizontalWrap::Overflow;
    }
    if (!label.empty()) {
        auto& rt = Node(content, "Label");
        b.label = &AddText(rt.Object(), label, t.bodySize, ink, TextAnchor::MiddleCenter, FontStyle::Bold);
        b.label->horizontalOverflow = Text::HorizontalWrap::Overflow;
        // A label longer than its button, as a translation can be, shrinks onto its one line.
        b.label->resizeTextForBestFit = true;
        b.label->resizeTextMinSize = kButtonLabelMinSize;
        b.label->resizeTextMaxSize = t.bodySize;
        // Lets the row give the label less than its preferred width; best fit then reduces the
        // font to the room that is left.
        rt.Object().AddComponent<LayoutElement>().shrinkable = true;
    }
    // Must come after icon and label are added, since it measures them. The row's preferred width
    // includes the small inset on both sides, which is swapped for the wider theme margin: content
    // of 150 measures 170, and with spaceL 24 becomes 170 - 20 + 48 = 198.
    float want = line.Preferred().x - 2 * kButtonInset + 2 * t.spaceL;
    // A labelled button is at least four times as wide as it is high, and one without a label is
    // at least square. With a height of 44, a short label still gets 176.
    Size(root, std::max(want, label.empty() ? t.buttonHeight : 4 * t.buttonHeight), t.buttonHeight);
    return b;
}

ButtonParts IconButton(RectTransform& parent, char32_t icon, ButtonStyle style) {
    ButtonParts b = Button(parent, {}, style, icon);
    float h = Theme().buttonHeight;
    // Replaces the width that Button worked out, so the result is square even if the icon would
    // ask for more.
    Size(RectOf(*b.root), h, h);
    return b;
}

// An index outside the list is ignored. Only the chosen toggle is switched on; turning off the
// previous one is left to the toggle group, and pages follow through the listener added in Tab.
void TabBarParts::Show(int index) const {
    if (index >= 0 && index < static_cast<int>(tabs.size())) tabs[index].toggle->SetIsOn(true);
}

// Gives the first tab that is on, or -1 when none is, as in a bar without tabs.
int TabBarParts::Current() const {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].toggle->IsOn()) return static_cast<int>(i);
    return -1;
}

TabBarParts TabBar(RectTransform& parent, const std::vector<std::string>& labels) {
    const UiTheme& t = Theme();
    TabBarParts bar;
    auto& root = Node(parent, "Tabs");
    bar.root = &root.Object();
    bar.group = &root.Object().AddComponent<ToggleGroup>();
    auto& strip = Place(Node(root, "Tab Strip"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.tabHeight});
    AddImage(strip.Object(), Sprites().pill, t.background).raycastTarget = false;
    auto& row = Row(strip, "Tab Row", t.spaceXS, TextAnchor::MiddleLeft);
    auto* group = row.Object().GetComponent<HorizontalLayoutGroup>();
    group->padding = {t.spaceXS, t.spaceXS, t.spaceXS, t.spaceXS};
    // Tabs share the full width and height of the strip, less the padding.
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    bar.bar = &row;
    auto& pages = Node(root, "Pages");
    // Pages begin below the strip, with one gap between them.
    pages.SetOffsetMax({0, -t.tabHeight - t.spaceM});
    bar.pages = &pages;
    // Tab reads the group, the row and the page area from `bar`, so all three have to be set
    // before this loop.
    for (const auto& l : labels) Tab(bar, l);
    // Switched on with notification, so that the listener shows the first page and colours its
    // label; every tab was built in the off state.
    if (!bar.tabs.empty()) bar.tabs.front().toggle->SetIsOn(true);
    return bar;
}

// Can also be called later to add a tab to a finished bar. The reference points into `bar.tabs`,
// so adding another tab may leave it dangling; copy the TabParts to keep it.
TabParts& Tab(TabBarParts& bar, const std::string& label) {
    const UiTheme& t = Theme();
    TabParts tab;
    auto& root = Node(*bar.bar, label);
    tab.root = &root.Object();
    tab.background = &AddImage(root.Object(), Sprites().pill, Color::White());
    tab.toggle = &root.Object().AddComponent<engine::Toggle>();
    ColorBlock idle = t.States(t.background);
    idle.highlightedColor = t.surfaceRaised;
    Style(*tab.toggle, *tab.background, idle);
    auto& chosen = Node(root, "Selected");
    tab.selected = &AddImage(chosen.Object(), Sprites().pill, t.accent);
    tab.selected->raycastTarget = false;
    tab.toggle->graphic = tab.selected;
    // The off state is set by hand here and for the page below, because the toggle is later put to
    // off without telling its listeners.
    tab.selected->SetEnabled(false);
    tab.label = &Label(root, label, t.bodySize, t.textMuted, TextAnchor::MiddleCenter, FontStyle::Bold);
    tab.page = &Node(*bar.pages, label + " Page");
    tab.page->Object().SetActive(false);
    // The listener captures the scene pointers and colours by value. Capturing `tab` by reference
    // would fail, as it is a local that is copied into the vector.
    Text* text = tab.label;
    RectTransform* page = tab.page;
    Color on = t.accentText, off = t.textMuted;
    tab.toggle->onValueChanged.Add(tab.toggle, [text, page, on, off](bool isOn) {
        text->color = isOn ? on : off;
        page->Object().SetActive(isOn);
    });
    tab.toggle->SetGroup(bar.group);
    tab.toggle->SetIsOnWithoutNotify(false);
    bar.tabs.push_back(tab);
    return bar.tabs.back();
}

void BarParts::SetValue(float v) const {
    auto& rt = fill->Rect();
    // The value is stored as the right anchor of the fill: 0.25 covers the left quarter of the
    // track, and the bar follows when the track is resized.
    rt.anchorMax = {std::clamp(v, 0.f, 1.f), 1};
    // At zero or below the fill is switched off instead of being drawn with no width.
    fill->SetEnabled(v > 0);
}

// Reads the anchor back, so it returns the clamped value: after SetValue(1.5) this gives 1.
float BarParts::Value() const { return fill->Rect().anchorMax.x; }

BarParts Bar(RectTransform& parent, Color fill, const std::string& label) {
    const UiTheme& t = Theme();
    BarParts b;
    float caption = label.empty() ? 0 : t.captionSize * 1.35f;
    // A captioned bar is higher by the caption line and a gap: with captionSize 20, spaceS 8 and
    // barHeight 12 that is 27 + 8 + 12 = 47. Without a label, neither caption nor value text is
    // made.
    float height = label.empty() ? t.barHeight : caption + t.spaceS + t.barHeight;
    auto& root =
        Place(Node(parent, label.empty() ? "Bar" : label), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, height});
    // Only the height is fixed; the width is left to the parent.
    Size(root, -1, height);
    b.root = &root.Object();
    if (!label.empty()) {
        auto& left = Place(Node(root, "Caption"), {0, 1}, {0.6f, 1}, {0, 1}, {}, {0, caption});
        b.label = &AddText(left.Object(), label, t.captionSize, t.textMuted, TextAnchor::MiddleLeft, FontStyle::Bold);
        auto& right = Place(Node(root, "Value"), {0.6f, 1}, {1, 1}, {1, 1}, {}, {0, caption});
        b.value = &AddText(right.Object(), "", t.captionSize, t.text, TextAnchor::MiddleRight, FontStyle::Normal);
    }
    auto& track = Place(Node(root, "Track"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, t.barHeight});
    // The empty track reads on the backdrop and on a panel alike.
    b.track = &AddImage(track.Object(), Sprites().pill, {t.line.r, t.line.g, t.line.b, 0.75f});
    b.track->raycastTarget = false;
    auto& f = Node(track, "Fill");
    b.fill = &AddImage(f.Object(), Sprites().barFill, fill);
    b.fill->raycastTarget = false;
    // A new bar starts full.
    b.SetValue(1);
    return b;
}

// Lays out a row from both ends: `left` grows past the icon, `right` keeps room for the trailing
// slot, and the title takes what lies between. The row is added to the scene but not recorded in
// ListParts, so the caller keeps the returned parts if it needs them.
RowParts ListParts::AddRow(const std::string& title, const std::string& detail, char32_t icon) const {
    const UiTheme& t = Theme();
    RowParts r;
    auto& root = Node(*content, title);
    Size(root, -1, t.rowHeight);
    r.root = &root.Object();
    auto& bg = AddImage(root.Object(), Sprites().row, Color::White());
    r.button = &root.Object().AddComponent<engine::Button>();
    Style(*r.button, bg, t.States(t.surfaceRaised));
    float left = t.spaceM;
    if (icon) {
        // With a row height of 64 and spaceS 8 the disc is 64 - 16 - 4 = 44 across; with spaceM 12
        // the text then starts at 12 + 44 + 12 = 68.
        float size = t.rowHeight - 2 * t.spaceS - 4;
        auto& disc = Place(Node(root, "Icon"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {left, 0}, {size, size});
        AddImage(disc.Object(), Sprites().badge, t.background).raycastTarget = false;
        r.icon = &Label(disc, IconText(icon), static_cast<int>(size * 0.6f), t.accent, TextAnchor::MiddleCenter);
        r.icon->horizontalOverflow = Text::HorizontalWrap::Overflow;
        left += size + t.spaceM;
    }
    // The trailing slot has a fixed width and stays empty here, for the caller to fill. Its space
    // is kept free of text even when unused.
    float trailing = 132;
    auto& end = Place(Node(root, "Trailing"), {1, 0}, {1, 1}, {1, 0.5f}, {-t.spaceM, 0}, {trailing, 0});
    r.trailing = &end;
    float right = trailing + 2 * t.spaceM;
    float titleHeight = t.bodySize * 1.3f, detailHeight = t.captionSize * 1.3f;
    if (detail.empty()) {
        auto& head = Node(root, "Title");
        head.SetOffsetMin({left, 0});
        head.SetOffsetMax({-right, 0});
        r.title = &AddText(head.Object(), title, t.bodySize, t.text, TextAnchor::MiddleLeft, FontStyle::Bold);
    } else {
        // Centres the two lines as one block: the title hangs `pad` below the top edge and the
        // detail stands `pad` above the bottom one. Heights of 26 and 20 in a row of 64 give a pad
        // of 9.
        float pad = (t.rowHeight - titleHeight - detailHeight) / 2;
        // Pivot and position fix the left edge, and the negative delta takes off both margins: in
        // a row 400 wide with 68 left and 156 right, the title is 176 wide.
        auto& head = Place(Node(root, "Title"), {0, 1}, {1, 1}, {0, 1}, {left, -pad}, {-left - right, titleHeight});
        r.title = &AddText(head.Object(), title, t.bodySize, t.text, TextAnchor::LowerLeft, FontStyle::Bold);
        auto& sub = Place(Node(root, "Detail"), {0, 0}, {1, 0}, {0, 0}, {left, pad}, {-left - right, detailHeight});
        r.detail = &AddText(sub.Object(), detail, t.captionSize, t.textMuted, TextAnchor::UpperLeft, FontStyle::Normal);
    }
    return r;
}

ListParts List(RectTransform& parent) {
    const UiTheme& t = Theme();
    ListParts l;
    auto& root = Node(parent, "List");
    l.root = &root.Object();
    // A clear image so that a drag anywhere in the list, between rows too, scrolls it.
    AddImage(root.Object(), Sprites().solid, Color::Clear());
    // Clips rows that are scrolled past the edge of the list.
    root.Object().AddComponent<RectMask2D>();
    auto& content = Column(root, "Rows", t.spaceS);
    // Pinned to the top edge with its pivot there, so the column grows downwards as the fitter
    // raises its height from 0.
    Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    // Rows state no preferred width, so they need this to span the list.
    content.Object().GetComponent<VerticalLayoutGroup>()->childForceExpandWidth = true;
    auto& fit = content.Object().AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    l.content = &content;
    l.scroll = &root.Object().AddComponent<ScrollRect>();
    l.scroll->content = &content;
    l.scroll->horizontal = false;
    return l;
}

// The popup is built over the whole screen root and its panel is sized last, once the height of
// the message is known. Any of its buttons closes it; with an empty `buttons` list, closing is
// left to the caller.
PopupParts Popup(RectTransform& screenRoot, const std::string& title, const std::string& message,
                 const std::vector<PopupButton>& buttons) {
    const UiTheme& t = Theme();
    PopupParts p;
    auto& root = Node(screenRoot, "Popup: " + title);
    // Puts the popup above siblings that already exist under the screen root.
    root.Object().GetTransform().SetAsLastSibling();
    p.root = &root.Object();
    // The overlay takes every press that would reach the screen below it.
    p.overlay = &AddImage(root.Object(), Sprites().solid, t.dim);
    p.panel = Panel(root, title);

    // The width of the panel's content area, which has a margin of spaceL on each side.
    float inner = t.popupWidth - 2 * t.spaceL;
    auto& msg = Place(Node(*p.panel.content, "Message"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    p.message = &AddText(msg.Object(), message, t.bodySize, t.textMuted, TextAnchor::UpperLeft, FontStyle::Normal);
    p.message->lineSpacing = 1.1f;
    // Room for the wrapped message: its unwrapped width over the box's, plus a line for word breaks.
    float line = FontAtlas::Current().Metrics(t.bodySize, FontStyle::Normal).lineHeight * p.message->lineSpacing;
    // A message 900 wide in a box of 400 counts as ceil(2.25) + 1 = 4 lines. An empty message
    // still gets one line.
    float lines = std::ceil(p.message->WidthOf(message) / inner) + 1;
    float messageHeight = std::ceil(lines * line);
    msg.sizeDelta = {0, messageHeight};

    auto& row = Place(Row(*p.panel.content, "Buttons", t.spaceM, TextAnchor::MiddleRight), {0, 0}, {1, 0}, {0.5f, 0},
                      {}, {0, t.buttonHeight});
    SceneObject* self = p.root;
    for (const PopupButton& spec : buttons) {
        ButtonParts b = Button(row, spec.label, spec.style);
        // Copied, because `spec` refers to the caller's vector, which may be gone by the time the
        // button is pressed.
        auto onClick = spec.onClick;
        b.button->onClick.Add(b.button, [self, onClick] {
            // The handler runs before the popup is destroyed, so it can still read the popup's
            // contents. An empty handler just closes it.
            if (onClick) onClick();
            Destroy(self);
        });
        p.buttons.push_back(b);
    }

    // The same sum as `top` in Panel for a panel with a title; the two must stay equal or the
    // message and buttons will overlap or drift apart.
    float titleBlock = t.spaceXS + t.headingSize * 1.4f + t.spaceM + 1 + t.spaceM;
    // From the top: title block, message, gap, buttons and bottom margin. With 71, 100, 24, 44 and
    // 24 the panel is 263 high.
    float height = titleBlock + messageHeight + t.spaceL + t.buttonHeight + t.spaceL;
    Place(RectOf(*p.panel.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {t.popupWidth, height});
    return p;
}

BadgeParts Badge(RectTransform& parent, const std::string& text, Color colour) {
    const UiTheme& t = Theme();
    BadgeParts b;
    auto& root = Node(parent, "Badge");
    b.root = &root.Object();
    b.background = &AddImage(root.Object(), Sprites().pill, colour);
    b.background->raycastTarget = false;
    b.label = &Label(root, text, t.captionSize, TextOn(colour), TextAnchor::MiddleCenter, FontStyle::Bold);
    b.label->horizontalOverflow = Text::HorizontalWrap::Overflow;
    // Never narrower than it is high, so a single digit sits in an even shape. With spaceS 8, a
    // text 30.4 wide gives 31 + 16 + 2 = 49. A longer text set later overflows this width.
    float width = std::max(t.badgeSize, std::ceil(b.label->PreferredSize().x) + 2 * t.spaceS + 2);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {width, t.badgeSize});
    Size(root, width, t.badgeSize);
    return b;
}

CounterParts Counter(RectTransform& parent, char32_t icon, Color iconColour, const std::string& value) {
    const UiTheme& t = Theme();
    CounterParts c;
    auto& root = Row(parent, "Counter", t.spaceS, TextAnchor::MiddleLeft);
    auto* group = root.Object().GetComponent<HorizontalLayoutGroup>();
    group->padding = {t.spaceS + 2, t.spaceM, 0, 0};
    c.root = &root.Object();
    AddImage(root.Object(), Sprites().pill, t.background).raycastTarget = false;
    auto& i = Node(root, "Icon");
    c.icon = &AddText(i.Object(), IconText(icon), static_cast<int>(t.bodySize * 1.25f), iconColour,
                      TextAnchor::MiddleCenter, FontStyle::Normal);
    c.icon->horizontalOverflow = Text::HorizontalWrap::Overflow;
    auto& v = Node(root, "Value");
    c.value = &AddText(v.Object(), value, t.bodySize, t.text, TextAnchor::MiddleLeft, FontStyle::Bold);
    c.value->horizontalOverflow = Text::HorizontalWrap::Overflow;
    // Taken after icon and value exist, because the group measures its children. The width is not
    // updated when the value text changes, so start with the longest value expected if the pill
    // has to fit it.
    Size(root, group->Preferred().x, t.badgeSize + 2 * t.spaceXS + 4);
    return c;
}

// `radio` changes only the sprites and the inset of the mark. Making several of these exclude one
// another takes a ToggleGroup, which the caller has to set.
ToggleParts Toggle(RectTransform& parent, const std::string& label, bool on, bool radio) {
    const UiTheme& t = Theme();
    ToggleParts p;
    auto& root = Node(parent, label);
    p.root = &root.Object();
    // The clear image spans box and label, so a press on the words works the toggle too; the label
    // itself takes no presses.
    AddImage(root.Object(), Sprites().solid, Color::Clear());
    p.toggle = &root.Object().AddComponent<engine::Toggle>();
    float s = t.toggleSize;
    auto& box = Place(Node(root, "Box"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {s, s});
    p.box = &AddImage(box.Object(), radio ? Sprites().badge : Sprites().button, Color::White());
    Style(*p.toggle, *p.box, t.States(t.line));
    // The negative reach insets the mark: for a radio box of 25 it is 7 on each side, leaving a
    // dot of 11.
    auto& mark = Cover(Node(box, "Mark"), radio ? -s * 0.28f : -s * 0.1f);
    p.tick = &AddImage(mark.Object(), radio ? Sprites().radio : Sprites().tick, t.accent);
    p.tick->raycastTarget = false;
    p.toggle->graphic = p.tick;
    auto& text = Node(root, "Label");
    text.SetOffsetMin({s + t.spaceS + 2, 0});
    p.label = &AddText(text.Object(), label, t.bodySize, t.text, TextAnchor::MiddleLeft, FontStyle::Normal);
    float width = s + t.spaceS + 2 + std::ceil(p.label->PreferredSize().x) + 2;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {width, std::max(s, t.bodySize * 1.4f)});
    Size(root, width, std::max(s, t.bodySize * 1.4f));
    // The starting state is set without calling listeners, so the mark is switched to match by
    // hand.
    p.toggle->SetIsOnWithoutNotify(on);
    p.tick->SetEnabled(on);
    return p;
}

SliderParts Slider(RectTransform& parent, float minValue, float maxValue, float value) {
    const UiTheme& t = Theme();
    SliderParts p;
    float knob = t.toggleSize;
    auto& root = Place(Node(parent, "Slider"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {240, knob});
    Size(root, -1, knob);
    p.root = &root.Object();
    AddImage(root.Object(), Sprites().solid, Color::Clear());
    p.slider = &root.Object().AddComponent<engine::Slider>();
    // The knob's centre runs over the track inset by half a knob, so it never leaves the slider.
    auto& trackArea = Cover(Node(root, "Track Area"));
    auto& track = Place(Node(trackArea, "Track"), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, t.barHeight});
    p.track = &AddImage(track.Object(), Sprites().pill, {t.line.r, t.line.g, t.line.b, 0.75f});
    p.track->raycastTarget = false;
    auto& fill = Node(track, "Fill");
    p.fill = &AddImage(fill.Object(), Sprites().barFill, t.accent);
    p.fill->raycastTarget = false;
    auto& handleArea = Cover(Node(root, "Handle Area"));
    // In a slider 240 wide with a knob of 24, the knob's centre moves from 12 to 228.
    handleArea.SetOffsetMin({knob / 2, 0});
    handleArea.SetOffsetMax({-knob / 2, 0});
    auto& handle = Place(Node(handleArea, "Handle"), {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {knob, 0});
    p.handle = &AddImage(handle.Object(), Sprites().badge, t.text);
    p.slider->targetGraphic = p.handle;
    p.slider->colors = t.States(t.text);
    // The slider is given the two rectangles and the limits before the value, so that the value is
    // applied to the final range and parts.
    p.slider->fillRect = &fill;
    p.slider->handleRect = &handle;
    p.slider->minValue = minValue;
    p.slider->maxValue = maxValue;
    p.slider->SetValueWithoutNotify(value);
    return p;
}

InputFieldParts InputField(RectTransform& parent, const std::string& placeholder) {
    const UiTheme& t = Theme();
    InputFieldParts p;
    auto& root = Place(Node(parent, "Input"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {280, t.fieldHeight});
    Size(root, -1, t.fieldHeight);
    p.root = &root.Object();
    auto& bg = AddImage(root.Object(), Sprites().row, Color::White());
    p.field = &root.Object().AddComponent<engine::InputField>();
    Style(*p.field, bg, t.States(t.background));
    auto& area = Node(root, "Text Area");
    area.SetOffsetMin({t.spaceM, 0});
    area.SetOffsetMax({-t.spaceM, 0});
    p.placeholder = &Label(area, placeholder, t.bodySize, t.textMuted, TextAnchor::MiddleLeft);
    p.text = &Label(area, "", t.bodySize, t.text, TextAnchor::MiddleLeft);
    // Typed text is shown literally, so markup entered by a user does not change its look.
    p.text->supportRichText = false;
    auto& caret =
        Place(Node(RectOf(p.text->Object()), "Caret"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {2, t.bodySize * 1.2f});
    AddImage(caret.Object(), Sprites().solid, t.accent).raycastTarget = false;
    p.field->textComponent = p.text;
    p.field->placeholder = p.placeholder;
    p.field->caret = &caret;
    return p;
}

DropdownParts Dropdown(RectTransform& parent, const std::vector<std::string>& options) {
    const UiTheme& t = Theme();
    DropdownParts p;
    auto& root = Place(Node(parent, "Dropdown"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {240, t.fieldHeight});
    Size(root, -1, t.fieldHeight);
    p.root = &root.Object();
    auto& bg = AddImage(root.Object(), Sprites().button, Color::White());
    p.dropdown = &root.Object().AddComponent<engine::Dropdown>();
    Style(*p.dropdown, bg, t.States(t.surfaceRaised));
    float arrow = t.bodySize * 1.4f;
    auto& caption = Node(root, "Caption");
    caption.SetOffsetMin({t.spaceM, 0});
    // The right margin also leaves room for the arrow and a small gap, so a long caption does not
    // run beneath it.
    caption.SetOffsetMax({-t.spaceM - arrow - t.spaceXS, 0});
    p.caption = &AddText(caption.Object(), "", t.bodySize, t.text, TextAnchor::MiddleLeft, FontStyle::Normal);
    auto& a = Place(Node(root, "Arrow"), {1, 0}, {1, 1}, {1, 0.5f}, {-t.spaceM, 0}, {arrow, 0});
    p.arrow = &AddText(a.Object(), IconText(Icon::ChevronDown), static_cast<int>(arrow), t.textMuted,
                       TextAnchor::MiddleCenter, FontStyle::Normal);
    p.dropdown->captionText = p.caption;
    p.dropdown->itemHeight = t.fieldHeight;
    p.dropdown->listColor = t.surfaceRaised;
    p.dropdown->AddOptions(options);
    // The caption was created empty, so it is refreshed once it is connected and the options are
    // in.
    p.dropdown->RefreshShownValue();
    return p;
}

}  // namespace engine::kit
