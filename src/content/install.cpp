#include "content/install.h"

#include "engine/core/device.h"
#include "engine/scene/scene.h"

namespace content {

void Install(engine::Device& device) {
    // TODO: the start-up, menu, lobby, tutorial and maze scenes arrive with the front end and the
    // match core; until then the start scene is empty.
    device.Scenes().Register(kStartScene, [](engine::Scene&) {});
}

}  // namespace content
