#include "server/services/services_host.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "server/services/accounts.h"
#include "server/services/api.h"
#include "server/services/backend.h"
#include "server/services/clans.h"
#include "server/services/cloud.h"
#include "server/services/graph.h"
#include "server/services/push.h"
#include "server/services/relay_tickets.h"

namespace server::services {

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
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
    if (header.size() > kBearer.size() && std::string_view(header).substr(0, kBearer.size()) == kBearer) {
        if (auto caller = api.accounts.UserOfToken(std::string_view(header).substr(kBearer.size()))) return caller;
    }
    Refuse(res, 401, "sign in first");
    return std::nullopt;
}

std::optional<nlohmann::json> JsonObjectBody(const httplib::Request& req, httplib::Response& res) {
    auto value = nlohmann::json::parse(req.body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        Refuse(res, 400, "a JSON object is needed");
        return std::nullopt;
    }
    return value;
}

struct ServicesHost::Impl {
    std::unique_ptr<Database> db;
    std::unique_ptr<httplib::Server> http;
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<Api> api;
    std::thread thread;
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
        if (!settings_.relayTickets) settings_.relayTickets = std::make_shared<RelayTickets>();
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    if (!settings_.certFile.empty() && !settings_.keyFile.empty()) {
        impl->http = std::make_unique<httplib::SSLServer>(settings_.certFile.c_str(), settings_.keyFile.c_str());
        if (!impl->http->is_valid()) {
            error_ = "the certificate or its key cannot be read";
            return false;
        }
        impl->secure = true;
    } else {
        impl->http = std::make_unique<httplib::Server>();
    }
    auto& http = *impl->http;
    http.set_payload_max_length(settings_.maxBodyBytes);
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    // A fault inside one request ends that request alone, with a 500 that says nothing inside.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Refuse(res, 500, "the server failed");
    });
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

    const int bound = port == 0 ? http.bind_to_any_port(host) : (http.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        error_ = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    port_ = static_cast<std::uint16_t>(bound);
    impl->thread = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_ = std::move(impl);
    return true;
}

void ServicesHost::Stop() {
    if (!impl_) return;
    impl_->http->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_.reset();
    port_ = 0;
}

}  // namespace server::services
