#pragma once
// BasicLauncherShooter: the shot relay of one player. The acting copy of the shooter (the local
// human player or a bot) reports once whom it hit and where; the relay applies the hit on this
// device at once and forwards it to the shooter's copies on the other devices, which apply it
// too. Only the victim's own device lowers the victim's health (the player hub sees to that). It
// also forwards projectile muzzle poses and the per-target pellet counts of multi-pellet shots.
// Networked as a logic with its mediator and the relay and LAN twins.
//
// Also here: AccessoryInformation (hit collider tag to accessory number) and DamageBase, the base
// of the projectile damage dealers.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/player_participant.h"

namespace player {
class PlayerManager;
}

namespace weapons {

class BasicLauncherShooterMediator;

namespace AccessoryInformation {
/// "Armour" 1, "Shield" 2, "head" 3; no tag or any other 255.
int GetAccesoryNo(const std::string& tag);
/// False for the shield (2), the one accessory that takes no damage.
bool IsDamageApplicable(int accessoryNo);
/// The accessories that take no damage.
extern const std::vector<int> ignoreDamageAccessories;
}  // namespace AccessoryInformation

class IBasicLauncherShooterParticipant : public player::IPlayerParticipant,
                                         public foundation::MediatorProperty<BasicLauncherShooterMediator> {
public:
    virtual bool IsServer() const = 0;
    virtual void SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) = 0;
    virtual void OnSyncBulletDirectionAndPositionListener(engine::Vector3 position, engine::Quaternion rotation) = 0;
    virtual void SendFireInfo(int targetId, std::uint8_t accessoryNo) = 0;
    virtual void OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) = 0;
    virtual void SendBulletHit(int targetId, std::uint8_t hitCount) = 0;
    virtual void OnReceiveBulletHit(int targetId, std::uint8_t hitCount) = 0;
};

class BasicLauncherShooter : public foundation::BehaviourBase, public IBasicLauncherShooterParticipant {
public:
    engine::Ref<player::PlayerManager> playerManager;

    /// Creates the family's mediator.
    void Awake() override;

    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool isAI) override { _isAi = isAI; }
    bool IsLocalPlayer() const override;
    bool IsServer() const override;

    /// Gives a hit-scan range to the owner's aim laser, when it has one.
    void SetRange(float range);
    void SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) override;
    void OnSyncBulletDirectionAndPositionListener(engine::Vector3 position, engine::Quaternion rotation) override;
    void SendFireInfo(int targetId, std::uint8_t accessoryNo) override;
    void OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) override;
    void SendBulletHit(int targetId, std::uint8_t hitCount) override;
    void OnReceiveBulletHit(int targetId, std::uint8_t hitCount) override;
    /// The local application of one hit.
    void Shoot(int targetId, int accessoryNo);
    void ApplyDamage(int targetId, int accessoryNo, int bulletCount);
    void ApplyMultipleHitDamage(int targetId, std::uint8_t hitCount);

private:
    /// The record of a hit by the gun in hand: count times its damage, its weapon id, this shooter.
    void DeliverDamage(int targetId, int accessoryNo, float count);

    bool _isAi = false;
};

class BasicLauncherShooterMediator
    : public foundation::ParticipantMediator<BasicLauncherShooterMediator, BasicLauncherShooter,
                                             IBasicLauncherShooterParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    void SendFireInfo(int targetId, std::uint8_t accessoryNo) {
        Send(&IBasicLauncherShooterParticipant::SendFireInfo, targetId, accessoryNo);
    }
    void SendBulletHit(int targetId, std::uint8_t hitCount) {
        Send(&IBasicLauncherShooterParticipant::SendBulletHit, targetId, hitCount);
    }
    void SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) {
        Send(&IBasicLauncherShooterParticipant::SendBulletDirectionAndPosition, position, rotation);
    }
    void OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) {
        Deliver(&BasicLauncherShooter::OnSendFireInfoListener, targetId, accessoryNo);
    }
    void OnReceiveBulletHit(int targetId, std::uint8_t hitCount) {
        Deliver(&BasicLauncherShooter::OnReceiveBulletHit, targetId, hitCount);
    }
    void OnSyncBulletDirectionAndPositionListener(engine::Vector3 position, engine::Quaternion rotation) {
        Deliver(&BasicLauncherShooter::OnSyncBulletDirectionAndPositionListener, position, rotation);
    }
};

/// The base of the projectile damage dealers.
class DamageBase : public foundation::BehaviourBase {
public:
    engine::Ref<engine::SceneObject> Effect;
    engine::Ref<engine::SceneObject> bloodEffect;
    engine::Ref<engine::SceneObject> Owner;
    int minDamage = 5;
    int damage = 20;
    std::vector<std::string> TargetTag = {"Enemy"};
    std::vector<std::string> IgnoreTag;

    /// False when the object's tag is one of IgnoreTag.
    bool DoDamageCheck(const engine::SceneObject& target) const;
};

}  // namespace weapons
