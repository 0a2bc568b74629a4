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

/// The social graph: a graph query "Q" is asked as GET or DELETE kGraph + Q, with Q's own query
/// text ("/graph/me?fields=friends.fields(id,name)"). Bearer on every route but the pictures.
///   me?fields=id,name,picture.fields(url).height(256).width(256) -> {"id","name","picture":{"data":{"url"}}}
///   ID?fields=picture.fields(url) -> {"id","picture":{"data":{"url"}}}
///   me?fields=friends.fields(id,name) -> {"friends":{"data":[{"id","name"}]},"id"}: every other account
///   me?fields=invitable_friends.limit(50000).fields(id,name,picture.fields(url))
///       -> {"invitable_friends":{"data":[]},"id"}: every account already plays
///   me?fields=apprequests -> {"apprequests":{"data":[{"id","data","message","created_time","from","to"}]},"id"};
///       "apprequests" absent when none
///   DELETE REQUESTID -> {"success":true}: the request's recipient only
/// 400 a query not of this list, 404 an unknown id.
inline constexpr const char* kGraph = "/graph/";
/// ID/picture[?width=W&height=H&type=small|normal|album|large|square&redirect=false], no bearer:
/// the player's avatar as PNG, or with redirect=false {"data":{"url","width","height","is_silhouette"}}.
inline constexpr const char* kGraphPicture = "/picture";
/// Bearer, {"message","to":[ids],"data","title"} -> {"request","to":[ids]}: one request to each
/// recipient, who must be the sender's friends. 400 malformed, 403 a recipient who is no friend.
inline constexpr const char* kGraphAppRequests = "/graph/me/apprequests";

}  // namespace engine::services_api
