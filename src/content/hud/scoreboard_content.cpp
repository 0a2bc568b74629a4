// The end-of-round scoreboard: the free-for-all and team boards, the team result screen, the
// reward strip with its flashes, the countdown and the double-reward offers; the double-reward
// claims panel and the no-video popup of the menu hub; and the pictures and sounds they use
// (level medals, the scoreboard backdrop, the reward flash frames, the coin and round sounds).

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/hud/match_hud.h"
#include "content/terms.h"
#include "engine/text/localization.h"
#include "engine/audio/audio_player.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/synth.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/scene/pool.h"
#include "game/economy/mission_screen.h"
#include "game/foundation/constants.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/ui_animations.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/two_x_bonus_panel.h"

namespace content::matchhud {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
namespace kit = engine::kit;
namespace Icon = engine::kit::Icon;

namespace {

// --- pictures ------------------------------------------------------------------------------------

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Blends linearly from `a` to `b`, alpha included: `t` of 0 gives `a`, 1 gives `b`. `t` is not
// clamped here, so callers keep it between 0 and 1 themselves, with Clamp01 where it is computed.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
/// `over` drawn on `under`, straight alpha.
Color Over(Color under, Color over) {
    // The joint coverage: what `over` covers plus what shows through it from `under`. A
    // half-opaque colour on an opaque one gives 0.5 + 1 * 0.5 = 1; on another half-opaque one it
    // gives 0.75.
    const float a = over.a + under.a * (1 - over.a);
    // Two fully transparent colours have no coverage, and the division by `a` below would be by
    // zero.
    if (a <= 0) return Color::Clear();
    // Each channel is weighted by its own alpha and then divided by the joint one, because the
    // colours are stored without alpha multiplied in. Leaving out the division would darken
    // half-transparent results.
    auto ch = [&](float o, float u) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
    return {ch(over.r, under.r), ch(over.g, under.g), ch(over.b, under.b), a};
}

/// The medal tiers, every ten levels: bronze, silver, gold, jade, ember.
Color MedalColour(int level) {
    static const std::array<Color, 5> tiers{Color::Hex(0xc7824a), Color::Hex(0xc4ccd6), Color::Hex(0xf7c948),
                                            Color::Hex(0x3ecf9a), Color::Hex(0xff6b3d)};
    // Integer division puts levels 1 to 10 in tier 0, 11 to 20 in tier 1 and 41 to 50 in tier 4.
    // The clamp keeps the index inside the table for levels below 1 and gives 51 and up the last
    // tier.
    return tiers[std::clamp((level - 1) / 10, 0, 4)];
}

/// A round medal with a notched rim, a star crown for the upper tiers and the level in the middle.
std::shared_ptr<engine::Texture> LevelMedal(int level) {
    // The digits are drawn into a picture of the same size further down and laid on pixel for
    // pixel, so both have to use this constant.
    constexpr int kSize = 128;
    auto picture = std::make_shared<engine::Texture>(kSize, kSize);
    const Color metal = MedalColour(level);
    const Color dark = Mix(metal, Color::Hex(0x10141a), 0.62f);
    const Color rim = Mix(metal, Color::White(), 0.25f);
    // The centre lies between two pixels, at 63.5 for 128, so that the medal is symmetrical in
    // both directions.
    const float c = (kSize - 1) / 2.f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - c, dy = y - c;
            // The distance from the centre as a share of the half width: 1 at the middle of each
            // side and about 1.41 in the corners, which therefore stay transparent.
            const float r = std::sqrt(dx * dx + dy * dy) / c;
            const float angle = std::atan2(dy, dx);
            // Twenty notches round the rim.
            const float notch = 0.94f + 0.04f * std::cos(angle * 20);
            Color px = Color::Clear();
            // `notch` swings between 0.90 and 0.98 as the angle goes round, so the rim stays clear
            // of the picture's border. Pixels outside it keep the transparent colour set above.
            if (r < notch) {
                // Multiplying by `c` turns the share back into pixels, so the alpha rises from 0
                // to 1 over the outermost pixel. At 0.01 inside the rim it is 0.01 * 63.5, about
                // 0.64.
                const float edge = Clamp01((notch - r) * c);  // soft outer edge
                // Shades the medal along y, from 0.85 at the first row to 1.15 at the last, which
                // gives the flat rings a slight roundness.
                const float light = 0.85f + 0.3f * Clamp01((dy + c) / (2 * c));
                // Three rings from the outside in: the bright rim beyond 0.78, a dark groove from
                // 0.72 to 0.78, and the face. The face holds 60% metal at its centre and falls to
                // 42% at the groove, so that the level in the middle stands out.
                Color body = r > 0.78f ? rim : r > 0.72f ? dark : Mix(dark, metal, 0.35f + 0.25f * (1 - r));
                body = {body.r * light, body.g * light, body.b * light, edge};
                px = body;
            }
            picture->SetPixel(x, y, px);
        }
    // The level, large and bold, over the face.
    const std::string digits = std::to_string(level);
    // The text picture is used just when it exists and has the expected size. Otherwise the loop
    // is skipped and the medal comes out without its number, instead of reading pixels beyond the
    // text picture.
    auto text = engine::kit::TextIcon(kSize, digits, Color::White());
    if (text && text->Width() == kSize && text->Height() == kSize)
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                Color t = text->GetPixel(x, y);
                // Pixels without ink are passed over, so the metal under them stays as drawn.
                if (t.a <= 0) continue;
                // A dark drop shadow one step down, then the figure.
                Color under = picture->GetPixel(x, y);
                // The figure is blended rather than copied, so the half-transparent pixels along
                // its outline take on the metal beneath and leave no hard edge.
                picture->SetPixel(x, y, Over(under, t));
            }
    picture->Apply();
    return picture;
}

/// The scoreboard's backdrop: deep slate, a warm glow from the top, faint diagonal stripes and
/// darkened corners.
std::shared_ptr<engine::Texture> ScoreboardBackdrop() {
    constexpr int kW = 480, kH = 270;
    auto picture = std::make_shared<engine::Texture>(kW, kH);
    const Color top = Color::Hex(0x1c2431), bottom = Color::Hex(0x0b0e13), glow = Color::Hex(0xff9f1c);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Dividing by kH - 1 makes the last row exactly 1, so the gradient reaches both of its
            // end colours.
            const float v = static_cast<float>(y) / (kH - 1);  // 0 at the bottom row
            Color px = Mix(bottom, top, v);
            // x + y is constant along a diagonal, so the remainder by 24 gives slanted bands: 12
            // pixels with 2.5% white, then 12 without.
            const float stripe = std::fmod(static_cast<float>(x + y), 24.f) < 12 ? 0.025f : 0.f;
            px = Mix(px, Color::White(), stripe);
            // The glow is centred on the middle column, just past the last row, and reaches 264
            // pixels sideways (0.55 of 480) and 202.5 pixels down (0.75 of 270). Beyond that
            // ellipse `g` is 0.
            const float gx = (x - kW / 2.f) / (kW * 0.55f), gy = (kH - y) / (kH * 0.75f);
            const float g = Clamp01(1 - std::sqrt(gx * gx + gy * gy));
            // Squaring `g` makes the glow fall off softly towards its border. At its strongest it
            // mixes in about 16% of the warm colour; halfway out it is 4%.
            px = Mix(px, glow, 0.16f * g * g);
            const float vx = (x - kW / 2.f) / (kW / 2.f), vy = (y - kH / 2.f) / (kH / 2.f);
            // The squared distance from the centre is 1 at the middle of a side and 2 in a corner,
            // so the darkening is 0.2 and 0.7 there. Below 0.6 the clamp makes it 0 and the middle
            // of the picture stays untouched.
            const float vignette = Clamp01((vx * vx + vy * vy - 0.6f) * 0.5f);
            px = Mix(px, Color::Black(), vignette);
            // Mix blends alpha as well, so it is set outright at the end: the backdrop has to
            // cover the match completely.
            px.a = 1;
            picture->SetPixel(x, y, px);
        }
    picture->Apply();
    return picture;
}

/// One frame of the reward sparkle: a burst of eight rays that grows, turns and fades out.
std::shared_ptr<engine::Sprite> FlashFrame(int frame) {
    constexpr int kSize = 96;
    auto picture = std::make_shared<engine::Texture>(kSize, kSize);
    // Runs from 1/kFrameCount for frame 0 to exactly 1 for the last frame, so the first frame
    // already shows something and the last one has faded out completely.
    const float t = (frame + 1) / static_cast<float>(foundation::FlashAnimation::kFrameCount);
    // A quarter of a sine wave: the burst grows fast at first and then settles, with about 71% of
    // the growth done at half time.
    const float grow = std::sin(t * 3.14159f * 0.5f);
    // Full strength for the first half, then a straight line down: 0.5 at t = 0.75 and 0 at t = 1.
    const float fade = t < 0.5f ? 1.f : 1 - (t - 0.5f) * 2;
    const float turn = t * 0.8f;
    const Color warm = Color::Hex(0xffd166);
    const float c = (kSize - 1) / 2.f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - c, dy = y - c;
            const float r = std::sqrt(dx * dx + dy * dy) / c;
            const float a = std::atan2(dy, dx) + turn;
            // The absolute cosine of four times the angle peaks eight times per turn, and the
            // power of 24 narrows each peak to a thin ray. The second factor fades a ray towards
            // its tip, whose distance grows from 0.35 of the half width to the whole of it.
            const float ray = std::pow(std::abs(std::cos(a * 4)), 24.f) * Clamp01(1 - r / (0.35f + 0.65f * grow));
            // The round core grows along with the rays, from a radius of 0.18 up to 0.43 of the
            // half width. It is squared below, so it is bright in the middle and soft outside.
            const float core = Clamp01(1 - r / (0.18f + 0.25f * grow));
            // Rays and core overlap in the middle and can add up to more than 1, hence the clamp.
            // The colour is the same for each pixel; the shape lives in the alpha alone.
            const float alpha = Clamp01((ray * 0.9f + core * core) * fade);
            picture->SetPixel(x, y, {warm.r, warm.g, warm.b, alpha});
        }
    picture->Apply();
    auto sprite = engine::kit::SpriteOf(picture);
    // The name carries the frame's number in the whole animation, not in its atlas, and matches
    // the key it is stored under in RegisterPictures.
    sprite->name = "f" + std::to_string(frame);
    return sprite;
}

