/*
 * Keeps player accounts and sign-in sessions in two database tables and serves sign-in, sign-out
 * and token checks over HTTP. SignIn either checks an existing account or creates one, then stores
 * the digest of a fresh token; UserOfToken later finds the caller through the same digest. The
 * store's lock is taken for the queries and let go while a password is hashed, so the row read
 * before a hash may be out of date after it. Attempt counts live in memory under their own mutex
 * and end with the object.
 */
#include "server/services/accounts.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace server::services {

namespace {

// A window runs from a key's first counted attempt, not from the clock's minute: one opened at
// 0:30 keeps its count until just after 1:30.
constexpr auto kAttemptWindow = std::chrono::minutes(1);
// Up to this many keys, stale entries stay in the map and are restarted in place when their key
// comes back; above it, TakeAttempt sweeps out the expired ones first.
constexpr std::size_t kMaxRememberedAttempts = 100000;
// Must not exceed kMaxIdDigits (20), or Digits would turn away the ids made here.
constexpr std::size_t kUidDigits = 15;

// Attempt keys must fold case as the NOCASE name column does: otherwise "Bob" and "bob" would be
// one account with two separate counts. The lambda takes unsigned char because std::tolower is
// undefined for negative values other than EOF.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Travels as 64 hexadecimal characters, which must stay within the 128 that UserOfToken accepts.
constexpr std::size_t kTokenBytes = 32;

// A user id as the social network has them: digits only, never starting with 0.
std::string NewUid() {
    // randombytes_uniform(9) gives 0 to 8, hence '1' to '9'; the loop then adds 14 digits drawn
    // from 0 to 9.
    std::string uid(1, static_cast<char>('1' + randombytes_uniform(9)));
    while (uid.size() < kUidDigits) uid += static_cast<char>('0' + randombytes_uniform(10));
    return uid;
}

}  // namespace

// Both references are kept, so the database and the settings must outlive this object.
Accounts::Accounts(Database& db, const ServicesSettings& settings) : db_(db), settings_(settings) {
    // sodium_init returns 1 when the library was already started, so only a negative result is a
    // failure.
    if (sodium_init() < 0) throw DatabaseError("the password library cannot start");
    auto use = db_.Lock();
    // NOCASE on the name column governs both the UNIQUE rule and the lookup in SignIn, so "Bob"
    // and "bob" cannot both exist. It folds ASCII letters only.
    use.Exec(
        "CREATE TABLE IF NOT EXISTS accounts ("
        " uid TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " password_hash TEXT NOT NULL, created INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS sessions ("
        " token_digest TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts(uid), expires INTEGER NOT NULL);");
}

bool Accounts::ValidName(std::string_view name) {
    // The length is tested first, because front() and back() are undefined on an empty name.
    if (name.size() < 3 || name.size() > 20 || name.front() == ' ' || name.back() == ' ') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == ' ' || c == '_' || c == '-' || c == '.'; });
}

bool Accounts::TakeAttempt(const std::vector<std::string>& keys) {
    std::lock_guard lock(attemptsMutex_);
    const auto now = std::chrono::steady_clock::now();
    // Windows that have passed are forgotten, so that a spread of names and addresses cannot fill memory.
    if (attempts_.size() > kMaxRememberedAttempts) {
        std::erase_if(attempts_, [now](const auto& entry) { return now - entry.second.windowStart > kAttemptWindow; });
    }
    // This pass only reads. With a limit of 10, a name at 3 and an address at 10, the request is
    // refused and the name stays at 3.
    for (const auto& key : keys) {
        const auto it = attempts_.find(key);
        if (it != attempts_.end() && now - it->second.windowStart <= kAttemptWindow &&
            it->second.count >= settings_.signInAttemptsPerMinute) {
            return false;
        }
    }
    for (const auto& key : keys) {
        auto& a = attempts_[key];
        // A key just added by operator[] has count 0, which starts its window now. The same test
        // restarts a window whose attempts were all given back.
        if (a.count == 0 || now - a.windowStart > kAttemptWindow) a = {now, 0};
        ++a.count;
    }
    return true;
}

