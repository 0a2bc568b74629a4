#pragma once
// The real services on loopback and two devices signed in to them, Ada and Bob, who are friends
// as every two accounts on one server are. Each device is stepped under its own scope.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/device.h"
#include "engine/online/services_client.h"
#include "engine/storage/temp_folder.h"
#include "server/services/services_host.h"

namespace graph_test {

class GraphFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        for (engine::Device* d : {&ada, &bob}) {
            engine::ServicesClient::Of(*d).SetAddress("http://127.0.0.1:" + std::to_string(host_.Port()));
        }
        SignIn(ada, "Ada");
        SignIn(bob, "Bob");
    }

    /// Steps both devices until `done` holds (10 s of wall clock at most); false when it never does.
    bool StepUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            for (engine::Device* d : {&ada, &bob}) {
                engine::DeviceScope scope(*d);
                d->Step(0.02f);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// A few frames more, for what should not happen.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            for (engine::Device* d : {&ada, &bob}) {
                engine::DeviceScope scope(*d);
                d->Step(0.02f);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void SignIn(engine::Device& device, const std::string& name) {
        std::optional<engine::SignInResult> got;
        engine::ServicesClient::Of(device).SignIn(name, "secret1", [&](const engine::SignInResult& r) { got = r; });
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
        ASSERT_TRUE(got->ok) << got->error;
    }
    static std::string Uid(engine::Device& d) { return engine::ServicesClient::Of(d).Session()->userId; }

    TempFolder data_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    TempFolder adaProfile_, bobProfile_;
    engine::Device ada{{.name = "ada", .profile = adaProfile_.Path()}};
    engine::Device bob{{.name = "bob", .profile = bobProfile_.Path()}};
};

}  // namespace graph_test
