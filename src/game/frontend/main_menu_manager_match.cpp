// The match side of the menu hub: the back action as the HUD uses it, the in-match atlases and
// the per-round consumable limits and purchases. Also the small menu panels the HUD reaches.

#include <algorithm>

#include "engine/core/device.h"
#include "engine/scene/pool.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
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
    if (!disabled.Empty()) disabled();
}

void CustomHUDPanel::UiItemClicked(engine::SceneObject& pressed) {
    if (!uiItemClicked.Empty()) uiItemClicked(pressed);
}

void CustomHUDPanel::OnResetButtonClicked() {
    if (!resetToDefault.Empty()) resetToDefault();
}

// --- the no-video popup ------------------------------------------------------------------------

void VideoNotAvailablePopup::OpenVideoNotAvailablePopup(std::function<void()> onRetrySucceeded) {
    if (retryButtontext) retryButtontext->Object().SetActive(true);
    if (timerText) timerText->Object().SetActive(false);
    Object().SetActive(true);
    methodRetrySucess = std::move(onRetrySucceeded);
}

void VideoNotAvailablePopup::OnLeaveButtonClicked() { Object().SetActive(false); }

void VideoNotAvailablePopup::OnRetryButtonClicked() {
    // TODO: issue 12 asks the ad manager for a rewarded video tagged "Retry" and runs
    // methodRetrySucess when it completes; until then no video is ever ready and the popup stays.
    if (retryButtontext) retryButtontext->Object().SetActive(true);
}

void VideoNotAvailablePopup::OnDisable() { methodRetrySucess = nullptr; }

// --- a pending double-reward claim -------------------------------------------------------------

void TwoXPrefab::SetUi(const foundation::TwoXClaim& claim, foundation::TwoXClaimType type) {
    cash = claim.cash;
    gold = claim.gold;
    diamond = claim.diamond;
    exp = claim.exp;
    completedClaimNumber = claim.completedClaimNumber;
    twoXClaimType = type;
    const char* term = type == foundation::TwoXClaimType::missionComplete ? "Mission Complete"
                       : type == foundation::TwoXClaimType::roundComplete ? "Round Complete"
                                                                          : "Level Upgrade";
    if (eventName)
        eventName->text = std::to_string(completedClaimNumber) + " " + engine::Device::Current().Texts().Get(term);
    if (cashText) cashText->text = std::to_string(cash);
    if (goldText) goldText->text = std::to_string(gold);
    if (diamondText) diamondText->text = std::to_string(diamond);
    if (expText) expText->text = std::to_string(exp);
    if (diamondImage) diamondImage->Object().SetActive(diamond > 0);
    if (expImage) expImage->Object().SetActive(exp > 0);
}

void TwoXPrefab::OnClickClaimButton() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    data.SetCash(data.Cash() + cash);
    data.SetGold(data.Gold() + gold);
    data.SetDiamond(data.Diamond() + diamond);
    data.SetExperience(data.Experience() + exp);
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    if (hud::TwoXBonusPanel* panel = menu ? menu->twoXBonusPanel.Get() : nullptr) {
        panel->SetUiInAfterPopup(cash, gold, diamond, exp);
        if (panel->afterClaimPopup) panel->afterClaimPopup->SetActive(true);
    }
    std::vector<foundation::TwoXClaim>& pending = data.Pending2XClaimData().pending2XClaims;
    const auto equal = std::find_if(pending.begin(), pending.end(), [this](const foundation::TwoXClaim& c) {
        return c.claimType == twoXClaimType && c.completedClaimNumber == completedClaimNumber;
    });
    if (equal != pending.end()) pending.erase(equal);
    cash = gold = diamond = exp = 0;
    if (engine::Pool* pool = engine::FindPool(foundation::Constants::InGamePoolName)) pool->Despawn(Object());
    progress->SaveGameData(false);
}

void TwoXPrefab::On2XClaimButtonClicked() {
    // TODO: issue 12 plays a rewarded video tagged "2xBonus_LU" and, when it completes, claims and
    // logs "Dbonus_LU"; until then no video is ever ready, so the no-video popup offers a retry.
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    if (!menu || !menu->videoNotAvailablePopup) return;
    engine::Ref<TwoXPrefab> self(*this);
    engine::Ref<VideoNotAvailablePopup> popup = menu->videoNotAvailablePopup;
    popup->OpenVideoNotAvailablePopup([self, popup] {
        if (self) self->OnClickClaimButton();
        if (popup) popup->OnLeaveButtonClicked();
        services::Analytics::LogEvent("Dbonus_LU");
    });
}

// --- the unclaimed double reward, once more ---------------------------------------------------

void DidNotClaimBonusPopup::OnEnable() {
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    if (hud::ScoreboardPanel* board = menu ? menu->scoreboardPanel.Get() : nullptr) {
        totalGold = board->totalGold;
        totalCash = board->totalCash;
        totalXP = board->totalXP;
    }
    if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get(); progress && xpSlider) {
        foundation::GameData& data = progress->Gamedata();
        const std::vector<int>& need = progress->requiredXpForLevelUp;
        const int level = data.Level();
        xpSlider->maxValue = level >= 0 && level < static_cast<int>(need.size()) ? static_cast<float>(need[level]) : 0;
        xpSlider->SetValueWithoutNotify(static_cast<float>(data.Experience()));
    }
    if (afterClaimBonusPopup) afterClaimBonusPopup->SetActive(false);
    if (opportunityPopup) opportunityPopup->SetActive(true);
}

