// The relay room manager, kept across scenes.

#include "content/lobby/lobby_scene.h"
#include "game/net/network_manager.h"

namespace content::lobbyscene {

void EnsureNetworkRoot() {
    // TODO: issue 10 makes the kept network root once (room manager, launcher, register).
}

}  // namespace content::lobbyscene
