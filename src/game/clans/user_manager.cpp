/*
 * Sends the player's user-record requests to the web backend and routes the replies. Most methods
 * check their arguments and call the private Post, which puts the authentication data and the
 * fields into a form and drops the reply if this object is gone. Member records have no callback:
 * HandMemberRecords gives them to the clan screens on show. GetUserState goes its own way, because
 * it needs the request handle to cancel after a time limit.
 */
#include "game/clans/user_manager.h"

#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_records.h"
#include "game/clans/clan_war_panel.h"
#include "game/clans/my_clan_panel.h"
#include "game/clans/server.h"
#include "game/clans/top_clan_panels.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/user_profile_info.h"
#include "game/services/fire_base_handler.h"

namespace clans {

engine::Static<engine::Ref<UserManager>> UserManager::Instance;

namespace {

using foundation::DebugHelper;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Counts 0 when there is no DataManager, so a game state can still be sent.
int TotalKills() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    return owner ? owner->Gamedata().Kills() : 0;
}

bool Shown(const engine::Behaviour* screen) { return screen && screen->IsActiveAndEnabled(); }

// The member records go to the top-clan detail, the my-clan and the clan-war screens, in that
// order, to each one shown now; a body that is no array of records stops at the first of them.
void HandMemberRecords(const std::string& body) {
    ClanPanel* window = Window();
    TopClanPanel* top = window ? window->topClanPanel.Get() : nullptr;
    TopClanDetailPanel* detail = top ? top->topClanDetailPanel.Get() : nullptr;
    MyClanMemberPanel* myClan = MyClanScreen();
    MyClanWarPanel* war = ClanWarScreen();
    // With no screen on show the body is not even parsed.
    if (!Shown(detail) && !Shown(myClan) && !Shown(war)) return;
    if (!TopClanMemberParser::ParseMembers(body)) return;  // logged by the parser
    // Shown is asked again before each hand-over, so a screen that an earlier one has hidden in
    // the meantime is skipped.
    if (Shown(detail)) detail->SetClanMembers(body);
    if (Shown(myClan)) myClan->SetMyClanMembers(body);
    if (Shown(war)) war->SetClanMemberInList(body);
}

}  // namespace

/// A reply that a sequence waits for.
struct UserManager::Reply {
    engine::HttpClient::Handle handle = 0;
    bool done = false;
    engine::HttpResponse response;
};

void UserManager::Awake() {
    // A second UserManager does not replace the first.
    if (!Instance.Get().Get()) Instance = this;
}

void UserManager::Post(const std::string& path, const Fields& fields,
                       std::function<void(const engine::HttpResponse&)> handle) {
    engine::WebForm form;
    // The authentication data goes in ahead of the request's own fields.
    lobby::AddAuthenticationData(form);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    // The reply belongs to this object: it is dropped once the object is gone.
    Server::Post(path, form,
                 [self = engine::Ref<UserManager>(this), handle = std::move(handle)](const engine::HttpResponse& r) {
                     // A null handle is allowed: the counter and name updates pass nullptr, and
                     // their replies are ignored.
                     if (self && handle) handle(r);
                 });
}

void UserManager::GetUserRank(int score, ReplyCallback callback) {
    // A score of 0 is sent; only negative ones are held back.
    if (score < 0) return;
    Post(userrankRequest, {{"score", std::to_string(score)}}, [callback](const engine::HttpResponse& r) {
        // On a failure the callback is not called at all, so a caller must not wait for it to
        // learn of an error.
        if (r.error.empty() && callback) callback(r.body);
    });
}

void UserManager::GetUserData(const std::string& uid) {
    if (uid.empty()) return;
    // The my-clan screen's counter, whichever screen asks.
    const MyClanMemberPanel* myClan = MyClanScreen();
    // Without a my-clan screen the handshake is sent as 0.
    const std::string handshake = std::to_string(myClan ? myClan->Handshakenumber() : 0);
    Post(getuserdataRequest, {{"uid", uid}, {"me_token", services::FireBaseHandler::Token()}, {"handshake", handshake}},
         [](const engine::HttpResponse& r) {
             if (r.error.empty()) HandMemberRecords(r.body);
         });
}

