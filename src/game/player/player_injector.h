#pragma once
// The small companions that put a player object together:
//   PlayerInjector           gives the hub its game-mode rules and camera commands and connects
//                            the gun-pickup trigger (acts when it starts)
//   PlayerInitializer        names an offline player or bot 0.5 s after it starts, which starts
//                            the identity's initialisation
//   PlayerCollisionResponse  the owner copy's trigger volume; reports contacts to a pluggable
//                            response (the dropped-gun pickup)
// and the records Attacker (one entry of the damage-direction display) and PlayerGameProgressData.

#include <memory>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Image;
}
namespace weapons {
class raycastfire;
}

namespace player {

class PlayerManager;
class PlayerCollisionResponse;

/// The player's reaction to touching a weapon pickup.
class IPlayerCollisionResponse {
public:
    virtual ~IPlayerCollisionResponse() = default;
    /// `owner` is the avatar's root, `other` the collider touched.
    virtual void CollisionOccured(engine::Transform& owner, engine::Transform& other) = 0;
    virtual void CollisionExited(engine::Transform& owner, engine::Transform& other) = 0;
};

class PlayerInjector : public engine::Behaviour {
public:
    engine::Ref<PlayerManager> player;
    /// The hit-scan firing components of the avatar's weapons; emptied after use.
    std::vector<engine::Ref<weapons::raycastfire>> raycastfirer;
    /// The avatar's pickup trigger; emptied after use.
    engine::Ref<PlayerCollisionResponse> playerCollisionResponse;

    void Start() override;

private:
    /// Run by the hub once, for the local player, after its event registration.
    void SetUpCameraCommands();
    void SetRaycastMasks();
};

/// Added to offline players and bots when the player object is prepared.
class PlayerInitializer : public engine::Behaviour {
public:
    engine::Ref<PlayerManager> player;
    bool isTutorialPlayer = false;
    bool initWeaponEarly = false;  ///< copied in by the offline set-up; not read here

    void Awake() override;
    void Start() override;
    /// A bot gets a bot name; the player the saved profile's name (the tutorial names its own).
    void StartInitialization();
};

/// On a child object of the avatar. The hub destroys it on copies that are not the owner copy.
class PlayerCollisionResponse : public engine::Behaviour {
public:
    std::shared_ptr<IPlayerCollisionResponse> collisionResponse;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// Puts its object and all descendants on the layer "WeaponDetector".
    void SetTriggerLayer();
};

/// One attacker on the damage-direction display. Two records with the same origin are equal.
struct Attacker {
    engine::Ref<engine::Transform> origin;
    float damageTime = 0;
    engine::Ref<engine::Image> image;
    bool self = false;

    bool Equals(const Attacker& other) const;
    bool operator==(const Attacker& other) const { return Equals(other); }
};

/// Saved kill counters under "PlayerGameProgressData"; nothing reads or writes them yet.
class PlayerGameProgressData {
public:
    /// Loaded from the save file on first use when the key exists, else a new record.
    static PlayerGameProgressData& Instance();

    int NoOfPlayersKill() const { return _noOfPlayersKill; }
    void SetNoOfPlayersKill(int value);
    int NoOfBotsKill() const { return _noOfBotsKill; }
    void SetNoOfBotsKill(int value);

    int _noOfPlayersKill = 0;
    int _noOfBotsKill = 0;

private:
    void Save() const;
    static engine::Static<std::unique_ptr<PlayerGameProgressData>> _instance;
};

}  // namespace player
