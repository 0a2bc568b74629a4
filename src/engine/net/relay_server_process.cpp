/*
 * Runs a relay server as a child process of the game and points the client either at it or at a
 * given host. Whether a server is up is judged by its port lock, so one started by another process
 * counts too. At most one child is tracked, and a check of it also reaps it once it has ended.
 */
#include "engine/net/relay_server_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/relay.h"
#include "engine/net/wire/relay_port_lock.h"

namespace engine::relay {

namespace {

pid_t gStarted = 0;

/// Reaps the started server if it has ended; true while it runs.
bool StartedRuns() {
    if (gStarted <= 0) return false;
    int status = 0;
    if (waitpid(gStarted, &status, WNOHANG) == gStarted) {
        gStarted = 0;
        return false;
    }
    return true;
}

}  // namespace

bool LocalRelayServer::Running(std::uint16_t port) { return RelayPortLock::Held(port); }

// Returns true as soon as the port is held, by whichever process. Otherwise it blocks, looking
// every 10 ms until waitSeconds have passed or the child ends.
bool LocalRelayServer::Ensure(const std::filesystem::path& program, std::uint16_t basePort, double waitSeconds,
                              std::uint16_t servicesPort) {
    if (Running(basePort)) return true;
    if (!StartedRuns()) {
        // Built before the fork, so the child only hands over finished strings.
        const std::string path = program.string();
        const std::string port = std::to_string(basePort);
        const std::string services = std::to_string(servicesPort);
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            // The server goes with the game that started it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // If the parent died before prctl took effect, no signal would ever come.
            if (getppid() != parent) _exit(0);
            execl(path.c_str(), path.c_str(), "--listen", "127.0.0.1", "--port", port.c_str(), "--services-port",
                  services.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl failed; _exit skips the exit handlers and buffers copied from
            // the game.
            _exit(127);
        }
        gStarted = child;
        Log::Info("Started the relay of this machine on port {}", basePort);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (std::chrono::steady_clock::now() < until) {
        if (Running(basePort)) return true;
        if (!StartedRuns()) break;  // it stopped: another took the port, or it cannot run
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Running(basePort);
}

// Blocks until the child has ended; servers started elsewhere are left alone.
void LocalRelayServer::StopStarted() {
    if (!StartedRuns()) return;
    kill(gStarted, SIGTERM);
    int status = 0;
    waitpid(gStarted, &status, 0);
    gStarted = 0;
}

void UseRelayServer(Device& device, const std::string& host, std::uint16_t basePort,
                    const std::filesystem::path& program, std::uint16_t servicesPort) {
    RelayClient& client = RelayClient::Of(device);
    if (!host.empty()) {
        client.SetServer(host, basePort);
        return;
    }
    client.SetServer("127.0.0.1", basePort);
    client.SetLocalServerProgram(program, servicesPort);
    if (!program.empty() && !LocalRelayServer::Ensure(program, basePort, 5, servicesPort))
        Log::Warning("No relay runs on this machine: online play is off until one does");
}

}  // namespace engine::relay
