#pragma once
// The cloud service: the player's dataset "PlayerDatabase", mirrored from the progress record.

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
    // TODO: issue 12 adds the first-login upload (FirstTimeUserLoggedIn).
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
    // TODO: issue 12 builds the identity login, the sync and its throttle (InitCognitoLogin,
    // SynchronizeCognitoData) and keeps the object across scene loads.
};

}  // namespace services
