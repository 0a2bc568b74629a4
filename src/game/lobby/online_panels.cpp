/*
 * Carries a player through the online menu, from the dashboard over the mode and map choice and
 * the waiting room into the match scene. The screens pass their choices through shared objects:
 * the mode panel's CurrentGamemode, the maze and room type in GameManager, the round time in
 * match::DataManager, and the network manager's IsPlay and IsQuickJoin flags, which steer the
 * waiting room. That room mirrors the relay's players as rows, and a ready flag in the room's
 * properties starts the countdown. Fades, tweens and sequences can end after a screen is gone, so
 * they hold an engine::Ref and test it.
 */
#include "game/lobby/online_panels.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/scene/scene.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/text.h"
#include "game/economy/mission_screen.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/screen_support.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/internet_connection_checker.h"
#include "game/net/network_manager.h"
#include "game/services/analytics.h"
#include "game/services/update_checker.h"

namespace lobby {

using namespace screens;

namespace {

constexpr const char* kNoInternet = "showInternetDefualt";
constexpr const char* kMasterReady = "MPR";
constexpr const char* kTeam = "team";
// Bounds both the text table in MapTextOf and the wrapping in StepMap, so a new maze needs its
// text added there along with a higher count.
constexpr int kMazeCount = 12;

GameManager* Store() { return GameManager::Instance.Get().Get(); }

bool InQuickPlay() {
    const net::NetworkManager* network = Network();
    return network && network->IsQuickJoin;
}
// StartJoin sets IsPlay and the dashboard's OnEnable clears it, so true means the player came in
// by a join and did not create the room.
bool JoiningExistingRoom() {
    const net::NetworkManager* network = Network();
    return network && network->IsPlay;
}
bool ConnectedInLobby() { return Relay().IsConnected() && Relay().InLobby(); }
bool ConnectedInRoom() { return Relay().IsConnected() && Relay().InRoom(); }
bool LocalIsMaster() {
    const engine::relay::Player* local = Relay().LocalPlayer();
    return local && local->isMasterClient;
}
// Counts as 0 without a room, so the minimum-player tests fail there instead of reading a missing
// room.
int PlayersInRoom() {
    const engine::relay::Room* room = Relay().CurrentRoom();
    return room ? static_cast<int>(room->players.size()) : 0;
}

void Uncover() { Cover(false, 0.5f, 0.5f, -1, nullptr); }

void ShowNoInternet() {
    if (frontend::StartGameUI* chain = frontend::StartGameUI::Instance.Get().Get())
        chain->ShowInternetPopup(nullptr, false, false, kNoInternet);
}

/// Behind the loading screen, a join marks itself as one; with no network (the no-internet popup
/// shows) or outside the lobby, the loading screen goes again and false says nothing is joined.
bool StartJoin() {
    if (net::NetworkManager* network = Network()) network->IsPlay = true;
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) {
        // The callers put the loading screen up before calling, so each early return has to take
        // it down, or it would stay over the menu.
        Uncover();
        ShowNoInternet();
        return false;
    }
    // Tested after the network, so that a device without one gets the popup, while a device merely
    // outside the lobby just returns to the menu.
    if (!ConnectedInLobby()) {
        Uncover();
        return false;
    }
    return true;
}

/// The first blank-separated word of the player's name.
std::string FirstWordOfPlayerName() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return {};
    const std::string& name = owner->Gamedata().playerProfile.playerName;
    // "Red Fox" gives "Red". Without a blank, find returns npos and the whole name is kept; a
    // leading blank gives an empty word.
    return name.substr(0, name.find(' '));
}

