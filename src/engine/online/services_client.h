#pragma once
// The game's connection to its online services: the server's address, and the player's sign-in.
//
// Signing in sends a name and password and keeps the token that comes back, with the account's
// id and name, in an encrypted file of the profile, so the sign-in survives restarts and is valid
// as soon as the device starts. Every request that Send makes carries that token. A password is
// only ever sent over HTTPS, or over plain HTTP to this machine. The token is never logged.
// Completions run on the main thread at a later frame, or on the time-out.
//
//   auto& services = engine::ServicesClient::Of(device);
//   services.SetAddress("http://127.0.0.1:5080");
//   services.SignIn("Ada", "secret1", [](const engine::SignInResult& r) { if (r.ok) ... });
//   services.Send({.method = "GET", .url = "/auth/me"}, [](const engine::HttpResponse& r) { ... });

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/online/http_client.h"

namespace engine {

/// Who is signed in on this device.
struct ServiceSession {
    std::string userId;                    ///< digits only
    std::string name;                      ///< the account's display name
    std::string token;                     ///< the sign-in token; never log or show it
    std::vector<std::string> permissions;  ///< what the account lets the game read
    std::int64_t expires = 0;              ///< Unix seconds, as the server said
};

struct SignInResult {
    bool ok = false;
    /// Why it failed, for the player: "Wrong password", "Too many attempts, wait a minute",
    /// "The name must be 3 to 20 letters or digits", "No connection to the server", ...
    std::string error;
    bool created = false;  ///< the name was new and its account was made
};

/// The services of a relay host: "https://HOST:5080", or this machine's over plain HTTP when the
/// host is empty (the server that the game starts for itself).
std::string DefaultServicesAddress(const std::string& relayHost);

class ServicesClient : public Service {
public:
    static constexpr const char* FileName = "services.dat";
    static constexpr double kTimeoutSeconds = 10;

    explicit ServicesClient(Device& device);
    ~ServicesClient() override;

    /// The device's connection, made on first use; it reads the kept sign-in then.
    static ServicesClient& Of(Device& device);

    /// The server's base address ("http://127.0.0.1:5080"); empty for none, and every request
    /// then fails at once (on the next frame) with "offline".
    void SetAddress(std::string baseUrl);
    const std::string& Address() const { return address_; }
    /// Certificates of a server that is its own authority (PEM file); empty for the system's.
    void SetCertificateAuthority(std::string pemFile) { caFile_ = std::move(pemFile); }
    const std::string& CertificateAuthority() const { return caFile_; }

    /// The kept sign-in; none when signed out. The server alone judges whether the token is still
    /// good: a request it refuses with 401 drops the kept sign-in.
    const ServiceSession* Session() const;
    bool SignedIn() const { return Session() != nullptr; }

    /// Signs in (creating the account when the name is new) and keeps the sign-in on success.
    void SignIn(const std::string& name, const std::string& password, std::function<void(const SignInResult&)> done);
    /// Forgets the sign-in at once and tells the server to end the token (unanswered).
    void SignOut();
    /// Forgets the sign-in without telling the server (it said the token is no longer good).
    void DropSession();

    /// Sends `request`, whose url is a path on the server ("/auth/me"), with the sign-in token when
    /// there is one. A 401 answer drops the kept sign-in, since the server no longer knows it.
    HttpClient::Handle Send(HttpRequest request, HttpClient::Completion done);
    void Cancel(HttpClient::Handle handle);

    /// Whether a password may go to `baseUrl`: HTTPS, or HTTP to a loopback address.
    static bool SafeForPasswords(const std::string& baseUrl);

private:
    void Load();
    void Keep();

    Device& device_;
    std::string address_;
    std::string caFile_;
    std::optional<ServiceSession> session_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
