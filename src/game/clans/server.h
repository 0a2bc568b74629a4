#pragma once
// Server: where the game's web backend is and the key that signs requests to it. Every backend
// client (UserManager, ClanManager, SendToDB, the request signing) reads them from here. The key
// is a secret: it is never logged, shown or sent; only the digest that includes it travels. A
// scene singleton: the first one created is the Instance.

#include <string>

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
};

}  // namespace clans
