// ./run server: the relay and the online services. Each relay region (0 Europe, 1 USA, 2 Asia)
// listens on its own UDP port, the base port plus its number, and runs on its own thread;
// --region runs one alone. The services (accounts, friends, cloud saves, tables, push, the web
// backend) answer on one TCP port. SIGTERM or SIGINT stops it cleanly. A port that a relay of this
// machine serves already is not served twice.
//
// `push-reward` queues a reward push for one account, in the store of a server that may be running.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/wire/relay_port_lock.h"
#include "server/relay/region_host.h"
#include "server/services/database.h"
#include "server/services/push.h"
#include "server/services/relay_tickets.h"
#include "server/services/services_host.h"

namespace {

// The server's store when none is named: beside the players' profiles, in the user's data folder.
std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "quella-morne-server";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "quella-morne-server";
}

// A setting that holds a secret comes from the environment, so it shows in no process list.
std::string SecretSetting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct RewardOrder {
    std::string user, title, subtitle;
    std::optional<long long> cash, gold, diamond;
};

// Queues the reward for the account; the players' devices fetch it the next time they ask.
int PushReward(const std::filesystem::path& dataFolder, const RewardOrder& order) {
    try {
        server::services::Database db(dataFolder / "services.db");
        server::services::PushQueue push(db);
        const auto uid = server::services::UidOfName(db, order.user);
        if (!uid) {
            std::fprintf(stderr, "No account is named %s\n", order.user.c_str());
            return 1;
        }
        server::services::PushData data;
        if (order.cash) data.emplace_back("cash", std::to_string(*order.cash));
        if (order.gold) data.emplace_back("gold", std::to_string(*order.gold));
        if (order.diamond) data.emplace_back("diamond", std::to_string(*order.diamond));
        data.emplace_back("title", order.title);
        data.emplace_back("subtitle", order.subtitle);
        push.ToUser(*uid, data);
        std::fprintf(stderr, "reward queued for %s\n", order.user.c_str());
        return 0;
    } catch (const server::services::DatabaseError& e) {
        // A store without accounts yet has no such account either.
        std::fprintf(stderr, "The reward cannot be queued: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The Quella Morne server: relay and online services"};
    std::string listen = "127.0.0.1";
    int basePort = 5055;
    int region = -1;
    int servicesPort = engine::services_api::kDefaultPort;
    std::string appVersion;
    // Players behind one shared address (a LAN party, a carrier's NAT) each take one; a host that
    // answers the challenge from many ports takes no more.
    std::size_t peersPerAddress = 32;
    server::services::ServicesSettings services;
    services.dataFolder = DefaultDataFolder();
    app.add_option("--listen", listen, "address to listen on (loopback unless told otherwise)");
    app.add_option("--port", basePort, "port of relay region 0; region r listens on port + r")
        ->check(CLI::Range(1, 65533));
    app.add_option("--region", region, "serve this region alone (0 Europe, 1 USA, 2 Asia)")->check(CLI::Range(0, 2));
    app.add_option("--app-version", appVersion, "the game version to accept (any when empty)");
    app.add_option("--peers-per-address", peersPerAddress, "relay connections one IP address may hold in a region")
        ->check(CLI::Range(1, 4000));
    app.add_option("--services-port", servicesPort, "TCP port of the online services; 0 serves none")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data", services.dataFolder, "folder of the services' store");
    app.add_option("--cert", services.certFile, "serve the services over TLS with this certificate chain (PEM)");
    app.add_option("--key", services.keyFile, "the certificate's private key (PEM)");
    app.add_option("--remote-config", services.remoteConfigFile, "JSON file of remote values for the game");
    RewardOrder reward;
    auto* pushReward = app.add_subcommand("push-reward", "queue a reward push for one account");
    pushReward->add_option("--user", reward.user, "the account's name")->required();
    pushReward->add_option("--cash", reward.cash, "cash to give")->check(CLI::Range(0LL, 1000000000LL));
    pushReward->add_option("--gold", reward.gold, "gold to give")->check(CLI::Range(0LL, 1000000000LL));
    pushReward->add_option("--diamond", reward.diamond, "diamonds to give")->check(CLI::Range(0LL, 1000000000LL));
    pushReward->add_option("--title", reward.title, "the popup's title");
    pushReward->add_option("--subtitle", reward.subtitle, "the popup's second line");
    pushReward->add_option("--data", services.dataFolder, "folder of the services' store");
    CLI11_PARSE(app, argc, argv);
    if (*pushReward) {
        if (!reward.cash && !reward.gold && !reward.diamond) {
            std::fprintf(stderr, "A reward needs --cash, --gold or --diamond\n");
            return 1;
        }
        return PushReward(services.dataFolder, reward);
    }
    services.cryptoKey = SecretSetting("QM_BACKEND_KEY");
    services.pushServerKey = SecretSetting("QM_PUSH_SERVER_KEY");

    // Stop signals are taken by this thread alone, so the other threads never see them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    // The relay takes a user id only with a ticket that the services of this process issued.
    std::function<bool(const std::string&, const std::string&)> verifyTicket;
    if (servicesPort != 0) {
        auto tickets = std::make_shared<const server::services::RelayTickets>();
        services.relayTickets = tickets;
        verifyTicket = [tickets](const std::string& uid, const std::string& ticket) {
            return tickets->Check(uid, ticket, server::services::NowSeconds());
        };
    }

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
            server::relay::RegionSettings{.region = r,
                                          .name = kNames[r],
                                          .appVersion = appVersion,
                                          .verifyTicket = verifyTicket,
                                          .maxPeersPerAddress = peersPerAddress});
        if (!host->Start(listen, static_cast<std::uint16_t>(basePort + r))) {
            std::fprintf(stderr, "The relay cannot listen on %s:%d\n", listen.c_str(), basePort + r);
            return 1;
        }
        std::fprintf(stderr, "relay region %s listening on %s:%d\n", kNames[r], listen.c_str(), basePort + r);
        hosts.push_back(std::move(host));
    }
    std::unique_ptr<server::services::ServicesHost> online;
    if (servicesPort != 0) {
        online = std::make_unique<server::services::ServicesHost>(services);
        if (!online->Start(listen, static_cast<std::uint16_t>(servicesPort))) {
            std::fprintf(stderr, "The services cannot start: %s\n", online->Error().c_str());
            return 1;
        }
        std::fprintf(stderr, "services listening on %s://%s:%d, store in %s\n", online->Secure() ? "https" : "http",
                     listen.c_str(), servicesPort, services.dataFolder.c_str());
    }
    int signal = 0;
    sigwait(&stop, &signal);
    std::fprintf(stderr, "server stopping\n");
    online.reset();
    hosts.clear();
    return 0;
}
