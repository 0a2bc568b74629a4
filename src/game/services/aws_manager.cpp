// The cloud hub's identity login and dataset sync: which side's progress wins at a login, the
// first-login upload, the per-change mirror and the throttled sync with its results.

#include "game/services/aws_manager.h"

#include <charconv>
#include <utility>

#include "engine/core/datetime.h"
#include "engine/net/lan.h"
#include "engine/net/relay.h"
#include "engine/online/cloud_sync.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_game_ui.h"
#include "game/lobby/send_to_db.h"
#include "game/match/game_manager.h"
#include "game/services/my_fb.h"
#include "game/services/update_checker.h"

namespace services {

namespace {

// Holds 1 once a login has been settled on this device. Logging out deletes it, and without it the
// next login has to sync before any progress is applied.
constexpr const char* kSyncSuccessPref = "syncSuccess";
constexpr const char* kLastSyncTimeKey = "lastSyncTime";
// The dataset record that names the player it belongs to; missing or empty means that it has no
// owner.
constexpr const char* kUidKey = "uid";
// Searched for inside the failure message, so text around it does not matter.
constexpr const char* kExpiredLogin = "credentials have already expired";
constexpr float kLoadingFade = 0.5f;  ///< seconds
// Two days, used while no UpdateChecker exists to give the interval.
constexpr int kDefaultSyncMinutes = 2880;

engine::Device& CurrentDevice() { return engine::Device::Current(); }
engine::CloudCredentials& Credentials() { return engine::CloudSync::Of(CurrentDevice()).Credentials(); }
foundation::DataManager* Progress() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
// Packing and unpacking the stored sync time both use this offset, so the two directions agree.
engine::TimeSpan UtcOffset() { return engine::TimeSpan(CurrentDevice().Time().UtcOffsetTicks()); }

/// Failures are told to the player only in the menu, outside matches and rooms.
bool PlayerMayBeTold() {
    // A match object alone is enough to keep quiet; the relay room is asked about only when there
    // is none.
    if (match::GameManager::Instance.Get().Get()) return false;
    return !engine::relay::RelayClient::Of(CurrentDevice()).InRoom();
}

bool LanGameRuns() {
    engine::Device& device = CurrentDevice();
    // Hosting and having joined both count as a running game.
    return engine::lan::LanServer::Of(device).active() || engine::lan::LanClient::Of(device).active();
}

void SendUserDataToServer() {
    if (lobby::SendToDB* backend = lobby::SendToDB::Instance.Get().Get()) backend->SendUserDataToServer();
}

void RefreshHeading() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->mainMenuHeading) menu->mainMenuHeading->Refresh();
}

void ResetMenuPanels() {
    if (frontend::MainMenuManager* menu = Menu()) menu->CongnitoResetGunSelectNEquipmentPanels();
}

}  // namespace

engine::Static<engine::Ref<AWSManager>> AWSManager::Instance;
engine::Static<std::string> AWSCognitoDatabaseManager::propertyName;
engine::Static<std::string> AWSCognitoDatabaseManager::propertyValue;

// ---- the dataset the game reads ----

std::optional<std::string> CloudDataset::Get(const std::string& key) const {
    if (backing_) {
        // Asking first keeps a missing key, which gives none, apart from a key that holds an empty
        // text.
        if (!backing_->Has(key)) return std::nullopt;
        return backing_->Get(key);
    }
    auto it = records_.find(key);
    if (it == records_.end()) return std::nullopt;
    return it->second;
}

void CloudDataset::Put(const std::string& key, std::string value) {
    // With a backing dataset the write goes there alone, and the in-memory map stays unused.
    if (backing_) {
        backing_->Put(key, value);
        return;
    }
    records_[key] = std::move(value);
}

std::map<std::string, std::string> CloudDataset::Records() const {
    if (!backing_) return records_;
    // Builds a copy, so changing the returned map leaves the dataset as it was.
    std::map<std::string, std::string> out;
    for (const engine::DatasetRecord& r : backing_->Records()) out[r.key] = r.value;
    return out;
}

// ---- the companion: first-login upload and per-change mirror ----

void AWSCognitoDatabaseManager::Start() {
    // Listens only if the hub's instance is already set, and remembers having done so, so that
    // OnDestroy removes only a listener that was added.
    if (AWSManager* aws = AWSManager::Instance.Get().Get()) {
        aws->firstTimeUserLoggedIn.Add(this, &AWSCognitoDatabaseManager::FirstTimeUserLoggedIn);
        subscribed_ = true;
    }
}

