#include "game/net/lobby_manager.h"

#include "game/foundation/utility.h"

namespace net {

engine::Static<engine::Ref<LobbyManager>> LobbyManager::s_Singleton;

void LobbyManager::OnEnable() { foundation::Utility::InitializeSingleton(s_Singleton, *this, false); }

}  // namespace net
