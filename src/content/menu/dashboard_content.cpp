// The menu hub and its dashboard: the battle button and the column of the other screens over the
// 3D backdrop, the two lobby backdrops, the in-match atlas loaders and the reward flashes. The
// hub also takes the match panels, which live on beside the menu.

#include <cmath>
#include <memory>
#include <string>

#include "content/hud/match_hud.h"
#include "content/match/match_scene.h"
#include "content/mazes/mazes.h"
#include "content/menu/boost_panels.h"
#include "content/menu/menu_scene.h"
#include "engine/core/device.h"
#include "engine/audio/audio_player.h"
#include "engine/core/json.h"
#include "engine/kit/synth.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/texture.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/mask.h"
#include "game/foundation/constants.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/glow_animations.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/screenshot_share.h"
#include "game/services/my_fb.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::SceneObject;

namespace {

/// Canvas units of the dashboard's layout.
constexpr float kMargin = 32;
constexpr float kColumnWidth = 280;
constexpr float kColumnTop = 96;  ///< below the top bar
constexpr float kBattleWidth = 320;
constexpr engine::Vector2 kBoostCard{340, 96};
/// The card of the free rewards, below the boosts: a title, the three videos, the invite button.
constexpr float kFreeCardHeight = 186;
constexpr float kFreeTitleHeight = 28;
constexpr float kFreeButtonHeight = 64;
const engine::Color kDiamondColour = engine::Color::Hex(0x5ad1f0);
constexpr char32_t kHanger = 0xF2C8;  ///< the icon font's coat hanger, for the customise button
/// The designer's data of the dashboard (the feedback form's address).
constexpr const char* kDashboardData = "menu/dashboard.json";

/// Shows `term` on a button's label in the current language.
void Term(const kit::ButtonParts& button, const char* term) {
    if (!button.label) return;
    auto& localized = button.label->Object().AddComponent<engine::LocalizedText>();
    localized.term = term;
}

/// The button grows a little when clicked and settles back, with the menu's click.
void PressAnimation(const kit::ButtonParts& button) {
    auto& press = button.root->AddComponent<frontend::UIButton>();
    press.isScale = true;
}

/// A button of the dashboard's column, named for the drive and the tests.
kit::ButtonParts ColumnButton(RectTransform& column, const char* name, const char* term, char32_t icon) {
    kit::ButtonParts button =
        kit::Button(column, engine::Device::Current().Texts().Get(term), kit::ButtonStyle::Secondary, icon);
    button.root->SetName(name);
    kit::Size(*button.root->GetComponent<RectTransform>(), kColumnWidth, kit::UiTheme::Current().buttonHeight);
    Term(button, term);
    PressAnimation(button);
    return button;
}

/// Seconds of light the battle button's glow band takes to cross it, and the pause between.
constexpr float kGlowSweep = 0.9f;
constexpr float kGlowPause = 3.5f;
constexpr engine::Vector2 kGlowBand{80, 0};

/// A soft band of light, brightest in its middle, for the glow that crosses a button.
std::shared_ptr<engine::Sprite> GlowBand() {
    constexpr int kWidth = 64, kHeight = 4;
    auto band = std::make_shared<engine::Texture>(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        const float across = std::sin(3.14159265f * (static_cast<float>(x) + 0.5f) / kWidth);
        for (int y = 0; y < kHeight; ++y) band->SetPixel(x, y, engine::Color::White().WithAlpha(across * across));
    }
    band->Apply();
    return kit::SpriteOf(band);
}

/// A glow that sweeps across the button now and then (clipped to it), to draw the eye to it.
void Glow(const kit::ButtonParts& button, float width) {
    RectTransform& root = *button.root->GetComponent<RectTransform>();
    root.Object().AddComponent<engine::RectMask2D>();
    RectTransform& band = kit::Place(kit::Node(root, "Glow"), {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, kGlowBand);
    band.Object().SetActive(false);
    engine::Image& image = kit::AddImage(band.Object(), GlowBand(), engine::Color::White().WithAlpha(0.35f));
    image.raycastTarget = false;
    auto& glow = band.Object().AddComponent<foundation::UIAnimations>();
    glow.GlowMoving = true;
    glow.startValue = -(width + kGlowBand.x) / 2;
    glow.destinationValue = (width + kGlowBand.x) / 2;
    glow.glowMovementSpeed = kGlowSweep;
    glow.glowMovementDelay = kGlowPause;
    band.SetLocalPosition({glow.startValue, 0});
    band.Object().SetActive(true);
}

/// The menu buttons' click, "Ok and Save" (what the press animation plays).
void RegisterClickSound() {
    engine::AudioLibrary& library = engine::AudioPlayer::Current().Library();
    if (library.Find(foundation::Constants::OkAndSaveString)) return;
    engine::AudioItem item;
    item.id = std::string(foundation::Constants::OkAndSaveString);
    item.clips = {engine::synth::ToClip(engine::synth::UiClick(1), item.id)};
    item.volume = 0.6f;
    library.Add(std::move(item));
}

/// A full-screen backdrop panel behind the lobby screens, inactive until a lobby shows it.
SceneObject& LobbyBackdrop(RectTransform& parent, const char* name) {
    RectTransform& rt = kit::Node(parent, name);
    kit::AddImage(rt.Object(), kit::UiSprites::Current().solid, kit::UiTheme::Current().background.WithAlpha(0.92f))
        .raycastTarget = false;
    rt.Object().SetActive(false);
    return rt.Object();
}

std::string FeedbackAddress() {
    try {
        return engine::DataNode::Load(kDashboardData).String("feedbackFormURL", "");
    } catch (const engine::DataError&) {
        return {};
    }
}

/// A match played before the menu was first built (straight from the start scene) left a hub of
/// its own holding the match panels: the menu's hub takes them over and the old one goes.
void AdoptMatchPanels(frontend::MainMenuManager& hub) {
    frontend::MainMenuManager* alone = frontend::MainMenuManager::Instance.Get().Get();
    if (!alone || alone == &hub || !alone->mainmenuPanels.empty()) return;
    hub.inGamePlayui = alone->inGamePlayui;
    hub.inGameRespawn = alone->inGameRespawn;
    hub.scoreboardPanel = alone->scoreboardPanel;
    hub.chatPanel = alone->chatPanel;
    hub.globalLocalizationParam = alone->globalLocalizationParam;
    hub.twoXBonusPanel = alone->twoXBonusPanel;
    hub.customHudPanel = alone->customHudPanel;  // the settings screen's way into the layout editor
    frontend::MainMenuManager::Instance = &hub;
    engine::Destroy(alone->Object());
}

/// The free currency for a video, one button a currency showing what the video pays, and the way
/// to the friend-invite screen, on a card whose top is `top` below the panel's top right.
void BuildFreeRewards(RectTransform& panel, frontend::MainMenuManager& hub, float top) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& card = kit::Place(kit::Node(panel, "FreeRewards"), {1, 1}, {1, 1}, {1, 1}, {-kMargin, top},
                                     {kBoostCard.x, kFreeCardHeight});
    kit::AddImage(card.Object(), kit::UiSprites::Current().panel, t.surface);
    RectTransform& inner = kit::Node(card, "Inner");
    inner.SetOffsetMin({t.spaceS, t.spaceS});
    inner.SetOffsetMax({-t.spaceS, -t.spaceS});

    RectTransform& title = kit::Place(kit::Node(inner, "Title"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kFreeTitleHeight});
    engine::Text& heading = kit::Label(title, engine::Device::Current().Texts().Get("DashFreeTitle"), t.bodySize,
                                       t.textMuted, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    heading.Object().AddComponent<engine::LocalizedText>().SetTerm("DashFreeTitle");
    heading.raycastTarget = false;

    RectTransform& videos = kit::Row(inner, "FreeVideos", t.spaceS, engine::TextAnchor::MiddleCenter);
    kit::Place(videos, {0, 1}, {1, 1}, {0.5f, 1}, {0, -(kFreeTitleHeight + t.spaceXS)}, {0, kFreeButtonHeight});
    const float width = (kBoostCard.x - 2 * t.spaceS - 2 * t.spaceS) / 3;
    struct Video {
        const char* name;
        char32_t icon;
        engine::Color colour;  ///< as on the top bar's counter
        const char* amount;    ///< what the reward popup shows
        void (frontend::MainMenuManager::*watch)();
    };
    const Video rewards[] = {
        {"FreeCashButton", kit::Icon::Cash, t.success, "+250", &frontend::MainMenuManager::OnFreeCashButtonClicked},
        {"FreeGoldButton", kit::Icon::Coin, t.gold, "+50", &frontend::MainMenuManager::OnFreeGoldButtonClicked},
        {"FreeDiamondButton", kit::Icon::Diamond, kDiamondColour, "+1",
         &frontend::MainMenuManager::OnFreeDiamondButtonClicked}};
    for (const Video& v : rewards) {
        kit::ButtonParts b = kit::Button(videos, v.amount, kit::ButtonStyle::Secondary, v.icon);
        b.root->SetName(v.name);
        if (b.icon) b.icon->color = v.colour;
        kit::Size(*b.root->GetComponent<RectTransform>(), width, kFreeButtonHeight);
        b.button->onClick.Add(&hub, [menu = engine::Ref<frontend::MainMenuManager>(&hub), watch = v.watch] {
            if (menu) ((*menu).*watch)();
        });
    }

    kit::ButtonParts invite = kit::Button(inner, engine::Device::Current().Texts().Get("DashInviteFriends"),
                                          kit::ButtonStyle::Primary, kit::Icon::Friends);
    invite.root->SetName("InviteFriendsButton");
    Term(invite, "DashInviteFriends");
    kit::Place(*invite.root->GetComponent<RectTransform>(), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, t.buttonHeight});
    invite.button->onClick.Add(&hub, [menu = engine::Ref<frontend::MainMenuManager>(&hub)] {
        if (economy::InviteFriendGunSelect* screen = menu ? menu->invitFriendGunSelect.Get() : nullptr)
            screen->Object().SetActive(true);
    });
}

}  // namespace