void AWSCognitoDatabaseManager::OnDestroy() {
    if (!subscribed_) return;
    if (AWSManager* aws = AWSManager::Instance.Get().Get())
        aws->firstTimeUserLoggedIn.Remove(this, &AWSCognitoDatabaseManager::FirstTimeUserLoggedIn);
}

void AWSCognitoDatabaseManager::OnDataValueChanged(const std::string& key, const foundation::AnyValue& value) {
    AWSManager* aws = AWSManager::Instance.Get().Get();
    // Before the login is settled a change is not mirrored; a first login uploads the whole record
    // instead.
    if (!aws || !aws->playerData || !aws->isUserAuthorized) return;
    propertyName = key;
    propertyValue = foundation::ToText(value);
    aws->playerData->Put(key, propertyValue.Get());
    // The value is already stored at this point. Only the sync is throttled, so a burst of changes
    // is written in full and normally asks the cloud once per interval.
    aws->SynchronizeCognitoData(nullptr, false);
}

// FirstLoginSynced raises this after it has set the authorised flag and the owner. The mirror used
// for the lists needs that flag and would drop their values without it.
void AWSCognitoDatabaseManager::FirstTimeUserLoggedIn(const std::string&) {
    foundation::DataManager* progress = Progress();
    AWSManager* aws = AWSManager::Instance.Get().Get();
    if (!progress || !aws) return;
    foundation::GameData& g = progress->Gamedata();
    const auto n = [](int value) { return std::to_string(value); };
    // The progress values in the upload's fixed order.
    const std::pair<const char*, std::string> values[] = {
        {"cash", n(g.Cash())},
        {"gold", n(g.Gold())},
        {"kill", n(g.Kills())},
        {"win", n(g.Victories())},
        {"dth", n(g.Deaths())},
        {"gp", n(g.GamesPlayed())},
        {"days", n(g.DayCount())},
        {"med", n(g.MedKit())},
        {"mDay", n(g.DbMaxDayCount())},
        {"fUp", n(g.FreeGunUpgrade())},
        {"xp", n(g.Experience())},
        {"sb", g.IsUserGetSignUpBonus() ? "True" : "False"},
        {"lvl", n(g.Level())},
        {"lgdt", std::to_string(g.LastGiftDateTime().ToBinary(UtcOffset()))},
        {"dia", n(g.Diamond())},
        {"fbLoR", n(g.FbLoginReward())},
        {"dfoltDia", n(g.DefualtDiamond())},
        {"fbLiR", n(g.FbLikeReward())},
        {"xpBooster", n(g.XpBoosterOwned())},
        {"adFree", n(g.AdFreeOwned())},
        {"propack", n(g.playerProfile.hasPropackOwned ? 1 : 0)},
    };
    // Goes straight into the dataset rather than through the mirror, so the single values do not
    // each ask for a sync.
    for (const auto& [key, text] : values) AWSManager::SaveDataToDataSet(key, text);
    // The lists and dictionaries go through the per-change mirror.
    g.Unlockgun.OnListChangedReturnsCommaSeperated();
    g.SaveMissionsDataToServer();
    g.SavePlayerItemsToServer();
    g.RentgunsList.OnListChangedReturnsCommaSeperated();
    g.upgradeLevel.MakeAllEntriesDirty();
    g.killCount.MakeAllEntriesDirty();
    g.ammoCount.MakeAllEntriesDirty();
    // Must be compulsory: the login sync that led here has just stored its time, and the throttle
    // would refuse another. The null callback also replaces the login's, so the success of this
    // upload does not run the first-login step again.
    aws->SynchronizeCognitoData(nullptr, true);
}

// ---- the hub ----

void AWSManager::Awake() {
    foundation::Utility::InitializeSingleton(Instance, *this, true);
    // A companion that was already assigned is kept; otherwise it is looked for on the hub's own
    // object.
    if (!awsCognitoDatabaseManager) awsCognitoDatabaseManager = GetComponent<AWSCognitoDatabaseManager>();
}

void AWSManager::Start() {
    // A copy that is not the kept instance opens nothing, so it never registers for the dataset's
    // events.
    if (Instance.Get().Get() != this) return;
    // A dataset handed in before the start (a test's) stays.
    if (!playerData) OpenDataset();
}

