#pragma once
// ChatPanel: the in-match chat of relay rooms: a typed line goes to the whole room and shows for
// three seconds over the HUD and the death screen. A panel of the menu UI, held by the menu hub.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"

namespace engine {
class InputField;
class ScrollRect;
class Transform;
}  // namespace engine

namespace hud {

class ChatingPlayer;

class ChatPanel : public engine::Behaviour {
public:
    /// The typed line; hidden until the chat is opened, with a length limit.
    engine::Ref<engine::InputField> messageInputField;
    /// The row that holds the input and its send button; shown and hidden with the input.
    engine::Ref<engine::SceneObject> messageInputRow;
    std::vector<engine::Ref<ChatingPlayer>> chatingPlayers;
    engine::Ref<engine::SceneObject> chatingPlayerPrefab;
    engine::Ref<engine::Transform> playerListContainer;
    engine::Ref<engine::Transform> messageListContainer;
    engine::Ref<engine::ScrollRect> messageScrollRect;
    engine::Ref<engine::SceneObject> commonMessagePrefab;
    engine::Ref<engine::SceneObject> broadcastMessagePrefab;
    engine::Ref<engine::SceneObject> ownBroadcastMessagePrefab;
    engine::Ref<engine::SceneObject> ownMessagePrefab;

    /// Subscribes the panel to the chat peer's received messages.
    void MethodRegistration();
    /// Removes both subscriptions.
    void OnDestroy() override;
    /// Called at round end, on joining a room and on disconnection; it does nothing.
    void CloseChat(bool compulsory) {}
    /// The chat button: shows the input.
    void ChatButtonClicked();
    /// The send button: sends the trimmed line to the room and hides the input.
    void SendMessageButtonClicked();
    /// Shows a line on the HUD and the death screen; both hide 3 s after the last one.
    void AddMessageToMessageLog(const std::string& line);

private:
    void ChatMessageReceived(const engine::relay::Player& sender, const std::string& message);
    void BroadcastMessageReceived(const engine::relay::Player& sender, const std::string& message);
    /// Hides both chat lines 3 s later.
    engine::Sequence MessageLogDisabler();
    void ShowInput(bool show);
    using Subscription = std::shared_ptr<std::function<void(const engine::relay::Player&, const std::string&)>>;
    Subscription _messageSubscription;
    Subscription _broadcastSubscription;
    engine::SequenceHandle _hideTimer;
};

}  // namespace hud
