#pragma once
// The look every screen shares: palette, corner radii, spacing steps, type sizes and the sizes of
// the kit's widgets. One theme per device; a game may replace it before it builds its screens
// (the kit's sprites are drawn from the theme that is current when they are first needed).

#include <string>

#include "engine/math/vector.h"
#include "engine/ui/selectable.h"

namespace engine::kit {

/// Code points of the icon font that the kit and screens use.
namespace Icon {
constexpr char32_t Account = 0xF004;
constexpr char32_t Friends = 0xF00E;
constexpr char32_t Alert = 0xF026;
constexpr char32_t Bell = 0xF09A;
constexpr char32_t Cart = 0xF110;
constexpr char32_t Cash = 0xF114;
constexpr char32_t Check = 0xF12C;
constexpr char32_t ChevronDown = 0xF140;
constexpr char32_t ChevronRight = 0xF142;
constexpr char32_t Close = 0xF156;
constexpr char32_t Coin = 0xF178;
constexpr char32_t Crate = 0xF3D7;  ///< a closed box
constexpr char32_t Crosshairs = 0xF1A4;
constexpr char32_t Diamond = 0xF1C8;
constexpr char32_t Heart = 0xF2D1;
constexpr char32_t Information = 0xF2FC;
constexpr char32_t Lock = 0xF33E;
constexpr char32_t Play = 0xF40A;
constexpr char32_t Plus = 0xF415;
constexpr char32_t Settings = 0xF493;
constexpr char32_t Shield = 0xF498;
constexpr char32_t Star = 0xF4CE;
constexpr char32_t Sword = 0xF4E5;
constexpr char32_t Trophy = 0xF538;
}  // namespace Icon

/// One code point as UTF-8, for a Text.
std::string IconText(char32_t icon);

struct UiTheme {
    // Palette: three slate depths from the backdrop up, a lighter slate for lines, two text tones,
    // one warm accent and the signal colours.
    Color background = Color::Hex(0x0f1318);     ///< behind everything
    Color surface = Color::Hex(0x1a2029);        ///< panels and bars
    Color surfaceRaised = Color::Hex(0x262e3a);  ///< rows, fields, secondary buttons on a panel
    Color line = Color::Hex(0x3b4757);           ///< separators, outlines, empty tracks
    Color text = Color::Hex(0xf4f6f8);
    Color textMuted = Color::Hex(0x98a4b3);
    Color accent = Color::Hex(0xff9f1c);      ///< primary actions, the chosen tab, highlights
    Color accentText = Color::Hex(0x1c1204);  ///< text on the accent
    Color success = Color::Hex(0x3ecf7a);
    Color danger = Color::Hex(0xe5484d);
    Color gold = Color::Hex(0xf7c948);
    Color dim{0.02f, 0.03f, 0.05f, 0.72f};  ///< behind a popup

    // Radii and spacing, canvas units.
    float radiusSmall = 6, radius = 10, radiusLarge = 14;
    float spaceXS = 4, spaceS = 8, spaceM = 16, spaceL = 24, spaceXL = 40;

    // Type sizes, canvas units.
    int titleSize = 40, headingSize = 24, bodySize = 19, captionSize = 15;

    // Widget heights, canvas units.
    float topBarHeight = 64;
    float buttonHeight = 52, largeButtonHeight = 68;
    float tabHeight = 44, rowHeight = 58, fieldHeight = 46;
    float barHeight = 12, badgeSize = 26, toggleSize = 26;
    float popupWidth = 520;

    /// The layout's design size: screens are laid out on a canvas this tall whatever the screen's
    /// shape, and only the width grows (4:3 gives 960 units, 20:9 gives 1600).
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1;  ///< 0 = match width, 1 = match height

    /// Colours of a selectable whose graphic is white, so that the states show `base` itself:
    /// lighter under the pointer, darker while pressed, faded and greyed when disabled.
    ColorBlock States(Color base) const;

    /// The current device's theme (the defaults above until replaced).
    static UiTheme& Current();
    static void Set(const UiTheme& theme);
};

/// `c` moved towards white by `t` (0..1), alpha kept.
Color Lighten(Color c, float t);
/// `c` scaled towards black by `t` (0..1), alpha kept.
Color Darken(Color c, float t);

}  // namespace engine::kit