void AWSManager::OpenDataset() {
    dataset_ = engine::CloudSync::Of(CurrentDevice()).OpenOrCreateDataset(kDatasetName);
    // The listeners hold this reference and test it when they run, so an event that arrives after
    // the hub is gone does nothing.
    engine::Ref<AWSManager> self(this);
    dataset_->onSyncSuccess = [self](engine::CloudDataset&) {
        if (AWSManager* aws = self.Get()) aws->SyncSuccessCallback();
    };
    dataset_->onSyncFailure = [self](engine::CloudDataset&, const std::string& message) {
        if (AWSManager* aws = self.Get()) aws->SyncFailureCallback(message);
    };
    dataset_->onSyncConflict = [self](engine::CloudDataset& dataset, std::vector<engine::SyncConflict>& conflicts) {
        AWSManager* aws = self.Get();
        // Without a hub the conflict handler still answers true but resolves nothing.
        return aws ? aws->HandleSyncConflict(dataset, conflicts) : true;
    };
    // Shares the dataset with the hub, so what the game puts here is what the next sync sends.
    playerData = std::make_shared<CloudDataset>(dataset_);
}

bool AWSManager::HandleSyncConflict(engine::CloudDataset& dataset, std::vector<engine::SyncConflict>& conflicts) {
    // The cloud wins every conflict; the progress follows on the main thread's next turn.
    std::vector<engine::DatasetRecord> resolved;
    // If this device holds cash 500 and the cloud 300, the record becomes 300.
    for (const engine::SyncConflict& c : conflicts) resolved.push_back(c.ResolveWithRemoteRecord());
    dataset.Resolve(resolved);
    engine::Ref<AWSManager> self(this);
    // Hub, dataset and progress are all looked up again when the posted step runs, since each may
    // have gone by then.
    CurrentDevice().Post([self] {
        AWSManager* aws = self.Get();
        if (aws && aws->playerData)
            if (foundation::DataManager* progress = Progress()) progress->RefreshUserDatabase(aws->playerData.get());
    });
    return true;
}

// Leaves playerData null until OpenDataset runs, which is why its users test it first. Passing
// true also removes the local copy, as is done when the player changes or logs out.
void AWSManager::CloseDataset(bool deleteLocal) {
    if (dataset_) {
        // The listeners are cleared before the dataset is disposed of, so closing it cannot call
        // back into the hub.
        dataset_->onSyncSuccess = nullptr;
        dataset_->onSyncFailure = nullptr;
        dataset_->onSyncConflict = nullptr;
        dataset_->Dispose();
        if (deleteLocal) dataset_->DeleteLocalData();
    }
    dataset_.reset();
    playerData.reset();
}

// Picks one of three ways from the owner stored in the local copy. With the success mark set and
// progress loaded, owner "A" and uid "A" applies the local copy at once, while owner "A" and uid
// "B" resets everything first. An empty owner or a missing mark syncs before deciding. An empty
// uid or token changes nothing.
void AWSManager::InitCognitoLogin(const std::string& uid, const std::string& fbToken) {
    if (uid.empty() || fbToken.empty()) return;
    Credentials().AddLogin(fbToken);
    if (!playerData) OpenDataset();
    std::string owner = playerData->Get(kUidKey).value_or("");
    // Without an owner the dataset is reopened under fresh credentials that carry only this login.
    // The local records are kept, and the owner is read again from the reopened dataset.
    if (owner.empty()) {
        CloseDataset(false);
        Credentials().ClearCredentials();
        Credentials().AddLogin(fbToken);
        OpenDataset();
        owner = playerData->Get(kUidKey).value_or("");
    }
    engine::Preferences& prefs = CurrentDevice().Prefs();
    foundation::DataManager* progress = Progress();
    // Any one of these means the local copy cannot settle the login by itself, so the cloud is
    // asked first.
    if ((progress && progress->loggedInButNoData) || owner.empty() || prefs.GetInt(kSyncSuccessPref, 0) != 1) {
        FirstLoginCheck(uid);
        return;
    }
    if (owner == uid) {
        // The same player as before on this device: the local copy is applied at once.
        isUserAuthorized = true;
        prefs.SetInt(kSyncSuccessPref, 1);
        HideLoadingScreen();
        RefreshHeading();
        // Applies the local copy without waiting for the network.
        if (progress) progress->RefreshUserDatabase(playerData.get());
        SendUserDataToServer();
        ShowIdentityId();
        return;
    }
    // Another player on this device.
    ResetCredentials();
    // The reset has just removed the login added at the top, so the token has to be added again
    // before the sync.
    Credentials().AddLogin(fbToken);
    // Raised before the sync is requested, so listeners hear of the change of player before that
    // player's data arrives.
    newUserLoggedIn(uid);
    FirstLoginCheck(uid);
}

