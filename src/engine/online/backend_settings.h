#pragma once
// Secrets of a deployment that the game takes as settings, never as values built into its scenes:
// the web backend's signing key and the push service's server key and sender id. The program sets
// them (from its environment) before the first scene loads; they are empty otherwise. Never log
// or show them.

#include <string>

#include "engine/core/device.h"

namespace engine {

class BackendSettings : public Service {
public:
    std::string cryptoKey;      ///< signs the web backend's requests
    std::string pushServerKey;  ///< lets a device send a status message straight to another
    std::string pushSenderId;

    static BackendSettings& Of(Device& device) {
        if (BackendSettings* found = device.Find<BackendSettings>()) return *found;
        return device.Add<BackendSettings>();
    }
};

}  // namespace engine
