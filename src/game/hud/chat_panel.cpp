#include "game/hud/chat_panel.h"

namespace hud {

void ChatPanel::MethodRegistration() {
    // TODO: issue 10 subscribes the receive handlers to the chat peer.
}

void ChatPanel::OnDestroy() {
    // TODO: issue 10 removes the two subscriptions.
}

void ChatPanel::ChatButtonClicked() {
    // TODO: issue 10 shows the input field.
}

void ChatPanel::SendMessageButtonClicked() {
    // TODO: issue 10 sends the trimmed line to the room and hides the input.
}

void ChatPanel::AddMessageToMessageLog(const std::string& line) {
    // TODO: issue 10 shows the line on the HUD and the death screen and restarts the hide timer.
}

void ChatPanel::ChatMessageReceived(const engine::relay::Player& sender, const std::string& message) {
    // TODO: issue 10 shows a line addressed to this player.
}

void ChatPanel::BroadcastMessageReceived(const engine::relay::Player& sender, const std::string& message) {
    // TODO: issue 10 shows a room line.
}

engine::Sequence ChatPanel::MessageLogDisabler() {
    // TODO: issue 10 hides both chat lines after 3 s.
    co_return;
}

}  // namespace hud
