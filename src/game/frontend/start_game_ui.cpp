#include "game/frontend/start_game_ui.h"

namespace frontend {

engine::Static<engine::Ref<StartGameUI>> StartGameUI::Instance;

}  // namespace frontend