// The entry may have been swept out while the password was being hashed, so it is looked up
// without being created, and the count never drops below zero.
void Accounts::GiveBackAttempt(const std::vector<std::string>& keys) {
    std::lock_guard lock(attemptsMutex_);
    for (const auto& key : keys) {
        const auto it = attempts_.find(key);
        if (it != attempts_.end() && it->second.count > 0) --it->second.count;
    }
}

// Callers must read the status before anything else: with Throttled or WrongPassword the user may
// already be filled in from the stored row, while the token stays empty.
Accounts::SignInResult Accounts::SignIn(std::string_view name, std::string_view password, std::string_view address) {
    SignInResult result;
    if (!ValidName(name)) {
        result.status = Status::BadName;
        return result;
    }
    // Both checks of form come before any counting, so a malformed request uses up no attempt.
    if (password.size() < 6 || password.size() > 128) {
        result.status = Status::BadPassword;
        return result;
    }
    std::optional<std::string> storedHash;
    {
        // The lock ends with this block; held any longer, it would keep other requests from the
        // store for the whole password hash.
        auto use = db_.Lock();
        auto st = use.Prepare("SELECT uid, name, password_hash FROM accounts WHERE name = ?");
        st.Bind(1, name);
        if (st.Step()) {
            // The stored spelling wins: signing in as "bob" to the account "Bob" answers "Bob".
            result.user = {st.Text(0), st.Text(1)};
            storedHash = st.Text(2);
        }
    }
    if (storedHash) {
        // A check is an attempt from the moment it starts, so that requests sent at once get no
        // more checks than requests sent one after another. Guesses at one account count for its
        // name from that address only, so that they never lock the owner out elsewhere.
        const std::string group = AddressGroup(address);
        // For "Bob" in address group G the keys are "name:bob@G" and "addr:G", so one wrong guess
        // counts against both.
        const std::vector<std::string> keys = {"name:" + Lower(name) + "@" + group, "addr:" + group};
        if (!TakeAttempt(keys)) {
            result.status = Status::Throttled;
            return result;
        }
        // Hashing is slow by design: it runs outside the store's lock.
        if (crypto_pwhash_str_verify(storedHash->c_str(), password.data(), password.size()) != 0) {
            result.status = Status::WrongPassword;
            return result;
        }
        GiveBackAttempt(keys);  // the right password was no guess
    } else {
        // The cost applies to new hashes only. Each hash string records its own salt and cost, so
        // accounts made under one setting still verify after the setting changes.
        const auto ops =
            settings_.quickPasswordHashes ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
        const auto mem =
            settings_.quickPasswordHashes ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str_alg(hash, password.data(), password.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) !=
            0) {
            throw DatabaseError("out of memory while hashing a password");
        }
        auto use = db_.Lock();
        // Another request may have taken the name meanwhile: the unique name decides.
        auto st = use.Prepare("INSERT OR IGNORE INTO accounts (uid, name, password_hash, created) VALUES (?, ?, ?, ?)");
        const std::string uid = NewUid();
        st.Bind(1, uid).Bind(2, name).Bind(3, std::string_view(hash)).Bind(4, NowSeconds()).Run();
        // No change means that the insert was ignored because the name was taken after the lookup
        // above. The password was not checked against that account, so the answer is
        // WrongPassword; a further sign-in goes through the check.
        if (use.Changes() == 0) {
            result.status = Status::WrongPassword;
            return result;
        }
        result.user = {uid, std::string(name)};
        result.created = true;
    }

    // Both branches meet here. Earlier sessions of the account are left alone, so one player can
    // be signed in on several devices.
    result.token = RandomHex(kTokenBytes);
    result.expires = NowSeconds() + settings_.tokenLifetimeSeconds;
    auto use = db_.Lock();
    // The exact complement of the test in UserOfToken: a session that expires at 1000 is refused
    // from second 1000 on, and may be deleted from then on too.
    use.Prepare("DELETE FROM sessions WHERE expires <= ?").Bind(1, NowSeconds()).Run();
    use.Prepare("INSERT INTO sessions (token_digest, uid, expires) VALUES (?, ?, ?)")
        .Bind(1, Sha256Hex(result.token))
        .Bind(2, result.user.uid)
        .Bind(3, result.expires)
        .Run();
    result.status = Status::Ok;
    return result;
}

