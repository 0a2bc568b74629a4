#pragma once
// EventRegister: the wiring component on every player object. It subscribes the player's parts,
// the match's managers and, for the local player, the HUD and menu to each other, and removes the
// same subscriptions when the player object goes.

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace net {
class TransformSync;
}
namespace player {
class PlayerManager;
}

namespace match {

class EventRegister : public foundation::BehaviourBase {
public:
    engine::Ref<player::PlayerManager> playerManager;
    engine::Ref<net::TransformSync> transformSync;

    void RegisterEvent(bool isLocalOrBot) {}  // TODO: issue 5
    void UnRegisterEvent() {}                 // TODO: issue 5
};

}  // namespace match
