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

// ---- cloud identity, datasets, tables and remote values ----
// A device proves its own anonymous identity with a secret of its own, sent as "Device-Key:
// <64 hex digits>"; with a bearer token a request acts as that account's identity instead, the
// same on every device. A dataset is text under text keys; each record carries the version
// ("syncCount") that the server gave it when it was last written.

/// Device-Key or bearer, {} -> {"identity"}: the id of the caller's identity (digits and
/// letters), made on first use.
inline constexpr const char* kSyncIdentity = "/sync/identity";
/// Device-Key or bearer, {"dataset","since"} -> {"identity","syncCount","records":[{"key",
/// "value","syncCount"}]}: the records written after version "since", and the dataset's version.
inline constexpr const char* kSyncPull = "/sync/pull";
/// Device-Key or bearer, {"dataset","records":[{"key","value","syncCount"}]} -> {"syncCount",
/// "records":[{"key","syncCount"}]}: each record replaces the server's when its "syncCount" is
/// the server's version of it; otherwise 409 and nothing is written (pull again).
inline constexpr const char* kSyncPush = "/sync/push";
/// Device-Key, {"table","item":{NAME:{"S"|"N":text}}} -> "success". "leaderboard" items
/// replace the one with the same "uid" (which only the device that made it may replace);
/// "statistics" items are added.
inline constexpr const char* kTablePut = "/sync/tables/put";
/// Device-Key, {"table","index","condition","values":{NAME:{"S"|"N":text}},"select":"COUNT"}
/// -> {"count"}. Only the leaderboard's "gametitle = :v_hash and kills > :v_range" is answered.
inline constexpr const char* kTableCount = "/sync/tables/count";
/// -> a flat JSON object of text values: the operator's remote values.
inline constexpr const char* kRemoteConfig = "/sync/remote-config";
/// Bearer -> {"data":[{"user":{"id","name"},"score"}]}: every account with kills in its
/// "PlayerDatabase" (its record "kill"), most kills first.
inline constexpr const char* kAppScores = "/graph/app/scores";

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
