/*
 * Stores push messages in two tables, one of devices and one of queued messages, and serves them
 * over HTTP. A message row carries a token once it has a device to go to, or only a user id while
 * it waits, and binding a device turns the waiting rows into token rows. Messages enter through
 * the invite and send routes and leave in two steps: a poll hands out rows without deleting them,
 * and the `after` of a later poll deletes them. The bind, unbind and poll routes first make the
 * device prove itself with token and secret.
 */
#include "server/services/push.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "server/services/accounts.h"

namespace server::services {

namespace {

namespace api_routes = engine::services_api;

// Written as hex this is 64 characters, which is why the routes read token, secret and to with a
// limit of 64.
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kMessagesPerPoll = 50;
constexpr std::size_t kMaxInvitees = 50;
constexpr std::size_t kMaxInviteText = 200;
constexpr std::size_t kMaxIdDigits = 20;

std::string RandomKey() { return RandomHex(kKeyBytes); }

// An array of [key, value] arrays keeps the sender's order and any repeated key, which a JSON
// object would not: {{"uid", "7"}} becomes [["uid","7"]]. Starting from array() makes empty data
// come out as [].
std::string Encode(const PushData& data) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& [key, value] : data) pairs.push_back({key, value});
    return pairs.dump();
}

// Reads only what Encode wrote. Malformed text or a pair with fewer than two parts throws, so a
// change to the stored form must still read rows queued before it.
PushData Decode(const std::string& text) {
    PushData data;
    for (const auto& pair : nlohmann::json::parse(text)) data.emplace_back(pair.at(0), pair.at(1));
    return data;
}

