/*
 * Runs the LAN play screens, which reach one another through the UI registry and take over the
 * menu's back action as they open. A host goes from the dashboard through mode choice and match
 * settings, which fill the broadcast data and ask the lobby manager to host; its start event then
 * opens the waiting room. A joining player goes from the dashboard to the host list, where
 * received broadcasts become rows, and on to the same waiting room. The waiting room reads mode
 * and maze from fields of the mode and settings panels, so these must be written before it opens.
 */
#include "game/lobby/lan_panels.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/net/lan.h"
#include "engine/net/relay.h"
#include "engine/scene/scene.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/option_menu_panel.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/lobby/screen_support.h"
#include "game/match/data_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/internet_connection_checker.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_player.h"
#include "game/net/network_discovery.h"
#include "game/net/network_manager.h"
#include "game/services/analytics.h"
#include "game/services/update_checker.h"

namespace lobby {

using namespace screens;

namespace {

// Compared with scene names to tell a disconnection in the lobby from one during a match.
constexpr const char* kLobbyScene = "LobbyScene";
/// Seconds after a refresh before the waiting room's Play button takes presses.
constexpr float kPlayPressableDelay = 0.7f;
/// Seconds the loading screen stays up after a lost host, before the "SD" message.
constexpr float kDisconnectMessageDelay = 2;
// Seconds between two looks at the player list in CheckSequence.
constexpr float kTeamCheckPeriod = 0.5f;

engine::Device& Dev() { return engine::Device::Current(); }
// The managers behind these accessors can be absent, so callers test the returned pointer each
// time instead of keeping it.
match::GameModeManager* Modes() { return match::GameModeManager::Instance.Get().Get(); }
match::DataManager* MatchData() { return match::DataManager::Instance.Get().Get(); }
foundation::AtlasManager* Atlases() { return foundation::AtlasManager::Instance.Get().Get(); }
net::LobbyManager* Lobby() { return net::LobbyManager::s_Singleton.Get().Get(); }
net::MyNetworkDiscovery* Discovery() {
    net::LobbyManager* lobby = Lobby();
    return lobby ? lobby->discovery.Get() : nullptr;
}

// With replace true the action takes the place of the current back action; with false it is added
// to it, so both run on a press. Without a menu the action is dropped.
void SetBack(std::function<void()> action, bool replace) {
    if (frontend::MainMenuManager* menu = Menu()) menu->SetBackButtonPressEvent(std::move(action), replace);
}

/// The back action of a screen opened from the LAN dashboard: the dashboard shows again and the
/// screen closes.
template <class Panel>
void BackToLanDashboard(Panel& screen) {
    // The back action can outlive the screen, so it holds a Ref and tests it when pressed instead
    // of using the reference passed in.
    engine::Ref<Panel> self(&screen);
    SetBack(
        [self] {
            if (UIManager* panels = Registry(); panels && panels->lan_CreateJoinPanel)
                panels->lan_CreateJoinPanel->EnableInUi();
            if (self) self->DisableInUi();
        },
        true);
}

void ShowHeading() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->mainMenuHeading && !menu->mainMenuHeading->Object().ActiveSelf())
        menu->mainMenuHeading->Object().SetActive(true);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A panel takes its atlases in OnEnable and gives them back with ReleaseAtlas in OnDisable, under
// the same path. The result is null without an atlas manager, which ShowAtlasSprite and
// ReleaseAtlas accept.
foundation::Atlas* TakeAtlas(const char* path) {
    foundation::AtlasManager* atlases = Atlases();
    return atlases ? atlases->LoadAtlasAtPath(path) : nullptr;
}

/// Clears what the atlas showed on the image and gives the atlas back.
void ReleaseAtlas(engine::Ref<foundation::Atlas>& atlas, const char* path,
                  std::initializer_list<engine::Image*> images) {
    // Sprites come off the images before the atlas is given back, so that no image still shows a
    // sprite of an atlas that has been handed in.
    if (atlas)
        for (engine::Image* image : images)
            if (image) atlas->RemoveSprite(*image);
    if (atlas)
        if (foundation::AtlasManager* atlases = Atlases()) atlases->RemoveAtlas(path);
    atlas = nullptr;
}

/// The atlas sprite of that name on the image (cleared when the atlas lacks it).
void ShowAtlasSprite(foundation::Atlas* atlas, const engine::Ref<engine::Image>& image, const std::string& name) {
    if (atlas && image) atlas->AssignSprite(*image, name);
}

}  // namespace

// ---- LANCreateJoinPanel ----

bool LANCreateJoinPanel::IsConnected() {
    // Gates both dashboard buttons: without this connection neither the mode choice nor the host
    // list opens.
    return net::InternetConnectionChecker::Instance().IsWifiConnectedForAndroid();
}

void LANCreateJoinPanel::OnEnable() {
    if (match::GameModeManager* modes = Modes()) modes->UsingNetwork(true);
    if (bgImage) foundation::ShowMenuSprite(*bgImage, kLobbyBackground);
    services::Analytics::LogScreenView("LanDashBoard");
    ShowHeading();
    if (frontend::MainMenuManager* menu = Menu(); menu && menu->mainMenuHeading)
        menu->mainMenuHeading->InviteButtonCheck();
}

void LANCreateJoinPanel::OnDisable() { foundation::ReleaseMenuSprite(bgImage.Get()); }

// Going back from here leaves LAN play for the main menu, so the action replaces whatever the
// previous screen had set.
void LANCreateJoinPanel::EnableInUi() {
    engine::Ref<LANCreateJoinPanel> self(this);
    SetBack(
        [self] {
            if (self) self->GoBackToMainMenu();
        },
        true);
    Object().SetActive(true);
    if (frontend::MainMenuManager* menu = Menu()) menu->EnableBackButton(true);
}

void LANCreateJoinPanel::DisableInUi() { Object().SetActive(false); }

void LANCreateJoinPanel::DisaleUiAnimation() { Object().SetActive(false); }

// Start of the host's path. Without a connection a popup opens and the dashboard stays; otherwise
// the swap to the mode panel happens inside the fade.
void LANCreateJoinPanel::OnPrivateButtonClicked() {
    if (!IsConnected()) {
        frontend::StartGameUI* chain = frontend::StartGameUI::Instance.Get().Get();
        if (chain && chain->noInternetPopup) {
            frontend::NoInternetPopup& popup = *chain->noInternetPopup;
            popup.SetTextMessage("TWIFI", true, false, true, false, nullptr, true);
            popup.Object().SetActive(true);
        }
        return;
    }
    engine::Ref<LANCreateJoinPanel> self(this);
    Fade([self] {
        if (!self) return;
        self->DisableInUi();
        if (UIManager* panels = Registry(); panels && panels->lan_ModeSelectPanel)
            panels->lan_ModeSelectPanel->EnableInUi();
    });
}

