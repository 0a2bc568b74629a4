#include "game/lobby/fb_app_requests.h"

namespace lobby {

engine::Static<engine::Ref<FBAppRequestReader>> FBAppRequestReader::Instance;
engine::Static<engine::Ref<FBAppRequestDelete>> FBAppRequestDelete::Instance;

void FBAppRequestReader::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void FBAppRequestReader::SetTotalFBrequest(int count) {
    totalFBrequest = count;
    totalRequestCounter = totalFBrequest + totalFCMrequest;
}

void FBAppRequestReader::SetTotalFCMrequest(int count) {
    totalFCMrequest = count;
    totalRequestCounter = totalFBrequest + totalFCMrequest;
}

// TODO: issue 12 reads, lists and deletes app requests through the social graph and sends
// invitations through its request dialog.
void FBRequest::RequestFriend() {}
void FBRequest::RequestFriendForInvite(std::function<void(int)> callback) {
    if (callback) callback(0);
}
void FBAppRequestReader::ReadRequest() {}
void FBAppRequestReader::ReadAllRequest(const std::string&) {}
void FBAppRequestReader::ReadFCMRequest(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {}
void FBAppRequestReader::DeleteRequestFromList(const std::string&) {}

void FBAppRequestDelete::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}
void FBAppRequestDelete::DeleteRequest(const std::string&) {}
void FBAppRequestDelete::DeleteAllRequest() {}

}  // namespace lobby
