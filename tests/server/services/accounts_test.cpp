// Accounts: one sign-in dialog that also creates the account, tokens that name their user alone,
// limits on guessing, and nothing lost when the server restarts.

#include <fstream>
#include <iterator>

#include "services_fixture.h"

namespace accounts_test {

namespace {

using services_test::ServicesFixture;
using Accounts = ServicesFixture;

httplib::Result PostSignIn(httplib::Client& c, const std::string& body) {
    return c.Post("/auth/signin", body, "application/json");
}

TEST_F(Accounts, ANewNameMakesAnAccountAndItsPasswordSignsItInAgain) {
    auto first = PostSignIn(*client_, R"({"name":"Ada","password":"secret1"})");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    const auto made = nlohmann::json::parse(first->body);
    EXPECT_TRUE(made["created"].get<bool>());
    const std::string uid = made["uid"];
    EXPECT_EQ(uid.size(), 15u);
    EXPECT_EQ(uid.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(made["permissions"], nlohmann::json({"public_profile", "email", "user_friends"}));

    // Names are compared without case; the second sign-in finds the same account.
    auto again = PostSignIn(*client_, R"({"name":"ada","password":"secret1"})");
    ASSERT_EQ(again->status, 200);
    const auto found = nlohmann::json::parse(again->body);
    EXPECT_FALSE(found["created"].get<bool>());
    EXPECT_EQ(found["uid"], uid);
    EXPECT_EQ(found["name"], "Ada");
    EXPECT_NE(found["token"], made["token"]);
    EXPECT_EQ(UidOf(made["token"]), uid);  // both tokens sign in
    EXPECT_EQ(UidOf(found["token"]), uid);
}

TEST_F(Accounts, AWrongPasswordIsRefusedAndGuessingIsPaused) {
    SignIn("Bob", "rightpass");
    for (int i = 0; i < settings_.signInAttemptsPerMinute; ++i) {
        EXPECT_EQ(PostSignIn(*client_, R"({"name":"Bob","password":"wrongpass"})")->status, 401);
    }
    // Now even the right password waits out the minute.
    EXPECT_EQ(PostSignIn(*client_, R"({"name":"Bob","password":"rightpass"})")->status, 429);
}

TEST_F(Accounts, MalformedSignInsAreRefusedAndMakeNoAccount) {
    const char* bodies[] = {
        "not json",
        "[1,2]",
        R"({"name":"Ada"})",
        R"({"name":5,"password":"secret1"})",
        R"({"name":"A","password":"secret1"})",        // too short
        R"({"name":"Ada,Bob","password":"secret1"})",  // ids and names hold no commas
        R"({"name":" Ada","password":"secret1"})",     // leading blank
        R"({"name":"Ada","password":"short"})",
    };
    for (const char* body : bodies) {
        auto r = PostSignIn(*client_, body);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
    }
    // None of them made "Ada": this sign-in creates her.
    auto r = PostSignIn(*client_, R"({"name":"Ada","password":"secret1"})");
    EXPECT_TRUE(nlohmann::json::parse(r->body)["created"].get<bool>());
}

TEST_F(Accounts, ATokenIsNeededAndSignOutEndsIt) {
    EXPECT_EQ(client_->Get("/auth/me")->status, 401);
    EXPECT_EQ(client_->Get("/auth/me", Bearer("00ff"))->status, 401);
    const std::string token = SignIn("Cleo");
    EXPECT_FALSE(UidOf(token).empty());
    EXPECT_EQ(client_->Post("/auth/signout", Bearer(token), "", "text/plain")->body, "success");
    EXPECT_EQ(client_->Get("/auth/me", Bearer(token))->status, 401);
}

TEST_F(Accounts, AccountsAndTokensSurviveARestartAndTheStoreHoldsNoSecretInTheClear) {
    const std::string token = SignIn("Dora", "doraspass");
    const std::string uid = UidOf(token);
    RestartServer();
    EXPECT_EQ(UidOf(token), uid);
    auto r = PostSignIn(*client_, R"({"name":"Dora","password":"doraspass"})");
    EXPECT_EQ(nlohmann::json::parse(r->body)["uid"], uid);

    host_.reset();  // every write is in the store file now
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(bytes.find("doraspass"), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
    StartServer();
}

}  // namespace

}  // namespace accounts_test
