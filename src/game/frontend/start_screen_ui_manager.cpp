#include "game/frontend/start_screen_ui_manager.h"

namespace frontend {

engine::Static<engine::Ref<StartScreenUIManager>> StartScreenUIManager::Instance;

}  // namespace frontend
