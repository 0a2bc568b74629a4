/*
 * Serves the game's form-encoded backend routes: player statistics, saved state, rankings, and
 * status messages between friends that go out through PushQueue. MountBackend lists the routes in
 * a table, and MountForms wraps each one with the shared work of parsing the form and, unless the
 * route is open, establishing the caller through SignedForm. Handlers therefore check only their
 * own fields. A player's row in backend_users is made on the first write, so code that reads must
 * cope with an account that has none.
 */
#include "server/services/backend.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <functional>

#include "server/services/accounts.h"
#include "server/services/push.h"

namespace server::services {

namespace {

namespace routes = engine::services_api;

constexpr std::size_t kRndLength = 10;
constexpr std::size_t kMaxStateBytes = 64 * 1024;
constexpr std::size_t kMaxAskedIds = 100;
constexpr int kTopUsers = 100;
constexpr const char* kFail = "fail";

// Empty parts in the middle are kept, so "1,,2" gives "1", "" and "2", and the Digits check of the
// caller refuses the empty one. A trailing comma adds nothing, and empty text gives no ids.
std::vector<std::string> SplitIds(std::string_view joined) {
    std::vector<std::string> ids;
    while (!joined.empty()) {
        const auto comma = joined.find(',');
        ids.emplace_back(joined.substr(0, comma));
        if (comma == std::string_view::npos) break;
        joined.remove_prefix(comma + 1);
    }
    return ids;
}

// The caller's own record: made on first use, for any account.
void EnsureRecord(Database::Use& use, std::string_view uid) {
    // Leaves an existing row untouched. Handlers call this under the same lock as their UPDATE,
    // which would otherwise match no row for a new player and still be answered with success.
    use.Prepare("INSERT OR IGNORE INTO backend_users (uid) VALUES (?)").Bind(1, uid).Run();
}

// A handler that adds one to a counter of the caller's record ("uid" must be the caller).
Handler CountUp(const char* column) {
    // A column name cannot be bound as a parameter, so it is built into the text: pass only
    // literals here, never request data. Adding inside the statement spares a separate read of the
    // old count.
    const std::string sql = std::string("UPDATE backend_users SET ") + column + " = " + column + " + 1 WHERE uid = ?";
    return [sql](Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
        auto use = api.db.Lock();
        EnsureRecord(use, caller.uid);
        use.Prepare(sql).Bind(1, caller.uid).Run();
        ReplyText(res, "success");
    };
}

// A handler that sets one text column of the caller's record from a form field.
Handler SetText(const char* column, const char* field) {
    const std::string sql = std::string("UPDATE backend_users SET ") + column + " = ? WHERE uid = ?";
    // Only the pointer `field` is captured, so it must be a literal or something else that
    // outlives the route.
    return [sql, field](Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
        const std::string value = Field(form, field);
        // PlainText refuses empty text, so this route can replace a name but not clear it.
        if (!PlainText(value)) return Fail(res, 400);
        auto use = api.db.Lock();
        EnsureRecord(use, caller.uid);
        use.Prepare(sql).Bind(1, value).Bind(2, caller.uid).Run();
        ReplyText(res, "success");
    };
}

// The asking half of a status exchange: it hands the caller's token and handshake number to
// PushQueue for the friends asked about. StatusAnswer is the other half and pushes to a token
// given in its form.
void StatusQuestion(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string token = Field(form, "me_token"), handshake = Field(form, "handshake");
    const auto ids = SplitIds(Field(form, "all_uid"));
    // An empty all_uid passes, as a question to nobody.
    if (Field(form, "me_uid") != caller.uid || !PushQueue::ValidKey(token) || !Digits(handshake, 10) ||
        ids.size() > kMaxAskedIds || !std::all_of(ids.begin(), ids.end(), [](const auto& id) { return Digits(id); })) {
        return Fail(res, 400);
    }
    PushQueue push(api.db);
    // Answers go to the asking token and tell where a friend plays: it must be the caller's own.
    if (push.OwnerOf(token) != caller.uid) return Fail(res, 403);
    push.ToFriendsOf(api.accounts, caller.uid, ids, {{"usertoken", token}, {"handshake", handshake}});
    ReplyText(res, "success");
}

void StatusAnswer(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string token = Field(form, "token"), handshake = Field(form, "handshake");
    // me_uid may be left out, but if sent it must name the caller.
    if (!PushQueue::ValidKey(token) || !Digits(handshake, 10) || !form.contains("isopen") ||
        (form.contains("me_uid") && Field(form, "me_uid") != caller.uid)) {
        return Fail(res, 400);
    }
    const std::string isopen = Field(form, "isopen");
    if (isopen != "true" && isopen != "false") return Fail(res, 400);
    // The sender's uid comes from the established caller and not from the form, so nobody can
    // answer in another player's name.
    PushData answer{{"uid", caller.uid}, {"handshakenumber", handshake}, {"isopen", isopen}};
    // The three fields go together: with a room, players and mapid must be valid as well; without
    // one, both are ignored.
    if (form.contains("room")) {
        const std::string room = Field(form, "room"), players = Field(form, "players"), maze = Field(form, "mapid");
        if (!PlainText(room) || !Digits(players, 3) || !PlainText(maze)) return Fail(res, 400);
        answer.insert(answer.end(), {{"room", room}, {"players", players}, {"mapid", maze}});
    }
    PushQueue push(api.db);
    const auto owner = push.OwnerOf(token);
    // An owner can be absent or an empty string, and both mean that there is nobody to push to.
    if (!owner || owner->empty()) return Fail(res, 404);
    push.ToToken(token, answer);
    ReplyText(res, "success");
}

void DeleteToken(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string token = Field(form, "token");
    if (!PushQueue::ValidKey(token)) return Fail(res, 400);
    // Only the caller's own binding goes; a token of someone else's stays as it was.
    PushQueue(api.db).Unbind(token, caller.uid);
    // Sent whether or not a binding was removed, so the client can repeat the call.
    ReplyText(res, "success");
}

// Each value is wrapped in a tag for its type, "S" for text and "N" for numbers, and numbers
// travel as text: 12 kills become {"N": "12"}.
nlohmann::json MemberRecord(const std::string& uid, std::int64_t kills, const std::string& state) {
    return {{"uid", {{"S", uid}}},
            {"kills", {{"N", std::to_string(kills)}}},
            {"gamestate", {{"S", state}}},
            {"gametitle", {{"S", ""}}}};
}

void UserData(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an array
    // and so falls to the same check as other wrong input.
    const auto ids = nlohmann::json::parse(Field(form, "uid"), nullptr, false);
    const std::string token = Field(form, "me_token"), handshake = Field(form, "handshake");
    if (!ids.is_array() || ids.size() > kMaxAskedIds || (!token.empty() && !PushQueue::ValidKey(token)) ||
        (!handshake.empty() && !Digits(handshake, 10))) {
        return Fail(res, 400);
    }
    nlohmann::json records = nlohmann::json::array();
    // All ids are checked before the lock is taken, so one bad id refuses the request before any
    // query runs.
    for (const auto& id : ids) {
        if (!id.is_string() || !Digits(id.get<std::string>())) return Fail(res, 400);
    }
    auto use = api.db.Lock();
    for (const auto& id : ids) {
        // The LEFT JOIN keeps accounts that have no backend row yet and shows them with 0 kills
        // and an empty state. Ids without an account are skipped, so the answer can be shorter
        // than the question; the rest keep the order asked.
        auto one = use.Prepare(
            "SELECT a.uid, COALESCE(b.kills, 0), COALESCE(b.gamestate, '') FROM accounts a"
            " LEFT JOIN backend_users b ON b.uid = a.uid WHERE a.uid = ?");
        one.Bind(1, id.get<std::string>());
        if (one.Step()) records.push_back(MemberRecord(one.Text(0), one.Int(1), one.Text(2)));
    }
    ReplyJson(res, records);
}

// The rank is one more than the number of records strictly above the score, so ties share a place:
// with kills of 9, 7, 7 and 3, a score of 7 ranks 2. The score comes from the form, not from the
// caller's record.
void UserRank(Api& api, const Caller&, const Form& form, httplib::Response& res) {
    const auto score = Integer(Field(form, "score"));
    if (!score) return Fail(res, 400);
    auto use = api.db.Lock();
    auto st = use.Prepare("SELECT COUNT(*) FROM backend_users WHERE kills > ?");
    st.Bind(1, *score);
    // COUNT(*) gives a row even for an empty table, so the result of Step needs no check.
    st.Step();
    ReplyText(res, std::to_string(st.Int(0) + 1));
}

void TopUsers(Api& api, const Caller&, const Form&, httplib::Response& res) {
    auto use = api.db.Lock();
    // Prefers the display name, then uname, then the account name. NULLIF turns the columns'
    // default '' into NULL, without which COALESCE would stop at the empty text. Among equal kills
    // the older account comes first.
    auto st = use.Prepare(
        "SELECT b.uid, COALESCE(NULLIF(b.displayname, ''), NULLIF(b.uname, ''), a.name), b.kills"
        " FROM backend_users b JOIN accounts a ON a.uid = b.uid ORDER BY b.kills DESC, a.created LIMIT ?");
    st.Bind(1, kTopUsers);
    nlohmann::json top = nlohmann::json::array();
    while (st.Step()) {
        top.push_back({{"uid", {{"S", st.Text(0)}}},
                       {"uname", {{"S", st.Text(1)}}},
                       {"kills", {{"N", std::to_string(st.Int(2))}}}});
    }
    ReplyJson(res, top);
}

void SetUserState(Api& api, const Caller& caller, const Form& form, httplib::Response& res) {
    const std::string state = Field(form, "gamestate");
    const auto kills = Integer(Field(form, "kills"));
    // Any valid JSON will do, not just an object; it is stored exactly as sent.
    if (state.empty() || state.size() > kMaxStateBytes || nlohmann::json::parse(state, nullptr, false).is_discarded() ||
        !kills) {
        return Fail(res, 400);
    }
    auto use = api.db.Lock();
    EnsureRecord(use, caller.uid);
    // Replaces the kill count instead of adding to it, so it overrides what the counting route has
    // added up.
    use.Prepare("UPDATE backend_users SET gamestate = ?, kills = ? WHERE uid = ?")
        .Bind(1, state)
        .Bind(2, *kills)
        .Bind(3, caller.uid)
        .Run();
    ReplyText(res, "success");
}

void GetUserState(Api& api, const Caller& caller, const Form&, httplib::Response& res) {
    auto use = api.db.Lock();
    auto st = use.Prepare("SELECT gamestate FROM backend_users WHERE uid = ?");
    st.Bind(1, caller.uid);
    // A player without a record gets the same empty text as one whose state was never set, and no
    // row is made.
    ReplyText(res, st.Step() ? st.Text(0) : std::string());
}

}  // namespace

// A missing field and an empty one look alike here; a handler that must tell them apart asks
// form.contains.
std::string Field(const Form& form, std::string_view key) {
    const auto it = form.find(key);
    return it == form.end() ? std::string() : it->second;
}

void Fail(httplib::Response& res, int status) { Refuse(res, status, kFail); }

// Refuses control characters but lets bytes from 0x80 up through, so UTF-8 names pass. The limit
// counts bytes, not characters.
bool PlainText(std::string_view text, std::size_t limit) {
    return !text.empty() && text.size() <= limit &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::optional<std::int64_t> Integer(std::string_view text) {
    // Ten digits reach at most 9999999999, which fits 64 bits, so the conversion below cannot
    // overflow or meet a stray character. No sign is accepted, so results are never negative.
    if (!Digits(text, 10)) return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<Form> ParseForm(const std::string& body) {
    Form form;
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    for (const auto& [key, value] : params) {
        // When a key comes with two different values the second emplace fails and the whole form
        // is refused, so a check and a later use cannot see different values.
        if (!form.emplace(key, value).second) return std::nullopt;
    }
    return form;
}

std::string BackendSignature(std::string_view uid, std::string_view rnd, std::string_view key) {
    const std::string text = std::string(uid) + std::string(rnd) + std::string(key);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    // High half first: the byte 0x4f becomes "4f". MD5's 16 bytes make 32 characters, the length
    // SignedForm expects of `ah`; its comparison is exact, so upper-case digits do not match.
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// Checks run in order: the fields' shape (400), the signature (403), the bearer token (401), then
// that both name one user (403). Whenever it returns nothing the response is already filled in, so
// the handler just returns.
std::optional<Caller> SignedForm(const Api& api, const httplib::Request& req, const Form& form,
                                 httplib::Response& res) {
    const std::string ah = Field(form, "ah"), uu = Field(form, "uu"), rnd = Field(form, "rnd");
    const bool rndOk = rnd.size() == kRndLength && std::all_of(rnd.begin(), rnd.end(), [](char c) {
                           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                       });
    if (!Digits(uu) || !rndOk || ah.size() != 32) {
        Fail(res, 400);
        return std::nullopt;
    }
    const std::string expected = BackendSignature(uu, rnd, api.settings.cryptoKey);
    if (ah != expected) {
        Fail(res, 403);
        return std::nullopt;
    }
    auto caller = SignedIn(api, req, res);
    if (!caller) {
        // SignedIn has already set the 401 status; only its text is replaced, so that these routes
        // fail with one body.
        res.set_content(kFail, "text/plain");
        return std::nullopt;
    }
    // The signature covers the claimed id, while the token shows who is signed in. Without this
    // comparison, one user's signed fields could be sent with another's token.
    if (caller->uid != uu) {
        Fail(res, 403);
        return std::nullopt;
    }
    return caller;
}

void MountForms(Api& api, std::span<const Route> table) {
    for (const Route& route : table) {
        // The route is copied because the table is a local array of MountBackend, gone by the time
        // requests arrive; `api` is held by reference and must outlive the handlers.
        api.http.Post(route.path, [&api, route](const httplib::Request& req, httplib::Response& res) {
            const auto form = ParseForm(req.body);
            if (!form) return Fail(res, 400);
            // Open routes skip the signature and token checks and get an empty Caller, so their
            // handlers must not use it.
            if (route.open) return route.handler(api, Caller{}, *form, res);
            const auto caller = SignedForm(api, req, *form, res);
            if (!caller) return;
            if (route.ownUid && Field(*form, "uid") != caller->uid) return Fail(res, 403);
            route.handler(api, *caller, *form, res);
        });
    }
}

void MountBackend(Api& api) {
    {
        // The block gives the lock back before PushQueue is built; the handlers here do not build
        // one under a held lock either.
        auto use = api.db.Lock();
        // The index on kills serves both the count in UserRank and the ordering in TopUsers.
        use.Exec(
            "CREATE TABLE IF NOT EXISTS backend_users ("
            " uid TEXT PRIMARY KEY REFERENCES accounts(uid), uname TEXT NOT NULL DEFAULT '',"
            " displayname TEXT NOT NULL DEFAULT '', kills INTEGER NOT NULL DEFAULT 0,"
            " deaths INTEGER NOT NULL DEFAULT 0, roundwins INTEGER NOT NULL DEFAULT 0,"
            " gamestate TEXT NOT NULL DEFAULT '');"
            "CREATE INDEX IF NOT EXISTS backend_users_kills ON backend_users(kills);");
    }
    PushQueue push(api.db);  // its tables, for the routes that push
    // The first flag requires the form's uid to be the caller's, the second opens the route to
    // anyone. UserData must leave the first off, because its uid field holds a JSON list of ids.
    const Route table[] = {
        {routes::kBackendStatusQuestion, false, false, StatusQuestion},
        {routes::kBackendStatusAnswer, false, false, StatusAnswer},
        {routes::kBackendDeleteToken, true, false, DeleteToken},
        {routes::kBackendUserData, false, false, UserData},
        {routes::kBackendUserRank, false, false, UserRank},
        {routes::kBackendSetUser, true, false, SetText("uname", "uname")},
        {routes::kBackendUserKills, true, false, CountUp("kills")},
        {routes::kBackendUserDeath, true, false, CountUp("deaths")},
        {routes::kBackendUserRoundWin, true, false, CountUp("roundwins")},
        {routes::kBackendTopUsers, false, true, TopUsers},
        {routes::kBackendDisplayName, true, false, SetText("displayname", "displayname")},
        {routes::kBackendSetUserState, true, false, SetUserState},
        {routes::kBackendGetUserState, true, false, GetUserState},
    };
    MountForms(api, table);
}

}  // namespace server::services