std::string Upper(std::string text) {
    // The cast to unsigned char is required: std::toupper has undefined behaviour for a negative
    // char, which bytes beyond ASCII can be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Null means either that the key is missing or that its value is not text. The pointer leads into
// the given table, so it must not outlive that table or a change to the entry.
const std::string* TextProperty(const engine::relay::Properties& properties, const char* key) {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : std::get_if<std::string>(&it->second);
}

/// A room property table with one value changed, written whole as the room expects.
void WriteMasterReady(bool ready) {
    const engine::relay::Room* room = Relay().CurrentRoom();
    // A room that was made without the flag is left without it.
    if (!room || !room->customProperties.count(kMasterReady)) return;
    engine::relay::Properties table = room->customProperties;
    table[kMasterReady] = ready;
    Relay().SetRoomProperties(table);
}
// No room, no flag and a flag that is not a bool all read as not ready, so a waiting client simply
// goes on waiting.
bool MasterIsReady() {
    const engine::relay::Room* room = Relay().CurrentRoom();
    if (!room) return false;
    auto it = room->customProperties.find(kMasterReady);
    if (it == room->customProperties.end()) return false;
    const bool* ready = std::get_if<bool>(&it->second);
    return ready && *ready;
}

// Scales the panel's first child, not the panel itself. A panel without children runs both
// callbacks at once, so a caller that hides the panel in onComplete still gets it hidden.
void ScalePanel(engine::SceneObject& panel, float scale, std::function<void()> onStart,
                std::function<void()> onComplete) {
    if (panel.GetTransform().ChildCount() == 0) {
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    engine::Transform& body = panel.GetTransform().GetChild(0);
    engine::TweenHandle tween = engine::Device::Current()
                                    .Tweening()
                                    .Scale(body, {scale, scale, scale}, kPanelTween)
                                    .SetEase(engine::Ease::InOutCubic);
    if (onStart) tween.OnStart(std::move(onStart));
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

}  // namespace

// ---- the maze catalogue ----

std::string MapTextOf(int mazeNumber) {
    static constexpr const char* kMapTexts[kMazeCount] = {"CANYON", "DESERT",   "OILRIG", "INDUSTRY",
                                                          "SNOW",   "MILITARY", "ARABIC", "WAREHOUSE",
                                                          "HANGAR", "DOCKYARD", "VENICE", "BUNKER"};
    // Mazes are numbered from 1 while the table starts at 0: 1 gives "CANYON", 12 gives "BUNKER",
    // and 0 or 13 gives an empty text.
    if (mazeNumber < 1 || mazeNumber > kMazeCount) return {};
    return kMapTexts[mazeNumber - 1];
}

// Turns "CANYON" into "canyon", then "Canyon", then "CanyonMaze". The empty text returns first
// because it has no first letter to raise.
std::string MazenameOfMapText(const std::string& mapText) {
    if (mapText.empty()) return {};
    std::string name = mapText;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "Maze";
}

const std::string* KnownMazeOf(const std::string& mapTextOrMazename) {
    if (mapTextOrMazename.empty()) return nullptr;
    // The full maze name is tried first, because a mixed-case name such as "CanyonMaze" would be
    // turned away by the upper-case test below.
    if (const std::string* known = match::GameStartData::FindKnownMaze(mapTextOrMazename)) return known;
    // Only the upper-case map text stands for a maze; "canyon" or "Canyon" names none.
    if (Upper(mapTextOrMazename) != mapTextOrMazename) return nullptr;
    return match::GameStartData::FindKnownMaze(MazenameOfMapText(mapTextOrMazename));
}

// ---- OnlineCreateJoinPanel ----

void OnlineCreateJoinPanel::OnEnable() {
    if (bgImage) foundation::ShowMenuSprite(*bgImage, kLobbyBackground);
    services::Analytics::LogScreenView("OnlineDashBoard");
    if (frontend::MainMenuManager* menu = Menu(); menu && menu->mainMenuHeading) {
        if (!menu->mainMenuHeading->Object().ActiveSelf()) menu->mainMenuHeading->Object().SetActive(true);
        menu->mainMenuHeading->InviteButtonCheck();
    }
    // Being on the dashboard ends the mark of an earlier join; otherwise a room created next would
    // be taken for a joined one and its waiting room would start without the Play button.
    if (net::NetworkManager* network = Network()) network->IsPlay = false;
}

void OnlineCreateJoinPanel::OnDisable() { foundation::ReleaseMenuSprite(bgImage.Get()); }

void OnlineCreateJoinPanel::EnableInUi() {
    frontend::MainMenuManager* menu = Menu();
    if (menu) {
        // The menu keeps the back action and may run it after this panel is destroyed, so the
        // action holds a Ref and tests it instead of using this.
        engine::Ref<OnlineCreateJoinPanel> self(*this);
        menu->SetBackButtonPressEvent(
            [self] {
                if (frontend::MainMenuManager* hub = Menu()) {
                    // A connection given up leaves the battle screen that asked for it beneath:
                    // back lands on it alone, with its own back, not on the dashboard over it.
                    economy::MissionPanelUI* mission = hub->missionPanelUi.Get();
                    if (mission && mission->Object().ActiveInHierarchy())
                        mission->EnableInUi();
                    else
                        hub->EnableInUi();
                }
                // Runs after the next screen has been chosen and shown: it hides the dashboard and
                // the screens opened from it and gives up the relay connection.
                if (self) self->Leave();
            },
            true);
        if (menu->mainmenuPanels.size() > 2 && menu->mainmenuPanels[2]) menu->mainmenuPanels[2]->SetActive(true);
    }
    Object().SetActive(true);
    if (menu) menu->EnableBackButton(true);
}

void OnlineCreateJoinPanel::Leave() {
    DisableInUi();
    // The public road opens the map screen without a back action of its own, so this runs from
    // there too: the map screen goes with the dashboard that opened it, or it would stay over the
    // menu with no way to close it.
    if (UIManager* panels = Registry()) {
        SetActive(panels->online_ModeSelectPanel.Get(), false);
        SetActive(panels->online_GameDataSetPanel.Get(), false);
    }
    if (net::NetworkManager* network = Network()) network->DisconnectPhoton();
}

void OnlineCreateJoinPanel::DisaleUiAnimation() { Object().SetActive(false); }

void OnlineCreateJoinPanel::DisableInUi() { Object().SetActive(false); }

void OnlineCreateJoinPanel::OnPrivateButtonClicked() {
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) {
        ShowNoInternet();
        return;
    }
    engine::Ref<OnlineCreateJoinPanel> self(*this);
    Fade([self] {
        // Remembered here for the end of the road: OnlineGameDataSetPanel::OnCreateButtonClicked
        // reads it to decide between a private and a public room.
        if (GameManager* store = Store()) store->roomtype = RoomType::Private;
        if (self) self->DisableInUi();
        if (UIManager* panels = Registry(); panels && panels->online_ModeSelectPanel)
            panels->online_ModeSelectPanel->EnableInUi();
    });
}

void OnlineCreateJoinPanel::OnPublicButtonClicked() {
    if (GameManager* store = Store()) store->roomtype = RoomType::Public;
    UIManager* panels = Registry();
    if (!panels) return;
    // The public road skips the mode choice, so the settings screen shows whatever mode
    // CurrentGamemode holds at that moment.
    if (panels->online_ModeSelectPanel) panels->online_ModeSelectPanel->DisableInUi();
    // Shown as it stands: the back button keeps its action.
    SetActive(panels->online_GameDataSetPanel.Get(), true);
}

void OnlineCreateJoinPanel::OnJoinClick() {
    UIManager* panels = Registry();
    // The friends' games list comes with the friends panel; without it the dashboard stays.
    if (!panels || !panels->online_JoinGamePanel) return;
    engine::Ref<OnlineCreateJoinPanel> self(*this);
    Fade([self] {
        if (self) self->DisableInUi();
        if (UIManager* registry = Registry()) SetActive(registry->online_JoinGamePanel.Get(), true);
    });
}

void OnlineCreateJoinPanel::OnJoinButtonClicked() {
    Cover(true, 1, 1, kLobbyLoadingSet, [] {
        // The checks run behind the loading screen. When StartJoin returns false it has already
        // lifted that screen and shown any popup, so nothing is left to undo here.
        if (!StartJoin()) return;
        Fade([] {
            if (GameManager* store = Store()) store->roomtype = RoomType::Public;
            if (net::NetworkManager* network = Network()) network->JoinRandomRoom();
            if (UIManager* panels = Registry()) SetActive(panels->online_JoinGamePanel.Get(), false);
        });
    });
}

void OnlineCreateJoinPanel::OnQuickPlayButtonClicked() {
    // QuickPlay is asked for from inside the lobby only; without a network or a lobby the press
    // changes nothing, not even the room type.
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork() || !ConnectedInLobby()) return;
    if (GameManager* store = Store()) store->roomtype = RoomType::Public;
    if (net::NetworkManager* network = Network()) network->QuickPlay();
}

void OnlineCreateJoinPanel::OnJoinFriendRoom(const std::string& roomName, std::function<void()> onRoomFull) {
    // The name and the handler are captured by value, because the references belong to the caller
    // and may be gone when the loading screen has come up.
    Cover(true, 0.5f, 1, kLobbyLoadingSet, [roomName, onRoomFull] {
        if (!StartJoin()) return;
        if (net::NetworkManager* network = Network()) network->JoinRoomBy(roomName, onRoomFull);
        if (UIManager* panels = Registry()) SetActive(panels->online_JoinGamePanel.Get(), false);
    });
}

// ---- OnlineModeSelectPanel ----

void OnlineModeSelectPanel::Start() {
    engine::Ref<OnlineModeSelectPanel> self(*this);
    // The returned number is kept because OnDestroy needs it to take the handler off again.
    languageHandler_ = engine::Device::Current().Texts().OnLanguageChanged([self] {
        if (self) self->ResetLanguage();
    });
    ShowAllVsAll(false);
}

// Each showing starts over. The mode is cleared and then set again by the last call, so pressing
// Next without a choice goes on with "DeathMatch".
void OnlineModeSelectPanel::OnEnable() {
    CurrentGamemode.clear();
    DescriptionModeWise(1);
    OnGamemodeShieldImage("DeathMatch");
}

void OnlineModeSelectPanel::OnDestroy() {
    // A negative number stands for no subscription, as when the panel is destroyed before Start
    // ran.
    if (languageHandler_ >= 0) engine::Device::Current().Texts().RemoveLanguageChanged(languageHandler_);
    languageHandler_ = -1;
}

void OnlineModeSelectPanel::EnableInUi() {
    if (frontend::MainMenuManager* menu = Menu()) {
        engine::Ref<OnlineModeSelectPanel> self(*this);
        menu->SetBackButtonPressEvent(
            [self] {
                if (UIManager* panels = Registry(); panels && panels->online_CreateJoinPanel)
                    panels->online_CreateJoinPanel->EnableInUi();
                if (self) self->DisableInUi();
            },
            true);
    }
    Object().SetActive(true);
}

void OnlineModeSelectPanel::DisableInUi() { Object().SetActive(false); }

