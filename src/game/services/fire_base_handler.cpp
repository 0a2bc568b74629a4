/*
 * Turns push messages into game events and server rewards. OnMessageReceived stores each field in
 * one shared pending record and, after every field, checks whether an invitation, clan event or
 * status question is complete; status answers and rewards are handled once the whole message is
 * in. Fields can wait there for later messages or for a missing clan manager. Rewards are also
 * written to the preferences, and RewardGiver removes them after handing them to the main menu's
 * popup, so an unpaid one survives a restart. StartUp connects the handlers once per run and
 * resumes such leftovers.
 */
#include "game/services/fire_base_handler.h"

#include <charconv>
#include <optional>
#include <set>

#include "engine/core/json.h"
#include "engine/storage/preferences.h"
#include "engine/text/number_text.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_war_panel.h"
#include "game/foundation/debug_helper.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/send_to_db.h"
#include "game/net/network_manager.h"
#include "game/services/update_checker.h"

namespace services {

// Set by the first Awake and used by the static message handler, which has no object of its own.
engine::Static<engine::Ref<FireBaseHandler>> FireBaseHandler::Instance;
// Set at the end of InitializeFirebase and tested in StartUp, so a handler object created later in
// the run does not initialize again.
engine::Static<bool> FireBaseHandler::_isStartedOnce;
engine::Static<std::string> FireBaseHandler::m_Token;

namespace {

using foundation::DebugHelper;

constexpr int kMenuPollFrames = 5;
constexpr const char* kTopicPreference = "fireBaseTopic";

// Lives outside the handler object, so half-received events outlast a scene change that destroys
// it.
engine::Static<PushPending> pending;
/// Ids of the kept rewards that a RewardGiver of this run is paying.
engine::Static<std::set<int>> rewardsUnderWay;

// Records a push invitation for the invitation popup; dropped, with a word, without the reader.
void ReadInvitation(const std::string& room, const std::string& user, const std::string& mode,
                    const std::string& region) {
    if (lobby::FBAppRequestReader* reader = lobby::FBAppRequestReader::Instance.Get().Get()) {
        reader->ReadFCMRequest(room, user, mode, region);
    } else {
        DebugHelper::LogWarning("A room invitation arrived while there is no request reader: dropped");
    }
}

// Answers a friend's status question through the backend posts; it always says "not open".
void AnswerStatusQuestion(const std::string& token, const std::string& handshake) {
    if (lobby::SendToDB* posts = lobby::SendToDB::Instance.Get().Get()) {
        posts->UserStatusResponse(token, handshake, "false");
    } else {
        DebugHelper::LogWarning("A status question arrived while there are no backend posts: dropped");
    }
}

// The backend posts use the token as this device's push address (they also read it when made).
void GiveTokenToBackend(const std::string& token) {
    if (lobby::SendToDB* posts = lobby::SendToDB::Instance.Get().Get()) posts->fcmToken = token;
}

// -1 for an empty field; none when it is not a decimal integer.
std::optional<int> Amount(const std::string& text) {
    // Empty and invalid must stay distinct: -1 marks a currency the message did not mention, while
    // no value makes CaptureReward drop the whole reward.
    if (text.empty()) return -1;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text. "50" gives 50, but "50x" stops at the x and "2.5" at
    // the point, so both give none, as does a number too large for int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Files one field under its key; unknown keys are ignored. A repeated key overwrites the value
// still waiting.
void Store(PushPending& p, const std::string& key, const std::string& value, bool isStatusAnswer) {
    if (key == "roomregion") {
        if (value.empty()) return;
        p.data = value;
        const auto pieces = engine::NumberText::Split(value, ',');
        // The value has the form room,region: "abc,eu" gives room "abc" and region "eu". Without a
        // region all three derived fields are cleared, so CheckInvitation cannot combine this room
        // with an older region.
        if (pieces.size() < 2 || pieces[1].empty()) {
            DebugHelper::LogWarning("A room invitation without a region is dropped");
            p.roomname.clear();
            p.region.clear();
            p.playmode.clear();
            return;
        }
        p.roomname = pieces[0];
        p.region = pieces[1];
        // The play mode is derived from the room name and not sent. If it comes out empty,
        // CheckInvitation holds the invitation back.
        p.playmode = net::NetworkManager::GetGameModeFromRoomName(p.roomname);
    } else if (key == "username") {
        p.username = value;
    } else if (key == "req") {
        p._requestType = value;
    } else if (key == "clanid") {
        p._clanId = value;
    } else if (key == "uid") {
        // A status answer's "uid" names the friend who answered, not a clan member.
        if (!isStatusAnswer) p._uId = value;
        // Kept for DeliverStatusAnswer, whichever kind of message brought it.
        p.uid = value;
    } else if (key == "roomname") {
        p._roomName = value;
    } else if (key == "clantime") {
        p._clanTimer = value;
    } else if (key == "kickme") {
        p._kickme = value;
    } else if (key == "usertoken") {
        p.usertoken = value;
    } else if (key == "handshake") {
        p.handshakeValue = value;
    } else if (key == "handshakenumber") {
        p.handshakenumber = value;
    } else if (key == "isopen") {
        p.isopen = value;
    } else if (key == "room") {
        p.photonRoomName = value;
    } else if (key == "players") {
        p.playersCount = value;
    } else if (key == "mapid") {
        p.mapName = value;
    } else if (key == "gold") {
        p.gold = value;
    } else if (key == "cash") {
        p.cash = value;
    } else if (key == "diamond") {
        p.diamond = value;
    } else if (key == "title") {
        p.title = value;
    } else if (key == "subtitle") {
        p.subtitle = value;
    }
}

// Runs after each field, so the invitation goes out with whichever of "roomregion" and "username"
// arrives last. Clearing the fields afterwards keeps the next field from sending it again.
void CheckInvitation(PushPending& p) {
    if (p.roomname.empty() || p.username.empty() || p.playmode.empty() || p.region.empty()) return;
    ReadInvitation(p.roomname, p.username, p.playmode, p.region);
    p.region.clear();
    p.roomname.clear();
    p.username.clear();
    p.playmode.clear();
}

// The clan events, in this order; each needs a pending "req" and the clan manager, and one "req"
// is spent by the first event that finds its value. Without the manager the values wait.
void CheckClanEvents(PushPending& p) {
    clans::ClanManager* clan = clans::ClanManager::Instance.Get().Get();
    if (!clan) return;
    // The order decides when several values wait. With "req", "clanid" and "uid" all pending, the
    // join event takes the "req", and the "uid" waits for the next one.
    if (!p._requestType.empty() && !p._clanId.empty()) {
        // The value is copied out and the fields cleared before the call, so the clan manager
        // finds the event already spent if its handler leads back here. The branches below do the
        // same.
        const std::string clanid = p._clanId;
        p._requestType.clear();
        p._clanId.clear();
        clan->OnClanJoinEvent(clanid);
    }
    if (!p._requestType.empty() && !p._uId.empty()) {
        const std::string uid = p._uId;
        p._uId.clear();
        p.uid.clear();
        p._requestType.clear();
        clan->OnClanMemberEvent(uid);
    }
    if (!p._requestType.empty() && !p._roomName.empty()) {
        const std::string room = p._roomName;
        p._roomName.clear();
        p._requestType.clear();
        clan->OnClanWarRoomEvent(room);
    }
    if (!p._requestType.empty() && !p._clanTimer.empty()) {
        const std::string time = p._clanTimer;
        p._requestType.clear();
        p._clanTimer.clear();
        clan->OnClanTimerEvent(time);
    }
    if (!p._requestType.empty() && !p._kickme.empty()) {
        // The content of "kickme" is not passed on; any non-empty value triggers the event.
        p._requestType.clear();
        p._kickme.clear();
        clan->OnClanKickEvent();
    }
}

// Needs both the asker's token and the handshake. Both are cleared even when the answer is dropped
// for want of backend posts, so an old question is not answered later.
void CheckStatusQuestion(PushPending& p) {
    if (p.usertoken.empty() || p.handshakeValue.empty()) return;
    AnswerStatusQuestion(p.usertoken, p.handshakeValue);
    p.usertoken.clear();
    p.handshakeValue.clear();
}

// A clan mate's answer to the clan-war screen's status question. Only a game that runs, signed in,
// answers at all, and that is what the screen's online mark stands for; the answer's own "isopen"
// always says "false" (this game never offers its room that way), so it does not decide the mark.
void DeliverStatusAnswer(const PushPending& p) {
    // Runs after the whole message is stored, because "uid" and "handshakenumber" may come in
    // either order. Without a clan war screen the answer has no effect.
    if (p.uid.empty() || p.handshakenumber.empty()) return;
    if (clans::MyClanWarPanel* war = clans::ClanWarScreen())
        war->SetMemberOnlineStatus(p.uid, p.handshakenumber, "true");
}

struct KeptReward {
    int id = 0;
    ServerReward reward;
};

// A missing key or a value of another type gives the fallback, so one odd field does not cost the
// rest of the record.
int IntOf(const engine::Json& record, std::string_view key, int fallback) {
    const engine::Json* value = record.Find(key);
    return value && value->IsNumber() ? static_cast<int>(value->AsNumber()) : fallback;
}

std::string TextOf(const engine::Json& record, std::string_view key) {
    const engine::Json* value = record.Find(key);
    return value && value->IsString() ? value->AsString() : std::string();
}

// The rewards received and not yet paid; a damaged record reads as none.
std::vector<KeptReward> KeptRewards() {
    std::vector<KeptReward> kept;
    try {
        // A missing preference reads as an empty array and so yields no rewards.
        const auto list =
            engine::Json::Parse(engine::Device::Current().Prefs().GetString(FireBaseHandler::kPendingRewardsKey, "[]"));
        for (const engine::Json& r : list.Items()) {
            // An absent amount becomes -1, the same mark that CaptureReward uses for a currency
            // not mentioned.
            kept.push_back({IntOf(r, "id", 0),
                            {TextOf(r, "title"), TextOf(r, "subtitle"), IntOf(r, "cash", -1), IntOf(r, "gold", -1),
                             IntOf(r, "diamond", -1)}});
        }
    } catch (const engine::JsonError&) {
        DebugHelper::LogWarning("The kept server rewards cannot be read: dropped");
    }
    return kept;
}

// Replaces the whole stored list, so callers must read it with KeptRewards, change that copy and
// pass it back complete. An empty list deletes the key.
void KeepRewards(const std::vector<KeptReward>& kept) {
    auto& prefs = engine::Device::Current().Prefs();
    if (kept.empty()) {
        prefs.DeleteKey(FireBaseHandler::kPendingRewardsKey);
        return;
    }
    engine::Json list = engine::Json::MakeArray();
    for (const auto& [id, reward] : kept) {
        engine::Json r = engine::Json::MakeObject();
        r["id"] = id;
        r["title"] = reward.title;
        r["subtitle"] = reward.subtitle;
        r["cash"] = reward.cash;
        r["gold"] = reward.gold;
        r["diamond"] = reward.diamond;
        list.Push(std::move(r));
    }
    prefs.SetString(FireBaseHandler::kPendingRewardsKey, list.Dump());
}

// Captures the message's reward, keeps it until paid and starts paying it.
void CaptureReward(PushPending& p) {
    const auto cash = Amount(p.cash), gold = Amount(p.gold), diamond = Amount(p.diamond);
    const bool any = !p.cash.empty() || !p.gold.empty() || !p.diamond.empty();
    const ServerReward reward{p.title, p.subtitle, cash.value_or(-1), gold.value_or(-1), diamond.value_or(-1)};
    // Cleared before any of the early returns, so a title or a bad amount from this message cannot
    // leak into the next reward.
    p.gold.clear();
    p.cash.clear();
    p.diamond.clear();
    p.title.clear();
    p.subtitle.clear();
    if (!any) return;
    if (!cash || !gold || !diamond) {
        DebugHelper::LogWarning("A server reward whose amount is not a whole number is dropped");
        return;
    }
    auto kept = KeptRewards();
    int id = 1;
    // One above the highest kept id: with 2 and 5 waiting the new reward gets 6, and with none it
    // gets 1. RewardGiver removes by id, so two waiting rewards must not share one.
    for (const auto& r : kept) id = std::max(id, r.id + 1);
    kept.push_back({id, reward});
    // Stored before paying starts, because the main menu may not appear before the game is closed.
    KeepRewards(kept);
    // Marked before the sequence runs, as RewardGiver takes the mark away when it ends. Until then
    // PayPendingRewards leaves this reward alone.
    rewardsUnderWay->insert(id);
    engine::Timing::Run(FireBaseHandler::RewardGiver(reward, id));
}

}  // namespace

const std::string& FireBaseHandler::Token() { return m_Token.Get(); }

PushPending& FireBaseHandler::Pending() { return pending.Get(); }

// The first object keeps the role; later ones leave Instance unchanged while it exists.
void FireBaseHandler::Awake() {
    if (!Instance.Get()) Instance = this;
}

// The start-up sequence is tied to this object and is cancelled with it. Reward sequences have no
// such tie, so they go on waiting for the menu after the handler is gone.
void FireBaseHandler::Start() { engine::Timing::Run(StartUp(engine::Ref<FireBaseHandler>(this))).CancelWith(Object()); }

engine::Sequence FireBaseHandler::StartUp(engine::Ref<FireBaseHandler> self) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // Checked after the two frames, since the object may have been destroyed or another handler
    // may have finished starting meanwhile.
    if (!self || _isStartedOnce.Get()) co_return;
    // The services are the game's own and always there: a server that cannot be reached only
    // delays the messages.
    self->dependencyStatus = DependencyStatus::Available;
    self->InitializeFirebase();
}

void FireBaseHandler::InitializeFirebase() {
    auto& device = engine::Device::Current();
    auto& push = engine::PushMessaging::Of(device);
    // Both handlers are static, so the push service holds no pointer to this object and can call
    // them after it is destroyed.
    push.onMessageReceived = &FireBaseHandler::OnMessageReceived;
    push.onTokenReceived = &FireBaseHandler::OnTokenReceived;
    // The preference outlasts the run, so the topic is subscribed to on the first start and not on
    // each one.
    if (device.Prefs().GetInt(kTopicPreference, 0) == 0) {
        device.Prefs().SetInt(kTopicPreference, 1);
        push.SubscribeToTopic(androidtopic);
    }
    if (UpdateChecker* remote = UpdateChecker::Instance.Get().Get()) remote->GetRemoteData();
    _isStartedOnce = true;
    PayPendingRewards();  // those a former run received and could not pay
}

void FireBaseHandler::OnMessageReceived(const engine::PushData& data) {
    if (FireBaseHandler* self = Instance.Get().Get()) self->_isDataChanged = false;
    if (data.empty()) return;
    bool isStatusAnswer = false;
    // The whole message is scanned first, because Store must know how to treat "uid" even when it
    // comes before "handshakenumber".
    for (const auto& [key, value] : data) isStatusAnswer = isStatusAnswer || key == "handshakenumber";
    PushPending& p = pending.Get();
    // Checking after every field lets an event fire at the field that completes it. With "req"
    // stored and then "clanid", the join event fires on the second pass.
    for (const auto& [key, value] : data) {
        Store(p, key, value, isStatusAnswer);
        CheckInvitation(p);
        CheckClanEvents(p);
        CheckStatusQuestion(p);
    }
    if (isStatusAnswer) DeliverStatusAnswer(p);
    // Called for messages without a reward too, where it just clears any title and subtitle.
    CaptureReward(p);
}

void FireBaseHandler::OnTokenReceived(const std::string& token) {
    // Kept here as well, so Token can still supply it when there were no backend posts to receive
    // it.
    m_Token = token;
    GiveTokenToBackend(token);
}

// Waits without limit for a main menu. The reward is taken by value because the sequence outlives
// the call that started it.
engine::Sequence FireBaseHandler::RewardGiver(ServerReward reward, int pendingId) {
    while (!frontend::MainMenuManager::Instance.Get().Get()) co_await engine::Frames(kMenuPollFrames);
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    // Without a popup the reward is still removed below, so it is not tried again on the next run.
    if (frontend::RewardFromServerPopup* popup = menu->rewardFromServerPopup.Get()) {
        popup->OpenRewardFromServerPopup(reward.title, reward.subtitle, reward.cash, reward.gold, reward.diamond);
    } else {
        DebugHelper::LogError("The main menu has no reward popup: a server reward is dropped");
    }
    // Read afresh instead of remembered from before the wait, because other rewards may have been
    // added or paid meanwhile and writing an old list would undo that.
    auto kept = KeptRewards();
    std::erase_if(kept, [pendingId](const KeptReward& r) { return r.id == pendingId; });
    KeepRewards(kept);
    rewardsUnderWay->erase(pendingId);
}

void FireBaseHandler::PayPendingRewards() {
    // Walks a copy of the record, so a RewardGiver that rewrites the preferences does not disturb
    // the loop.
    for (const auto& [id, reward] : KeptRewards()) {
        // The insert both tests and marks: it fails for an id whose payment is already running,
        // which keeps one reward from being paid twice.
        if (!rewardsUnderWay->insert(id).second) continue;
        engine::Timing::Run(RewardGiver(reward, id));
    }
}

}  // namespace services
