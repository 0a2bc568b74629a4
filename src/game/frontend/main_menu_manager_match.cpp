// The match side of the menu hub: the back action as the HUD uses it, the in-match atlases and
// the per-round consumable limits and purchases. Also the small menu panels the HUD reaches.

#include <algorithm>
#include <string>

#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/weapon_indicators.h"
#include "game/services/analytics.h"
#include "game/services/update_checker.h"

namespace frontend {

namespace {

constexpr const char* kPulsePistol = "PulsePistol";
constexpr const char* kFragGrenade = "FragGrenade";
constexpr const char* kRemoteC4 = "RemoteC4";
constexpr int kDefaultGrenadeLimit = 5;
/// Screens this much wider than high (2:1 and beyond) are the wide class.
constexpr float kWideAspect = 2;

foundation::GameData* Progress() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    return data ? &data->Gamedata() : nullptr;
}

/// A save that waits for the next one outside a match.
void SaveSoon() {
    if (foundation::DataManager* data = foundation::DataManager::Instance.Get().Get()) data->SaveDataProcess(false);
}

/// The HUD item that holds a count text (its parent), or null.
engine::SceneObject* ItemOf(const engine::Ref<engine::Text>& countText) {
    engine::Text* text = countText.Get();
    return text ? text->Object().Parent() : nullptr;
}

void ShowCount(const engine::Ref<engine::Text>& countText, int count) {
    if (engine::Text* text = countText.Get()) text->text = std::to_string(count);
}

}  // namespace

engine::Static<engine::Ref<CanvasResolutions>> CanvasResolutions::Instance;

void MainmenuHeading::OnSettingButtonPressed() {
    // TODO: issue 8 logs "SettingsButton" and opens the settings panel.
}

