#pragma once
// The widget kit every screen is built from: builders that put styled, wired widget subtrees
// under a parent rectangle and hand back their parts. Sizes, colours and type come from the
// current UiTheme; every image draws from one sprite atlas, so a screen's images batch together.
//
// Builders size their root from the theme and give it a LayoutElement with that size, so a root
// works inside a layout group as well as placed by hand (Place). Children that cover their parent
// (backdrops, shadows, labels over a button) are layers; everything else sits side by side.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kit/ui_theme.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::kit {

/// The kit's sprites on one atlas texture, painted once per device from the theme current at first
/// use. They are drawn at kDensity pixels per canvas unit, so they stay sharp on screens up to
/// twice the reference resolution.
struct UiSprites {
    static constexpr float kDensity = 2;  ///< atlas pixels per canvas unit
    /// Share of white that the panel body is painted at, below its lighter inner line; a panel's
    /// colour is divided by it so that the body shows the colour asked for.
    static constexpr float kPanelShade = 0.55f;

    std::shared_ptr<Texture> atlas;
    std::shared_ptr<Sprite> solid;              ///< plain white, for flat fills and clear hit areas
    std::shared_ptr<Sprite> panel;              ///< rounded, nine-sliced, with a soft inner line
    std::shared_ptr<Sprite> button;             ///< rounded, nine-sliced, flat with a darker bottom edge
    std::shared_ptr<Sprite> pill;               ///< fully round ends; tabs, chips, badges, bar tracks
    std::shared_ptr<Sprite> barFill;            ///< a pill with a light top, for bar and slider fills
    std::shared_ptr<Sprite> row;                ///< list rows and fields
    std::shared_ptr<Sprite> badge;              ///< a disc
    std::shared_ptr<Sprite> shadow;             ///< soft drop shadow, nine-sliced, spreads kShadowSpread
    std::shared_ptr<Sprite> vignette;           ///< clear centre darkening to the edges, stretched
    std::shared_ptr<Sprite> tick;               ///< check mark
    std::shared_ptr<Sprite> radio;              ///< small dot
    static constexpr float kShadowSpread = 14;  ///< canvas units the shadow reaches past its panel

    /// The current device's sprites, painted on first use.
    static const UiSprites& Current();
    /// Paints a fresh set from `theme`.
    static UiSprites Paint(const UiTheme& theme);
};

/// A screen-space canvas scaled to the theme's reference resolution, with input on.
struct UiScreen {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};
UiScreen Screen(const std::string& name, int sortingOrder = 0);

/// An empty rectangle under `parent`, filling it.
RectTransform& Node(RectTransform& parent, const std::string& name);
/// Anchors, pivot, anchored position and size in one call; canvas units.
RectTransform& Place(RectTransform& rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 sizeDelta);
/// A rectangle that places its children in a row (or a column), each at its preferred size.
RectTransform& Row(RectTransform& parent, const std::string& name, float spacing,
                   TextAnchor alignment = TextAnchor::MiddleLeft);
RectTransform& Column(RectTransform& parent, const std::string& name, float spacing,
                      TextAnchor alignment = TextAnchor::UpperLeft);
/// Fixes the size a layout group gives `rt`; negative leaves that axis to the content.
LayoutElement& Size(RectTransform& rt, float width, float height);
/// A kit image from the atlas: nine-sliced when the sprite has borders.
Image& AddImage(SceneObject& o, const std::shared_ptr<Sprite>& sprite, Color color);

/// A label filling `parent`, wrapping, never dropping lines it has no room for (so a label that
/// does not fit shows it). Takes no input.
Text& Label(RectTransform& parent, const std::string& text, int size, Color colour,
            TextAnchor alignment = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal);
/// A label in its own rectangle sized to its text, for rows and columns.
Text& FittedLabel(RectTransform& parent, const std::string& text, int size, Color colour,
                  FontStyle style = FontStyle::Normal);

struct PanelParts {
    SceneObject* root = nullptr;
    Image* body = nullptr;
    Text* title = nullptr;             ///< null without a title
    RectTransform* content = nullptr;  ///< inside the padding, below the title
};
/// A raised panel with a drop shadow; it takes presses, so what lies under it cannot be pressed.
PanelParts Panel(RectTransform& parent, const std::string& title = {});

enum class ButtonStyle { Primary, Secondary, Danger, Ghost };
struct ButtonParts {
    SceneObject* root = nullptr;
    Image* background = nullptr;
    engine::Button* button = nullptr;
    Text* label = nullptr;  ///< null on an icon button
    Text* icon = nullptr;   ///< null without an icon
};
/// The base colour of a style (the normal state of its background).
Color StyleColor(ButtonStyle style);
ButtonParts Button(RectTransform& parent, const std::string& label, ButtonStyle style = ButtonStyle::Primary,
                   char32_t icon = 0);
