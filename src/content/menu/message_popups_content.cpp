// The popup queue and the small message popups: the error notice, the connect offer and the
// log-out confirmation, and the no-connection popup with its update form.

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/mission_popup.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/name_rate_exit_popups.h"
#include "game/frontend/start_game_ui.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Two buttons of this width take 352 units before spacing. The no-connection row holds four, which
// would need 704 against the 640 given to that popup, so its update and quit buttons start hidden.
constexpr float kMessageButtonWidth = 176;

/// Fills the queue's panels that were built after it, once the whole menu stands.
class QueuePanelsFromHub : public engine::Behaviour {
public:
    // The queue is made early, before the level-up, rating and mission popups exist, so its
    // entries begin with no panel. By the time this runs the later builders have put their popups
    // on the hub, and each entry finds its panel there by name.
    void Start() override {
        auto* queue = Object().GetComponent<frontend::PopupSequencer>();
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        // Without a queue on this same object, or without a hub, the entries stay as they are.
        if (!queue || !hub) return;
        for (frontend::PopupSequencer::PopupDetails& entry : queue->Sequences) {
            // A panel already set is kept. BuildMissionPopup fills its own entry when it can reach
            // the queue through the hub, so this pass covers what is still empty.
            if (entry.popupPanel) continue;
            // The popup component sits on the root object of its shell, so its object is the same
            // panel BuildMissionPopup would have stored.
            if (entry.popupName == "MissionCompletePopup" && hub->missionPopup)
                entry.popupPanel = &hub->missionPopup->Object();
            if (entry.popupName == "LevelUpgradePopup" && hub->levelUpgradePopup)
                entry.popupPanel = &hub->levelUpgradePopup->Object();
            if (entry.popupName == "RateUsPopup" && hub->rateUsPopup) entry.popupPanel = &hub->rateUsPopup->Object();
        }
    }
};

// Popups go on the popup layer, which is drawn above the screens; with no such layer they hang
// straight from the canvas root.
RectTransform& PopupRoot(MenuUi& ui) { return ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root; }

/// The message of a popup: a term, or with no term a plain text the popup fills itself.
engine::Text& Message(RectTransform& content, const std::string& term) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    // The message takes all of the content except a strip at the bottom for the button row. With a
    // button height of 50 and a spacing of 10, the text ends 60 units above the lower edge and
    // reaches the upper one.
    RectTransform& area =
        Placed(content, "Message", {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, -theme.buttonHeight - theme.spaceM});
    area.SetOffsetMin({0, theme.buttonHeight + theme.spaceM});
    area.SetOffsetMax({0, 0});
    // The label is returned in both cases, but the caller needs to keep it only for an empty term,
    // where nothing else would ever give it text.
    if (term.empty()) return kit::Label(area, "", theme.bodySize, theme.text, engine::TextAnchor::MiddleCenter);
    return TermLabel(area, term, theme.bodySize, theme.text, engine::TextAnchor::MiddleCenter);
}

// `onClick` is registered under `owner`, the popup component the button belongs to. The callbacks
// here capture plain pointers, so whatever they point at must live as long as the button does.
kit::ButtonParts SizedButton(RectTransform& row, const std::string& term, kit::ButtonStyle style,
                             std::function<void()> onClick, engine::Behaviour* owner) {
    kit::ButtonParts b = TermButton(row, term, style);
    kit::Size(*b.root->GetComponent<RectTransform>(), kMessageButtonWidth, kit::UiTheme::Current().buttonHeight);
    b.button->onClick.Add(owner, std::move(onClick));
    return b;
}

}  // namespace

