// The match HUD's touch controls and the avatar's weapon indicators.
//
// The controls sit on their own layer of the HUD panel, which the HUD switches as a whole: the
// movement stick bottom left, the look pad under everything on the right, the fire cluster bottom
// right, the gun in hand bottom centre with the knife and bat buttons beside it, the med kit above
// the stick, the pause and camera buttons top right, the consumable slider on the right edge and
// the dropped-gun prompt below the middle.
// Every control answers to its key while it is shown and enabled (engine::KeyControl or the
// virtual button's own binding), so hiding a control is how the HUD forbids its action.
//
// On the avatar: the crosshair in the middle of the view (shown by the aim laser), the reload ring
// around it and the clip gauge to its right.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/hud/match_hud.h"
#include "content/terms.h"
#include "engine/ui/localized_text.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/crosshair.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/weapon_indicators.h"
#include "game/weapons/laser_beam.h"

namespace content::matchhud {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
namespace kit = engine::kit;
namespace Cn = foundation::Constants;

namespace {

// Glyphs of the icon font.
constexpr char32_t kCameraIcon = 0xF108;
constexpr char32_t kReloadIcon = 0xF453;
constexpr char32_t kJumpIcon = 0xF05E;
constexpr char32_t kCrouchIcon = 0xF13C;
constexpr char32_t kStandIcon = 0xF13F;
constexpr char32_t kAimIcon = 0xF1A3;
constexpr char32_t kFireIcon = 0xF4FE;
constexpr char32_t kMedKitIcon = 0xF2E0;
constexpr char32_t kPickupIcon = 0xF2C7;
constexpr char32_t kDetonateIcon = 0xF241;
constexpr char32_t kOpenArrowIcon = 0xF141;
constexpr char32_t kCloseArrowIcon = 0xF142;
constexpr const char* kIconFamily = "Material Design Icons";
/// A keycap under a control's icon: its sides as shares of the control's, its letter in canvas units.
constexpr float kKeyCapWidth = 0.36f;
constexpr float kKeyCapHeight = 0.28f;
constexpr int kKeyCapLetter = 18;

// The consumable slider (see InGamePlayUi::CanvasResolutionsSet for the frame it moves in).
constexpr float kSliderWidth = 182;  ///< hidden by the 190 units between its open and closed places
constexpr float kSliderHeight = 64;
constexpr float kSliderY = 90;    ///< above the middle of the screen
constexpr float kItemWidth = 43;  ///< one item and its gap is the 47 units a hidden item moves
constexpr float kTabWidth = 48;   ///< the arrow, left of the slider; 40 units show while closed
constexpr float kSliderClosedX = 590;

// --- pictures --------------------------------------------------------------------------------

/// A picture of `size` pixels from a distance function over -1..1 (inside when negative), white
/// with a dark rim so that it reads over snow and sky alike.
template <class Shape>
std::shared_ptr<engine::Sprite> RimmedPicture(int size, Shape shape, float rim = 0.08f) {
    auto texture = std::make_shared<engine::Texture>(size, size);
    const float pixel = 2.f / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * pixel - 1,
                        y = (static_cast<float>(py) + 0.5f) * pixel - 1;
            const float d = shape(x, y);
            const float core = std::clamp(0.5f - d / pixel, 0.f, 1.f);
            const float outer = std::clamp(0.5f - (d - rim) / pixel, 0.f, 1.f) * 0.6f;
            const float alpha = std::max(core, outer);
            const float white = alpha > 0 ? core / alpha : 0;
            texture->SetPixel(px, py, {white, white, white, alpha});
        }
    texture->Apply();
    return kit::SpriteOf(texture);
}

/// A ring between radii `inner` and `outer` (shares of the half side).
std::shared_ptr<engine::Sprite> RingPicture(int size, float inner, float outer, float rim) {
    return RimmedPicture(
        size,
        [=](float x, float y) {
            const float r = std::hypot(x, y);
            return std::max(inner - r, r - outer);
        },
        rim);
}

/// A glyph of the icon font as a sprite.
std::shared_ptr<engine::Sprite> GlyphPicture(char32_t icon, int size, Color colour) {
    return kit::SpriteOf(kit::TextIcon(size, kit::IconText(icon), colour, kIconFamily));
}

// --- controls --------------------------------------------------------------------------------

/// A round, see-through disc of `size` canvas units.
RectTransform& Disc(RectTransform& parent, const std::string& name, float size, Color colour) {
    RectTransform& rt = kit::Node(parent, name);
    kit::Size(rt, size, size);
    kit::AddImage(rt.Object(), kit::UiSprites::Current().badge, colour);
    return rt;
}

/// The key that works a control, under its icon: the letter on a small keycap, large enough to read
/// at a glance in the middle of a fight.
void KeyCap(RectTransform& control, const std::string& term, float size) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    const Vector2 cap{std::round(size * kKeyCapWidth), std::round(size * kKeyCapHeight)};
    RectTransform& rt = kit::Place(kit::Node(control, "Caption"), {0.5f, 0.22f}, {0.5f, 0.22f}, {0.5f, 0.5f}, {}, cap);
    kit::AddImage(rt.Object(), kit::UiSprites::Current().button, t.background.WithAlpha(0.75f)).raycastTarget = false;
    engine::Text& text = content::Localize(
        kit::Label(rt, "", kKeyCapLetter, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold), term);
    text.raycastTarget = false;
}

