#include "game/frontend/level_up_popup.h"

namespace frontend {

void LevelupgradePopup::OnEnable() {
    // TODO: issue 9 scales the popup in, plays "Level Up", marks the level shown and schedules the credit.
}

void LevelupgradePopup::OnDisable() {
    // TODO: issue 9 credits the base reward once and records the pending double claim.
}

void LevelupgradePopup::OpenPopup() {
    // TODO: issue 9 shows the medal, the level and the two amounts.
}

void LevelupgradePopup::After2xClaim() {
    // TODO: issue 9 shows the doubled amounts.
}

void LevelupgradePopup::FirstTimeLevelUpgraded() {
    // TODO: issue 9 hides the close button and marks the first-run showing.
}

void LevelupgradePopup::OnClickClaimButton() {
    // TODO: issue 9 credits the cash and gold, saves and syncs the cloud dataset.
}

void LevelupgradePopup::OnX2BonusButtonClicked() {
    // TODO: issue 9 doubles after a "2xBonus_LU" video, or at once in the first run.
}

void LevelupgradePopup::TutorialAfterClaimButtonClicked() {
    // TODO: issue 9 hands over to the first-run daily gift step.
}

void LevelupgradePopup::OnCloseButtonClick() {
    // TODO: issue 9 hides the popup.
}

void LevelupgradePopup::GunAnimationStart() {
    // TODO: issue 9 shows the celebration and credits the rewards.
}

void LevelupgradePopup::MedalFadeOut() {
    // TODO: issue 9 halves the medal's alpha.
}

void LevelUpAnimations::OnEnable() {
    // TODO: issue 9 starts the animations after scriptStart seconds.
}

void LevelUpAnimations::OnDisable() {
    // TODO: issue 9 hides the image.
}

void LevelUpAnimations::StartAnimations() {
    // TODO: issue 9 fades and shrinks the image in, then glows.
}

void LevelUpAnimations::AnimationStart() {
    // TODO: issue 9 grows and fades a clone of the image.
}

void LevelUpAnimations::RepeatAnimation() {
    // TODO: issue 9 runs one more glow.
}

void GlobalRank::OnEnable() {
    // TODO: issue 9 places the arrows and counts the rank.
}

void GlobalRank::EnableInUi() {
    // TODO: issue 9 shows the panel.
}

void GlobalRank::DisableInUi() {
    // TODO: issue 9 hides the panel.
}

void GlobalRank::SetRankInUi() {
    // TODO: issue 9 counts from the last rank to the current one and stores it.
}

void GlobalRank::MoveArrows(bool increased) {
    // TODO: issue 9 moves the down or up arrows.
}

void GlobalRank::UpdateGlobalRankInUi(float value) {
    // TODO: issue 9 shows the counted rank.
}

void GlobalRank::OnRankAnmiationCompleted() {
    // TODO: issue 9 closes the panel 2 s later.
}

void GlobalRank::CloseThisPanel() {
    // TODO: issue 9 hides the panel behind a fade and runs postRankPanelAction once.
}

}  // namespace frontend
