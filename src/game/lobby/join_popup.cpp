// The received invitations: the popup that lists them, each row's accept and decline, and the
// heading's button that counts them.

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/device.h"
#include "engine/net/relay.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/new_variables.h"
#include "game/foundation/ui/ui_animations.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/friend_panels.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"
#include "game/lobby/screen_support.h"
#include "game/net/network_manager.h"

namespace lobby {

using namespace screens;

namespace {

constexpr const char* kPrivateRoomPreference = "PrivateRoomname";
/// The menu's number for "the region the player chose".
constexpr int kRegionNone = 4;
constexpr float kFirstCheck = 1;  ///< seconds before the popup first checks its rows
constexpr float kCheckEvery = 1;
constexpr float kFirstCount = 0.5f;  ///< seconds before the heading first shows the count
constexpr float kCountEvery = 1;

FBAppRequestReader* Invitations() { return FBAppRequestReader::Instance.Get().Get(); }

/// The text of the row's child at `index`.
engine::Text* ChildText(engine::SceneObject& row, int index) {
    engine::Transform& t = row.GetTransform();
    // A row prefab without that child gives null, so SetChildText leaves such a row as it is.
    if (t.ChildCount() <= index) return nullptr;
    return t.GetChild(index).Object().GetComponentInChildren<engine::Text>(true);
}
void SetChildText(engine::SceneObject& row, int index, const std::string& value) {
    if (engine::Text* text = ChildText(row, index)) text->text = value;
}

/// The push invitation to that room: its mode, region and room entries go together.
void ForgetRoom(FBAppRequestReader& store, const std::string& room) {
    const auto at = std::find(store.roomnameList.begin(), store.roomnameList.end(), room);
    if (at == store.roomnameList.end()) return;
    // Taken before the erase, which invalidates the iterator. Only the first entry for the room
    // goes: with rooms A, B, A, forgetting A removes index 0 from the three lists. usernameList is
    // not touched here; both callers pair this with DeleteRequestFromList(username).
    const auto index = at - store.roomnameList.begin();
    store.roomnameList.erase(at);
    if (index < static_cast<std::ptrdiff_t>(store.playmodeList.size()))
        store.playmodeList.erase(store.playmodeList.begin() + index);
    if (index < static_cast<std::ptrdiff_t>(store.regionList.size()))
        store.regionList.erase(store.regionList.begin() + index);
}
bool StillListed(const FBAppRequestReader& store, const std::string& room) {
    return std::find(store.roomnameList.begin(), store.roomnameList.end(), room) != store.roomnameList.end();
}

// A count goes down only while it and the total are above 0; the total follows.
void LowerFBCount(FBAppRequestReader& store) {
    if (store.TotalRequestCounter() > 0 && store.TotalFBrequest() > 0)
        store.SetTotalFBrequest(store.TotalFBrequest() - 1);
}
void LowerPushCount(FBAppRequestReader& store) {
    if (store.TotalRequestCounter() > 0 && store.TotalFCMrequest() > 0)
        store.SetTotalFCMrequest(store.TotalFCMrequest() - 1);
}

}  // namespace

// ---- JoinButton ----

void JoinButton::YesButtonClicked() {
    // Room type, IsPlay and mode are set before any connecting, since the join may happen at once
    // below or later through JoinedButtonAction.
    if (GameManager* store = GameManager::Instance.Get().Get()) store->roomtype = RoomType::Private;
    net::NetworkManager* network = Network();
    if (network) network->IsPlay = true;
    UIManager* panels = Registry();
    if (panels && panels->online_ModeSelectPanel) panels->online_ModeSelectPanel->OnGamemodeButtonClicked(playmode);
    // Already in the relay lobby, the player joins straight away and the invitation's region is
    // not looked at.
    if (Relay().IsConnected() && Relay().InLobby()) {
        JoinedButtonClicked();
        return;
    }
    int region = kRegionNone;
    // Social-network rows get no regionCode from SetRequest, so they keep kRegionNone; a push row
    // has to name a region.
    if (!isFBRequest) {
        const std::optional<foundation::RegionCode> named = foundation::RegionNamed(regionCode);
        if (!named) {
            // The region came from another player's message: one no relay has ends the invitation.
            foundation::DebugHelper::LogWarning("A room invitation names an unknown region: dropped");
            // Takes back the flag set above, as no join follows; NoButtonClicked then drops the
            // invitation like a refusal.
            if (network) network->IsPlay = false;
            NoButtonClicked();
            return;
        }
        region = static_cast<int>(*named);
    }
    if (network) {
        engine::Ref<JoinButton> self(*this);
        // An action already waiting is kept and runs first, then this row's join. The row may be
        // destroyed before the connection is made, so the lambda holds a Ref and then skips the
        // join. It is installed before the menu is told to connect, so that it is in place
        // whenever the connection completes.
        std::function<void()> before = std::move(network->JoinedButtonAction);
        network->JoinedButtonAction = [before, self] {
            if (before) before();
            if (self) self->JoinedButtonClicked();
        };
    }
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get())
        menu->OnMultiplayerButtonPressAction(region);
}