void CanvasResolutions::Awake() {
    if (!Instance.Get()) Instance = this;
    const float height = static_cast<float>(engine::Screen::Height());
    isDeviceBiggerResolution = height > 0 && static_cast<float>(engine::Screen::Width()) / height >= kWideAspect;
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

void MainMenuManager::BackButtonPressed(bool useFader, bool clearAll) {
    // TODO: issue 8 runs the back action, behind a fade when asked, and drops it when clearAll.
}

void MainMenuManager::UnloadGamePlayAtlases() {
    // TODO: issue 8 releases the four in-match atlases.
}

void MainMenuManager::FetchRemoteValues() {
    const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    fragGrenadeUsageLimit = fragGrenadeApplicableUsageLimit = remote ? remote->MaxGrenade() : kDefaultGrenadeLimit;
    remoterUsageLimit = remoterApplicableUsageLimit =
        remote ? remote->MaxRemoter() : services::UpdateChecker::MaxRemoterCount;
}

void MainMenuManager::ResetUsageLimits() {
    remoterUsageCount = remoterTotalUsageCount = 0;
    fragGrenadeUsageCount = fragGrenadeTotalUsageCount = 0;
    ppUsageCount = ppTotalUsageCount = 0;
    ppApplicableUsageLimit = ppUsageLimit;
    ResetFragGrenadeApplicableUsageLimit();
    ResetRemoterApplicableUsageLimit();
}

void MainMenuManager::ResetApplicableUsageLimits() {
    ResetPulsePistolApplicableUsageLimit();
    ResetFragGrenadeApplicableUsageLimit();
    ResetRemoterApplicableUsageLimit();
}

void MainMenuManager::ResetFragGrenadeApplicableUsageLimit() {
    fragGrenadeApplicableUsageLimit =
        std::min(fragGrenadeUsageLimit - fragGrenadeTotalUsageCount, OwnedAmmoOf(kFragGrenade));
    fragGrenadeUsageCount = 0;
}

void MainMenuManager::ResetRemoterApplicableUsageLimit() {
    remoterApplicableUsageLimit = std::min(remoterUsageLimit - remoterTotalUsageCount, OwnedAmmoOf(kRemoteC4));
    remoterUsageCount = 0;
}

void MainMenuManager::ResetPulsePistolApplicableUsageLimit() {
    ppApplicableUsageLimit = ppUsageLimit - ppTotalUsageCount;
    ppUsageCount = 0;
}

void MainMenuManager::OnNonLauncherWeaponUsedEvent(const std::string& weaponName) {
    nonLauncherWeaponFired(weaponName);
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
    // The weapon screen's stock is the saved count itself (OwnedAmmoOf), so one write serves both.
    if (foundation::GameData* progress = Progress()) {
        if (progress->ammoCount.Contains(weaponName)) {
            progress->ammoCount.Set(weaponName, progress->ammoCount[weaponName] + count);
        } else {
            const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
            progress->ammoCount.AddOrUpdate(weaponName, (entry ? entry->ammoParameters.defaultAmmo : 0) + count);
        }
    }
    SaveSoon();
    weaponAmmoPurchased(weaponName, count);
}

int MainMenuManager::OwnedAmmoOf(const std::string& weaponName) {
    if (foundation::GameData* progress = Progress(); progress && progress->ammoCount.Contains(weaponName))
        return progress->ammoCount[weaponName];
    const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
    return entry ? entry->ammoParameters.defaultAmmo : 0;
}

void MainMenuManager::OnNonLauncherWeaponFired(const std::string& weaponName) {
    hud::InGamePlayUi* hud = inGamePlayui.Get();
    auto spendOne = [&](int& count, int& total) {
        const int owned = OwnedAmmoOf(weaponName);
        if (owned < 1) return false;
        if (foundation::GameData* progress = Progress()) progress->ammoCount.AddOrUpdate(weaponName, owned - 1);
        ++count;
        ++total;
        return true;
    };
    if (weaponName == kPulsePistol) {
        ++ppUsageCount;
        ++ppTotalUsageCount;
        if (hud) {
            ShowCount(hud->pulsepistolText, ppUsageLimit - ppTotalUsageCount);
            engine::SceneObject* item = ItemOf(hud->pulsepistolText);
            if (ppUsageCount >= ppApplicableUsageLimit && item && item->ActiveSelf()) {
                item->SetActive(false);
                hud->SetAmmoExplosiveCounter(hud->AmmoExplosiveCounter() + 1);
                if (hud::GunStatusShower* status = hud->gunStatusShower.Get()) status->GunStatusClicked();
            }
        }
    } else if (weaponName == kFragGrenade) {
        nonLauncherWeaponFired(weaponName);
        services::Analytics::LogInGameItemClick("Grenade");
        if (spendOne(fragGrenadeUsageCount, fragGrenadeTotalUsageCount) && hud) {
            const int owned = OwnedAmmoOf(weaponName);
            ShowCount(hud->fragGranadeText, std::min(owned, fragGrenadeUsageLimit - fragGrenadeTotalUsageCount));
            if (engine::SceneObject* item = ItemOf(hud->fragGranadeText);
                item && (owned < 1 || fragGrenadeUsageCount >= fragGrenadeApplicableUsageLimit))
                item->SetActive(false);
        }
    } else if (weaponName == kRemoteC4) {
        services::Analytics::LogInGameItemClick("Remoter");
        // The item stays: its button is needed until the charge has gone off (HideRemoter).
        if (spendOne(remoterUsageCount, remoterTotalUsageCount) && hud)
            ShowCount(hud->remoterText, std::min(OwnedAmmoOf(weaponName), remoterUsageLimit - remoterTotalUsageCount));
    }
    SaveSoon();
}

void MainMenuManager::IncreaseFragGrenadeUsageLimitBy(int count) {
    fragGrenadeUsageLimit += count;
    ResetFragGrenadeApplicableUsageLimit();
    if (hud::InGamePlayUi* hud = inGamePlayui.Get()) hud->SetGrenadeAndRemoterC4CountsInUI();
}

void MainMenuManager::IncreaseRemoterUsageLimitBy(int count) {
    remoterUsageLimit += count;
    ResetRemoterApplicableUsageLimit();
    if (hud::InGamePlayUi* hud = inGamePlayui.Get()) hud->SetGrenadeAndRemoterC4CountsInUI();
}

void MainMenuManager::HideRemoter() {
    hud::InGamePlayUi* hud = inGamePlayui.Get();
    if (!hud) return;
    if (OwnedAmmoOf(kRemoteC4) >= 1 && remoterUsageCount < remoterApplicableUsageLimit) return;
    // Counted once: a second charge going off does not move the panel again.
    engine::SceneObject* item = ItemOf(hud->remoterText);
    if (!item || !item->ActiveSelf()) return;
    item->SetActive(false);
    hud->SetAmmoExplosiveCounter(hud->AmmoExplosiveCounter() + 1);
}

}  // namespace frontend
