#pragma once
// ClanManager: the web backend's clan requests (create, join, the player's clan, a clan's record,
// delete, rank, top clans, kick or leave, quick join and quick fetch with their stops, war start,
// war time, war score) and the handling of each reply, which moves the clan screens. It keeps the
// one piece of clan state the rest of the clan code asks for: the id of the clan the player is in.
// A clan's id is its owner's user id; a clan holds at most kMaxMembers members.
//
// Every request but FetchAndJoin and StartWarMatching is a signed form posted to
// Server.serverURL + its path; a failed guard sends nothing. Replies are exact, case-sensitive
// texts or typed records (clan_records.h) and are handled once, by a sequence of this object:
// a reply that arrives after the object is disabled or gone is dropped.
//
// Server-initiated clan events arrive as push messages (FireBaseHandler) and enter through the
// On... entry points below, only while Instance exists.
//
// Hooks: Awake takes Instance for the first object; OnDisable empties MyClanId.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/online/http_client.h"
#include "engine/scene/object.h"

namespace clans {

class ClanManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<ClanManager>> Instance;
    static constexpr int kMaxMembers = 3;                         ///< the screens show a count followed by "/3"
    static constexpr const char* kFetchAndJoin = "fetchAndJoin";  ///< the one fixed path

    // Request paths, appended unchanged to Server.serverURL.
    std::string createclanRequest, joinclanRequest, userclanidRequest, clandataRequest, removeclanRequest,
        clanrankRequest, topclansRequest, kickandleaveRequest, quickjoinRequest, quickjoinstopRequest,
        quickfetchRequest, quickfetchstopRequest, startWarRequest, sendclantimeRequest, warMatchRequest,
        updateClanScoreWinRequest, updateClanScoreLoseRequest;

    void Awake() override;
    void OnDisable() override;

    /// The current clan id; none or empty: in no clan.
    const std::optional<std::string>& MyClanId() const { return myClanId; }
    /// Stores the id, then loads that clan's record (GetClanData); none or empty sends nothing.
    void SetMyClanId(std::optional<std::string> id);
    bool isInClan() const { return myClanId && !myClanId->empty(); }

    void CreateClan(const std::string& uid, const std::string& display_name, int iconid);
    void JoinClan(const std::string& uid, const std::string& clanid);
    void GetUserClanID(const std::string& uid);
    void GetClanData(const std::string& clanid);
    void RemoveClan(const std::string& clanid);
    void GetClanRank(int clanscore);
    void TopClans(int topcounts);
    void KickorLeave(const std::string& uid, const std::string& clanid);
    void QuickFetch(const std::string& clanid);
    void StopQuickFetch(const std::string& clanid);
    void QuickJoin(const std::string& uid);
    void StopQuickJoin(const std::string& uid);
    void StartWar(const std::string& clanid);
    /// `uid` is the JSON array text of the clan's member ids; `timer` the war start time text.
    void SendClanTime(const std::string& uid, const std::string& timer);
    void UpdateClanScoreWin(const std::string& clanid);
    void UpdateClanScoreLose(const std::string& clanid);
    /// Unsigned GETs whose replies are not read.
    void FetchAndJoin();
    void StartWarMatching();

    // ---- server-initiated events (push "req" plus one key) ----
    /// "clanid": the quick join placed the player in `clanid`.
    void OnClanJoinEvent(const std::string& clanid);
    /// "uid": the quick fetch found a player for the clan.
    void OnClanMemberEvent(const std::string& uid);
    /// "roomname": a clan-war room is to be formed; also stored in preference "ClanRoomname".
    void OnClanWarRoomEvent(const std::string& roomname);
    /// "clantime": the clan's war start time.
    void OnClanTimerEvent(const std::string& time);
    /// "kickme": the player was removed from the clan.
    void OnClanKickEvent();

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Reply;
    /// Signs a form, adds `fields` after the signature, posts it to Server.serverURL + `path`;
    /// `handle` gets the reply once, unless this object is disabled or gone by then.
    void Post(const std::string& path, const Fields& fields, std::function<void(const engine::HttpResponse&)> handle);
    /// An unsigned GET of Server.serverURL + `path`; the reply is not read.
    void Get(const std::string& path);
    engine::Sequence WaitForReply(std::shared_ptr<Reply> reply,
                                  std::function<void(const engine::HttpResponse&)> handle);
    /// Tabs refreshed and the join / my-clan screen shown, as several replies and events do.
    static void ShowJoinScreen();
    static void ShowMyClanScreen();

    std::optional<std::string> myClanId;
};

}  // namespace clans