/// The icon in the middle of a control, with a small caption under it when given; a caption whose
/// term names a key shows as a keycap.
void Face(RectTransform& control, char32_t icon, const std::string& caption, float size) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& glyph = kit::Node(control, "Icon");
    if (caption.empty()) {
        kit::Place(glyph, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    } else if (caption.ends_with("Key")) {
        kit::Place(glyph, {0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, -size * 0.04f}, {});
        KeyCap(control, caption, size);
    } else {
        kit::Place(glyph, {0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, -size * 0.04f}, {});
        RectTransform& label = kit::Node(control, "Caption");
        kit::Place(label, {0, 0.1f}, {1, 0.36f}, {0.5f, 0.5f}, {}, {});
        engine::Text& text =
            content::Localize(kit::Label(label, "", std::max(10, static_cast<int>(size * 0.15f)), t.text,
                                         engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold),
                              caption);
        text.raycastTarget = false;
    }
    engine::Text& g = kit::Label(glyph, kit::IconText(icon), static_cast<int>(size * (caption.empty() ? 0.5f : 0.4f)),
                                 t.text, engine::TextAnchor::MiddleCenter);
    g.raycastTarget = false;
}

/// A control held while pressed (fire, aim, reload, jump): a virtual button under `control`, with the
/// term `caption` under its icon (none when empty).
RectTransform& HoldControl(RectTransform& parent, std::string_view control, char32_t icon, const std::string& caption,
                           float size, Vector2 anchor, Vector2 position, Color colour) {
    RectTransform& rt = Disc(parent, std::string(control), size, colour);
    kit::Place(rt, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
    Face(rt, icon, caption, size);
    rt.Object().AddComponent<engine::VirtualButton>().buttonName = std::string(control);
    return rt;
}

/// A control tapped once (camera, med kit, crouch, pause...): a button that its key clicks.
engine::Button& TapControl(RectTransform& parent, const std::string& name, std::string_view key, char32_t icon,
                           const std::string& caption, float size, Vector2 anchor, Vector2 position, Color colour) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& rt = Disc(parent, name, size, Color::White());
    kit::Place(rt, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
    Face(rt, icon, caption, size);
    auto& button = rt.Object().AddComponent<engine::Button>();
    button.targetGraphic = rt.Object().GetComponent<engine::Image>();
    button.colors = t.States(colour);
    if (!key.empty()) rt.Object().AddComponent<engine::KeyControl>().controlName = std::string(key);
    return button;
}

void BindKey(std::string_view control, const char* key) {
    std::vector<engine::KeyBinding>& bindings = engine::Input::Bindings();
    const bool bound = std::any_of(bindings.begin(), bindings.end(),
                                   [&](const engine::KeyBinding& b) { return b.control == control && b.key == key; });
    if (!bound) bindings.push_back({std::string(control), key, ""});
}

/// One item of the consumable slider: the gun's picture with its count in the corner. The item
/// is the parent of its count text; its button asks for the weapon.
engine::Text& ConsumableItem(RectTransform& row, const std::string& weaponName, Color tint) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& item = kit::Node(row, weaponName);
    kit::Size(item, kItemWidth, kSliderHeight - 12);
    auto& background = kit::AddImage(item.Object(), kit::UiSprites::Current().button, Color::White());
    auto& button = item.Object().AddComponent<engine::Button>();
    button.targetGraphic = &background;
    button.colors = t.States(tint);
    RectTransform& pictureRect = kit::Node(item, "Picture");
    kit::Place(pictureRect, {0, 0.25f}, {1, 1}, {0.5f, 0.5f}, {}, {-4, -4});
    auto& picture = kit::AddImage(pictureRect.Object(), nullptr, Color::White());
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    picture.sprite = engine::Device::Current().Assets().Load<engine::Sprite>("GunImage/" + weaponName);
    engine::Text& count = kit::Label(item, "0", 15, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    kit::Place(engine::RectOf(count.Object()), {0, 0}, {1, 0.42f}, {0.5f, 0.5f}, {}, {});
    count.raycastTarget = false;
    return count;
}

void BuildConsumableSlider(MatchHud& hud, RectTransform& controls) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    hud::InGamePlayUi& play = *hud.play;
    // The frame: its origin lies as far inside the right edge as the slider opens to.
    RectTransform& frame = kit::Node(controls, "ConsumableFrame");
    kit::Place(frame, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-400, kSliderY}, {0, 0});
    RectTransform& slider = kit::Node(frame, "ConsumableSlider");
    kit::Place(slider, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {kSliderClosedX, 0}, {kSliderWidth, kSliderHeight});
    kit::AddImage(slider.Object(), kit::UiSprites::Current().panel, t.surface.WithAlpha(0.82f));
    play.explosiveMenu = &slider.Object();

    RectTransform& row = kit::Row(slider, "Items", 4, engine::TextAnchor::MiddleLeft);
    kit::Place(row, {0, 0}, {1, 1}, {0, 0.5f}, {6, 0}, {-6, 0});
    const Color plain = t.surfaceRaised;
    engine::Text& pulse = ConsumableItem(row, "PulsePistol", plain);
    engine::Text& frag = ConsumableItem(row, "FragGrenade", plain);
    engine::Text& remote = ConsumableItem(row, "RemoteC4", plain);
    play.pulsepistolText = &pulse;
    play.fragGranadeText = &frag;
    play.remoterText = &remote;
    hud::InGamePlayUi* hudPlay = &play;
    auto bind = [hudPlay](engine::Text& count, std::string weaponName) {
        auto* button = count.Object().Parent()->GetComponent<engine::Button>();
        button->onClick.Add(hudPlay, [hudPlay, weaponName] { hudPlay->NonLauncherWeaponButtonClicked(weaponName); });
    };
    bind(pulse, "PulsePistol");
    bind(remote, "RemoteC4");
    // The grenade goes at once, from the gun in hand; G stands in for the item while it shows.
    frag.Object().Parent()->GetComponent<engine::Button>()->onClick.Add(hudPlay,
                                                                        &hud::InGamePlayUi::ThrowGrenadeButtonClicked);
    frag.Object().Parent()->AddComponent<engine::KeyControl>().controlName = std::string(Cn::CnThrowGrenadeInputString);

    // The arrow tab that slides it in and out.
    RectTransform& tab = kit::Node(slider, "Arrow");
    kit::Place(tab, {0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {kTabWidth, kSliderHeight - 8});
    auto& tabImage = kit::AddImage(tab.Object(), kit::UiSprites::Current().button, Color::White());
    auto& tabButton = tab.Object().AddComponent<engine::Button>();
    tabButton.targetGraphic = &tabImage;
    tabButton.colors = t.States(t.accent.WithAlpha(0.9f));
    tabButton.onClick.Add(hudPlay, &hud::InGamePlayUi::ExplosiveMenuOpen);
    for (bool open : {true, false}) {
        // The open arrow shows while the tab is closed, when the screen's edge hides the tab's
        // last 8 units: it sits in the middle of the part that shows.
        RectTransform& arrow = kit::Node(tab, open ? "Open" : "Close");
        kit::Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {open ? -4.f : 0.f, 0}, {34, 34});
        auto& image = kit::AddImage(
            arrow.Object(), GlyphPicture(open ? kOpenArrowIcon : kCloseArrowIcon, 64, t.accentText), Color::White());
        image.raycastTarget = false;
        (open ? play.menuOpen : play.menuClose) = &image;
        if (!open) arrow.Object().SetActive(false);
    }
}

}  // namespace

