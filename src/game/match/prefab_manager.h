#pragma once
// The player and bot templates, prepared for the kind of play about to start, and two small
// helpers of match scenes.
//
// Every player of a match is an instance of the player template or the bot template. Which
// network twins the networked parts get (relay, LAN or none) and whether the bot brain is there is
// decided just before instances are made: PrefabManager strips the template of every transport-
// and bot-specific component, adds the set of the preparation asked for and marks every player
// participant on the root as bot or not. Instances carry exactly what the template held when they
// were made; each preparation replaces the last one on that template.
//
// OfflinePlayerSetup places the one offline player of scenes that use it (the tutorial);
// PoolSizeController adds preloaded sub-pools to the "Bullet" pool when its scene starts.

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace player {
class PlayerManager;
}

namespace match {

/// A component type of the preparation lists: what is, or derives from, it; and how to add one.
struct PrefabComponentType {
    std::string name;
    bool (*isInstance)(const engine::Component&) = nullptr;
    /// Null for a base class that is only ever removed.
    engine::Component& (*add)(engine::SceneObject&) = nullptr;

    template <class T>
    static PrefabComponentType Of(std::string name) {
        PrefabComponentType t;
        t.name = std::move(name);
        t.isInstance = [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.add = [](engine::SceneObject& o) -> engine::Component& { return o.AddComponent<T>(); };
        return t;
    }
};
using PrefabComponentList = std::vector<PrefabComponentType>;

class PrefabManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<PrefabManager>> Instance;

    engine::Ref<player::PlayerManager> _playerPrefab;     ///< the player template (scene value)
    engine::Ref<player::PlayerManager> _botPlayerPrefab;  ///< the bot template; carries the TargetScript
    /// The template the operation in progress works on; it keeps the last one prepared.
    engine::Ref<player::PlayerManager> _player;
    /// The menu and the relay room wait on it before loading a match scene; the scene sets it.
    bool playerPrefabLoaded = false;

    PrefabComponentList lanAttachableScripts;
    PrefabComponentList lanRemovableScripts;
    PrefabComponentList onlineAttachableScripts;
    PrefabComponentList onlineRemovableScripts;
    PrefabComponentList offlineScripts;
    PrefabComponentList botScripts;

    PrefabManager();
    /// Becomes Instance, kept across scene loads; a second manager destroys its object.
    void Awake() override;

    /// Nothing to load: the templates are built with the scene.
    static void LoadPlayerPrefab() {}
    static void LoadPlayerPrefabAsync() {}

    player::PlayerManager* GetOfflinePlayerPrefab();
    void GetOfflinePlayerReady();
    player::PlayerManager* GetTutorialAIPlayerPrefab();
    void GetTutorialAIPlayerReady();
    player::PlayerManager* GetLanPlayerPrefab();
    void GetLanPlayerReady();
    player::PlayerManager* GetOnlinePlayerPrefab();
    void GetOnlinePlayerReady();
    player::PlayerManager* GetOfflineBotPlayerPrefab();
    void GetOfflineBotPrefabReady();
    player::PlayerManager* GetOnlineBotPlayerPrefab();
    void GetOnlineBotPrefabReady();
    player::PlayerManager* GetLanBotPlayerPrefab();
    void GetLanBotPrefabReady();

    /// Makes `player` current, removes the bot brain from it and marks it as not a bot.
    void RemoveBotScripts(player::PlayerManager* player);
    /// Calls `callback` with `player` when the callback is set.
    static void RunAction(const std::function<void(player::PlayerManager*)>& callback, player::PlayerManager* player);

    /// Navigation agent values of the bot brain.
    static constexpr float kBotAcceleration = 30;
    static constexpr float kBotAngularSpeed = 100000;
    static constexpr float kBotStoppingDistance = 30;

private:
    /// Makes `prefab` the current template, runs the `ready` preparation on it and returns it.
    player::PlayerManager* Prepared(const engine::Ref<player::PlayerManager>& prefab, void (PrefabManager::*ready)());
    /// Strips the current template, adds the bot brain for a bot, then the `transport` twins, and
    /// marks its participants.
    void Prepare(bool bot, const PrefabComponentList& transport);
    /// Every component of the four removable lists, destroyed at once.
    void RemoveScripts();
    void RemoveScripts(const PrefabComponentList& list);
    void AttachScripts(const PrefabComponentList& list);
    /// Sets IsAI of every player participant on the template's root.
    void MarkAsBot(bool isBot);
    void AddPlayerInitializer();
    void AttachBotScripts();
    /// The LAN network identity of the template: local-player authority.
    void SetLanAuthority();
    /// The relay view of the template: unreliable, streaming TransformSyncPhoton.
    void SetRelayView();
    /// Offline play: neither the relay client nor a LAN lobby is there.
    static bool IsOfflinePlay();
};

/// Places the one offline player at its spawn point (tutorial scenes).
class OfflinePlayerSetup : public engine::Behaviour {
public:
    float playerManagerWaitTime = 1;        ///< seconds, into PlayerManager.waitTime
    float playerManagerServerWaitTime = 0;  ///< seconds, into PlayerManager.serverExtraWaitTime
    float weaponManagerWaitTime = 1;        ///< seconds, into WeaponManager.timeToWaitBeforeWeaponInit
    bool initWeaponEarly = true;
    bool isTutorial = true;
    engine::Ref<engine::Transform> spawnPoint;  ///< scene value; no player without one
    /// The prepared template, then the created player.
    engine::Ref<player::PlayerManager> player;

    void Awake() override;
    void Start() override;
};

/// Adds preloaded sub-pools to the "Bullet" pool when its scene starts.
class PoolSizeController : public engine::Behaviour {
public:
    struct PoolItem {
        engine::Ref<engine::Transform> prefab;
        int preloadAmount = 0;
    };
    std::vector<PoolItem> poolItems{PoolItem{}};

    void Start() override { SetPoolLimitsOnEnable(); }
    /// Skips records whose object already has a sub-pool; preloads each new one over 2 x its
    /// amount frames.
    void SetPoolLimitsOnEnable();
};

}  // namespace match
