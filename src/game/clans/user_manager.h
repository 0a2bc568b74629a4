#pragma once
// UserManager: the web backend's user records: a rank by score, member records for the clan
// screens, the name, the kill, death and round-win counters, the top users, the display name
// and a saved game state. Every request is a signed form posted to Server.serverURL + its path;
// a failed guard sends nothing. Replies are handled by sequences of this object, which end with
// it. Only GetUserState has a time limit.
//
// Hooks: Awake takes Instance for the first object.

#include <functional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/online/http_client.h"
#include "engine/scene/object.h"

namespace clans {

class UserManager : public engine::Behaviour {
public:
    using ReplyCallback = std::function<void(const std::string& body)>;

    static engine::Static<engine::Ref<UserManager>> Instance;
    /// Preference written with the backend's first "success" for the player's name.
    static constexpr const char* kSetUserDataKey = "isSetUserData";
    static constexpr float kUserStateLimit = 10;  ///< seconds GetUserState waits for its reply

    // Request paths, appended to Server.serverURL.
    std::string userrankRequest, getuserdataRequest, setuserdataRequest, updateuserkillsRequest, updateuserdeathRequest,
        topuserrequest, upateuserroundwin, updatedisplayname, setuserstate, getuserstate;

    void Awake() override;

    void GetUserRank(int score, ReplyCallback callback);
    /// `uid` is the JSON text of an array of member ids, written compactly.
    void GetUserData(const std::string& uid);
    void SetUserData(const std::string& uid, const std::string& uname);
    void UpdateUserKills(const std::string& uid);
    void UpdateUserDeath(const std::string& uid);
    void UpdateUserRoundWin(const std::string& uid);
    void GetTopUsers(ReplyCallback callback);
    void UpdateDisplayName(const std::string& uid, const std::string& updatename);
    void SetUserState(const std::string& uid, const std::string& jsondata);
    void GetUserState(const std::string& uid, ReplyCallback callback);

private:
    struct Reply;
    /// Posts the signed form with `fields` after the signature; `handle` gets the reply.
    void Post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
              std::function<void(const engine::HttpResponse&)> handle);
    static engine::Sequence WaitForUserState(std::shared_ptr<Reply> reply, ReplyCallback callback);
};

}  // namespace clans
