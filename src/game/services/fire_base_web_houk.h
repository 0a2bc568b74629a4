#pragma once
// FireBaseWebHouk: sends a friend's device an online-status message straight through the push
// service's send route, without the web backend. Nothing in the game sends one today; the status
// answers go through the backend posts.
//
// The server key is a secret of the deployment: it comes from the backend settings and stays
// empty (every send is refused) unless the program was given one. Server certificates are checked
// by the engine's HTTP client for every request of the run: the chain and the host name must
// verify, and nothing is accepted otherwise; revocation is not looked up, so an unknown
// revocation status never refuses one. The send does not block: its reply is logged when it comes.
//
// Hooks: Awake takes Instance for the first object; every object reads the key.

#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace services {

class FireBaseWebHouk : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<FireBaseWebHouk>> Instance;

    std::string serverKey;  ///< never shown or logged
    std::string senderId;

    void Awake() override;

    /// Posts {"to": token, "data": {"uid", "handshakenumber"}} for the device with that push token.
    void SendOnlineStatus(const std::string& token, const std::string& handshakenumber);
    /// The same request; only the log line differs.
    void Status(const std::string& token, const std::string& handshakenumber);
    void sendStatus(const std::string& token, const std::string& handshakenumber);

private:
    void Send(const std::string& token, const std::string& handshakenumber, const char* logLine);
};

}  // namespace services