void AWSManager::FirstLoginCheck(const std::string& uid) {
    engine::Ref<AWSManager> self(this);
    // Passes true for the logged-in flag because isUserAuthorized may still be false here, and
    // Synchronize turns away an owned dataset without it. It is also compulsory, since a login
    // cannot wait for the throttle.
    Synchronize(
        true,
        [self, uid](CloudDataset&) {
            if (AWSManager* aws = self.Get()) aws->FirstLoginSynced(uid);
        },
        true);
}

// Runs once the login sync has succeeded and decides the direction by the owner the dataset then
// holds: a different one sends this device's progress up, the same one brings the cloud's down.
void AWSManager::FirstLoginSynced(const std::string& uid) {
    if (!playerData) return;
    const std::string owner = playerData->Get(kUidKey).value_or("");
    engine::Preferences& prefs = CurrentDevice().Prefs();
    if (owner != uid) {
        // The dataset has no owner yet: this device's progress goes up.
        isUserAuthorized = true;
        // The owner is stored before the event, so the upload that the event starts carries it
        // too.
        playerData->Put(kUidKey, uid);
        prefs.SetInt(kSyncSuccessPref, 1);
        firstTimeUserLoggedIn(uid);
        ResetMenuPanels();
        HideLoadingScreen();
        RefreshHeading();
        if (foundation::DataManager* progress = Progress()) progress->LoginReward();
        SendUserDataToServer();
        ShowIdentityId();
        return;
    }
    // A returning player, say on a new device: the cloud's progress comes down.
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->mainMenuHeading) menu->mainMenuHeading->Object().SetActive(true);
    ResetMenuPanels();
    HideLoadingScreen();
    RefreshHeading();
    isUserAuthorized = true;
    // Raised with the authorised flag already set and before the send to the server, so listeners
    // can take in the cloud's progress first.
    newUserDataSynced(*playerData);
    SendUserDataToServer();
    prefs.SetInt(kSyncSuccessPref, 1);
    ShowIdentityId();
}

std::string AWSManager::IdentityIdText() const {
    std::string id = Credentials().GetCachedIdentityId();
    const std::string prefix = engine::CloudSync::kRegionPrefix;
    // Only a leading prefix is cut; an id without it, or an empty one, is returned as it is.
    if (id.starts_with(prefix)) id.erase(0, prefix.size());
    return id;
}

void AWSManager::ShowIdentityId() {
    frontend::MainMenuManager* menu = Menu();
    // A login can finish while there is no menu, and then there is nowhere to show the id.
    if (!menu || !menu->profilePanel) return;
    if (engine::Text* text = menu->profilePanel->playerCognitoIdText.Get()) text->text = IdentityIdText();
}

void AWSManager::HideLoadingScreen() {
    if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get())
        start->EnableLoadingScreen(false, {}, kLoadingFade, kLoadingFade);
}

void AWSManager::SynchronizeCognitoData(std::function<void(CloudDataset&)> callback, bool isCompulsary) {
    // Until a login is settled the flag is false, and an owned dataset is then not synced.
    Synchronize(isUserAuthorized, std::move(callback), isCompulsary);
}

void AWSManager::SyncOnVideoAd() { Synchronize(isUserAuthorized, nullptr, true); }

void AWSManager::StoreSyncTime() {
    if (foundation::DataManager* progress = Progress()) {
        const std::int64_t now = engine::DateTime::Now().ToBinary(UtcOffset());
        progress->SaveData<std::string>(std::to_string(now), kLastSyncTimeKey, false);
    }
}

// Not a plain query: an allowed call also stores the current time, so a second call straight after
// it is normally refused.
bool AWSManager::ThrottleAllows() {
    foundation::DataManager* progress = Progress();
    const std::string stored = progress ? progress->LoadData<std::string>(kLastSyncTimeKey, false) : std::string();
    if (!stored.empty()) {
        std::int64_t packed = 0;
        auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), packed);
        // The whole text must be a number. Something like "123x" counts as no stored time, and the
        // sync may go ahead.
        if (error == std::errc() && end == stored.data() + stored.size()) {
            try {
                const engine::TimeSpan elapsed =
                    engine::DateTime::Now() - engine::DateTime::FromBinary(packed, UtcOffset());
                // One day, two hours and thirty minutes give 1440 + 120 + 30 = 1590; left-over
                // seconds are dropped.
                const std::int64_t minutes =
                    std::int64_t{elapsed.Days()} * 1440 + std::int64_t{elapsed.Hours()} * 60 + elapsed.Minutes();
                const UpdateChecker* remote = UpdateChecker::Instance.Get().Get();
                const int interval = remote ? remote->CognitoSyncTime() : kDefaultSyncMinutes;
                // Equality still refuses: with an interval of 2880, minute 2880 waits and 2881
                // passes. A clock that was set back gives a negative count and refuses too.
                if (interval >= minutes) return false;
            } catch (const std::out_of_range&) {
                // A stored time that does not read counts as none.
            }
        }
    }
    // Stored before the LAN check, so the interval starts again even when a LAN game then holds
    // the sync back.
    StoreSyncTime();
    return !LanGameRuns();
}

