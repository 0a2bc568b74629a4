#include "content/hud/match_hud.h"

namespace content::matchhud {

void BuildDeathScreen(MatchHud& hud) {
    // TODO: issue 8 builds this part of the HUD.
}

void BuildDamageHud(::hud::PlayerUiManager& ui, engine::SceneObject& avatar) {
    // TODO: issue 8 builds this part of the HUD.
}

}  // namespace content::matchhud
