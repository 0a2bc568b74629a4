#pragma once
// MyFB: the social-network login, profile and friends.

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace services {

class MyFB : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MyFB>> Instance;

    // TODO: issue 12 builds the social-network login; nobody is logged in until then.
    static bool IsLoggedIn() { return false; }
    /// Saves the social-network user name as the player name, compulsorily.
    void SaveCurrentDisplayName() {}
};

}  // namespace services
