/*
 * Serves versioned key-value datasets, a leaderboard and statistics table, a score list and the
 * operator's remote values over HTTP. Handlers with a JSON body check it first and then ask
 * IdentityOf who is calling, which ties stored rows to an account or a device. A client pulls the
 * records newer than a version it knows and pushes changes that name the version they were based
 * on, and a mismatch is refused so that it pulls again. Scores reads the kill counts that accounts
 * have pushed into their datasets. MountCloud creates the tables before it mounts the routes.
 */
#include "server/services/cloud.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "server/services/accounts.h"

namespace server::services {

namespace {

namespace routes = engine::services_api;

// The device key is 64 hex digits, which is 32 bytes.
constexpr std::size_t kDeviceKeyHex = 64;
constexpr std::size_t kMaxNameLength = 128;        ///< dataset names and record keys
constexpr std::size_t kMaxValueBytes = 64 * 1024;  ///< one record's value
// Limits one push as well as the records stored in a dataset over time.
constexpr std::size_t kMaxRecords = 1024;          ///< records in one dataset
constexpr std::size_t kMaxTableText = 64;
constexpr const char* kPlayerDataset = "PlayerDatabase";
constexpr const char* kKillsRecord = "kill";

constexpr const char* kLeaderboard = "leaderboard";
constexpr const char* kStatistics = "statistics";
constexpr const char* kRankIndex = "gametitle-kills-index";
// Compared as exact text with what the client sends and never run as SQL; Count has its own
// statement for it.
constexpr const char* kRankCondition = "gametitle = :v_hash and kills > :v_range";

// Carries a status and a reason out of the transaction in Push, where a plain return could not
// leave the lambda with a refusal, to the catch that writes the reply.
class Refused : public std::runtime_error {
public:
    Refused(int status, const std::string& why) : std::runtime_error(why), status(status) {}
    int status;
};

constexpr std::size_t kIdentityIdBytes = 16;

// Gives true for empty text, so callers check the length themselves. The unsigned char matters:
// isxdigit is undefined for negative values.
bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

/// Dataset names and record keys: 1 to 128 of letters, digits, '_', '.', ':' and '-'.
bool ValidName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == ':' || c == '-';
    });
}

// Reads a signed 64-bit number that must fill the whole text: "12" gives 12, while "12a", "+5" and
// "" give none. At most 19 characters are taken, a leading minus included. Nineteen nines pass the
// length test but overflow, and from_chars reports that as an error.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    if (text.empty() || text.size() > 19) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The identity a request proves: the account's when it carries a bearer token, else the
/// device's own. Refuses with 401 and gives none when it proves neither.
std::optional<std::string> IdentityOf(Api& api, const httplib::Request& req, httplib::Response& res) {
    std::string column, proof;
    // The presence of the header decides: a request with a bad token is refused by SignedIn and
    // does not fall back to its device key.
    if (req.has_header("Authorization")) {
        auto caller = SignedIn(api, req, res);
        if (!caller) return std::nullopt;
        column = "uid";
        proof = caller->uid;
    } else {
        const std::string key = req.get_header_value("Device-Key");
        if (key.size() != kDeviceKeyHex || !IsHex(key)) {
            Refuse(res, 401, "a device key or a sign-in is needed");
            return std::nullopt;
        }
        column = "device_digest";
        // The table holds a digest of the device key, not the key itself.
        proof = Sha256Hex(key);
    }
    // Lookup and insert share one lock, so two first requests with the same proof cannot both find
    // nothing and then collide on the UNIQUE column.
    auto use = api.db.Lock();
    // The column is one of the two literals set above, never text from the request; the proof
    // itself is bound.
    auto find = use.Prepare("SELECT id FROM identities WHERE " + column + " = ?");
    find.Bind(1, proof);
    if (find.Step()) return find.Text(0);
    const std::string id = RandomHex(kIdentityIdBytes);
    // First use creates the identity. The other proof column stays NULL, and SQLite lets many
    // NULLs stand in a UNIQUE column.
    use.Prepare("INSERT INTO identities (id, " + column + ", created) VALUES (?, ?, ?)")
        .Bind(1, id)
        .Bind(2, proof)
        .Bind(3, NowSeconds())
        .Run();
    return id;
}

