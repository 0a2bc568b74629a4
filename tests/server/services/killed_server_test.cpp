// The server's own program, killed without warning: every write that it acknowledged (a sign-in,
// a backend record, a counter, an invitation and a reward push not yet fetched) is there when it
// starts again on the same store.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "server/services/backend.h"

namespace killed_server_test {

#ifdef QM_SERVER_PROGRAM
namespace {

using nlohmann::json;

constexpr const char* kKey = "killed-server-key";

// A TCP port that nothing listens on at the moment.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

class KilledServer : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("killed-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        relayPort_ = 20000 + static_cast<int>(std::random_device{}() % 20000);
        servicesPort_ = FreePort();
        Start();
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
    }

    void Start() {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setenv("QM_BACKEND_KEY", kKey, 1);
            const std::string relay = std::to_string(relayPort_), services = std::to_string(servicesPort_);
            ::execl(QM_SERVER_PROGRAM, QM_SERVER_PROGRAM, "--port", relay.c_str(), "--region", "0", "--services-port",
                    services.c_str(), "--data", folder_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        client_ = std::make_unique<httplib::Client>("127.0.0.1", servicesPort_);
        client_->set_read_timeout(20, 0);
        for (int i = 0; i < 200; ++i) {
            if (client_->Get("/auth/me")) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "the server did not start";
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    struct User {
        std::string token, uid;
    };
    User SignIn(const std::string& name) {
        const auto r =
            client_->Post("/auth/signin", json{{"name", name}, {"password", "password1"}}.dump(), "application/json");
        EXPECT_TRUE(r && r->status == 200);
        if (!r || r->status != 200) return {};
        const auto reply = json::parse(r->body);
        return {reply["token"], reply["uid"]};
    }
    static httplib::Headers Bearer(const User& u) { return {{"Authorization", "Bearer " + u.token}}; }
    /// The body of a signed backend post by `u`.
    std::string Backend(const char* path, const User& u, const std::string& fields) {
        const std::string rnd = "KILLED0001";
        const std::string body = "ah=" + server::services::BackendSignature(u.uid, rnd, kKey) + "&uu=" + u.uid +
                                 "&rnd=" + rnd + "&" + fields;
        const auto r = client_->Post(path, Bearer(u), body, "application/x-www-form-urlencoded");
        return r ? r->body : "no answer";
    }

    std::filesystem::path folder_;
    int relayPort_ = 0, servicesPort_ = 0;
    pid_t pid_ = -1;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(KilledServer, EveryAcknowledgedWriteOutlivesAKill) {
    const User ada = SignIn("Ada"), bob = SignIn("Bob");
    ASSERT_FALSE(ada.uid.empty() || bob.uid.empty());
    const auto phone = json::parse(client_->Post("/push/register", "{}", "application/json")->body);
    ASSERT_EQ(client_->Post("/push/bind", Bearer(ada), phone.dump(), "application/json")->body, "success");

    ASSERT_EQ(Backend("/backend/setuserstate", ada,
                      "uid=" + ada.uid + "&gamestate=%7B%22level%22%3A3%7D&token=success&kills=1"),
              "success");
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Backend("/backend/userkills", bob, "uid=" + bob.uid), "success");
    const json invite{
        {"uids", ada.uid}, {"uname", "Bob"}, {"data", "DeathMatch-b,Europe"}, {"title", "t"}, {"body", "b"}};
    ASSERT_EQ(client_->Post("/push/invite", Bearer(bob), invite.dump(), "application/json")->body, "success");
    const std::string reward = std::string("'") + QM_SERVER_PROGRAM + "' push-reward --user Ada --gold 7 --data '" +
                               folder_.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(reward.c_str()), 0);

    Kill();
    Start();

    EXPECT_EQ(client_->Get("/auth/me", Bearer(ada))->status, 200) << "the sign-in holds";
    EXPECT_EQ(Backend("/backend/getuserstate", ada, "uid=" + ada.uid), R"({"level":3})");
    EXPECT_EQ(Backend("/backend/userrank", ada, "score=1"), "2") << "Bob's two kills are counted";
    const auto polled =
        client_->Post("/push/poll", json{{"token", phone["token"]}, {"secret", phone["secret"]}, {"after", 0}}.dump(),
                      "application/json");
    ASSERT_TRUE(polled);
    const auto messages = json::parse(polled->body)["messages"];
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["data"], json::parse(R"([["roomregion","DeathMatch-b,Europe"],["username","Bob"]])"));
    EXPECT_EQ(messages[1]["data"][0], json::parse(R"(["gold","7"])"));
}

}  // namespace
#endif

}  // namespace killed_server_test
