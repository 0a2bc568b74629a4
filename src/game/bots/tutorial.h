#pragma once
// The tutorial match: TutorialGamePlay places the enemies and scripts the fire, TutorialManager
// steps the player through it.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace player {
class PlayerManager;
}

namespace bots {

class TutorialManager : public engine::Behaviour {
public:
    // TODO: issue 11 advances an aiming step when the target is the step's and hides its arrow.
    /// The tutorial player's detector caught `target`.
    void PlayerAimCallback(player::PlayerManager& target) {}
};

class TutorialGamePlay : public engine::Behaviour {
    // TODO: issue 11 builds the tutorial match (enemies from GetTutorialAIPlayerPrefab, scripted
    // hits through the hub's Damage, the pointer arrow).
};

}  // namespace bots
