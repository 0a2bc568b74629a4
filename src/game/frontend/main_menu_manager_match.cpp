// The match side of the menu hub: the back action as the HUD uses it, the in-match atlases and
// the per-round consumable limits and purchases. Also the small menu panels the HUD reaches.

#include "engine/ui/text.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/main_menu_manager.h"
#include "game/services/analytics.h"

namespace frontend {

namespace {
/// Seconds of the back action's fade: in, then out.
constexpr float kBackFadeIn = 0.1f;
constexpr float kBackFadeOut = 0.5f;
}  // namespace

engine::Static<engine::Ref<CanvasResolutions>> CanvasResolutions::Instance;

void MainmenuHeading::OnSettingButtonPressed() {
    services::Analytics::LogEvent("SettingsButton");
    if (settingsPanel) settingsPanel->Object().SetActive(true);
}

void CanvasResolutions::Awake() {
    // TODO: issue 8 takes Instance and tells wide screens apart.
}

void CustomHUDPanel::OnDisable() {
    // TODO: issue 8 raises disabled.
}

void CustomHUDPanel::UiItemClicked(engine::SceneObject& pressed) {
    // TODO: issue 8 raises uiItemClicked with the pressed copy.
}

void VideoNotAvailablePopup::OpenVideoNotAvailablePopup(std::function<void()> onRetrySucceeded) {
    // TODO: issue 8 shows the popup with its retry button.
}

void TwoXPrefab::SetUi(const foundation::TwoXClaim& claim, foundation::TwoXClaimType type) {
    // TODO: issue 8 shows the claim's number, kind and amounts.
}

void MainMenuManager::SetBackButtonPressEvent(std::function<void()> action, bool clearAll) {
    if (clearAll) backButtonPressActions.Clear();
    if (action) backButtonPressActions.Add(std::move(action));
}

void MainMenuManager::BackButtonPressed(bool useFader, bool clearAll) {
    engine::Ref<MainMenuManager> self(this);
    auto run = [self, clearAll] {
        if (!self) return;
        // The list is taken first: an action may set the next one.
        engine::Event<void()> actions = self->backButtonPressActions;
        if (clearAll) self->backButtonPressActions.Clear();
        actions();
    };
    foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get();
    if (useFader && fader) {
        fader->StartFadeInOut(kBackFadeIn, kBackFadeOut, {}, run);
    } else {
        run();
    }
}

void MainMenuManager::UnloadGamePlayAtlases() {
    // TODO: issue 9 releases the four in-match atlas loaders that LoadGamePlayAtlases fills (two of
    // the HUD, the death screen's and the scoreboard's); until then none is loaded.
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
