#include "game/hud/two_x_bonus_panel.h"

namespace hud {

void TwoXBonusPanel::OnEnable() {
    // TODO: issue 8 selects the round claims.
}

void TwoXBonusPanel::OnDisable() {
    // TODO: issue 8 returns every row to the pool "inGame".
}

void TwoXBonusPanel::OnRoundCompeleteClicked() {
    // TODO: issue 8 lists the round claims.
}

void TwoXBonusPanel::OnMissionCompeleteClicked() {
    // TODO: issue 8 lists the mission claims.
}

void TwoXBonusPanel::OnLevelUpgradeClicked() {
    // TODO: issue 8 lists the level-up claims.
}

void TwoXBonusPanel::OnBackButtonClicked() {
    // TODO: issue 8 hides the panel, then runs onBackButtonAction.
}

void TwoXBonusPanel::SetUiInAfterPopup(int cash, int gold, int diamond, int exp) {
    // TODO: issue 8 fills the after-claim popup.
}

void TwoXBonusPanel::SetTotalReward(const foundation::TwoXClaim& claim) {
    // TODO: issue 8 adds the claim to the totals.
}

void TwoXBonusPanel::ButtonManager(bool roundComplete, bool missionComplete, bool levelUpgrade) {
    // TODO: issue 8 sets which kind buttons can be pressed.
}

void TwoXBonusPanel::FillContainer(foundation::TwoXClaimType type) {
    // TODO: issue 8 adds a row per pending claim of the kind.
}

void TwoXBonusPanel::TotalRewardSet() {
    // TODO: issue 8 shows the totals area or the nothing-to-claim text.
}

void TwoXBonusPanel::DispawnRows() {
    // TODO: issue 8 returns the rows to the pool "inGame".
}

}  // namespace hud
