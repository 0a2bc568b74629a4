#pragma once
// A phone for the progress tests: a device on a profile folder of the test's choosing, a menu scene
// with the cloud service (its dataset open) and the progress owner. A second Phone on the same
// folder is the game started again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "game/foundation/any_value.h"
#include "game/foundation/data_manager.h"
#include "game/services/aws_manager.h"

namespace progresstest {

inline engine::DeviceOptions OnProfile(const std::filesystem::path& profile) {
    engine::DeviceOptions options;
    options.profile = profile;
    return options;
}

class Phone {
public:
    /// `password` empty: the profile's own secret, as a scene that sets none gets.
    explicit Phone(const std::filesystem::path& profile, std::string password = "")
        : device(OnProfile(profile)), scope(device) {
        device.Scenes().Register("Menu", [](engine::Scene&) {});
        device.Scenes().LoadNow("Menu");
        engine::SceneObject& cloud = engine::SceneObject::Create("Cloud");
        cloud.AddComponent<services::AWSCognitoDatabaseManager>();
        aws = &cloud.AddComponent<services::AWSManager>();
        aws->playerData = dataset;
        owner = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        owner->ePassword = std::move(password);
        owner->propertyValueChanged.Add([this](const std::string& name, const foundation::AnyValue& value) {
            notifications.emplace_back(name, foundation::ToText(value));
        });
    }
    ~Phone() { EXPECT_TRUE(device.Faults().empty()) << device.Faults().front(); }
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    foundation::GameData& Data() { return owner->Gamedata(); }
    /// Reports reach the dataset only while the player is signed in.
    void SignIn() { aws->isUserAuthorized = true; }
    /// The dataset's text under `key`, or "(none)".
    std::string Cloud(const std::string& key) const { return dataset->Get(key).value_or("(none)"); }
    bool Saved(const std::string& key, bool preferences = false) { return owner->ExistsData(key, preferences); }

    engine::Device device;
    engine::DeviceScope scope;
    std::shared_ptr<services::CloudDataset> dataset = std::make_shared<services::CloudDataset>();
    services::AWSManager* aws = nullptr;
    foundation::DataManager* owner = nullptr;
    /// Interface notifications as (name, value text), in order.
    std::vector<std::pair<std::string, std::string>> notifications;
};

/// An inactive scene object, as a closed panel or a template is.
inline engine::SceneObject& Hidden(const char* name) {
    auto& o = engine::SceneObject::Create(name);
    o.SetActive(false);
    return o;
}

/// A test of a menu `M` built on a profile folder, which the test can kill and start again on the
/// same folder.
template <class M>
class Restartable : public testing::Test {
protected:
    TempFolder profile;
    std::unique_ptr<M> menu = std::make_unique<M>(profile.Path());
    /// The game killed and started again on the same profile.
    void Restart() {
        menu.reset();
        menu = std::make_unique<M>(profile.Path());
    }
};

}  // namespace progresstest