std::optional<Caller> Accounts::UserOfToken(std::string_view token) {
    // Bounds the text before it is hashed.
    if (token.empty() || token.size() > 128) return std::nullopt;
    auto use = db_.Lock();
    // Expired rows stay until the next successful sign-in clears them, so the query has to test
    // the expiry itself.
    auto st = use.Prepare(
        "SELECT a.uid, a.name FROM sessions s JOIN accounts a ON a.uid = s.uid"
        " WHERE s.token_digest = ? AND s.expires > ?");
    st.Bind(1, Sha256Hex(token)).Bind(2, NowSeconds());
    if (!st.Step()) return std::nullopt;
    return Caller{st.Text(0), st.Text(1)};
}

void Accounts::SignOut(std::string_view token) {
    auto use = db_.Lock();
    use.Prepare("DELETE FROM sessions WHERE token_digest = ?").Bind(1, Sha256Hex(token)).Run();
}

std::optional<Caller> Accounts::Find(std::string_view uid) {
    auto use = db_.Lock();
    auto st = use.Prepare("SELECT uid, name FROM accounts WHERE uid = ?");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return Caller{st.Text(0), st.Text(1)};
}

std::vector<Caller> Accounts::All() {
    auto use = db_.Lock();
    // Creation times are whole seconds; rowid keeps accounts made in the same second in a fixed
    // order.
    auto st = use.Prepare("SELECT uid, name FROM accounts ORDER BY created, rowid");
    std::vector<Caller> all;
    while (st.Step()) all.push_back({st.Text(0), st.Text(1)});
    return all;
}

// The handlers hold `api` by reference, so it must live as long as the server can call them.
void MountAccounts(Api& api) {
    api.http.Post(engine::services_api::kSignIn, [&api](const httplib::Request& req, httplib::Response& res) {
        auto body = JsonObjectBody(req, res);
        if (!body) return;
        const auto name = body->find("name"), password = body->find("password");
        // The types are checked first because get<std::string>() throws on a value that is not a
        // string.
        if (name == body->end() || password == body->end() || !name->is_string() || !password->is_string()) {
            return Refuse(res, 400, "name and password are needed");
        }
        const auto result =
            api.accounts.SignIn(name->get<std::string>(), password->get<std::string>(), req.remote_addr);
        switch (result.status) {
            case Accounts::Status::BadName:
                return Refuse(res, 400, "bad name");
            case Accounts::Status::BadPassword:
                return Refuse(res, 400, "bad password");
            case Accounts::Status::Throttled:
                return Refuse(res, 429, "too many attempts");
            case Accounts::Status::WrongPassword:
                return Refuse(res, 401, "wrong password");
            case Accounts::Status::Ok:
                break;
        }
        ReplyJson(res, {{"uid", result.user.uid},
                        {"name", result.user.name},
                        {"token", result.token},
                        {"expires", result.expires},
                        {"created", result.created},
                        {"permissions", {"public_profile", "email", "user_friends"}}});
    });
    api.http.Post(engine::services_api::kSignOut, [&api](const httplib::Request& req, httplib::Response& res) {
        if (!SignedIn(api, req, res)) return;
        const std::string header = req.get_header_value("Authorization");
        // Skips the 7 characters of "Bearer ". SignedIn has to succeed first, since substr throws
        // when the header is shorter than that.
        api.accounts.SignOut(std::string_view(header).substr(7));
        ReplyText(res, "success");
    });
    api.http.Get(engine::services_api::kMe, [&api](const httplib::Request& req, httplib::Response& res) {
        auto caller = SignedIn(api, req, res);
        if (!caller) return;
        ReplyJson(res, {{"uid", caller->uid}, {"name", caller->name}});
    });
}

}  // namespace server::services
