/*
 * Holds three sets of texts by key: defaults, activated values and the last fetched set. A fetch
 * replaces the fetched set alone, Activate copies it over the activated one, and GetValue reads
 * activated values before defaults, so tuning changes at the moment the game chooses. The saved
 * file is read on first need, and Load opens each method that depends on it. A source may answer
 * on another thread; the answer passes through the Mailbox and Device::Post before Finish touches
 * any state.
 */
#include "engine/online/remote_config.h"

#include <cmath>
#include <mutex>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/text/number_text.h"

namespace engine {

std::optional<std::string> ConfigValue::Text() const {
    // Static means that the key was not found, which differs from a key whose text is empty.
    if (source_ == Source::Static) return std::nullopt;
    return text_;
}

std::optional<std::int64_t> ConfigValue::Whole() const {
    if (source_ == Source::Static) return std::nullopt;
    return NumberText::ParseInt64(text_);
}

std::optional<double> ConfigValue::Decimal() const {
    if (source_ == Source::Static) return std::nullopt;
    std::optional<double> v = NumberText::ParseDouble(text_);
    // The parser may yield NaN or infinity; these count as no reading, so the caller's fallback
    // applies.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<bool> ConfigValue::Flag() const {
    // "1" gives true, "0" and "2" give false, and "true" gives none because it is not a whole
    // number.
    std::optional<std::int64_t> v = Whole();
    if (!v) return std::nullopt;
    return *v == 1;
}

/// The way back from a source's thread: it holds the device only while the configuration lives,
/// so a late answer after the device is gone is dropped.
struct RemoteConfig::Mailbox {
    std::mutex lock;
    Device* device = nullptr;
};

RemoteConfig::RemoteConfig(Device& device) : device_(device), mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->device = &device;
}

RemoteConfig::~RemoteConfig() {
    // Waits for an answer that is being posted at this moment; answers that come later find null
    // and are dropped.
    std::lock_guard guard(mailbox_->lock);
    mailbox_->device = nullptr;
}

RemoteConfig& RemoteConfig::Of(Device& device) {
    if (RemoteConfig* found = device.Find<RemoteConfig>()) return *found;
    return device.Add<RemoteConfig>(device);
}

std::filesystem::path RemoteConfig::File() const { return device_.ProfileFolder() / FileName; }

void RemoteConfig::SetSource(std::shared_ptr<RemoteConfigSource> source) { source_ = std::move(source); }

namespace {

// Defaults become text so that they read through the same conversions as server values: the whole
// number 200 is held as "200".
std::string DefaultText(const ConfigDefault& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    return NumberText::FormatDouble(std::get<double>(value));
}

Json ToJson(const std::map<std::string, std::string, std::less<>>& values) {
    Json object = Json::MakeObject();
    for (const auto& [key, text] : values) object[key] = Json(text);
    return object;
}

/// The members of a saved object of texts; throws JsonError for anything else.
std::map<std::string, std::string, std::less<>> FromJson(const Json* object) {
    std::map<std::string, std::string, std::less<>> values;
    if (!object) return values;
    for (const auto& [key, text] : object->Members()) values[key] = text.AsString();
    return values;
}

}  // namespace

void RemoteConfig::SetDefaults(const std::map<std::string, ConfigDefault>& defaults) {
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
}

void RemoteConfig::Load() {
    // Set before reading, so the file is tried once a run and later calls do not overwrite values
    // changed since. With no file, the sets stay empty.
    if (loaded_) return;
    loaded_ = true;
    const std::filesystem::path file = File();
    try {
        std::optional<std::string> text = ReadFile(file);
        if (!text) return;
        Json saved = Json::Parse(*text);
        active_ = FromJson(saved.Find("active"));
        fetched_ = FromJson(saved.Find("fetched"));
        const Json* pending = saved.Find("pending");
        fetchedPending_ = pending && pending->AsBool();
        const Json* time = saved.Find("fetchTime");
        info_.fetchTimeTicks = time ? NumberText::ParseInt64(time->AsString()).value_or(0) : 0;
    } catch (const JsonError& e) {
        // A damaged file must not stop the game: start from the defaults and keep the old file.
        active_.clear();
        fetched_.clear();
        fetchedPending_ = false;
        info_.fetchTimeTicks = 0;
        Log::Warning("remote configuration: {} is damaged ({}); starting from the defaults", file.string(), e.what());
        try {
            MoveAside(file);
        } catch (const StoreError& moveError) {
            Log::Warning("remote configuration: {}", moveError.what());
        }
    } catch (const StoreError& e) {
        Log::Warning("remote configuration: {}", e.what());
    }
}

