/*
 * Draws a player's default avatar in memory and returns it as PNG bytes. AvatarPng picks a
 * background from a hash of the user id, has the initials laid out as rectangles by stb_easy_font,
 * and adds up how much of each pixel they cover. That coverage then blends white over the shaded
 * background before stb_image_write encodes the result. Nothing is remembered between calls, so
 * equal arguments give the same picture.
 */
#include "server/services/avatar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_easy_font.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace server::services {

namespace {

struct Rgb {
    float r, g, b;
};

// Deep, saturated tones that white letters read well on.
constexpr std::array<Rgb, 10> kPalette{{
    {0.80f, 0.25f, 0.22f},
    {0.87f, 0.50f, 0.13f},
    {0.70f, 0.60f, 0.10f},
    {0.30f, 0.62f, 0.25f},
    {0.10f, 0.58f, 0.52f},
    {0.15f, 0.50f, 0.75f},
    {0.27f, 0.33f, 0.78f},
    {0.52f, 0.30f, 0.75f},
    {0.75f, 0.28f, 0.56f},
    {0.42f, 0.45f, 0.50f},
}};

constexpr float kTextShare = 0.5f;  ///< of the picture's shorter side taken by the initials

// Written out because std::hash may differ between libraries, which would change players' colours.
// The multiplication relies on unsigned overflow wrapping round.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Covered share of the pixel [px, px+1) x [py, py+1) by the rectangle [x0, x1) x [y0, y1).
float Coverage(float px, float py, float x0, float y0, float x1, float y1) {
    // Pixel 3 against a rectangle from 3.25 to 10 gives min(4, 10) - max(3, 3.25) = 0.75. Without
    // the floor at zero, a rectangle missed on both axes would multiply two negative lengths into
    // a positive area.
    const float w = std::max(0.0f, std::min(px + 1, x1) - std::max(px, x0));
    const float h = std::max(0.0f, std::min(py + 1, y1) - std::max(py, y0));
    return w * h;
}

struct Quad {
    float x0, y0, x1, y1;
};

// The letters as axis-aligned rectangles, in font units with y down.
std::vector<Quad> TextQuads(std::string text, float& width, float& height) {
    // The library writes raw bytes in this layout, three floats and four colour bytes, so the
    // fields must not be reordered or resized.
    struct Vertex {
        float x, y, z;
        unsigned char colour[4];
    };
    // Four corners a rectangle, with room for 64 rectangles a character; the max keeps the buffer
    // from being empty when the text is.
    std::vector<Vertex> vertices(4 * 64 * std::max<std::size_t>(text.size(), 1));
    const int quads = stb_easy_font_print(0, 0, text.data(), nullptr, vertices.data(),
                                          static_cast<int>(vertices.size() * sizeof(Vertex)));
    std::vector<Quad> out;
    width = 0;
    height = 0;
    for (int q = 0; q < quads; ++q) {
        const Vertex* v = &vertices[static_cast<std::size_t>(q) * 4];
        // Taking the extremes of all four corners makes the result independent of their order.
        Quad r{v[0].x, v[0].y, v[0].x, v[0].y};
        for (int i = 1; i < 4; ++i) {
            r.x0 = std::min(r.x0, v[i].x);
            r.y0 = std::min(r.y0, v[i].y);
            r.x1 = std::max(r.x1, v[i].x);
            r.y1 = std::max(r.y1, v[i].y);
        }
        // Measured from the origin, not from the leftmost edge, so any gap before the first letter
        // counts as part of the text.
        width = std::max(width, r.x1);
        height = std::max(height, r.y1);
        out.push_back(r);
    }
    return out;
}

}  // namespace

// "ann_lee-x" gives 'A', the underscore arms wordStart again, 'L' makes two and the loop ends:
// "AL".
std::string Initials(std::string_view name) {
    std::string out;
    bool wordStart = true;
    for (unsigned char c : name) {
        if (c == ' ' || c == '_' || c == '-' || c == '.') {
            wordStart = true;
            continue;
        }
        if (wordStart && std::isalnum(c)) {
            out += static_cast<char>(std::toupper(c));
            if (out.size() == 2) break;
        }
        // Any other character also ends the start of a word, so "(ann) lee" gives only "L".
        wordStart = false;
    }
    return out.empty() ? "?" : out;
}

std::string AvatarPng(std::string_view uid, std::string_view name, int width, int height) {
    // Zero and negative sizes become 1, which keeps the size_t casts below valid; the upper bound
    // limits the buffers.
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    const Rgb base = kPalette[Fnv1a(uid) % kPalette.size()];

    std::vector<float> ink(static_cast<std::size_t>(width) * height, 0.0f);
    float textWidth = 0, textHeight = 0;
    const auto quads = TextQuads(Initials(name), textWidth, textHeight);
    if (textWidth > 0 && textHeight > 0) {
        // For a 100 x 60 picture and text of 16 x 8 units the scale is 0.5 * 60 / 16 = 1.875: the
        // text covers 30 x 15 pixels, with left at 35 and top at 22.5.
        const float scale = kTextShare * static_cast<float>(std::min(width, height)) / std::max(textWidth, textHeight);
        const float left = (static_cast<float>(width) - textWidth * scale) / 2;
        const float top = (static_cast<float>(height) - textHeight * scale) / 2;
        for (const Quad& q : quads) {
            const float x0 = left + q.x0 * scale, x1 = left + q.x1 * scale;
            const float y0 = top + q.y0 * scale, y1 = top + q.y1 * scale;
            for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(std::ceil(y1)));
                 ++y) {
                for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width, static_cast<int>(std::ceil(x1)));
                     ++x) {
                    float& a = ink[static_cast<std::size_t>(y) * width + x];
                    // Rectangles that meet inside one pixel add up, such as 0.4 and 0.6 to full
                    // ink; the cap handles overlaps.
                    a = std::min(1.0f, a + Coverage(static_cast<float>(x), static_cast<float>(y), x0, y0, x1, y1));
                }
            }
        }
    }

    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    // The shade falls from 1.15 in the first row to 0.85 in the last; the max avoids dividing by
    // zero in a picture one pixel high.
    for (int y = 0; y < height; ++y) {
        // Lighter at the top, as if lit from above.
        const float shade = 1.15f - 0.3f * static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        for (int x = 0; x < width; ++x) {
            const float a = ink[static_cast<std::size_t>(y) * width + x];
            const float c[3] = {base.r * shade, base.g * shade, base.b * shade};
            for (int k = 0; k < 3; ++k) {
                // A red of 0.87 in the top row becomes 0.87 * 1.15 = 1.0005, so the value is
                // clamped before it turns into a byte.
                const float v = std::clamp(c[k] * (1 - a) + a, 0.0f, 1.0f);
                rgb[(static_cast<std::size_t>(y) * width + x) * 3 + k] =
                    static_cast<unsigned char>(std::lround(v * 255));
            }
        }
    }
    std::string png;
    // The encoder passes its output to the callback, with `png` as the context; if encoding fails
    // nothing is appended and the result is empty.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &png, width, height, 3, rgb.data(), width * 3);
    return png;
}

}  // namespace server::services
