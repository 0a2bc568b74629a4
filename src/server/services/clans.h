#pragma once
// The web backend's clans: create, join, the player's clan, a clan's record, delete, kick or
// leave, rank, top clans, quick join and quick fetch with their pairing, the war queue with its
// matching, the war time and the war score. Forms are signed as the rest of the web backend's
// (backend.h), and every change checks who asks: a player joins, waits and leaves for
// themselves only, and only a clan's owner deletes it, removes members, fetches players, sets
// the war time or reports a result. A clan's id is its owner's user id; the member limit holds
// when joins race, since each join counts and adds inside one transaction.
//
// What other players learn goes out as pushes, each "req" plus one key: "clanid" to a player a
// quick join placed, "uid" to the owner of the clan that player joined, "kickme" to a member who
// was removed or whose clan was deleted, "clantime" to clan mates, "roomname" to both clans of
// a war.

#include "server/services/api.h"

namespace server::services {

/// The routes of services_api.h's clans section.
void MountClans(Api& api);

}  // namespace server::services
