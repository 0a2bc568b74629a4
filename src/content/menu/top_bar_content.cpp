// The menu's top bar: back, the level medal with the level, the player's name and experience bar
// on the left; cash, gold and diamonds in the centre; settings, profile and exit on the right.
// The invitations button counts the invitations waiting; the social-network page button shows
// only when the page's address is set.

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/kit/ui_theme.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/foundation/ui/ui_animations.h"
#include "game/frontend/menu_heading.h"
#include "game/lobby/friend_panels.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kIconButton = 44;
constexpr float kCounterWidth = 108;
constexpr float kNameWidth = 140;
constexpr float kMedalSize = 46;
constexpr float kCentreShift = 40;
constexpr float kRightGap = 2;    ///< between the right-hand buttons
constexpr float kCountRoom = 16;  ///< what the invitations button grows by for its count
constexpr float kLevelPill = 32;  ///< wide enough for the two digits of the top level

kit::ButtonParts BarButton(RectTransform& row, const char* name, char32_t icon) {
    kit::ButtonParts b = kit::IconButton(row, icon, kit::ButtonStyle::Ghost);
    b.root->SetName(name);
    kit::Size(*b.root->GetComponent<RectTransform>(), kIconButton, kIconButton);
    return b;
}

engine::Text& CounterIn(RectTransform& centre, const char* name, char32_t icon, engine::Color colour) {
    RectTransform& slot = kit::Node(centre, name);
    kit::Size(slot, kCounterWidth, kit::UiTheme::Current().badgeSize + 12);
    kit::CounterParts counter = kit::Counter(slot, icon, colour, "0");
    kit::Place(*counter.root->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    return *counter.value;
}

/// The number of invitations waiting, beside the invite button's icon; the button swings while any are.
void CountInvitations(kit::ButtonParts& invite) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    constexpr float kWidth = kIconButton + kCountRoom;
    RectTransform& button = *invite.root->GetComponent<RectTransform>();
    kit::Size(button, kWidth, kIconButton);
    // The icon keeps the left part, the count the right.
    if (engine::SceneObject* content = invite.icon ? invite.icon->Object().Parent() : nullptr)
        kit::Place(*content->GetComponent<RectTransform>(), {0, 0}, {0, 1}, {0, 0.5f}, {2, 0}, {30, 0});
    RectTransform& corner = kit::Place(kit::Node(button, "Count"), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, 0},
                                       {theme.badgeSize, theme.badgeSize});
    kit::BadgeParts badge = kit::Badge(corner, "0", theme.accent);
    badge.label->raycastTarget = false;
    if (badge.background) badge.background->raycastTarget = false;
    auto& counter = invite.root->AddComponent<lobby::InviteButton>();
    counter.requestText = badge.label;
    auto& swing = badge.label->Object().AddComponent<foundation::ShakingAnimation>();
    swing.shakeObject = &invite.root->GetTransform();
    swing.destinationValue = {0, 0, 14};
    swing.SetEnabled(false);
}

}  // namespace

