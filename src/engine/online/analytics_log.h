#pragma once
// Analytics that stay on the device: every event and screen change becomes one JSON line in
// "analytics.log" in the profile folder and an info line in the engine log. Nothing is sent
// anywhere. The newest records are also kept in memory for a look from a test or a debug screen.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/device.h"

namespace engine {

/// One parameter of an analytics record: a text, a 64-bit whole number or a double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsRecord {
    std::string event;
    std::vector<AnalyticsParameter> parameters;

    bool operator==(const AnalyticsRecord&) const = default;
};

class AnalyticsLog : public Service {
public:
    static constexpr std::string_view FileName = "analytics.log";
    /// Past this size the file moves to "analytics.log.1" (replacing the older one) and a new
    /// file starts, so the log never fills the phone.
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;
    static constexpr std::size_t KeptRecords = 256;  ///< newest records held in memory

    // Standard names, used by role.
    static constexpr std::string_view LoginEvent = "login";
    static constexpr std::string_view SelectContentEvent = "select_content";
    static constexpr std::string_view ScreenViewEvent = "screen_view";
    static constexpr std::string_view ContentParameter = "content";
    static constexpr std::string_view ItemNameParameter = "item_name";
    static constexpr std::string_view ValueParameter = "value";
    static constexpr std::string_view ScreenNameParameter = "screen_name";
    static constexpr std::string_view ScreenClassParameter = "screen_class";

    explicit AnalyticsLog(Device& device) : device_(device) {}

    /// The device's log, made on first use.
    static AnalyticsLog& Of(Device& device);

    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
    /// Sets the current screen and records a screen view with its name and class.
    void SetCurrentScreen(std::string_view screenName, std::string_view screenClass);
    const std::string& CurrentScreen() const { return currentScreen_; }

    /// The newest records, oldest first.
    const std::deque<AnalyticsRecord>& Recent() const { return recent_; }
    std::filesystem::path File() const { return device_.ProfileFolder() / FileName; }

private:
    void Append(const std::string& line);

    Device& device_;
    std::string currentScreen_;
    std::deque<AnalyticsRecord> recent_;
    bool writeFailed_ = false;  ///< warned once; later failures stay quiet
};

}  // namespace engine
