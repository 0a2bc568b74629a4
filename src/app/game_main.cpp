// ./run [--profile DIR]: the game.

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/install.h"
#include "engine/core/device.h"
#include "engine/net/relay_server_process.h"
#include "engine/net/wire/services_api.h"
#include "engine/online/backend_settings.h"
#include "engine/online/services_client.h"
#include "engine/scene/scene.h"
#include "engine/render/window.h"
#include "engine/storage/profile_lock.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quella Morne"};
    std::string profile, server, services, authority;
    app.add_option("--profile", profile, "profile folder (default: the user's data folder)");
    app.add_option("--server", server, "the relay's host (default: this machine's, started by the game)");
    app.add_option("--services", services,
                   "the online services' address (default: https on the relay's host, or this machine's)");
    app.add_option("--ca", authority, "PEM certificates to trust for the services (default: the system's)");
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::DeviceOptions options;
    options.name = "game";
    options.virtualClock = false;
    options.headless = false;
    options.profile = profile.empty() ? engine::DefaultProfileFolder() : std::filesystem::path(profile);
    options.lockProfile = true;
    options.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::unique_ptr<engine::Device> owned;
    try {
        owned = std::make_unique<engine::Device>(options);
    } catch (const engine::DeviceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    engine::Device& device = *owned;
    engine::GraphicsResult window = engine::Window::Open(device, {.title = "Quella Morne", .frameCap = 144});
    if (!window) return window.ExitCode();  // the engine has said why, in one line
    {
        engine::DeviceScope scope(device);
        content::Install(device);
        // Online play: the named relay, or this machine's, which the game starts when none runs.
        const std::filesystem::path folder = std::filesystem::absolute(argv[0]).parent_path();
        engine::relay::UseRelayServer(device, server, engine::relay::kDefaultRelayPort, folder / "quella-morne-server",
                                      engine::services_api::kDefaultPort);
        auto& online = engine::ServicesClient::Of(device);
        online.SetAddress(!services.empty() ? services : engine::DefaultServicesAddress(server));
        online.SetCertificateAuthority(authority);
        // Secrets of the deployment come from the environment (the server that the game starts
        // for itself reads the same ones), so they show in no process list and no scene.
        auto& secrets = engine::BackendSettings::Of(device);
        for (auto [name, value] :
             {std::pair{"QM_BACKEND_KEY", &secrets.cryptoKey}, std::pair{"QM_PUSH_SERVER_KEY", &secrets.pushServerKey},
              std::pair{"QM_PUSH_SENDER_ID", &secrets.pushSenderId}}) {
            if (const char* set = std::getenv(name)) *value = set;
        }
        // The logo, the first-run language choice and the loading screen lead to the menu.
        device.Scenes().LoadNow(content::kStartScene);
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!gStop && !device.QuitRequested() && !engine::Window::Of(device)->CloseRequested()) {
        auto now = Clock::now();
        device.Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    device.Quit();
    engine::relay::LocalRelayServer::StopStarted();
    return 0;
}