std::optional<std::string> DatasetName(const nlohmann::json& body, httplib::Response& res) {
    const auto name = body.find("dataset");
    // The type is tested before get, which would throw on a value that is not a string.
    if (name == body.end() || !name->is_string() || !ValidName(name->get<std::string>())) {
        Refuse(res, 400, "a dataset name is needed");
        return std::nullopt;
    }
    return name->get<std::string>();
}

// A dataset that was never pushed has version 0, so the first push to it makes version 1.
std::int64_t DatasetVersion(Database::Use& use, const std::string& identity, const std::string& dataset) {
    auto st = use.Prepare("SELECT sync_count FROM datasets WHERE identity = ? AND name = ?");
    st.Bind(1, identity).Bind(2, dataset);
    return st.Step() ? st.Int(0) : 0;
}

void Pull(Api& api, const httplib::Request& req, httplib::Response& res) {
    auto body = JsonObjectBody(req, res);
    if (!body) return;
    auto dataset = DatasetName(*body, res);
    if (!dataset) return;
    const auto since = body->find("since");
    if (since == body->end() || !since->is_number_integer() || since->get<std::int64_t>() < 0) {
        return Refuse(res, 400, "since is a version");
    }
    // Asked for after the body is checked, so that a malformed request does not create an
    // identity.
    auto identity = IdentityOf(api, req, res);
    if (!identity) return;
    auto use = api.db.Lock();
    nlohmann::json records = nlohmann::json::array();
    // Sends what changed after "since". With records at versions 1, 2 and 3, a since of 2 returns
    // the last one alone, and 0 returns all, because stored versions start at 1.
    auto st = use.Prepare(
        "SELECT key, value, sync_count FROM dataset_records WHERE identity = ? AND dataset = ? AND sync_count > ?"
        " ORDER BY key");
    st.Bind(1, *identity).Bind(2, *dataset).Bind(3, since->get<std::int64_t>());
    while (st.Step()) records.push_back({{"key", st.Text(0)}, {"value", st.Text(1)}, {"syncCount", st.Int(2)}});
    // The version is read under the same lock as the records, so the client can use it as its next
    // "since" without missing a push that comes between.
    ReplyJson(res,
              {{"identity", *identity}, {"syncCount", DatasetVersion(use, *identity, *dataset)}, {"records", records}});
}

struct PushedRecord {
    std::string key, value;
    // The record's version as the client last saw it; 0 means that the client takes the key to be
    // new.
    std::int64_t basedOn = 0;
};

std::optional<std::vector<PushedRecord>> PushedRecords(const nlohmann::json& body, httplib::Response& res) {
    const auto records = body.find("records");
    if (records == body.end() || !records->is_array() || records->size() > kMaxRecords) {
        Refuse(res, 400, "records are needed");
        return std::nullopt;
    }
    std::vector<PushedRecord> out;
    for (const auto& r : *records) {
        // On a value that is not an object, find gives end(), so looking up the keys before the
        // is_object test does not throw.
        const auto key = r.find("key"), value = r.find("value"), count = r.find("syncCount");
        if (!r.is_object() || key == r.end() || value == r.end() || count == r.end() || !key->is_string() ||
            !value->is_string() || !count->is_number_integer() || !ValidName(key->get<std::string>()) ||
            value->get<std::string>().size() > kMaxValueBytes || count->get<std::int64_t>() < 0) {
            Refuse(res, 400, "a record is a key, a text value and the version it was based on");
            return std::nullopt;
        }
        const std::string k = key->get<std::string>();
        // A repeated key could not be applied: its first copy would raise the stored version, and
        // the second, based on the old one, would then conflict.
        if (std::any_of(out.begin(), out.end(), [&](const PushedRecord& p) { return p.key == k; })) {
            Refuse(res, 400, "a key is pushed twice");
            return std::nullopt;
        }
        out.push_back({k, value->get<std::string>(), count->get<std::int64_t>()});
    }
    return out;
}

