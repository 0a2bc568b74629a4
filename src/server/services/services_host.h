#pragma once
// The game's online services on one HTTP port: accounts and sign-in, and every service that the
// game would otherwise get from outside (friends, cloud saves, tables, remote values, push, the
// web backend). Requests are served on the host's own threads, behind a door that reads each one
// whole first (http_front.h); all state is in one SQLite store in the data folder, so a restarted
// server carries on where it stopped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/wire/services_api.h"

namespace server::services {

class RelayTickets;

/// What one connection may take of the services, and how long it may wait; the defaults are
/// the server's. A connection that passes a deadline is closed.
struct HttpLimits {
    std::size_t maxConnections = 4096;     ///< open at once; the process's open-file limit may lower it
    std::size_t maxPerAddress = 32;        ///< open at once from one address (an IPv6 /64)
    std::size_t maxHeadBytes = 16 * 1024;  ///< the request line and its header lines
    std::size_t maxHeaderLines = 100;
    double idleSeconds = 5;      ///< waiting for the first byte of a connection's next request
    double requestSeconds = 10;  ///< from that byte (or a TLS connection's start) to the head's end
    /// A body gets one more second for each this many bytes that its head announces.
    std::size_t bodyBytesPerSecond = 16 * 1024;
    double replySeconds = 10;  ///< for the client to take the whole answer
    int requestsPerConnection = 100;
    int workers = 0;  ///< threads that serve the requests; 0: one a core, 4 to 16
};

struct ServicesSettings {
    std::filesystem::path dataFolder;  ///< made when missing; holds the store
    /// Serve HTTPS with this certificate chain and key (PEM files); plain HTTP when either is empty.
    std::filesystem::path certFile, keyFile;
    /// The web backend's signing key, which the game also holds; requests are checked against it.
    std::string cryptoKey;
    /// The key that a direct push send must carry ("Authorization: key=..."); every direct send
    /// is refused while it is empty.
    std::string pushServerKey;
    /// Operator-set remote values, a flat JSON object; none when empty or missing.
    std::filesystem::path remoteConfigFile;
    std::size_t maxBodyBytes = 1u << 20;
    HttpLimits http;
    /// Password hashing cost: false uses the interactive Argon2id limits, true the smallest
    /// (for tests, which sign in many times).
    bool quickPasswordHashes = false;
    /// Password checks of one account from one address, and of all accounts from one address,
    /// in a minute before a pause (a right password does not count).
    int signInAttemptsPerMinute = 5;
    std::int64_t tokenLifetimeSeconds = 30 * 24 * 3600;
    /// Issues the relay's tickets; shared with the relay of the same process, which checks them.
    /// None: the host draws a key of its own.
    std::shared_ptr<const RelayTickets> relayTickets;
};

class ServicesHost {
public:
    explicit ServicesHost(ServicesSettings settings);
    ~ServicesHost();
    ServicesHost(const ServicesHost&) = delete;
    ServicesHost& operator=(const ServicesHost&) = delete;

    /// Opens the store, binds `host`:`port` (0: any free port) and starts serving; false, with
    /// the reason in Error(), when the store cannot be opened or the port not bound.
    bool Start(const std::string& host, std::uint16_t port);
    void Stop();
    std::uint16_t Port() const { return port_; }
    bool Secure() const;
    const std::string& Error() const { return error_; }

private:
    struct Impl;
    ServicesSettings settings_;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
    std::string error_;
};

}  // namespace server::services
