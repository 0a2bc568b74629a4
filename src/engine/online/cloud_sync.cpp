/*
 * Keeps datasets in local JSON files and reconciles them with the server by a pull followed by a
 * push. SynchronizeOnConnectivity starts Pull; Pulled merges the answer and may ask the conflict
 * handler, PushChanges sends the dirty records, and Pushed clears their marks or, on a 409, goes
 * back to Pull. Succeed or Fail reports the end of a run and then starts a queued one. The
 * datasets share one credentials object, which supplies the login token for requests and whose
 * cached identity is refreshed by readable pulls. Answers that arrive after their owner is gone
 * are dropped through a weak_ptr to alive_.
 */
#include "engine/online/cloud_sync.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/wire/services_api.h"
#include "engine/online/services_client.h"
#include "engine/storage/file_io.h"
#include "engine/storage/secret_file.h"

namespace engine {

namespace {

constexpr const char* kFolder = "cloud";
constexpr const char* kDeviceKeyFile = "device.key";
constexpr const char* kIdentityFile = "identity";
constexpr int kPushAttempts = 3;  ///< pulls and pushes before a dataset that keeps changing fails

// The header tells failure handlers to expect "credentials have already expired" after a lost
// login, so that phrase has to stay in the text.
constexpr const char* kExpired = "The credentials have already expired; sign in again";
constexpr const char* kStopped = "The synchronisation was stopped at a conflict";
constexpr const char* kBusy = "The dataset kept changing on the server";
constexpr const char* kUnreadable = "The server's answer cannot be read";

// Status 0 is treated as no answer at all, so it gives a connection message instead of a number.
// The meaning of a 401 depends on whether a login or the device key was in use.
std::string FailureOf(const HttpResponse& r, bool withLogin) {
    if (r.status == 401) return withLogin ? kExpired : "The server does not know this device";
    if (r.status == 0)
        return r.error.empty() ? "No connection to the server" : "No connection to the server: " + r.error;
    return "The server refused the synchronisation (" + std::to_string(r.status) + ")";
}

}  // namespace

DatasetRecord SyncConflict::ResolveWithRemoteRecord() const {
    DatasetRecord r = remote;
    r.dirty = false;
    return r;
}

// Keeps the local value but takes the server's version, so that the push is based on what the
// server now holds. With local "5" at version 3 and remote "7" at version 4, the result is "5" at
// version 4, still dirty.
DatasetRecord SyncConflict::ResolveWithLocalRecord() const {
    DatasetRecord r = local;
    r.syncCount = remote.syncCount;
    r.dirty = true;
    return r;
}

class CredentialsImpl : public CloudCredentials {
public:
    CredentialsImpl(CloudSync& cloud, Device& device, std::filesystem::path file)
        : cloud_(cloud), device_(device), file_(std::move(file)) {
        try {
            if (auto text = ReadFile(file_)) cached_ = *text;
        } catch (const std::exception& e) {
            Log::Warning("The cloud identity cannot be read: {}", e.what());
        }
    }
    void AddLogin(const std::string& token) override {
        // The token is set before Refresh because CloudSync::Request reads it to choose between
        // the login and the device key. Until an answer comes, GetCachedIdentityId still returns
        // the former identity.
        token_ = token;
        Refresh();
    }
    void RemoveLogin() override {
        token_.clear();
        Refresh();
    }
    bool HasLogin() const override { return !token_.empty(); }
    void ClearCredentials() override {
        // Raising the generation makes an identity request already under way stale; otherwise its
        // answer would fill the cache again.
        ++generation_;
        Cache("");
    }
    std::string GetCachedIdentityId() const override {
        return cached_.empty() ? std::string() : CloudSync::kRegionPrefix + cached_;
    }

