#pragma once
// The interface of the effects that outfit items carry (item_effects.h and the damage reductions of
// the weapons). Effects are shared objects: the hooks they hang on the player own them.

#include <memory>

namespace player {
class PlayerManager;
}

namespace match {

class IPlayerItemEffect : public std::enable_shared_from_this<IPlayerItemEffect> {
public:
    virtual ~IPlayerItemEffect() = default;
    virtual void Initialize(player::PlayerManager* playerManager, float effectValue, float time) = 0;
};

}  // namespace match