void Push(Api& api, const httplib::Request& req, httplib::Response& res) {
    auto body = JsonObjectBody(req, res);
    if (!body) return;
    auto dataset = DatasetName(*body, res);
    if (!dataset) return;
    auto records = PushedRecords(*body, res);
    if (!records) return;
    auto identity = IdentityOf(api, req, res);
    if (!identity) return;
    try {
        const auto reply = api.db.Transaction([&](Database::Use& use) {
            // All records of one push get the same new version, one above the dataset's. A push
            // without records still raises it.
            const std::int64_t version = DatasetVersion(use, *identity, *dataset) + 1;
            nlohmann::json written = nlohmann::json::array();
            for (const PushedRecord& r : *records) {
                auto current = use.Prepare(
                    "SELECT sync_count FROM dataset_records WHERE identity = ? AND dataset = ? AND key = ?");
                current.Bind(1, *identity).Bind(2, *dataset).Bind(3, r.key);
                const bool known = current.Step();
                // The conflict test is made per key. In a dataset at version 4 whose "kill" is at
                // 3, a push of "kill" based on 3 is accepted and stored as 5, while one based on 2
                // gets 409. A key that is not stored counts as version 0.
                if ((known ? current.Int(0) : 0) != r.basedOn) throw Refused(409, "the dataset changed: pull first");
                if (!known) {
                    auto count = use.Prepare("SELECT COUNT(*) FROM dataset_records WHERE identity = ? AND dataset = ?");
                    count.Bind(1, *identity).Bind(2, *dataset);
                    // Only a new key can hit the limit; updating a known one adds no row. The
                    // count includes rows inserted earlier in this loop, so with 1023 stored, one
                    // new key fits and a second is refused.
                    if (count.Step() && count.Int(0) >= static_cast<std::int64_t>(kMaxRecords)) {
                        throw Refused(413, "the dataset is full");
                    }
                }
                use.Prepare(
                       "INSERT INTO dataset_records (identity, dataset, key, value, sync_count) VALUES (?, ?, ?, ?, ?)"
                       " ON CONFLICT (identity, dataset, key) DO UPDATE SET value = excluded.value,"
                       " sync_count = excluded.sync_count")
                    .Bind(1, *identity)
                    .Bind(2, *dataset)
                    .Bind(3, r.key)
                    .Bind(4, r.value)
                    .Bind(5, version)
                    .Run();
                written.push_back({{"key", r.key}, {"syncCount", version}});
            }
            // Sets the dataset's version to the one its records just received, which the next push
            // builds on.
            use.Prepare(
                   "INSERT INTO datasets (identity, name, sync_count) VALUES (?, ?, ?)"
                   " ON CONFLICT (identity, name) DO UPDATE SET sync_count = excluded.sync_count")
                .Bind(1, *identity)
                .Bind(2, *dataset)
                .Bind(3, version)
                .Run();
            return nlohmann::json{{"syncCount", version}, {"records", written}};
        });
        // The reply is written after the transaction has returned, so a client is not told of
        // versions that were still pending.
        ReplyJson(res, reply);
    } catch (const Refused& refused) {
        Refuse(res, refused.status, refused.what());
    }
}

/// One typed attribute, {"S": text} or {"N": whole number}.
struct Attribute {
    // True for "N", false for "S"; the value stays text in both cases.
    bool number = false;
    std::string text;
};

std::optional<Attribute> AttributeOf(const nlohmann::json& value) {
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    const auto it = value.begin();
    const std::string& type = it.key();
    if (!it->is_string() || it->get<std::string>().size() > kMaxTableText) return std::nullopt;
    if (type != "S" && type != "N") return std::nullopt;
    Attribute a{type == "N", it->get<std::string>()};
    // An N attribute is known to parse from here on, which is why callers dereference WholeNumber
    // on it without a test. {"N": "5"} passes, while {"N": 5} is refused because the value must be
    // a string.
    if (a.number && !WholeNumber(a.text)) return std::nullopt;
    return a;
}

