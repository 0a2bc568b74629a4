/*
 * Fetches a flat JSON object of texts from the services and hands it to the completion as one
 * complete set or as an error.
 */
#include "engine/online/services_remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/net/wire/services_api.h"
#include "engine/online/services_client.h"

namespace engine {

void ServicesRemoteConfig::Fetch(Completion done) {
    HttpRequest request{.url = services_api::kRemoteConfig};
    // The callback captures only done, not this, so the answer is delivered even if this source
    // has been destroyed meanwhile.
    ServicesClient::Of(device_).Send(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        Result result;
        if (!r.Ok()) {
            result.error =
                r.status == 0 ? "No connection to the server" : "The server refused (" + std::to_string(r.status) + ")";
            return done(std::move(result));
        }
        auto values = nlohmann::json::parse(r.body, nullptr, false);
        // Also catches a body that is not JSON, since the discarded value is no object. An empty
        // object passes and gives a successful, empty set.
        if (!values.is_object()) {
            result.error = "The server's values cannot be read";
            return done(std::move(result));
        }
        for (const auto& [key, value] : values.items()) {
            if (!value.is_string()) {
                // For {"a":"1","b":2} the value of a is already stored when b fails, so it is
                // cleared again.
                result.values.clear();
                result.error = "The server's value of " + key + " is not a text";
                return done(std::move(result));
            }
            result.values[key] = value.get<std::string>();
        }
        result.ok = true;
        done(std::move(result));
    });
}

}  // namespace engine
