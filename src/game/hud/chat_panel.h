#pragma once
// ChatPanel: the in-match chat of relay rooms: a typed line goes to the whole room and shows for
// three seconds over the HUD and the death screen. A panel of the menu UI, held by the menu hub.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class InputField;
}

namespace hud {

class ChatPanel : public engine::Behaviour {
public:
    /// The typed line; hidden until the chat is opened, with a length limit.
    engine::Ref<engine::InputField> messageInputField;

    /// Subscribes the panel to the chat peer's received messages.
    void MethodRegistration();
    /// Called at round end, on joining a room and on disconnection; it does nothing.
    void CloseChat(bool compulsory) {}
};

}  // namespace hud
