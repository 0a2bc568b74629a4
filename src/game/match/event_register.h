#pragma once
// Event registers: the components that connect the parts of a player, the match's managers and the
// screens by subscribing handlers to the callbacks the sources hold, and that remove exactly those
// subscriptions again when they end.
//
// EventRegister sits on every player object. The hub calls RegisterEvent 0.5 s after the player
// starts (true for this device's own player and for its bots) and UnRegisterEvent when the player
// object is destroyed. The first call picks the wiring behaviour once: the local-player wiring
// (LocalPlayerEventRegister) or the remote-copy wiring (ClientPlayerEventRegister); the common
// subscriptions of every copy follow it. GameManagerEventRegister connects the match controller
// with the HUD and the settings panel about 1 s after its scene starts. GrenadeEventRegister, on a
// player's frag grenade object, counts grenade use and keeps the two throwers' counts together.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/foundation/behaviour_base.h"

namespace net {
class TransformSync;
}
namespace player {
class PlayerManager;
}
namespace weapons {
class throwgrenade;
}

namespace match {

class EventRegister;

/// Adds (on) or removes (off) `owner`'s `method` as a subscriber of `source`. A missing source or
/// handler leaves the subscription out; removing one that was never made does nothing.
template <class E, class T, class M>
void Wire(bool on, E* source, T* owner, M method) {
    if (!source || !owner) return;
    if (on) {
        source->Add(owner, static_cast<M>(method));
    } else {
        source->Remove(owner, method);
    }
}

/// The player's minimap icons (the death icon, then the items controller) follow its death and
/// respawn: the wiring of remote copies and of this device's bots.
void WireMinimapIcons(bool on, player::PlayerManager& player);

/// The wiring behaviour that an EventRegister makes once, for the player it names.
class IEventRegister {
public:
    virtual ~IEventRegister() = default;
    virtual void RegisterEvent(EventRegister& eventRegister) = 0;
    virtual void UnRegisterEvent(EventRegister& eventRegister) = 0;
};

/// Remote copies: the minimap death and enemy icons follow the copy's death and respawn.
class ClientPlayerEventRegister : public IEventRegister {
public:
    void RegisterEvent(EventRegister& eventRegister) override;
    void UnRegisterEvent(EventRegister& eventRegister) override;
};

class EventRegister : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Transform> myTransform;        ///< cached when the object is created
    engine::Ref<player::PlayerManager> playerManager;  ///< the player whose events are wired
    engine::Ref<net::TransformSync> transformSync;     ///< read by the hub
    /// Made on the first registration; later registrations reuse it.
    std::shared_ptr<IEventRegister> eventRegisterBehaviour;

    EventRegister() = default;
    /// A copy made with its object starts unregistered: the copy's hub registers it afresh.
    EventRegister(const EventRegister& other);

    void Awake() override;

    /// `isLocalPlayer`: this device drives the player (its own human player or one of its bots).
    void RegisterEvent(bool isLocalPlayer);
    void UnRegisterEvent();

private:
    /// Subscribes (on) or removes (off) the subscriptions every player copy gets.
    void CommonSubscriptions(bool on);
    static void GameManagerSubscriptions(bool on, player::PlayerManager& player);
    static void TeamManagerSubscriptions(bool on, player::PlayerManager& player);
    /// Once a frame until the match controller exists, then its round-end and freeze subscriptions.
    static engine::Sequence RegisterGameManagerEvents(engine::Ref<EventRegister> self);
    /// Once a frame until the team manager exists, then its team-death subscription.
    static engine::Sequence RegisterTeamManagerEvents(engine::Ref<EventRegister> self);
    static bool IsTeamDeathMatch();
};

/// In match scenes: the match controller, the HUD, the scoreboard, the respawn screen and the
/// settings panel, about 1 s after the scene starts (the menu shell must exist by then).
class GameManagerEventRegister : public engine::Behaviour {
public:
    bool _registered = false;

    void Start() override;
    void OnDestroy() override;

    void RegisterMethods();
    void UnregisterMethods();

private:
    static engine::Sequence DelayedRegistration(engine::Ref<GameManagerEventRegister> self);
    void Subscriptions(bool on);
};

/// On a player's frag grenade object, next to its WeaponCommonProperties.
class GrenadeEventRegister : public engine::Behaviour {
public:
    bool isFps = false;  ///< serves the first-person thrower
    engine::Ref<weapons::throwgrenade> throwgrenade;
    engine::Ref<weapons::throwgrenade> throwgrenadeThirdPerson;
    engine::Ref<player::PlayerManager> player;
    bool _isInitialized = false;

    void Awake() override { Initialize(); }
    void OnDestroy() override;

    /// Takes the round's grenade limit and, for this device's player or bot, subscribes; once.
    void Initialize();

    void OnGrenadeThrown();
    void OnRoundLimitReached();
    /// The same as OnRoundLimitReached; nothing subscribes it.
    void OnPlayerRespawned();
    void OnPlayerDied() {}

private:
    /// Whether the owner is this device's player or one of its bots.
    bool OwnedHere() const;
    void Subscriptions(bool on);
    weapons::throwgrenade* ThrowerInUse() const;
    weapons::throwgrenade* OtherThrower() const;
};

}  // namespace match