void LANCreateJoinPanel::OnJoinButtonClicked() {
    if (!IsConnected()) {
        if (frontend::StartGameUI* chain = frontend::StartGameUI::Instance.Get().Get())
            chain->ShowInternetPopup(nullptr, false, false, "showInternetDefualt");
        return;
    }
    engine::Ref<LANCreateJoinPanel> self(this);
    // The order inside this fade matters. Opening the host list replaces the back action and
    // empties the list, so the extra back action is added after it and listening starts last, when
    // announcements find an empty list.
    Fade([self] {
        if (!self) return;
        self->DisableInUi();
        UIManager* panels = Registry();
        if (panels && panels->lan_ModeSelectPanel) panels->lan_ModeSelectPanel->DisableInUi();
        if (panels && panels->lan_JoinGamePanel) panels->lan_JoinGamePanel->EnableInUi();
        if (panels && panels->lan_PlayerListPanel) panels->lan_PlayerListPanel->EnableReadyButton(false);
        // Added to the host list's own back action: leaving the list stops listening.
        SetBack(
            [] {
                if (net::MyNetworkDiscovery* discovery = Discovery()) discovery->StopBroadcastOrReceiving();
            },
            false);
        if (panels && panels->lan_JoinGamePanel) panels->lan_JoinGamePanel->EnableHostList();
        if (net::MyNetworkDiscovery* discovery = Discovery()) {
            // Whatever discovery was doing, sending or receiving, ends before it starts to
            // receive.
            discovery->StopBroadcastOrReceiving();
            discovery->StartReceivingBroadcast();
        }
    });
}

// Leaves LAN play by loading the menu scene. The main menu is shown first, and the rest waits for
// the scene to arrive.
void LANCreateJoinPanel::GoBackToMainMenu() {
    frontend::MainMenuManager* menu = Menu();
    if (menu) menu->EnableInUi();
    DisableInUi();
    engine::SceneManager& scenes = Dev().Scenes();
    // A second press before the scene arrives replaces the first wait, so the handler is not
    // registered twice.
    if (_backSceneWait) scenes.sceneLoaded.Remove(_backSceneWait);
    engine::Ref<LANCreateJoinPanel> self(this);
    _backSceneWait = scenes.sceneLoaded.Add([self](engine::Scene& scene) {
        if (!self) return;
        const bool menuLoaded = scene.Name() == kMenuScene;
        // The wait goes whatever scene arrived.
        engine::Device::Current().Scenes().sceneLoaded.Remove(self->_backSceneWait);
        self->_backSceneWait = nullptr;
        if (menuLoaded) self->OnSceneChangedOnBackButton();
    });
    // The wait is registered before the load is requested, so the arrival of the scene cannot be
    // missed.
    foundation::Utility::LoadScene(kMenuScene, false);
    if (menu && menu->isFromMission) menu->OnBatteleButtonPressed();
}

void LANCreateJoinPanel::OnSceneChangedOnBackButton() {
    Cover(true, 0.5f, 0.5f, kLobbyLoadingSet, [] {
        if (frontend::StartScreenUIManager* loading = Loading()) loading->DisableLodingScreen(1);
    });
}

// Handles a lost host in two ways. In the lobby the LAN screens return behind the loading screen
// and a timer ends it. In a match the panel waits for the lobby scene, and
// SceneChangedOnDisconnection ends the loading screen. Both ways finish in DisableLoadingScreen,
// which shows the message.
void LANCreateJoinPanel::OnClientDisconnected() {
    engine::SceneManager& scenes = Dev().Scenes();
    engine::Ref<LANCreateJoinPanel> self(this);
    if (scenes.ActiveName() == kLobbyScene) {
        // Still in the lobby: back to the LAN screens behind the loading screen.
        Cover(true, 0.5f, 0.5f, kLobbyLoadingSet, [self] {
            if (!self) return;
            self->EnableLanPanels();
            foundation::BehaviourExtension::InvokeAction(
                *self,
                [self] {
                    if (self) self->DisableLoadingScreen();
                },
                kDisconnectMessageDelay);
        });
        return;
    }
    // In a LAN match: the lobby manager returns to the lobby scene, which ends the wait.
    if (frontend::StartScreenUIManager* loading = Loading()) loading->disconnectedFromServerInLan = true;
    // One wait at a time: a repeated disconnection drops the earlier handler, so the message
    // sequence is not started twice by one scene load.
    if (_disconnectSceneWait) scenes.sceneLoaded.Remove(_disconnectSceneWait);
    // The first scene to arrive ends the wait, but only the lobby scene starts the closing
    // sequence.
    _disconnectSceneWait = scenes.sceneLoaded.Add([self](engine::Scene& scene) {
        if (!self) return;
        const bool lobbyLoaded = scene.Name() == kLobbyScene;
        engine::Device::Current().Scenes().sceneLoaded.Remove(self->_disconnectSceneWait);
        self->_disconnectSceneWait = nullptr;
        if (lobbyLoaded) engine::Device::Current().Sequences().Run(self->SceneChangedOnDisconnection());
    });
    Cover(true, 0, 0, -1, nullptr);
    // With a fader the panels are swapped from its callback; without one they are swapped at once,
    // so the match screens go away in either case.
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->StartFadeInOut(0, 1, {}, {}, [self] {
            if (self) self->EnableLanPanels();
        });
    else
        EnableLanPanels();
}

// The Ref is tested after the pause because the panel may have been destroyed during those two
// seconds, and this would then point at nothing.
engine::Sequence LANCreateJoinPanel::SceneChangedOnDisconnection() {
    engine::Ref<LANCreateJoinPanel> self(this);
    co_await engine::Seconds(kDisconnectMessageDelay);
    if (!self) co_return;
    self->DisableLoadingScreen();
    if (frontend::MainMenuManager* menu = Menu()) menu->UnloadGamePlayAtlases();
}

