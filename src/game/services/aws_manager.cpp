#include "game/services/aws_manager.h"

namespace services {

engine::Static<engine::Ref<AWSManager>> AWSManager::Instance;

std::optional<std::string> CloudDataset::Get(const std::string& key) const {
    auto it = records_.find(key);
    if (it == records_.end()) return std::nullopt;
    return it->second;
}

void CloudDataset::Put(const std::string& key, std::string value) { records_[key] = std::move(value); }

void AWSCognitoDatabaseManager::OnDataValueChanged(const std::string& key, const foundation::AnyValue& value) {
    AWSManager* aws = AWSManager::Instance.Get().Get();
    if (!aws || !aws->playerData || !aws->isUserAuthorized) return;
    aws->playerData->Put(key, foundation::ToText(value));
    // TODO: issue 12 asks for a non-compulsory, throttled sync here.
}

void AWSManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
    if (!awsCognitoDatabaseManager) awsCognitoDatabaseManager = GetComponent<AWSCognitoDatabaseManager>();
}

// TODO: issue 12 builds the cloud login, the credentials reset, the dataset puts, the tables and
// the push hand-off on the engine's cloud sync, tables and services.
void AWSManager::InitCognitoLogin(const std::string&, const std::string&) {}
void AWSManager::ResetCredentials() {}
void AWSManager::PlayerLoggedOut() { isUserAuthorized = false; }
void AWSManager::SaveDataToDataSet(const std::string& key, const std::string& value) {
    AWSManager* aws = Instance.Get().Get();
    if (aws && aws->playerData) aws->playerData->Put(key, value);
}
void AWSManager::updateLeaderboard(const std::string&) {}
void AWSManager::DeleteFcmFromDynamoDb(const std::string&, const std::string&, std::function<void(bool)> completion) {
    if (completion) completion(true);
}

}  // namespace services
