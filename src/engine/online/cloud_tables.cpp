/*
 * Sends table writes and counting queries to the server as JSON and reports the result through a
 * callback. Both calls build a body with typed values, get a request from CloudSync::Request that
 * carries the device key even when a login is present, and hand it to HttpClient. An answer that
 * comes after the CloudTables object is gone is dropped without a callback.
 */
#include "engine/online/cloud_tables.h"

#include <nlohmann/json.hpp>

#include "engine/net/wire/services_api.h"
#include "engine/online/cloud_sync.h"

namespace engine {

namespace {

// Wraps each value in an object whose only key is its type. Numbers stay text: a score of 42 gives
// {"score": {"N": "42"}}.
nlohmann::json Typed(const std::map<std::string, TableValue>& values) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, v] : values) out[name] = {{v.type == TableValue::Type::N ? "N" : "S", v.text}};
    return out;
}

std::string ErrorOf(const HttpResponse& r) {
    if (r.status == 0) return r.error.empty() ? "No connection to the server" : r.error;
    return "The server refused the request (" + std::to_string(r.status) + "): " + r.body.substr(0, 200);
}

}  // namespace

struct CloudTables::Impl {
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

CloudTables::CloudTables(Device& device) : device_(device), impl_(std::make_unique<Impl>()) {}

CloudTables::~CloudTables() = default;

CloudTables& CloudTables::Of(Device& device) {
    if (CloudTables* found = device.Find<CloudTables>()) return *found;
    return device.Add<CloudTables>(device);
}

// An empty error string means success. The item is serialised before the request is sent, so it
// need not outlive the call.
void CloudTables::PutItem(const std::string& table, const TableItem& item,
                          std::function<void(const std::string& error)> done) {
    const nlohmann::json body{{"table", table}, {"item", Typed(item)}};
    auto request = CloudSync::Of(device_).Request(services_api::kTablePut, body.dump(), true);
    std::weak_ptr<bool> alive = impl_->alive;
    HttpClient::Of(device_).Send(std::move(request), [alive, done = std::move(done)](const HttpResponse& r) {
        if (alive.expired() || !done) return;
        done(r.Ok() ? std::string() : ErrorOf(r));
    });
}

void CloudTables::Count(const TableCountQuery& query,
                        std::function<void(std::int64_t count, const std::string& error)> done) {
    const nlohmann::json body{{"table", query.table},
                              {"index", query.index},
                              {"condition", query.condition},
                              {"values", Typed(query.values)},
                              {"select", query.select}};
    auto request = CloudSync::Of(device_).Request(services_api::kTableCount, body.dump(), true);
    std::weak_ptr<bool> alive = impl_->alive;
    HttpClient::Of(device_).Send(std::move(request), [alive, done = std::move(done)](const HttpResponse& r) {
        if (alive.expired() || !done) return;
        // The count of -1 keeps a failure apart from a true count of 0.
        if (!r.Ok()) return done(-1, ErrorOf(r));
        auto reply = nlohmann::json::parse(r.body, nullptr, false);
        // A malformed body parses to a discarded value, which fails the is_object test. A count
        // sent as 2.0 or "2" is refused too, because only an integer passes.
        if (!reply.is_object() || !reply.contains("count") || !reply["count"].is_number_integer()) {
            return done(-1, "The server's answer cannot be read");
        }
        done(reply["count"].get<std::int64_t>(), {});
    });
}

}  // namespace engine
