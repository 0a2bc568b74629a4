#pragma once
// Remote configuration: tuning values that a server may override, with built-in defaults so that
// the game runs the same with no server at all.
//
// The game installs its defaults, asks for a fetch and activates what the fetch brought. Reads
// look at the activated values first, then at the defaults. Activated values and the last fetched
// set are kept in the profile folder, so a later start begins with what an earlier one activated.
//
//   auto& config = engine::RemoteConfig::Of(device);
//   config.SetDefaults({{"maxHealth", std::int64_t{200}}});
//   config.Fetch(engine::TimeSpan::FromHours(1), [&] {
//       if (config.Info().status == engine::FetchStatus::Success) config.Activate();
//   });
//   int health = static_cast<int>(config.GetValue("maxHealth").Whole().value_or(200));

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/datetime.h"
#include "engine/core/device.h"

namespace engine {

/// Where fetched values come from. A server connection implements the one operation; with none
/// set, fetches end in failure and the defaults stay in force.
class RemoteConfigSource {
public:
    /// What one fetch brought: the server's values as key and text, or why there are none.
    struct Result {
        bool ok = false;
        std::map<std::string, std::string> values;
        std::string error;  ///< set when !ok
    };
    using Completion = std::function<void(Result)>;

    virtual ~RemoteConfigSource() = default;
    /// Asks for every value the server holds and calls `done` exactly once, from any thread,
    /// before or after returning.
    virtual void Fetch(Completion done) = 0;
};

enum class FetchStatus { Pending, Success, Failure };

/// What is known of the latest fetch of this run.
struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;  ///< Pending before the first fetch ends
    std::string failureReason;                  ///< set when status is Failure
    std::int64_t fetchTimeTicks = 0;            ///< UTC ticks of the last successful fetch; 0 = none
};

/// One value as the service holds it. The readings convert its text each time they are asked.
class ConfigValue {
public:
    enum class Source { Static, Default, Remote };

    ConfigValue() = default;
    ConfigValue(Source source, std::string text) : source_(source), text_(std::move(text)) {}

    /// Static: the key has neither an activated value nor a default.
    Source GetSource() const { return source_; }
    /// The text; none for a Static value.
    std::optional<std::string> Text() const;
    /// The text as a 64-bit whole number; none when it is not one ("2880" reads, "1.5" does not).
    std::optional<std::int64_t> Whole() const;
    /// The text as a finite decimal number ("5" and "1.5" read; "NaN" and "Infinity" do not).
    std::optional<double> Decimal() const;
    /// Whether the whole-number reading is exactly 1; none when there is no whole-number reading.
    std::optional<bool> Flag() const;

private:
    Source source_ = Source::Static;
    std::string text_;
};

/// A built-in value as installed: text, whole number or decimal.
using ConfigDefault = std::variant<std::string, std::int64_t, double>;

/// The device's remote configuration. Its completions run on the device's thread at a later frame
/// start, whatever thread the source answered on.
class RemoteConfig : public Service {
public:
    static constexpr std::string_view FileName = "remote_config.json";

    explicit RemoteConfig(Device& device);
    ~RemoteConfig() override;

    /// The device's configuration, made on first use.
    static RemoteConfig& Of(Device& device);

    /// The server connection for later fetches; null for none.
    void SetSource(std::shared_ptr<RemoteConfigSource> source);
    bool HasSource() const { return source_ != nullptr; }
    /// Replaces every default.
    void SetDefaults(const std::map<std::string, ConfigDefault>& defaults);

    /// Fetches the server's values, or takes the last fetched set while it is younger than
    /// `cacheExpiration`. `done` runs once the fetch has ended; Info() then tells how.
    void Fetch(TimeSpan cacheExpiration, std::function<void()> done);
    FetchInfo Info();
    /// Makes the last fetched set the activated values; false when there was no new set.
    bool Activate();

    ConfigValue GetValue(std::string_view key);

    std::filesystem::path File() const;

private:
    struct Mailbox;
    void Load();
    void Save();
    void Finish(RemoteConfigSource::Result result, const std::function<void()>& done);

    Device& device_;
    std::shared_ptr<RemoteConfigSource> source_;
    std::shared_ptr<Mailbox> mailbox_;
    std::map<std::string, std::string, std::less<>> defaults_, active_, fetched_;
    bool fetchedPending_ = false;  ///< the fetched set has not been activated yet
    bool loaded_ = false;
    FetchInfo info_;
};

}  // namespace engine