// Registers factories under the paths by which the game asks for the pictures. The work of drawing
// sits inside the lambdas, not in this function. A path that exists already is left alone, so a
// picture supplied elsewhere takes precedence over the drawn one.
void RegisterPictures() {
    engine::Resources& assets = engine::Device::Current().Assets();
    // One medal for each level from 1 to 50, which is exactly the range the five tiers of
    // MedalColour divide. The lambda copies `level`, since the loop variable is gone by the time
    // it may run.
    for (int level = 1; level <= 50; ++level) {
        const std::string path = "LevelMedals/" + std::to_string(level);
        if (!assets.Exists(path))
            assets.Register(
                path, [level]() -> std::shared_ptr<engine::Asset> { return engine::kit::SpriteOf(LevelMedal(level)); });
    }
    if (!assets.Exists("BG/ScoreboardBG"))
        assets.Register("BG/ScoreboardBG",
                        []() -> std::shared_ptr<engine::Asset> { return engine::kit::SpriteOf(ScoreboardBackdrop()); });
    // The reward flash frames, six to an atlas.
    const std::array<std::pair<const char*, int>, 2> atlases{
        std::pair{foundation::FlashAnimation::kFirstAtlasPath, 0},
        std::pair{foundation::FlashAnimation::kSecondAtlasPath, foundation::FlashAnimation::kFrameCount / 2}};
    // The first atlas starts at frame 0 and the second at half of kFrameCount, each taking half
    // the frames. The count has to be even: with an odd one the halving rounds down and the last
    // frame would be in neither atlas.
    for (const auto& [path, first] : atlases) {
        if (assets.Exists(path)) continue;
        // Both values are copied into the lambda under their own names. The bindings refer to the
        // local array, which ends with this function, while the factory is kept by the resources.
        assets.RegisterTemplate(path, [path = std::string(path), first = first] {
            auto root = SceneObject::CreateTemplate(path);
            auto& atlas = root->AddComponent<foundation::Atlas>();
            for (int frame = first; frame < first + foundation::FlashAnimation::kFrameCount / 2; ++frame)
                atlas.m_spritesList.push_back({"f" + std::to_string(frame), FlashFrame(frame)});
            return root;
        });
    }
}

// --- sounds --------------------------------------------------------------------------------------

namespace synth = engine::synth;

/// Two bright coin pings and a short shimmer.
synth::Signal CoinSound() {
    // The generator starts from a fixed seed, so the noise in the shimmer comes out the same each
    // time the sound is made.
    synth::Rng rng(811);
    // A silent half second serves as the canvas. Each part is rendered on its own and mixed in
    // with a volume and a starting time.
    synth::Signal s = synth::Silence(0.5f);
    // The pitches are a G and the C above it. The second ping starts 0.07 after the first, while
    // that one is still ringing, which makes two coins out of one tone.
    for (const auto& [hz, at] : {std::pair{1568.f, 0.f}, std::pair{2093.f, 0.07f}}) {
        synth::Tone ping;
        ping.wave = synth::Wave::Sine;
        ping.startHz = hz;
        ping.envelope = {0.002f, 0.28f, 0, 0, 0};
        synth::Mix(s, synth::Render(ping, rng), 0.7f, at);
        // The overtone is a copy of the ping, 2.76 times as high: 1568 becomes about 4328 Hz. A
        // ratio that is not a whole number sounds like struck metal instead of a musical note.
        synth::Tone overtone = ping;
        overtone.startHz = hz * 2.76f;
        // The overtone dies away sooner than the ping, so the hit is bright and its tail is pure.
        overtone.envelope.decay = 0.12f;
        synth::Mix(s, synth::Render(overtone, rng), 0.25f, at);
    }
    synth::Tone shimmer;
    shimmer.wave = synth::Wave::WhiteNoise;
    shimmer.envelope = {0.01f, 0.2f, 0, 0, 0};
    synth::Signal noise = synth::Render(shimmer, rng);
    // Cutting the low part leaves the white noise as a thin hiss above the pings. Without the
    // filter it would lie over them as a rush.
    synth::HighPass(noise, 6000);
    synth::Mix(s, noise, 0.12f, 0.02f);
    // The reverb comes before the levelling, so that the final loudness is measured on the
    // finished sound, its tail included.
    synth::Reverb(s, 0.25f, 0.15f);
    synth::Normalize(s, 0.8f);
    return s;
}

/// A rising four-note fanfare.
synth::Signal RoundCompleteSound() {
    synth::Rng rng(1207);
    synth::Signal s = synth::Silence(1.6f);
    // A C major chord taken upwards: C, E, G and the C an octave above the first. The notes start
    // 0.13 apart, at 0, 0.13, 0.26 and 0.39.
    const std::array<float, 4> notes{523.25f, 659.25f, 783.99f, 1046.5f};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        synth::Tone lead;
        lead.wave = synth::Wave::Triangle;
        lead.startHz = notes[i];
        // The last note gets longer closing times in its envelope than the three before it, so the
        // fanfare comes to rest on the top note.
        const bool last = i + 1 == notes.size();
        lead.envelope = {0.01f, 0.12f, 0.5f, last ? 0.45f : 0.08f, last ? 0.5f : 0.12f};
        synth::Mix(s, synth::Render(lead, rng), 0.6f, 0.13f * static_cast<float>(i));
        // A second voice with the lead's envelope, one octave lower. It starts as a copy, so that
        // a change to the lead's timing carries over to it.
        synth::Tone body = lead;
        body.wave = synth::Wave::Square;
        body.startHz = notes[i] / 2;
        synth::Signal low = synth::Render(body, rng);
        // A square wave is rich in high overtones. The filter takes them off and leaves warmth
        // under the lead, which is mixed in more than three times as loud.
        synth::LowPass(low, 1400);
        synth::Mix(s, low, 0.18f, 0.13f * static_cast<float>(i));
    }
    synth::Reverb(s, 0.5f, 0.3f);
    // Takes the edges of the sound down to silence so that it neither clicks nor breaks off. Like
    // the reverb it runs before Normalize, which sets the level of the finished sound.
    synth::Fade(s, 0.002f, 0.3f);
    synth::Normalize(s, 0.8f);
    return s;
}

// --- widgets ---------------------------------------------------------------------------------------

const kit::UiTheme& Theme() { return kit::UiTheme::Current(); }

// Makes a named child and places it in one step. On an axis where the two anchors differ, `size`
// is added to the span between them, so 0 fills the span and -10 leaves 10 free; where they
// coincide it is the size itself. Much of the layout here relies on negative sizes for margins.
RectTransform& At(RectTransform& parent, const std::string& name, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                  Vector2 pos, Vector2 size) {
    return kit::Place(kit::Node(parent, name), aMin, aMax, pivot, pos, size);
}

/// A label in a rectangle of its own; single line, shrinking nothing.
engine::Text& LabelAt(RectTransform& parent, const std::string& name, const std::string& text, int size, Color colour,
                      Vector2 aMin, Vector2 aMax, Vector2 pos = {}, Vector2 sizeDelta = {},
                      TextAnchor align = TextAnchor::MiddleCenter, engine::FontStyle style = engine::FontStyle::Bold) {
    RectTransform& rt = At(parent, name, aMin, aMax, {0.5f, 0.5f}, pos, sizeDelta);
    engine::Text& label = kit::Label(rt, text, size, colour, align, style);
    // Labels do not catch presses, so a press on a text goes to whatever lies below it.
    label.raycastTarget = false;
    return label;
}

/// Keeps a label on one line, its text shrinking towards `minSize` to fit the box.
void OneLineShrinking(engine::Text& label, int minSize) {
    // Without the overflow setting a long text would break into a second line before it shrank.
    label.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = minSize;
    // The current font size becomes the upper limit, so this has to be called after the label got
    // its size. A `minSize` above that size would turn the range round.
    label.resizeTextMaxSize = label.fontSize;
}

// Adds a picture that is there just to be looked at and lets presses through. The sprite may be
// null: several callers make the image first and leave the picture to be set later.
engine::Image& Fill(RectTransform& rt, const std::shared_ptr<engine::Sprite>& sprite, Color colour) {
    engine::Image& image = kit::AddImage(rt.Object(), sprite, colour);
    image.raycastTarget = false;
    return image;
}

