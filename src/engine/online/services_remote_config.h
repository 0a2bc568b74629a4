#pragma once
// Remote values from the game's own services: the operator's flat set of overrides, asked for
// at the address of the device's services connection.
//
//   engine::RemoteConfig::Of(device).SetSource(std::make_shared<engine::ServicesRemoteConfig>(device));

#include "engine/core/device.h"
#include "engine/online/remote_config.h"

namespace engine {

class ServicesRemoteConfig : public RemoteConfigSource {
public:
    explicit ServicesRemoteConfig(Device& device) : device_(device) {}
    /// Asks the services; `done` runs on the main thread at a later frame. Values that are not
    /// texts fail the fetch, so a half-read set is never activated.
    void Fetch(Completion done) override;

private:
    Device& device_;
};

}  // namespace engine
