// The news feed.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildNewsFeed(MenuUi& ui) {
    // TODO: issue 9 builds the slides, the row template and the links.
}

}  // namespace content::menu
