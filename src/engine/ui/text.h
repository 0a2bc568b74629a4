#pragma once
// A label. The string stays as it was set and reads back unchanged; with rich text on, the tags
// <b>, <color=#rrggbb[aa]> (or a colour name), <size=N> and their closing forms restyle the
// characters between them, and unknown tags show as written. Plain mode shows every tag.
// Glyphs come from the device's FontAtlas, rasterised at the canvas's pixel density.

#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/ui/graphic.h"

namespace engine {

/// One styled character of a text, after tags are read.
struct StyledChar {
    char32_t codePoint = 0;
    Color color;
    int size = 14;
    bool bold = false;
};

/// Reads rich-text tags; `base` gives the style outside any tag.
std::vector<StyledChar> ParseRichText(std::string_view text, const StyledChar& base, bool richText);

class Text : public Graphic {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    std::string text;
    int fontSize = 14;  ///< canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    float lineSpacing = 1;  ///< multiple of the font's line height
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;

    /// The text without its tags (the text itself in plain mode).
    std::string PlainText() const;
    /// Size the glyphs were laid out with at the last draw (best fit changes it). Headless
    /// devices draw only when asked for their draw list or a picture.
    int CachedFontSize() const { return usedSize_; }
    /// Lines at the last draw.
    int LineCount() const { return lineCount_; }

    void Populate(UiMeshBuilder& out, float pixelsPerUnit) override;
    /// Width of the longest unwrapped line and the height of all lines.
    Vector2 PreferredSize() override;
    /// Width of `s` on one line in this text's size and style, tags not read; canvas units.
    float WidthOf(std::string_view s) const;

private:
    int usedSize_ = 0;
    int lineCount_ = 0;
};

}  // namespace engine
