/*
 * Serves a small social graph over HTTP: user queries, pictures, and requests sent from one user
 * to others. Handlers check the caller and the whole input first, then answer from the accounts or
 * from the app_requests table. That table is the shared state: SendRequest fills and prunes it,
 * PendingRequests lists a recipient's rows, and DeleteRequest removes one. MountGraph creates the
 * table before it registers the routes that use it.
 */
#include "server/services/graph.h"

#include <algorithm>
#include <ctime>
#include <set>

#include "server/services/accounts.h"
#include "server/services/avatar.h"

namespace server::services {

namespace {

namespace api_routes = engine::services_api;

// These texts are compared whole with the fields parameter; nothing parses them. A query with the
// same fields in another order is refused as unknown.
constexpr const char* kOwnFields = "id,name,picture.fields(url).height(256).width(256)";
constexpr const char* kPictureFields = "picture.fields(url)";
constexpr const char* kFriendsFields = "friends.fields(id,name)";
constexpr const char* kInvitableFields = "invitable_friends.limit(50000).fields(id,name,picture.fields(url))";
constexpr const char* kAppRequestsFields = "apprequests";

// Must agree with the 256 written inside kOwnFields, since the size is not read from the query.
constexpr int kOwnPictureSide = 256;
constexpr int kDefaultPictureSide = 50;
constexpr int kMaxPictureSide = 1024;
// Limits count bytes, not characters: a two-byte UTF-8 letter uses up two.
constexpr std::size_t kMaxMessageBytes = 512;
constexpr std::size_t kMaxDataBytes = 256;
constexpr std::size_t kMaxTitleBytes = 128;
// The refusal text in SendRequest spells out this 50, so change both together.
constexpr std::size_t kMaxRecipients = 50;
/// Requests from one sender that one recipient holds at most; older ones give way to newer.
constexpr int kMaxPendingPerSender = 20;

// Printable text of at most `limit` bytes (UTF-8 beyond ASCII is let through; the parser checked it).
bool PlainText(const nlohmann::json& value, std::size_t limit) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    // An empty text passes; tabs and line breaks do not. The byte is taken as unsigned because a
    // signed char would make UTF-8 bytes negative, and so below 0x20.
    return text.size() <= limit &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// The address by which the caller reached us, for absolute picture addresses.
std::optional<std::string> BaseAddress(const Api& api, const httplib::Request& req) {
    // The client chooses this header and it is copied into reply addresses, so only characters of
    // host names, ports and bracketed IPv6 addresses get through. Nothing is returned otherwise,
    // and callers answer 400.
    const std::string host = req.get_header_value("Host");
    if (host.empty() || host.size() > 255) return std::nullopt;
    const bool plain = std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
    if (!plain) return std::nullopt;
    // The scheme is https only when both the certificate and the key are set.
    const bool secure = !api.settings.certFile.empty() && !api.settings.keyFile.empty();
    return std::string(secure ? "https://" : "http://") + host;
}

// Makes a square picture's address that the picture route accepts: a side of 50 ends in
// "?width=50&height=50". The base carries no trailing slash.
std::string PictureUrl(const std::string& base, const std::string& uid, int side) {
    return base + api_routes::kGraph + uid + api_routes::kGraphPicture + "?width=" + std::to_string(side) +
           "&height=" + std::to_string(side);
}

// Formats seconds since 1970 as UTC, so 0 gives "1970-01-01T00:00:00+0000". The fixed "+0000"
// holds because gmtime_r converts to UTC; it also fills a local buffer, so request threads do not
// share one.
std::string CreatedTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+0000", &utc);
    return text;
}

// Lists the requests waiting for the caller, newest first, and leaves them in the table. The left
// join keeps a request whose sender has no account row and gives it an empty name. Takes the
// store's lock itself, so do not call it while holding a Use.
nlohmann::json PendingRequests(Database& db, const Caller& me) {
    auto use = db.Lock();
    auto st = use.Prepare(
        "SELECT r.id, r.data, r.message, r.created, r.sender, COALESCE(a.name, '')"
        " FROM app_requests r LEFT JOIN accounts a ON a.uid = r.sender"
        " WHERE r.recipient = ? ORDER BY r.id DESC");
    st.Bind(1, me.uid);
    nlohmann::json data = nlohmann::json::array();
    while (st.Step()) {
        data.push_back({{"id", std::to_string(st.Int(0))},
                        {"data", st.Text(1)},
                        {"message", st.Text(2)},
                        {"created_time", CreatedTime(st.Int(3))},
                        {"from", {{"id", st.Text(4)}, {"name", st.Text(5)}}},
                        {"to", {{"id", me.uid}, {"name", me.name}}}});
    }
    return data;
}

void AnswerQuery(Api& api, const httplib::Request& req, httplib::Response& res) {
    auto caller = SignedIn(api, req, res);
    if (!caller) return;
    // Counting all parameters also refuses a repeated "fields".
    if (req.params.size() != 1 || !req.has_param("fields")) return Refuse(res, 400, "one fields parameter is needed");
    const std::string fields = req.get_param_value("fields");
    const std::string subject = req.matches[1];
    // The caller may use "me" or their own id; both lead to the same answers.
    const bool aboutMe = subject == "me" || subject == caller->uid;

    // The short picture query works for any user. The longer one with the name is for the caller
    // alone; asked about someone else, it falls through to the refusal below.
    if (fields == kPictureFields || (aboutMe && fields == kOwnFields)) {
        auto user = aboutMe ? std::optional<Caller>(*caller) : api.accounts.Find(subject);
        if (!user) return Refuse(res, 404, "no such user");
        auto base = BaseAddress(api, req);
        if (!base) return Refuse(res, 400, "bad host");
        const int side = fields == kOwnFields ? kOwnPictureSide : kDefaultPictureSide;
        nlohmann::json reply{{"id", user->uid}};
        if (fields == kOwnFields) reply["name"] = user->name;
        reply["picture"] = {{"data", {{"url", PictureUrl(*base, user->uid, side)}}}};
        return ReplyJson(res, reply);
    }
    // From here on the subject is the caller, so the branches below use caller without looking at
    // subject again.
    if (!aboutMe) return Refuse(res, 400, "that query is only about yourself");
    if (fields == kFriendsFields) {
        nlohmann::json data = nlohmann::json::array();
        // There is no friend list to consult: every other account counts as a friend. SendRequest
        // follows the same rule when it checks recipients.
        for (const Caller& other : api.accounts.All()) {
            if (other.uid != caller->uid) data.push_back({{"id", other.uid}, {"name", other.name}});
        }
        return ReplyJson(res, {{"friends", {{"data", data}}}, {"id", caller->uid}});
    }
    if (fields == kInvitableFields) {
        // Every friend has an account here, so the friends to invite to the game are the same
        // friends; an invitation still reaches each of them as a request.
        auto base = BaseAddress(api, req);
        if (!base) return Refuse(res, 400, "bad host");
        nlohmann::json data = nlohmann::json::array();
        for (const Caller& other : api.accounts.All()) {
            if (other.uid == caller->uid) continue;
            data.push_back({{"id", other.uid},
                            {"name", other.name},
                            {"picture", {{"data", {{"url", PictureUrl(*base, other.uid, kDefaultPictureSide)}}}}}});
        }
        return ReplyJson(res, {{"invitable_friends", {{"data", data}}}, {"id", caller->uid}});
    }
    if (fields == kAppRequestsFields) {
        nlohmann::json reply{{"id", caller->uid}};
        auto data = PendingRequests(api.db, *caller);
        // With nothing pending the key is left out, so the reply holds just the id.
        if (!data.empty()) reply["apprequests"] = {{"data", std::move(data)}};
        return ReplyJson(res, reply);
    }
    Refuse(res, 400, "unknown query");
}

// Works out a size from the parameters, then sends either the image or a JSON description of it.
// It does not ask for a sign-in, so the addresses handed out by AnswerQuery work without a token.
void AnswerPicture(Api& api, const httplib::Request& req, httplib::Response& res) {
    int width = 0, height = 0;
    bool redirect = true;
    for (const auto& param : req.params) {
        const std::string& key = param.first;
        const std::string& value = param.second;
        if (key == "g") continue;
        if (key == "width" || key == "height") {
            // At most four characters keeps stoi within int; the range check then does the rest.
            // 2000 passes here and is refused below.
            if (!Digits(value) || value.size() > 4) return Refuse(res, 400, "bad size");
            const int side = std::stoi(value);
            if (side < 1 || side > kMaxPictureSide) return Refuse(res, 400, "bad size");
            (key == "width" ? width : height) = side;
        } else if (key == "type") {
            static const std::pair<const char*, int> kTypes[] = {
                {"small", 50}, {"normal", 100}, {"album", 50}, {"large", 200}, {"square", 50}};
            const auto* found =
                std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return value == t.first; });
            if (found == std::end(kTypes)) return Refuse(res, 400, "bad type");
            // A named type counts only while no side has been set: type=large alone gives 200 by
            // 200, but height=80 read before it stays.
            if (width == 0 && height == 0) width = height = found->second;
        } else if (key == "redirect") {
            if (value != "false" && value != "true" && value != "0" && value != "1")
                return Refuse(res, 400, "bad redirect");
            redirect = value == "true" || value == "1";
        } else {
            return Refuse(res, 400, "unknown parameter");
        }
    }
    // A missing side copies the other, and with neither both become 50. So height=80 gives 80 by
    // 80, and width=100 gives 100 by 100. Width must be settled first, because height then copies
    // it.
    if (width == 0) width = height == 0 ? kDefaultPictureSide : height;
    if (height == 0) height = width;
    const std::string uid = req.matches[1];
    auto user = api.accounts.Find(uid);
    if (!user) return Refuse(res, 404, "no such user");
    if (!redirect) {
        auto base = BaseAddress(api, req);
        if (!base) return Refuse(res, 400, "bad host");
        // Written out here because PictureUrl makes squares only, while these sides may differ.
        const std::string url = *base + api_routes::kGraph + uid + api_routes::kGraphPicture +
                                "?width=" + std::to_string(width) + "&height=" + std::to_string(height);
        return ReplyJson(res,
                         {{"data", {{"height", height}, {"is_silhouette", false}, {"url", url}, {"width", width}}}});
    }
    // With redirect left on, the image itself is sent with status 200, not a redirect to another
    // address.
    res.status = 200;
    res.set_content(AvatarPng(user->uid, user->name, width, height), "image/png");
}

