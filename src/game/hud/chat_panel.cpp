/*
 * Joins the chat peer to the single chat line on the HUD and the one on the death screen.
 * MethodRegistration has to run first for received messages to show. Both received events drop the
 * local player's own messages and pass the rest to AddMessageToMessageLog, where the player's
 * typed line also arrives directly from the send button. That method writes to the panels on show
 * and restarts the one timer that hides both lines.
 */
#include "game/hud/chat_panel.h"

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_extension.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/photon_chat_peer.h"

namespace hud {

namespace {

// An all-blank string returns empty early, so find_last_not_of is sure to find a character below.
// "  hi \n" has first 2 and last 3, so two characters, "hi", are kept.
std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    const std::size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Players are compared by actor number, not by nickname, which two players could share. Without a
// local player every sender counts as someone else.
bool IsLocal(const engine::relay::Player& sender) {
    const engine::relay::Player* me = engine::relay::RelayClient::Of(engine::Device::Current()).LocalPlayer();
    return me && me->actorNumber == sender.actorNumber;
}

/// The chat lines of the HUD and of the death screen.
std::vector<engine::Text*> ChatLines() {
    std::vector<engine::Text*> lines;
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (!menu) return lines;
    if (InGamePlayUi* play = menu->inGamePlayui.Get(); play && play->chatMessageLog)
        lines.push_back(play->chatMessageLog.Get());
    // Hidden panels are collected too, so a line left on a HUD that was hidden since is still
    // switched off.
    if (InGameRespawn* respawn = menu->inGameRespawn.Get(); respawn && respawn->chatMessageLog)
        lines.push_back(respawn->chatMessageLog.Get());
    return lines;
}

}  // namespace

// Call it once per panel: a second call would overwrite the tokens, and OnDestroy could then no
// longer remove the first handlers.
void ChatPanel::MethodRegistration() {
    // Removed by their tokens when the panel goes, so the handlers never outlive it.
    _messageSubscription =
        PhotonChatPeer::messageReceived->Add([this](const engine::relay::Player& sender, const std::string& message) {
            ChatMessageReceived(sender, message);
        });
    _broadcastSubscription = PhotonChatPeer::broadcastMessageReceived->Add(
        [this](const engine::relay::Player& sender, const std::string& message) {
            BroadcastMessageReceived(sender, message);
        });
}

void ChatPanel::OnDestroy() {
    // The tokens are null when MethodRegistration never ran.
    if (_messageSubscription) PhotonChatPeer::messageReceived->Remove(_messageSubscription);
    if (_broadcastSubscription) PhotonChatPeer::broadcastMessageReceived->Remove(_broadcastSubscription);
}

void ChatPanel::ShowInput(bool show) {
    // The row contains the field, so switching the row is enough; the field's own object is
    // switched only when no row is set.
    if (engine::SceneObject* row = messageInputRow.Get()) {
        row->SetActive(show);
    } else if (engine::InputField* field = messageInputField.Get()) {
        field->Object().SetActive(show);
    }
}

void ChatPanel::ChatButtonClicked() {
    ShowInput(true);
    // The lambda holds this panel's pointer and must not run after its destruction, so the delayed
    // call is tied to the panel.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [this] {
            // Focus opens the on-screen keyboard.
            if (engine::InputField* field = messageInputField.Get()) field->ActivateInputField();
        },
        0.1f);
}

void ChatPanel::SendMessageButtonClicked() {
    engine::InputField* field = messageInputField.Get();
    if (!field) return;
    const std::string line = Trimmed(field->GetText());
    // A blank line sends nothing and leaves the input open.
    if (line.empty()) return;
    PhotonChatPeer::BroadcastMessageInRoom(line);
    // The local echo is the only way the writer sees the line, as both receive handlers ignore the
    // local sender.
    AddMessageToMessageLog("Me : " + line);
    field->SetText("");
    ShowInput(false);
}

void ChatPanel::AddMessageToMessageLog(const std::string& line) {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (menu) {
        if (InGamePlayUi* play = menu->inGamePlayui.Get();
            play && play->Object().ActiveInHierarchy() && play->chatMessageLog) {
            play->chatMessageLog->text = line;
            play->chatMessageLog->Object().SetActive(true);
        }
        if (InGameRespawn* respawn = menu->inGameRespawn.Get();
            respawn && respawn->Object().ActiveInHierarchy() && respawn->chatMessageLog) {
            respawn->chatMessageLog->text = line;
            respawn->chatMessageLog->Object().SetActive(true);
        }
    }
    // Without this the timer of an earlier line would cut a newer one short: with lines at 0 s and
    // 2 s, the text must go at 5 s, not at 3 s.
    engine::Timing::Kill(_hideTimer);
    _hideTimer = foundation::CoroutineHandleExtensions::CancelWithDestroy(MessageLogDisabler(), Object());
}

void ChatPanel::ChatMessageReceived(const engine::relay::Player& sender, const std::string& message) {
    if (IsLocal(sender)) return;
    AddMessageToMessageLog(sender.nickName + " : " + message);
}

void ChatPanel::BroadcastMessageReceived(const engine::relay::Player& sender, const std::string& message) {
    // The writer's own copy of a room line: its "Me : " line is there already.
    if (IsLocal(sender)) return;
    AddMessageToMessageLog(sender.nickName + " : " + message);
}

engine::Sequence ChatPanel::MessageLogDisabler() {
    co_await engine::Seconds(3);
    for (engine::Text* text : ChatLines()) text->Object().SetActive(false);
}

}  // namespace hud
