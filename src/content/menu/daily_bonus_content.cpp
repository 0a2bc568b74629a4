// The daily-bonus panel over the dashboard: the snapping strip of day buttons (twenty for the first
// cycle, ten for the later ones) with their pictures, captions and collected and locked overlays,
// the claim and close buttons; the day's reward popup and the first-day popup.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/menu/item_pictures.h"
#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/daily_bonus.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/ui_animations.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/ui_manager.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

constexpr const char* kIconFamily = "Material Design Icons";
constexpr float kDayWidth = 150;
constexpr float kDayHeight = 196;
constexpr float kDayGap = 18;
constexpr float kStripHeight = 240;
/// Today's day and two either side show whole; the strip ends before the next ones begin, so no
/// sliver of a day peeks in at the edges. Fits the panel at 4:3.
constexpr int kDaysShown = 5;
constexpr float kStripWidth = kDaysShown * (kDayWidth + kDayGap);
constexpr float kDayPicture = 84;
/// A place of the strip that no day fills: the day's card, faint.
const Color kEmptyPlace = Color::White().WithAlpha(0.2f);
/// The claim button's breathing: the scale it grows to, the seconds of each swing and the pause.
constexpr float kClaimPulse = 1.06f;
constexpr float kClaimPulseTime = 0.6f;
constexpr float kClaimPulsePause = 0.15f;
constexpr Vector2 kRewardPicture{150, 120};
/// Where the day's reward picture starts its intro, and where the strip of days does.
constexpr Vector2 kRewardDrop{0, 48};
constexpr Vector2 kStripEntry{180, 0};
/// Glyphs of the icon font that the kit names no constant for.
constexpr char32_t kRemoterGlyph = 0xF454;
constexpr char32_t kGunGlyph = 0xF1A4;
/// The round up-arrow that marks an upgrade, worn as a badge on the gun's sight.
constexpr char32_t kUpgradeBadgeGlyph = 0xF05F;
constexpr int kPictureSize = 160;
constexpr const char* kGunUpgradePicture = "Popup/GunUpgrade";

RectTransform& RectOf(SceneObject* object) { return *object->GetComponent<RectTransform>(); }

std::shared_ptr<engine::Sprite> Glyph(char32_t glyph, Color colour, int size = kPictureSize) {
    return kit::SpriteOf(kit::TextIcon(size, kit::IconText(glyph), colour, kIconFamily));
}

/// A free gun upgrade: the gun days' sight with an up-arrow badge on its lower right, set on a
/// disc of the panel's colour so that the sight's lines do not show through the arrow.
std::shared_ptr<engine::Sprite> GunUpgradePicture() {
    const kit::UiTheme& t = kit::UiTheme::Current();
    const Color sightColour = t.accent, badgeColour = t.success, rimColour = t.surfaceRaised;
    auto texture = kit::OnFirstRead(kPictureSize, kPictureSize, [=] {
        constexpr int badgeSize = kPictureSize / 2;
        constexpr float badgeX = kPictureSize * 0.72f, badgeY = kPictureSize * 0.28f;  ///< its centre, rows up
        constexpr float rim = badgeSize * 0.42f;
        auto sight = kit::TextIcon(kPictureSize, kit::IconText(kGunGlyph), sightColour, kIconFamily);
        auto badge = kit::TextIcon(badgeSize, kit::IconText(kUpgradeBadgeGlyph), badgeColour, kIconFamily);
        return kit::Shaded(kPictureSize, [=](float, float, int x, int y) {
            Color c = sight->GetPixel(x, y);
            const float dx = static_cast<float>(x) + 0.5f - badgeX, dy = static_cast<float>(y) + 0.5f - badgeY;
            const float cover = kit::Coverage(rim - std::sqrt(dx * dx + dy * dy), 1);
            if (cover > 0) c = kit::Over(c, rimColour.WithAlpha(cover));
            const int bx = x - static_cast<int>(badgeX) + badgeSize / 2,
                      by = y - static_cast<int>(badgeY) + badgeSize / 2;
            if (bx >= 0 && by >= 0 && bx < badgeSize && by < badgeSize) c = kit::Over(c, badge->GetPixel(bx, by));
            return c;
        });
    });
    return kit::SpriteOf(texture);
}

