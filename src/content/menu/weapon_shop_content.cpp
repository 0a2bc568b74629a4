// The weapon screen: the three tabs along the top, the weapon's name, class, level and stat bars on
// the left, the model turning in the middle with the browsing arrows and the free-video offer under
// it, the buy, rent, upgrade and equip buttons on the right, and the panel after a purchase. The
// model itself stands in the menu scene on the stand the backdrop puts in front of the equipment
// view.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "content/weapons/gun_shapes.h"
#include "content/weapons/gun_table.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/preview_turntables.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
namespace kit = engine::kit;
namespace Icon = engine::kit::Icon;

using parts::Plain;

namespace {

constexpr float kTabWidth = 190;
constexpr float kLeftWidth = 320;
constexpr float kRightWidth = 320;
constexpr float kActionHeight = 52;
constexpr float kStatRowHeight = 46;
constexpr float kPriceWidth = 96;
/// Degrees the model turns for a canvas unit of drag.
constexpr float kTurnPerUnit = 0.45f;
/// The box a model on the stand fits in, world units: along the floor and upwards.
constexpr float kModelLength = 0.72f;
constexpr float kModelHeight = 0.3f;
constexpr const char* kGreenButton = "Popup/GreenBtn";
/// One class term a weapon, in the order of the three shop lists joined.
const char* const kClassTerms[] = {
    "Assault Rifle", "Assault Rifle", "Carbine",          "Submachine Gun", "Shotgun",         "Carbine",
    "Carbine",       "Shotgun",       "Assault Rifle",    "Auto Shotgun",   "Assault Rifle",   "Compound Bow",
    "Crossbow",      "Auto Shotgun",  "Grenade Launcher", "Sniper Rifle",   "Rocket Launcher", "Machine Gun",
    "Rotary Cannon", "Sniper Rifle",  "Grenade Launcher", "Sniper Rifle",   "Pistol",          "Pistol",
    "Pistol",        "Revolver",      "Shield",           "Revolver",       "Grenade",         "Remote Charge",
    "Med Kit"};

RectTransform& RectOf(SceneObject* object) { return *object->GetComponent<RectTransform>(); }

engine::Text& Term(RectTransform& parent, const std::string& term, int size, Color colour,
                   TextAnchor anchor = TextAnchor::MiddleLeft, engine::FontStyle style = engine::FontStyle::Normal) {
    engine::Text& text = kit::Label(parent, engine::Device::Current().Texts().Get(term), size, colour, anchor, style);
    text.Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    text.raycastTarget = false;
    return text;
}

/// A long weapon name shrinks to stay on its line.
void FitOneLine(engine::Text& text) {
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = text.fontSize;
    text.resizeTextMinSize = 14;
    text.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    text.verticalOverflow = engine::Text::VerticalWrap::Truncate;
}

/// A glyph of the icon font in its own placed rectangle.
engine::Text& Glyph(RectTransform& parent, const char* name, char32_t icon, Color colour, Vector2 anchor, Vector2 at,
                    float size) {
    RectTransform& rt = kit::Place(kit::Node(parent, name), anchor, anchor, {0.5f, 0.5f}, at, {size, size});
    engine::Text& text =
        kit::Label(rt, kit::IconText(icon), static_cast<int>(size * 0.8f), colour, TextAnchor::MiddleCenter);
    text.raycastTarget = false;
    return text;
}

engine::Image& Picture(RectTransform& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size) {
    RectTransform& rt = kit::Place(kit::Node(parent, name), anchor, anchor, {0.5f, 0.5f}, at, size);
    engine::Image& image = rt.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// A tab's picture: a faint wash with a strong line along the bottom, so that the colour given to
/// the tab's image shows as its underline and its label stays readable on white and on the accent.
std::shared_ptr<engine::Sprite> TabSprite() {
    constexpr int kW = 32, kH = 32, kLine = 4;
    auto texture = std::make_shared<engine::Texture>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) texture->SetPixel(x, y, Color{1, 1, 1, y < kLine ? 1.f : 0.07f});
    texture->Apply();
    return kit::SpriteOf(texture, {8, 8, 8, 8});
}

void RegisterShopPictures() {
    engine::Resources& assets = engine::Device::Current().Assets();
    if (!assets.Exists(kGreenButton)) {
        const Color green = kit::UiTheme::Current().success;
        assets.Register(kGreenButton, [green]() -> std::shared_ptr<engine::Asset> {
            return kit::SpriteOf(kit::RoundedRect(240, 72, 18, green), {20, 20, 20, 20});
        });
    }
}

/// A tab button: the image and the label that HeaddingButtonManager colours.
engine::Button& TabButton(RectTransform& row, const char* name, const std::string& term,
                          const std::shared_ptr<engine::Sprite>& sprite, engine::Ref<engine::Text>& label) {
    RectTransform& rt = kit::Node(row, name);
    kit::Size(rt, kTabWidth, kit::UiTheme::Current().tabHeight);
    engine::Image& image = kit::AddImage(rt.Object(), sprite, Color::White());
    auto& button = rt.Object().AddComponent<engine::Button>();
    button.targetGraphic = &image;
    engine::ColorBlock states;
    states.normalColor = Color::White();
    states.highlightedColor = Color{0.85f, 0.85f, 0.85f, 1};
    states.pressedColor = Color{0.7f, 0.7f, 0.7f, 1};
    button.colors = states;
    RectTransform& words = kit::Node(rt, "Label");
    label = &Term(words, term, kit::UiTheme::Current().bodySize, Color::White(), TextAnchor::MiddleCenter,
                  engine::FontStyle::Bold);
    return button;
}

/// One stat: its name, and the next level's bar under the current one's.
struct StatBars {
    engine::Slider* current = nullptr;
    engine::Slider* next = nullptr;
};
StatBars StatRow(RectTransform& column, const char* name, const std::string& term) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Node(column, name);
    kit::Size(row, kLeftWidth - 2 * t.spaceM, kStatRowHeight);
    RectTransform& caption = kit::Place(kit::Node(row, "Caption"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 20});
    Term(caption, term, t.captionSize, t.textMuted);
    StatBars bars;
    auto bar = [&row](const char* barName, Color fill, Color track) {
        kit::SliderParts s = kit::Slider(row, 0, 1, 0);
        s.root->SetName(barName);
        kit::Place(RectOf(s.root), {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {0, 22});
        s.slider->interactable = false;
        if (s.handle) s.handle->Object().SetActive(false);
        s.fill->color = fill;
        s.track->color = track;
        return s.slider;
    };
    // The next level's bar lies below, longer and paler; the current one covers it.
    bars.next = bar("NextLevel", t.accent.WithAlpha(0.35f), t.line.WithAlpha(0.75f));
    bars.current = bar("CurrentLevel", t.accent, Color::Clear());
    return bars;
}

/// A wide action button: an icon and a label on the left, room on the right for a price.
kit::ButtonParts ActionButton(RectTransform& column, const char* name, const std::string& term, kit::ButtonStyle style,
                              char32_t icon, engine::Text** labelOut = nullptr) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    kit::ButtonParts b = kit::Button(column, "", style);
    b.root->SetName(name);
    kit::Size(RectOf(b.root), kRightWidth - 2 * t.spaceM, kActionHeight);
    const Color ink = style == kit::ButtonStyle::Primary ? t.accentText : t.text;
    Glyph(RectOf(b.root), "Icon", icon, ink, {0, 0.5f}, {28, 0}, 30);
    RectTransform& words = kit::Place(kit::Node(RectOf(b.root), "Label"), {0, 0}, {1, 1}, {0, 0.5f}, {50, 0}, {-60, 0});
    engine::Text& label = Term(words, term, t.bodySize - 1, ink, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    if (labelOut) *labelOut = &label;
    return b;
}

/// A price inside an action button, at its right end: a currency glyph and the amount text.
engine::Text& PriceIn(kit::ButtonParts& button, char32_t icon, Color iconColour, Color ink) {
    RectTransform& area = kit::Place(kit::Node(RectOf(button.root), "Price"), {1, 0}, {1, 1}, {1, 0.5f},
                                     {-kit::UiTheme::Current().spaceS, 0}, {kPriceWidth, 0});
    // The label gives the price its room.
    engine::Transform& t = button.root->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (t.GetChild(i).Object().Name() == "Label") RectOf(&t.GetChild(i).Object()).sizeDelta.x = -(60 + kPriceWidth);
    Glyph(area, "Currency", icon, iconColour, {0, 0.5f}, {12, 0}, 24);
    RectTransform& amount = kit::Place(kit::Node(area, "Amount"), {0, 0}, {1, 1}, {0, 0.5f}, {24, 0}, {-24, 0});
    return Plain(amount, kit::UiTheme::Current().bodySize, ink, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
}

/// Turns the model on the stand as the player drags across the screen's empty middle.
class GunTurner : public engine::Behaviour, public engine::DragHandler {
public:
    engine::Ref<economy::GunSelectScripts> screen;

    void OnDrag(engine::PointerEventData& e) override {
        economy::GunSelectScripts* s = screen.Get();
        engine::SceneObject* model = s ? s->currentGun.Get() : nullptr;
        if (!model) return;
        Vector3 euler = model->GetTransform().LocalEulerAngles();
        euler.y -= e.delta.x * kTurnPerUnit;
        model->GetTransform().SetLocalEulerAngles(euler);
    }
};

/// The first-aid case the equipment tab shows for the med kit: a white case, its red cross on the
/// side facing the camera (+X), a handle on top. +Z runs across the screen, as a gun's barrel does.
std::shared_ptr<engine::Mesh> MedkitMesh() {
    namespace mk = engine::kit;
    const Color shell = Color::Hex(0xe8e4dc), red = Color::Hex(0xd83a34), dark = Color::Hex(0x2a2f36);
    const auto at = [](Vector3 p) { return engine::Matrix4x4::TRS(p, engine::Quaternion::Identity(), Vector3::One()); };
    return mk::Merge({{mk::BevelledBox({0.5f, 0.9f, 1.3f}, 0.08f, shell), at({})},
                      {mk::Box({0.04f, 0.56f, 0.18f}, red), at({0.26f, 0, 0})},
                      {mk::Box({0.04f, 0.18f, 0.56f}, red), at({0.26f, 0, 0})},
                      {mk::Box({0.52f, 0.06f, 1.32f}, dark), at({0, -0.3f, 0})},
                      {mk::BevelledBox({0.14f, 0.12f, 0.6f}, 0.04f, dark), at({0, 0.52f, 0})}});
}

/// What the equipment tab shows on the stand for an item the shop has no model of: the thrown and
/// placed items as their own shapes, the med kit as its case; null for anything else.
std::shared_ptr<engine::Mesh> EquipmentMesh(const std::string& item) {
    if (item == "Medkit") return MedkitMesh();
    const content::weapons::GunRow* row = content::weapons::FindGun(item);
    if (!row || row->shop) return nullptr;
    return content::weapons::RestMesh(content::weapons::BuildShape(*row), false);
}

/// Fits each new model on the stand into the same box, centred on the stand: a pistol and a
/// rotary cannon both fill the middle of the screen, and neither runs into the panels. An item the
/// shop has no model of gets one of its own here, and a shield turns its face to the camera.
class GunStandFit : public engine::Behaviour {
public:
    engine::Ref<economy::GunSelectScripts> screen;

    void LateUpdate() override {
        ShowEquipment();
        engine::Transform& stand = Object().GetTransform();
        if (stand.ChildCount() == 0) return;
        engine::SceneObject& model = stand.GetChild(stand.ChildCount() - 1).Object();
        if (fitted_.Get() == &model) return;
        fitted_ = &model;
        FaceShield(model);
        model.GetTransform().SetLocalScale(Vector3::One());
        engine::Bounds box;
        if (!WorldBounds(model, box)) return;
        const Vector3 size = box.Size();
        const float length = std::max(size.x, size.z), height = size.y;
        if (length <= 0 || height <= 0) return;
        const float scale = std::min(kModelLength / length, kModelHeight / height);
        model.GetTransform().SetLocalScale(Vector3::One() * scale);
        if (WorldBounds(model, box))
            model.GetTransform().SetPosition(model.GetTransform().Position() + (stand.Position() - box.center));
    }

private:
    static bool WorldBounds(const engine::SceneObject& model, engine::Bounds& out) {
        bool any = false;
        for (engine::Renderer* r : model.GetComponentsInChildren<engine::Renderer>()) {
            const engine::Bounds b = r->GetBounds();
            if (!any) {
                out = b;
                any = true;
            } else {
                out.Encapsulate(b.Min());
                out.Encapsulate(b.Max());
            }
        }
        return any;
    }

    /// Puts the shown item's own model on the stand while the shop has none on it, and takes it
    /// away once the shop shows something else.
    void ShowEquipment() {
        const economy::GunSelectScripts* shop = screen.Get();
        if (!shop) return;
        const bool shopModel = shop->currentGun.Get() != nullptr;
        if (engine::SceneObject* shown = equipment_.Get(); shown && (shopModel || shop->gunName != equipmentOf_)) {
            engine::Destroy(*shown);
            equipment_ = nullptr;
        }
        if (shopModel || equipment_.Get() || shop->gunName.empty()) return;
        std::shared_ptr<engine::Mesh> mesh = EquipmentMesh(shop->gunName);
        if (!mesh) return;
        // Upright as the shop sets its guns, with the piece lying on its side under it.
        auto& root = SceneObject::Create("EquipmentModel", &Object().GetTransform());
        root.GetTransform().SetLocalEulerAngles(shop->oldGunRotation);
        auto& piece = SceneObject::Create("Model", &root.GetTransform());
        piece.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
        piece.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
        piece.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor));
        equipment_ = &root;
        equipmentOf_ = shop->gunName;
    }

