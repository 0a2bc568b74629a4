#pragma once
// PhotonChatPeer: the relay room's chat line carrier, on its own view in every online maze scene.
// A line goes to the whole room or to one player, with the sender the relay reports; the chat panel
// listens to the two received events. ChatingPlayer is one player's row of a chat player list.

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "game/net/twin.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace hud {

class PhotonChatPeer : public net::RelayTwin {
public:
    using MessageHandler = void(const engine::relay::Player& sender, const std::string& message);

    std::string receiveMessageMethod = "ReceiveMessageRpc";
    std::string receiveBroadcastMessageMethod = "ReceiveBroadcastMessageRpc";

    /// Raised for every message received by this player.
    static engine::Static<engine::Event<MessageHandler>> messageReceived;
    /// Raised for every room message received.
    static engine::Static<engine::Event<MessageHandler>> broadcastMessageReceived;

    /// The peer in use; when none is registered, the first one found in the scene.
    static PhotonChatPeer* instance();

    /// Registers itself when no peer is registered yet.
    void Awake() override;

    /// A line to every player of the room, the sender included.
    static void BroadcastMessageInRoom(const std::string& message);
    /// A line to one player; nothing when the player is missing.
    static void SendMessage(const engine::relay::Player* player, const std::string& message);
    /// A line to each player of the list in order; nothing when the list is missing.
    static void SendMessage(const std::vector<engine::relay::Player>* players, const std::string& message);
    /// Shows or hides the peer's object.
    static void EnableChatPeer(bool enable);

    /// "ReceiveBroadcastMessageRpc": dropped unless the sender argument is the sender the relay
    /// reports.
    void ReceiveBroadcastMessageRpc(const engine::relay::MessageInfo& info, engine::relay::PlayerArg sender,
                                    const std::string& message);
    /// "ReceiveMessageRpc": the same test.
    void ReceiveMessageRpc(const engine::relay::MessageInfo& info, engine::relay::PlayerArg sender,
                           const std::string& message);

    static bool RegisterRelayMethods();

private:
    static engine::Static<engine::Ref<PhotonChatPeer>> _instance;
};

/// One player's row of a chat player list.
class ChatingPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> playerToggle;
    engine::Ref<engine::Text> playerName;
    engine::relay::Player player;
    engine::Ref<engine::Image> bg;

    /// The name is the player's nickname; the toggle goes off.
    void RefreshData();
    /// The highlight shows exactly while the toggle is on.
    void OnToggleChanged(bool on);
};

}  // namespace hud
