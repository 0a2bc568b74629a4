/*
 * Sends a small JSON message to another device through the push service's send route. The public
 * senders all pass into Send, which builds the body, signs it with the key and logs the reply.
 * Awake has to run before the first send, because the key and the sender id in the request headers
 * are filled there.
 */
#include "game/services/fire_base_web_houk.h"

#include "engine/core/json.h"
#include "engine/net/wire/services_api.h"
#include "engine/online/backend_settings.h"
#include "engine/online/services_client.h"
#include "game/foundation/debug_helper.h"
#include "game/lobby/user_profile_info.h"

namespace services {

engine::Static<engine::Ref<FireBaseWebHouk>> FireBaseWebHouk::Instance;

void FireBaseWebHouk::Awake() {
    if (!Instance.Get()) Instance = this;
    const auto& settings = engine::BackendSettings::Of(engine::Device::Current());
    serverKey = settings.pushServerKey;
    // A sender id set beforehand wins over the settings, while the server key above is overwritten
    // by them each time.
    if (senderId.empty()) senderId = settings.pushSenderId;
}

void FireBaseWebHouk::SendOnlineStatus(const std::string& token, const std::string& handshakenumber) {
    Send(token, handshakenumber, "Send online Status Call....");
}

void FireBaseWebHouk::Status(const std::string& token, const std::string& handshakenumber) {
    Send(token, handshakenumber, "Status Call....");
}

void FireBaseWebHouk::sendStatus(const std::string& token, const std::string& handshakenumber) {
    Send(token, handshakenumber, "send Status Call....");
}

void FireBaseWebHouk::Send(const std::string& token, const std::string& handshakenumber, const char* logLine) {
    foundation::DebugHelper::Log(logLine);
    engine::Json message = engine::Json::MakeObject();
    message["to"] = token;
    // The uid is this player's own, so the receiving device can tell whose status arrived; the
    // token only addresses the message.
    message["data"]["uid"] = lobby::UserProfileInfo::Uid();
    message["data"]["handshakenumber"] = handshakenumber;
    engine::HttpRequest request{.method = "POST", .url = engine::services_api::kPushSend};
    request.headers = {
        {"Content-Type", "application/json"}, {"Authorization", "key=" + serverKey}, {"Sender", "id=" + senderId}};
    request.body = message.Dump();
    // The reply handler captures nothing, so it can run after this object is destroyed.
    engine::ServicesClient::Of(engine::Device::Current()).Send(std::move(request), [](const engine::HttpResponse& r) {
        foundation::DebugHelper::Log("Firebase SetOnlineStatus WebRequest Responce with " + std::to_string(r.status) +
                                     ": " + (r.error.empty() ? r.body : r.error));
    });
}

}  // namespace services
