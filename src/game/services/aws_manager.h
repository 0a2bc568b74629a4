#pragma once
// The cloud service: the player's dataset "PlayerDatabase", mirrored from the progress record.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/any_value.h"

namespace services {

/// A per-player cloud dataset: text values under text keys.
class CloudDataset {
public:
    /// The text under the key, or none.
    std::optional<std::string> Get(const std::string& key) const;
    void Put(const std::string& key, std::string value);
    const std::map<std::string, std::string>& Records() const { return records_; }

private:
    std::map<std::string, std::string> records_;
};

/// Puts every change of the progress record into the dataset while the player is signed in.
class AWSCognitoDatabaseManager : public engine::Behaviour {
public:
    /// While the dataset is open and the user is authorised, stores the value's text under the
    /// key and asks for a non-compulsory sync.
    void OnDataValueChanged(const std::string& key, const foundation::AnyValue& value);
    // TODO: issue 12 puts the progress record's values and reports into the dataset and asks for
    // a compulsory sync.
    /// The first upload of a newly logged-in player.
    void FirstTimeUserLoggedIn(const std::string& userId) {}
};

class AWSManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<AWSManager>> Instance;

    engine::Event<void(const std::string&)> newUserLoggedIn;
    engine::Event<void(CloudDataset&)> newUserDataSynced;
    bool isUserAuthorized = false;
    engine::Ref<AWSCognitoDatabaseManager> awsCognitoDatabaseManager;
    std::shared_ptr<CloudDataset> playerData;

    void Awake() override;

    // ---- identity and dataset (12.105) ----
    /// The cloud login with the social-network user id and token, after every login and resume.
    void InitCognitoLogin(const std::string& uid, const std::string& fbToken);
    /// Drops the identity and reopens the dataset without a login.
    void ResetCredentials();
    /// Called by the social-network logout.
    void PlayerLoggedOut();
    /// Puts the value under the key in the open dataset.
    static void SaveDataToDataSet(const std::string& key, const std::string& value);

    // ---- tables and push hand-off (12.106) ----
    /// Puts the "leaderboard" item with the player's total kills.
    void updateLeaderboard(const std::string& kills);
    /// Reports success at once and contacts nothing.
    void DeleteFcmFromDynamoDb(const std::string& uid, const std::string& token, std::function<void(bool)> completion);
    /// Hands a push invitation to the server, which delivers it to those recipients who are the
    /// sender's friends.
    void FCMRequestViaLambda(const std::string& uids, const std::string& uname, const std::string& data,
                             const std::string& title, const std::string& body);
    // TODO: issue 12 records the round in the cloud statistics and reads the leaderboard.
    /// Records one round of the player in the cloud statistics.
    void UpdateStats(const std::string& gamesPlayed, const std::string& kills, const std::string& level,
                     const std::string& cash, const std::string& gold, const std::string& diamonds,
                     const std::string& gunName) {}
    /// Asks the leaderboard how many entries have more kills than the player's saved kills.
    void GetGlobalRank() {}
    // TODO: issue 12 synchronises the cloud dataset (a compulsory call skips the throttle).
    void SynchronizeCognitoData(std::function<void()> callback, bool isCompulsary) {}
    // TODO: issue 12 synchronises after the set number of rewarded videos.
    void SyncOnVideoAd() {}
    // TODO: issue 12 builds the identity login, the sync and its throttle (InitCognitoLogin,
    // SynchronizeCognitoData) and keeps the object across scene loads.
};

}  // namespace services
