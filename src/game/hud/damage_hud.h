#pragma once
// DamageHUD: one arrow per attacker around the screen centre, turned towards where the hits came
// from, fading out a second after the last hit and popping larger on each new one. It sits in the
// local player's per-player UI. BloodSplatEffectOnScreen is the HUD's blood splat overlay.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/weapons/damage_parameters.h"

namespace engine {
class Canvas;
class Image;
class Sprite;
}  // namespace engine

namespace hud {

/// One attacker with an arrow on screen; two are equal when their origins are the same object.
struct Attacker {
    engine::Ref<engine::Transform> origin;  ///< where the hits came from
    float damageTime = 0;                   ///< game time of the last hit, seconds
    engine::Ref<engine::Image> image;       ///< the arrow in use
    bool self = false;                      ///< the local player hurt itself

    bool operator==(const Attacker& o) const;
};

class DamageHUD : public engine::Behaviour {
public:
    std::vector<Attacker> attackers;  ///< one per arrow shown, in the order added
    /// The arrow holders (each holder's first child carries the arrow): free and in use.
    std::vector<engine::Ref<engine::Transform>> inActiveDirections;
    std::vector<engine::Ref<engine::Transform>> activeDirections;
    /// The arrow image of each holder; built at start.
    std::map<const engine::Transform*, engine::Ref<engine::Image>> images;
    std::shared_ptr<engine::Sprite> damageArrow;
    float damageArrowOffset = -135;      ///< degrees added to every arrow's turn
    float damageArrowDuration = 1;       ///< seconds from a hit to a faded arrow
    float scalefactor = 1.2f;            ///< arrow scale right after a hit
    float scalebackSpeed = 1.2f;         ///< rate of the return to scale 1
    engine::Ref<engine::Canvas> canvas;  ///< drawn only while arrows exist
    bool canvasEnabled = false;
    engine::Ref<engine::Transform> _playerTransform;  ///< the local player's root
    /// An arrow is being added; the per-frame step skips meanwhile. Hits and frames come on the
    /// main thread only, so the addition takes no lock.
    bool _isAddingAttacker = false;

    /// Finds the player's root and each holder's arrow image.
    void Start() override;
    /// Turns and fades the arrows; removes at most one spent arrow a frame.
    void Update() override;
    /// Only the hit's source object is used.
    void DamageTaken(const weapons::DamageParameters& hit);

private:
    void AddAttacker(engine::Transform& origin);
    void UpdateAttackerArrow(Attacker& attacker, float remaining);
};

/// The full-screen blood splat; it shows nothing of its own yet.
class BloodSplatEffectOnScreen : public engine::Behaviour {
public:
    void LoadTextures();
    void UnloadTextures();
    /// The splat for the player's health (whole per cent).
    void SetBloodSplatImage(int health);
};

}  // namespace hud
