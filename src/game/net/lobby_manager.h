#pragma once
// LobbyManager: the LAN lobby. While one exists, the match is a LAN match.

#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace net {

class LobbyManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<LobbyManager>> s_Singleton;

    /// The scene the host switches every member to; written when the maze name changes.
    std::string playScene;
    /// Raised on each LAN client with the settings JSON text the host sends once every lobby
    /// player is ready.
    engine::Event<void(const std::string&)> settingsReceived;

    /// The first enabled lobby manager takes s_Singleton; a second one destroys its own object.
    void OnEnable() override;
    // TODO: issue 10 builds the LAN lobby; when it starts it registers the LAN player and bot
    // templates (GetLanPlayerPrefab, GetLanBotPlayerPrefab) as "PlayerPrefab" and "AiPrefab".
};

/// Subscribes the match settings holder to the LAN lobby's settings-received event.
class LobbyManagerEventRegister : public engine::Behaviour {
    // TODO: issue 10 subscribes the settings holder's OnGameStartDataReceived to
    // LobbyManager::settingsReceived when it starts and removes it when destroyed.
};

}  // namespace net
