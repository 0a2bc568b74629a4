/*
 * Sends clan invitations through the social network's request dialog and keeps a list of rows for
 * the ones received. While the reader is enabled, Poll calls ReadRequest on a timer, and the graph
 * reply goes to ReadAllRequest, which parses it and adds the missing rows. currentClanRequestDict
 * links a clan id to its row across polls, which is what stops a repeated reply from adding rows
 * again. SetRequest takes a row out of both the scene and that map.
 */
#include "game/clans/clan_requests.h"

#include "engine/core/json.h"
#include "engine/online/social_graph.h"
#include "engine/online/services_client.h"
#include "engine/online/social_login.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/my_clan_panel.h"
#include "game/foundation/debug_helper.h"

namespace clans {

engine::Static<engine::Ref<FBClanRequestReader>> FBClanRequestReader::Instance;

namespace {

using foundation::DebugHelper;

// RequestFriend spells the same word out in the data it sends, so the two must change together or
// received invitations are no longer recognised.
constexpr const char* kPrefix = "clanrequest";
constexpr const char* kMessage = "Invite you to join with me!!!";
constexpr const char* kTitle = "Quella Morne Clan Request";

// The "apprequests" object of a graph reply; no entries when the key is absent. Throws
// engine::JsonError on text that is not JSON.
FBClanRequestParser::ClanParser ParseRequests(std::string_view json) {
    return lobby::RootObject::Parse(json).apprequests.value_or(FBClanRequestParser::ClanParser{});
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // At the last part `comma` is npos, and the huge length is cut by substr to the rest of
        // the text. Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives
        // one empty part.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

// ---- sending ----

void FBRequest::RequestFriend() {
    const ClanManager* clan = ClanManager::Instance.Get().Get();
    if (!clan || !clan->isInClan()) return;
    const MyClanMemberPanel* screen = MyClanScreen();
    const std::string data = "clanrequest," + *clan->MyClanId() + "," + (screen ? screen->clanName : "");
    // No recipients: the player picks the friends in the dialog.
    engine::SocialGraph::Of(engine::Device::Current())
        .AppRequest({.message = kMessage, .to = {}, .data = data, .title = kTitle}, &FBRequest::AppRequestCallback);
}

void FBRequest::AppRequestCallback(const engine::AppRequestResult& result) {
    if (!result.error.empty()) {
        DebugHelper::LogError(result.error);
    } else if (result.cancelled) {
        DebugHelper::Log("Request cancelled");
    } else if (!result.request.empty()) {
        DebugHelper::Log("Request sent");
    }
}

// ---- reading ----

void FBClanRequestReader::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void FBClanRequestReader::OnEnable() {
    ShowLoading(true);
    StartReadingRequest();
}

// The rows and their map entries stay, so showing the reader again continues with the same list.
void FBClanRequestReader::OnDisable() {
    StopCoroutine("Poll");
    ShowLoading(false);
}

// Stopping first keeps a second call from leaving two polls running. The name passed to both calls
// has to match, since the coroutine is stopped by it.
void FBClanRequestReader::StartReadingRequest() {
    StopCoroutine("Poll");
    StartCoroutine("Poll", Poll());
}

// Reads fall at about 1, 6 and 11 seconds after enabling. The loop does not wait for a reply, so a
// slow one can arrive after the next read has started.
engine::Sequence FBClanRequestReader::Poll() {
    co_await engine::Seconds(kFirstRead);
    for (;;) {
        ReadRequest();
        co_await engine::Seconds(kReadEvery);
    }
}

void FBClanRequestReader::ReadRequest() {
    // The reader lives with the menu; signed out there are no requests to read.
    engine::Device& device = engine::Device::Current();
    if (!engine::SocialLogin::Of(device).IsLoggedIn() || !engine::ServicesClient::Of(device).SignedIn()) return;
    // The callback holds a Ref instead of `this`, because the reader may be gone when the reply
    // arrives.
    engine::Ref<FBClanRequestReader> self(this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(readQuery, engine::GraphMethod::Get, [self](const engine::GraphResult& r) {
            FBClanRequestReader* reader = self.Get();
            // A reply that comes back after the polling stopped is not read.
            if (!reader || !reader->IsActiveAndEnabled()) return;
            if (!r.error.empty()) {
                DebugHelper::LogError(r.error);
                return;
            }
            DebugHelper::Log(r.rawResult);
            reader->ReadAllRequest(r.rawResult);
        });
}

void FBClanRequestReader::ReadAllRequest(const std::string& json) {
    FBClanRequestParser::ClanParser requests;
    try {
        requests = ParseRequests(json);
    } catch (const engine::JsonError& e) {
        DebugHelper::LogError(e.what());
        return;
    }
    // Runs only after a successful parse, so a malformed reply leaves the indicator and the rows
    // as they were.
    ShowLoading(requests.data.empty());
    for (const FBClanRequestParser::Datum& entry : requests.data) {
        // The same query also returns requests of other kinds; those without data or with another
        // prefix are passed over silently.
        if (!entry.data || !entry.data->starts_with(kPrefix)) continue;
        const auto parts = SplitAtCommas(*entry.data);
        // "clanrequest,<clan id>,<clan name>": anything shorter names no clan to join.
        if (parts.size() < 3 || parts[1].empty()) {
            DebugHelper::LogWarning("A clan invitation without a clan id and name is skipped");
            continue;
        }
        const std::string& clanId = parts[1];
        // A clan whose row still exists is skipped, so with two invitations from one clan the
        // first one's sender and request id stay on the row. An entry whose row has been destroyed
        // does not count, and its map slot is overwritten below.
        if (auto it = currentClanRequestDict.find(clanId); it != currentClanRequestDict.end() && it->second) continue;
        if (!joinclanrequestPrefab) continue;
        engine::SceneObject& row = engine::Instantiate(*joinclanrequestPrefab, content.Get());
        row.SetName(clanId);
        row.SetActive(true);
        currentClanRequestDict[clanId] = &row;
        if (JoinClanRequestPrefab* invitation = row.GetComponent<JoinClanRequestPrefab>()) {
            invitation->clanId = clanId;
            invitation->clanName = parts[2];
            invitation->memberName = entry.from && entry.from->name ? *entry.from->name : std::string();
            invitation->apprequestid = entry.id.value_or(std::string());
            invitation->SetData();
        }
    }
}

// The row may already be gone, so it is tested before Destroy, and the entry is erased either way.
// A later poll that still returns an invitation for this clan builds the row again.
void FBClanRequestReader::SetRequest(const std::string& clanId) {
    const auto it = currentClanRequestDict.find(clanId);
    if (it == currentClanRequestDict.end()) return;
    if (engine::SceneObject* row = it->second.Get()) engine::Destroy(*row);
    currentClanRequestDict.erase(it);
}

void FBClanRequestReader::ShowLoading(bool shown) {
    if (LoadingImage* loading = loadingPanel.Get()) loading->Object().SetActive(shown);
}

}  // namespace clans
