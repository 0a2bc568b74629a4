#include "game/hud/chat_panel.h"

namespace hud {

void ChatPanel::MethodRegistration() {
    // TODO: issue 10 subscribes the receive handlers to the chat peer.
}

}  // namespace hud
