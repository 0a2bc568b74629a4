/*
 * Feeds a RemoteConfig with defaults and with answers from a fake source, then checks which value
 * a read gives. Values pass through three steps: Fetch asks the source, a later frame takes the
 * answer in, and Activate puts it to use over the defaults. The tests also cover the cache time,
 * answers from another thread or after the device is gone, and the file that keeps active values
 * between runs. Time is skipped on the device's clock, so nothing really waits.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/fixture.h"
#include "engine/online/remote_config.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"

namespace remote_config_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {

/// A server stand-in: answers with `answer` at once, or keeps the completion when `hold` is set.
class FakeSource : public RemoteConfigSource {
public:
    // The fields are success, the values by key, and the error text, in that order.
    Result answer{true, {}, {}};
    bool hold = false;
    int calls = 0;
    // Lets a test answer later, from another thread, or after the device has been destroyed.
    Completion held;

    void Fetch(Completion done) override {
        ++calls;
        if (hold) {
            held = std::move(done);
        } else {
            done(answer);
        }
    }
};

// One expected reading of a key: where the value comes from, and what it gives as text, whole
// number, decimal and switch. An empty optional means the text does not convert to that kind.
struct Reading {
    const char* key;
    ConfigValue::Source source;
    std::optional<std::string> text;
    std::optional<std::int64_t> whole;
    std::optional<double> decimal;
    std::optional<bool> flag;
};

void ExpectReadings(RemoteConfig& config, std::initializer_list<Reading> table) {
    for (const Reading& r : table) {
        // Names the key in a failure message, since all rows share the same checks.
        SCOPED_TRACE(r.key);
        ConfigValue v = config.GetValue(r.key);
        EXPECT_EQ(v.GetSource(), r.source);
        EXPECT_EQ(v.Text(), r.text);
        EXPECT_EQ(v.Whole(), r.whole);
        EXPECT_EQ(v.Decimal(), r.decimal);
        EXPECT_EQ(v.Flag(), r.flag);
    }
}

using Source = ConfigValue::Source;
constexpr auto none = std::nullopt;
const TimeSpan Hour = TimeSpan::FromHours(1);

}  // namespace

TEST_F(DeviceTest, ConfigReadsConvertTheTextOfDefaultsAndFetchedValues) {
    RemoteConfig& config = RemoteConfig::Of(device_);
    config.SetDefaults({{"syncMinutes", std::string("2880")},
                        {"health", std::int64_t{200}},
                        {"headShot", 1.5},
                        {"flag2", std::string("2")},
                        {"feed", std::string("Title|Text")},
                        {"overridden", std::string("5")}});
    auto source = std::make_shared<FakeSource>();
    // "overridden" also has the default "5", to show that a fetched value wins. 4294967297 is 2^32
    // + 1, which would turn into 1 if it were cut to 32 bits.
    source->answer.values = {{"overridden", "1"}, {"notANumber", "NaN"}, {"big", "4294967297"}};
    config.SetSource(source);
    config.Fetch(Hour, {});
    Frame();
    ASSERT_TRUE(config.Activate());

    // Each value is read from its text in every form. "1.5" is a decimal but no whole number and
    // no switch, and "NaN" counts as no number at all. As a switch "1" is true, while other whole
    // numbers such as "2" and "2880" give false, not an empty result. An unknown key has the
    // source Static and converts to nothing.
    ExpectReadings(config, {
                               {"syncMinutes", Source::Default, "2880", 2880, 2880.0, false},
                               {"health", Source::Default, "200", 200, 200.0, false},
                               {"headShot", Source::Default, "1.5", none, 1.5, none},
                               {"flag2", Source::Default, "2", 2, 2.0, false},
                               {"feed", Source::Default, "Title|Text", none, none, none},
                               {"overridden", Source::Remote, "1", 1, 1.0, true},
                               {"notANumber", Source::Remote, "NaN", none, none, none},
                               {"big", Source::Remote, "4294967297", 4294967297, 4294967297.0, false},
                               {"unknown", Source::Static, none, none, none, none},
                           });
}

TEST_F(DeviceTest, ConfigWithoutAServerEndsItsFetchOnALaterFrameAndKeepsTheDefaults) {
    RemoteConfig& config = RemoteConfig::Of(device_);
    config.SetDefaults({{"maxHealth", std::int64_t{200}}});
    int done = 0;
    config.Fetch(Hour, [&] { ++done; });
    // Even with no source to ask, the callback must not run inside Fetch; the fetch stays pending
    // until the frame.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(config.Info().status, FetchStatus::Pending);
    Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(config.Info().status, FetchStatus::Failure);
    EXPECT_FALSE(config.Info().failureReason.empty());
    EXPECT_FALSE(config.Activate());
    EXPECT_EQ(config.GetValue("maxHealth").Whole(), 200);
    // One more frame shows that the callback runs once for a fetch and is not repeated.
    Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(DeviceTest, FetchedValuesWaitForActivationAndAFailedFetchKeepsTheActiveOnes) {
    RemoteConfig& config = RemoteConfig::Of(device_);
    config.SetDefaults({{"maxHealth", std::int64_t{200}}});
    auto source = std::make_shared<FakeSource>();
    source->answer.values = {{"maxHealth", "250"}};
    config.SetSource(source);
    config.Fetch(Hour, {});
    Frame();
    EXPECT_EQ(config.Info().status, FetchStatus::Success);
    EXPECT_EQ(config.GetValue("maxHealth").Whole(), 200) << "not active before Activate";
    EXPECT_TRUE(config.Activate());
    // Activate tells whether it put new values to use, so a second call with no fetch between them
    // gives false.
    EXPECT_FALSE(config.Activate()) << "nothing new the second time";
    EXPECT_EQ(config.GetValue("maxHealth").Whole(), 250);

    // Two hours take the clock past the one-hour cache time; otherwise the next fetch would not
    // reach the source and could not fail.
    device_.Time().Skip(2 * 3600);
    source->answer = {false, {}, "server said no"};
    config.Fetch(Hour, {});
    Frame();
    EXPECT_EQ(config.Info().status, FetchStatus::Failure);
    EXPECT_EQ(config.Info().failureReason, "server said no");
    EXPECT_FALSE(config.Activate());
    // Still the 250 activated earlier: a failed fetch falls back neither to the default 200 nor to
    // nothing.
    EXPECT_EQ(config.GetValue("maxHealth").Whole(), 250);
}

TEST_F(DeviceTest, AFetchWithinTheCacheTimeAsksNoServer) {
    RemoteConfig& config = RemoteConfig::Of(device_);
    auto source = std::make_shared<FakeSource>();
    source->answer.values = {{"a", "1"}};
    config.SetSource(source);
    config.Fetch(Hour, {});
    Frame();
    ASSERT_EQ(source->calls, 1);

    // 59 minutes are within the hour, so this fetch succeeds without a second call to the source.
    device_.Time().Skip(59 * 60);
    config.Fetch(Hour, {});
    Frame();
    EXPECT_EQ(source->calls, 1);
    EXPECT_EQ(config.Info().status, FetchStatus::Success);

    // Two more minutes make 61, past the cache time, so the source is asked again.
    device_.Time().Skip(2 * 60);
    config.Fetch(Hour, {});
    Frame();
    EXPECT_EQ(source->calls, 2);
}

TEST_F(DeviceTest, AnAnswerFromAnotherThreadIsHandledOnTheDevicesThread) {
    RemoteConfig& config = RemoteConfig::Of(device_);
    auto source = std::make_shared<FakeSource>();
    source->hold = true;
    config.SetSource(source);
    std::thread::id ranOn;
    config.Fetch(Hour, [&] { ranOn = std::this_thread::get_id(); });
    ASSERT_TRUE(source->held);
    // The join makes sure the answer has been given before the status is read, so Pending means it
    // is waiting for a frame and not that it is late.
    std::thread([held = source->held] { held({true, {{"a", "1"}}, {}}); }).join();
    EXPECT_EQ(config.Info().status, FetchStatus::Pending) << "nothing changes before the next frame";
    Frame();
    // The completion was called on the other thread, yet the game's callback must run on the
    // thread that steps the device.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(config.Info().status, FetchStatus::Success);
}

TEST(RemoteConfig, ActivatedValuesOutliveTheRunAndALateAnswerIsDropped) {
    TempFolder profile;
    RemoteConfigSource::Completion late;
    {
        Device device({.profile = profile.Path()});
        DeviceScope scope(device);
        RemoteConfig& config = RemoteConfig::Of(device);
        auto source = std::make_shared<FakeSource>();
        source->answer.values = {{"version_update", "1.2"}};
        config.SetSource(source);
        config.Fetch(Hour, {});
        device.Step(0.02f);
        // Activated before the device goes away, as the second device is expected to find these
        // values in the profile.
        ASSERT_TRUE(config.Activate());

        source->hold = true;
        device.Time().Skip(2 * 3600);
        config.Fetch(Hour, {});
        // Copied out of the source so that it can still be called after this block has destroyed
        // the device and its config.
        late = source->held;
    }
    // The completion must notice that its config no longer exists. Had the answer been stored, "9"
    // could turn up in the next run.
    late({true, {{"version_update", "9"}}, {}});  // the device is gone: nothing happens

    Device device({.profile = profile.Path()});
    DeviceScope scope(device);
    RemoteConfig& config = RemoteConfig::Of(device);
    config.SetDefaults({{"version_update", std::string("1.0")}});
    // This run sets no source and fetches nothing, so "1.2" can come only from the profile, and it
    // wins over the default "1.0".
    EXPECT_EQ(config.GetValue("version_update").Text(), "1.2");
    EXPECT_EQ(config.GetValue("version_update").GetSource(), ConfigValue::Source::Remote);
}

TEST(RemoteConfig, ADamagedFileIsMovedAsideAndTheDefaultsServe) {
    TempFolder profile;
    // The text breaks off inside an array, so it cannot be parsed as JSON.
    Overwrite(profile / std::string(RemoteConfig::FileName), "{\"active\": [1, 2");
    Device device({.profile = profile.Path()});
    DeviceScope scope(device);
    RemoteConfig& config = RemoteConfig::Of(device);
    config.SetDefaults({{"maxHealth", std::int64_t{200}}});
    EXPECT_EQ(config.GetValue("maxHealth").Whole(), 200);
    std::string damaged(RemoteConfig::FileName);
    damaged.append(".damaged");
    // The unreadable file is kept under a new name, not deleted, so its content can still be
    // looked at.
    EXPECT_TRUE(std::filesystem::exists(profile / damaged));
}

}  // namespace remote_config_test
