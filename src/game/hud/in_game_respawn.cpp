#include "game/hud/in_game_respawn.h"

#include "game/player/player_manager.h"

namespace hud {

void InGameRespawn::OnEnable() {
    // TODO: issue 8 hides the chat line, resets the banners, fills the top bar and counts, and the score list 0.5 s
    // later.
}

void InGameRespawn::OnDisable() {
    // TODO: issue 8 returns the score rows and releases the weapon and medal sprites.
}

// TODO: issue 8 shows who killed whom with which weapon; ignored without a weapon name.
void InGameRespawn::DeadEntry(const std::string& victim, const std::string& killer, const std::string& weaponUsed,
                              bool isHeadShot) {}

void InGameRespawn::ValueChanged(const std::string& propertyname, const foundation::AnyValue& value) {
    // TODO: issue 8 routes "cash", "gold" and "dia" to their animated texts.
}

void InGameRespawn::FragGrenadeIncrease() {
    // TODO: issue 8 buys a grenade pack through the menu hub.
}

void InGameRespawn::RemoterIncrease() {
    // TODO: issue 8 buys a remote-charge pack through the menu hub.
}

void InGameRespawn::MediKitIncrease() {
    // TODO: issue 8 buys a med kit through the menu hub.
}

void InGameRespawn::TopbarValuesSet() {
    // TODO: issue 8 shows the currencies, the experience bar, the medal, the level and the name.
}

void InGameRespawn::ExplosiveValueSet() {
    // TODO: issue 8 shows the owned med kits, grenades and remote charges.
}

void InGameRespawn::FillContainer() {
    // TODO: issue 8 lists the match's players in scoreboard order.
}

void InGameRespawn::SetTextInUI(const std::string& name) {
    // TODO: issue 8 shows the first word of the name in upper case.
}

void InGameRespawn::DispawnScoreBoard(bool isParentNull) {
    // TODO: issue 8 returns the score rows to the pool "inGame".
}

void InGameRespawn::ChangeCashText(const std::string& value) {
    // TODO: issue 8 counts the cash text to the new value.
}

void InGameRespawn::ChangeGoldText(const std::string& value) {
    // TODO: issue 8 counts the gold text to the new value.
}

void InGameRespawn::ChangeDiamondText(const std::string& value) {
    // TODO: issue 8 counts the diamond text to the new value.
}

}  // namespace hud
