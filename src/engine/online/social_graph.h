#pragma once
// The social network's graph and its request dialog, served by the game's own server: who the
// player is, the player's friends (every other account on the server), pictures, the requests
// ("app requests") that players send each other, and the friends' scores. Queries are the
// social network's own texts, answered in its shape; every request carries the login's token.
// Completions run on the main thread at a later frame, or on the time-out.
//
//   engine::SocialGraph::Of(device).Request("me?fields=friends.fields(id,name)", engine::GraphMethod::Get,
//       [](const engine::GraphResult& r) { if (r.error.empty()) ...r.resultDictionary... });

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/json.h"

namespace engine {

class Texture;

enum class GraphMethod { Get, Delete };

/// One graph answer: an error text (when present, nothing else is read), the raw JSON text, the
/// same parsed, and the picture when the query asked for one.
struct GraphResult {
    std::string error;
    std::string rawResult;
    Json resultDictionary;
    std::shared_ptr<Texture> texture;
};

/// What the request dialog sends: a message, the recipients (none: the player picks friends in
/// the dialog), a data text that the recipients read back, and a title.
struct AppRequestOptions {
    std::string message;
    std::vector<std::string> to;  ///< user ids
    std::string data;
    std::string title;
};

/// How a request dialog ended: cancelled, or sent with the request's id and its recipients.
struct AppRequestResult {
    std::string error;
    bool cancelled = false;
    std::string request;  ///< the request's id, when sent
    std::string to;       ///< recipient ids joined by ","
};

/// One open friend picker of the request dialog: the friends to pick from, and the answer.
class FriendPicker {
public:
    struct Friend {
        std::string id, name;
    };
    virtual ~FriendPicker() = default;
    virtual const std::vector<Friend>& Friends() const = 0;
    /// Sends the request to the picked ids; an empty pick is a cancel.
    virtual void Pick(const std::vector<std::string>& ids) = 0;
    virtual void Cancel() = 0;
};

class SocialGraph : public Service {
public:
    explicit SocialGraph(Device& device);
    ~SocialGraph() override;

    /// The device's graph, made on first use.
    static SocialGraph& Of(Device& device);

    /// Sends a graph query ("me?fields=id,name", "/123/picture?g&width=64", "REQUESTID") with GET
    /// or DELETE. `done` runs once. Logged out, it ends in an error.
    void Request(const std::string& query, GraphMethod method, std::function<void(const GraphResult&)> done);

    /// Shows the request dialog: with recipients it sends at once; with none it asks the game's
    /// friend picker (SetFriendPicker) first. `done` runs once.
    void AppRequest(const AppRequestOptions& options, std::function<void(const AppRequestResult&)> done);
    /// Shows the friend picker for one request dialog; installed by the game's screens. With none,
    /// a dialog without recipients ends cancelled.
    void SetFriendPicker(std::function<void(std::shared_ptr<FriendPicker>)> show);

    /// Downloads a picture (http or https) and passes it on, or none with the reason. The services'
    /// own addresses go through their connection, so that their certificate is trusted.
    void DownloadPicture(const std::string& url,
                         std::function<void(std::shared_ptr<Texture>, const std::string& error)> done);

private:
    struct Impl;
    Device& device_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
