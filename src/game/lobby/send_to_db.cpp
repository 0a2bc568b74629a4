#include "game/lobby/send_to_db.h"

namespace lobby {

engine::Static<engine::Ref<SendToDB>> SendToDB::Instance;

void SendToDB::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

// TODO: issue 12 builds the signed posts and their reply handlers; until then the lists are only
// emptied, as a post would.
void SendToDB::UserStatusRequest(const std::string&) { OnlinePlayerList->clear(); }
void SendToDB::UserStatusResponse(const std::string&, const std::string&, const std::string&) {}
void SendToDB::OnPlayerRequest() { GCMplayerList->clear(); }
void SendToDB::DeleteRequest() {}

void PreOnlineStatusHandler::SendRequest() { SetFriendIdInList(); }
void PreOnlineStatusHandler::SetFriendIdInList() {}
void PreOnlineStatusHandler::SetOnlineStatus(const std::string&, const std::string&, const std::string&,
                                             const std::string&, const std::string&) {}
void PreOnlineStatusHandler::ClearEverything() {
    OnlineStatusFriendsIdList.clear();
    OnlineStatusStorageList.clear();
}

}  // namespace lobby