/// A square button showing only an icon.
ButtonParts IconButton(RectTransform& parent, char32_t icon, ButtonStyle style = ButtonStyle::Secondary);

struct TabParts {
    SceneObject* root = nullptr;
    engine::Toggle* toggle = nullptr;
    Image* background = nullptr;
    Image* selected = nullptr;  ///< the accent shown while the tab is chosen
    Text* label = nullptr;
    RectTransform* page = nullptr;  ///< active only while the tab is chosen
};
struct TabBarParts {
    SceneObject* root = nullptr;
    RectTransform* bar = nullptr;    ///< the row of tabs along the top
    RectTransform* pages = nullptr;  ///< below the bar; each tab's page fills it
    ToggleGroup* group = nullptr;
    std::vector<TabParts> tabs;

    /// Chooses a tab (and so its page).
    void Show(int index) const;
    /// The chosen tab, or -1.
    int Current() const;
};
/// Tabs over a page area, filling `parent`; the first tab starts chosen.
TabBarParts TabBar(RectTransform& parent, const std::vector<std::string>& labels);
/// Adds one tab and its page.
TabParts& Tab(TabBarParts& bar, const std::string& label);

struct BarParts {
    SceneObject* root = nullptr;
    Image* track = nullptr;
    Image* fill = nullptr;
    Text* label = nullptr;  ///< left, above the track; null without a label
    Text* value = nullptr;  ///< right, above the track; null without a label

    /// Fills `t` (0..1) of the track.
    void SetValue(float t) const;
    float Value() const;
};
/// A progress or health bar, full width of its parent row, with an optional caption.
BarParts Bar(RectTransform& parent, Color fill, const std::string& label = {});

struct RowParts {
    SceneObject* root = nullptr;
    engine::Button* button = nullptr;
    Text* icon = nullptr;  ///< null without an icon
    Text* title = nullptr;
    Text* detail = nullptr;             ///< null without a detail line
    RectTransform* trailing = nullptr;  ///< room at the right end for a badge, value or button
};
struct ListParts {
    SceneObject* root = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;  ///< grows with its rows

    /// Appends a row: an optional icon, a title, an optional muted detail line.
    RowParts AddRow(const std::string& title, const std::string& detail = {}, char32_t icon = 0) const;
};
/// A vertically scrolling list filling `parent`, clipped to its rectangle.
ListParts List(RectTransform& parent);

struct PopupButton {
    std::string label;
    ButtonStyle style = ButtonStyle::Secondary;
    std::function<void()> onClick;  ///< may be empty; the popup closes after it
};
struct PopupParts {
    SceneObject* root = nullptr;  ///< the overlay; destroying it closes the popup
    Image* overlay = nullptr;
    PanelParts panel;
    Text* message = nullptr;
    std::vector<ButtonParts> buttons;
};
/// A dimmed overlay over all of `screenRoot` that takes every press below it, with a centred panel
/// and a row of buttons; any of them closes it.
PopupParts Popup(RectTransform& screenRoot, const std::string& title, const std::string& message,
                 const std::vector<PopupButton>& buttons);

struct BadgeParts {
    SceneObject* root = nullptr;
    Image* background = nullptr;
    Text* label = nullptr;
};
/// A round tag, widened to its text; the text is dark on light colours.
BadgeParts Badge(RectTransform& parent, const std::string& text, Color colour);

struct CounterParts {
    SceneObject* root = nullptr;
    Text* icon = nullptr;
    Text* value = nullptr;
};
/// A chip of an icon and an amount, for currencies and scores.
CounterParts Counter(RectTransform& parent, char32_t icon, Color iconColour, const std::string& value);

struct ToggleParts {
    SceneObject* root = nullptr;
    engine::Toggle* toggle = nullptr;
    Image* box = nullptr;
    Image* tick = nullptr;
    Text* label = nullptr;
};
/// A check box and its label; `radio` shows a dot instead of a tick (put those in a ToggleGroup).
ToggleParts Toggle(RectTransform& parent, const std::string& label, bool on = false, bool radio = false);

struct SliderParts {
    SceneObject* root = nullptr;
    engine::Slider* slider = nullptr;
    Image* track = nullptr;
    Image* fill = nullptr;
    Image* handle = nullptr;
};
SliderParts Slider(RectTransform& parent, float minValue, float maxValue, float value);

struct InputFieldParts {
    SceneObject* root = nullptr;
    engine::InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
};
InputFieldParts InputField(RectTransform& parent, const std::string& placeholder);

struct DropdownParts {
    SceneObject* root = nullptr;
    engine::Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    Text* arrow = nullptr;
};
DropdownParts Dropdown(RectTransform& parent, const std::vector<std::string>& options);

}  // namespace engine::kit
