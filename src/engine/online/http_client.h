#pragma once
// Web requests made from the main thread without waiting on it: a request is sent, the device's
// frame start moves every open transfer along, and the completion runs on the main thread in a
// later frame. Every request ends, with the server's answer, an error or its time-out; only
// http and https addresses are fetched, and redirects are not followed.
//
//   auto& http = engine::HttpClient::Of(device);
//   http.Send({.url = "https://example.org/time"}, [](const engine::HttpResponse& r) {
//       if (r.Ok()) ...r.body...
//   });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/device.h"

namespace engine {

struct HttpRequest {
    std::string method = "GET";  ///< "GET", "POST", "PUT" or "DELETE"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10;  ///< wall-clock limit of the whole transfer
    std::string caFile;          ///< PEM certificates to trust for https; empty for the system's
};

struct HttpResponse {
    long status = 0;    ///< the server's status code; 0 when no answer came
    std::string body;   ///< at most MaxBodyBytes
    std::string error;  ///< why the transfer failed; empty when an answer came

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// A URL-encoded form: fields in the order they were added.
class WebForm {
public:
    void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    /// "a=1&b=x%20y", for a POST body of type application/x-www-form-urlencoded.
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

class HttpClient : public Service {
public:
    using Handle = std::uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr std::size_t MaxBodyBytes = 8u << 20;  ///< longer answers fail

    explicit HttpClient(Device& device);
    ~HttpClient() override;

    /// The device's client, made on first use.
    static HttpClient& Of(Device& device);

    /// Starts a transfer; `done` runs once on the main thread when it ends (never inside Send).
    /// A refused address (not http or https) ends in an error on the next frame.
    Handle Send(HttpRequest request, Completion done);
    /// Drops a transfer; its completion never runs. A finished or unknown handle is ignored.
    void Cancel(Handle handle);
    bool Pending(Handle handle) const;
    std::size_t OpenTransfers() const;

    /// Escapes text for a form body or a query value ("a b&c" -> "a%20b%26c").
    static std::string FormEscape(std::string_view text);

    /// Moves transfers along and runs the completions of those that ended.
    void OnFrameStart() override;

private:
    struct Impl;
    Device& device_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