/// The item's attributes of the given names and types, exactly those; none when it differs.
std::optional<std::map<std::string, Attribute>> ItemOf(const nlohmann::json& item,
                                                       const std::vector<std::pair<std::string, bool>>& schema) {
    // Equal sizes, together with every schema name being found below, mean that the item has no
    // extra attribute.
    if (!item.is_object() || item.size() != schema.size()) return std::nullopt;
    std::map<std::string, Attribute> out;
    for (const auto& [name, number] : schema) {
        const auto value = item.find(name);
        if (value == item.end()) return std::nullopt;
        auto a = AttributeOf(*value);
        if (!a || a->number != number) return std::nullopt;
        out[name] = *a;
    }
    return out;
}

// Narrower than ValidName: letters, digits and '-' only, up to 64 characters.
bool ValidDeviceId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxTableText &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

void PutItem(Api& api, const httplib::Request& req, httplib::Response& res) {
    auto body = JsonObjectBody(req, res);
    if (!body) return;
    const auto table = body->find("table"), item = body->find("item");
    if (table == body->end() || item == body->end() || !table->is_string()) {
        return Refuse(res, 400, "a table and an item are needed");
    }
    const std::string name = table->get<std::string>();
    if (name == kLeaderboard) {
        auto a = ItemOf(*item, {{"uid", false}, {"gametitle", false}, {"kills", true}});
        // The item is checked completely before an identity is looked up, as in Pull and Push.
        if (!a || !ValidDeviceId((*a)["uid"].text))
            return Refuse(res, 400, "a leaderboard item is uid, gametitle, kills");
        auto owner = IdentityOf(api, req, res);
        if (!owner) return;
        const std::int64_t kills = *WholeNumber((*a)["kills"].text);
        auto use = api.db.Lock();
        // The device that made an entry alone may replace it.
        auto st = use.Prepare(
            "INSERT INTO leaderboard (uid, gametitle, kills, owner) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (uid) DO UPDATE SET gametitle = excluded.gametitle, kills = excluded.kills"
            " WHERE leaderboard.owner = excluded.owner");
        st.Bind(1, (*a)["uid"].text).Bind(2, (*a)["gametitle"].text).Bind(3, kills).Bind(4, *owner).Run();
        // When the entry belongs to another identity, the WHERE of the upsert skips the update and
        // no row changes. The count must be read under the same lock, before another statement
        // runs. An owner's own entry is replaced even by a lower kill count.
        if (use.Changes() == 0) return Refuse(res, 403, "that entry is another device's");
        return ReplyText(res, "success");
    }
    if (name == kStatistics) {
        auto a = ItemOf(*item, {{"uid", false},
                                {"round", true},
                                {"kills", true},
                                {"cash", true},
                                {"gold", true},
                                {"diamond", true},
                                {"level", true},
                                {"gun", false}});
        if (!a || !ValidDeviceId((*a)["uid"].text)) return Refuse(res, 400, "a statistics item has eight attributes");
        auto owner = IdentityOf(api, req, res);
        if (!owner) return;
        auto use = api.db.Lock();
        // Adds a row with each call: uid is not unique in this table, so a device builds up a
        // series instead of replacing its last entry.
        use.Prepare(
               "INSERT INTO statistics (uid, round, kills, cash, gold, diamond, level, gun, owner, added)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, (*a)["uid"].text)
            .Bind(2, *WholeNumber((*a)["round"].text))
            .Bind(3, *WholeNumber((*a)["kills"].text))
            .Bind(4, *WholeNumber((*a)["cash"].text))
            .Bind(5, *WholeNumber((*a)["gold"].text))
            .Bind(6, *WholeNumber((*a)["diamond"].text))
            .Bind(7, *WholeNumber((*a)["level"].text))
            .Bind(8, (*a)["gun"].text)
            .Bind(9, *owner)
            .Bind(10, NowSeconds())
            .Run();
        return ReplyText(res, "success");
    }
    Refuse(res, 400, "no such table");
}

void Count(Api& api, const httplib::Request& req, httplib::Response& res) {
    auto body = JsonObjectBody(req, res);
    if (!body) return;
    // Only the rank query is answered: the table's other items stay unread.
    const nlohmann::json& b = *body;
    // Each field is compared as it is: one of another type is simply not the text asked for.
    const auto is = [&b](const char* key, std::string_view text) {
        const auto it = b.find(key);
        // The is_string test must come first, since get_ref throws for a value of another type.
        return it != b.end() && it->is_string() && it->get_ref<const std::string&>() == text;
    };
    const auto values = b.find("values");
    if (!is("table", kLeaderboard) || !is("index", kRankIndex) || !is("condition", kRankCondition) ||
        !is("select", "COUNT") || values == b.end() || !values->is_object() || values->size() != 2 ||
        !values->contains(":v_hash") || !values->contains(":v_range")) {
        return Refuse(res, 400, "only the rank query is answered");
    }
    // Both keys are known to exist by now; operator[] on a const json object must not be used with
    // a missing key.
    auto hash = AttributeOf((*values)[":v_hash"]), range = AttributeOf((*values)[":v_range"]);
    if (!hash || hash->number || !range || !range->number) return Refuse(res, 400, "v_hash is S and v_range is N");
    // The caller must prove an identity, but the result does not depend on which one it is.
    if (!IdentityOf(api, req, res)) return;
    auto use = api.db.Lock();
    // Counts strictly higher scores: with kills of 10, 20 and 30 and a range of 20, the answer is
    // 1.
    auto st = use.Prepare("SELECT COUNT(*) FROM leaderboard WHERE gametitle = ? AND kills > ?");
    st.Bind(1, hash->text).Bind(2, *WholeNumber(range->text));
    st.Step();
    ReplyJson(res, {{"count", st.Int(0)}});
}

void Scores(Api& api, const httplib::Request& req, httplib::Response& res) {
    // Needs an account sign-in; a device key is not enough here.
    if (!SignedIn(api, req, res)) return;
    struct Score {
        std::string uid, name;
        std::int64_t kills;
    };
    std::vector<Score> scores;
    {
        auto use = api.db.Lock();
        // Every account on the server is every other's friend.
        auto st = use.Prepare(
            "SELECT a.uid, a.name, r.value FROM accounts a JOIN identities i ON i.uid = a.uid"
            " JOIN dataset_records r ON r.identity = i.id AND r.dataset = ? AND r.key = ?"
            " ORDER BY a.created, a.rowid");
        st.Bind(1, kPlayerDataset).Bind(2, kKillsRecord);
        while (st.Step()) {
            // The value is whatever text the client pushed, so an entry that is not a whole number
            // is left out of the list.
            if (auto kills = WholeNumber(st.Text(2))) scores.push_back({st.Text(0), st.Text(1), *kills});
        }
    }
    // Sorted here and not in SQL because the stored value is text, which would put "9" above "10".
    // The stable sort keeps the query's order among equal scores, so the older account comes
    // first.
    std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.kills > b.kills; });
    nlohmann::json data = nlohmann::json::array();
    for (const Score& s : scores) data.push_back({{"user", {{"id", s.uid}, {"name", s.name}}}, {"score", s.kills}});
    ReplyJson(res, {{"data", data}});
}