// Writes the choice to three places with different readers: CurrentGamemode feeds the labels and
// icons of later screens, the mode manager feeds the survival rule in CorrectForSurvival, and the
// store keeps the game type.
void OnlineModeSelectPanel::OnGamemodeButtonClicked(const std::string& modeName) {
    CurrentGamemode = modeName;
    if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get()) modes->SetGameMode(modeName);
    if (GameManager* store = Store()) store->gametype = match::GameModeManager::GetGameModeBy(modeName);
}

void OnlineModeSelectPanel::OnGamemodeShieldImage(const std::string& modeName) {
    OnGamemodeButtonClicked(modeName);
    for (const engine::Ref<engine::Button>& button : ModeButtons) {
        if (!button) continue;
        engine::Transform& t = button->Object().GetTransform();
        // Buttons are matched by the name of their scene object, so those names must equal the
        // mode names exactly. The first child of each button serves as its selection mark.
        const bool chosen = button->Object().Name() == modeName;
        if (chosen) selectedModeName = modeName;
        if (t.ChildCount() > 0) t.GetChild(0).Object().SetActive(chosen);
    }
}

void OnlineModeSelectPanel::DescriptionModeWise(int descriptionNumber) {
    // Stored before the range test, so ResetLanguage draws the same description again in the new
    // language.
    descriptionNo = descriptionNumber;
    // One number indexes both lists, so it has to fit the shorter one; otherwise the text shown
    // before stays.
    if (descriptionNumber < 0 || descriptionNumber >= static_cast<int>(Description.size()) ||
        descriptionNumber >= static_cast<int>(Description1.size()) || !descriptionText)
        return;
    const engine::Localization& texts = engine::Device::Current().Texts();
    descriptionText->text = texts.Get(Description[static_cast<std::size_t>(descriptionNumber)]) + "\n" +
                            texts.Get(Description1[static_cast<std::size_t>(descriptionNumber)]);
}

void OnlineModeSelectPanel::ResetLanguage() {
    DescriptionModeWise(descriptionNo);
    ShowAllVsAll(true);
}

// The size tag makes the middle word smaller. With the terms "All" and "Vs", false gives
// "All<size=9>Vs</size>All" and true gives "All<size=9> Vs</size> All".
void OnlineModeSelectPanel::ShowAllVsAll(bool spaced) {
    if (!allVsAllText) return;
    const std::string all = Term("All");
    allVsAllText->text =
        all + (spaced ? "<size=9> " : "<size=9>") + Term("Vs") + (spaced ? "</size> " : "</size>") + all;
}

void OnlineModeSelectPanel::OnGameModeSelected(match::GameMode mode) { gameModeSelected(mode); }

void OnlineModeSelectPanel::OnClickNextButton() {
    engine::Ref<OnlineModeSelectPanel> self(*this);
    Fade([self] {
        if (self) self->DisableInUi();
        if (UIManager* panels = Registry(); panels && panels->online_GameDataSetPanel)
            panels->online_GameDataSetPanel->EnableInUi();
    });
}

// ---- OnlineGameDataSetPanel ----

void OnlineGameDataSetPanel::Awake() {
    // Without an update checker the values the members were declared with stay in force. The lower
    // limit is not among the remote values.
    if (const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get()) {
        _maxroundtime = remote->RoundTimeOnline();
        _currentroundtime = remote->DefaultRoundTime();
        updateCheckerMapValue = remote->DefaultMap();
    }
    ShowRoundTime();
}

void OnlineGameDataSetPanel::OnEnable() {
    services::Analytics::LogScreenView("OnlineCreate");
    gameDataLoad = foundation::TakeAtlas(kCommonAtlas);
    UIManager* panels = Registry();
    const std::string mode =
        panels && panels->online_ModeSelectPanel ? panels->online_ModeSelectPanel->CurrentGamemode : std::string();
    if (SelectedModeText) SelectedModeText->text = " " + mode;
    if (ModeImage && gameDataLoad) gameDataLoad->AssignSprite(*ModeImage, mode);
    if (hostname) hostname->text = Upper(FirstWordOfPlayerName()) + Term("OnlineHostSuffix");
    // Each showing starts from the default maze again, not from the one chosen last time.
    _mapValue = updateCheckerMapValue;
    CorrectForSurvival(updateCheckerMapValue);
    MapSelectButtons(_mapValue);
    // The minutes' word follows a language chosen since the last showing.
    ShowRoundTime();
}

// Gives back the picture and the atlas that the showing took, so each enable has to be matched by
// one disable.
void OnlineGameDataSetPanel::OnDisable() {
    foundation::ReleaseMenuSprite(SelectedMapImage.Get());
    foundation::GiveBackAtlas(kCommonAtlas, gameDataLoad);
}

void OnlineGameDataSetPanel::EnableInUi() {
    Object().SetActive(true);
    if (frontend::MainMenuManager* menu = Menu()) {
        engine::Ref<OnlineGameDataSetPanel> self(*this);
        menu->SetBackButtonPressEvent(
            [self] {
                if (self) self->DisableInUi();
            },
            true);
    }
}

// Closing this screen also means going back: the mode choice is shown, and its EnableInUi replaces
// this screen's back action with its own.
void OnlineGameDataSetPanel::DisableInUi() {
    if (UIManager* panels = Registry(); panels && panels->online_ModeSelectPanel)
        panels->online_ModeSelectPanel->EnableInUi();
    Object().SetActive(false);
}

void OnlineGameDataSetPanel::OnNextButtonClicked(const std::string& name) {
    if (name != "roundtime") return;
    // Wraps past the upper limit: with limits 5 and 10, the step after 10 is 5. Other button names
    // are ignored above.
    if (++_currentroundtime > _maxroundtime) _currentroundtime = _minroundtime;
    ShowRoundTime();
}

void OnlineGameDataSetPanel::OnPreviousButtonClicked(const std::string& name) {
    if (name != "roundtime") return;
    // Wraps the other way: with limits 5 and 10, the step before 5 is 10.
    if (--_currentroundtime < _minroundtime) _currentroundtime = _maxroundtime;
    ShowRoundTime();
}

void OnlineGameDataSetPanel::ShowRoundTime() {
    if (roundTimeText)
        roundTimeText->text =
            std::to_string(_currentroundtime) + "/" + std::to_string(_maxroundtime) + Term("OnlineMinutesSuffix");
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments and hides the free function despite the using directive.
    screens::ShowRoundTime(roundTimeSlider.Get(), _minroundtime, _maxroundtime, _currentroundtime);
}

// Keeps the number within 1 to 12. An overshoot lands on the opposite end whatever its size: 12 +
// 1 gives 1, 10 + 6 gives 1 as well, and 1 - 1 gives 12.
void OnlineGameDataSetPanel::StepMap(int step) {
    _mapValue += step;
    if (_mapValue > kMazeCount) _mapValue = 1;
    if (_mapValue < 1) _mapValue = kMazeCount;
}

// Acts in survival mode only. A step of 0 is refused because it would test the same maze over and
// over.
void OnlineGameDataSetPanel::CorrectForSurvival(int step) {
    const match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    const foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!modes || modes->GetGameMode() != match::GameMode::SurvivalMatch || !owner || step == 0) return;
    const std::vector<int>& excluded = owner->notAllowedMapInSurvival;
    // At most one lap: a list that excluded every maze would otherwise never end.
    for (int tries = 0; tries <= kMazeCount * std::abs(step); ++tries) {
        // The present maze is tested before any step, so an allowed choice stays where it is.
        if (std::find(excluded.begin(), excluded.end(), _mapValue) == excluded.end()) return;
        StepMap(step);
    }
}

