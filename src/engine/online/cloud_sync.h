#pragma once
// Cloud identities and the per-identity datasets that mirror a player's progress, served by the
// game's own server.
//
// An identity is anonymous (this device's own) until a login is added; with the social login's
// token it becomes that account's identity, the same on every device. Its id, "us-east-2:" + id,
// is cached in the profile and readable at once. A dataset is text under text keys with a local
// copy in the profile: Get and Put are local, synchronous and durable (a Put is on disk when it
// returns). Synchronize pulls the server's records, raises the conflict handler for records that
// changed on both sides, pushes the local changes, and then raises exactly one of success or
// failure. Events run on the main thread at a later frame; a handler may ask for the next
// synchronisation from inside the success handler.
//
//   auto& cloud = engine::CloudSync::Of(device);
//   cloud.Credentials().AddLogin(token);
//   auto data = cloud.OpenOrCreateDataset("PlayerDatabase");
//   data->onSyncSuccess = [](engine::CloudDataset& d) { ... d.Get("uid") ... };
//   data->SynchronizeOnConnectivity();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/online/http_client.h"

namespace engine {

/// One record of a dataset.
struct DatasetRecord {
    std::string key;
    std::string value;
    std::int64_t syncCount = 0;  ///< the server's version of the record; 0 = never synchronised
    bool dirty = false;          ///< changed here since the last synchronisation
};

/// A record changed both here and on the server since the last synchronisation.
struct SyncConflict {
    DatasetRecord local, remote;
    /// The record that keeps the server's value (the cloud wins).
    DatasetRecord ResolveWithRemoteRecord() const;
    DatasetRecord ResolveWithLocalRecord() const;
};

class CloudDataset {
public:
    virtual ~CloudDataset() = default;
    const std::string& Name() const { return name_; }

    /// The local value; empty when the key has none.
    virtual std::string Get(const std::string& key) const = 0;
    /// Whether the key has a local record (an empty value counts).
    virtual bool Has(const std::string& key) const = 0;
    /// Sets the local value and marks it changed; on disk before it returns. Putting the value
    /// that the record already holds changes nothing.
    virtual void Put(const std::string& key, const std::string& value) = 0;
    virtual std::vector<DatasetRecord> Records() const = 0;

    /// Synchronises now when the server can be reached, or as soon as it can.
    virtual void SynchronizeOnConnectivity() = 0;
    /// Takes the records a conflict handler chose; they are pushed as the server's next version.
    virtual void Resolve(const std::vector<DatasetRecord>& resolved) = 0;
    /// Stops raising events; a synchronisation under way ends unreported.
    virtual void Dispose() = 0;
    /// Removes the local copy, on disk too.
    virtual void DeleteLocalData() = 0;

    std::function<void(CloudDataset&)> onSyncSuccess;
    /// The failure's message; an expired login says "credentials have already expired".
    std::function<void(CloudDataset&, const std::string& message)> onSyncFailure;
    /// Returns whether to go on with the synchronisation; without a handler the cloud wins.
    std::function<bool(CloudDataset&, std::vector<SyncConflict>& conflicts)> onSyncConflict;

protected:
    explicit CloudDataset(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

/// The identity that datasets and tables act as.
class CloudCredentials {
public:
    virtual ~CloudCredentials() = default;
    /// Acts as the account of this social-login token from the next request on.
    virtual void AddLogin(const std::string& token) = 0;
    virtual void RemoveLogin() = 0;
    virtual bool HasLogin() const = 0;
    /// Forgets the cached identity id; the next request gets one afresh.
    virtual void ClearCredentials() = 0;
    /// "us-east-2:" + id, from the cache; empty until the server has given one.
    virtual std::string GetCachedIdentityId() const = 0;
};

class CloudSync : public Service {
public:
    static constexpr const char* kRegionPrefix = "us-east-2:";

    explicit CloudSync(Device& device);
    ~CloudSync() override;

    /// The device's cloud, made on first use.
    static CloudSync& Of(Device& device);

    CloudCredentials& Credentials();
    /// The dataset of the current identity under `name`, with its local copy; the same object
    /// while it is not disposed.
    std::shared_ptr<CloudDataset> OpenOrCreateDataset(const std::string& name);

    /// A request to the services as the current identity: the login's token when one is added,
    /// else (or with `asDevice`) the device's own secret key. `path` is a route of services_api.h.
    HttpRequest Request(const char* path, std::string body, bool asDevice = false);

private:
    struct Impl;
    Device& device_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
