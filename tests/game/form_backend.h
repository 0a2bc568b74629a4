#pragma once
// A backend on loopback for the tests of the game's form posts: it keeps each request's method,
// path and form fields in the order they were sent, and answers each with the text its owner
// picks. Each request comes on its own connection, so that the backend stops quickly.

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gametest {

using Fields = std::vector<std::pair<std::string, std::string>>;

class FormBackend {
public:
    struct Request {
        std::string method, path;
        Fields fields;
    };
    /// The body of the reply to a request; called under the backend's lock, after the request is kept.
    using Answer = std::function<std::string(const Request&)>;

    explicit FormBackend(Answer answer) : answer_(std::move(answer)) {
        auto keep = [this](const httplib::Request& req, httplib::Response& res) {
            Request request{req.method, req.path, FieldsOf(req.body)};
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            res.set_content(answer_(request), "text/plain");
        };
        http_.Post(R"(/.*)", keep);
        http_.Get(R"(/.*)", keep);
        http_.set_keep_alive_max_count(1);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FormBackend() {
        http_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    /// The fields of a URL-encoded body, in their order (which a parsed map would lose).
    static Fields FieldsOf(const std::string& body) {
        Fields fields;
        for (std::size_t start = 0; start < body.size();) {
            const std::size_t amp = std::min(body.find('&', start), body.size());
            const std::string pair = body.substr(start, amp - start);
            const std::size_t eq = pair.find('=');
            fields.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                                httplib::detail::decode_url(pair.substr(eq + 1), true));
            start = amp + 1;
        }
        return fields;
    }

private:
    Answer answer_;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Request> requests_;
};

}  // namespace gametest
