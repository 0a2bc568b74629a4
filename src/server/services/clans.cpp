/*
 * Keeps clans, their members and three waiting lines (players for a clan, clans for players, clans
 * for a war) in SQL tables, and answers the form posts that read or change them. A handler checks
 * the form fields it reads, then does its work under one lock or transaction, handing that same
 * Database::Use to the helpers. Pushes for other players are gathered while the store is held and
 * go to Send once it is released. A clan's id equals its owner's user id, so owner checks compare
 * it with caller.uid. MountClans creates the tables before it mounts the routes.
 */
#include "server/services/clans.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/net/wire/services_api.h"
#include "server/services/backend.h"
#include "server/services/push.h"

namespace server::services {

namespace {

namespace routes = engine::services_api;

// Bounds the "timer" text of a war time, which goes out as a push value and is not stored here.
constexpr std::size_t kMaxTimerBytes = 64;
// Three digits allow icon ids from 0 to 999.
constexpr std::size_t kMaxIconDigits = 3;
// Applies to the id list as it was sent, before repeated ids are merged.
constexpr std::size_t kMaxListedIds = 100;
// 64 bits wide like the result of Integer, because std::min in Top needs both arguments to have
// the same type.
constexpr std::int64_t kMaxTopClans = 100;
constexpr const char* kSuccess = "success";
constexpr const char* kNoClan = "null";
constexpr const char* kEvent = "clan";  ///< the "req" of every clan push

/// Pushes decided inside a transaction, sent once it is committed (the push queue takes the
/// store's lock itself).
using Pushes = std::vector<std::pair<std::string, PushData>>;

// Call it with no Database::Use alive in the caller. An empty list sends nothing.
void Send(Api& api, const Pushes& pushes) {
    PushQueue push(api.db);
    for (const auto& [uid, data] : pushes) push.ToUser(uid, data);
}

// Builds the two fields of a clan push: Event("kickme", "42") gives "req" = "clan" and "kickme" =
// "42".
PushData Event(std::string key, std::string value) { return {{"req", kEvent}, {std::move(key), std::move(value)}}; }

/// The clan that `uid` is in; none when in no clan.
std::optional<std::string> ClanOf(Database::Use& use, std::string_view uid) {
    // At most one row can match, since uid is the primary key of clan_members; that key is what
    // limits a player to one clan.
    auto st = use.Prepare("SELECT clanid FROM clan_members WHERE uid = ?");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// Lists the members by the second they joined, with rowid deciding between those of the same
// second. The clan's creator is added together with the clan and so normally comes first.
std::vector<std::string> MembersOf(Database::Use& use, std::string_view clanid) {
    auto st = use.Prepare("SELECT uid FROM clan_members WHERE clanid = ? ORDER BY joined, rowid");
    st.Bind(1, clanid);
    std::vector<std::string> members;
    while (st.Step()) members.push_back(st.Text(0));
    return members;
}

// Typed values are one-key objects. N writes its number as decimal text, so N(7) becomes {"N":
// "7"} and not {"N": 7}.
nlohmann::json S(const std::string& text) { return {{"S", text}}; }
nlohmann::json N(std::int64_t number) { return {{"N", std::to_string(number)}}; }

/// The clan record in typed values; none when there is no such clan.
std::optional<nlohmann::json> Record(Database::Use& use, std::string_view clanid) {
    auto st = use.Prepare("SELECT clanid, display_name, iconid, warwin, warloss FROM clans WHERE clanid = ?");
    st.Bind(1, clanid);
    if (!st.Step()) return std::nullopt;
    const auto members = MembersOf(use, clanid);
    // Set up as an array explicitly: a default json value is null, and would stay null if no
    // member were added.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& uid : members) list.push_back(S(uid));
    // The member count is taken from the same list that is sent, so the two agree within one
    // record.
    return nlohmann::json{{"clanid", S(st.Text(0))},  {"display_name", S(st.Text(1))},
                          {"iconid", N(st.Int(2))},   {"member_count", N(static_cast<std::int64_t>(members.size()))},
                          {"warwin", N(st.Int(3))},   {"warloss", N(st.Int(4))},
                          {"members", {{"L", list}}}, {"gametitle", S("")}};
}

// Puts a player into a clan without checking anything. Callers must have established, in the same
// transaction, that the clan exists and has room and that the player is in no clan; a second row
// for the same uid would break the primary key.
void AddMember(Database::Use& use, std::string_view uid, std::string_view clanid) {
    use.Prepare("INSERT INTO clan_members (uid, clanid, joined) VALUES (?, ?, ?)")
        .Bind(1, uid)
        .Bind(2, clanid)
        .Bind(3, NowSeconds())
        .Run();
    // Whichever way a player gets into a clan, the wait for a quick join ends here; otherwise the
    // next pairing would meet a player who is already placed.
    use.Prepare("DELETE FROM clan_quick_join WHERE uid = ?").Bind(1, uid).Run();
}

int MemberCount(Database::Use& use, std::string_view clanid) {
    auto st = use.Prepare("SELECT COUNT(*) FROM clan_members WHERE clanid = ?");
    st.Bind(1, clanid);
    // COUNT(*) yields a row even for a clan without members, so the result of Step needs no check.
    st.Step();
    return static_cast<int>(st.Int(0));
}

// Places waiting players in waiting clans that have room, oldest first on both sides. A clan
// stops waiting once it is full.
Pushes PairQuickJoins(Database::Use& use) {
    // Gathers two pushes for each player placed. The caller runs this inside a transaction, so
    // counting and adding cannot interleave with another join.
    Pushes pushes;
    std::vector<std::string> players;
    {
        // The uids are copied out first and the statement ends with its block, because the loop
        // below deletes from the table being read.
        auto st = use.Prepare("SELECT uid FROM clan_quick_join ORDER BY since, rowid");
        while (st.Step()) players.push_back(st.Text(0));
    }
    for (const auto& uid : players) {
        // A waiting player who already has a clan loses the waiting row and is not placed again.
        if (ClanOf(use, uid)) {
            use.Prepare("DELETE FROM clan_quick_join WHERE uid = ?").Bind(1, uid).Run();
            continue;
        }
        // The members are counted afresh for every player, since earlier turns of the loop fill
        // places. With one place left in the oldest clan and players A and B waiting, A takes it
        // and B gets the next waiting clan that has room.
        auto st = use.Prepare(
            "SELECT f.clanid FROM clan_quick_fetch f WHERE"
            " (SELECT COUNT(*) FROM clan_members m WHERE m.clanid = f.clanid) < ?"
            " ORDER BY f.since, f.rowid LIMIT 1");
        st.Bind(1, routes::kClanMaxMembers);
        // If no clan has room for this player, none has for the later ones either, so the loop
        // ends and they keep waiting.
        if (!st.Step()) break;
        const std::string clanid = st.Text(0);
        AddMember(use, uid, clanid);
        if (MemberCount(use, clanid) >= routes::kClanMaxMembers) {
            use.Prepare("DELETE FROM clan_quick_fetch WHERE clanid = ?").Bind(1, clanid).Run();
        }
        pushes.emplace_back(uid, Event("clanid", clanid));
        // The clan id serves as the address here because it is the owner's user id; the owner
        // learns who came.
        pushes.emplace_back(clanid, Event("uid", uid));
    }
    return pushes;
}

// Pairs the clans that wait for a war, oldest first; each pair's members all hear the room.
Pushes MatchWars(Database::Use& use) {
    // Reads the whole queue in order before anything is deleted from it.
    std::vector<std::string> waiting;
    {
        auto st = use.Prepare("SELECT clanid FROM clan_war_queue ORDER BY since, rowid");
        while (st.Step()) waiting.push_back(st.Text(0));
    }
    Pushes pushes;
    // Takes neighbours in the queue. With 11, 22 and 33 waiting, 11 and 22 get the room "11_22",
    // while 33 stays queued for a later run. The test i + 1 < size also covers an empty queue
    // without underflow.
    for (std::size_t i = 0; i + 1 < waiting.size(); i += 2) {
        const std::string room = waiting[i] + "_" + waiting[i + 1];
        for (std::size_t side = i; side <= i + 1; ++side) {
            // Leaving the queue in the same transaction as the pairing keeps a clan from being
            // matched twice for one request.
            use.Prepare("DELETE FROM clan_war_queue WHERE clanid = ?").Bind(1, waiting[side]).Run();
            for (const auto& uid : MembersOf(use, waiting[side])) pushes.emplace_back(uid, Event("roomname", room));
        }
    }
    return pushes;
}

// Removes the members before the clan row they reference. The two waiting tables have no foreign
// key to clans, so their rows must be deleted by hand, or a deleted clan could still be offered to
// players or matched for a war.
void DeleteClan(Database::Use& use, std::string_view clanid) {
    for (const char* sql :
         {"DELETE FROM clan_members WHERE clanid = ?", "DELETE FROM clan_quick_fetch WHERE clanid = ?",
          "DELETE FROM clan_war_queue WHERE clanid = ?", "DELETE FROM clans WHERE clanid = ?"}) {
        use.Prepare(sql).Bind(1, clanid).Run();
    }
}

// ---- the routes ----

void Create(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string name = Field(form, "display_name"), icon = Field(form, "iconid");
    if (!PlainText(name) || !Digits(icon, kMaxIconDigits)) return Fail(res, 400);
    // The lambda gives false when nothing may be created, and the reply is written once the
    // transaction is over.
    const bool made = api.db.Transaction([&](Database::Use& use) {
        if (ClanOf(use, caller.uid)) return false;
        // The new clan takes the caller's uid as its primary key, so a clan already stored under
        // that id rules out another.
        auto owned = use.Prepare("SELECT 1 FROM clans WHERE clanid = ?");
        owned.Bind(1, caller.uid);
        if (owned.Step()) return false;
        // The clan row goes in before its first member, whose clanid references it. Dereferencing
        // Integer(icon) relies on the digit check above.
        use.Prepare("INSERT INTO clans (clanid, display_name, iconid, created) VALUES (?, ?, ?, ?)")
            .Bind(1, caller.uid)
            .Bind(2, name)
            .Bind(3, *Integer(icon))
            .Bind(4, NowSeconds())
            .Run();
        AddMember(use, caller.uid, caller.uid);
        return true;
    });
    if (!made) return Fail(res, 409);
    ReplyText(res, kSuccess);
}

void Join(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string clanid = Field(form, "clanid");
    if (!Digits(clanid)) return Fail(res, 400);
    // Counting and adding in one transaction keeps the limit when several join at once.
    const int status = api.db.Transaction([&](Database::Use& use) {
        auto exists = use.Prepare("SELECT 1 FROM clans WHERE clanid = ?");
        exists.Bind(1, clanid);
        if (!exists.Step()) return 404;
        // Being in a clan already and finding the clan full both answer 409; an unknown clan
        // answers 404. If one place is left and two players ask, the first takes it and the second
        // then counts a full clan.
        if (ClanOf(use, caller.uid)) return 409;
        if (MemberCount(use, clanid) >= routes::kClanMaxMembers) return 409;
        AddMember(use, caller.uid, clanid);
        // The join that fills the clan also ends its wait for quick-join players.
        if (MemberCount(use, clanid) >= routes::kClanMaxMembers) {
            use.Prepare("DELETE FROM clan_quick_fetch WHERE clanid = ?").Bind(1, clanid).Run();
        }
        return 200;
    });
    if (status != 200) return Fail(res, status);
    ReplyText(res, kSuccess);
}

void UserClan(Api& api, const Caller& caller, const Form&, httplib::Response& res) {
    auto use = api.db.Lock();
    // A player without a clan gets the text "null" with a normal reply, not a refusal.
    ReplyText(res, ClanOf(use, caller.uid).value_or(kNoClan));
}

void Data(Api& api, const Caller&, const Form& form, httplib::Response& res) {
    const std::string clanid = Field(form, "clanid");
    if (!Digits(clanid)) return Fail(res, 400);
    auto use = api.db.Lock();
    const auto record = Record(use, clanid);
    // An unknown clan is answered with an empty text, unlike a malformed id, which is refused with
    // 400.
    if (!record) return ReplyText(res, "");
    ReplyJson(res, *record);
}

void Remove(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string clanid = Field(form, "clanid");
    if (!Digits(clanid)) return Fail(res, 400);
    if (clanid != caller.uid) return Fail(res, 403);  // the owner's own clan only
    std::optional<Pushes> pushes = api.db.Transaction([&](Database::Use& use) -> std::optional<Pushes> {
        auto exists = use.Prepare("SELECT 1 FROM clans WHERE clanid = ?");
        exists.Bind(1, clanid);
        if (!exists.Step()) return std::nullopt;
        Pushes out;
        // The members must be listed before DeleteClan, which removes the rows that name them. The
        // owner asked for the deletion and gets no push.
        for (const auto& uid : MembersOf(use, clanid)) {
            if (uid != caller.uid) out.emplace_back(uid, Event("kickme", clanid));
        }
        DeleteClan(use, clanid);
        return out;
    });
    if (!pushes) return Fail(res, 404);
    Send(api, *pushes);
    ReplyText(res, kSuccess);
}

void KickOrLeave(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string uid = Field(form, "uid"), clanid = Field(form, "clanid");
    if (!Digits(uid) || !Digits(clanid)) return Fail(res, 400);
    // Tells the two uses apart by who asks. Caller 5 with uid 5 and clanid 9 leaves; caller 9 with
    // uid 5 and clanid 9 kicks; caller 5 with uid 7 and clanid 9 is neither and gets 403.
    const bool leaving = uid == caller.uid, kicking = clanid == caller.uid && !leaving;
    if (!leaving && !kicking) return Fail(res, 403);
    // The owner does not leave the clan: deleting it is the owner's way out.
    if (leaving && uid == clanid) return Fail(res, 409);
    const int status = api.db.Transaction([&](Database::Use& use) {
        // An empty optional differs from any clan id, so a player in no clan gets 404 just as one
        // in another clan does.
        if (ClanOf(use, uid) != clanid) return 404;
        use.Prepare("DELETE FROM clan_members WHERE uid = ?").Bind(1, uid).Run();
        return 200;
    });
    if (status != 200) return Fail(res, status);
    // A player who leaves gets no push; the one who is kicked does.
    if (kicking) Send(api, {{uid, Event("kickme", clanid)}});
    ReplyText(res, kSuccess);
}

void Rank(Api& api, const Caller&, const Form& form, httplib::Response& res) {
    const auto score = Integer(Field(form, "clanscore"));
    if (!score) return Fail(res, 400);
    auto use = api.db.Lock();
    // The rank is one more than the number of clans with strictly more wins, so equal clans share
    // a rank. With wins of 9, 7, 7 and 3, a score of 7 gives 1 + 1 = 2. The score comes from the
    // form and need not belong to a stored clan.
    auto st = use.Prepare("SELECT COUNT(*) FROM clans WHERE warwin > ?");
    st.Bind(1, *score);
    st.Step();
    ReplyText(res, std::to_string(st.Int(0) + 1));
}

void Top(Api& api, const Caller&, const Form& form, httplib::Response& res) {
    const auto count = Integer(Field(form, "topcounts"));
    if (!count || *count < 1) return Fail(res, 400);
    auto use = api.db.Lock();
    std::vector<std::string> ids;
    {
        // More wins come first, then fewer losses, then the older clan. Requests above 100 are cut
        // to 100, not refused.
        auto st = use.Prepare("SELECT clanid FROM clans ORDER BY warwin DESC, warloss, created, rowid LIMIT ?");
        st.Bind(1, std::min(*count, kMaxTopClans));
        while (st.Step()) ids.push_back(st.Text(0));
    }
    nlohmann::json top = nlohmann::json::array();
    // Record finds every id, because the lock has been held since the ids were read and no clan
    // can vanish in between.
    for (const auto& id : ids) top.push_back(*Record(use, id));
    ReplyJson(res, top);
}

void QuickJoin(Api& api, const Caller& caller, const Form&, httplib::Response& res) {
    std::optional<Pushes> pushes = api.db.Transaction([&](Database::Use& use) -> std::optional<Pushes> {
        if (ClanOf(use, caller.uid)) return std::nullopt;
        // A repeated request is ignored by the insert, so the player keeps the first "since" and
        // the place in the line.
        use.Prepare("INSERT OR IGNORE INTO clan_quick_join (uid, since) VALUES (?, ?)")
            .Bind(1, caller.uid)
            .Bind(2, NowSeconds())
            .Run();
        // Pairs at once, so a player may be placed by this very request if a clan is already
        // waiting.
        return PairQuickJoins(use);
    });
    if (!pushes) return Fail(res, 409);
    Send(api, *pushes);
    ReplyText(res, kSuccess);
}

void QuickJoinStop(Api& api, const Caller& caller, const Form&, httplib::Response& res) {
    auto use = api.db.Lock();
    // Succeeds also when the player was not waiting: deleting no row is no error.
    use.Prepare("DELETE FROM clan_quick_join WHERE uid = ?").Bind(1, caller.uid).Run();
    ReplyText(res, kSuccess);
}

// The owner's clan, named by "clanid": refuses otherwise and gives false.
bool OwnClan(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string clanid = Field(form, "clanid");
    // The comma writes the refusal and then gives false, so callers just return without touching
    // the reply again.
    if (!Digits(clanid)) return Fail(res, 400), false;
    if (clanid != caller.uid) return Fail(res, 403), false;
    // This lock ends on return, which lets the caller open its own lock or transaction afterwards.
    auto use = api.db.Lock();
    auto st = use.Prepare("SELECT 1 FROM clans WHERE clanid = ?");
    st.Bind(1, clanid);
    if (!st.Step()) return Fail(res, 404), false;
    return true;
}

void QuickFetch(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    if (!OwnClan(api, caller, form, res)) return;
    const int status = api.db.Transaction([&](Database::Use& use) {
        // A full clan may not start waiting, since no player could be placed in it.
        if (MemberCount(use, caller.uid) >= routes::kClanMaxMembers) return 409;
        use.Prepare("INSERT OR IGNORE INTO clan_quick_fetch (clanid, since) VALUES (?, ?)")
            .Bind(1, caller.uid)
            .Bind(2, NowSeconds())
            .Run();
        return 200;
    });
    if (status != 200) return Fail(res, status);
    ReplyText(res, kSuccess);
}

void QuickFetchStop(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    if (!OwnClan(api, caller, form, res)) return;
    auto use = api.db.Lock();
    use.Prepare("DELETE FROM clan_quick_fetch WHERE clanid = ?").Bind(1, caller.uid).Run();
    ReplyText(res, kSuccess);
}

void StartWar(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string clanid = Field(form, "clanid");
    if (!Digits(clanid)) return Fail(res, 400);
    // The game asks for the war matching together with the start, so either may reach us first:
    // the start pairs the queue too, as a quick join does.
    std::optional<Pushes> pushes = api.db.Transaction([&](Database::Use& use) -> std::optional<Pushes> {
        // Any member may ready the clan for a war; nobody else.
        if (ClanOf(use, caller.uid) != clanid) return std::nullopt;
        use.Prepare("INSERT OR IGNORE INTO clan_war_queue (clanid, since) VALUES (?, ?)")
            .Bind(1, clanid)
            .Bind(2, NowSeconds())
            .Run();
        // Pairs the whole queue, so the pushes may concern clans other than the caller's.
        return MatchWars(use);
    });
    if (!pushes) return Fail(res, 403);
    Send(api, *pushes);
    ReplyText(res, kSuccess);
}

void ClanTime(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    // Here "uid" holds a JSON array of id strings. Parsing runs without exceptions: broken or
    // missing text gives a discarded value, which is no array and is refused with 400.
    const auto ids = nlohmann::json::parse(Field(form, "uid"), nullptr, false);
    const std::string timer = Field(form, "timer");
    if (!ids.is_array() || ids.size() > kMaxListedIds || !PlainText(timer, kMaxTimerBytes)) return Fail(res, 400);
    std::set<std::string> listed;
    for (const auto& id : ids) {
        if (!id.is_string() || !Digits(id.get<std::string>())) return Fail(res, 400);
        listed.insert(id.get<std::string>());
    }
    Pushes pushes;
    {
        auto use = api.db.Lock();
        // The owner sets the war time; only the clan's own members hear it.
        auto owned = use.Prepare("SELECT 1 FROM clans WHERE clanid = ?");
        owned.Bind(1, caller.uid);
        if (!owned.Step()) return Fail(res, 403);
        for (const auto& uid : MembersOf(use, caller.uid)) {
            // The list can narrow the audience but not widen it. If clan 1 has members 1, 2 and 3
            // and the list names 2 and 9, only 2 gets the push.
            if (uid != caller.uid && listed.contains(uid)) pushes.emplace_back(uid, Event("clantime", timer));
        }
    }
    Send(api, pushes);
    ReplyText(res, kSuccess);
}

// Makes the handler for one score column. A column name cannot be a bound parameter, so it is
// joined into the SQL; the route table passes two fixed names. The lambda keeps its own copy of
// the statement because it outlives this call.
Handler WarScore(const char* column) {
    const std::string sql = std::string("UPDATE clans SET ") + column + " = " + column + " + 1 WHERE clanid = ?";
    return [sql](Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
        if (!OwnClan(api, caller, form, res)) return;
        auto use = api.db.Lock();
        use.Prepare(sql).Bind(1, caller.uid).Run();
        ReplyText(res, kSuccess);
    };
}

}  // namespace

void MountClans(Api& api) {
    {
        // The lock lasts for this block alone, so that it is free again when the push queue is
        // constructed.
        auto use = api.db.Lock();
        use.Exec(
            "CREATE TABLE IF NOT EXISTS clans ("
            " clanid TEXT PRIMARY KEY REFERENCES accounts(uid), display_name TEXT NOT NULL,"
            " iconid INTEGER NOT NULL DEFAULT 0, warwin INTEGER NOT NULL DEFAULT 0,"
            " warloss INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);"
            "CREATE INDEX IF NOT EXISTS clans_warwin ON clans(warwin);"
            "CREATE TABLE IF NOT EXISTS clan_members ("
            " uid TEXT PRIMARY KEY REFERENCES accounts(uid), clanid TEXT NOT NULL REFERENCES clans(clanid),"
            " joined INTEGER NOT NULL);"
            "CREATE INDEX IF NOT EXISTS clan_members_clan ON clan_members(clanid);"
            "CREATE TABLE IF NOT EXISTS clan_quick_join (uid TEXT PRIMARY KEY, since INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS clan_quick_fetch (clanid TEXT PRIMARY KEY, since INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS clan_war_queue (clanid TEXT PRIMARY KEY, since INTEGER NOT NULL);");
    }
    PushQueue push(api.db);  // its tables, for the routes that push
    // After the path come ownUid and open. Kick-or-leave and the war time leave ownUid off because
    // their "uid" names another player or a list. Rank and top are open, and their handlers ignore
    // the caller, who may be empty.
    const Route table[] = {
        {routes::kClanCreate, true, false, Create},
        {routes::kClanJoin, true, false, Join},
        {routes::kClanOfUser, true, false, UserClan},
        {routes::kClanData, false, false, Data},
        {routes::kClanRemove, false, false, Remove},
        {routes::kClanKickOrLeave, false, false, KickOrLeave},
        {routes::kClanRank, false, true, Rank},
        {routes::kClanTop, false, true, Top},
        {routes::kClanQuickJoin, true, false, QuickJoin},
        {routes::kClanQuickJoinStop, true, false, QuickJoinStop},
        {routes::kClanQuickFetch, false, false, QuickFetch},
        {routes::kClanQuickFetchStop, false, false, QuickFetchStop},
        {routes::kClanStartWar, false, false, StartWar},
        {routes::kClanTime, false, false, ClanTime},
        {routes::kClanWarWin, false, false, WarScore("warwin")},
        {routes::kClanWarLoss, false, false, WarScore("warloss")},
    };
    MountForms(api, table);
    // The two pairings are plain GETs that anyone may prompt: they only act on what the players
    // asked for themselves.
    api.http.Get(routes::kClanFetchAndJoin, [&api](const httplib::Request&, httplib::Response& res) {
        // The transaction is an argument of Send and so has finished before any push goes out. The
        // lambda holds api by reference, so api must outlive the server's routes.
        Send(api, api.db.Transaction([](Database::Use& use) { return PairQuickJoins(use); }));
        ReplyText(res, kSuccess);
    });
    api.http.Get(routes::kClanWarMatch, [&api](const httplib::Request&, httplib::Response& res) {
        Send(api, api.db.Transaction([](Database::Use& use) { return MatchWars(use); }));
        ReplyText(res, kSuccess);
    });
}

}  // namespace server::services