/// A flat bar that only shows a value: a slider without a knob that cannot be dragged.
engine::Slider& ValueBar(RectTransform& parent, const std::string& name, Color fillColour, Color trackColour) {
    const kit::UiTheme& t = Theme();
    RectTransform& root = kit::Node(parent, name);
    // The bar fills its parent, so position and thickness are decided by the rectangle the caller
    // passes in.
    root.Stretch();
    engine::Slider& slider = root.Object().AddComponent<engine::Slider>();
    slider.interactable = false;
    // A fully transparent track is not built at all. The two experience bars use this, as they lie
    // on top of each other over one common track.
    if (trackColour.a > 0) Fill(kit::Node(root, "Track"), kit::UiSprites::Current().pill, trackColour);
    RectTransform& area = kit::Node(root, "Fill Area");
    RectTransform& fill = kit::Node(area, "Fill");
    Fill(fill, kit::UiSprites::Current().barFill, fillColour);
    // The slider shows its value by resizing this rectangle. No handle is assigned, so nothing
    // marks the end of the bar.
    slider.fillRect = &fill;
    (void)t;
    return slider;
}

// --- the scoreboard ------------------------------------------------------------------------------

/// Where each column of a board row starts and ends, as shares of the row's width.
struct Columns {
    // Each number is the right edge of its column and so the left edge of the next: kills run from
    // 0.25 to 0.30. The header and the rows both read them, which keeps headings above their
    // figures.
    static constexpr float rank = 0.035f, medal = 0.068f, name = 0.25f, kills = 0.30f, deaths = 0.35f, heads = 0.40f;
    // The left edge of award column `i`. The sixteen columns share the last 60% of the row, 0.0375
    // each: Award(0) is 0.40 and Award(16) is 1, the row's end, so `i + 1` is valid for the last
    // column too.
    static float Award(int i) { return heads + (1 - heads) * static_cast<float>(i) / 16; }
};

/// The award columns' headings, in the row's field order.
constexpr std::array<const char*, 16> kAwardHeads{"GRN", "C4",  "LNG", "REV", "MEL", "SRV", "X2",  "X3",
                                                  "MLT", "ULT", "SPR", "BLD", "RMP", "DOM", "UNS", "GOD"};
constexpr float kRowHeight = 34;
/// The band under the top bar that holds the round's result, and the size of its letters.
constexpr float kHeadingBand = 72;
constexpr int kHeadingSize = 54;

// A label that spans the row's height between two shares of its width. Overflow is switched on so
// that a figure wider than its narrow column stays on one line instead of wrapping out of sight.
engine::Text& Cell(RectTransform& row, const std::string& name, const std::string& text, float from, float to, int size,
                   Color colour, TextAnchor align = TextAnchor::MiddleCenter,
                   engine::FontStyle style = engine::FontStyle::Normal) {
    RectTransform& rt = At(row, name, {from, 0}, {to, 1}, {0.5f, 0.5f}, {}, {});
    engine::Text& label = kit::Label(rt, text, size, colour, align, style);
    label.raycastTarget = false;
    label.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    return label;
}

/// What heads a board's name column: the team's title in its colour, or the plain column word.
struct BoardTitle {
    const char* term = "HudPlayerColumn";
    std::optional<Color> colour;
};

/// The heading row every board container keeps as its first child.
void HeaderRow(RectTransform& container, const BoardTitle& title) {
    const kit::UiTheme& t = Theme();
    RectTransform& row = kit::Node(container, "Header");
    // Just the height is fixed here. The width comes from the column, which Board tells to stretch
    // its children.
    kit::Size(row, -1, 26);
    const Color c = t.textMuted;
    const int s = t.captionSize - 2;
    Cell(row, "Rank", "#", 0, Columns::rank, s, c);
    // Starts at the same small gap after the medal column as the names in RowTemplate, so the
    // heading lines up with them. A title with a colour is a team's and is set in bold; without
    // one the cell looks like the other headings.
    content::Localize(Cell(row, "Name", "PLAYER", Columns::medal + 0.006f, Columns::name, s, title.colour.value_or(c),
                           TextAnchor::MiddleLeft, title.colour ? engine::FontStyle::Bold : engine::FontStyle::Normal),
                      title.term);
    Cell(row, "Kills", "K", Columns::name, Columns::kills, s, c);
    Cell(row, "Deaths", "D", Columns::kills, Columns::deaths, s, c);
    Cell(row, "HeadShots", "HS", Columns::deaths, Columns::heads, s, c);
    // The short headings also serve as the cells' names, here and in the rows. Both loops go
    // through the same table and the same column function.
    for (int i = 0; i < 16; ++i)
        Cell(row, kAwardHeads[i], kAwardHeads[i], Columns::Award(i), Columns::Award(i + 1), s, c);
}

/// A board: a panel holding a column of rows under its heading row.
RectTransform& Board(RectTransform& parent, const std::string& name, const BoardTitle& title = {}) {
    const kit::UiTheme& t = Theme();
    RectTransform& frame = kit::Node(parent, name + "Frame");
    // Two layers: the frame carries the panel picture and fills the parent, while the column
    // inside it arranges the rows with a margin. The column, not the frame, is returned, since
    // rows are added to it.
    frame.Stretch();
    Fill(frame, kit::UiSprites::Current().panel, t.surface.WithAlpha(0.82f));
    RectTransform& column = kit::Column(frame, name, 3, TextAnchor::UpperCenter);
    column.Stretch();
    column.SetOffsetMin({t.spaceS, t.spaceS});
    column.SetOffsetMax({-t.spaceS, -t.spaceXS});
    // Rows have no width of their own, so the layout group has to stretch them. The test covers a
    // column that comes without such a group.
    if (auto* group = column.Object().GetComponent<engine::VerticalLayoutGroup>()) group->childForceExpandWidth = true;
    // Added at once, before any player row can be, because the heading has to stay the column's
    // first child.
    HeaderRow(column, title);
    return column;
}

