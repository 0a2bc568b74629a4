/*
 * Sends game invitations through the social graph, reads the ones received and deletes them.
 * FBRequest opens the dialog with the ids waiting in SendToDB and turns the result into a count of
 * people invited. FBAppRequestReader fetches the pending requests, parses them with
 * RootObject::Parse, keeps the last good reply and passes it to the join popup, while invitations
 * arriving by message come in through ReadFCMRequest. FBAppRequestDelete removes one request, or
 * lists them and removes each. Replies arrive later, so reader and deleter are captured as Refs
 * and checked before use.
 */
#include "game/lobby/fb_app_requests.h"

#include <algorithm>

#include "game/foundation/debug_helper.h"
#include "game/lobby/friend_panels.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/send_to_db.h"
#include "game/net/network_manager.h"
#include "game/services/my_fb.h"

namespace lobby {

engine::Static<engine::Ref<FBAppRequestReader>> FBAppRequestReader::Instance;
engine::Static<engine::Ref<FBAppRequestDelete>> FBAppRequestDelete::Instance;

namespace {

using graph_reply::Member;
using graph_reply::Text;

// From and To are separate types with the same two fields, so one template builds both. A missing
// key gives an empty optional, not a person with empty fields.
template <class NameAndId>
std::optional<NameAndId> PersonOf(const engine::Json* object, std::string_view key) {
    const engine::Json* person = Member(object, key);
    if (!person) return std::nullopt;
    return NameAndId{Text(person, "name"), Text(person, "id")};
}

// The ids that SendToDB hands over, taken and emptied.
std::vector<std::string> TakeFriendList() {
    SendToDB* db = SendToDB::Instance.Get().Get();
    if (!db || !db->FBplayerList) return {};
    // Copied and then cleared, so the next dialog does not address the same friends again. The
    // list is used up even if the player goes on to cancel the dialog.
    std::vector<std::string> ids = *db->FBplayerList;
    db->FBplayerList->clear();
    return ids;
}

void OpenDialog(std::vector<std::string> to, std::string data, std::function<void(int)> requestCallback) {
    engine::SocialGraph::Of(engine::Device::Current())
        .AppRequest(
            {.message = FBRequest::message, .to = std::move(to), .data = std::move(data), .title = FBRequest::title},
            [requestCallback = std::move(requestCallback)](const engine::AppRequestResult& r) {
                FBRequest::AppRequestCallback(r, requestCallback);
            });
}

}  // namespace

// Throws engine::JsonError on malformed text, which both callers catch. A reply without
// "apprequests" leaves that member empty, and callers stop there; one that has it but no "data"
// array gives an empty list, which counts as 0 requests.
RootObject RootObject::Parse(std::string_view json) {
    const engine::Json reply = engine::Json::Parse(json);
    RootObject root;
    root.id = Text(&reply, "id");
    const engine::Json* requests = Member(&reply, "apprequests");
    if (!requests) return root;
    Apprequests list;
    if (const engine::Json* data = Member(requests, "data"); data && data->IsArray()) {
        for (const engine::Json& entry : data->Items()) {
            Datum d;
            if (const engine::Json* app = Member(&entry, "application")) {
                d.application =
                    Application{Text(app, "category"), Text(app, "link"), Text(app, "name"), Text(app, "id")};
            }
            d.created_time = Text(&entry, "created_time");
            d.from = PersonOf<From>(&entry, "from");
            d.message = Text(&entry, "message");
            d.data = Text(&entry, "data");
            d.to = PersonOf<To>(&entry, "to");
            d.id = Text(&entry, "id");
            list.data.push_back(std::move(d));
        }
    }
    list.paging = graph_reply::PagingOf(requests);
    root.apprequests = std::move(list);
    return root;
}

// ---- FBRequest ----

std::function<void(int)>& FBRequest::_apprequestCallback() {
    // A static inside the function is built on first use, so it does not depend on the order in
    // which other files' statics are set up.
    static engine::Static<std::function<void(int)>> callback;
    return callback;
}

void FBRequest::RequestFriend() {
    std::string data;
    if (net::NetworkManager* network = net::NetworkManager::Instance.Get().Get()) data = network->Roomname();
    // The comma is added whether or not either manager exists, so the room stays before it and the
    // mode after it: room "R1" and mode "M" give "R1,M", and without a network manager the text is
    // ",M".
    data += ",";
    if (GameManager* settings = GameManager::Instance.Get().Get()) {
        data += std::string(match::GameModeManager::NameOf(settings->gametype));
    }
    OpenDialog(TakeFriendList(), std::move(data), nullptr);
}

void FBRequest::RequestFriendForInvite(std::function<void(int)> callback) {
    // Stored as a copy before the move below, which may leave the parameter empty.
    _apprequestCallback() = callback;
    OpenDialog(TakeFriendList(), "", std::move(callback));
}

void FBRequest::AppRequestCallback(const engine::AppRequestResult& result,
                                   const std::function<void(int)>& requestCallback) {
    // An error is only logged and the callback does not run, whereas a cancelled dialog does run
    // it, with 0. A caller cannot count on being called in every case.
    if (!result.error.empty()) {
        foundation::DebugHelper::LogError(result.error);
        return;
    }
    if (!requestCallback) return;
    int count = 0;
    if (!result.cancelled && !result.to.empty()) {
        // The ids come as one comma-separated text, so there is one more id than commas: "a,b,c"
        // has 2 commas and counts 3. The empty text is ruled out above, as it would count 1.
        count = 1 + static_cast<int>(std::count(result.to.begin(), result.to.end(), ','));
    }
    requestCallback(count);
}

// ---- FBAppRequestReader ----

void FBAppRequestReader::Awake() {
    // The first reader to wake keeps the place; a later one takes it only if the Ref is empty by
    // then.
    if (!Instance.Get().Get()) Instance = this;
}

void FBAppRequestReader::SetTotalFBrequest(int count) {
    totalFBrequest = count;
    // The sum is rebuilt from both parts rather than adjusted, so setting the same count twice
    // does no harm: 3 and 2 give 5 however often they are set.
    totalRequestCounter = totalFBrequest + totalFCMrequest;
}

void FBAppRequestReader::SetTotalFCMrequest(int count) {
    totalFCMrequest = count;
    totalRequestCounter = totalFBrequest + totalFCMrequest;
}

void FBAppRequestReader::ReadRequest() {
    engine::Ref<FBAppRequestReader> self(this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(readQuery, engine::GraphMethod::Get, [self](const engine::GraphResult& r) {
            // The reply is dropped if the reader was destroyed while the request was under way.
            if (FBAppRequestReader* reader = self.Get()) reader->ReadAllCallBack(r);
        });
}

void FBAppRequestReader::ReadAllCallBack(const engine::GraphResult& result) {
    if (!result.error.empty()) {
        foundation::DebugHelper::LogError(result.error);
        return;
    }
    ReadAllRequest(result.rawResult);
}

void FBAppRequestReader::ReadAllRequest(const std::string& json) {
    // Parsed into a local first, so a bad reply, or one without a request list, leaves lastRead
    // and the counters as they were.
    RootObject root;
    try {
        root = RootObject::Parse(json);
    } catch (const engine::JsonError& e) {
        foundation::DebugHelper::LogError(e.what());
        return;
    }
    if (!root.apprequests) return;
    // The size is read before root is moved into lastRead; afterwards root no longer holds the
    // list.
    SetTotalFBrequest(static_cast<int>(root.apprequests->data.size()));
    SetTotalFCMrequest(static_cast<int>(roomnameList.size()));
    lastRead = std::move(root);
    OnlineJoinPopupPanel* popup = incomingrequestwriter.Get();
    // A popup that is not on screen is not told, but lastRead still holds the reply for later use.
    if (popup && popup->Object().ActiveInHierarchy()) popup->SetRequest(lastRead);
}

void FBAppRequestReader::ReadFCMRequest(const std::string& room, const std::string& user, const std::string& mode,
                                        const std::string& region) {
    const auto held = [](const std::vector<std::string>& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    // One match is enough to drop the request: with room R1 from user U1 held, both R1 from U2 and
    // R2 from U1 are ignored.
    if (held(roomnameList, room) || held(usernameList, user)) return;
    roomnameList.push_back(room);
    usernameList.push_back(user);
    playmodeList.push_back(mode);
    regionList.push_back(region);
    SetTotalFCMrequest(static_cast<int>(roomnameList.size()));
    // Unlike in ReadAllRequest, the popup is told even when it is not active.
    if (OnlineJoinPopupPanel* popup = incomingrequestwriter.Get()) popup->SetFcmRequest();
}

void FBAppRequestReader::DeleteRequestFromList(const std::string& userName) {
    if (OnlineJoinPopupPanel* popup = incomingrequestwriter.Get()) popup->currentRequestList.erase(userName);
    std::erase(usernameList, userName);
}

// ---- FBAppRequestDelete ----

void FBAppRequestDelete::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

namespace {

// Starts one delete and returns at once. The owner is needed only for logging the outcome, so the
// delete itself does not depend on it staying alive.
void SendDelete(const std::string& requestId, const std::string& token, engine::Ref<FBAppRequestDelete> owner) {
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(requestId + "?access_token=" + token, engine::GraphMethod::Delete,
                 [owner](const engine::GraphResult& r) {
                     if (FBAppRequestDelete* d = owner.Get()) d->DeleteRequestCallBack(r);
                 });
}

}  // namespace

void FBAppRequestDelete::DeleteRequest(const std::string& requestId) {
    SendDelete(requestId, services::MyFB::CurrentAccessToken().tokenString, engine::Ref<FBAppRequestDelete>(this));
}

void FBAppRequestDelete::DeleteRequestCallBack(const engine::GraphResult& result) {
    if (!result.error.empty()) {
        foundation::DebugHelper::Log(result.error);
        return;
    }
    foundation::DebugHelper::Log("Request is delete: " + result.rawResult);
}

// Works in two rounds: this request fetches the list, and its callback then sends a delete for
// each entry.
void FBAppRequestDelete::DeleteAllRequest() {
    engine::Ref<FBAppRequestDelete> self(this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(deleteQuery, engine::GraphMethod::Get, [self](const engine::GraphResult& r) {
            if (FBAppRequestDelete* d = self.Get()) d->DeleteAllRequestCallBack(r);
        });
}

void FBAppRequestDelete::DeleteAllRequestCallBack(const engine::GraphResult& result) {
    if (!result.error.empty()) {
        foundation::DebugHelper::LogError(result.error);
        return;
    }
    RootObject root;
    // Caught here because this runs inside the graph's callback, where the exception would
    // otherwise pass into the caller of that callback.
    try {
        root = RootObject::Parse(result.rawResult);
    } catch (const engine::JsonError& e) {
        foundation::DebugHelper::LogError(e.what());
        return;
    }
    if (!root.apprequests) return;
    // Read once, so that all deletes of this round carry the same token.
    const std::string token = services::MyFB::CurrentAccessToken().tokenString;
    for (const Datum& request : root.apprequests->data) {
        // An entry without an id cannot be addressed and is skipped. Each delete has its own
        // reply, so one that fails does not hold up the others.
        if (request.id) SendDelete(*request.id, token, engine::Ref<FBAppRequestDelete>(this));
    }
}

}  // namespace lobby
