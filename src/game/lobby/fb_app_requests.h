#pragma once
// Invitations over the social network: FBRequest sends room and game invitations through the
// request dialog; FBAppRequestReader collects the invitations received (app requests, and room
// invitations that came by push); FBAppRequestDelete deletes handled requests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace lobby {

class JoinRequestPopup;

class FBRequest {
public:
    FBRequest() = delete;

    /// Invites the ids of SendToDB.FBplayerList to the relay room.
    static void RequestFriend();
    /// Invites the ids of SendToDB.FBplayerList to the game; `callback` gets the recipient count.
    static void RequestFriendForInvite(std::function<void(int)> callback);
};

class FBAppRequestReader : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<FBAppRequestReader>> Instance;

    std::string readQuery = "me?fields=apprequests";
    /// Room invitations that came by push, one per index in all four lists.
    std::vector<std::string> roomnameList, usernameList, playmodeList, regionList;

    void Awake() override;

    int TotalFBrequest() const { return totalFBrequest; }
    void SetTotalFBrequest(int count);
    int TotalFCMrequest() const { return totalFCMrequest; }
    void SetTotalFCMrequest(int count);
    int TotalRequestCounter() const { return totalRequestCounter; }
    void SetTotalRequestCounter(int count) { totalRequestCounter = count; }

    void ReadRequest();
    void ReadAllRequest(const std::string& json);
    /// A push invitation (room, user, mode, region); one already held by room or user is dropped.
    void ReadFCMRequest(const std::string& room, const std::string& user, const std::string& mode,
                        const std::string& region);
    void DeleteRequestFromList(const std::string& userName);

private:
    int totalFBrequest = 0, totalFCMrequest = 0, totalRequestCounter = 0;
};

class FBAppRequestDelete : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<FBAppRequestDelete>> Instance;

    std::string deleteQuery = "me?fields=apprequests";

    void Awake() override;
    void DeleteRequest(const std::string& requestId);
    void DeleteAllRequest();
};

}  // namespace lobby
