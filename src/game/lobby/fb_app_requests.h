#pragma once
// Invitations over the social network: FBRequest sends room and game invitations through the
// request dialog; FBAppRequestReader collects the invitations received (app requests, and room
// invitations that came by push); FBAppRequestDelete deletes handled requests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/ref.h"
#include "engine/online/social_graph.h"
#include "engine/scene/object.h"
#include "game/lobby/graph_reply.h"

namespace lobby {

class OnlineJoinPopupPanel;

// The graph's answer to "me?fields=apprequests": the requests waiting for the player (graph_reply.h
// says how it is read).
struct Application {
    std::optional<std::string> category, link, name, id;
};
struct From {
    std::optional<std::string> name, id;
};
struct To {
    std::optional<std::string> name, id;
};
struct Datum {
    std::optional<Application> application;
    std::optional<std::string> created_time;
    std::optional<From> from;
    std::optional<std::string> message;
    std::optional<std::string> data;  ///< a room invitation: room name + "," + game-mode name
    std::optional<To> to;
    std::optional<std::string> id;
};
using graph_reply::Cursors;
using graph_reply::Paging;
struct Apprequests {
    std::vector<Datum> data;
    std::optional<Paging> paging;
};
struct RootObject {
    std::optional<Apprequests> apprequests;
    std::optional<std::string> id;
    /// Throws engine::JsonError when the text is not JSON.
    static RootObject Parse(std::string_view json);
};

class FBRequest {
public:
    FBRequest() = delete;

    static constexpr const char* message = "Challenge you to play with me!!!";
    static constexpr const char* title = "Quella Morne Challenge";

    /// Invites the ids of SendToDB.FBplayerList to the relay room.
    static void RequestFriend();
    /// Invites the ids of SendToDB.FBplayerList to the game; `callback` gets the recipient count.
    static void RequestFriendForInvite(std::function<void(int)> callback);
    /// The dialog's end: logs an error; otherwise tells the game invitation's callback, when the
    /// request that ended had one, how many friends it reached (0 when cancelled).
    static void AppRequestCallback(const engine::AppRequestResult& result,
                                   const std::function<void(int)>& requestCallback);

    /// The recipient-count callback of the game invitation in progress.
    static std::function<void(int)>& _apprequestCallback();
};

class FBAppRequestReader : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<FBAppRequestReader>> Instance;

    std::string readQuery = "me?fields=apprequests";
    /// Room invitations that came by push, one per index in all four lists.
    std::vector<std::string> roomnameList, usernameList, playmodeList, regionList;
    /// Where invitations are shown; set on the scene object.
    engine::Ref<OnlineJoinPopupPanel> incomingrequestwriter;
    /// The requests of the last read, for the join popup to list.
    RootObject lastRead;

    void Awake() override;

    int TotalFBrequest() const { return totalFBrequest; }
    void SetTotalFBrequest(int count);
    int TotalFCMrequest() const { return totalFCMrequest; }
    void SetTotalFCMrequest(int count);
    int TotalRequestCounter() const { return totalRequestCounter; }
    void SetTotalRequestCounter(int count) { totalRequestCounter = count; }

    void ReadRequest();
    void ReadAllCallBack(const engine::GraphResult& result);
    void ReadAllRequest(const std::string& json);
    /// A push invitation (room, user, mode, region); one already held by room or user is dropped.
    void ReadFCMRequest(const std::string& room, const std::string& user, const std::string& mode,
                        const std::string& region);
    void DeleteRequestFromList(const std::string& userName);
    void StartReadingRequest() {}
    void StartReadFcmRequest() {}

private:
    int totalFBrequest = 0, totalFCMrequest = 0, totalRequestCounter = 0;
};

class FBAppRequestDelete : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<FBAppRequestDelete>> Instance;

    std::string deleteQuery = "me?fields=apprequests";

    void Awake() override;
    void DeleteRequest(const std::string& requestId);
    void DeleteRequestCallBack(const engine::GraphResult& result);
    void DeleteAllRequest();
    void DeleteAllRequestCallBack(const engine::GraphResult& result);
};

}  // namespace lobby
