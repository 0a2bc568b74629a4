// The loading panel, its event register and the menu's start chain.

#include "content/menu/loading_content.h"

#include <algorithm>
#include <cmath>

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/audio/audio_player.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/synth.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_event_register.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/services/update_checker.h"

namespace content::menu {

namespace kit = engine::kit;
namespace synth = engine::synth;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

const kit::UiTheme& Theme() { return kit::UiTheme::Current(); }

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

/// A picture painted pixel by pixel from a coverage function of the point (y down, 0..1 units).
template <class F>
std::shared_ptr<engine::Texture> Paint(int size, F&& colourAt) {
    auto texture = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            texture->SetPixel(x, size - 1 - y, colourAt(u, v, 1.f / size));
        }
    texture->Apply();
    return texture;
}

/// The six looks of the emblem: a ring, a notched shield inside and a mark at its heart.
struct EmblemLook {
    unsigned ring, shield, mark;
    int points;  ///< of the star at the heart; 0 draws cross hairs
};
constexpr EmblemLook kLooks[] = {
    {0xff9f1c, 0x262e3a, 0xff9f1c, 0}, {0xe5484d, 0x262e3a, 0xf4f6f8, 5}, {0x3ecf7a, 0x1a2029, 0x3ecf7a, 0},
    {0xf7c948, 0x262e3a, 0xf7c948, 4}, {0x6aa6ff, 0x1a2029, 0xf4f6f8, 6}, {0xff9f1c, 0x1a2029, 0xf4f6f8, 3},
};

float StarDistance(float x, float y, int points, float outer, float inner) {
    // The distance-like value of a star: negative inside, by the polar radius of its outline.
    const float angle = std::atan2(x, -y);
    const float sector = 2 * 3.14159265f / points;
    float a = std::fmod(angle + 10 * sector, sector) / sector;  // 0..1 across one point
    a = std::abs(a - 0.5f) * 2;                                 // 1 at the tip, 0 between
    const float radius = inner + (outer - inner) * std::pow(a, 2.2f);
    return std::sqrt(x * x + y * y) - radius;
}

std::shared_ptr<engine::Texture> EmblemPicture(int variant, int size) {
    const EmblemLook look = kLooks[std::clamp(variant, 0, 5)];
    const Color ring = Color::Hex(look.ring), shield = Color::Hex(look.shield), mark = Color::Hex(look.mark);
    return Paint(size, [&](float u, float v, float px) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float r = std::sqrt(x * x + y * y);
        Color out = Color::Clear();
        auto over = [&out](Color c, float cover) {
            cover = std::clamp(cover, 0.f, 1.f) * c.a;
            if (cover <= 0) return;
            const float a = cover + out.a * (1 - cover);
            out = {(c.r * cover + out.r * out.a * (1 - cover)) / a, (c.g * cover + out.g * out.a * (1 - cover)) / a,
                   (c.b * cover + out.b * out.a * (1 - cover)) / a, a};
        };
        // The outer ring with four notches at the compass points.
        const float ringCover = 1 - Smooth(0.035f - px, 0.035f + px, std::abs(r - 0.43f));
        const float notch = std::min(std::abs(x), std::abs(y)) < 0.018f ? 0.f : 1.f;
        over(ring, ringCover * notch);
        // The shield: a rounded square turned on its corner, with a light top edge.
        const float d = (std::abs(x) + std::abs(y)) - 0.30f;
        over(shield, 1 - Smooth(-px, px, d));
        over(kit::Lighten(ring, 0.1f), (1 - Smooth(-px, px, std::abs(d + 0.012f) - 0.008f)) * (y < 0 ? 1.f : 0.45f));
        // The heart of the emblem.
        if (look.points == 0) {
            const float bar = std::min(std::abs(x), std::abs(y));
            const float reach = std::max(std::abs(x), std::abs(y));
            over(mark, (1 - Smooth(0.014f - px, 0.014f + px, bar)) * (reach < 0.2f && reach > 0.06f ? 1.f : 0.f));
            over(mark, 1 - Smooth(0.03f - px, 0.03f + px, r));
        } else {
            over(mark, 1 - Smooth(-px, px, StarDistance(x, y, look.points, 0.17f, 0.075f)));
        }
        return out;
    });
}

