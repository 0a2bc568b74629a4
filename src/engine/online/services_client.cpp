/*
 * Signs a player in to the online services and attaches the resulting token to later requests.
 * Send is the one way out, for SignIn and SignOut too: it completes the url, caps the time-out,
 * adds the header and watches for a 401. The sign-in lives in session_; Keep mirrors it into an
 * encrypted store, and Load reads it back once, in the constructor. Callbacks hold a weak_ptr to
 * alive_ and test it before they touch the client, because an answer can arrive after the client
 * is gone.
 */
#include "engine/online/services_client.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/wire/services_api.h"
#include "engine/storage/secret_file.h"
#include "engine/storage/secure_store.h"

namespace engine {

namespace {

constexpr const char* kKeyFile = "services.key";
constexpr const char* kSessionKey = "session";

// Status 0 stands for no answer at all. A 400 is split by its body: exactly "bad password" blames
// the password, any other text blames the name.
std::string ErrorOf(const HttpResponse& r) {
    if (r.status == 0) return "No connection to the server";
    switch (r.status) {
        case 401:
            return "Wrong password";
        case 429:
            return "Too many attempts, wait a minute";
        case 400:
            return r.body == "bad password" ? "The password must have at least 6 characters"
                                            : "The name must be 3 to 20 letters or digits";
        default:
            return "The server cannot sign you in now";
    }
}

// localhost, [::1] or an IPv4 address of 127.0.0.0/8 written out in full.
bool LoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    // Only digits and dots may follow, so a host name that merely begins like an address, such as
    // 127.0.0.1.example, fails at its first letter.
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3 && !host.ends_with('.');
}

}  // namespace

std::string DefaultServicesAddress(const std::string& relayHost) {
    const std::string port = std::to_string(services_api::kDefaultPort);
    if (relayHost.empty()) return "http://127.0.0.1:" + port;
    // A relay named as HOST:PORT keeps its host only.
    std::string host = relayHost;
    // Exactly one colon marks a HOST:PORT pair, so HOST:7000 becomes HOST and the services' own
    // port is added below.
    if (!host.starts_with('[') && std::count(host.begin(), host.end(), ':') == 1) host = host.substr(0, host.find(':'));
    return "https://" + host + ":" + port;
}

ServicesClient::ServicesClient(Device& device) : device_(device) { Load(); }

ServicesClient::~ServicesClient() { *alive_ = false; }

ServicesClient& ServicesClient::Of(Device& device) {
    if (ServicesClient* found = device.Find<ServicesClient>()) return *found;
    return device.Add<ServicesClient>(device);
}

// Request paths begin with a slash, so trailing slashes are cut from the base; otherwise joining
// it with "/auth/me" would double the slash.
void ServicesClient::SetAddress(std::string baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    address_ = std::move(baseUrl);
}

// The pointer leads into session_ and is good only until the next sign-in, sign-out or 401. Copy
// what must outlive that.
const ServiceSession* ServicesClient::Session() const { return session_ ? &*session_ : nullptr; }