/// A remote value as text: strings as they are, numbers and flags written out; none for the rest.
std::optional<std::string> RemoteText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return value.dump();
    // Null, arrays and objects have no text form here, and Current drops such keys.
    return std::nullopt;
}

}  // namespace

// Returns a copy of the values, made under the mutex, since requests may run on several threads.
// The file is read again only when its time or size differs from the last read.
nlohmann::json RemoteValuesFile::Current() {
    std::lock_guard lock(mutex_);
    // Without a configured file the values stay as they are.
    if (file_.empty()) return values_;
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(file_, ec);
    if (ec) {
        // The operator removed the file: no values any longer.
        values_ = nlohmann::json::object();
        // Forgetting the last read makes a file that comes back be read again, even with its old
        // time and size.
        readAt_.reset();
        return values_;
    }
    const auto size = std::filesystem::file_size(file_, ec);
    if (readAt_ && *readAt_ == stamp && readSize_ == size) return values_;
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    // Remembered before the content is judged, so a broken file is parsed once and not again on
    // each request until it changes.
    readAt_ = stamp;
    readSize_ = size;
    if (parsed.is_discarded() || !parsed.is_object()) return values_;  // the last good values stay
    // Built from nothing, so keys removed from the file disappear. {"a": 1, "b": true, "c": null}
    // becomes a = "1" and b = "true", without c.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : parsed.items()) {
        if (auto text = RemoteText(value)) values[key] = *text;
    }
    values_ = std::move(values);
    return values_;
}

