#pragma once
// Clan invitations over the social network. FBRequest sends one for the player's clan as an app
// request whose data is "clanrequest," + clan id + "," + clan name; FBClanRequestReader polls the
// player's pending app requests and shows one JoinClanRequestPrefab row per clan id.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/lobby/fb_app_requests.h"

namespace engine {
class SceneObject;
class Transform;
struct AppRequestResult;
}  // namespace engine

namespace clans {

class LoadingImage;

class FBRequest {
public:
    /// Sends an invitation for the player's clan (the my-clan screen's invite button).
    static void RequestFriend();
    /// Logs the outcome only.
    static void AppRequestCallback(const engine::AppRequestResult& result);
};

/// The graph reply's app requests, as the clan reader reads them: the same records as the room
/// invitations'.
struct FBClanRequestParser {
    using Application = lobby::Application;
    using From = lobby::From;
    using To = lobby::To;
    using Datum = lobby::Datum;
    using Cursors = lobby::graph_reply::Cursors;
    using Paging = lobby::graph_reply::Paging;
    using ClanParser = lobby::Apprequests;
};

class FBClanRequestReader : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<FBClanRequestReader>> Instance;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::SceneObject> joinclanrequestPrefab;
    engine::Ref<LoadingImage> loadingPanel;
    std::string readQuery = "me?fields=apprequests";
    std::map<std::string, engine::Ref<engine::SceneObject>> currentClanRequestDict;

    static constexpr float kFirstRead = 1;  ///< seconds from enabling to the first poll
    static constexpr float kReadEvery = 5;  ///< seconds between polls

    void Awake() override;
    /// Polling runs exactly while the reader is enabled; the loading indicator shows meanwhile.
    void OnEnable() override;
    void OnDisable() override;

    void StartReadingRequest();
    void ReadRequest();
    void ReadAllRequest(const std::string& json);
    /// Removes the row of that clan id, if any.
    void SetRequest(const std::string& clanId);

private:
    engine::Sequence Poll();
    void ShowLoading(bool shown);
};

}  // namespace clans