void BuildDashboard(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& parent = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;

    // The lobby backdrops sit behind the dashboard and the screens.
    SceneObject& movingMaze = LobbyBackdrop(parent, "MovingMazeBackdrop");
    SceneObject& onlineBackdrop = LobbyBackdrop(parent, "OnlineLobbyBackdrop");

    // The hub's object is the dashboard: inactive until the start chain first shows it, so its
    // creation runs once, then active exactly while the dashboard is shown.
    RectTransform& root = kit::Node(parent, "Dashboard");
    root.Object().SetActive(false);
    auto& hub = root.Object().AddComponent<frontend::MainMenuManager>();
    AdoptMatchPanels(hub);
    if (!frontend::MainMenuManager::Instance.Get().Get()) frontend::MainMenuManager::Instance = &hub;
    ui.hub = &hub;
    hub.uiCameraController = ui.menuCamera;
    hub.mainMenuHeading = ui.topBar;
    hub.mapName = mazes::MazeNames();
    hub.feedbackFormURL = FeedbackAddress();

    RectTransform& panel = kit::Node(root, "DashboardPanel");
    hub.mainmenuPanels = {engine::Ref<SceneObject>(movingMaze), engine::Ref<SceneObject>(panel.Object()),
                          engine::Ref<SceneObject>(onlineBackdrop)};

    // The way into a match: the mission screen (built with the menu), whose offline button takes
    // the offline road.
    kit::ButtonParts battle = kit::Button(panel, engine::Device::Current().Texts().Get("DashBattle"),
                                          kit::ButtonStyle::Primary, kit::Icon::Play);
    battle.root->SetName("BattleButton");
    kit::Place(*battle.root->GetComponent<RectTransform>(), {1, 0}, {1, 0}, {1, 0}, {-kMargin, kMargin},
               {kBattleWidth, t.largeButtonHeight});
    Term(battle, "DashBattle");
    battle.button->onClick.Add(&hub, &frontend::MainMenuManager::OnBatteleButtonPressed);
    RegisterClickSound();
    PressAnimation(battle);
    Glow(battle, kBattleWidth);

    RectTransform& column = kit::Column(panel, "DashboardButtons", t.spaceS);
    kit::Place(column, {0, 1}, {0, 1}, {0, 1}, {kMargin, -kColumnTop},
               {kColumnWidth, 9 * t.buttonHeight + 8 * t.spaceS});

    kit::ButtonParts online = ColumnButton(column, "OnlineButton", "DashOnline", kit::Icon::Friends);
    online.button->onClick.Add(&hub, &frontend::MainMenuManager::OnMultiplayerButtonPressed);
    kit::ButtonParts weapons = ColumnButton(column, "WeaponsButton", "DashWeapons", kit::Icon::Crosshairs);
    weapons.button->onClick.Add(&hub, &frontend::MainMenuManager::OnWeaponButtonPressed);
    kit::ButtonParts store = ColumnButton(column, "StoreButton", "DashStore", kit::Icon::Cart);
    store.button->onClick.Add(&hub, &frontend::MainMenuManager::OnInAppStoreButtonPressed);
    kit::ButtonParts customise = ColumnButton(column, "CustomiseButton", "DashCustomise", kHanger);
    customise.button->onClick.Add(&hub, &frontend::MainMenuManager::OnPlayerCustomizationButtonPressed);

    kit::ButtonParts crates = ColumnButton(column, "CratesButton", "DashCrates", kit::Icon::Crate);
    crates.button->onClick.Add(&hub, &frontend::MainMenuManager::OnCrateButtonPressed);

    kit::ButtonParts news = ColumnButton(column, "NewsButton", "DashNews", kit::Icon::Bell);
    news.button->onClick.Add(&hub, &frontend::MainMenuManager::OnNewsFeedPressed);

    kit::ButtonParts share = ColumnButton(column, "ShareButton", "DashShare", kit::Icon::Star);
    share.button->onClick.Add(&hub, [] {
        if (auto* sharing = engine::FindObjectOfType<frontend::ScreenshotShare>()) sharing->ShareScreenshotWithText();
    });

    kit::ButtonParts feedback = ColumnButton(column, "FeedbackButton", "DashFeedback", kit::Icon::Information);
    feedback.button->onClick.Add(&hub, &frontend::MainMenuManager::OnFeedbackButtonClicked);
    // A link with no address is not offered.
    feedback.root->SetActive(!hub.feedbackFormURL.empty());

    kit::ButtonParts connect = ColumnButton(column, "ConnectButton", "DashConnect", kit::Icon::Account);
    connect.button->onClick.Add(&hub, &frontend::MainMenuManager::OnBackupDatabasePressed);
    hub.backupDatabase = connect.button;
    // Shown by the hub's ManageOnlineMultiplayerButton while the player is not signed in.

    // The two boosts, above the battle button.
    hub.propackTimer = &BuildProPackPanel(panel, "ProPackPanel", {-kMargin, -kColumnTop}, kBoostCard);
    hub.xpandBonusTimer =
        &BuildXpBoosterPanel(panel, "XpBoosterPanel", {-kMargin, -kColumnTop - kBoostCard.y - t.spaceS}, kBoostCard);

    BuildFreeRewards(panel, hub, -kColumnTop - 2 * (kBoostCard.y + t.spaceS));

    // The in-match atlas loaders stay empty: the HUD, the respawn screen and the scoreboard draw
    // from the kit's own atlas, which is always loaded.

    // The reward flashes of the daily bonus, over the top bar's counters.
    auto flash = [&panel](const char* name, float x) {
        RectTransform& rt = kit::Place(kit::Node(panel, name), {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, -32}, {64, 64});
        auto& image = kit::AddImage(rt.Object(), kit::UiSprites::Current().badge, engine::Color::White());
        image.raycastTarget = false;
        auto& f = rt.Object().AddComponent<foundation::FlashAnimation>();
        f.flashImage = &image;
        rt.Object().SetActive(false);
        return &f;
    };
    hub.cashAnim = flash("CashFlash", 420);
    hub.goldAnim = flash("GoldFlash", 560);
    hub.diamondAnim = flash("DiamondFlash", 700);
    hub.xpAnim = flash("XpFlash", 200);
    hub.propackAnim = flash("ProPackFlash", 840);

    // The match panels hang on the hub and live on beside the menu.
    matchscene::EnsureKeptServices();
}

}  // namespace content::menu
