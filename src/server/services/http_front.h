#pragma once
// The online services' door to the network. One thread accepts the connections and waits on all of
// them at once, reading each request whole (its head and its body) within a deadline; only then does
// one of a few workers serve it, from memory, through httplib's parsing and routing, and the door
// sends the answer back. So a client that sends slowly, or not at all, holds a connection and a
// buffer, never a worker; it is closed at its deadline, and one address holds only so many
// connections (HttpLimits). Plain TCP, or TLS with a certificate of the operator's.

#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/services/services_host.h"

namespace server::services {

/// httplib's parsing and routing of one request, without its own connection handling.
class Router : public httplib::Server {
public:
    using httplib::Server::process_request;
    std::size_t PayloadLimit() const { return payload_max_length_; }
};

class HttpFront {
public:
    HttpFront(Router& router, const HttpLimits& limits);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Serves TLS with this certificate chain and key (PEM); false, with the reason, when they
    /// cannot be read. Before Listen.
    bool UseTls(const std::filesystem::path& certFile, const std::filesystem::path& keyFile, std::string& error);
    /// Binds `host`:`port` (0: any free port) and starts serving; the port, or 0 with the reason.
    std::uint16_t Listen(const std::string& host, std::uint16_t port, std::string& error);
    /// Stops accepting, lets the requests being served finish and closes every connection.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server::services
