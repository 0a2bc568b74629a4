#include "game/hud/in_game_events.h"

namespace hud {

engine::Static<engine::Ref<InGameEvents>> InGameEvents::Instance;

}  // namespace hud
