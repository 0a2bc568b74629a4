#include "game/frontend/menu_heading.h"

#include "game/foundation/utility.h"

namespace frontend {

engine::Static<engine::Ref<GUIManager>> GUIManager::Instnace;

void GUIManager::Awake() { foundation::Utility::InitializeSingleton(Instnace, *this, true); }

void MainmenuHeading::OnEnable() {
    // TODO: issue 9 refreshes the texts, bar, medal and name from the progress record.
}

void MainmenuHeading::OnDisable() {
    // TODO: issue 9 releases the medal sprite.
}

void MainmenuHeading::SetTextInUI(const std::string& name) {
    // TODO: issue 9 shows the first word of the name in upper case.
}

void MainmenuHeading::CheckLevelUpgrader() {
    // TODO: issue 9 sets the level-up totals from "OldLevel" to "NewLevel" and queues the popup.
}

void MainmenuHeading::ValueChanged(const std::string& propertyname, const foundation::AnyValue& value) {
    // TODO: issue 9 animates the cash, gold or diamond counter.
}

void MainmenuHeading::ChangeCashText(const std::string& cash) {
    // TODO: issue 9 plays the sound and counts the cash text to the new value.
}

void MainmenuHeading::ChangeGoldText(const std::string& gold) {
    // TODO: issue 9 plays the sound and counts the gold text to the new value.
}

void MainmenuHeading::ChangeDiamondText(const std::string& diamond) {
    // TODO: issue 9 plays the sound and counts the diamond text to the new value.
}

void MainmenuHeading::OnMainmenuTimeButtons() {
    // TODO: issue 9 shows the centre part and the settings button.
}

void MainmenuHeading::OnPlayerCustomizationTimeButtons() {
    // TODO: issue 9 hides the settings button and the centre part.
}

void MainmenuHeading::On2XClaimHeadding(bool isActive) {
    // TODO: issue 9 shows or hides the settings and back buttons and the background.
}

void MainmenuHeading::OnRankingButtonPressed() {
    // TODO: issue 9 logs the click and opens the friends leaderboard.
}

void MainmenuHeading::OnProfileSelectButtonPressed() {
    // TODO: issue 9 logs the click and scales the profile panel in.
}

void MainmenuHeading::OnClanButtonPressed() {
    // TODO: issue 9 scales the clan window in.
}

void MainmenuHeading::OnInviteButtonPressed() {
    // TODO: issue 9 logs the click and opens the online join popup.
}

void MainmenuHeading::OnExitButtonPressed() {
    // TODO: issue 9 opens the quit confirmation with quitting as its confirm action.
}

void MainmenuHeading::FacebookButtonClicked() {
    // TODO: issue 9 hides the button and gives the page reward once.
}

void MainmenuHeading::MoneyUpgrade(int cash) {
    // TODO: issue 9 adds the cash and saves.
}

void MainmenuHeading::GoldUpgrade(int gold) {
    // TODO: issue 9 adds the gold and saves.
}

void MainmenuHeading::DiamondsUpgrade(int diamonds) {
    // TODO: issue 9 adds the diamonds and saves the companion records.
}

void MainmenuHeading::IncreaseXP(engine::InputField* xp) {
    // TODO: issue 9 adds the typed experience below the top level and resets the bar.
}

void UIButton::OnPointerUp(engine::PointerEventData& eventData) {
    // TODO: issue 9 scales the button back down.
}

void UIButton::OnPointerClick(engine::PointerEventData& eventData) {
    // TODO: issue 9 scales the button up and plays the click sound.
}

void PositionZero::OnEnable() {
    // TODO: issue 9 puts the transform back on its parent's origin.
}

void PlayerSelectGunChecker::Start() {
    // TODO: issue 9 shows the child named after the equipped primary weapon.
}

}  // namespace frontend
