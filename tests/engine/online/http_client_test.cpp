/*
 * Sends requests from a device's HttpClient to a small httplib server that runs on its own thread.
 * Send returns a handle at once, and the callback runs later, while the device is stepped. The
 * tests follow that path for a plain GET, a POST, several failures and a cancelled request. A last
 * test checks form escaping, which needs neither server nor device.
 */
#include "engine/online/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/device.h"

namespace http_client_test {

namespace {

// A loopback server on a free port, stopped with the fixture.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("2026-12-29 10:00:00", "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins the header and the body into one answer, so a single comparison shows that
            // both arrived.
            res.set_content(req.get_header_value("X-Key") + ":" + req.body, "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Sleeps three times as long as the 0.2 seconds that the test of failures allows for
            // this path.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Binding comes before the thread starts, so the port is known without waiting for the
        // server to run.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // stop() makes the listening call return; without it join() would wait for ever.
        server_.stop();
        thread_.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Steps the device until `response` is set, at most a few real seconds.
    void StepUntil(engine::Device& device, const std::optional<engine::HttpResponse>& response) {
        // Running out of time is not reported here, so the tests check the response themselves
        // after the call.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!response && std::chrono::steady_clock::now() < give_up) {
            device.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpClientTest, AGetEndsOnTheMainThreadWithTheAnswer) {
    engine::Device device;
    std::optional<engine::HttpResponse> got;
    auto& http = engine::HttpClient::Of(device);
    const auto handle = http.Send({.url = Url("/time")}, [&](const engine::HttpResponse& r) { got = r; });
    EXPECT_FALSE(got.has_value());  // never inside Send
    EXPECT_TRUE(http.Pending(handle));
    StepUntil(device, got);
    // Ends the test if no answer came, since the lines below read the optional's content.
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->Ok());
    EXPECT_EQ(got->body, "2026-12-29 10:00:00");
    EXPECT_FALSE(http.Pending(handle));
}

TEST_F(HttpClientTest, APostCarriesItsHeadersAndBody) {
    engine::Device device;
    std::optional<engine::HttpResponse> got;
    engine::HttpClient::Of(device).Send(
        {.method = "POST", .url = Url("/echo"), .headers = {{"X-Key", "k1"}}, .body = "a=1&b=2"},
        [&](const engine::HttpResponse& r) { got = r; });
    StepUntil(device, got);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->body, "k1:a=1&b=2");
}

TEST_F(HttpClientTest, FailuresEndTheRequestToo) {
    engine::Device device;
    auto& http = engine::HttpClient::Of(device);
    // One variable for each request, as the three run at the same time and may end in any order.
    std::optional<engine::HttpResponse> missing, slow, refused;
    http.Send({.url = Url("/missing")}, [&](const engine::HttpResponse& r) { missing = r; });
    http.Send({.url = Url("/slow"), .timeoutSeconds = 0.2}, [&](const engine::HttpResponse& r) { slow = r; });
    // This address is not HTTP; it is refused through the callback, like other failures.
    http.Send({.url = "file:///etc/hostname"}, [&](const engine::HttpResponse& r) { refused = r; });
    StepUntil(device, missing);
    StepUntil(device, slow);
    StepUntil(device, refused);
    ASSERT_TRUE(missing && slow && refused);
    // An error status is still an answer: the status is filled in and Ok() is false. The timeout
    // and the refused address show in the error text instead.
    EXPECT_EQ(missing->status, 404);
    EXPECT_FALSE(missing->Ok());
    EXPECT_FALSE(slow->error.empty());
    EXPECT_TRUE(slow->body.empty());
    EXPECT_FALSE(refused->error.empty());
    // Requests that failed must not stay counted as open, including the one that timed out while
    // the server was still busy.
    EXPECT_EQ(http.OpenTransfers(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCompletes) {
    engine::Device device;
    auto& http = engine::HttpClient::Of(device);
    bool called = false;
    const auto handle = http.Send({.url = Url("/time")}, [&](const engine::HttpResponse&) { called = true; });
    http.Cancel(handle);
    std::optional<engine::HttpResponse> other;
    // A second request to the same path serves as a clock: once it has completed, the cancelled
    // one has had its chance to call back.
    http.Send({.url = Url("/time")}, [&](const engine::HttpResponse& r) { other = r; });
    StepUntil(device, other);
    EXPECT_FALSE(called);
}

TEST(HttpFormEscapeTest, EscapesAllButUnreservedCharacters) {
    // A space becomes %20 and not a plus sign, and é is escaped byte by byte from its UTF-8 form,
    // C3 A9. The last four characters, ~_.-, stay as they are.
    EXPECT_EQ(engine::HttpClient::FormEscape("a b&c=d/é~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
}

}  // namespace

}  // namespace http_client_test