/// A loader ring: an arc of `sweep` degrees, thick `thickness` (0..0.5 of the picture).
std::shared_ptr<engine::Texture> RingPicture(int size, float radius, float thickness, float sweep, Color colour) {
    return Paint(size, [=](float u, float v, float px) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float r = std::sqrt(x * x + y * y);
        const float angle = std::atan2(x, -y) * 180 / 3.14159265f + 180;  // 0..360 from the bottom
        const float cover = 1 - Smooth(thickness / 2 - px, thickness / 2 + px, std::abs(r - radius));
        // The arc fades in along its length, so the swing reads as motion.
        const float along = angle <= sweep ? 0.35f + 0.65f * angle / sweep : 0.f;
        Color c = colour;
        c.a *= cover * along;
        return c;
    });
}

synth::Signal LoadingMusic() {
    // A slow, warm pad over a soft pulse: four chords of four seconds, looped.
    synth::Rng rng(9);
    synth::Signal s = synth::Silence(16);
    const float chords[4][3] = {{110, 164.8f, 220}, {98, 146.8f, 196}, {87.3f, 130.8f, 174.6f}, {98, 146.8f, 233.1f}};
    for (int c = 0; c < 4; ++c) {
        for (float hz : chords[c]) {
            synth::Tone pad;
            pad.wave = synth::Wave::Triangle;
            pad.startHz = hz;
            pad.envelope = {.attack = 0.8f, .decay = 0.4f, .sustain = 0.7f, .hold = 2.2f, .release = 0.6f};
            pad.gain = 0.22f;
            synth::Mix(s, synth::Render(pad, rng), 1, 4.f * c);
        }
        for (int beat = 0; beat < 8; ++beat) {
            synth::Tone pulse;
            pulse.wave = synth::Wave::Sine;
            pulse.startHz = chords[c][0] / 2;
            pulse.endHz = chords[c][0] / 2.6f;
            pulse.envelope = {.attack = 0.005f, .decay = 0.28f};
            pulse.gain = 0.35f;
            synth::Mix(s, synth::Render(pulse, rng), 1, 4.f * c + 0.5f * beat);
        }
    }
    synth::LowPass(s, 1800);
    synth::Reverb(s, 0.7f, 0.35f);
    synth::Fade(s, 0.05f, 0.05f);
    synth::Normalize(s, 0.6f);
    return s;
}

}  // namespace

std::shared_ptr<engine::Sprite> EmblemSprite(int variant, int size) {
    return kit::SpriteOf(EmblemPicture(variant, size));
}

void RegisterLoadingAssets(engine::Device& device) {
    engine::Resources& assets = device.Assets();
    for (int i = 0; i < 6; ++i) {
        const std::string path = std::string("Logo/") + kLoadingLogos[i];
        if (!assets.Exists(path))
            assets.Register(path, [i]() -> std::shared_ptr<engine::Asset> { return EmblemSprite(i, 256); });
    }
    engine::AudioLibrary& library = engine::AudioPlayer::Current().Library();
    if (!library.Find("Loading Music")) {
        engine::AudioItem item;
        item.id = "Loading Music";
        item.category = "Music";
        item.clips = {synth::ToClipOnFirstUse(LoadingMusic, "Loading Music")};
        item.volume = 0.6f;
        item.loop = true;
        library.Add(std::move(item));
    }
}

