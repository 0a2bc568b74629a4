/*
 * Turns clan operations into requests and their replies into changes of the held clan id and of
 * the clan screens. A signed operation checks its arguments and calls Post, which leaves a shared
 * Reply for the WaitForReply sequence to poll each frame and hand to the operation's handler.
 * Handlers and push events that change membership call SetMyClanId first and show a screen
 * afterwards, so the tabs are refreshed against the new id. Operations without a handler, and the
 * unsigned GETs, are sent and forgotten.
 */
#include "game/clans/clan_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/online/services_client.h"
#include "engine/storage/preferences.h"
#include "engine/ui/input_field.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_room.h"
#include "game/clans/clan_timer.h"
#include "game/clans/clan_war_panel.h"
#include "game/clans/my_clan_panel.h"
#include "game/clans/server.h"
#include "game/clans/top_clan_panels.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/user_profile_info.h"

namespace clans {

engine::Static<engine::Ref<ClanManager>> ClanManager::Instance;

namespace {

using foundation::DebugHelper;

constexpr const char* kSuccess = "success";
constexpr const char* kNoClan = "null";
constexpr const char* kFetchingPlayer = "Fetching Player...";

constexpr const char* kRefused = "fail";
constexpr std::size_t kMaxIdLength = 64;

// Looks at the error field only: a reply whose body is "fail" still passes if that field is empty,
// so a handler that needs a real yes compares the body as well.
bool NoError(const engine::HttpResponse& r) { return r.error.empty(); }

// A reply that can be a clan id: a user id's letters, digits, '-' and '_'. Anything else (a page
// of an unexpected server, a refusal, "null") names no clan.
bool ClanIdReply(const std::string& body) {
    // "null" and "fail" consist of letters and would pass the character test below, and all_of is
    // true for an empty text, so these cases are refused here by name.
    if (body.empty() || body.size() > kMaxIdLength || body == kNoClan || body == kRefused) return false;
    // The parameter is unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127. "user_12-a" passes, while "<html>" fails at its
    // first character.
    return std::all_of(body.begin(), body.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string SignedInUid() { return lobby::UserProfileInfo::Uid(); }

}  // namespace

/// A reply that a sequence of the manager waits for.
struct ClanManager::Reply {
    bool done = false;
    engine::HttpResponse response;
};

void ClanManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

// Empties the field directly instead of through SetMyClanId, so that disabling the object neither
// sends a request nor touches the war screen.
void ClanManager::OnDisable() { myClanId.reset(); }

void ClanManager::SetMyClanId(std::optional<std::string> id) {
    // Compared before the move below overwrites the old id. None and the empty text count as the
    // same state, so going from one to the other is no change.
    const bool changed = id.value_or(std::string()) != myClanId.value_or(std::string());
    myClanId = std::move(id);
    // The war screen's member ids were listed for the former clan: they go at once, so that
    // leaving a clan and coming back to it lists nobody who left meanwhile.
    if (MyClanWarPanel* war = changed ? ClanWarScreen() : nullptr) war->MemberIds();
    // Runs for an unchanged id too, so setting the same id again reloads the clan's record.
    // Without a clan the empty text is stopped by GetClanData's own guard.
    GetClanData(myClanId.value_or(std::string()));
}

// ---- sending ----

void ClanManager::Post(const std::string& path, const Fields& fields,
                       std::function<void(const engine::HttpResponse&)> handle) {
    engine::WebForm form;
    lobby::AddAuthenticationData(form);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    // The network callback holds this shared Reply and not the manager, so it may run after the
    // manager is gone; it then fills a Reply that nobody reads.
    auto reply = std::make_shared<Reply>();
    Server::Post(path, form, [reply](const engine::HttpResponse& r) {
        // The response is stored before the flag is raised, because WaitForReply reads it as soon
        // as it sees done.
        reply->response = r;
        reply->done = true;
    });
    StartCoroutine(WaitForReply(reply, std::move(handle)));
}

// Both parameters are taken by value: the sequence lives on over many frames after Post has
// returned, and references to Post's locals would dangle.
engine::Sequence ClanManager::WaitForReply(std::shared_ptr<Reply> reply,
                                           std::function<void(const engine::HttpResponse&)> handle) {
    // The sequence is this object's: it ends, and the reply goes unread, once the object is
    // disabled or gone.
    while (!reply->done) co_await engine::NextFrame();
    // Operations such as QuickJoin and StartWar pass no handler, and calling an empty
    // std::function throws.
    if (handle) handle(reply->response);
}

void ClanManager::Get(const std::string& path) {
    // The path gets exactly one slash put in front if it has none: "fetchAndJoin" becomes
    // "/fetchAndJoin", and "/fetchAndJoin" stays as it is.
    engine::HttpRequest request{.method = "GET", .url = path.starts_with('/') ? path : "/" + path};
    engine::ServicesClient::Of(engine::Device::Current()).Send(std::move(request), [](const engine::HttpResponse&) {});
}

// ---- the screens the replies move ----

void ClanManager::ShowJoinScreen() {
    // Callers change the clan id first, because CheckForClanJoin picks the visible tabs from the
    // membership at this moment. Without a window nothing is moved, but the id has already been
    // stored.
    ClanPanel* window = Window();
    if (!window) return;
    if (HeaderButtonPanel* tabs = window->headerButtonPanel.Get()) {
        tabs->CheckForClanJoin();
        // The tabs then read as the join tab's own press leaves them, whichever tab was open.
        tabs->SetInteractivity(true, false, false, true, true);
    }
    window->ChangeClanPanels(true, false, false, false);
}

void ClanManager::ShowMyClanScreen() {
    ClanPanel* window = Window();
    if (!window) return;
    if (HeaderButtonPanel* tabs = window->headerButtonPanel.Get()) {
        tabs->CheckForClanJoin();
        // As the my-clan tab's own press: after a create the clan war tab is pressable at once.
        tabs->SetInteractivity(true, false, false, true, true);
    }
    window->ChangeClanPanels(false, true, false, false);
}

// ---- the operations ----

void ClanManager::CreateClan(const std::string& uid, const std::string& display_name, int iconid) {
    if (uid.empty() || display_name.empty()) return;
    engine::Ref<ClanManager> self(this);
    Post(createclanRequest, {{"uid", uid}, {"display_name", display_name}, {"iconid", std::to_string(iconid)}},
         [self](const engine::HttpResponse& r) {
             // Only the exact text counts. After any other reply the cash, the clan id, the screen
             // and the typed name all stay as they were.
             if (r.body != kSuccess || !self) return;
             ClanPanel* window = Window();
             CreateClanPanel* create = window ? window->createClanPanel.Get() : nullptr;
             if (foundation::DataManager* data = foundation::DataManager::Instance.Get().Get()) {
                 // The price is taken only now that the server has agreed, and from the cash as it
                 // stands at this moment: with 700 left and a price of 500, 200 remains, whatever
                 // the balance was when the request went out.
                 if (create) data->Gamedata().SetCash(data->Gamedata().Cash() - create->createClanPrice);
                 data->SaveDataProcess(false);
             }
             // The creator owns the clan: its id is the creator's own, whatever the reply said.
             self->SetMyClanId(SignedInUid());
             ShowMyClanScreen();
             if (create && create->clanName) create->clanName->SetText("");
         });
}

void ClanManager::JoinClan(const std::string& uid, const std::string& clanid) {
    if (uid.empty() || clanid.empty()) return;
    engine::Ref<ClanManager> self(this);
    Post(joinclanRequest, {{"uid", uid}, {"clanid", clanid}}, [self](const engine::HttpResponse& r) {
        // The clan id is not taken from the request but asked back from the server, so a join
        // needs two round trips before SetMyClanId runs and the screen changes.
        if (r.body == kSuccess && self) self->GetUserClanID(SignedInUid());
    });
}

void ClanManager::GetUserClanID(const std::string& uid) {
    if (uid.empty()) return;
    engine::Ref<ClanManager> self(this);
    Post(userclanidRequest, {{"uid", uid}}, [self](const engine::HttpResponse& r) {
        // A reply that names no clan leaves the held id and the open screen untouched; clearing
        // the id is left to the leave, remove and kick paths.
        if (!ClanIdReply(r.body) || !self) return;
        self->SetMyClanId(r.body);
        ShowMyClanScreen();
    });
}

void ClanManager::GetClanData(const std::string& clanid) {
    if (clanid.empty()) return;
    Post(clandataRequest, {{"clanid", clanid}}, [](const engine::HttpResponse& r) {
        if (r.body.empty()) return;
        // The screen is looked up when the reply arrives, not when the request is sent, as it may
        // have gone in between.
        if (MyClanMemberPanel* screen = MyClanScreen()) screen->SetMyClanData(r.body);
    });
}

void ClanManager::RemoveClan(const std::string& clanid) {
    if (clanid.empty()) return;
    engine::Ref<ClanManager> self(this);
    Post(removeclanRequest, {{"clanid", clanid}}, [self](const engine::HttpResponse& r) {
        if (r.body != kSuccess || !self) return;
        self->SetMyClanId(std::nullopt);
        ShowJoinScreen();
    });
}

void ClanManager::GetClanRank(int clanscore) {
    Post(clanrankRequest, {{"clanscore", std::to_string(clanscore)}}, [](const engine::HttpResponse& r) {
        if (!NoError(r)) return;
        if (MyClanMemberPanel* screen = MyClanScreen()) screen->clanRank = r.body;
    });
}

void ClanManager::TopClans(int topcounts) {
    if (topcounts <= 0) return;
    Post(topclansRequest, {{"topcounts", std::to_string(topcounts)}}, [](const engine::HttpResponse& r) {
        if (!NoError(r)) return;
        ClanPanel* window = Window();
        TopClanPanel* top = window ? window->topClanPanel.Get() : nullptr;
        if (TopClanBasePanel* list = top ? top->topClanBasePanel.Get() : nullptr) list->TopClanResponse(r.body);
    });
}

void ClanManager::KickorLeave(const std::string& uid, const std::string& clanid) {
    if (uid.empty() || clanid.empty()) return;
    engine::Ref<ClanManager> self(this);
    Post(kickandleaveRequest, {{"uid", uid}, {"clanid", clanid}}, [self](const engine::HttpResponse& r) {
        if (!NoError(r) || r.body != kSuccess || !self) return;
        // Who asked is told by the clan id as it stands now: the owner's own id means a member
        // was removed, anything else that the player left.
        if (self->myClanId.value_or(std::string()) != SignedInUid()) {
            self->SetMyClanId(std::nullopt);
            ShowJoinScreen();
        } else if (self->isInClan()) {
            // With no clan and nobody signed in, both sides of the comparison above are empty and
            // match, so isInClan has to hold before the optional is dereferenced.
            self->GetClanData(*self->myClanId);
        }
    });
}

void ClanManager::QuickFetch(const std::string& clanid) {
    if (clanid.empty()) return;
    engine::Ref<ClanManager> self(this);
    Post(quickfetchRequest, {{"clanid", clanid}}, [self](const engine::HttpResponse& r) {
        // The second step, an unsigned GET, starts only once the first request came back without
        // an error. The found player is reported later through OnClanMemberEvent.
        if (NoError(r) && self) self->FetchAndJoin();
    });
}

void ClanManager::StopQuickFetch(const std::string& clanid) {
    if (clanid.empty()) return;
    engine::Ref<ClanManager> self(this);
    Post(quickfetchstopRequest, {{"clanid", clanid}}, [self](const engine::HttpResponse& r) {
        // Reloads the clan held now, which need not be the clanid this request was sent for if the
        // player changed clans while waiting.
        if (NoError(r) && self && self->isInClan()) self->GetClanData(*self->myClanId);
    });
}

void ClanManager::QuickJoin(const std::string& uid) {
    // No handler is needed: a successful placement arrives later as a push message, through
    // OnClanJoinEvent.
    if (!uid.empty()) Post(quickjoinRequest, {{"uid", uid}}, nullptr);
}

void ClanManager::StopQuickJoin(const std::string& uid) {
    if (!uid.empty()) Post(quickjoinstopRequest, {{"uid", uid}}, nullptr);
}

void ClanManager::StartWar(const std::string& clanid) {
    if (!clanid.empty()) Post(startWarRequest, {{"clanid", clanid}}, nullptr);
}

void ClanManager::SendClanTime(const std::string& uid, const std::string& timer) {
    if (!uid.empty() && !timer.empty()) Post(sendclantimeRequest, {{"uid", uid}, {"timer", timer}}, nullptr);
}

void ClanManager::UpdateClanScoreWin(const std::string& clanid) {
    if (!clanid.empty()) Post(updateClanScoreWinRequest, {{"clanid", clanid}}, nullptr);
}

void ClanManager::UpdateClanScoreLose(const std::string& clanid) {
    if (!clanid.empty()) Post(updateClanScoreLoseRequest, {{"clanid", clanid}}, nullptr);
}

void ClanManager::FetchAndJoin() {
    MyClanMemberPanel* screen = MyClanScreen();
    // The reply to the GET is not read, so nothing in this method takes the text down again.
    if (LoadingImage* loading = screen ? screen->loadingPanel.Get() : nullptr) loading->SetLoadingText(kFetchingPlayer);
    Get(kFetchAndJoin);
}

void ClanManager::StartWarMatching() { Get(warMatchRequest); }

// ---- server-initiated events ----

void ClanManager::OnClanJoinEvent(const std::string& clanid) {
    SetMyClanId(clanid);
    // The player has been placed, so the search that QuickJoin started is called off.
    StopQuickJoin(SignedInUid());
    ShowMyClanScreen();
    // JoinClanPanel uses the caption of this button as its state. If it still read "Stop Join",
    // the next press would send a stop instead of a new search.
    ClanPanel* window = Window();
    if (JoinClanPanel* join = window ? window->joinClanPanel.Get() : nullptr)
        join->SetQuickJoinButtonText("Quick Join");
}

void ClanManager::OnClanMemberEvent(const std::string& uid) {
    if (MyClanWarPanel* war = ClanWarScreen()) war->CheckForMemberWhenQuickFetchingPlayer(uid);
}

void ClanManager::OnClanWarRoomEvent(const std::string& roomname) {
    if (MyClanWarPanel* war = ClanWarScreen()) war->StartWarRoom(roomname);
    // Written after StartWarRoom has been called, so that call cannot count on finding the new
    // name in the preference. The name is stored even when there is no war screen.
    engine::Device::Current().Prefs().SetString(NetworkManager::kRoomKey, roomname);
}

void ClanManager::OnClanTimerEvent(const std::string& time) {
    if (ClanTimer* timer = ClanTimer::Instance.Get().Get()) timer->SetClanTimerFromUniversalTime(time);
}

void ClanManager::OnClanKickEvent() {
    // The server has already removed the player, so no leave request is sent; with an empty id
    // SetMyClanId loads no record either.
    SetMyClanId(std::nullopt);
    ShowJoinScreen();
}

}  // namespace clans
