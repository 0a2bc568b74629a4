/*
 * Keeps the current theme in one Static slot, which Set overwrites with a copy, and derives a
 * widget's state colours from a single base colour.
 */
#include "engine/kit/ui_theme.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/text/font.h"

namespace engine::kit {

namespace {
Static<UiTheme> gTheme;
}  // namespace

std::string IconText(char32_t icon) { return EncodeUtf8(std::u32string(1, icon)); }

// Each channel covers the share t of its distance to 1: 0.5 with t = 0.14 gives 0.57.
Color Lighten(Color c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Color Darken(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

ColorBlock UiTheme::States(Color base) const {
    ColorBlock b;
    b.normalColor = base;
    b.highlightedColor = Lighten(base, 0.14f);
    b.pressedColor = Darken(base, 0.22f);
    // Greyed towards the line colour and half see-through, so a disabled action reads as absent.
    Color grey = Color::Lerp(base, line, 0.6f);
    // Only the base's alpha counts here; the blended alpha is dropped.
    b.disabledColor = {grey.r, grey.g, grey.b, base.a * 0.5f};
    b.fadeDuration = 0.08f;
    return b;
}

UiTheme& UiTheme::Current() { return gTheme.Get(); }
void UiTheme::Set(const UiTheme& theme) { gTheme.Get() = theme; }

}  // namespace engine::kit
