#pragma once
// The pulse pistol, both views: every shot spawns a pulse from the pool "Bullet" that flies and
// bursts like a rocket, and sends the muzzle pose so that every other device spawns its own. The
// third-person copy swaps its magazines for the whole reload. PulsePistolHelper reports the local
// player's shots to the menu hub, which keeps the per-life count of pulse-pistol uses, and keeps
// the two copies' usage counts equal.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/weapons/scripts/projectile_script.h"

namespace player {
class PlayerManager;
}

namespace weapons {

/// First person; pulserThirdPerson is the third-person copy.
class pulser : public ProjectileScript {
public:
    engine::Event<void()> fireEvent;  ///< raised with every shot of this copy
    bool usageLimitApplied = false;   ///< first person: the gun's, taken when created
    int usageLimit = 0;               ///< first person: the gun's, taken when created
    int usageCount = 0;               ///< reset and mirrored by PulsePistolHelper
    bool useWeapon = true;            ///< set before every shot attempt of the per-frame step

    pulser() : pulser(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    /// Raises fireEvent.
    void OnFire() { fireEvent(); }
    void OnPlayerRespawned();
    /// Third person: the loose magazine to its place in the hand (shown by the reload itself).
    void SetGunClipPosition() override;
    /// Third person: the loose magazine back to its rest position.
    void ResetGunClipPosition() override;

    void Awake() override;

protected:
    explicit pulser(CharacterType view);

    void PlayReady() override;
    void HandleFireRequest() override;
    void Shoot() override;
    bool ReloadRefused() override;
    /// The reload clip's own length in both views.
    float ReloadWaitOf(const std::string& clip) const override;
    engine::Sequence setreload(float waitTime) override;
    void DisableThirdPerson() override;
};

class pulserThirdPerson : public pulser {
public:
    pulserThirdPerson() : pulser(CharacterType::ThirdPerson) {}
};

/// One on each view's pulse-pistol object (named "PulsePistol", the name the menu hub counts):
/// reports that view's shots and mirrors the copies' usage counts.
class PulsePistolHelper : public engine::Behaviour {
public:
    bool isFps = false;  ///< serves the first-person copy
    engine::Ref<weapons::pulser> pulser;
    engine::Ref<weapons::pulserThirdPerson> pulserThirdPerson;
    engine::Ref<player::PlayerManager> player;  ///< the avatar

    /// Subscribes, on the avatars of the local player and of bots only.
    void Start() override;
    void OnDestroy() override;

    /// A shot of this view: reported for the local player, then the other copy's count follows.
    void OnFired();
    void OnRoundLimitReached();
    void OnPlayerRespawned();

protected:
    /// The menu hub's count of a use, by this object's name.
    virtual void ReportShot(const std::string& weaponName);

private:
    /// The weapon manager says the avatar is this device's player or a bot.
    bool IsOwnedHere() const;
    bool IsLocalPlayer() const;
    /// The copy this view serves; null unless both copies are set.
    weapons::pulser* ServedCopy() const;
    bool _subscribed = false;
};

}  // namespace weapons
