/*
 * Runs the friends list that serves both for inviting to a room and for joining a friend's room.
 * OnlineInviteFriendPanel reads the two friend files, adds what the relay knows about each friend
 * and builds the rows; InvitableFriendToggle shows one row and answers its presses.
 * FriendsPanelsInJoinMode tells the two uses apart and is asked anew at each step. Ticks gather in
 * the panel's CurrentSelectedFCMFriend, which the send button turns into raised priorities and a
 * SendToDB request. Hiding the panel drops rows, slots, room names and ticks, so the next opening
 * starts from nothing.
 */
#include "game/lobby/friend_panels.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/net/relay.h"
#include "engine/online/social_graph.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/send_to_db.h"
#include "game/lobby/ui_manager.h"
#include "game/lobby/screen_support.h"
#include "game/net/internet_connection_checker.h"
#include "game/net/network_manager.h"
#include "game/services/analytics.h"
#include "game/services/my_fb.h"

namespace lobby {

using namespace screens;

namespace {

/// Public rooms carry this in their names; nobody is invited into one.
constexpr const char* kPublicRoomMark = "Pu_1";
constexpr int kRowPictureSide = 16;       ///< pixels of the picture a playing friend's row asks for
constexpr int kHandshakeLast = 100;       ///< the status counter wraps to 0 after this
constexpr float kWaitingRoomFade = 0.5f;  ///< seconds the waiting room takes to show again
constexpr int kSyncPollFrames = 2;

// Gives null when the relay has no entry for this id, which callers treat differently from a
// friend who is offline. The pointer is meant to be read at once; nothing here stores it.
const engine::relay::FriendInfo* RelayStatusOf(const std::string& friendId) {
    for (const engine::relay::FriendInfo& f : Relay().Friends())
        if (f.userId == friendId) return &f;
    return nullptr;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
    // The three-iterator std::equal below trusts that text is at least as long as start; without
    // this check it would read past the end of a shorter name. An empty start matches every name.
    if (start.size() > text.size()) return false;
    return std::equal(start.begin(), start.end(), text.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::vector<Friend> PlayingRecords() {
    // Load logs a missing file as a failure. Asking first keeps the log quiet for a player whose
    // list was never saved; either way the result is an empty list.
    std::optional<FBFriendsData> file = FBFriendsData::IsFileExists() ? FBFriendsData::Load() : std::nullopt;
    return file ? file->Friends : std::vector<Friend>{};
}
std::vector<Friend> InvitableRecords() {
    std::optional<FBInvitableFriendsData> file =
        FBInvitableFriendsData::isFileExists() ? FBInvitableFriendsData::Load() : std::nullopt;
    return file ? file->Friends : std::vector<Friend>{};
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

namespace {
// A mode or status without a translation is shown by its raw name. The status "ONLINE", for
// example, looks for the term "FriendStatusONLINE" and falls back to "ONLINE".
std::string TextOrName(const std::string& term, const std::string& name) {
    const engine::Localization& texts = engine::Device::Current().Texts();
    return texts.Has(term) ? texts.Get(term) : name;
}
}  // namespace

std::string ShownMode(const std::string& mode) { return TextOrName("FriendMode" + mode, mode); }
std::string ShownStatus(const std::string& status) { return TextOrName("FriendStatus" + status, status); }

// The mode is derived from whether the join panel is visible, parents included, so it changes with
// that panel's visibility. Without a registry it counts as invite mode.
bool FriendsPanelsInJoinMode() {
    const UIManager* panels = Registry();
    return panels && panels->online_JoinGamePanel && panels->online_JoinGamePanel->Object().ActiveInHierarchy();
}

// ---- InvitableFriendToggle ----

void InvitableFriendToggle::OnEnable() {
    // The toggle is looked up here, so a row that was never active has none; code that uses it
    // tests for null.
    toggle = Object().GetComponentInChildren<engine::Toggle>(true);
    // An empty url marks a row that has not been filled yet. CreateRow sets the fields before it
    // activates the row, so its own call is the one that fills a row without a picture address.
    if (!url.empty()) StartSetData();
}

void InvitableFriendToggle::ShowPicture(std::shared_ptr<engine::Texture> picture) {
    if (!profilePic) return;
    // A null picture shows the guest picture. CreateRow relies on this to have something on show
    // until the real one arrives.
    profilePic->texture = picture ? std::move(picture) : UserProfileInfo::GuestPicture();
}

// Redraws the row from its fields and can be repeated at will, which Retranslate uses after a
// language change. It also decides whether the row is visible.
void InvitableFriendToggle::StartSetData() {
    const bool hasOnlineMark = static_cast<bool>(onlineImage);
    // A row without an online mark shows the first name only: "Anna Lee" becomes "Anna". A name
    // without a space is kept whole, because find then gives npos.
    SetText(playerNameText.Get(), hasOnlineMark ? fname : fname.substr(0, fname.find(' ')));
    if (isGameInstalled) {
        // StatusString holds the untranslated word, and this comparison depends on it; ShownStatus
        // translates only what is displayed.
        const bool online = StatusString == "ONLINE";
        if (statusText) statusText->color = online ? onlineColor : offlineColor;
        SetActive(onlineImage.Get(), online);
        SetActive(offlineImage.Get(), !online);
    } else {
        if (statusText) statusText->color = inviteColor;
        SetActive(onlineImage.Get(), false);
        SetActive(offlineImage.Get(), false);
    }
    if (iWantToJoinMyFriend && isGameInstalled) {
        // There is nothing to join without a room, so the row hides itself. A later call with a
        // room name set shows it again.
        if (roomName.empty()) {
            Object().SetActive(false);
            return;
        }
        SetText(gameModeText.Get(), ShownMode(gameType));
    }
    if (statusText) {
        statusText->Object().SetActive(!iWantToJoinMyFriend);
        statusText->text = ShownStatus(StatusString);
    }
    Object().SetActive(true);
}

// A tick lasts only on a playing friend's row in invite mode. On an invitable friend's row the
// press acts as an invite button, and in join mode it does nothing. In both cases the tick is
// taken back without notifying, or this handler would run again.
void InvitableFriendToggle::OnToggleChanged(bool isOn) {
    if (!isGameInstalled) {
        if (toggle) toggle->SetIsOnWithoutNotify(false);
        OnSendInvitationButtonClicked();
        return;
    }
    if (iWantToJoinMyFriend) {
        if (toggle) toggle->SetIsOnWithoutNotify(false);
        return;
    }
    UIManager* panels = Registry();
    OnlineInviteFriendPanel* invite = panels ? panels->online_InviteFriendListPanel.Get() : nullptr;
    if (!invite) return;
    std::vector<std::string>& ticked = invite->CurrentSelectedFCMFriend;
    if (isOn) {
        // The id is added only once, so a repeated "on" event does not send the friend two
        // invitations.
        if (std::find(ticked.begin(), ticked.end(), fid) == ticked.end()) ticked.push_back(fid);
        invite->waitingFriends.emplace(fid, fname);
    } else {
        std::erase(ticked, fid);
        invite->waitingFriends.erase(fid);
    }
}

void InvitableFriendToggle::OnSendInvitationButtonClicked() {
    std::string room;
    if (net::NetworkManager* network = Network()) room = network->Roomname();
    engine::Ref<InvitableFriendToggle> self(*this);
    // The id is copied because the answer can come after the row is destroyed. The invitation is
    // then still counted in the file, and only the update of the row is skipped.
    const std::string friendId = fid;
    engine::SocialGraph::Of(engine::Device::Current())
        .AppRequest({.message = FBRequest::message, .to = {fid}, .data = room, .title = FBRequest::title},
                    [self, friendId](const engine::AppRequestResult& r) {
                        if (!r.error.empty()) {
                            foundation::DebugHelper::LogError(r.error);
                            return;
                        }
                        // A cancelled dialog, or an answer without a request id, leaves the count
                        // and the row as they were.
                        if (r.cancelled || r.request.empty()) return;
                        // The file is loaded afresh instead of using the list the row was built
                        // from, so the increment goes on top of what is stored now. If it cannot
                        // be loaded, the count is not raised but the row still changes to
                        // "INVITED".
                        if (std::optional<FBInvitableFriendsData> file = FBInvitableFriendsData::Load()) {
                            for (Friend& f : file->Friends)
                                if (f.FId == friendId) ++f.FPriority;
                            file->Save();
                        }
                        InvitableFriendToggle* row = self.Get();
                        if (!row) return;
                        // Stored in the field as well as in the text, so that a later StartSetData
                        // shows "INVITED" again instead of going back to the invitation prompt.
                        row->StatusString = "INVITED";
                        if (row->statusText) {
                            row->statusText->text = ShownStatus(row->StatusString);
                            row->statusText->color = row->inviteColor;
                        }
                        SetActive(row->onlineImage.Get(), false);
                        SetActive(row->offlineImage.Get(), false);
                    });
}

void InvitableFriendToggle::OnJoinButtonClicked() {
    if (roomName.empty()) return;
    UIManager* panels = Registry();
    if (!panels) return;
    // The friend's game mode is selected before the join starts, so that it is already set when
    // OnJoinFriendRoom runs.
    if (panels->online_ModeSelectPanel) panels->online_ModeSelectPanel->OnGamemodeButtonClicked(gameType);
    engine::Ref<InvitableFriendToggle> self(*this);
    if (panels->online_CreateJoinPanel)
        panels->online_CreateJoinPanel->OnJoinFriendRoom(roomName, [self] {
            if (self) self->JoinedRoomFull();
        });
}

void InvitableFriendToggle::JoinedRoomFull() {
    if (!statusText) return;
    // StartSetData hides the status text in join mode, so it has to be made active before the
    // message can be seen.
    statusText->Object().SetActive(true);
    statusText->color = engine::Color::White();
    statusText->text = Term("FriendRoomFull");
}

// ---- OnlineInviteFriendPanel: opening and listing ----

void OnlineInviteFriendPanel::OnEnable() {
    const bool join = FriendsPanelsInJoinMode();
    if (join) services::Analytics::LogScreenView("OnlineJoin");
    if (HasHeader()) ShowHeader();
    SetActive(ClearSearch.Get(), false);
    // CreateRow copies InitObject, so the prefab has to be chosen before the two listings below.
    InitObject = join ? PlayWithFriend : InvitableFriendPrefab;
    // Playing friends are listed first. In join mode this gives them first pick of the slots and
    // room names that both listings share.
    ListPlayingFriends();
    ListInvitableFriends();
    if (join) {
        if (frontend::MainMenuManager* menu = Menu()) {
            engine::Ref<OnlineInviteFriendPanel> self(*this);
            menu->SetBackButtonPressEvent(
                [self] {
                    if (self) self->DisableInUi();
                    if (UIManager* panels = Registry(); panels && panels->online_CreateJoinPanel)
                        panels->online_CreateJoinPanel->EnableInUi();
                },
                true);
        }
    }
    // ReturnToWaitingRoom reads this flag to choose how the waiting room is brought back.
    if (UIManager* panels = Registry(); panels && panels->online_playerListPanel)
        panels->online_playerListPanel->isInvitePanelEnable = true;
    engine::Ref<OnlineInviteFriendPanel> self(*this);
    // The handler holds a Ref and tests it, and OnDisable removes it by the stored number.
    languageHandler_ = engine::Device::Current().Texts().OnLanguageChanged([self] {
        if (self) self->Retranslate();
    });
}

void OnlineInviteFriendPanel::Retranslate() {
    if (HasHeader()) ShowHeader();
    for (std::vector<engine::Ref<engine::SceneObject>>* rows : {&CustomFriendList, &searchFriendList})
        for (engine::Ref<engine::SceneObject>& row : *rows)
            if (InvitableFriendToggle* friendRow = row ? row->GetComponent<InvitableFriendToggle>() : nullptr)
                friendRow->StartSetData();
}

void OnlineInviteFriendPanel::ShowHeader() {
    // Retranslate calls this again while the panel is open; the null checks keep it from taking
    // the atlases a second time.
    if (!gameDataLoad) gameDataLoad = foundation::TakeAtlas(kPlayerListAtlas);
    if (!commonUI) commonUI = foundation::TakeAtlas(kCommonAtlas);
    UIManager* panels = Registry();
    const std::string mode =
        panels && panels->online_ModeSelectPanel ? panels->online_ModeSelectPanel->CurrentGamemode : std::string();
    SetText(selectedModeName.Get(), ShownMode(mode));
    // The sprite is looked up by the raw mode name; only the text above is translated.
    if (selectedMode && commonUI) commonUI->AssignSprite(*selectedMode, mode);
    std::string map;
    if (const GameManager* store = GameManager::Instance.Get().Get()) map = store->Mazename();
    // The shown map name is the maze name without its ending, in capitals: "IceMaze" becomes
    // "ICE". The shortened name is also the sprite's name, so both steps come before AssignSprite.
    if (map.size() >= 4 && map.ends_with("Maze")) map.resize(map.size() - 4);
    for (char& c : map) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetText(selectedMapName.Get(), map);
    if (selectedMap && gameDataLoad) gameDataLoad->AssignSprite(*selectedMap, map);
}

// The rows have to go first: DestroyRows also empties the slot and room lists, which would
// otherwise make the new listing skip rooms and slots as already used.
void OnlineInviteFriendPanel::SetFriendList() {
    DestroyRows();
    ListPlayingFriends();
    ListInvitableFriends();
}

void OnlineInviteFriendPanel::ListPlayingFriends() {
    // Goes up by one with each listing and runs from 0 to 100: 99 gives 100, and 100 gives 0.
    // SendOnlineStatusRequest sends it along as text.
    handshakenumber = handshakenumber >= kHandshakeLast ? 0 : handshakenumber + 1;
    ListFriends(PlayingRecords(), FriendType::Playing);
}

void OnlineInviteFriendPanel::ListInvitableFriends() { ListFriends(InvitableRecords(), FriendType::Invitable); }

void OnlineInviteFriendPanel::ListFriends(std::vector<Friend> records, FriendType kind) {
    if (!content) return;
    // Friends invited most often come first. The sort is stable, so equal counts keep the file's
    // order: priorities 0, 2, 0, 2 come out as the second, fourth, first and third record.
    std::stable_sort(records.begin(), records.end(),
                     [](const Friend& a, const Friend& b) { return a.FPriority > b.FPriority; });
    // The cut comes before the join-mode checks, so a record skipped below is not replaced by one
    // from beyond the limit.
    if (records.size() > kListedFriends) records.resize(kListedFriends);
    const bool join = FriendsPanelsInJoinMode();
    for (const Friend& record : records) {
        engine::Transform* parent = content.Get();
        if (join) {
            const engine::relay::FriendInfo* status = RelayStatusOf(record.FId.value_or(""));
            if (status) {
                if (status->room.find(kPublicRoomMark) != std::string::npos) continue;
                // One row stands for a whole room. When two friends sit in the same room, only the
                // first in sorted order is listed. The names are kept across both listings until
                // DestroyRows.
                if (std::find(roomNames.begin(), roomNames.end(), status->room) != roomNames.end()) continue;
                roomNames.push_back(status->room);
            }
            // A playing friend in no room would only hide in its slot: it keeps the slot free for
            // a friend whose room can be joined.
            if (kind == FriendType::Playing && !(status && status->isInRoom && !status->room.empty())) continue;
            // One row a slot: once every slot holds one, the rest are not listed.
            parent = TakeFreeSlot();
            if (!parent) return;
        }
        InvitableFriendToggle* row = CreateRow(*parent, record, kind);
        if (!row) continue;
        if (join) {
            // A slot is the row's parent in join mode, so the row is moved to the slot's own
            // anchor point.
            if (auto* rect = row->Object().GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
        }
        CustomFriendList.emplace_back(row->Object());
    }
}

engine::Transform* OnlineInviteFriendPanel::TakeFreeSlot() {
    const int slots = content->ChildCount();
    // This check makes the loop below finite: with fewer slots taken than there are, at least one
    // index is still free. It also covers a content without children.
    if (static_cast<int>(allreadyHaveHost.size()) >= slots) return nullptr;
    int slot = 0;
    do {
        // Draws again until the index is unused. With four slots and 2 and 0 taken, it repeats
        // until it gets 1 or 3, which scatters the rooms over the panel.
        slot = engine::Device::Current().Rng().Range(0, slots);
    } while (std::find(allreadyHaveHost.begin(), allreadyHaveHost.end(), slot) != allreadyHaveHost.end());
    allreadyHaveHost.push_back(slot);
    return &content->GetChild(slot);
}

InvitableFriendToggle* OnlineInviteFriendPanel::CreateRow(engine::Transform& parent, const Friend& record,
                                                          FriendType kind) {
    if (!InitObject) return nullptr;
    // The copy starts inactive so that OnEnable does not run before the fields are set;
    // StartSetData at the end activates it.
    engine::SceneObject& copy = engine::InstantiateInactive(*InitObject, &parent);
    InvitableFriendToggle* row = copy.GetComponent<InvitableFriendToggle>();
    if (!row) {
        engine::Destroy(copy);
        return nullptr;
    }
    row->fid = record.FId.value_or("");
    row->fname = record.FName.value_or("");
    row->isGameInstalled = kind == FriendType::Playing;
    row->ShowPicture(nullptr);
    // Pictures can arrive after a new search or a closed panel has destroyed the row, so the
    // callback holds a Ref and does nothing once the row is gone.
    engine::Ref<InvitableFriendToggle> held(*row);
    auto takePicture = [held](std::shared_ptr<engine::Texture> picture) {
        if (InvitableFriendToggle* r = held.Get()) r->ShowPicture(std::move(picture));
    };
    if (kind == FriendType::Invitable) {
        row->url = record.FPicURL.value_or("");
        row->StatusString = "INVITE";
        FBProfilePicture::GetProfilePictureByWebUrl(row->url, takePicture);
    } else {
        row->url = services::MyFB::GetPictureQuery(row->fid, kRowPictureSide, kRowPictureSide);
        row->fpriority = record.FPriority;
        row->iWantToJoinMyFriend = FriendsPanelsInJoinMode();
        FBProfilePicture::GetProfilePictureByGraphUrl(row->url, takePicture);
        // Only friends the relay knows get a room and are noted for the next status request; the
        // others are shown as offline. A room name is taken only while the friend is in that room.
        if (const engine::relay::FriendInfo* status = RelayStatusOf(row->fid)) {
            row->StatusString = status->isOnline ? "ONLINE" : "OFFLINE";
            if (status->isInRoom && !status->room.empty()) {
                row->roomName = status->room;
                row->gameType = net::NetworkManager::GetGameModeFromRoomName(status->room);
            }
            OnlineUserStatusFriend.push_back(row->fid);
        } else {
            row->StatusString = "OFFLINE";
        }
    }
    row->StartSetData();
    return row;
}

// ---- OnlineInviteFriendPanel: closing ----

void OnlineInviteFriendPanel::DestroyRows() {
    for (std::vector<engine::Ref<engine::SceneObject>>* rows : {&CustomFriendList, &searchFriendList}) {
        for (engine::Ref<engine::SceneObject>& row : *rows) {
            // A row may already have been destroyed along with its parent; its Ref is then empty.
            if (!row) continue;
            // Off its slot at once, so that a listing in this frame finds the slot free.
            row->GetTransform().SetParent(nullptr, false);
            row->SetActive(false);
            engine::Destroy(*row);
        }
        rows->clear();
    }
    searchFriendID.clear();
    // Slots and room names belong to the rows just removed. If they stayed, the next listing in
    // join mode would find no free slot or skip those rooms.
    allreadyHaveHost.clear();
    roomNames.clear();
}

void OnlineInviteFriendPanel::DisableInUi() {
    if (HasHeader()) {
        foundation::GiveBackAtlas(kPlayerListAtlas, gameDataLoad);
        foundation::GiveBackAtlas(kCommonAtlas, commonUI);
    }
    DestroyRows();
    if (content)
        if (auto* rect = content->Object().GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    if (frontend::MainMenuManager* menu = Menu()) menu->EnableBackButton(true);
    // Deactivating the panel brings on OnDisable, which clears the remaining state. Its second
    // DestroyRows then finds empty lists and does nothing.
    Object().SetActive(false);
}

void OnlineInviteFriendPanel::OnDisable() {
    if (languageHandler_ >= 0) engine::Device::Current().Texts().RemoveLanguageChanged(languageHandler_);
    // -1 means that no handler is registered, so the removal above is not repeated.
    languageHandler_ = -1;
    if (frontend::MainMenuManager* menu = Menu()) menu->checkPreOnlineStatus = false;
    if (UIManager* panels = Registry(); panels && panels->online_preStatusHandler)
        panels->online_preStatusHandler->ClearEverything();
    ClearSearchText();
    OnlineUserStatusFriend.clear();
    RequestedPlayerList.clear();
    CurrentSelectedFCMFriend.clear();
    // Hidden by any road, it leaves nothing behind: rows, slots and pictures go with it.
    DestroyRows();
    foundation::GiveBackAtlas(kPlayerListAtlas, gameDataLoad);
    foundation::GiveBackAtlas(kCommonAtlas, commonUI);
}

// ---- OnlineInviteFriendPanel: the controls ----

void OnlineInviteFriendPanel::OnSendButtonClicked() {
    if (CurrentSelectedFCMFriend.empty()) return;
    std::optional<FBFriendsData> playing = FBFriendsData::Load();
    std::optional<FBInvitableFriendsData> invitable = FBInvitableFriendsData::Load();
    // Counts are raised only when both files load; otherwise neither is changed, and the
    // invitations still go out below.
    if (playing && invitable) {
        auto raise = [this](std::vector<Friend>& friends) {
            for (Friend& f : friends)
                if (f.FId && std::find(CurrentSelectedFCMFriend.begin(), CurrentSelectedFCMFriend.end(), *f.FId) !=
                                 CurrentSelectedFCMFriend.end())
                    ++f.FPriority;
        };
        raise(playing->Friends);
        raise(invitable->Friends);
        playing->Save();
        invitable->Save();
    }
    // The ids are handed over before ReturnToWaitingRoom, because closing the panel empties
    // CurrentSelectedFCMFriend.
    if (SendToDB* posts = SendToDB::Instance.Get().Get()) {
        *posts->GCMplayerList = CurrentSelectedFCMFriend;
        posts->OnPlayerRequest();
    }
    ReturnToWaitingRoom();
}

void OnlineInviteFriendPanel::ReturnToWaitingRoom() {
    engine::Ref<OnlineInviteFriendPanel> self(*this);
    // The work runs inside the fade, by which time the panel may be gone; hence the Ref. The panel
    // simply closes if there is no waiting room. With the flag set the room is reopened through
    // OnEnableInUI; otherwise its canvas group is faded in.
    Fade([self] {
        UIManager* panels = Registry();
        OnlinePlayerListPanel* room = panels ? panels->online_playerListPanel.Get() : nullptr;
        if (!self) return;
        if (!room) {
            self->DisableInUi();
            return;
        }
        if (room->isInvitePanelEnable) {
            room->OnEnableInUI();
            self->DisableInUi();
            return;
        }
        engine::Ref<OnlinePlayerListPanel> heldRoom(*room);
        // Runs when the fade-in ends, or at once if the room has no canvas group. Both Refs are
        // tested since either panel can disappear during the fade.
        auto close = [self, heldRoom] {
            if (self) self->DisableInUi();
            if (heldRoom) heldRoom->isInvitePanelEnable = false;
        };
        if (auto* group = room->Object().GetComponent<engine::CanvasGroup>()) {
            engine::Alpha(engine::Device::Current().Tweening(), *group, 1, kWaitingRoomFade).OnComplete(close);
        } else {
            close();
        }
    });
}

void OnlineInviteFriendPanel::OnCancelButtonClicked() { CurrentSelectedFCMFriend.clear(); }

void OnlineInviteFriendPanel::OnInviteAllButtonClicked() {
    if (!content) return;
    std::vector<InvitableFriendToggle*> rows;
    for (int i = 0; i < content->ChildCount(); ++i)
        if (auto* row = content->GetChild(i).Object().GetComponent<InvitableFriendToggle>()) rows.push_back(row);
    // Flips each playing friend's tick instead of setting it, so a second press undoes the first
    // and a mixed selection is swapped. SetIsOn is used, not the silent variant, so that
    // OnToggleChanged updates the selection.
    for (InvitableFriendToggle* row : rows) {
        if (!row->isGameInstalled || !row->toggle) continue;
        row->toggle->SetIsOn(!row->toggle->IsOn());
    }
}

void OnlineInviteFriendPanel::OnClickSyncFriendsList() {
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) return;
    services::MyFB* fb = services::MyFB::Instance.Get().Get();
    if (!fb) return;
    fb->GetFriends();
    // Tied to the panel's object, so the wait ends if that object is destroyed.
    engine::Timing::Run(WaitForFriendLists()).CancelWith(Object());
}

// Looks every two frames whether MyFB is still fetching, then lists again from the files. A
// vanished MyFB also ends the wait, so the list is rebuilt either way.
engine::Sequence OnlineInviteFriendPanel::WaitForFriendLists() {
    engine::Ref<OnlineInviteFriendPanel> self(*this);
    for (;;) {
        co_await engine::Frames(kSyncPollFrames);
        services::MyFB* fb = services::MyFB::Instance.Get().Get();
        // Tested right after each wait and before any member is used, because the panel can be
        // destroyed in between.
        if (!self) co_return;
        if (!fb || !fb->gettingFriendsInfo) break;
    }
    self->ClearSearchText();
    self->SetFriendList();
}

void OnlineInviteFriendPanel::OnSearch() {
    input = SerachBar ? SerachBar->GetText() : std::string();
    // An empty search goes back to the normal list, with its sorting, limit and slots; a search
    // has none of these.
    if (input.empty()) {
        ClearSearchText();
        SetFriendList();
        return;
    }
    SetActive(ClearSearch.Get(), true);
    DestroyRows();
    if (!content) return;
    auto search = [this](const std::vector<Friend>& records, FriendType kind) {
        for (const Friend& record : records) {
            const std::string id = record.FId.value_or("");
            if (!StartsWithIgnoringCase(record.FName.value_or(""), input)) continue;
            // A friend in both files gets one row, as a playing friend, because that list is
            // searched first. Records without an id all share the empty id, so only the first
            // match among them is shown.
            if (std::find(searchFriendID.begin(), searchFriendID.end(), id) != searchFriendID.end()) continue;
            if (InvitableFriendToggle* row = CreateRow(*content, record, kind)) {
                searchFriendList.emplace_back(row->Object());
                searchFriendID.push_back(id);
            }
        }
    };
    search(PlayingRecords(), FriendType::Playing);
    search(InvitableRecords(), FriendType::Invitable);
}

void OnlineInviteFriendPanel::OnClearSearchBarButtonClicked() {
    // Set without notifying, so that the list is rebuilt once, by the call below.
    if (SerachBar) SerachBar->SetTextWithoutNotify("");
    OnSearch();
}

void OnlineInviteFriendPanel::ClearSearchText() {
    if (SerachBar) SerachBar->SetTextWithoutNotify("");
    input.clear();
    SetActive(ClearSearch.Get(), false);
}

void OnlineInviteFriendPanel::SendOnlineStatusRequest() {
    if (SendToDB* posts = SendToDB::Instance.Get().Get()) {
        *posts->OnlinePlayerList = OnlineUserStatusFriend;
        posts->UserStatusRequest(std::to_string(handshakenumber));
    }
    // CreateRow collects the ids again with each listing. Clearing them here keeps the next
    // request from repeating friends already asked about.
    OnlineUserStatusFriend.clear();
}

}  // namespace lobby
