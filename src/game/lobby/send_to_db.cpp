/*
 * Builds the lobby's signed posts and collects the friends' status answers. Each post starts from
 * SignedForm, adds its fields and goes through clans::Server::Post; the play invitation goes
 * through AWSManager instead. The posts that take a list of ids join it to one string first and
 * then empty the shared list. PreOnlineStatusHandler works beside this: it picks the friends to
 * ask about, then keeps only answers that carry its handshake number and name one of those
 * friends.
 */
#include "game/lobby/send_to_db.h"

#include <algorithm>

#include "engine/net/relay.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "game/clans/server.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/user_profile_info.h"
#include "game/services/aws_manager.h"
#include "game/services/fire_base_handler.h"

namespace lobby {

engine::Static<engine::Ref<SendToDB>> SendToDB::Instance;

namespace {

/// How many times a token removal is sent at most, the first time included.
constexpr int kDeleteAttempts = 3;
// At most this many friends, highest priority first, are taken from the saved list in one call of
// SetFriendIdInList.
constexpr std::size_t kStatusFriends = 10;

engine::relay::RelayClient& Relay() { return engine::relay::RelayClient::Of(engine::Device::Current()); }

// Ids in order, with "," between each two and none at the ends.
std::string JoinIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        joined += ids[i];
        if (i + 1 < ids.size()) joined += ',';
    }
    return joined;
}

// The relay room this device is in; empty outside one.
std::string RoomName() {
    const engine::relay::Room* room = Relay().InRoom() ? Relay().CurrentRoom() : nullptr;
    return room ? room->name : std::string();
}

// Every post needs its own form, because signing draws a new nonce each time. The signature fields
// come first, and callers add theirs after them.
engine::WebForm SignedForm() {
    engine::WebForm form;
    AddAuthenticationData(form);
    return form;
}

}  // namespace

void SendToDB::Awake() {
    // The first instance keeps the slot. A later one returns here and does not look up a token.
    if (Instance.Get().Get()) return;
    Instance = this;
    // A token that came before this object did is this device's address all the same.
    if (fcmToken.empty()) fcmToken = services::FireBaseHandler::Token();
}

void SendToDB::UserStatusRequest(const std::string& handshake) {
    engine::WebForm form = SignedForm();
    form.AddField("me_uid", UserProfileInfo::Uid());
    form.AddField("me_token", fcmToken);
    form.AddField("handshake", handshake);
    form.AddField("all_uid", JoinIds(*OnlinePlayerList));
    // The list is shared with the caller that stored it, so this empties the caller's vector too.
    // It has to come after JoinIds has read the ids.
    OnlinePlayerList->clear();
    clans::Server::Post(UserStatusRequestURL, form, nullptr);
}

// Optional values that are empty are left out of the form instead of being sent blank. The room,
// player count and maze go out only while the relay is connected and in a room; isopen is sent in
// every case.
void SendToDB::UserStatusResponse(const std::string& token, const std::string& handshake, const std::string& isopen) {
    engine::WebForm form = SignedForm();
    const std::string uid = UserProfileInfo::Uid();
    if (!uid.empty()) form.AddField("me_uid", uid);
    if (!token.empty()) form.AddField("token", token);
    if (!handshake.empty()) form.AddField("handshake", handshake);
    if (Relay().IsConnected() && Relay().InRoom()) {
        if (const engine::relay::Room* room = Relay().CurrentRoom()) {
            form.AddField("room", room->name);
            form.AddField("players", std::to_string(room->players.size()));
            GameManager* store = GameManager::Instance.Get().Get();
            form.AddField("mapid", store ? store->Mazename() : std::string());
        }
    }
    form.AddField("isopen", isopen);
    clans::Server::Post(UserStatusResponseURL, form, nullptr);
}

// An invitation needs both someone to invite and a room to invite them to. The room travels as one
// string, the room name, a comma and the region name, and the region falls back to Europe when
// there is no data manager.
void SendToDB::OnPlayerRequest() {
    const std::string uids = JoinIds(*GCMplayerList);
    const std::string room = RoomName();
    if (!uids.empty() && !room.empty()) {
        if (services::AWSManager* aws = services::AWSManager::Instance.Get().Get()) {
            foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
            const auto region = owner ? owner->Gamedata().gameSettings.regionCode : foundation::RegionCode::Europe;
            auto& texts = engine::Device::Current().Texts();
            const std::string name = UserProfileInfo::UserName();
            aws->FCMRequestViaLambda(uids, name, room + "," + std::string(foundation::RegionName(region)),
                                     name + " " + texts.Get("sent you a play request"),
                                     texts.Get("Challenge you to Play!"));
        }
    }
    // Cleared even when nothing was sent, so ids picked outside a room do not join a later
    // invitation.
    GCMplayerList->clear();
}

