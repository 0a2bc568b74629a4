#pragma once
// The orders in which players are ranked, and PlayerNoBaap, the holder that lets go of its player
// object inside match scenes.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Transform;
}
namespace player {
class PlayerManager;
}

namespace match {

/// The ranking of the winner test, the respawn screen and the scoreboard: more kills first; with
/// equal kills the better kills-to-deaths ratio when both have died, else fewer deaths.
class PlayerManagerOrderingClassOnKillCount {
public:
    /// Negative when `a` ranks before `b`, positive when after, 0 for a tie.
    static int Compare(const player::PlayerManager& a, const player::PlayerManager& b);
    /// For sorts: whether `a` ranks strictly before `b`.
    bool operator()(const player::PlayerManager* a, const player::PlayerManager* b) const {
        return Compare(*a, *b) < 0;
    }
};

/// Kills plus wins, ascending. Nothing ranks by it.
class PlayerManagerOrderingClassOnPlayerProgress {
public:
    static int Compare(const player::PlayerManager& x, const player::PlayerManager& y);
};

class PlayerNoBaap : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> actualPlayer;

    /// In a scene whose name holds "Maze" or "Tutorial" the player object goes to the top level
    /// and is activated.
    void Awake() override;
};

}  // namespace match
