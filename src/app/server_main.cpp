// ./run server: the relay. Each region (0 Europe, 1 USA, 2 Asia) listens on its own port, the base
// port plus its number, and runs on its own thread; --region runs one alone. SIGTERM or SIGINT
// stops it cleanly. A port that a relay of this machine serves already is not served twice.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/net/wire/relay_port_lock.h"
#include "server/relay/region_host.h"

int main(int argc, char** argv) {
    CLI::App app{"The Quella Morne relay server"};
    std::string listen = "127.0.0.1";
    int basePort = 5055;
    int region = -1;
    std::string appVersion;
    app.add_option("--listen", listen, "address to listen on (loopback unless told otherwise)");
    app.add_option("--port", basePort, "port of region 0; region r listens on port + r")->check(CLI::Range(1, 65533));
    app.add_option("--region", region, "serve this region alone (0 Europe, 1 USA, 2 Asia)")->check(CLI::Range(0, 2));
    app.add_option("--app-version", appVersion, "the game version to accept (any when empty)");
    CLI11_PARSE(app, argc, argv);

    // Stop signals are taken by this thread alone, so the regions' threads never see them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    static const char* const kNames[] = {"eu", "us", "asia"};
    std::vector<std::unique_ptr<server::relay::RegionHost>> hosts;
    std::vector<std::unique_ptr<engine::relay::RelayPortLock>> locks;
    for (int r = 0; r < 3; ++r) {
        if (region >= 0 && r != region) continue;
        // One relay per port on this machine: a second one stops here.
        auto lock = engine::relay::RelayPortLock::Take(static_cast<std::uint16_t>(basePort + r));
        if (!lock) {
            std::fprintf(stderr, "A relay already serves port %d on this machine\n", basePort + r);
            return 1;
        }
        locks.push_back(std::move(lock));
        auto host = std::make_unique<server::relay::RegionHost>(
            server::relay::RegionSettings{.region = r, .name = kNames[r], .appVersion = appVersion});
        if (!host->Start(listen, static_cast<std::uint16_t>(basePort + r))) {
            std::fprintf(stderr, "The relay cannot listen on %s:%d\n", listen.c_str(), basePort + r);
            return 1;
        }
        std::fprintf(stderr, "relay region %s listening on %s:%d\n", kNames[r], listen.c_str(), basePort + r);
        hosts.push_back(std::move(host));
    }
    int signal = 0;
    sigwait(&stop, &signal);
    std::fprintf(stderr, "relay stopping\n");
    hosts.clear();
    return 0;
}
