/*
 * Logs events through a device's AnalyticsLog, then compares the records held in memory with the
 * lines in the log's file. The file holds one JSON object per line, with the event, its params and
 * a time. The second test passes both limits at once: the size of the file and the number of
 * records kept in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/fixture.h"
#include "engine/online/analytics_log.h"
#include "engine/storage/file_io.h"

namespace analytics_log_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {

// Parses each line as a JSON document of its own; a file that can't be opened gives an empty list.
std::vector<Json> Lines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::Parse(line));
    return lines;
}

}  // namespace

TEST_F(DeviceTest, AnalyticsRecordsBecomeLinesInTheProfileFolder) {
    AnalyticsLog& log = AnalyticsLog::Of(device_);
    log.LogEvent("gunPurchase", {{"gunName", std::string("AKM")}, {"value", std::int64_t{3}}, {"x", 0.5}});
    log.SetCurrentScreen("MainMenu", "MainMenu");

    EXPECT_EQ(log.CurrentScreen(), "MainMenu");
    ASSERT_EQ(log.Recent().size(), 2u);
    EXPECT_EQ(log.Recent()[0].event, "gunPurchase");
    EXPECT_EQ(log.Recent()[1],
              (AnalyticsRecord{"screen_view",
                               {{"screen_name", std::string("MainMenu")}, {"screen_class", std::string("MainMenu")}}}));

    std::vector<Json> lines = Lines(log.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], Json("gunPurchase"));
    EXPECT_EQ(lines[0]["params"]["gunName"], Json("AKM"));
    EXPECT_EQ(lines[0]["params"]["value"], Json(3));
    EXPECT_EQ(lines[0]["params"]["x"], Json(0.5));
    EXPECT_TRUE(lines[0]["time"].IsString());
    EXPECT_EQ(lines[1]["params"]["screen_name"], Json("MainMenu"));
}

TEST_F(DeviceTest, AFullAnalyticsFileMovesAsideAndMemoryKeepsOnlyTheNewest) {
    AnalyticsLog& log = AnalyticsLog::Of(device_);
    // Fills the file exactly to its limit, so the next event has to start a new one.
    WriteFileAtomic(log.File(), std::string(AnalyticsLog::MaxFileBytes, 'x'));
    for (std::size_t i = 0; i < AnalyticsLog::KeptRecords + 5; ++i) log.LogEvent("e" + std::to_string(i));

    std::filesystem::path older = log.File();
    older += ".1";
    EXPECT_EQ(std::filesystem::file_size(older), AnalyticsLog::MaxFileBytes);
    // The file keeps all the new events, while memory drops the oldest five, e0 to e4, leaving e5
    // at the front.
    EXPECT_EQ(Lines(log.File()).size(), AnalyticsLog::KeptRecords + 5);
    ASSERT_EQ(log.Recent().size(), AnalyticsLog::KeptRecords);
    EXPECT_EQ(log.Recent().front().event, "e5");
    EXPECT_EQ(log.Recent().back().event, "e" + std::to_string(AnalyticsLog::KeptRecords + 4));
}

}  // namespace analytics_log_test