void SendToDB::DeleteRequest() { SendDeleteRequest(kDeleteAttempts); }

// A failure calls this again with one attempt fewer: 3, 2 and 1 each post, and 0 returns at the
// guard, which makes three posts at most. The user id and token are read again on each attempt, so
// a retry stops once either has become empty.
void SendToDB::SendDeleteRequest(int attemptsLeft) {
    const std::string uid = UserProfileInfo::Uid();
    if (uid.empty() || fcmToken.empty() || attemptsLeft <= 0) return;
    // Each attempt is signed afresh.
    engine::WebForm form = SignedForm();
    form.AddField("uid", uid);
    form.AddField("token", fcmToken);
    clans::Server::Post(DeleteRequestURL, form,
                        [self = engine::Ref<SendToDB>(this), attemptsLeft](const engine::HttpResponse& r) {
                            // The reply can arrive after this object is gone, so the callback
                            // holds a Ref and tests it before it retries.
                            if (!self) return;
                            if (!r.error.empty() || r.body == "fail") self->SendDeleteRequest(attemptsLeft - 1);
                        });
}

std::string Status::StateName() {
    // The first test that holds names the state, so the order matters: room before lobby, lobby
    // before ready, and ready before merely connected. Putting IsConnected first would hide the
    // more exact states behind it.
    engine::relay::RelayClient& relay = Relay();
    if (relay.InRoom()) return "Joined";
    if (relay.InLobby()) return "JoinedLobby";
    if (relay.IsConnectedAndReady()) return "ConnectedToMaster";
    if (relay.IsConnected()) return "ConnectingToMaster";
    return "Disconnected";
}

void Status::Update() {
    if (engine::Text* label = Object().GetComponent<engine::Text>()) label->text = "Status:" + StateName();
}

void PreOnlineStatusHandler::SendRequest() { SetFriendIdInList(); }

// Adds to the list without clearing it, so ids from earlier calls stay until ClearEverything. No
// saved file, an unreadable one or an empty friend list leaves it as it was.
void PreOnlineStatusHandler::SetFriendIdInList() {
    if (!FBFriendsData::IsFileExists()) return;
    std::optional<FBFriendsData> friends = FBFriendsData::Load();
    if (!friends || friends->Friends.empty()) return;
    std::vector<Friend> ordered = friends->Friends;
    // The sort runs on a copy and is stable, so friends of equal priority keep their saved order.
    // That order decides who falls inside the limit when there is a tie.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Friend& a, const Friend& b) { return a.FPriority > b.FPriority; });
    if (ordered.size() > kStatusFriends) ordered.resize(kStatusFriends);
    for (const Friend& f : ordered) {
        const std::string id = f.FId.value_or("");
        if (std::find(OnlineStatusFriendsIdList.begin(), OnlineStatusFriendsIdList.end(), id) ==
            OnlineStatusFriendsIdList.end())
            OnlineStatusFriendsIdList.push_back(id);
    }
}

void PreOnlineStatusHandler::SetOnlineStatus(const std::string& uid, const std::string& handshake,
                                             const std::string& roomName, const std::string& mazeName,
                                             const std::string& playerCounter) {
    // Compared as text with the number's plain decimal form: a handshakenumber of 7 accepts "7"
    // but not "07". This drops answers to a question asked under another number.
    if (handshake != std::to_string(handshakenumber)) return;
    // Room details are stored all together or not at all. If one of the three is empty, the entry
    // holds only the uid and the friend counts as being in no room.
    const bool inRoom = !roomName.empty() && !mazeName.empty() && !playerCounter.empty();
    for (const std::string& id : OnlineStatusFriendsIdList) {
        if (id != uid) continue;
        FriendOnlineStatus status{uid};
        if (inRoom) {
            status.roomName = roomName;
            status.mazeName = mazeName;
            status.playerCounter = playerCounter;
        }
        OnlineStatusStorageList.push_back(status);
    }
}

// The result points into the relay's own friend list, so read it straight away and do not keep it
// past a new look-up.
const engine::relay::FriendInfo* PreOnlineStatusHandler::GetFriendOnlineStatus(const std::string& friendId) const {
    for (const engine::relay::FriendInfo& f : Relay().Friends()) {
        if (f.userId == friendId) return &f;
    }
    return nullptr;
}

void PreOnlineStatusHandler::ClearEverything() {
    OnlineStatusFriendsIdList.clear();
    OnlineStatusStorageList.clear();
}

}  // namespace lobby
