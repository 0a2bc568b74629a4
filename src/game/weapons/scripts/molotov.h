#pragma once
// The molotov, both views: a bottle held like a gun. A throw lights the lighter, then the rag,
// releases a molotovcocktail from the pool "Bullet" (it bursts into a fire explosion where it
// lands) and readies the next bottle from the reserve; the magazine holds one bottle. There is
// no reload of its own, no shooter and no aiming. The gun hub's usage limit, when applied, caps
// the throws of a round; MolotovEventRegister keeps the two views' counts equal, reports the
// throws, clears the count when a round ends and keeps the aim laser's automatic fire off while
// the molotov is in hand.
//
// The throw runs as a sequence bound to the gun's object, so a bottle lit just before the molotov
// is put away still leaves: from the hand, as the player's, even though the hidden gun hangs
// loose in the world by then.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/weapons/scripts/weapon_script.h"

namespace match {
class GameManager;
}
namespace player {
class PlayerManager;
}

namespace weapons {

/// First person; molotovThirdPerson is the third-person copy.
class molotov : public WeaponScript {
public:
    engine::Ref<engine::SceneObject> projectile;  ///< the cocktail template, of the pool "Bullet"
    engine::Ref<engine::Transform> player;        ///< the thrower; the gun's root when not configured
    float throwforce = 200;                       ///< the push of a released bottle
    float idleAnimSpeed = 0.4f;                   ///< first person
    float reloadWaitTime = 0.3f;                  ///< third person: each half of readying the next bottle
    std::string idleAnim, emptyAnim;              ///< first person: clip names
    /// Third person: the holder in the character's left hand for the bottle that is shown there.
    engine::Ref<engine::Transform> leftHandMolotov;
    /// Parts of the gun model (SetReferences): the lighter's flame, the burning rag, the bottle
    /// in the hand (first person) and the bottle that is thrown (third person).
    engine::Ref<engine::Transform> lighterparticles, bottleparticles, handmolotov, rightHandMolotov;

    bool usageLimitApplied = false;  ///< copied from the gun hub when created
    int usageLimit = 0;              ///< throws a round when limited
    int usageCount = 0;              ///< throws this round
    bool useWeapon = false;          ///< whether the last throw request was allowed by the limit
    /// Raised when a copy with authority has released a bottle.
    engine::Event<void()> molotovFired;

    molotov() : molotov(CharacterType::FPS) {}

    // ---- IWeaponFunctions ----
    /// The next bottle is readied by the throw itself.
    void reload() override {}
    /// The cocktail takes the gun's damage at each throw.
    void UpdateDamage(float) override {}
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doRetract() override;

    void Awake() override;

protected:
    explicit molotov(CharacterType view);

    void SeedGun() override;
    void FirstFrame() override;
    void onstart() override;

    void HandleReloadRequest() override {}
    void HandSpreadToShooter() override {}
    bool GrenadeAllowedByGun() const override;
    void PoseAndSpread() override;
    void HandleEmptyClip() override {}
    void HandleFireRequest() override;

    void FireExecution() override;

    void BeginGrenadeThrow() override;
    void EndGrenadeThrow() override;

    void EnableThirdPerson() override;
    void DisableThirdPerson() override;

private:
    /// Both the magazine and the reserve are empty.
    bool Empty() const { return ammo == 0 && currentammo < 1; }
    /// The usage limit's word on one throw request.
    bool LimitAllowsAThrow();
    /// Stops the idle clip and throws; a throw that starts spends a use.
    void Throw();
    /// Lights, releases and readies; `windUp` is the throw's length W.
    engine::Sequence ThrowSequence(float windUp);
    void ReleaseCocktail();
    /// Where a bottle leaves: the gun's pose, or the hand's while the hidden gun hangs loose.
    void ReleasePose(engine::Vector3& position, engine::Quaternion& rotation) const;
    engine::Transform& Thrower() const;
    /// Third person: the bottle in the left hand, shown only while the molotov is in hand.
    void ShowLeftHandBottle(bool shown);
    static void SetRendererShown(const engine::Ref<engine::Transform>& part, bool shown);

    bool _throwing = false;  ///< a throw sequence runs, from the fire to the next bottle ready
};

class molotovThirdPerson : public molotov {
public:
    molotovThirdPerson() : molotov(CharacterType::ThirdPerson) {}
};

/// On each molotov weapon object: equal use counts in both views, throws reported to the menu, the
/// count cleared at the end of a round, and no automatic fire while the molotov is in hand.
class MolotovEventRegister : public engine::Behaviour {
public:
    bool isFps = false;  ///< whether it sits on the first-person object
    engine::Ref<molotov> _molotov;
    engine::Ref<molotovThirdPerson> _molotovThirdPerson;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OnMolotovFired();
    void OnRoundLimitReached();

private:
    /// The copy whose throws this register hears.
    molotov* Heard() const;

    engine::Ref<player::PlayerManager> _player;     ///< the hub on the root, found on the first frame
    engine::Ref<player::PlayerManager> _autoShoot;  ///< the hub whose automatic fire was switched off
    engine::Ref<molotov> _subscribed;               ///< the copy whose molotovFired it hears
    engine::Ref<match::GameManager> _controller;    ///< whose roundLimitReached it hears
};

}  // namespace weapons