// Moves first and skips barred mazes afterwards, in the same direction. In survival mode with 4
// barred, +1 from 3 goes over 4 to 5, and -1 from 5 goes over 4 to 3.
void OnlineGameDataSetPanel::PlusMapNumber(int step) {
    StepMap(step);
    CorrectForSurvival(step);
    MapSelectButtons(_mapValue);
}

void OnlineGameDataSetPanel::MapSelectButtons(int mazeNumber) {
    if (mazeNumber < 1 || mazeNumber > kMazeCount) return;
    MapSelectButtons(MapTextOf(mazeNumber), false);
}

void OnlineGameDataSetPanel::MapSelectButtons(const std::string& mazeName, bool received) {
    // The name becomes a resource path and, later, a scene name: only one of the mazes is shown.
    const std::string* known = KnownMazeOf(mazeName);
    // An unknown name leaves the picture, the label and the stored maze as they were, so the three
    // keep agreeing.
    if (!known) {
        foundation::DebugHelper::LogWarning("Unknown maze \"" + mazeName + "\" not shown", "OnlineGameDataSetPanel");
        return;
    }
    if (SelectedMapImage) {
        // The picture shown before is given back first, so that stepping through the mazes does
        // not hold on to each one passed.
        foundation::ReleaseMenuSprite(SelectedMapImage.Get());
        foundation::ShowMenuSprite(*SelectedMapImage, kMapPictureFolder + mazeName);
    }
    if (MapNameText) MapNameText->text = mazeName + Term("OnlineMapSuffix");
    // The picture and label use the word as given, while the store takes the matched maze name:
    // "CANYON" is stored as "CanyonMaze", from which the scene name is built later.
    if (GameManager* store = Store()) store->SetMazename(*known);
}

void OnlineGameDataSetPanel::OnCreateButtonClicked() {
    if (match::DataManager* settings = match::DataManager::Instance.Get().Get()) {
        settings->broadcastData.gameName = FirstWordOfPlayerName();
        // Written before a room is asked for, so the settings are complete by the time the network
        // manager starts creating it.
        settings->gameStartData.SetRoundTime(_currentroundtime);
    }
    net::InternetConnectionChecker& checker = net::InternetConnectionChecker::Instance();
    GameManager* store = Store();
    // Either connection is enough: the popup comes only when both wifi and mobile data are off.
    if (!checker.IsWifiConnectedForAndroid() && !net::InternetConnectionChecker::IsDataConnectionOn()) {
        ShowNoInternet();
    } else if (net::NetworkManager* network = Network()) {
        // Without a store the room type is unknown and the room is created as a public one.
        if (store && store->roomtype == RoomType::Private) {
            network->CreatePrivateRoom();
            frontend::MainMenuManager* menu = Menu();
            if (menu && menu->mainMenuHeading) SetActive(menu->mainMenuHeading->Backbuttons.Get(), false);
        } else {
            network->CreatePublicRoom();
        }
    }
    services::Analytics::LogItemSelection("MapSelection", store ? static_cast<int>(store->mazeType) : 0);
}

// ---- OnlineMazeVotingPanel ----

void OnlineMazeVotingPanel::SetMazeName(const std::string& mazeName) {
    _mazeName = mazeName;
    // An empty vote is remembered in the field but leaves the stored maze and the room's
    // properties alone.
    if (mazeName.empty()) return;
    // The call below is given no maze, so the store has to hold the new one before the room's
    // properties are set.
    if (GameManager* store = Store()) store->SetMazename(MazenameOfMapText(mazeName));
    if (net::NetworkManager* network = Network()) network->SetRoomProperties();
}

// ---- JoinedPlayer ----

void JoinedPlayer::SetNumber(int number) {
    rankNo = std::to_string(number);
    SetData();
}

// Relies on the prefab's layout: the first child holds the rank and the second the name. Rank "3"
// is shown as " 3."; a row with fewer children just shows less.
void JoinedPlayer::SetData() {
    engine::Transform& t = Object().GetTransform();
    if (t.ChildCount() > 0)
        if (auto* rank = t.GetChild(0).Object().GetComponentInChildren<engine::Text>(true))
            rank->text = " " + rankNo + ".";
    if (t.ChildCount() > 1)
        if (auto* shown = t.GetChild(1).Object().GetComponentInChildren<engine::Text>(true)) shown->text = name;
}

// ---- OnlinePlayerListPanel ----

void OnlinePlayerListPanel::OnEnable() {
    Relay().AddCallbackTarget(Object(), *this);
    services::Analytics::LogScreenView("OnlinePlayerList");
    // A joiner gets no Play button, since the master of the room decides when the match starts.
    ShowPlayAndInvite(!JoiningExistingRoom());
    if (gameStartingText)
        gameStartingText->text = Term(clanWarRoom ? "ClanWarRoomGathered" : "OnlineWaitingForPlayers");
    if (colorLight) colorLight->SetActive(false);
    // The rows were cleared when the room was last hidden; the fill check started here builds them
    // again from the relay's player list.
    ForGameStartProcess();
    SetActive(gameStartingText.Get(), true);
    // Quick play shows no mode or map details, so it takes no atlases; OnDisable makes the same
    // test before giving them back.
    if (InQuickPlay()) return;
    std::string mapText;
    if (const GameManager* store = Store()) mapText = store->Mazename();
    // Gets the map text back from the stored name: "CanyonMaze" loses its last four letters and
    // becomes "CANYON", which also names the sprite in the atlas.
    if (mapText.find("Maze") != std::string::npos && mapText.size() >= 4) mapText.resize(mapText.size() - 4);
    mapText = Upper(mapText);
    _playerListAtlas = foundation::TakeAtlas(kPlayerListAtlas);
    _commonAtlas = foundation::TakeAtlas(kCommonAtlas);
    UIManager* panels = Registry();
    const std::string mode =
        panels && panels->online_ModeSelectPanel ? panels->online_ModeSelectPanel->CurrentGamemode : std::string();
    if (selectedModeText) selectedModeText->text = mode;
    if (selectedMode && _commonAtlas) _commonAtlas->AssignSprite(*selectedMode, mode);
    if (selectedMapText) selectedMapText->text = mapText;
    if (selectedMap && _playerListAtlas) _playerListAtlas->AssignSprite(*selectedMap, mapText);
}

void OnlinePlayerListPanel::OnDisable() {
    Relay().RemoveCallbackTarget(*this);
    // Hiding the room empties it. Code that wants to keep the rows has to leave the object active,
    // as the invite list's fade does.
    ForGameEndProcess();
    StopChecks();
    if (InQuickPlay()) return;
    foundation::GiveBackAtlas(kPlayerListAtlas, _playerListAtlas);
    foundation::GiveBackAtlas(kCommonAtlas, _commonAtlas);
}

void OnlinePlayerListPanel::OnEnableInUI() {
    if (frontend::MainMenuManager* menu = Menu()) {
        engine::Ref<OnlinePlayerListPanel> self(*this);
        menu->SetBackButtonPressEvent(
            [self] {
                if (self) self->OnBackButtonClicked();
            },
            !InQuickPlay());
    }
    Object().SetActive(true);
}