// Lets a recipient remove one request. Sign-in comes first; a missing id then gives 404 and
// someone else's request 403.
void DeleteRequest(Api& api, const httplib::Request& req, httplib::Response& res) {
    auto caller = SignedIn(api, req, res);
    if (!caller) return;
    for (const auto& [key, value] : req.params) {
        if (key != "access_token") return Refuse(res, 400, "unknown parameter");
        // The social network's form names the token in the address; it must be the caller's own.
        auto named = api.accounts.UserOfToken(value);
        if (!named || named->uid != caller->uid) return Refuse(res, 401, "sign in first");
    }
    const std::string id = req.matches[1];
    // The lock is held from the lookup through the delete, so the row checked is the row removed.
    // The statements are declared after the lock and so are finalized before it is released.
    auto use = api.db.Lock();
    auto find = use.Prepare("SELECT recipient FROM app_requests WHERE id = ?");
    // The id stays text. SQLite converts it when comparing with the integer column, so a 20-digit
    // id simply finds nothing and no parsing here can overflow.
    find.Bind(1, id);
    if (!find.Step()) return Refuse(res, 404, "no such request");
    if (find.Text(0) != caller->uid) return Refuse(res, 403, "only its recipient deletes a request");
    use.Prepare("DELETE FROM app_requests WHERE id = ? AND recipient = ?").Bind(1, id).Bind(2, caller->uid).Run();
    ReplyJson(res, {{"success", true}});
}

