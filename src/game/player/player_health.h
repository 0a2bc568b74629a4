#pragma once
// PlayerHealth: health and armour of an avatar. Only the owner copy lowers its health; it sends
// the new health as a whole percent of the maximum.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_participant.h"

namespace engine {
class SceneObject;
}
namespace weapons {
struct DamageParameters;
}

namespace player {

class PlayerManager;

class PlayerHealth : public foundation::BehaviourBase, public IPlayerParticipant {
public:
    engine::Ref<PlayerManager> player;

    engine::Event<void(float)> healthValueChanged;
    engine::Event<void(float)> kevlarHealthValueChanged;

    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override { return false; }  // TODO: issue 5

    /// Health in percent of the maximum (0 at 0 or below).
    float HealthInPercent() const { return 100; }                     // TODO: issue 5
    void TakeDamage(float damage, bool isHeadShot) {}                 // TODO: issue 5
    void TakeFullDamage() {}                                          // TODO: issue 5
    void SetDamageParams(const weapons::DamageParameters& damage) {}  // TODO: issue 5
    void SetKevlarHealth(float armour) {}                             // TODO: issue 5
    void MedKitUsed() {}                                              // TODO: issue 5
    void OnPlayerDied() {}                                            // TODO: issue 5
    void OnPlayerSpawned() {}                                         // TODO: issue 5
    /// The source object of the last hit, or the avatar's own object after a fall.
    engine::SceneObject* GetLastAmmoShooter() const { return nullptr; }  // TODO: issue 5

private:
    bool _isAi = false;
};

}  // namespace player