PickupCard BuildPickupCard(RectTransform& parent) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    PickupCard card;
    RectTransform& prompt = kit::Node(parent, "GunPickup");
    // Below the crosshair, narrow enough to clear the fire cluster on a 4:3 screen.
    kit::Place(prompt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -84}, {264, 84});
    kit::AddImage(prompt.Object(), kit::UiSprites::Current().panel, t.surface.WithAlpha(0.88f));
    card.root = &prompt.Object();

    RectTransform& pictureRect = kit::Node(prompt, "Gun");
    kit::Place(pictureRect, {0, 0}, {0, 1}, {0, 0.5f}, {10, 2}, {100, -14});
    auto& picture = kit::AddImage(pictureRect.Object(), nullptr, Color::White());
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    card.gunPicture = &picture;

    RectTransform& ownerRect = kit::Node(prompt, "Owner");
    kit::Place(ownerRect, {0, 0.55f}, {1, 1}, {0, 0.5f}, {118, -2}, {-126, -6});
    engine::Text& owner = kit::Label(ownerRect, "", 16, t.textMuted, engine::TextAnchor::MiddleLeft);
    owner.raycastTarget = false;
    card.ownerName = &owner;

    // Its centre and size are kPickupTakeCentre and kPickupTakeSize.
    RectTransform& takeRect = kit::Node(prompt, "Take");
    kit::Place(takeRect, {0, 0}, {1, 0.55f}, {0, 0.5f}, {118, 6}, {-128, -12});
    kit::AddImage(takeRect.Object(), kit::UiSprites::Current().button, Color::White());
    auto& take = takeRect.Object().AddComponent<engine::Button>();
    take.targetGraphic = takeRect.Object().GetComponent<engine::Image>();
    take.colors = t.States(t.accent);
    engine::Text& takeLabel =
        kit::Label(takeRect, "", 15, t.accentText, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // One line in every language: a long word shrinks rather than wrapping out of the button.
    takeLabel.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    takeLabel.resizeTextForBestFit = true;
    takeLabel.resizeTextMinSize = 10;
    takeLabel.resizeTextMaxSize = 15;
    auto& takeTerm = takeLabel.Object().AddComponent<engine::LocalizedText>();
    takeTerm.parameters = {{"ICON", kit::IconText(kPickupIcon)}};
    takeTerm.SetTerm("HudPickUp");
    takeLabel.raycastTarget = false;
    takeRect.Object().AddComponent<engine::KeyControl>().controlName = "PickUp";
    card.takeRect = &takeRect;
    card.take = &take;
    prompt.Object().SetActive(false);
    return card;
}

