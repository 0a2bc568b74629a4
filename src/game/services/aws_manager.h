#pragma once
// The cloud service: the player's dataset "PlayerDatabase", mirrored from the progress record, and
// the leaderboard and statistics tables. The hub lives for the whole process; its identity login
// and dataset sync are in aws_manager.cpp, the tables and the push hand-off in aws_tables.cpp.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/any_value.h"

namespace engine {
class CloudDataset;
struct SyncConflict;
}  // namespace engine

namespace services {

/// A per-player cloud dataset: text values under text keys. Backed by the cloud's own dataset
/// with its local copy once the hub opens one; a default-made one keeps its values in memory.
class CloudDataset {
public:
    CloudDataset() = default;
    explicit CloudDataset(std::shared_ptr<engine::CloudDataset> backing) : backing_(std::move(backing)) {}

    /// The text under the key, or none.
    std::optional<std::string> Get(const std::string& key) const;
    void Put(const std::string& key, std::string value);
    std::map<std::string, std::string> Records() const;
    engine::CloudDataset* Backing() const { return backing_.get(); }

private:
    std::shared_ptr<engine::CloudDataset> backing_;
    std::map<std::string, std::string> records_;
};

/// Puts every change of the progress record into the dataset while the player is signed in, and
/// uploads the whole record on a player's first login.
class AWSCognitoDatabaseManager : public engine::Behaviour {
public:
    static engine::Static<std::string> propertyName;   ///< the change being mirrored
    static engine::Static<std::string> propertyValue;  ///< its text

    void Start() override;
    void OnDestroy() override;
    /// While the dataset is open and the user is authorised, stores the value's text under the
    /// key and asks for a non-compulsory sync.
    void OnDataValueChanged(const std::string& key, const foundation::AnyValue& value);
    /// The first upload of a newly logged-in player: every progress value, then every list and
    /// dictionary through the per-change mirror, then a compulsory sync.
    void FirstTimeUserLoggedIn(const std::string& userId);

private:
    bool subscribed_ = false;
};

class AWSManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<AWSManager>> Instance;
    static constexpr const char* kDatasetName = "PlayerDatabase";

    std::string identityPoolID = "us-east-2:quella-morne";  ///< the pool the identities belong to
    engine::Ref<AWSCognitoDatabaseManager> awsCognitoDatabaseManager;
    std::shared_ptr<CloudDataset> playerData;
    bool isUserAuthorized = false;                     ///< this run has tied the dataset to the logged-in player
    bool _synchronizationStarted = false;              ///< from a sync request until its success
    std::function<void(CloudDataset&)> _syncCallback;  ///< run after every later successful sync

    engine::Event<void(const std::string&)> newUserLoggedIn;        ///< another player logged in here
    engine::Event<void(const std::string&)> firstTimeUserLoggedIn;  ///< a player's first login into a dataset
    engine::Event<void(CloudDataset&)> newUserDataSynced;           ///< a returning player's dataset arrived

    void Awake() override;
    /// Opens or creates the dataset and registers its events.
    void Start() override;

    // ---- identity and dataset (12.105) ----
    /// The cloud login with the social-network user id and token, after every login and resume.
    void InitCognitoLogin(const std::string& uid, const std::string& fbToken);
    /// Asks for a sync as the current player; `isCompulsary` skips the throttle.
    void SynchronizeCognitoData(std::function<void(CloudDataset&)> callback, bool isCompulsary);
    /// A compulsory sync after the set number of rewarded videos.
    void SyncOnVideoAd();
    /// Drops the identity and reopens the dataset without a login.
    void ResetCredentials();
    /// Called by the social-network logout.
    void PlayerLoggedOut();
    /// Puts the value under the key in the open dataset.
    static void SaveDataToDataSet(const std::string& key, const std::string& value);
    /// The identity id without its region, or empty when it cannot be had.
    std::string IdentityIdText() const;

    // ---- tables and push hand-off (12.106) ----
    /// Puts the "leaderboard" item with the player's total kills.
    void updateLeaderboard(const std::string& kills);
    /// Records one round of the player in the cloud statistics.
    void UpdateStats(const std::string& gamesPlayed, const std::string& kills, const std::string& level,
                     const std::string& cash, const std::string& gold, const std::string& diamonds,
                     const std::string& gunName);
    /// Counts the leaderboard entries with more kills than the player's saved kills; the rank is
    /// that count plus one.
    void GetGlobalRank();
    /// Reports success at once and contacts nothing.
    void DeleteFcmFromDynamoDb(const std::string& uid, const std::string& token, std::function<void(bool)> completion);
    /// Hands a push invitation to the server, which delivers it to those recipients who are the
    /// sender's friends.
    void FCMRequestViaLambda(const std::string& uids, const std::string& uname, const std::string& data,
                             const std::string& title, const std::string& body);

private:
    void OpenDataset();
    void CloseDataset(bool deleteLocal);
    void FirstLoginCheck(const std::string& uid);
    void FirstLoginSynced(const std::string& uid);
    void ShowIdentityId();
    void HideLoadingScreen();
    /// Whether a non-compulsory sync may run now; moves "lastSyncTime" on when the interval passed.
    bool ThrottleAllows();
    void StoreSyncTime();
    /// The sync itself, with the logged-in flag of the caller.
    void Synchronize(bool loggedIn, std::function<void(CloudDataset&)> callback, bool isCompulsary);
    void SyncSuccessCallback();
    void SyncFailureCallback(const std::string& message);
    /// Keeps the cloud's record in every conflict and refreshes the progress from the dataset
    /// afterwards; the sync goes on.
    bool HandleSyncConflict(engine::CloudDataset& dataset, std::vector<engine::SyncConflict>& conflicts);
    void ActionOnExceptionGenerated();

    std::shared_ptr<engine::CloudDataset> dataset_;  ///< the open dataset behind playerData
};

}  // namespace services