void AWSManager::Synchronize(bool loggedIn, std::function<void(CloudDataset&)> callback, bool isCompulsary) {
    // Comes before the other checks, so an allowed throttle moves its time on even if one of them
    // then stops the sync. A compulsory call skips it altogether.
    if (!isCompulsary && !ThrottleAllows()) return;
    if (!playerData) return;
    // An owned dataset is synced only for a logged-in caller; one without an owner passes, as a
    // first login needs.
    if (!playerData->Get(kUidKey).value_or("").empty() && !loggedIn) return;
    if (!MyFB::IsLoggedIn()) return;
    try {
        _synchronizationStarted = true;
        // Set before the request, so a result that arrives during the call finds the right
        // callback. It replaces the earlier one even when it is null.
        _syncCallback = std::move(callback);
        // A compulsory sync also restarts the throttle's interval.
        StoreSyncTime();
        // A dataset handed in from outside has no cloud side here, so nothing is sent for it.
        if (dataset_) dataset_->SynchronizeOnConnectivity();
    } catch (const std::exception& e) {
        foundation::DebugHelper::LogError(std::string("The cloud sync cannot start: ") + e.what());
        ActionOnExceptionGenerated();
    }
}

void AWSManager::SyncSuccessCallback() {
    _synchronizationStarted = false;
    // The callback stays for later syncs; a copy runs, since it may ask for the next sync.
    if (std::function<void(CloudDataset&)> callback = _syncCallback; callback && playerData) callback(*playerData);
}

// Chooses the popup by what failed: expired credentials first, then a sync of a player already
// authorised, and last a login that never completed. In a match or a room it returns before
// touching anything.
void AWSManager::SyncFailureCallback(const std::string& message) {
    if (!PlayerMayBeTold()) return;
    frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get();
    // No loading screen waits on a sync that has failed.
    HideLoadingScreen();
    if (message.find(kExpiredLogin) != std::string::npos) {
        if (start) start->ShowInternetPopup(nullptr, false, true, std::string(foundation::Constants::SycFailMsg));
    } else if (isUserAuthorized) {
        if (start)
            start->ShowInternetPopup(nullptr, false, false, std::string(foundation::Constants::showInternetDefualt));
    } else {
        // The login did not complete, so its token and the local copy are dropped before the popup
        // offers to log in again.
        ResetCredentials();
        if (start) {
            start->ShowInternetPopup(
                [] {
                    // The instance is looked up when the popup calls back, not when it opens,
                    // since it may have gone by then.
                    if (MyFB* fb = MyFB::Instance.Get().Get()) fb->LoginTOAWSCognito(false);
                },
                false, false, std::string(foundation::Constants::showInternetDefualt));
        }
    }
}

void AWSManager::ActionOnExceptionGenerated() {
    if (PlayerMayBeTold()) {
        frontend::MainMenuManager* menu = Menu();
        if (menu && menu->errorPopup)
            menu->errorPopup->OpenErrorPopup(std::string(foundation::Constants::aWSErrorLater));
    }
    // Unlike a failed sync, this hides the loading screen even when the player may not be told.
    HideLoadingScreen();
}

void AWSManager::ResetCredentials() {
    engine::CloudCredentials& credentials = Credentials();
    // The login and credentials go before the dataset is reopened, so the new one does not open
    // under the old player. The local copy is deleted as well, so the next player does not inherit
    // its records.
    credentials.RemoveLogin();
    credentials.ClearCredentials();
    CloseDataset(true);
    OpenDataset();
}

void AWSManager::PlayerLoggedOut() {
    ResetCredentials();
    isUserAuthorized = false;
    // Without the mark the next login goes through the sync check, even for the same player.
    CurrentDevice().Prefs().DeleteKey(kSyncSuccessPref);
}

void AWSManager::SaveDataToDataSet(const std::string& key, const std::string& value) {
    AWSManager* aws = Instance.Get().Get();
    // Only stores the value: it asks for no sync and does not test the authorised flag. Without a
    // hub or an open dataset the value is dropped silently.
    if (aws && aws->playerData) aws->playerData->Put(key, value);
}

}  // namespace services
