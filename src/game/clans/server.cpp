#include "game/clans/server.h"

namespace clans {

engine::Static<engine::Ref<Server>> Server::Instance;

void Server::Awake() {
    if (!Instance.Get().Get()) Instance = this;
    // TODO: issue 12 takes serverURL from the services' address and cryptoKey from the game's
    // setting, so that neither is a value shipped in the scene.
}

std::string Server::Key() {
    Server* server = Instance.Get().Get();
    return server ? server->cryptoKey : std::string();
}

}  // namespace clans
