#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/menu/boost_panels.h"
#include "content/menu/item_pictures.h"
#include "game/economy/propack_timer.h"
#include "content/hud/feed_sprites.h"
#include "content/terms.h"
#include "content/hud/match_hud.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/scene/pool.h"
#include "engine/scene/scene.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/damage_hud.h"
#include "game/hud/in_game_events.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/match_panels.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/scoreboard_panel.h"

namespace content::matchhud {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
namespace kit = engine::kit;

namespace {

// --- sizes, canvas units ------------------------------------------------------------------
constexpr float kMargin = 16;
constexpr float kTopBar = 64;
constexpr float kColumnWidth = 320;  ///< the death screen's side columns; the middle is the countdown's
constexpr float kKillerCardHeight = 186;
constexpr float kBuyCardHeight = 168;
constexpr float kScoreRow = 30;
constexpr float kScoreRows = 8;  ///< rows the score card has room for
constexpr float kFeedLineWidth = 330, kFeedLineHeight = 30;
constexpr int kFeedLines = 4;
constexpr int kArrowHolders = 8;
constexpr float kArrowRadius = 170;  ///< arrows sit this far from the screen centre
constexpr float kArrowSize = 96;
// The avatar's canvases draw over the HUD (its blood splat included) while they show something.
constexpr int kArrowsOrder = 21;
constexpr int kRewardOrder = 22;

const kit::UiTheme& Theme() { return kit::UiTheme::Current(); }
const kit::UiSprites& Sprites() { return kit::UiSprites::Current(); }

engine::Image& Backdrop(RectTransform& rt, Color colour, const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Image& image = kit::AddImage(rt.Object(), sprite, colour);
    image.raycastTarget = false;
    return image;
}

/// The dead player's dimmed view: a third dark in the middle, darker towards the edges. Alike in
/// shape to the shared vignette (seen over a dim of 0.3 at 0.8 of its strength, which adds up to
/// 0.3 + 0.56 of the vignette's alpha).
std::shared_ptr<engine::Sprite> DimPicture() {
    return kit::SpriteOf(kit::Shaded(128, [](float u, float v, int, int) {
        const float edge = std::clamp((std::hypot(u - 0.5f, v - 0.5f) - 0.2f) / 0.52f, 0.f, 1.f);
        return Color{1, 1, 1, 0.3f + 0.56f * edge};
    }));
}

/// A dark, see-through card that stays readable over any maze.
engine::Image& Card(RectTransform& rt) { return Backdrop(rt, Theme().surface.WithAlpha(0.88f), Sprites().row); }

engine::Text& Words(RectTransform& parent, const std::string& name, const std::string& text, int size, Color colour,
                    TextAnchor alignment, engine::FontStyle style = engine::FontStyle::Bold) {
    engine::Text& label = kit::Label(parent, text, size, colour, alignment, style);
    label.Object().SetName(name);
    label.raycastTarget = false;
    return label;
}

/// A child rectangle placed by anchors, pivot, position and size.
RectTransform& At(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position,
                  Vector2 size) {
    return kit::Place(kit::Node(parent, name), anchor, anchor, pivot, position, size);
}

std::shared_ptr<engine::Sprite> IconSprite(char32_t icon, Color colour, int pixels = 64) {
    return kit::SpriteOf(kit::TextIcon(pixels, kit::IconText(icon), colour, "Material Design Icons"));
}

constexpr char32_t kHeadShotIcon = 0xF1A4;  ///< crosshairs on a target

// --- the kill list ------------------------------------------------------------------------

/// One line: shooter, gun, head-shot mark, victim, on a dark pill.
hud::DeadInformation& FeedLine(RectTransform& parent, int index, const std::shared_ptr<engine::Sprite>& headShot) {
    const kit::UiTheme& t = Theme();
    RectTransform& line = At(parent, "Entry" + std::to_string(index + 1), {1, 1}, {1, 1},
                             {0, -index * (kFeedLineHeight + 4)}, {kFeedLineWidth, kFeedLineHeight});
    Backdrop(line, t.background.WithAlpha(0.72f), Sprites().pill);
    auto& entry = line.Object().AddComponent<hud::DeadInformation>();
    const float nameWidth = 118;
    RectTransform& shooter = At(line, "Shooter", {0, 0.5f}, {0, 0.5f}, {12, 0}, {nameWidth, kFeedLineHeight});
    entry.shooterPlayerNameText =
        &Words(shooter, "ShooterName", "", t.captionSize + 1, t.accent, TextAnchor::MiddleRight);
    RectTransform& gun = At(line, "Gun", {0.5f, 0.5f}, {0.5f, 0.5f}, {-6, 0}, {66, 24});
    entry.gunUsedByShooteImage = &Backdrop(gun, t.text, nullptr);
    entry.gunUsedByShooteImage->preserveAspect = true;
    RectTransform& mark = At(line, "HeadShot", {0.5f, 0.5f}, {0.5f, 0.5f}, {36, 0}, {20, 20});
    entry.headShotImage = &Backdrop(mark, Color::White(), headShot);
    RectTransform& victim = At(line, "Victim", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {nameWidth - 10, kFeedLineHeight});
    entry.victimPlayerNameText = &Words(victim, "VictimName", "", t.captionSize + 1, t.text, TextAnchor::MiddleLeft);
    for (engine::Text* name : {entry.shooterPlayerNameText.Get(), entry.victimPlayerNameText.Get()})
        name->horizontalOverflow = engine::Text::HorizontalWrap::Wrap;
    line.Object().SetActive(false);
    return entry;
}

/// A kill list of four lines under `parent`, its top right corner at `corner` from the parent's
/// top right.
hud::DeadInformationPanel& KillList(RectTransform& parent, const std::string& name, Vector2 corner) {
    RectTransform& root =
        At(parent, name, {1, 1}, {1, 1}, corner, {kFeedLineWidth, kFeedLines * (kFeedLineHeight + 4)});
    auto& canvas = root.Object().AddComponent<engine::Canvas>();
    canvas.SetEnabled(false);
    auto& panel = root.Object().AddComponent<hud::DeadInformationPanel>();
    panel.deadInformationCanvas = &canvas;
    const auto headShot = IconSprite(kHeadShotIcon, Theme().danger);
    for (int i = 0; i < kFeedLines; ++i) panel.deadInformationPrefabs.emplace_back(&FeedLine(root, i, headShot));
    return panel;
}

// --- the banners --------------------------------------------------------------------------

void BuildBanners(MatchHud& hud) {
    const kit::UiTheme& t = Theme();
    // The banners fly in the upper third, a little right of the crosshair.
    RectTransform& area = At(*hud.screen.root, "InGameEvents", {0.5f, 1}, {0.5f, 0.5f}, {0, -190}, {0, 0});
    auto& events = area.Object().AddComponent<hud::InGameEvents>();
    RectTransform& root = At(area, "Banner", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -50}, {420, 105});
    RectTransform& picture = kit::Node(root, "Picture");
    engine::Image& image = Backdrop(picture, Color::White(), nullptr);
    // The picture's first child is the name, right of the emblem on the picture's left end.
    engine::Text& text = Words(picture, "BannerText", "", 34, t.text, TextAnchor::MiddleCenter);
    RectTransform& label = engine::RectOf(text.Object());
    label.SetOffsetMin({105, 10});
    label.SetOffsetMax({-38, -10});
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = 34;
    events.inGamePlayEvents = &root.Object();
    events.inGamePlayEventImage = &image;
    root.Object().SetActive(false);
}

// --- the death screen ---------------------------------------------------------------------

/// A currency chip of fixed width: icon and amount.
engine::Text& Currency(RectTransform& parent, const std::string& name, char32_t icon, Color iconColour, float x) {
    const kit::UiTheme& t = Theme();
    RectTransform& chip = At(parent, name, {1, 0.5f}, {1, 0.5f}, {x, 0}, {132, 38});
    Backdrop(chip, t.background, Sprites().pill);
    RectTransform& i = At(chip, "Icon", {0, 0.5f}, {0, 0.5f}, {8, 0}, {28, 28});
    Words(i, "Icon", kit::IconText(icon), t.bodySize + 4, iconColour, TextAnchor::MiddleCenter,
          engine::FontStyle::Normal);
    RectTransform& v = At(chip, "Value", {0, 0.5f}, {0, 0.5f}, {42, 0}, {84, 38});
    return Words(v, name + "Text", "0", t.bodySize, t.text, TextAnchor::MiddleLeft);
}

void TopBar(MatchHud& hud, RectTransform& screen, hud::InGameRespawn& death) {
    const kit::UiTheme& t = Theme();
    RectTransform& bar = kit::Place(kit::Node(screen, "TopBar"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kTopBar});
    Backdrop(bar, t.surface.WithAlpha(0.92f), Sprites().solid);
    RectTransform& rule = kit::Place(kit::Node(bar, "Accent"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 3});
    Backdrop(rule, t.accent, Sprites().solid);

    RectTransform& medal = At(bar, "LevelMedal", {0, 0.5f}, {0, 0.5f}, {kMargin, 0}, {48, 48});
    death.levelShield = &Backdrop(medal, Color::White(), nullptr);
    death.levelShield->preserveAspect = true;
    RectTransform& level = At(bar, "Level", {0, 0.5f}, {0, 0.5f}, {kMargin + 50, 0}, {54, 40});
    death.levelNo = &Words(level, "LevelText", " 1", t.headingSize, t.gold, TextAnchor::MiddleLeft);
    RectTransform& name = At(bar, "Name", {0, 0.5f}, {0, 0}, {kMargin + 108, 2}, {240, 30});
    death.playerName = &Words(name, "PlayerName", "", t.bodySize + 1, t.text, TextAnchor::MiddleLeft);
    RectTransform& xp = At(bar, "Xp", {0, 0.5f}, {0, 1}, {kMargin + 108, -4}, {200, 14});
    kit::SliderParts slider = kit::Slider(xp, 0, 1, 0);
    kit::Place(*slider.root->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    slider.slider->interactable = false;
    slider.handle->Object().SetActive(false);
    slider.fill->color = t.gold;
    death.levelSlider = slider.slider;

    // The pause button at the right end, where the HUD has its own; the currencies left of it.
    kit::Place(PauseButton(hud, bar, "DeathScreenPause"), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-kMargin, 0},
               {kPauseButtonSize, kPauseButtonSize});
    const float currencies = -kMargin - kPauseButtonSize - 12;
    death.diamondText = &Currency(bar, "Diamonds", kit::Icon::Diamond, Color::Hex(0x6fd3ff), currencies);
    death.goldText = &Currency(bar, "Gold", kit::Icon::Coin, t.gold, currencies - 140);
    death.cashText = &Currency(bar, "Cash", kit::Icon::Cash, t.success, currencies - 280);
}

void KillerCard(RectTransform& screen, hud::InGameRespawn& death) {
    const kit::UiTheme& t = Theme();
    RectTransform& card =
        At(screen, "KilledBy", {0, 1}, {0, 1}, {kMargin, -kTopBar - kMargin}, {kColumnWidth, kKillerCardHeight});
    Card(card);
    RectTransform& heading = At(card, "Heading", {0, 1}, {0, 1}, {18, -10}, {kColumnWidth - 36, 24});
    content::Localize(Words(heading, "KilledByTitle", "KILLED BY", t.captionSize, t.textMuted, TextAnchor::MiddleLeft),
                      "HudKilledBy");
    RectTransform& killer = At(card, "Killer", {0, 1}, {0, 1}, {18, -34}, {kColumnWidth - 36, 40});
    death.killerName = &Words(killer, "KillerName", "", t.headingSize + 6, t.danger, TextAnchor::MiddleLeft);
    RectTransform& gun = At(card, "Weapon", {0, 1}, {0, 1}, {18, -80}, {200, 66});
    death.killedByWeapon = &Backdrop(gun, t.text, nullptr);
    death.killedByWeapon->preserveAspect = true;
    RectTransform& mark = At(card, "HeadShot", {1, 1}, {1, 1}, {-18, -86}, {54, 54});
    death.headShotImage = &Backdrop(mark, Color::White(), IconSprite(kHeadShotIcon, t.danger, 96));
    death.headShotImage->Object().SetActive(false);
    RectTransform& victim = At(card, "Victim", {0, 0}, {0, 0}, {18, 10}, {kColumnWidth - 36, 26});
    death.victimName = &Words(victim, "VictimName", "", t.captionSize + 1, t.textMuted, TextAnchor::MiddleLeft,
                              engine::FontStyle::Normal);
}

/// One buy button: the item's picture, the owned count and the price.
kit::ButtonParts BuyButton(RectTransform& row, const std::string& name, const std::shared_ptr<engine::Sprite>& picture,
                           int price, engine::Ref<engine::Text>& count, float x) {
    const kit::UiTheme& t = Theme();
    kit::ButtonParts b = kit::Button(row, "", kit::ButtonStyle::Secondary);
    b.root->SetName(name);
    kit::Place(*b.root->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {0, 0}, {x, 0}, {88, 112});
    RectTransform& rt = *b.root->GetComponent<RectTransform>();
    RectTransform& pic = At(rt, "Picture", {0.5f, 1}, {0.5f, 1}, {0, -8}, {70, 44});
    Backdrop(pic, Color::White(), picture).preserveAspect = true;
    RectTransform& owned = At(rt, "Count", {0.5f, 1}, {0.5f, 1}, {0, -54}, {80, 24});
    count = &Words(owned, name + "Count", "x 0", t.bodySize, t.text, TextAnchor::MiddleCenter);
    RectTransform& cost = At(rt, "Price", {0.5f, 0}, {0.5f, 0}, {0, 6}, {84, 24});
    Words(cost, name + "Price", kit::IconText(kit::Icon::Cash) + " " + std::to_string(price), t.captionSize, t.success,
          TextAnchor::MiddleCenter);
    return b;
}

void BuyCard(RectTransform& screen, hud::InGameRespawn& death) {
    const kit::UiTheme& t = Theme();
    RectTransform& card = At(screen, "Restock", {0, 1}, {0, 1}, {kMargin, -kTopBar - 2 * kMargin - kKillerCardHeight},
                             {kColumnWidth, kBuyCardHeight});
    Card(card);
    RectTransform& heading = At(card, "Heading", {0, 1}, {0, 1}, {18, -8}, {kColumnWidth - 36, 24});
    content::Localize(Words(heading, "RestockTitle", "RESTOCK", t.captionSize, t.textMuted, TextAnchor::MiddleLeft),
                      "HudRestock");
    RectTransform& row = kit::Node(card, "Items");
    row.SetOffsetMin({14, 12});
    row.SetOffsetMax({-14, -36});

    engine::Resources& assets = engine::Device::Current().Assets();
    // The items' own pictures, as the menus show them.
    menu::RegisterItemPictures();
    auto grenade = assets.Load<engine::Sprite>(menu::kGrenadePicture);
    auto remote = assets.Load<engine::Sprite>(menu::kRemoteChargePicture);
    const int grenadePrice = hud::ConsumableAmmoTerms("FragGrenade").ammoPrice;
    const int remotePrice = hud::ConsumableAmmoTerms("RemoteC4").ammoPrice;
    const foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    constexpr int kDefaultMedKitPrice = 50;
    const int medKitPrice = data ? data->medkitPrice : kDefaultMedKitPrice;

    engine::Ref<hud::InGameRespawn> screenRef(death);
    kit::ButtonParts g = BuyButton(row, "BuyGrenade", grenade, grenadePrice, death.explosiveValuesText[0], 0);
    g.button->onClick.Add(g.root, [screenRef] {
        if (screenRef) screenRef->FragGrenadeIncrease();
    });
    kit::ButtonParts r = BuyButton(row, "BuyRemoteC4", remote, remotePrice, death.explosiveValuesText[1], 100);
    r.button->onClick.Add(r.root, [screenRef] {
        if (screenRef) screenRef->RemoterIncrease();
    });
    kit::ButtonParts m = BuyButton(row, "BuyMedKit", assets.Load<engine::Sprite>(menu::kMedKitPicture), medKitPrice,
                                   death.explosiveValuesText[2], 200);
    m.button->onClick.Add(m.root, [screenRef] {
        if (screenRef) screenRef->MediKitIncrease();
    });
}

/// The death screen's score row: a highlight behind the local player's row, name, kills, deaths.
std::unique_ptr<SceneObject> ScoreRowTemplate() {
    const kit::UiTheme& t = Theme();
    auto root = SceneObject::CreateTemplate("DeathScreenRow");
    RectTransform& rt = engine::RectOf(*root);
    kit::Place(rt, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kScoreRow});
    kit::Size(rt, -1, kScoreRow);
    RectTransform& highlight = kit::Node(rt, "Highlight");
    Backdrop(highlight, t.accent.WithAlpha(0.3f), Sprites().row);
    auto& row = root->AddComponent<hud::ScoreboardPlayer>();
    RectTransform& name = kit::Node(rt, "Name");
    name.SetOffsetMin({10, 0});
    name.SetOffsetMax({-100, 0});
    row.playerNameText =
        &Words(name, "PlayerName", "", t.bodySize - 1, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Normal);
    RectTransform& kills = At(rt, "Kills", {1, 0.5f}, {1, 0.5f}, {-52, 0}, {44, kScoreRow});
    row.killsText = &Words(kills, "Kills", "0", t.bodySize - 1, t.text, TextAnchor::MiddleCenter);
    RectTransform& deaths = At(rt, "Deaths", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {44, kScoreRow});
    row.deathText = &Words(deaths, "Deaths", "0", t.bodySize - 1, t.textMuted, TextAnchor::MiddleCenter);
    return root;
}