// Runs directly from YesButtonClicked in the lobby, or later as the network's JoinedButtonAction.
// Both kinds of invitation ask for the join first, then remove the invitation from the store,
// lower their own count and destroy the row. An early return leaves the row and the counts
// untouched.
void JoinButton::JoinedButtonClicked() {
    FBAppRequestReader* store = Invitations();
    net::NetworkManager* network = Network();
    if (isFBRequest) {
        if (roomname.empty() || id.empty()) return;
        if (network) {
            network->IsPlay = true;
            network->JoinInvitedRoom(roomname);
        }
        if (store) {
            store->DeleteRequestFromList(id);
            LowerFBCount(*store);
        }
        if (FBAppRequestDelete* requests = FBAppRequestDelete::Instance.Get().Get()) requests->DeleteRequest(id);
    } else {
        // A push invitation counts only while its room is still in the store; one removed during
        // the wait for the connection is not joined.
        if (roomname.empty() || !store || !StillListed(*store, roomname)) return;
        if (network) {
            network->IsPlay = true;
            network->JoinInvitedRoom(roomname);
        }
        ForgetRoom(*store, roomname);
        engine::Device::Current().Prefs().SetString(kPrivateRoomPreference, roomname);
        store->DeleteRequestFromList(username);
        LowerPushCount(*store);
    }
    engine::Destroy(Object());
}

void JoinButton::NoButtonClicked() {
    FBAppRequestReader* store = Invitations();
    if (isFBRequest) {
        if (id.empty()) return;
        if (FBAppRequestDelete* requests = FBAppRequestDelete::Instance.Get().Get()) requests->DeleteRequest(id);
        // Changes currentRequestList, so this must not be called from a loop over that map.
        if (UIManager* panels = Registry(); panels && panels->online_JoinPopupPanel)
            panels->online_JoinPopupPanel->currentRequestList.erase(id);
        if (store) LowerFBCount(*store);
        engine::Destroy(Object());
        return;
    }
    if (roomname.empty() || !store) return;
    store->DeleteRequestFromList(username);
    if (!StillListed(*store, roomname)) return;
    ForgetRoom(*store, roomname);
    LowerPushCount(*store);
    engine::Destroy(Object());
}

void JoinButton::OnDeclineButtonClicked() { NoButtonClicked(); }

// ---- OnlineJoinPopupPanel ----

void OnlineJoinPopupPanel::OnEnable() {
    ListPushInvitations();
    SetActive(declineAllButton.Get(), !currentRequestList.empty());
    // Ends a check left from an earlier enabling, so that one loop at a time runs.
    check_.Kill();
    check_ = engine::Timing::Run(CheckRows()).CancelWithDisable(Object());
    engine::Ref<OnlineJoinPopupPanel> self(*this);
    // The returned number is kept for OnDisable to remove the handler; -1 means none is
    // registered, which makes a second OnDisable harmless.
    languageHandler_ = engine::Device::Current().Texts().OnLanguageChanged([self] {
        if (self) self->Retranslate();
    });
}

void OnlineJoinPopupPanel::OnDisable() {
    check_.Kill();
    if (languageHandler_ >= 0) engine::Device::Current().Texts().RemoveLanguageChanged(languageHandler_);
    languageHandler_ = -1;
}

void OnlineJoinPopupPanel::Retranslate() {
    // playmode keeps the untranslated name, so it can be translated afresh at each change and
    // still be passed on as the mode when the player accepts. Entries whose row is destroyed are
    // skipped.
    for (auto& [key, row] : currentRequestList)
        if (JoinButton* button = row ? row->GetComponent<JoinButton>() : nullptr)
            SetChildText(button->Object(), 1, ShownMode(button->playmode));
}

engine::Sequence OnlineJoinPopupPanel::CheckRows() {
    engine::Ref<OnlineJoinPopupPanel> self(*this);
    co_await engine::Seconds(kFirstCheck);
    while (self) {
        self->ShowDeclineAllOrNothing();
        co_await engine::Seconds(kCheckEvery);
    }
}

void OnlineJoinPopupPanel::ShowDeclineAllOrNothing() {
    bool rows = false;
    // The map's size is not the number of rows: an accepted row, or a declined push row, is
    // destroyed without erasing its entry here, which leaves an empty Ref. Hence each Ref is
    // tested.
    for (auto& [key, row] : currentRequestList) rows = rows || static_cast<bool>(row);
    SetActive(declineAllButton.Get(), rows);
    if (noPendingInvitationText) noPendingInvitationText->SetActive(!rows);
}