void RemoteConfig::Save() {
    Json saved = Json::MakeObject();
    saved["active"] = ToJson(active_);
    saved["fetched"] = ToJson(fetched_);
    saved["pending"] = Json(fetchedPending_);
    // As text: the ticks need all 64 bits, more than a JSON number keeps.
    saved["fetchTime"] = Json(std::to_string(info_.fetchTimeTicks));
    try {
        WriteFileAtomic(File(), saved.Dump(2));
    } catch (const StoreError& e) {
        // The values stay in force for this run; the next start begins from the older file.
        Log::Warning("remote configuration: {}", e.what());
    }
}

FetchInfo RemoteConfig::Info() {
    Load();
    return info_;
}

void RemoteConfig::Fetch(TimeSpan cacheExpiration, std::function<void()> done) {
    Load();
    info_.status = FetchStatus::Pending;
    info_.failureReason.clear();
    const std::int64_t now = device_.Time().UtcTicks();
    // With an expiration of one hour, a set fetched 20 minutes ago is fresh and one fetched 60
    // minutes ago is not. A fetch time in the future, as after the clock was set back, does not
    // count as fresh, and an expiration of zero asks the source each time.
    const bool fresh = info_.fetchTimeTicks != 0 && now >= info_.fetchTimeTicks &&
                       now - info_.fetchTimeTicks < cacheExpiration.Ticks();
    // A fresh set is a success even with no source. It may have been activated already, and
    // Activate then returns false.
    if (fresh || !source_) {
        // Neither needs the server; the answer still comes at a later frame, as a real one would.
        device_.Post([this, fresh, done = std::move(done)] {
            info_.status = fresh ? FetchStatus::Success : FetchStatus::Failure;
            if (!fresh) info_.failureReason = "no configuration server is set";
            if (done) done();
        });
        return;
    }
    std::shared_ptr<Mailbox> mailbox = mailbox_;
    // The callback shares ownership of the mailbox, so its lock outlives this service. Nothing is
    // locked while the source is called, so a source may answer before Fetch returns.
    source_->Fetch([this, mailbox, done = std::move(done)](RemoteConfigSource::Result result) {
        std::lock_guard guard(mailbox->lock);
        if (!mailbox->device) return;
        // Posted work runs only while the device, and so this service, is alive.
        mailbox->device->Post([this, result = std::move(result), done] { Finish(std::move(result), done); });
    });
}

void RemoteConfig::Finish(RemoteConfigSource::Result result, const std::function<void()>& done) {
    if (result.ok) {
        fetched_.clear();
        // Copied entry by entry because the two maps have different comparator types and cannot be
        // assigned. Clearing first drops keys the server no longer sends.
        for (auto& [key, text] : result.values) fetched_[key] = std::move(text);
        fetchedPending_ = true;
        info_.status = FetchStatus::Success;
        info_.fetchTimeTicks = device_.Time().UtcTicks();
        Save();
    } else {
        // The earlier fetched set, its time and its pending flag stay as they were, so a failure
        // loses nothing.
        info_.status = FetchStatus::Failure;
        info_.failureReason = result.error.empty() ? "the fetch failed" : std::move(result.error);
    }
    if (done) done();
}

bool RemoteConfig::Activate() {
    Load();
    // A second call without a new fetch returns false and writes no file.
    if (!fetchedPending_) return false;
    // Replaces the whole set rather than merging: a key missing from the fetch falls back to its
    // default, and an empty fetched set brings back all defaults.
    active_ = fetched_;
    fetchedPending_ = false;
    Save();
    return true;
}

ConfigValue RemoteConfig::GetValue(std::string_view key) {
    Load();
    // An activated value wins even if its text is empty or does not convert; the default is used
    // just when the key is absent.
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue(ConfigValue::Source::Remote, it->second);
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return ConfigValue(ConfigValue::Source::Default, it->second);
    }
    return {};
}

}  // namespace engine