void MountCloud(Api& api) {
    {
        // The lock is released at the end of this block, before the routes are mounted. The index
        // on gametitle and kills fits the query in Count.
        auto use = api.db.Lock();
        use.Exec(
            "CREATE TABLE IF NOT EXISTS identities ("
            " id TEXT PRIMARY KEY, device_digest TEXT UNIQUE, uid TEXT UNIQUE, created INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS datasets ("
            " identity TEXT NOT NULL, name TEXT NOT NULL, sync_count INTEGER NOT NULL, PRIMARY KEY (identity, name));"
            "CREATE TABLE IF NOT EXISTS dataset_records ("
            " identity TEXT NOT NULL, dataset TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
            " sync_count INTEGER NOT NULL, PRIMARY KEY (identity, dataset, key));"
            "CREATE TABLE IF NOT EXISTS leaderboard ("
            " uid TEXT PRIMARY KEY, gametitle TEXT NOT NULL, kills INTEGER NOT NULL, owner TEXT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS leaderboard_gametitle_kills ON leaderboard (gametitle, kills);"
            "CREATE TABLE IF NOT EXISTS statistics ("
            " id INTEGER PRIMARY KEY, uid TEXT NOT NULL, round INTEGER NOT NULL, kills INTEGER NOT NULL,"
            " cash INTEGER NOT NULL, gold INTEGER NOT NULL, diamond INTEGER NOT NULL, level INTEGER NOT NULL,"
            " gun TEXT NOT NULL, owner TEXT NOT NULL, added INTEGER NOT NULL);");
    }
    // Shared ownership keeps the cache alive after this function returns, since the route's lambda
    // holds a copy of the pointer.
    auto remote = std::make_shared<RemoteValuesFile>(api.settings.remoteConfigFile);

    api.http.Post(routes::kSyncIdentity, [&api](const httplib::Request& req, httplib::Response& res) {
        // Gives the caller's identity, creating it on first use; when none is proved, IdentityOf
        // has already written the refusal.
        if (auto identity = IdentityOf(api, req, res)) ReplyJson(res, {{"identity", *identity}});
    });
    api.http.Post(routes::kSyncPull,
                  [&api](const httplib::Request& req, httplib::Response& res) { Pull(api, req, res); });
    api.http.Post(routes::kSyncPush,
                  [&api](const httplib::Request& req, httplib::Response& res) { Push(api, req, res); });
    api.http.Post(routes::kTablePut,
                  [&api](const httplib::Request& req, httplib::Response& res) { PutItem(api, req, res); });
    api.http.Post(routes::kTableCount,
                  [&api](const httplib::Request& req, httplib::Response& res) { Count(api, req, res); });
    api.http.Get(routes::kRemoteConfig,
                 [remote](const httplib::Request&, httplib::Response& res) { ReplyJson(res, remote->Current()); });
    api.http.Get(routes::kAppScores,
                 [&api](const httplib::Request& req, httplib::Response& res) { Scores(api, req, res); });
}

}  // namespace server::services