JoinButton* OnlineJoinPopupPanel::NewRow(const std::string& key, const std::string& inviter) {
    if (!InvitedFriendPrefab || !content) return nullptr;
    // Created inactive, so a prefab without a JoinButton is destroyed again without ever having
    // been shown.
    engine::SceneObject& row = engine::InstantiateInactive(*InvitedFriendPrefab, content.Get());
    JoinButton* button = row.GetComponent<JoinButton>();
    if (!button) {
        engine::Destroy(row);
        return nullptr;
    }
    row.SetActive(true);
    currentRequestList[key] = row;
    SetChildText(row, 0, inviter);
    return button;
}

void OnlineJoinPopupPanel::ListPushInvitations() {
    FBAppRequestReader* store = Invitations();
    if (noPendingInvitationText) noPendingInvitationText->SetActive(!store || store->roomnameList.empty());
    if (!store) return;
    // The four lists are read by the same index, so the shortest sets the limit: with 3 rooms, 3
    // names, 2 modes and 3 regions, 2 invitations are listed.
    const std::size_t count = std::min(
        {store->roomnameList.size(), store->usernameList.size(), store->playmodeList.size(), store->regionList.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& inviter = store->usernameList[i];
        JoinButton* button = nullptr;
        auto listed = currentRequestList.find(inviter);
        // Rows are keyed by inviter, so listing again refills the row instead of adding one, and
        // of two invitations from the same name the later in the lists wins. An entry whose row
        // was destroyed gets a new row under the same key.
        if (listed != currentRequestList.end() && listed->second) {
            button = listed->second->GetComponent<JoinButton>();
        } else {
            button = NewRow(inviter, inviter);
        }
        if (!button) continue;
        button->roomname = store->roomnameList[i];
        button->username = inviter;
        button->playmode = store->playmodeList[i];
        button->regionCode = store->regionList[i];
        button->id.clear();
        button->isFBRequest = false;
        SetChildText(button->Object(), 1, ShownMode(button->playmode));
    }
}

void OnlineJoinPopupPanel::SetFcmRequest() {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFX(foundation::Constants::InviteButtonClick);
    ListPushInvitations();
}

void OnlineJoinPopupPanel::SetRequest(const RootObject& requests) {
    ListPushInvitations();
    const bool none = !requests.apprequests || requests.apprequests->data.empty();
    if (noPendingInvitationText) noPendingInvitationText->SetActive(none);
    if (none) return;
    for (const Datum& request : requests.apprequests->data) {
        const std::string requestId = request.id.value_or("");
        // Only the key is looked at, so an id still in the map is not listed again even if its row
        // is already destroyed. A request without an id is skipped, as it could be neither
        // accepted nor declined.
        if (requestId.empty() || currentRequestList.count(requestId)) continue;
        const std::string sender = request.from ? request.from->name.value_or("") : std::string();
        JoinButton* button = NewRow(requestId, sender);
        if (!button) continue;
        // The data reads as room, then mode: "room12,DeathMatch" gives roomname "room12" and
        // playmode "DeathMatch". Without a comma the mode stays empty, and fields after the second
        // are ignored. fields[0] relies on Split giving at least one field even for empty text.
        const std::vector<std::string> fields = engine::NumberText::Split(request.data.value_or(""), ',');
        button->roomname = fields[0];
        button->playmode = fields.size() > 1 ? fields[1] : std::string();
        button->username = sender;
        button->id = requestId;
        button->isFBRequest = true;
        SetChildText(button->Object(), 1, ShownMode(button->playmode));
    }
}

void OnlineJoinPopupPanel::OnDeclineAllButtonClicked() {
    if (!content) return;
    // Collected before any is declined, because declining destroys rows and may change the
    // children being walked. The Ref test then passes over a row that has gone in the meantime.
    std::vector<engine::Ref<JoinButton>> rows;
    for (int i = 0; i < content->ChildCount(); ++i)
        if (auto* row = content->GetChild(i).Object().GetComponent<JoinButton>()) rows.emplace_back(*row);
    for (engine::Ref<JoinButton>& row : rows)
        if (row) row->NoButtonClicked();
}

void OnlineJoinPopupPanel::OnCloseButtonClicked() { Object().SetActive(false); }

// ---- InviteButton ----

void InviteButton::OnEnable() {
    refresh_.Kill();
    refresh_ = engine::Timing::Run(Refresh()).CancelWithDisable(Object());
}

void InviteButton::OnDisable() { refresh_.Kill(); }

engine::Sequence InviteButton::Refresh() {
    engine::Ref<InviteButton> self(*this);
    co_await engine::Seconds(kFirstCount);
    while (self) {
        const FBAppRequestReader* store = Invitations();
        // Without a store the count reads 0, which also stops the shaking.
        const int waiting = store ? store->TotalRequestCounter() : 0;
        if (engine::Text* text = self->requestText.Get()) {
            text->text = std::to_string(waiting);
            auto* shaking = text->Object().GetComponent<foundation::ShakingAnimation>();
            // Switched only when the state differs, so that a shake in progress is not enabled
            // anew every second.
            if (shaking && shaking->Enabled() != (waiting > 0)) shaking->SetEnabled(waiting > 0);
        }
        co_await engine::Seconds(kCountEvery);
    }
}

}  // namespace lobby