namespace {

void BuildPickupPrompt(MatchHud& hud, RectTransform& controls) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    hud::InGamePlayUi& play = *hud.play;
    PickupCard card = BuildPickupCard(controls);
    play.gunPickupMenu = card.root;
    play.deadPlayerGunImage = card.gunPicture;
    play.deadPlayerNameText = card.ownerName;
    card.take->onClick.Add(hud.play, &hud::InGamePlayUi::PickupGun);
    play.gunPickupButton = card.take;
    RectTransform& prompt = engine::RectOf(*card.root);

    // Without the pro pack the prompt only says so, pulsing.
    RectTransform& hintRect = kit::Node(prompt, "ProPackNeeded");
    kit::Place(hintRect, {0, 0}, {1, 0.55f}, {0, 0.5f}, {118, 6}, {-128, -12});
    auto& hint = kit::AddImage(hintRect.Object(), kit::UiSprites::Current().button, t.danger);
    hint.raycastTarget = false;
    engine::Text& hintLabel = content::Localize(
        kit::Label(hintRect, "PRO PACK NEEDED", 14, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold),
        "HudProPackNeeded");
    hintLabel.raycastTarget = false;
    play.notActivePropack = &hint;
    hintRect.Object().SetActive(false);
}

void BuildMedKit(MatchHud& hud, RectTransform& controls) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    hud::InGamePlayUi& play = *hud.play;
    engine::Button& medKit = TapControl(controls, "MedKit", "MedKit", kMedKitIcon, "HudMedKitKey", 76, {0, 0},
                                        {90, 330}, t.surface.WithAlpha(0.6f));
    medKit.onClick.Add(hud.play, &hud::InGamePlayUi::OnMedKitButtonClicked);
    play.addHealthButton = &medKit;
    RectTransform& rt = engine::RectOf(medKit.Object());
    // Usable: the green cross ring; in use: a green fill that drains.
    RectTransform& black = kit::Node(rt, "Ready");
    auto& blackImage = kit::AddImage(black.Object(), RingPicture(96, 0.86f, 0.98f, 0.02f), t.success);
    blackImage.raycastTarget = false;
    play.medkitBlack = &blackImage;
    RectTransform& green = kit::Node(rt, "InUse");
    auto& greenImage = kit::AddImage(green.Object(), kit::UiSprites::Current().badge, t.success.WithAlpha(0.45f));
    greenImage.type = engine::Image::Type::Filled;
    greenImage.raycastTarget = false;
    play.medkitGreen = &greenImage;
    green.Object().SetActive(false);
    MakeMovable(rt, "MedKit");
}

void BuildDetonationButton(MatchHud& hud, RectTransform& controls) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    hud::InGamePlayUi& play = *hud.play;
    RectTransform& layer = kit::Node(controls, "DetonationLayer");
    kit::Place(layer, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-300, 350}, {88, 88});
    auto& canvas = layer.Object().AddComponent<engine::Canvas>();
    canvas.sortingOrder = 21;
    auto& group = layer.Object().AddComponent<engine::CanvasGroup>();
    auto& raycaster = layer.Object().AddComponent<engine::GraphicRaycaster>();
    RectTransform& button = HoldControl(layer, Cn::CnRFireInputString, kDetonateIcon, "HudBoom", 88, {0.5f, 0.5f}, {},
                                        t.danger.WithAlpha(0.8f));
    (void)button;
    play.remoterFireButton = &canvas;
    play.remoterFireButtonAlphaGroup = &group;
    play.remoterGraphicRaycaster = &raycaster;
    canvas.SetEnabled(false);
    raycaster.SetEnabled(false);
    BindKey(Cn::CnRFireInputString, "F");
    MakeMovable(layer, "Detonate");
}

