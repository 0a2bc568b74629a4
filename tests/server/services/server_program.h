#pragma once
// The server's own program (QM_SERVER_PROGRAM) on ports of its own, with a store in a folder of its
// own, started, killed without warning or stopped as an operator would.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace server_program {

#ifdef QM_SERVER_PROGRAM

// A TCP port that nothing listens on at the moment.
inline int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

class ServerProgram {
public:
    /// `environment`: variables set for the program (its secrets).
    explicit ServerProgram(std::vector<std::pair<std::string, std::string>> environment = {})
        : environment_(std::move(environment)) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("server-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        relayPort_ = 20000 + static_cast<int>(std::random_device{}() % 20000);
        servicesPort_ = FreePort();
    }
    ~ServerProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    /// Starts the program and waits until its services answer; false when they never do.
    bool Start() {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            for (const auto& [name, value] : environment_) ::setenv(name.c_str(), value.c_str(), 1);
            const std::string relay = std::to_string(relayPort_), services = std::to_string(servicesPort_);
            ::execl(QM_SERVER_PROGRAM, QM_SERVER_PROGRAM, "--port", relay.c_str(), "--region", "0", "--services-port",
                    services.c_str(), "--data", folder_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        httplib::Client probe("127.0.0.1", servicesPort_);
        for (int i = 0; i < 200; ++i) {
            if (probe.Get("/auth/me")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    int Port() const { return servicesPort_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::vector<std::pair<std::string, std::string>> environment_;
    std::filesystem::path folder_;
    int relayPort_ = 0, servicesPort_ = 0;
    pid_t pid_ = -1;
};

#endif

}  // namespace server_program
