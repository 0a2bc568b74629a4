#include "game/economy/player_customization.h"

#include "game/player/player_view_manager.h"

namespace economy {

void CharacterReferences::OnEnable() {
    if (player::PlayerViewManager* views = playerViewManager.Get()) views->SetCurrentCharacterReferences(this);
}

}  // namespace economy
