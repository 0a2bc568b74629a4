#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

// TODO: issue 6 reads the controls, runs the aimers and the HUD buttons; until then the trigger
// only raises its events when called.
void WeaponsInputTrigger::Awake() {}
void WeaponsInputTrigger::Start() {}
void WeaponsInputTrigger::Update() {}
void WeaponsInputTrigger::OnDestroy() {}
void WeaponsInputTrigger::StartAimer() { _isAimerStarted = true; }
void WeaponsInputTrigger::StartAimer1() { _isAimer1Started = true; }
void WeaponsInputTrigger::StopAimer() { _isAimerStarted = false; }
void WeaponsInputTrigger::StopAimer1() { _isAimer1Started = false; }
engine::Sequence WeaponsInputTrigger::Aimer() { co_return; }
void WeaponsInputTrigger::OnPlayerDied() {}
void WeaponsInputTrigger::OnGameRestart() {}

void AimHelper::Start() {}
void AimHelper::OnDestroy() {}
void AimHelper::MaroVaroAvyo(bool) {}
void AimHelper::MandMandAvyoHaaash() {}
void AimHelper::HaveBijanoVaro() {}

}  // namespace weapons
