#include "content/hud/match_hud.h"

namespace content::matchhud {

void BuildHudControls(MatchHud& hud) {
    // TODO: issue 8 builds this part of the HUD.
}

void BuildPlayerIndicators(::hud::PlayerUiManager& ui, engine::SceneObject& avatar) {
    // TODO: issue 8 builds this part of the HUD.
}

}  // namespace content::matchhud