// Puts the interface back to the LAN dashboard after a lost host: match screens off, main
// interface on, waiting room closed. It leaves the loading screen alone, which
// DisableLoadingScreen takes down later.
void LANCreateJoinPanel::EnableLanPanels() {
    frontend::MainMenuManager* menu = Menu();
    if (menu) {
        // Must come before the waiting room is closed below: that step opens the dashboard, which
        // sets its own back action, and clearing afterwards would wipe it.
        menu->ClearBackButtonDelegate();
        ShowHeading();
        if (menu->scoreboardPanel) menu->scoreboardPanel->Object().SetActive(false);
        if (menu->inGamePlayui) menu->inGamePlayui->Object().SetActive(false);
        menu->EnableMainUiObjects(true, false, false);
    }
    // Closing the waiting room is also what opens the dashboard, since its DisableInUi enables
    // lan_CreateJoinPanel.
    if (UIManager* panels = Registry(); panels && panels->lan_PlayerListPanel)
        panels->lan_PlayerListPanel->DisableInUi();
    if (menu && menu->mainMenuHeading && menu->mainMenuHeading->settingsPanel)
        menu->mainMenuHeading->settingsPanel->Object().SetActive(false);
}

// Last step of both disconnection paths. The in-game option menu is closed before the cover lifts,
// so it is not seen behind it, and the error popup opens at the end.
void LANCreateJoinPanel::DisableLoadingScreen() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->inGamePlayui && menu->inGamePlayui->optionMenuPanel)
        menu->inGamePlayui->optionMenuPanel->Object().SetActive(false);
    Cover(false, 0.5f, 0.5f, -1, nullptr);
    // Set only on the in-match path, but cleared here for both, so the flag does not carry over to
    // the next game.
    if (frontend::StartScreenUIManager* loading = Loading()) loading->disconnectedFromServerInLan = false;
    if (menu) menu->ResetUsageLimits();
    if (menu && menu->errorPopup) menu->errorPopup->OpenErrorPopup("SD");
}

// ---- LANModeSelectPanel ----

void LANModeSelectPanel::Awake() {
    engine::Ref<LANModeSelectPanel> self(this);
    // Subscribed from Awake to OnDestroy rather than while shown, so a hidden panel follows a
    // language change too. The id is kept for removal, and 0 stands for no subscription.
    _languageSubscription = Dev().Texts().OnLanguageChanged([self] {
        if (self) self->ResetLanguage();
    });
    // The size tag is rich text markup that draws the middle word smaller than the two around it.
    if (allVsAllText) allVsAllText->text = Term("All") + "<size=9>" + Term("Vs") + "</size>" + Term("All");
}

void LANModeSelectPanel::OnDestroy() {
    if (_languageSubscription != 0) Dev().Texts().RemoveLanguageChanged(_languageSubscription);
    _languageSubscription = 0;
}

void LANModeSelectPanel::OnEnable() {
    // Each showing starts from DeathMatch again, also when the player comes back from the match
    // settings; an earlier choice is not kept.
    currentgamemode.clear();
    DescriptionModeWise(1);
    OnGamemodeShieldImage("DeathMatch");
}

void LANModeSelectPanel::EnableInUi() {
    BackToLanDashboard(*this);
    Object().SetActive(true);
    if (frontend::MainMenuManager* menu = Menu()) menu->EnableBackButton(true);
}

void LANModeSelectPanel::DisableInUi() { Object().SetActive(false); }

void LANModeSelectPanel::ResetLanguage() {
    // Rebuilds the text from the remembered index, so the description on show stays the same one
    // and only its language changes.
    DescriptionModeWise(descriptionNo);
    if (allVsAllText) allVsAllText->text = Term("All") + "<size=9> " + Term("Vs") + " </size>" + Term("All");
}

// Builds a two-line text from the same position in both lists, so an index is usable only if both
// reach it. The index is zero-based and is remembered even when the text cannot be built.
void LANModeSelectPanel::DescriptionModeWise(int index) {
    descriptionNo = index;
    if (!descriptionText || index < 0 || index >= static_cast<int>(Description.size()) ||
        index >= static_cast<int>(Description1.size()))
        return;
    descriptionText->text = Term(Description[index]) + "\n" + Term(Description1[index]);
}

// Chooses a mode by name and marks its button. The buttons' object names must equal the mode
// names: for "DeathMatch", child 0 of the object named DeathMatch is switched on and child 0 of
// the other buttons is switched off.
void LANModeSelectPanel::OnGamemodeShieldImage(const std::string& modeName) {
    currentgamemode = modeName;
    SetGameType(modeName);
    for (const engine::Ref<engine::Button>& button : ModeButtons) {
        if (!button) continue;
        engine::Transform& t = button->Object().GetTransform();
        const bool chosen = button->Object().Name() == modeName;
        if (t.ChildCount() > 0) t.GetChild(0).Object().SetActive(chosen);
        // Changes only when a button carries the name, whereas currentgamemode takes whatever name
        // was passed.
        if (chosen) selectedModeName = modeName;
    }
}

// The mode is kept in two places that must agree: the lobby's GameManager and the GameModeManager.
// The settings panel reads the second one to bar mazes and to fill the broadcast.
void LANModeSelectPanel::SetGameType(const std::string& modeName) {
    if (GameManager* store = GameManager::Instance.Get().Get())
        store->gametype = match::GameModeManager::GetGameModeBy(modeName);
    if (match::GameModeManager* modes = Modes()) modes->SetGameMode(std::string_view(modeName));
}

void LANModeSelectPanel::OnGameModeSelected(match::GameMode mode) {
    if (!gameModeSelected.Empty()) gameModeSelected(mode);
}

// No back action is set here, because the settings panel sets its own when it opens.
void LANModeSelectPanel::OnClickNextButton() {
    engine::Ref<LANModeSelectPanel> self(this);
    Fade([self] {
        if (self) self->DisableInUi();
        if (UIManager* panels = Registry(); panels && panels->lan_GameDataSetPanel)
            panels->lan_GameDataSetPanel->EnableInUi();
    });
}

// ---- LANGameDataSetPanel ----

const std::vector<std::string>& LANGameDataSetPanel::MazeWords() {
    // Built once, on first use, by counting up from 1 until a number has no text, so a gap in the
    // numbering would end the list there. Maze n stands at position n - 1.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> all;
        for (int n = 1; !MapTextOf(n).empty(); ++n) all.push_back(MapTextOf(n));
        return all;
    }();
    return words;
}

// Gives the one-based maze number, or 0 for an unknown word, which callers use as the test for a
// valid name. The third word is found at position 2 and gives 3.
int LANGameDataSetPanel::MazeNumberOf(const std::string& mazeWord) {
    const std::vector<std::string>& words = MazeWords();
    auto it = std::find(words.begin(), words.end(), mazeWord);
    return it == words.end() ? 0 : static_cast<int>(it - words.begin()) + 1;
}

