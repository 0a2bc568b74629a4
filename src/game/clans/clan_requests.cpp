#include "game/clans/clan_requests.h"

namespace clans {

engine::Static<engine::Ref<FBClanRequestReader>> FBClanRequestReader::Instance;

// TODO: issue 13 builds the clan invitations.

void FBRequest::RequestFriend() {}
void FBRequest::AppRequestCallback(const engine::AppRequestResult&) {}
void FBClanRequestReader::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}
void FBClanRequestReader::StartReadingRequest() {}
void FBClanRequestReader::ReadRequest() {}
void FBClanRequestReader::ReadAllRequest(const std::string&) {}
void FBClanRequestReader::SetRequest(const std::string&) {}

}  // namespace clans