void ScoreCard(RectTransform& screen, hud::InGameRespawn& death) {
    const kit::UiTheme& t = Theme();
    const float height = 44 + kScoreRows * (kScoreRow + 2) + 12;
    RectTransform& card = At(screen, "Scores", {1, 1}, {1, 1}, {-kMargin, -kTopBar - kMargin}, {kColumnWidth, height});
    Card(card);
    RectTransform& header = At(card, "Header", {0, 1}, {0, 1}, {8, -8}, {kColumnWidth - 16, 28});
    RectTransform& title = kit::Node(header, "Title");
    title.SetOffsetMin({10, 0});
    title.SetOffsetMax({-100, 0});
    content::Localize(Words(title, "ScoresTitle", "MATCH", t.captionSize, t.textMuted, TextAnchor::MiddleLeft),
                      "HudMatch");
    RectTransform& k = At(header, "K", {1, 0.5f}, {1, 0.5f}, {-52, 0}, {44, 28});
    Words(k, "KillsTitle", kit::IconText(kit::Icon::Crosshairs), t.bodySize, t.textMuted, TextAnchor::MiddleCenter,
          engine::FontStyle::Normal);
    RectTransform& d = At(header, "D", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {44, 28});
    Words(d, "DeathsTitle", kit::IconText(0xF2A0), t.bodySize, t.textMuted, TextAnchor::MiddleCenter,
          engine::FontStyle::Normal);
    RectTransform& rows = kit::Column(card, "Rows", 2);
    rows.SetOffsetMin({8, 8});
    rows.SetOffsetMax({-8, -44});
    rows.Object().GetComponent<engine::VerticalLayoutGroup>()->childForceExpandWidth = true;
    death.containerTransform = &rows;

    engine::Resources& assets = engine::Device::Current().Assets();
    static constexpr const char* kRowTemplate = "HUD/DeathScreenRow";
    if (!assets.Exists(kRowTemplate)) assets.RegisterTemplate(kRowTemplate, ScoreRowTemplate);
    if (SceneObject* row = assets.LoadTemplate(kRowTemplate))
        death.scoreboardPlayerPrefab = row->GetComponent<hud::ScoreboardPlayer>();

    death.deadInformationPanelRespawn =
        &KillList(screen, "DeadInformationPanel", {-kMargin, -kTopBar - 2 * kMargin - height});
}