void BuildTopBar(MenuUi& ui) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& parent = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;
    RectTransform& barRect = Placed(parent, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, theme.topBarHeight});
    engine::SceneObject& barObject = barRect.Object();
    barObject.SetActive(false);
    engine::Image& background = kit::AddImage(barObject, kit::UiSprites::Current().solid, theme.surface);
    auto& heading = barObject.AddComponent<frontend::MainmenuHeading>();
    heading.headdingBg = &background;
    heading.AllMainmenuText.resize(4);

    // Left: back, medal and level, name over the experience bar.
    RectTransform& left = kit::Row(barRect, "Left", theme.spaceS, engine::TextAnchor::MiddleLeft);
    kit::Place(left, {0, 0}, {0, 1}, {0, 0.5f}, {theme.spaceM, 0}, {420, 0});
    kit::ButtonParts back = BarButton(left, "BackButton", kit::Icon::ChevronRight);
    back.icon->Object().GetTransform().SetLocalScale({-1, 1, 1});
    back.root->SetActive(false);
    heading.Backbuttons = back.button;
    RectTransform& medalRect = kit::Node(left, "Medal");
    kit::Size(medalRect, kMedalSize, kMedalSize);
    auto& medal = medalRect.Object().AddComponent<engine::Image>();
    medal.preserveAspect = true;
    heading.NewMedalImage = &medal;
    RectTransform& who = kit::Column(left, "Player", theme.spaceXS, engine::TextAnchor::MiddleLeft);
    kit::Size(who, kNameWidth, kMedalSize);
    RectTransform& nameRect = kit::Node(who, "Name");
    kit::Size(nameRect, kNameWidth, 24);
    RectTransform& nameText = Placed(nameRect, "Text", {0, 0}, {1, 1}, {0, 0.5f}, {}, {});
    nameText.SetOffsetMax({-(kLevelPill + theme.spaceXS), 0});
    heading.playerName = &kit::Label(nameText, "PLAYER", theme.bodySize, theme.text, engine::TextAnchor::MiddleLeft,
                                     engine::FontStyle::Bold);
    // A long name shrinks on its one line rather than wrapping.
    heading.playerName->horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    heading.playerName->resizeTextForBestFit = true;
    heading.playerName->resizeTextMinSize = 10;
    heading.playerName->resizeTextMaxSize = theme.bodySize;
    RectTransform& levelRect = Placed(nameRect, "Level", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {kLevelPill, 20});
    kit::AddImage(levelRect.Object(), kit::UiSprites::Current().pill, theme.accent).raycastTarget = false;
    heading.AllMainmenuText[2] = &kit::Label(levelRect, "1", theme.captionSize, theme.accentText,
                                             engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& xpRect = kit::Node(who, "Experience");
    kit::Size(xpRect, kNameWidth, 14);
    kit::SliderParts xp = kit::Slider(xpRect, 0, 1, 0);
    kit::Place(*xp.root->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    xp.slider->interactable = false;
    if (xp.handle) xp.handle->Object().SetActive(false);
    heading.LevelIndicaterSlider = xp.slider;

    // Centre: the three currencies.
    RectTransform& centre = kit::Row(barRect, "Centre", theme.spaceXS, engine::TextAnchor::MiddleCenter);
    // A little left of the middle: the right side holds more than the left.
    kit::Place(centre, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {-kCentreShift, 0},
               {3 * kCounterWidth + 2 * theme.spaceXS, 0});
    heading.centerHeadding = &centre.Object();
    heading.AllMainmenuText[0] = &CounterIn(centre, "Cash", kit::Icon::Cash, theme.success);
    heading.AllMainmenuText[1] = &CounterIn(centre, "Gold", kit::Icon::Coin, theme.gold);
    heading.AllMainmenuText[3] = &CounterIn(centre, "Diamonds", kit::Icon::Diamond, engine::Color::Hex(0x5ad1f0));

    // Right: the page button (while its reward waits), ranking, clans, invitations, settings,
    // profile and exit; seven at most, the invitations' one wider.
    // Close together, so that seven leave the currencies room at 4:3.
    RectTransform& right = kit::Row(barRect, "Right", kRightGap, engine::TextAnchor::MiddleRight);
    kit::Place(right, {1, 0}, {1, 1}, {1, 0.5f}, {-theme.spaceM, 0}, {7 * kIconButton + kCountRoom + 6 * kRightGap, 0});
    frontend::MainmenuHeading* bar = &heading;
    kit::ButtonParts page = BarButton(right, "PageButton", kit::Icon::Heart);
    page.button->onClick.Add(bar, [bar] { bar->FacebookButtonClicked(); });
    page.root->SetActive(false);
    heading.FbBtn = page.button;
    heading.pageURL = frontend::GameLinks::Address(frontend::GameLinks::Facebook);
    kit::ButtonParts ranking = BarButton(right, "RankingButton", kit::Icon::Trophy);
    ranking.button->onClick.Add(bar, [bar] { bar->OnRankingButtonPressed(); });
    kit::ButtonParts clan = BarButton(right, "ClanButton", kit::Icon::Shield);
    clan.button->onClick.Add(bar, [bar] { bar->OnClanButtonPressed(); });
    kit::ButtonParts invite = BarButton(right, "InviteButton", kit::Icon::Friends);
    invite.button->onClick.Add(bar, [bar] { bar->OnInviteButtonPressed(); });
    CountInvitations(invite);
    kit::ButtonParts settings = BarButton(right, "SettingsButton", kit::Icon::Settings);
    settings.button->onClick.Add(bar, [bar] { bar->OnSettingButtonPressed(); });
    heading.settingButton = settings.button;
    kit::ButtonParts profile = BarButton(right, "ProfileButton", kit::Icon::Account);
    profile.button->onClick.Add(bar, [bar] { bar->OnProfileSelectButtonPressed(); });
    kit::ButtonParts exit = BarButton(right, "ExitButton", kit::Icon::Close);
    exit.button->onClick.Add(bar, [bar] { bar->OnExitButtonPressed(); });
    heading.Exitbuttons = exit.button;

    back.button->onClick.Add(bar, [] {
        if (frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get()) hub->BackButtonPressed();
    });
    // Escape is back on every screen: the back button off the dashboard, the way out on it.
    back.root->AddComponent<engine::KeyControl>().controlName = "Back";
    exit.root->AddComponent<engine::KeyControl>().controlName = "Back";

    ui.topBar = &heading;
    if (ui.hub) ui.hub->mainMenuHeading = &heading;
}

}  // namespace content::menu