    const std::string& Token() const { return token_; }
    // An empty id removes the file. Memory changes before the disk, so after a failed write the
    // new id still holds for this run. An unchanged id returns early, which spares a file write on
    // repeated pulls.
    void Cache(const std::string& id) {
        if (id == cached_) return;
        cached_ = id;
        try {
            if (id.empty()) {
                std::filesystem::remove(file_);
            } else {
                WriteFileAtomic(file_, id);
            }
        } catch (const std::exception& e) {
            Log::Warning("The cloud identity cannot be kept: {}", e.what());
        }
    }

private:
    /// Learns the identity of the new login in the background, so that it is cached soon.
    void Refresh() {
        // Only the answer that carries the latest number is used. If AddLogin raises it to 1 and
        // RemoveLogin to 2 before the first answer arrives, that answer finds 1 != 2 and is
        // dropped, so the account's identity is not cached after the login is gone.
        const std::uint64_t generation = ++generation_;
        std::weak_ptr<bool> alive = alive_;
        auto request = cloud_.Request(services_api::kSyncIdentity, "{}");
        HttpClient::Of(device_).Send(std::move(request), [this, generation, alive](const HttpResponse& r) {
            if (alive.expired() || generation != generation_ || !r.Ok()) return;
            auto reply = nlohmann::json::parse(r.body, nullptr, false);
            if (reply.is_object() && reply.contains("identity") && reply["identity"].is_string()) {
                Cache(reply["identity"].get<std::string>());
            }
        });
    }
    CloudSync& cloud_;
    Device& device_;
    std::filesystem::path file_;
    std::string token_;   ///< the social login's token; kept in memory only
    std::string cached_;  ///< the identity id without the region
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// One dataset with its local copy, a JSON file of the profile rewritten whole on every change.
class DatasetImpl : public CloudDataset {
public:
    DatasetImpl(std::string name, CloudSync& cloud, Device& device, CredentialsImpl& credentials,
                std::filesystem::path file)
        : CloudDataset(std::move(name)),
          cloud_(cloud),
          device_(device),
          credentials_(credentials),
          file_(std::move(file)) {
        Load();
    }
    ~DatasetImpl() override { *alive_ = false; }

    std::string Get(const std::string& key) const override {
        auto it = records_.find(key);
        return it == records_.end() ? std::string() : it->second.value;
    }
    bool Has(const std::string& key) const override { return records_.count(key) != 0; }
    void Put(const std::string& key, const std::string& value) override {
        auto held = records_.find(key);
        if (held != records_.end() && held->second.value == value) return;  // nothing changes
        // A new key starts at version 0; a known one keeps its version, which the next push sends
        // as the base of the change.
        DatasetRecord& r = records_[key];
        r.key = key;
        r.value = value;
        r.dirty = true;
        Save();
    }
    std::vector<DatasetRecord> Records() const override {
        std::vector<DatasetRecord> out;
        for (const auto& [key, r] : records_) out.push_back(r);
        return out;
    }