// Takes the round-time limit, the default time and the default maze from the update checker;
// without one the fields keep the values they had.
void LANGameDataSetPanel::Awake() {
    if (services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get()) {
        _maxroundtime = remote->RoundTimeOffline();
        _currentroundtime = remote->DefaultRoundTime();
        updateCheckerMapValue = remote->DefaultMap();
    }
    // A remote value that makes no sense keeps the choice inside the limits.
    _maxroundtime = std::max(_maxroundtime, _minroundtime);
    // The maximum was raised to at least the minimum first, because std::clamp has no defined
    // result when its lower bound exceeds the upper. With limits 2 and 10, a default of 15 becomes
    // 10.
    _currentroundtime = std::clamp(_currentroundtime, _minroundtime, _maxroundtime);
    ShowRoundTime();
}

// Writes the chosen and the largest time as one text, such as 5/10 followed by the word for
// minutes, and then moves the slider to match.
void LANGameDataSetPanel::ShowRoundTime() {
    SetText(roundTimeText,
            std::to_string(_currentroundtime) + "/" + std::to_string(_maxroundtime) + Term("LanMinutes"));
    // The qualifier is needed: inside this method the plain name finds the member function, which
    // takes no arguments.
    screens::ShowRoundTime(roundTimeSlider.Get(), _minroundtime, _maxroundtime, _currentroundtime);
}

void LANGameDataSetPanel::OnEnable() {
    services::Analytics::LogScreenView("LanCreate");
    gameDataLoad = TakeAtlas(kCommonAtlas);
    // Listened to only while the panel is shown; OnDisable removes it, so a host start does not
    // open the waiting room from a hidden settings panel.
    if (net::LobbyManager* lobby = Lobby()) lobby->startHostEvent.Add(this, &LANGameDataSetPanel::OnHostStarted);
    const UIManager* panels = Registry();
    const std::string mode =
        panels && panels->lan_ModeSelectPanel ? panels->lan_ModeSelectPanel->currentgamemode : std::string();
    SetText(SelectedModeText, " " + mode);
    // The mode's name doubles as the name of its sprite in the common atlas, so the two must stay
    // equal.
    ShowAtlasSprite(gameDataLoad.Get(), ModeImage, mode);
    FillDefaultValues();
    // The minutes' word follows a language chosen since the last showing.
    ShowRoundTime();
}

// Gives back what OnEnable and the maze choice took. The maze picture is a menu sprite and the
// mode picture comes from the atlas, so each has its own way of release.
void LANGameDataSetPanel::OnDisable() {
    foundation::ReleaseMenuSprite(SelectedMapImage.Get());
    ReleaseAtlas(gameDataLoad, kCommonAtlas, {ModeImage.Get()});
    if (net::LobbyManager* lobby = Lobby()) lobby->startHostEvent.Remove(this, &LANGameDataSetPanel::OnHostStarted);
    _mapValue = 1;
}

void LANGameDataSetPanel::EnableInUi() {
    engine::Ref<LANGameDataSetPanel> self(this);
    SetBack(
        [self] {
            if (self) self->DisableInUi();
        },
        true);
    Object().SetActive(true);
}

// Closing means going back: the mode panel opens again. The way forward, in OnHostStarted,
// therefore hides the object directly instead of calling this.
void LANGameDataSetPanel::DisableInUi() {
    if (UIManager* panels = Registry(); panels && panels->lan_ModeSelectPanel)
        panels->lan_ModeSelectPanel->EnableInUi();
    Object().SetActive(false);
}

// Steps the round time up and wraps past the maximum to the minimum: with limits 2 and 10, a press
// at 10 gives 2. Other names are ignored.
void LANGameDataSetPanel::OnNextButtonClicked(const std::string& name) {
    if (name != "roundtime") return;
    ++_currentroundtime;
    if (_currentroundtime > _maxroundtime) _currentroundtime = _minroundtime;
    ShowRoundTime();
}

// The mirror of the step up: with limits 2 and 10, a press at 2 gives 10.
void LANGameDataSetPanel::OnPreviousButtonClicked(const std::string& name) {
    if (name != "roundtime") return;
    --_currentroundtime;
    if (_currentroundtime < _minroundtime) _currentroundtime = _maxroundtime;
    ShowRoundTime();
}

// First settles the number, with wrapping and barred mazes, and then shows it and stores the maze
// for the match.
void LANGameDataSetPanel::PlusMapNumber(int step) {
    SetMapNumber(step);
    MapSelectButtons(_mapValue);
}

// Maze numbers run from 1 to the total and wrap at both ends. With 12 mazes, a step of 1 from 12
// gives 13 and so 1; a step of -1 from 1 gives 0 and so 12.
void LANGameDataSetPanel::SetMapNumber(int step) {
    _mapValue += step;
    const foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    const int total = progress ? progress->totalMaps : static_cast<int>(MazeWords().size());
    if (_mapValue > total) _mapValue = 1;
    if (_mapValue < 1) _mapValue = total;
    SetCorrectMapNumber(step);
}

// In survival matches some mazes are barred, and the choice moves on in the direction of the step
// until it finds an allowed one. With 5 and 6 barred, arriving at 5 with step 1 gives 7, and
// arriving at 6 with step -1 gives 4.
void LANGameDataSetPanel::SetCorrectMapNumber(int step) {
    const foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    const match::GameModeManager* modes = Modes();
    // A step of 0 could never leave a barred maze, so it is turned away here along with the other
    // modes.
    if (!progress || !modes || modes->GetGameMode() != match::GameMode::SurvivalMatch || step == 0) return;
    const std::vector<int>& barred = progress->notAllowedMapInSurvival;
    const int start = _mapValue;
    // Every maze is tried at most once: when all that the step reaches are barred, the choice stays.
    for (int tries = 0; tries <= progress->totalMaps; ++tries) {
        if (std::find(barred.begin(), barred.end(), _mapValue) == barred.end()) return;
        _mapValue += step;
        if (_mapValue > progress->totalMaps) _mapValue = 1;
        if (_mapValue < 1) _mapValue = progress->totalMaps;
    }
    // Reached only when every number tried was barred.
    _mapValue = start;
}

// Turns a one-based number into its word; a number outside the list changes nothing.
void LANGameDataSetPanel::MapSelectButtons(int mazeNumber) {
    const std::vector<std::string>& words = MazeWords();
    if (mazeNumber < 1 || mazeNumber > static_cast<int>(words.size())) return;
    MapSelectButtons(words[mazeNumber - 1], false);
}

