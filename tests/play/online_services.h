#pragma once
// The real online services for a scenario: a server on a free loopback port with a store of its
// own, which every device of the driver talks to. Restart stops it and starts it again on the
// same store, as a killed and restarted server would be.
//
//   play::OnlineServices online;
//   drive::Driver driver(online.Options());
//   ... driver.Run("device second") ... online.Restart(); ...

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drive/driver.h"
#include "engine/storage/temp_folder.h"
#include "server/services/services_host.h"

namespace play {

class OnlineServices {
public:
    explicit OnlineServices(server::services::ServicesSettings settings = {}) : settings_(std::move(settings)) {
        settings_.dataFolder = store_.Path();
        settings_.quickPasswordHashes = true;
        Start();
    }

    /// The address that devices use ("http://127.0.0.1:PORT"); the port changes on Restart.
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(host_->Port()); }
    /// Driver options whose devices use these services.
    drive::Options Options(drive::Options options = {}) const {
        options.services = Address();
        return options;
    }
    server::services::ServicesSettings& Settings() { return settings_; }

    /// Stops the server and starts it on the same store and the same port.
    void Restart() {
        const std::uint16_t port = host_->Port();
        host_.reset();
        Start(port);
    }
    void Stop() { host_.reset(); }

private:
    void Start(std::uint16_t port = 0) {
        host_ = std::make_unique<server::services::ServicesHost>(settings_);
        ASSERT_TRUE(host_->Start("127.0.0.1", port)) << host_->Error();
    }

    TempFolder store_;
    server::services::ServicesSettings settings_;
    std::unique_ptr<server::services::ServicesHost> host_;
};

}  // namespace play