void ChatLine(RectTransform& screen, hud::InGameRespawn& death) {
    const kit::UiTheme& t = Theme();
    // In the gap between the respawn button and the spectator controls under it.
    RectTransform& line = At(screen, "ChatLog", {0.5f, 0}, {0.5f, 0}, {0, 94}, {520, 28});
    death.chatMessageLog =
        &Words(line, "ChatMessageLog", "", t.bodySize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Normal);
    // The chat shows and hides the line itself; its holder stays on.
    death.chatMessageLog->Object().SetActive(false);
}

/// The low-health splat, under everything else of the HUD.
void BloodSplat(MatchHud& hud) {
    RectTransform& cover = kit::Node(*hud.playRoot, "BloodSplat");
    cover.GetTransform().SetAsFirstSibling();
    engine::Image& image = Backdrop(cover, Color::White(), nullptr);
    image.SetEnabled(false);
    auto& splat = cover.Object().AddComponent<hud::BloodSplatEffectOnScreen>();
    splat.splatImage = &image;
    hud.play->bloodSplatEffect = &splat;
}

// --- on the avatar ------------------------------------------------------------------------

/// A screen canvas under the avatar's HUD object, off until it has something to show.
RectTransform& AvatarCanvas(SceneObject& parent, const std::string& name, int sortingOrder, engine::Canvas*& canvas) {
    auto& o = SceneObject::Create(name, &parent.GetTransform());
    canvas = &o.AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto& scaler = o.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = Theme().referenceResolution;
    scaler.matchWidthOrHeight = Theme().matchWidthOrHeight;
    canvas->SetEnabled(false);
    return engine::RectOf(o);
}

}  // namespace

