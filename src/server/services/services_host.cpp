/*
 * Assembles the online services and starts and stops them as one, and supplies the helpers their
 * routes share for hashing, replies, sign-in and request bodies. Start builds everything in a
 * local Impl, mounts the routes and listens last; only then does the Impl become the host's, so a
 * failed start leaves the host stopped with the reason in error_. Stop halts the network front
 * before it frees what running requests use.
 */
#include "server/services/services_host.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "server/services/accounts.h"
#include "server/services/api.h"
#include "server/services/backend.h"
#include "server/services/clans.h"
#include "server/services/cloud.h"
#include "server/services/graph.h"
#include "server/services/http_front.h"
#include "server/services/push.h"
#include "server/services/relay_tickets.h"

namespace server::services {

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool Digits(std::string_view text, std::size_t limit) {
    return !text.empty() && text.size() <= limit &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {
std::string Hex(const unsigned char* bytes, std::size_t count) {
    // The extra character takes the terminating null of sodium_bin2hex and is removed again.
    std::string out(count * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, count);
    out.pop_back();
    return out;
}
}  // namespace

std::string RandomHex(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return Hex(digest, sizeof digest);
}

void Refuse(httplib::Response& res, int status, std::string_view why) {
    res.status = status;
    res.set_content(std::string(why), "text/plain");
}

void ReplyText(httplib::Response& res, std::string_view text) {
    res.status = 200;
    res.set_content(std::string(text), "text/plain");
}

void ReplyJson(httplib::Response& res, const nlohmann::json& value) {
    res.status = 200;
    res.set_content(value.dump(), "application/json");
}

std::optional<Caller> SignedIn(const Api& api, const httplib::Request& req, httplib::Response& res) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // The header must be longer than the prefix, so an empty token is refused without a lookup.
    // The prefix is matched with its case. On none the 401 is already in the response.
    if (header.size() > kBearer.size() && std::string_view(header).substr(0, kBearer.size()) == kBearer) {
        if (auto caller = api.accounts.UserOfToken(std::string_view(header).substr(kBearer.size()))) return caller;
    }
    Refuse(res, 401, "sign in first");
    return std::nullopt;
}

std::optional<nlohmann::json> JsonObjectBody(const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, bad JSON comes back as a discarded value and gets a 400 here instead of
    // the exception handler's 500.
    auto value = nlohmann::json::parse(req.body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        Refuse(res, 400, "a JSON object is needed");
        return std::nullopt;
    }
    return value;
}

std::string AddressGroup(std::string_view address) {
    const std::string text(address);
    in6_addr v6{};
    // Whatever is not IPv6, plain IPv4 included, is its own group and returned unchanged.
    if (::inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
    char out[INET6_ADDRSTRLEN] = {};
    // An IPv4 address in IPv6 form gets the same group as its plain form. Its first eight bytes
    // are zero, so the masking below would put all such addresses into one group.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        ::inet_ntop(AF_INET, &v6.s6_addr[12], out, sizeof out);
        return out;
    }
    // Clears the last 8 of the 16 bytes, so addresses that share their first 64 bits give the same
    // text.
    std::fill(v6.s6_addr + 8, v6.s6_addr + 16, 0);
    ::inet_ntop(AF_INET6, &v6, out, sizeof out);
    return std::string(out) + "/64";
}

// Members are destroyed from last to first, so the store outlives the parts built on it. The
// accounts and the Api go before the front, which is why the front must be stopped first.
struct ServicesHost::Impl {
    std::unique_ptr<Database> db;
    std::unique_ptr<Router> http;
    std::unique_ptr<HttpFront> front;
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<Api> api;
    bool secure = false;
};

ServicesHost::ServicesHost(ServicesSettings settings) : settings_(std::move(settings)) {}

ServicesHost::~ServicesHost() { Stop(); }

bool ServicesHost::Secure() const { return impl_ && impl_->secure; }

bool ServicesHost::Start(const std::string& host, std::uint16_t port) {
    Stop();
    auto impl = std::make_unique<Impl>();
    try {
        std::filesystem::create_directories(settings_.dataFolder);
        impl->db = std::make_unique<Database>(settings_.dataFolder / "services.db");
        impl->accounts = std::make_unique<Accounts>(*impl->db, settings_);
        // Kept in the settings, not in Impl, so the key survives Stop and a new Start, and tickets
        // already issued stay valid until they expire.
        if (!settings_.relayTickets) settings_.relayTickets = std::make_shared<RelayTickets>();
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    impl->http = std::make_unique<Router>();
    auto& http = *impl->http;
    http.set_payload_max_length(settings_.maxBodyBytes);
    http.set_keep_alive_timeout(static_cast<time_t>(settings_.http.idleSeconds));
    http.set_keep_alive_max_count(static_cast<std::size_t>(settings_.http.requestsPerConnection));
    // A fault inside one request ends that request alone, with a 500 that says nothing inside.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Refuse(res, 500, "the server failed");
    });
    impl->front = std::make_unique<HttpFront>(http, settings_.http);
    if (!settings_.certFile.empty() && !settings_.keyFile.empty()) {
        // Unreadable TLS files fail the start; it does not fall back to plain TCP.
        if (!impl->front->UseTls(settings_.certFile, settings_.keyFile, error_)) return false;
        impl->secure = true;
    }
    // Handlers capture this object by reference. Being on the heap, it keeps its address when impl
    // is moved into impl_.
    impl->api = std::make_unique<Api>(Api{http, *impl->db, settings_, *impl->accounts});
    try {
        MountAccounts(*impl->api);
        MountCloud(*impl->api);
        MountPush(*impl->api);
        MountBackend(*impl->api);
        MountClans(*impl->api);
        MountRelayTickets(*impl->api, *settings_.relayTickets);
        MountGraph(*impl->api);
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }

    // Comes after all the mounting, because requests can arrive as soon as the port is open.
    const std::uint16_t bound = impl->front->Listen(host, port, error_);
    if (bound == 0) return false;
    port_ = bound;
    impl_ = std::move(impl);
    return true;
}

void ServicesHost::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop.
    if (!impl_) return;
    impl_->front->Stop();
    impl_.reset();
    port_ = 0;
}

}  // namespace server::services
