// The tutorial's own screen and the scoreboard overlays of its end (see tutorial_hud.h).
//
// The controls sit where the match HUD has them (look pad under everything on the right, stick
// bottom left, fire bottom right, the grenade beside it, the pickup menu below the crosshair), so
// that what the lessons teach is what the player meets in the next match. The instruction panels
// fill the screen without taking input: a banner at the top and, for the lessons about a control,
// a pulsing ring or a moving hand over that control.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/hud/match_hud.h"
#include "content/terms.h"
#include "content/tutorial/tutorial_hud.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/bots/tutorial.h"
#include "game/bots/tutorial_markers.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"

namespace content::tutorial {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
namespace kit = engine::kit;
namespace Cn = foundation::Constants;

namespace {

// Glyphs of the icon font.
constexpr char32_t kFireIcon = 0xF4FE;
constexpr char32_t kTargetArrowIcon = 0xF13C;  ///< double chevron down
constexpr char32_t kLeftIcon = 0xF13D;
constexpr char32_t kRightIcon = 0xF13E;
constexpr char32_t kHandIcon = 0xF2C7;  ///< a hand pointing right
constexpr const char* kIconFamily = "Material Design Icons";

constexpr int kPanels = 11;
/// The lesson each panel belongs to, counted from 1. A lesson's later panels share its number:
/// a player may finish the lesson before they show (kill the first enemy before aiming holds him,
/// the second before the grenade panel, walk round the first zone), and the count then goes on
/// without a gap.
constexpr std::array<int, kPanels> kLessonOf{1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
constexpr int kLessons = kLessonOf.back();
/// Narrow enough to clear the minimap on a 4:3 screen, whose canvas is 960 units wide.
constexpr float kBannerWidth = 560;
constexpr const char* kTwoXOverlay = "TutorialTwoXOverlay";
constexpr const char* kNextOverlay = "TutorialNextOverlay";
/// The overlays' card starts this share of the screen's width from the left: right of the
/// scoreboard's rewards at every screen shape.
constexpr float kCardLeft = 0.56f;

// Where the controls stand (canvas units from their corner), as on the match HUD.
constexpr Vector2 kStickAt{160, 150};
constexpr float kStickSize = 200;
constexpr Vector2 kFireAt{-150, 260};
constexpr float kFireSize = 128;
constexpr Vector2 kGrenadeAt{-300, 205};
constexpr float kGrenadeSize = 100;
constexpr Vector2 kTakeAt = matchhud::kPickupTakeCentre;
constexpr Vector2 kTakeSize = matchhud::kPickupTakeSize;

const kit::UiTheme& Theme() { return kit::UiTheme::Current(); }

std::shared_ptr<engine::Sprite> Glyph(char32_t icon, int size, Color colour) {
    return kit::SpriteOf(kit::TextIcon(size, kit::IconText(icon), colour, kIconFamily));
}

engine::Image& Picture(RectTransform& rt, const std::shared_ptr<engine::Sprite>& sprite, Color colour) {
    auto& image = kit::AddImage(rt.Object(), sprite, colour);
    image.raycastTarget = false;
    return image;
}

/// A round, see-through disc.
RectTransform& Disc(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 at, float size,
                    Color colour) {
    RectTransform& rt = kit::Node(parent, name);
    kit::Place(rt, anchor, anchor, {0.5f, 0.5f}, at, {size, size});
    kit::AddImage(rt.Object(), kit::UiSprites::Current().badge, colour);
    return rt;
}

/// A caption in the lower part of a control, from `term`.
void Caption(RectTransform& control, const std::string& term, int size) {
    RectTransform& rt = kit::Node(control, "Caption");
    kit::Place(rt, {0, 0.08f}, {1, 0.36f}, {0.5f, 0.5f}, {}, {});
    content::Localize(kit::Label(rt, "", size, Theme().text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold),
                      term)
        .raycastTarget = false;
}

// --- controls ----------------------------------------------------------------------------------

void LookPad(bots::TutorialGamePlay& tutorial, RectTransform& controls) {
    RectTransform& layer = kit::Node(controls, "LookLayer");
    kit::Place(layer, {0.4f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    layer.Object().AddComponent<engine::Canvas>().sortingOrder = -10;  // drawn and hit last
    RectTransform& pad = kit::Node(layer, "LookPad");
    kit::AddImage(pad.Object(), kit::UiSprites::Current().solid, Color::Clear());
    tutorial.rotationJoystick = &pad.Object().AddComponent<engine::LookPad>();
    pad.Object().SetActive(false);
}

void MoveStick(bots::TutorialGamePlay& tutorial, RectTransform& controls) {
    const kit::UiTheme& t = Theme();
    RectTransform& base = Disc(controls, "MoveStick", {0, 0}, kStickAt, kStickSize, t.surface.WithAlpha(0.4f));
    RectTransform& knob = Disc(base, "Knob", {0.5f, 0.5f}, {}, 84, t.text.WithAlpha(0.45f));
    auto& stick = base.Object().AddComponent<engine::MovementStick>();
    stick.knob = &knob;
    stick.movementRange = 60;
    tutorial.movementJoystick = &stick;
    base.Object().SetActive(false);
}

void FireButton(bots::TutorialGamePlay& tutorial, RectTransform& controls) {
    const kit::UiTheme& t = Theme();
    RectTransform& fire =
        Disc(controls, std::string(Cn::CnFireInputString), {1, 0}, kFireAt, kFireSize, t.accent.WithAlpha(0.7f));
    RectTransform& glyph = kit::Node(fire, "Icon");
    kit::Place(glyph, {0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, -5}, {});
    kit::Label(glyph, kit::IconText(kFireIcon), 51, t.text, engine::TextAnchor::MiddleCenter).raycastTarget = false;
    Caption(fire, "HudFire", 19);
    fire.Object().AddComponent<engine::VirtualButton>().buttonName = std::string(Cn::CnFireInputString);
    tutorial.fireButton = fire.Object().GetComponent<engine::Image>();
    fire.Object().SetActive(false);
}

/// The grenade: a tap (or G) gives grenades and throws one from the gun in hand.
void GrenadeButton(bots::TutorialGamePlay& tutorial, RectTransform& controls) {
    const kit::UiTheme& t = Theme();
    RectTransform& rt = Disc(controls, "GrenadeButton", {1, 0}, kGrenadeAt, kGrenadeSize, Color::White());
    RectTransform& pictureRect = kit::Node(rt, "Grenade");
    kit::Place(pictureRect, {0.05f, 0.3f}, {0.95f, 1}, {0.5f, 0.5f}, {}, {});
    Picture(pictureRect, engine::Device::Current().Assets().Load<engine::Sprite>("GunImage/FragGrenade"),
            Color::White())
        .preserveAspect = true;
    Caption(rt, "TutGrenadeKey", 14);
    auto& button = rt.Object().AddComponent<engine::Button>();
    button.targetGraphic = rt.Object().GetComponent<engine::Image>();
    button.colors = t.States(t.surface.WithAlpha(0.75f));
    engine::Ref<bots::TutorialGamePlay> owner(tutorial);
    button.onClick.Add(&tutorial, [owner] {
        if (!owner) return;
        owner->OnGrenadeButtonClick();
        if (frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get(); hub && hub->inGamePlayui)
            hub->inGamePlayui->ThrowGrenadeButtonClicked();
    });
    rt.Object().AddComponent<engine::KeyControl>().controlName = std::string(Cn::CnThrowGrenadeInputString);
    tutorial.grenadeBtn = rt.Object().GetComponent<engine::Image>();
    rt.Object().SetActive(false);
}

/// The match HUD's pickup card, taking the gun through the tutorial.
void PickupMenu(bots::TutorialGamePlay& tutorial, RectTransform& screen) {
    matchhud::PickupCard card = matchhud::BuildPickupCard(screen);
    card.root->AddComponent<engine::CursorFreePanel>();
    card.take->onClick.Add(&tutorial, &bots::TutorialGamePlay::PickupGun);
    tutorial.gunPickupMenu = card.root;
    tutorial.deadPlayerGunImage = card.gunPicture;
    tutorial.deadPlayerNameText = card.ownerName;
}

// --- instruction panels --------------------------------------------------------------------------

/// A bright ring, white so that the image's colour tints it.
std::shared_ptr<engine::Sprite> RingSprite() {
    constexpr int kSize = 128;
    auto texture = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float alpha = std::clamp(1 - std::abs(std::hypot(u, v) - 0.9f) / 0.07f, 0.f, 1.f);
            texture->SetPixel(x, y, {1, 1, 1, alpha});
        }
    texture->Apply();
    return kit::SpriteOf(texture);
}

/// A ring that swells and fades over a control while its lesson is shown; `sprite` gives its shape.
void PulseRing(RectTransform& panel, Vector2 anchor, Vector2 at, Vector2 size,
               const std::shared_ptr<engine::Sprite>& sprite) {
    RectTransform& holder = kit::Node(panel, "Pointer");
    kit::Place(holder, anchor, anchor, {0.5f, 0.5f}, at, size);
    RectTransform& ringRect = kit::Node(holder, "Ring");
    auto& ring = Picture(ringRect, sprite, Theme().accent);
    auto& pulse = holder.Object().AddComponent<bots::TutorialCircleAnimation>();
    pulse.image = &ring;
    pulse.animationDelay = 0.3f;
    pulse.animationSpeed = 0.7f;
    pulse.alphaSpeed = 0.3f;
    pulse.loopDelay = 0.35f;
    pulse.scale = 1.3f;
}

/// A hand that sweeps across the look pad: drag here.
void DragHand(RectTransform& panel) {
    RectTransform& holder = kit::Node(panel, "Pointer");
    kit::Place(holder, {0.68f, 0.62f}, {0.68f, 0.62f}, {0.5f, 0.5f}, {}, {72, 72});
    RectTransform& handRect = kit::Node(holder, "Hand");
    kit::Place(handRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {72, 72});
    auto& hand = Picture(handRect, Glyph(kHandIcon, 128, Color::White()), Color::White().WithAlpha(0.9f));
    auto& sweep = holder.Object().AddComponent<bots::TutorialArrowAnimation>();
    sweep.image = &hand;
    sweep.animationDelay = 0.4f;
    sweep.animationSpeed = 0.9f;
    sweep.startingPosition = {-90, 0, 0};
    sweep.destinationPosition = {90, 0, 0};
}

engine::CanvasGroup& StepPanel(RectTransform& panels, int index) {
    const kit::UiTheme& t = Theme();
    RectTransform& panel = kit::Node(panels, "TutorialStep" + std::to_string(index));
    auto& group = panel.Object().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;  // the controls under it stay usable

    RectTransform& banner = kit::Node(panel, "Banner");
    kit::Place(banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {kBannerWidth, 96});
    Picture(banner, kit::UiSprites::Current().panel, t.surface.WithAlpha(0.9f));
    RectTransform& stripe = kit::Node(banner, "Accent");
    kit::Place(stripe, {0, 0}, {0, 1}, {0, 0.5f}, {6, 0}, {6, -20});
    Picture(stripe, kit::UiSprites::Current().pill, t.accent);
    RectTransform& heading = kit::Node(banner, "Heading");
    kit::Place(heading, {0, 1}, {1, 1}, {0, 1}, {24, -8}, {-110, 22});
    content::Localize(
        kit::Label(heading, "", t.captionSize, t.accent, engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold),
        "TutTraining")
        .raycastTarget = false;
    RectTransform& count = kit::Node(banner, "Count");
    kit::Place(count, {1, 1}, {1, 1}, {1, 1}, {-16, -8}, {80, 22});
    kit::Label(count, std::to_string(kLessonOf[index]) + " / " + std::to_string(kLessons), t.captionSize, t.textMuted,
               engine::TextAnchor::MiddleRight)
        .raycastTarget = false;
    RectTransform& body = kit::Node(banner, "Text");
    kit::Place(body, {0, 0}, {1, 1}, {0.5f, 0.5f}, {9, -10}, {-50, -34});
    content::Localize(kit::Label(body, "", t.bodySize, t.text, engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold),
                      "TutStep" + std::to_string(index))
        .raycastTarget = false;
    panel.Object().SetActive(false);
    return group;
}

void Panels(bots::TutorialGamePlay& tutorial, RectTransform& screen) {
    RectTransform& panels = kit::Node(screen, "TutorialSteps");
    for (int i = 0; i < kPanels; ++i) tutorial.tutorialSteps.emplace_back(&StepPanel(panels, i));
    auto panel = [&](int i) -> RectTransform& { return engine::RectOf(tutorial.tutorialSteps[i]->Object()); };
    const auto ring = RingSprite();
    DragHand(panel(0));
    PulseRing(panel(1), {1, 0}, kFireAt, {kFireSize, kFireSize}, ring);
    DragHand(panel(2));
    PulseRing(panel(3), {1, 0}, kGrenadeAt, {kGrenadeSize, kGrenadeSize}, ring);
    PulseRing(panel(4), {0, 0}, kStickAt, {kStickSize, kStickSize}, ring);
    // Round the pickup menu's button, a rounded outline of its shape.
    PulseRing(
        panel(6), {0.5f, 0.5f}, kTakeAt, kTakeSize + Vector2{12, 12},
        kit::SpriteOf(kit::RoundedRect(2 * static_cast<int>(kTakeSize.x + 12), 2 * static_cast<int>(kTakeSize.y + 12),
                                       16, Color::Clear(), Color::White(), 5)));
}

// --- arrows ------------------------------------------------------------------------------------

void TargetArrow(bots::TutorialGamePlay& tutorial, RectTransform& screen) {
    RectTransform& arrow = kit::Node(screen, "TargetArrow");
    kit::Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {}, {64, 64});
    RectTransform& bobRect = kit::Node(arrow, "Chevron");
    kit::Place(bobRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 64});
    auto& bob = Picture(bobRect, Glyph(kTargetArrowIcon, 112, Theme().accent), Color::White());
    auto& animation = arrow.Object().AddComponent<bots::TutorialArrowAnimation>();
    animation.image = &bob;
    animation.animationDelay = 0;
    animation.animationSpeed = 0.45f;
    // Above the target's name and marker.
    animation.startingPosition = {0, 96, 0};
    animation.destinationPosition = {0, 76, 0};
    tutorial.targetPlayerArrow = &arrow;
    arrow.Object().SetActive(false);
}

/// Three chevrons at a screen edge that swell in turn towards the edge: the target is that way.
RectTransform& EdgeArrow(RectTransform& screen, const std::string& name, bool left) {
    RectTransform& edge = kit::Node(screen, name);
    const Vector2 anchor{left ? 0.f : 1.f, 0.5f};
    kit::Place(edge, anchor, anchor, {0.5f, 0.5f}, {left ? 90.f : -90.f, 0}, {132, 60});
    auto& dots = edge.Object().AddComponent<bots::TutorialDotArrowAnimation>();
    const auto sprite = Glyph(left ? kLeftIcon : kRightIcon, 96, Theme().accent);
    // The first image is the one nearest the edge; the last one swells first.
    for (int i = 0; i < 3; ++i) {
        RectTransform& rt = kit::Node(edge, "Chevron" + std::to_string(i));
        const float x = (static_cast<float>(i) - 1) * 38 * (left ? 1.f : -1.f);
        kit::Place(rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {48, 48});
        dots.image[static_cast<std::size_t>(i)] = &Picture(rt, sprite, Color::White());
    }
    dots.animationDelay = 0;
    dots.animationSpeed = 0.14f;
    dots.loopDelay = 0.3f;
    dots.scale = 1.35f;
    edge.Object().SetActive(false);
    return edge;
}

// --- the scoreboard overlays ----------------------------------------------------------------------

/// An overlay over the scoreboard: a light dim, then a card at the bottom whose first child is its
/// button, and a line of text above the button.
std::unique_ptr<SceneObject> Overlay(const char* name, const char* buttonName, const char* buttonTerm,
                                     const char* hintTerm, char32_t icon) {
    const kit::UiTheme& t = Theme();
    auto root = SceneObject::CreateTemplate(name);
    RectTransform& rt = engine::RectOf(*root);
    kit::Place(rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Over the scoreboard's own buttons, bottom right, clear of the rewards on the left.
    RectTransform& card = kit::Node(rt, "Card");
    kit::Place(card, {kCardLeft, 0}, {1, 0}, {1, 0}, {}, {});
    card.SetOffsetMin({0, 12});
    card.SetOffsetMax({-20, 162});
    kit::ButtonParts button = kit::Button(card, buttonTerm, kit::ButtonStyle::Primary, icon);
    button.root->SetName(buttonName);
    kit::Place(engine::RectOf(*button.root), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {300, t.largeButtonHeight});
    if (button.label) content::Localize(*button.label, buttonTerm);
    auto& body = kit::AddImage(card.Object(), kit::UiSprites::Current().panel, t.surface.WithAlpha(0.94f));
    body.raycastTarget = true;
    RectTransform& hint = kit::Node(card, "Hint");
    kit::Place(hint, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-32, 52});
    content::Localize(kit::Label(hint, "", t.bodySize, t.text, engine::TextAnchor::MiddleCenter), hintTerm)
        .raycastTarget = false;
    // Behind the card, a dim that keeps the scoreboard's own buttons from being pressed.
    auto& dim = kit::AddImage(rt.Object(), kit::UiSprites::Current().solid, t.dim.WithAlpha(0.35f));
    dim.raycastTarget = true;
    return root;
}

}  // namespace

void BuildTutorialHud(bots::TutorialGamePlay& tutorial, engine::Transform& parent) {
    kit::UiScreen screen = kit::Screen("TutorialScreen", 20);
    screen.object->GetTransform().SetParent(&parent, false);
    RectTransform& root = *screen.root;
    root.pivot = {0.5f, 0.5f};  // the arrows are placed from the screen's centre
    tutorial.canvasRectTransform = &root;

    RectTransform& controls = kit::Node(root, "TutorialControls");
    auto& group = controls.Object().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    tutorial.tutorialUI = &group;
    LookPad(tutorial, controls);
    MoveStick(tutorial, controls);
    FireButton(tutorial, controls);
    GrenadeButton(tutorial, controls);

    TargetArrow(tutorial, root);
    tutorial.targetPlayerOffScreenArrowLeft = &EdgeArrow(root, "TargetLeft", true);
    tutorial.targetPlayerOffScreenArrowRight = &EdgeArrow(root, "TargetRight", false);
    PickupMenu(tutorial, root);
    Panels(tutorial, root);  // over the pickup menu: its pointer rings the menu's button
}

void WireScoreboardOverlays(bots::TutorialGamePlay& tutorial) {
    engine::Resources& assets = engine::Device::Current().Assets();
    if (!assets.Exists(kTwoXOverlay)) {
        assets.RegisterTemplate(kTwoXOverlay, [] {
            return Overlay(kTwoXOverlay, "Tutorial2xButton", "Tut2xButton", "Tut2xHint", kit::Icon::Play);
        });
        assets.RegisterTemplate(kNextOverlay, [] {
            return Overlay(kNextOverlay, "TutorialNextButton", "TutNextButton", "TutNextHint", kit::Icon::ChevronRight);
        });
    }
    tutorial.tutorial2xButtonScreen = assets.LoadTemplate(kTwoXOverlay);
    tutorial.tutorialNextButtonScreen = assets.LoadTemplate(kNextOverlay);
}

}  // namespace content::tutorial