void OnlinePlayerListPanel::ShowAsClanWarRoom(bool clanWar) {
    // Set before the rest, because ShowPlayAndInvite and the match start both read this flag.
    clanWarRoom = clanWar;
    if (title) title->SetTerm(clanWar ? "ClanWarRoom" : "OnlineWaitingRoom");
    if (roomDetails) roomDetails->SetActive(!clanWar);
    if (clanWarNote) clanWarNote->SetActive(clanWar);
    // One lamp for each place of the room: the clan room holds fewer players than a match.
    const engine::relay::Room* room = Relay().CurrentRoom();
    // A clan room for 4 players shows the first 4 lamps. In other rooms, or with no room at hand,
    // each lamp of the list is shown.
    const std::size_t places = clanWar && room ? static_cast<std::size_t>(room->maxPlayers) : lightImage.size();
    for (std::size_t i = 0; i < lightImage.size(); ++i)
        if (engine::Image* lamp = lightImage[i].Get()) lamp->Object().SetActive(i < places);
    if (gameStartingText && clanWar) gameStartingText->text = Term("ClanWarRoomGathered");
    ShowPlayAndInvite(!clanWar && !JoiningExistingRoom());
}

// Earlier runs are killed first, so calling this twice leaves one check of each kind. CancelWith
// ends them together with the panel's object.
void OnlinePlayerListPanel::ForGameStartProcess() {
    _roomFillCheck.Kill();
    _playerCountCheck.Kill();
    _roomFillCheck = engine::Timing::Run(RoomFillCheck()).CancelWith(Object());
    _playerCountCheck = engine::Timing::Run(PlayerCountCheck()).CancelWith(Object());
}

// PlayerCountCheck gives up at once on a client that is not the master, so a player who becomes
// master needs the checks started anew to get the Play button. During the countdown that no longer
// matters.
void OnlinePlayerListPanel::BecameNewMasterClient() {
    if (isGameStartCountDownRunning) return;
    StopChecks();
    ForGameStartProcess();
}

// Destroys the rows and empties the tables that describe them together. Clearing _photonPlayerList
// along with the rows is what lets RoomFillCheck notice that players are missing and add them
// again.
void OnlinePlayerListPanel::ForGameEndProcess() {
    for (const engine::Ref<engine::SceneObject>& row : JoinedPlayerList)
        if (row) engine::Destroy(*row);
    for (auto& [uid, row] : waitingObject)
        if (row) engine::Destroy(*row);
    JoinedPlayerList.clear();
    _photonPlayerList.clear();
    playerDict.clear();
    waitingFriendListID.clear();
    waitingObject.clear();
}

void OnlinePlayerListPanel::DisableInUi() {
    if (UIManager* panels = Registry(); panels && panels->online_CreateJoinPanel)
        panels->online_CreateJoinPanel->EnableInUi();
    Object().SetActive(false);
}

void OnlinePlayerListPanel::ShowPlayAndInvite(bool show) {
    // The clan war room only gathers the clans: there is no match to start or friends to invite.
    if (clanWarRoom) show = false;
    SetActive(playButton.Get(), show);
    // The master can still invite while Play is hidden: alone in a room that needs two players,
    // show is false, yet the invite button stays.
    SetActive(fbFriendsInviteButton.Get(), show || (!clanWarRoom && LocalIsMaster()));
}

// Covers the three checks with handles only. The wait for the master and the countdown have none,
// and end by their own tests of the room and the panel.
void OnlinePlayerListPanel::StopChecks() {
    _roomFillCheck.Kill();
    _readyCheck.Kill();
    _playerCountCheck.Kill();
}

// Catches players who were in the room before this screen listened for arrivals. It ends once as
// many players are listed as the room holds; later ones come through OnPlayerEnteredRoom.
engine::Sequence OnlinePlayerListPanel::RoomFillCheck() {
    engine::Ref<OnlinePlayerListPanel> self(*this);
    co_await engine::Seconds(1);
    while (self) {
        const engine::relay::Room* room = Relay().CurrentRoom();
        if (!room || self->_photonPlayerList.size() >= room->players.size()) co_return;
        // A copy, because adding a row can set other work in motion and the relay's own list may
        // change during the loop.
        const std::vector<engine::relay::Player> players = room->players;
        for (const engine::relay::Player& player : players) {
            if (!self) co_return;
            if (!self->playerDict.count(player.actorNumber)) self->SetPlayerInList(player);
        }
        co_await engine::Seconds(2);
    }
}

engine::Sequence OnlinePlayerListPanel::PlayerCountCheck() {
    engine::Ref<OnlinePlayerListPanel> self(*this);
    if (!ConnectedInRoom() || !LocalIsMaster()) co_return;
    while (self) {
        // Asked again each frame, so Play disappears as soon as a departure takes the room below
        // the minimum and returns when it fills up.
        self->ShowPlayAndInvite(PlayersInRoom() >= self->MinPlayerTostartGame);
        co_await engine::NextFrame();
    }
}

// SetPlayerInList starts this once the room holds enough players, so the loop matters only when
// someone leaves before the next frame. It then looks again every tenth of a second until the room
// is full enough.
engine::Sequence OnlinePlayerListPanel::ReadyCheck() {
    engine::Ref<OnlinePlayerListPanel> self(*this);
    co_await engine::NextFrame();
    if (!self) co_return;
    int count = PlayersInRoom();
    if (net::NetworkManager* network = Network()) network->totalReadyPlayers = count;
    while (self && count < self->MinPlayerTostartGame) {
        co_await engine::Seconds(0.1f);
        if (!self) co_return;
        count = PlayersInRoom();
        if (ConnectedInRoom() && count >= self->MinPlayerTostartGame) self->MinPlayerTostartGame = count;
    }
}

void OnlinePlayerListPanel::SetPlayerInList(const engine::relay::Player& player) {
    // An invited friend already has a waiting row under this uid. It is removed before the real
    // row is made, so the friend is not shown twice.
    if (const std::string* uid = TextProperty(player.customProperties, "uid")) {
        auto waiting = waitingObject.find(*uid);
        if (waiting != waitingObject.end()) {
            if (waiting->second) engine::Destroy(*waiting->second);
            waitingObject.erase(waiting);
            std::erase(waitingFriendListID, *uid);
        }
    }
    if (!JoinedPlayerPrefab || !content) return;
    engine::SceneObject& row = engine::Instantiate(*JoinedPlayerPrefab, content.Get());
    row.GetTransform().SetAsLastSibling();
    JoinedPlayerList.emplace_back(row);
    // RoomFillCheck compares the length of this list with the room's, so an entry has to be added
    // with each row.
    _photonPlayerList.push_back(player);
    if (auto* joined = row.GetComponent<JoinedPlayer>()) {
        joined->Player = player;
        joined->name = player.nickName;
        playerDict[player.actorNumber] = joined;
    }
    row.SetActive(true);

    // The first row is enough to start a quick match. Further rows come here too, but the network
    // manager's flag turns those calls away.
    if (InQuickPlay()) {
        OnGameIsGoingToStart();
    } else if (JoiningExistingRoom() && player.isLocal) {
        engine::Timing::Run(WaitTillMasterClientBecomesReady());
    } else if (PlayersInRoom() < MinPlayerTostartGame) {
        _readyCheck.Kill();
    } else {
        // A newly arrived player restarts the check, so that the number of ready players is
        // counted again with that player included.
        _readyCheck.Kill();
        _readyCheck = engine::Timing::Run(ReadyCheck()).CancelWith(Object());
    }
    // Comes last because it does more than number: SetNumber also writes the name, which the new
    // row has not shown yet.
    RenumberRows();
}

