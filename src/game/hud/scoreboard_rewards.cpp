// The scoreboard's round rewards: totals by placing, kills and boosters, crediting and level-ups,
// the double reward and the pending claim.

#include "game/hud/scoreboard_panel.h"

namespace hud {

void ScoreboardPanel::SetRewards() {
    // TODO: issue 8 picks the placing's base reward.
}

void ScoreboardPanel::setValues(int xp, int gold, int cash) {
    // TODO: issue 8 works out the totals, the booster line, the reward texts and the bars.
}

void ScoreboardPanel::OnClaimButtonClicked() {
    // TODO: issue 8 credits the totals, saves compulsorily and checks for level-ups.
}

void ScoreboardPanel::OnXpClaimed(int amount) {
    // TODO: issue 8 raises xpClaimed.
}

void ScoreboardPanel::CheckLevelUpgrader() {
    // TODO: issue 8 raises the level while the experience exceeds its requirement.
}

void ScoreboardPanel::OnX2ClaimButtonClicked() {
    // TODO: issue 8 plays the advert for the double reward.
}

void ScoreboardPanel::On2xBonusProcess() {
    // TODO: issue 8 credits the totals again and shows them doubled.
}

void ScoreboardPanel::After2xBonus() {
    // TODO: issue 8 shows the doubled rewards.
}

void ScoreboardPanel::ValueChanged(const std::string& propertyname, const foundation::AnyValue& value) {
    // TODO: issue 8 routes "cash" and "gold" to their animated texts.
}

void ScoreboardPanel::ChangeCashText(const std::string& value) {
    // TODO: issue 8 counts the cash text to the new value.
}

void ScoreboardPanel::ChangeGoldText(const std::string& value) {
    // TODO: issue 8 counts the gold text to the new value.
}

void ScoreboardPanel::SavePendingClaim() {
    // TODO: issue 8 saves the round's claim when the double reward was not taken.
}

}  // namespace hud
