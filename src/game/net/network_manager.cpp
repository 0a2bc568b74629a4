#include "game/net/network_manager.h"

namespace net {

engine::Static<engine::Ref<NetworkManager>> NetworkManager::Instance;

}  // namespace net