// Shows a maze and stores it for the match. The received flag tells a maze announced by another
// host from one chosen here, and the two are stored in different forms.
void LANGameDataSetPanel::MapSelectButtons(const std::string& mazeWord, bool received) {
    // Only the twelve maze words reach the picture's path and the match settings.
    if (!mazeWord.empty() && MazeNumberOf(mazeWord) == 0) return;
    // The old picture is released before the next is loaded, so stepping through the mazes does
    // not pile up sprites.
    foundation::ReleaseMenuSprite(SelectedMapImage.Get());
    if (SelectedMapImage) foundation::ShowMenuSprite(*SelectedMapImage, kMapPictureFolder + mazeWord);
    SetText(MapNameText, mazeWord + Term("LanMapSuffix"));
    mapName = mazeWord;
    if (mazeWord.empty()) return;
    GameManager* store = GameManager::Instance.Get().Get();
    if (!store) return;
    if (received) {
        // An announced word is passed on as it came, without the lower-casing and suffix used
        // below.
        store->SetMazename(mazeWord);
        return;
    }
    std::string name = mazeWord;
    // The first letter stays and the rest is lowered, so a word ABC is stored as AbcMaze. Empty
    // words have returned above, which makes begin() + 1 valid; the unsigned char parameter keeps
    // std::tolower defined for characters that would be negative as char.
    std::transform(name.begin() + 1, name.end(), name.begin() + 1,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    store->SetMazename(name + "Maze");
}

void LANGameDataSetPanel::OnCreateButtonClicked() {
    engine::Ref<LANGameDataSetPanel> self(this);
    Fade([self] {
        if (!self) return;
        // The broadcast and start data are filled before hosting is requested, so the host does
        // not start from the values of an earlier game.
        self->FillGameInitializationData();
        if (net::LobbyManager* lobby = Lobby()) lobby->StartHostRequested();
        // Added to the back action in place at this moment, so that leaving also ends the hosting
        // and the broadcast.
        SetBack(
            [] {
                if (net::LobbyManager* lobby = Lobby()) lobby->StopHostRequest();
                if (net::MyNetworkDiscovery* discovery = Discovery()) discovery->StopBroadcastOrReceiving();
            },
            false);
        const GameManager* store = GameManager::Instance.Get().Get();
        services::Analytics::LogItemSelection("MapSelection", store ? static_cast<int>(store->mazeType) : 0);
    });
}

// Called by the lobby manager's start event. The waiting room opens before this panel hides, so
// its OnEnable reads the mode and maze while both panels are still in place.
void LANGameDataSetPanel::OnHostStarted() {
    if (UIManager* panels = Registry(); panels && panels->lan_PlayerListPanel)
        panels->lan_PlayerListPanel->EnableInUi();
    Object().SetActive(false);
}

// Prepares the host name and the default maze on each showing, so a maze picked on an earlier
// visit is not kept.
void LANGameDataSetPanel::FillDefaultValues() {
    std::string owner;
    if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get()) {
        // Only the first word of the player's name is used, in capitals: a player named blue fox
        // gets BLUE's Host.
        const std::vector<std::string> words =
            engine::NumberText::SplitWhitespace(progress->Gamedata().playerProfile.playerName);
        if (!words.empty()) owner = engine::NumberText::ToUpper(words.front());
    }
    SetText(hostname, owner + "'s Host");
    _mapValue = updateCheckerMapValue;
    SetCorrectMapNumber(updateCheckerMapValue);
    MapSelectButtons(_mapValue);
}

// Copies the choices on this panel into the match data. The host name is taken from the label, so
// FillDefaultValues must have run before, as OnEnable makes sure.
void LANGameDataSetPanel::FillGameInitializationData() {
    match::DataManager* data = MatchData();
    if (!data) return;
    if (const match::GameModeManager* modes = Modes())
        data->broadcastData.gameMode = std::string(match::GameModeManager::NameOf(modes->GetGameMode()));
    data->gameStartData.SetRoundTime(_currentroundtime);
    if (hostname) data->broadcastData.gameName = hostname->text;
    if (autoFireToggle) data->gameStartData.autoFire = autoFireToggle->IsOn();
    const int players = data->gameStartData.NoOfPlayers();
    // The host already holds one seat. In a match for 8 the broadcast says 7 available, 1 joined
    // and 8 at most.
    data->broadcastData.SetAvailablePlayerCount(players - 1);
    data->broadcastData.SetJoinedPlayerCount(1);
    data->broadcastData.maxPlayers = players;
}

// ---- LANPlayerListPanel ----

void LANPlayerListPanel::OnEnable() {
    // Switched on before EnableReadyButton at the end, which looks up the player rows on this
    // object to decide whether a game can start.
    SetShown(playerList.Get(), true);
    gameDataLoad = TakeAtlas(kPlayerListAtlas);
    commonUI = TakeAtlas(kCommonAtlas);
    if (frontend::MainMenuManager* menu = Menu()) menu->ManageBackButton();
    const UIManager* panels = Registry();
    const std::string mode =
        panels && panels->lan_ModeSelectPanel ? panels->lan_ModeSelectPanel->currentgamemode : std::string();
    // The host's maze comes from the settings panel. For a joining player LANJoinGamePanel wrote
    // the same field when it listed a host, so this one line serves both sides.
    const std::string maze = panels && panels->lan_GameDataSetPanel ? panels->lan_GameDataSetPanel->mapName : "";
    SetText(SelectedModeText, mode);
    ShowAtlasSprite(commonUI.Get(), SelectedMode, mode);
    SetText(selectedMapText, maze);
    // The maze word is also the sprite's name in the player list atlas.
    ShowAtlasSprite(gameDataLoad.Get(), selectedMap, maze);
    ShowHeading();
    EnableReadyButton(false);
}

void LANPlayerListPanel::OnDisable() {
    ReleaseAtlas(gameDataLoad, kPlayerListAtlas, {selectedMap.Get()});
    ReleaseAtlas(commonUI, kCommonAtlas, {SelectedMode.Get()});
    EnableReadyButton(false);
}

void LANPlayerListPanel::EnableInUi() {
    SetBackButtonEvent(true);
    Object().SetActive(true);
}

// The argument is ignored: the state follows from the server and the player list. Each call is a
// full refresh that makes the button unpressable and, with enough players, lets it take presses
// again after 0.7 seconds.
void LANPlayerListPanel::EnableReadyButton(bool) {
    if (!PlayButton) return;
    // Only the device that runs the LAN server sees the button; joined players do not.
    PlayButton->Object().SetActive(engine::lan::LanServer::Of(Dev()).active());
    PlayButton->interactable = false;
    // Without this a timer from an earlier refresh could make the button pressable too soon, or
    // after a player has left and too few remain.
    _pressableLater.Kill();
    // Alone in the room the host has nobody to play with: the list's next row refreshes it.
    if (!EnoughPlayers()) return;
    // The timer holds the button itself and tests it, since the button may be gone when the delay
    // ends.
    engine::Ref<engine::Button> button = PlayButton;
    _pressableLater = foundation::BehaviourExtension::InvokeAction(
        *this,
        [button] {
            if (button) button->interactable = true;
        },
        kPlayPressableDelay);
}

