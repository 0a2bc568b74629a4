// The progress owner's resets: a new player signing in, a cloud dataset of another player, the
// first-login reward and the kill count kept by the social network.

#include "game/economy/missions_manager.h"
#include "game/economy/player_customization.h"
#include "game/economy/weapon_shop.h"
#include "game/economy/timer_connection.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/services/aws_manager.h"
#include "game/services/my_fb.h"
#include "game/services/update_checker.h"

namespace foundation {

namespace {

// What a new player gets when no cloud progress is coming; the cash and gold defaults are those of
// the remote configuration.
constexpr int kInitCashDefault = 100;
constexpr int kInitGoldDefault = 20;
constexpr int kStartingDiamonds = 10;

/// Cloud reports dropped for the scope's life, so that a reset reaches no dataset.
class CloudReportsHeld {
public:
    CloudReportsHeld() : aws(services::AWSManager::Instance.Get().Get()) {
        if (!aws) return;
        wasAuthorized = aws->isUserAuthorized;
        aws->isUserAuthorized = false;
    }
    ~CloudReportsHeld() {
        if (aws) aws->isUserAuthorized = wasAuthorized;
    }
    CloudReportsHeld(const CloudReportsHeld&) = delete;
    CloudReportsHeld& operator=(const CloudReportsHeld&) = delete;

    bool WasAuthorized() const { return wasAuthorized; }

private:
    services::AWSManager* aws;
    bool wasAuthorized = false;
};

frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }

void ShowEquippedItemsOnMenuModel() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu || !menu->playerCustomization) return;
    if (economy::PlayerBodyReference* body = menu->playerCustomization->playerBodyReference.Get()) {
        body->GiveEquippedItems();
    }
}

void EndListedRentals(const std::vector<std::string>& rented) {
    // The rental timer saves even when there is nothing to end, which would write the record back.
    if (!rented.empty()) economy::TimerConnection::LockItems(&rented);
}

}  // namespace

void DataManager::EndRentals() {
    CloudReportsHeld held;
    EndListedRentals(Gamedata().RentgunsList.customList);
}

void DataManager::NewUserLoggedIn(const std::string& userId) { ClearGameData(); }

void DataManager::ClearGameData() {
    // Ending a rental saves the record, so it has to happen before the deletions, or the old
    // player's companions come back.
    EndRentals();
    DeleteWithDefaultSettings(gameDataString);
    OnResetGameDataEvent();
    ResetGameData(true);
}

void DataManager::ResetGameData(bool initName) {
    bool wasAuthorized = false;
    {
        CloudReportsHeld held;
        wasAuthorized = held.WasAuthorized();
        EndListedRentals(Gamedata().RentgunsList.customList);
        bool propackOwned = Gamedata().playerProfile.hasPropackOwned;

        auto fresh = std::make_unique<GameData>();
        fresh->Initialize(initName);
        gamedata = std::move(fresh);
        gamedata->playerProfile.hasPropackOwned = propackOwned;

        if (!wasAuthorized && !services::MyFB::IsLoggedIn()) {
            const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
            gamedata->SetCash(remote ? remote->InitCash() : kInitCashDefault);
            gamedata->SetGold(remote ? remote->InitGold() : kInitGoldDefault);
            gamedata->SetDiamond(kStartingDiamonds);
        }
        SelectAutomaticCloudRegion();
        if (initName) ShowEquippedItemsOnMenuModel();
        if (frontend::MainMenuManager* menu = Menu()) {
            if (menu->gunSelectScript) menu->gunSelectScript->InitWeaponData();
        }
        if (economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get()) {
            missions->DeleteKillInroundsExtraData();
        }
    }
    if (!wasAuthorized) SaveDataProcess(false);
}

void DataManager::SetUserData(services::CloudDataset& dataset) {
    PlayerProfileData before = Gamedata().playerProfile;
    if (frontend::MainMenuManager* menu = Menu()) {
        if (menu->popupSequencers) menu->popupSequencers->popups.clear();
    }
    // Before the deletions, as in ClearGameData.
    EndRentals();
    OnResetGameDataEvent();
    ResetGameData(false);
    if (services::MyFB* fb = services::MyFB::Instance.Get().Get()) fb->SaveCurrentDisplayName();

    PlayerProfileData& profile = Gamedata().playerProfile;
    profile.hasPropackOwned = before.hasPropackOwned;
    profile.hasProPackActivated = before.hasProPackActivated;
    profile.hasXp150BoostActivated = before.hasXp150BoostActivated;
    profile.hasXp200BoostActivated = before.hasXp200BoostActivated;

    RefreshUserDatabase(&dataset);
    // The new player's own rentals end with the record their dataset made.
    const std::vector<std::string> rented = Gamedata().RentgunsList.customList;
    EndListedRentals(rented);

    loggedInButNoData = false;
    ShowEquippedItemsOnMenuModel();
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->mainMenuHeading) menu->mainMenuHeading->Refresh();
}

void DataManager::UpdateKills(int kills) {
    syncingData = true;
    Gamedata().SetKills(kills);
    SaveDataProcess(false);
    syncingData = false;
}

void DataManager::LoginReward() {
    frontend::MainMenuManager* menu = Menu();
    if (!menu || !menu->watchVideoRewardsPopup) return;
    engine::Ref<DataManager> self(this);
    menu->watchVideoRewardsPopup->OpenDiamondRewardPopup(
        [self] {
            DataManager* owner = self.Get();
            if (!owner) return;
            GameData& g = owner->Gamedata();
            g.SetDiamond(g.Diamond() + owner->diamondRewardFirstLogin);
            owner->OnSaveGameDataEvent();
        },
        diamondRewardFirstLogin, true);
}

}  // namespace foundation
