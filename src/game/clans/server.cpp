/*
 * Holds the backend address and the signing key for the clan clients and sends their form posts.
 * Awake fills both values from the current device. Post and Cancel are static and go straight to
 * the device's ServicesClient, so they work without a Server in the scene, whereas Key then
 * returns an empty string.
 */
#include "game/clans/server.h"

#include "engine/online/backend_settings.h"
#include "engine/online/services_client.h"

namespace clans {

engine::Static<engine::Ref<Server>> Server::Instance;

void Server::Awake() {
    // A later Server leaves the first one in place.
    if (!Instance.Get().Get()) Instance = this;
    engine::Device& device = engine::Device::Current();
    serverURL = engine::ServicesClient::Of(device).Address();
    cryptoKey = engine::BackendSettings::Of(device).cryptoKey;
}

std::string Server::Key() {
    Server* server = Instance.Get().Get();
    return server ? server->cryptoKey : std::string();
}

engine::HttpClient::Handle Server::Post(const std::string& path, const engine::WebForm& form,
                                        engine::HttpClient::Completion done) {
    engine::HttpRequest request{.method = "POST", .url = path};
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = form.Encode();
    // A refusal reads as a failed transfer: an error text and no body, as every caller expects.
    return engine::ServicesClient::Of(engine::Device::Current())
        .Send(std::move(request), [done = std::move(done)](const engine::HttpResponse& r) {
            if (!done) return;
            if (r.Ok()) return done(r);
            // The reply is const, so a refusal is rewritten in a copy: status 403 without an error
            // text becomes "HTTP 403" with an empty body.
            engine::HttpResponse failed = r;
            failed.body.clear();
            if (failed.error.empty()) failed.error = "HTTP " + std::to_string(r.status);
            done(failed);
        });
}

void Server::Cancel(engine::HttpClient::Handle handle) {
    engine::ServicesClient::Of(engine::Device::Current()).Cancel(handle);
}

}  // namespace clans