// A missing player list object or component counts as too few players, so the button stays
// unpressable.
bool LANPlayerListPanel::EnoughPlayers() const {
    const engine::SceneObject* players = playerList.Get();
    const net::LobbyPlayerList* list = players ? players->GetComponent<net::LobbyPlayerList>() : nullptr;
    return list && list->EnoughPlayersToStart();
}

void LANPlayerListPanel::OnJoinedButtonClicked() {
    // A press made alone would leave the host ready, and the first player to join would start the
    // game at once: it counts for nothing.
    if (!EnoughPlayers()) return;
    engine::Ref<LANPlayerListPanel> self(this);
    // The refresh after the event makes the button unpressable for another 0.7 seconds, so a quick
    // second press does not raise the event again.
    OnReadyButtonClickedInvoker([self] {
        if (self) self->EnableReadyButton(false);
    });
}

void LANPlayerListPanel::OnReadyButtonClickedInvoker(std::function<void()> followUp) {
    // With no listener nothing happened, so the follow-up is skipped as well and the button keeps
    // its state.
    if (OnReadyButtonClicked.Empty()) return;
    OnReadyButtonClicked();
    if (followUp) followUp();
}

// Leaving the waiting room goes to the dashboard, not to the settings or the host list. Opening
// the dashboard also replaces the back action with its own.
void LANPlayerListPanel::DisableInUi() {
    if (UIManager* panels = Registry(); panels && panels->lan_CreateJoinPanel)
        panels->lan_CreateJoinPanel->EnableInUi();
    Object().SetActive(false);
}

void LANPlayerListPanel::SetBackButtonEvent(bool replace) {
    engine::Ref<LANPlayerListPanel> self(this);
    SetBack(
        [self] {
            if (self) self->DisableInUi();
        },
        replace);
}

// Covers the screen with a loading picture, runs the start action behind it and then gives the
// back button a new meaning for the match.
void LANPlayerListPanel::OnGameIsGoingToStart(std::function<void()> startAction) {
    frontend::MainMenuManager* menu = Menu();
    // A temporary loading picture already chosen wins over the match default. The number is stored
    // again and reused when the player leaves the match, so both covers show the same set.
    const int set = menu ? menu->GetTempLoadingScreenNo(kMatchLoadingSet) : kMatchLoadingSet;
    if (menu) menu->SetTempLoadingScreenNo(set);
    Cover(true, 0.5f, 0.5f, set, [startAction, set] {
        if (startAction) startAction();
        frontend::MainMenuManager* hub = Menu();
        if (!hub) return;
        hub->EnableMainUiObjects(false, false, false);
        // Back during the match leaves behind the loading screen with the action set before it.
        const engine::Event<void()> remembered = hub->backButtonDelegate;
        // The earlier action was copied before this one replaces it. Reading the menu's delegate
        // at press time instead would find this very action and call it without end.
        hub->SetBackButtonPressEvent(
            [remembered, set] {
                // The remembered action runs once the cover is up, and the main interface comes
                // back after it.
                Cover(true, 1, 1, set, [remembered] {
                    remembered();
                    if (frontend::MainMenuManager* again = Menu()) again->EnableMainUiObjects(true, false, false);
                });
            },
            true);
    });
}

// ---- LANTeamSelectionPanel ----

void LANTeamSelectionPanel::OnEnable() {
    PlayerTeamChecker();
    // Ends sequences left from an earlier showing and arms the check again, so a single check runs
    // at a time.
    SetCoroutine();
    _check = Dev().Sequences().Run(CheckSequence(engine::Ref<LANTeamSelectionPanel>(this)));
    if (onlineTeamPanels.empty() || !onlineTeamPanels[0]) return;
    engine::Transform& frame = onlineTeamPanels[0]->GetTransform();
    if (frame.ChildCount() == 0) return;
    engine::Ref<engine::SceneObject> shown = onlineTeamPanels[0];
    // Grows the frame to full size, the counterpart of the shrink to half size in DisableInUi. The
    // frame's object is switched on as the tween starts, so it is not seen before.
    Dev()
        .Tweening()
        .Scale(frame.GetChild(0), {1, 1, 1}, kPanelTween)
        .SetEase(engine::Ease::InOutCubic)
        .OnStart([shown] {
            if (shown) shown->SetActive(true);
        });
}

void LANTeamSelectionPanel::OnDisable() {
    if (gameStartingText) gameStartingText->Object().SetActive(false);
}

// Adds one row for each player in the network list whose team is known. It only adds, which is why
// ChangeTeamList empties the list first.
void LANTeamSelectionPanel::PlayerTeamChecker() {
    const net::NetworkManager* network = net::NetworkManager::Instance.Get().Get();
    if (!network || !teamPlayerPrefab) return;
    for (const engine::relay::Player& player : network->GetPlayerList()) {
        auto team = player.customProperties.find("team");
        if (team == player.customProperties.end()) continue;
        const std::string* name = std::get_if<std::string>(&team->second);
        // Custom properties hold values of several types; a team that is not a string is passed
        // over, as is a name other than TeamRed or TeamBlue below.
        if (!name) continue;
        engine::Transform* parent = *name == "TeamRed"    ? contentRed.Get()
                                    : *name == "TeamBlue" ? contentBlue.Get()
                                                          : nullptr;
        if (!parent) continue;
        engine::SceneObject& row = engine::Instantiate(*teamPlayerPrefab, parent, false);
        row.SetName(player.nickName);
        row.SetActive(true);
        if (TeamplayerPrefab* filled = row.GetComponent<TeamplayerPrefab>()) {
            filled->playername = player.nickName;
            filled->SetData();
        }
        // The rows are kept for ResetList to destroy, and CheckSequence also reads this list to
        // see that rows exist.
        obj.emplace_back(row);
    }
}

void LANTeamSelectionPanel::ResetList() {
    for (engine::Ref<engine::SceneObject>& row : obj)
        if (row) engine::Destroy(*row);
    obj.clear();
}

void LANTeamSelectionPanel::ChangeTeamList() {
    ResetList();
    PlayerTeamChecker();
}