    /// A shield faces along its barrel, so the side-on stand shows only its edge: its piece turns a
    /// quarter about the stand's upright, under the turn the shop keeps for all its guns.
    void FaceShield(engine::SceneObject& model) const {
        const economy::GunSelectScripts* shop = screen.Get();
        const content::weapons::GunRow* row = shop ? content::weapons::FindGun(shop->gunName) : nullptr;
        if (!row || row->script != content::weapons::ScriptKind::Shield) return;
        engine::Transform& root = model.GetTransform();
        if (root.ChildCount() == 0) return;
        root.GetChild(0).SetLocalRotation(engine::Quaternion::Euler(0, 0, 90) * engine::Quaternion::Euler(0, 90, 0));
    }

    engine::Ref<engine::SceneObject> fitted_;
    engine::Ref<engine::SceneObject> equipment_;  ///< the item's own model, while it is shown
    std::string equipmentOf_;                     ///< the item it shows
};

/// A ring of the given thickness (a fraction of the radius), white, for radial fills.
std::shared_ptr<engine::Sprite> RingSprite() {
    constexpr int kSize = 128;
    constexpr float kInner = 0.78f;
    auto texture = std::make_shared<engine::Texture>(kSize, kSize);
    const float half = kSize / 2.f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // One pixel of soft edge on each side.
            const float edge = 1.f / half;
            const float a = std::clamp((1 - r) / edge, 0.f, 1.f) * std::clamp((r - kInner) / edge, 0.f, 1.f);
            texture->SetPixel(x, y, Color{1, 1, 1, a});
        }
    texture->Apply();
    return kit::SpriteOf(texture);
}

