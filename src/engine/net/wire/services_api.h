#pragma once
// What the game and its services server agree on: the port and the routes of the HTTP API.
// Bodies are JSON objects unless a route says otherwise; a request about a user carries that
// user's sign-in token as "Authorization: Bearer <token>".

#include <cstdint>

namespace engine::services_api {

/// The services' TCP port unless told otherwise (the relay's ports are UDP).
inline constexpr std::uint16_t kDefaultPort = 5080;

/// {"name","password"} -> {"uid","name","token","expires","created","permissions"}. Creates the
/// account when the name is new. 400 bad name or password, 401 wrong password, 429 too many.
inline constexpr const char* kSignIn = "/auth/signin";
/// Bearer -> "success": the token no longer signs in.
inline constexpr const char* kSignOut = "/auth/signout";
/// Bearer -> {"uid","name"}: whether the token still signs in.
inline constexpr const char* kMe = "/auth/me";
/// Bearer -> {"ticket","expires"}: a short-lived proof of the caller's user id for the relay of
/// the same server, which never sees the sign-in token. "expires" in Unix seconds.
inline constexpr const char* kRelayTicket = "/auth/relay-ticket";

}  // namespace engine::services_api
