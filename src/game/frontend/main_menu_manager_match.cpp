// The match side of the menu hub: the back action as the HUD uses it, the in-match atlases and
// the per-round consumable limits and purchases. Also the small menu panels the HUD reaches.

#include <algorithm>
#include <string>

#include "engine/core/device.h"
#include "engine/render/screen.h"
#include "engine/scene/pool.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/weapon_indicators.h"
#include "game/match/game_manager.h"
#include "game/net/network_manager.h"
#include "game/net/lobby_manager.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"
#include "game/services/update_checker.h"

namespace frontend {

namespace {
/// Seconds of the back action's fade: in, then out.
constexpr float kBackFadeIn = 0.1f;
constexpr float kBackFadeOut = 0.5f;

// These names double as keys of the saved ammo counts and of the weapon upgrade data, and
// OnNonLauncherWeaponFired compares against them, so changing one detaches the weapon from its
// saved stock.
constexpr const char* kPulsePistol = "PulsePistol";
constexpr const char* kFragGrenade = "FragGrenade";
constexpr const char* kRemoteC4 = "RemoteC4";
// Used when no UpdateChecker exists; the remote charge falls back on
// UpdateChecker::MaxRemoterCount instead.
constexpr int kDefaultGrenadeLimit = 5;
/// Screens this much wider than high (2:1 and beyond) are the wide class.
constexpr float kWideAspect = 2;

// Null while there is no DataManager, so callers test the result before they touch the record.
foundation::GameData* Progress() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    return data ? &data->Gamedata() : nullptr;
}

/// A save that waits for the next one outside a match.
void SaveSoon() {
    if (foundation::DataManager* data = foundation::DataManager::Instance.Get().Get()) data->SaveDataProcess(false);
}

/// Whether this device hosts the LAN game being played.
bool HostsLanGame() {
    // Both conditions are needed: a lobby manager alone does not make this device the host, as its
    // own LAN server must be active too.
    return net::LobbyManager::s_Singleton.Get().Get() != nullptr &&
           engine::lan::LanServer::Of(engine::Device::Current()).active();
}

/// The HUD item that holds a count text (its parent), or null.
engine::SceneObject* ItemOf(const engine::Ref<engine::Text>& countText) {
    // Relies on the layout: the text must sit directly under the item that is to be shown or
    // hidden. With another object in between, callers would switch that object instead.
    engine::Text* text = countText.Get();
    return text ? text->Object().Parent() : nullptr;
}

void ShowCount(const engine::Ref<engine::Text>& countText, int count) {
    if (engine::Text* text = countText.Get()) text->text = std::to_string(count);
}

}  // namespace

engine::Static<engine::Ref<CanvasResolutions>> CanvasResolutions::Instance;

// Sorts the screen into the wide class by width over height: 2160x1080 gives 2.0 and is wide,
// 1920x1080 gives about 1.78 and is not. A height of zero counts as not wide, which also avoids
// the division.
void CanvasResolutions::Awake() {
    // The first one to wake keeps the place; a later one leaves it alone while the first still
    // exists.
    if (!Instance.Get()) Instance = this;
    const float height = static_cast<float>(engine::Screen::Height());
    isDeviceBiggerResolution = height > 0 && static_cast<float>(engine::Screen::Width()) / height >= kWideAspect;
    // Other screens keep the reference resolution the canvas already has.
    if (isDeviceBiggerResolution && canvas) canvas->referenceResolution = {1024, 880};
}

// Listeners are optional for the three forwarders of this panel: an event with no subscriber is
// skipped.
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
    // Held until the popup is disabled; opening again before that replaces the earlier callback.
    methodRetrySucess = std::move(onRetrySucceeded);
}

void VideoNotAvailablePopup::OnLeaveButtonClicked() { Object().SetActive(false); }

// Offers the video again. Success runs the callback stored on opening; failure, or no ad manager,
// puts the retry button back so the player can try once more.
void VideoNotAvailablePopup::OnRetryButtonClicked() {
    engine::Ref<VideoNotAvailablePopup> self(*this);
    auto keepOffering = [self] {
        if (!self) return;
        if (self->retryButtontext) self->retryButtontext->Object().SetActive(true);
        if (self->timerText) self->timerText->Object().SetActive(false);
    };
    services::HeyzapAdManager* ads = services::HeyzapAdManager::Instance.Get().Get();
    if (!ads) {
        keepOffering();
        return;
    }
    ads->ViewRewardBasedVideo(
        [self] {
            // OnDisable empties the callback, so a video that ends after the popup was closed does
            // nothing here.
            if (!self || !self->methodRetrySucess) return;
            // A copy is called, not the member: the callback may close this popup, and OnDisable
            // would then destroy the function while it is still running.
            std::function<void()> succeeded = self->methodRetrySucess;
            succeeded();
        },
        keepOffering, true, "Retry");
}

