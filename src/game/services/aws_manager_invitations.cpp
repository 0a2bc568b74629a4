// AWSManager's hand-off of room invitations to the push service: the server checks the sender's
// sign-in and delivers "roomregion" and "username" to those recipients who are the sender's friends.

#include "engine/core/json.h"
#include "engine/net/wire/services_api.h"
#include "engine/online/services_client.h"
#include "game/foundation/debug_helper.h"
#include "game/services/aws_manager.h"

namespace services {

void AWSManager::FCMRequestViaLambda(const std::string& uids, const std::string& uname, const std::string& data,
                                     const std::string& title, const std::string& body) {
    auto& services = engine::ServicesClient::Of(engine::Device::Current());
    if (!services.SignedIn()) {
        foundation::DebugHelper::LogWarning("A room invitation needs a signed-in player: not sent");
        return;
    }
    engine::Json message = engine::Json::MakeObject();
    message["uids"] = uids;
    message["uname"] = uname;
    message["data"] = data;
    message["title"] = title;
    message["body"] = body;
    engine::HttpRequest request{.method = "POST", .url = engine::services_api::kPushInvite};
    request.headers = {{"Content-Type", "application/json"}};
    request.body = message.Dump();
    services.Send(std::move(request), [](const engine::HttpResponse& r) {
        if (!r.Ok())
            foundation::DebugHelper::LogWarning("The room invitation was not delivered: " +
                                                (r.error.empty() ? std::to_string(r.status) : r.error));
    });
}

}  // namespace services