// Stores one row per recipient. Everything is checked before the first write, so a refused call
// leaves the table as it was.
void SendRequest(Api& api, const httplib::Request& req, httplib::Response& res) {
    auto caller = SignedIn(api, req, res);
    if (!caller) return;
    auto body = JsonObjectBody(req, res);
    if (!body) return;
    // Stands in for an absent key, so message, data and title are optional and default to an empty
    // text. A key that is present but not a string is still refused. The lambda returns references
    // to this value or into body, so both must outlive its uses.
    const nlohmann::json empty = "";
    const auto field = [&](const char* key) -> const nlohmann::json& {
        auto it = body->find(key);
        return it == body->end() ? empty : *it;
    };
    if (!PlainText(field("message"), kMaxMessageBytes) || !PlainText(field("data"), kMaxDataBytes) ||
        !PlainText(field("title"), kMaxTitleBytes)) {
        return Refuse(res, 400, "message, data and title are short texts");
    }
    const auto to = body->find("to");
    // The limit applies to the list as sent, before duplicates are dropped: 51 copies of one id
    // are refused.
    if (to == body->end() || !to->is_array() || to->empty() || to->size() > kMaxRecipients) {
        return Refuse(res, 400, "to is a list of 1 to 50 user ids");
    }
    std::vector<std::string> recipients;
    std::set<std::string> seen;
    for (const auto& id : *to) {
        if (!id.is_string() || !Digits(id.get_ref<const std::string&>())) return Refuse(res, 400, "ids are digits");
        // Drops repeats but keeps the order sent: "5", "9", "5" becomes "5", "9". Without this,
        // one call could store several rows for the same recipient.
        if (seen.insert(id.get<std::string>()).second) recipients.push_back(id.get<std::string>());
    }
    // One bad id, or the caller's own, refuses the whole list.
    for (const auto& id : recipients) {
        if (id == caller->uid || !api.accounts.Find(id)) return Refuse(res, 403, "a recipient is not your friend");
    }

    const std::string message = field("message").get<std::string>(), data = field("data").get<std::string>(),
                      title = field("title").get<std::string>();
    // One transaction covers all recipients, so a failure part way leaves no rows behind. The body
    // must work through the Use it is given: taking the lock again on this thread would block on a
    // mutex it already holds.
    const auto first = api.db.Transaction([&](Database::Use& use) {
        std::int64_t firstId = 0;
        for (const auto& id : recipients) {
            use.Prepare(
                   "INSERT INTO app_requests (sender, recipient, message, data, title, created)"
                   " VALUES (?, ?, ?, ?, ?, ?)")
                .Bind(1, caller->uid)
                .Bind(2, id)
                .Bind(3, message)
                .Bind(4, data)
                .Bind(5, title)
                .Bind(6, NowSeconds())
                .Run();
            // Read straight after the insert, before another one changes it. Rowids start at 1, so
            // 0 can mean "not set yet".
            if (firstId == 0) firstId = use.LastInsertId();
            // Keeps the newest 20 rows for this sender and recipient. With 20 already waiting, the
            // insert makes 21 and the lowest id goes. The new row has the highest id, so it always
            // stays. Numbered parameters let the sender and recipient be bound once and used
            // twice.
            use.Prepare(
                   "DELETE FROM app_requests WHERE sender = ?1 AND recipient = ?2 AND id NOT IN"
                   " (SELECT id FROM app_requests WHERE sender = ?1 AND recipient = ?2 ORDER BY id DESC LIMIT ?3)")
                .Bind(1, caller->uid)
                .Bind(2, id)
                .Bind(3, kMaxPendingPerSender)
                .Run();
        }
        return firstId;
    });
    // One id stands for the whole call, that of the first recipient's row: rows 41, 42 and 43 are
    // answered with "41". The list returned is the one without repeats.
    ReplyJson(res, {{"request", std::to_string(first)}, {"to", recipients}});
}

}  // namespace

