#pragma once
// raycastfire: turns one pull of a trigger into instant hits. The acting copy of a player (the
// local human player, or a bot) casts one ray per pellet and reports whom it hit to the shot
// relay, or tells the weapon manager that the shot hit something else; every other copy only
// draws tracers. It never changes health itself.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace match {
class PlayerObjectProviderFromGameManager;
}
namespace player {
class PlayerManager;
}

namespace weapons {

class BasicLauncherShooter;
class WeaponCommonProperties;

/// The pellets of one shot that struck one player; records are equal by target id alone.
struct BulletHitData {
    int tId = 0;
    std::uint8_t hitCount = 0;
    bool operator==(const BulletHitData& other) const { return tId == other.tId; }
};

class raycastfire : public engine::Behaviour {
public:
    int projectilecount = 1;  ///< pellets per shot
    int mask = 0;             ///< layers the shot ray can hit
    float damage = 50;        ///< written by the scripts; damage comes from the gun in hand
    float force = 500;
    bool showDamage = true;  ///< whether impact effects are drawn
    engine::Ref<engine::SceneObject> impactnormal;
    engine::Ref<engine::SceneObject> impactblood;
    engine::Ref<engine::SceneObject> impactmelee;
    engine::Ref<engine::SceneObject> bulletTracer;
    engine::Ref<engine::RectTransform> crosshairRectTransform;
    engine::Ref<BasicLauncherShooter> basicLauncherShooter;
    /// Raised after every shot of the local human player.
    engine::Event<void()> fireEvent;

    void Awake() override;
    void LateUpdate() override;

    float Range() const { return range; }
    /// Also hands the range to the shot relay, which gives it to the aim laser.
    void SetRange(float value);
    float Inaccuracy() const { return inaccuracy; }
    void SetInaccuracy(float value) { inaccuracy = value; }

    /// One shot, all pellets.
    void fire();
    /// One melee swing (acting copies only): 3 units.
    void fireMelee();
    /// Copies that are not the local player also hit the layer "Player".
    void SetMask(bool isLocalPlayer);
    void OnFireEvent() { fireEvent(); }

    /// The melee ray's length, in units.
    static constexpr float kMeleeRange = 3;
    /// The push a melee swing gives a body it strikes.
    static constexpr float kMeleeForce = 500;

private:
    /// The local human player or a bot: the copy that casts rays and sends what they hit.
    bool IsActingCopy() const;
    /// The shot relay says this copy is this device's human player.
    bool IsLocalHumanPlayer() const;
    player::PlayerManager* Shooter() const;
    /// The owner's gun in hand, or null.
    WeaponCommonProperties* CurrentGun() const;

    void Pellet();
    /// Where a pellet starts and points, before the spread.
    void PelletRay(engine::Vector3& origin, engine::Vector3& direction) const;
    /// The player whose root the ray struck: by unique id through the match, else on the root.
    player::PlayerManager* FindTarget(engine::SceneObject& root) const;
    /// The fire information of a player hit, unless the accessory or the game mode refuses it.
    void SendFireInfoFor(const engine::RaycastHit& struck, engine::SceneObject& root);
    /// Counts a later pellet of a multi-pellet shot against the player it struck.
    void CountPellet(const engine::RaycastHit& struck, engine::SceneObject& root);
    void SendMultiHitList();
    void DrawImpact(const engine::RaycastHit& struck, engine::SceneObject& root);
    void DrawMeleeImpact(const engine::RaycastHit& struck);
    /// Where a swing's ray starts: the view's camera, brought forward to its player in third person.
    engine::Vector3 MeleeOrigin(engine::Vector3 forward) const;
    /// An effect from the pool "Bullet" at the hit, its up along the normal; null without a pool.
    engine::SceneObject* SpawnEffect(const engine::Ref<engine::SceneObject>& effect,
                                     const engine::RaycastHit& struck) const;
    void SpawnTracer(engine::Vector3 origin, engine::Vector3 direction) const;

    float range = 100;
    float inaccuracy = 0.1f;
    engine::Ref<engine::SceneObject> _owner;
    std::shared_ptr<match::PlayerObjectProviderFromGameManager> _playerProvider;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _origin;
    engine::Vector3 lookDirection;
    engine::RaycastHit hit;
    bool isFireSendAllowed = false;
    std::vector<BulletHitData> _bulletHitList;
};

}  // namespace weapons