void BuildDeathScreen(MatchHud& hud) {
    engine::Device& device = engine::Device::Current();
    RegisterFeedSprites(device);
    EnsureUiServices();

    BuildBanners(hud);
    BloodSplat(hud);
    // The HUD's kill list, on the right below the HUD's top row.
    hud.play->deadInformationPanel = &KillList(*hud.playRoot, "DeadInformationPanel", {-kMargin, -138});

    hud::InGameRespawn& death = *hud.deathScreen;
    RectTransform& screen = *hud.respawnRoot;
    // The view dims and darkens towards the edges while the player is dead, under everything of
    // the panel: one picture over the whole screen, since every layer there costs a screenful of
    // blending.
    RectTransform& dim = kit::Node(screen, "Dim");
    dim.GetTransform().SetAsFirstSibling();
    Backdrop(dim, Theme().background, DimPicture());
    TopBar(hud, screen, death);
    KillerCard(screen, death);
    BuyCard(screen, death);
    ScoreCard(screen, death);
    ChatLine(screen, death);
    // The pro pack may be had for the next life with a video, on the left under the restock card.
    economy::ProPackTimer& propack =
        content::menu::BuildProPackPanel(screen, "RespawnProPackPanel", {kMargin, -466}, {320, 96}, {0, 1});
    death.propacktimer = &propack;
    death.propackButton = propack.activateButton;
    // The currency texts follow the progress record through the menu's event register.
}