void DidNotClaimBonusPopup::OnDisable() {
    if (afterClaimBonusPopup) afterClaimBonusPopup->SetActive(false);
    if (opportunityPopup) opportunityPopup->SetActive(false);
}

void DidNotClaimBonusPopup::OnX2ClaimButtonClicked() {
    // TODO: issue 12 plays the advert tagged "2xBonus_Score" (an interstitial for a LAN host, a
    // rewarded video otherwise) that runs On2xBonusProcess; until then no advert is ever ready, so
    // offline and as a LAN client the no-video popup offers a retry.
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    if (!menu || !menu->videoNotAvailablePopup) return;
    engine::Ref<DidNotClaimBonusPopup> self(*this);
    engine::Ref<VideoNotAvailablePopup> popup = menu->videoNotAvailablePopup;
    popup->OpenVideoNotAvailablePopup([self, popup] {
        if (popup) popup->OnLeaveButtonClicked();
        if (self) self->On2xBonusProcess();
    });
}

void DidNotClaimBonusPopup::OnLeaveButtonClick() {
    if (opportunityPopup) opportunityPopup->SetActive(false);
    Object().SetActive(false);
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    if (hud::InGamePlayUi* hud = menu ? menu->inGamePlayui.Get() : nullptr) {
        hud->exitFromDidNotClaim = true;
        hud->OnDisconnectButton();
    }
}

void DidNotClaimBonusPopup::OnCloseButtonClick() {
    if (afterClaimBonusPopup) afterClaimBonusPopup->SetActive(false);
    Object().SetActive(false);
}

void DidNotClaimBonusPopup::On2xBonusProcess() {
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    hud::ScoreboardPanel* board = menu ? menu->scoreboardPanel.Get() : nullptr;
    // Taken once a round, here or on the scoreboard.
    if (board && !board->didNotClaimBonus) return;
    if (board) board->didNotClaimBonus = false;
    After2xBonus();
    AfterClaimButtonClicked();
    if (board && board->twoXClaimButton) board->twoXClaimButton->Object().SetActive(false);
    if (opportunityPopup) opportunityPopup->SetActive(false);
    if (afterClaimBonusPopup) afterClaimBonusPopup->SetActive(true);
}

void DidNotClaimBonusPopup::After2xBonus() {
    if (rewardXpText) rewardXpText->text = engine::NumberText::FormatFloat(totalXP * 2);
    if (rewardGoldText) rewardGoldText->text = std::to_string(totalGold * 2);
    if (rewardCashText) rewardCashText->text = std::to_string(totalCash * 2);
    if (expRatioText && xpSlider)
        expRatioText->text = engine::NumberText::FormatFloat(xpSlider->Value()) + "/" +
                             engine::NumberText::FormatFloat(xpSlider->maxValue);
    if (!expTextStatus) return;
    expTextStatus->text = "XP Booster " + engine::Device::Current().Texts().Get("Disabled");
    expTextStatus->color = disableXpStatus;
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    if (data.playerProfile.hasXp150BoostActivated || data.XpBoosterOwned() == 1) {
        expTextStatus->text = "+150% Booster";
        expTextStatus->color = enableXpStatus;
    }
    if (data.playerProfile.hasXp200BoostActivated) {
        expTextStatus->text = "+200% Booster";
        expTextStatus->color = enableXpStatus;
    }
}

void DidNotClaimBonusPopup::AfterClaimButtonClicked() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    hud::ScoreboardPanel* board = menu ? menu->scoreboardPanel.Get() : nullptr;
    const int xp = static_cast<int>(totalXP);
    if (data.Level() < static_cast<int>(progress->requiredXpForLevelUp.size()))
        data.SetExperience(data.Experience() + xp);
    if (board) board->OnXpClaimed(xp);
    data.SetCash(data.Cash() + totalCash);
    data.SetGold(data.Gold() + totalGold);
    if (board) board->CheckLevelUpgrader();
    progress->SaveDataProcess(true);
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

void MainMenuManager::OnMedKitPurchase(engine::Text& countText) { hud::PurchaseMedKit(countText); }

void MainMenuManager::OnGrenadePurchase(engine::Text& countText) {
    hud::PurchaseAmmoPack(*this, "FragGrenade", "GrenadeBuy", countText);
}

void MainMenuManager::OnRemoteC4Purchase(engine::Text& countText) {
    hud::PurchaseAmmoPack(*this, "RemoteC4", "RemoterC4Buy", countText);
}

void MainMenuManager::OnWeaponAmmoPurchased(const std::string& weaponName, int count) {
    // TODO: issue 8 adds the ammunition to the stock and the save and raises weaponAmmoPurchased.
}

}  // namespace frontend