/// The row template: rank, medal, name, kills, deaths, head shots and sixteen award counts.
::hud::ScoreboardPlayer& RowTemplate(RectTransform& parent) {
    const kit::UiTheme& t = Theme();
    RectTransform& row = kit::Node(parent, "ScoreboardPlayer");
    // Switched off before anything is added to it: this object is a template to copy from and must
    // not appear on the screen itself.
    row.Object().SetActive(false);
    // Placed with a height of its own and then given the same height for a layout. The first
    // serves a parent that does not arrange its children, the second a board's column.
    kit::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kRowHeight});
    kit::Size(row, -1, kRowHeight);
    Fill(row, kit::UiSprites::Current().row, t.surfaceRaised.WithAlpha(0.9f));
    auto& p = row.Object().AddComponent<::hud::ScoreboardPlayer>();

    // The tinted frame and its edge strip are made before the cells, so that the texts are drawn
    // over them. `border` refers to the tint, and the strip is its child and goes with it when the
    // object is hidden.
    RectTransform& border = kit::Node(row, "Border");
    p.border = &Fill(border, kit::UiSprites::Current().row, t.accent.WithAlpha(0.2f));
    Fill(At(border, "Edge", {0, 0.1f}, {0, 0.9f}, {0, 0.5f}, {0, 0}, {4, 0}), kit::UiSprites::Current().pill, t.accent);

    const int s = t.captionSize + 1;
    p.rankText =
        &Cell(row, "Rank", "1", 0, Columns::rank, s, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    auto medal = [&](const char* name, Color colour) {
        // An empty point in the middle of the medal column. The disc hangs on it with a fixed
        // size, so it stays round whatever the width of the row.
        RectTransform& cell = At(row, name, {Columns::rank, 0.5f}, {Columns::medal, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
        RectTransform& disc = At(cell, "Disc", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {24, 24});
        engine::Image& image = Fill(disc, kit::UiSprites::Current().badge, colour);
        engine::Text& star = kit::Label(disc, kit::IconText(Icon::Star), 15, t.accentText, TextAnchor::MiddleCenter);
        star.raycastTarget = false;
        return &image;
    };
    // The three medals are built at the same spot and differ in colour alone, so a row is meant to
    // show at most one of them. The star is a child of the disc and follows it.
    p.first = medal("First", t.gold);
    p.second = medal("Second", Color::Hex(0xc4ccd6));
    p.third = medal("Third", Color::Hex(0xc7824a));
    p.playerNameText = &Cell(row, "Name", "Player", Columns::medal + 0.006f, Columns::name, s, t.text,
                             TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    // Takes back the overflow that Cell switched on. A long name would otherwise run across the
    // kills and deaths next to it.
    p.playerNameText->horizontalOverflow = engine::Text::HorizontalWrap::Wrap;
    p.killsText = &Cell(row, "Kills", "0", Columns::name, Columns::kills, s, t.text, TextAnchor::MiddleCenter,
                        engine::FontStyle::Bold);
    p.deathText = &Cell(row, "Deaths", "0", Columns::kills, Columns::deaths, s, t.text);
    p.headShotText = &Cell(row, "HeadShots", "0", Columns::deaths, Columns::heads, s, t.text);
    // The order has to match kAwardHeads entry by entry, for the index alone ties a field to its
    // column: entry 0 is `grenadeKill` under GRN, entry 5 `survivor` under SRV and entry 13
    // `dominating` under DOM. Moving one entry means moving the other.
    std::array<engine::Ref<engine::Text>*, 16> awards{&p.grenadeKill, &p.remoterKill, &p.longShot,     &p.revenge,
                                                      &p.meleeKill,   &p.survivor,    &p.doubleKill,   &p.tripleKill,
                                                      &p.multiKill,   &p.ultraKill,   &p.killingSpree, &p.bloodThirsty,
                                                      &p.rampage,     &p.dominating,  &p.unstoppable,  &p.godLike};
    // Assigns each cell through the pointer to the row's field, so the sixteen fields are filled
    // by the loop that also places them.
    for (int i = 0; i < 16; ++i)
        *awards[i] =
            &Cell(row, kAwardHeads[i], "0", Columns::Award(i), Columns::Award(i + 1), t.captionSize, t.textMuted);
    return p;
}

/// One reward of the strip: an icon, the amount (popped in by its flash) and a caption.
engine::Text& RewardChip(RectTransform& parent, const std::string& name, char32_t icon, Color iconColour,
                         const std::string& caption, float from, float to, ::hud::ScoreboardPanel& board) {
    // `caption` is a term.
    const kit::UiTheme& t = Theme();
    // The chip takes its share of the strip's width less one small space, which leaves the gap
    // between neighbouring chips.
    RectTransform& chip = At(parent, name, {from, 0}, {to, 1}, {0.5f, 0.5f}, {}, {-t.spaceS, 0});
    Fill(chip, kit::UiSprites::Current().row, t.background.WithAlpha(0.65f));
    LabelAt(chip, "Icon", kit::IconText(icon), 26, iconColour, {0, 0}, {0, 1}, {24, 0}, {36, 0});
    content::Localize(LabelAt(chip, "Caption", "", t.captionSize - 2, t.textMuted, {0, 1}, {1, 1}, {22, -12}, {-48, 16},
                              TextAnchor::MiddleLeft, engine::FontStyle::Normal),
                      caption);
    // Made before the amount, so the sparkle is drawn behind the figure and does not hide it.
    RectTransform& flash = At(chip, "Flash", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {16, -4}, {84, 84});
    // Starts without a picture: the frames come from the animation. White leaves their own warm
    // colour unchanged.
    engine::Image& flashImage = Fill(flash, nullptr, Color::White());
    flash.Object().SetActive(false);
    RectTransform& amount = At(chip, "Amount", {0, 0}, {1, 1}, {0.5f, 0.5f}, {22, -6}, {-48, -16});
    engine::Text& value =
        kit::Label(amount, "0", t.headingSize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    value.raycastTarget = false;
    value.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    auto& animation = chip.Object().AddComponent<foundation::FlashAnimation>();
    // Showing the chip must not set off the flash by itself. The scoreboard holds the animations
    // in its list and decides when each reward pops in.
    animation.callOnEnable = false;
    animation.obj = value.Object().GetComponent<RectTransform>();
    animation.flashImage = &flashImage;
    // The list fills in the order in which the chips are built: experience, gold, cash. Changing
    // the order of the calls in BuildBottomStrip changes the order of this list too.
    board.animations.push_back(&animation);
    return value;
}

constexpr float kTaskRowHeight = 32;

/// A task row of the mission list: the kind's icon, the task's text and the done tick. The
/// template waits inactive; the scoreboard takes its rows from the pool "inGame".
economy::MissionInScoreboard& TaskRowTemplate(RectTransform& mission) {
    const kit::UiTheme& t = Theme();
    // Three rows fit the panel's list without scrolling.
    RectTransform& row = At(mission, "TaskRow", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kTaskRowHeight});
    // The height for the list's layout, equal to the one the row was placed with.
    kit::Size(row, -1, kTaskRowHeight);
    Fill(row, kit::UiSprites::Current().row, t.surfaceRaised.WithAlpha(0.8f));
    auto& task = row.Object().AddComponent<economy::MissionInScoreboard>();
    // Images without a sprite of their own: the same template serves tasks of different kinds, so
    // the picture belongs to the copy. The aspect is kept because those pictures need not be
    // square.
    auto picture = [&](const char* name, Vector2 anchor, Vector2 at, float size) -> engine::Image& {
        RectTransform& rt = At(row, name, anchor, anchor, {0.5f, 0.5f}, at, {size, size});
        engine::Image& image = rt.Object().AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        return image;
    };
    task.taskIcon = &picture("Icon", {0, 0.5f}, {18, 0}, 24);
    task.isCompleted = &picture("Done", {1, 0.5f}, {-14, 0}, 20);
    // The text is 68 narrower than the row and moved 4 to the right, which leaves 38 on the left
    // and 30 on the right. The icon ends at 18 + 12 = 30 and the tick begins 14 + 10 = 24 from the
    // right, so neither is touched.
    task.taskDescriptionText = &LabelAt(row, "Description", "", t.captionSize - 2, t.text, {0, 0}, {1, 1}, {4, 0},
                                        {-68, -4}, TextAnchor::MiddleLeft, engine::FontStyle::Normal);
    row.Object().SetActive(false);
    return task;
}

// A button's root is handed over as a scene object, while placing needs its rectangle. The result
// is not tested, so this is meant for roots that have one, as the kit's buttons do.
RectTransform& RootOf(const kit::ButtonParts& b) { return *b.root->GetComponent<RectTransform>(); }

constexpr float kLevelColumn = 60;  ///< width of the level's number and word
constexpr float kNameWidth = 260;

void BuildTopBar(MatchHud& hud, RectTransform& root, ::hud::ScoreboardPanel& board) {
    const kit::UiTheme& t = Theme();
    RectTransform& bar = At(root, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.topBarHeight});
    Fill(bar, kit::UiSprites::Current().solid, t.surface.WithAlpha(0.92f));
    Fill(At(bar, "Rule", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 2}), kit::UiSprites::Current().solid,
         t.accent.WithAlpha(0.6f));

    RectTransform& medal = At(bar, "LevelMedal", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {t.spaceL + 24, 0}, {52, 52});
    board.levelImage = &Fill(medal, nullptr, Color::White());
    board.levelImage->preserveAspect = true;
    // The level column (number over its word) ends before the name and the bar begin.
    const float column = t.spaceL + 96, afterColumn = column + kLevelColumn / 2 + t.spaceM;
    // The column is centred 96 after the left space and is 60 wide, so it starts at 66. The medal,
    // centred at 24 and 52 wide, ends at 50, which leaves 16 between them.
    board.levelText = &LabelAt(bar, "Level", "1", t.captionSize, t.textMuted, {0, 0.5f}, {0, 0.5f}, {column, -12},
                               {kLevelColumn, 20}, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    engine::Text& levelWord =
        content::Localize(LabelAt(bar, "LevelCaption", "LEVEL", t.captionSize - 3, t.textMuted, {0, 0.5f}, {0, 0.5f},
                                  {column, 8}, {kLevelColumn, 16}, TextAnchor::MiddleLeft, engine::FontStyle::Normal),
                          "HudLevel");
    // The word is translated and may be longer than the English one, while its box stays 60 wide.
    OneLineShrinking(levelWord, t.captionSize - 6);
    // Placed by its centre, hence the half width in x: the box begins exactly at `afterColumn`,
    // where the level bar below it begins as well.
    board.playerName = &LabelAt(bar, "PlayerName", "PLAYER", t.headingSize, t.text, {0, 0.5f}, {0, 0.5f},
                                {afterColumn + kNameWidth / 2, 6}, {kNameWidth, 30}, TextAnchor::MiddleLeft);
    // The longest name a player can type stays on its one line.
    OneLineShrinking(*board.playerName, t.bodySize - 5);
    RectTransform& levelBar = At(bar, "LevelBar", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {afterColumn, -16}, {200, 8});
    board.levelSlider = &ValueBar(levelBar, "LevelSlider", t.success, t.line.WithAlpha(0.8f));

    // The pause button at the right end, where the HUD has its own; the currencies left of it.
    kit::Place(PauseButton(hud, bar, "ScoreboardPause"), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceL, 0},
               {kPauseButtonSize, kPauseButtonSize});
    // The counters line up from the right. The row ends one small space before the pause button,
    // so a change to the button's size moves the currencies along with it.
    RectTransform& money = kit::Row(bar, "Currencies", t.spaceS, TextAnchor::MiddleRight);
    kit::Place(money, {1, 0}, {1, 1}, {1, 0.5f}, {-t.spaceL - kPauseButtonSize - t.spaceS, 0}, {420, 0});
    kit::CounterParts cash = kit::Counter(money, Icon::Cash, t.success, "0");
    kit::CounterParts gold = kit::Counter(money, Icon::Coin, t.gold, "0");
    kit::CounterParts diamond = kit::Counter(money, Icon::Diamond, Color::Hex(0x7cc7ff), "0");
    board.cashText = cash.value;
    board.goldText = gold.value;
    board.diamondText = diamond.value;
    // Room for the amounts to count up without the row jumping.
    for (const kit::CounterParts* c : {&cash, &gold, &diamond}) {
        c->value->horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
        kit::Size(*c->root->GetComponent<RectTransform>(), 124, t.badgeSize + 12);
    }
}

/// Writes an award's name over its plate, as the kill feed does: the plates carry only the
/// emblem, and the scoreboard sets nothing but the picture ("UI/" followed by the award's name).
class AwardCaptionText : public engine::Behaviour {
public:
    engine::Ref<engine::Image> plate;
    engine::Ref<engine::Text> caption;

    // Runs late in the frame, so that a picture set by this frame's updates gets its caption in
    // the same frame. The plate is watched rather than told: nobody has to call this class when
    // the award changes.
    void LateUpdate() override {
        const engine::Sprite* sprite = plate ? plate->sprite.get() : nullptr;
        // Both branches are existing strings, so the reference binds without a copy. That is why
        // the empty name is a static member and not a literal, which would make a new string each
        // frame.
        const std::string& name = sprite ? sprite->name : kNoName;
        // The text is rebuilt just when the name has changed. A plate that loses its sprite counts
        // as a change to the empty name and clears the caption.
        if (!caption || name == shown_) return;
        shown_ = name;
        std::string upper = name;
        // The cast to unsigned char is required: toupper is undefined for negative values, which
        // plain char can hold for bytes beyond ASCII. A sprite named "Rampage" gives "RAMPAGE".
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        caption->text = upper;
    }

private:
    static inline const std::string kNoName;
    std::string shown_;
};

void AwardCaption(RectTransform& slot, engine::Image& plate) {
    const kit::UiTheme& t = Theme();
    // Right of the emblem, on the plate's slanted face.
    engine::Text& caption = LabelAt(slot, "Caption", "", t.captionSize, t.text, {0.3f, 0.2f}, {0.94f, 0.8f}, {}, {},
                                    TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    OneLineShrinking(caption, t.captionSize - 6);
    // The writer sits on the slot itself, together with the plate, so it rests while the slot is
    // hidden and costs nothing for awards that were not earned.
    auto& writer = slot.Object().AddComponent<AwardCaptionText>();
    writer.plate = &plate;
    writer.caption = &caption;
}

void BuildViews(RectTransform& area, ::hud::ScoreboardPanel& board) {
    const kit::UiTheme& t = Theme();
    // Free for all.
    RectTransform& ffa = kit::Node(area, "DeathMatchScoreboard");
    // The free-for-all board, the team boards and the team result take up the same area, and each
    // starts hidden. The panel keeps a reference to each root so that it can switch between them.
    ffa.Object().SetActive(false);
    board.deathMatchScoreboard = &ffa.Object();
    board.containerTransform = &Board(ffa, "Players");

    // Team deathmatch: the winners above, the losers below.
    RectTransform& team = kit::Node(area, "TeamDeathMatchScoreboard");
    team.Object().SetActive(false);
    board.teamDeathMatchScoreboard = &team.Object();
    // Each team's title heads its board's name column, so that four rows fill a half and nothing
    // stands between one board's last row and the next board.
    RectTransform& winners = At(team, "Winners", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, -2}, {0, -4});
    // Each half is 4 shorter than its share and moved 2 towards the middle. The boards therefore
    // meet at the centre line, and the 4 are left free at the outer edges.
    RectTransform& losers = At(team, "Losers", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 2}, {0, -4});
    for (auto [half, title, colour] :
         {std::tuple{&winners, "HudWinningTeam", t.success}, std::tuple{&losers, "HudLosingTeam", t.danger}}) {
        RectTransform& body = At(*half, "Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        RectTransform& list =
            Board(body, half == &winners ? "VictoriousTeam" : "DefeatedTeam", BoardTitle{title, colour});
        // Both halves are built alike; this is the one place where the rows' destination is
        // decided, the upper list for the winning team and the lower for the losing one.
        if (half == &winners)
            board.victoriousTeamContainer = &list;
        else
            board.defeatedTeamContainer = &list;
    }

    // The team result: won or lost, the player's line and the awards earned.
    RectTransform& result = kit::Node(area, "TeamRewardScreen");
    result.Object().SetActive(false);
    board.teamRewardScreen = &result.Object();
    Fill(result, kit::UiSprites::Current().panel, t.surface.WithAlpha(0.86f));
    // Won or lost heads the screen in the band above it (see BuildScoreboard).
    board.tameKetalaMaarya =
        &LabelAt(result, "Kills", "KILL : 0", t.headingSize, t.text, {0.15f, 1}, {0.38f, 1}, {0, -36}, {0, 30});
    // The three figures stand on one line, 36 below the top, and divide the width at 0.38 and
    // 0.62, so that the middle one is centred on the screen.
    board.tameKetaliVarMarya =
        &LabelAt(result, "Deaths", "DEATH : 0", t.headingSize, t.text, {0.38f, 1}, {0.62f, 1}, {0, -36}, {0, 30});
    board.ketloTimeRakhadya =
        &LabelAt(result, "Time", "00:00", t.headingSize, t.text, {0.62f, 1}, {0.85f, 1}, {0, -36}, {0, 30});
    content::Localize(LabelAt(result, "AwardsCaption", "AWARDS EARNED", t.captionSize - 2, t.textMuted, {0, 1}, {1, 1},
                              {0, -74}, {0, 18}),
                      "HudAwardsEarned");
    // Six columns of 136 in the middle. The height is 100 less than the parent's and the grid is
    // moved down 42, which leaves 92 above for the figures and the caption, and 8 below.
    RectTransform& grid = At(result, "Awards", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -42}, {6 * 136, -100});
    for (int i = 0; i < 17; ++i) {
        const int col = i % 6, line = i / 6;
        RectTransform& slot = At(grid, "Award" + std::to_string(i), {0, 1}, {0, 1}, {0.5f, 0.5f},
                                 {68.f + 136.f * col, -30.f - 62.f * line}, {128, 54});
        engine::Image& icon = Fill(slot, nullptr, Color::White());
        icon.preserveAspect = true;
        AwardCaption(slot, icon);
        slot.Object().SetActive(false);
        // The position in the list is the position in the grid, so filling the list from its start
        // fills the grid from the top left. Each slot stays hidden until it is given an award.
        board.taskList.push_back(&icon);
    }
}

