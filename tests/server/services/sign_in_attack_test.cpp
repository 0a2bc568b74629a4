// The server's own program, with its real password hashing, against password guessing sent all at
// once: 30 wrong passwords from 10 threads get exactly as many checks as the limit allows, however
// they overlap. The guesses lock the owner out of no other address, and a newcomer who shares the
// guesser's address still makes an account.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "raw_http.h"
#include "server_program.h"

namespace sign_in_attack_test {

#ifdef QM_SERVER_PROGRAM
namespace {

constexpr int kLimit = 5;  // the server's sign-in attempts a minute

raw_http::Answer SignIn(int port, const std::string& from, const std::string& name, const std::string& password) {
    const std::string body = nlohmann::json{{"name", name}, {"password", password}}.dump();
    return raw_http::Exchange(from, port, raw_http::Post("/auth/signin", body), 60);
}

TEST(SignInAttack, GuessesSentAtOnceGetNoMoreChecksThanTheLimitAndLockNoOneElseOut) {
    server_program::ServerProgram server;
    ASSERT_TRUE(server.Start());
    const int port = server.Port();
    ASSERT_EQ(SignIn(port, "127.0.0.3", "Ada", "adas-password").status, 200);

    std::vector<int> statuses(30);
    std::vector<std::thread> threads;
    for (int t = 0; t < 10; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 3; ++i) {
                statuses[t * 3 + i] = SignIn(port, "127.0.0.1", "Ada", "guess-" + std::to_string(t * 3 + i)).status;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 401), kLimit) << "real checks of a wrong password";
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 429), 30 - kLimit) << "refused before any check";

    EXPECT_EQ(SignIn(port, "127.0.0.3", "Ada", "adas-password").status, 200) << "the owner, from elsewhere";
    const auto newcomer = SignIn(port, "127.0.0.1", "Newcomer", "newcomers-password");
    ASSERT_EQ(newcomer.status, 200) << "a new account from the guesser's address";
    EXPECT_TRUE(nlohmann::json::parse(newcomer.body).at("created").get<bool>());
    EXPECT_EQ(SignIn(port, "127.0.0.1", "Ada", "adas-password").status, 429)
        << "the guessing address waits out its minute, even with the right password";
    // Another address guessing at the same account has attempts of its own.
    EXPECT_EQ(SignIn(port, "127.0.0.4", "Ada", "another-guess").status, 401);
}

}  // namespace
#endif

}  // namespace sign_in_attack_test
