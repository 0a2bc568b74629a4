#include "content/hud/match_hud.h"

namespace content::matchhud {

void MakeMovable(engine::RectTransform& control, const std::string& elementName) {
    // TODO: issue 8 adds the layout setter and the editor's copy of the control.
}

}  // namespace content::matchhud
