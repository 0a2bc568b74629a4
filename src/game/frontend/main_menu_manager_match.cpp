// The match side of the menu hub: the back action as the HUD uses it, the in-match atlases and
// the per-round consumable limits and purchases. Also the small menu panels the HUD reaches.

#include "engine/ui/text.h"
#include "game/frontend/main_menu_manager.h"

namespace frontend {

engine::Static<engine::Ref<CanvasResolutions>> CanvasResolutions::Instance;

void MainmenuHeading::OnSettingButtonPressed() {
    // TODO: issue 8 logs "SettingsButton" and opens the settings panel.
}

void CanvasResolutions::Awake() {
    // TODO: issue 8 takes Instance and tells wide screens apart.
}

void CustomHUDPanel::OnDisable() {
    if (!disabled.Empty()) disabled();
}

void CustomHUDPanel::UiItemClicked(engine::SceneObject& pressed) {
    if (!uiItemClicked.Empty()) uiItemClicked(pressed);
}

void CustomHUDPanel::OnResetButtonClicked() {
    if (!resetToDefault.Empty()) resetToDefault();
}

void VideoNotAvailablePopup::OpenVideoNotAvailablePopup(std::function<void()> onRetrySucceeded) {
    // TODO: issue 8 shows the popup with its retry button.
}

void TwoXPrefab::SetUi(const foundation::TwoXClaim& claim, foundation::TwoXClaimType type) {
    // TODO: issue 8 shows the claim's number, kind and amounts.
}

void MainMenuManager::BackButtonPressed(bool useFader, bool clearAll) {
    // TODO: issue 8 runs the back action, behind a fade when asked, and drops it when clearAll.
}

void MainMenuManager::UnloadGamePlayAtlases() {
    // TODO: issue 8 releases the four in-match atlases.
}

void MainMenuManager::FetchRemoteValues() {
    // TODO: issue 8 takes the grenade and remote-charge limits from the remote configuration.
}

void MainMenuManager::ResetUsageLimits() {
    // TODO: issue 8 clears the round totals and works the applicable limits out again.
}

void MainMenuManager::ResetApplicableUsageLimits() {
    // TODO: issue 8 works the three applicable limits out again.
}

void MainMenuManager::ResetFragGrenadeApplicableUsageLimit() {
    // TODO: issue 8 leaves what is left of the round's grenades, capped by the owned ones.
}

void MainMenuManager::ResetRemoterApplicableUsageLimit() {
    // TODO: issue 8 leaves what is left of the round's remote charges, capped by the owned ones.
}

void MainMenuManager::ResetPulsePistolApplicableUsageLimit() {
    // TODO: issue 8 leaves what is left of the round's pulse pistol shots.
}

void MainMenuManager::OnNonLauncherWeaponUsedEvent(const std::string& weaponName) {
    // TODO: issue 8 raises nonLauncherWeaponFired.
}

void MainMenuManager::OnMedKitPurchase(engine::Text& countText) {
    // TODO: issue 8 buys a med kit with cash.
}

void MainMenuManager::OnGrenadePurchase(engine::Text& countText) {
    // TODO: issue 8 buys a grenade pack with cash.
}

void MainMenuManager::OnRemoteC4Purchase(engine::Text& countText) {
    // TODO: issue 8 buys a remote-charge pack with cash.
}

void MainMenuManager::OnWeaponAmmoPurchased(const std::string& weaponName, int count) {
    // TODO: issue 8 adds the ammunition to the stock and the save and raises weaponAmmoPurchased.
}

}  // namespace frontend
