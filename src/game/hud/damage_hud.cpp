#include "game/hud/damage_hud.h"

namespace hud {

bool Attacker::operator==(const Attacker& o) const { return origin.Get() == o.origin.Get(); }

void DamageHUD::Start() {
    // TODO: issue 8 finds the player's root and each holder's arrow image.
}

void DamageHUD::Update() {
    // TODO: issue 8 turns and fades the arrows and frees a spent one.
}

void DamageHUD::DamageTaken(const weapons::DamageParameters& hit) {
    // TODO: issue 8 adds or refreshes the hit's attacker.
}

void DamageHUD::AddAttacker(engine::Transform& origin) {
    // TODO: issue 8 takes a free holder for the new attacker.
}

void DamageHUD::UpdateAttackerArrow(Attacker& attacker, float remaining) {
    // TODO: issue 8 turns the arrow towards its origin and fades it.
}

void BloodSplatEffectOnScreen::LoadTextures() {}

void BloodSplatEffectOnScreen::UnloadTextures() {}

void BloodSplatEffectOnScreen::SetBloodSplatImage(int health) {
    // TODO: issue 8 shows a splat for the health.
}

}  // namespace hud