/// The reward pictures that the popups load by path and the kit has not painted yet.
void RegisterDailyPictures() {
    RegisterItemPictures();
    engine::Resources& assets = engine::Device::Current().Assets();
    const kit::UiTheme& t = kit::UiTheme::Current();
    struct Picture {
        const char* path;
        char32_t glyph;
        Color colour;
    };
    const Picture pictures[] = {
        {"Popup/CashGold", kit::Icon::Coin, t.gold},
        {"Popup/MedkitRemoter", kRemoterGlyph, t.success},
        // A box of supplies: the items themselves are pictures, not glyphs.
        {"Popup/RemoterGrenadeMedkit", kit::Icon::Crate, t.danger},
        {"DailyBonus/Gun", kGunGlyph, t.accent},
    };
    if (!assets.Exists(kGunUpgradePicture))
        assets.Register(kGunUpgradePicture, []() -> std::shared_ptr<engine::Asset> { return GunUpgradePicture(); });
    for (const Picture& p : pictures) {
        if (assets.Exists(p.path)) continue;
        const char32_t glyph = p.glyph;
        const Color colour = p.colour;
        assets.Register(p.path, [glyph, colour]() -> std::shared_ptr<engine::Asset> { return Glyph(glyph, colour); });
    }
}

/// The strip's four sprites: a day at rest, today's day centred, today's day at rest, a plain box.
const std::vector<std::shared_ptr<engine::Sprite>>& StripSprites() {
    static std::vector<std::shared_ptr<engine::Sprite>> sprites;
    if (sprites.empty()) {
        const kit::UiTheme& t = kit::UiTheme::Current();
        const engine::Vector4 border{24, 24, 24, 24};
        auto box = [&](Color fill, Color outline) {
            return kit::SpriteOf(kit::RoundedRect(96, 96, 20, fill, outline, 4), border);
        };
        sprites = {box(t.surfaceRaised, t.line), box(Color::Hex(0x4a3a1c), t.accent), box(t.surfaceRaised, t.accent),
                   box(t.surfaceRaised, t.surfaceRaised)};
    }
    return sprites;
}

void RegisterStripAtlas() {
    engine::Resources& assets = engine::Device::Current().Assets();
    if (assets.Exists(economy::Magnification::kAtlasPath)) return;
    assets.RegisterTemplate(economy::Magnification::kAtlasPath, [] {
        auto root = SceneObject::CreateTemplate(economy::Magnification::kAtlasPath);
        auto& atlas = root->AddComponent<foundation::Atlas>();
        for (int i = 0; i < 4; ++i)
            atlas.m_spritesList.push_back({economy::Magnification::kSpriteNames[i], StripSprites()[i]});
        return root;
    });
}

/// What a day button shows: its picture and caption, and for the days that depend on the
/// permanent flags the other picture (the controller shows one of the two and sets the caption).
struct DayLook {
    const char* picture;
    std::string caption;
    const char* heldPicture = nullptr;
};

std::vector<DayLook> FirstCycleLooks() {
    const std::string rent = engine::Device::Current().Texts().Get("Rent for Free");
    return {
        {"GunImage/MK18", "MK18"},
        {"GunImage/AKM", "AKM"},
        {"Popup/CashGold", "5000 + 500"},
        {"Popup/Propack", "", "Popup/MedKit"},
        {kGunUpgradePicture, "x1"},
        {kGrenadePicture, "x10"},
        {"DailyBonus/Gun", rent},
        {"Popup/Exp", "", "Popup/MedKit"},
        {"Popup/CashGold", "8000 + 800"},
        {"Popup/MedkitRemoter", "x5 + x5"},
        {"DailyBonus/Gun", rent},
        {"Popup/CashGold", "10000 + 1000"},
        {"Popup/Propack", "", "Popup/Remoter"},
        {kGunUpgradePicture, "x2"},
        {"GunImage/SpecialTwinBarrel", "Twin Barrel"},
        {"Popup/Exp", "+200%"},
        {"Popup/CashGold", "12000 + 1200"},
        {"Popup/RemoterGrenadeMedkit", "x5 + x5 + x5"},
        {"Popup/Propack", "", "GunImage/SpecialTsKIBS00SVU"},
        {"DailyBonus/Gun", rent},
    };
}

std::vector<DayLook> LaterCycleLooks() {
    return {
        {"Popup/MedKit", "x10"},
        {"Popup/CashGold", "13000 + 1300"},
        {kGrenadePicture, "x5"},
        {"GunImage/SpecialTwinBarrel", "Twin Barrel"},
        {"Popup/CashGold", "14000 + 1400"},
        {"Popup/Remoter", "x10"},
        {"Popup/Exp", "+150%"},
        {"Popup/CashGold", "15000 + 1500"},
        {"Popup/Propack", "Pro-Pack"},
        {kGunUpgradePicture, "x1"},
    };
}

