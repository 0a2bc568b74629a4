#pragma once
// Server: where the game's web backend is and the key that signs requests to it. Every backend
// client (UserManager, ClanManager, SendToDB, the request signing) reads them from here. The key
// is a secret: it is never logged, shown or sent; only the digest that includes it travels. A
// scene singleton: the first one created is the Instance.
//
// The backend is the game's own services: the address is theirs and the key is a setting of the
// deployment (engine::BackendSettings), so neither ships in the scene. Posts go through the
// services' connection, which adds the player's sign-in token that the backend asks for beside
// the signature.

#include <string>

#include "engine/online/http_client.h"

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace clans {

class Server : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<Server>> Instance;

    std::string serverURL;  ///< the backend's base address; a request path follows it directly
    std::string cryptoKey;  ///< the signing key; never log or show it

    void Awake() override;

    /// The signing key of the scene's Server; empty when there is none.
    static std::string Key();

    /// Posts `form` (URL-encoded) to the backend path; `done` runs on a later frame, also on a
    /// failure or the time-out. A refusal gives an error text and an empty body, as a failed
    /// transfer does.
    static engine::HttpClient::Handle Post(const std::string& path, const engine::WebForm& form,
                                           engine::HttpClient::Completion done);
    static void Cancel(engine::HttpClient::Handle handle);
};

}  // namespace clans