frontend::LoadingPanel& BuildLoadingPanel(RectTransform& parent) {
    const kit::UiTheme& t = Theme();
    RegisterLoadingAssets(engine::Device::Current());

    RectTransform& root = kit::Node(parent, "LoadingPanel");
    root.Object().SetActive(false);
    auto& panel = root.Object().AddComponent<frontend::LoadingPanel>();
    // While it shows, the keys cannot press the hidden screens under it; the popups over it keep them.
    root.Object().AddComponent<engine::ModalKeys>().coversOnly = true;

    // The backdrop: a slate gradient that takes every press, a large faint emblem and the edges
    // darkened. The gradient is the panel's background picture; hiding releases it and the slate
    // colour stays.
    auto& background =
        kit::AddImage(root.Object(), kit::SpriteOf(kit::Gradient(8, 256, Color::White(), Color{0.55f, 0.6f, 0.68f, 1})),
                      kit::Lighten(t.background, 0.08f));
    background.raycastTarget = true;
    panel.loadingBackgroundImage = &background;

    RectTransform& watermark =
        kit::Place(kit::Node(root, "Watermark"), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-120, 40}, {620, 620});
    kit::AddImage(watermark.Object(), EmblemSprite(0, 256), Color{1, 1, 1, 0.05f}).raycastTarget = false;
    kit::AddImage(kit::Node(root, "Edges").Object(), kit::UiSprites::Current().vignette, Color{0, 0, 0, 0.7f})
        .raycastTarget = false;
    RectTransform& band = kit::Place(kit::Node(root, "TipBand"), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 132});
    kit::AddImage(band.Object(), kit::SpriteOf(kit::Gradient(8, 64, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.75f})),
                  Color::White())
        .raycastTarget = false;
    RectTransform& accent = kit::Place(kit::Node(band, "Accent"), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2});
    kit::AddImage(accent.Object(), kit::UiSprites::Current().solid, t.accent.WithAlpha(0.55f)).raycastTarget = false;

    // The logos of the loading sets 7 to 12, one shown at a time, above the title.
    RectTransform& logos =
        kit::Place(kit::Node(root, "Logos"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {220, 220});
    for (const char* name : kLoadingLogos) {
        RectTransform& logo = kit::Node(logos, name);
        auto& image = kit::AddImage(logo.Object(), nullptr, Color::White());
        image.preserveAspect = true;
        image.raycastTarget = false;
        logo.Object().SetActive(false);
        panel.loadingScreenLogo.emplace_back(&image);
    }
    RectTransform& title =
        kit::Place(kit::Node(root, "Title"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -50}, {900, 64});
    TermLabel(title, "GameTitle", 52, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& subtitle =
        kit::Place(kit::Node(root, "Subtitle"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -114}, {900, 30});
    TermLabel(subtitle, "LoadingTitle", t.bodySize, t.accent, engine::TextAnchor::MiddleCenter);

    // The rings, bottom left, swinging against each other.
    RectTransform& loader = kit::Place(kit::Node(band, "Loader"), {0, 0}, {0, 0}, {0.5f, 0.5f}, {84, 62}, {92, 92});
    struct RingLook {
        const char* name;
        float radius, thickness, sweep;
        Color colour;
    };
    const RingLook rings[] = {{"OuterRing", 0.44f, 0.07f, 270, t.accent},
                              {"MiddleRing", 0.32f, 0.06f, 220, t.text.WithAlpha(0.85f)},
                              {"InnerRing", 0.2f, 0.06f, 300, kit::Lighten(t.accent, 0.3f)}};
    engine::Image* ringImages[3] = {};
    for (int i = 0; i < 3; ++i) {
        RectTransform& ring = kit::Node(loader, rings[i].name);
        ringImages[i] = &kit::AddImage(
            ring.Object(),
            kit::SpriteOf(RingPicture(128, rings[i].radius, rings[i].thickness, rings[i].sweep, Color::White())),
            rings[i].colour);
        ringImages[i]->raycastTarget = false;
    }
    panel.lowerLoaderImages.outerImage = ringImages[0];
    panel.lowerLoaderImages.middelImage = ringImages[1];
    panel.lowerLoaderImages.innerImage = ringImages[2];

    // The tip, beside the rings, over the rest of the band.
    RectTransform& tip = kit::Place(kit::Node(band, "Tip"), {0, 0}, {1, 0}, {0, 0.5f}, {156, 62}, {-156 - 48, 84});
    engine::Text& tipText = kit::Label(tip, "", t.bodySize, t.text, engine::TextAnchor::MiddleLeft);
    tipText.Object().SetName("TipText");
    panel.lowerLoaderImages.text = &tipText;

    // The version and the server region, top right.
    RectTransform& info =
        kit::Place(kit::Node(root, "Info"), {1, 1}, {1, 1}, {1, 1}, {-t.spaceL, -t.spaceL}, {360, 56});
    auto line = [&](const char* name, const char* term, float y, engine::Ref<engine::Text>& value) -> engine::Text& {
        RectTransform& row = kit::Place(kit::Node(info, name), {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, 26});
        RectTransform& left = kit::Place(kit::Node(row, "Title"), {0, 0}, {0.62f, 1}, {0, 0.5f}, {}, {});
        engine::Text& caption = TermLabel(left, term, t.captionSize, t.textMuted, engine::TextAnchor::MiddleRight);
        RectTransform& right = kit::Place(kit::Node(row, "Value"), {0.62f, 0}, {1, 1}, {0, 0.5f}, {}, {});
        engine::Text& shown = kit::Label(right, "", t.captionSize, t.text, engine::TextAnchor::MiddleLeft);
        shown.Object().SetName(std::string(name) + "Text");
        value = &shown;
        return caption;
    };
    line("Version", "VersionTitle", 0, panel.upperVersionText);
    engine::Text& serverTitle = line("Server", "ServerTitle", -28, panel.serverText);
    panel.serverTitleText = &serverTitle;
    return panel;
}

void EnsureScreenFader(bool kept) {
    if (foundation::ScreenFader::Instance.Get().Get()) return;
    kit::UiScreen screen = kit::Screen(kept ? "ScreenFader" : "StartUpScreenFader", 100);
    if (kept) engine::DontDestroyOnLoad(*screen.object);
    RectTransform& cover = kit::Node(*screen.root, "Fade");
    auto& image = kit::AddImage(cover.Object(), kit::UiSprites::Current().solid, Color{0, 0, 0, 0});
    image.raycastTarget = true;
    // A fade covers a change of screens: what it covers takes no presses, and no keys either (an
    // Escape under the fade of a road out of the menu would press the back of the screen it
    // leaves, and end the road half-taken).
    cover.Object().AddComponent<engine::ModalKeys>().coversOnly = true;
    cover.Object().SetActive(false);
    auto& fader = screen.object->AddComponent<foundation::ScreenFader>();
    fader.fadeInOutImage = &image;
}

void BuildLoadingScreen(MenuUi& ui) {
    // The panel sits above the screens and below the popups, so the update notice shows over it.
    RectTransform& holder = kit::Node(*ui.screen.root, "LoadingScreen");
    if (ui.popupsRoot) holder.GetTransform().SetSiblingIndex(ui.popupsRoot->GetTransform().GetSiblingIndex());
    ui.root->loadingPanel = &BuildLoadingPanel(holder);
    ui.root->Object().AddComponent<frontend::StartScreenUIEventRegister>();

    // The remote configuration the version check reads: made once, its defaults installed at once
    // (with no server its fetch fails and the defaults stay).
    if (!services::UpdateChecker::Instance.Get().Get()) {
        auto& object = engine::SceneObject::Create("UpdateChecker");
        engine::DontDestroyOnLoad(object);
        object.AddComponent<services::UpdateChecker>().GetRemoteData();
    }

    // The start chain, inactive with the rest of the menu until the whole tree is built.
    auto& chainObject = engine::SceneObject::Create("StartGameUI", &ui.root->GetTransform());
    auto& inputs = engine::SceneObject::Create("StandaloneInput", &chainObject.GetTransform());
    auto& touch = engine::SceneObject::Create("TouchInput", &chainObject.GetTransform());
    touch.SetActive(false);
    ui.startChain = &chainObject.AddComponent<frontend::StartGameUI>();
    ui.startChain->standardEventSystem = &inputs;
    ui.startChain->touchEventSystem = &touch;
}

}  // namespace content::menu
