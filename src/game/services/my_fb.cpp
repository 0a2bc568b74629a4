#include "game/services/my_fb.h"

namespace services {

engine::Static<engine::Ref<MyFB>> MyFB::Instance;

const std::vector<std::string> MyFB::readPermission{"public_profile", "email"};
const std::vector<std::string> MyFB::publishPermission{"public_profile", "email"};

void MyFB::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

// TODO: issue 12 builds the login chain, the profile, the display name, the score list and the
// logout on the engine's social login; until then nobody is logged in and only the flag is kept.
void MyFB::FbInit(bool requestPublishPermission) { _requestPublishPermission = requestPublishPermission; }
void MyFB::LoginWithReadPermission(std::function<void()> callback) { _loginCallback = std::move(callback); }
void MyFB::LoginWithPublishPermission(std::function<void()> callback) { _publishLoginCallback = std::move(callback); }
bool MyFB::IsLoggedIn() { return false; }
bool MyFB::HaveReadPermissions() { return false; }
bool MyFB::HavePublishPermission() { return false; }
bool MyFB::HavePermission(const std::string&) { return false; }
MyFB::AccessToken MyFB::CurrentAccessToken() { return {}; }
std::string MyFB::RelayTicket() { return {}; }
bool MyFB::IsMyId(const std::string&) { return false; }
std::string MyFB::GetPictureQuery(const std::string& facebookID, std::optional<int>, std::optional<int>,
                                  std::optional<std::string>, bool) {
    return "/" + facebookID + "/picture";
}
void MyFB::GetPlayerInfo() {}
void MyFB::LoginTOAWSCognito(bool) {}
void MyFB::SaveUserDisplayName(const std::string&, bool) {}
void MyFB::SaveCurrentDisplayName() {}
void MyFB::GetSocialLeaderboard(std::function<void(std::vector<UserScoreInfo>)>) {}
void MyFB::OnFBLogout(std::function<void()>) {}
void MyFB::OnHideGame(bool) {}

}  // namespace services