void UserManager::SetUserData(const std::string& uid, const std::string& uname) {
    if (uid.empty() || uname.empty()) return;
    Post(setuserdataRequest, {{"uid", uid}, {"uname", uname}}, [](const engine::HttpResponse& r) {
        auto& prefs = engine::Device::Current().Prefs();
        // No error test is needed here, because Server::Post empties the body of a refused request
        // and "success" then cannot match. An existing key is left as it was.
        if (r.body == "success" && !prefs.HasKey(kSetUserDataKey)) prefs.SetString(kSetUserDataKey, r.body);
    });
}

void UserManager::UpdateUserKills(const std::string& uid) {
    if (!uid.empty()) Post(updateuserkillsRequest, {{"uid", uid}}, nullptr);
}

void UserManager::UpdateUserDeath(const std::string& uid) {
    if (!uid.empty()) Post(updateuserdeathRequest, {{"uid", uid}}, nullptr);
}

void UserManager::UpdateUserRoundWin(const std::string& uid) {
    if (!uid.empty()) Post(upateuserroundwin, {{"uid", uid}}, nullptr);
}

void UserManager::GetTopUsers(ReplyCallback callback) {
    Post(topuserrequest, {}, [callback](const engine::HttpResponse& r) {
        if (r.error.empty() && callback) callback(r.body);
    });
}

void UserManager::UpdateDisplayName(const std::string& uid, const std::string& updatename) {
    if (!uid.empty() && !updatename.empty())
        Post(updatedisplayname, {{"uid", uid}, {"displayname", updatename}}, nullptr);
}

void UserManager::SetUserState(const std::string& uid, const std::string& jsondata) {
    if (uid.empty() || jsondata.empty()) return;
    Post(setuserstate,
         {{"uid", uid}, {"gamestate", jsondata}, {"token", "success"}, {"kills", std::to_string(TotalKills())}},
         nullptr);
}

void UserManager::GetUserState(const std::string& uid, ReplyCallback callback) {
    DebugHelper::Log("Send Get user state request:" + uid);
    if (uid.empty()) return;
    // The completion and the waiting sequence share ownership of the reply, so whichever of them
    // ends last still finds it alive.
    auto reply = std::make_shared<Reply>();
    engine::WebForm form;
    lobby::AddAuthenticationData(form);
    form.AddField("uid", uid);
    // Server::Post is called directly because the private Post does not return the handle. The
    // completion runs on a later frame, so the handle is stored before done can be set.
    reply->handle = Server::Post(getuserstate, form, [reply](const engine::HttpResponse& r) {
        reply->response = r;
        reply->done = true;
    });
    // The sequence takes the reply and the callback by value, so both outlive this call.
    StartCoroutine(WaitForUserState(reply, std::move(callback)));
}

engine::Sequence UserManager::WaitForUserState(std::shared_ptr<Reply> reply, ReplyCallback callback) {
    DebugHelper::Log("Waiting for user state response...");
    float clock = 0;
    const float limit = kUserStateLimit;
    // The reply is tested before the clock, so one that is there when the limit passes still
    // counts.
    while (!reply->done) {
        // The limit must be exceeded, not just reached. With 0.5-second frames and a limit of 10,
        // the clock stands at 10.0 after 20 frames and the wait goes on; at 10.5, one frame later,
        // the request is cancelled and the callback never runs.
        if (clock > limit) {
            DebugHelper::Log("Dispose user state server request-----<<<<<------");
            Server::Cancel(reply->handle);
            co_return;
        }
        clock += engine::Time::Delta();
        co_await engine::NextFrame();
    }
    const engine::HttpResponse& r = reply->response;
    if (!r.error.empty()) co_return;
    DebugHelper::Log("Get User State Responce:" + r.body + "   Error:" + r.error);
    if (callback) callback(r.body);
}

}  // namespace clans
