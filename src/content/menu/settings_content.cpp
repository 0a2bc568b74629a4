// The settings panel.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildSettingsPanel(MenuUi& ui) {
    // TODO: issue 9 builds the sliders, switches, region choice and links.
}

}  // namespace content::menu