bool Digits(std::string_view text) {
    // isdigit is undefined for negative values, hence the unsigned char in the predicate.
    return !text.empty() && text.size() <= kMaxIdDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A text field of a JSON body, when it is one and not longer than `limit` bytes.
std::optional<std::string> TextField(const nlohmann::json& body, const char* key, std::size_t limit) {
    // find gives end() on a JSON value that is not an object, so such a value counts as lacking
    // the field.
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    auto text = it->get<std::string>();
    // Too long gives the same answer as missing, so callers refuse both with one message. The text
    // is never cut short.
    if (text.size() > limit) return std::nullopt;
    return text;
}

// The device that a body names by token and secret; refuses and gives none otherwise.
std::optional<std::string> ProvenDevice(PushQueue& push, const nlohmann::json& body, httplib::Response& res) {
    const auto token = TextField(body, "token", 64), secret = TextField(body, "secret", 64);
    // The form is checked before the store is asked. Malformed keys get 400, while an unknown
    // token and a wrong secret get the same 403. On none the response is already filled, so the
    // caller just returns.
    if (!token || !secret || !PushQueue::ValidKey(*token) || !PushQueue::ValidKey(*secret)) {
        Refuse(res, 400, "token and secret are needed");
        return std::nullopt;
    }
    if (!push.Proves(*token, *secret)) {
        Refuse(res, 403, "not this device");
        return std::nullopt;
    }
    return token;
}

// Empty parts are kept: "7,,8" gives "7", "" and "8", and an empty text gives one empty part. The
// invite route relies on this, since Digits then refuses the whole list.
std::vector<std::string> SplitIds(std::string_view joined) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    // With `<=` a trailing comma still yields its last, empty part: for "7," start becomes 2,
    // equal to the size, and one more round adds "".
    while (start <= joined.size()) {
        const auto comma = joined.find(',', start);
        const auto end = comma == std::string_view::npos ? joined.size() : comma;
        ids.emplace_back(joined.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ids;
}

}  // namespace

PushQueue::PushQueue(Database& db) : db_(db) {
    // sodium_init gives 1 when the library is already running, so only a negative result is a
    // failure and several queues can be made.
    if (sodium_init() < 0) throw DatabaseError("the key library cannot start");
    auto use = db_.Lock();
    // AUTOINCREMENT matters to Take: without it SQLite could give a new message the id of a
    // deleted one, and a device that had already acknowledged that id would have the new message
    // deleted unseen. The last index covers just the waiting rows that Bind looks for.
    use.Exec(
        "CREATE TABLE IF NOT EXISTS push_devices ("
        " token TEXT PRIMARY KEY, secret_digest TEXT NOT NULL, uid TEXT, created INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS push_devices_uid ON push_devices(uid);"
        // A message has a token, or (while its user has no device) a user id alone.
        "CREATE TABLE IF NOT EXISTS push_messages ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT, uid TEXT, data TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS push_messages_token ON push_messages(token, id);"
        "CREATE INDEX IF NOT EXISTS push_messages_uid ON push_messages(uid) WHERE token IS NULL;");
}

bool PushQueue::ValidKey(std::string_view text) {
    return text.size() == kKeyBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

PushQueue::Address PushQueue::Register() {
    // Token and secret are drawn independently, so knowing the token tells nothing of the secret.
    // The caller gets the one plain copy of the secret; the row keeps its digest and has no user
    // until Bind.
    Address address{RandomKey(), RandomKey()};
    auto use = db_.Lock();
    use.Prepare("INSERT INTO push_devices (token, secret_digest, uid, created) VALUES (?, ?, NULL, ?)")
        .Bind(1, address.token)
        .Bind(2, Sha256Hex(address.secret))
        .Bind(3, NowSeconds())
        .Run();
    return address;
}

bool PushQueue::Proves(std::string_view token, std::string_view secret) {
    auto use = db_.Lock();
    auto st = use.Prepare("SELECT secret_digest FROM push_devices WHERE token = ?");
    st.Bind(1, token);
    if (!st.Step()) return false;
    const std::string stored = st.Text(0), given = Sha256Hex(secret);
    // The sizes must be equal first, because sodium_memcmp reads the same number of bytes from
    // both. It takes the same time wherever they differ.
    return stored.size() == given.size() && sodium_memcmp(stored.data(), given.data(), given.size()) == 0;
}

std::optional<std::string> PushQueue::OwnerOf(std::string_view token) {
    auto use = db_.Lock();
    auto st = use.Prepare("SELECT uid FROM push_devices WHERE token = ?");
    st.Bind(1, token);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// One transaction joins the new owner and the waiting messages. The first device bound takes them
// all, as they then have a token and a second device finds none. Messages already queued for this
// token stay with it, even when the account changes. The token must be known: the second update
// does not check that it exists.
void PushQueue::Bind(std::string_view token, std::string_view uid) {
    db_.Transaction([&](Database::Use& use) {
        use.Prepare("UPDATE push_devices SET uid = ? WHERE token = ?").Bind(1, uid).Bind(2, token).Run();
        use.Prepare("UPDATE push_messages SET token = ? WHERE token IS NULL AND uid = ?")
            .Bind(1, token)
            .Bind(2, uid)
            .Run();
    });
}

void PushQueue::Unbind(std::string_view token, std::optional<std::string_view> uid) {
    auto use = db_.Lock();
    if (uid) {
        // The extra condition leaves the device alone when it has meanwhile been bound to another
        // account. In both branches only the binding goes; messages already queued for the token
        // can still be polled.
        use.Prepare("UPDATE push_devices SET uid = NULL WHERE token = ? AND uid = ?")
            .Bind(1, token)
            .Bind(2, *uid)
            .Run();
    } else {
        use.Prepare("UPDATE push_devices SET uid = NULL WHERE token = ?").Bind(1, token).Run();
    }
}

// Does not check that the token is registered; the send route asks OwnerOf first.
void PushQueue::ToToken(std::string_view token, const PushData& data) {
    auto use = db_.Lock();
    use.Prepare("INSERT INTO push_messages (token, uid, data) VALUES (?, NULL, ?)")
        .Bind(1, token)
        .Bind(2, Encode(data))
        .Run();
}

void PushQueue::ToUser(std::string_view uid, const PushData& data) {
    const std::string text = Encode(data);
    db_.Transaction([&](Database::Use& use) {
        // One row for each bound device, each with its own id, so two devices acknowledge their
        // copies separately.
        use.Prepare("INSERT INTO push_messages (token, uid, data) SELECT token, uid, ? FROM push_devices WHERE uid = ?")
            .Bind(1, text)
            .Bind(2, uid)
            .Run();
        // No row inserted means no device is bound, so one row waits under the user id for Bind.
        // Being in the same transaction, no binding can come between the two statements and leave
        // the message waiting.
        if (use.Changes() == 0) {
            use.Prepare("INSERT INTO push_messages (token, uid, data) VALUES (NULL, ?, ?)")
                .Bind(1, uid)
                .Bind(2, text)
                .Run();
        }
    });
}

std::size_t PushQueue::ToFriendsOf(Accounts& accounts, std::string_view senderUid,
                                   const std::vector<std::string>& recipients, const PushData& data) {
    std::set<std::string, std::less<>> reached;
    for (const auto& id : recipients) {
        // With sender "1" and recipients "1", "2", "2" and "9", where "9" is unknown, only "2"
        // gets a message and the result is 1. Each ToUser is a transaction of its own, so an
        // exception midway leaves the earlier messages queued.
        if (id == senderUid || reached.contains(id) || !accounts.Find(id)) continue;
        ToUser(id, data);
        reached.insert(id);
    }
    return reached.size();
}

std::vector<PushQueue::Message> PushQueue::Take(std::string_view token, std::int64_t after) {
    return db_.Transaction([&](Database::Use& use) {
        // With ids 3, 5 and 8 queued, an `after` of 5 deletes 3 and 5 and gives 8. Since 8 stays
        // stored until a later call names it, a lost reply is simply repeated. An `after` beyond
        // the newest id empties the token's queue.
        use.Prepare("DELETE FROM push_messages WHERE token = ? AND id <= ?").Bind(1, token).Bind(2, after).Run();
        // Needs no condition on `after`, as the delete has removed those rows. A longer queue
        // takes several polls: 120 messages come as 50, 50 and 20.
        auto st = use.Prepare("SELECT id, data FROM push_messages WHERE token = ? ORDER BY id LIMIT ?");
        st.Bind(1, token).Bind(2, static_cast<std::int64_t>(kMessagesPerPoll));
        std::vector<Message> messages;
        while (st.Step()) messages.push_back({st.Int(0), Decode(st.Text(1))});
        return messages;
    });
}

std::optional<std::string> UidOfName(Database& db, std::string_view name) {
    auto use = db.Lock();
    // The query names no collation, so whether case counts is settled by the declaration of the
    // name column.
    auto st = use.Prepare("SELECT uid FROM accounts WHERE name = ?");
    st.Bind(1, name);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

void MountPush(Api& api) {
    // Each handler holds a share of the queue, which lives as long as the routes do. The Api is
    // captured by reference and must outlive their use.
    auto push = std::make_shared<PushQueue>(api.db);
    api.http.Post(api_routes::kPushRegister, [push](const httplib::Request&, httplib::Response& res) {
        const auto address = push->Register();
        ReplyJson(res, {{"token", address.token}, {"secret", address.secret}});
    });
    api.http.Post(api_routes::kPushBind, [&api, push](const httplib::Request& req, httplib::Response& res) {
        auto caller = SignedIn(api, req, res);
        if (!caller) return;
        auto body = JsonObjectBody(req, res);
        if (!body) return;
        // Binding needs both proofs: the sign-in says which account, the secret says which device.
        // A token alone, which others may know, is not enough.
        auto token = ProvenDevice(*push, *body, res);
        if (!token) return;
        push->Bind(*token, caller->uid);
        ReplyText(res, "success");
    });
    api.http.Post(api_routes::kPushUnbind, [push](const httplib::Request& req, httplib::Response& res) {
        auto body = JsonObjectBody(req, res);
        if (!body) return;
        // No sign-in is asked here, so a device can unbind itself after its session has ended.
        auto token = ProvenDevice(*push, *body, res);
        if (!token) return;
        push->Unbind(*token);
        ReplyText(res, "success");
    });
    api.http.Post(api_routes::kPushPoll, [push](const httplib::Request& req, httplib::Response& res) {
        auto body = JsonObjectBody(req, res);
        if (!body) return;
        const auto after = body->find("after");
        // Only whole JSON numbers pass; "5" and 5.0 are refused.
        if (after == body->end() || !after->is_number_integer()) return Refuse(res, 400, "after is needed");
        auto token = ProvenDevice(*push, *body, res);
        if (!token) return;
        nlohmann::json messages = nlohmann::json::array();
        for (const auto& m : push->Take(*token, after->get<std::int64_t>())) {
            nlohmann::json pairs = nlohmann::json::array();
            for (const auto& [key, value] : m.data) pairs.push_back({key, value});
            messages.push_back({{"id", m.id}, {"data", pairs}});
        }
        ReplyJson(res, {{"messages", messages}});
    });
    api.http.Post(api_routes::kPushInvite, [&api, push](const httplib::Request& req, httplib::Response& res) {
        auto caller = SignedIn(api, req, res);
        if (!caller) return;
        auto body = JsonObjectBody(req, res);
        if (!body) return;
        // Room for 50 ids of 20 digits with their commas: 50 * 21 = 1050 bytes.
        const auto uids = TextField(*body, "uids", kMaxInvitees * (kMaxIdDigits + 1));
        const auto data = TextField(*body, "data", kMaxInviteText);
        const auto uname = TextField(*body, "uname", kMaxInviteText);
        if (!uids || !data || !uname || data->empty() || !TextField(*body, "title", kMaxInviteText) ||
            !TextField(*body, "body", kMaxInviteText)) {
            return Refuse(res, 400, "uids, uname, data, title and body are needed");
        }
        const auto ids = SplitIds(*uids);
        // The count needs its own check, since the byte limit alone would let through some 525
        // one-digit ids. One bad id refuses the list before anything is queued.
        if (ids.size() > kMaxInvitees ||
            !std::all_of(ids.begin(), ids.end(), [](const auto& id) { return Digits(id); })) {
            return Refuse(res, 400, "uids are ids joined by commas");
        }
        // The sender is the signed-in account: the invitation carries its own name, whatever
        // the body says, so that nobody invites in another player's name.
        push->ToFriendsOf(api.accounts, caller->uid, ids, {{"roomregion", *data}, {"username", caller->name}});
        // The answer is the same however many were reached, so it does not tell the sender which
        // ids exist.
        ReplyText(res, "success");
    });
    api.http.Post(api_routes::kPushSend, [&api, push](const httplib::Request& req, httplib::Response& res) {
        const std::string& serverKey = api.settings.pushServerKey;
        const std::string authorization = req.get_header_value("Authorization");
        constexpr std::string_view kKeyPrefix = "key=";
        // Without the prefix the view starts at the end and is empty, which the size check below
        // refuses. It points into `authorization`, which must stay alive.
        const std::string_view given =
            std::string_view(authorization)
                .substr(authorization.starts_with(kKeyPrefix) ? kKeyPrefix.size() : authorization.size());
        // An unset server key closes the route; without this test an empty given key would match
        // it.
        if (serverKey.empty() || given.size() != serverKey.size() ||
            sodium_memcmp(given.data(), serverKey.data(), serverKey.size()) != 0) {
            return Refuse(res, 401, "wrong server key");
        }
        if (!req.get_header_value("Sender").starts_with("id=")) return Refuse(res, 400, "the sender is needed");
        auto body = JsonObjectBody(req, res);
        if (!body) return;
        const auto to = TextField(*body, "to", 64);
        const auto data = body->find("data");
        if (!to || !PushQueue::ValidKey(*to) || data == body->end() || !data->is_object()) {
            return Refuse(res, 400, "to and data are needed");
        }
        // Both must be JSON strings of digits, so a bare number is refused. Other fields of data
        // are not passed on.
        const auto uid = TextField(*data, "uid", kMaxIdDigits), handshake = TextField(*data, "handshakenumber", 10);
        if (!uid || !handshake || !Digits(*uid) || !Digits(*handshake)) {
            return Refuse(res, 400, "data holds uid and handshakenumber");
        }
        // Answered with status 200, the failure being in the body. A registered token that is
        // bound to no account passes.
        if (!push->OwnerOf(*to)) return ReplyJson(res, {{"failure", 1}, {"error", "NotRegistered"}});
        push->ToToken(*to, {{"uid", *uid}, {"handshakenumber", *handshake}});
        ReplyJson(res, {{"success", 1}});
    });
}

}  // namespace server::services
