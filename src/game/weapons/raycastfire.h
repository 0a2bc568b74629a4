#pragma once
// raycastfire: turns one pull of a trigger into instant hits. The acting copy of a player (the
// local human player, or a bot) casts one ray per pellet and reports whom it hit to the shot
// relay, or tells the weapon manager that the shot hit something else; every other copy only
// draws tracers. It never changes health itself.

#include <cstdint>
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

namespace weapons {

class BasicLauncherShooter;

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

    float Range() const { return range_; }
    /// Also hands the range to the shot relay, which gives it to the aim laser.
    void SetRange(float value);
    float Inaccuracy() const { return inaccuracy_; }
    void SetInaccuracy(float value) { inaccuracy_ = value; }

    /// One shot, all pellets.
    void fire();
    /// One melee swing (acting copies only): 3 units.
    void fireMelee();
    /// Copies that are not the local player also hit the layer "Player".
    void SetMask(bool isLocalPlayer);
    void OnFireEvent() { fireEvent(); }

private:
    float range_ = 100;
    float inaccuracy_ = 0.1f;
    engine::Vector3 _origin;
    engine::Vector3 lookDirection;
    engine::RaycastHit hit;
    bool isFireSendAllowed = false;
    std::vector<BulletHitData> _bulletHitList;
};

}  // namespace weapons