void OnlinePlayerListPanel::RemoveRow(const engine::relay::Player& player) {
    auto it = playerDict.find(player.actorNumber);
    if (it != playerDict.end()) {
        if (it->second) {
            engine::SceneObject& row = it->second->Object();
            // The list entry goes before the row is destroyed, since it is found by the address of
            // that row.
            std::erase_if(JoinedPlayerList,
                          [&row](const engine::Ref<engine::SceneObject>& r) { return r.Get() == &row; });
            engine::Destroy(row);
        }
        playerDict.erase(it);
    }
    // Also sweeps out entries whose objects were destroyed elsewhere.
    std::erase_if(JoinedPlayerList, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
    // Must shrink along with the rows, or RoomFillCheck would count a departed player and stop one
    // row short.
    std::erase_if(_photonPlayerList,
                  [&player](const engine::relay::Player& p) { return p.actorNumber == player.actorNumber; });
}

void OnlinePlayerListPanel::OnPlayerEnteredRoom(const engine::relay::Player& player) {
    // RoomFillCheck may already have found this player, and a second row must not follow.
    if (!playerDict.count(player.actorNumber)) SetPlayerInList(player);
}

void OnlinePlayerListPanel::OnPlayerLeftRoom(const engine::relay::Player& player) {
    RemoveRow(player);
    // One client writes the flag for the room, the master. Taking it back keeps waiting clients
    // waiting, but a countdown already under way tests only the room and goes on.
    if (LocalIsMaster()) WriteMasterReady(false);
    RenumberRows();
}

void OnlinePlayerListPanel::OnRoomPropertiesUpdate(const engine::relay::Properties&) {}

// Destroyed rows are skipped without using up a number, so the ranks run from 1 without gaps.
// Waiting rows of invited friends are not in this list and get neither a rank nor a lamp.
void OnlinePlayerListPanel::RenumberRows() {
    int number = 0;
    for (const engine::Ref<engine::SceneObject>& row : JoinedPlayerList) {
        if (!row) continue;
        ++number;
        if (auto* joined = row->GetComponent<JoinedPlayer>()) joined->SetNumber(number);
    }
    if (number > 0 && !InQuickPlay()) LightLamps(number);
}

// The lit lamps share one colour, picked by the number of players: with 3 the first three lamps
// are "orange" and the rest "white"; with 8 or more the lit ones are "green".
void OnlinePlayerListPanel::LightLamps(int count) {
    static constexpr const char* kColours[] = {"red", "pink", "orange", "yellow", "blue", "lblue", "lgreen", "green"};
    constexpr int kLamps = static_cast<int>(std::size(kColours));
    const int lit = std::min(count, kLamps);
    for (std::size_t i = 0; i < lightImage.size(); ++i) {
        engine::Image* lamp = lightImage[i].Get();
        if (!lamp || !_playerListAtlas) continue;
        _playerListAtlas->AssignSprite(*lamp, static_cast<int>(i) < lit ? kColours[lit - 1] : "white");
    }
    if (colorLight && !colorLight->ActiveSelf()) colorLight->SetActive(true);
}

void OnlinePlayerListPanel::OnPlayButtonClicked() {
    if (clanWarRoom) return;
    if (ConnectedInRoom() && LocalIsMaster()) {
        // Without this, PlayerCountCheck would show the Play button again on the next frame.
        StopChecks();
        WriteMasterReady(true);
    }
    ShowPlayAndInvite(false);
    if (frontend::MainMenuManager* menu = Menu()) menu->EnableBackButton(false);
    // The one who pressed Play goes the same way as the joiners: this wait finds the ready flag in
    // the room and starts the countdown.
    engine::Timing::Run(WaitTillMasterClientBecomesReady());
}

engine::Sequence OnlinePlayerListPanel::WaitTillMasterClientBecomesReady() {
    // Not tied to the panel: a joiner back on the dashboard still follows the master's start. It is
    // tied to the room, though: a player who has left it or lost the connection waits no more.
    engine::Ref<OnlinePlayerListPanel> self(*this);
    const engine::relay::Room* room = Relay().CurrentRoom();
    const std::string roomName = room ? room->name : std::string();
    // Takes down the loading screen that the join put up, now that the player is in the room.
    Uncover();
    while (self) {
        // Fetched again after each pause, because the relay may have dropped or replaced the room
        // meanwhile. For the same reason the name was copied rather than read through the old
        // pointer.
        room = Relay().CurrentRoom();
        if (!Relay().IsConnected() || !room || room->name != roomName || self->clanWarRoom) co_return;
        if (MasterIsReady()) {
            engine::Timing::Run(self->GameStartCountdown());
            co_return;
        }
        co_await engine::Seconds(1);
    }
}

engine::Sequence OnlinePlayerListPanel::GameStartCountdown() {
    engine::Ref<OnlinePlayerListPanel> self(*this);
    // While this is set, BecameNewMasterClient leaves the checks alone, so a change of master does
    // not bring the Play button back.
    isGameStartCountDownRunning = true;
    const engine::relay::Room* room = Relay().CurrentRoom();
    const std::string roomName = room ? room->name : std::string();
    // Shows i + 1 and includes 0, so a start value of 5 shows 6, 5, 4, 3, 2, 1 and takes six
    // seconds.
    for (int i = countDownTimeBeforeGameStart; i >= 0; --i) {
        if (!self) co_return;
        if (self->gameStartingText) self->gameStartingText->text = Term("OnlineStartsIn") + std::to_string(i + 1);
        co_await engine::Seconds(1);
    }
    if (!self) co_return;
    // Only a member of the room that counted down goes into its match.
    room = Relay().CurrentRoom();
    if (!Relay().IsConnected() || !room || room->name != roomName) {
        self->isGameStartCountDownRunning = false;
        co_return;
    }
    self->OnGameIsGoingToStart();
}

void OnlinePlayerListPanel::OnGameIsGoingToStart() {
    // No match starts from the clan war room: it names neither a mode nor a maze.
    if (clanWarRoom) return;
    net::NetworkManager* network = Network();
    if (network) {
        // Several paths lead here, among them each new row in quick play and the end of a
        // countdown; the flag lets just the first of them load the match.
        if (network->gameIsGoingToStartAlreadyCalled) return;
        network->gameIsGoingToStartAlreadyCalled = true;
    }
    StopChecks();
    // ReadyCheck can raise the minimum to the size of one particular room, so it is put back for
    // the next one.
    MinPlayerTostartGame = 2;
    engine::Ref<OnlinePlayerListPanel> self(*this);
    // Taken now, because the flag could have changed by the time the loading screen is up and
    // enterMatch runs.
    const bool quick = InQuickPlay();
    auto enterMatch = [self, quick] {
        if (!self) return;
        self->isGameStartCountDownRunning = false;
        frontend::MainMenuManager* menu = Menu();
        // With the maze "CanyonMaze" the scene is "CanyonMazeOnline". OnMatchSceneUnloaded builds
        // the same name to recognise it, so the two must change together.
        const std::string scene = (Store() ? Store()->Mazename() : std::string()) + "Online";
        // Captures by reference and is therefore good only within this call of enterMatch; it must
        // not be stored.
        auto hide = [&] {
            if (menu) {
                menu->EnableMainUiObjects(false, false, false);
                if (menu->mainmenuPanels.size() > 2 && menu->mainmenuPanels[2])
                    menu->mainmenuPanels[2]->SetActive(false);
            }
            self->Object().SetActive(false);
        };
        if (quick) {
            hide();
            foundation::Utility::LoadScene(scene, false);
        } else {
            foundation::Utility::LoadScene(scene, false);
            // Tested again because the panel may not have survived the load that was just asked
            // for.
            if (self) hide();
        }
    };
    frontend::StartScreenUIManager* loading = Loading();
    frontend::MainMenuManager* menu = Menu();
    if (quick && loading) {
        loading->EnableLoadingScreenForQuickPlay(true, nullptr, 0.5f, 0.5f, enterMatch);
    } else {
        int set = kMatchLoadingSet;
        if (menu) {
            set = menu->GetTempLoadingScreenNo(kMatchLoadingSet);
            menu->SetTempLoadingScreenNo(set);
        }
        Cover(true, 0.5f, 0.5f, set, enterMatch);
    }
    if (menu) {
        // Saved before it is replaced: LeaveRunningMatch runs this action after the match to bring
        // back the screen the player came from.
        _backBeforeMatch = menu->backButtonDelegate;
        menu->SetBackButtonPressEvent(
            [self] {
                if (self) self->LeaveRunningMatch();
            },
            true);
    }
}

void OnlinePlayerListPanel::LeaveRunningMatch() {
    frontend::MainMenuManager* menu = Menu();
    // Emptied at once, so pressing back again while the loading screen comes up does not leave the
    // match a second time.
    if (menu) menu->SetBackButtonPressEvent({}, true);
    int set = kMatchLoadingSet;
    if (menu) {
        set = menu->GetTempLoadingScreenNo(kMatchLoadingSet);
        menu->SetTempLoadingScreenNo(set);
    }
    engine::Ref<OnlinePlayerListPanel> self(*this);
    Cover(true, 1, 1, set, [self] {
        if (!self) return;
        if (InQuickPlay()) {
            if (net::NetworkManager* network = Network()) network->DisconnectPhoton();
            self->ForGameEndProcess();
        }
        if (frontend::MainMenuManager* hub = Menu()) {
            if (hub->scoreboardPanel) hub->scoreboardPanel->Object().SetActive(false);
            if (hub->inGamePlayui) hub->inGamePlayui->Object().SetActive(false);
            if (hub->inGameRespawn) hub->inGameRespawn->Object().SetActive(false);
        }
        if (Relay().IsConnected()) {
            engine::SceneManager& scenes = engine::Device::Current().Scenes();
            // Keeps the handler from being added twice when the player leaves again before the
            // first unload is reported.
            if (!self->_waitingForMatchUnload) {
                self->_waitingForMatchUnload = true;
                // Added before the unload is asked for, so its report cannot be missed.
                scenes.sceneUnloaded.Add(self.Get(), &OnlinePlayerListPanel::OnMatchSceneUnloaded);
            }
            if (Relay().InRoom()) {
                if (net::NetworkManager* network = Network()) network->LeaveRoom();
            }
            // The active scene is named before the menu scene is loaded, while that name still
            // belongs to the match.
            scenes.UnloadAsync(scenes.ActiveName());
            foundation::Utility::LoadScene(kMenuScene, false);
        }
        // Taken out of the field before it runs, because the action may open screens that lead to
        // another match start, which stores its own back action there.
        engine::Event<void()> kept = self->_backBeforeMatch;
        self->_backBeforeMatch = {};
        kept();
    });
}

void OnlinePlayerListPanel::OnMatchSceneUnloaded(engine::Scene& scene) {
    const std::string matchScene = (Store() ? Store()->Mazename() : std::string()) + "Online";
    // Other scenes that unload are ignored and the handler stays. The store must still hold the
    // maze the match was entered with, or the names would not meet.
    if (scene.Name() != matchScene) return;
    _waitingForMatchUnload = false;
    engine::Device::Current().Scenes().sceneUnloaded.Remove(this, &OnlinePlayerListPanel::OnMatchSceneUnloaded);
    // The delayed work captures nothing, so the loading screen is lifted and the menu shown even
    // when this panel is gone by then.
    engine::Timing::CallDelayed(2, [] {
        Uncover();
        if (frontend::MainMenuManager* menu = Menu()) menu->EnableInUi();
    });
}

void OnlinePlayerListPanel::InviteFrinedButtonClick() {
    UIManager* panels = Registry();
    // The invite list comes with the friends panel; without it the waiting room stays as it is.
    if (!panels || !panels->online_InviteFriendListPanel) return;
    engine::Ref<OnlinePlayerListPanel> self(*this);
    Fade([self] {
        UIManager* registry = Registry();
        if (!registry || !self) return;
        SetActive(registry->online_InviteFriendListPanel.Get(), true);
        // Deactivating the room runs OnDisable and so drops its rows. The other branch only fades
        // it out: the object stays active, and its checks and callbacks go on behind the invite
        // list.
        if (self->isInvitePanelEnable) {
            self->Object().SetActive(false);
        } else if (auto* group = self->Object().GetComponent<engine::CanvasGroup>()) {
            engine::Alpha(engine::Device::Current().Tweening(), *group, 0, 0.5f);
        }
    });
}

void OnlinePlayerListPanel::ExitButtonAfterMatch() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->inGamePlayui && menu->inGamePlayui->respawningUiPanel)
        menu->inGamePlayui->respawningUiPanel->OnDisconnectButton();
}