    void SynchronizeOnConnectivity() override {
        if (disposed_) return;
        // Calls made during a run collapse into one flag, so three of them lead to a single
        // further run, started by RunQueued after the current one has reported.
        if (running_) {
            again_ = true;
            return;
        }
        running_ = true;
        attempts_ = 0;
        Pull();
    }
    // During a conflict the record takes the server's version and is dirty only if the chosen
    // value differs from the server's, so choosing the server's value leaves nothing to push.
    // Erasing the entry tells Pulled that the key is settled. A key without an open conflict is
    // treated as a local change. The syncCount and dirty fields of the chosen records are not
    // read.
    void Resolve(const std::vector<DatasetRecord>& resolved) override {
        for (const DatasetRecord& chosen : resolved) {
            DatasetRecord& r = records_[chosen.key];
            r.key = chosen.key;
            r.value = chosen.value;
            auto open = conflicts_.find(chosen.key);
            if (open != conflicts_.end()) {
                r.syncCount = open->second.syncCount;
                r.dirty = chosen.value != open->second.value;
                conflicts_.erase(open);
            } else {
                r.dirty = true;
            }
        }
        Save();
    }
    void Dispose() override {
        disposed_ = true;
        running_ = false;
        if (transfer_) HttpClient::Of(device_).Cancel(transfer_);
        transfer_ = 0;
    }
    void DeleteLocalData() override {
        records_.clear();
        syncCount_ = 0;
        identity_.clear();
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    bool Disposed() const { return disposed_; }

private:
    void Send(const char* path, nlohmann::json body, void (DatasetImpl::*then)(const HttpResponse&)) {
        body["dataset"] = Name();
        std::weak_ptr<bool> alive = alive_;
        transfer_ =
            HttpClient::Of(device_).Send(cloud_.Request(path, body.dump()), [this, alive, then](const HttpResponse& r) {
                if (alive.expired() || disposed_) return;
                // Cleared before the step runs, because the step may send the next request and
                // store its handle here. The step may also end with this object destroyed, so
                // nothing follows it.
                transfer_ = 0;
                (this->*then)(r);
            });
    }

    void Pull() { Send(services_api::kSyncPull, {{"since", syncCount_}}, &DatasetImpl::Pulled); }

    void Pulled(const HttpResponse& r) {
        if (!r.Ok()) return Fail(FailureOf(r, credentials_.HasLogin()));
        auto reply = nlohmann::json::parse(r.body, nullptr, false);
        std::vector<DatasetRecord> remote;
        std::string identity;
        std::int64_t version = 0;
        // A body that is not JSON parses to a discarded value, on which at() throws, so bad syntax
        // and missing fields end in the same failure. Everything is read into locals first, so an
        // unreadable answer leaves the records untouched.
        try {
            identity = reply.at("identity").get<std::string>();
            version = reply.at("syncCount").get<std::int64_t>();
            for (const auto& item : reply.at("records")) {
                remote.push_back({item.at("key").get<std::string>(), item.at("value").get<std::string>(),
                                  item.at("syncCount").get<std::int64_t>(), false});
            }
        } catch (const nlohmann::json::exception&) {
            return Fail(kUnreadable);
        }
        credentials_.Cache(identity);
        if (identity != identity_) {
            // Tells whether the answer was requested from a version of the former identity. If
            // syncCount_ was 12, the answer covers only what came after 12, so everything is
            // pulled again from 0. If it was 0, as in a new dataset, the answer is already
            // complete and the merge goes on with it.
            const bool hadVersions = syncCount_ != 0;
            // The local copy now belongs to another identity (a login was added): its records go
            // up as new ones, and they are compared with everything the new identity holds.
            identity_ = identity;
            syncCount_ = 0;
            for (auto& [key, rec] : records_) {
                rec.syncCount = 0;
                rec.dirty = true;
            }
            Save();
            if (hadVersions) return Pull();
        }

        std::vector<SyncConflict> conflicts;
        for (DatasetRecord& incoming : remote) {
            auto local = records_.find(incoming.key);
            // The server's record is taken when there is no unsent local change or both values
            // agree, and copying it clears dirty. Otherwise only a newer server version is a
            // conflict: local 3 against incoming 4 conflicts, while 4 against 4 keeps the local
            // value for the push.
            if (local == records_.end() || !local->second.dirty || local->second.value == incoming.value) {
                records_[incoming.key] = incoming;
            } else if (incoming.syncCount > local->second.syncCount) {
                conflicts.push_back({local->second, incoming});
            }
        }
        if (!conflicts.empty()) {
            conflicts_.clear();
            // Filled before the handler runs, because Resolve looks up its keys here.
            for (const SyncConflict& c : conflicts) conflicts_[c.remote.key] = c.remote;
            bool goOn = true;
            if (onSyncConflict) {
                // The handler is called through a copy, since it may replace onSyncConflict or let
                // go of the dataset, which would destroy the function while it runs.
                auto handler = onSyncConflict;
                std::weak_ptr<bool> alive = alive_;
                goOn = handler(*this, conflicts);
                if (alive.expired() || disposed_) return;
            }
            // What the handler left open keeps the cloud's value.
            for (const auto& [key, rec] : conflicts_) records_[key] = rec;
            conflicts_.clear();
            if (!goOn) {
                // The outcome so far is kept, but syncCount_ does not move on, so the next pull
                // asks from the same version again. Records settled by Resolve already carry the
                // server's version and conflict again only if the server has a newer one by then.
                Save();
                return Fail(kStopped);
            }
        }
        syncCount_ = version;
        Save();
        PushChanges();
    }

    // Remembers each value as sent, so that Pushed can tell whether a record changed meanwhile.
    // With nothing dirty the run succeeds without a second request.
    void PushChanges() {
        nlohmann::json records = nlohmann::json::array();
        pushed_.clear();
        for (const auto& [key, rec] : records_) {
            if (!rec.dirty) continue;
            records.push_back({{"key", key}, {"value", rec.value}, {"syncCount", rec.syncCount}});
            pushed_[key] = rec.value;
        }
        if (records.empty()) return Succeed();
        Send(services_api::kSyncPush, {{"records", records}}, &DatasetImpl::Pushed);
    }

    void Pushed(const HttpResponse& r) {
        // The first and second 409 of a run lead to another pull and merge; the third brings
        // attempts_ to 3 and ends in kBusy.
        if (r.status == 409 && ++attempts_ < kPushAttempts) return Pull();
        if (r.status == 409) return Fail(kBusy);
        if (!r.Ok()) return Fail(FailureOf(r, credentials_.HasLogin()));
        auto reply = nlohmann::json::parse(r.body, nullptr, false);
        try {
            const std::int64_t version = reply.at("syncCount").get<std::int64_t>();
            for (const auto& item : reply.at("records")) {
                auto rec = records_.find(item.at("key").get<std::string>());
                if (rec == records_.end()) continue;
                // The version is taken even if the value changed meanwhile. If "5" was sent and
                // Put then stored "6", the record stays dirty and "6" is later pushed on the
                // version that "5" received.
                rec->second.syncCount = item.at("syncCount").get<std::int64_t>();
                // A value put while the push was on its way goes up with the next one.
                if (rec->second.value == pushed_[rec->first]) rec->second.dirty = false;
            }
            // Records of other devices written between the pull and this push are pulled next time.
            if (version == syncCount_ + 1) syncCount_ = version;
        } catch (const nlohmann::json::exception&) {
            return Fail(kUnreadable);
        }
        Save();
        Succeed();
    }

    void Succeed() {
        // Cleared before the handler, so that a synchronisation requested inside it starts at once
        // instead of being queued.
        running_ = false;
        if (onSyncSuccess) {
            auto handler = onSyncSuccess;
            std::weak_ptr<bool> alive = alive_;
            device_.Guard("cloud sync success", [&] { handler(*this); });
            if (alive.expired()) return;  // the handler let go of this dataset
        }
        RunQueued();
    }
    void Fail(const std::string& message) {
        running_ = false;
        Log::Info("Cloud sync of {} failed: {}", Name(), message);
        if (onSyncFailure) {
            auto handler = onSyncFailure;
            std::weak_ptr<bool> alive = alive_;
            // The game's handler may open the dataset anew after a failed login, which lets go
            // of this one: nothing of it is touched after the handler then.
            device_.Guard("cloud sync failure", [&] { handler(*this, message); });
            if (alive.expired()) return;
        }
        RunQueued();
    }
    void RunQueued() {
        // If the handler has already started a run, again_ stays set until that run ends.
        if (!again_ || running_ || disposed_) return;
        again_ = false;
        SynchronizeOnConnectivity();
    }

    void Load() {
        try {
            auto text = ReadFile(file_);
            if (!text) return;
            auto value = nlohmann::json::parse(*text);
            identity_ = value.at("identity").get<std::string>();
            syncCount_ = value.at("syncCount").get<std::int64_t>();
            for (const auto& item : value.at("records")) {
                DatasetRecord r{item.at("key").get<std::string>(), item.at("value").get<std::string>(),
                                item.at("syncCount").get<std::int64_t>(), item.at("dirty").get<bool>()};
                records_[r.key] = r;
            }
        } catch (const std::exception& e) {
            Log::Warning("The local copy of {} cannot be read ({}); it starts empty", Name(), e.what());
            // Some records may have been stored before a later one failed to parse, so all state
            // is reset instead of keeping half a copy.
            records_.clear();
            syncCount_ = 0;
            identity_.clear();
            try {
                MoveAside(file_);
            } catch (const std::exception&) {
            }
        }
    }
    // A failed write is logged but not reported to the caller; memory keeps the records, and the
    // next Save writes them all again.
    void Save() {
        nlohmann::json records = nlohmann::json::array();
        for (const auto& [key, r] : records_) {
            records.push_back({{"key", key}, {"value", r.value}, {"syncCount", r.syncCount}, {"dirty", r.dirty}});
        }
        const nlohmann::json value{{"identity", identity_}, {"syncCount", syncCount_}, {"records", records}};
        try {
            WriteFileAtomic(file_, value.dump());
        } catch (const std::exception& e) {
            Log::Error("The local copy of {} cannot be written: {}", Name(), e.what());
        }
    }

    CloudSync& cloud_;
    Device& device_;
    CredentialsImpl& credentials_;
    std::filesystem::path file_;
    std::map<std::string, DatasetRecord> records_;
    std::string identity_;        ///< the identity the versions belong to
    std::int64_t syncCount_ = 0;  ///< the dataset's version at the last pull
    bool running_ = false, again_ = false, disposed_ = false;
    int attempts_ = 0;
    HttpClient::Handle transfer_ = 0;
    std::map<std::string, DatasetRecord> conflicts_;  ///< remote records of the conflicts being handled
    std::map<std::string, std::string> pushed_;       ///< values of the push on its way
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct CloudSync::Impl {
    std::filesystem::path folder;
    std::string deviceKey;
    std::unique_ptr<CredentialsImpl> credentials;
    // Declared after the credentials and so destroyed before them, because each dataset holds a
    // reference to that object.
    std::map<std::string, std::shared_ptr<DatasetImpl>> datasets;
};

CloudSync::CloudSync(Device& device) : device_(device), impl_(std::make_unique<Impl>()) {
    impl_->folder = device.ProfileFolder() / kFolder;
    std::filesystem::create_directories(impl_->folder);
    impl_->credentials = std::make_unique<CredentialsImpl>(*this, device, impl_->folder / kIdentityFile);
}

CloudSync::~CloudSync() = default;

CloudSync& CloudSync::Of(Device& device) {
    if (CloudSync* found = device.Find<CloudSync>()) return *found;
    return device.Add<CloudSync>(device);
}

CloudCredentials& CloudSync::Credentials() { return *impl_->credentials; }

std::shared_ptr<CloudDataset> CloudSync::OpenOrCreateDataset(const std::string& name) {
    auto& slot = impl_->datasets[name];
    if (!slot || slot->Disposed()) {
        // Only letters, digits, '_' and '-' reach the file name; anything else becomes '_'.
        std::string file;
        // "Player Data" gives dataset-Player_Data.json. The cast is needed because isalnum is
        // undefined for negative char values, which bytes outside ASCII can have.
        for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
        slot = std::make_shared<DatasetImpl>(name, *this, device_, *impl_->credentials,
                                             impl_->folder / ("dataset-" + file + ".json"));
    }
    return slot;
}

HttpRequest CloudSync::Request(const char* path, std::string body, bool asDevice) {
    ServicesClient& services = ServicesClient::Of(device_);
    HttpRequest request{.method = "POST"};
    request.url = services.Address().empty() ? std::string("offline:") : services.Address() + path;
    request.caFile = services.CertificateAuthority();
    request.timeoutSeconds = ServicesClient::kTimeoutSeconds;
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", "application/json");
    if (!asDevice && impl_->credentials->HasLogin()) {
        request.headers.emplace_back("Authorization", "Bearer " + impl_->credentials->Token());
    } else {
        // The key is read or created at the first request that needs it and then held in memory.
        if (impl_->deviceKey.empty()) impl_->deviceKey = ReadOrCreateSecret(impl_->folder / kDeviceKeyFile);
        request.headers.emplace_back("Device-Key", impl_->deviceKey);
    }
    return request;
}

}  // namespace engine
