#include "content/hud/match_hud.h"

namespace content::matchhud {

void BuildRespawnPanel(MatchHud& hud) {
    // TODO: issue 8 builds this part of the HUD.
}

void BuildOptionMenu(MatchHud& hud) {
    // TODO: issue 8 builds this part of the HUD.
}

}  // namespace content::matchhud
