#include "game/frontend/main_menu_manager.h"

namespace frontend {

engine::Static<engine::Ref<MainMenuManager>> MainMenuManager::Instance;

}  // namespace frontend