void BuildBottomStrip(RectTransform& root, ::hud::ScoreboardPanel& board) {
    const kit::UiTheme& t = Theme();
    // The strip's three parts share its width at fixed points: rewards up to 0.56, tasks up to
    // 0.76 and the buttons for the rest. Its height together with the space below it has to fit
    // into the 196 that BuildScoreboard keeps free under the boards.
    RectTransform& strip = At(root, "Rewards", {0, 0}, {1, 0}, {0.5f, 0}, {0, t.spaceM}, {-2 * t.spaceL, 164});

    // Left: what the round earned, the booster line and the experience bar.
    RectTransform& earned = At(strip, "Earned", {0, 0}, {0.56f, 1}, {0.5f, 0.5f}, {}, {-t.spaceS, 0});
    Fill(earned, kit::UiSprites::Current().panel, t.surface.WithAlpha(0.9f));
    RectTransform& chips = At(earned, "Chips", {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceS}, {-2 * t.spaceS, 74});
    board.rewardXpText = &RewardChip(chips, "XpReward", Icon::Star, t.accent, "HudExperience", 0, 0.36f, board);
    board.rewardGoldText = &RewardChip(chips, "GoldReward", Icon::Coin, t.gold, "HudGold", 0.36f, 0.68f, board);
    board.rewardCashText = &RewardChip(chips, "CashReward", Icon::Cash, t.success, "HudCash", 0.68f, 1, board);
    board.expTextStatus = &LabelAt(earned, "Booster", "XP Booster", t.captionSize, t.textMuted, {0, 0}, {0.5f, 0},
                                   {0, 58}, {-2 * t.spaceM, 20}, TextAnchor::MiddleLeft);
    board.expRatioText = &LabelAt(earned, "XpRatio", "0/0", t.captionSize, t.text, {0.5f, 0}, {1, 0}, {0, 58},
                                  {-2 * t.spaceM, 20}, TextAnchor::MiddleRight);
    // The two colours tell an active booster from an inactive one. The label is built in the muted
    // one, so it reads as inactive until the panel says otherwise.
    board.enableXpStatus = t.accent;
    board.disableXpStatus = t.textMuted;
    RectTransform& bars = At(earned, "XpBars", {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-2 * t.spaceM, 14});
    Fill(kit::Node(bars, "Track"), kit::UiSprites::Current().pill, t.line.WithAlpha(0.8f));
    // Both bars lie on the one track above. The pale one is made first and so lies underneath: the
    // doubled experience shows just where it reaches beyond the plain bar drawn over it.
    board.twoXpSlider = &ValueBar(bars, "TwoXpSlider", t.accent.WithAlpha(0.45f), Color::Clear());
    board.xpSlider = &ValueBar(bars, "XpSlider", t.success, Color::Clear());

    // Middle: the mission's tasks.
    RectTransform& mission = At(strip, "MissionPanel", {0.56f, 0}, {0.76f, 1}, {0.5f, 0.5f}, {}, {-t.spaceS, 0});
    Fill(mission, kit::UiSprites::Current().panel, t.surface.WithAlpha(0.9f));
    board.missionPanel = &mission.Object();
    board.missionTitleText =
        &LabelAt(mission, "Title", "MISSION", t.captionSize, t.accent, {0, 1}, {1, 1}, {0, -16}, {-2 * t.spaceS, 22});
    // Leaves 36 at the top for the title and 8 at the bottom: half of the 44 on either side, then
    // moved down 14.
    RectTransform& tasks = At(mission, "Tasks", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14}, {-2 * t.spaceS, -44});
    kit::ListParts list = kit::List(tasks);
    board.missionScrollRect = list.scroll;
    // The template hangs on the panel and not in the list, so the list's layout does not count it
    // as a row.
    board.missionTaskPrefab = &TaskRowTemplate(mission);
    mission.Object().SetActive(false);

    // Right: the countdown, the double reward and play again.
    RectTransform& actions = At(strip, "Actions", {0.76f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-t.spaceS, 0});
    RectTransform& box = At(actions, "CountdownBox", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 64});
    Fill(box, kit::UiSprites::Current().panel, t.surface.WithAlpha(0.9f));
    content::Localize(
        LabelAt(box, "Caption", "NEXT ROUND IN", t.captionSize - 2, t.textMuted, {0, 1}, {1, 1}, {0, -14}, {0, 18}),
        "HudNextRoundIn");
    // The countdown's own parent is the box, which the scoreboard shows and hides.
    board.gameRestartText =
        &kit::Label(box, " 00:16", t.headingSize + 2, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    board.gameRestartText->raycastTarget = false;
    // Lowers the top of the countdown's rectangle by 20, so that the centred time sits below the
    // caption instead of in the middle of the box.
    if (auto* countdown = board.gameRestartText->Object().GetComponent<RectTransform>())
        countdown->SetOffsetMax({0, -20});
    box.Object().SetActive(false);

    kit::ButtonParts twoX = kit::Button(actions, "DOUBLE IT", kit::ButtonStyle::Primary, Icon::Play);
    content::Localize(*twoX.label, "HudDoubleIt");
    twoX.root->SetName("TwoXClaimButton");
    kit::Place(RootOf(twoX), {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, t.buttonHeight});
    // Both this button and the one in the popup below lead to a double reward, but each calls its
    // own component: here the panel, there the popup.
    twoX.button->onClick.Add(&board, &::hud::ScoreboardPanel::OnX2ClaimButtonClicked);
    board.twoXClaimButton = twoX.button;

    kit::ButtonParts again = kit::Button(actions, "PLAY AGAIN", kit::ButtonStyle::Secondary, Icon::Play);
    content::Localize(*again.label, "HudPlayAgain");
    again.root->SetName("PlayAgainButton");
    // Takes the same place at the top of the column as the countdown box. Both start hidden, and
    // showing the two together would put one over the other.
    kit::Place(RootOf(again), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.buttonHeight});
    again.button->onClick.Add(&board, &::hud::ScoreboardPanel::PlayAgainButtonClicked);
    again.root->SetActive(false);
    board.playAgainButton = again.button;
}

