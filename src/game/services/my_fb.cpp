#include "game/services/my_fb.h"

namespace services {

engine::Static<engine::Ref<MyFB>> MyFB::Instance;

}  // namespace services
