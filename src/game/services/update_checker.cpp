#include "game/services/update_checker.h"

namespace services {

engine::Static<engine::Ref<UpdateChecker>> UpdateChecker::Instance;

}  // namespace services
