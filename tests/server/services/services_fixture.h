#pragma once
// The services on a free loopback port with a store of their own, and a plain HTTP client to
// speak to them as the game would. A second Start on the same folder is a server restart.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "server/services/services_host.h"

namespace services_test {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("services-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        settings_.dataFolder = folder_;
        settings_.quickPasswordHashes = true;
        settings_.cryptoKey = "test-signing-key";
        StartServer();
    }
    void TearDown() override {
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    void StartServer() {
        host_ = std::make_unique<server::services::ServicesHost>(settings_);
        ASSERT_TRUE(host_->Start("127.0.0.1", 0)) << host_->Error();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", host_->Port());
        client_->set_read_timeout(10, 0);
    }
    /// Stops the server and starts it again on the same store (and a new port).
    void RestartServer() {
        host_.reset();
        StartServer();
    }

    static httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

    /// Signs `name` in (making the account) and gives the token; fails the test otherwise.
    std::string SignIn(const std::string& name, const std::string& password = "password1") {
        auto r = client_->Post("/auth/signin", nlohmann::json{{"name", name}, {"password", password}}.dump(),
                               "application/json");
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
        if (!r || r->status != 200) return {};
        return nlohmann::json::parse(r->body).at("token").get<std::string>();
    }
    /// The user id of the account that `token` signs in.
    std::string UidOf(const std::string& token) {
        auto r = client_->Get("/auth/me", Bearer(token));
        if (!r || r->status != 200) return {};
        return nlohmann::json::parse(r->body).at("uid").get<std::string>();
    }

    std::filesystem::path folder_;
    server::services::ServicesSettings settings_;
    std::unique_ptr<server::services::ServicesHost> host_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace services_test