bool ServicesClient::SafeForPasswords(const std::string& baseUrl) {
    constexpr std::string_view kHttps = "https://", kHttp = "http://";
    const std::string_view url(baseUrl);
    // The scheme is compared exactly, in lower case. An empty address matches neither scheme, so
    // SignIn refuses it before it builds a request.
    if (url.substr(0, kHttps.size()) == kHttps) return true;
    if (url.substr(0, kHttp.size()) != kHttp) return false;
    std::string_view host = url.substr(kHttp.size());
    host = host.substr(0, host.find('/'));
    if (host.starts_with('[')) {
        // Without a closing bracket find returns npos, and npos + 1 wraps to 0, so the host
        // becomes empty and is refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return LoopbackHost(host);
}

HttpClient::Handle ServicesClient::Send(HttpRequest request, HttpClient::Completion done) {
    if (address_.empty())
        request.url = "offline:";  // the client refuses it on the next frame
    else
        request.url = address_ + request.url;
    request.caFile = caFile_;
    // A caller can shorten the wait but not extend it: 3 seconds stays 3, 60 becomes 10.
    request.timeoutSeconds = std::min(request.timeoutSeconds, kTimeoutSeconds);
    if (session_) request.headers.emplace_back("Authorization", "Bearer " + session_->token);
    std::weak_ptr<bool> alive = alive_;
    return HttpClient::Of(device_).Send(std::move(request),
                                        [this, alive, done = std::move(done)](const HttpResponse& r) {
                                            // The alive test comes first because session_ belongs
                                            // to the client. The drop comes before done, so the
                                            // caller's completion already sees the player signed
                                            // out.
                                            if (!alive.expired() && r.status == 401 && session_) DropSession();
                                            // This runs even when the client is gone, so each
                                            // completion must guard the objects it captures
                                            // itself.
                                            if (done) done(r);
                                        });
}

void ServicesClient::Cancel(HttpClient::Handle handle) { HttpClient::Of(device_).Cancel(handle); }

void ServicesClient::SignIn(const std::string& name, const std::string& password,
                            std::function<void(const SignInResult&)> done) {
    if (!SafeForPasswords(address_)) {
        // A password never travels in the clear beyond this machine.
        device_.Post([done] { done({.ok = false, .error = "The server is not secure"}); });
        return;
    }
    HttpRequest request{.method = "POST", .url = services_api::kSignIn};
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = nlohmann::json{{"name", name}, {"password", password}}.dump();
    // A sign-in replaces the one kept, whoever it was, so the old token is not sent along.
    session_.reset();
    std::weak_ptr<bool> alive = alive_;
    Send(std::move(request), [this, alive, done = std::move(done)](const HttpResponse& r) {
        if (alive.expired()) return;
        SignInResult result;
        if (!r.Ok()) {
            result.error = ErrorOf(r);
            if (done) done(result);
            return;
        }
        // Without exceptions a broken body parses to a discarded value; the first at() below then
        // throws a json::exception, which ends in the same error as a missing field.
        auto reply = nlohmann::json::parse(r.body, nullptr, false);
        try {
            // The fields are gathered in a local session first, so a reply that fails halfway
            // leaves session_ empty rather than partly filled.
            ServiceSession s;
            s.userId = reply.at("uid").get<std::string>();
            s.name = reply.at("name").get<std::string>();
            s.token = reply.at("token").get<std::string>();
            s.expires = reply.at("expires").get<std::int64_t>();
            s.permissions = reply.value("permissions", std::vector<std::string>{});
            result.created = reply.value("created", false);
            session_ = std::move(s);
            // Keep writes whatever session_ holds, so it must follow the assignment. It catches
            // its own failures: the sign-in then still counts for this run but is not stored.
            Keep();
            result.ok = true;
        } catch (const nlohmann::json::exception&) {
            result.error = "The server cannot sign you in now";
        }
        if (done) done(result);
    });
}

void ServicesClient::SignOut() {
    if (!session_) return;
    // Must come before DropSession, since Send copies the token out of session_ into the header.
    // The other way round the server would not learn which token to end.
    Send({.method = "POST", .url = services_api::kSignOut}, nullptr);
    DropSession();
}

void ServicesClient::DropSession() {
    session_.reset();
    Keep();
}

void ServicesClient::Load() {
    const auto folder = device_.ProfileFolder();
    // A profile that never kept a sign-in stops here, before ReadOrCreateSecret can make a key
    // file for nothing.
    if (!std::filesystem::exists(folder / FileName)) return;
    try {
        auto store = SecureStore::InFile(folder / FileName);
        const std::string key = ReadOrCreateSecret(folder / kKeyFile);
        const auto text = store.LoadOr<std::string>(kSessionKey, key, "");
        if (text.empty()) return;
        auto value = nlohmann::json::parse(text);
        ServiceSession s;
        s.userId = value.at("uid").get<std::string>();
        s.name = value.at("name").get<std::string>();
        s.token = value.at("token").get<std::string>();
        s.expires = value.at("expires").get<std::int64_t>();
        s.permissions = value.at("permissions").get<std::vector<std::string>>();
        // Reached only when every field was read. Unlike in a sign-in reply, the permissions must
        // be present here, as Keep always writes them.
        session_ = std::move(s);
    } catch (const std::exception& e) {
        Log::Warning("The kept sign-in cannot be read ({}); signed out", e.what());
        session_.reset();
    }
}

// Brings the store in line with session_: saves it when there is one, deletes the entry when there
// is none. Call it after each change that should last.
void ServicesClient::Keep() {
    const auto folder = device_.ProfileFolder();
    try {
        auto store = SecureStore::InFile(folder / FileName);
        const std::string key = ReadOrCreateSecret(folder / kKeyFile);
        if (!session_) {
            store.Delete(kSessionKey);
            return;
        }
        const nlohmann::json value{{"uid", session_->userId},
                                   {"name", session_->name},
                                   {"token", session_->token},
                                   {"expires", session_->expires},
                                   {"permissions", session_->permissions}};
        store.Save(kSessionKey, value.dump(), key);
    } catch (const std::exception& e) {
        Log::Warning("The sign-in cannot be kept: {}", e.what());
    }
}

}  // namespace engine
