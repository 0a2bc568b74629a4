#include "game/match/team_manager.h"

namespace match {

engine::Static<engine::Ref<TeamManager>> TeamManager::Instance;

}  // namespace match