/// The knife and the bat, always at hand: a button each, stacked left of the gun in hand, with the
/// weapon's outline and its key. A press takes the weapon out as the consumable items do.
void BuildMeleeButtons(MatchHud& hud, RectTransform& controls) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    constexpr float kSize = 76;  ///< as the med kit: the smallest control whose keycap holds its key
    RectTransform& group = kit::Node(controls, "Melee");
    // Clear of the stick and of the gun panel on a 4:3 screen.
    kit::Place(group, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-166, 12}, {kSize, 2 * kSize + 8});
    struct Melee {
        const char* weapon;
        const char* key;
        const char* keyTerm;
    };
    hud::InGamePlayUi* play = hud.play;
    int row = 0;
    for (const Melee& m : {Melee{"Knife", "1", "HudKnifeKey"}, Melee{"BaseballBat", "2", "HudBatKey"}}) {
        RectTransform& rt = Disc(group, m.weapon, kSize, Color::White());
        kit::Place(rt, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -row++ * (kSize + 8)}, {kSize, kSize});
        auto& button = rt.Object().AddComponent<engine::Button>();
        button.targetGraphic = rt.Object().GetComponent<engine::Image>();
        button.colors = t.States(t.surface.WithAlpha(0.6f));
        const std::string weapon = m.weapon;
        button.onClick.Add(play, [play, weapon] { play->NonLauncherWeaponButtonClicked(weapon); });
        rt.Object().AddComponent<engine::KeyControl>().controlName = weapon;
        BindKey(weapon, m.key);
        RectTransform& pictureRect = kit::Node(rt, "Picture");
        kit::Place(pictureRect, {0.1f, 0.34f}, {0.9f, 0.92f}, {0.5f, 0.5f}, {}, {});
        auto& picture =
            kit::AddImage(pictureRect.Object(),
                          engine::Device::Current().Assets().Load<engine::Sprite>("MaskGun/" + weapon), Color::White());
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        KeyCap(rt, m.keyTerm, kSize);
    }
    MakeMovable(group, "Melee");
}

void BuildGunStatus(MatchHud& hud, RectTransform& controls) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& rt = kit::Node(controls, "GunStatus");
    kit::Place(rt, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 50}, {236, 68});
    auto& background = kit::AddImage(rt.Object(), kit::UiSprites::Current().panel, Color::White());
    auto& button = rt.Object().AddComponent<engine::Button>();
    button.targetGraphic = &background;
    button.colors = t.States(t.surface.WithAlpha(0.7f));
    auto& status = rt.Object().AddComponent<hud::GunStatusShower>();
    button.onClick.Add(&status, &hud::GunStatusShower::GunStatusClicked);
    rt.Object().AddComponent<engine::KeyControl>().controlName = "SwitchWeapon";
    BindKey("SwitchWeapon", "WheelUp");
    BindKey("SwitchWeapon", "WheelDown");

    RectTransform& pictureRect = kit::Node(rt, "Gun");
    kit::Place(pictureRect, {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {128, -12});
    auto& picture = kit::AddImage(pictureRect.Object(), nullptr, Color::White());
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    status.currentGunImage = &picture;

    RectTransform& ammoRect = kit::Node(rt, "Ammo");
    kit::Place(ammoRect, {0, 0}, {1, 1}, {1, 0.5f}, {-12, 0}, {-146, 0});
    engine::Text& ammo = kit::Label(ammoRect, "", 24, t.text, engine::TextAnchor::MiddleRight, engine::FontStyle::Bold);
    ammo.raycastTarget = false;
    status.currentGunAmmoText = &ammo;
    hud.play->gunStatus = &status;
    MakeMovable(rt, "GunStatus");
}

}  // namespace