// Changes the team only for a player who already has one. The rows are not touched here;
// ChangeTeamList rebuilds them.
void LANTeamSelectionPanel::OnSelectButtonClicked(const std::string& teamName) {
    engine::relay::RelayClient& relay = engine::relay::RelayClient::Of(Dev());
    const engine::relay::Player* local = relay.LocalPlayer();
    if (!local || !local->customProperties.contains("team")) return;
    relay.SetPlayerProperties(local->actorNumber, {{"team", teamName}});
}

void LANTeamSelectionPanel::SetMyPlayerTeam(const std::string&) {}

// Stops the check and the countdown and sets the flag that lets the next check start a countdown.
void LANTeamSelectionPanel::SetCoroutine() {
    _check.Kill();
    _countdown.Kill();
    _prepared = true;
}

// Looks every half second whether exactly one player is in the list while rows are on show. Then
// it starts the countdown once and ends. It works through the Ref alone, so it also ends when the
// panel is destroyed.
engine::Sequence LANTeamSelectionPanel::CheckSequence(engine::Ref<LANTeamSelectionPanel> self) {
    co_await engine::Frames(1);
    while (self) {
        const net::NetworkManager* network = net::NetworkManager::Instance.Get().Get();
        if (network && self->_prepared && network->GetPlayerList().size() == 1 && !self->obj.empty()) {
            // Cleared before the countdown starts; only SetCoroutine, on the next showing, sets it
            // again.
            self->_prepared = false;
            self->_countdown = engine::Device::Current().Sequences().Run(CountdownSequence(self, kTeamCountdownFrom));
            co_return;
        }
        co_await engine::Seconds(kTeamCheckPeriod);
    }
}

// Counts down to 0 inclusive and then hides the panel. From 3 it shows 3, 2, 1 and 0, one second
// each, so the panel goes after about four seconds.
engine::Sequence LANTeamSelectionPanel::CountdownSequence(engine::Ref<LANTeamSelectionPanel> self, int from) {
    co_await engine::Frames(1);
    for (int count = from; count >= 0; --count) {
        // Tested on each pass, because the panel may have gone during the second just waited.
        if (!self) co_return;
        if (self->gameStartingText) {
            self->gameStartingText->Object().SetActive(true);
            self->gameStartingText->text = Term("LanGameStartingIn") + std::to_string(count);
        }
        co_await engine::Seconds(1);
    }
    if (self) self->Object().SetActive(false);
}

// Shrinks the frame and hides the panel when the tween completes, or at once if there is no frame
// to shrink. The mode panel opens without waiting for the tween.
void LANTeamSelectionPanel::DisableInUi() {
    engine::Ref<LANTeamSelectionPanel> self(this);
    if (!onlineTeamPanels.empty() && onlineTeamPanels[0] && onlineTeamPanels[0]->GetTransform().ChildCount() > 0) {
        Dev()
            .Tweening()
            .Scale(onlineTeamPanels[0]->GetTransform().GetChild(0), {0.5f, 0.5f, 0.5f}, kPanelTween)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([self] {
                if (self) self->Object().SetActive(false);
            });
    } else {
        Object().SetActive(false);
    }
    if (UIManager* panels = Registry(); panels && panels->lan_ModeSelectPanel) {
        panels->lan_ModeSelectPanel->EnableInUi();
        panels->lan_ModeSelectPanel->Object().SetActive(true);
    }
}

// ---- LANJoinPopupPanel ----

void LANJoinPopupPanel::OnDisable() {
    // The rows and the reader's four lists are emptied together, so requests from this showing do
    // not turn up in the next.
    ulist.clear();
    if (FBAppRequestReader* reader = FBAppRequestReader::Instance.Get().Get()) {
        reader->roomnameList.clear();
        reader->usernameList.clear();
        reader->playmodeList.clear();
        reader->regionList.clear();
    }
    for (engine::Ref<engine::SceneObject>& row : currentRequestList)
        if (row) engine::Destroy(*row);
    currentRequestList.clear();
}

void LANJoinPopupPanel::OnBakeButtonPressed() {
    engine::Transform& t = Object().GetTransform();
    // Without a child there is nothing to shrink and no tween to wait for, so the panel hides
    // directly. Either way hiding it runs the clean-up in OnDisable.
    if (t.ChildCount() == 0) {
        Object().SetActive(false);
        return;
    }
    engine::Ref<LANJoinPopupPanel> self(this);
    Dev()
        .Tweening()
        .Scale(t.GetChild(0), {0.5f, 0.5f, 0.5f}, kPanelTween)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self] {
            if (self) self->Object().SetActive(false);
        });
}

// ---- LANJoinGamePanel ----

void LANJoinGamePanel::OnEnable() {
    services::Analytics::LogScreenView("LanJoin");
    if (frontend::MainMenuManager* menu = Menu()) menu->ManageBackButton();
}

void LANJoinGamePanel::EnableInUi() {
    BackToLanDashboard(*this);
    Object().SetActive(true);
    // Hosts heard on an earlier visit may be gone, so each opening starts from an empty list.
    ClearHostList();
}

// Shows the parent of the search area, which EnablePlayerList hides when the waiting room takes
// over.
void LANJoinGamePanel::EnableHostList() {
    if (searchingArea && searchingArea->Object().Parent()) searchingArea->Object().Parent()->SetActive(true);
}

