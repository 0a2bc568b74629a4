// The server's own program, killed without warning: every write that it acknowledged (a sign-in,
// a backend record, a counter, an invitation and a reward push not yet fetched) is there when it
// starts again on the same store.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "server/services/backend.h"
#include "server_program.h"

namespace killed_server_test {

#ifdef QM_SERVER_PROGRAM
namespace {

using nlohmann::json;

constexpr const char* kKey = "killed-server-key";

// One server_ lives for a whole test, so its folder and ports stay the same across Kill and Start,
// and the second Start meets the store that the first run left.
class KilledServer : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // Also called in mid-test, where a failed assertion leaves only this function and not the
    // test. The client is made anew because its connection to the killed process is gone.
    void Start() {
        ASSERT_TRUE(server_.Start()) << "the server did not start";
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.Port());
        client_->set_read_timeout(20, 0);
    }
    void Kill() { server_.Kill(); }

    struct User {
        std::string token, uid;
    };
    // On failure this gives a User with empty fields and does not stop the test, so the caller
    // must check uid before going on.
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
        // The signature covers the same uid and rnd that are sent as uu and rnd, under the key
        // that server_ hands to the program; all three must agree on both sides.
        const std::string rnd = "KILLED0001";
        const std::string body = "ah=" + server::services::BackendSignature(u.uid, rnd, kKey) + "&uu=" + u.uid +
                                 "&rnd=" + rnd + "&" + fields;
        const auto r = client_->Post(path, Bearer(u), body, "application/x-www-form-urlencoded");
        return r ? r->body : "no answer";
    }

    server_program::ServerProgram server_{{{"QM_BACKEND_KEY", kKey}}};
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(KilledServer, EveryAcknowledgedWriteOutlivesAKill) {
    const User ada = SignIn("Ada"), bob = SignIn("Bob");
    ASSERT_FALSE(ada.uid.empty() || bob.uid.empty());
    // The whole reply serves as the body of the bind, and its token and secret are needed again
    // for the poll after the restart.
    const auto phone = json::parse(client_->Post("/push/register", "{}", "application/json")->body);
    ASSERT_EQ(client_->Post("/push/bind", Bearer(ada), phone.dump(), "application/json")->body, "success");

    // The escaped gamestate decodes to {"level":3}, the exact text expected back after the kill.
    ASSERT_EQ(Backend("/backend/setuserstate", ada,
                      "uid=" + ada.uid + "&gamestate=%7B%22level%22%3A3%7D&token=success&kills=1"),
              "success");
    // Two posts put Bob at 2 kills, above the score=1 that Ada later asks her rank with, so she
    // comes second.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Backend("/backend/userkills", bob, "uid=" + bob.uid), "success");
    const json invite{
        {"uids", ada.uid}, {"uname", "Bob"}, {"data", "DeathMatch-b,Europe"}, {"title", "t"}, {"body", "b"}};
    ASSERT_EQ(client_->Post("/push/invite", Bearer(bob), invite.dump(), "application/json")->body, "success");
    // A second process writes to the store while the server is running on it. The single quotes
    // keep a path with spaces whole in the shell.
    const std::string reward = std::string("'") + QM_SERVER_PROGRAM + "' push-reward --user Ada --gold 7 --data '" +
                               server_.Folder().string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(reward.c_str()), 0);

    // Neither message has been polled yet, so both must come back from the store.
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
    // Asking with after 0 gives both messages in the order they were queued, the invitation before
    // the reward. The size is asserted because the checks below index into the array.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["data"], json::parse(R"([["roomregion","DeathMatch-b,Europe"],["username","Bob"]])"));
    EXPECT_EQ(messages[1]["data"][0], json::parse(R"(["gold","7"])"));
}

}  // namespace
#endif

}  // namespace killed_server_test
