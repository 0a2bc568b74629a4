#pragma once
// WeaponsInputTrigger: turns the local human player's on-screen weapon controls into weapon
// events (fire, remote-bomb detonation, reload, aim, grenade, weapon cycle). The gun in hand
// listens through its WeaponEventsRegister. The aim laser's and the bots' automatic fire come in
// through OnFirePressed. AimHelper hides the HUD's aim and reload buttons while a weapon that has
// no use for them is in hand.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"

namespace player {
class PlayerManager;
}

namespace weapons {

class WeaponsInputTrigger : public engine::Behaviour {
public:
    using WeaponEvents = engine::Event<void()>;

    engine::Ref<engine::Transform> myTransform;
    engine::Ref<player::PlayerManager> playerManager;
    /// Run when the first aimer starts: the camera goes to first person, and back on its next run.
    std::shared_ptr<foundation::ICommand> aimWeaponCameraCommand;
    WeaponEvents fireEvent;
    WeaponEvents reloadEvent;
    WeaponEvents aimEvent;  ///< raised every frame while an aimer runs
    WeaponEvents throwGrenadeEvent;
    WeaponEvents cycleWeaponEvent;
    WeaponEvents aimerStoppedEvent;  ///< the first aimer was stopped by its control
    WeaponEvents remoterFire;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnFirePressed() { fireEvent(); }
    void OnReloadPressed() { reloadEvent(); }
    void OnThrowGrenadePressed() { throwGrenadeEvent(); }
    void OnAimPressed() { aimEvent(); }
    void OnCycleWeaponsPressed() { cycleWeaponEvent(); }
    void OnAimerStoppedEvent() { aimerStoppedEvent(); }
    void OnRemoterFire() { remoterFire(); }
    void StartAimer();
    void StartAimer1();
    void StopAimer();
    void StopAimer1();
    /// Raises aimEvent every frame until stopped.
    engine::Sequence Aimer();
    void OnPlayerDied();
    void OnGameRestart();

    bool IsAimerStarted() const { return _isAimerStarted; }
    bool IsAimer1Started() const { return _isAimer1Started; }

private:
    /// Two seconds after the start: joins the round restarts, or switches itself off on a copy
    /// that is neither the local player nor a bot.
    engine::Sequence StartUp();
    void ReadControls();

    engine::SequenceHandle _aimer;
    engine::SequenceHandle _aimer1;
    bool _isAimerStarted = false;
    bool _isAimer1Started = false;
};

/// On a gun object: hides the HUD's aim and reload buttons while this gun is in hand.
class AimHelper : public engine::Behaviour {
public:
    bool disableAimButton = true;
    bool disableReloadButton = true;
    engine::Ref<player::PlayerManager> player;

    void Start() override;
    void OnDestroy() override;

    /// true when the weapon comes out, false when it is put away.
    void MaroVaroAvyo(bool mandAvyo);
    void MandMandAvyoHaaash();
    void HaveBijanoVaro();
    void OnPlayerDead() { HaveBijanoVaro(); }
};

}  // namespace weapons
