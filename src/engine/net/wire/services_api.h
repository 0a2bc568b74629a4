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

namespace engine::services_api {

// ---- push messages ----
// A device's push address is a token the server hands out with a secret; the token may be shown
// to other players (it travels in status questions), the secret never leaves the device. A
// message is an ordered list of text pairs, queued per token until the device takes it.

/// {} -> {"token","secret"}: a new push address for a device.
inline constexpr const char* kPushRegister = "/push/register";
/// Bearer, {"token","secret"} -> "success": the account's messages reach this device too (a
/// token belongs to one account at a time).
inline constexpr const char* kPushBind = "/push/bind";
/// {"token","secret"} -> "success": the device no longer hears its former account's messages.
inline constexpr const char* kPushUnbind = "/push/unbind";
/// {"token","secret","after"} -> {"messages":[{"id","data":[[key,value],...]}]}, oldest first.
/// Messages up to id "after" are the device's already and are dropped first. 403 wrong secret.
inline constexpr const char* kPushPoll = "/push/poll";
/// Bearer, {"uids","uname","data","title","body"} -> "success": "uids" is ids joined by ",";
/// each recipient who is the sender's friend gets "roomregion" = data and "username" = uname.
inline constexpr const char* kPushInvite = "/push/invite";
/// Headers "Authorization: key=K" and "Sender: id=S", {"to","data":{"uid","handshakenumber"}}
/// -> {"success":1} or {"failure":1,"error":...}: a status message straight to one token. 401
/// unless K is the server's push key, which is unset (and every send refused) by default.
inline constexpr const char* kPushSend = "/push/send";

// ---- web backend ----
// URL-encoded form posts. The first fields sign the request: "ah" = lower-case hex MD5 of
// uu + rnd + the backend key, "uu" = the caller's user id, "rnd" = 10 of A-Z0-9; the bearer
// token must be the same user's. Replies are plain text, exact; a refusal is "fail" with a 4xx.

/// me_uid, me_token, handshake, all_uid (ids joined by ",") -> "success": each of those ids
/// that is the caller's friend hears "usertoken" = me_token and "handshake".
inline constexpr const char* kBackendStatusQuestion = "/backend/userstatus";
/// me_uid, token, handshake, [room, players, mapid], isopen -> "success": the device of that
/// push token hears "uid", "handshakenumber", "isopen" and the room's fields when given.
inline constexpr const char* kBackendStatusAnswer = "/backend/userstatusanswer";
/// uid, token -> "success": the push token no longer hears the caller's messages.
inline constexpr const char* kBackendDeleteToken = "/backend/deletetoken";
/// uid (JSON array of ids), me_token, handshake -> JSON array of member records
/// {"uid":{"S"},"kills":{"N"},"gamestate":{"S"},"gametitle":{"S"}}, one for each known id.
inline constexpr const char* kBackendUserData = "/backend/userdata";
/// score -> rank as text: 1 + the number of players with more kills.
inline constexpr const char* kBackendUserRank = "/backend/userrank";
/// uid, uname -> "success": the caller's name in the records.
inline constexpr const char* kBackendSetUser = "/backend/setuser";
/// uid -> "success": one more kill, death or round win for the caller.
inline constexpr const char* kBackendUserKills = "/backend/userkills";
inline constexpr const char* kBackendUserDeath = "/backend/userdeath";
inline constexpr const char* kBackendUserRoundWin = "/backend/userroundwin";
/// no fields, signed or not -> JSON array of {"uid":{"S"},"uname":{"S"},"kills":{"N"}}, most
/// kills first, at most 100.
inline constexpr const char* kBackendTopUsers = "/backend/topusers";
/// uid, displayname -> "success".
inline constexpr const char* kBackendDisplayName = "/backend/displayname";
/// uid, gamestate (JSON text), token, kills -> "success": the caller's saved state and total kills.
inline constexpr const char* kBackendSetUserState = "/backend/setuserstate";
/// uid -> the caller's saved state, empty when none.
inline constexpr const char* kBackendGetUserState = "/backend/getuserstate";

// ---- clans (web backend forms, signed as above unless said otherwise) ----
// A clan's id is its owner's user id; a clan holds at most kClanMaxMembers. Pushes to players
// carry "req" with one of "clanid", "uid", "roomname", "clantime", "kickme".
inline constexpr int kClanMaxMembers = 3;

/// uid, display_name, iconid -> "success": the caller's new clan, with the caller its owner;
/// "fail" when the caller is in a clan already.
inline constexpr const char* kClanCreate = "/backend/createclan";
/// uid, clanid -> "success": the caller joins; "fail" when the clan is full or the caller in one.
inline constexpr const char* kClanJoin = "/backend/joinclan";
/// uid -> the caller's clan id, or "null".
inline constexpr const char* kClanOfUser = "/backend/userclanid";
/// clanid -> the clan record {"clanid","display_name","iconid","member_count","warwin","warloss",
/// "members":{"L":[{"S"}]},"gametitle"} in typed values, or empty when there is no such clan.
inline constexpr const char* kClanData = "/backend/clandata";
/// clanid -> "success": the owner deletes the clan; every other member hears "kickme".
inline constexpr const char* kClanRemove = "/backend/removeclan";
/// uid, clanid -> "success": the caller leaves, or the owner removes member uid, who hears "kickme".
inline constexpr const char* kClanKickOrLeave = "/backend/kickorleave";
/// clanscore, signed or not -> rank as text: 1 + the number of clans with more war wins.
inline constexpr const char* kClanRank = "/backend/clanrank";
/// topcounts, signed or not -> JSON array of clan records, most war wins first.
inline constexpr const char* kClanTop = "/backend/topclans";
/// uid -> "success": the caller waits for a clan with room / stops waiting.
inline constexpr const char* kClanQuickJoin = "/backend/quickjoin";
inline constexpr const char* kClanQuickJoinStop = "/backend/quickjoinstop";
/// clanid -> "success": the owner's clan waits for players / stops waiting.
inline constexpr const char* kClanQuickFetch = "/backend/quickfetch";
inline constexpr const char* kClanQuickFetchStop = "/backend/quickfetchstop";
/// GET, unsigned -> "success": pairs waiting players with waiting clans that have room; the
/// player hears "clanid", the clan's owner "uid".
inline constexpr const char* kClanFetchAndJoin = "/fetchAndJoin";
/// clanid -> "success": a member's clan waits for an opponent.
inline constexpr const char* kClanStartWar = "/backend/startwar";
/// GET, unsigned -> "success": pairs waiting clans; every member of both hears "roomname", a
/// room name that starts with one of the two clan ids.
inline constexpr const char* kClanWarMatch = "/backend/warmatch";
/// uid (JSON array of ids), timer -> "success": the owner's clan mates among those ids hear
/// "clantime" = timer.
inline constexpr const char* kClanTime = "/backend/sendclantime";
/// clanid -> "success": one more war won / lost, reported by the clan's owner.
inline constexpr const char* kClanWarWin = "/backend/clanwarwin";
inline constexpr const char* kClanWarLoss = "/backend/clanwarloss";

}  // namespace engine::services_api
