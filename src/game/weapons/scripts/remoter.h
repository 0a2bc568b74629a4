#pragma once
// The remote bomb ("RemoteC4"), both views, and its gun's event register. The player lays charges
// from the hand; every other device lays its own copy of each (the "PlaceBomb" state trigger);
// the remote fire button detonates every charge the player has laid, on every device, and each
// goes off 0.8 s later (the charges themselves are remotebomb, of the pool "Bullet").
//
//   remoter              first person: bringing the gun out lays a charge once no clip plays;
//                        the detonation comes from the remote fire button through the register
//   remoterThirdPerson   third person: the fire button lays a charge while none is laid and
//                        detonates the laid ones otherwise; remote copies lay on "PlaceBomb" and
//                        detonate on the gun's fire event
//   RemoterEventRegister the gun's register in place of the plain one: the player's death and
//                        respawn, the round, the remote fire button and the HUD
//
// A detonation on this device's player sets off the charges of both copies (a view change may
// leave charges with either) with one message, and the register's RemoterFutyo follows it in
// either view, so the button goes away and the HUD enforces the allowance. A refill sets the hand
// to a full clip (or what the reserve holds) whatever was still in hand.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/weapons/scripts/weapon_script.h"
#include "game/weapons/weapon_common_properties.h"

namespace player {
class PlayerManager;
}

namespace weapons {

class AimHelper;
class RemoterEventRegister;
class remotebomb;

/// First person; remoterThirdPerson is the third-person copy.
class remoter : public WeaponScript {
public:
    using Charges = std::vector<engine::Ref<remotebomb>>;
    /// Hands a copy's charge list to the other copy.
    using SyncRemoteBombs = engine::Event<void(const Charges&)>;

    bool _canBombBePlaced = true;                            ///< a charge may be laid now
    bool bombready = false;                                  ///< at least one charge is laid and waits
    Charges detonators;                                      ///< charges laid by this copy, not yet set off or removed
    engine::Ref<engine::Transform> bombInstance;             ///< the charge laid last
    bool usageLimitApplied = false;                          ///< from the gun's hub when created
    int usageLimit = 2;                                      ///< from the gun's hub when created; the register sets it
    int usageCount = 0;                                      ///< charges laid since the last reset
    engine::Ref<engine::Transform> handbomb;                 ///< the charge shown in the hand
    engine::Ref<engine::SceneObject> bombprefab;             ///< the charge template, of the pool "Bullet"
    engine::Ref<engine::Transform> bombposition;             ///< where a charge is laid
    std::string placeSound;                                  ///< audio id of laying
    engine::Ref<AimHelper> aimHelper;                        ///< optional: the HUD-button hooks
    engine::Ref<RemoterEventRegister> remoterEventRegister;  ///< the register of this copy's gun
    SyncRemoteBombs syncRemoteBombs;
    engine::Event<void()> remoterPlaced;    ///< third person, acting: a charge was laid
    engine::Event<void()> usableCountUsed;  ///< the allowance is used up
    std::string placeAnim;                  ///< first person: laying a charge
    float placeAnimSpeed = 2;               ///< first person: speed of placeAnim and readyAnim
    float placeWaitTime = 0.5f;             ///< third person: seconds of laying
    float fireWaitTime = 1;                 ///< third person: seconds of the detonation
    float reloadWaitTime = 1;               ///< third person: seconds of a refill

    remoter() : remoter(CharacterType::FPS) {}

    /// Sets off every laid charge (on this device's player, the other copy's too).
    void fire() override;
    /// Refills the hand from the reserve.
    void reload() override;
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doNormal() override;
    void doRetract() override;

    /// Lays a charge.
    void placebomb();
    /// Removes every laid charge without exploding it.
    void OnPlayerRespawned();
    void ClearDetonatorList() { detonators.clear(); }
    /// Raises syncRemoteBombs with the list when anyone listens.
    void OnSyncRemoteBombs(const Charges& charges);
    /// The other copy's list: first person ignores it; third person takes it over.
    virtual void OnSyncRemoteBombsListener(const Charges& charges) {}
    /// First person: the ready clip at placeAnimSpeed.
    void PlayReadyAnimation();
    /// The other copy of this player detonated: this copy's charges go off with it, without a
    /// message or a HUD report of their own.
    void DetonateAlongside();

    void Awake() override;

protected:
    explicit remoter(CharacterType view);

    void FirstFrame() override;
    void onstart() override;
    void HandSpreadToShooter() override {}
    bool GrenadeAllowedByGun() const override { return true; }
    void PoseAndSpread() override;
    void HandleEmptyClip() override;
    void HandleFireRequest() override;
    void ClearRequests() override;
    void EnableFirstPerson() override;
    void EnableThirdPerson() override;
    void DisableFirstPerson() override;
    void DisableThirdPerson() override;
    engine::Sequence setreload(float waitTime) override;

private:
    engine::Sequence setbomb(float waitTime);
    /// `leading`: this copy's own detonation, reported to the register.
    engine::Sequence setfire(bool leading);
    /// Lays the charge itself at bombposition.
    void LayCharge();
    /// Sets off and forgets this copy's charges.
    void DetonateCharges();
    /// The player's other copy of this gun, through the register; null when there is none.
    remoter* OtherCopy() const;
    void ReportAllowance();
    /// The player's root object: what a charge names as its owner.
    engine::Transform& PlayerRoot();
};

class remoterThirdPerson : public remoter {
public:
    remoterThirdPerson() : remoter(CharacterType::ThirdPerson) {}

    void OnSyncRemoteBombsListener(const Charges& charges) override;
    /// "PlaceBomb" lays a charge; other triggers are ignored.
    void TriggerMethod(const std::string& trigger);

    void Awake() override;
    void OnDestroy() override;
};

/// The remote bomb's gun register (in place of the plain WeaponEventsRegister).
class RemoterEventRegister : public WeaponEventsRegister {
public:
    engine::Ref<weapons::remoter> remoter;                        ///< the first-person script
    engine::Ref<weapons::remoterThirdPerson> remoterThirdPerson;  ///< the third-person script
    engine::Ref<player::PlayerManager> player;
    bool isFPS = false;  ///< the first-person gun's register

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The gun comes out (true) or goes away: the aim laser's automatic fire is off while it is out.
    void HaveMaroVaroAvyo(bool avyo);
    /// A charge was laid: the HUD counts it, moves to the next gun and offers the remote fire button.
    void OnRemoterPlaced();
    /// The remote fire button.
    void RemoterFodoBhai();
    /// After a detonation of this device's player: the button goes, the HUD checks the allowance.
    void RemoterFutyo();
    void OnUsableCountUsed() {}
    void OnPlayerDied();
    void OnPlayerRespawned();
    void OnRoundLimitReached();

    /// Whether this register answers the remote fire button.
    bool ListensToRemoterButton() const { return _listensToButton; }

private:
    void Subscriptions(bool on);
    /// This device's player or one of its bots.
    bool OwnedHere() const;
    /// This device's human player.
    bool LocalHuman() const;
    /// The script whose charges this register removes: the first-person one on its own register.
    weapons::remoter* ScriptInUse() const;
    /// The HUD's switch to the next gun, as soon as the slots take a change while this bomb is
    /// still in hand.
    engine::Sequence SwitchToNextGun();

    bool _subscribed = false;
    bool _listensToButton = false;
};

}  // namespace weapons