/// A picture that keeps its shape and takes no presses, hung `top` below the top centre of `parent`.
engine::Image& Picture(RectTransform& parent, const char* name, float top, Vector2 size) {
    RectTransform& rect = kit::Place(kit::Node(parent, name), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size);
    auto& image = rect.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

engine::Image& DayPicture(RectTransform& parent, const char* name, const char* path) {
    engine::Image& image = Picture(parent, name, 44, {kDayPicture, kDayPicture});
    image.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(path);
    return image;
}

/// A popup's button reading `term`, named `name`, that runs `press` of `target`.
template <class T>
kit::ButtonParts PopupButton(RectTransform& row, const char* term, const char* name, float width, T& target,
                             void (T::*press)()) {
    kit::ButtonParts button = TermButton(row, term, kit::ButtonStyle::Primary);
    button.root->SetName(name);
    kit::Size(RectOf(button.root), width, kit::UiTheme::Current().buttonHeight);
    button.button->onClick.Add(&target, std::move(press));
    return button;
}

engine::Text& DayText(RectTransform& parent, const char* name, const std::string& text, float y, float height, int size,
                      Color colour) {
    RectTransform& rect = kit::Place(kit::Node(parent, name), {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-12, height});
    engine::Text& label = kit::Label(rect, text, size, colour, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    label.raycastTarget = false;
    return label;
}

/// An overlay over the whole day button: a tint and a centred icon; takes no presses.
SceneObject& Overlay(RectTransform& button, const char* name, Color tint, char32_t icon, Color iconColour, float size,
                     Vector2 at) {
    RectTransform& rect = kit::Node(button, name);
    kit::AddImage(rect.Object(), kit::UiSprites::Current().button, tint).raycastTarget = false;
    RectTransform& mark =
        kit::Place(kit::Node(rect, "Icon"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
    auto& image = mark.Object().AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.sprite = Glyph(icon, iconColour, 96);
    rect.Object().SetActive(false);
    return rect.Object();
}

struct DayParts {
    economy::DailyGiftItem* item = nullptr;
    engine::Image* picture = nullptr;
    engine::Image* heldPicture = nullptr;  ///< only on the days that depend on a permanent flag
};

/// One day button, named with its 0-based day.
DayParts DayButton(RectTransform& content, int day, float x, const DayLook& look,
                   economy::DailyGiftController& controller) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& rect = kit::Place(kit::Node(content, std::to_string(day)), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                     {x, 0}, {kDayWidth, kDayHeight});
    auto& background = kit::AddImage(rect.Object(), StripSprites()[economy::Magnification::kInactive], Color::White());
    auto& button = rect.Object().AddComponent<engine::Button>();
    button.targetGraphic = &background;
    auto& item = rect.Object().AddComponent<economy::DailyGiftItem>();
    item.controller = &controller;
    const std::string dayWord = engine::Device::Current().Texts().Get("Day");
    item.day = &DayText(rect, "Day", dayWord + " " + std::to_string(day + 1), -8, 30, t.bodySize, t.textMuted);
    DayParts parts{&item, &DayPicture(rect, "Picture", look.picture)};
    if (look.heldPicture) parts.heldPicture = &DayPicture(rect, "HeldPicture", look.heldPicture);
    item.GiftInfo = &DayText(rect, "Info", look.caption, -136, 48, t.captionSize + 2, t.text);
    item.GiftedPanel = &Overlay(rect, "Gifted", t.surface.WithAlpha(0.8f), kit::Icon::Check, t.success, 72, {0, 6});
    item.LockedPanel = &Overlay(rect, "Locked", t.surface.WithAlpha(0.45f), kit::Icon::Lock, t.textMuted, 30,
                                {kDayWidth / 2 - 22, kDayHeight / 2 - 22});
    return parts;
}

}  // namespace

void BuildDailyBonus(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RegisterDailyPictures();
    RegisterStripAtlas();
    RectTransform& popups = ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root;
    engine::Localization& texts = engine::Device::Current().Texts();

    // The panel's root: a dim over the whole screen, shown by the start chain once.
    RectTransform& root = kit::Node(popups, "DailyBonusPanel");
    kit::AddImage(root.Object(), kit::UiSprites::Current().solid, t.dim);
    root.Object().SetActive(false);
    // Opened as the menu starts, it shows once the start-up loading screen has gone; so do the
    // popups of the day's reward, which a later cycle opens at once.
    root.Object().AddComponent<frontend::WaitsForLoadingScreen>();
    kit::PanelParts panel = kit::Panel(root, "");
    panel.root->SetName("DailyGiftController");
    kit::Place(RectOf(panel.root), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-2 * t.spaceL, 520});
    auto& controller = panel.root->AddComponent<economy::DailyGiftController>();
    RectTransform& title =
        kit::Place(kit::Node(*panel.content, "Title"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {-120, 44});
    TermLabel(title, "Claim Your Free Gifts..!", t.headingSize, t.text, TextAnchor::MiddleCenter,
              engine::FontStyle::Bold);
    kit::ButtonParts close = kit::IconButton(*panel.content, kit::Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("CloseDailyBonus");
    kit::Place(RectOf(close.root), {1, 1}, {1, 1}, {1, 1}, {}, {48, 48});
    close.button->onClick.Add(&controller, &economy::DailyGiftController::OnCloseButtonClicked);
    controller.closeButton = close.button;

    // The strip, centred on the screen: the centre ray finds the day under it.
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    const bool firstCycle = !owner || owner->Gamedata().DbMaxDayCount() == owner->maxDayDailyBonus;
    const std::vector<DayLook> looks = firstCycle ? FirstCycleLooks() : LaterCycleLooks();
    RectTransform& strip = kit::Place(kit::Node(RectOf(panel.root), "DayStrip"), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {}, {kStripWidth, kStripHeight});
    // The strip's places, behind the days: its row stays whole and centred on the first and the
    // last days of the cycle too, where today's day in the centre leaves places empty on one side.
    RectTransform& places = kit::Node(strip, "Places");
    for (int i = 0; i < kDaysShown; ++i) {
        const float x = (static_cast<float>(i) - (kDaysShown - 1) / 2.f) * (kDayWidth + kDayGap);
        RectTransform& place = kit::Place(kit::Node(places, "Place"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0},
                                          {kDayWidth, kDayHeight});
        kit::AddImage(place.Object(), StripSprites()[economy::Magnification::kInactive], kEmptyPlace).raycastTarget =
            false;
    }
    RectTransform& marker =
        kit::Place(kit::Node(strip, "Centre"), {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {kDayWidth + 24, 0});
    kit::AddImage(marker.Object(), kit::UiSprites::Current().panel, t.accent.WithAlpha(0.16f)).raycastTarget = false;
    RectTransform& viewport = kit::Node(strip, "Viewport");
    viewport.Object().AddComponent<engine::RectMask2D>();
    // Room either side lets the first and last days reach the centre.
    const float padding = kStripWidth / 2 - kDayWidth / 2;
    const float count = static_cast<float>(looks.size());
    const float width = 2 * padding + count * kDayWidth + (count - 1) * kDayGap;
    RectTransform& content = kit::Place(kit::Node(viewport, "Content"), {0, 0}, {0, 1}, {0, 0.5f}, {}, {width, 0});
    auto& scroll = strip.Object().AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.vertical = false;
    auto& snap = strip.Object().AddComponent<engine::SnapPageList>();
    auto& magnification = strip.Object().AddComponent<economy::Magnification>();
    magnification.DailyGiftControllerScript = &controller;
    magnification.horizontalScrollSnap = &snap;
    controller.MagnificationScript = &magnification;
    engine::Ref<engine::SnapPageList> pages(&snap);
    // The days whose reward depends on a permanent flag, with the controller's fields for them.
    struct HeldDay {
        int day;
        engine::Ref<engine::Image>* normal;
        engine::Ref<engine::Image>* held;
        engine::Ref<engine::Text>* caption;
    };
    const HeldDay heldDays[] = {
        {3, &controller.day4P, &controller.day4M, &controller.day4},
        {7, &controller.day8EB, &controller.day8M, &controller.day8},
        {12, &controller.day13P, &controller.day13R, &controller.day13},
        {18, &controller.day19P, &controller.day19G, &controller.day19},
    };
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const int day = static_cast<int>(i);
        const float x = padding + kDayWidth / 2 + static_cast<float>(i) * (kDayWidth + kDayGap);
        const DayParts parts = DayButton(content, day, x, looks[i], controller);
        economy::DailyGiftItem& item = *parts.item;
        magnification.Buttons.emplace_back(item.Object());
        engine::Ref<economy::DailyGiftItem> pressed(&item);
        item.GetComponent<engine::Button>()->onClick.Add(&item, [pressed, pages, day] {
            if (pages) pages->GoToPage(day);
            if (pressed) pressed->OnClickGetGift();
        });
        // The controller shows one of the two pictures of such a day.
        for (const HeldDay& held : heldDays) {
            if (held.day != day || !parts.heldPicture) continue;
            *held.normal = parts.picture;
            *held.held = parts.heldPicture;
            *held.caption = item.GiftInfo;
        }
    }

    // The days glide in from the right as the panel opens and settle with today's in the centre.
    SlideIn(root.Object(), strip.Object(), kStripEntry);

    // The claim button, below the strip: shown while today's day is centred and due.
    kit::ButtonParts claim = TermButton(*panel.content, "DailyBonusClaim", kit::ButtonStyle::Primary);
    claim.root->SetName("ClaimBonus");
    kit::Place(RectOf(claim.root), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 4}, {260, t.buttonHeight});
    claim.button->onClick.Add(&controller, &economy::DailyGiftController::GetGift);
    controller.ClaimButton = claim.button;
    // It breathes while it is shown, so that the day's gift is not missed.
    claim.root->SetActive(false);
    auto& breathe = claim.root->AddComponent<foundation::ScaliingAnimation>();
    breathe.minScaleValue = 1;
    breathe.maxScalValue = kClaimPulse;
    breathe.scallingTime = kClaimPulseTime;
    breathe.delayScalling = kClaimPulsePause;
    claim.root->SetActive(true);

    // The day's reward.
    PopupShell reward = MakePopup(popups, "DailyBonusRewardPopup", "Free Gifts Available..!", {540, 380});
    auto& rewardPopup = reward.root->AddComponent<economy::DailyBonusRewardPopup>();
    reward.root->AddComponent<frontend::WaitsForLoadingScreen>();
    RectTransform& rewardBody = kit::Node(*reward.content, "Body");
    rewardBody.SetOffsetMin({0, t.buttonHeight + t.spaceM});
    rewardPopup.rewardImage = &Picture(rewardBody, "Picture", 4, kRewardPicture);
    RectTransform& words = kit::Place(kit::Node(rewardBody, "Text"), {0, 0}, {1, 1}, {0.5f, 1}, {0, -130}, {0, -130});
    rewardPopup.rewardText = &kit::Label(words, "", t.bodySize + 2, t.text, TextAnchor::MiddleCenter);
    rewardPopup.buttonText = PopupButton(ButtonRow(*reward.content), "Collect", "CollectDailyBonus", 240, rewardPopup,
                                         &economy::DailyBonusRewardPopup::OnCollectButtonClicked)
                                 .label;
    SlideIn(*reward.root, rewardPopup.rewardImage->Object(), kRewardDrop);

    // The first day: four rewards revealed one by one, then the OK button.
    PopupShell firstDay = MakePopup(popups, "FirstDayBonus", "Claim Your Free Gifts..!", {820, 400});
    auto& first = firstDay.root->AddComponent<economy::FirstDayBonus>();
    firstDay.root->AddComponent<frontend::WaitsForLoadingScreen>();
    RectTransform& row = kit::Node(*firstDay.content, "Rewards");
    row.SetOffsetMin({0, t.buttonHeight + t.spaceM});
    struct Column {
        const char* name;
        engine::Ref<engine::Image>* image;
        engine::Ref<engine::Text>* caption;
        std::string text;
    };
    const Column columns[] = {
        {"Gun", &first.mk18, &first.m4carbineText, "MK18"},
        {"Propack", &first.propack, &first.propackText, "60 " + texts.Get("minutes")},
        {"CashGold", &first.cashgold, &first.cashgoldText, "1000 + 100"},
        {"Diamond", &first.diamond, &first.diamondText, "+10"},
    };
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::size(columns));
        RectTransform& cell = kit::Place(kit::Node(row, columns[i].name), {x, 0}, {x, 1}, {0.5f, 0.5f}, {}, {180, 0});
        *columns[i].image = &Picture(cell, "Picture", 20, kRewardPicture);
        RectTransform& words = kit::Place(kit::Node(cell, "Caption"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {0, 48});
        engine::Text& caption = kit::Label(words, columns[i].text, t.headingSize, t.text, TextAnchor::MiddleCenter,
                                           engine::FontStyle::Bold);
        *columns[i].caption = &caption;
    }
    kit::ButtonParts ok = PopupButton(ButtonRow(*firstDay.content), "PopupOk", "FirstDayOk", 220, first,
                                      &economy::FirstDayBonus::OnOkButtonClick);
    // The popup paints the button green when it opens: its states stay untinted so the green shows
    // as it is, and the label is the dark ink that reads on a light button.
    ok.button->colors = t.States(Color::White());
    ok.label->color = t.accentText;
    first.okbutton = ok.background;

    if (ui.hub) {
        ui.hub->dailyGiftController = &controller;
        ui.hub->dailyBonusRewardPopup = &rewardPopup;
        ui.hub->firstDayBonus = &first;
    }
    if (ui.registry) ui.registry->dailyGiftBonus = &controller;
}

}  // namespace content::menu