/// The level-up banner, above the screen while hidden.
void BuildLevelUpBanner(RectTransform& root, ::hud::ScoreboardPanel& board) {
    const kit::UiTheme& t = Theme();
    // A point without size at the middle of the top edge. The banner hangs on it, so its position
    // is measured from the edge of the screen whatever the screen's height.
    RectTransform& holder = At(root, "LevelUpHolder", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {0, 0});
    RectTransform& banner = At(holder, "LevelUpPopup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 55}, {360, 76});
    Fill(banner, kit::UiSprites::Current().panel, Color::Hex(0x2a2010));
    Fill(At(banner, "Glow", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 4}), kit::UiSprites::Current().pill, t.accent);
    RectTransform& medal = At(banner, "Medal", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {60, 60});
    board.levelUpLevelImage = &Fill(medal, nullptr, Color::White());
    board.levelUpLevelImage->preserveAspect = true;
    content::Localize(
        LabelAt(banner, "Title", "LEVEL UP!", t.headingSize + 4, t.accent, {0, 0.5f}, {1, 1}, {40, -2}, {-100, 0}),
        "HudLevelUp");
    // The line under the title types itself out as the banner comes down.
    engine::Text& detail = LabelAt(banner, "Detail", "", t.captionSize - 1, t.textMuted, {0, 0}, {1, 0.5f}, {40, 4},
                                   {-100, 0}, TextAnchor::MiddleCenter, engine::FontStyle::Normal);
    // The label itself starts empty and the full text goes to the effect, which writes it out. The
    // text is looked up once, while the board is being built.
    detail.Object().AddComponent<foundation::TypeWritterEffect>().fullText =
        engine::Device::Current().Texts().Get("HudNewRewards");
    banner.Object().SetActive(false);
    board.levelUpPopup = &banner;
}

/// The offer of the double reward once more, when play again is pressed without it.
void BuildDidNotClaimPopup(RectTransform& root, ::hud::ScoreboardPanel& board) {
    const kit::UiTheme& t = Theme();
    RectTransform& overlay = kit::Node(root, "DidNotClaimBonusPopup");
    overlay.Stretch();
    overlay.Object().SetActive(false);
    // Added directly and not through Fill, which would let presses through: the dimmed area has to
    // keep them from the scoreboard underneath.
    kit::AddImage(overlay.Object(), kit::UiSprites::Current().solid, t.dim);
    auto& popup = overlay.Object().AddComponent<frontend::DidNotClaimBonusPopup>();
    popup.enableXpStatus = t.accent;
    popup.disableXpStatus = t.textMuted;

    // Both steps of the popup, the offer and the thanks, are made by this helper and stand at the
    // same place with the same size, so going from one to the other does not make the window jump.
    auto panel = [&](const char* name, const char* title) {
        kit::PanelParts p = kit::Panel(overlay, title);
        p.root->SetName(name);
        kit::Place(*p.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {560, 360});
        return p;
    };
    kit::PanelParts offer = panel("OpportunityPopup", "LEAVE YOUR DOUBLE REWARD?");
    content::Localize(*offer.title, "HudLeaveDoubleTitle");
    popup.opportunityPopup = offer.root;
    content::Localize(
        LabelAt(*offer.content, "Message", "Watch a short video and this round's rewards are paid again.", t.bodySize,
                t.text, {0, 1}, {1, 1}, {0, -24}, {0, 48}, TextAnchor::MiddleCenter, engine::FontStyle::Normal),
        "HudLeaveDoubleText");
    RectTransform& bar = At(*offer.content, "XpBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -70}, {0, 12});
    popup.xpSlider = &ValueBar(bar, "XpSlider", t.success, t.line.WithAlpha(0.8f));
    kit::ButtonParts watch = kit::Button(*offer.content, "DOUBLE IT", kit::ButtonStyle::Primary, Icon::Play);
    content::Localize(*watch.label, "HudDoubleIt");
    // Each button takes one half of the width, is narrowed by a medium space and pushed outwards
    // by a small one, which leaves the gap in the middle.
    kit::Place(RootOf(watch), {0, 0}, {0.5f, 0}, {0.5f, 0}, {-t.spaceS, 0}, {-t.spaceM, t.buttonHeight});
    watch.button->onClick.Add(&popup, &frontend::DidNotClaimBonusPopup::OnX2ClaimButtonClicked);
    kit::ButtonParts leave = kit::Button(*offer.content, "LEAVE", kit::ButtonStyle::Danger);
    content::Localize(*leave.label, "HudLeave");
    kit::Place(RootOf(leave), {0.5f, 0}, {1, 0}, {0.5f, 0}, {t.spaceS, 0}, {-t.spaceM, t.buttonHeight});
    leave.button->onClick.Add(&popup, &frontend::DidNotClaimBonusPopup::OnLeaveButtonClick);

    kit::PanelParts done = panel("AfterClaimBonusPopup", "REWARD DOUBLED");
    content::Localize(*done.title, "HudRewardDoubled");
    popup.afterClaimBonusPopup = done.root;
    RectTransform& amounts = At(*done.content, "Amounts", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 64});
    popup.rewardXpText = &LabelAt(amounts, "Xp", "0", t.headingSize, t.accent, {0, 0}, {0.33f, 1});
    popup.rewardGoldText = &LabelAt(amounts, "Gold", "0", t.headingSize, t.gold, {0.33f, 0}, {0.66f, 1});
    popup.rewardCashText = &LabelAt(amounts, "Cash", "0", t.headingSize, t.success, {0.66f, 0}, {1, 1});
    // The captions start at the same thirds as the amounts above them. Each is built empty, since
    // its text comes from the term.
    for (auto [name, term, from] : {std::tuple{"Experience", "HudExperience", 0.f},
                                    std::tuple{"Gold", "HudGold", 0.33f}, std::tuple{"Cash", "HudCash", 0.66f}})
        content::Localize(
            LabelAt(amounts, std::string(name) + "Caption", "", t.captionSize - 3, t.textMuted, {from, 0},
                    {from + 0.33f, 0}, {0, -4}, {0, 16}, TextAnchor::MiddleCenter, engine::FontStyle::Normal),
            term);
    popup.expTextStatus =
        &LabelAt(*done.content, "Booster", "", t.captionSize, t.textMuted, {0, 1}, {1, 1}, {0, -92}, {0, 20});
    popup.expRatioText =
        &LabelAt(*done.content, "XpRatio", "", t.captionSize, t.text, {0, 1}, {1, 1}, {0, -116}, {0, 20});
    kit::ButtonParts close = kit::Button(*done.content, "CLOSE", kit::ButtonStyle::Secondary);
    content::Localize(*close.label, "HudClose");
    kit::Place(RootOf(close), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {200, t.buttonHeight});
    close.button->onClick.Add(&popup, &frontend::DidNotClaimBonusPopup::OnCloseButtonClick);
    done.root->SetActive(false);
    // Both steps start hidden inside the hidden overlay, so switching on the overlay alone shows
    // just the dimmed background. The popup's component has to choose the step.
    offer.root->SetActive(false);
    board.didNotClaimBonusPopup = &popup;
}

// --- the menu hub's double-reward panels ----------------------------------------------------------

