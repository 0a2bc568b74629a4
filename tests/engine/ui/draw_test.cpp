/*
 * Builds small UI trees under the fixture's canvas and measures the vertices, indices and batches
 * they turn into. A test changes a component, calls DrawList() and then reads the list or the
 * component's line count and font size, so a draw has to come between a change and the check of
 * its shape. Expected positions assume a screen of 800 x 600 with y pointing up, which puts the
 * canvas centre at (400, 300). Rectangular pieces count as four vertices each.
 */
#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace draw_test {

using namespace engine;
using enginetest::UiTest;

namespace {

// Callers add the RectTransform first and keep the returned reference to adjust the component
// afterwards.
Text& Label(SceneObject& o, std::string s, int size = 20) {
    auto& t = o.AddComponent<Text>();
    t.text = std::move(s);
    t.fontSize = size;
    return t;
}

/// Height of the tallest glyph quad of a colour, in screen pixels.
float TallestOf(const UiDrawList& list, Color c) {
    // Stays 0 when no quad has the colour, which the rich text test uses to show that red is gone.
    float tallest = 0;
    // Steps by whole quads; the i + 3 bound keeps i + 1 in range and allows no pass over an empty
    // list.
    for (std::size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
        // The comparison is exact, and the first vertex speaks for its whole quad.
        if (list.vertices[i].color != c) continue;
        tallest = std::max(tallest, list.vertices[i + 1].position.y - list.vertices[i].position.y);
    }
    return tallest;
}

}  // namespace

TEST_F(UiTest, LettersComeFromPlayAndIconsFromTheIconFace) {
    FontAtlas& atlas = FontAtlas::Current();
    ASSERT_TRUE(atlas.HasFaces());
    // A Latin letter, a Cyrillic letter and a private-use code point must all resolve through the
    // same atlas call.
    for (char32_t cp : {U'A', U'Ж', char32_t{0xF002}}) {
        const Glyph& g = atlas.GetGlyph(cp, 32, FontStyle::Normal);
        EXPECT_TRUE(g.present) << static_cast<unsigned>(cp);
        EXPECT_GT(g.atlasRect.width, 0) << static_cast<unsigned>(cp);
    }
    EXPECT_GT(atlas.GetGlyph(U'W', 32, FontStyle::Bold).advance, atlas.GetGlyph(U'W', 32, FontStyle::Normal).advance);
    // A code point without a glyph still yields a Glyph; its present flag tells the two apart.
    EXPECT_FALSE(atlas.GetGlyph(0x10FFFD, 32, FontStyle::Normal).present);
}

TEST_F(UiTest, TextWrapsReadsBackAndHandlesCyrillic) {
    auto& o = SceneObject::Create("label", &canvasObject_->GetTransform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = {120, 400};
    auto& t = Label(o, "one two three four five six", 20);
    DrawList();
    EXPECT_GT(t.LineCount(), 1);
    // Wrapping must not write line breaks back into the source string.
    EXPECT_EQ(t.text, "one two three four five six");
    t.horizontalOverflow = Text::HorizontalWrap::Overflow;
    DrawList();
    EXPECT_EQ(t.LineCount(), 1);

    t.text = "Привет\nмир";
    DrawList();
    EXPECT_EQ(t.LineCount(), 2);
    EXPECT_EQ(t.PlainText(), "Привет\nмир");
    // Every letter has a glyph in the face: nine quads, nothing drawn as a missing box.
    auto& list = UiDrawListHolder::Current().list;
    // Six letters and three; the line break adds no quad.
    EXPECT_EQ(list.vertices.size(), 9u * 4u);
    EXPECT_GT(t.PreferredSize().x, 0);
}

TEST_F(UiTest, RichTagsChangeColourAndSizeAndPlainModeShowsThem) {
    auto& o = SceneObject::Create("label", &canvasObject_->GetTransform());
    o.AddComponent<RectTransform>().sizeDelta = {600, 200};
    auto& t = Label(o, "H<color=#ff0000>H</color><size=40><color=#00ff0080>H</color></size> <b>x</b>", 20);
    t.color = Color::White();
    const UiDrawList& list = DrawList();
    EXPECT_EQ(t.PlainText(), "HHH x");
    float white = TallestOf(list, Color::White());
    float red = TallestOf(list, Color::Red());
    // Hex 80 is 128, so alpha has to be 128 / 255 to pass TallestOf's exact comparison.
    float green = TallestOf(list, Color{0, 1, 0, 128 / 255.f});
    EXPECT_GT(white, 0);
    EXPECT_NEAR(red, white, 0.5f);
    // The sizes are 40 and 20, a ratio of 2; the factor 1.7 leaves slack for glyph rounding.
    EXPECT_GT(green, white * 1.7f);

    t.supportRichText = false;
    EXPECT_EQ(t.PlainText(), t.text);
    DrawList();
    EXPECT_EQ(TallestOf(UiDrawListHolder::Current().list, Color::Red()), 0);
}

TEST_F(UiTest, BestFitShrinksToTheBox) {
    auto& o = SceneObject::Create("label", &canvasObject_->GetTransform());
    o.AddComponent<RectTransform>().sizeDelta = {100, 30};
    auto& t = Label(o, "a long caption that cannot fit", 30);
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 4;
    t.resizeTextMaxSize = 30;
    DrawList();
    // The caption is too wide for 100 pixels at size 30, so the chosen size must drop, yet not
    // below the minimum of 4.
    EXPECT_LT(t.CachedFontSize(), 30);
    EXPECT_GE(t.CachedFontSize(), 4);
}

TEST_F(UiTest, ImagesOfOneAtlasShareOneBatch) {
    auto atlas = std::make_shared<Texture>(64, 64);
    // Each call makes a new Sprite over the one shared texture, so a single batch shows that
    // batching goes by texture and not by sprite.
    auto sprite = [&](float x) {
        auto s = std::make_shared<Sprite>();
        s->texture = atlas;
        s->rect = {x, 0, 16, 16};
        return s;
    };
    // Twenty icons stand edge to edge from x = -100, cycling through four sprite rectangles at 0,
    // 16, 32 and 48.
    for (int i = 0; i < 20; ++i)
        Box("icon", {i * 10.f - 100, 0}, {10, 10}).GetComponent<Image>()->sprite = sprite(i % 4 * 16.f);
    const UiDrawList& list = DrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, atlas);
    EXPECT_EQ(list.batches[0].indexCount, 20u * 6u);
    EXPECT_EQ(list.vertices.size(), 20u * 4u);

    // Plain images (the mask's own among them) share a batch; the clipped image starts another.
    Box("plain", {0, -100}, {10, 10});
    auto& masked = Box("masked", {0, 100}, {50, 50});
    masked.AddComponent<RectMask2D>();
    Box("inside", {}, {10, 10}, &masked).GetComponent<Image>()->sprite = sprite(0);
    const UiDrawList& again = DrawList();
    // In draw order: the twenty atlas icons, then the two images without a sprite, then the
    // clipped one.
    ASSERT_EQ(again.batches.size(), 3u);
    EXPECT_EQ(again.batches[1].texture, nullptr);
    // The mask's box is centred at (400, 400) and 50 wide, so it starts at 375 on both axes.
    EXPECT_EQ(again.batches[2].clip, (Rect{375, 375, 50, 50}));
    // Same texture as the first batch, but the clip rectangle and the plain images between them
    // keep the two apart.
    EXPECT_EQ(again.batches[2].texture, atlas);

    // Bound to a camera, the canvas's batches name it, so that they draw into its view.
    canvas_->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas_->cameraId = 7;
    for (auto& b : DrawList().batches) EXPECT_EQ(b.camera, 7u);
}