/// One stat of the result popup: its name over a bar.
engine::Slider* PopupStat(RectTransform& column, const char* name, const std::string& term, float width) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Node(column, name);
    kit::Size(row, width, 40);
    RectTransform& caption = kit::Place(kit::Node(row, "Caption"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 18});
    Term(caption, term, t.captionSize, t.textMuted);
    kit::SliderParts s = kit::Slider(row, 0, 1, 0);
    s.root->SetName("Bar");
    kit::Place(RectOf(s.root), {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {0, 18});
    s.slider->interactable = false;
    if (s.handle) s.handle->Object().SetActive(false);
    s.fill->color = t.accent;
    s.track->color = t.line.WithAlpha(0.75f);
    return s.slider;
}

/// The popup of a completed upgrade step: the weapon's picture inside a filling ring on the left,
/// its name, class, level and four moving bars on the right, the equip and close buttons below.
economy::GunUpgradePopup& BuildUpgradePopup(RectTransform& screenRoot) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    PopupShell shell = MakePopup(screenRoot, "GunUpgradePopup", "ShopUpgraded", {720, 420}, false);
    RectOf(shell.root).SetOffsetMax({0, t.topBarHeight});
    auto& popup = shell.root->AddComponent<economy::GunUpgradePopup>();
    RectTransform& content = *shell.content;

    RectTransform& ringArea =
        kit::Place(kit::Node(content, "Ring"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 20}, {280, 280});
    engine::Image& ring = kit::AddImage(ringArea.Object(), RingSprite(), t.accent);
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.raycastTarget = false;
    popup.circleImage = &ring;
    popup.gunImage = &Picture(ringArea, "GunImage", {0.5f, 0.5f}, {}, {210, 150});

    RectTransform& column = kit::Column(content, "Stats", t.spaceXS);
    const float width = 360;
    kit::Place(column, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {width, 300});
    RectTransform& nameBox = kit::Node(column, "Name");
    kit::Size(nameBox, width, 34);
    engine::Text& name = Plain(nameBox, t.headingSize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    FitOneLine(name);
    popup.gunNameText = &name;
    RectTransform& classRow = kit::Node(column, "ClassRow");
    kit::Size(classRow, width, 24);
    popup.gunClassText = &Plain(classRow, t.bodySize, t.accent);
    popup.gunUpgradeLevelText = &Plain(classRow, t.bodySize, t.text, TextAnchor::MiddleRight, engine::FontStyle::Bold);
    popup.powerSlider = PopupStat(column, "Power", "ShopPower", width);
    popup.clipSlider = PopupStat(column, "Clip", "ShopClip", width);
    popup.firerateSlider = PopupStat(column, "FireRate", "ShopFireRate", width);
    popup.reloadSlider = PopupStat(column, "Reload", "ShopReload", width);

    RectTransform& buttons = ButtonRow(content);
    kit::ButtonParts equip = TermButton(buttons, "ShopEquip", kit::ButtonStyle::Primary, Icon::Check);
    equip.root->SetName("UpgradePopupEquip");
    equip.button->onClick.Add(&popup, &economy::GunUpgradePopup::EquipedButtonClick);
    popup.equipedButton = equip.button;
    kit::ButtonParts close = TermButton(buttons, "PopupOk", kit::ButtonStyle::Secondary);
    close.root->SetName("UpgradePopupClose");
    close.button->onClick.Add(&popup, &economy::GunUpgradePopup::OnCloseButtonClick);
    return popup;
}

}  // namespace