void OnlinePlayerListPanel::OnBackButtonClicked() {
    if (clanWarRoom) {
        // Out of online play altogether: every lobby join asks for the clan room again, so a
        // player who only left the room would be taken straight back into it.
        if (frontend::MainMenuManager* menu = Menu()) menu->EnableInUi();
        Object().SetActive(false);
        if (net::NetworkManager* network = Network()) network->DisconnectPhoton();
        return;
    }
    // Only a player who neither joined nor came by quick play leaves the room here. A joiner stays
    // in it, so the wait for the master can still bring that player into the match.
    if (!InQuickPlay() && !JoiningExistingRoom() && Relay().IsConnected()) {
        // Comes before leaving, because the room's properties can be reached only while the player
        // is still in it.
        if (LocalIsMaster()) WriteMasterReady(false);
        if (net::NetworkManager* network = Network()) network->LeaveRoom();
    }
    UIManager* panels = Registry();
    if (panels) SetActive(panels->online_InviteFriendListPanel.Get(), false);
    // Must follow the test for a join above: showing the dashboard clears IsPlay, after which a
    // joiner would look like the creator of the room.
    if (panels && panels->online_CreateJoinPanel) panels->online_CreateJoinPanel->EnableInUi();
    Object().SetActive(false);
}

void OnlinePlayerListPanel::SetWaitingPlayerList(const std::map<std::string, std::string>& friends) {
    if (!JoinedPlayerPrefab || !content) return;
    for (const auto& [uid, friendName] : friends) {
        // An invited friend who already has a waiting row is skipped, so the same list can be
        // passed in repeatedly.
        if (std::find(waitingFriendListID.begin(), waitingFriendListID.end(), uid) != waitingFriendListID.end())
            continue;
        engine::SceneObject& row = engine::Instantiate(*JoinedPlayerPrefab, content.Get());
        row.GetTransform().SetAsLastSibling();
        if (auto* joined = row.GetComponent<JoinedPlayer>()) {
            joined->name = friendName;
            // Called directly because RenumberRows, which fills the other rows, does not go over
            // waiting ones.
            joined->SetData();
        }
        row.SetActive(true);
        waitingFriendListID.push_back(uid);
        // Filed under the uid so that SetPlayerInList can find and remove the row when this friend
        // enters the room.
        waitingObject[uid] = row;
    }
}