TEST_F(UiTest, FillsAndSlicesEmitTheirShapes) {
    auto& img = *Box("fill", {}, {100, 100}).GetComponent<Image>();
    img.type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        float amount;
        // Expected area in square pixels: the amount times 100 x 100, so 0.125 gives 1250.
        float area;
    } cases[] = {{Image::FillMethod::Horizontal, 0.25f, 2500},
                 {Image::FillMethod::Radial360, 0.5f, 5000},
                 {Image::FillMethod::Radial360, 0.125f, 1250},
                 {Image::FillMethod::Radial360, 1, 10000},
                 {Image::FillMethod::Radial360, 0, 0}};
    for (auto c : cases) {
        img.fillMethod = c.method;
        img.fillAmount = c.amount;
        const UiDrawList& list = DrawList();
        float area = 0;
        for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                    d = list.vertices[list.indices[i + 2]].position;
            // Half the absolute cross product of two edges is a triangle's area. Taking the
            // absolute value makes winding irrelevant, and overlapping triangles would count twice
            // and fail the check.
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        EXPECT_NEAR(area, c.area, 1) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST_F(UiTest, TextSitsWhereItsAlignmentSays) {
    auto& o = SceneObject::Create("label", &canvasObject_->GetTransform());
    o.AddComponent<RectTransform>().sizeDelta = {400, 300};  // 200..600 x 150..450
    auto& t = Label(o, "Mm", 30);
    struct Case {
        TextAnchor anchor;
        Vector2 centre;  ///< where the ink's centre must be, give or take the glyph size
    } cases[] = {{TextAnchor::UpperLeft, {220, 430}},
                 {TextAnchor::MiddleCenter, {400, 300}},
                 {TextAnchor::LowerRight, {580, 170}}};
    for (auto c : cases) {
        t.alignment = c.anchor;
        const UiDrawList& list = DrawList();
        // An empty list would leave lo and hi at their extreme starting values, so stop before
        // measuring.
        ASSERT_FALSE(list.vertices.empty());
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (auto& v : list.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        Vector2 mid = (lo + hi) / 2;
        // Expected centres at the corners lie 20 pixels in from the edges, as in 200 + 20 = 220;
        // the tolerance of 25 covers the glyphs' own size.
        EXPECT_NEAR(mid.x, c.centre.x, 25) << static_cast<int>(c.anchor);
        EXPECT_NEAR(mid.y, c.centre.y, 25) << static_cast<int>(c.anchor);
        EXPECT_TRUE(lo.x >= 200 && hi.x <= 600 && lo.y >= 150 && hi.y <= 450) << "inside its box";
    }
}

TEST_F(UiTest, SlicedImagesKeepTheirBorders) {
    auto texture = std::make_shared<Texture>(32, 32);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 32, 32};
    sprite->border = {8, 4, 8, 4};
    auto& img = *Box("panel", {}, {200, 100}).GetComponent<Image>();
    img.sprite = sprite;
    img.type = Image::Type::Sliced;
    const UiDrawList& list = DrawList();
    // A three by three grid of pieces that do not share vertices.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    // The lower-left corner piece is the border's size, whatever the rectangle's.
    EXPECT_EQ(list.vertices[0].position, (Vector2{300, 250}));
    // The panel's lower-left corner is (300, 250); adding the border of 8 and 4 gives (308, 254).
    EXPECT_EQ(list.vertices[2].position, (Vector2{308, 254}));
    // Border over texture size: 8 / 32 = 0.25 and 4 / 32 = 0.125.
    EXPECT_EQ(list.vertices[2].uv, (Vector2{0.25f, 0.125f}));
}

}  // namespace draw_test
