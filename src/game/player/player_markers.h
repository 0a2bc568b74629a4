#pragma once
// PlayerHighlighter, PlayerIndicatorArrow: the outline holder of an avatar's combined meshes and
// the name and arrow over it.

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;

class PlayerHighlighter : public foundation::BehaviourBase {
public:
    void AddHighlighterToPlayer() {}  // TODO: issue 5
    void OnFreezeTimeStart() {}       // TODO: issue 5
};

class PlayerIndicatorArrow : public foundation::BehaviourBase {
public:
    void SetName(const std::string& name) {}  // TODO: issue 5
    void ShowName() {}                        // TODO: issue 5
    /// Colours the arrow as a team mate's.
    void HuLocalPlayerniRoomNoArroChu(const engine::Color& color) {}  // TODO: issue 5
};

}  // namespace player