// Handles one broadcast, keyed by the sender's address. A known address updates its counts; a new
// one must pass the slot, format and maze checks before it gets a record and a row. Data that
// cannot be read is ignored in both cases.
void LANJoinGamePanel::OnServerDetected(const std::string& fromAddress, const std::string& data) {
    if (auto listed = broadcastResults.find(fromAddress); listed != broadcastResults.end()) {
        // A listed host: only its counts follow; name, mode and maze stay as first heard.
        const std::optional<net::BroadcastData> heard = net::BroadcastData::DeserializeBroadcastData(data);
        if (!heard) return;
        net::BroadcastData& stored = listed->second;
        if (heard->AvailablePlayerCount() != stored.AvailablePlayerCount())
            stored.SetAvailablePlayerCount(heard->AvailablePlayerCount());
        if (heard->JoinedPlayerCount() != stored.JoinedPlayerCount())
            stored.SetJoinedPlayerCount(heard->JoinedPlayerCount());
        if (auto row = hosts.find(fromAddress); row != hosts.end() && row->second) row->second->isSignalGetting = true;
        return;
    }
    // A new host needs a free slot.
    const int slots = searchingArea ? searchingArea->GetTransform().ChildCount() : 0;
    // Each row occupies one child of the search area, so its child count is the most hosts that
    // can be listed. Without a search area the count is 0 and no host is added.
    if (static_cast<int>(allreadyHaveHost.size()) >= slots || !hostPrefab) return;
    std::optional<net::BroadcastData> heard =
        net::BroadcastData::DeserializeBroadcastData(std::string(engine::NumberText::Trim(data)));
    if (!heard) return;
    // Its maze name becomes a picture's path and, through the settings, a scene: only the twelve.
    if (!match::GameStartData::FindKnownMaze(heard->mazeName)) return;

    // The record is created only after all checks, so a refused broadcast leaves nothing behind
    // and the same address is examined afresh next time.
    net::BroadcastData& stored = broadcastResults[fromAddress];
    stored.gameName = heard->gameName;
    stored.maxPlayers = heard->maxPlayers;
    stored.gameMode = heard->gameMode;
    stored.mazeName = heard->mazeName;
    stored.joinedPlayerCount = heard->joinedPlayerCount;
    stored.availablePlayerCount = heard->availablePlayerCount;

    // The copy starts inactive so that address, texts, slot and scale are set before it is
    // switched on at the end.
    engine::SceneObject& copy = engine::InstantiateInactive(hostPrefab->Object(), nullptr);
    net::HostData& row = *copy.GetComponent<net::HostData>();
    row.ipAddress = fromAddress;
    SetText(row.hostName, stored.gameName);
    SetText(row.modeName, stored.gameMode);
    row.gameMode = match::GameModeManager::GetGameModeBy(stored.gameMode);
    SetText(row.availableText, "Available : " + std::to_string(stored.availablePlayerCount));
    SetText(row.joinedText, "Joined : " + std::to_string(stored.joinedPlayerCount));
    DisplayLocalCorners(row);
    engine::Ref<net::HostData> held(row);
    // Later broadcasts change the counts in the record, and these events pass the changes to the
    // row. They hold the row's plain address, so the record must not be used after the row is
    // gone.
    stored.joinedValueChanged.Add(&row, &net::HostData::OnJoinedValueChanged);
    stored.availbleValueChanged.Add(&row, &net::HostData::OnAvailableValueChanged);
    hosts[fromAddress] = held;
    copy.GetTransform().SetAsLastSibling();
    copy.GetTransform().SetLocalScale({1, 1, 1});
    copy.SetActive(true);

    UIManager* panels = Registry();
    if (panels && panels->lan_ModeSelectPanel) panels->lan_ModeSelectPanel->SetCurrentGamemode(stored.gameMode);
    std::string word = stored.mazeName;
    // Turns the announced name into the form of the maze words: AbcMaze loses its last four
    // letters and becomes ABC. The waiting room shows this word and looks up its picture by it.
    if (word.find("Maze") != std::string::npos && word.size() >= 4) word.erase(word.size() - 4);
    word = engine::NumberText::ToUpper(word);
    if (panels && panels->lan_GameDataSetPanel) {
        LANGameDataSetPanel& settings = *panels->lan_GameDataSetPanel;
        settings.mapName = word;
        settings.MapSelectButtons(word, true);
        // The call above also put the picture on the settings panel, which a joining player does
        // not have open. It is released at once, while the name and the stored maze remain.
        foundation::ReleaseMenuSprite(settings.SelectedMapImage.Get());
    }
}

// Undoes what OnServerDetected set up for an address: record, slot number and row. An address
// without a row is left alone.
void LANJoinGamePanel::RemoveFromHostList(const std::string& fromAddress) {
    auto row = hosts.find(fromAddress);
    if (row == hosts.end()) return;
    // Goes before the row, because the record's events point at it.
    broadcastResults.erase(fromAddress);
    if (row->second) {
        engine::SceneObject& object = row->second->Object();
        if (searchingArea && object.Parent()) {
            engine::Transform& slots = searchingArea->GetTransform();
            // Finds the slot's number by comparing its object with the row's parent, so this has
            // to happen before the row is detached below.
            for (int i = 0; i < slots.ChildCount(); ++i)
                if (&slots.GetChild(i).Object() == object.Parent()) std::erase(allreadyHaveHost, i);
        }
        // Off its slot at once, so that the slot reads free before the row is gone.
        object.GetTransform().SetParent(nullptr, false);
        object.SetActive(false);
        engine::Destroy(object);
    }
    // Erased last, since the steps above still use the iterator.
    hosts.erase(row);
}

// Moves a joining player from the host list to the waiting room, which sets its own back action as
// it opens.
void LANJoinGamePanel::EnablePlayerList() {
    if (searchingArea && searchingArea->Object().Parent()) searchingArea->Object().Parent()->SetActive(false);
    if (UIManager* panels = Registry(); panels && panels->lan_PlayerListPanel)
        panels->lan_PlayerListPanel->EnableInUi();
    DisableInUi();
}

// Takes the rows from the slots themselves and then empties the three containers together. They
// must stay in step: a number left in allreadyHaveHost would block its slot for good.
void LANJoinGamePanel::ClearHostList() {
    if (searchingArea) {
        engine::Transform& slots = searchingArea->GetTransform();
        for (int i = 0; i < slots.ChildCount(); ++i) {
            engine::Transform& slot = slots.GetChild(i);
            if (slot.ChildCount() == 0) continue;
            engine::SceneObject& row = slot.GetChild(0).Object();
            // Detached first, so the slot is empty at once even if the row itself is destroyed
            // later.
            row.GetTransform().SetParent(nullptr, false);
            row.SetActive(false);
            engine::Destroy(row);
        }
    }
    broadcastResults.clear();
    hosts.clear();
    allreadyHaveHost.clear();
}

void LANJoinGamePanel::DisableInUi() { Object().SetActive(false); }

// Puts the row into a random free slot and records the slot's number. With no free slot the row
// stays unplaced, though OnServerDetected has already refused a new host in that case.
void LANJoinGamePanel::DisplayLocalCorners(net::HostData& row) {
    if (!searchingArea) return;
    engine::Transform& slots = searchingArea->GetTransform();
    const int count = slots.ChildCount();
    if (count == 0 || static_cast<int>(allreadyHaveHost.size()) >= count) return;
    // Draws again until the number is not taken. The check above leaves at least one free slot,
    // and without it a full list would keep this loop running for ever. With slots 0 and 2 of
    // three taken, only a draw of 1 ends it.
    do {
        childNo = Dev().Rng().Range(0, count);
    } while (std::find(allreadyHaveHost.begin(), allreadyHaveHost.end(), childNo) != allreadyHaveHost.end());
    allreadyHaveHost.push_back(childNo);
    engine::Transform& slot = slots.GetChild(childNo);
    row.Object().GetTransform().SetParent(&slot, false);
    // Sets the row on its slot's anchor, so an offset saved in the prefab does not shift it.
    if (auto* rect = row.Object().GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
}

}  // namespace lobby