void VideoNotAvailablePopup::OnDisable() { methodRetrySucess = nullptr; }

// --- a pending double-reward claim -------------------------------------------------------------

void TwoXPrefab::SetUi(const foundation::TwoXClaim& claim, foundation::TwoXClaimType type) {
    // The amounts are copied into the row and paid from there later. Type and number together are
    // the key by which OnClickClaimButton finds the pending claim again, so both must be kept as
    // given.
    cash = claim.cash;
    gold = claim.gold;
    diamond = claim.diamond;
    exp = claim.exp;
    completedClaimNumber = claim.completedClaimNumber;
    twoXClaimType = type;
    const char* term = type == foundation::TwoXClaimType::missionComplete ? "Mission Complete"
                       : type == foundation::TwoXClaimType::roundComplete ? "Round Complete"
                                                                          : "Level Upgrade";
    // The number goes before the translated term: a mission claim numbered 3 reads "3 " and then
    // the text for "Mission Complete".
    if (eventName)
        eventName->text = std::to_string(completedClaimNumber) + " " + engine::Device::Current().Texts().Get(term);
    if (cashText) cashText->text = std::to_string(cash);
    if (goldText) goldText->text = std::to_string(gold);
    if (diamondText) diamondText->text = std::to_string(diamond);
    if (expText) expText->text = std::to_string(exp);
    // Diamonds and experience can be absent from a claim, so their pictures are hidden at zero;
    // cash and gold have no such switch.
    if (diamondImage) diamondImage->Object().SetActive(diamond > 0);
    if (expImage) expImage->Object().SetActive(exp > 0);
}

// Pays the row's amounts, hands them to the result panel, drops the claim from the pending list
// and returns the row to its pool. The save comes last so that the payment and the removal are
// written together; saving between them could leave a paid claim still pending.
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
    // Matched by type and number, since the number alone may occur under another type. The first
    // match is removed.
    const auto equal = std::find_if(pending.begin(), pending.end(), [this](const foundation::TwoXClaim& c) {
        return c.claimType == twoXClaimType && c.completedClaimNumber == completedClaimNumber;
    });
    if (equal != pending.end()) pending.erase(equal);
    // The object lives on in the pool, so its amounts are cleared: another press before the next
    // SetUi adds nothing. This must come after the panel has received them.
    cash = gold = diamond = exp = 0;
    if (engine::Pool* pool = engine::FindPool(foundation::Constants::InGamePoolName)) pool->Despawn(Object());
    progress->SaveGameData(false);
}

// The amounts are read when the video succeeds, not when the button is pressed; the reference
// covers a row that has been destroyed by then.
void TwoXPrefab::On2XClaimButtonClicked() {
    engine::Ref<TwoXPrefab> self(*this);
    PlayRewardedVideo(
        [self] {
            if (!self) return;
            self->OnClickClaimButton();
            services::Analytics::LogEvent("Dbonus_LU");
        },
        "2xBonus_LU", false);
}

// --- the unclaimed double reward, once more ---------------------------------------------------