// Creates the table, then registers the routes. The handlers keep a reference to api, so it must
// outlive the server's use of them.
void MountGraph(Api& api) {
    {
        auto use = api.db.Lock();
        // AUTOINCREMENT never gives out a deleted request's id again, so an old id cannot come to
        // name a newer request. The index serves the lookup by recipient in id order.
        use.Exec(
            "CREATE TABLE IF NOT EXISTS app_requests ("
            " id INTEGER PRIMARY KEY AUTOINCREMENT, sender TEXT NOT NULL, recipient TEXT NOT NULL,"
            " message TEXT NOT NULL, data TEXT NOT NULL, title TEXT NOT NULL, created INTEGER NOT NULL);"
            "CREATE INDEX IF NOT EXISTS app_requests_recipient ON app_requests (recipient, id);");
    }
    // The group becomes matches[1] in the handlers, which rely on it being 1 to 20 digits.
    const std::string id = R"((\d{1,20}))";
    const std::string graph = api_routes::kGraph;
    // The only route that takes "me"; the picture and delete routes need a numeric id.
    api.http.Get(graph + R"((me|\d{1,20}))",
                 [&api](const httplib::Request& req, httplib::Response& res) { AnswerQuery(api, req, res); });
    api.http.Get(graph + id + api_routes::kGraphPicture,
                 [&api](const httplib::Request& req, httplib::Response& res) { AnswerPicture(api, req, res); });
    api.http.Delete(graph + id,
                    [&api](const httplib::Request& req, httplib::Response& res) { DeleteRequest(api, req, res); });
    api.http.Post(api_routes::kGraphAppRequests,
                  [&api](const httplib::Request& req, httplib::Response& res) { SendRequest(api, req, res); });
}

}  // namespace server::services