void BuildDamageHud(::hud::PlayerUiManager& ui, SceneObject& avatar) {
    const kit::UiTheme& t = Theme();
    engine::Resources& assets = engine::Device::Current().Assets();
    RegisterFeedSprites(engine::Device::Current());

    // Damage arrows around the screen centre.
    engine::Canvas* arrowsCanvas = nullptr;
    RectTransform& arrows = AvatarCanvas(ui.Object(), "DamageHud", kArrowsOrder, arrowsCanvas);
    auto& damage = arrows.Object().AddComponent<hud::DamageHUD>();
    damage.canvas = arrowsCanvas;
    damage.damageArrow = assets.Load<engine::Sprite>(kDamageArrowSprite);
    for (int i = 0; i < kArrowHolders; ++i) {
        RectTransform& holder = At(arrows, "Direction" + std::to_string(i + 1), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
        // The art points down and to the left, the way the HUD's offset expects; it sits that way
        // from the centre, so that turning the holder swings it round the centre.
        RectTransform& arrow = At(holder, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {-kArrowRadius * 0.70710678f, -kArrowRadius * 0.70710678f}, {kArrowSize, kArrowSize});
        Backdrop(arrow, Color::White(), nullptr);
        holder.Object().SetActive(false);
        damage.inActiveDirections.emplace_back(&holder.GetTransform());
    }
    ui.damageHud = &damage;

    // The XP popup of each kill, under the crosshair: the kill banners play above it.
    engine::Canvas* rewardCanvas = nullptr;
    RectTransform& reward = AvatarCanvas(ui.Object(), "KillReward", kRewardOrder, rewardCanvas);
    auto& shower = reward.Object().AddComponent<hud::KillRewardShower>();
    shower.canvas = rewardCanvas;
    RectTransform& text = At(reward, "Xp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -84}, {176, 50});
    shower.xpText = &text;
    // The pill is part of the figure, under it: it swells and shrinks with it, so that it never
    // shows empty while the figure is still growing or already gone.
    RectTransform& bg = At(text, "Background", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {176, 50});
    shower.bg = &Backdrop(bg, t.background.WithAlpha(0), Sprites().pill);
    shower.showXpText = &Words(text, "XpText", "", t.headingSize + 6, t.gold, TextAnchor::MiddleCenter);
    text.GetTransform().SetLocalScale(engine::Vector3::Zero());
    ui.killRewardShower = &shower;
}

}  // namespace content::matchhud