void DidNotClaimBonusPopup::OnEnable() {
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    if (hud::ScoreboardPanel* board = menu ? menu->scoreboardPanel.Get() : nullptr) {
        // The totals are taken once, on opening. After2xBonus and AfterClaimButtonClicked both
        // work from these copies, so the figures shown and paid agree even if the board changes
        // meanwhile.
        totalGold = board->totalGold;
        totalCash = board->totalCash;
        totalXP = board->totalXP;
    }
    if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get(); progress && xpSlider) {
        foundation::GameData& data = progress->Gamedata();
        const std::vector<int>& need = progress->requiredXpForLevelUp;
        const int level = data.Level();
        // The level indexes the table directly. With 50 entries, level 49 reads the last one and
        // level 50 has no next step, so the maximum becomes 0 instead of reading past the end.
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

// One bonus callback, three ways to reach it: a rewarded video in a relay room, an interstitial on
// a LAN host, and PlayRewardedVideo otherwise. The relay test comes first, so it wins if both
// kinds of game seem active.
void DidNotClaimBonusPopup::OnX2ClaimButtonClicked() {
    engine::Ref<DidNotClaimBonusPopup> self(*this);
    auto bonus = [self] {
        if (self) self->On2xBonusProcess();
    };
    services::HeyzapAdManager* ads = services::HeyzapAdManager::Instance.Get().Get();
    const net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();
    const match::GameManager* match = match::GameManager::Instance.Get().Get();
    const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
    // A connected client in a room still does not count without a GameManager; the choice then
    // falls to the LAN test.
    const bool inRelayRoom = relay && client.IsConnected() && client.InRoom() && match;
    if (inRelayRoom) {
        // Without a video nothing happens.
        if (ads) ads->ViewRewardBasedVideo(bonus, {}, false, "2xBonus_Score");
    } else if (HostsLanGame()) {
        if (ads) ads->ViewInterstitialAd(bonus, {}, false, "2xBonus_Score");
    } else {
        PlayRewardedVideo(bonus, "2xBonus_Score", false);
    }
}

void DidNotClaimBonusPopup::OnLeaveButtonClick() {
    if (opportunityPopup) opportunityPopup->SetActive(false);
    Object().SetActive(false);
    MainMenuManager* menu = MainMenuManager::Instance.Get().Get();
    if (hud::InGamePlayUi* hud = menu ? menu->inGamePlayui.Get() : nullptr) {
        // Set before the disconnect starts, so that anything the call below runs already finds it.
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
    // Cleared before anything is paid, so a second call, even one made from the steps below, stops
    // at the check above.
    if (board) board->didNotClaimBonus = false;
    // The texts are filled before the payment, so the experience ratio shown is the slider's state
    // from before the bonus is added.
    After2xBonus();
    AfterClaimButtonClicked();
    if (board && board->twoXClaimButton) board->twoXClaimButton->Object().SetActive(false);
    if (opportunityPopup) opportunityPopup->SetActive(false);
    if (afterClaimBonusPopup) afterClaimBonusPopup->SetActive(true);
}

// Shows twice the totals, while AfterClaimButtonClicked adds them a single time: with 300 cash the
// text reads 600 and the claim adds 300. Changing one factor means looking at the other.
void DidNotClaimBonusPopup::After2xBonus() {
    if (rewardXpText) rewardXpText->text = engine::NumberText::FormatFloat(totalXP * 2);
    if (rewardGoldText) rewardGoldText->text = std::to_string(totalGold * 2);
    if (rewardCashText) rewardCashText->text = std::to_string(totalCash * 2);
    if (expRatioText && xpSlider)
        expRatioText->text = engine::NumberText::FormatFloat(xpSlider->Value()) + "/" +
                             engine::NumberText::FormatFloat(xpSlider->maxValue);
    if (!expTextStatus) return;
    // Starts from the disabled text, which stays if there is no progress record; the checks below
    // overwrite it.
    expTextStatus->text = "XP Booster " + engine::Device::Current().Texts().Get("Disabled");
    expTextStatus->color = disableXpStatus;
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    if (data.playerProfile.hasXp150BoostActivated || data.XpBoosterOwned() == 1) {
        expTextStatus->text = "+150% Booster";
        expTextStatus->color = enableXpStatus;
    }
    // Tested last so that +200% wins when both boosts are on.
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
    // The fraction is dropped, so 120.75 pays 120. The record and the scoreboard get the same
    // whole number.
    const int xp = static_cast<int>(totalXP);
    // Past the end of the level table experience is no longer stored, but the scoreboard is still
    // told of it, and cash and gold are paid as usual.
    if (data.Level() < static_cast<int>(progress->requiredXpForLevelUp.size()))
        data.SetExperience(data.Experience() + xp);
    if (board) board->OnXpClaimed(xp);
    data.SetCash(data.Cash() + totalCash);
    data.SetGold(data.Gold() + totalGold);
    // Called once the new experience is in the record, so a level check made here works on the
    // raised figure.
    if (board) board->CheckLevelUpgrader();
    progress->SaveDataProcess(true);
}

// Without clearAll the action joins those already set, and one back press runs them all. A null
// action together with clearAll just empties the list.
void MainMenuManager::SetBackButtonPressEvent(std::function<void()> action, bool clearAll) {
    engine::Image* medal = mainMenuHeading ? mainMenuHeading->NewMedalImage.Get() : nullptr;
    if (medal) medal->Object().SetActive(false);
    if (clearAll) backButtonDelegate.Clear();
    if (action) backButtonDelegate.Add(std::move(action));
    // Left active whatever its state was before the call.
    if (medal) medal->Object().SetActive(true);
}

// Runs the back actions, through the fade when one is asked for and a fader exists, otherwise at
// once. The work is passed to the fader as a callback, so it may run after this method has
// returned; hence the counted reference to the hub.
void MainMenuManager::BackButtonPressed(bool useFader, bool clearAll) {
    engine::Ref<MainMenuManager> self(this);
    auto run = [self, clearAll] {
        if (!self) return;
        // The list is taken first: an action may set the next one.
        engine::Event<void()> actions = self->backButtonDelegate;
        // Clearing after the actions ran would wipe a new action that one of them had just set.
        // Without clearAll the list stays, and the next press runs the same actions again.
        if (clearAll) self->backButtonDelegate.Clear();
        actions();
    };
    foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get();
    if (useFader && fader) {
        fader->StartFadeInOut(kBackFadeIn, kBackFadeOut, {}, run);
    } else {
        run();
    }
}

void MainMenuManager::LoadGamePlayAtlases() {
    for (foundation::UIAtlasLoader* loader : {inGamePlayAtlasLoader.Get(), inGamePlayAtlasLoader1.Get(),
                                              respawnUIAtlasLoader.Get(), scoreBoardAtlasLoader.Get()})
        if (loader) loader->LoadAtlas();
}

// Must name the same loaders as LoadGamePlayAtlases; one missing here would stay loaded after the
// match.
void MainMenuManager::UnloadGamePlayAtlases() {
    for (foundation::UIAtlasLoader* loader : {inGamePlayAtlasLoader.Get(), inGamePlayAtlasLoader1.Get(),
                                              respawnUIAtlasLoader.Get(), scoreBoardAtlasLoader.Get()})
        if (loader) loader->UnloadAtlas();
}

// Overwrites the base limits, including any raise made by the Increase methods. The applicable
// limits set here ignore the owned stock until one of the reset methods narrows them.
void MainMenuManager::FetchRemoteValues() {
    const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    fragGrenadeUsageLimit = fragGrenadeApplicableUsageLimit = remote ? remote->MaxGrenade() : kDefaultGrenadeLimit;
    remoterUsageLimit = remoterApplicableUsageLimit =
        remote ? remote->MaxRemoter() : services::UpdateChecker::MaxRemoterCount;
}

// A full restart. The totals must be zeroed before the helpers run, because these subtract them:
// with a limit of 5 and 3 still counted as used, the grenade allowance would start at 2.
void MainMenuManager::ResetUsageLimits() {
    remoterUsageCount = remoterTotalUsageCount = 0;
    fragGrenadeUsageCount = fragGrenadeTotalUsageCount = 0;
    ppUsageCount = ppTotalUsageCount = 0;
    ppApplicableUsageLimit = ppUsageLimit;
    ResetFragGrenadeApplicableUsageLimit();
    ResetRemoterApplicableUsageLimit();
}

// Opens a new stretch within the same count: the totals stay, so what was used before still lowers
// the allowance. ResetUsageLimits clears them as well.
void MainMenuManager::ResetApplicableUsageLimits() {
    ResetPulsePistolApplicableUsageLimit();
    ResetFragGrenadeApplicableUsageLimit();
    ResetRemoterApplicableUsageLimit();
}

void MainMenuManager::ResetFragGrenadeApplicableUsageLimit() {
    // The smaller of what the limit leaves and what is owned: limit 5 with 3 used leaves 2, so
    // owning 10 gives 2 and owning 1 gives 1.
    fragGrenadeApplicableUsageLimit =
        std::min(fragGrenadeUsageLimit - fragGrenadeTotalUsageCount, OwnedAmmoOf(kFragGrenade));
    // The new allowance already leaves out earlier uses, so the running count restarts; keeping it
    // would charge them twice.
    fragGrenadeUsageCount = 0;
}

void MainMenuManager::ResetRemoterApplicableUsageLimit() {
    remoterApplicableUsageLimit = std::min(remoterUsageLimit - remoterTotalUsageCount, OwnedAmmoOf(kRemoteC4));
    remoterUsageCount = 0;
}

void MainMenuManager::ResetPulsePistolApplicableUsageLimit() {
    // No stock is consulted: the pulse pistol is bounded by its limit alone.
    ppApplicableUsageLimit = ppUsageLimit - ppTotalUsageCount;
    ppUsageCount = 0;
}

// Passes the event on and spends nothing; stock and counters change in OnNonLauncherWeaponFired.
void MainMenuManager::OnNonLauncherWeaponUsedEvent(const std::string& weaponName) {
    nonLauncherWeaponFired(weaponName);
}

void MainMenuManager::OnMedKitPurchase(engine::Text& countText) { hud::PurchaseMedKit(countText); }

void MainMenuManager::OnGrenadePurchase(engine::Text& countText) {
    hud::PurchaseAmmoPack(*this, "FragGrenade", "GrenadeBuy", countText);
}

void MainMenuManager::OnRemoteC4Purchase(engine::Text& countText) {
    hud::PurchaseAmmoPack(*this, "RemoteC4", "RemoterC4Buy", countText);
}

void MainMenuManager::OnWeaponAmmoPurchased(const std::string& weaponName, int count) {
    // The weapon screen's stock is the saved count itself (OwnedAmmoOf), so one write serves both.
    if (foundation::GameData* progress = Progress()) {
        if (progress->ammoCount.Contains(weaponName)) {
            progress->ammoCount.Set(weaponName, progress->ammoCount[weaponName] + count);
        } else {
            const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
            // A weapon without a saved count stands at its default, as OwnedAmmoOf reports, so the
            // purchase is added to that: default 2 plus 5 bought saves 7, where saving 5 would
            // lose two.
            progress->ammoCount.AddOrUpdate(weaponName, (entry ? entry->ammoParameters.defaultAmmo : 0) + count);
        }
    }
    SaveSoon();
    // Raised after the count is written, so a listener that asks OwnedAmmoOf gets the new stock.
    weaponAmmoPurchased(weaponName, count);
}

// The default applies while no count is saved. A saved 0 is a real count, so a weapon used up
// stays at 0.
int MainMenuManager::OwnedAmmoOf(const std::string& weaponName) {
    if (foundation::GameData* progress = Progress(); progress && progress->ammoCount.Contains(weaponName))
        return progress->ammoCount[weaponName];
    const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
    return entry ? entry->ammoParameters.defaultAmmo : 0;
}

void MainMenuManager::OnNonLauncherWeaponFired(const std::string& weaponName) {
    hud::InGamePlayUi* hud = inGamePlayui.Get();
    // Takes one from the stock and counts the use in both counters. With nothing owned it returns
    // false and changes nothing, so callers leave the HUD as it is.
    auto spendOne = [&](int& count, int& total) {
        const int owned = OwnedAmmoOf(weaponName);
        if (owned < 1) return false;
        // The first use may find no saved entry: a default of 2 is then stored as 1.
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
            // The active check makes the hide happen once; without it, each further shot over the
            // limit would raise the explosive counter again.
            if (ppUsageCount >= ppApplicableUsageLimit && item && item->ActiveSelf()) {
                item->SetActive(false);
                hud->SetAmmoExplosiveCounter(hud->AmmoExplosiveCounter() + 1);
                if (hud::GunStatusShower* status = hud->gunStatus.Get()) status->GunStatusClicked();
            }
        }
    } else if (weaponName == kFragGrenade) {
        // Sent before the stock is spent, so listeners still see the old count, and it goes out
        // even if nothing is owned.
        nonLauncherWeaponFired(weaponName);
        services::Analytics::LogInGameItemClick("Grenade");
        if (spendOne(fragGrenadeUsageCount, fragGrenadeTotalUsageCount) && hud) {
            // Read again because spendOne has just lowered it.
            const int owned = OwnedAmmoOf(weaponName);
            // The count shown is what can still be used: 4 owned, limit 5 and 3 used in all shows
            // 2.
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

// Uses so far stay counted: limit 5 with 5 used, raised by 3, allows 3 more if the stock covers
// them. The HUD is refreshed last because it must show the recomputed figures.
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
    // The button stays while a charge is owned and the allowance is not used up; either one
    // running out lets it go.
    if (OwnedAmmoOf(kRemoteC4) >= 1 && remoterUsageCount < remoterApplicableUsageLimit) return;
    // Counted once: a second charge going off does not move the panel again.
    engine::SceneObject* item = ItemOf(hud->remoterText);
    if (!item || !item->ActiveSelf()) return;
    item->SetActive(false);
    hud->SetAmmoExplosiveCounter(hud->AmmoExplosiveCounter() + 1);
}

}  // namespace frontend