void BuildHudControls(MatchHud& hud) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    hud::InGamePlayUi& play = *hud.play;
    // The layout editor finds the hub by its instance, which the hub takes only when it wakes after
    // its panels are built: it answers for itself already while its controls are made movable.
    if (!frontend::MainMenuManager::Instance.Get().Get()) frontend::MainMenuManager::Instance = hud.menu;
    // The screen class, kept with the hub.
    if (!hud.menu->GetComponent<frontend::CanvasResolutions>())
        hud.menu->Object().AddComponent<frontend::CanvasResolutions>();

    // The layer of every touch control, switched as a whole.
    RectTransform& controls = kit::Node(*hud.playRoot, "Controls");
    auto& layer = controls.Object().AddComponent<engine::Canvas>();
    layer.sortingOrder = 20;
    play.fullGameplayControls = &layer;

    // The look pad under everything else: its layer draws and is hit last.
    RectTransform& lookLayer = kit::Node(controls, "LookLayer");
    kit::Place(lookLayer, {0.4f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    lookLayer.Object().AddComponent<engine::Canvas>().sortingOrder = -10;
    RectTransform& look = kit::Node(lookLayer, "LookPad");
    kit::AddImage(look.Object(), kit::UiSprites::Current().solid, Color{0, 0, 0, 0});
    play.rotationTouchpad = &look.Object().AddComponent<engine::LookPad>();

    // The movement stick: a ring with its knob, bottom left.
    RectTransform& base = Disc(controls, "MoveStick", 200, t.surface.WithAlpha(0.4f));
    kit::Place(base, {0, 0}, {0, 0}, {0.5f, 0.5f}, {160, 150}, {200, 200});
    RectTransform& knob = Disc(base, "Knob", 84, t.text.WithAlpha(0.45f));
    kit::Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {84, 84});
    auto& stick = base.Object().AddComponent<engine::MovementStick>();
    stick.knob = &knob;
    stick.movementRange = 60;
    play.movementJoystick = &stick;
    MakeMovable(base, "Joystick");

    // The fire cluster, bottom right.
    const Color plain = t.surface.WithAlpha(0.55f);
    const Vector2 corner{1, 0};
    MakeMovable(HoldControl(controls, Cn::CnFireInputString, kFireIcon, "HudFire", 128, corner, {-150, 260},
                            t.accent.WithAlpha(0.7f)),
                "Fire");
    RectTransform& aim =
        HoldControl(controls, Cn::CnAimInputString, kAimIcon, "HudAim", 88, corner, {-300, 225}, plain);
    play.aimButton = &aim.Object();
    MakeMovable(aim, "Aim");
    RectTransform& reload =
        HoldControl(controls, Cn::CnReloadInputString, kReloadIcon, "HudReloadKey", 80, corner, {-300, 90}, plain);
    play.reloadButton = &reload.Object();
    MakeMovable(reload, "Reload");
    MakeMovable(HoldControl(controls, "Jump", kJumpIcon, "HudJump", 90, corner, {-70, 120}, plain), "Jump");

    // Crouch and stand share one place: a tap toggles the posture and swaps the two.
    RectTransform& posture = kit::Node(controls, "Posture");
    kit::Place(posture, corner, corner, {0.5f, 0.5f}, {-185, 100}, {84, 84});
    engine::Button& crouch =
        TapControl(posture, "Crouch", "Crouch", kCrouchIcon, "HudCrouchKey", 84, {0.5f, 0.5f}, {}, plain);
    engine::Button& stand =
        TapControl(posture, "Stand", "Crouch", kStandIcon, "HudCrouchKey", 84, {0.5f, 0.5f}, {}, plain);
    crouch.onClick.Add(hud.play, [] { engine::VirtualInput::Click("Crouch"); });
    stand.onClick.Add(hud.play, [] { engine::VirtualInput::Click("Crouch"); });
    play.crouchButton = &crouch;
    play.standbutton = &stand;
    stand.Object().SetActive(false);
    MakeMovable(posture, "Crouch");

    // Pause and the camera view, top right; the camera button has a group of its own.
    engine::Button& pause =
        TapControl(controls, "Pause", "Back", kPauseIcon, "", 56, {1, 1}, {-44, -44}, t.surface.WithAlpha(0.7f));
    engine::RectTransform* options = hud.optionsRoot;
    pause.onClick.Add(hud.play, [options] {
        if (options) options->Object().SetActive(true);
    });
    RectTransform& cameraGroup = kit::Node(controls, "CameraGroup");
    kit::Place(cameraGroup, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-112, -44}, {56, 56});
    engine::Button& camera =
        TapControl(cameraGroup, "Camera", "Camera", kCameraIcon, "", 56, {0.5f, 0.5f}, {}, t.surface.WithAlpha(0.7f));
    camera.onClick.Add(hud.play, &hud::InGamePlayUi::OnChangeCameraViewButtonClicked);
    play.cameraChangeButton = &camera;
    MakeMovable(cameraGroup, "Camera");

    BuildMedKit(hud, controls);
    BuildDetonationButton(hud, controls);
    BuildGunStatus(hud, controls);
    BuildMeleeButtons(hud, controls);
    BuildConsumableSlider(hud, controls);
    BuildPickupPrompt(hud, controls);
}

// --- on the avatar ---------------------------------------------------------------------------

namespace {

/// Puts the crosshair's line pieces back where they rest; the fire clip's "ResetPieces" event.
class CrosshairPieceRest : public engine::Behaviour {
public:
    std::vector<engine::Ref<RectTransform>> pieces;
    std::vector<Vector2> rest;

    CrosshairPieceRest() { OnMessage("ResetPieces", &CrosshairPieceRest::ResetPieces); }

    void ResetPieces() {
        for (std::size_t i = 0; i < pieces.size() && i < rest.size(); ++i)
            if (RectTransform* piece = pieces[i].Get()) piece->anchoredPosition = rest[i];
    }
};

/// A screen-space canvas of the avatar's own, scaled like the HUD.
RectTransform& OverlayCanvas(SceneObject& parent, const char* name, int order) {
    SceneObject& holder = SceneObject::Create(name, &parent.GetTransform());
    auto& canvas = holder.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    auto& scaler = holder.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kit::UiTheme::Current().referenceResolution;
    scaler.matchWidthOrHeight = kit::UiTheme::Current().matchWidthOrHeight;
    return engine::RectOf(holder);
}

std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, std::vector<std::pair<float, float>> keys,
                                                 bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    for (auto [time, scale] : keys) clip->AddScaleKey("", time, engine::Vector3::One() * scale);
    clip->SetWrapMode(loop ? engine::WrapMode::Loop : engine::WrapMode::Once);
    return clip;
}

