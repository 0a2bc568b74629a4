// The kill feed's painted pictures: every banner, the damage arrow and the blood splat.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "content/hud/feed_sprites.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "game/hud/damage_hud.h"

namespace feed_sprites_test {

namespace {

using content::matchhud::BannerNames;

/// Writes the picture when a folder is named in QM_FEED_SHOTS, to look at.
void Keep(const engine::Texture& picture, const std::string& name) {
    // Nothing is written while the variable is unset. With it set to out, the arrow goes to
    // out/sprite-arrow.png.
    if (const char* dir = std::getenv("QM_FEED_SHOTS"))
        engine::Screenshot::WritePng(picture, std::string(dir) + "/" + name + ".png");
}

class FeedSpritesTest : public ::testing::Test {
protected:
    // `scope` is built from `device`, so `device` has to stay declared above it: members are
    // constructed in declaration order and destroyed in reverse. The sprites are registered once
    // both exist.
    FeedSpritesTest() : scope(device) { content::matchhud::RegisterFeedSprites(device); }
    engine::Device device;
    engine::DeviceScope scope;
};

TEST_F(FeedSpritesTest, EveryBannerHasItsOwnSolidPlateWithAnEmblem) {
    // The count is pinned, so adding or removing a banner means changing this number. It also
    // keeps the loop below from passing on an empty list.
    ASSERT_EQ(BannerNames().size(), 18u);
    std::set<std::uint32_t> plates;
    for (const std::string& name : BannerNames()) {
        auto sprite = device.Assets().Load<engine::Sprite>("UI/" + name);
        ASSERT_TRUE(sprite && sprite->texture) << name;
        const engine::Texture& t = *sprite->texture;
        Keep(t, "sprite-" + name);
        // The plate is solid where the name goes, and the emblem is lit in the middle.
        const engine::Color plate = t.GetPixel(t.Width() * 3 / 5, t.Height() / 2);
        EXPECT_GT(plate.a, 0.99f) << name;
        // The three channels add up to 3 for pure white, so the limit of 2.4 keeps their average
        // under 0.8.
        EXPECT_LT(plate.r + plate.g + plate.b, 2.4f) << name << ": white text must read on it";
        // The emblem's place is measured in heights, not widths: on a plate 100 pixels high the
        // sample is at x 66, y 50, however wide the plate is.
        const engine::Color emblem = t.GetPixel(static_cast<int>(t.Height() * 0.66f), t.Height() / 2);
        EXPECT_GT(emblem.a, 0.99f) << name;
        EXPECT_EQ(t.GetPixel(2, 2).a, 0) << name << ": the corners stay clear";
        // Packs the colour into 24 bits so the set can compare plates: red 0.5 becomes 127 in the
        // top byte. Shades that truncate to the same three bytes count as one colour and fail the
        // size check below.
        plates.insert(static_cast<std::uint32_t>(plate.r * 255) << 16 | static_cast<std::uint32_t>(plate.g * 255) << 8 |
                      static_cast<std::uint32_t>(plate.b * 255));
    }
    EXPECT_EQ(plates.size(), BannerNames().size()) << "each banner in its own colour";
}

TEST_F(FeedSpritesTest, TheArrowPointsDownLeftAndTheSplatLeavesTheMiddleClear) {
    auto arrow = device.Assets().Load<engine::Sprite>(content::matchhud::kDamageArrowSprite);
    ASSERT_TRUE(arrow && arrow->texture);
    const engine::Texture& a = *arrow->texture;
    Keep(a, "sprite-arrow");
    const int s = a.Width();
    // The width serves for both axes, so the picture is taken to be square. At 100 pixels the
    // samples are (30, 30) and (80, 80), with row 0 at the bottom.
    EXPECT_GT(a.GetPixel(s * 3 / 10, s * 3 / 10).a, 0.99f) << "solid towards the lower left";
    EXPECT_LT(a.GetPixel(s * 8 / 10, s * 8 / 10).a, 0.5f) << "open towards the upper right";

    auto splat = device.Assets().Load<engine::Sprite>(hud::BloodSplatEffectOnScreen::kSplatSprite);
    ASSERT_TRUE(splat && splat->texture);
    const engine::Texture& b = *splat->texture;
    Keep(b, "sprite-splat");
    EXPECT_EQ(b.GetPixel(b.Width() / 2, b.Height() / 2).a, 0) << "the view's middle stays clear";
    EXPECT_GT(b.GetPixel(1, 1).a, 0.5f) << "the corners are red";
}

}  // namespace

}  // namespace feed_sprites_test
