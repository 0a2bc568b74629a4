#pragma once
// MyFB: the social-network login, profile and friends.

#include <functional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace services {

class MyFB : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MyFB>> Instance;

    bool _requestPublishPermission = false;  ///< the flag given to the last FbInit

    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }
    // TODO: issue 12 builds the social-network login; nobody is logged in until then.
    static bool IsLoggedIn() { return false; }
    /// Saves the social-network user name as the player name, compulsorily.
    void SaveCurrentDisplayName() {}
    // TODO: issue 12 starts the social-network client and logs in; until then only the flag is kept.
    /// Starts or resumes the login chain, asking for publish permissions too when told so.
    void FbInit(bool requestPublishPermission) { _requestPublishPermission = requestPublishPermission; }
    /// The social network's current access token.
    struct AccessToken {
        std::string userId;
        std::string tokenString;
    };
    // TODO: issue 12 reads the current access token; there is none until then.
    static AccessToken CurrentAccessToken() { return {}; }
    // TODO: issue 12 asks the account service for a short-lived relay ticket of the signed-in user
    // (never the sign-in token itself); there is none until then.
    static std::string RelayTicket() { return {}; }
    // TODO: issue 12 checks the token's permissions; nobody holds them until then.
    /// Logged in with every read permission.
    static bool HaveReadPermissions() { return false; }
    // TODO: issue 12 logs out behind the loading screen, then runs `onsuccess`.
    /// Logs out of the social network when logged in.
    void OnFBLogout(std::function<void()> onsuccess) {}
};

}  // namespace services