// Runs after the loading screen and the dashboard, because it links its popups into the start
// chain and the hub at its end. BuildMissionPopup later reaches the queue through the hub pointer
// set here.
void BuildMessagePopups(MenuUi& ui) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& root = PopupRoot(ui);

    // The queue.
    auto& queueObject = kit::Node(root, "PopupQueue").Object();
    auto& queue = queueObject.AddComponent<frontend::PopupSequencer>();
    // The names are keys: QueuePanelsFromHub and BuildMissionPopup compare them letter for letter,
    // so a rename has to be made in all three places. The panels are left empty because none of
    // these popups has been built yet.
    queue.Sequences = {{"MissionCompletePopup", 1, {}}, {"LevelUpgradePopup", 2, {}}, {"RateUsPopup", 3, {}}};
    // It must share the queue's object, since its Start looks for the queue among the components
    // there.
    queueObject.AddComponent<QueuePanelsFromHub>();

    // The error notice.
    PopupShell error = MakePopup(root, "ErrorPopup", "PopupErrorTitle", {560, 300});
    auto& errorPopup = error.root->AddComponent<frontend::ErrorPopup>();
    // An empty term gives a blank label, and the popup writes the error's text into it through
    // this pointer.
    errorPopup.descriptionText = &Message(*error.content, "");
    RectTransform& errorButtons = ButtonRow(*error.content);
    // The handler copies this pointer, so it does not depend on any local of this function once
    // the function has returned.
    frontend::ErrorPopup* errorRef = &errorPopup;
    SizedButton(
        errorButtons, "PopupOk", kit::ButtonStyle::Primary, [errorRef] { errorRef->OnOkButtonClicked(); }, errorRef);

    // The connect offer and the log-out confirmation, under one holder that stays shown.
    auto& twoObject = kit::Node(root, "TwoButtonPopup").Object();
    // The component is on the holder and not on either panel, so hiding the connect offer or the
    // log-out question leaves it active to serve the other.
    auto& two = twoObject.AddComponent<frontend::TwoButtonPopup>();
    frontend::TwoButtonPopup* twoRef = &two;
    RectTransform& twoRoot = *twoObject.GetComponent<RectTransform>();
    PopupShell connect = MakePopup(twoRoot, "ConnectPopup", "Not1", {600, 320});
    two.connectFBPopup = connect.root;
    Message(*connect.content, "Not2");
    // The badge hangs from the panel, not from its content area, so it can sit in the panel's
    // upper right corner, moved in by one medium space on both axes.
    RectTransform& badgeSpot = Placed(*connect.panel.root->GetComponent<RectTransform>(), "Earn5Diamond", {1, 1},
                                      {1, 1}, {1, 1}, {-theme.spaceM, -theme.spaceM}, {120, theme.badgeSize});
    kit::BadgeParts badge = kit::Badge(badgeSpot, "+5 " + kit::IconText(kit::Icon::Diamond), theme.accent);
    two.Earn5DiamondIcon = badge.root;
    RectTransform& connectButtons = ButtonRow(*connect.content);
    SizedButton(
        connectButtons, "PopupLeave", kit::ButtonStyle::Secondary, [twoRef] { twoRef->OnLeaveButtonClicked(); },
        twoRef);
    SizedButton(
        connectButtons, "PopupConnect", kit::ButtonStyle::Primary, [twoRef] { twoRef->OnConnectButtonClicked(); },
        twoRef);
    PopupShell logOut = MakePopup(twoRoot, "LogOutPopup", "PopupLogOutTitle", {600, 300});
    two.logOutPopup = logOut.root;
    Message(*logOut.content, "LogoutTip");
    RectTransform& logOutButtons = ButtonRow(*logOut.content);
    // Both panels report to the same component, so each of the four buttons calls a handler of its
    // own; that is how the component tells a refused log-out from a declined connect offer.
    SizedButton(
        logOutButtons, "PopupNo", kit::ButtonStyle::Secondary, [twoRef] { twoRef->OnNoButtonClicked(); }, twoRef);
    SizedButton(
        logOutButtons, "PopupYes", kit::ButtonStyle::Danger, [twoRef] { twoRef->OnYesButtonClicked(); }, twoRef);

    // No connection, and the update notice in the same popup.
    PopupShell none = MakePopup(root, "NoInternetPopup", "", {640, 320});
    // The shell was made with an empty title because this popup brings two of its own and swaps
    // between them.
    auto& noInternet = none.root->AddComponent<frontend::NoInternetPopup>();
    // Two components share the popup's object: this one answers the update and quit buttons, while
    // NoInternetPopup holds the texts and buttons and answers retry.
    auto& store = none.root->AddComponent<frontend::UpdateCheckerPopUp>();
    store.playStoreURL = frontend::GameLinks::Address(frontend::GameLinks::Store);
    frontend::NoInternetPopup* noRef = &noInternet;
    frontend::UpdateCheckerPopUp* storeRef = &store;
    // Both titles fill this same 40-unit strip, so only one may be shown at a time. The
    // no-connection title starts visible and the update title hidden.
    RectTransform& titles = Placed(*none.content, "Titles", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
    noInternet.popUpNoInternetTitle = &TermLabel(titles, "PopupNoInternetTitle", theme.headingSize, theme.text,
                                                 engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    noInternet.popUpUpdateAvailableTitle = &TermLabel(titles, "PopupUpdateTitle", theme.headingSize, theme.accent,
                                                      engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    noInternet.popUpUpdateAvailableTitle->Object().SetActive(false);
    RectTransform& body = Placed(*none.content, "Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    body.SetOffsetMin({0, theme.buttonHeight + theme.spaceM});
    // The text starts 48 units below the top: the 40 of the title strip and a gap of 8.
    body.SetOffsetMax({0, -48});
    noInternet.popUptext = &kit::Label(body, "", theme.bodySize, theme.text, engine::TextAnchor::MiddleCenter);
    RectTransform& noButtons = ButtonRow(*none.content);
    // The start chain is looked up at the click, not now, so the button does nothing if there is
    // no chain at that moment.
    noInternet.settingButton = SizedButton(
                                   noButtons, "PopupSettings", kit::ButtonStyle::Secondary,
                                   [] {
                                       if (frontend::StartGameUI* chain = frontend::StartGameUI::Instance.Get().Get())
                                           chain->OnOkButtonClickedOnNoInternetPanelPopup();
                                   },
                                   noRef)
                                   .button;
    noInternet.retryButton =
        SizedButton(
            noButtons, "PopupRetry", kit::ButtonStyle::Primary, [noRef] { noRef->OnRetryButtonClick(); }, noRef)
            .button;
    noInternet.updateButton = SizedButton(
                                  noButtons, "PopupUpdate", kit::ButtonStyle::Primary,
                                  [storeRef] { storeRef->OnUpdateButtonClicked(); }, storeRef)
                                  .button;
    // The popup starts in its no-connection form, with settings and retry showing; update and quit
    // belong to the other form and wait hidden beside them.
    noInternet.updateButton->Object().SetActive(false);
    noInternet.exitButton =
        SizedButton(
            noButtons, "PopupQuit", kit::ButtonStyle::Danger, [storeRef] { storeRef->OnExitButtonClicked(); }, storeRef)
            .button;
    noInternet.exitButton->Object().SetActive(false);
    RectTransform& closeSpot = Placed(*none.panel.root->GetComponent<RectTransform>(), "Close", {1, 1}, {1, 1}, {1, 1},
                                      {-theme.spaceS, -theme.spaceS}, {40, 40});
    kit::ButtonParts close = kit::IconButton(closeSpot, kit::Icon::Close, kit::ButtonStyle::Ghost);
    // The button is stretched over its 40 by 40 spot, so the spot alone decides its size and
    // place.
    kit::Place(*close.root->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    engine::SceneObject* noObject = none.root;
    // Closing only hides the popup's object. No method of the popup is called, so nothing is
    // retried or recorded by this click.
    close.button->onClick.Add(noRef, [noObject] { noObject->SetActive(false); });
    noInternet.closeButton = close.button;

    // With no hub the popups are still built, but nothing here makes them reachable from it, and
    // the later steps that go through the hub find no queue.
    if (ui.hub) {
        ui.hub->popupSequencers = &queue;
        ui.hub->errorPopup = &errorPopup;
        ui.hub->twoButtonPopup = &two;
    }
    // The chain gets this popup directly, apart from the hub, so the link is made even when there
    // is no hub.
    if (ui.startChain) ui.startChain->noInternetPopup = &noInternet;
}

}  // namespace content::menu
