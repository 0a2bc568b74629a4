#pragma once
// What every part of the services shares while it serves a request: the HTTP server to mount its
// routes on, the store, the settings and the accounts. A part is one `Mount...` function that
// creates its tables and adds its routes; services_host.cpp calls them all.
//
// A request about a user carries that user's sign-in token as "Authorization: Bearer <token>";
// `SignedIn` answers 401 and gives none when it is missing, unknown or expired. A malformed
// request is answered with a 4xx and changes nothing.

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/services/database.h"
#include "server/services/services_host.h"

namespace server::services {

class Accounts;

/// The signed-in caller of a request.
struct Caller {
    std::string uid;   ///< the account's user id: digits only
    std::string name;  ///< the account's display name
};

struct Api {
    httplib::Server& http;
    Database& db;
    const ServicesSettings& settings;
    Accounts& accounts;
};

/// Ends a request with `status` and a short plain-text reason (never echoing secrets).
void Refuse(httplib::Response& res, int status, std::string_view why);
/// Answers 200 with the exact text, no trailing newline.
void ReplyText(httplib::Response& res, std::string_view text);
void ReplyJson(httplib::Response& res, const nlohmann::json& value);

/// The caller named by the request's bearer token; refuses with 401 and gives none otherwise.
std::optional<Caller> SignedIn(const Api& api, const httplib::Request& req, httplib::Response& res);
/// The request's body as a JSON object; refuses with 400 and gives none when it is not one.
std::optional<nlohmann::json> JsonObjectBody(const httplib::Request& req, httplib::Response& res);

/// Current Unix time in seconds (the store's clock).
std::int64_t NowSeconds();

/// The longest user id taken, in digits.
inline constexpr std::size_t kMaxIdDigits = 20;
/// 1 to `limit` ASCII digits: how user ids and counters travel.
bool Digits(std::string_view text, std::size_t limit = kMaxIdDigits);
/// `count` random bytes in lower-case hexadecimal: tokens, keys and ids nobody can guess.
std::string RandomHex(std::size_t count);
/// The part of a client's address that one client holds: an IPv4 address whole, an IPv6 one's
/// first 64 bits ("2001:db8:1:2::/64"), which a single host is commonly given.
std::string AddressGroup(std::string_view address);
/// The SHA-256 of the text in lower-case hexadecimal: how the store keeps a secret it must check.
std::string Sha256Hex(std::string_view text);

}  // namespace server::services
