#include "content/hud/match_hud.h"

namespace content::matchhud {

void BuildInGamePlayUi(MatchHud& hud) {
    // TODO: issue 8 builds this part of the HUD.
}

void BuildChatPanel(MatchHud& hud) {
    // TODO: issue 8 builds this part of the HUD.
}

}  // namespace content::matchhud
