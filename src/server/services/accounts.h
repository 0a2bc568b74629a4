#pragma once
// Accounts of the game's players, and their sign-in tokens.
//
// Signing in with a name that no account has creates that account, so the game needs one dialog
// for both. Passwords are kept as Argon2id hashes; a token is 32 random bytes given to the client
// once and kept here only as its SHA-256, so a copy of the store signs nobody in. Password checks
// of an existing account are limited per minute for that account from one address, and for all
// accounts from one address; a check counts from its start, and a right password gives its attempt
// back. Making a new account is no guess and is never refused for others' failures. Every account
// on one server is every other's friend.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/services/api.h"

namespace server::services {

class Accounts {
public:
    Accounts(Database& db, const ServicesSettings& settings);

    enum class Status { Ok, WrongPassword, Throttled, BadName, BadPassword };
    struct SignInResult {
        Status status = Status::WrongPassword;
        Caller user;
        std::string token;         ///< the new token, in the clear; only the caller ever sees it
        std::int64_t expires = 0;  ///< Unix seconds
        bool created = false;      ///< the name was new and its account was made now
    };

    /// Names are 3 to 20 letters, digits, blanks, '_', '-' or '.', not starting or ending with a
    /// blank, and compared without case; passwords are 6 to 128 bytes. `address` is the caller's,
    /// for the attempt limit.
    SignInResult SignIn(std::string_view name, std::string_view password, std::string_view address);
    /// The account that `token` signs in, while it has not expired.
    std::optional<Caller> UserOfToken(std::string_view token);
    /// Ends the token's sign-in; an unknown token is ignored.
    void SignOut(std::string_view token);

    std::optional<Caller> Find(std::string_view uid);
    /// Every account, oldest first.
    std::vector<Caller> All();

    static bool ValidName(std::string_view name);

private:
    /// Counts one attempt against each key, or none and false when one of them has had its
    /// attempts this minute; one lock, so that no two requests both take the last attempt.
    bool TakeAttempt(const std::vector<std::string>& keys);
    void GiveBackAttempt(const std::vector<std::string>& keys);

    Database& db_;
    const ServicesSettings& settings_;
    std::mutex attemptsMutex_;
    struct Attempts {
        std::chrono::steady_clock::time_point windowStart;
        int count = 0;
    };
    /// "name:" + lower-case name + "@" + address group, and "addr:" + address group (AddressGroup)
    std::map<std::string, Attempts> attempts_;
};

/// The sign-in, sign-out and token check routes of services_api.h.
void MountAccounts(Api& api);

}  // namespace server::services
