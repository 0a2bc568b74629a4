#pragma once
// MyFB: the game's side of the social network. It logs the player in (read, and where asked,
// publish permissions), loads the profile into the signed-in user, saves the display name as the
// player name, hands the token to the cloud login, answers the permission tests and the friends
// score list, refreshes the friend files, and logs out with a full local clean-up. A scene
// singleton.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
struct GraphResult;
struct LoginResult;
}  // namespace engine

namespace services {

class MyFB : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MyFB>> Instance;

    /// One entry of the friends score list; higher scores sort first.
    struct UserScoreInfo {
        std::string userName;
        std::string id;  ///< the friend's social-network user id
        int score = 0;
        bool operator<(const UserScoreInfo& other) const { return score > other.score; }
    };

    /// The social network's current access token.
    struct AccessToken {
        std::string userId;
        std::string tokenString;
        std::vector<std::string> permissions;
    };

    static const std::vector<std::string> readPermission;     ///< "public_profile", "email"
    static const std::vector<std::string> publishPermission;  ///< the same two names

    bool _requestPublishPermission = false;       ///< the flag given to the last FbInit
    std::function<void()> _loginCallback;         ///< run once after the next read login without error
    std::function<void()> _publishLoginCallback;  ///< run once after the next publish login that succeeds
    bool gettingFriendsInfo = false;              ///< a friend-list refresh runs
    std::function<void(std::vector<UserScoreInfo>)> _actionOnLeaderboardResult;
    std::function<void()> _onSuccess;  ///< the caller's completion of the running logout
    int logoutTimeout = 10;            ///< one-second polls before a logout is given up

    void Awake() override;

    // ---- login (12.103) ----
    /// Starts or resumes the login chain, asking for publish permissions too when told so.
    void FbInit(bool requestPublishPermission);
    void LoginWithReadPermission(std::function<void()> callback);
    void LoginWithPublishPermission(std::function<void()> callback = {});
    static bool IsLoggedIn();
    /// Logged in with every read permission.
    static bool HaveReadPermissions();
    static bool HavePublishPermission();
    static bool HavePermission(const std::string& name);
    /// The current access token; empty fields when logged out.
    static AccessToken CurrentAccessToken();
    /// A short-lived ticket that proves the signed-in user to the relay (never the token itself).
    static std::string RelayTicket();
    static bool IsMyId(const std::string& id);
    /// "/" + id + "/picture", with "?g" and the given options when any is given.
    static std::string GetPictureQuery(const std::string& facebookID, std::optional<int> width = std::nullopt,
                                       std::optional<int> height = std::nullopt,
                                       std::optional<std::string> type = std::nullopt, bool onlyURL = false);

    void GetPlayerInfo();
    /// The cloud login with the token; with `actionAfterFBLogin` false and no user id, the whole
    /// login again.
    void LoginTOAWSCognito(bool actionAfterFBLogin);
    void SaveUserDisplayName(const std::string& name, bool compulsary);
    /// Saves the social-network user name as the player name, compulsorily.
    void SaveCurrentDisplayName();
    void GetSocialLeaderboard(std::function<void(std::vector<UserScoreInfo>)> callback);
    /// The first 10 entries of a "/app/scores" reply, highest score first.
    static std::vector<UserScoreInfo> ScoresOf(const engine::Json& reply);
    /// Logs out of the social network when logged in, behind the loading screen, then runs `onsuccess`.
    void OnFBLogout(std::function<void()> onsuccess);
    /// The answer of the push-token removal that a logout starts: removed, the logout goes on;
    /// otherwise the player stays logged in and the loading screen goes, giving the menu back.
    void PushTokenRemoved(bool removed);
    /// The social network's hide callback: game time stops while its screens cover the game.
    void OnHideGame(bool gameShown);

    // ---- friend-list refresh (12.104, my_fb_friends.cpp) ----
    void GetFriends();
    void GetInvitableFriends();
    void SaveFBFriendSyncTime();

    /// Seconds the loading screen waits for the cloud login after a login before it goes anyway.
    static constexpr float kCloudLoginWait = 12;

private:
    void InitCallback();
    void PermissionCheck(bool requestPublish);
    void PublishStep(bool requestPublish);
    void AuthCallBackRead(const engine::LoginResult& result);
    void AuthCallbackPublish(const engine::LoginResult& result);
    void GetPlayerInfoCallback(const engine::GraphResult& result);
    void LeaderboardResult(const engine::GraphResult& result);
    /// The menu heading and the no-connection popup after a failed login.
    void ShowLoginError();
    void ShowHeading();
    engine::Sequence HideLoadingLater(float seconds, bool refreshHeading);
    engine::Sequence ShowNameWhenMenuExists(std::string name);
    engine::Sequence WaitForCloudLogin();
    void RemovePushToken();
    engine::Sequence LogOutAndWait();
    void LogoutCleanUp();
};

}  // namespace services
