/*
 * Turns a tagged string into positioned glyph quads. ParseRichText gives each visible character
 * its colour, size and weight, LayOut measures these against the font atlas and breaks them into
 * lines, and Populate fits, truncates, aligns and draws the result. The measuring methods share
 * the same layout without wrapping, at one pixel per unit. Line ranges and advances index the
 * styled characters, not the bytes of the string, so a layout is only valid with the list it was
 * made from.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Writes `out` only on success; on failure the caller shows the tag as written. Names must match
// exactly, in lower case.
bool ParseColor(std::string_view v, Color& out) {
    static const struct {
        const char* name;
        Color color;
    } kNames[] = {{"white", Color::White()},    {"black", Color::Black()},      {"red", Color::Red()},
                  {"green", Color::Green()},    {"yellow", Color::Yellow()},    {"blue", {0, 0, 1, 1}},
                  {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    // The size check keeps a lone quote, which is both first and last character, from being
    // stripped.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string hex(v.substr(1));
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Checked first because strtoul would also accept signs, leading blanks and an 0x prefix.
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        unsigned long n = std::strtoul(hex.c_str(), nullptr, 16);
        if (hex.size() == 6) {
            out = Color::Hex(static_cast<unsigned>(n));
        } else {
            // The last two digits are the alpha: ff000080 gives colour ff0000 and alpha 128/255,
            // about 0.5.
            out = Color::Hex(static_cast<unsigned>(n >> 8), static_cast<float>(n & 255) / 255.f);
        }
        return true;
    }
    for (auto& n : kNames)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

/// One laid-out line: characters [begin, end) of the styled text, and its extent.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0, ascender = 0, height = 0;
};

struct Layout {
    std::vector<Line> lines;
    std::vector<float> advance;  ///< per styled character, canvas units
    float width = 0, height = 0;
};

float Advance(FontAtlas& atlas, const StyledChar& c, float ppu) {
    if (c.codePoint == U'\n') return 0;
    // Glyphs exist at whole pixel sizes: size 14 at 1.5 pixels per unit is 21 px, and the advance
    // is divided back into canvas units. Populate uses the same rounding, so it draws the glyph
    // that was measured; change both together.
    int px = std::max(1, static_cast<int>(std::lround(c.size * ppu)));
    return atlas.GetGlyph(c.codePoint, px, c.bold ? FontStyle::Bold : FontStyle::Normal).advance / ppu;
}

// Breaks the characters into lines, at newlines and, with `wrap`, at maxWidth. There is at least
// one line, even for empty text, and a final newline adds an empty one.
Layout LayOut(const std::vector<StyledChar>& chars, float maxWidth, bool wrap, float spacing, float ppu) {
    FontAtlas& atlas = FontAtlas::Current();
    Layout out;
    out.advance.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) out.advance[i] = Advance(atlas, chars[i], ppu);

    auto close = [&](std::size_t begin, std::size_t end) {
        Line l{begin, end};
        for (std::size_t i = begin; i < end; ++i) l.width += out.advance[i];
        // Trailing blanks at a wrap take no room.
        for (std::size_t i = end; i > begin && chars[i - 1].codePoint == U' '; --i) l.width -= out.advance[i - 1];
        float tallest = 0;
        // Gives an empty line a height: it takes the size of its own newline, of the last
        // character after a final newline, or 14 when there is no text.
        int tallestSize = chars.empty() ? 14 : chars[std::min(begin, chars.size() - 1)].size;
        for (std::size_t i = begin; i < end; ++i) tallestSize = std::max(tallestSize, chars[i].size);
        int px = std::max(1, static_cast<int>(std::lround(tallestSize * ppu)));
        FontMetrics m = atlas.Metrics(px, FontStyle::Normal);
        tallest = m.lineHeight / ppu;
        l.ascender = m.ascender / ppu;
        // Spacing scales the distance to the next line but not the ascender, so the first baseline
        // stays put.
        l.height = tallest * spacing;
        out.lines.push_back(l);
    };

    std::size_t lineStart = 0, lastBlank = std::string::npos;
    float x = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t cp = chars[i].codePoint;
        if (cp == U'\n') {
            close(lineStart, i);
            lineStart = i + 1;
            lastBlank = std::string::npos;
            x = 0;
            continue;
        }
        // Blanks don't start a new line but hang over the edge, and `close` takes them off the
        // width. Requiring i > lineStart gives a glyph wider than the rectangle a line of its own
        // instead of an empty line before it. The small tolerance absorbs rounding in the sums.
        if (wrap && x + out.advance[i] > maxWidth + 1e-3f && i > lineStart && cp != U' ') {
            // Breaks after the last blank, or inside the word if the line has none. With 10-unit
            // characters and width 50, "abc defg" overflows at "e": the cut is 4, the first line
            // measures 30 and "d" is carried over.
            std::size_t cut = lastBlank != std::string::npos ? lastBlank + 1 : i;
            close(lineStart, cut);
            lineStart = cut;
            lastBlank = std::string::npos;
            x = 0;
            // The characters already passed that move to the new line must be counted in its
            // width.
            for (std::size_t k = cut; k < i; ++k) x += out.advance[k];
        }
        if (cp == U' ') lastBlank = i;
        x += out.advance[i];
    }
    close(lineStart, chars.size());
    for (auto& l : out.lines) {
        out.width = std::max(out.width, l.width);
        out.height += l.height;
    }
    return out;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, const StyledChar& base, bool richText) {
    std::u32string cps = DecodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    // The base style stays at the bottom of both stacks and is never popped, so back() is valid
    // even with surplus closing tags.
    std::vector<Color> colors{base.color};
    std::vector<int> sizes{base.size};
    int bold = base.bold ? 1 : 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (richText && cps[i] == U'<') {
            // A "<" with no ">" after it is an ordinary character. After an unknown tag only the
            // "<" is emitted and scanning goes on behind it, so in "a < b <b>c" the real tag is
            // still found.
            std::size_t close = cps.find(U'>', i);
            if (close != std::u32string::npos) {
                std::string tag = EncodeUtf8(std::u32string_view(cps).substr(i + 1, close - i - 1));
                bool known = true;
                Color c;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    // Bold is a count so that tags can nest, and its floor keeps a closing tag
                    // from removing the label's own bold.
                    bold = std::max(base.bold ? 1 : 0, bold - 1);
                } else if (tag == "i" || tag == "/i") {
                    // Play has no italic face; the tag is read and dropped.
                } else if (tag.rfind("color=", 0) == 0 && ParseColor(std::string_view(tag).substr(6), c)) {
                    // Multiplied by the base alpha, so coloured parts fade together with the
                    // label.
                    colors.push_back(Color{c.r, c.g, c.b, c.a * base.color.a});
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0 && tag.size() > 5 &&
                           tag.find_first_not_of("0123456789", 5) == std::string::npos && tag.size() < 9) {
                    // The length test allows at most three digits, so atoi can't overflow; size 0
                    // becomes 1.
                    sizes.push_back(std::max(1, std::atoi(tag.c_str() + 5)));
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({cps[i], colors.back(), sizes.back(), bold > 0});
    }
    return out;
}

std::string Text::PlainText() const {
    StyledChar base;
    std::u32string cps;
    // Uses the drawing parser, so the result holds exactly the characters that are laid out.
    for (auto& c : ParseRichText(text, base, supportRichText)) cps.push_back(c.codePoint);
    return EncodeUtf8(cps);
}

void Text::Populate(UiMeshBuilder& out, float ppu) {
    if (ppu <= 0) ppu = 1;
    FontAtlas& atlas = FontAtlas::Current();
    engine::Rect box = Rect().GetRect();
    bool wrap = horizontalOverflow == HorizontalWrap::Wrap;
    StyledChar base{0, FinalColor(), fontSize, fontStyle == FontStyle::Bold};

    // Best fit scales the sizes that tags set along with the base size.
    auto styled = [&](int size) {
        auto chars = ParseRichText(text, base, supportRichText);
        // With fontSize 20, a part tagged size 30 becomes 15 when size 10 is tried. The check on
        // fontSize avoids dividing by zero.
        if (size != fontSize && fontSize > 0)
            for (auto& c : chars) c.size = std::max(1, static_cast<int>(std::lround(c.size * float(size) / fontSize)));
        return chars;
    };

    int size = fontSize;
    std::vector<StyledChar> chars = styled(size);
    Layout layout = LayOut(chars, box.width, wrap, lineSpacing, ppu);
    if (resizeTextForBestFit) {
        // The largest size in range whose layout fits the rectangle.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        // If no size fits, the smallest one is used.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            auto c = styled(mid);
            Layout l = LayOut(c, box.width, wrap, lineSpacing, ppu);
            // Wrapped lines are already broken to the width, so only the height decides; without
            // wrapping the widest line has to fit too.
            if (l.height <= box.height + 1e-3f && (wrap || l.width <= box.width + 1e-3f)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        // Laid out again because the last size tried need not be the one chosen.
        chars = styled(size);
        layout = LayOut(chars, box.width, wrap, lineSpacing, ppu);
    }
    usedSize_ = size;

    // Lines that would leave the rectangle at the bottom are dropped when truncating.
    std::size_t shown = layout.lines.size();
    if (verticalOverflow == VerticalWrap::Truncate) {
        float h = 0;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            h += layout.lines[i].height;
            // The first line is kept even if it is too tall, so a low rectangle still shows
            // something. With height 40 and lines of 16, the sums 16, 32 and 48 leave two lines.
            if (h > box.height + 1e-3f && i > 0) {
                shown = i;
                break;
            }
        }
    }
    lineCount_ = static_cast<int>(shown);
    float total = 0;
    // Only the lines shown count, so truncated text is aligned by what is visible.
    for (std::size_t i = 0; i < shown; ++i) total += layout.lines[i].height;

    // Every glyph was rasterised while measuring, so the atlas has its final size for the UVs.
    Vector2 frac = AnchorFraction(alignment);
    out.texture = atlas.AtlasTexture();
    // Y points up, so lines go down from yMax. With box height 100, total 40 and a fraction of
    // 0.5, the first line starts 30 below the top edge.
    float top = box.yMax() - (box.height - total) * frac.y;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = layout.lines[li];
        float x = box.x + (box.width - line.width) * frac.x;
        float baseline = top - line.ascender;
        top -= line.height;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars[i];
            int px = std::max(1, static_cast<int>(std::lround(c.size * ppu)));
            const Glyph& g = atlas.GetGlyph(c.codePoint, px, c.bold ? FontStyle::Bold : FontStyle::Normal);
            // Glyphs without a picture, such as blanks, add no quad but still move x on.
            if (g.atlasRect.width > 0) {
                engine::Rect pos{x + g.bearing.x / ppu, baseline + g.bearing.y / ppu, g.atlasRect.width / ppu,
                                 g.atlasRect.height / ppu};
                out.Quad(pos, atlas.Uv(g), c.color);
            }
            x += layout.advance[i];
        }
    }
}

float Text::WidthOf(std::string_view s) const {
    StyledChar base{0, color, fontSize, fontStyle == FontStyle::Bold};
    // A maxWidth of 0 has no effect because wrapping is off; at one pixel per unit the result is
    // in canvas units.
    return LayOut(ParseRichText(s, base, false), 0, false, lineSpacing, 1).width;
}

Vector2 Text::PreferredSize() {
    StyledChar base{0, color, fontSize, fontStyle == FontStyle::Bold};
    auto chars = ParseRichText(text, base, supportRichText);
    Layout l = LayOut(chars, 0, false, lineSpacing, 1);
    // Rounded up so that a rectangle of this size isn't a fraction too small: a width of 61.2
    // gives 62. Best fit plays no part; the size measured is fontSize.
    return {std::ceil(l.width), std::ceil(l.height)};
}

}  // namespace engine