/// The no-video popup every rewarded-video offer falls back on.
frontend::VideoNotAvailablePopup& BuildVideoNotAvailablePopup(RectTransform& screen) {
    const kit::UiTheme& t = Theme();
    RectTransform& overlay = kit::Node(screen, "VideoNotAvailablePopup");
    overlay.Stretch();
    overlay.Object().SetActive(false);
    kit::AddImage(overlay.Object(), kit::UiSprites::Current().solid, t.dim);
    auto& popup = overlay.Object().AddComponent<frontend::VideoNotAvailablePopup>();
    kit::PanelParts p = kit::Panel(overlay, "NO VIDEO RIGHT NOW");
    content::Localize(*p.title, "HudNoVideoTitle");
    kit::Place(*p.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {520, 280});
    content::Localize(
        LabelAt(*p.content, "Message", "No video is ready yet. Try again in a moment.", t.bodySize, t.text, {0, 1},
                {1, 1}, {0, -30}, {0, 56}, TextAnchor::MiddleCenter, engine::FontStyle::Normal),
        "HudNoVideoText");
    // The button gets no label of its own, because two texts are laid over it: the word and the
    // waiting time.
    kit::ButtonParts retry = kit::Button(*p.content, "", kit::ButtonStyle::Primary);
    kit::Place(RootOf(retry), {0, 0}, {0.5f, 0}, {0.5f, 0}, {-t.spaceS, 0}, {-t.spaceM, t.buttonHeight});
    retry.root->SetName("RetryButton");
    RectTransform& retryRoot = RootOf(retry);
    popup.retryButtontext = &content::Localize(
        kit::Label(retryRoot, "RETRY", t.bodySize, t.accentText, TextAnchor::MiddleCenter, engine::FontStyle::Bold),
        "HudRetry");
    popup.timerText =
        &kit::Label(retryRoot, "00:30", t.bodySize, t.accentText, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // The word and the timer fill the same button, so one of them has to be hidden at any time.
    // The word is the one that shows first.
    popup.timerText->Object().SetActive(false);
    retry.button->onClick.Add(&popup, &frontend::VideoNotAvailablePopup::OnRetryButtonClicked);
    kit::ButtonParts leave = kit::Button(*p.content, "LEAVE", kit::ButtonStyle::Secondary);
    content::Localize(*leave.label, "HudLeave");
    kit::Place(RootOf(leave), {0.5f, 0}, {1, 0}, {0.5f, 0}, {t.spaceS, 0}, {-t.spaceM, t.buttonHeight});
    leave.button->onClick.Add(&popup, &frontend::VideoNotAvailablePopup::OnLeaveButtonClicked);
    return popup;
}

/// An amount with its icon, inside `parent` between the two shares.
engine::Text& Amount(RectTransform& parent, const std::string& name, char32_t icon, Color colour, float from, float to,
                     engine::Image** iconImage = nullptr) {
    const kit::UiTheme& t = Theme();
    RectTransform& cell = At(parent, name, {from, 0}, {to, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform& iconRect = At(cell, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {24, 24});
    // An invisible image that gives the panel something to hold on to, since the visible icon is a
    // text glyph. The glyph is its child, so hiding the image's object hides the icon. Callers
    // that pass no pointer get the glyph alone.
    if (iconImage) *iconImage = &Fill(iconRect, kit::UiSprites::Current().solid, Color::Clear());
    kit::Label(iconRect, kit::IconText(icon), 20, colour, TextAnchor::MiddleCenter).raycastTarget = false;
    // Begins 28 from the left, past the 24 wide icon, and runs to the cell's right edge: 28
    // narrower and moved by half of that.
    RectTransform& valueRect = At(cell, "Value", {0, 0}, {1, 1}, {0.5f, 0.5f}, {14, 0}, {-28, 0});
    engine::Text& value =
        kit::Label(valueRect, "0", t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    value.raycastTarget = false;
    return value;
}

frontend::TwoXPrefab& ClaimRowTemplate(RectTransform& parent) {
    const kit::UiTheme& t = Theme();
    RectTransform& row = kit::Node(parent, "TwoXPrefab");
    row.Object().SetActive(false);
    kit::Size(row, -1, t.rowHeight);
    Fill(row, kit::UiSprites::Current().row, t.surfaceRaised);
    auto& p = row.Object().AddComponent<frontend::TwoXPrefab>();
    p.eventName =
        &Cell(row, "EventName", "", 0.02f, 0.32f, t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    p.cashText = &Amount(row, "Cash", Icon::Cash, t.success, 0.33f, 0.46f);
    p.goldText = &Amount(row, "Gold", Icon::Coin, t.gold, 0.46f, 0.58f);
    // Amount reports the icon through a plain pointer, while the row keeps references of its own
    // type, so the two pass through these locals. Diamonds and experience have one; cash and gold
    // do not.
    engine::Image* diamond = nullptr;
    engine::Image* exp = nullptr;
    p.diamondText = &Amount(row, "Diamond", Icon::Diamond, Color::Hex(0x7cc7ff), 0.58f, 0.68f, &diamond);
    p.expText = &Amount(row, "Exp", Icon::Star, t.accent, 0.68f, 0.8f, &exp);
    p.diamondImage = diamond;
    p.expImage = exp;
    kit::ButtonParts claim = kit::Button(row, "2X", kit::ButtonStyle::Primary, Icon::Play);
    kit::Place(RootOf(claim), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceS, 0}, {110, t.rowHeight - 14});
    claim.button->onClick.Add(&p, &frontend::TwoXPrefab::On2XClaimButtonClicked);
    return p;
}

::hud::TwoXBonusPanel& BuildTwoXBonusPanel(RectTransform& screen, engine::Pool& pool) {
    const kit::UiTheme& t = Theme();
    RectTransform& overlay = kit::Node(screen, "TwoXBonusPanel");
    overlay.Stretch();
    overlay.Object().SetActive(false);
    kit::AddImage(overlay.Object(), kit::UiSprites::Current().solid, t.dim);
    kit::PanelParts p = kit::Panel(overlay, "DOUBLE REWARDS");
    content::Localize(*p.title, "HudDoubleRewards");
    kit::Place(*p.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {880, 600});
    auto& panel = overlay.Object().AddComponent<::hud::TwoXBonusPanel>();
    RectTransform& content = *p.content;

    RectTransform& kinds = At(content, "Kinds", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.buttonHeight});
    // Each entry joins a button's term to the method it calls. The index goes on to decide the
    // position in the row and, through `made`, the panel's field, so reordering the entries means
    // changing the three assignments after the loop.
    const std::array<std::pair<const char*, void (::hud::TwoXBonusPanel::*)()>, 3> buttons{
        std::pair{"HudRounds", &::hud::TwoXBonusPanel::OnRoundCompeleteClicked},
        std::pair{"HudMissions", &::hud::TwoXBonusPanel::OnMissionCompeleteClicked},
        std::pair{"HudLevelUps", &::hud::TwoXBonusPanel::OnLevelUpgradeClicked}};
    std::array<engine::Button*, 3> made{};
    for (int i = 0; i < 3; ++i) {
        kit::ButtonParts b =
            kit::Button(kinds, engine::Device::Current().Texts().Get(buttons[i].first), kit::ButtonStyle::Secondary);
        content::Localize(*b.label, buttons[i].first);
        // Cuts the width into equal thirds. The division is by 3.f because whole numbers would
        // give 0 for each left edge.
        kit::Place(RootOf(b), {i / 3.f, 0}, {(i + 1) / 3.f, 1}, {0.5f, 0.5f}, {}, {-t.spaceS, 0});
        engine::Ref<::hud::TwoXBonusPanel> ref(panel);
        // The method comes out of the table, so it is called through a pointer to member. The
        // reference is tested first: should the panel be gone, a press does nothing.
        b.button->onClick.Add(&panel, [ref, method = buttons[i].second] {
            if (ref) (ref.Get()->*method)();
        });
        made[i] = b.button;
    }
    panel.roundCompleteButton = made[0];
    panel.missionCompleteButton = made[1];
    panel.levelUpgradeButton = made[2];

    // Less high than the window by the row of kinds and 112 more, and moved up 12, so that 24 more
    // are left free below than above: the totals and the back button stand there.
    RectTransform& listArea = At(content, "Claims", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 12}, {0, -t.buttonHeight - 112});
    kit::ListParts list = kit::List(listArea);
    panel.scrollRect = list.scroll;
    panel.twoXPrefab = &ClaimRowTemplate(content);
    // A pool that knows the name already keeps the template it has. Adding the name once is
    // enough, since rows are asked for by it.
    if (!pool.HasItem("TwoXPrefab")) pool.AddItem("TwoXPrefab", panel.twoXPrefab->Object());

    RectTransform& totals = At(content, "TotalReward", {0, 0}, {1, 0}, {0.5f, 0}, {0, 56}, {0, 40});
    Fill(totals, kit::UiSprites::Current().row, t.background.WithAlpha(0.7f));
    content::Localize(LabelAt(totals, "Caption", "TOTAL", t.captionSize, t.textMuted, {0, 0}, {0.15f, 1}), "HudTotal");
    engine::Image* diamondIcon = nullptr;
    engine::Image* expIcon = nullptr;
    panel.cashText = &Amount(totals, "Cash", Icon::Cash, t.success, 0.18f, 0.38f);
    panel.goldText = &Amount(totals, "Gold", Icon::Coin, t.gold, 0.38f, 0.58f);
    panel.diamondText = &Amount(totals, "Diamond", Icon::Diamond, Color::Hex(0x7cc7ff), 0.58f, 0.78f, &diamondIcon);
    panel.expText = &Amount(totals, "Exp", Icon::Star, t.accent, 0.78f, 0.98f, &expIcon);
    panel.diamondImage = diamondIcon;
    panel.expImage = expIcon;
    panel.totelRewardObject = &totals.Object();
    // Lies within the band of the totals, 61 to 91 inside 56 to 96, so the two are meant to take
    // turns: the sum when there are claims, this line when there are none. The field holds the
    // object and not the text, since it is just shown or hidden.
    panel.nothingToClaimText = &content::Localize(LabelAt(content, "NothingToClaim", "Nothing to claim here yet",
                                                          t.bodySize, t.textMuted, {0, 0}, {1, 0}, {0, 76}, {0, 30},
                                                          TextAnchor::MiddleCenter, engine::FontStyle::Normal),
                                                  "HudNothingToClaim")
                                    .Object();

    kit::ButtonParts back = kit::Button(content, "BACK", kit::ButtonStyle::Secondary);
    content::Localize(*back.label, "HudBack");
    kit::Place(RootOf(back), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {220, t.buttonHeight - 6});
    back.button->onClick.Add(&panel, &::hud::TwoXBonusPanel::OnBackButtonClicked);

    // What a claim paid.
    RectTransform& after = kit::Node(overlay, "AfterClaimPopup");
    // Made after the claims window and filling the overlay, so it lies above the window, and its
    // own dimming keeps presses from the rows until it is closed.
    after.Stretch();
    kit::AddImage(after.Object(), kit::UiSprites::Current().solid, t.dim);
    kit::PanelParts ap = kit::Panel(after, "YOU GOT");
    content::Localize(*ap.title, "HudYouGot");
    kit::Place(*ap.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {460, 320});
    RectTransform& lines = kit::Column(*ap.content, "Lines", t.spaceXS, TextAnchor::UpperCenter);
    lines.Stretch();
    // Raises the bottom of the column by the height of the button and a small space, so the lines
    // do not run into OK.
    lines.SetOffsetMin({0, t.buttonHeight + t.spaceS});
    // Builds one line of the receipt and returns its amount. The invisible image is made in each
    // case but handed out just to callers that ask for it, which here are diamonds and experience.
    auto line = [&](const char* name, char32_t icon, Color colour, engine::Image** iconImage) {
        RectTransform& row = kit::Row(lines, name, t.spaceS, TextAnchor::MiddleCenter);
        kit::Size(row, -1, t.headingSize * 1.5f);
        RectTransform& mark = kit::Node(row, "Icon");
        kit::Size(mark, 28, 28);
        engine::Image& image = Fill(mark, kit::UiSprites::Current().solid, Color::Clear());
        kit::Label(mark, kit::IconText(icon), 22, colour, TextAnchor::MiddleCenter).raycastTarget = false;
        if (iconImage) *iconImage = &image;
        return &kit::FittedLabel(row, "0", t.headingSize - 2, colour, engine::FontStyle::Bold);
    };
    engine::Image* popupDiamondIcon = nullptr;
    engine::Image* popupExpIcon = nullptr;
    panel.popupCash = line("Cash", Icon::Cash, t.success, nullptr);
    panel.popupGold = line("Gold", Icon::Coin, t.gold, nullptr);
    panel.popupDiamond = line("Diamond", Icon::Diamond, Color::Hex(0x7cc7ff), &popupDiamondIcon);
    panel.popupExp = line("Exp", Icon::Star, t.accent, &popupExpIcon);
    panel.popupDiamondImage = popupDiamondIcon;
    panel.popupExpImage = popupExpIcon;
    kit::ButtonParts ok = kit::Button(*ap.content, "OK", kit::ButtonStyle::Primary);
    content::Localize(*ok.label, "HudOk");
    kit::Place(RootOf(ok), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {180, t.buttonHeight});
    // The listener keeps a reference that can be tested, so pressing OK after the popup has been
    // destroyed does no harm. Closing hides the popup alone; the claims window stays open
    // underneath.
    engine::Ref<SceneObject> afterRef(after.Object());
    ok.button->onClick.Add(&panel, [afterRef] {
        if (afterRef) afterRef->SetActive(false);
    });
    after.Object().SetActive(false);
    panel.afterClaimPopup = &after.Object();
    return panel;
}

}  // namespace

// Builds the whole board under `hud.scoreboardRoot` and fills in the panel's fields. The panel,
// both roots and the menu manager have to be set in `hud` beforehand, as they are used without a
// test. Pictures, sounds and the pool come first; the parts follow in drawing order, later ones
// above earlier ones.
void BuildScoreboard(MatchHud& hud) {
    RegisterPictures();
    RegisterScoreboardSounds();
    engine::Pool& pool = EnsureUiServices();
    const kit::UiTheme& t = Theme();
    ::hud::ScoreboardPanel& board = *hud.scoreboard;
    RectTransform& root = *hud.scoreboardRoot;

    // The backdrop covers the match and takes every press meant for it.
    RectTransform& backdrop = kit::Node(root, "Background");
    board.backgroundImage = &kit::AddImage(backdrop.Object(), nullptr, t.background);
    // Replaces the theme's colour given a line earlier. White leaves the backdrop picture's
    // colours as they are, where any other colour would tint it.
    board.backgroundImage->color = Color::White();

    BuildTopBar(hud, root, board);
    // The round's result heads the screen in large letters: a win in the accent, any other end plain.
    const float band = kHeadingBand;
    // The four headings share one box in the middle of the band, 64 high in 72, so 4 stay free
    // above and below.
    const Vector2 headingAt{0, -t.topBarHeight - band / 2}, headingBox{0, band - 8};
    board.victoryText = &content::Localize(
        LabelAt(root, "VictoryText", "VICTORY", kHeadingSize, t.accent, {0, 1}, {1, 1}, headingAt, headingBox),
        "HudVictory");
    board.roundCompleteText = &content::Localize(LabelAt(root, "RoundCompleteText", "ROUND COMPLETE", kHeadingSize,
                                                         t.text, {0, 1}, {1, 1}, headingAt, headingBox),
                                                 "HudRoundComplete");
    // Team rounds: the same band says whether the local player's team won or lost.
    board.jitiGyaNUMathalu = &content::Localize(
        LabelAt(root, "TeamWonText", "VICTORY", kHeadingSize, t.accent, {0, 1}, {1, 1}, headingAt, headingBox),
        "HudVictory");
    board.hariGyaNuMathalu = &content::Localize(
        LabelAt(root, "TeamLostText", "DEFEAT", kHeadingSize, t.danger, {0, 1}, {1, 1}, headingAt, headingBox),
        "HudDefeat");
    // The free-for-all opening shows one of the first two, a team round one of the others.
    for (engine::Text* heading : {board.victoryText.Get(), board.roundCompleteText.Get(), board.jitiGyaNUMathalu.Get(),
                                  board.hariGyaNuMathalu.Get()}) {
        // The letters may shrink from 54 to 28 so that a long translation still fits on one line.
        // The headings lie on top of each other, so each is hidden until the panel picks one.
        OneLineShrinking(*heading, 28);
        heading->Object().SetActive(false);
    }
    // Keeps 196 free at the bottom for the reward strip, and the top bar and the heading band at
    // the top. The offset is half the difference: with a bar of 64 the top takes 136, the height
    // shrinks by 332 and the area moves up 30, leaving 196 below and 136 above.
    RectTransform& area = At(root, "Boards", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (196 - (t.topBarHeight + band)) / 2.f},
                             {-2 * t.spaceL, -(t.topBarHeight + band) - 196});
    BuildViews(area, board);
    BuildBottomStrip(root, board);
    BuildLevelUpBanner(root, board);
    BuildDidNotClaimPopup(root, board);

    // The row template waits, hidden, beside the boards; the death screen finds it in the pool too.
    board.scoreboardPrefab = &RowTemplate(root);
    // The first template stays in the pool if the name is taken, so a second build does not
    // replace it.
    if (!pool.HasItem("ScoreboardPlayer")) pool.AddItem("ScoreboardPlayer", board.scoreboardPrefab->Object());

    // The menu hub's double-reward panels share the board's screen, above the board whose button
    // opens them; the no-video popup comes last, over the claims panel whose rows open it.
    frontend::MainMenuManager& menu = *hud.menu;
    menu.twoXBonusPanel = &BuildTwoXBonusPanel(*hud.scoreboardScreen.root, pool);
    menu.videoNotAvailablePopup = &BuildVideoNotAvailablePopup(*hud.scoreboardScreen.root);
}

// Adds the two sounds of the round's end under the names by which they are played. It can be
// called more than once, as names that are in the library already are passed over.
void RegisterScoreboardSounds() {
    engine::AudioLibrary& library = engine::AudioPlayer::Current().Library();
    auto put = [&library](const char* id, synth::Signal (*make)(), float volume) {
        // A sound registered earlier under this name is kept, so one supplied elsewhere wins over
        // the generated one.
        if (library.Find(id)) return;
        engine::AudioItem item;
        item.id = id;
        // The function that makes the sound is handed over, not its result, so the rendering with
        // its filters and reverb is put off until the sound is first needed.
        item.clips = {synth::ToClipOnFirstUse(make, id)};
        item.volume = volume;
        library.Add(std::move(item));
    };
    put("Gold & Cash", &CoinSound, 0.7f);
    put("Round Complete", &RoundCompleteSound, 0.85f);
}

}  // namespace content::matchhud