// ---- TeamplayerPrefab ----

void TeamplayerPrefab::SetData() {
    if (playerNameText) playerNameText->text = playername;
}

// ---- TeamRed and TeamBlue ----

namespace {

void AddTeamMembers(const std::string& team, std::vector<engine::relay::Player>& members) {
    const engine::relay::Room* room = Relay().CurrentRoom();
    if (!room) return;
    for (const engine::relay::Player& player : room->players) {
        const std::string* side = TextProperty(player.customProperties, kTeam);
        if (!side || *side != team) continue;
        // Compared by actor number, so repeated calls do not list a player twice and two players
        // with the same nickname stay apart.
        const bool listed = std::any_of(members.begin(), members.end(), [&](const engine::relay::Player& p) {
            return p.actorNumber == player.actorNumber;
        });
        if (!listed) members.push_back(player);
    }
}

// The score may arrive as a number or as text. std::stoi reads leading digits, so "12" and "12
// points" both give 12; text without a number or beyond int throws and counts as 0, as does any
// other type.
int ScoreOf(const engine::relay::Player& player) {
    auto it = player.customProperties.find("score");
    if (it == player.customProperties.end()) return 0;
    if (const auto* whole = std::get_if<std::int32_t>(&it->second)) return *whole;
    if (const auto* text = std::get_if<std::string>(&it->second)) {
        try {
            return std::stoi(*text);
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

void OnlineTeam::SetTeamPlayer() { AddTeamMembers(_teamname, _teamplayer); }

int OnlineTeam::GetTeamScore() {
    for (const engine::relay::Player& member : _teamplayer) _score += ScoreOf(member);
    return _score;
}

TeamRed::TeamRed(std::string teamName) : OnlineTeam(std::move(teamName)) {
    // Reads the name back from the base class, because the parameter has been moved from.
    foundation::DebugHelper::Log("Team " + Teamname());
}

// ---- OnlineTeamSelectionPanel ----

void OnlineTeamSelectionPanel::OnEnable() {
    Relay().AddCallbackTarget(Object(), *this);
    BuildColumns();
    // Ends what an earlier showing left running, so there is one player check and no old
    // countdown.
    SetCoroutine();
    _playerCheck = engine::Device::Current().Sequences().Run(PlayerCheck(), engine::Lifetime::WhileActive, &Object());
    if (onlineTeamPanels.empty() || !onlineTeamPanels[0]) return;
    // A copy of the Ref, because the tween's start callback may run after this method has returned
    // and the list has changed.
    engine::Ref<engine::SceneObject> body = onlineTeamPanels[0];
    ScalePanel(*body, 1,
               [body] {
                   if (body) body->SetActive(true);
               },
               {});
}

void OnlineTeamSelectionPanel::OnDisable() {
    Relay().RemoveCallbackTarget(*this);
    SetActive(gameStartingText.Get(), false);
}

void OnlineTeamSelectionPanel::OnPlayerPropertiesUpdate(const engine::relay::Player&,
                                                        const engine::relay::Properties&) {
    // Rebuilds on a change of any property, not just the team, and for whichever player it
    // concerns.
    ChangeTeamList();
}

void OnlineTeamSelectionPanel::BuildColumns() {
    if (!teamPlayerPrefab) return;
    const engine::relay::Room* room = Relay().CurrentRoom();
    if (!room) return;
    const std::vector<engine::relay::Player> players = room->players;
    for (const engine::relay::Player& player : players) {
        const std::string* side = TextProperty(player.customProperties, kTeam);
        if (!side) continue;
        // Only these two exact values have a column; a player with another team text gets no row.
        engine::Transform* column = *side == "TeamRed"    ? contentRed.Get()
                                    : *side == "TeamBlue" ? contentBlue.Get()
                                                          : nullptr;
        if (!column) continue;
        engine::SceneObject& row = engine::Instantiate(*teamPlayerPrefab, column);
        // Kept for two uses: ChangeTeamList destroys the rows through this list, and PlayerCheck
        // takes a filled list to mean that teams are shown.
        obj.emplace_back(row);
        row.SetName(player.nickName);
        if (auto* shown = row.GetComponent<TeamplayerPrefab>()) {
            shown->playername = player.nickName;
            shown->SetData();
        }
        row.SetActive(true);
    }
}

void OnlineTeamSelectionPanel::ChangeTeamList() {
    for (const engine::Ref<engine::SceneObject>& row : obj)
        if (row) engine::Destroy(*row);
    // Emptied before the rebuild, so the list holds only rows that exist.
    obj.clear();
    BuildColumns();
}

void OnlineTeamSelectionPanel::OnSelectButtonClicked(const std::string& teamName) {
    const engine::relay::Player* local = Relay().LocalPlayer();
    // Only changes a team: a player who has none yet cannot pick one here.
    if (!local || !local->customProperties.count(kTeam)) return;
    // The whole table is copied and sent with one value changed, so the player's other properties
    // go along unaltered.
    engine::relay::Properties table = local->customProperties;
    table[kTeam] = teamName;
    // The others rebuild when the change reaches them; the writer's own copy holds it at once.
    if (Relay().SetPlayerProperties(local->actorNumber, table)) ChangeTeamList();
}

void OnlineTeamSelectionPanel::DisableInUi() {
    if (!onlineTeamPanels.empty() && onlineTeamPanels[0]) {
        engine::Ref<OnlineTeamSelectionPanel> self(*this);
        // The panel shrinks to half size and is deactivated when that tween ends, while the mode
        // choice below already opens at once.
        ScalePanel(*onlineTeamPanels[0], 0.5f, {}, [self] {
            if (self) self->Object().SetActive(false);
        });
    } else {
        Object().SetActive(false);
    }
    if (UIManager* panels = Registry(); panels && panels->online_ModeSelectPanel)
        panels->online_ModeSelectPanel->EnableInUi();
}

void OnlineTeamSelectionPanel::SetCoroutine() {
    _playerCheck.Kill();
    _countdown.Kill();
}

void OnlineTeamSelectionPanel::SetMyPlayerTeam(const std::string&) {}

engine::Sequence OnlineTeamSelectionPanel::PlayerCheck() {
    engine::Ref<OnlineTeamSelectionPanel> self(*this);
    co_await engine::NextFrame();
    while (self) {
        // Once teams are listed, a single player left in the room has nobody to play against, so
        // the countdown to closing starts. The check then ends, which keeps it from starting a
        // second countdown.
        if (PlayersInRoom() == 1 && !self->obj.empty()) {
            self->_countdown = engine::Device::Current().Sequences().Run(
                self->Countdown(kTeamCountdownFrom), engine::Lifetime::WhileActive, &self->Object());
            co_return;
        }
        co_await engine::Seconds(0.5f);
    }
}

engine::Sequence OnlineTeamSelectionPanel::Countdown(int from) {
    engine::Ref<OnlineTeamSelectionPanel> self(*this);
    co_await engine::NextFrame();
    // Shows t itself and includes 0: from 3 it shows 3, 2, 1, 0, a second each, and then closes
    // the screen.
    for (int t = from; t >= 0; --t) {
        if (!self) co_return;
        if (self->gameStartingText) {
            self->gameStartingText->Object().SetActive(true);
            self->gameStartingText->text = Term("OnlineGameStartingIn") + std::to_string(t);
        }
        co_await engine::Seconds(1);
    }
    if (self) self->Object().SetActive(false);
}

}  // namespace lobby
