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

/// The full-screen blood splat of the HUD: a red rim that flashes on every hit and stays, pulsing,
/// while the local player's health is low, growing stronger as it falls. Shown and given the
/// health by the HUD when damage shows; while shown it follows the local player's health, so a
/// med kit or a respawn clears it.
class BloodSplatEffectOnScreen : public engine::Behaviour {
public:
    /// Resource path of the splat picture.
    static constexpr const char* kSplatSprite = "UI/BloodSplat";

    engine::Ref<engine::Image> splatImage;  ///< full screen, drawn only while it shows something
    float lowHealth = 50;                   ///< per cent of health below which the splat stays
    float lowHealthAlpha = 0.9f;            ///< alpha at no health; it falls to 0 at `lowHealth`
    float hitAlpha = 0.45f;                 ///< alpha right after a hit
    float hitFadeSeconds = 0.6f;            ///< seconds from a hit to no flash
    float pulseRate = 1.3f;                 ///< pulses a second at low health
    float pulseDepth = 0.2f;                ///< share of the low-health alpha the pulse takes away

    /// Loads the splat picture.
    void LoadTextures();
    /// Releases it; nothing shows until the next load.
    void UnloadTextures();
    /// The player was hurt and has `health` per cent left: a flash, and the stay below `lowHealth`.
    void SetBloodSplatImage(int health);
    /// Shown with the HUD: the picture is loaded.
    void OnEnable() override { LoadTextures(); }
    /// Follows the local player's health and eases the flash out.
    void Update() override;

    /// The splat's alpha for `health` per cent, `sinceHit` seconds after the last hit, at game
    /// time `time` (for the pulse).
    float AlphaFor(float health, float sinceHit, float time) const;
    /// The health the splat shows, per cent.
    float ShownHealth() const { return health_; }

private:
    void Apply();

    float health_ = 100;
    float lastHitTime_ = -1000;
};

}  // namespace hud
