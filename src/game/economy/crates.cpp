// The crate panel: selection, the three claims and the reward table of the free and ad crates.

#include "game/economy/crates.h"

#include <array>

#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/ui/selectable.h"
#include "game/economy/countdown.h"
#include "game/economy/store_popups.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/services/analytics.h"

namespace economy {

namespace {

constexpr float kSelectTime = 0.1f;
constexpr float kSelectedScale = 1.2f;
/// A special weapon from the free or ad crate is rented for a day.
constexpr float kSpecialGunMinutes = 1440;
// Row numbers are tied to kPrizes: FreeCrateGift looks up rows 1 to 5 there first, and DrawRow
// draws up to kRewardRows. Another prize in the table means raising both constants and adding a
// case to the switch.
constexpr int kSpecialGunRow = 6;
constexpr int kRewardRows = 6;
constexpr int kAmmoPrize = 5;

constexpr const char* kRentColour = "Yellow";
constexpr const char* kFreeColour = "Green";
constexpr const char* kAdColour = "Blue";

/// Rows 1 to 5 of the reward table; row 6 is a special weapon.
struct Prize {
    const char* message;  ///< shown as it stands
    const char* image;
};
constexpr std::array<Prize, 5> kPrizes{{
    {"5 Med-kits", "Popup/MedKit"},
    {"400 Cash", "Popup/MaxCash"},
    {"80 Gold", "Popup/Gold"},
    {"5 Remoter", "Popup/Remoter"},
    {"5 Grenade", "Popup/Grenade"},
}};
// These amounts repeat the numbers in the kPrizes messages, which are plain text; change both
// together, or the popup announces something other than what is granted.
constexpr int kCashPrize = 400;
constexpr int kGoldPrize = 80;
constexpr int kMedKitPrize = 5;

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

// The upper bound is left out of the draw, so Range(1, 7) yields 1 to 6.
int DrawRow() { return engine::Random::Range(1, kRewardRows + 1); }

// The list must not be empty, as there would be no index to draw; both callers test that first.
// The result refers into the list itself.
template <class T>
const std::string& Draw(const std::vector<T>& list) {
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

void ShowButton(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->Object().SetActive(on);
}

/// The ammunition prize: the shop's stock of the weapon goes up and becomes the saved count.
void AddAmmo(foundation::GameData& g, const std::string& weapon) {
    frontend::MainMenuManager* hub = Hub();
    GunWeaponUpgrader* upgrader = hub ? hub->weaponUpgraderDictionary->Get(weapon) : nullptr;
    // Without an upgrader for the weapon the new count starts from OwnedAmmoOf. With one, its ammo
    // field is raised first and copied to the record, so 3 in stock becomes 8 in both places.
    if (!upgrader) {
        g.ammoCount.AddOrUpdate(weapon, frontend::MainMenuManager::OwnedAmmoOf(weapon) + kAmmoPrize);
        return;
    }
    upgrader->ammo += kAmmoPrize;
    g.ammoCount.AddOrUpdate(weapon, upgrader->ammo);
}

}  // namespace

// --- selection ------------------------------------------------------------------------------------

void CrateScript::OnEnable() {
    CheckRentAllGunUnlock();
    foundation::DataManager* owner = Owner();
    const bool freeReady = owner && owner->Gamedata().playerProfile.haveFreeCrate;
    // The pick goes through CrateButtonSelect, as a press would, so highlight, scale and claim
    // buttons are set together and a selection left from an earlier showing is replaced.
    const int pick = freeReady ? kFreeCrate : kAdCrate;
    if (pick < static_cast<int>(CrateButtons.size()))
        if (engine::Button* selector = CrateButtons[pick].Get()) CrateButtonSelect(*selector);
}

void CrateScript::CrateButtonSelect(engine::Button& crateButton) {
    engine::Tweens& tweens = engine::Tweening();
    for (int i = 0; i < static_cast<int>(CrateButtons.size()); ++i) {
        engine::Button* selector = CrateButtons[i].Get();
        if (!selector) continue;
        // The pressed button is matched by address. One that is not in CrateButtons leaves
        // selected_ as it was, while the selectors take their normal look.
        const bool chosen = selector == &crateButton;
        if (chosen) selected_ = i;
        engine::Transform& t = selector->Object().GetTransform();
        if (t.ChildCount() > 0) t.GetChild(0).Object().SetActive(!chosen);
        if (t.ChildCount() > 1) t.GetChild(1).Object().SetActive(chosen);
        const float scale = chosen ? kSelectedScale : 1.f;
        // A quick change of selection can start a new scale while the last still runs; cancelling
        // first keeps the two from pulling at the same transform.
        tweens.CancelAll(t);
        tweens.Scale(t, {scale, scale, scale}, kSelectTime);
    }
    RefreshClaimButtons();
}

bool CrateScript::ClaimOffered(int index) const {
    foundation::DataManager* owner = Owner();
    if (!owner) return false;
    const foundation::GameData& g = owner->Gamedata();
    switch (index) {
        case kRentCrate: {
            if (RentCrateTimer::Locked()) return false;
            // The crate is worth offering while at least one listed weapon is missing from
            // Unlockgun: with two listed and one unlocked it is offered, with both unlocked or an
            // empty list it is not.
            for (const std::string& name : owner->rentableGunsFromCrate)
                if (!g.Unlockgun.Contains(name)) return true;
            return false;
        }
        case kFreeCrate:
            return g.playerProfile.haveFreeCrate;
        default:
            return true;
    }
}

// Before any selection selected_ is -1, which matches no index, so the claim buttons are all
// hidden.
void CrateScript::RefreshClaimButtons() {
    for (int i = 0; i < static_cast<int>(ClaimButtons.size()); ++i)
        ShowButton(ClaimButtons[i], i == selected_ && ClaimOffered(i));
}

void CrateScript::CheckRentAllGunUnlock() {
    if (kRentCrate < static_cast<int>(ClaimButtons.size()))
        ShowButton(ClaimButtons[kRentCrate], selected_ == kRentCrate && ClaimOffered(kRentCrate));
}

CrateTimer* CrateScript::FreeCrateTimer() const {
    engine::Button* selector =
        kFreeCrate < static_cast<int>(CrateButtons.size()) ? CrateButtons[kFreeCrate].Get() : nullptr;
    return selector ? selector->Object().GetComponent<CrateTimer>() : nullptr;
}

RentCrateTimer* CrateScript::RentTimer() const {
    engine::Button* selector =
        kRentCrate < static_cast<int>(CrateButtons.size()) ? CrateButtons[kRentCrate].Get() : nullptr;
    return selector ? selector->Object().GetComponent<RentCrateTimer>() : nullptr;
}

// --- claims ---------------------------------------------------------------------------------------

void CrateScript::SetColour(const char* colour) {
    if (frontend::CratePopup* popup = cratePopUp.Get()) popup->openCrateColor = colour;
}

// The rent crate runs its refusals first, rents next and takes the cash last, so a refused or
// failed rental costs nothing. The free and ad crates both end in FreeCrateGift with a drawn row;
// the ad crate gets there only through the video's callback.
void CrateScript::OnPressedClaimButton(int ButtonNo) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    switch (ButtonNo) {
        case kRentCrate: {
            services::Analytics::LogEvent("RentCrate");
            // A second press, or a caller outside the panel, during the cooldown gets nothing.
            if (RentCrateTimer::Locked()) return;
            // Cash equal to the price is enough: 100 against a price of 100 leaves 0.
            if (g.Cash() < owner->rentCratePrice) {
                frontend::MainMenuManager* hub = Hub();
                if (NotEnoughCashPopup* popup = hub ? hub->notEnoughCashPopup.Get() : nullptr)
                    popup->OpenNotEnoughCashPopup();
                CheckRentAllGunUnlock();
                return;
            }
            // Draw below needs at least one entry in this list.
            if (owner->rentableGunsFromCrate.empty()) return;
            SetColour(kRentColour);
            if (frontend::CratePopup* popup = cratePopUp.Get()) popup->PopupButtonsManager(false, true);
            // With every weapon of the list held already nothing is rented and nothing is paid.
            if (!RentCrateGift(Draw(owner->rentableGunsFromCrate))) {
                CheckRentAllGunUnlock();
                return;
            }
            g.SetCash(g.Cash() - owner->rentCratePrice);
            // With no timer on the selector the end is written straight to the save key, so Locked
            // still enforces the cooldown though no countdown is shown.
            if (RentCrateTimer* timer = RentTimer()) {
                timer->ClaimCreate();
            } else {
                owner->SaveData(ClaimBase().AddMinutes(RentCrateTimer::kLockMinutes), RentCrateTimer::kSaveKey, false);
            }
            // The spent cash and the rental are kept at once, so that quitting loses neither.
            owner->SaveDataProcess(true);
            OnRentCrateClaimed();
            CheckRentAllGunUnlock();
            return;
        }
        case kFreeCrate:
            SetColour(kFreeColour);
            services::Analytics::LogEvent("FreeCrate");
            FreeCrateGift(DrawRow());
            OnFreeCrateClaimed();
            return;
        case kAdCrate: {
            services::Analytics::LogEvent("AdCrate");
            // The callback may come after the panel is gone; the reference is tested then, and no
            // reward is given without the panel.
            engine::Ref<CrateScript> self(this);
            frontend::PlayRewardedVideo(
                [self] {
                    if (self) self->AdCrateReward();
                },
                "AdCrate", true);
            return;
        }
        default:
            return;
    }
}

// Draws from the free crate's table but does not raise freeCrateClaimed.
void CrateScript::AdCrateReward() {
    SetColour(kAdColour);
    FreeCrateGift(DrawRow());
}

// The flag is read before anything is paid, and ClaimCreate clears it once the reward has been
// given.
void CrateScript::OnFreeCrateClaimButton() {
    foundation::DataManager* owner = Owner();
    if (!owner || !owner->Gamedata().playerProfile.haveFreeCrate) return;
    OnPressedClaimButton(kFreeCrate);
    if (CrateTimer* timer = FreeCrateTimer()) timer->ClaimCreate();
    RefreshClaimButtons();
}

// --- rewards --------------------------------------------------------------------------------------

void CrateScript::FreeCrateGift(int freeCrate) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    frontend::CratePopup* popup = cratePopUp.Get();
    if (popup) popup->PopupButtonsManager(true, false);
    // Rows count from 1 and the array from 0: row 3 reads kPrizes[2], shows "80 Gold" and lifts
    // 120 gold to 200.
    if (freeCrate >= 1 && freeCrate <= static_cast<int>(kPrizes.size())) {
        const Prize& prize = kPrizes[freeCrate - 1];
        if (popup) popup->SetTextMessage(prize.message, prize.image);
        switch (freeCrate) {
            case 1:
                g.SetMedKit(g.MedKit() + kMedKitPrize);
                break;
            case 2:
                g.SetCash(g.Cash() + kCashPrize);
                break;
            case 3:
                g.SetGold(g.Gold() + kGoldPrize);
                break;
            case 4:
                AddAmmo(g, "RemoteC4");
                break;
            default:
                AddAmmo(g, "FragGrenade");
                break;
        }
    } else if (freeCrate == kSpecialGunRow && !owner->specialGunName.empty()) {
        // A weapon needs the other popup button setting, so this replaces the choice made above.
        if (popup) popup->PopupButtonsManager(false, true);
        const std::string gun = Draw(owner->specialGunName);
        // A prize that is rented already, or one that could not be rented, is drawn again.
        if (g.RentgunsList.Contains(gun) || !CrateGiftGuns(gun)) {
            // The redraw covers the whole table, so the recursion ends at the first row from 1 to
            // 5 or the first weapon that can be rented. The inner call sets the popup buttons
            // afresh and does the saving, hence the return.
            FreeCrateGift(DrawRow());
            return;
        }
    }
    owner->SaveDataProcess(false);
}

bool CrateScript::RentCrateGift(const std::string& gunName) {
    frontend::MainMenuManager* hub = Hub();
    foundation::DataManager* owner = Owner();
    if (!hub || !owner) return false;
    const bool rented = hub->GiftGuns(gunName, owner->rentCrateTimeInMinute, true);
    // The cooldown is not saved yet at this point, so the claim button can still be offered;
    // OnPressedClaimButton checks again once it is.
    CheckRentAllGunUnlock();
    return rented;
}

bool CrateScript::CrateGiftGuns(const std::string& gunName) {
    frontend::MainMenuManager* hub = Hub();
    return hub && hub->GiftGuns(gunName, kSpecialGunMinutes, true);
}

}  // namespace economy
