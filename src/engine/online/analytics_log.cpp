/*
 * Turns each event into one JSON line, writes it to the engine log, appends it to a file in the
 * profile folder and then keeps the record in memory. Screen changes take the same path through
 * LogEvent. A failed file write is not reported to the caller, and the record is still kept.
 */
#include "engine/online/analytics_log.h"

#include <fstream>
#include <system_error>

#include "engine/core/datetime.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace engine {

AnalyticsLog& AnalyticsLog::Of(Device& device) {
    if (AnalyticsLog* found = device.Find<AnalyticsLog>()) return *found;
    return device.Add<AnalyticsLog>(device);
}

namespace {

Json ValueJson(const AnalyticsParameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter.value)) return Json(*text);
    if (const auto* whole = std::get_if<std::int64_t>(&parameter.value)) return Json(*whole);
    return Json(std::get<double>(parameter.value));
}

}  // namespace

void AnalyticsLog::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    Json line = Json::MakeObject();
    line["time"] = Json(DateTime(device_.Time().UtcTicks(), DateTimeKind::Utc).ToString() + "Z");
    line["event"] = Json(name);
    Json params = Json::MakeObject();
    for (const AnalyticsParameter& p : parameters) params[p.name] = ValueJson(p);
    line["params"] = std::move(params);
    const std::string text = line.Dump();
    Log::Info("analytics: {}", text);
    Append(text);

    // The move comes last because the JSON line is built from the same parameters. At 257 records
    // the oldest drops out, which leaves 256.
    recent_.push_back({std::string(name), std::move(parameters)});
    if (recent_.size() > KeptRecords) recent_.pop_front();
}

void AnalyticsLog::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
    currentScreen_ = std::string(screenName);
    LogEvent(ScreenViewEvent, {{std::string(ScreenNameParameter), std::string(screenName)},
                               {std::string(ScreenClassParameter), std::string(screenClass)}});
}

void AnalyticsLog::Append(const std::string& line) {
    const std::filesystem::path file = File();
    std::error_code ec;
    // On an error, such as a file that does not exist yet, file_size returns the largest
    // uintmax_t, so the !ec test is what prevents a pointless rename. The size is checked before
    // the line is added: at 1,048,570 bytes a 100-byte line still goes in, and the next call moves
    // the file.
    if (std::filesystem::file_size(file, ec) >= MaxFileBytes && !ec) {
        std::filesystem::path older = file;
        older += ".1";
        std::filesystem::rename(file, older, ec);
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out && !writeFailed_) {
        // Analytics are never worth stopping the game for; say it once and go on.
        writeFailed_ = true;
        Log::Warning("analytics: cannot write {}", file.string());
    }
}

}  // namespace engine
