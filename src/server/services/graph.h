#pragma once
// The social graph that the game asks of the social network: who the player is, the player's
// friends (every other account on this server), their pictures, and the requests ("app
// requests") that players send their friends, which wait until their recipient deletes them.
// Queries are answered only when they are one of the game's own, word for word.

#include "server/services/api.h"

namespace server::services {

/// The graph routes of services_api.h, and the table of pending requests.
void MountGraph(Api& api);

}  // namespace server::services