/// Rest, spread while moving, a kick on each shot that puts the pieces back and ends the firing.
std::shared_ptr<engine::AnimatorController> NormalCrosshairController() {
    using engine::AnimatorConditionMode;
    using engine::AnimatorControllerParameterType;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("move", AnimatorControllerParameterType::Bool);
    c->AddParameter("fire", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base");
    auto& rest = layer.AddState("Rest", ScaleClip("CrosshairRest", {{0, 1}, {0.1f, 1}}, true));
    auto& spread = layer.AddState("Spread", ScaleClip("CrosshairSpread", {{0, 1.45f}, {0.1f, 1.45f}}, true));
    auto fireClip = ScaleClip("CrosshairFire", {{0, 1.3f}, {0.12f, 1}}, false);
    // Just before the end: an event on the last instant would fall outside the clip's last step.
    fireClip->AddEvent(0.1f, "ResetPieces");
    fireClip->AddEvent(0.11f, "FiringStopped");
    auto& fire = layer.AddState("Fire", fireClip);
    layer.defaultState = rest.name;
    rest.AddTransition(spread).AddCondition(AnimatorConditionMode::If, 0, "move").SetDuration(0.12f);
    spread.AddTransition(rest).AddCondition(AnimatorConditionMode::IfNot, 0, "move").SetDuration(0.12f);
    rest.AddTransition(fire).AddCondition(AnimatorConditionMode::If, 0, "fire");
    spread.AddTransition(fire).AddCondition(AnimatorConditionMode::If, 0, "fire");
    fire.AddTransition(rest).AddCondition(AnimatorConditionMode::IfNot, 0, "move").SetExitTime(1);
    fire.AddTransition(spread).AddCondition(AnimatorConditionMode::If, 0, "move").SetExitTime(1);
    return c;
}

/// Hidden until its trigger: a ring that bursts out and vanishes.
std::shared_ptr<engine::AnimatorController> FireCrosshairController() {
    using engine::AnimatorConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("fire", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base");
    auto& idle = layer.AddState("Hidden", ScaleClip("CrosshairPulseIdle", {{0, 0}, {0.1f, 0}}, true));
    auto& pulse = layer.AddState("Pulse", ScaleClip("CrosshairPulse", {{0, 0.6f}, {0.14f, 1.25f}, {0.15f, 0}}, false));
    layer.defaultState = idle.name;
    idle.AddTransition(pulse).AddCondition(AnimatorConditionMode::If, 0, "fire");
    pulse.AddTransition(pulse).AddCondition(AnimatorConditionMode::If, 0, "fire");
    pulse.AddTransition(idle).SetExitTime(1);
    return c;
}

RectTransform& CrosshairPiece(RectTransform& parent, const std::string& name, Vector2 at, Vector2 size) {
    RectTransform& piece = kit::Node(parent, name);
    kit::Place(piece, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size + Vector2{2, 2});
    auto& rim = kit::AddImage(piece.Object(), kit::UiSprites::Current().solid, Color{0, 0, 0, 0.55f});
    rim.raycastTarget = false;
    RectTransform& core = kit::Node(piece, "Core");
    kit::Place(core, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    auto& white = kit::AddImage(core.Object(), kit::UiSprites::Current().solid, Color::White());
    white.raycastTarget = false;
    return piece;
}

/// The crosshair hangs under the avatar's per-player UI, so the copies of other players and the
/// bots, which drop that object when they start, carry none that could pulse with their shots.
void BuildCrosshair(hud::PlayerUiManager& ui, SceneObject& avatar) {
    RectTransform& root = OverlayCanvas(ui.Object(), "AimCrossHairCanvas", 5);  // over the world, under the HUD
    RectTransform& cross = kit::Node(root, "AimCrossHair");
    kit::Place(cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {48, 48});

    // The animator comes before the controller on the normal crosshair: it takes its defaults back
    // as it wakes, and only then does the controller set the spread it remembers.
    RectTransform& normal = kit::Node(cross, "Normal");
    auto& normalAnimator = normal.Object().AddComponent<engine::Animator>();
    normalAnimator.SetRuntimeController(NormalCrosshairController());
    auto& controller = normal.Object().AddComponent<hud::CrosshairController>();
    normal.Object().AddComponent<hud::CrosshairEventDispatcher>().crosshairController = &controller;
    RectTransform* pieces[] = {
        &CrosshairPiece(normal, "Up", {0, 10}, {3, 10}),    &CrosshairPiece(normal, "Down", {0, -10}, {3, 10}),
        &CrosshairPiece(normal, "Left", {-10, 0}, {10, 3}), &CrosshairPiece(normal, "Right", {10, 0}, {10, 3}),
        &CrosshairPiece(normal, "Dot", {0, 0}, {3, 3}),
    };
    auto& rest = normal.Object().AddComponent<CrosshairPieceRest>();
    for (RectTransform* piece : pieces) {
        controller.crossHairTransforms.emplace_back(piece);
        rest.pieces.emplace_back(piece);
        rest.rest.push_back(piece->anchoredPosition);
    }

    RectTransform& fire = kit::Node(cross, "FirePulse");
    kit::Place(fire, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40});
    auto& ring = kit::AddImage(fire.Object(), RingPicture(80, 0.78f, 0.9f, 0.06f), Color::White().WithAlpha(0.85f));
    ring.raycastTarget = false;
    fire.GetTransform().SetLocalScale(engine::Vector3::Zero());
    auto& fireAnimator = fire.Object().AddComponent<engine::Animator>();
    fireAnimator.SetRuntimeController(FireCrosshairController());

    controller.normalCrossHair = &normal;
    controller.fireCrossHair = &fire;
    controller.normalCrosshairAnimator = &normalAnimator;
    controller.fireCrosshairAnimator = &fireAnimator;
    if (auto* laser = avatar.GetComponent<weapons::LaserBeam>()) laser->crossHairRectTransform = &cross;
}

void BuildReloadRing(hud::PlayerUiManager& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = OverlayCanvas(ui.Object(), "ReloadRing", 6);
    RectTransform& track = kit::Node(root, "Track");
    kit::Place(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {76, 76});
    auto& trackImage = kit::AddImage(track.Object(), RingPicture(152, 0.82f, 0.96f, 0.03f), Color{0, 0, 0, 0.35f});
    trackImage.raycastTarget = false;
    RectTransform& fill = kit::Node(track, "Fill");
    auto& fillImage = kit::AddImage(fill.Object(), RingPicture(152, 0.84f, 0.94f, 0.f), t.accent);
    fillImage.type = engine::Image::Type::Filled;
    fillImage.fillMethod = engine::Image::FillMethod::Radial360;
    fillImage.fillOrigin = 2;  // from the top, clockwise
    fillImage.fillAmount = 0;
    fillImage.raycastTarget = false;
    auto& ring = ui.Object().AddComponent<hud::ReloadingIndicatorUI>();
    ring.reloadFillImage = &fillImage;
    ring.canvas = root.Object().GetComponent<engine::Canvas>();
    ring.canvas->SetEnabled(false);
    ui.reloadIndicatorUi = &ring;
}

void BuildClipGauge(hud::PlayerUiManager& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    constexpr float kRadius = 50;
    constexpr float kArcHalf = 20;  ///< degrees either side of the right: the gauge's 40 degree travel
    RectTransform& root = OverlayCanvas(ui.Object(), "ClipGauge", 6);
    RectTransform& centre = kit::Node(root, "Centre");
    kit::Place(centre, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    // The track: small ticks along the arc the needle travels.
    for (int i = 0; i <= 4; ++i) {
        const float degrees = -kArcHalf + static_cast<float>(i) * kArcHalf / 2;
        const float radians = degrees * 3.14159265f / 180;
        RectTransform& tick = kit::Node(centre, "Tick" + std::to_string(i));
        kit::Place(tick, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                   {kRadius * std::cos(radians), kRadius * std::sin(radians)}, {8, 2});
        tick.GetTransform().SetLocalEulerAngles({0, 0, degrees});
        auto& image = kit::AddImage(tick.Object(), kit::UiSprites::Current().solid, Color::White().WithAlpha(0.5f));
        image.raycastTarget = false;
    }
    // The needle turns from the bottom of the arc to its top as the clip empties.
    RectTransform& needlePivot = kit::Node(centre, "Needle");
    kit::Place(needlePivot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    RectTransform& needle = kit::Node(needlePivot, "Mark");
    const float low = -kArcHalf * 3.14159265f / 180;
    kit::Place(needle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kRadius * std::cos(low), kRadius * std::sin(low)},
               {14, 4});
    needle.GetTransform().SetLocalEulerAngles({0, 0, -kArcHalf});
    auto& mark = kit::AddImage(needle.Object(), kit::UiSprites::Current().solid, t.accent);
    mark.raycastTarget = false;
    auto& gauge = ui.Object().AddComponent<hud::GunClipIndicator>();
    gauge.transformsToRotate.emplace_back(&needlePivot.GetTransform());
    gauge.canvas = root.Object().GetComponent<engine::Canvas>();
    gauge.canvas->SetEnabled(false);
    ui.gunClipIndicator = &gauge;
}

}  // namespace

void BuildPlayerIndicators(hud::PlayerUiManager& ui, SceneObject& avatar) {
    BuildCrosshair(ui, avatar);
    BuildReloadRing(ui);
    BuildClipGauge(ui);
}

}  // namespace content::matchhud
