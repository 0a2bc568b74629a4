// The start-up scene: logo, language, first loading screen, clock.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildStartUpScene(engine::Scene& scene) {
    // TODO: issue 9 builds the start-up scene.
}

}  // namespace content::menu