engine::Transform& BuildGunStand(engine::Vector3 at, float yaw, economy::GunSelectScripts* screen) {
    auto& stand = SceneObject::Create("GunStand");
    stand.GetTransform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
    stand.AddComponent<GunStandFit>().screen = screen;
    // The shown weapon keeps turning; A and D (or the stick) speed it up or turn it back.
    stand.AddComponent<foundation::RotationGun>();
    return stand.GetTransform();
}

void BuildWeaponShop(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RegisterShopPictures();
    RectTransform& screens = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;

    RectTransform& root =
        kit::Place(kit::Node(screens, "WeaponScreen"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, -t.topBarHeight});
    root.anchoredPosition = {0, -t.topBarHeight / 2};
    // The empty middle turns the model; it lies under everything else.
    kit::AddImage(root.Object(), kit::UiSprites::Current().solid, Color::Clear());
    auto& screen = root.Object().AddComponent<economy::GunSelectScripts>();
    root.Object().AddComponent<GunTurner>().screen = &screen;
    if (ui.hub) ui.hub->gunSelectScript = &screen;
    screen.selectedChatagoryColor = t.accent;
    screen.gunStand = ui.gunStand;
    if (ui.gunStand)
        if (auto* fit = ui.gunStand->Object().GetComponent<GunStandFit>()) fit->screen = &screen;
    // Upright, muzzle to the right: the models lie on their side as dropped guns.
    screen.oldGunRotation = {0, 0, -90};
    for (const char* term : kClassTerms) screen.gunClassInfo.emplace_back(term);

    // The tabs.
    RectTransform& tabs = kit::Row(root, "Tabs", t.spaceS);
    kit::Place(tabs, {0, 1}, {0, 1}, {0, 1}, {t.spaceM, -t.spaceS}, {3 * kTabWidth + 2 * t.spaceS, t.tabHeight});
    const auto tabSprite = TabSprite();
    screen.primaryWeapon = &TabButton(tabs, "PrimaryTab", "ShopPrimary", tabSprite, screen.primaryText);
    screen.secondaryWeapon = &TabButton(tabs, "SecondaryTab", "ShopSecondary", tabSprite, screen.secondaryText);
    screen.equipment = &TabButton(tabs, "EquipmentTab", "ShopEquipment", tabSprite, screen.equipmenText);
    screen.primaryWeapon->onClick.Add(&screen, &economy::GunSelectScripts::OnPrimaryWeaponButtonClicked);
    screen.secondaryWeapon->onClick.Add(&screen, &economy::GunSelectScripts::OnSecondaryWeaponButtonClicked);
    screen.equipment->onClick.Add(&screen, &economy::GunSelectScripts::OnEquipmentButtonClicked);

    const float top = t.spaceS + t.tabHeight + t.spaceM;

    // The weapon's name, class, level and stats, on the left.
    kit::PanelParts stats = kit::Panel(root, "");
    stats.root->SetName("StatsPanel");
    kit::Place(RectOf(stats.root), {0, 1}, {0, 1}, {0, 1}, {t.spaceM, -top}, {kLeftWidth, 400});
    RectTransform& column = kit::Column(*stats.content, "Column", t.spaceS);
    RectTransform& nameBox = kit::Node(column, "Name");
    kit::Size(nameBox, kLeftWidth - 2 * t.spaceM, 36);
    screen.mainGunNameText =
        &Plain(nameBox, t.headingSize + 4, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    FitOneLine(*screen.mainGunNameText);
    RectTransform& classBox = kit::Node(column, "Class");
    kit::Size(classBox, kLeftWidth - 2 * t.spaceM, 24);
    screen.gunClassText = &Plain(classBox, t.bodySize, t.accent);
    RectTransform& levelRow = kit::Node(column, "LevelRow");
    kit::Size(levelRow, kLeftWidth - 2 * t.spaceM, 30);
    RectTransform& levelCaption = kit::Place(kit::Node(levelRow, "Caption"), {0, 0}, {0.6f, 1}, {0, 0.5f}, {}, {});
    Term(levelCaption, "ShopLevel", t.bodySize, t.textMuted);
    // The level text's parent is the row, which the screen hides for equipment.
    screen.gunUpgradeLevelNo = &Plain(levelRow, t.bodySize, t.text, TextAnchor::MiddleRight, engine::FontStyle::Bold);
    StatBars powerBars = StatRow(column, "PowerRow", "ShopPower");
    StatBars clipBars = StatRow(column, "ClipRow", "ShopClip");
    StatBars rateBars = StatRow(column, "FireRateRow", "ShopFireRate");
    StatBars reloadBars = StatRow(column, "ReloadRow", "ShopReload");
    screen.power = powerBars.current;
    screen.power2 = powerBars.next;
    screen.clip = clipBars.current;
    screen.clip2 = clipBars.next;
    screen.fireRate = rateBars.current;
    screen.fireRate2 = rateBars.next;
    screen.reload = reloadBars.current;
    screen.reload2 = reloadBars.next;

    // Under the model: the arrows with the name between them, and the free video below.
    RectTransform& browse = kit::Place(kit::Node(root, "Browse"), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                       {0, t.spaceM + t.buttonHeight + t.spaceS}, {440, t.buttonHeight});
    kit::ButtonParts previous = kit::IconButton(browse, 0xF141, kit::ButtonStyle::Secondary);
    previous.root->SetName("PreviousGun");
    kit::Place(RectOf(previous.root), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {t.buttonHeight, t.buttonHeight});
    previous.button->onClick.Add(&screen, &economy::GunSelectScripts::PreviousGunButtonSelect);
    screen.previousButton = previous.button;
    kit::ButtonParts next = kit::IconButton(browse, Icon::ChevronRight, kit::ButtonStyle::Secondary);
    next.root->SetName("NextGun");
    kit::Place(RectOf(next.root), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {t.buttonHeight, t.buttonHeight});
    next.button->onClick.Add(&screen, &economy::GunSelectScripts::NextGunButtonSelect);
    screen.nextButton = next.button;
    RectTransform& shownName = kit::Place(kit::Node(browse, "GunName"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {},
                                          {-2 * (t.buttonHeight + t.spaceS), 0});
    screen.gunNameText = &Plain(shownName, t.headingSize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    FitOneLine(*screen.gunNameText);

    kit::ButtonParts free =
        ActionButton(root, "FreeCashGold", "ShopFreeVideo", kit::ButtonStyle::Secondary, Icon::Play);
    kit::Place(RectOf(free.root), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, t.spaceM}, {240, t.buttonHeight});
    free.button->onClick.Add(&screen, &economy::GunSelectScripts::OnFreeButtonClicked);
    screen.freeCashGold = free.button;
    engine::Image& freeGold = Picture(RectOf(free.root), "FreeGold", {1, 0.5f}, {-34, 0}, {36, 36});
    freeGold.sprite = engine::Device::Current().Assets().Load<engine::Sprite>("Popup/Gold");
    screen.freeGold = &freeGold;
    engine::Image& freeCash = Picture(RectOf(free.root), "FreeCash", {1, 0.5f}, {-34, 0}, {36, 36});
    freeCash.sprite = engine::Device::Current().Assets().Load<engine::Sprite>("Popup/MaxCash");
    screen.freeCash = &freeCash;

    // The actions, on the right: one column whose hidden rows take no room.
    kit::PanelParts actions = kit::Panel(root, "");
    actions.root->SetName("ActionPanel");
    kit::Place(RectOf(actions.root), {1, 1}, {1, 1}, {1, 1}, {-t.spaceM, -top}, {kRightWidth, 400});
    RectTransform& list = kit::Column(*actions.content, "Actions", t.spaceS);
    const float inner = kRightWidth - 2 * t.spaceM;

    // The count of the equipment item shown; the text is the column's row itself.
    screen.explosiveAmmo = &Plain(list, t.headingSize + 6, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    screen.explosiveAmmo->Object().SetName("Owned");
    kit::Size(RectOf(&screen.explosiveAmmo->Object()), inner, 40);

    // The level lock: a medal, and the level at which the weapon can be bought.
    RectTransform& lock = kit::Node(list, "LockWeapon");
    kit::Size(lock, inner, 84);
    engine::Image& lockBox = kit::AddImage(lock.Object(), kit::UiSprites::Current().panel, t.surfaceRaised);
    lockBox.raycastTarget = false;
    screen.lockWeaponBuy = &lockBox;
    screen.lockWeaponLevelShield = &Picture(lock, "Medal", {0, 0.5f}, {44, 0}, {64, 64});
    Glyph(lock, "LockIcon", Icon::Lock, t.textMuted, {1, 0.5f}, {-28, 0}, 32);
    RectTransform& lockWords = kit::Place(kit::Node(lock, "Words"), {0, 0}, {1, 1}, {0, 0.5f}, {86, 0}, {-130, -12});
    RectTransform& lockCaption = kit::Place(kit::Node(lockWords, "Caption"), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Term(lockCaption, "ShopUnlocksAt", t.captionSize, t.textMuted);
    RectTransform& lockLevel = kit::Place(kit::Node(lockWords, "Level"), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {});
    screen.lockWeaponLevel = &Plain(lockLevel, t.headingSize, t.gold, TextAnchor::MiddleLeft, engine::FontStyle::Bold);

    // The equipped mark.
    RectTransform& equippedRow = kit::Node(list, "Equipped");
    kit::Size(equippedRow, inner, kActionHeight);
    engine::Image& equippedBox =
        kit::AddImage(equippedRow.Object(), kit::UiSprites::Current().button, t.success.WithAlpha(0.22f));
    equippedBox.raycastTarget = false;
    screen.equippedImage = &equippedBox;
    Glyph(equippedRow, "Check", Icon::Check, t.success, {0, 0.5f}, {28, 0}, 30);
    RectTransform& equippedWords =
        kit::Place(kit::Node(equippedRow, "Label"), {0, 0}, {1, 1}, {0, 0.5f}, {50, 0}, {-60, 0});
    Term(equippedWords, "ShopEquipped", t.bodySize, t.success, TextAnchor::MiddleLeft, engine::FontStyle::Bold);

    kit::ButtonParts buy = ActionButton(list, "BuyButton", "ShopBuy", kit::ButtonStyle::Primary, Icon::Cart);
    screen.gunBuyPrice = &PriceIn(buy, Icon::Cash, Color::Hex(0x1d5c36), t.accentText);
    buy.button->onClick.Add(&screen, &economy::GunSelectScripts::OnBuyButtonPressed);
    screen.buyButton = buy.button;

    kit::ButtonParts equip = ActionButton(list, "EquipButton", "ShopEquip", kit::ButtonStyle::Primary, Icon::Check);
    equip.button->onClick.Add(&screen, &economy::GunSelectScripts::OnEquipButtonPressed);
    screen.equipButton = equip.button;

    kit::ButtonParts rent = ActionButton(list, "RentButton", "ShopRent", kit::ButtonStyle::Secondary, Icon::Bell);
    screen.gunRentPrice = &PriceIn(rent, Icon::Cash, t.success, t.text);
    rent.button->onClick.Add(&screen, &economy::GunSelectScripts::OnRentButtonPressed);
    screen.rentButton = rent.button;

    kit::ButtonParts upgrade =
        ActionButton(list, "UpgradeButton", "ShopUpgrade", kit::ButtonStyle::Secondary, Icon::Star);
    screen.gunUpgradePrice = &PriceIn(upgrade, Icon::Coin, t.gold, t.text);
    upgrade.button->onClick.Add(&screen, &economy::GunSelectScripts::OnUpgradeButtonPressed);
    screen.upgradeButton = upgrade.button;

    kit::ButtonParts freeUpgrade =
        ActionButton(list, "FreeUpgradeButton", "ShopFreeUpgrade", kit::ButtonStyle::Secondary, Icon::Star);
    screen.freeUpgradeValue = &PriceIn(freeUpgrade, Icon::Star, t.accent, t.text);
    freeUpgrade.button->onClick.Add(&screen, &economy::GunSelectScripts::OnUpgradeButtonPressed);
    screen.freeUpgradeButton = freeUpgrade.button;

    // The rent and upgrade countdowns, each a ring with its time; the upgrade ring carries its
    // skip and instant-delivery buttons.
    // The rent row: a ring that empties as the rental runs out, round a clock, and the time left.
    RectTransform& rentRow = kit::Node(list, "RentTimer");
    kit::Size(rentRow, inner, 44);
    kit::AddImage(rentRow.Object(), kit::UiSprites::Current().pill, t.surfaceRaised).raycastTarget = false;
    RectTransform& track =
        kit::Place(kit::Node(rentRow, "Track"), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {38, 38});
    kit::AddImage(track.Object(), kit::UiSprites::Current().badge, t.dim).raycastTarget = false;
    RectTransform& ring = kit::Place(kit::Node(rentRow, "Ring"), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {38, 38});
    engine::Image& rentCircle = kit::AddImage(ring.Object(), kit::UiSprites::Current().badge, t.accent);
    rentCircle.raycastTarget = false;
    rentCircle.type = engine::Image::Type::Filled;
    rentCircle.fillMethod = engine::Image::FillMethod::Radial360;
    rentCircle.fillOrigin = 2;
    screen.rentTimerCircle = &rentCircle;
    RectTransform& hub = kit::Place(kit::Node(rentRow, "Face"), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {28, 28});
    kit::AddImage(hub.Object(), kit::UiSprites::Current().badge, t.surfaceRaised).raycastTarget = false;
    Glyph(rentRow, "Clock", Icon::Bell, t.accent, {0, 0.5f}, {24, 0}, 20);
    RectTransform& rentTime = kit::Place(kit::Node(rentRow, "Time"), {0, 0}, {1, 1}, {0, 0.5f}, {52, 0}, {-60, 0});
    screen.rentTimer = &Plain(rentTime, t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    rentRow.Object().SetActive(false);
    screen.checkRentTimer = &root.Object().AddComponent<economy::CheckRentTimer>();

    RectTransform& upgradeRing = kit::Column(list, "UpgradeTimer", t.spaceXS, TextAnchor::UpperCenter);
    kit::Size(upgradeRing, inner, 44 + 2 * (kActionHeight + t.spaceXS));
    // The group's own image is the time left: a band that empties from the right as the step runs.
    engine::Image& upgradeCircle =
        kit::AddImage(upgradeRing.Object(), kit::UiSprites::Current().solid, t.accent.WithAlpha(0.22f));
    upgradeCircle.type = engine::Image::Type::Filled;
    upgradeCircle.fillMethod = engine::Image::FillMethod::Horizontal;
    upgradeCircle.raycastTarget = false;
    screen.upgradeTimerCircle = &upgradeCircle;
    RectTransform& upgradeTime = kit::Node(upgradeRing, "Time");
    kit::Size(upgradeTime, inner, 44);
    Glyph(upgradeTime, "Clock", Icon::Bell, t.accent, {0, 0.5f}, {24, 0}, 26);
    RectTransform& upgradeCaption =
        kit::Place(kit::Node(upgradeTime, "Caption"), {0, 0}, {0.6f, 1}, {0, 0.5f}, {48, 0}, {-48, 0});
    Term(upgradeCaption, "ShopUpgrading", t.bodySize, t.textMuted);
    RectTransform& upgradeClock =
        kit::Place(kit::Node(upgradeTime, "Clock"), {0.6f, 0}, {1, 1}, {1, 0.5f}, {-t.spaceS, 0}, {-t.spaceS, 0});
    screen.upgradeTimer =
        &Plain(upgradeClock, t.bodySize + 2, t.text, TextAnchor::MiddleRight, engine::FontStyle::Bold);
    kit::ButtonParts skip = ActionButton(upgradeRing, "Skip10Min", "ShopSkip", kit::ButtonStyle::Secondary, Icon::Play);
    skip.button->onClick.Add(&screen, &economy::GunSelectScripts::OnSkip10MinuteButtonPressed);
    screen.skip10Min = skip.button;
    kit::ButtonParts instant =
        ActionButton(upgradeRing, "InstantDelivery", "ShopInstant", kit::ButtonStyle::Primary, Icon::Star);
    screen.instantDeliveryPrice = &PriceIn(instant, Icon::Coin, Color::Hex(0x6b4a00), t.accentText);
    instant.button->onClick.Add(&screen, &economy::GunSelectScripts::OnInstantDeliveryButtonPressed);
    screen.instantDelivery = instant.button;
    upgradeRing.Object().SetActive(false);
    // The countdown lives on the screen and goes on while it is hidden.
    screen.checkUpgradeTimer = &root.Object().AddComponent<economy::CheckUpgradeTimer>();

    for (engine::SceneObject* hidden : {buy.root, equip.root, rent.root, upgrade.root, freeUpgrade.root, &lock.Object(),
                                        &equippedRow.Object(), &screen.explosiveAmmo->Object()})
        hidden->SetActive(false);

    // After a purchase: the weapon's picture, its name, and the button that closes it, over a dim.
    RectTransform& bought = kit::Node(root, "AfterGunPurchasePanel");
    bought.SetOffsetMax({0, t.topBarHeight});
    kit::AddImage(bought.Object(), kit::UiSprites::Current().solid, t.dim.WithAlpha(0.86f));
    Picture(bought, "Picture", {0.5f, 0.5f}, {0, 20}, {520, 240});
    // The name is the panel's second child itself.
    engine::Text& boughtName =
        Plain(bought, t.titleSize - 8, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    boughtName.Object().SetName("GunName");
    kit::Place(RectOf(&boughtName.Object()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {520, 44});
    RectTransform& okRoot = kit::Place(kit::Node(bought, "OkButton"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0, -200}, {220, t.buttonHeight});
    engine::Image& okImage = okRoot.Object().AddComponent<engine::Image>();
    okImage.type = engine::Image::Type::Sliced;
    auto& ok = okRoot.Object().AddComponent<engine::Button>();
    ok.targetGraphic = &okImage;
    ok.onClick.Add(&screen, &economy::GunSelectScripts::OnOkButtonClick);
    RectTransform& okWords = kit::Node(okRoot, "Label");
    Term(okWords, "PopupOk", t.bodySize, Color::White(), TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& boughtTitle =
        kit::Place(kit::Node(bought, "Title"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 215}, {520, 44});
    Term(boughtTitle, "ShopPurchased", t.headingSize, t.accent, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& burst =
        kit::Place(kit::Node(bought, "Flash"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {300, 300});
    engine::Image& burstImage = burst.Object().AddComponent<engine::Image>();
    burstImage.raycastTarget = false;
    burst.Object().SetActive(false);
    // Hidden before the flash joins it: the flash plays when it is asked to, not when it wakes.
    bought.Object().SetActive(false);
    auto& flash = bought.Object().AddComponent<foundation::FlashAnimation>();
    flash.flashImage = &burstImage;
    flash.callOnEnable = false;
    screen.afterGunPurchasePanel = &bought.Object();

    screen.gunUpgradePopup = &BuildUpgradePopup(root);

    root.Object().SetActive(false);
}

}  // namespace content::menu
